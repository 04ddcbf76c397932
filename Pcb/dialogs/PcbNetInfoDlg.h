// The net information dialog (template 523): one board net's name, member counts and lengths,
// with the routed length of the objects chosen with it.
#pragma once

#include <cstdint>
#include <vector>

#include "cmn/dialogs/ADialog.h"

class DrawObj;
class Net;

class PcbNetInfoDlg : public ADialog {
public:
    static constexpr uint32_t kTemplateId = 523;
    static constexpr uint32_t kName = 2769;
    static constexpr uint32_t kPads = 2770;
    static constexpr uint32_t kVias = 2774;
    static constexpr uint32_t kLines = 2767;
    static constexpr uint32_t kArcs = 2765;
    static constexpr uint32_t kPolygons = 2771;
    static constexpr uint32_t kSelectedRouted = 2772;
    static constexpr uint32_t kRouted = 2773;
    static constexpr uint32_t kConnection = 2766;
    static constexpr uint32_t kManhattan = 2768;
    // The name of a net that owns plane layers, as a format of the name.
    static constexpr uint32_t kPlaneNetFormat = 2749;

    // The objects (may be null) and the net stay the caller's.
    PcbNetInfoDlg(const std::vector<DrawObj*>* objects, Net* net, plat::Window* parent = nullptr);

protected:
    bool OnInitControls() override;
    // OK and Cancel end the dialog with 1; every command counts as handled.
    bool OnControlCommand(uint32_t id, int32_t code, int64_t extra) override;

private:
    const std::vector<DrawObj*>* objects_;
    Net* net_;
};
