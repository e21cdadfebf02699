#!/usr/bin/env bash
# The whole test suite once more, built with AddressSanitizer and UndefinedBehaviorSanitizer
# (the asan preset). Any report fails the run: the preset's test environment makes both
# sanitizers halt on their first finding.
set -euo pipefail
cd "$(dirname "$0")/../.."
source scripts/lib/packages.sh
scripts/lib/ensure-packages.sh "${BUILD_PACKAGES[@]}" "${TEST_PACKAGES[@]}"

jobs=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}
cmake --preset asan >/dev/null
cmake --build --preset asan -j "$jobs"
ctest --preset asan -j "$jobs"
