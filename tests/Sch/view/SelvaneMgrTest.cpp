// The schematic view manager: the order of a sheet's drawing on a recording port (plain objects,
// junction dots, highlighted, selected), the abort that leaves no deferred object behind, the
// emphasis of the design manager panel's selection, the title sheets, the zoom to objects, and
// fits of a small sheet and of the bundled example on the raster port against reference pixels.
#include "Sch/view/SelvaneMgr.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Sch/document/SchDesign.h"
#include "Sch/nets/SchNtMgr.h"
#include "Sch/options/SchDisplayMgr.h"
#include "Sch/options/SchDisplayMgrHooks.h"
#include "Sch/sheets/Sheet.h"
#include "Sch/sheets/SheetMgr.h"
#include "Sch/view/DesignPanelHooks.h"
#include "cmn/attributes/AttrReg.h"
#include "cmn/database/Locator.h"
#include "cmn/docobjects/TitleSheet.h"
#include "cmn/view/APort.h"
#include "cmn/view/DisplayDrawCollectionHooks.h"
#include "cmn/view/Tool.h"
#include "tests/Sch/fixtures/SchDesignFixture.h"
#include "tests/Sch/fixtures/SchViewScene.h"
#include "tests/cmn/fixtures/IndexedBox.h"
#include "tests/cmn/fixtures/PortFixtures.h"
#include "tests/cmn/fixtures/ViewFixtures.h"
#include "tests/support/SchSheetBuilder.h"
#include "tests/support/ScopedCurrentContext.h"

