#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "core/field_info.h"

namespace ir2153 {

/// Where the 29 texts live: in the table itself, or in the window's boxes.
class FieldTextStore {
 public:
  virtual ~FieldTextStore() = default;
  /// The current text, exactly as held (UTF-8, possibly empty). The store keeps the bytes:
  /// the view stays valid until this field is read or written again.
  virtual std::string_view Read(FieldId id) const = 0;
  /// Replaces the whole text. Only called with a text that differs from the current one.
  virtual void Write(FieldId id, std::string_view text) = 0;
};

/// The catalogue of the number boxes and the single text of each.
class FieldTable {
 public:
  /// A table that holds the texts itself, each set to its field's default text.
  FieldTable();
  /// A table whose texts live in `store`, which must outlive the table.
  explicit FieldTable(FieldTextStore& store);
  ~FieldTable();
  FieldTable(const FieldTable&) = delete;
  FieldTable& operator=(const FieldTable&) = delete;

  /// All fields in table order.
  static std::span<const FieldInfo> List() { return kFields; }
  static const FieldInfo& Info(FieldId id) { return kFields.at(id); }
  static std::optional<FieldId> Find(std::string_view name);

  std::string Read(FieldId id) const { return std::string(store_->Read(id)); }
  /// The text without a copy; valid until this field is read, viewed or written again.
  std::string_view View(FieldId id) const { return store_->Read(id); }
  /// A text equal to the current one leaves the field (and its box) untouched. `text` must
  /// not be a view of this same field.
  void Write(FieldId id, std::string_view text);

 private:
  std::unique_ptr<FieldTextStore> ownStore_;
  FieldTextStore* store_;
};

}  // namespace ir2153
