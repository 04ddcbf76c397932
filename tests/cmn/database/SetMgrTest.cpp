#include "cmn/database/SetMgr.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "cmn/database/SetObj.h"
#include "cmn/util/MorvelIterArray.h"
#include "tests/support/AssertRecorder.h"
#include "tests/support/CpuTimer.h"

namespace {

// A member that notes its name when it is deleted.
class Member : public SetObj {
public:
    Member(int16_t index, const char* name, std::vector<std::string>* log = nullptr)
        : SetObj(index), log(log) {
        SetName(name);
    }
    ~Member() override {
        if (log != nullptr) {
            log->push_back(GetNameString());
        }
    }
    std::vector<std::string>* log;
};

// A manager holding the members a, b, c, d, e at indices 0 to 4.
class SetMgrFive : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(mgr.Init(true));
        for (int16_t i = 0; i < 5; ++i) {
            const std::string name(1, static_cast<char>('a' + i));
            ASSERT_TRUE(mgr.Add(new Member(i, name.c_str(), &deleted)));
        }
    }
    std::vector<std::string> deleted;
    SetMgr mgr;
};

TEST(SetMgrHash, SignedByteHashAndBucket) {
    struct Case {
        const char* name;
        int32_t hash;
    };
    const Case cases[] = {
        {"", 0},           {"A", 65}, {"\xC8", -56},  // bytes from 0x80 count as negative
        {"AB", 0x4103},                               // 65 ^ (66 + 65 * 256)
        {"\xFF\x01", 254},                            // -1 ^ (1 + -1 * 256)
    };
    HashTable table(13);
    for (const Case& c : cases) {
        EXPECT_EQ(HashTable::HashName(c.name), c.hash) << c.name;
        const uint32_t magnitude =
            c.hash < 0 ? 0u - static_cast<uint32_t>(c.hash) : static_cast<uint32_t>(c.hash);
        EXPECT_EQ(table.BucketOf(c.name), magnitude % 13) << c.name;
    }
    EXPECT_EQ(HashTable(1).BucketOf("anything"), 0u);
}

TEST(SetMgr, NamesAreCaseSensitiveAndExactDuplicatesRefused) {
    SetMgr mgr;
    ASSERT_TRUE(mgr.Init(true));
    ASSERT_TRUE(mgr.Add(new Member(0, "GND")));
    auto* lower = new Member(1, "gnd");
    EXPECT_TRUE(mgr.Add(lower));
    auto dup = std::make_unique<Member>(2, "GND");
    EXPECT_FALSE(mgr.Add(dup.get()));
    EXPECT_EQ(mgr.GetCount(), 2);
    EXPECT_EQ(mgr.FindByName("gnd"), lower);
    EXPECT_EQ(mgr.IndexOfName("GND"), 0);
    EXPECT_EQ(mgr.IndexOfName("Gnd"), SetMgr::kNoIndex);
    EXPECT_EQ(mgr.GetNameString(1), "gnd");
    char buf[8];
    EXPECT_EQ(mgr.GetName(1, buf, sizeof buf), 3);
    EXPECT_EQ(mgr.GetName(9, buf, sizeof buf), 0);
}

TEST(SetMgr, AddingPastTheEndPadsWithHoles) {
    SetMgr mgr;
    ASSERT_TRUE(mgr.Init(true));
    for (int16_t i = 0; i < 3; ++i) {
        ASSERT_TRUE(mgr.Add(new Member(i, std::to_string(i).c_str())));
    }
    auto* seven = new Member(7, "seven");
    ASSERT_TRUE(mgr.Add(seven));
    EXPECT_EQ(mgr.GetCount(), 8);
    EXPECT_EQ(mgr.CountMembers(), 4);
    EXPECT_EQ(mgr.MemberCount(), 4);
    EXPECT_EQ(mgr.GetByIndex(7), seven);
    EXPECT_EQ(mgr.GetByIndex(5), nullptr);
    EXPECT_EQ(mgr.FindFreeIndex(), 3);
    // The hole at 3 can be filled in place.
    ASSERT_TRUE(mgr.Add(new Member(3, "three")));
    EXPECT_EQ(mgr.FindFreeIndex(), 4);
    EXPECT_EQ(mgr.GetCount(), 8);
}

TEST_F(SetMgrFive, DeleteLeavesAHoleAndOthersKeepTheirIndices) {
    EXPECT_TRUE(mgr.DeleteByName("c"));
    EXPECT_EQ(deleted, std::vector<std::string>{"c"});
    EXPECT_EQ(mgr.GetCount(), 5);
    EXPECT_EQ(mgr.CountMembers(), 4);
    EXPECT_EQ(mgr.MemberCount(), 4);
    EXPECT_EQ(mgr.FindFreeIndex(), 2);
    EXPECT_EQ(mgr.FindByName("c"), nullptr);
    EXPECT_EQ(mgr.IndexOfName("d"), 3);
    EXPECT_EQ(mgr.GetByIndex(4)->GetNameString(), "e");
    EXPECT_FALSE(mgr.DeleteByName("c"));

    std::vector<std::string> walked;
    for (SetObj* m = mgr.First(); m != nullptr; m = mgr.Next()) {
        walked.push_back(m->GetNameString());
    }
    EXPECT_EQ(walked, (std::vector<std::string>{"a", "b", "d", "e"}));
    // An iterator of its own sees the hole.
    std::unique_ptr<MorvelIterArray> it(mgr.NewIterator());
    void* item = nullptr;
    int32_t holes = 0;
    for (bool ok = it->First(&item); ok; ok = it->Next(&item)) {
        holes += item == nullptr;
    }
    EXPECT_EQ(holes, 1);
}

