#!/usr/bin/env bash
# Renders the three pages of the window to docs/screenshots/page1.png ... page3.png under a
# virtual X server at 96 dots per inch, the resolution the layout is drawn for.
set -euo pipefail
cd "$(dirname "$0")/.."
build=build/screenshots  # the screenshots preset's tree
cmake --preset screenshots >/dev/null
cmake --build --preset screenshots
mkdir -p docs/screenshots
# A Czech locale, so the results show the decimal comma and the grouping space. Qt takes the
# separators from its own locale data, so the C library need not have this locale.
export LC_ALL=${SCREENSHOT_LOCALE:-cs_CZ.UTF-8}
QT_QPA_PLATFORM=xcb xvfb-run --auto-servernum --server-args="-screen 0 1024x768x24 -dpi 96" \
  "$build/tools/screenshots/ir2153-screenshots" docs/screenshots
ls -l docs/screenshots/page*.png
