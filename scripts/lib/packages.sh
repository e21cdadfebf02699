# Debian packages the project needs, by purpose. Sourced by the run and test scripts.
# shellcheck disable=SC2034
BUILD_PACKAGES=(g++ cmake ninja-build pkg-config qt6-base-dev qt6-svg-dev libgl-dev
                fonts-dejavu-core fonts-liberation2)
TEST_PACKAGES=(googletest libgtest-dev libgmock-dev libbenchmark-dev xvfb xauth)
# scripts/bench: the benchmarks, the X server with a session bus they start programs under,
# the XDamage probe's library, and a profiler for finding where the time goes.
BENCH_PACKAGES=(libbenchmark-dev xvfb xauth dbus dbus-x11 libx11-dev libxdamage-dev valgrind)
# Other desktop calculators whose start-up scripts/bench shows beside ours; each is optional.
PEER_PACKAGES=(galculator qalculate-gtk kcalc)
