// A scene for the documentation objects: the programs' shipped resources, the built stroke
// fonts, a design with its default text styles over a 10,000 mil workspace, layers 0 to 3
// whose indexes the design's net manager files objects in, a record factory for members, a
// recording port, a display with distinct colours, design text in mil and scripted boxes.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "cmn/database/Design.h"
#include "cmn/database/Layer.h"
#include "cmn/database/LayerMgr.h"
#include "cmn/database/Locator.h"
#include "cmn/docobjects/Detail.h"
#include "cmn/docobjects/Dimensin.h"
#include "cmn/docobjects/NoteDrawTbl.h"
#include "cmn/drawobjects/DrawCollection.h"
#include "cmn/drawobjects/DrawMetaFile.h"
#include "cmn/drawobjects/Line.h"
#include "cmn/drawobjects/MorvPoly.h"
#include "cmn/drawobjects/MorvelArc.h"
#include "cmn/files/FileObj.h"
#include "cmn/text/MorvText.h"
#include "cmn/view/APort.h"
#include "tests/cmn/fixtures/DialogFixture.h"
#include "tests/cmn/fixtures/DisplayFixtures.h"
#include "tests/cmn/fixtures/FontFixtures.h"
#include "tests/cmn/fixtures/MemberRecordDesign.h"
#include "tests/cmn/fixtures/PortFixtures.h"
#include "tests/support/Mils.h"
#include "tests/support/ScopedCurrentContext.h"
#include "tests/support/ScopedResourceModule.h"
#include "tests/support/ScriptedMessageBoxes.h"

namespace doctest {

// The collections' drawing services: the test display's colours.
class CollectionColours : public DrawCollectionHooks {
public:
    int32_t SelectionColor() override { return 0xFFFFFF; }
    int32_t HighlightColor(uint8_t) override { return 0x0000FF; }
    bool ShowsFixedObjects() override { return false; }
    int32_t FixedColor() override { return 0x808080; }
    void DrawFieldForVariant(DrawObj* field, Variant*, int32_t plain, int32_t color) override {
        // The variant is ignored: a field is drawn the same way for each of them.
        field->Draw(plain, color);
    }
};

// Layers 0 to 3 over the design's workspace, each with its index.
class DocLayers : public LayerMgr {
public:
    explicit DocLayers(const AppRect& area) {
        // The workspace has to be set before the first Add, which sizes the layer's index from it.
        workspace = area;
        for (int32_t n = 0; n <= 3; ++n) {
            Add(n);
        }
        layersReady = true;
    }
    Layer* Add(int32_t number) {
        auto* layer = new Layer(number, 0);
        layer->CreateIndex(workspace);
        layers.push_back(layer);
        return layer;
    }
    // Gives null for a number without a layer. The design hooks below turn that into a refusal.
    Locator* Index(int32_t number) {
        Layer* layer = GetLayer(number);
        return layer != nullptr ? layer->GetLocator() : nullptr;
    }
};

// The net manager files objects in their layer's index; selection and boxes are counted.
class DocDesignHooks : public DesignHooks {
public:
    NetClassMgr* CreateNetClassMgr(Design*, uint32_t) override {
        // The address of token serves as a handle that is not null. It points to an int, so code
        // run under this scene must never use it as a real manager.
        return reinterpret_cast<NetClassMgr*>(&token);
    }
    bool AddObjectToDesign(NetMgr*, DrawObj* obj) override {
        Locator* index = layers != nullptr ? layers->Index(obj->GetLayer()) : nullptr;
        // The count goes up before the outcome is known, so it counts attempts. An object on layer
        // 9 raises it and still gets false.
        ++added;
        return index != nullptr && index->Insert(obj);
    }
    bool RemoveObjectFromDesign(NetMgr*, DrawObj* obj) override {
        // The index is chosen by the layer the object has now. An object whose layer changed after
        // it was added is looked for in the wrong index.
        Locator* index = layers != nullptr ? layers->Index(obj->GetLayer()) : nullptr;
        ++removed;
        return index != nullptr && index->Remove(obj);
    }
    void GetSelection(Tool*, std::vector<DrawObj*>& out) override { out = selection; }
    bool Select(Tool*, DrawObj* obj) override {
        // Nothing checks for duplicates, so an object selected twice is listed twice.
        selection.push_back(obj);
        return true;
    }
    // Reports success and leaves the list alone, so selection keeps what was selected during the
    // test.
    bool Deselect(Tool*, DrawObj*) override { return true; }
    bool HasMainWindow() override { return true; }
    int32_t GetMacroState() override { return recording ? 1 : 0; }
    void MacroWriteCommand(const char* text) override { macro.emplace_back(text); }
    bool MacroEndLine() override {
        // The semicolon entry marks the end of a command line, which lets a test see where one
        // command stops.
        macro.emplace_back(";");
        return true;
    }

