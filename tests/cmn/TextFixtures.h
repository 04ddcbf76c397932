// A scene for text tests: a design with its default text styles over the test stroke font, one
// layer whose index covers the workspace (0, 0) to (1,000,000, 1,000,000), a recording port
// mapped so that 100 units are one pixel, and a display manager with distinct colours, all
// current for the scene's lifetime.
#pragma once

#include <memory>
#include <string>

#include "cmn/APort.h"
#include "cmn/Design.h"
#include "cmn/Layer.h"
#include "cmn/LayerMgr.h"
#include "cmn/Line.h"
#include "cmn/Locator.h"
#include "cmn/MorvText.h"
#include "cmn/T3Font.h"
#include "cmn/TTfont.h"
#include "cmn/TxtStyle.h"
#include "tests/cmn/DisplayFixtures.h"
#include "tests/cmn/FontFixtures.h"
#include "tests/cmn/PortFixtures.h"
#include "tests/support/ScopedCurrentContext.h"
#include "tests/support/ScopedResourceStrings.h"
#include "tests/support/ScriptedMessageBoxes.h"

namespace test {

// The drawing tests' display manager with the text options.
class TextDisplay : public TestDisplay {
public:
    bool DrawsThinText() override { return thin; }
    bool ShowsCrossReferences() override { return crossReferences; }

    bool thin = false;
    bool crossReferences = false;
};

// The design's net manager files objects in the one layer's index.
class TextDesignHooks : public DesignHooks {
public:
    NetClassMgr* CreateNetClassMgr(Design*, uint32_t) override {
        return reinterpret_cast<NetClassMgr*>(&token);
    }
    bool AddObjectToDesign(NetMgr*, DrawObj* obj) override {
        return index != nullptr && index->Insert(obj);
    }
    bool RemoveObjectFromDesign(NetMgr*, DrawObj* obj) override {
        return index != nullptr && index->Remove(obj);
    }
    void ClearSelection(Tool*) override { ++selectionCleared; }
    bool HasMainWindow() override { return true; }
    void RedrawAllViews() override { ++redraws; }

    int token = 0;
    Locator* index = nullptr;
    int selectionCleared = 0;
    int redraws = 0;
};

class OneLayerMgr : public LayerMgr {
public:
    explicit OneLayerMgr(const AppRect& area) {
        workspace = area;
        auto* layer = new Layer(1, 0);
        layer->CreateIndex(workspace);
        layers.push_back(layer);
        layersReady = true;
    }
    Locator* Index() { return layers[0]->GetLocator(); }
    void AddLayer(int32_t number) {
        auto* layer = new Layer(number, 0);
        layer->CreateIndex(workspace);
        layers.push_back(layer);
    }
};

class TextScene {
public:
    TextScene() : previousHooks_(SetDesignHooks(&hooks)) {
        WriteFile(fonts.fonts / "QUALITY.chr", MakeTestChr());
        design.CreateDefaultStyles();
        design.layerMgr = &layers;
        design.netMgr = reinterpret_cast<NetMgr*>(&hooks.token);
        hooks.index = layers.Index();
        port.SetDeviceWindow(0, 0, 10000, 10000);
        port.SetWorldWindow(0, 0, 1000000, 1000000, false);
        port.isMapped = true;
    }
    ~TextScene() {
        while (port.IsDrawing()) {
            port.EndDraw();
        }
        design.layerMgr = nullptr;
        design.netMgr = nullptr;
        SetDesignHooks(previousHooks_);
    }
    TextScene(const TextScene&) = delete;
    TextScene& operator=(const TextScene&) = delete;

    // A style in the first set with a stroke font of the height and stroke width; its index.
    int16_t AddStyle(const char* name, int32_t height, int32_t stroke) {
        Morvel3Font font;
        font.Select("QUALITY", 3, height, stroke, 400, 0);
        StyleObj* style = new TextStyle(0);
        static_cast<TextStyle*>(style)->Set(name, name, &font, nullptr, false, false);
        design.GetTextStyles().AddStyle(style);
        return style->GetIndex();
    }
    // A style that shows an "Arial" face of the height over a stroke font of the same height.
    int16_t AddTrueTypeStyle(int32_t height) {
        TTFont face;
        face.Select("Arial", 1, height, 0, 400, 0);
        Morvel3Font stroke;
        stroke.Select("QUALITY", 3, height, 100, 400, 0);
        StyleObj* style = new TextStyle(0);
        static_cast<TextStyle*>(style)->Set("TT", "TT", &face, &stroke, true, true);
        design.GetTextStyles().AddStyle(style);
        return style->GetIndex();
    }
    TextStyle* Style(int16_t index) {
        return dynamic_cast<TextStyle*>(
            design.GetTextStyles().GetByIndex(static_cast<uint16_t>(index)));
    }

    ScopedResourceStrings strings{{2171, "(Default)"},
                                  {2373, "Default"},
                                  {5018, "Warning (%d)"},
                                  {5053, "Font %s not found; %s is used."},
                                  {5142, "Some texts keep their style."}};
    ScriptedMessageBoxes boxes;
    FontScope fonts;
    TextDesignHooks hooks;
    TextDisplay display;
    ScopedDisplayHooks scopedDisplay{&display};
    Design design;
    OneLayerMgr layers{AppRect(AppRect::kCorners, 0, 0, 1000000, 1000000)};
    RecordingWindow window{plat::DeviceCaps{10000, 10000, 96, 96}};
    APort port{&window, APort::kKindWindow};
    ScopedCurrentContext context{nullptr, &port, &design};

private:
    DesignHooks* previousHooks_;
};

// A text of the string on the style at the anchor, its bounds computed.
inline std::unique_ptr<MorvelText> MakeText(const char* text, int32_t style, AppPoint at,
                                            int32_t code = 0, int32_t rotation = 0) {
    auto t = std::make_unique<MorvelText>(style);
    t->SetPlacement(at, rotation, code, 0);
    t->SetText(text);
    return t;
}

}  // namespace test
