# Debian packages the project needs, by purpose. Sourced by the run and test scripts.
# shellcheck disable=SC2034
BUILD_PACKAGES=(g++ cmake ninja-build pkg-config qt6-base-dev qt6-svg-dev libgl-dev
                fonts-dejavu-core fonts-liberation2)
TEST_PACKAGES=(googletest libgtest-dev libgmock-dev libbenchmark-dev xvfb xauth)
# Making and checking the Debian package (scripts/package, the packaging test stage).
PACKAGE_PACKAGES=(dpkg-dev file binutils lintian devscripts)
