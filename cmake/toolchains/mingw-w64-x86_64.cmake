# Cross-compiles for 64-bit Windows with Debian's MinGW-w64 (POSIX thread model) and runs
# the built programs under wine. The Windows libraries (Qt, GoogleTest) are looked up in
# IR2153_WINDOWS_PREFIX, a list of install prefixes (see scripts/lib/windows-qt.sh).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(mingw_triplet x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${mingw_triplet}-gcc-posix)
set(CMAKE_CXX_COMPILER ${mingw_triplet}-g++-posix)
set(CMAKE_RC_COMPILER ${mingw_triplet}-windres)
set(CMAKE_AR ${mingw_triplet}-gcc-ar-posix CACHE FILEPATH "")
set(CMAKE_RANLIB ${mingw_triplet}-gcc-ranlib-posix CACHE FILEPATH "")

if(NOT IR2153_WINDOWS_PREFIX)
  message(WARNING "IR2153_WINDOWS_PREFIX names no prefix, so no Windows Qt or GoogleTest is "
                  "found: scripts/build-windows sets it (the windows preset reads it from the "
                  "environment variable of that name)")
endif()
# try_compile projects read this file again: hand them the prefixes.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES IR2153_WINDOWS_PREFIX IR2153_WINE_PREFIX)

set(CMAKE_FIND_ROOT_PATH /usr/${mingw_triplet} ${IR2153_WINDOWS_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# The DLLs the programs load: the MinGW runtime and those of the prefixes.
execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=libstdc++-6.dll
                OUTPUT_VARIABLE mingw_libstdcxx OUTPUT_STRIP_TRAILING_WHITESPACE
                ERROR_QUIET)
set(wine_dll_path "")
if(mingw_libstdcxx)
  get_filename_component(mingw_runtime_dir "${mingw_libstdcxx}" DIRECTORY)
  list(APPEND wine_dll_path "${mingw_runtime_dir}")
endif()
list(APPEND wine_dll_path /usr/${mingw_triplet}/lib)
foreach(prefix IN LISTS IR2153_WINDOWS_PREFIX)
  list(APPEND wine_dll_path "${prefix}/bin")
endforeach()
list(JOIN wine_dll_path ":" wine_dll_path)

if(NOT IR2153_WINE_PREFIX)
  set(IR2153_WINE_PREFIX "${CMAKE_BINARY_DIR}/wine-prefix")
endif()
set(CMAKE_CROSSCOMPILING_EMULATOR
    ${CMAKE_CURRENT_LIST_DIR}/wine-run --prefix=${IR2153_WINE_PREFIX}
    --dll-path=${wine_dll_path})
