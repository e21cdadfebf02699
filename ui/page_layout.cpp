#include "ui/page_layout.h"

#include <array>

namespace ir2153::ui {
namespace {

constexpr std::array<FieldPlacement, 8> kPage1Fields = {{
    {"Edit1", 4, 32, 85, 22, 0, 96, 36},
    {"Edit2", 4, 64, 85, 22, 1, 96, 68},
    {"Edit3", 4, 96, 85, 22, 2, 96, 100},
    {"Edit4", 4, 128, 85, 22, 3, 96, 132},
    {"Edit5", 4, 160, 85, 22, 4, 96, 164},
    {"Edit7", 4, 212, 85, 22, 5, 96, 216},
    {"Edit8", 4, 244, 85, 22, 6, 96, 248},
    {"Edit9", 4, 292, 85, 21, 7, 96, 296},
}};

constexpr std::array<LabelPlacement, 2> kPage1Labels = {{
    {"Label9", LabelLook::kCredit, 8, 8, {}},
    {"Label10", LabelLook::kLink, 228, 8, {}},
}};

constexpr std::array<FieldPlacement, 9> kPage2Fields = {{
    {"Edit6", 72, 64, 85, 22, 0, 164, 68},
    {"Edit11", 72, 96, 85, 22, 1, 164, 100},
    {"Edit12", 72, 128, 85, 22, 2, 164, 132},
    {"Edit13", 72, 160, 85, 22, 3, 164, 164},
    {"SpinEdit8", 72, 192, 85, 22, 4, 164, 196},
    {"SpinEdit7", 72, 224, 85, 22, 5, 164, 228},
    {"Edit10", 368, 96, 75, 21, 6, 448, 100},
    {"Edit14", 368, 160, 75, 21, 7, 448, 164},
    {"Edit19", 368, 192, 75, 21, 8, 448, 196},
}};

constexpr std::array<LabelPlacement, 4> kPage2Labels = {{
    {"Label12", LabelLook::kCredit, 8, 8, {}},
    {"Label13", LabelLook::kLink, 228, 8, {}},
    // One remark in two lines, under Edit10 in the gap above Edit14.
    {"Label19", LabelLook::kPlain, 368, 120, "Hodnota maximálního sycení je pouze orientační"},
    {"Label20", LabelLook::kPlain, 368, 136, "hodnota maximálního sycení pro běžné ferity."},
}};

// SpinEdit9 was added last: it comes after the outputs in the tab order, before Edit20.
constexpr std::array<FieldPlacement, 12> kPage3Fields = {{
    {"SpinEdit1", 72, 64, 85, 22, 0, 164, 68},
    {"SpinEdit2", 72, 96, 85, 22, 1, 164, 100},
    {"SpinEdit3", 72, 128, 85, 22, 2, 164, 132},
    {"SpinEdit4", 72, 160, 85, 22, 3, 164, 164},
    {"SpinEdit5", 72, 192, 85, 22, 4, 164, 196},
    {"SpinEdit6", 72, 224, 85, 22, 5, 164, 228},
    {"SpinEdit9", 72, 256, 85, 22, 10, 164, 260},
    {"Edit15", 368, 96, 75, 21, 6, 448, 100},
    {"Edit16", 368, 128, 75, 21, 7, 448, 132},
    {"Edit17", 368, 160, 75, 21, 8, 448, 164},
    {"Edit18", 368, 192, 75, 21, 9, 448, 196},
    {"Edit20", 368, 224, 75, 21, 11, 448, 228},
}};

constexpr std::array<LabelPlacement, 2> kPage3Labels = {{
    {"Label21", LabelLook::kCredit, 8, 8, {}},
    {"Label22", LabelLook::kLink, 228, 8, {}},
}};

constexpr std::array<PagePlacement, 3> kPages = {{
    {"TabSheet1", "Výkon trafa", kPage1Fields, kPage1Labels},
    {"TabSheet2", "Sycení jádra", kPage2Fields, kPage2Labels},
    {"TabSheet3", "IR2153 bez stabilizace", kPage3Fields, kPage3Labels},
}};

}  // namespace

// The pages lie under a 27-pixel strip of tab buttons and are 329 pixels high, which is
// where the picture (top 20, 309 high) ends.
const WindowPlacement kWindowPlacement = {706, 366, 5, 27, 23, 8, 3, 15, 5};
const std::span<const PagePlacement> kPagePlacements = kPages;
const PicturePlacement kPicturePlacement = {"Image1", 272, 20, 423, 309};

}  // namespace ir2153::ui
