// Design fragments read into a board: block files whose styles join the board's (an equal one
// shared, a different one of the same name renamed) with their objects renumbered and taken off
// their nets, library components merged or refused together with their patterns, fragments
// kept whole with their nets, and the clipboard.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Pcb/document/PcbDesign.h"
#include "Pcb/layers/PcbLayerMgr.h"
#include "Pcb/nets/PcbNet.h"
#include "Pcb/nets/PcbNtMgr.h"
#include "Pcb/objects/PadStyle.h"
#include "Pcb/objects/PadVia.h"
#include "Pcb/objects/Pattern.h"
#include "cmn/attributes/Attr.h"
#include "cmn/attributes/AttrMgr.h"
#include "cmn/drawobjects/Line.h"
#include "cmn/files/FileHdr.h"
#include "cmn/select/Clipbrd.h"
#include "cmn/text/MorvText.h"
#include "cmn/text/TxtStyle.h"
#include "etc/Cmponent.h"
#include "platform/framework/Clipboard.h"
#include "tests/Pcb/fixtures/BoardFileFixture.h"
#include "tests/Pcb/fixtures/PatternFixture.h"
#include "tests/support/AssertRecorder.h"
#include "tests/support/DesignFileWriter.h"
#include "tests/support/ScriptedMessageBoxes.h"

namespace {

using boardtest::Mil;
using ObjectList = PcbDesign::ObjectList;

// A layer the board does not have until a fragment's pattern line asks for it.
constexpr int32_t kMissingLayer = 25;
// Used only by a via style's shape, which is not enough to make the read keep that via.
constexpr int32_t kOtherMissingLayer = 26;

// Builds a square pad style whose size is given in mils. The index is the one the fragment's pads
// refer to, so it may clash with an index the board already uses for another style.
std::unique_ptr<PadViaStyle> MakePadStyle(int16_t index, const char* name, int32_t size) {
    auto style = std::make_unique<PadViaStyle>(ObjKind::kPadStyle, int16_t{0});
    style->Create(name, name, 0, true, 0, 0, true);
    style->SetSimpleShapes(0, PadShape::kRect, 0, false, Mil(size), Mil(size), PadShape::kDirect);
    style->SetIndex(index);
    return style;
}

// A pad or via naming a style of the fragment, which the board may lack.
void WritePadVia(FileObj& s, int32_t kind, uint16_t style, int32_t x, int32_t net = 0) {
    // Lives until the function returns, so assertions raised while the pad or via names a style
    // unknown to the board are recorded, both when the index is set and when the object is
    // written.
    test::AssertRecorder styleNotOnTheBoard;
    PadVia padVia(kind, 0, AppPoint(Mil(x), Mil(100)), 1);
    padVia.SetStyleIndex(style);
    padVia.SetNetIndex(net);
    padVia.Write(&s);
}

// Builds a component with pins A1 up to the given count, attached to pattern SO3 with as many
// pads: 3 gives A1, A2 and A3. Two calls with one name and different counts make components that
// share a name but differ.
std::unique_ptr<Cmponent> MakeComponent(int16_t index, const char* name, int32_t pins) {
    auto c = std::make_unique<Cmponent>();
    c->SetName(name);
    for (int32_t i = 1; i <= pins; ++i) {
        auto* pin = new CmpPin();
        pin->SetDesignator(("A" + std::to_string(i)).c_str());
        c->AddPin(pin);
    }
    c->AttachPattern("SO3", pins);
    c->SetIndex(index);
    return c;
}

// What a fragment holds, written by the objects' own writers in the order the readers take it.
struct FragmentSource {
    std::vector<std::unique_ptr<StyleObj>> pads;
    std::vector<std::unique_ptr<StyleObj>> vias;
    std::vector<std::unique_ptr<StyleObj>> texts;
    std::vector<std::unique_ptr<Cmponent>> components;
    AppPoint reference{Mil(500), Mil(700)};
    AppRect extent{AppRect::kCorners, Mil(100), Mil(100), Mil(900), Mil(900)};
    // Writes the drawing objects into section 1300. Left empty, the section is still opened and
    // closed, so the fragment simply holds no objects.
    std::function<void(FileObj&)> objects;
    // Records after the objects: the nets of a fragment kept whole.
    std::function<void(FileObj&)> tail;

