#include "cli/separator_choice.h"

#include "cli/arguments.h"

namespace ir2153::cli {

Separators ChooseSeparators(const Separators& locale, const std::optional<std::string>& decimal,
                            const std::optional<std::string>& grouping) {
  if (decimal && grouping && *decimal == *grouping) {
    throw UsageError{"the decimal and grouping separators must differ"};
  }
  Separators chosen = locale;
  if (decimal) chosen.decimal = *decimal;
  if (grouping) chosen.grouping = *grouping;
  if (chosen.decimal != chosen.grouping) return chosen;
  if (grouping) {
    chosen.decimal.assign(1, chosen.grouping == "." ? ',' : '.');
  } else {
    chosen.grouping.clear();
  }
  return chosen;
}

}  // namespace ir2153::cli
