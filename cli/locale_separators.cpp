#include "cli/locale_separators.h"

#include <langinfo.h>
#include <locale.h>

#include <cwchar>
#include <string>

namespace ir2153::cli {
namespace {

// The locale's setting in its own character set, re-encoded as UTF-8. A setting that does
// not decode is returned as an invalid text, which then counts as too long.
std::string ToUtf8(const char* setting, locale_t locale) {
  std::string out;
  const locale_t previous = uselocale(locale);
  std::mbstate_t state{};
  const char* p = setting;
  const char* end = setting + std::char_traits<char>::length(setting);
  while (p < end) {
    wchar_t wide = 0;
    const std::size_t used = std::mbrtowc(&wide, p, end - p, &state);
    if (used == static_cast<std::size_t>(-1) || used == static_cast<std::size_t>(-2) || used == 0) {
      out.assign("\xFF\xFF");
      break;
    }
    AppendUtf8(out, static_cast<char32_t>(wide));
    p += used;
  }
  uselocale(previous);
  return out;
}

}  // namespace

Separators LocaleSeparators() {
  const char* name = setlocale(LC_NUMERIC, "");
  // Decode the settings with the character set of the numeric locale itself. Only the two
  // categories needed are loaded: loading all of them was most of the tool's start.
  constexpr int kCategories = LC_CTYPE_MASK | LC_NUMERIC_MASK;
  locale_t locale = newlocale(kCategories, name ? name : "C", static_cast<locale_t>(0));
  if (locale == static_cast<locale_t>(0)) locale = newlocale(kCategories, "C", locale);
  const std::string decimal = ToUtf8(nl_langinfo_l(RADIXCHAR, locale), locale);
  const std::string grouping = ToUtf8(nl_langinfo_l(THOUSEP, locale), locale);
  freelocale(locale);
  setlocale(LC_NUMERIC, "C");
  return SeparatorsFromLocaleSettings(decimal, grouping);
}

}  // namespace ir2153::cli
