// The add-on channel end to end in one process: attaching, calling, what each refusal answers,
// and a client that goes away.
#include <gtest/gtest.h>

#include "cmn/addon/KyxFunctionRegistry.h"
#include "cmn/addon/MmfObj.h"
#include "gen/ParameterBlock.h"
#include "tests/support/AssertRecorder.h"
#include "tests/cmn/addon/AddonTestSupport.h"

namespace {

using test::AddonChannelTest;
using test::Arguments;
using test::Int32Bytes;
using test::RawClient;

// A test function: echoes every argument, adds 902 = the position of parameter 60, and adds a
// parameter 901 of as many bytes as argument 900 asks for.
int32_t Echo(KyxTopicObj&, const ParameterBlock& arguments, ParameterBlock& answer) {
    for (int32_t position = 0; position < arguments.Count(); ++position) {
        const auto data = arguments.DataAt(position);
        if (arguments.IdAt(position) != 900) {
            answer.Add(arguments.IdAt(position), data.data(), static_cast<int32_t>(data.size()));
        }
    }
    const int32_t sixth = arguments.Find(60);
    answer.Add(902, &sixth, 4);
    int32_t size = 0;
    if (arguments.SizeOf(900) == 4) {
        arguments.GetById(900, &size, 4);
        const std::vector<uint8_t> filler(static_cast<size_t>(size), 0xAB);
        answer.Add(901, filler.data(), size);
    }
    return 0;
}
const bool echoRegistered = KyxFunctionRegistry::Register("KYX_TTestEcho", Echo);

TEST_F(AddonChannelTest, AnAttachFindsTheEndpointInAnyCaseAndACallAnswersInTheBlock) {
    RawClient client;
    Connect(client);
    client.MakeBlock(plat::BlockViewSize(), true, "morvel_kyx");
    const uint32_t before = plat::TickCount();
    ASSERT_EQ(client.Attach(polls_), MmfMgr::kDone);
    // The tick count of the attach stands over the name.
    EXPECT_LE(static_cast<uint32_t>(test::Get32(client.View())) - before, 1000u);

    for (const char* function : {"KYX_TPlaceArc", "KYX_TNoSuchFunction", "KYX_TPlaceLine"}) {
        ASSERT_EQ(client.Call(polls_, function, Arguments({})), MmfMgr::kDone) << function;
        EXPECT_EQ(client.AnswerParameters(), (std::vector<std::pair<int32_t, int32_t>>{{53, 4}}))
            << function;
        EXPECT_EQ(client.Result(), Kyx::kNotSupported) << function;
    }
    EXPECT_EQ(client.Request(polls_, plat::kAddonDetach, client.Handle()), MmfMgr::kDone);
    EXPECT_EQ(client.Call(polls_, "KYX_TPlaceArc", Arguments({})), MmfMgr::kNotAttached);
}

TEST_F(AddonChannelTest, EachRequestThatCannotBeServedAnswersItsStatus) {
    RawClient client;
    Connect(client);
    client.MakeBlock(plat::BlockViewSize(), true);
    EXPECT_EQ(client.Call(polls_, "KYX_TPlaceArc", Arguments({})), MmfMgr::kNotAttached);
    EXPECT_EQ(client.Request(polls_, 3, client.Handle()), MmfMgr::kBadOperation);
    EXPECT_EQ(client.Request(polls_, plat::kAddonAttach, client.Handle()), MmfMgr::kNoHandle);
    const uint8_t stranger[5] = {'H', 'E', 'L', 'L', 'O'};
    EXPECT_EQ(client.Send(polls_, stranger), MmfMgr::kBadOperation);

    const struct {
        const char* what;
        size_t size;
        bool sealed;
        const char* name;
        int64_t status;
    } refused[] = {
        {"a block under 64 KiB", plat::BlockViewSize() - 1, true, "MORVEL_KYX", MmfMgr::kMapFailed},
        {"an unsealed block", plat::BlockViewSize(), false, "MORVEL_KYX", MmfMgr::kMapFailed},
        {"an unknown endpoint", plat::BlockViewSize(), true, "SOMEONE_ELSE", MmfMgr::kNoEndpoint},
    };
    for (const auto& refusal : refused) {
        client.MakeBlock(refusal.size, refusal.sealed, refusal.name);
        EXPECT_EQ(client.Attach(polls_), refusal.status) << refusal.what;
    }
    // The unknown endpoint's descriptor is closed; those that could not be mapped stay with
    // the connection until it goes.
    EXPECT_EQ(plat::OpenBlockHandleCount(), 2u);
    client.Disconnect();
    polls_.PollOnce(100);
    EXPECT_EQ(plat::OpenBlockHandleCount(), 0u);
}

TEST_F(AddonChannelTest, TheSameBlockAgainIs108ASecondClient109AndAfterACancelItTakesOver) {
    RawClient first;
    RawClient second;
    Connect(first);
    Connect(second);
    first.MakeBlock(plat::BlockViewSize(), true);
    second.MakeBlock(plat::BlockViewSize(), true);
    ASSERT_EQ(first.Attach(polls_), MmfMgr::kDone);
    // Attached again without the name (the tick count stands there), then with it.
    EXPECT_EQ(first.Attach(polls_), MmfMgr::kNoEndpoint);
    first.WriteName("MORVEL_KYX");
    EXPECT_EQ(first.Attach(polls_), MmfMgr::kAttachedAlready);
    EXPECT_EQ(first.Call(polls_, "KYX_TPlaceArc", Arguments({})), MmfMgr::kDone);
    EXPECT_EQ(second.Attach(polls_), MmfMgr::kBusy);
    // The first client's block is out of the second one's reach.
    EXPECT_EQ(second.Request(polls_, plat::kAddonCall, first.Handle()), MmfMgr::kNotAttached);

    topic_.Cancel();
    ASSERT_EQ(second.Attach(polls_), MmfMgr::kDone);
    EXPECT_EQ(first.Call(polls_, "KYX_TPlaceArc", Arguments({})), MmfMgr::kNotAttached);
    // The take-over started afresh: the second client's first call runs.
    ASSERT_EQ(second.Call(polls_, "KYX_TPlaceArc", Arguments({})), MmfMgr::kDone);
    EXPECT_EQ(second.Result(), Kyx::kNotSupported);
}

TEST_F(AddonChannelTest, TheFirstCallAfterACancelAnswers32102AndTheNextOneRuns) {
    RawClient client;
    Connect(client);
    client.MakeBlock(plat::BlockViewSize(), true);
    ASSERT_EQ(client.Attach(polls_), MmfMgr::kDone);
    topic_.Cancel();
    for (int32_t expected : {Kyx::kCancelled, Kyx::kNotSupported}) {
        ASSERT_EQ(client.Call(polls_, "KYX_TPlaceArc", Arguments({})), MmfMgr::kDone);
        EXPECT_EQ(client.AnswerParameters().size(), 1u);
        EXPECT_EQ(client.Result(), expected);
    }
}

TEST_F(AddonChannelTest, AClientThatGoesAwayIsDetachedAndItsSessionEnds) {
    RawClient gone;
    Connect(gone);
    gone.MakeBlock(plat::BlockViewSize(), true);
    ASSERT_EQ(gone.Attach(polls_), MmfMgr::kDone);
    topic_.SetOpenDesignCount(1);
    gone.Disconnect();
    polls_.PollOnce(100);
    EXPECT_EQ(topic_.OpenDesignCount(), 0);
    EXPECT_FALSE(topic_.IsCancelled());

    RawClient next;
    Connect(next);
    next.MakeBlock(plat::BlockViewSize(), true);
    EXPECT_EQ(next.Attach(polls_), MmfMgr::kDone);
    ASSERT_EQ(next.Call(polls_, "KYX_TPlaceArc", Arguments({})), MmfMgr::kDone);
    EXPECT_EQ(next.Result(), Kyx::kNotSupported);
}

TEST_F(AddonChannelTest, ArgumentBlocksAreReadAsTheyAnnounceAndAnswersFitTheView) {
    RawClient client;
    Connect(client);
    client.MakeBlock(plat::BlockViewSize(), true);
    ASSERT_EQ(client.Attach(polls_), MmfMgr::kDone);
    using Params = std::vector<std::pair<int32_t, int32_t>>;

    // Count 0 in 4 bytes: the handler runs without parameters.
    ASSERT_EQ(client.Call(polls_, "KYX_TTestEcho", Int32Bytes(0)), MmfMgr::kDone);
    EXPECT_EQ(client.AnswerParameters(), (Params{{902, 4}, {53, 4}}));

    std::vector<uint8_t> shortOfOne = Arguments({{1, {1}}, {2, {2}}});
    shortOfOne[0] = 3;
    EXPECT_EQ(client.Call(polls_, "KYX_TTestEcho", shortOfOne), MmfMgr::kCallFailed);

    // The empty parameter is dropped, the sixth is found at position 5.
    ASSERT_EQ(client.Call(polls_, "KYX_TTestEcho",
                          Arguments({{10, {}}, {20, {2}}, {30, {3}}, {40, {4}}, {50, {5}},
                                     {55, {5}}, {60, {6}}})),
              MmfMgr::kDone);
    EXPECT_EQ(client.AnswerParameters(),
              (Params{{20, 1}, {30, 1}, {40, 1}, {50, 1}, {55, 1}, {60, 1}, {902, 4}, {53, 4}}));
    EXPECT_EQ(test::Get32(client.View() + 4 + 4 + 6 * 9 + 8), 5);

    // Count, 902, 901 and 53: 4 + 12 + 8 + 12 = 36 bytes besides 901's own.
    ASSERT_EQ(client.Call(polls_, "KYX_TTestEcho", Arguments({{900, Int32Bytes(65532 - 36)}})),
              MmfMgr::kDone);
    EXPECT_EQ(test::Get32(client.View()), 65532);
    const int32_t nameField = static_cast<int32_t>(sizeof "KYX_TTestEcho");
    EXPECT_EQ(client.Call(polls_, "KYX_TTestEcho", Arguments({{900, Int32Bytes(65533 - 36)}})),
              MmfMgr::kCallFailed);
    EXPECT_EQ(test::Get32(client.View()), nameField);
}

TEST_F(AddonChannelTest, NameAndArgumentLengthsThatReachPastTheViewAre106) {
    RawClient client;
    Connect(client);
    client.MakeBlock(plat::BlockViewSize(), true);
    ASSERT_EQ(client.Attach(polls_), MmfMgr::kDone);
    const int32_t view = static_cast<int32_t>(plat::BlockViewSize());
    const std::string name = "KYX_TPlaceArc";
    const int32_t field = static_cast<int32_t>(name.size() + 1);
    const struct {
        const char* what;
        int32_t nameField;
        int32_t argumentSize;
    } cases[] = {
        {"a name field past the view", view, 4},
        {"a negative name field", -4, 4},
        {"a name not ended within its field", field - 1, 4},
        {"arguments past the view", field, view - field - 7},
        {"a negative argument size", field, -1},
    };
    for (const auto& c : cases) {
        client.WriteCall(c.nameField, name, c.argumentSize, Int32Bytes(0));
        EXPECT_EQ(client.Request(polls_, plat::kAddonCall, client.Handle()), MmfMgr::kCallFailed)
            << c.what;
    }
    client.WriteCall(field, name, view - field - 8, Int32Bytes(0));
    EXPECT_EQ(client.Request(polls_, plat::kAddonCall, client.Handle()), MmfMgr::kDone);
}

}  // namespace

