#pragma once

#include <QWidget>

namespace ir2153::bench {

/// Watches `window` and its children for the first paint. Once that frame is done (the event loop
/// is back from painting the window and its children), prints one line to standard output,
///   first_paint_ns=<CLOCK_MONOTONIC> max_rss_kb=<peak resident memory> size=<w>x<h>
/// and quits the application. The starting process reads the line: it knows the moment
/// it started the program on the same clock.
void QuitAfterFirstPaint(QWidget& window);

}  // namespace ir2153::bench
