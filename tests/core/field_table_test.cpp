#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "core/field_table.h"

namespace ir2153 {
namespace {

TEST(FieldTable, ListsThePagesFieldsInOrder) {
  std::vector<std::string> names;
  for (const FieldInfo& info : FieldTable::List()) names.emplace_back(info.name);
  const std::vector<std::string> expected = {
      "Edit1",     "Edit2",     "Edit3",     "Edit4",     "Edit5",     "Edit7",
      "Edit8",     "Edit9",     "Edit6",     "Edit11",    "Edit12",    "Edit13",
      "SpinEdit8", "SpinEdit7", "Edit10",    "Edit14",    "Edit19",    "SpinEdit1",
      "SpinEdit2", "SpinEdit3", "SpinEdit4", "SpinEdit5", "SpinEdit6", "SpinEdit9",
      "Edit15",    "Edit16",    "Edit17",    "Edit18",    "Edit20"};
  EXPECT_EQ(names, expected);
}

TEST(FieldTable, AttributesFollowTheKindOfEachField) {
  std::set<std::string> outputs;
  for (const FieldInfo& info : FieldTable::List()) {
    SCOPED_TRACE(std::string(info.name));
    if (info.kind == FieldKind::kOutput) {
      outputs.emplace(info.name);
      EXPECT_EQ(info.defaultText, "0");
      EXPECT_EQ(info.step, 0);
    } else {
      EXPECT_EQ(info.step, info.name == "SpinEdit6" ? 100 : info.name == "SpinEdit9" ? 10 : 1);
      EXPECT_EQ(info.defaultText.find_first_not_of("0123456789"), std::string::npos);
    }
  }
  EXPECT_EQ(outputs, (std::set<std::string>{"Edit9", "Edit10", "Edit14", "Edit15", "Edit16",
                                            "Edit17", "Edit18", "Edit19", "Edit20"}));
}

TEST(FieldTable, SpotChecksCaptionsDefaultsAndDecimals) {
  const FieldInfo& volume = FieldTable::Info(FieldTable::Find("Edit8").value());
  EXPECT_EQ(volume.caption, "Objem feritu namísto rozměrů [mm^3]");
  EXPECT_EQ(volume.captionLabel, "Label4");
  EXPECT_EQ(volume.defaultText, "16600");
  const FieldInfo& inductance = FieldTable::Info(FieldTable::Find("Edit19").value());
  EXPECT_EQ(inductance.caption, "Indukčnost [uH]");
  EXPECT_EQ(inductance.decimals, 0);
  EXPECT_EQ(FieldTable::Info(FieldTable::Find("Edit10").value()).decimals, 2);
  EXPECT_EQ(FieldTable::Info(FieldTable::Find("SpinEdit7").value()).page, 2);
  EXPECT_FALSE(FieldTable::Find("Edit21").has_value());
  EXPECT_FALSE(FieldTable::Find("edit1").has_value());
}

TEST(FieldTable, StartsWithTheDefaultTexts) {
  FieldTable fields;
  for (FieldId id = 0; id < kFieldCount; ++id) {
    EXPECT_EQ(fields.Read(id), FieldTable::Info(id).defaultText);
  }
}

// Records what reaches the boxes, as the window's binding would see it.
class RecordingStore : public FieldTextStore {
 public:
  std::string_view Read(FieldId id) const override { return texts[id]; }
  void Write(FieldId id, std::string_view text) override {
    texts[id] = text;
    writes.push_back(id);
  }
  std::string texts[kFieldCount];
  std::vector<FieldId> writes;
};

TEST(FieldTable, WritesOnlyChangedTextsToTheBoundStore) {
  RecordingStore boxes;
  boxes.texts[3] = "42";
  FieldTable fields(boxes);
  fields.Write(3, "42");
  EXPECT_TRUE(boxes.writes.empty());
  fields.Write(3, "43");
  fields.Write(4, "");
  EXPECT_EQ(boxes.writes, (std::vector<FieldId>{3}));
  EXPECT_EQ(fields.Read(3), "43");
  fields.Write(4, " ");
  EXPECT_EQ(fields.Read(4), " ");
}

}  // namespace
}  // namespace ir2153
