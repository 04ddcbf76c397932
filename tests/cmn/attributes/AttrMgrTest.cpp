// Attribute lists: the list record, lookups, pattern matching, applying edited lists,
// comparing lists and copies.
#include "cmn/attributes/AttrMgr.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "tests/cmn/attributes/AttrFixtures.h"
#include "tests/support/AssertRecorder.h"
#include "tests/support/DesignFileWriter.h"

namespace {

using test::MakeAttr;

// Exercises AttrMgr, a list that owns its attributes, from its stored record through lookup,
// pattern matching and group edits to comparison and geometry. Naming an attribute consults the
// registry, so the scene that fills it is declared before the list and is destroyed after it.
// Tests fill lists through Add and check contents and order through Values, which flattens a list
// into "name=value" strings.
class AttrMgrTest : public ::testing::Test {
protected:
    // Adds a named attribute with a value; answers it.
    Attr* Add(AttrMgr& list, const char* name, const char* value) {
        // The release passes ownership to the list; the pointer handed back is borrowed and stays
        // good only while the list holds the attribute.
        Attr* attr = MakeAttr(name, value).release();
        list.Add(attr);
        return attr;
    }
    std::vector<std::string> Values(AttrMgr& list) {
        std::vector<std::string> out;
        // First and Next take no position, so the list itself keeps it: calling this in the middle
        // of another walk over the same list would disturb that walk.
        for (Attr* a = list.First(); a != nullptr; a = list.Next()) {
            out.push_back(a->GetName() + "=" + a->GetValue());
        }
        return out;
    }

