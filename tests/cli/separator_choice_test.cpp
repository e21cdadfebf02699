// Which separators ir2153-calc uses, from the locale's and those given on the command line.
#include "cli/separator_choice.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "cli/arguments.h"

namespace {

using ir2153::Separators;
using ir2153::cli::ChooseSeparators;
using ir2153::cli::UsageError;

struct Choice {
  Separators locale;
  std::optional<std::string> decimal, grouping;
  Separators chosen;
};

void PrintTo(const Choice& c, std::ostream* os) {
  const auto given = [](const std::optional<std::string>& s) {
    return s ? "'" + *s + "'" : "none";
  };
  *os << "locale '" << c.locale.decimal << "' '" << c.locale.grouping << "' given "
      << given(c.decimal) << " " << given(c.grouping);
}

class SeparatorChoice : public ::testing::TestWithParam<Choice> {};

TEST_P(SeparatorChoice, GivenSeparatorsWinOverTheLocales) {
  const Choice& c = GetParam();
  const Separators chosen = ChooseSeparators(c.locale, c.decimal, c.grouping);
  EXPECT_EQ(chosen.decimal, c.chosen.decimal);
  EXPECT_EQ(chosen.grouping, c.chosen.grouping);
}

const std::optional<std::string> kNone;

INSTANTIATE_TEST_SUITE_P(
    Cases, SeparatorChoice,
    ::testing::Values(
        // de_DE: "," and "."; en_US: "." and ","; cs_CZ: "," and U+00A0; C: "." and none.
        Choice{{",", "."}, kNone, kNone, {",", "."}},
        Choice{{",", "."}, ".", kNone, {".", ""}},  // the locale's grouping is now the decimal
        Choice{{".", ","}, ",", kNone, {",", ""}},
        Choice{{",", "\u00A0"}, ".", kNone, {".", "\u00A0"}},
        Choice{{",", "."}, kNone, ",", {".", ","}},  // the locale's decimal is now the grouping
        Choice{{".", ""}, kNone, ".", {",", "."}}, Choice{{".", ","}, kNone, "", {".", ""}},
        Choice{{".", ","}, ",", ".", {",", "."}},
        Choice{{"'", "'"}, kNone, kNone, {"'", ""}}));  // an odd locale: no grouping

TEST(SeparatorChoice, TwoGivenEqualSeparatorsAreAMisuse) {
  for (const char* both : {".", ",", "\u00A0"}) {
    EXPECT_THROW(ChooseSeparators({".", ","}, std::string(both), std::string(both)), UsageError)
        << both;
  }
}

}  // namespace
