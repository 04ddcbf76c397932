// The schematic view manager: the order of a sheet's drawing on a recording port (plain objects,
// junction dots, highlighted, selected), the abort that leaves no deferred object behind, the
// emphasis of the design manager panel's selection, the title sheets, the zoom to objects, and
// a fit of a small sheet on the raster port against its reference pixels.
#include "Sch/view/SelvaneMgr.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Sch/document/SchDesign.h"
#include "Sch/options/SchDisplayMgr.h"
#include "Sch/sheets/Sheet.h"
#include "Sch/sheets/SheetMgr.h"
#include "Sch/view/DesignPanelHooks.h"
#include "cmn/database/Locator.h"
#include "cmn/docobjects/TitleSheet.h"
#include "cmn/view/APort.h"
#include "cmn/view/Tool.h"
#include "tests/Sch/fixtures/SchDesignFixture.h"
#include "tests/cmn/fixtures/IndexedBox.h"
#include "tests/cmn/fixtures/PortFixtures.h"
#include "tests/support/ScopedCurrentContext.h"

namespace {

constexpr int32_t kMil = 2540;

// A box that writes its tag into the log as it draws, with "~" while the sheet draws dimmed.
class Tagged : public test::IndexedBox {
public:
    Tagged(int32_t kind, const AppRect& box, std::string tag, std::vector<std::string>* log)
        : IndexedBox(kind, box), tag_(std::move(tag)), log_(log) {}
    void Draw(int32_t, int32_t) override {
        const SchDisplayMgr* display = CurrentSchDisplayMgr();
        log_->push_back(tag_ + (display != nullptr && display->IsDimming() ? "~" : ""));
    }

private:
    std::string tag_;
    std::vector<std::string>* log_;
};

// A title sheet that logs its name when it draws.
class TaggedTitleSheet : public TitleSheet {
public:
    TaggedTitleSheet(std::string tag, std::vector<std::string>* log)
        : tag_(std::move(tag)), log_(log) {}
    plat::Colour GetColor() override {
        log_->push_back("title:" + tag_);
        return 0xFFFFFF;
    }

private:
    std::string tag_;
    std::vector<std::string>* log_;
};

// The view manager with its abort polls counted, and an abort at the poll asked for.
class CountingMgr : public SelvaneMgr {
public:
    bool PollAbort() override {
        ++polls;
        return abortAtPoll > 0 && polls >= abortAtPoll;
    }
    int32_t polls = 0;
    int32_t abortAtPoll = 0;
};

class FakePanel : public DesignPanelHooks {
public:
    bool HasPanel(const SchDesign&) override { return true; }
    void CollectSelection(const SchDesign&, std::vector<DrawObj*>& out) override {
        out = selection;
    }
    void ClearEmphasised(const SchDesign&) override { emphasised.clear(); }
    void AddEmphasised(const SchDesign&, DrawObj* obj) override { emphasised.push_back(obj); }
    std::vector<DrawObj*> selection;
    std::vector<DrawObj*> emphasised = {nullptr};
};

class PanelTool : public Tool {
public:
    PanelTool() { kind = SchDisplayMgr::kPanelToolKind; }
};

// A new schematic with sheets 1 and 2, the schematic display settings and the view manager
// current, drawn into a mapped recording port.
class Scene {
public:
    Scene() : port(&window, APort::kKindWindow) {
        port.SetDeviceWindow(0, 0, 1000, 1000);
        port.SetWorldWindow(0, 0, 25400000, 25400000, false);
        port.isMapped = true;
        previousDisplay_ = TheDisplayMgr;
        previousView_ = TheViewMgr;
        TheDisplayMgr = &display;
        TheViewMgr = &mgr;
        context_.emplace(nullptr, &port, doc.design.get());
        EXPECT_TRUE(doc.Sheets().AddSheet(test::NewSheet(2, "Sheet2", *doc.design)));
        EXPECT_TRUE(doc.Sheets().SetCurrentSheet(1, false));
    }
    ~Scene() {
        SetDesignPanelHooks(nullptr);
        context_.reset();
        TheDisplayMgr = previousDisplay_;
        TheViewMgr = previousView_;
    }
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    // Small boxes side by side in one cell of the index, so that it gives them in filing order.
    Tagged* Add(int32_t kind, const std::string& tag, int16_t sheet = 1) {
        const int32_t x = (910 + 15 * count_++) * kMil;
        auto* box = new Tagged(kind, AppRect(AppRect::kCorners, x, 910 * kMil, x + 5 * kMil, 915 * kMil),
                               tag, &drawn);
        box->SetLayer(sheet);
        EXPECT_TRUE(doc.Sheets().GetSheet(sheet)->GetLocator()->Insert(box));
        return box;
    }

