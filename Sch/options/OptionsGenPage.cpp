// The schematic display options page.
#define ZASSERT_SOURCE "Sch/OptionsGenPage"
#include "Sch/options/OptionsGenPage.h"

#include "Sch/app/SchEnvironment.h"
#include "Sch/document/SchDesign.h"
#include "Sch/options/SchDisplayMgr.h"
#include "Sch/options/SchOptionPageSupport.h"
#include "Sch/sheets/Sheet.h"
#include "Sch/sheets/SheetMgr.h"
#include "cmn/database/DrawObj.h"
#include "cmn/database/Locator.h"
#include "cmn/database/MorvelObj.h"
#include "cmn/optiondialogs/SolidColorDlg.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/shell/ErrorBx.h"
#include "cmn/shell/WinUtil.h"
#include "cmn/util/MorvelLibUnits.h"
#include "cmn/view/APort.h"
#include "gen/Assert.h"
#include "platform/framework/ControlNotify.h"

namespace {

// Edits the display colours and the junction dot size through working values that reach the live
// settings and the design in OnApply. The constructor copies the live screen or print settings,
// OnInitDialog fills the controls from that copy, and OnKillActive checks the typed size and
// collects the junctions that OnApply erases and refiles. OnApply relies on the size text and
// junction list left by that check. The edit shows the dot's diameter, while the design stores its
// radius. The bus entry style is the exception to the delay: the defaults button writes it to the
// environment at once.
constexpr int32_t kMaxPageString = 19;
// These are the buttons of global entries 1, 2, 4 and 3 in kColours. The background's button,
// 4112, is not among them and stays usable in the print form.
constexpr uint32_t kPrintFixedColourButtons[] = {4141, 4111, 4142, 4175};
constexpr int32_t kDefaultBusChoice = 5;

// Null when the manager is missing or of another class, so callers test the result before use.
SchDisplayMgr* LiveDisplaySettings(bool print) {
    return dynamic_cast<SchDisplayMgr*>(print ? ThePrintDisplayMgr : TheDisplayMgr);
}

// The resource string cut as the page's 20-character buffers cut it.
std::string PageStringText(uint32_t id) {
    std::string text = LoadResString(id);
    ZASSERT(!text.empty());
    // Nineteen characters and a terminating zero make up 20; substr returns a shorter text whole.
    return text.substr(0, kMaxPageString);
}

}  // namespace

// An entry's position here is also the position of its control in palettes_, so both arrays must
// keep the same length and order. Each row gives the slot, the index within that slot, the palette
// control and its button. Global indices count from DisplayMgr::kBackgroundEntry, which makes
// index 0 the background.
const std::array<OptionsGenPage::Colour, 17> OptionsGenPage::kColours = {{
    {Slot::kLayerEntry, 0, 4212, 4144},
    {Slot::kLayerEntry, 1, 4217, 4153},
    {Slot::kLayerEntry, 2, 4213, 4146},
    {Slot::kLayerEntry, 3, 4218, 4155},
    {Slot::kLayerEntry, 4, 4225, 4192},
    {Slot::kLayerEntry, 5, 4227, 4203},
    {Slot::kLayerEntry, 6, 4208, 4113},
    {Slot::kGlobal, 0, 4207, 4112},
    {Slot::kGlobal, 1, 4209, 4141},
    {Slot::kGlobal, 2, 4206, 4111},
    {Slot::kGlobal, 3, 4224, 4175},
    {Slot::kGlobal, 4, 4210, 4142},
    {Slot::kFurther, 0, 4215, 4150},
    {Slot::kFurther, 2, 4214, 4149},
    {Slot::kFurther, 3, 4216, 4151},
    {Slot::kFurther, 4, 4228, 4205},
    {Slot::kFurther, 5, 4226, 4193},
}};

OptionsGenPage::OptionsGenPage(bool printForm)
    : APropertyPage(kTemplateId), print_(printForm), unitCode_(ConfiguredDisplayUnit()) {
    // Working picks its copy by print_, which is declared first and so is already set here. The
    // variant name and mode are set after CopyFrom, so the copy ends with the live values whatever
    // CopyFrom carries over.
    if (SchDisplayMgr* live = LiveDisplaySettings(print_)) {
        Working().CopyFrom(*live);
        Working().SetVariantName(live->GetVariantName());
        Working().SetVariantMode(live->GetVariantMode());
    }
    for (auto& palette : palettes_) {
        palette = std::make_unique<APaletteCtrl>(false);
    }
}

