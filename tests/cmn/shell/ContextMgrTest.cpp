// Switching the current view, port and design: activation, push and pop, the lock.
#include "cmn/shell/ContextMgr.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "tests/support/AssertRecorder.h"
#include "tests/support/ScopedCurrentContext.h"

namespace {

// Stand-ins: the manager only passes these pointers around, never looks inside.
char objects[16];
AView* const v1 = reinterpret_cast<AView*>(&objects[0]);
AView* const v2 = reinterpret_cast<AView*>(&objects[1]);
AView* const v3 = reinterpret_cast<AView*>(&objects[2]);
// Has no entry in either map of the hooks, so it stands for a view without port or document.
AView* const orphan = reinterpret_cast<AView*>(&objects[3]);
APort* const p1 = reinterpret_cast<APort*>(&objects[4]);
APort* const p2 = reinterpret_cast<APort*>(&objects[5]);
APort* const p3 = reinterpret_cast<APort*>(&objects[6]);
Design* const dA = reinterpret_cast<Design*>(&objects[8]);
Design* const dB = reinterpret_cast<Design*>(&objects[9]);
// The one design for which the hooks deny a layer manager.
Design* const dNoLayers = reinterpret_cast<Design*>(&objects[10]);

// Answers the manager's questions from two maps and writes down the calls that act on something.
// The tests compare that log as a whole, so a missing, extra or misplaced call makes them fail.
class RecordingHooks : public ContextHooks {
public:
    // Looking up an unknown view adds a null entry and returns null, so a view without a port
    // needs no special case.
    APort* GetViewPort(AView* view) override { return ports[view]; }
    Design* GetViewDocument(AView* view) override { return documents[view]; }
    bool HasLayerMgr(Design* design) override { return design != dNoLayers; }
    void SaveCurrentLayer(AView* view) override { log.push_back("save " + Name(view)); }
    void RestoreCurrentLayer(AView* view) override {
        // Runs before the globals change.
        log.push_back("restore " + Name(view) + " while " + Name(CurrentView));
    }
    void ShowDesignPanel(Design* design, bool show) override {
        log.push_back(std::string(show ? "show " : "hide ") + Name(design));
    }
    void SetFrameToolCommand(Design* design) override { log.push_back("frame " + Name(design)); }
    void ShowToolPrompt(Design* design) override { log.push_back("prompt " + Name(design)); }

    // Turns a pointer into a short name for the log. Null becomes `none`, and a pointer without a
    // name, such as the orphan view, becomes `?`.
    static std::string Name(const void* p) {
        static const std::map<const void*, std::string> names = {
            {v1, "v1"}, {v2, "v2"}, {v3, "v3"}, {dA, "A"}, {dB, "B"}, {dNoLayers, "N"}};
        auto found = names.find(p);
        return p == nullptr ? "none" : found != names.end() ? found->second : "?";
    }

    std::map<AView*, APort*> ports{{v1, p1}, {v2, p2}, {v3, p3}};
    std::map<AView*, Design*> documents{{v1, dA}, {v2, dB}, {v3, dNoLayers}};
    std::vector<std::string> log;
};

class ContextMgrTest : public testing::Test {
protected:
    // The manager is a global object, so the destructor puts the earlier hooks back and resets it.
    // Its body runs before context_ is destroyed, so the globals are restored last.
    ContextMgrTest() { previous_ = SetContextHooks(&hooks_); }
    ~ContextMgrTest() override {
        SetContextHooks(previous_);
        TheContextMgr.Reset();
    }
    void ExpectCurrent(AView* view, APort* port, Design* design) {
        EXPECT_EQ(CurrentView, view);
        EXPECT_EQ(CurrentPort, port);
        EXPECT_EQ(CurrentDesign, design);
    }
    using Log = std::vector<std::string>;

