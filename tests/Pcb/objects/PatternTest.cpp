// Patterns and their graphics: pad numbering, records 151, 17, 149 and 150 with the faults they
// must refuse, names and attributes, orientation graphics, transforms, selection by template,
// comparison, pin designators through the library component, styles and drawing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Pcb/objects/PatternGraphics.h"
#include "cmn/files/FileHdr.h"
#include "cmn/shell/WinUtil.h"
#include "cmn/view/APort.h"
#include "platform/graphics/RasterDc.h"
#include "tests/Pcb/fixtures/AreaFixtures.h"
#include "tests/Pcb/fixtures/PatternFixture.h"
#include "tests/cmn/fixtures/PortFixtures.h"
#include "tests/support/AssertRecorder.h"

namespace {

using boardtest::Mil;

// Record types of a record sequence, in order.
std::vector<int> Types(const std::vector<uint8_t>& bytes) {
    test::MemoryRecordStream stream;
    std::vector<int> types;
    // A stream that does not open gives an empty list, which the caller's size check then reports.
    if (!stream.OpenRead(bytes)) {
        return types;
    }
    // Any type is accepted, so end records are listed too, as type 0. The loop stops at the first
    // read that fails, which includes the end of the data.
    while (stream.ReadRecord(FileObj::kAnyType)) {
        types.push_back(stream.GetRecordType());
    }
    return types;
}

// The records of a sequence, type first, with the serial number of every base record zeroed:
// an object read takes a fresh serial, so only the rest must come back as written.
std::vector<std::vector<uint8_t>> RecordsWithoutSerials(const std::vector<uint8_t>& bytes) {
    test::MemoryRecordStream stream;
    std::vector<std::vector<uint8_t>> records;
    if (!stream.OpenRead(bytes)) {
        return records;
    }
    while (stream.ReadRecord(FileObj::kAnyType)) {
        // The type goes in as a single byte ahead of the contents, so a content byte at offset n
        // is found at index n + 1.
        std::vector<uint8_t> record{static_cast<uint8_t>(stream.GetRecordType())};
        uint8_t byte = 0;
        while (stream.HasBytesLeft() && stream.GetByte(&byte)) {
            record.push_back(byte);
        }
        // Type, net (2), layer, visibility, flip, then the serial (4).
        if (record[0] == DrawObj::kBaseRecord && record.size() >= 10) {
            // Indexes 6 to 9 hold the serial: one byte of type, two of net and one each of layer,
            // visibility and flip come before it. The size test keeps the fill inside a record
            // that is too short to hold one.
            std::fill(record.begin() + 6, record.begin() + 10, uint8_t{0});
        }
        records.push_back(std::move(record));
    }
    return records;
}

class PatternTest : public testing::Test {
protected:
    // GoogleTest builds a new fixture for each test, so the tests that set a file header or an
    // orientation offset on the board's design do not put them back.
    boardtest::PatternBoard board;
};

TEST_F(PatternTest, PadNumbersMustBeOneToCount) {
    struct Case {
        std::vector<int16_t> numbers;
        bool complete;
    };
    // The numbers must cover 1 to the pad count once each, in any order. {1, 1, 2} stays in range
    // but repeats 1 and lacks 3; {1, 2, 4} goes past its count of three; no pads at all count as
    // complete.
    const Case cases[] = {{{1, 2, 3}, true}, {{1, 1, 2}, false}, {{1, 2, 4}, false},
                          {{-1}, false},     {{}, true},        {{3, 1, 2}, true}};
    for (const Case& c : cases) {
        PatternGraphics g;
        for (const int16_t n : c.numbers) {
            g.AddPad(new PadVia(ObjKind::kPad, 0, AppPoint(), n));
        }
        EXPECT_EQ(g.CheckPadNumbers(), c.complete) << c.numbers.size();
    }
}

TEST_F(PatternTest, GraphicsReadRefusesPadNumbersBeyondTheCount) {
    PatternGraphics g;
    g.SetName("MAIN");
    // Three pads allow the numbers 1 to 3, so 5 is out of range. Writing does not refuse it, which
    // leaves the check to the reader.
    for (const int16_t n : {1, 5, 2}) {
        g.AddPad(new PadVia(ObjKind::kPad, 0, AppPoint(), n));
    }
    const auto bytes = boardtest::RecordBytes(g);
    PatternGraphics back;
    EXPECT_FALSE(boardtest::ReadBack(bytes, back));
}

TEST_F(PatternTest, GraphicsFailingInThePadsKeepThoseReadBeforeInOrder) {
    std::vector<std::unique_ptr<PadVia>> pads;
    // The numbers are out of order on purpose: pads that came back sorted, and not in the order
    // read, would fail the comparison below.
    for (const int16_t n : {3, 1, 2}) {
        pads.push_back(std::make_unique<PadVia>(ObjKind::kPad, 0, AppPoint(Mil(n), 0), n));
    }
    // The name and origin, the first pads whole, then a pad record too short to read or the
    // end of the data.
    for (const bool shortPad : {true, false}) {
        // Runs from no whole pad to all three. Even with all three the read has to fail, because
        // either a broken record follows or the end record of the list is absent.
        for (size_t whole = 0; whole <= pads.size(); ++whole) {
            test::MemoryRecordStream stream;
            ASSERT_TRUE(stream.OpenWrite());
            ASSERT_TRUE(stream.BeginRecord(PatternGraphics::kRecordType) &&
                        stream.PutString("MAIN") && stream.EndRecord() &&
                        AppPoint(0, 0).Write(&stream));
            for (size_t i = 0; i < whole; ++i) {
                ASSERT_TRUE(pads[i]->Write(&stream));
            }
            if (shortPad) {
                // Two bytes are all this pad record holds, so the reader runs out of data inside
                // it.
                ASSERT_TRUE(stream.BeginRecord(PadVia::kPadRecord) && stream.PutInt16(2) &&
                            stream.EndRecord());
            }
            ASSERT_TRUE(stream.Close());
            PatternGraphics back;
            EXPECT_FALSE(boardtest::ReadBack(stream.Bytes(), back));
            // A failed read still leaves the pads read so far in the graphics, and the broken one
            // is not among them.
            ASSERT_EQ(back.GetPadCount(), static_cast<int32_t>(whole)) << shortPad;
            for (size_t i = 0; i < whole; ++i) {
                EXPECT_EQ(back.Pads()[i]->padNumber, pads[i]->padNumber);
            }
        }
    }
}

TEST_F(PatternTest, GraphicsWithoutReferencePointGainsAHiddenOne) {
    PatternGraphics g;
    // Names are cut to 30 characters on the way through the record, so 34 come back as 30.
    g.SetName(std::string(34, 'g'));
    // The added reference point must take this origin; a place other than (0, 0) shows that it
    // does.
    g.SetOrigin(AppPoint(700, 800));
    g.AddPad(new PadVia(ObjKind::kPad, 0, AppPoint(), 1));
    PatternGraphics back;
    ASSERT_TRUE(boardtest::ReadBack(boardtest::RecordBytes(g), back));
    EXPECT_EQ(back.GetName(), std::string(30, 'g'));
    ASSERT_EQ(back.GetItemCount(), 1);
    const DrawObj* ref = back.Items()[0];
    EXPECT_EQ(ref->GetKind(), ObjKind::kRefPoint);
    EXPECT_EQ(ref->GetVisibility(), DrawObj::kHidden);
    EXPECT_EQ(static_cast<const RefPoint*>(ref)->GetPoint(), AppPoint(700, 800));
}

TEST_F(PatternTest, PatternRoundTripsThroughItsRecords) {
    auto p = board.MakePattern();
    // Moved and turned first, so that the records must carry a placement that differs from the
    // default one.
    p->Translate(AppPoint(Mil(1000), Mil(2000)), 0);
    p->Rotate(900, nullptr, 0);
    const auto bytes = boardtest::RecordBytes(*p);
    // Record 151, the origin, the base records, then the three style lists' end records.
    const std::vector<int> types = Types(bytes);
    ASSERT_GE(types.size(), 7u);
    EXPECT_EQ(std::vector<int>(types.begin(), types.begin() + 7),
              (std::vector<int>{151, 4, 2, 3, 0, 0, 0}));

    Pattern back;
    ASSERT_TRUE(boardtest::ReadBack(bytes, back));
    // Comparing the bytes of a second write covers every stored field, including those the checks
    // below do not name.
    const auto again = RecordsWithoutSerials(boardtest::RecordBytes(back));
    const auto written = RecordsWithoutSerials(bytes);
    // Serves only the failure message, giving the index of the first record that differs. The form
    // with both ends is safe when the two sequences differ in length.
    const auto differ = std::mismatch(again.begin(), again.end(), written.begin(), written.end());
    EXPECT_EQ(again, written) << "from record " << (differ.first - again.begin());
    EXPECT_EQ(back.GetPadCount(), 3);
    EXPECT_EQ(back.GetItemCount(), 4);
    EXPECT_EQ(back.GetRotation(), 900);
    EXPECT_EQ(back.GetOrigin(), AppPoint(Mil(1000), Mil(2000)));
    EXPECT_EQ(back.GetRefDes().value_or(""), "U1");
    EXPECT_EQ(back.GetValueAttr().value_or(""), "10K");
    EXPECT_TRUE(back.IsSameGeometry(p.get()));
    EXPECT_TRUE(Pattern::GraphicsMatch(back, *p, true));
}

// The styles a pattern's record lists are the pattern's until a board takes them: a record that
// ends after them leaves none behind (the sanitizer's leak check sees any).
TEST_F(PatternTest, ARecordEndingAfterItsStylesLeavesNoStyleBehind) {
    auto p = board.MakePattern();
    PadViaStyle listed(ObjKind::kPadStyle, int16_t{7});
    ASSERT_TRUE(listed.Create("LISTED", "LISTED", Mil(30), true, 0, 0, true));
    // The pattern is given the address of a stack object here. The style is destroyed before the
    // pattern is, so ClearStyleRefs must make the pattern let go of it once the records are
    // written.
    ASSERT_TRUE(p->AddStyleRef(&listed));
    const auto records = RecordsWithoutSerials(boardtest::RecordBytes(*p));
    p->ClearStyleRefs();
    // The records up to the end of the third style list, then nothing.
    test::MemoryRecordStream cut;
    ASSERT_TRUE(cut.OpenWrite());
    int32_t listsEnded = 0;
    bool stylesListed = false;
    for (const std::vector<uint8_t>& record : records) {
        stylesListed = stylesListed || record[0] == PadViaStyle::kPadStyleRecord;
        cut.BeginRecord(record[0]);
        // Starts at 1 because index 0 holds the type, which BeginRecord has already written.
        for (size_t i = 1; i < record.size(); ++i) {
            cut.PutByte(record[i]);
        }
        cut.EndRecord();
        // Each style list is closed by a record of type 0, so the third such record marks the end
        // of the last list. It is still copied before the loop stops.
        if (record[0] == 0 && ++listsEnded == 3) {
            break;
        }
    }
    // Makes sure the style really is in the shortened data; without it the read would fail with no
    // style to give back, and the test would show nothing.
    ASSERT_TRUE(stylesListed);
    ASSERT_EQ(listsEnded, 3);
    ASSERT_TRUE(cut.Close());
    Pattern back;
    EXPECT_FALSE(boardtest::ReadBack(cut.Bytes(), back));
}

TEST_F(PatternTest, RecordsWithoutCurrentGraphicsOrWithBadOrientationFail) {
    auto p = board.MakePattern();
    p->SetOrientationGraphics(1, p->GetCurrentGraphicsName(), true);
    const auto good = boardtest::RecordBytes(*p);
    {
        Pattern back;
        // The unchanged bytes must read back first, so that the failure further down can only be
        // due to the altered code.
        ASSERT_TRUE(boardtest::ReadBack(good, back));
        EXPECT_EQ(back.GetOrientationEntry(1), p->GetCurrentGraphicsName());
    }
    // The orientation code 1 stored as 8.
    std::vector<uint8_t> badCode = good;
    const std::string name = p->GetCurrentGraphicsName();
    // Finds the entry by its bytes: the record type, two bytes that are not checked, the code 1
    // with its low byte first, then the first letter of the graphics name. The bound i + 5 keeps
    // the last of these inside the data.
    for (size_t i = 0; i + 5 < badCode.size(); ++i) {
        if (badCode[i] == Pattern::kOrientationRecord && badCode[i + 3] == 1 &&
            badCode[i + 4] == 0 && badCode[i + 5] == static_cast<uint8_t>(name[0])) {
            // Codes run from 0 to 7, four turns on each of two sides, so 8 is the first one out of
            // range.
            badCode[i + 3] = 8;
        }
    }
    // If the search found nothing, the bytes would still be good and the next check would mislead.
    ASSERT_NE(badCode, good);
    Pattern eight;
    EXPECT_FALSE(boardtest::ReadBack(badCode, eight));

    // A current graphics name that no graphics bears.
    Pattern orphan(1);
    // Removing the current graphics after another was added leaves the pattern with a current name
    // that matches none of its graphics. RemoveGraphics hands the removed object to the caller,
    // hence the delete.
    orphan.EnsureCurrentGraphics();
    auto* other = new PatternGraphics();
    other->SetName("OTHER");
    orphan.AddGraphics(other);
    delete orphan.RemoveGraphics(orphan.GetCurrentGraphicsName());
    ASSERT_EQ(orphan.GetCurrentGraphics(), nullptr);
    Pattern back;
    // Such a pattern can still be written; it is the reader that refuses it.
    EXPECT_FALSE(boardtest::ReadBack(boardtest::RecordBytes(orphan), back));
}

// Writes the older record 17 of one pad, a designator-less pattern with an invisible
// attribute at (5000, 5000).
std::vector<uint8_t> OldPattern(uint16_t padStyle, bool withRefDes) {
    // The sequence is put together by hand because a pattern writes itself as record 151. The
    // order matters, since the reader takes the parts one after another and needs an end record
    // after each list, even an empty one.
    return boardtest::Records([&](FileObj& s) {
        s.BeginRecord(Pattern::kOldRecordType);
        s.PutString("OLD");
        s.PutInt16(0);
        s.PutInt16(0);
        s.EndRecord();
        AppPoint().Write(&s);
        Pattern base;
        // The qualified call writes only the base part; an ordinary call would write the whole
        // pattern in its present form.
        base.DrawObj::Write(&s);
        s.WriteEndRecord();
        PadVia pad(ObjKind::kPad, padStyle, AppPoint(), 1);
        pad.Write(&s);
        s.WriteEndRecord();
        s.WriteEndRecord();
        AttrMgr attrs;
        auto* hidden = new Attr(0);
        hidden->SetName("Note");
        hidden->SetValue("n");
        hidden->SetLocation(AppPoint(5000, 5000));
        hidden->SetVisibility(DrawObj::kHidden);
        attrs.Add(hidden);
        if (withRefDes) {
            auto* refDes = new Attr(0);
            // The name comes from the string resource with the designator's id, so that the
            // pattern finds this attribute when asked by id.
            refDes->SetName(LoadResString(14526).c_str());
            refDes->SetValue("R9");
            // Layer 21 is used nowhere else here, so finding the type attribute on it shows that
            // it was taken from the designator.
            refDes->SetLayer(21);
            refDes->SetVisibility(DrawObj::kHidden);
            attrs.Add(refDes);
        }
        attrs.Write(&s);
        s.WriteEndRecord();
    });
}

TEST_F(PatternTest, OlderRecordGainsTypeAttributeAndOldFilesMoveHiddenAttributes) {
    FileHeader header;
    // The two headers in this test differ only in the version text. It is set on the design before
    // the read, because that is where the reader looks for the version of the file.
    header.SetFields(1, "Brasca", "11.9", 3, "1/1/99");
    board.design.SetFileHeader(header);
    Pattern old;
    ASSERT_TRUE(boardtest::ReadBack(OldPattern(board.pad->GetIndex(), true), old));
    // Read from an 11.9 file, the hidden attribute moves from (5000, 5000) to the origin; the 12.0
    // file below leaves it in place.
    EXPECT_EQ(old.FindAttr("Note")->GetLocation(), AppPoint(0, 0));
    const Attr* type = old.GetAttrById(Pattern::Attr14527);
    ASSERT_NE(type, nullptr);
    // The record has no type attribute, so the reader makes a hidden one and takes its value from
    // the pattern name.
    EXPECT_EQ(type->GetValue(), "OLD");
    EXPECT_EQ(type->GetVisibility(), DrawObj::kHidden);
    EXPECT_EQ(type->GetLayer(), 21);
    // The reference point it lacked.
    EXPECT_EQ(old.Items().back()->GetKind(), ObjKind::kRefPoint);

    header.SetFields(1, "Brasca", "12.0", 3, "1/1/99");
    board.design.SetFileHeader(header);
    Pattern current;
    // Without a designator attribute the type attribute goes on Top Silk.
    ASSERT_TRUE(boardtest::ReadBack(OldPattern(board.pad->GetIndex(), false), current));
    EXPECT_EQ(current.FindAttr("Note")->GetLocation(), AppPoint(5000, 5000));
    EXPECT_EQ(current.GetAttrById(Pattern::Attr14527)->GetLayer(), Pattern::kTopSilk);
}

TEST_F(PatternTest, NamesOfThirtyCharactersComeBackWhole) {
    const std::string longName(30, 'R');
    auto p = board.MakePattern(1, longName.c_str());
    EXPECT_EQ(p->GetNameString(), longName);
    EXPECT_TRUE(p->SetPatternName(std::string(30, 'p').c_str()));
    EXPECT_FALSE(p->SetPatternName(std::string(31, 'p').c_str()));
    // The refused name of 31 characters has left the earlier one of 30 untouched.
    EXPECT_EQ(p->GetPatternNameString(), std::string(30, 'p'));
    // An empty value reads back as no value at all, not as an empty string.
    p->SetValueAttr("");
    EXPECT_FALSE(p->GetValueAttr().has_value());
}

TEST_F(PatternTest, OrientationCodesFollowTheBoardOffset) {
    EXPECT_EQ(Pattern::OrientationCode(0, false), 0);
    // The three quarter turns in 2700 give 3, and the flipped side adds 4, which makes 7. An angle
    // that is no whole number of quarter turns, such as 450, gives -1.
    EXPECT_EQ(Pattern::OrientationCode(2700, true), 7);
    EXPECT_EQ(Pattern::OrientationCode(450, false), -1);
    board.design.orientationOffset = 1;
    // The offset counts backwards on the flipped side: 0 - 1 wraps round to 3, and 3 + 4 = 7.
    // Unflipped it counts forwards, from 0 to 1.
    EXPECT_EQ(Pattern::OrientationCode(0, true), 7);
    EXPECT_EQ(Pattern::OrientationCode(0, false), 1);
}

TEST_F(PatternTest, TurnsOfFlippedPatternsCountBackwards) {
    auto p = board.MakePattern();
    p->Flip(nullptr, 0);
    ASSERT_TRUE(p->Rotate(900, nullptr, 0));
    // A flipped pattern turns the other way: 0 - 900 wraps round to 2700.
    EXPECT_EQ(p->GetRotation(), 2700);
    // Sets the stored angle alone, without turning any parts, to give the next step a known start:
    // 900 - 900 = 0.
    p->SetRotationField(900);
    p->Rotate90(nullptr, 0);
    EXPECT_EQ(p->GetRotation(), 0);
    // Any value other than 0 counts as flipped, so flipping from 2 must give 0.
    p->SetFlipped(2);
    p->Flip(nullptr, 0);
    EXPECT_EQ(p->GetFlipped(), 0);
}

TEST_F(PatternTest, RotationSwitchesToTheOrientationGraphics) {
    auto p = board.MakePattern();
    const std::string a = p->GetCurrentGraphicsName();
    PatternGraphics* b = p->GetCurrentGraphics()->Clone();
    b->SetName("B");
    b->ToLocal(0, 0, p->GetOrigin());
    p->AddGraphics(b);
    p->SetOrientationGraphics(0, a, true);
    p->SetOrientationGraphics(1, "B", true);
    // The entries have no effect on turning until they are enabled.
    p->SetOrientationGraphicsEnabled(1);
    p->GetCurrentGraphics()->Pads()[0]->SetNetIndex(4);
    // The turn to 900 gives orientation code 1, whose entry names B. B is in the library frame and
    // must be turned as it is brought in: its second pad goes from (100, 0) to (0, 100) mil.
    ASSERT_TRUE(p->Rotate(900, nullptr, 0));
    EXPECT_EQ(p->GetCurrentGraphicsName(), "B");
    EXPECT_EQ(p->GetRotation(), 900);
    // B is placed and turned; the nets came along and left A.
    EXPECT_EQ(b->Pads()[1]->location, AppPoint(0, Mil(100)));
    EXPECT_EQ(b->Pads()[0]->GetNetIndex(), 4);
    EXPECT_EQ(p->FindGraphics(a)->Pads()[0]->GetNetIndex(), 0);
}

TEST_F(PatternTest, OrientationEntriesAndTheOriginalNameFollowCopies) {
    auto p = board.MakePattern();
    const std::string a = p->GetCurrentGraphicsName();
    PatternGraphics* b = p->GetCurrentGraphics()->Clone();
    b->SetName("B");
    ASSERT_TRUE(p->AddGraphics(b));
    ASSERT_TRUE(p->SetOrientationGraphics(0, a, true));
    ASSERT_TRUE(p->SetOrientationGraphics(3, "B", true));
    p->SetOriginalName("SOIC8");
    std::unique_ptr<Pattern> copy(static_cast<Pattern*>(p->Clone()));
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(Pattern::OrientationEntriesMatch(*p, *copy));
    EXPECT_EQ(copy->GetOriginalName(), "SOIC8");
    // Removing B drops the entry naming it, in the pattern only: the copy keeps its own.
    delete p->RemoveGraphics("B");
    // With the entry gone, a lookup for code 3 falls back to the default graphics, while the entry
    // for code 0, which names another graphics, is kept.
    EXPECT_EQ(p->GetOrientationEntry(3), "");
    EXPECT_EQ(p->GetOrientationGraphicsName(3), p->GetDefaultGraphicsName());
    EXPECT_EQ(p->GetOrientationEntry(0), a);
    EXPECT_EQ(copy->GetOrientationEntry(3), "B");
    EXPECT_FALSE(Pattern::OrientationEntriesMatch(*p, *copy));
    // Removing the default graphics by the pattern's own default name drops it and the
    // entries naming it.
    p->SetDefaultGraphicsName(a);
    // The name passed in is the one this removal clears, so the entries naming that graphics have
    // to be found even if the argument refers to the pattern's own field.
    delete p->RemoveGraphics(p->GetDefaultGraphicsName());
    EXPECT_EQ(p->FindGraphics(a), nullptr);
    EXPECT_TRUE(p->GetDefaultGraphicsName().empty());
    EXPECT_TRUE(p->OrientationEntries().empty());
    // A pattern that never had entries answers the default graphics and has none to remove.
    Pattern plain(1);
    // Removing an entry that was never set does nothing, and it must not create an entry on the
    // way.
    plain.RemoveOrientationEntry(3);
    EXPECT_TRUE(plain.OrientationEntries().empty());
    EXPECT_EQ(plain.GetOrientationGraphicsName(3), plain.GetDefaultGraphicsName());
    EXPECT_TRUE(plain.PadStyleRefs().empty());
    EXPECT_TRUE(plain.GetOriginalName().empty());
    // Copying such a pattern over one with an original name leaves the target none.
    ASSERT_TRUE(plain.CopyTo(*copy));
    EXPECT_TRUE(copy->GetOriginalName().empty());
}

TEST_F(PatternTest, TemplateValuesSelectByWildcards) {
    struct Case {
        const char* pattern;
        const char* value;
        bool selected;
    };
    // A question mark stands for exactly one character and a star for a run of them, and case is
    // ignored. "10?" therefore needs three characters and passes over "1K".
    const Case cases[] = {{"10?", "10K", true}, {"10?", "10k", true}, {"10?", "1K", false},
                          {"1*", "1K5", true},  {"1*", "2K", false},  {"10k", "10K", true}};
    for (const Case& c : cases) {
        auto p = board.MakePattern();
        p->SetValueAttr(c.value);
        Pattern prototype(1);
        prototype.EnsureCurrentGraphics();
        prototype.SetFixed(0xFF);
        prototype.SetValueAttr(c.pattern);
        p->SelectIfMatching(&prototype);
        EXPECT_EQ(p->IsSelected(), c.selected) << c.pattern << " " << c.value;
    }
}

TEST_F(PatternTest, FlippedUnturnedPatternsCompareWithoutAnInvalidTurn) {
    auto first = board.MakePattern();
    auto second = board.MakePattern();
    first->Flip(nullptr, 0);
    // Put in place after the first flip, so that it counts only asserts raised from the
    // comparisons onwards; an invalid turn would be among them.
    test::AssertRecorder asserts;
    // The flipped one is compared as a copy brought back to the top side.
    EXPECT_TRUE(first->IsSameGeometry(second.get()));
    // Now both are flipped and 500 mil apart. They still compare as equal, because the place on
    // the board is not part of the geometry.
    second->Flip(nullptr, 0);
    second->Translate(AppPoint(Mil(500), 0), 0);
    EXPECT_TRUE(first->IsSameGeometry(second.get()));
    EXPECT_EQ(asserts.Count(), 0u);
}

TEST_F(PatternTest, PadsAnswerPinDesignatorsThroughTheMap) {
    Cmponent* c = board.components.Add("LM3", 3);
    // Pad index 0 is mapped to pin index 2, the third pin, so the first pad answers "A3" and not
    // "A1".
    c->SetPinOfPad(0, 2);
    auto p = board.MakePattern(c->GetIndex());
    char pin[32];
    p->GetPadAt(0)->GetPinDes(pin, sizeof pin);
    EXPECT_STREQ(pin, "A3");
    // The search goes through the same map and ignores case; the second pad was not remapped and
    // is still A2.
    EXPECT_EQ(p->FindPadByPinDes("a2"), p->GetPadAt(1));
    EXPECT_EQ(p->GetComponent(), c);
}

TEST_F(PatternTest, SecondSetIndexesBeyondSixteenBitsAreRefused) {
    auto p = board.MakePattern();
    auto* style = new PadViaStyle(ObjKind::kPadStyle, int16_t{3});
    style->Create("TRAVEL", "TRAVEL", 0, false, 0, 0, true);
    p->AddStyleRef(style);
    {
        // Until it is parked, index 3 names no style of the design: the pads say so.
        test::AssertRecorder unresolved;
        // The pads refer to the style by the pattern's own index, which is what parking has to
        // translate.
        for (PadVia* pad : p->Pads()) {
            pad->SetStyleIndex(3);
        }
        EXPECT_TRUE(unresolved.Raised("Pcb/PadVia"));
    }
    // Parked styles are numbered after the design's own slots, so with n slots style 3 becomes n +
    // 3, and the pads are changed to match. The count is taken before parking, as the base for the
    // expected indexes.
    const int32_t slots = board.design.GetPadStyles().GetCount();
    ASSERT_TRUE(p->PlaceStylesInSecondSets());
    EXPECT_EQ(p->GetPadAt(0)->GetStyleIndex(), slots + 3);
    EXPECT_EQ(board.design.GetFallbackPadStyles().GetByIndex(static_cast<uint16_t>(slots + 3)),
              style);
    EXPECT_TRUE(p->ReleaseSecondSetStyles());

    auto q = board.MakePattern();
    // Any slot count moves the largest index past 16 signed bits.
    auto* far = new PadViaStyle(ObjKind::kPadStyle, int16_t{INT16_MAX});
    far->Create("FAR", "FAR", 0, false, 0, 0, true);
    q->AddStyleRef(far);
    // The pads store a style index in 16 signed bits, so the call must fail and not let the sum
    // wrap to a wrong style.
    EXPECT_FALSE(q->PlaceStylesInSecondSets());
    // Releasing also succeeds after a refused placement.
    EXPECT_TRUE(q->ReleaseSecondSetStyles());
}

using test::RasterWindow;

TEST_F(PatternTest, DrawsTurnedAndFlippedOnTheRaster) {
    RasterWindow window;
    APort port(&window, APort::kKindWindow);
    // 2 mil per pixel over (0, 0)..(400, 400) mil.
    port.SetDeviceWindow(0, 0, 200, 200);
    port.SetWorldWindow(0, 0, Mil(400), Mil(400), false);
    port.isMapped = true;
    // Makes this port and design the current ones for drawing as long as the object lives.
    test::ScopedCurrentContext context{nullptr, &port, &board.design};
    // Turns mils into pixels. Pixel rows count downwards while y grows upwards, hence the
    // subtraction: (150, 300) mil is pixel (75, 50).
    auto at = [&](int32_t xMil, int32_t yMil) { return window.dc->GetPixel(xMil / 2, 200 - yMil / 2); };

    auto p = board.MakePattern();
    p->Translate(AppPoint(Mil(100), Mil(100)), 0);
    p->Rotate(900, nullptr, 0);
    p->Flip(nullptr, 0);
    // Turned, pad 2 lies 100 mil above the origin and the outline line runs upwards at
    // x = 50; the flip about the origin mirrors that line to x = 150.
    EXPECT_EQ(p->GetPadAt(1)->location, AppPoint(Mil(100), Mil(200)));
    // Drawing has to stand between BeginDraw and EndDraw, and the pixels are read only after the
    // latter.
    ASSERT_TRUE(port.BeginDraw());
    p->Draw(0, 0);
    port.EndDraw();
    EXPECT_NE(at(100, 100), 0x000000u) << "pad 1 at the origin";
    EXPECT_NE(at(100, 175), 0x000000u) << "pad 2 above it";
    // The empty spot halfway shows that two separate pads were drawn and not one filled area.
    EXPECT_EQ(at(100, 150), 0x000000u) << "between the pads";
    EXPECT_NE(at(150, 300), 0x000000u) << "the mirrored outline line";
    EXPECT_EQ(at(50, 300), 0x000000u) << "where the unmirrored line would be";
}

}  // namespace
