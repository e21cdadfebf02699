#include "ui/shell_execute.h"

#ifndef _WIN32
#include <QDesktopServices>
#include <QString>
#include <QUrl>

#include <cstdint>
#include <cstring>
#endif

namespace ir2153::ui {

#ifndef _WIN32
HINSTANCE ShellExecuteA(HWND /*owner*/, LPCSTR verb, LPCSTR file, LPCSTR /*parameters*/,
                        LPCSTR /*directory*/, INT /*showCommand*/) {
  // Windows' codes: 2 is "file not found", 31 "no association"; anything above 32 is success.
  constexpr std::intptr_t kNoAssociation = 31;
  constexpr std::intptr_t kFileNotFound = 2;
  constexpr std::intptr_t kSuccess = 42;
  if (verb == nullptr || std::strcmp(verb, "open") != 0) {
    return reinterpret_cast<HINSTANCE>(kNoAssociation);
  }
  if (file == nullptr) return reinterpret_cast<HINSTANCE>(kFileNotFound);
  // Qt starts the desktop's URL handler (xdg-open on X11) as a detached process with an
  // argument vector: no shell parses the address, and no child is left unreaped.
  const QUrl url(QString::fromUtf8(file), QUrl::StrictMode);
  if (!url.isValid()) return reinterpret_cast<HINSTANCE>(kFileNotFound);
  const bool opened = QDesktopServices::openUrl(url);
  return reinterpret_cast<HINSTANCE>(opened ? kSuccess : kNoAssociation);
}
#endif

ShellExecuteFunction shellExecute = &ShellExecuteA;

}  // namespace ir2153::ui
