// What the design views, metafile pictures, details and stack-up diagrams of a text design
// file build, the messages their faults give, and that they are written back as they were read.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "Pcb/ascii/AsciiImport.h"
#include "Pcb/ascii/TextDesignStream.h"
#include "Pcb/ascii/TextDesignWriter.h"
#include "Pcb/docobjects/DesignView.h"
#include "Pcb/docobjects/StackUpDg.h"
#include "Pcb/document/PcbDesign.h"
#include "Pcb/layers/PcbLayerMgr.h"
#include "cmn/attributes/Field.h"
#include "cmn/database/Layer.h"
#include "cmn/database/LocIter.h"
#include "cmn/docobjects/Detail.h"
#include "cmn/drawobjects/DrawMetaFile.h"
#include "platform/graphics/Metafile.h"
#include "tests/Pcb/ascii/AsciiFixture.h"
#include "tests/Pcb/ascii/TextCaseRunner.h"
#include "tests/support/AssertRecorder.h"
#include "tests/support/ScopedCurrentContext.h"

namespace {

using asciitest::kHeader;

using FreshBoard = asciitest::ImportBoard;

using Case = asciitest::TextCase<FreshBoard>;

// The board: layer 10 a non-signal layer holding the objects, the multilayer the others.
std::string Board(const std::string& onLayer10, const std::string& multi = "",
                  const std::string& onLayer1 = "") {
    // The multilayer block is written even when it is empty, while the contents of layers 10 and 1
    // are left out when their argument is empty. Layer 1 is of signal type and layer 10 is not,
    // and the cases that refuse an object rest on that difference.
    return "(PCBDESIGN \"b\" (PCBDESIGNHEADER (WORKSPACESIZE 10000 10000) (GRIDDFNS) (DESIGNINFO))"
           " (LAYERDEF \"Top\" (LAYERNUM 1) (LAYERTYPE SIGNAL))"
           " (LAYERDEF \"Top Assy\" (LAYERNUM 10) (LAYERTYPE NONSIGNAL))"
           " (MULTILAYER " +
           multi + ")" +
           (onLayer10.empty() ? "" : " (LAYERCONTENTS (LAYERNUMREF 10) " + onLayer10 + ")") +
           (onLayer1.empty() ? "" : " (LAYERCONTENTS (LAYERNUMREF 1) " + onLayer1 + ")") + ")";
}

// The style argument reaches only the view's own style reference. The title and subtitle texts
// keep "(Default)", so a case with an unknown style gives one message and not three.
std::string View(const std::string& style = "(Default)", const std::string& scale = "2",
                 const std::string& layers = "(LAYERNUMREF 1) (LAYERNUMREF 10)") {
    // The region's first point, 300 400, is the upper right corner and the second, 200 100, the
    // lower left. A reader that took the points in order as lower left and upper right would fail
    // the region check.
    return "(DESIGNVIEW (PT 100 50) (TEXTSTYLEREF \"" + style + "\") (SCALEFACTOR " + scale +
           ") (ISMIRRORED TRUE) (TITLE (TEXT (PT 0 0) \"Top view\" (TEXTSTYLEREF "
           "\"(Default)\"))) (SUBTITLE (TEXT (PT 0 0) \"scale 2:1\" (TEXTSTYLEREF "
           "\"(Default)\"))) (DESIGNREGION (PT 300 400) (PT 200 100)) (LAYERLIST " +
           layers + "))";
}

// The bytes of a small picture: one line, its frame 100 by 50 reference pixels.
std::vector<uint8_t> PictureBytes() {
    // The picture is recorded here and not stored as a table of bytes. The tests compare what was
    // read with these bytes, and one of them calls this function again to do so, so the same
    // drawing must give the same bytes on each call.
    plat::MetafileDc dc;
    dc.MoveTo(0, 0);
    dc.LineTo(100, 50);
    return dc.Close();
}

// Data is written as 32-bit words, so the last word may be only partly used. NUMBYTES carries the
// true length: five bytes give two words and a count of 5. With no bytes the block holds the count
// 0 and no words.
std::string DataBlock(const std::vector<uint8_t>& bytes) {
    std::string text = "(BINARYDATA (NUMBYTES " + std::to_string(bytes.size()) + ")";
    for (size_t i = 0; i < bytes.size(); i += 4) {
        uint32_t word = 0;
        for (size_t b = 0; b < 4 && i + b < bytes.size(); ++b) {
            // The first byte goes into the lowest bits, so 1, 2, 3, 4, 5 become 0x4030201 and 0x5.
            // The byte is widened to 32 unsigned bits before the shift, because a shift by 24 in a
            // signed int could run into the sign bit.
            word |= uint32_t{bytes[i + b]} << (8 * b);
        }
        char hex[16];
        // The longest result is a space, "0x" and eight digits, which is 11 characters and the
        // terminator, so 16 bytes are enough. Leading zeros are not written.
        std::snprintf(hex, sizeof hex, " 0x%x", word);
        text += hex;
    }
    return text + ")";
}

// The extent stays 50 by 50 whatever the scale. The picture case expects the width to come from
// the picture's natural size times the scale, not from this extent.
std::string Metafile(const std::vector<uint8_t>& bytes, const std::string& scale = "1") {
    return "(METAFILE (PT 100 200) (EXTENT 50 50) (SCALEFACTOR " + scale + ") " +
           DataBlock(bytes) + ")";
}

// Four backslashes in this source are two in the design text, and those two are an escaped single
// one. The file name is therefore expected to be read with one backslash between its parts.
std::string DetailOf(const std::string& picture) {
    return "(DETAIL (FILENAME \"c:\\\\parts\\\\logo.emf\") (PT 400 300) (TITLE \"Logo\") "
           "(SUBTITLE \"not to scale\") (TEXTSTYLEREF \"(Default)\") " +
           picture + ")";
}

// Scale, line width and stack-up style are left out on purpose, so the case that uses this text
// sees the values the importer fills in. The write-back test spells out its own diagram with all
// three given.
const std::string kDiagram =
    "(DIAGRAM LAYERSTACKUP (PT 500 500) (TITLE \"Stack\") (SUBTITLE \"\") "
    "(TEXTSTYLEREF \"(Default)\"))";

// Layer 10 is the default because the accepted objects are placed there. The cases about refused
// objects pass 0 for the multilayer or 1 for the signal layer.
std::vector<DrawObj*> ObjectsOf(FreshBoard& b, int32_t kind, int32_t layerNumber = 10) {
    return b.On(layerNumber, kind);
}

// Looks on layer 10 only and gives null, with a test failure already recorded, when there is not
// exactly one object of the kind. The failure does not stop the test, so a caller has to check the
// pointer before using it. The cast is not checked at run time: T must be the class that belongs
// to the kind.
template <class T>
T* Only(FreshBoard& b, int32_t kind) {
    const std::vector<DrawObj*> objects = ObjectsOf(b, kind);
    if (objects.size() != 1) {
        // ADD_FAILURE is used because the ASSERT macros return without a value and so cannot stand
        // in a function that returns a pointer.
        ADD_FAILURE() << objects.size() << " objects of kind " << kind;
        return nullptr;
    }
    return static_cast<T*>(objects[0]);
}

// Adds to the import fixture a recorder of internal assertions, so that each table of cases is
// checked both for its messages and for leaving the objects' own checks untouched.
class TextDocObjectsTest : public asciitest::AsciiTest {
protected:
    void Run(std::vector<Case> cases) {
        for (Case& c : cases) {
            // A case that says nothing about failing is taken as an import that succeeds, even if
            // it lists messages. Cases that set the flag to true keep it. The vector is taken by
            // value, so filling in the flag changes only this copy.
            c.fails = c.fails.value_or(false);
        }
        asciitest::RunTextCases(cases);
        // Outside input never reaches the objects' internal checks.
        EXPECT_EQ(assertions.Count(), 0u);
    }
    // Google Test makes a new fixture for each test, so the count starts afresh with each one.
    // Within a test it covers the whole table of cases, and a count above zero does not tell which
    // case caused it.
    test::AssertRecorder assertions;
};

// Faults in a view are graded here. A missing layer list or a wrong layer drops the view, while an
// unknown style or a scale of 0 keeps it with a replacement value. In none of these cases does the
// import itself fail.
TEST_F(TextDocObjectsTest, DesignViews) {
    Run({
        {"a view with all its parts",
         Board(View()),
         {},
         [](FreshBoard& b) {
             auto* view = Only<DesignView>(b, ObjKind::kDesignView);
             ASSERT_NE(view, nullptr);
             // Coordinates in the text are mils and the design holds 2540 units to the mil, so 100
             // 50 becomes 254000 127000.
             EXPECT_EQ(view->anchor, AppPoint(254000, 127000));
             // The region's corners are the two points, either way round.
             EXPECT_EQ(view->region, AppRect(AppRect::kCorners, 508000, 254000, 762000, 1016000));
             EXPECT_EQ(view->scale, 2.0);
             EXPECT_EQ(view->mirror, 1);
             EXPECT_EQ(view->GetTitle(), "Top view");
             EXPECT_EQ(view->GetCaption(), "scale 2:1");
             EXPECT_EQ(view->GetLayer(), 10);
             EXPECT_TRUE(view->HasLayerBit(1));
             EXPECT_TRUE(view->HasLayerBit(10));
             // Layer 2 is not in the list, so this check would catch a reader that sets bits for
             // layers that were not named.
             EXPECT_FALSE(view->HasLayerBit(2));
             // Laid out: the frame stands above the caption, underline and title.
             EXPECT_GT(view->framePosition.y, view->anchor.y);
         }},
        {"a view without layers",
         Board(View("(Default)", "1", "")),
         {"design view has no layers"},
         [](FreshBoard& b) { EXPECT_TRUE(ObjectsOf(b, ObjKind::kDesignView).empty()); }},
        {"an unknown text style",
         Board(View("nope")),
         {"The text style nope is not defined"},
         [](FreshBoard& b) {
             auto* view = Only<DesignView>(b, ObjKind::kDesignView);
             ASSERT_NE(view, nullptr);
             // The view must still end up with a usable style index, since it is laid out with
             // text after the unknown name has been reported.
             EXPECT_GE(view->textStyleIndex, 0);
         }},
        {"a scale of 0",
         Board(View("(Default)", "0")),
         {"A scale of 0 cannot be shown"},
         [](FreshBoard& b) {
             auto* view = Only<DesignView>(b, ObjKind::kDesignView);
             ASSERT_NE(view, nullptr);
             EXPECT_EQ(view->scale, 1.0);
         }},
        {"a view on a signal layer or the multilayer",
         Board("", View(), View()),
         {"An object of kind 74 cannot be added to layer 0",
          "An object of kind 74 cannot be added to layer 1"},
         [](FreshBoard& b) {
             // Layer 0 is the multilayer. The same view is given to both layers, so there is one
             // message for each and neither layer may keep an object.
             EXPECT_TRUE(ObjectsOf(b, ObjKind::kDesignView, 0).empty());
             EXPECT_TRUE(ObjectsOf(b, ObjKind::kDesignView, 1).empty());
         }},
    });
}

// A picture that cannot be read makes the whole import fail, even when it has no bytes at all. A
// scale that a detail cannot show, or an object on the wrong layer, only gives a message and the
// import goes on.
TEST_F(TextDocObjectsTest, PicturesDetailsAndDiagrams) {
    // The lambdas below hold this vector by reference. That works because Run finishes all its
    // cases before the test returns.
    const std::vector<uint8_t> bytes = PictureBytes();
    Run({
        {"a picture",
         Board(Metafile(bytes, "2")),
         {},
         [&bytes](FreshBoard& b) {
             auto* picture = Only<DrawMetaFile>(b, ObjKind::kDrawMetaFile);
             ASSERT_NE(picture, nullptr);
             EXPECT_EQ(picture->GetPictureBits(), bytes);
             EXPECT_EQ(picture->scale, 2.0);
             const AppRect& box = picture->GetBounds();
             // The insertion point is the picture's lower left corner: 100 200 in mils is 254000
             // 508000 in design units.
             EXPECT_EQ(AppPoint(box.left, box.bottom), AppPoint(254000, 508000));
             int32_t w = 0;
             int32_t h = 0;
             ASSERT_TRUE(picture->GetNaturalSize(w, h));
             // With a scale of 2 the box must be twice the natural width. The natural size is
             // asked for first, as the unscaled measure to compare with.
             EXPECT_EQ(box.right - box.left, 2 * w);
         }},
        {"bytes that are no picture",
         Board(Metafile({1, 2, 3, 4, 5})),
         {"A metafile picture cannot be read"},
         nullptr,
         true},
        {"a picture of no bytes",
         Board(Metafile({})),
         {"A metafile picture cannot be read"},
         nullptr,
         true},
        {"a detail",
         Board(DetailOf(Metafile(bytes))),
         {},
         [&bytes](FreshBoard& b) {
             auto* detail = Only<Detail>(b, ObjKind::kDetail);
             ASSERT_NE(detail, nullptr);
             EXPECT_EQ(detail->sourceFile, "c:\\parts\\logo.emf");
             EXPECT_EQ(detail->title, "Logo");
             EXPECT_EQ(detail->caption, "not to scale");
             EXPECT_EQ(detail->GetOrigin(), AppPoint(1016000, 762000));
             EXPECT_EQ(detail->GetLayer(), 10);
             ASSERT_NE(detail->GetPicture(), nullptr);
             EXPECT_EQ(detail->GetPicture()->GetPictureBits(), bytes);
             // Caption, underline, title and the picture.
             EXPECT_EQ(detail->GetMembers().size(), 4u);
         }},
        {"a detail whose picture is shown larger than a detail can",
         Board(DetailOf(Metafile(bytes, "200"))),
         {"A scale of 200 cannot be shown"},
         [](FreshBoard& b) {
             auto* detail = Only<Detail>(b, ObjKind::kDetail);
             ASSERT_NE(detail, nullptr);
             // The scale of 200 stands in the picture's own block, yet it is the detail that takes
             // it over and falls back to 1.
             EXPECT_EQ(detail->scale, 1.0);
         }},
        {"a diagram with its defaults",
         Board(kDiagram),
         {},
         [](FreshBoard& b) {
             auto* diagram = Only<StackUpDg>(b, ObjKind::kDiagram);
             ASSERT_NE(diagram, nullptr);
             EXPECT_EQ(diagram->scale, 1.0);
             // The default width of 25400 units is 10 mils.
             EXPECT_EQ(diagram->lineWidth, 25400);
             EXPECT_EQ(diagram->style, 1);
             EXPECT_EQ(diagram->title, "Stack");
             EXPECT_EQ(diagram->GetLayer(), 10);
         }},
        {"a detail in the multilayer",
         Board("", DetailOf(Metafile(bytes))),
         {"An object of kind 67 cannot be added to layer 0"},
         [](FreshBoard& b) { EXPECT_TRUE(ObjectsOf(b, ObjKind::kDetail, 0).empty()); }},
    });
}

// A field's kind can be a known word, a word with a number, or a quoted name. The cases take one
// of each, then a wrong style, which keeps the field, and the sheet words, which give messages and
// no field.
TEST_F(TextDocObjectsTest, DesignInformationFields) {
    auto only = [](FreshBoard& b) { return Only<Field>(b, ObjKind::kField); };
    Run({
        {"a word's kind, placed with its style, rotation, flip and justification",
         Board("(FIELD DATE (PT 100 200) (ROTATION 90) (ISFLIPPED TRUE) (JUSTIFY CENTER) "
               "(TEXTSTYLEREF \"(Default)\"))"),
         {},
         [&](FreshBoard& b) {
             Field* field = only(b);
             ASSERT_NE(field, nullptr);
             EXPECT_EQ(field->GetFieldKind(), 8001);
             EXPECT_EQ(field->GetLocation(), AppPoint(254000, 508000));
             // Rotation is kept in tenths of a degree, so 90 in the text is 900 here.
             EXPECT_EQ(field->GetRotation(), 900);
             EXPECT_TRUE(field->IsMirrored());
         }},
        {"a revision note keeps its number",
         Board("(FIELD (REVISIONNOTE 3) (PT 100 200))"),
         {},
         [&](FreshBoard& b) {
             Field* field = only(b);
             ASSERT_NE(field, nullptr);
             EXPECT_EQ(field->GetFieldKind(), Field::kRevisionNote);
             // The number after REVISIONNOTE is kept as the field's row, apart from its kind.
             EXPECT_EQ(field->GetRow(), 3);
         }},
        {"a name the registry does not know is a user field",
         Board("(FIELD \"Checked by\" (PT 100 200))"),
         {},
         [&](FreshBoard& b) {
             Field* field = only(b);
             ASSERT_NE(field, nullptr);
             EXPECT_EQ(field->GetDisplayName(), "Checked by");
         }},
        {"an unknown style is a warning and the default style",
         Board("(FIELD TITLE (PT 100 200) (TEXTSTYLEREF \"nope\"))"),
         {"nope"},
         [&](FreshBoard& b) { ASSERT_NE(only(b), nullptr); }},
        {"sheet fields have no place on a board",
         Board("(FIELD SHEETNUMBER (PT 100 200)) (FIELD NUMSHEETS (PT 100 200))"),
         {"sheet number field", "sheet count field"},
         [](FreshBoard& b) { EXPECT_TRUE(ObjectsOf(b, ObjKind::kField).empty()); }},
    });
}

TEST_F(TextDocObjectsTest, WrittenBackReadAsTheyWere) {
    // The values differ from the importer's defaults where there are any: diagram scale 2, width
    // 20 and style 2 against 1, 10 and 1. An item lost in writing would come back as its default
    // and be noticed.
    const std::string file =
        std::string(kHeader) +
        Board(View() + Metafile(PictureBytes(), "1.5") + DetailOf(Metafile(PictureBytes())) +
              "(FIELD (NOTE 2) (PT 600 700) (ROTATION 90)) (FIELD \"Checked by\" (PT 800 900)) " +
              "(DIAGRAM LAYERSTACKUP (PT 500 500) (SCALEFACTOR 2) (WIDTH 20) (TITLE \"Stack\") "
              "(SUBTITLE \"Build\") (TEXTSTYLEREF \"(Default)\") (LAYERSTACKUPINFO "
              "(LAYERSTACKUPSTYLE 2)))");
    // ImportCleanly is given only the text, and its result is looked for in the board declared
    // shortly before it. Keep the order: make a board, import into it, write it, and only then
    // make the next one.
    FreshBoard first;
    asciitest::AddDesignClearance(first.design);
    asciitest::ImportCleanly(file);
    TextDesignStream once;
    ASSERT_TRUE(WriteTextDesign(first.design, &once, "b.pcb"));
    FreshBoard second;
    asciitest::AddDesignClearance(second.design);
    asciitest::ImportCleanly(once.Text());
    TextDesignStream twice;
    ASSERT_TRUE(WriteTextDesign(second.design, &twice, "b.pcb"));
    // The second writing is compared with the first and not with the text above, whose layout and
    // order the writer need not follow.
    EXPECT_EQ(twice.Text(), once.Text());

    // Equal texts alone would not show an item that the first writing had already dropped, since
    // both would lack it. The objects of the second board are therefore compared with the first
    // board or with the values in the text.
    auto* view = Only<DesignView>(second, ObjKind::kDesignView);
    ASSERT_NE(view, nullptr) << once.Text();
    auto* before = Only<DesignView>(first, ObjKind::kDesignView);
    ASSERT_NE(before, nullptr);
    EXPECT_EQ(view->region, before->region);
    EXPECT_EQ(view->anchor, before->anchor);
    // The bounds are worked out when the view is laid out, so equal bounds show that the layout
    // after reading back matches too.
    EXPECT_EQ(view->GetBounds(), before->GetBounds());
    EXPECT_EQ(view->mirror, 1);
    EXPECT_TRUE(view->HasLayerBit(1));
    EXPECT_TRUE(view->HasLayerBit(10));
    EXPECT_EQ(view->GetTitle(), "Top view");
    EXPECT_EQ(view->GetCaption(), "scale 2:1");

    auto* picture = Only<DrawMetaFile>(second, ObjKind::kDrawMetaFile);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->GetPictureBits(), PictureBytes());
    EXPECT_EQ(picture->scale, 1.5);
    EXPECT_EQ(picture->GetBounds(), Only<DrawMetaFile>(first, ObjKind::kDrawMetaFile)->GetBounds());

    auto* detail = Only<Detail>(second, ObjKind::kDetail);
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(detail->GetBounds(), Only<Detail>(first, ObjKind::kDetail)->GetBounds());
    EXPECT_EQ(detail->caption, "not to scale");

    auto* diagram = Only<StackUpDg>(second, ObjKind::kDiagram);
    ASSERT_NE(diagram, nullptr);
    EXPECT_EQ(diagram->scale, 2.0);
    // A width of 20 mils is 50800 units.
    EXPECT_EQ(diagram->lineWidth, 50800);
    EXPECT_EQ(diagram->style, 2);
    EXPECT_EQ(diagram->caption, "Build");
}

}  // namespace
