# Debian packages the project needs, by purpose. Sourced by the run and test scripts.
# shellcheck disable=SC2034
BUILD_PACKAGES=(g++ cmake ninja-build pkg-config qt6-base-dev qt6-svg-dev libgl-dev libxcb1-dev
                fonts-dejavu-core fonts-liberation2)
TEST_PACKAGES=(googletest libgtest-dev libgmock-dev libbenchmark-dev xvfb xauth
               qt6-translations-l10n
               # the end-to-end tests: a session bus, the accessibility bus and its Python
               # client, X input, the clipboard, X properties
               python3 python3-gi gir1.2-atspi-2.0 at-spi2-core dbus-daemon dbus-bin
               xdotool xclip x11-utils python3-xlib)
