// The layer colour page.
#include "Pcb/options/OptionsGenPage.h"

#include <algorithm>
#include <cstdio>

#include "Pcb/document/PcbDesign.h"
#include "Pcb/layers/PcbLayer.h"
#include "Pcb/layers/PcbLayerMgr.h"
#include "Pcb/nets/PcbNet.h"
#include "cmn/nets/NetMgr.h"
#include "cmn/optiondialogs/SolidColorDlg.h"
#include "cmn/shell/WinUtil.h"
#include "platform/framework/Control.h"
#include "platform/framework/ControlNotify.h"
#include "platform/framework/Message.h"
#include "platform/framework/ScrollBar.h"

namespace {

constexpr uint32_t kPrintTitle = 2190;
constexpr uint32_t kNotInPrint = 2054;
constexpr int32_t kMaxLabel = 31;
constexpr int32_t kMaxTitle = 19;
constexpr int32_t kPlaneKind = 2;
// The extra colours 2 to 4 are kept but cannot be changed here.
constexpr uint32_t kFixedButtons[] = {2528, 3676, 3677};
constexpr uint32_t kScreenOnlyButtons[] = {2401, 2328, 2525, 2403, 2527, 2528, 3676, 3677};

PcbDisplayMgr* LiveManager(bool print) {
    return dynamic_cast<PcbDisplayMgr*>(print ? ThePrintDisplayMgr : TheDisplayMgr);
}

}  // namespace

const std::array<OptionsGenPage::Single, 11> OptionsGenPage::kSingles = {{
    {DisplayMgr::kBackgroundEntry, 2559, 2335, true},
    {DisplayMgr::kSpecial3Entry, 2561, 2340, true},
    {DisplayMgr::kGridEntry, 2562, 2401, false},
    {DisplayMgr::kCoarseGridEntry, 2558, 2328, false},
    {DisplayMgr::kSpecial4Entry, 2565, 2405, true},
    {DisplayMgr::kHighlightEntry, 2563, 2403, false},
    {DisplayMgr::kSelectionEntry, 2567, 2525, false},
    {DisplayMgr::kOverrideEntry, 2569, 2527, false},
    {-5, 2570, 2528, false},
    {-6, 2571, 3676, false},
    {-7, 2572, 3677, false},
}};

OptionsGenPage::OptionsGenPage(bool printMode) : APropertyPage(kTemplateId), print_(printMode) {
    if (PcbDisplayMgr* live = LiveManager(print_)) {
        Working().CopyFrom(*live);
    }
    MapMessage(plat::kMsgVScroll, [this](const plat::Message& m) -> int64_t {
        Scroll(static_cast<int32_t>(m.first & 0xFFFFFFFF), static_cast<int32_t>(m.first >> 32));
        return 0;
    });
}

OptionsGenPage::~OptionsGenPage() {
    DestroyUnmapped();
}

plat::Colour OptionsGenPage::SingleColour(const PcbDisplayMgr& manager, const Single& single) {
    switch (single.entry) {
        case -5:
            return manager.GetSpecialColor5();
        case -6:
            return manager.GetSpecialColor6();
        case -7:
            return manager.GetSpecialColor7();
        default:
            return manager.GetColorEntry(single.entry);
    }
}

void OptionsGenPage::SetSingleColour(PcbDisplayMgr& manager, const Single& single,
                                     plat::Colour colour) {
    switch (single.entry) {
        case -5:
            manager.SetSpecialColor5(colour);
            break;
        case -6:
            manager.SetSpecialColor6(colour);
            break;
        case -7:
            manager.SetSpecialColor7(colour);
            break;
        default:
            manager.SetColorEntry(single.entry, colour);
            break;
    }
}

std::string OptionsGenPage::RowLabel(int32_t layer) {
    PcbLayerMgr* layers = CurrentPcbLayerMgr();
    const PcbLayer* found = layers != nullptr ? layers->GetPcbLayer(layer) : nullptr;
    if (found != nullptr) {
        return found->GetNameString();
    }
    char text[kMaxLabel + 1];
    std::snprintf(text, sizeof text, "(Layer%02d)", layer);
    return text;
}