namespace {

// The endpoint base: its name as a caller's buffer takes it, and what a base endpoint answers
// a second client.
class NamedEndpoint : public MmfObj {
public:
    explicit NamedEndpoint(const char* name) {
        if (name != nullptr) {
            SetName(name);
        }
    }
    bool Call(const char*, const uint8_t*, int32_t, uint8_t*, int32_t, int32_t*) override {
        return false;
    }
};

TEST(MmfObjTest, TheNameIsCutToTheBufferAndABaseEndpointRefusesReattaching) {
    char buffer[5] = {'x', 'x', 'x', 'x', 'x'};
    EXPECT_EQ(NamedEndpoint("ABCDEFG").GetName(buffer, sizeof buffer), 4);
    EXPECT_STREQ(buffer, "ABCD");
    EXPECT_EQ(NamedEndpoint(nullptr).GetName(buffer, sizeof buffer), 0);
    EXPECT_STREQ(buffer, "");
    NamedEndpoint endpoint("ABC");
    {
        test::AssertRecorder asserts;
        EXPECT_EQ(endpoint.GetName(nullptr, 5), 0);
        EXPECT_EQ(endpoint.GetName(buffer, 0), 0);
        EXPECT_TRUE(asserts.Raised("cmn/MmfObj"));
    }
    EXPECT_FALSE(endpoint.CanReattach());
}

}  // namespace
