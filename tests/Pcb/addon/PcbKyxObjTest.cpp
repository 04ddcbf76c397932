// The board's add-on topic in the board viewer as it starts: its names, the design session
// with its cancel dialog, and the look-ups by id.
#include <gtest/gtest.h>

#include <filesystem>

#include "Pcb/addon/PcbKyxObj.h"
#include "Pcb/document/PcbDesign.h"
#include "cmn/addon/KyxCancelDlg.h"
#include "cmn/addon/KyxCodes.h"
#include "cmn/addon/KyxFunctionRegistry.h"
#include "cmn/addon/KyxRecords.h"
#include "cmn/addon/MmfMgr.h"
#include "cmn/attributes/Attr.h"
#include "cmn/database/LayerMgr.h"
#include "cmn/netclasses/NetClass.h"
#include "cmn/netclasses/NtClsMgr.h"
#include "cmn/nets/Net.h"
#include "cmn/nets/NetMgr.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/topics/TopicMgr.h"
#include "tests/Pcb/app/PcbAppFixture.h"

namespace {

// The 49 board names that would change a design, and one of the common ones.
const char* const kNotSupported[] = {
    "SaveDesign", "ModifyDesignInfo", "AddNetNode", "DeleteNetNode", "AddRoomAttribute",
    "ModifyRoomAttribute", "DeleteRoomAttribute", "AddIncludedRoomComponent",
    "DeleteIncludedRoomComponent", "AddLayerAttribute", "DeleteLayerAttribute",
    "ModifyLayerAttribute", "AddCompAttribute", "ModifyCompAttribute", "DeleteCompAttribute",
    "PlaceComponent", "PlacePad", "PlaceVia", "ModifyComponent", "ModifyPad", "ModifyPour",
    "ModifyRoom", "ModifyVia", "DeleteComponent", "DeleteDiagram", "DeletePad", "DeletePour",
    "DeleteVia", "FlipComponent", "FlipPad", "FlipVia", "RotateComponent", "RotatePad",
    "RotateVia", "MoveComponent", "MoveDiagram", "MovePad", "MoveVia", "AddNetLayerRule",
    "ModifyNetLayerRule", "DeleteNetLayerRule", "AddNetClassLayerRule",
    "ModifyNetClassLayerRule", "DeleteNetClassLayerRule", "AddClassToClassLayerRule",
    "ModifyClassToClassLayerRule", "DeleteClassToClassLayerRule", "UnFixAll", "AddLayer",
    "PlaceLine",
};

// The board's next functions that walk a list.
const char* const kBoardNexts[] = {
    "GetNextComponent", "GetNextCompPad", "GetNextCompItem", "GetNextCompGraphic",
    "GetNextCompGraphicPad", "GetNextCompGraphicAttribute", "GetNextCompGraphicItem",
    "GetNextRoom", "GetNextRoomPoint", "GetNextIncludedRoomComponent", "GetNextRoomAttribute",
    "GetNextPolyPoint", "GetNextPolyPadPoint", "GetNextNetItem", "GetNextLayerAttribute",
    "GetNextNetLayerRuleLayerName", "GetNextNetClassLayerRuleLayerName",
    "GetNextClassToClassLayerRuleLayerName", "GetNextNetLayerRule",
    "GetNextNetClassLayerRule", "GetNextClassToClassLayerRule",
};

// Each test runs a whole PcbApp inside the test process and talks to its topic through serialized
// parameter blocks. Call does the packing and unpacking, Result adds the check that the topic took
// the call, and Open and Close build their arguments on top of Result.
class PcbKyxObjTest : public test::PcbAppTest {
protected:
    // The topic is asked for only after InitInstance has returned 1. A failed ASSERT here ends
    // SetUp, and gtest then skips the test body but still runs TearDown.
    void SetUp() override {
        PcbAppTest::SetUp();
        app_ = std::make_unique<PcbApp>(SettingsFolder());
        ASSERT_EQ(app_->InitInstance({}), 1);
        topic_ = app_->GetKyxTopic();
        ASSERT_NE(topic_, nullptr);
    }
    // Reverse order of SetUp: Exit still uses app_, so it has to run before the reset, and the
    // base class goes last.
    void TearDown() override {
        Exit();
        app_.reset();
        PcbAppTest::TearDown();
    }

    // A test may call this itself to look at what is left after the exit. The flag then turns
    // TearDown's second call into nothing, so ExitInstance runs once per app.
    void Exit() {
        if (!exited_) {
            app_->CloseAllDocuments();
            app_->ExitInstance(0);
            exited_ = true;
        }
    }

