#pragma once

// The one call into the desktop shell: open a web address with the user's default program.
// On Windows it is the system's ShellExecuteA; elsewhere a function of the same name and
// signature that hands the address to the desktop's URL handler without any shell in between.

#ifdef _WIN32
#include <windows.h>
// windows.h first: shellapi.h needs its types.
#include <shellapi.h>
#define IR2153_SHELL_API WINAPI
#else
#define IR2153_SHELL_API
#endif

namespace ir2153::ui {

#ifdef _WIN32
using ::HINSTANCE;
using ::HWND;
using ::INT;
using ::LPCSTR;
using ::ShellExecuteA;
#else
using HWND = struct HWND__*;
using HINSTANCE = struct HINSTANCE__*;
using LPCSTR = const char*;
using INT = int;
inline constexpr INT SW_SHOWNORMAL = 1;

// Only the verb "open" is understood; `file` is opened as a URL. The result follows the
// Windows convention (above 32 means success), though no caller relies on it.
HINSTANCE ShellExecuteA(HWND owner, LPCSTR verb, LPCSTR file, LPCSTR parameters, LPCSTR directory,
                        INT showCommand);
#endif

using ShellExecuteFunction = HINSTANCE(IR2153_SHELL_API*)(HWND, LPCSTR, LPCSTR, LPCSTR, LPCSTR,
                                                          INT);

// The function the link labels call; tests put a recorder here instead of the shell.
extern ShellExecuteFunction shellExecute;

}  // namespace ir2153::ui
