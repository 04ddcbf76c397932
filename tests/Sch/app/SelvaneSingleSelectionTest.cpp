// A single selected object in the schematic viewer started headless on the example: a symbol
// picked by a click or chosen in the View Part list and a rule-check marker picked by a click,
// each named in the status line by the netlist manager's description; a picture's properties.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Sch/app/SchApp.h"
#include "Sch/dialogs/ViewPart.h"
#include "Sch/document/SchDesign.h"
#include "Sch/frame/SchMainFrame.h"
#include "Sch/nets/SchNtMgr.h"
#include "Sch/objects/Symbol.h"
#include "Sch/sheets/Sheet.h"
#include "Sch/sheets/SheetMgr.h"
#include "cmn/database/LocIter.h"
#include "cmn/database/Locator.h"
#include "cmn/docobjects/InfoPt.h"
#include "cmn/drawobjects/DrawMetaFile.h"
#include "cmn/drawobjects/MetaFileDlg.h"
#include "cmn/select/SelTool.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/shell/StatusLine.h"
#include "cmn/view/APort.h"
#include "cmn/view/AView.h"
#include "platform/framework/EditControl.h"
#include "platform/framework/ListBox.h"
#include "platform/framework/Message.h"
#include "tests/Sch/app/SchAppFixture.h"
#include "tests/cmn/fixtures/PictureFixtures.h"
#include "tests/support/ScriptedDialogs.h"

namespace test {
namespace {

// Drives the started program through its input queue and menu commands, then compares the design's
// selection and the status line with the object aimed at. Objects are placed or found in world
// coordinates within the current view, and ClickAt turns these into a screen click. The design and
// tool pointers are borrowed from the running program, so they serve only between SetUp and
// TearDown.
class SelvaneSingleSelection : public SchAppTest {
protected:
    void SetUp() override {
        SchAppTest::SetUp();
        // Made ahead of the assertions below: TearDown runs even after a failed SetUp and
        // dereferences app_.
        app_ = std::make_unique<SchApp>(SettingsFolder());
        ASSERT_EQ(app_->InitInstance({ExampleSchematic().string()}), 1);
        design_ = CurrentSchDesign();
        ASSERT_NE(design_, nullptr);
        tool_ = dynamic_cast<SelectTool*>(design_->selectTool);
        ASSERT_NE(tool_, nullptr);
        ASSERT_NE(CurrentView, nullptr);
        ASSERT_NE(CurrentStatusLine, nullptr);
    }
    void TearDown() override {
        Shut(*app_);
        app_.reset();
        SchAppTest::TearDown();
    }
    // WorldToDevice converts its argument in place, hence the copy. The final Pump handles the
    // queued messages, so the caller can read the selection straight away. A failed assertion here
    // ends just this helper, and the test's own selection check then has to notice.
    void ClickAt(const AppPoint& world) {
        AppPoint device = world;
        ASSERT_TRUE(CurrentView->GetPort()->WorldToDevice(device));
        const plat::Point at = CurrentView->ClientToScreen(plat::Point{device.x, device.y});
        backend_.MouseMove(at);
        backend_.MouseDown(plat::MouseButton::Left, at);
        backend_.MouseUp(plat::MouseButton::Left, at);
        plat::TheMessageQueue().Pump();
    }
    std::vector<DrawObj*> Selected() { return tool_->GetSelection().ToVector(); }
    Sheet* CurrentSheet() { return design_->GetSheetMgr()->GetCurrentSheet(); }
    // The symbols of the current sheet whose middle the view shows.
    std::vector<Symbol*> SymbolsInView() {
        std::vector<Symbol*> symbols;
        const GenRect window = CurrentView->GetPort()->worldWindow;
        LocIter all(CurrentSheet()->GetLocator());
        for (DrawObj* o = all.StartAll(); o != nullptr; o = all.Next()) {
            // The kind is checked first because the cast below is unchecked. The middle is the
            // point the tests click, so it has to lie within the window.
            if (o->GetKind() == ObjKind::kSymbol && window.ContainsPoint(Middle(*o))) {
                symbols.push_back(static_cast<Symbol*>(o));
            }
        }
        return symbols;
    }
    static AppPoint Middle(const DrawObj& o) {
        const GenRect& b = o.GetBounds();
        // The sum is taken in 64 bits: edges at 2000000000 and 2100000000 add up to more than an
        // int32_t holds, while their middle, 2050000000, fits again.
        return AppPoint(static_cast<int32_t>((int64_t{b.left} + b.right) / 2),
                        static_cast<int32_t>((int64_t{b.bottom} + b.top) / 2));
    }