    // Calls the function with the arguments: whether the topic took the call, and the result.
    bool Call(const std::string& function, const ParameterBlock& arguments, int32_t* result) {
        std::vector<uint8_t> in(static_cast<size_t>(arguments.SerializedSize()));
        arguments.Serialize(in.data(), static_cast<int64_t>(in.size()));
        std::vector<uint8_t> out(65532);
        int32_t size = 0;
        // When the topic refuses the call, neither the result nor answer_ is touched, so answer_
        // still holds the answer of an earlier call.
        if (!topic_->Call(function.c_str(), in.data(), static_cast<int32_t>(in.size()), out.data(),
                          static_cast<int32_t>(out.size()), &size)) {
            return false;
        }
        // Only the size bytes that the topic reports are parsed, not the whole buffer. The parsed
        // block stays in answer_ so that a test can read further items after the result.
        answer_.Parse(out.data(), size);
        *result = -1;
        answer_.GetById(Kyx::kResult, result, 4);
        return true;
    }
    // A refused call fails the test and gives -1. EXPECT is needed because gtest's ASSERT macros
    // cannot be used in a function that returns a value.
    int32_t Result(const std::string& function, const ParameterBlock& arguments = ParameterBlock()) {
        int32_t result = -1;
        EXPECT_TRUE(Call(function, arguments, &result)) << function;
        return result;
    }
    // Fills a zeroed record of exactly the layout's size, with the fields placed by name. The size
    // matters: a request of another length is answered with kMissingParameter.
    int32_t Open(int32_t version, const std::string& path = "") {
        const KyxRecordLayout& layout = KyxLayout(KyxRecord::OpenRequest);
        std::vector<uint8_t> request(static_cast<size_t>(layout.size), 0);
        KyxPutInt(request, layout, "client version", version);
        KyxPutText(request, layout, "path", path);
        ParameterBlock arguments;
        arguments.Add(Kyx::kOpenRequest, request.data(), static_cast<int32_t>(request.size()));
        return Result("KYX_TOpenDesign", arguments);
    }
    int32_t Close(const std::string& text) {
        ParameterBlock arguments;
        // The terminating null is sent too, so an empty text still travels as an item of one byte.
        arguments.Add(Kyx::kCloseText, text.c_str(), static_cast<int32_t>(text.size() + 1));
        return Result("KYX_TCloseDesign", arguments);
    }
    // True only when all three hold: a dialog pointer, an existing dialog and a disabled main
    // frame. False does not tell which one failed, so tests that need the frame usable again also
    // check IsEnabled.
    bool SessionShown() {
        KyxCancelDlg* dialog = topic_->GetCancelDialog();
        return dialog != nullptr && dialog->Exists() && !app_->GetPcbMainFrame()->IsEnabled();
    }

