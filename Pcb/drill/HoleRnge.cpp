// The hole range dialog: its lists, the range selection and the cross-section drawing.
#define ZASSERT_SOURCE "Pcb/HoleRnge"
#include "Pcb/drill/HoleRnge.h"

#include <algorithm>
#include <new>

#include "Pcb/document/PcbDesign.h"
#include "Pcb/layers/PcbLayer.h"
#include "Pcb/layers/PcbLayerMgr.h"
#include "Pcb/objects/PadStyle.h"
#include "cmn/drawobjects/Line.h"
#include "cmn/dialogs/TitleTipListBox.h"
#include "cmn/drawobjects/MorvPoly.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/shell/ErrorBx.h"
#include "cmn/shell/WinUtil.h"
#include "cmn/text/MorvFont.h"
#include "cmn/text/MorvText.h"
#include "cmn/text/TxtStyle.h"
#include "cmn/util/MorvelLibNames.h"
#include "cmn/util/MorvelLibUnits.h"
#include "cmn/view/APort.h"
#include "gen/Assert.h"
#include "gen/GenMath.h"
#include "platform/framework/Dialog.h"

namespace {

// Shows which layers the hole of a pad or via style passes through, as a selected range in the
// layer list and as a cross-section drawing. styles_ and layers_ run parallel to the lines of the
// two lists, and current_ is the style line on show. Choosing a style stores the layer selection
// in the entry being left, selects the new range and rebuilds the preview objects. The drawing
// needs a label text style, which is lent to the design while the dialog exists. It must be there
// before the preview is built, and the preview before the view is fitted.
constexpr int32_t kRowPitchMils = 50;
constexpr int32_t kLabelGapMils = 10;
constexpr int32_t kShapeLineMils = 10;
// Half the height of the bar when the range covers a single row, which would otherwise have no
// height.
constexpr int32_t kSingleRowHalfMils = 2;
constexpr int32_t kLabelLength = 30;
constexpr int32_t kLeftCentred = 4;
constexpr uint32_t kDefaultStyleName = 2171;

}  // namespace

// A null style name is kept as an empty one.
HoleRangeDlg::HoleRangeDlg(bool padStyles, const char* styleName, BitArray* changed,
                           plat::Window* parent)
    : ADialog(kTemplate, parent),
      padStyles_(padStyles),
      firstName_(styleName != nullptr ? styleName : "") {
    ZASSERT(styleName != nullptr);
    ZASSERT(changed != nullptr);
}

HoleRangeDlg::~HoleRangeDlg() {
    // The labels refer to the label style by its index, so they go before the style does.
    preview_.clear();
    // Null when the label style was never added to the design; then there is nothing to take back.
    if (labelStyle_ == nullptr) {
        return;
    }
    Design* design = CurrentDesign;
    SetObj* removed = design != nullptr
                          ? design->GetFallbackStyles().RemoveAt(static_cast<uint16_t>(labelStyleIndex_))
                          : nullptr;
    ZASSERT(removed == labelStyle_);
    // The dialog owns the style: it is first taken out of the design's set, so that the set keeps
    // no pointer to a deleted object.
    delete labelStyle_;
}

StyleMgr* HoleRangeDlg::Styles() const {
    PcbDesign* design = CurrentPcbDesign();
    if (design == nullptr) {
        ZASSERT_FAILED();
        return nullptr;
    }
    return padStyles_ ? &design->GetPadStyles() : &design->GetViaStyles();
}

// Looks the style up by name each time, so no style pointer is kept between commands. A style that
// is gone or has no hole gives null, which callers must expect.
PadViaStyle* HoleRangeDlg::StyleOf(const StyleEntry& entry) const {
    StyleMgr* styles = Styles();
    auto* style = styles != nullptr
                      ? dynamic_cast<PadViaStyle*>(styles->FindByName(entry.name.c_str()))
                      : nullptr;
    if (style == nullptr || style->GetHoleDiameter() < 1) {
        ZASSERT_FAILED();
        return nullptr;
    }
    return style;
}

