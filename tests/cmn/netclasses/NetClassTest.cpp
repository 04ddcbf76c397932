// Net classes and class-to-class rules: one entry per unordered pair, removals that keep the
// other entries whole, refused names, and the records a damaged file brings.
#include "cmn/netclasses/NtClsMgr.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "cmn/attributes/Attr.h"
#include "cmn/netclasses/NetClass.h"
#include "cmn/netclasses/NetClassHooks.h"
#include "cmn/database/Design.h"
#include "tests/cmn/attributes/AttrFixtures.h"
#include "tests/support/DesignFileWriter.h"
#include "tests/support/ScopedCurrentContext.h"

namespace {

// Nets by index with a name and a class.
class TestNets : public NetClassHooks {
public:
    TestNets() : previous_(SetNetClassHooks(this)) {}
    ~TestNets() override { SetNetClassHooks(previous_); }
    bool HasNet(int32_t net) override { return classOf.count(net) != 0; }
    std::string GetNetName(int32_t net) override { return "NET" + std::to_string(net); }
    int32_t GetNetClassIndex(int32_t net) override { return classOf[net]; }
    void SetNetClassIndex(int32_t net, int32_t cls) override { classOf[net] = cls; }
    std::map<int32_t, int32_t> classOf;

private:
    NetClassHooks* previous_;
};

// Attributes are written and read for a current design with its text styles and attribute
// names.
class NetClassTest : public ::testing::Test {
protected:
    test::AttrScene scene;
    test::ScopedCurrentContext context{nullptr, nullptr, &scene.design};
};

NetClass* AddClass(NetClassMgr& mgr, const char* name) {
    auto cls = std::make_unique<NetClass>(static_cast<int16_t>(mgr.FindFreeIndex()));
    EXPECT_TRUE(cls->SetName(name));
    EXPECT_TRUE(mgr.Add(cls.get()));
    return cls.release();
}

std::unique_ptr<AttrMgr> Rules(const char* value) {
    auto attrs = std::make_unique<AttrMgr>();
    auto attr = std::make_unique<Attr>(MorvelText::kNoStyle);
    attr->SetName("Gap");
    attr->SetValue(value);
    attrs->Add(attr.release());
    return attrs;
}

TEST_F(NetClassTest, OneEntryPerUnorderedPairAndRemovalsKeepTheRest) {
    NetClassMgr mgr;
    NetClass* a = AddClass(mgr, "power");
    NetClass* b = AddClass(mgr, "Clock");
    NetClass* c = AddClass(mgr, "DATA");
    EXPECT_EQ(mgr.FindClass("Power"), a);
    EXPECT_EQ(a->GetNameString(), "POWER");
    ASSERT_TRUE(mgr.AddClassToClassRule(a, b, *Rules("10")));
    EXPECT_FALSE(mgr.AddClassToClassRule(b, a, *Rules("20")));
    ASSERT_NE(mgr.GetClassToClassAttrs(b->GetIndex(), a->GetIndex()), nullptr);
    EXPECT_EQ(mgr.GetClassToClassAttrsByName("clock", "power")->First()->GetValue(), "10");
    ASSERT_TRUE(mgr.AddClassToClassRule(a, a, *Rules("11")));
    EXPECT_EQ(mgr.GetClassToClassEntry(a->GetIndex(), a->GetIndex())->lowerClass, a->GetIndex());
    ASSERT_TRUE(mgr.AddClassToClassRule(b, c, *Rules("12")));
    ASSERT_TRUE(mgr.AddClassToClassRule(a, c, *Rules("13")));
    ASSERT_TRUE(mgr.AddClassToClassRule(c, c, *Rules("14")));
    // Removing power takes its three entries; the last entry keeps its own rules as it moves.
    std::unique_ptr<NetClass> removed(mgr.RemoveClass(a->GetIndex()));
    EXPECT_EQ(removed.get(), a);
    ASSERT_EQ(mgr.GetClassToClassEntries().size(), 2U);
    EXPECT_EQ(mgr.GetClassToClassAttrs(b->GetIndex(), c->GetIndex())->First()->GetValue(), "12");
    EXPECT_EQ(mgr.GetClassToClassAttrs(c->GetIndex(), c->GetIndex())->First()->GetValue(), "14");
    EXPECT_FALSE(mgr.IsClassInClassToClassRule(a->GetIndex()));
    EXPECT_EQ(mgr.FindClass("POWER"), nullptr);
}

TEST_F(NetClassTest, RefusedNamesLeaveTheClassAsItWas) {
    NetClassMgr mgr;
    NetClass* a = AddClass(mgr, "A");
    AddClass(mgr, "B");
    EXPECT_FALSE(mgr.Rename(a, "b"));
    EXPECT_EQ(a->GetNameString(), "A");
    EXPECT_EQ(mgr.FindClass("a"), a);
    EXPECT_FALSE(mgr.Rename(a, std::string(31, 'X').c_str()));
    EXPECT_EQ(mgr.FindClass("A"), a);
    EXPECT_TRUE(mgr.Rename(a, std::string(30, 'x').c_str()));
    EXPECT_EQ(mgr.FindClass(std::string(30, 'X')), a);
}

TEST_F(NetClassTest, NetsJoinAndLeaveTheirClass) {
    TestNets nets;
    nets.classOf = {{1, 0}, {2, 0}, {3, 0}};
    NetClassMgr mgr;
    NetClass* a = AddClass(mgr, "A");
    a->AddNet(1);
    a->AddNet(2);
    a->AddNet(3);
    EXPECT_EQ(nets.classOf[2], a->GetIndex());
    EXPECT_TRUE(a->HasNet("net2"));
    a->RemoveNet(1);
    EXPECT_EQ(a->GetNets(), (std::vector<int16_t>{3, 2}));  // the last entry fills the gap
    EXPECT_EQ(nets.classOf[1], a->GetIndex());              // the caller resets it
    std::unique_ptr<NetClass> removed(mgr.RemoveClass(a->GetIndex()));
    EXPECT_EQ(nets.classOf[2], 0);
}

std::vector<uint8_t> ClassRecords(int16_t count, std::vector<int16_t> nets) {
    test::MemoryRecordStream stream;
    EXPECT_TRUE(stream.OpenWrite());
    stream.BeginRecord(NetClass::kRecordType);
    stream.EndRecord();
    stream.BeginRecord(SetObj::kRecordType);
    stream.PutInt16(1);
    stream.PutString("FAST");
    stream.EndRecord();
    stream.BeginRecord(NetClass::kNetsRecord);
    stream.PutInt16(count);
    for (const int16_t n : nets) {
        stream.PutInt16(n);
    }
    stream.EndRecord();
    AttrMgr().Write(&stream);
    EXPECT_TRUE(stream.Close());
    return stream.Bytes();
}

bool ReadClass(const std::vector<uint8_t>& bytes, NetClass& cls) {
    test::MemoryRecordStream stream;
    return stream.OpenRead(bytes) && stream.ReadRecord(FileObj::kAnyType) && cls.Read(&stream);
}

TEST_F(NetClassTest, ClassRecordsNameNetsThatExistAndCountWhatTheyHold) {
    TestNets nets;
    nets.classOf = {{4, 0}, {5, 0}};
    NetClass good;
    ASSERT_TRUE(ReadClass(ClassRecords(2, {4, 5}), good));
    EXPECT_EQ(good.GetNameString(), "FAST");
    EXPECT_EQ(nets.classOf[5], 1);
    NetClass missing;
    EXPECT_FALSE(ReadClass(ClassRecords(1, {9}), missing));
    NetClass tooMany;
    EXPECT_FALSE(ReadClass(ClassRecords(30000, {4}), tooMany));
    NetClass negative;
    EXPECT_FALSE(ReadClass(ClassRecords(-1, {}), negative));

    test::MemoryRecordStream written;
    ASSERT_TRUE(written.OpenWrite());
    ASSERT_TRUE(good.Write(&written));
    ASSERT_TRUE(written.Close());
    EXPECT_EQ(written.Bytes(), ClassRecords(2, {4, 5}));
}

std::vector<uint8_t> PairRecords(int16_t count, std::vector<std::pair<int16_t, int16_t>> pairs) {
    test::MemoryRecordStream stream;
    EXPECT_TRUE(stream.OpenWrite());
    stream.BeginRecord(NetClassMgr::kCountRecord);
    stream.PutInt16(count);
    stream.EndRecord();
    for (const auto& [a, b] : pairs) {
        stream.BeginRecord(NetClassMgr::kEntryRecord);
        stream.PutInt16(a);
        stream.PutInt16(b);
        stream.EndRecord();
        Rules("9")->Write(&stream);
    }
    EXPECT_TRUE(stream.Close());
    return stream.Bytes();
}

TEST_F(NetClassTest, ClassToClassRecordsNameClassesThatExist) {
    struct Case {
        int16_t count;
        std::vector<std::pair<int16_t, int16_t>> pairs;
        bool reads;
    };
    for (const Case& c :
         {Case{2, {{1, 2}, {2, 2}}, true}, Case{-3, {}, false}, Case{1, {{1, 7}}, false},
          Case{1, {{0, 1}}, false}, Case{1, {{2, 1}}, false}, Case{2, {{1, 2}}, false}}) {
        NetClassMgr mgr;
        AddClass(mgr, "A");
        AddClass(mgr, "B");
        test::MemoryRecordStream stream;
        ASSERT_TRUE(stream.OpenRead(PairRecords(c.count, c.pairs)));
        ASSERT_TRUE(stream.ReadRecord(FileObj::kAnyType));
        EXPECT_EQ(mgr.ReadClassToClass(&stream), c.reads) << c.count;
        if (c.reads) {
            EXPECT_NE(mgr.GetClassToClassAttrs(2, 1), nullptr);
        }
    }
}

}  // namespace
