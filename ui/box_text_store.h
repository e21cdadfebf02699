#pragma once

#include <QLineEdit>

#include <array>

#include "core/field_table.h"

namespace ir2153::ui {

// The texts of the field table live in the window's boxes; this reads and writes them.
class BoxTextStore final : public FieldTextStore {
 public:
  void Bind(FieldId id, QLineEdit* box) { boxes_.at(id) = box; }
  QLineEdit* Box(FieldId id) const { return boxes_.at(id); }

  std::string Read(FieldId id) const override;
  void Write(FieldId id, std::string_view text) override;

 private:
  std::array<QLineEdit*, kFieldCount> boxes_{};
};

}  // namespace ir2153::ui
