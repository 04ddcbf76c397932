// The schematic selection mask dialog (template 636, command 32843): which of sixteen object
// kinds the selection tool may pick, by which rule an area selection takes objects, and the
// none and all buttons over every kind. It edits a copy of the environment's first mask
// block and writes it back, with a macro line, only on OK.
#pragma once

#include <array>
#include <cstdint>

#include "cmn/dialogs/ADialog.h"
#include "cmn/shell/Environment.h"

class SchSelectionMaskDlg : public ADialog {
public:
    static constexpr uint32_t kTemplateId = 636;
    static constexpr uint32_t kCommandId = 32843;
    // Block mode radio buttons, for modes 0, 1 and 2.
    static constexpr uint32_t kBlockMode0 = 4333;
    static constexpr uint32_t kBlockMode1 = 4334;
    static constexpr uint32_t kBlockMode2 = 4335;
    static constexpr uint32_t kNone = 4178;
    static constexpr uint32_t kAll = 4179;
    // The kinds' boxes and filter buttons (0: none).
    struct KindRow {
        int32_t kind;
        uint32_t box;
        uint32_t filter;
        // Three-state in the viewer: the indeterminate state stands for the filtered value 1.
        bool threeState;
    };
    static const std::array<KindRow, 16> kRows;

    // The environment's first block: a pick value per kind, the block mode, a flag per layer.
    struct Block {
        std::array<int32_t, Environment::kKindCount> kinds{};
        int32_t mode = 0;
        std::array<uint8_t, Environment::kLayerCount> layers{};

        static Block FromEnvironment(const Environment& environment);
        void WriteTo(Environment& environment) const;
    };

    // The environment must exist (an internal error otherwise; the copy then stays all 0).
    explicit SchSelectionMaskDlg(plat::Window* parent);

    // The copy being edited.
    const Block& GetBlock() const { return block_; }

protected:
    bool OnInitControls() override;
    bool OnControlCommand(uint32_t id, int32_t code, int64_t extra) override;

private:
    void ShowKinds();
    void TakeBox(const KindRow& row);
    void SetAllKinds(int32_t value);
    void RunFilter(uint32_t filterId);
    // OK: layers 1 to 999 pickable, the mode from the radio buttons, the copy written back.
    void Apply();
    void RecordMacro() const;

    Block block_;
};

// The main frame's command 32843: runs the dialog over the parent.
void RunSchSelectionMask(plat::Window* parent);