namespace {

constexpr int32_t kMil = 2540;

std::string Join(const std::vector<std::string>& tags) {
    std::string text;
    for (const std::string& tag : tags) {
        text += (text.empty() ? "" : " ") + tag;
    }
    return text;
}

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
class MgrScene {
public:
    MgrScene() : port(&window, APort::kKindWindow) {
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
    ~MgrScene() {
        SetDesignPanelHooks(nullptr);
        context_.reset();
        TheDisplayMgr = previousDisplay_;
        TheViewMgr = previousView_;
    }
    MgrScene(const MgrScene&) = delete;
    MgrScene& operator=(const MgrScene&) = delete;

    // Small boxes side by side in one cell of the index, so that it gives them in filing order.
    Tagged* Add(int32_t kind, const std::string& tag, int16_t sheet = 1) {
        const int32_t x = (910 + 15 * count_++) * kMil;
        auto* box = new Tagged(
            kind, AppRect(AppRect::kCorners, x, 910 * kMil, x + 5 * kMil, 915 * kMil), tag, &drawn);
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
        return Join(drawn);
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
    MgrScene scene;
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

TEST(SelvaneMgr, TheObjectPassAsksTheIndexForTheUpdateOrTheClipOrEverything) {
    MgrScene scene;
    Sheet& sheet = *scene.doc.Sheets().GetSheet(1);
    const auto add = [&](const char* tag, int32_t xMil) {
        auto* box =
            new Tagged(ObjKind::kWire,
                       AppRect(AppRect::kCorners, xMil * kMil, 0, (xMil + 10) * kMil, 10 * kMil),
                       tag, &scene.drawn);
        box->SetLayer(1);
        EXPECT_TRUE(sheet.GetLocator()->Insert(box));
    };
    add("a", 0);
    add("b", 2000);
    add("c", 6000);
    const GenRect left(0, 0, 1000 * kMil, 1000 * kMil);
    const GenRect wide(0, 0, 8000 * kMil, 1000 * kMil);
    const GenRect middle(1000 * kMil, 0, 8000 * kMil, 1000 * kMil);
    struct Case {
        const GenRect* update;
        const GenRect* clip;
        const char* drawn;
    };
    const Case cases[] = {
        // The sheet inside the clip: the update rectangle, or everything without one.
        {&left, &wide, "a"},
        {nullptr, &wide, "a b c"},
        // The sheet beyond the clip: the update rectangle, or the clip without one.
        {&middle, &left, "b c"},
        {nullptr, &middle, "b c"},
    };
    for (const Case& c : cases) {
        scene.drawn.clear();
        ASSERT_TRUE(scene.port.BeginDraw());
        EXPECT_TRUE(scene.mgr.DrawSheetObjects(sheet, c.update, *c.clip));
        scene.port.EndDraw();
        EXPECT_EQ(Join(scene.drawn), c.drawn);
    }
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
        MgrScene scene;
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
        EXPECT_EQ(scene.Draw(), "P1 P2 J H1 H2 H3 H4 H5 S1 S2")
            << "abort at poll " << c.abortAtPoll;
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
        MgrScene scene;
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
    MgrScene scene;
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

// A new schematic shown in a 480 by 320 pixel view of a headless main frame, drawn through the
// schematic view manager onto a raster, with the grid hidden.
class ViewScene : public schview::Scene {
public:
    static constexpr int32_t kWidth = 480;
    static constexpr int32_t kHeight = 320;

    // A new schematic, or the file opened as the viewer opens it.
    explicit ViewScene(const char* path = nullptr) : Scene(true) {
        if (path != nullptr) {
            doc.design = std::make_unique<SchDesign>();
            CurrentDesign = doc.design.get();
            opened = doc.design->OnOpenDocument(path);
        }
        doc.design->gridMngr->SetVisible(false);
        view = AddView<test::TestView>(kWidth, kHeight);
    }

    void Open() { Scene::Open(view); }
    GenRect Window() { return view->GetPort()->worldWindow; }
    plat::RasterDc& Raster() { return *static_cast<plat::RasterDc*>(surfaces.Of(*view)); }
    // The pixel where a world point (in mil) lands.
    plat::Colour PixelAt(int32_t xMil, int32_t yMil) {
        AppPoint p(xMil * kMil, yMil * kMil);
        EXPECT_TRUE(view->GetPort()->WorldToDevice(p));
        return Raster().GetPixel(p.x, p.y);
    }

    bool opened = false;
    test::TestView* view = nullptr;
};

// A pixel of a reference picture: where, its colour, and what lies there.
struct Reference {
    int32_t x;
    int32_t y;
    plat::Colour colour;
    const char* what;
};

template <typename Pixel>
void ExpectPixels(Pixel pixel, const std::vector<Reference>& reference) {
    for (const Reference& r : reference) {
        EXPECT_EQ(pixel(r.x, r.y), r.colour) << r.what;
    }
}

bool Covers(const GenRect& outer, const AppRect& inner) {
    return outer.left <= inner.left && outer.bottom <= inner.bottom && outer.right >= inner.right &&
           outer.top >= inner.top;
}

TEST(SelvaneMgr, ZoomToObjectsShowsTheirUnionAndAnEmptyListZoomsToTheExtent) {
    ViewScene scene;
    Sheet& sheet = *scene.doc.Sheets().GetSheet(1);
    const auto add = [&](int32_t x, int32_t y) {
        auto* box = new test::IndexedBox(ObjKind::kWire, x * kMil, y * kMil, (x + 100) * kMil,
                                         (y + 100) * kMil);
        box->SetLayer(1);
        EXPECT_TRUE(sheet.GetLocator()->Insert(box));
        return box;
    };
    DrawObj* a = add(1000, 1000);
    DrawObj* b = add(3000, 2000);
    DrawObj* far = add(9000, 7000);
    scene.Open();

    scene.viewMgr.ZoomToObjects({a, b});
    const GenRect pair = scene.Window();
    EXPECT_TRUE(Covers(pair, a->GetBounds()) && Covers(pair, b->GetBounds()));
    EXPECT_FALSE(Covers(pair, far->GetBounds()));
    // A window no wider than the union needs, give or take the view's shape.
    EXPECT_LT(pair.right - pair.left, 4000 * kMil);

    scene.viewMgr.ZoomToObjects({b});
    EXPECT_LT(scene.Window().right - scene.Window().left, pair.right - pair.left);

    scene.viewMgr.ZoomToObjects({});
    const GenRect all = scene.Window();
    EXPECT_TRUE(Covers(all, a->GetBounds()) && Covers(all, far->GetBounds()));
    scene.viewMgr.ZoomToObjects({b});
    scene.viewMgr.ZoomToFit();
    EXPECT_EQ(scene.Window(), all);
}

TEST(SelvaneMgr, AFitOfASmallSheetMatchesItsReferencePixels) {
    ViewScene scene;
    ClearAttributeRegistry();
    InitAttributeRegistry();
    using test::SchSheetBuilder;
    SchSheetBuilder b;
    // Filed with the nets they carry, as a reader files them: the dot before the wires it
    // joins, and still drawn over them.
    b.SetDerivation(false);
    const int32_t net = SchSheetBuilder::NetId("N1");
    ASSERT_NE(b.Dot(SchSheetBuilder::Mil(3000, 1000), net), nullptr);
    ASSERT_NE(b.Resistor("R1", SchSheetBuilder::Mil(1000, 1000)), nullptr);
    for (auto [from, to] : {std::pair{2000, 3000}, std::pair{3000, 3600}}) {
        ASSERT_NE(
            b.WireFrom(SchSheetBuilder::Mil(from, 1000), SchSheetBuilder::Mil(to, 1000), 0, net),
            nullptr);
    }
    ASSERT_NE(
        b.WireFrom(SchSheetBuilder::Mil(3000, 1000), SchSheetBuilder::Mil(3000, 1600), 0, net),
        nullptr);
    scene.Open();
    scene.viewMgr.ZoomToObjects({});
    // The picture at fit, pixel by pixel where it says the most.
    ExpectPixels([&](int32_t x, int32_t y) { return scene.PixelAt(x, y); },
                 {
                     {1150, 1000, 0xFFFFFF, "pin 1 of R1"},
                     {2500, 1000, 0x0000FF, "the wire from pin 2"},
                     {3000, 1300, 0x0000FF, "the wire up from the tee"},
                     // The dot over the three wires it joins.
                     {3000, 1000, 0x00FF00, "the junction"},
                     {3000, 1600, 0x00FFFF, "the open end of the wire up"},
                     {3600, 1000, 0x00FFFF, "the open end of the wire right"},
                     {1500, 1000, 0x000000, "between the pins"},
                     {2000, 2000, 0x000000, "above the wires"},
                 });
    ClearAttributeRegistry();
}

TEST(SelvaneMgr, AFitOfTheExampleMatchesItsReferencePixels) {
    ViewScene scene(ZENTOR_TEST_DATA "/../../examples/generated.sch");
    ASSERT_TRUE(scene.opened);
    scene.Open();
    scene.viewMgr.ZoomToObjects({});
    // Device pixels of the example's fit in a 480 by 320 view: sheet 1's latch and gates along
    // the top, the data bus along the bottom, the title block in the lower right corner. The
    // fit is the shown sheet's alone.
    ExpectPixels([&](int32_t x, int32_t y) { return scene.Raster().GetPixel(x, y); },
                 {
                     {100, 277, 0xFF0000, "the bus along the bottom"},
                     {300, 62, 0x0000FF, "the wire from U1:C to its port"},
                     {270, 60, 0x00FF00, "the dot where that wire turns down to the module"},
                     {123, 62, 0x808080, "the body of U1:A"},
                     {344, 62, 0xFFFFFF, "the port at the wire's end"},
                     {300, 273, 0xFFFF00, "the title block"},
                     {240, 180, 0x000000, "between the circuit and the bus"},
                 });
    ClearAttributeRegistry();
}

}  // namespace