OptionsGenPage::~OptionsGenPage() {
    DestroyUnmapped();
}

// Returns a pointer into the design itself: ShownRadius reads through it and OnApply writes
// through it. The print form has its own size, so changing one leaves the other as it was.
int32_t* OptionsGenPage::DesignRadius() const {
    SchDesign* design = CurrentSchDesign();
    ZASSERT(design != nullptr);
    if (design == nullptr) {
        return nullptr;
    }
    return print_ ? &design->junctionPrintSize : &design->junctionSize;
}

int32_t OptionsGenPage::ShownRadius() const {
    const int32_t* radius = DesignRadius();
    return radius != nullptr ? *radius : kDefaultRadius;
}

std::string OptionsGenPage::FormatSize(int32_t size) const {
    return UnitsToCString(size, unitCode_, false);
}

// Layer 0 stands for all the layers here, because ChooseLayerColour gives every layer the same
// colour for an entry.
plat::Colour OptionsGenPage::ColourOf(const SchDisplayMgr& settings, const Colour& colour) {
    switch (colour.slot) {
        case Slot::kLayerEntry:
            return settings.GetLayerColor(0, colour.index);
        case Slot::kGlobal:
            return settings.GetColorEntry(DisplayMgr::kBackgroundEntry + colour.index);
        case Slot::kFurther:
            return settings.GetObjectColor(colour.index);
    }
    // Reached only by a slot value outside the enumeration.
    return 0;
}

// For a layer entry this writes layer 0 alone; the other layers already got their colour in
// ChooseLayerColour.
void OptionsGenPage::SetColourOf(SchDisplayMgr& settings, const Colour& colour,
                                 plat::Colour value) {
    switch (colour.slot) {
        case Slot::kLayerEntry:
            settings.SetLayerColor(0, value, colour.index);
            break;
        case Slot::kGlobal:
            settings.SetColorEntry(DisplayMgr::kBackgroundEntry + colour.index, value);
            break;
        case Slot::kFurther:
            settings.SetObjectColor(colour.index, value);
            break;
    }
}

bool OptionsGenPage::OnInitDialog() {
    const bool result = plat::PropertyPage::OnInitDialog();
    if (print_) {
        SetText(PageStringText(kStrPrintTitle));
        const std::string fixed = PageStringText(kStrNotInPrint);
        for (uint32_t id : kPrintFixedColourButtons) {
            SetItemText(id, fixed.c_str());
            EnableItem(id, false);
        }
    }
    // The design keeps a radius and the edit shows a diameter, hence the doubling: the default
    // 25400 becomes 50800, shown as 20 mil.
    const int32_t doubled = ShownRadius() * 2;
    sizeText_ = FormatSize(doubled);
    SetItemText(kSizeEdit, sizeText_.c_str());
    // The division drops fractions, so 50800 units at 2540 to the mil give exactly 20 and select
    // kSize20. Sizes matching neither case select kSizeOther, which also opens the edit for
    // typing.
    switch (doubled / kDesignUnitsPerMil) {
        case 20:
            SelectSizeButton(kSize20);
            break;
        case 30:
            SelectSizeButton(kSize30);
            break;
        default:
            SelectSizeButton(kSizeOther);
            break;
    }
    for (size_t i = 0; i < kColours.size(); ++i) {
        const plat::Colour colour = ColourOf(Working(), kColours[i]);
        palettes_[i]->AttachToDialog(&colour, kColours[i].palette, this);
    }
    // The setting comes from the settings file: a value the page has no button for is taken
    // as the default rather than left unchecked.
    const SchEnvironment* environment = TheSchEnvironment();
    ZASSERT(environment != nullptr);
    choice_ = environment != nullptr ? environment->GetBusEntryStyle() : kDefaultBusChoice;
    if (choice_ < 3 || choice_ > 5) {
        ZASSERT_FAILED();
        choice_ = kDefaultBusChoice;
    }
    // Styles 3, 4 and 5 sit at button positions 0, 1 and 2, so the default 5 checks the third
    // button. The range test above keeps the index inside the array.
    CheckRadioButton(kChoiceButtons[static_cast<size_t>(choice_ - 3)], kChoiceButtons[0],
                     kChoiceButtons[2]);
    // The buttons are checked first and then hidden; choice_ still carries the style through to
    // OnApply.
    for (uint32_t id : kChoiceButtons) {
        ShowItem(id, false);
    }
    ShowItem(kHiddenControl, false);
    // OnKillActive compares the edit with this text, so it must be the text as formatted into the
    // control.
    shownSizeText_ = sizeText_;
    return result;
}

