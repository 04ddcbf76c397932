// The diagram properties dialog: title, caption, text style, scale, line width and style of
// the selected diagrams, shown from their prototype. Every way out ends it with 0.
#pragma once

#include <cstdint>

#include "cmn/dialogs/ADialog.h"

class Diagram;

class PlaceDiagramDlg : public ADialog {
public:
    static constexpr uint32_t kTemplateId = 287;
    static constexpr int32_t kModeProperties = 1;
    static constexpr uint32_t kTextStyle = 1721;
    static constexpr uint32_t kScale = 1723;
    static constexpr uint32_t kCaption = 1724;
    static constexpr uint32_t kTitle = 1725;
    static constexpr uint32_t kDiagramList = 1726;
    static constexpr uint32_t kCrossSection = 1727;
    static constexpr uint32_t kBars = 1728;
    static constexpr uint32_t kStyleButton = 1738;
    static constexpr uint32_t kLineWidth = 1897;

    PlaceDiagramDlg(Diagram* diagram, int32_t mode, plat::Window* parent);
    ~PlaceDiagramDlg() override;

protected:
    bool OnInitControls() override;
    bool OnControlCommand(uint32_t id, int32_t code, int64_t extra) override;

    Diagram* diagram_;
    int32_t mode_;
};