void OptionsGenPage::LoadVisibleRows() {
    for (int32_t row = 0; row < kRows; ++row) {
        for (int32_t kind = 0; kind < kKinds; ++kind) {
            cells_[static_cast<size_t>(row * kKinds + kind)] =
                Working().GetLayerColor(first_ + row, kind);
        }
    }
    ShowRowLabels();
}

void OptionsGenPage::StoreVisibleRows() {
    if (grid_.GetWindow() != nullptr) {
        grid_.GetColors(cells_.data());
    }
    for (int32_t row = 0; row < kRows; ++row) {
        for (int32_t kind = 0; kind < kKinds; ++kind) {
            Working().SetLayerColor(first_ + row, cells_[static_cast<size_t>(row * kKinds + kind)],
                                    kind);
        }
    }
}

void OptionsGenPage::ShowRowLabels() {
    for (int32_t row = 0; row < kRows; ++row) {
        SetItemText(kRowButtons[static_cast<size_t>(row)], RowLabel(first_ + row).c_str());
    }
}

void OptionsGenPage::ShowCells() {
    if (grid_.GetWindow() != nullptr) {
        grid_.SetColors(cells_.data());
        grid_.Redraw();
    }
}

bool OptionsGenPage::OnInitDialog() {
    first_ = 1;
    if (auto* bar = GetControlAs<plat::ScrollBar>(kScrollBar)) {
        bar->SetRange(1, kLastFirstLayer);
        bar->SetPosition(1);
    }
    LoadVisibleRows();
    grid_.AttachToDialog(cells_.data(), kGrid, this);
    for (size_t i = 0; i < kSingles.size(); ++i) {
        singles_[i] = std::make_unique<APaletteCtrl>(false);
        const plat::Colour colour = SingleColour(Working(), kSingles[i]);
        singles_[i]->AttachToDialog(&colour, kSingles[i].cell, this);
    }
    for (uint32_t id : kFixedButtons) {
        EnableItem(id, false);
    }
    if (print_) {
        std::string title = LoadResString(kPrintTitle);
        SetText(title.substr(0, kMaxTitle));
        const std::string none = LoadResString(kNotInPrint);
        for (uint32_t id : kScreenOnlyButtons) {
            SetItemText(id, none.c_str());
            EnableItem(id, false);
        }
    }
    NotePlaneNets();
    return plat::PropertyPage::OnInitDialog();
}

void OptionsGenPage::NotePlaneNets() {
    planes_.clear();
    PcbLayerMgr* layers = CurrentPcbLayerMgr();
    if (layers == nullptr) {
        return;
    }
    for (int32_t number = 0; number < PcbLayerMgr::kMaxLayers; ++number) {
        const PcbLayer* layer = layers->GetPcbLayer(number);
        if (layer != nullptr && layer->GetType() == PcbLayer::kPlane && layer->GetPlaneNet() > 0) {
            planes_.push_back(
                {number, layer->GetPlaneNet(), Working().GetLayerColor(number, kPlaneKind)});
        }
    }
}

void OptionsGenPage::Scroll(int32_t code, int32_t position) {
    StoreVisibleRows();
    int32_t first = first_;
    switch (code) {
        case plat::kScrollLineUp:
            first = std::max(first - 1, 1);
            break;
        case plat::kScrollLineDown:
            first = std::min(first + 1, kLastFirstLayer);
            break;
        case plat::kScrollPageUp:
            first = first >= 10 ? first - kRows : 1;
            break;
        case plat::kScrollPageDown:
            first = std::min(first + kRows, kLastFirstLayer);
            break;
        case plat::kScrollThumbPosition:
            first = position;
            break;
        case plat::kScrollThumbTrack:
            first = position == 0 ? 1 : position;
            break;
        case plat::kScrollTop:
            first = 1;
            break;
        case plat::kScrollBottom:
            first = kLastFirstLayer;
            break;
        default:
            break;
    }
    // A thumb position from outside stays within the rows there are.
    first_ = std::clamp(first, 1, kLastFirstLayer);
    if (auto* bar = GetControlAs<plat::ScrollBar>(kScrollBar)) {
        bar->SetPosition(first_);
    }
    if (plat::Control* grid = grid_.GetWindow(); grid != nullptr && !grid->HasFocus()) {
        plat::SetFocus(grid);
    }
    LoadVisibleRows();
    ShowCells();
}

