#include "ui/box_text_store.h"

#include <QString>

namespace ir2153::ui {

std::string BoxTextStore::Read(FieldId id) const { return boxes_.at(id)->text().toStdString(); }

void BoxTextStore::Write(FieldId id, std::string_view text) {
  boxes_.at(id)->setText(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
}

}  // namespace ir2153::ui