    test::AttrScene scene;
    AttrMgr list;
};

TEST_F(AttrMgrTest, ListRecordRoundTrips) {
    Add(list, "Clearance", "10mil");
    Attr* user = Add(list, "MyPart", "X1");
    user->SetExtraTexts("formula", "comment");
    user->SetPlacement(AppPoint(100, 200), 900, 5, 1);
    Add(list, "Value", "");
    test::MemoryRecordStream stream;
    ASSERT_TRUE(stream.OpenWrite());
    ASSERT_TRUE(list.Write(&stream));
    AttrMgr empty;
    ASSERT_TRUE(empty.Write(&stream));
    // The third list is an opening record followed directly by a record of type 0x1D, where the
    // end record belongs.
    ASSERT_TRUE(stream.BeginRecord(AttrMgr::kRecordType) && stream.EndRecord());
    ASSERT_TRUE(stream.BeginRecord(0x1D) && stream.EndRecord());
    ASSERT_TRUE(stream.Rewind());

    AttrMgr back;
    // The caller loads the opening record and Read carries on from it, so one ReadRecord comes
    // before each list.
    ASSERT_TRUE(stream.ReadRecord(FileObj::kAnyType));
    ASSERT_TRUE(back.Read(&stream));
    ASSERT_EQ(back.GetCount(), 3);
    Attr* original = list.First();
    // The two walks advance together, the original stepping on at the end of each pass. The count
    // of 3 asserted above keeps it from being null at a comparison.
    for (Attr* read = back.First(); read != nullptr; read = back.Next()) {
        EXPECT_TRUE(read->IsEqual(original)) << read->GetName();
        EXPECT_EQ(read->GetRotation(), original->GetRotation());
        original = list.Next();
    }
    EXPECT_EQ(back.FindByName("MyPart")->GetSecondExtra(), "comment");

    AttrMgr none;
    ASSERT_TRUE(stream.ReadRecord(FileObj::kAnyType));
    ASSERT_TRUE(none.Read(&stream));
    EXPECT_EQ(none.GetCount(), 0);
    // A list that ends with anything but the end record fails.
    ASSERT_TRUE(stream.ReadRecord(FileObj::kAnyType));
    EXPECT_FALSE(none.Read(&stream));
}

// Lists longer than a reading batch come back in their order; a list cut short keeps, in
// order, the attributes read before the cut (the sanitizers see any lost or freed twice).
TEST_F(AttrMgrTest, LongListsReadInOrderAndACutKeepsThoseBefore) {
    constexpr int32_t kCount = 40;
    for (int32_t i = 0; i < kCount; ++i) {
        Add(list, ("Part" + std::to_string(i)).c_str(), std::to_string(i).c_str());
    }
    test::MemoryRecordStream stream;
    ASSERT_TRUE(stream.OpenWrite());
    ASSERT_TRUE(list.Write(&stream));
    const std::vector<uint8_t> good = stream.Bytes();
    const std::vector<std::string> written = Values(list);
    // The first pass is the uncut stream, then the cut shrinks by 61 bytes: 100 gives 39, and 39
    // gives 8, which ends the loop. Cuts of 8 bytes or fewer are not tried, as the opening record
    // has to be readable below.
    for (size_t cut = good.size(); cut > 8; cut = cut > 61 ? cut - 61 : 8) {
        test::MemoryRecordStream r;
        r.OpenReadCut(good, cut);
        AttrMgr back;
        ASSERT_TRUE(r.ReadRecord(FileObj::kAnyType));
        EXPECT_EQ(back.Read(&r), cut == good.size());
        const std::vector<std::string> read = Values(back);
        // This has to be asserted before the comparison, because std::equal with three iterators
        // would run past the end of a shorter written list.
        ASSERT_LE(read.size(), written.size());
        EXPECT_TRUE(std::equal(read.begin(), read.end(), written.begin())) << cut;
        if (cut == good.size()) {
            EXPECT_EQ(read.size(), written.size());
        }
    }
}

TEST_F(AttrMgrTest, LookupsByRegistryIdAndByUserName) {
    Attr* clearance = Add(list, "Clearance", "1");
    Attr* user = Add(list, "MyPart", "2");
    EXPECT_EQ(list.FindByName("CLEARANCE"), clearance);
    EXPECT_EQ(list.FindByName("mypart"), user);
    EXPECT_EQ(list.FindByName("Other"), nullptr);
    EXPECT_EQ(list.FindById(14600), clearance);
    // 14525 is the id that user-defined names share, so it finds MyPart although that name has no
    // registration.
    EXPECT_EQ(list.FindMatching(14525), user);
    // Only the name of the sample counts: its value is empty while the attribute found has "2".
    EXPECT_EQ(list.FindLike(*MakeAttr("myPART", "")), user);
    EXPECT_EQ(list.Remove(clearance), clearance);
    // Remove hands ownership back without freeing, so the attribute is still alive for this second
    // call and must be deleted by the test afterwards.
    EXPECT_EQ(list.Remove(clearance), nullptr);
    delete clearance;
    EXPECT_EQ(list.GetCount(), 1);
}

TEST_F(AttrMgrTest, PatternMatching) {
    Add(list, "Clearance", "AB");
    Add(list, "MyPart", "Resistor");
    struct Case {
        const char* name;
        const char* value;
        bool matches;
    };
    // A '?' takes exactly one character and a '*' any rest, even none: "ab*" matches "AB", and
    // "Resistor" with its 8 letters needs r and seven marks. An empty value asks only that the
    // name be present, so it matches for Clearance and fails for Missing.
    const Case cases[] = {
        {"Clearance", "a?", true},    {"Clearance", "A", false},    {"Clearance", "?", false},
        {"Clearance", "a*", true},    {"Clearance", "ab*", true},   {"Clearance", "abc*", false},
        {"Clearance", "", true},      {"mypart", "res*", true},     {"MyPart", "RESISTOR", true},
        {"MyPart", "r???????", true}, {"MyPart", "r??????", false}, {"Missing", "", false},
    };
    for (const Case& c : cases) {
        AttrMgr pattern;
        Add(pattern, c.name, c.value);
        EXPECT_EQ(list.MatchesPattern(pattern), c.matches) << c.name << " " << c.value;
    }
    AttrMgr emptyPattern;
    // A pattern with no attributes sets no condition, while an empty list fails any pattern that
    // names something.
    EXPECT_TRUE(list.MatchesPattern(emptyPattern));
    AttrMgr pattern;
    Add(pattern, "Clearance", "");
    EXPECT_FALSE(AttrMgr().MatchesPattern(pattern));
}

TEST_F(AttrMgrTest, ApplyingAnEditedGroupList) {
    Add(list, "Clearance", "1");
    Add(list, "MyPart", "keep");
    Add(list, "Value", "old");
    AttrMgr edited;
    Add(edited, "Clearance", "<remove>");
    Add(edited, "MyPart", "<Several>");
    Add(edited, "Value", "NEW");
    Add(edited, "Type", "R");
    Add(edited, "Other", "<Remove>");
    // The flag is cleared so that the check below can only see a change made by ApplyChanges.
    scene.design.SetModifiedFlag(false);
    ASSERT_TRUE(list.ApplyChanges(edited));
    // Clearance goes although its marker is in lower case, MyPart keeps its value under the
    // several-values marker, and Type, new to the list, joins at the end. Other is marked for
    // removal but was never there, so it is not added.
    EXPECT_EQ(Values(list), (std::vector<std::string>{"MyPart=keep", "Value=NEW", "Type=R"}));
    Attr* added = list.FindByName("Type");
    EXPECT_EQ(added->GetVisibility(), 0);
    EXPECT_EQ(added->GetLayer(), 0);
    EXPECT_TRUE(scene.design.IsModified());

    // Without the several-values marker nothing is applied.
    test::ScopedResourceStrings bare{{1, "x"}};
    test::AssertRecorder rec;
    // The replacement strings hold only id 1, so the marker text under 2037 cannot be loaded.
    EXPECT_FALSE(list.ApplyChanges(edited));
    EXPECT_TRUE(rec.Raised("cmn/AttrMgr"));
}

TEST_F(AttrMgrTest, DiffReportsAddedDeletedAndModified) {
    AttrMgr before;
    Add(before, "Clearance", "1");
    Add(before, "MyPart", "a");
    Add(before, "Value", "x");
    AttrMgr after;
    Add(after, "clearance", "1");
    Add(after, "MYPART", "b");
    Add(after, "Type", "t");
    std::vector<std::string> log;
    auto record = [&](const char* what) {
        return [&log, what](Attr* a) { log.push_back(std::string(what) + a->GetName()); };
    };
    AttrMgr::Diff(&before, &after, record("+"), record("-"), record("~"));
    // Names match ignoring case, so "clearance" with the same value is no change. Changed and
    // deleted entries come in the order of the first list, added ones last, and a change is
    // reported with the attribute of the second list, hence "MYPART".
    EXPECT_EQ(log, (std::vector<std::string>{"~MYPART", "-Value", "+Type"}));
    log.clear();
    // A null callback leaves out that kind of difference; the others are still reported.
    AttrMgr::Diff(&before, &after, nullptr, nullptr, record("~"));
    EXPECT_EQ(log, (std::vector<std::string>{"~MYPART"}));
}

TEST_F(AttrMgrTest, CopiesAndGroupOperations) {
    Attr* first = Add(list, "Clearance", "1");
    first->SetLocation(AppPoint(100, 100));
    Add(list, "MyPart", "2");
    std::unique_ptr<AttrMgr> copy(list.Clone());
    ASSERT_NE(copy, nullptr);
    ASSERT_EQ(copy->GetCount(), 2);
    EXPECT_NE(copy->First(), first);
    EXPECT_TRUE(copy->First()->IsEqual(first));
    ASSERT_TRUE(list.TranslateAll(AppPoint(10, 20), 0));
    EXPECT_EQ(first->GetLocation(), AppPoint(110, 120));
    // The clone holds attributes of its own, so moving the originals leaves it where it was.
    EXPECT_EQ(copy->First()->GetLocation(), AppPoint(100, 100));
    const AppPoint centre(0, 0);
    ASSERT_TRUE(list.Rotate90All(&centre, 0));
    // A quarter turn about (0, 0) takes (x, y) to (-y, x), so (110, 120) becomes (-120, 110).
    // Angles are in tenths of a degree, and the flip below negates only x.
    EXPECT_EQ(first->GetLocation(), AppPoint(-120, 110));
    EXPECT_EQ(first->GetRotation(), 900);
    ASSERT_TRUE(list.FlipAll(&centre, 0));
    EXPECT_EQ(first->GetLocation(), AppPoint(120, 110));
}

}  // namespace
