// The layer map of one sheet file of an import of older schematic databases: which layers'
// graphics are converted, and which layer carries the symbol graphics. The user's choices are
// kept in the settings file and offered again by the next import.
#pragma once

#include <cstdint>
#include <string>

#include "cmn/dialogs/ADialog.h"

class WrafLymp;

class SchLayerMapDlg : public ADialog {
public:
    static constexpr uint32_t kTemplateId = 656;
    static constexpr uint32_t kSymbolLayer = 4540;
    static constexpr uint32_t kLayers = 4541;
    static constexpr uint32_t kIgnore = 4542;
    static constexpr uint32_t kUse = 4543;
    static constexpr uint32_t kSelectNone = 4544;
    static constexpr uint32_t kSelectAll = 4545;
    static constexpr uint32_t kDefaults = 4546;
    // The settings: section and key names by string id, and the keys read back.
    static constexpr uint32_t kSection = 11685;
    static constexpr uint32_t kKey = 11692;
    static constexpr int32_t kMaxSavedKeys = 200;

    explicit SchLayerMapDlg(WrafLymp& map, plat::Window* parent = nullptr);

    // The saved choices into the map, and the map's choices into the settings file.
    static void LoadChoices(WrafLymp& map);
    static void SaveChoices(const WrafLymp& map);

protected:
    bool OnInitControls() override;
    bool OnControlCommand(uint32_t id, int32_t code, int64_t extra) override;

private:
    void Fill();
    void SetSelectedRows(int32_t used);
    void Accept();

    WrafLymp& map_;
    bool filled_ = false;
};