    // Writes the sections in a fixed order: pad styles, via styles, text styles, components, then
    // reference point and extent, then objects and the optional tail. It stops at the first
    // failure it sees; the two callbacks return nothing, so failures inside them do not show in
    // the result.
    bool Write(FileObj& s) const {
        const auto styles = [&s](const std::vector<std::unique_ptr<StyleObj>>& list) {
            for (const auto& style : list) {
                if (!style->Write(&s)) {
                    return false;
                }
            }
            // The end record is written for an empty list too, so a reader can tell where the list
            // stops.
            return s.WriteEndRecord();
        };
        bool ok = boardtest::WriteSection(s, 200) && styles(pads) &&
                  boardtest::WriteSection(s, 300) && styles(vias) &&
                  boardtest::WriteSection(s, 400) && styles(texts) &&
                  boardtest::WriteSection(s, 500);
        for (const auto& c : components) {
            ok = ok && c->Write(&s);
        }
        // The first end record closes the component list. The reference point and extent stand
        // between that list and the objects, outside any section header of their own.
        ok = ok && s.WriteEndRecord() && reference.Write(&s) && extent.Write(&s) &&
             boardtest::WriteSection(s, 1300);
        if (ok && objects) {
            objects(s);
        }
        ok = ok && s.WriteEndRecord();
        if (ok && tail) {
            tail(s);
        }
        return ok;
    }
};

// A net record of a fragment: index, name, marked, colour, then its attributes.
void WriteFragmentNet(FileObj& s, int16_t index, const char* name, bool marked,
                      int32_t colour) {
    // The fields must keep this order, as a record carries no field names. A test below ends the
    // same record after the index to show that a short one is rejected.
    s.BeginRecord(131);
    s.PutInt16(index);
    s.PutString(name);
    s.PutByte(marked ? 1 : 0);
    s.PutByte(1);
    s.PutInt32(colour);
    s.EndRecord();
    AttrMgr attrs;
    auto* attr = new Attr(0);
    // The attribute's value repeats the net's name, so VCC carries NET_NOTE with the value VCC.
    attr->SetName("NET_NOTE");
    attr->SetValue(name);
    attrs.Add(attr);
    // Written after EndRecord, so the attributes follow the net's record and are not part of it.
    attrs.Write(&s);
}

// The program's clipboard over the process's clipboard, emptied first; what a test places goes
// there through the clipboard's own stream.
class ProgramClipboard {
public:
    // Takes over as the program's clipboard before the process's clipboard is emptied and the
    // board format is set up, so content left by an earlier test cannot be pasted.
    ProgramClipboard() : previous_(SetTheClipboard(&clipboard)) {
        plat::TheLocalClipboard().Reset();
        EXPECT_TRUE(clipboard.Init(Clipboard::kBoardFormatName));
    }
    // Puts the earlier clipboard back, then empties the process's clipboard so that nothing placed
    // here reaches a later test.
    ~ProgramClipboard() {
        SetTheClipboard(previous_);
        plat::TheLocalClipboard().Reset();
    }
    ProgramClipboard(const ProgramClipboard&) = delete;
    ProgramClipboard& operator=(const ProgramClipboard&) = delete;

    // Counts as placed only if opening, writing and closing all succeed.
    bool Place(const std::function<bool(FileObj&)>& write) {
        return clipboard.Open(nullptr, FileObj::kWrite) && write(clipboard) && clipboard.Close();
    }
    Clipboard clipboard;

private:
    Clipboard* previous_;
};

class BoardFragmentTest : public testing::Test {
protected:
    BoardFragmentTest() {
        // The board's own net manager holds the library components.
        SetBoardComponentHooks(nullptr);
        EXPECT_TRUE(board.design.CreateNetMgr());
        // The library starts with a three-pin LM3. A fragment's LM3 made with the same arguments
        // equals it. release() gives up ownership here, so the fixture does not free the
        // component.
        nets().AddLibComponent(MakeComponent(1, "LM3", 3).release());
    }

