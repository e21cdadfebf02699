#include <windows.h>

#include <iterator>
#include <string>

#include "cli/locale_separators.h"

namespace ir2153::cli {
namespace {

// One setting of the user's locale (with the user's own changes to it) as UTF-8; empty when
// the system has none.
std::string UserLocaleSetting(LCTYPE type) {
  wchar_t wide[16] = {};  // the system allows at most four characters for either separator
  const int length = GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, type, wide, std::size(wide));
  if (length <= 1) return {};
  const int bytes = WideCharToMultiByte(CP_UTF8, 0, wide, length - 1, nullptr, 0, nullptr, nullptr);
  std::string out(static_cast<std::size_t>(bytes), '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide, length - 1, out.data(), bytes, nullptr, nullptr);
  return out;
}

}  // namespace

Separators LocaleSeparators() {
  return SeparatorsFromLocaleSettings(UserLocaleSetting(LOCALE_SDECIMAL),
                                      UserLocaleSetting(LOCALE_STHOUSAND));
}

}  // namespace ir2153::cli