    std::unique_ptr<PcbApp> app_;
    bool exited_ = false;
    // Borrowed from app_ and not deleted here; not to be used once TearDown has reset app_.
    PcbKyxObj* topic_ = nullptr;
    ParameterBlock answer_;
};

TEST_F(PcbKyxObjTest, TheViewerRegistersItsEndpointServiceAndSocketsAndRemovesThemAtExit) {
    // An exact count, so registering or dropping a function means changing this number as well.
    EXPECT_EQ(KyxFunctionRegistry::Count(), 259u);
    EXPECT_NE(TheMmfMgr().FindByName("MORVEL_KYX"), nullptr);
    ASSERT_NE(app_->GetTopicMgr(), nullptr);
    EXPECT_TRUE(app_->GetTopicMgr()->IsInitialized());
    const std::filesystem::path sockets = folders_.RuntimeFolder() / "zentor";
    // The app runs in this process, so the test's own process id is the one in both socket names.
    const std::string pid = std::to_string(::getpid());
    EXPECT_EQ(app_->GetAddonEndpoint(), (sockets / ("brasca-" + pid + ".kyx")).string());
    EXPECT_TRUE(std::filesystem::exists(sockets / ("PCB-" + pid + ".topics")));
    Exit();
    EXPECT_EQ(TheMmfMgr().FindByName("MORVEL_KYX"), nullptr);
    // is_empty throws for a path that does not exist, so the folder itself has to outlive the
    // sockets in it.
    EXPECT_TRUE(std::filesystem::is_empty(sockets));
}

TEST_F(PcbKyxObjTest, NamesThatWouldChangeTheDesignAnswer32121WhateverTheyAreGiven) {
    ParameterBlock garbage;
    const int32_t value = 12;
    garbage.Add(33, &value, 4);
    garbage.Add(15, "FileClose", 10);
    for (const char* name : kNotSupported) {
        const std::string function = std::string("KYX_T") + name;
        EXPECT_EQ(Result(function), Kyx::kNotSupported) << name;
        EXPECT_EQ(Result(function, garbage), Kyx::kNotSupported) << name;
        // The one item is the result just read; a refusal carries nothing else.
        EXPECT_EQ(answer_.Count(), 1);
    }
    EXPECT_FALSE(SessionShown());
}

TEST_F(PcbKyxObjTest, ASessionShowsItsDialogOverADisabledFrameUntilItCloses) {
    // One below 18000, the version accepted further down, so this pins the lower limit.
    EXPECT_EQ(Open(17999), Kyx::kOldClient);
    EXPECT_FALSE(SessionShown());
    EXPECT_EQ(Result("KYX_TOpenDesign"), Kyx::kMissingParameter);
    // A request of the wrong size is no request, not one read as zeros.
    ParameterBlock shortRequest;
    // Filled with 0x7F, so a version read from these bytes would be far above 18000. The refusal
    // therefore comes from the length and not from an old version.
    const std::vector<uint8_t> bytes(271, 0x7F);
    shortRequest.Add(Kyx::kOpenRequest, bytes.data(), 271);
    EXPECT_EQ(Result("KYX_TOpenDesign", shortRequest), Kyx::kMissingParameter);
    EXPECT_FALSE(SessionShown());

    ASSERT_EQ(Open(18000), Kyx::kDone);
    int32_t version = 0;
    EXPECT_EQ(answer_.GetById(Kyx::kViewerVersion, &version, 4), 0);
    EXPECT_EQ(version, 18000);
    EXPECT_TRUE(SessionShown());
    EXPECT_EQ(Open(18000), Kyx::kBusy);
    // The session is open but no walk has been started, so each next function has to say so
    // instead of returning an item.
    for (const char* next : kBoardNexts) {
        EXPECT_EQ(Result(std::string("KYX_T") + next), Kyx::kNoWalk) << next;
    }
    // Kept to show that a closing text other than FileClose ends the session and leaves the same
    // design current.
    Design* design = CurrentDesign;
    EXPECT_EQ(Close("Not the word"), Kyx::kDone);
    EXPECT_FALSE(SessionShown());
    EXPECT_TRUE(app_->GetPcbMainFrame()->IsEnabled());
    EXPECT_EQ(CurrentDesign, design);
    EXPECT_EQ(Open(18000), Kyx::kDone);
    EXPECT_EQ(Close(""), Kyx::kDone);
}

TEST_F(PcbKyxObjTest, CancelEndsTheSessionTheNextCallAnswers32102AndTheOneAfterRuns) {
    ASSERT_EQ(Open(18000), Kyx::kDone);
    KyxCancelDlg* dialog = topic_->GetCancelDialog();
    ASSERT_NE(dialog, nullptr);
    // Sends the dialog the command of its Cancel button, so the session ends outside any call from
    // the client.
    plat::TheMessageQueue().Send(dialog->Id(), plat::kMsgCommand, plat::PackCommand(plat::kIdCancel));
    EXPECT_FALSE(SessionShown());
    EXPECT_TRUE(app_->GetPcbMainFrame()->IsEnabled());
    // The cancel is remembered for one call: this one is answered with kCancelled and clears it,
    // and the same function then runs, even with no session open.
    EXPECT_EQ(Result("KYX_TGetDesignInfo"), Kyx::kCancelled);
    EXPECT_EQ(answer_.Count(), 1);
    EXPECT_EQ(Result("KYX_TGetDesignInfo"), Kyx::kDone);
    EXPECT_EQ(Open(18000), Kyx::kDone);
    EXPECT_TRUE(SessionShown());
}

TEST_F(PcbKyxObjTest, FileCloseInAnyCaseClosesTheDesignWithoutASavePrompt) {
    ASSERT_EQ(Open(18000), Kyx::kDone);
    PcbDesign* design = CurrentPcbDesign();
    ASSERT_NE(design, nullptr);
    // A modified design gives the close a reason to ask about saving, so the count of zero boxes
    // below means something.
    design->SetModifiedFlag(true);
    design->autoPourUpdate = true;
    EXPECT_EQ(Close("fileCLOSE"), Kyx::kDone);
    // Compares addresses only; the old design is closed by now and its pointer must not be
    // followed.
    EXPECT_NE(CurrentPcbDesign(), design);
    // gtest evaluates the streamed text only on failure, so front() is not called on an empty list
    // when the check passes.
    EXPECT_EQ(boxes_.Count(), 0u) << BoxTexts().front();
    EXPECT_FALSE(SessionShown());
    // Every call first takes the pours' automatic update off.
    CurrentPcbDesign()->autoPourUpdate = true;
    // The result is ignored here; only the call's effect on the flag counts.
    Result("KYX_TGetDesignInfo");
    EXPECT_FALSE(CurrentPcbDesign()->autoPourUpdate);
}

TEST_F(PcbKyxObjTest, WithoutACurrentDesignTheTopicTakesNoCall) {
    Design* design = CurrentDesign;
    CurrentDesign = nullptr;
    int32_t result = 0;
    // Uses Call directly, because Result would count the refusal as a failure. EXPECT lets the
    // test go on to put the global back before TearDown needs it.
    EXPECT_FALSE(Call("KYX_TGetDesignInfo", ParameterBlock(), &result));
    CurrentDesign = design;
}

TEST_F(PcbKyxObjTest, LookUpsByIdAnswerWhatWasWrongWithTheId) {
    PcbDesign* design = CurrentPcbDesign();
    std::unique_ptr<Net> net(design->netMgr->NewNet(int16_t{5}));
    net->SetName("GND");
    // The manager owns the net once Add succeeds, so release comes after the check; if Add fails,
    // the unique_ptr still frees it.
    ASSERT_TRUE(design->netMgr->Add(net.get()));
    net.release();
    NetClass* classes[2] = {};
    for (int16_t index : {int16_t{3}, int16_t{7}}) {
        auto netClass = std::make_unique<NetClass>(index);
        netClass->SetName(index == 3 ? "THREE" : "SEVEN");
        ASSERT_TRUE(design->netClassMgr->Add(netClass.get()));
        classes[index == 3 ? 0 : 1] = netClass.release();
    }
    // Added with the higher class first, 7 then 3; the entry found below still has 3 as lowerClass
    // and 7 as higherClass.
    ASSERT_TRUE(design->netClassMgr->AddClassToClassRule(classes[1], classes[0], AttrMgr()));

    Net* found = nullptr;
    // Three kinds of refusal: -1 has a code of its own, 0 and -9 are no valid ids, and 6 is valid
    // but names no net. 70000 does not fit the int16_t index of a net and is answered like 6.
    const std::pair<int32_t, int32_t> nets[] = {{-1, 32007}, {0, 32176}, {-9, 32176}, {6, 32217},
                                                {70000, 32217}, {5, 0}};
    for (const auto& [id, code] : nets) {
        EXPECT_EQ(topic_->FindNet(id, &found), code) << id;
    }
    NetClass* netClass = nullptr;
    const std::pair<int32_t, int32_t> netClasses[] = {{-1, 32007}, {0, 32197}, {4, 32221}, {7, 0}};
    for (const auto& [id, code] : netClasses) {
        EXPECT_EQ(topic_->FindNetClass(id, &netClass), code) << id;
    }
    ClassToClassEntry* rule = nullptr;
    ASSERT_EQ(topic_->FindClassToClassRule(7, 3, &rule), 0);
    EXPECT_EQ(rule->lowerClass, 3);
    EXPECT_EQ(rule->higherClass, 7);
    // Class 0 gets the same code as in FindNetClass, so an invalid class id is reported ahead of
    // the rule. Class 4 does not exist either, yet the pair 3 and 4 is answered with a code of its
    // own, not with 32221.
    EXPECT_EQ(topic_->FindClassToClassRule(0, 7, &rule), 32197);
    EXPECT_EQ(topic_->FindClassToClassRule(3, 4, &rule), 32141);
    Layer* layer = nullptr;
    // The upper limit lies between 999 and 1000: 999 is a valid id without a layer, while 1000 is
    // refused with the same code as -2.
    const std::pair<int32_t, int32_t> layers[] = {{-1, 32007}, {-2, 32174}, {1000, 32174}, {999, 32216},
                                                  {1, 0}};
    for (const auto& [id, code] : layers) {
        EXPECT_EQ(topic_->GetLayerById(id, &layer), code) << id;
    }
}

}  // namespace