// The edit takes typing only with kSizeOther; the two fixed sizes show their text in a disabled
// edit.
void OptionsGenPage::SelectSizeButton(uint32_t id) {
    CheckRadioButton(id, kSize20, kSizeOther);
    EnableItem(kSizeEdit, id == kSizeOther);
}

// Writes the chosen colour into the working copy at once, unlike the other slots, whose colour
// stays in the palette control until OnApply reads it. This is needed because the palette holds
// one colour while the copy needs it on every layer.
void OptionsGenPage::ChooseLayerColour(size_t index) {
    APaletteCtrl& palette = *palettes_[index];
    const int32_t entry = kColours[index].index;
    const plat::Colour current = Working().GetLayerColor(0, entry);
    plat::Rect place;
    GetItemRect(kColours[index].palette, place);
    const plat::Colour chosen = SolidColorDlgPicker().Pick(current, place.left, place.top, this);
    // An unchanged colour leaves the copy alone, so layers that differ from layer 0 keep their own
    // colours.
    if (chosen == current) {
        return;
    }
    for (int32_t layer = 0; layer < DisplayMgr::kLayerCount; ++layer) {
        Working().SetLayerColor(layer, chosen, entry);
    }
    palette.SetColor(0, chosen);
}

// Resets the working copy and the controls. The live display settings and the design's radius do
// not change until OnApply.
void OptionsGenPage::OnDefaults() {
    Working().SetDefaults();
    sizeText_ = FormatSize(kDefaultRadius * 2);
    SetItemText(kSizeEdit, sizeText_.c_str());
    SelectSizeButton(kSize20);
    for (size_t i = 0; i < kColours.size(); ++i) {
        palettes_[i]->SetColor(0, ColourOf(Working(), kColours[i]));
    }
    // The environment takes its default at once, whatever ends the sheet.
    choice_ = kDefaultBusChoice;
    if (SchEnvironment* environment = TheSchEnvironment()) {
        environment->SetBusEntryStyle(kDefaultBusChoice);
    }
    CheckRadioButton(kChoiceButtons[2], kChoiceButtons[0], kChoiceButtons[2]);
}

int64_t OptionsGenPage::OnCommand(uint32_t id, int32_t code, int64_t extra) {
    if (code != plat::kNotifyClicked) {
        return plat::PropertyPage::OnCommand(id, code, extra);
    }
    switch (id) {
        case kSize20:
            // The text is later parsed by TextToUnits just like a typed one, so these buttons need
            // no separate size value.
            SetItemText(kSizeEdit, "20.0mil");
            SelectSizeButton(kSize20);
            return 1;
        case kSize30:
            SetItemText(kSizeEdit, "30.0mil");
            SelectSizeButton(kSize30);
            return 1;
        case kSizeOther:
            SelectSizeButton(kSizeOther);
            return 1;
        case kDefaults:
            OnDefaults();
            return 1;
        default:
            break;
    }
    for (size_t i = 0; i < kChoiceButtons.size(); ++i) {
        if (id == kChoiceButtons[i]) {
            // The inverse of the mapping in OnInitDialog: positions 0, 1 and 2 give styles 3, 4
            // and 5.
            choice_ = static_cast<int32_t>(i) + 3;
            return 1;
        }
    }
    for (size_t i = 0; i < kColours.size(); ++i) {
        if (id != kColours[i].button) {
            continue;
        }
        if (kColours[i].slot == Slot::kLayerEntry) {
            ChooseLayerColour(i);
        } else {
            palettes_[i]->EditCurrentColor();
        }
        return 1;
    }
    return plat::PropertyPage::OnCommand(id, code, extra);
}