    int token = 0;
    DocLayers* layers = nullptr;
    std::vector<DrawObj*> selection;
    bool recording = false;
    std::vector<std::string> macro;
    int32_t added = 0;
    int32_t removed = 0;
};

class DocScene {
public:
    DocScene()
        : previousHooks_(SetDesignHooks(&hooks)),
          previousColours_(SetDrawCollectionHooks(&colours)) {
        // The font is put in place before the default styles are made. copy_file fails if the
        // target exists, so the font folder must not hold this file yet.
        std::filesystem::copy_file(test::BuiltFontFolder() / "QUALITY.chr",
                                   fonts.fonts / "QUALITY.chr");
        design.CreateDefaultStyles();
        design.layerMgr = &layers;
        design.netMgr = reinterpret_cast<NetMgr*>(&hooks.token);
        hooks.layers = &layers;
        test::MapHundredUnitsPerPixel(port);
    }
    ~DocScene() {
        // A test may stop at a failed assertion while drawing is still open, even nested, so each
        // level is ended here.
        while (port.IsDrawing()) {
            port.EndDraw();
        }
        // The layers are declared after the design and are destroyed before it, and a dimension
        // manager belongs to the test and may be gone already. The pointers are cleared so that
        // the design's destructor does not meet them.
        design.layerMgr = nullptr;
        design.netMgr = nullptr;
        design.dimensionMgr = nullptr;
        // Restored in the destructor's body, while hooks and colours still exist. The members are
        // destroyed with the previous hooks in force.
        SetDrawCollectionHooks(previousColours_);
        SetDesignHooks(previousHooks_);
    }
    // A copy would restore the previous hooks a second time.
    DocScene(const DocScene&) = delete;
    DocScene& operator=(const DocScene&) = delete;

    test::ScopedResourceModule resources{dlgtest::ShippedResources("Brasca")};
    test::ScriptedMessageBoxes boxes;
    test::FontScope fonts;
    test::TestDisplay display;
    test::ScopedDisplayHooks scopedDisplay{&display};
    test::ScopedMilConfig milConfig;
    CollectionColours colours;
    DocDesignHooks hooks;
    test::MemberRecordDesign design;
    DocLayers layers{
        AppRect(AppRect::kCorners, 0, 0, Design::kDefaultWorkspace, Design::kDefaultWorkspace)};
    test::RecordingWindow window;
    APort port{&window, APort::kKindWindow};
    // Takes the addresses of the port and the design, so it is declared after both and ends before
    // them.
    test::ScopedCurrentContext context{nullptr, &port, &design};

private:
    DesignHooks* previousHooks_;
    DrawCollectionHooks* previousColours_;
};

// The graphics of a row list by kind: lines, arcs, polygons and texts.
struct GraphicCounts {
    int32_t lines = 0;
    int32_t arcs = 0;
    int32_t polygons = 0;
    int32_t texts = 0;
    bool operator==(const GraphicCounts&) const = default;
};

inline GraphicCounts Count(const Dimension::RowList& rows) {
    GraphicCounts c;
    for (const Dimension::Row& row : rows) {
        for (const DrawObj* g : row) {
            switch (g->GetKind()) {
                case ObjKind::kLine:
                    ++c.lines;
                    break;
                case ObjKind::kArc:
                    ++c.arcs;
                    break;
                case ObjKind::kPoly:
                    ++c.polygons;
                    break;
                case ObjKind::kText:
                    ++c.texts;
                    break;
                default:
                    break;
            }
        }
    }
    return c;
}

// GoogleTest prints the counts through this when a comparison fails. It has to be in the namespace
// of GraphicCounts to be found.
inline std::ostream& operator<<(std::ostream& out, const GraphicCounts& c) {
    return out << "{lines " << c.lines << ", arcs " << c.arcs << ", polygons " << c.polygons
               << ", texts " << c.texts << "}";
}

// The texts of the objects, in order.
inline std::vector<std::string> TextsOf(const std::vector<DrawObj*>& objects) {
    std::vector<std::string> texts;
    for (const DrawObj* obj : objects) {
        if (obj->GetKind() == ObjKind::kText) {
            // The cast relies on the kind tested just before.
            texts.push_back(static_cast<const MorvelText*>(obj)->GetTextString());
        }
    }
    return texts;
}

using testunits::Mil;

}  // namespace doctest
