#include "bench/first_paint_probe.h"

#include <sys/resource.h>

#include <QApplication>
#include <QEvent>
#include <QObject>
#include <QTimer>

#include <cstdio>
#include <ctime>

namespace ir2153::bench {
namespace {

class FirstPaintFilter final : public QObject {
 public:
  explicit FirstPaintFilter(QWidget& window) : QObject(&window), window_(window) {}
  ~FirstPaintFilter() override { qApp->removeEventFilter(this); }

  bool eventFilter(QObject* watched, QEvent* event) override {
    // Any widget of the window counts: a child that covers the window with an opaque
    // background spares the window itself its paint event.
    if (!seen_ && event->type() == QEvent::Paint && watched->isWidgetType() &&
        static_cast<QWidget*>(watched)->window() == &window_) {
      seen_ = true;
      // A zero timer runs after the whole frame, children included, has been painted.
      QTimer::singleShot(0, this, [this] { Report(); });
    }
    return false;
  }

 private:
  void Report() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("first_paint_ns=%lld max_rss_kb=%ld size=%dx%d\n",
                static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec, usage.ru_maxrss,
                window_.width(), window_.height());
    std::fflush(stdout);
    QApplication::quit();
  }

  QWidget& window_;
  bool seen_ = false;
};

}  // namespace

void QuitAfterFirstPaint(QWidget& window) {
  qApp->installEventFilter(new FirstPaintFilter(window));
}

}  // namespace ir2153::bench
