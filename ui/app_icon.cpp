#include "ui/app_icon.h"

#include <QIconEngine>
#include <QPainter>
#include <QString>

#include <memory>

namespace ir2153::ui {
namespace {

// The sizes the build renders into the resources (IR2153_ICON_SIZES of the build).
constexpr int kSizes[] = {IR2153_ICON_SIZES};

// The icon's images are decoded on the first request for any of them; until then it
// knows only its sizes. A platform that shows no window icon, or shows it later, does
// not pay for decoding seven images before the window's first frame.
class DecodedOnFirstUseEngine final : public QIconEngine {
 public:
  DecodedOnFirstUseEngine() = default;
  DecodedOnFirstUseEngine(const DecodedOnFirstUseEngine& other)
      : QIconEngine(other), decoded_(other.decoded_) {}

  void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
    Decoded().paint(painter, rect, Qt::AlignCenter, mode, state);
  }
  QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    return Decoded().actualSize(size, mode, state);
  }
  QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    return Decoded().pixmap(size, 1.0, mode, state);
  }
  QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
    // Decoding adds images for the normal mode and the off state only.
    if (mode != QIcon::Normal || state != QIcon::Off) return {};
    QList<QSize> sizes;
    for (const int size : kSizes) sizes.append(QSize(size, size));
    return sizes;
  }
  bool isNull() override { return false; }
  QString key() const override { return QStringLiteral("DecodedOnFirstUseEngine"); }
  QIconEngine* clone() const override { return new DecodedOnFirstUseEngine(*this); }

 private:
  const QIcon& Decoded() {
    if (!decoded_) {
      decoded_ = std::make_shared<QIcon>();
      for (const int size : kSizes) {
        decoded_->addFile(QStringLiteral(":/icons/ir2153-icon-%1.png").arg(size),
                          QSize(size, size));
      }
    }
    return *decoded_;
  }

  std::shared_ptr<QIcon> decoded_;  // shared by clones once decoded
};

}  // namespace

QIcon ApplicationIcon() { return QIcon(new DecodedOnFirstUseEngine); }

}  // namespace ir2153::ui
