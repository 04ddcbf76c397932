// The child window base of both viewers: every child frame opens with the one show state
// (maximised or normal) that the user last gave a child window, kept from run to run.
#pragma once

#include <cstdint>

#include "platform/framework/Frame.h"

class AChildFrame : public plat::ChildFrame {
public:
    // The settings key (a resource string id) of the show state, and the legacy one.
    static constexpr uint32_t kShowStateKey = 6043;
    static constexpr uint32_t kLegacyMaximizedKey = 6041;

    AChildFrame();
    ~AChildFrame() override;

    // A show command of -1 takes the child show state.
    void ActivateFrame(int32_t showCommand = -1) override;

    // At start-up after the command line, and at exit.
    static void LoadShowState();
    static void SaveShowState();
    static int32_t GetShowState() { return childShowState; }
    static void SetShowState(int32_t state) { childShowState = state; }

protected:
    virtual void OnSize(uint64_t sizeType, int32_t width, int32_t height);

private:
    static int32_t childShowState;
};