// Works in two passes: the list is filled first and then read back line by line, so that styles_
// follows the order of the list and not that of the style set.
bool HoleRangeDlg::FillStyles() {
    StyleMgr* styles = Styles();
    if (styles == nullptr) {
        return false;
    }
    for (int32_t i = 0; i < styles->GetCount(); ++i) {
        auto* style = dynamic_cast<PadViaStyle*>(styles->GetByIndex(static_cast<uint16_t>(i)));
        if (style != nullptr && style->GetHoleDiameter() > 0) {
            ListAddString(kStyleList, style->GetNameString().c_str(), nullptr);
        }
    }
    int32_t found = -1;
    if (!ListFindExact(kStyleList, -1, firstName_.c_str(), &found) || found < 0) {
        found = 0;
    }
    ListSetCurSel(kStyleList, found);
    current_ = found;
    styles_.clear();
    for (int32_t line = 0; line < ListGetCount(kStyleList); ++line) {
        // A style that cannot be found keeps the span 0 to 0 but still gets its entry, or later
        // lines would point at the wrong style.
        StyleEntry entry{{}, 0, 0};
        ListGetTextString(kStyleList, line, entry.name);
        entry.name.resize(std::min<size_t>(entry.name.size(), 20));
        if (PadViaStyle* style = StyleOf(entry)) {
            int32_t start = 0;
            int32_t end = 0;
            style->GetSpan(start, end);
            entry.start = static_cast<int16_t>(start);
            entry.end = static_cast<int16_t>(end);
        }
        styles_.push_back(entry);
    }
    return true;
}

