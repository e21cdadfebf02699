// Describes the frame of a running program's top-level window, found by its title, as
// Windows holds it: which of the frame styles it has. scripts/test.d/50-windows.sh runs it
// beside the installed window under wine. (The system menu cannot be read from another
// process under wine, which keeps menus inside their process.)
//   window_probe TITLE   prints "style ..."; status 1 when no such window
#include <windows.h>

#include <cstdio>
#include <string>
#include <utility>

namespace {

std::wstring Wide(const char* utf8) {
  const int length = MultiByteToWideChar(CP_UTF8, 0, utf8, -1, nullptr, 0);
  std::wstring out(static_cast<std::size_t>(length), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8, -1, out.data(), length);
  out.pop_back();
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: window_probe TITLE\n");
    return 2;
  }
  const HWND window = FindWindowW(nullptr, Wide(argv[1]).c_str());
  if (window == nullptr) {
    std::fprintf(stderr, "no window titled %s\n", argv[1]);
    return 1;
  }
  const LONG_PTR style = GetWindowLongPtrW(window, GWL_STYLE);
  std::printf("style");
  const std::pair<LONG_PTR, const char*> styles[] = {
      {WS_CAPTION, "caption"},         {WS_SYSMENU, "sysmenu"},
      {WS_THICKFRAME, "thickframe"},   {WS_MINIMIZEBOX, "minimisebox"},
      {WS_MAXIMIZEBOX, "maximisebox"},
  };
  for (const auto& [bits, name] : styles) {
    if ((style & bits) == bits) std::printf(" %s", name);
  }
  std::printf("\n");
  return 0;
}
