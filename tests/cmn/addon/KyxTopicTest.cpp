// The common topic and its tables: session walks and their reset, the registry's look-ups, and
// the interface's numbering of object types, units and record fields.
#include <gtest/gtest.h>

#include <set>

#include "cmn/addon/CmnKyxUtils.h"
#include "cmn/addon/KyxFunctionRegistry.h"
#include "cmn/addon/KyxRecords.h"
#include "cmn/database/Design.h"
#include "cmn/util/AString.h"
#include "tests/cmn/addon/AddonTestSupport.h"
#include "tests/support/AssertRecorder.h"
#include "tests/support/ScopedCurrentContext.h"

namespace {

using test::TestKyxTopic;

int32_t Dispatch(KyxTopicObj& topic, const char* name) {
    ParameterBlock arguments;
    ParameterBlock answer;
    return KyxFunctionRegistry::Dispatch(name, topic, arguments, answer);
}

// Every walk of the common topic at its last element, each with one element of its kind; the
// elements are never looked at, since the next call finds the walk at its end.
void StartEveryWalk(TestKyxTopic& topic) {
    auto* object = reinterpret_cast<DrawObj*>(&topic);
    auto start = [](auto& walk, auto element) {
        walk.Start().push_back(element);
        walk.First();
    };
    start(topic.layers_, reinterpret_cast<Layer*>(object));
    start(topic.layerItems_, object);
    start(topic.nets_, reinterpret_cast<Net*>(object));
    start(topic.designAttributes_, reinterpret_cast<Attr*>(object));
    start(topic.selectedItems_, object);
    start(topic.netClasses_, reinterpret_cast<NetClass*>(object));
    start(topic.classToClassRules_, reinterpret_cast<ClassToClassEntry*>(object));
    start(topic.netItems_, object);
    start(topic.netNodes_, object);
    start(topic.componentAttributes_, reinterpret_cast<Attr*>(object));
    start(topic.netAttributes_, reinterpret_cast<Attr*>(object));
    start(topic.netClassAttributes_, reinterpret_cast<Attr*>(object));
    start(topic.classToClassAttributes_, reinterpret_cast<Attr*>(object));
    start(topic.grids_, KyxGridEntry{0, "10 mil"});
}

// The next functions with the answer each gives at the end of its walk.
const std::pair<const char*, int32_t> kNextFunctions[] = {
    {"KYX_TGetNextLayer", 32161},           {"KYX_TGetNextLayerItem", 32163},
    {"KYX_TGetNextNet", 32162},             {"KYX_TGetNextDesignAttribute", 32163},
    {"KYX_TGetNextSelectedItem", 32163},
    {"KYX_TGetNextNetClass", 32164},        {"KYX_TGetNextClassToClass", 32165},
    {"KYX_TGetNextNetNode", 32163},         {"KYX_TGetNextCompAttribute", 32163},
    // A running net-attribute walk asks for its (unused) record first.
    {"KYX_TGetNextNetAttribute", 32258},    {"KYX_TGetNextNetClassAttribute", 32163},
    {"KYX_TGetNextClassToClassAttribute", 32163},
};

TEST(KyxTopicTest, AResetEndsEveryWalkButTheGridWalk) {
    TestKyxTopic topic;
    for (const auto& [name, end] : kNextFunctions) {
        EXPECT_EQ(Dispatch(topic, name), Kyx::kNoWalk) << "before any first: " << name;
    }
    StartEveryWalk(topic);
    topic.SetOpenDesignCount(1);
    for (const auto& [name, end] : kNextFunctions) {
        EXPECT_EQ(Dispatch(topic, name), end) << name;
    }
    StartEveryWalk(topic);
    topic.ResetSession();
    for (const auto& [name, end] : kNextFunctions) {
        EXPECT_EQ(Dispatch(topic, name), Kyx::kNoWalk) << "after the reset: " << name;
    }
    EXPECT_EQ(Dispatch(topic, "KYX_TGetNextGrid"), Kyx::kNoMoreItems);
    EXPECT_EQ(topic.OpenDesignCount(), 0);
}

TEST(KyxTopicTest, ADesignThatClosesEndsTheWalksOverItsObjectsAndTheSessionStaysOpen) {
    TestKyxTopic topic;
    Design walked;
    Design other;
    {
        // A call on the design marks it as the one the walks hold objects of.
        test::ScopedCurrentContext context(nullptr, nullptr, &walked);
        uint8_t answer[64];
        int32_t size = 0;
        const std::vector<uint8_t> none = test::Int32Bytes(0);
        ASSERT_TRUE(topic.Call("KYX_TGetNextNet", none.data(), 4, answer, sizeof answer, &size));
    }
    StartEveryWalk(topic);
    topic.SetOpenDesignCount(1);
    other.OnCloseDocument();
    EXPECT_EQ(Dispatch(topic, "KYX_TGetNextNet"), Kyx::kNoMoreNets);
    StartEveryWalk(topic);
    walked.OnCloseDocument();
    EXPECT_EQ(Dispatch(topic, "KYX_TGetNextNet"), Kyx::kNoWalk);
    EXPECT_EQ(topic.OpenDesignCount(), 1);
}

TEST(KyxTopicTest, ForgottenObjectsLeaveTheWalksWhichGoOnAfterThem) {
    TestKyxTopic topic;
    DrawObj* a = reinterpret_cast<DrawObj*>(0x10);
    DrawObj* b = reinterpret_cast<DrawObj*>(0x20);
    DrawObj* c = reinterpret_cast<DrawObj*>(0x30);
    topic.layerItems_.Start() = {a, b, c};
    EXPECT_EQ(*topic.layerItems_.First(), a);
    topic.ForgetObject(b);
    EXPECT_EQ(*topic.layerItems_.Next(), c);
    EXPECT_EQ(topic.layerItems_.Next(), nullptr);
    EXPECT_FALSE(topic.layerItems_.Running());
}

TEST(KyxTopicTest, TheRegistryIgnoresCaseUnlessTheSwitchSaysAndKeepsTheFirstOfTwoNames) {
    TestKyxTopic topic;
    AString::SetCaseSensitive(false);
    EXPECT_EQ(Dispatch(topic, "kyx_tgetnextnet"), Kyx::kNoWalk);
    AString::SetCaseSensitive(true);
    EXPECT_EQ(Dispatch(topic, "kyx_tgetnextnet"), Kyx::kNotSupported);
    EXPECT_EQ(Dispatch(topic, "KYX_TGetNextNet"), Kyx::kNoWalk);
    AString::ResetSwitches();

    test::AssertRecorder recorder;
    auto second = [](KyxTopicObj&, const ParameterBlock&, ParameterBlock&) { return 7; };
    EXPECT_TRUE(KyxFunctionRegistry::Register("KYX_TGetNextNet", second));
    EXPECT_TRUE(recorder.Raised("cmn/KyxFunctionRegistry"));
    EXPECT_EQ(Dispatch(topic, "KYX_TGetNextNet"), Kyx::kNoWalk);
}

TEST(KyxTopicTest, ObjectKindsMapToTheInterfacesTypes) {
    const std::pair<int32_t, int32_t> mapped[] = {
        {2, 39}, {52, 8}, {73, 8}, {48, 16}, {37, 33}, {34, 33}, {53, 51}, {65, 58},
        {61, 58}, {75, 75}, {3, 3}, {0, -1}, {1, -1}, {72, -1},
    };
    for (const auto& [kind, type] : mapped) {
        EXPECT_EQ(KyxMapObjectType(kind), type) << kind;
    }
    for (int32_t impossible : {10, 76, -1}) {
        test::AssertRecorder recorder;
        EXPECT_EQ(KyxMapObjectType(impossible), -1);
        EXPECT_TRUE(recorder.Raised("cmn/CmnKyxUtils")) << impossible;
    }
}

TEST(KyxTopicTest, UnitCodesMapToTheInterfacesNumbering) {
    const std::pair<int32_t, int32_t> mapped[] = {
        {0, 1}, {1, 4}, {2, 2}, {3, 3}, {4, 5}, {6, 7}, {7, 8}, {51, 52}, {52, 54}, {54, 53}, {99, 54},
    };
    for (const auto& [code, unit] : mapped) {
        EXPECT_EQ(KyxMapUnitCode(code), unit) << code;
    }
    // The display unit, without a configuration mil.
    EXPECT_EQ(KyxMapUnitCode(5), 1);
}

TEST(KyxTopicTest, EveryRecordLayoutHasItsSizeAndFieldsThatNeitherOverlapNorOverrun) {
    const std::pair<KyxRecord, int32_t> sizes[] = {
        {KyxRecord::Arc, 60},         {KyxRecord::Line, 60},          {KyxRecord::Field, 300},
        {KyxRecord::Text, 312},       {KyxRecord::Attribute, 1212},   {KyxRecord::Point, 320},
        {KyxRecord::Table, 312},      {KyxRecord::Metafile, 32},      {KyxRecord::Detail, 804},
        {KyxRecord::Polygon, 40},     {KyxRecord::Net, 116},          {KyxRecord::NetClass, 108},
        {KyxRecord::ClassToClass, 208}, {KyxRecord::GridEntry, 260},  {KyxRecord::TextStyle, 224},
        {KyxRecord::DesignInfo, 856}, {KyxRecord::Layer, 148},        {KyxRecord::OpenRequest, 272},
    };
    for (const auto& [record, size] : sizes) {
        const KyxRecordLayout& layout = KyxLayout(record);
        EXPECT_EQ(layout.size, size) << layout.name;
        int32_t end = 0;
        std::set<std::string> names;
        for (const KyxField& field : layout.fields) {
            EXPECT_GE(field.offset, end) << layout.name << ": " << field.name;
            end = field.offset + field.size;
            EXPECT_TRUE(names.insert(field.name).second) << layout.name << ": " << field.name;
        }
        EXPECT_LE(end, size) << layout.name;
    }
    // A text is cut to leave its terminator; the field after it is untouched.
    const KyxRecordLayout& net = KyxLayout(KyxRecord::Net);
    std::vector<uint8_t> record(116, 0xEE);
    KyxPutText(record, net, "name", std::string(150, 'N'));
    KyxPutInt(record, net, "member count", 3);
    EXPECT_EQ(KyxGetText(record, net, "name"), std::string(99, 'N'));
    EXPECT_EQ(KyxGetInt(record, net, "member count"), 3);
    EXPECT_EQ(record[108], 0xEE);
}

}  // namespace
