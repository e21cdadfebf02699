# Debian packages the project needs, by purpose. Sourced by the run and test scripts.
# shellcheck disable=SC2034
BUILD_PACKAGES=(g++ cmake ninja-build pkg-config qt6-base-dev libgl-dev librsvg2-bin icoutils
                fonts-dejavu-core fonts-liberation2)
TEST_PACKAGES=(googletest libgtest-dev libgmock-dev libbenchmark-dev xvfb xauth)
# The Windows build: MinGW-w64 cross compiler, the host Qt tools (in BUILD_PACKAGES), the
# GoogleTest sources, the installer and zip tools, wine to run the tests, and xdotool that
# finds and closes the installed program's window.
WINDOWS_PACKAGES=(g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 googletest wine wine64
                  xz-utils nsis zip unzip xdotool)