    test::ScopedCurrentContext context_{nullptr, nullptr, nullptr};
    RecordingHooks hooks_;
    ContextHooks* previous_;
};

TEST_F(ContextMgrTest, ActivationRunsTheHooksInOrder) {
    ASSERT_TRUE(TheContextMgr.ActivateView(v1));
    ExpectCurrent(v1, p1, dA);
    // No view was current before, so there is no layer to save and the log starts with the
    // restore.
    EXPECT_EQ(hooks_.log, (Log{"restore v1 while none", "show A", "frame A", "prompt A"}));

    // The same view again: layer hooks run, panels stay, the frame is told again.
    hooks_.log.clear();
    ASSERT_TRUE(TheContextMgr.ActivateView(v1));
    EXPECT_EQ(hooks_.log, (Log{"save v1", "restore v1 while v1", "frame A", "prompt A"}));

    // Another design: the old one hides its panels before the new one shows its own.
    hooks_.log.clear();
    ASSERT_TRUE(TheContextMgr.ActivateView(v2));
    ExpectCurrent(v2, p2, dB);
    // `restore v2 while v1` shows that the layer of the new view is restored before the global
    // view changes.
    EXPECT_EQ(hooks_.log,
              (Log{"save v1", "restore v2 while v1", "hide A", "show B", "frame B", "prompt B"}));

    // A design without a layer manager gets no layer hooks.
    hooks_.log.clear();
    ASSERT_TRUE(TheContextMgr.ActivateView(v3));
    // Whether a layer hook runs depends on the design of the view in question: v2 is still saved,
    // while v3 gets no restore because its design has no layer manager.
    EXPECT_EQ(hooks_.log, (Log{"save v2", "hide B", "show N", "frame N", "prompt N"}));
}

TEST_F(ContextMgrTest, LockAndOutstandingPushRefuseActivation) {
    ASSERT_TRUE(TheContextMgr.ActivateView(v1));
    {
        // Holds the lock to the end of the block, so the checks after it run unlocked.
        ContextLock lock;
        EXPECT_FALSE(TheContextMgr.ActivateView(v2));
        // A refused activation returns false and leaves view, port and design as they were.
        ExpectCurrent(v1, p1, dA);
        // The lock does not block push and pop.
        TheContextMgr.PushContext(v2);
        ExpectCurrent(v2, p2, dB);
        TheContextMgr.PopContext();
    }
    TheContextMgr.PushContext(v2);
    // The lock is gone by now, so the outstanding push alone refuses the call, even for v1, the
    // view that was current before the push. After the pop the manager is idle and activation
    // works again.
    EXPECT_FALSE(TheContextMgr.ActivateView(v1));
    TheContextMgr.PopContext();
    EXPECT_TRUE(TheContextMgr.IsIdle());
    EXPECT_TRUE(TheContextMgr.ActivateView(v2));
}

TEST_F(ContextMgrTest, PushThenPopRestoresTheTripleExactlyWithoutPanelsOrFrame) {
    ASSERT_TRUE(TheContextMgr.ActivateView(v1));
    // Drops the entries from the activation, so the log compared below holds just what push and
    // pop did.
    hooks_.log.clear();
    TheContextMgr.PushContext(v2);
    ExpectCurrent(v2, p2, dB);
    TheContextMgr.PopContext();
    ExpectCurrent(v1, p1, dA);
    // Unlike an activation, a push changes the globals first and restores the layer afterwards,
    // hence `restore v2 while v2`. The hooks for panels, frame and prompt are missing on purpose:
    // the switch is temporary.
    EXPECT_EQ(hooks_.log,
              (Log{"save v1", "restore v2 while v2", "save v2", "restore v1 while v1"}));

    // From an empty context, too.
    test::ScopedCurrentContext empty{nullptr, nullptr, nullptr};
    TheContextMgr.PushContext(v3);
    TheContextMgr.PopContext();
    // A pop has to bring back nulls as well, so an empty context counts as a state to return to.
    ExpectCurrent(nullptr, nullptr, nullptr);
}

TEST_F(ContextMgrTest, ConsistencyFaultsAreReported) {
    // A null entry for the orphan gives the case below a view that exists but has no document.
    hooks_.documents[orphan] = nullptr;
    const struct {
        const char* name;
        // Plain function pointers are enough, since the cases work on the global manager and
        // capture nothing.
        void (*run)();
        size_t reports;
    } cases[] = {
        {"activate null", [] { TheContextMgr.ActivateView(nullptr); }, 1},
        {"push null", [] { TheContextMgr.PushContext(nullptr); }, 1},
        {"pop without push", [] { TheContextMgr.PopContext(); }, 1},
        {"view without document", [] { TheContextMgr.ActivateView(orphan); }, 1},
        {"nested push",
         [] {
             // Two pushes and a single pop give one report in all, so the pop itself runs without
             // complaint.
             TheContextMgr.PushContext(v1);
             TheContextMgr.PushContext(v2);
             TheContextMgr.PopContext();
         },
         1},
        {"pop after the globals moved",
         [] {
             // View and port are moved behind the manager's back while the design stays, and the
             // pop answers with two reports.
             TheContextMgr.PushContext(v1);
             CurrentView = v2;
             CurrentPort = p2;
             TheContextMgr.PopContext();
         },
         2},
        {"lock count below zero",
         [] {
             // Lowering a lock that was never raised is reported. The lock taken and released
             // after it adds no second report, so the count is not left below zero.
             TheContextMgr.LowerLock();
             { ContextLock lock; }
         },
         1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case begins with empty globals and a new recorder, so its count covers that case
        // alone.
        test::ScopedCurrentContext start{nullptr, nullptr, nullptr};
        test::AssertRecorder rec;
        c.run();
        EXPECT_EQ(rec.Count(), c.reports);
        EXPECT_TRUE(rec.Raised("cmn/ContextMgr"));
        // A case may end with a push or lock count still open, which would make the next case
        // report faults that are not its own.
        TheContextMgr.Reset();
    }
}

}  // namespace