    PcbNetMgr& nets() { return *board.design.GetPcbNetMgr(); }

    // The defaults describe a block that the board accepts; a test changes one of them at a time
    // to see it refused.
    bool WriteBlock(const FragmentSource& source, uint8_t sig1 = 'B', int16_t type = 100,
                    int16_t format = 6) {
        FileHeader header;
        header.SetFields(type, "Brasca", "14.0", format, "12/17/26");
        return test::WriteDesignFile(path.str(), DesignFileLayout::kCompressed32767, header,
                                     [&](FileObj& s) { return source.Write(s); }, sig1, 'I');
    }

    // EXPECT is used since the fatal ASSERT macros cannot stand in a function that returns a
    // value. If the write fails, the read is still tried.
    bool ReadBlock(const FragmentSource& source) {
        EXPECT_TRUE(WriteBlock(source));
        return board.design.ReadBlockFile(path.c_str(), &reference, &extent, objects);
    }

    // The cast is unchecked, so T has to be the class that goes with the kind. The pointers are
    // borrowed from objects and dangle once that list is cleared.
    template <class T>
    std::vector<T*> Of(int32_t kind) {
        std::vector<T*> found;
        for (const auto& obj : objects) {
            if (obj->GetKind() == kind) {
                found.push_back(static_cast<T*>(obj.get()));
            }
        }
        return found;
    }

    // Looks the index up among the board's styles, so a pad still carrying its fragment index
    // would show up with the wrong style or none.
    const PadViaStyle* PadStyle(const PadVia& pad) {
        return static_cast<const PadViaStyle*>(board.design.GetPadStyles().GetByIndex(
            static_cast<uint16_t>(pad.GetStyleIndex())));
    }