    std::unique_ptr<SchApp> app_;
    SchDesign* design_ = nullptr;
    SelectTool* tool_ = nullptr;
};

// The status line said "1 object selected" for every single object before the netlist
// manager was asked for its description.
TEST_F(SelvaneSingleSelection, AClickedOrListedSymbolIsNamedNotCounted) {
    const std::vector<Symbol*> symbols = SymbolsInView();
    ASSERT_FALSE(symbols.empty());
    Symbol* clicked = nullptr;
    // A click on a symbol's middle need not select that symbol alone, so symbols are tried in turn
    // until the selection is exactly the one clicked.
    for (Symbol* symbol : symbols) {
        ClickAt(Middle(*symbol));
        if (Selected() == std::vector<DrawObj*>{symbol}) {
            clicked = symbol;
            break;
        }
    }
    ASSERT_NE(clicked, nullptr);
    EXPECT_EQ(CurrentStatusLine->Text(), "Symbol " + clicked->GetNameString());

    // Another symbol chosen in View Part's list.
    Symbol* listed = symbols.front() != clicked ? symbols.front() : symbols.back();
    // Of symbols A, B and C, a clicked A leaves C to be listed and a clicked B leaves A. With a
    // single symbol in view both ends are the clicked one, and the test stops here.
    ASSERT_NE(listed, clicked);
    ScriptedDialogs dialogs;
    // Registered before the command is sent, because the dialog is answered while Send is running.
    dialogs.On(ViewPart::kTemplateId, [&](plat::Dialog& dialog) {
        auto* list = dialog.GetControlAs<plat::ListBox>(ViewPart::kPartList);
        ASSERT_NE(list, nullptr);
        // Clears the list first, so that the symbol clicked earlier does not stay chosen beside
        // the new one.
        dialog.Click(ViewPart::kSelectNone);
        for (int32_t i = 0; i < list->Count(); ++i) {
            if (list->ItemText(i) == listed->GetNameString()) {
                list->Click(i);
            }
        }
        dialog.Click(plat::kIdOk);
    });
    app_->GetSchMainFrame()->Send(plat::kMsgCommand, plat::PackCommand(32795));
    plat::TheMessageQueue().Pump();
    ASSERT_EQ(dialogs.Count(), 1u);
    ASSERT_EQ(Selected(), std::vector<DrawObj*>{listed});
    EXPECT_EQ(CurrentStatusLine->Text(), "Symbol " + listed->GetNameString());
}

TEST_F(SelvaneSingleSelection, AClickedRuleCheckMarkerIsNamedByItsNumber) {
    // A marker in an empty corner of the view.
    const GenRect window = CurrentView->GetPort()->worldWindow;
    const int32_t w = window.right - window.left;
    const int32_t h = window.top - window.bottom;
    // One fiftieth in from the left and bottom edges: a window 1000 wide starting at 0 puts the
    // marker at x 20.
    AppPoint spot(window.left + w / 50, window.bottom + h / 50);
    // The 3 is the number the status line must repeat at the end.
    auto* marker = new InfoPoint(spot, "", 3);
    // The marker goes on the current sheet, the one the click is aimed at.
    marker->SetLayer(CurrentSheet()->GetNumber());
    ASSERT_TRUE(design_->GetSchNetMgr()->InsertObject(marker));
    ClickAt(marker->GetPoint());
    ASSERT_EQ(Selected(), std::vector<DrawObj*>{marker});
    EXPECT_EQ(CurrentStatusLine->Text(), "Rule-check marker 3");
}

// Properties on a picture showed nothing: its dialog shows the scale, read-only, and closes.
TEST_F(SelvaneSingleSelection, APicturesPropertiesShowItsScale) {
    const GenRect window = CurrentView->GetPort()->worldWindow;
    const int32_t w = window.right - window.left;
    const int32_t h = window.top - window.bottom;
    auto* picture = new DrawMetaFile();
    // Drawn at a twentieth of the window each way, the same size as the rectangle set below. With
    // w at 4000 both are 200 wide, the rectangle running from left + 100 to left + 300.
    const std::vector<uint8_t> bits = test::LinePicture(GenRect(0, 0, w / 20, h / 20));
    ASSERT_TRUE(picture->SetPictureBits(bits.data(), bits.size()));
    picture->SetLayer(CurrentSheet()->GetNumber());
    picture->SetRect(window.left + w / 40, window.bottom + h / 40, window.left + w / 40 + w / 20,
                     window.bottom + h / 40 + h / 20);
    ASSERT_TRUE(picture->SetScale(0.25));
    ASSERT_TRUE(design_->GetSchNetMgr()->InsertObject(picture));
    ClickAt(Middle(*picture));
    ASSERT_EQ(Selected(), std::vector<DrawObj*>{picture});

    // Both start at values the expectations reject, so a handler that stops early cannot pass for
    // a correct dialog.
    std::string scale;
    bool readOnly = false;
    ScriptedDialogs dialogs;
    dialogs.On(MetaFileDlg::kTemplateId, [&](plat::Dialog& d) {
        auto* edit = d.GetControlAs<plat::EditControl>(MetaFileDlg::kScale);
        ASSERT_NE(edit, nullptr);
        scale = edit->Text();
        readOnly = edit->IsReadOnly();
        d.PressDefaultButton();
    });
    // The command acts on the selection, so the picture has to be selected by now.
    app_->GetSchMainFrame()->Send(plat::kMsgCommand, plat::PackCommand(32786));
    plat::TheMessageQueue().Pump();
    ASSERT_EQ(dialogs.Count(), 1u);
    EXPECT_EQ(dialogs.Runs()[0].caption, "Picture Properties");
    EXPECT_EQ(scale, "0.250");
    EXPECT_TRUE(readOnly);
    EXPECT_EQ(Selected(), std::vector<DrawObj*>{picture});
    // Exact comparison works because 0.25 has an exact binary form; closing the dialog must change
    // neither the scale nor the selection.
    EXPECT_EQ(picture->scale, 0.25);
}

}  // namespace
}  // namespace test
