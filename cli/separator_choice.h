#pragma once

#include <optional>
#include <string>

#include "core/separators.h"

namespace ir2153::cli {

/// The separators to use: the locale's, each replaced by the one given on the command
/// line. A given separator wins over the locale's that equals it: a given decimal
/// separator equal to the locale's grouping turns grouping off, and a given grouping
/// separator equal to the locale's decimal separator makes that "," when the grouping is
/// "." and "." otherwise. A locale whose two separators are equal is used without
/// grouping. Throws UsageError when both are given and equal.
Separators ChooseSeparators(const Separators& locale, const std::optional<std::string>& decimal,
                            const std::optional<std::string>& grouping);

}  // namespace ir2153::cli
