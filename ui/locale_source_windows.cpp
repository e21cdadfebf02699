#include "ui/platform.h"

#include <windows.h>

#include <string>

namespace ir2153::ui {
namespace {

// What a setting that does not convert reads as: not one character, so it counts as too
// long and the separator falls back to its default.
constexpr char kUnreadable[] = "\xFF\xFF";

// One setting of the user's locale, asked afresh each time, as UTF-8. The user locale
// carries the user's own choices from the regional settings, not only the locale's data.
std::string UserLocaleSetting(LCTYPE type) {
  const int units = GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, type, nullptr, 0);
  if (units <= 0) return {};
  std::wstring wide(static_cast<std::size_t>(units), L'\0');
  if (GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, type, wide.data(), units) <= 0) return {};
  wide.resize(static_cast<std::size_t>(units - 1));  // without the terminating null
  if (wide.empty()) return {};
  const int length = static_cast<int>(wide.size());
  const int bytes = WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, wide.data(), length, nullptr,
                                        0, nullptr, nullptr);
  if (bytes <= 0) return kUnreadable;
  std::string utf8(static_cast<std::size_t>(bytes), '\0');
  if (WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, wide.data(), length, utf8.data(), bytes,
                          nullptr, nullptr) != bytes) {
    return kUnreadable;
  }
  return utf8;
}

class UserLocaleSource final : public LocaleSource {
 public:
  LocaleNumberSettings NumberSettings() override {
    return {UserLocaleSetting(LOCALE_SDECIMAL), UserLocaleSetting(LOCALE_STHOUSAND)};
  }
};

}  // namespace

LocaleSource& SystemLocale() {
  static UserLocaleSource source;
  return source;
}

}  // namespace ir2153::ui
