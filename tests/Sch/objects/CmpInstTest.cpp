// Component instances: part flags and free parts, renaming with power pins, records and the
// change records of attribute reconciliation.
#include <gtest/gtest.h>

#include "cmn/attributes/Attr.h"
#include "cmn/attributes/AttrMgr.h"
#include "tests/Sch/fixtures/SchScene.h"
#include "tests/support/DesignFileWriter.h"

namespace {

// Component instances are checked in a scene's netlist: part flags, renaming with the temporary
// net nodes of power pins, a record written and read back, and the change records of an attribute
// sync. Changes receives the attribute callbacks and turns each into a line of text, so a case can
// compare its result with one string. Its hooks are installed globally, so the test that sets them
// must put the previous ones back.
class Changes : public SchChangeHooks {
public:
    // Reports recording as on, so that code which asks first still sends its changes here.
    bool IsRecording() override { return true; }
    void RecordAttributeAdded(const char*, const Attr& a, int32_t) override {
        log.push_back("add " + a.GetValue());
    }
    void RecordAttributeModified(const char*, const Attr& a, const char* old, int32_t) override {
        log.push_back("modify " + std::string(old) + ">" + a.GetValue());
    }
    void RecordAttributeDeleted(const char*, const char* name, int32_t) override {
        log.push_back("delete " + std::string(name));
    }
    std::vector<std::string> log;
};

// The component's record written to a stream and read back into `back`.
void ReadBack(CmpInst& written, CmpInst& back) {
    test::MemoryRecordStream stream;
    stream.OpenWrite();
    // A fatal check in a helper leaves just the helper, which is why the callers wrap it in
    // ASSERT_NO_FATAL_FAILURE.
    ASSERT_TRUE(written.Write(&stream));
    stream.Rewind();
    ASSERT_TRUE(stream.ReadRecord(FileObj::kAnyType));
    ASSERT_TRUE(back.Read(&stream));
}

class CmpInstTest : public testing::Test {
protected:
    schtest::Scene scene;
};

TEST_F(CmpInstTest, PartFlagsAndFreeParts) {
    CmpInst& c = scene.netlist.AddComponent(1, "U1", 4, 1, 5);
    // The result tells whether the flag changed: setting a set flag or clearing a clear one
    // returns false.
    EXPECT_TRUE(c.SetPartFlag(3));
    EXPECT_FALSE(c.SetPartFlag(3));
    EXPECT_TRUE(c.ClearPartFlag(3));
    EXPECT_FALSE(c.ClearPartFlag(3));
    // The part asked for is free, so it is returned itself.
    EXPECT_EQ(c.FindFreePart(3, true), 3);
    c.SetPartFlag(3);
    c.SetPartFlag(1);
    // Parts 1 and 3 are taken while 2 and 4 are free; the lower of the free ones is returned.
    EXPECT_EQ(c.FindFreePart(3, true), 2);
    c.SetPartFlag(2);
    c.SetPartFlag(4);
    // With all four parts taken the answer is 0, which is no part number here.
    EXPECT_EQ(c.FindFreePart(3, true), 0);
    // Without a gate equivalence no other part stands in.
    CmpInst& plain = scene.netlist.AddComponent(2, "U2", 2, 1);
    plain.SetPartFlag(1);
    EXPECT_EQ(plain.FindFreePart(1, true), 0);
    // Numbers outside the flags are not in use, in a copy too.
    EXPECT_TRUE(c.IsPartFlagClear(-1));
    EXPECT_TRUE(c.IsPartFlagClear(6000));
    std::unique_ptr<SetObj> clone(c.Clone());
    CmpInst copy;
    ASSERT_TRUE(c.CopyTo(copy));
    EXPECT_FALSE(copy.IsPartFlagClear(4));
    EXPECT_TRUE(copy.HasUsedPart());
    // The highest part number has its flag; a fresh start clears every flag.
    EXPECT_TRUE(copy.SetPartFlag(CmpInst::kMaxPart));
    EXPECT_FALSE(copy.IsPartFlagClear(CmpInst::kMaxPart));
    // Setting the flag in the copy has not touched the original, so the two do not share their
    // flags.
    EXPECT_TRUE(c.IsPartFlagClear(CmpInst::kMaxPart));
    EXPECT_TRUE(copy.ClearPartFlag(CmpInst::kMaxPart));
    EXPECT_FALSE(copy.ClearPartFlag(CmpInst::kMaxPart - 1));
    ASSERT_TRUE(copy.InitPartFlags());
    EXPECT_FALSE(copy.HasUsedPart());
    EXPECT_TRUE(copy.IsPartFlagClear(4));
}

TEST_F(CmpInstTest, RenameMovesPowerPlaceholdersOrRefusesUnchanged) {
    CmpInst& c = scene.netlist.AddComponent(1, "U1", 1, 1);
    auto* power = new CmpPin();
    power->SetDesignator("14");
    power->SetPinName("VCC");
    power->SetPartNumber(0);
    power->SetPinType(CmpInst::kPowerPinType);
    // This 2 is also the number of the net made further down; until that net exists, Rename
    // refuses.
    power->SetSymbolPinNumber(2);
    c.AddPin(power);
    {
        test::AssertRecorder missingNet;
        EXPECT_FALSE(c.Rename("U7"));
        EXPECT_EQ(missingNet.Count(), 1u);
    }
    // The refusal comes before any change, so the old name is still there.
    EXPECT_EQ(c.GetNameString(), "U1");
    auto net = std::make_unique<Net>(2);
    ASSERT_TRUE(net->AddTempNode("U1", "14"));
    // Taken before the move, because the netlist owns the net afterwards and the unique_ptr is
    // empty.
    Net* n = net.get();
    scene.netlist.nets[2] = std::move(net);
    ASSERT_TRUE(c.Rename("U7"));
    EXPECT_EQ(c.GetNameString(), "U7");
    // RemoveTempNode tells whether the node was there: nothing is left under U1 and one is found
    // under U7, so the node was moved and not copied.
    EXPECT_FALSE(n->RemoveTempNode("U1", "14"));
    EXPECT_TRUE(n->RemoveTempNode("U7", "14"));
}

TEST_F(CmpInstTest, RecordsKeepTheOriginalName) {
    CmpInst& c = scene.netlist.AddComponent(1, "R1", 1, 2);
    ASSERT_TRUE(c.SetOriginalName("RES_0603"));
    // 31 characters are too long. The refused call leaves the earlier name in place, as the record
    // read back below shows.
    EXPECT_FALSE(c.SetOriginalName(std::string(31, 'x').c_str()));
    c.SetLongName("resistor");
    CmpInst back;
    ASSERT_NO_FATAL_FAILURE(ReadBack(c, back));
    EXPECT_EQ(back.GetOriginalNameString(), "RES_0603");
    EXPECT_EQ(back.GetNameString(), "R1");
    EXPECT_EQ(back.GetPinCount(), 2);
    EXPECT_EQ(back.GetLongNameString(), "resistor");

    // Without one the record writes it empty, and an empty one read back counts as given.
    CmpInst& bare = scene.netlist.AddComponent(2, "R2", 1, 2);
    EXPECT_FALSE(bare.HasOriginalName());
    CmpInst bareBack;
    ASSERT_NO_FATAL_FAILURE(ReadBack(bare, bareBack));
    EXPECT_TRUE(bareBack.HasOriginalName());
    EXPECT_EQ(bareBack.GetOriginalNameString(), "");
    CmpInst copy;
    ASSERT_TRUE(bareBack.CopyTo(copy));
    EXPECT_TRUE(copy.HasOriginalName());
}

TEST_F(CmpInstTest, ValueChangesAreAdditionsFromThePlaceholderOrEmpty) {
    Changes changes;
    SchChangeHooks* previous = SetSchChangeHooks(&changes);
    CmpInst& c = scene.netlist.AddComponent(1, "R1", 1, 2);
    struct Case {
        const char* before;
        const char* after;
        const char* record;
    };
    // An old value that is the placeholder or empty is recorded as an addition although the
    // attribute already exists; from 10k to 47k it is a modification that names both values.
    const Case cases[] = {{"{Value}", "10k", "add 10k"},
                          {"", "22k", "add 22k"},
                          {"10k", "47k", "modify 10k>47k"}};
    for (const Case& k : cases) {
        AttrMgr* own = c.MakeAttrMgr();
        // The component is shared by all cases, so the attributes of the previous one are removed
        // first.
        own->Clear(true);
        auto* v = new Attr(0);
        v->SetName("Value");
        v->SetValue(k.before);
        own->Add(v);
        AttrMgr source;
        auto* w = new Attr(0);
        w->SetName("Value");
        w->SetValue(k.after);
        source.Add(w);
        // Emptied after the setup, so that the count below covers the sync alone.
        changes.log.clear();
        c.SyncAttributes(source, false);
        ASSERT_EQ(changes.log.size(), 1u);
        EXPECT_EQ(changes.log[0], k.record);
    }
    // The hooks object is local to this test and must not stay installed after it ends.
    SetSchChangeHooks(previous);
}

}  // namespace
