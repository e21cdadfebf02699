#pragma once

#include <QLineEdit>

#include <array>
#include <string>

#include "core/field_table.h"

namespace ir2153::ui {

// The texts of the field table live in the window's boxes; this reads and writes them.
class BoxTextStore final : public FieldTextStore {
 public:
  void Bind(FieldId id, QLineEdit* box) { boxes_.at(id) = box; }
  QLineEdit* Box(FieldId id) const { return boxes_.at(id); }

  std::string_view Read(FieldId id) const override;
  void Write(FieldId id, std::string_view text) override;

 private:
  std::array<QLineEdit*, kFieldCount> boxes_{};
  // Each box's text as last read, in UTF-8. A field keeps its own buffer, so after the
  // first ticks every read fits the room already there and no tick touches the heap.
  mutable std::array<std::string, kFieldCount> utf8_;
};

}  // namespace ir2153::ui