TEST_F(SetMgrFive, RemoveAtHandsTheMemberOver) {
    std::unique_ptr<SetObj> b(mgr.RemoveAt(1));
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->GetNameString(), "b");
    EXPECT_EQ(mgr.FindByName("b"), nullptr);
    EXPECT_EQ(mgr.RemoveAt(1), nullptr);
    EXPECT_TRUE(deleted.empty());
    EXPECT_EQ(mgr.MemberCount(), 4);
    // Its name is free again.
    EXPECT_TRUE(mgr.Add(new Member(1, "b")));
    EXPECT_EQ(mgr.MemberCount(), 5);
}

TEST_F(SetMgrFive, ClearKeepingSlotZeroDeletesFromTheTop) {
    EXPECT_TRUE(mgr.Clear(true));
    EXPECT_EQ(deleted, (std::vector<std::string>{"e", "d", "c", "b"}));
    EXPECT_EQ(mgr.GetCount(), 1);
    EXPECT_EQ(mgr.MemberCount(), 1);
    EXPECT_EQ(mgr.FindByName("a"), mgr.GetByIndex(0));
    EXPECT_EQ(mgr.FindByName("b"), nullptr);
    EXPECT_TRUE(mgr.Clear(false));
    EXPECT_EQ(mgr.GetCount(), 0);
    EXPECT_EQ(mgr.MemberCount(), 0);
    EXPECT_FALSE(mgr.Clear(false));
}

TEST(SetMgr, ReservedIndexZeroKeepsAPlaceholder) {
    SetMgr mgr;
    ASSERT_TRUE(mgr.InitWithBuckets(23, false));
    EXPECT_EQ(mgr.GetCount(), 1);
    EXPECT_EQ(mgr.FindFreeIndex(), 1);
    ASSERT_TRUE(mgr.Add(new Member(1, "class1")));
    ASSERT_TRUE(mgr.Add(new Member(2, "class2")));
    EXPECT_TRUE(mgr.Clear(false));
    EXPECT_EQ(mgr.GetCount(), 1);
    EXPECT_EQ(mgr.CountMembers(), 0);
    EXPECT_EQ(mgr.FindFreeIndex(), 1);

    // A reader asks before it adds.
    EXPECT_FALSE(mgr.TakesIndex(0));
    EXPECT_TRUE(mgr.TakesIndex(1));
    test::AssertRecorder rec;
    Member zero(0, "zero");
    EXPECT_FALSE(mgr.Add(&zero));
    EXPECT_EQ(mgr.GetByIndex(0), nullptr);
    EXPECT_TRUE(rec.Raised("cmn/SetMgr"));
}

TEST_F(SetMgrFive, ConsistencyFailuresAreReportedAndRefused) {
    // The indices a reader is told not to add, and those it may: a hole, past the end.
    for (const int32_t taken : {0, 2, 4, -3}) {
        EXPECT_FALSE(mgr.TakesIndex(taken)) << taken;
    }
    EXPECT_TRUE(mgr.TakesIndex(5));
    EXPECT_TRUE(mgr.TakesIndex(900));
    delete mgr.RemoveAt(3);
    EXPECT_TRUE(mgr.TakesIndex(3));
    EXPECT_TRUE(mgr.Add(new Member(3, "d", &deleted)));
    test::AssertRecorder rec;
    Member taken(2, "new");
    EXPECT_FALSE(mgr.Add(&taken));
    Member negative(-3, "neg");
    EXPECT_FALSE(mgr.Add(&negative));
    EXPECT_FALSE(mgr.Add(nullptr));
    EXPECT_FALSE(mgr.InitWithBuckets(13, true));
    EXPECT_EQ(rec.Count(), 4u);
    EXPECT_TRUE(rec.Raised("cmn/SetMgr"));
    EXPECT_EQ(mgr.CountMembers(), 5);

    // A member whose own index differs from its slot is still returned.
    rec.Clear();
    mgr.GetByIndex(3)->SetIndex(9);
    EXPECT_EQ(mgr.GetByIndex(3)->GetNameString(), "d");
    EXPECT_TRUE(rec.Raised("cmn/SetMgr"));
    mgr.GetByIndex(3)->SetIndex(3);
}

TEST(SetMgr, UninitialisedManagerAnswersEmpty) {
    SetMgr mgr;
    EXPECT_EQ(mgr.GetCount(), 0);
    EXPECT_EQ(mgr.FindFreeIndex(), SetMgr::kNoIndex);
    EXPECT_EQ(mgr.GetByIndex(0), nullptr);
    EXPECT_EQ(mgr.FindByName("x"), nullptr);
    EXPECT_EQ(mgr.First(), nullptr);
    EXPECT_EQ(mgr.NewIterator(), nullptr);
}