// Lists the signal layers by position in the stack. layers_ gets the number of each one in the
// same step, as the entries store layer numbers and not list lines.
bool HoleRangeDlg::FillLayers() {
    PcbLayerMgr* layers = CurrentPcbLayerMgr();
    if (layers == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    layers_.clear();
    for (int32_t position = 1; position <= layers->GetMaxPosition(); ++position) {
        const PcbLayer* layer = layers->LayerAtPosition(position);
        if (layer == nullptr || layer->IsNonSignal()) {
            continue;
        }
        ListAddString(kLayerList, layer->GetNameString().c_str(), nullptr);
        layers_.push_back(static_cast<int16_t>(layer->GetNumber()));
    }
    return true;
}

bool HoleRangeDlg::MakeLabelStyle() {
    Design* design = CurrentDesign;
    if (design == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    std::unique_ptr<MorvelFont> font(design->CreateQualityFont());
    auto style = std::unique_ptr<TextStyle>(new (std::nothrow) TextStyle(0));
    const std::string name = LoadResString(kLabelStyleName);
    // The null tests stand first so that neither the font nor the style is used when it could not
    // be made.
    if (font == nullptr || style == nullptr ||
        !font->Select("QUALITY", MorvelFont::kKindStroke, MilsToUnits(40), MilsToUnits(4), 400,
                      0) ||
        !style->Set(name.c_str(), name.c_str(), font.get(), nullptr, false, false)) {
        ErrorBox(kButtonsOk, kNoMemoryMessage, this);
        return false;
    }
    // Texts find a style of an index beyond the first set in the second one; going in there
    // through the plain set leaves the design as it was.
    labelStyleIndex_ = static_cast<int16_t>(design->GetTextStyles().GetCount() + 2);
    style->SetIndex(labelStyleIndex_);
    if (!design->GetFallbackStyles().SetMgr::Add(style.get())) {
        return false;
    }
    // From here on the destructor takes the style out and deletes it. On the failures above
    // labelStyle_ stays null and the smart pointer cleans up.
    labelStyle_ = style.release();
    return true;
}

// A step that fails ends the setup but still returns true, and the controls filled so far stay.
// The sorting is set before the styles are listed, because FillStyles copies the order of the
// lines.
bool HoleRangeDlg::OnInitControls() {
    MakeListNaturalSorted(kStyleList);
    SetTitle(LoadResString(padStyles_ ? kPadTitle : kViaTitle).c_str());
    if (!FillStyles()) {
        return true;
    }
    TitleTipListBox::Attach(*this, kLayerList);
    if (!FillLayers() || !MakeLabelStyle()) {
        return true;
    }
    BuildPreview();
    SelectRange();
    viewer_ = std::make_unique<AViewer>();
    if (!viewer_->Attach(kPreview, this)) {
        ErrorBox(kButtonsOk, kNoMemoryMessage, this);
        // With the viewer gone the dialog still works without a drawing; the code that uses
        // viewer_ tests it for null.
        viewer_.reset();
        return true;
    }
    OnViewerFit(kPreview);
    // One closing button is enough here: OK is hidden and Cancel gets the closing text.
    ShowItem(plat::kIdOk, false);
    SetItemTextById(plat::kIdCancel, kCloseText);
    return true;
}

void HoleRangeDlg::SelectRange() {
    if (current_ < 0 || current_ >= static_cast<int32_t>(styles_.size())) {
        return;
    }
    const StyleEntry& entry = styles_[static_cast<size_t>(current_)];
    int32_t first = 0;
    int32_t last = 0;
    for (size_t line = 0; line < layers_.size(); ++line) {
        if (layers_[line] == entry.start) {
            first = static_cast<int32_t>(line);
        }
        if (layers_[line] == entry.end) {
            last = static_cast<int32_t>(line);
        }
    }
    const int32_t count = ListGetCount(kLayerList);
    if (count > 0) {
        // The whole list is deselected first, since selecting a range would leave other selected
        // lines as they are.
        ListSelectRange(kLayerList, false, 0, count - 1);
        ListSelectRange(kLayerList, true, std::min(first, last), std::max(first, last));
    }
    // The layer list is disabled for the style whose name equals this resource string, without
    // regard to case.
    EnableItem(kLayerList, ResStrCompareNoCase(kDefaultStyleName, entry.name.c_str()) != 0);
}

bool HoleRangeDlg::OnControlCommand(uint32_t id, int32_t code, int64_t) {
    switch (id) {
        case kLayerList:
            // Any notification of the layer list puts the stored range of the current style back.
            SelectRange();
            return true;
        case kStyleList: {
            int32_t selected[1000];
            const int32_t n = ListGetSelItems(kLayerList, 1000, selected);
            // current_ still means the style being left, so its span must be stored before
            // current_ moves on. With one selected line, start and end become the same layer.
            if (n > 0 && current_ >= 0 && current_ < static_cast<int32_t>(styles_.size())) {
                const auto lineLayer = [&](int32_t line) {
                    return line >= 0 && line < static_cast<int32_t>(layers_.size())
                               ? layers_[static_cast<size_t>(line)]
                               : int16_t{0};
                };
                styles_[static_cast<size_t>(current_)].start = lineLayer(selected[0]);
                styles_[static_cast<size_t>(current_)].end = lineLayer(selected[n - 1]);
            }
            const int32_t line = ListGetCaretIndex(kStyleList);
            if (line >= 0 && line < static_cast<int32_t>(styles_.size())) {
                current_ = line;
            }
            SelectRange();
            BuildPreview();
            if (viewer_ != nullptr) {
                // Comes after BuildPreview because the view is fitted to the bounds of the new
                // objects.
                OnViewerFit(kPreview);
                viewer_->Redraw();
            }
            return true;
        }
        case plat::kIdOk:
        case plat::kIdCancel:
            viewer_.reset();
            EndModal(0);
            return true;
        default:
            return false;
    }
}

// Builds the section from the bottom up: each signal layer is a row 50 mils above the last, with a
// label and, if the style has a shape there, a line of its width. A bar for the hole covers the
// rows in range. With four signal layers the rows lie at 50, 100, 150 and 200 mils, the last for
// the top layer.
void HoleRangeDlg::BuildPreview() {
    preview_.clear();
    PcbLayerMgr* layers = CurrentPcbLayerMgr();
    if (layers == nullptr || current_ < 0 || current_ >= static_cast<int32_t>(styles_.size())) {
        ZASSERT(layers != nullptr);
        return;
    }
    const StyleEntry& entry = styles_[static_cast<size_t>(current_)];
    PadViaStyle* style = StyleOf(entry);
    if (style == nullptr) {
        return;
    }
    AppRect extent;
    bool hasPolygon = false;
    style->GetExtent(extent, hasPolygon);
    const int64_t width = int64_t{extent.right} - extent.left;
    // The section is centred here, half the style's width from 0. A style 60 mils wide with a 20
    // mil hole has its centre at 30, the hole from 20 to 40 and the labels from 70.
    const int64_t x0 = width / 2;
    const int32_t hole = style->GetHoleDiameter();
    const int32_t labelX = Clamp32(width + MilsToUnits(kLabelGapMils));
    const int32_t pitch = MilsToUnits(kRowPitchMils);
    const int32_t bottom = layers->PositionOf(PcbLayerMgr::kBottom);

    int32_t rows = 0;
    // This count only serves the check that there are at least two signal layers.
    for (int32_t position = bottom; position >= 1; --position) {
        const PcbLayer* layer = layers->LayerAtPosition(position);
        rows += layer != nullptr && !layer->IsNonSignal() ? 1 : 0;
    }
    ZASSERT(rows >= 2);

    // The entry holds layer numbers, but the range test needs places in the stack, so both ends
    // are converted to positions.
    const int16_t startAt = layers->PositionOf(entry.start);
    const int16_t endAt = layers->PositionOf(entry.end);
    int32_t row = 0;
    int32_t lowY = 0;
    int32_t highY = 0;
    int16_t highLayer = 0;
    int32_t inRange = 0;
    for (int32_t position = bottom; position >= 1; --position) {
        const PcbLayer* layer = layers->LayerAtPosition(position);
        if (layer == nullptr || layer->IsNonSignal()) {
            continue;
        }
        const auto number = static_cast<int16_t>(layer->GetNumber());
        // The row is raised before use, so the lowest one lies one pitch above 0. The product is
        // formed in 64 bits and then clamped.
        const int32_t y = Clamp32(int64_t{++row} * pitch);
        auto label = std::make_unique<MorvelText>(labelStyleIndex_);
        label->SetLayer(number);
        label->SetText(layer->GetNameString().substr(0, kLabelLength).c_str());
        label->SetPlacement(AppPoint(labelX, y), 0, kLeftCentred, 0);
        preview_.push_back(std::move(label));
        PadShapeParams params;
        // A layer where the style has no shape, or one without width or height, keeps its label
        // but gets no line.
        if (style->GetLayerShape(number, params) && params.width > 0 && params.height > 0) {
            std::unique_ptr<Line> line(Line::LineFromPoints(
                AppPoint(Clamp32(x0 - params.width / 2), y),
                AppPoint(Clamp32(x0 + params.width / 2), y), MilsToUnits(kShapeLineMils), 0));
            if (line != nullptr) {
                line->SetLayer(number);
                preview_.push_back(std::move(line));
            }
        }
        // The ends may come in either order. With positions 4 to 1 from bottom to top and a span
        // of 1 to 3, the rows at 100, 150 and 200 mils are in range.
        if (position >= std::min(startAt, endAt) && position <= std::max(startAt, endAt)) {
            // Rows are visited upwards, so the first one in range gives the lower edge, and the
            // last one the upper edge and the layer of the bar.
            if (inRange++ == 0) {
                lowY = y;
            }
            highY = y;
            highLayer = number;
        }
    }
    // Neither end covers a drawn row, so the preview stays without a bar.
    if (inRange == 0) {
        return;
    }
    if (inRange == 1) {
        // The lower edge is worked out first because the next line changes highY. A row at 100
        // mils gives a bar from 98 to 102; in the other order it would start at 100.
        lowY = Clamp32(int64_t{highY} - MilsToUnits(kSingleRowHalfMils));
        highY = Clamp32(int64_t{highY} + MilsToUnits(kSingleRowHalfMils));
    }
    const int32_t left = Clamp32(x0 - hole / 2);
    const int32_t right = Clamp32(x0 + hole / 2);
    auto bar = std::make_unique<MorvelPoly>();
    for (const AppPoint& p : {AppPoint(left, highY), AppPoint(right, highY), AppPoint(right, lowY),
                              AppPoint(left, lowY)}) {
        bar->AddVertex(p);
    }
    bar->SetLayer(highLayer);
    // OnViewerFit reads the bounds, so they must be current once the corners are in.
    bar->UpdateBounds();
    // Added last on purpose of the drawing order: OnViewerDraw runs backwards, so the bar is drawn
    // first.
    preview_.push_back(std::move(bar));
}

void HoleRangeDlg::OnViewerFit(uint32_t viewerId) {
    if (viewer_ == nullptr || viewerId != kPreview || preview_.empty()) {
        return;
    }
    // Starts from the first object and not from an empty rectangle, which would pull the point 0,
    // 0 into the view.
    AppRect box = preview_.front()->GetBounds();
    for (const auto& obj : preview_) {
        const AppRect& b = obj->GetBounds();
        box.left = std::min(box.left, b.left);
        box.bottom = std::min(box.bottom, b.bottom);
        box.right = std::max(box.right, b.right);
        box.top = std::max(box.top, b.top);
    }
    viewer_->SetViewRect(box.left, box.bottom, box.right, box.top);
}

void HoleRangeDlg::OnViewerDraw(uint32_t viewerId) {
    APort* port = CurrentPort;
    if (port == nullptr || !port->IsDrawing()) {
        ZASSERT_FAILED();
        return;
    }
    // Backwards, so that the hole bar is drawn before the lines and labels and does not cover
    // them.
    for (auto it = preview_.rbegin(); it != preview_.rend(); ++it) {
        (*it)->Draw(0, 0);
    }
}
