// A small board for the router design file tests, built through the object model: the shipped
// resources, fonts and rule names, a board with its managers (Top, Bottom and the fixed layers
// over a workspace 10,000 mil each way from the origin), and helpers that add outlines, copper, styles, components, nets
// and rules, export the board to a folder of the test's own and read both files back.
#pragma once

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "Pcb/document/PcbDesign.h"
#include "Pcb/dsn/DSNExporter.h"
#include "Pcb/layers/PcbLayer.h"
#include "Pcb/layers/PcbLayerMgr.h"
#include "Pcb/nets/PcbNet.h"
#include "Pcb/nets/PcbNtMgr.h"
#include "Pcb/objects/PadStyle.h"
#include "Pcb/objects/PadVia.h"
#include "Pcb/objects/Pattern.h"
#include "bench/BoardTools.h"
#include "cmn/attributes/Attr.h"
#include "cmn/database/MorvelObj.h"
#include "cmn/docobjects/RefPoint.h"
#include "cmn/drawobjects/Line.h"
#include "cmn/drawobjects/MorvelArc.h"
#include "cmn/shell/WinUtil.h"
#include "cmn/text/MorvText.h"
#include "cmn/util/MorvelLibUnits.h"
#include "etc/CmpPin.h"
#include "etc/Cmponent.h"
#include "etc/PadPinMap.h"
#include "tests/Pcb/dsn/DsnReader.h"
#include "tests/support/ScopedBuiltResourceModule.h"
#include "tests/support/ScopedCurrentContext.h"

namespace dsntest {

inline int32_t Mil(double mils) {
    return MilsToUnits(mils);
}

// A point in mils.
inline AppPoint P(double x, double y) {
    return AppPoint(Mil(x), Mil(y));
}

// The lines of a text without their line ends and leading blanks.
inline std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        const size_t first = line.find_first_not_of(' ');
        lines.push_back(first == std::string::npos ? std::string() : line.substr(first));
    }
    return lines;
}