// Names that share their hash, and numbered names whose hashes share their low bits, are each
// found under their own index while the table grows past them, and a deleted one is gone
// without hiding the others of its hash.
TEST(SetMgr, NamesOfOneHashAndNumberedNamesStayFoundAsTheTableGrows) {
    std::vector<std::string> names;
    for (int32_t height = 100; height < 400; height += 10) {
        names.push_back("T:H" + std::to_string(height) + "W" + std::to_string(height / 10));
    }
    ASSERT_EQ(HashTable::HashName(names[0].c_str()), HashTable::HashName(names[1].c_str()));
    for (int32_t i = 0; i < 3000; ++i) {
        char name[16];
        std::snprintf(name, sizeof name, "XN0000%04d", static_cast<int>(i));
        names.emplace_back(name);
    }
    SetMgr mgr;
    ASSERT_TRUE(mgr.Init(false));
    for (size_t i = 0; i < names.size(); ++i) {
        ASSERT_TRUE(mgr.Add(new Member(static_cast<int16_t>(i + 1), names[i].c_str())));
    }
    for (size_t i = 0; i < names.size(); ++i) {
        ASSERT_EQ(mgr.IndexOfName(names[i].c_str()), i + 1) << names[i];
    }
    const auto twin =
        std::make_unique<Member>(static_cast<int16_t>(names.size() + 1), names[1].c_str());
    EXPECT_FALSE(mgr.Add(twin.get()));
    ASSERT_TRUE(mgr.DeleteByName(names[1].c_str()));
    EXPECT_EQ(mgr.IndexOfName(names[1].c_str()), SetMgr::kNoIndex);
    EXPECT_EQ(mgr.IndexOfName(names[0].c_str()), 1);
    EXPECT_EQ(mgr.IndexOfName(names[2].c_str()), 3);
}

// Members entered under one name are found in the order they came: across growths, after the
// first is taken out, and when a later one reuses the room the first left.
TEST(SetMgrHash, EqualNamesAnswerInTheOrderTheyCameThroughGrowthAndRemoval) {
    HashTable table(3);
    std::vector<std::unique_ptr<Member>> members;
    auto enter = [&](const std::string& name) {
        members.push_back(std::make_unique<Member>(0, name.c_str()));
        EXPECT_TRUE(table.Insert(members.back().get(), name.c_str()));
        return members.back().get();
    };
    auto fill = [&](int32_t count) {
        for (int32_t i = 0; i < count; ++i) {
            enter("F" + std::to_string(members.size()));
        }
    };
    Member* first = enter("DUP");
    fill(40);
    Member* second = enter("DUP");
    fill(40);
    EXPECT_EQ(table.Find("DUP"), first);
    ASSERT_TRUE(table.Remove(first, "DUP"));
    EXPECT_EQ(table.Find("DUP"), second);
    Member* third = enter("DUP");
    fill(400);
    EXPECT_EQ(table.Find("DUP"), second);
    ASSERT_TRUE(table.Remove(second, "DUP"));
    EXPECT_EQ(table.Find("DUP"), third);
    EXPECT_FALSE(table.Remove(second, "DUP"));

    // One renamed in place is still taken out by identity, and the rest stay found.
    Member* renamed = enter("OLD");
    ASSERT_TRUE(renamed->SetName("NEW"));
    EXPECT_TRUE(table.Remove(renamed, "NEW"));
    EXPECT_EQ(table.Find("OLD"), nullptr);
    for (size_t i = 1; i < members.size(); ++i) {
        const std::string name = members[i]->GetNameString();
        if (name[0] == 'F') {
            ASSERT_EQ(table.Find(name.c_str()), members[i].get()) << name;
        }
    }
    table.RemoveAll();
    EXPECT_FALSE(table.HasBuckets());
    EXPECT_EQ(table.Find("DUP"), nullptr);
}

// Loading a large set once compared every name of one of 13 chains per addition, which made
// loading quadratic in the set's size.
TEST(SetMgr, LoadingAFullSetIntoThirteenBucketsIsNotQuadratic) {
    constexpr int32_t kMembers = 32767;  // every 16-bit index above the reserved 0
    SetMgr mgr;
    ASSERT_TRUE(mgr.Init(false));
    const test::CpuTimer timer;
    for (int32_t i = 1; i <= kMembers; ++i) {
        const std::string name = "NET" + std::to_string(i);
        ASSERT_EQ(mgr.FindFreeIndex(), i);
        ASSERT_TRUE(mgr.Add(new Member(static_cast<int16_t>(i), name.c_str())));
    }
    for (int32_t i = 1; i <= kMembers; ++i) {
        const std::string name = "NET" + std::to_string(i);
        ASSERT_EQ(mgr.IndexOfName(name.c_str()), i);
    }
    EXPECT_LT(timer.Seconds(), 1.5);
}

}  // namespace