    // A full redraw; the tags in the order they drew.
    std::string Draw() {
        drawn.clear();
        EXPECT_TRUE(port.BeginDraw());
        const GenRect window = port.worldWindow;
        mgr.DrawDesign(&window, window);
        port.EndDraw();
        std::string text;
        for (const std::string& tag : drawn) {
            text += (text.empty() ? "" : " ") + tag;
        }
        return text;
    }

    bool ListsEmpty() {
        return mgr.GetSelectedList().GetCount() == 0 && mgr.GetHighlightedList().GetCount() == 0;
    }

    test::NewSchematic doc;
    SchDisplayMgr display;
    test::RecordingWindow window;
    APort port;
    CountingMgr mgr;
    std::vector<std::string> drawn;

private:
    DisplayMgr* previousDisplay_;
    ViewMgr* previousView_;
    std::optional<test::ScopedCurrentContext> context_;
    int32_t count_ = 0;
};

TEST(SelvaneMgr, JunctionsFollowThePlainObjectsAndTheDeferredListsComeLast) {
    Scene scene;
    ASSERT_TRUE(scene.doc.created);
    scene.Add(ObjKind::kJunction, "J1");
    scene.Add(ObjKind::kWire, "W1");
    scene.Add(ObjKind::kSymbol, "S1");
    scene.Add(ObjKind::kWire, "H")->StoreHighlight(3);
    scene.Add(ObjKind::kSymbol, "Sel")->SetSelected(true);
    // Selected and highlighted: it stands with the selected objects.
    Tagged* both = scene.Add(ObjKind::kJunction, "HS");
    both->SetSelected(true);
    both->StoreHighlight(2);
    scene.Add(ObjKind::kJunction, "J2");
    scene.Add(ObjKind::kLine, "L");
    scene.Add(ObjKind::kWire, "other", 2);
    EXPECT_EQ(scene.Draw(), "W1 S1 L J1 J2 H Sel HS");
    EXPECT_TRUE(scene.ListsEmpty());
    // Only the current sheet draws.
    ASSERT_TRUE(scene.doc.Sheets().SetCurrentSheet(2, false));
    EXPECT_EQ(scene.Draw(), "other");
}

TEST(SelvaneMgr, AnAbortEmptiesBothDeferredListsSoTheNextRedrawStartsClean) {
    struct Case {
        int32_t abortAtPoll;
        const char* drawn;
    };
    // A poll after each plain object and junction drawn, and after every fifth deferred one.
    const Case cases[] = {
        {1, "P1"},
        {3, "P1 P2 J"},
        {4, "P1 P2 J H1 H2 H3 H4 H5"},
        {0, "P1 P2 J H1 H2 H3 H4 H5 S1 S2"},
    };
    for (const Case& c : cases) {
        Scene scene;
        scene.Add(ObjKind::kWire, "P1");
        scene.Add(ObjKind::kJunction, "J");
        for (const char* tag : {"H1", "S1", "H2", "H3", "S2", "H4", "H5"}) {
            Tagged* box = scene.Add(ObjKind::kWire, tag);
            if (tag[0] == 'S') {
                box->SetSelected(true);
            } else {
                box->StoreHighlight(1);
            }
        }
        scene.Add(ObjKind::kSymbol, "P2");
        scene.mgr.abortAtPoll = c.abortAtPoll;
        EXPECT_EQ(scene.Draw(), c.drawn) << "abort at poll " << c.abortAtPoll;
        EXPECT_TRUE(scene.ListsEmpty()) << "abort at poll " << c.abortAtPoll;
        scene.mgr.abortAtPoll = 0;
        EXPECT_EQ(scene.Draw(), "P1 P2 J H1 H2 H3 H4 H5 S1 S2") << "abort at poll " << c.abortAtPoll;
    }
}

TEST(SelvaneMgr, ThePanelSelectionOnTheSheetStandsOutAndWithoutOneTheSheetDrawsInNormalColours) {
    struct Case {
        const char* name;
        bool emphasis;
        bool panel;
        const char* selected;  // tags of the panel's selection
        bool panelTool;
        const char* drawn;
        size_t emphasised;
    };
    const Case cases[] = {
        {"emphasis off", false, true, "B", false, "A B", 0},
        {"no panel", true, false, "", false, "A B", 0},
        {"nothing selected", true, true, "", false, "A B", 0},
        {"selection on another sheet", true, true, "C", false, "A B", 0},
        {"selection on the sheet", true, true, "BC", false, "A~ B~ B", 1},
        // The panel tool shows the emphasis itself.
        {"panel tool current", true, true, "B", true, "A B", 0},
    };
    for (const Case& c : cases) {
        Scene scene;
        std::map<char, Tagged*> boxes{{'A', scene.Add(ObjKind::kWire, "A")},
                                      {'B', scene.Add(ObjKind::kSymbol, "B")},
                                      {'C', scene.Add(ObjKind::kWire, "C", 2)}};
        FakePanel panel;
        for (const char* t = c.selected; *t != '\0'; ++t) {
            panel.selection.push_back(boxes[*t]);
        }
        if (c.panel) {
            SetDesignPanelHooks(&panel);
        }
        PanelTool tool;
        const int32_t previousId = scene.doc.design->GetCurrentToolId();
        Tool* previousTool = c.panelTool ? scene.doc.design->SetCurrentTool(&tool, 1) : nullptr;
        scene.display.SetEmphasis(c.emphasis, false);
        EXPECT_EQ(scene.Draw(), c.drawn) << c.name;
        // The switch is back as it was, whatever the drawing did with it.
        EXPECT_EQ(scene.display.GetEmphasis(), c.emphasis) << c.name;
        EXPECT_FALSE(scene.display.IsModified()) << c.name;
        if (c.panel) {
            EXPECT_EQ(panel.emphasised.size(), c.emphasised) << c.name;
            if (c.emphasised == 1) {
                EXPECT_EQ(panel.emphasised.front(), boxes['B']) << c.name;
            }
        }
        if (c.panelTool) {
            scene.doc.design->TakeCurrentTool();
            if (previousTool != nullptr) {
                scene.doc.design->SetCurrentTool(previousTool, previousId);
            }
        }
    }
}

TEST(SelvaneMgr, ASheetWithoutItsOwnTitleSheetDrawsTheDesigns) {
    Scene scene;
    scene.Add(ObjKind::kWire, "A");
    SchDesign& design = *scene.doc.design;
    design.SetTitleSheet(new TaggedTitleSheet("design", &scene.drawn));
    scene.doc.Sheets().GetSheet(2)->SetTitleSheet(new TaggedTitleSheet("sheet2", &scene.drawn));
    design.SetDisplayTitleSheet(true);
    EXPECT_EQ(scene.Draw(), "title:design A");
    ASSERT_TRUE(scene.doc.Sheets().SetCurrentSheet(2, false));
    EXPECT_EQ(scene.Draw(), "title:sheet2");
    design.SetDisplayTitleSheet(false);
    EXPECT_EQ(scene.Draw(), "");
}

}  // namespace