inline bool HasLine(const std::string& text, const std::string& line) {
    const std::vector<std::string> lines = Lines(text);
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// A file's text with its CR LF line ends as LF.
inline std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string plain;
    for (size_t i = 0; i < text.size(); ++i) {
        if (!(text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')) {
            plain += text[i];
        }
    }
    return plain;
}

class DsnBoard : public ::testing::Test {
protected:
    DsnBoard() {
        MorvelObj::ResetSerialCounter();
        design.CreateDefaultTextStyles();
        EXPECT_TRUE(design.CreateManagers());
        // Room round the origin, where the tests draw their outlines.
        const int32_t extent = Mil(10000);
        Layers().SetWorkspace(AppRect(AppRect::kCorners, -extent, -extent, extent, extent));
        design.workspaceWidth = 2 * extent;
        design.workspaceHeight = 2 * extent;
        folder = std::filesystem::temp_directory_path() /
                 ("zentor-dsn-" + std::to_string(::getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
    }
    ~DsnBoard() override {
        owned_.reset();
        std::filesystem::remove_all(folder);
    }

    PcbLayerMgr& Layers() { return *design.GetPcbLayerMgr(); }
    PcbNetMgr& Nets() { return *design.GetPcbNetMgr(); }

    template <typename Object>
    Object* Add(Object* obj) {
        obj->UpdateBounds();
        EXPECT_TRUE(Nets().AddObject(obj));
        return obj;
    }

    // A rectangle of four lines on the board layer, its corners apart by the miss (units).
    void AddOutline(double x1, double y1, double x2, double y2, int32_t miss = 0) {
        const AppPoint a = P(x1, y1);
        const AppPoint b = P(x2, y1);
        const AppPoint c = P(x2, y2);
        const AppPoint d = P(x1, y2);
        AddLine(PcbLayerMgr::kBoard, a, b);
        AddLine(PcbLayerMgr::kBoard, b, c);
        AddLine(PcbLayerMgr::kBoard, c, d);
        AddLine(PcbLayerMgr::kBoard, d, AppPoint(a.x + miss, a.y + miss));
    }

    // A set-up user layer of the type.
    PcbLayer& AddLayer(int32_t number, int32_t type, const char* name) {
        auto layer = std::make_unique<PcbLayer>(type, true, number);
        EXPECT_TRUE(layer->Setup(Layers().GetWorkspace(), name) && Layers().AddLayer(layer.get()));
        return *layer.release();
    }

    // Rotation in tenths of a degree.
    MorvelText* AddText(int32_t layer, const char* text, const AppPoint& at, int32_t rotation) {
        auto* t = new MorvelText(0);
        t->SetText(text);
        t->SetLocation(at);
        t->SetRotation(rotation);
        t->SetLayer(static_cast<int16_t>(layer));
        return Add(t);
    }

    Line* AddLine(int32_t layer, const AppPoint& a, const AppPoint& b, int32_t width = Mil(10),
                  int32_t net = 0) {
        Line* line = Line::LineFromPoints(a, b, width, Line::kPenContinuous);
        line->SetLayer(static_cast<int16_t>(layer));
        line->SetNetIndex(net);
        return Add(line);
    }

    // Angles in tenths of a degree.
    MorvelArc* AddArc(int32_t layer, const AppPoint& centre, int32_t radius, int32_t start,
                      int32_t end, int32_t width = Mil(10), int32_t net = 0) {
        MorvelArc* arc = MorvelArc::MorvelArcFromArc(centre.x, centre.y, radius, start, end, width);
        arc->SetLayer(static_cast<int16_t>(layer));
        arc->SetNetIndex(net);
        return Add(arc);
    }

    // Sizes in mils; the same shape on every copper layer.
    PadViaStyle* AddStyle(int32_t kind, const char* name, int32_t shape, double width,
                          double height, double hole) {
        StyleObj* style = new PadViaStyle(kind, int16_t{0});
        auto* padVia = static_cast<PadViaStyle*>(style);
        EXPECT_TRUE(padVia->Create(name, name, Mil(hole), hole > 0, 0, 0, true));
        padVia->SetSimpleShapes(0, shape, Mil(hole), hole > 0, Mil(width), Mil(height),
                                PadShape::kDirect);
        StyleMgr& set = kind == ObjKind::kPadStyle ? design.GetPadStyles() : design.GetViaStyles();
        EXPECT_TRUE(set.AddStyle(style));
        return static_cast<PadViaStyle*>(style);
    }

    // A library component with pins "1" to the count.
    Cmponent* Define(const char* name, int32_t pins, const char* footprint = "FP") {
        auto* c = new Cmponent();
        c->SetName(name);
        for (int32_t i = 1; i <= pins; ++i) {
            auto* pin = new CmpPin();
            pin->SetDesignator(std::to_string(i).c_str());
            c->AddPin(pin);
        }
        c->AttachPattern(footprint, pins);
        const auto index = static_cast<int16_t>(Nets().GetFreeLibComponentIndex());
        if (PadPinMap* map = c->GetActivePadPinMap()) {
            map->SetIndex(index);
        }
        c->SetIndex(index);
        EXPECT_TRUE(Nets().AddLibComponent(c));
        return c;
    }

    // A component, not yet on the board: pads numbered from 1 at the offsets (mils) from its
    // origin, and a silkscreen line below them.
    Pattern* Make(const Cmponent* component, const char* footprint, const char* refDes,
                  const AppPoint& at, const PadViaStyle* style, const std::vector<AppPoint>& pads) {
        auto* pattern = new Pattern(component->GetIndex());
        pattern->EnsureCurrentGraphics();
        pattern->SetPatternName(footprint);
        int16_t number = 1;
        for (const AppPoint& offset : pads) {
            pattern->AddPad(new PadVia(ObjKind::kPad, static_cast<uint16_t>(style->GetIndex()),
                                       AppPoint(at.x + offset.x, at.y + offset.y), number++));
        }
        Line* silk = Line::LineFromPoints(AppPoint(at.x - Mil(50), at.y - Mil(50)),
                                          AppPoint(at.x + Mil(150), at.y - Mil(50)), Mil(8),
                                          Line::kPenContinuous);
        silk->SetLayer(PcbLayerMgr::kTopSilk);
        pattern->AddItem(silk);
        pattern->AddItem(new RefPoint(at));
        pattern->SetRefDesAttr(refDes);
        pattern->SetCompTypeAttr(component->GetNameString().c_str());
        return pattern;
    }
    Pattern* Place(const Cmponent* component, const char* footprint, const char* refDes,
                   const AppPoint& at, const PadViaStyle* style, const std::vector<AppPoint>& pads) {
        return Add(Make(component, footprint, refDes, at, style, pads));
    }

    // The name of the image the component is placed as; empty when it is not placed.
    static std::string ImageOf(const std::string& text, const std::string& refDes) {
        const size_t place = text.find("(place " + refDes + " ");
        const size_t component = text.rfind("(component ", place);
        if (place == std::string::npos || component == std::string::npos) {
            return {};
        }
        const size_t start = component + 11;
        return text.substr(start, text.find('\n', start) - start);
    }

    PcbNet& AddNet(const char* name) {
        auto* net = static_cast<PcbNet*>(
            Nets().NewNet(static_cast<int16_t>(Nets().FindFreeIndex())));
        EXPECT_TRUE(net->SetName(name));
        EXPECT_TRUE(Nets().Add(net));
        return *net;
    }

    static void AddRule(AttrMgr& attrs, int32_t id, const char* value) {
        auto attr = std::make_unique<Attr>(MorvelText::kNoStyle);
        attr->SetName(LoadResString(static_cast<uint32_t>(id)).c_str());
        attr->SetValue(value);
        attrs.Add(attr.release());
    }

    std::string DsnPath() const { return (folder / "board.DSN").string(); }
    std::string LogPath() const { return (folder / "board_DSN.LOG").string(); }

    // The export to the test's folder; its status.
    int32_t Export() {
        DSNExporter exporter(design);
        return exporter.ExportDsnFile(0, DsnPath(), LogPath());
    }

    static std::string Read(const std::string& path) { return ReadText(path); }

    // Exports (which must succeed), checks the file with the reader and answers its text.
    std::string Exported() {
        EXPECT_EQ(DSNExporter::kExported, Export());
        const std::string text = Read(DsnPath());
        EXPECT_EQ("", DsnReader().Check(text));
        return text;
    }

    // The block of the text that starts with the line, up to its closing line.
    static std::string Block(const std::string& text, const std::string& opening) {
        const size_t start = text.find(opening);
        if (start == std::string::npos) {
            return {};
        }
        const size_t lineStart = text.rfind('\n', start) + 1;
        const std::string margin(start - lineStart, ' ');
        const size_t end = text.find("\n" + margin + ")\n", start);
        return end == std::string::npos ? text.substr(lineStart)
                                        : text.substr(lineStart, end + margin.size() + 3 - lineStart);
    }

    test::ScopedBuiltResourceModule resources{"Brasca"};
    boardgen::BoardEnvironment environment{(test::BuiltResourceFolder() / "fonts").string()};

private:
    std::unique_ptr<PcbDesign> owned_ = std::make_unique<PcbDesign>();

public:
    PcbDesign& design = *owned_;
    std::filesystem::path folder;

protected:
    test::ScopedCurrentContext context{nullptr, nullptr, owned_.get()};
};

}  // namespace dsntest