void OptionsGenPage::SetRowForAllKinds(int32_t row) {
    StoreVisibleRows();
    const int32_t layer = first_ + row;
    const plat::Colour colour = Working().GetLayerColor(layer, 0);
    SolidColorDlg popup(colour, 0, 0, this);
    const int32_t result = popup.RunModal();
    if (result < 0 || static_cast<plat::Colour>(result) == colour) {
        return;
    }
    StoreVisibleRows();
    for (int32_t kind = 0; kind < kKinds; ++kind) {
        Working().SetLayerColor(layer, static_cast<plat::Colour>(result), kind);
    }
    LoadVisibleRows();
    ShowCells();
}

void OptionsGenPage::SetColumnForAllLayers(int32_t kind) {
    StoreVisibleRows();
    const plat::Colour colour = Working().GetLayerColor(0, kind);
    SolidColorDlg popup(colour, 0, 0, this);
    const int32_t result = popup.RunModal();
    // Only a change against layer 0's colour counts, whatever the other layers hold.
    if (result < 0 || static_cast<plat::Colour>(result) == colour) {
        return;
    }
    StoreVisibleRows();
    for (int32_t layer = 0; layer < DisplayMgr::kLayerCount; ++layer) {
        Working().SetLayerColor(layer, static_cast<plat::Colour>(result), kind);
    }
    LoadVisibleRows();
    ShowCells();
}

void OptionsGenPage::OnDefaults() {
    std::unique_ptr<PcbDisplayMgr> defaults =
        print_ ? std::make_unique<PcbPrintDisplayMgr>() : std::make_unique<PcbDisplayMgr>();
    for (int32_t row = 0; row < kRows; ++row) {
        for (int32_t kind = 0; kind < kKinds; ++kind) {
            cells_[static_cast<size_t>(row * kKinds + kind)] =
                defaults->GetLayerColor(first_ + row, kind);
        }
    }
    ShowRowLabels();
    ShowCells();
    for (size_t i = 0; i < kSingles.size(); ++i) {
        if (singles_[i] != nullptr) {
            singles_[i]->SetColor(0, SingleColour(*defaults, kSingles[i]));
        }
    }
}

int64_t OptionsGenPage::OnCommand(uint32_t id, int32_t code, int64_t extra) {
    if (code == plat::kNotifyClicked) {
        for (int32_t row = 0; row < kRows; ++row) {
            if (id == kRowButtons[static_cast<size_t>(row)]) {
                SetRowForAllKinds(row);
                return 1;
            }
        }
        for (int32_t kind = 0; kind < kKinds; ++kind) {
            if (id == kColumnButtons[static_cast<size_t>(kind)]) {
                SetColumnForAllLayers(kind);
                return 1;
            }
        }
        for (size_t i = 0; i < kSingles.size(); ++i) {
            if (id == kSingles[i].button && singles_[i] != nullptr) {
                singles_[i]->EditCurrentColor();
                break;
            }
        }
        if (id == kDefaults) {
            OnDefaults();
            return 1;
        }
    }
    return plat::PropertyPage::OnCommand(id, code, extra);
}

bool OptionsGenPage::OnApply() {
    StoreVisibleRows();
    for (size_t i = 0; i < kSingles.size(); ++i) {
        if (singles_[i] != nullptr && singles_[i]->GetWindow() != nullptr) {
            plat::Colour colour = 0;
            singles_[i]->GetColors(&colour);
            SetSingleColour(Working(), kSingles[i], colour);
        }
    }
    PcbDesign* design = CurrentPcbDesign();
    NetMgr* nets = design != nullptr ? design->netMgr : nullptr;
    for (const PlaneEntry& plane : planes_) {
        const plat::Colour colour = Working().GetLayerColor(plane.layer, kPlaneKind);
        if (colour == plane.colour || nets == nullptr) {
            continue;
        }
        if (auto* net = dynamic_cast<PcbNet*>(nets->GetNet(plane.netIndex))) {
            net->SetNetColor(colour);
        }
    }
    planes_.clear();
    Working().SetModified();
    if (PcbDisplayMgr* live = LiveManager(print_)) {
        live->CopyFrom(Working());
    }
    return plat::PropertyPage::OnApply();
}