    boardtest::PatternBoard board;
    test::TempPath path{".blk"};
    test::ScriptedMessageBoxes boxes;
    AppPoint reference;
    AppRect extent;
    ObjectList objects;
};

TEST_F(BoardFragmentTest, ABlockSharesEqualStylesRenamesDifferentOnesAndRenumbersItsObjects) {
    FragmentSource source;
    // Index 3 equals the board's P60 (index 1); index 1 has the name but not the shape.
    source.pads.push_back(MakePadStyle(3, "P60", 60));
    source.pads.push_back(MakePadStyle(1, "P60", 80));
    auto big = std::make_unique<TextStyle>(int16_t{0});
    big->Set("Big", "Big", nullptr, nullptr, false, false);
    source.texts.push_back(std::move(big));
    source.objects = [](FileObj& s) {
        // Style 3 must become the board's index 1, while the next pad's style 1 must move to the
        // renamed style. Leaving the indices alone would give the second pad the board's 60 mil
        // P60.
        WritePadVia(s, ObjKind::kPad, 3, 100, 5);
        WritePadVia(s, ObjKind::kPad, 1, 300);
        MorvelText text(0);
        text.SetText("AB");
        text.SetLayer(6);
        text.Write(&s);
    };
    // Taken before the read: of the two styles in the fragment one is shared and one is added, so
    // the count may grow by exactly 1.
    const int32_t padStylesBefore = board.design.GetPadStyles().CountMembers();
    ASSERT_TRUE(ReadBlock(source));
    EXPECT_EQ(reference, source.reference);
    EXPECT_EQ(extent, source.extent);

    const auto pads = Of<PadVia>(ObjKind::kPad);
    ASSERT_EQ(pads.size(), 2U);
    EXPECT_EQ(PadStyle(*pads[0]), board.pad);
    EXPECT_EQ(pads[0]->GetNetIndex(), 0);
    const PadViaStyle* renamed = PadStyle(*pads[1]);
    ASSERT_NE(renamed, nullptr);
    EXPECT_NE(renamed, board.pad);
    EXPECT_NE(renamed->GetNameString(), "P60");
    // The expected style is built under the name the board chose, so a difference in name cannot
    // hide whether the 80 mil shape survived.
    EXPECT_TRUE(renamed->IsSameStyle(*MakePadStyle(0, renamed->GetNameString().c_str(), 80)));
    EXPECT_EQ(board.design.GetPadStyles().CountMembers(), padStylesBefore + 1);

    const auto texts = Of<MorvelText>(ObjKind::kText);
    ASSERT_EQ(texts.size(), 1U);
    const SetObj* textStyle = board.design.GetTextStyles().GetByIndex(
        static_cast<uint16_t>(texts[0]->GetStyleIndex()));
    ASSERT_NE(textStyle, nullptr);
    EXPECT_EQ(textStyle->GetNameString(), "Big");
    // Sharing and renaming styles happens without a message to the user.
    EXPECT_EQ(boxes.Count(), 0U);
}

TEST_F(BoardFragmentTest, ShapelessViasStayBehindAndMissingPatternLayersAreAdded) {
    FragmentSource source;
    auto ghost = std::make_unique<PadViaStyle>(ObjKind::kViaStyle, int16_t{0});
    // Copper only on a layer the board lacks.
    ghost->Create("GHOST", "GHOST", 0, false, 0, 0, true);
    ghost->SetSimpleShapes(0, PadShape::kEllipse, 0, false, 0, 0, PadShape::kDirect);
    ghost->SetLayerShape(kOtherMissingLayer, PadShape::kEllipse, Mil(40), Mil(40), 0, false, nullptr);
    ghost->SetIndex(5);
    source.vias.push_back(std::move(ghost));
    source.components.push_back(MakeComponent(1, "LM3", 3));
    source.objects = [this](FileObj& s) {
        // This via names the style with copper only on layer 26 and is dropped. The next one uses
        // style 0 and stays, but loses its net 3.
        WritePadVia(s, ObjKind::kVia, 5, 100);
        WritePadVia(s, ObjKind::kVia, 0, 200, 3);
        auto pattern = board.MakePattern(1);
        Line* line = Line::LineFromCoords(0, 0, Mil(100), 0, Mil(10), 0);
        line->SetLayer(kMissingLayer);
        pattern->AddItem(line);
        // A net on a pad inside the pattern shows that nets are removed from nested pads as well
        // as from top-level objects.
        pattern->Pads()[0]->SetNetIndex(4);
        pattern->Write(&s);
    };
    ASSERT_TRUE(ReadBlock(source));
    const auto vias = Of<PadVia>(ObjKind::kVia);
    ASSERT_EQ(vias.size(), 1U);
    EXPECT_EQ(vias[0]->GetStyleIndex(), 0);
    EXPECT_EQ(vias[0]->GetNetIndex(), 0);
    // The pattern keeps its line on the layer the board gained, its pads off their nets.
    const auto patterns = Of<Pattern>(ObjKind::kPattern);
    ASSERT_EQ(patterns.size(), 1U);
    EXPECT_NE(board.Layers().GetPcbLayer(kMissingLayer), nullptr);
    EXPECT_EQ(patterns[0]->Items().size(), 5U);
    EXPECT_EQ(patterns[0]->Pads()[0]->GetNetIndex(), 0);
    ASSERT_EQ(boxes.Count(), 1U);
    EXPECT_NE(boxes.Last().caption.find("5560"), std::string::npos);
}

TEST_F(BoardFragmentTest, ComponentsJoinTheBoardsOrGoWithTheirPatterns) {
    FragmentSource source;
    source.components.push_back(MakeComponent(1, "NE5", 3));   // new: takes index 2
    source.components.push_back(MakeComponent(2, "LM3", 3));   // the board's own
    source.components.push_back(MakeComponent(3, "LM3X", 5));  // more pins than pads
    source.components.push_back(MakeComponent(4, "OP2", 3));   // differs from the board's
    source.objects = [this](FileObj& s) {
        // The loop value is the fragment's component index, so U1 to U4 refer to NE5, LM3, LM3X
        // and OP2 in turn.
        for (int16_t component = 1; component <= 4; ++component) {
            board.MakePattern(component, ("U" + std::to_string(component)).c_str())->Write(&s);
        }
    };
    // The board's OP2 differs in its pins.
    nets().AddLibComponent(MakeComponent(2, "OP2", 2).release());
    ASSERT_TRUE(ReadBlock(source));

    std::vector<std::string> kept;
    for (const Pattern* p : Of<Pattern>(ObjKind::kPattern)) {
        const Cmponent* c = nets().GetLibComponent(p->GetComponentIndex());
        ASSERT_NE(c, nullptr);
        kept.push_back(c->GetNameString());
    }
    // U3 and U4 are gone: LM3X has five pins, too many for its pattern, and OP2 has three pins
    // where the board's has two.
    EXPECT_EQ(kept, (std::vector<std::string>{"NE5", "LM3"}));
    EXPECT_NE(nets().FindLibComponent("NE5"), nullptr);
    // Only the pattern is refused for having too few pads; its component has joined the library
    // all the same.
    EXPECT_NE(nets().FindLibComponent("LM3X"), nullptr);
    // One refusal for the component that differs, one for the pattern too small.
    ASSERT_EQ(boxes.Count(), 2U);
    // OP2 comes first although its pattern is written last, because components are settled before
    // the objects are read. The pad count can be checked only once a pattern arrives.
    EXPECT_NE(boxes.Shown()[0].text.find("OP2"), std::string::npos);
    EXPECT_NE(boxes.Shown()[1].text.find("LM3X"), std::string::npos);
    EXPECT_NE(boxes.Shown()[1].text.find("fewer pads"), std::string::npos);
}

TEST_F(BoardFragmentTest, AFragmentKeptWholeBringsItsNetsAndKeepsItsOwnStyles) {
    FragmentSource source;
    // Has the board's name P60 but another size. Here it is kept in the fragment's own list under
    // its own index.
    source.pads.push_back(MakePadStyle(1, "P60", 80));
    source.objects = [](FileObj& s) {
        PadVia pad(ObjKind::kPad, 1, AppPoint(Mil(100), Mil(100)), 1);
        pad.SetNetIndex(7);
        pad.Write(&s);
    };
    source.tail = [](FileObj& s) {
        WriteFragmentNet(s, 7, "VCC", true, 0x0000FF);
        WriteFragmentNet(s, 9, "GND", false, 0x00FF00);
    };
    ASSERT_TRUE(WriteBlock(source));
    PcbDesign::Fragment fragment;
    ASSERT_TRUE(board.design.ReadFragmentFile(path.c_str(), fragment));
    ASSERT_EQ(fragment.objects.size(), 1U);
    // Unlike a block read, this keeps net 7 on the pad, since the matching net record travels in
    // the same fragment.
    EXPECT_EQ(fragment.objects[0]->GetNetIndex(), 7);
    EXPECT_EQ(fragment.padStyles.size(), 1U);
    ASSERT_EQ(fragment.nets.size(), 2U);
    EXPECT_EQ(fragment.nets[0]->GetIndex(), 7);
    EXPECT_EQ(fragment.nets[0]->GetNameString(), "VCC");
    EXPECT_EQ(fragment.nets[1]->GetNetColor(), plat::Colour{0x00FF00});
    ASSERT_NE(fragment.nets[1]->GetAttrs().FindByName("NET_NOTE"), nullptr);
    // The marks are looked up by net index, not by position in the nets list: VCC is entry 0 but
    // bit 7.
    EXPECT_TRUE(fragment.markedNets.Test(7));
    EXPECT_FALSE(fragment.markedNets.Test(9));
    EXPECT_EQ(fragment.extent, source.extent);

    // A net record cut short empties the fragment.
    source.tail = [](FileObj& s) {
        // The record ends after the index, so the name and the rest are missing. By then the
        // styles and objects have been read, which is why the checks below look for them being
        // discarded.
        s.BeginRecord(131);
        s.PutInt16(7);
        s.EndRecord();
    };
    ASSERT_TRUE(WriteBlock(source));
    PcbDesign::Fragment cut;
    EXPECT_FALSE(board.design.ReadFragmentFile(path.c_str(), cut));
    EXPECT_TRUE(cut.objects.empty());
    EXPECT_TRUE(cut.padStyles.empty());
}

TEST_F(BoardFragmentTest, TheClipboardPastesWhatItHoldsAndNothingOtherwise) {
    FragmentSource source;
    source.objects = [](FileObj& s) {
        PadVia via(ObjKind::kVia, 0, AppPoint(Mil(200), Mil(100)), 0);
        via.SetNetIndex(3);
        via.Write(&s);
    };
    // No program clipboard has been installed yet, so the paste has to report failure.
    EXPECT_FALSE(board.design.PasteFromClipboard(&reference, &extent, objects));
    {
        ProgramClipboard clipboard;
        // Now a clipboard is installed but holds nothing, which must fail in the same way.
        EXPECT_FALSE(board.design.PasteFromClipboard(&reference, &extent, objects));
        ASSERT_TRUE(clipboard.Place([&](FileObj& s) { return source.Write(s); }));
        ASSERT_TRUE(board.design.PasteFromClipboard(&reference, &extent, objects));
        ASSERT_EQ(objects.size(), 1U);
        EXPECT_EQ(objects[0]->GetNetIndex(), 0);
        EXPECT_EQ(reference, source.reference);

        PcbDesign::Fragment fragment;
        // Reads the content a second time, so pasting must not use it up. The paste cleared net 3
        // to 0, whereas the whole fragment still has it.
        ASSERT_TRUE(board.design.ReadFragmentFromClipboard(fragment));
        ASSERT_EQ(fragment.objects.size(), 1U);
        EXPECT_EQ(fragment.objects[0]->GetNetIndex(), 3);
    }
    // The inner clipboard has ended and emptied the process's clipboard on its way out, so there
    // is nothing left to read.
    PcbDesign::Fragment none;
    EXPECT_FALSE(board.design.ReadFragmentFromClipboard(none));
}

TEST_F(BoardFragmentTest, OnlyABoardBlockFileOfAKnownFormatReads) {
    FragmentSource source;
    source.objects = [](FileObj& s) {
        PadVia via(ObjKind::kVia, 0, AppPoint(Mil(200), Mil(100)), 0);
        via.Write(&s);
    };
    struct Case {
        const char* what;
        uint8_t sig1;
        int16_t type;
        int16_t format;
        bool reads;
    };
    // The first row is the accepted combination; the others each change one value of it: the
    // signature byte, the type or the format.
    for (const Case& c : {Case{"block", 'B', 100, 6, true}, Case{"a board", 'I', 100, 6, false},
                          Case{"another program's", 'B', 1, 6, false},
                          Case{"a newer format", 'B', 100, 7, false}}) {
        SCOPED_TRACE(c.what);
        // The list belongs to the fixture and outlives a pass, so the object read in the first row
        // would spoil the expected 0 of the next.
        objects.clear();
        ASSERT_TRUE(WriteBlock(source, c.sig1, c.type, c.format));
        EXPECT_EQ(board.design.ReadBlockFile(path.c_str(), &reference, &extent, objects), c.reads);
        EXPECT_EQ(objects.size(), c.reads ? 1U : 0U);
    }
    // A fragment without its extent fails.
    source.extent = AppRect();
    ProgramClipboard clipboard;
    // The content stops after an empty pad style section, so the read runs out of data before it
    // gets to the reference point and extent.
    ASSERT_TRUE(clipboard.Place(
        [](FileObj& s) { return boardtest::WriteSection(s, 200) && s.WriteEndRecord(); }));
    objects.clear();
    EXPECT_FALSE(board.design.PasteFromClipboard(&reference, &extent, objects));
    EXPECT_TRUE(objects.empty());
}

}  // namespace