bool OptionsGenPage::CheckJunctions(int32_t radius) {
    // Cleared before any return, so without a sheet manager OnApply finds no junctions from an
    // earlier check.
    junctions_.clear();
    SchDesign* design = CurrentSchDesign();
    SheetMgr* sheets = design != nullptr ? design->GetSheetMgr() : nullptr;
    if (sheets == nullptr) {
        return true;
    }
    const AppRect& workspace = sheets->GetWorkspace();
    bool fits = true;
    for (Layer* layer : sheets->GetLayers()) {
        Locator* index = layer != nullptr ? layer->GetLocator() : nullptr;
        if (index == nullptr || !fits) {
            continue;
        }
        index->GetTree().ForEachObject([&](DrawObj* object) {
            // The tree walk has no early exit here, so once a junction fails the remaining calls
            // return at once.
            if (!fits || object->GetKind() != ObjKind::kJunction) {
                return;
            }
            const AppRect& box = object->GetBounds();
            // The sums are made in 64 bits, so a box near the upper end of the 32-bit range cannot
            // wrap and seem to fit.
            if (box.left < workspace.left || box.bottom < workspace.bottom ||
                static_cast<int64_t>(box.right) + radius > workspace.right ||
                static_cast<int64_t>(box.top) + radius > workspace.top) {
                fits = false;
                return;
            }
            junctions_.push_back(object);
        });
    }
    return fits;
}

bool OptionsGenPage::OnKillActive() {
    sizeText_ = GetItemText(kSizeEdit);
    // An unchanged text skips the range and junction checks and leaves the selection alone.
    if (sizeText_ == shownSizeText_) {
        return true;
    }
    ClearCurrentSelection();
    int32_t size = 0;
    const bool parsed = TextToUnits(sizeText_.c_str(), &size, unitCode_);
    // Widened before doubling, since a large typed size times two could overflow 32 bits.
    const int64_t doubled = static_cast<int64_t>(size) * 2;
    // The limits apply to twice the typed diameter: 5080 to 2000000 admits sizes from 2540 to
    // 1000000, both included. The message halves the limits for the same reason, to show them as
    // the user types them.
    if (!parsed || doubled < kMinDoubled || doubled > kMaxDoubled) {
        ErrorBox(kButtonsOk, kMsgSizeRange, this, FormatSize(kMinDoubled / 2),
                 FormatSize(kMaxDoubled / 2));
        sizeText_ = FormatSize(ShownRadius() * 2);
        SetItemText(kSizeEdit, sizeText_.c_str());
        FocusItem(kSizeEdit);
        return false;
    }
    // The typed diameter is halved to the radius: 30 mil is 76200 units and gives 38100. A refusal
    // here leaves the typed text in place, while the range refusal above puts the stored size
    // back.
    if (!CheckJunctions(size / 2)) {
        ErrorBox(kButtonsOk, kMsgJunctionOutside, this);
        FocusItem(kSizeEdit);
        return false;
    }
    return true;
}

bool OptionsGenPage::OnApply() {
    const int32_t shownSheet = CurrentSheetNumber();
    const bool drawing = CurrentPort != nullptr && CurrentPort->BeginDraw();
    if (drawing) {
        // Erased while the design still holds the radius the dots were drawn with; after the
        // assignment below that size is gone. Only junctions on the shown sheet are on the screen.
        for (DrawObj* junction : junctions_) {
            if (junction->GetLayer() == shownSheet) {
                junction->Erase();
            }
        }
    }
    int32_t size = 0;
    // If the text does not parse, the stored radius stays as it is.
    if (int32_t* radius = DesignRadius();
        radius != nullptr && TextToUnits(sizeText_.c_str(), &size, unitCode_)) {
        *radius = size / 2;
    }
    for (size_t i = 0; i < kColours.size(); ++i) {
        // A palette without a window has no edited colour to read, so the working copy keeps its
        // own.
        if (palettes_[i]->GetWindow() != nullptr) {
            plat::Colour colour = 0;
            palettes_[i]->GetColors(&colour);
            SetColourOf(Working(), kColours[i], colour);
        }
    }
    if (SchEnvironment* environment = TheSchEnvironment()) {
        environment->SetBusEntryStyle(choice_);
    }
    Working().SetModified();
    // Runs after the new radius is stored and receives every collected junction, including those
    // on sheets not shown.
    RefileObjects(junctions_, shownSheet, drawing);
    if (drawing) {
        CurrentPort->EndDraw();
    }
    if (SchDisplayMgr* live = LiveDisplaySettings(print_)) {
        live->CopyFrom(Working());
        live->SetModified();
    }
    return plat::PropertyPage::OnApply();
}
