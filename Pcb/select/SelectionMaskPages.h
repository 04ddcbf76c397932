// The two pages of the selection mask sheet. Each edits one of the environment's masks (the
// kinds that a selection takes, on which layers) through 26 kind boxes and a layer list; the
// block page adds the block mode, the single page the pick options and the Properties buttons
// of the single selection filter objects. A page copies its mask and the filter objects when
// it is built, writes the mask back only at OK and puts the filter objects back at Cancel.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "cmn/dialogs/DialogItemHelpers.h"
#include "cmn/shell/Environment.h"
#include "platform/framework/PropertySheet.h"

class DrawObj;

// A kind box of a page: its control, the kind whose state it shows, a second kind that the
// box stores too (-1 for none), and the Properties button of the kind's filter (0 for none).
struct MaskKindBox {
    uint32_t box;
    int16_t kind;
    int16_t alsoKind;
    uint32_t properties;
};

// Kind states of a mask.
inline constexpr int32_t kSelectOff = 0;
inline constexpr int32_t kSelectByFilter = 1;
inline constexpr int32_t kSelectOn = 2;

// The check of a kind box for a kind state, and the state a check stands for.
int32_t CheckForKindState(int32_t state);
int32_t KindStateForCheck(int32_t check);

// Filter objects (block, then single) of texts, attributes, fields, pads and vias whose style
// the current board lacks are deleted and their kind's state, when not off, becomes on. One
// information box names the kinds; none when there are none. Answers whether any went.
bool DropStaleFilterObjects(Environment& environment);

class SelectionMaskPage : public plat::PropertyPage {
public:
    static constexpr int32_t kBoxCount = 26;
    static constexpr uint32_t kKeepoutKind = 21;
    static constexpr uint32_t kLineKeepoutKind = 20;

    struct Controls {
        uint32_t layerSets;
        uint32_t layerList;
        uint32_t applySet;
        uint32_t allLayers;
        uint32_t noLayers;
        uint32_t allKinds;
        uint32_t noKinds;
    };

    ~SelectionMaskPage() override;

    // The page's mask as it now stands (the environment's only after OK).
    int32_t KindState(int32_t kind) const;
    uint8_t LayerFlag(int32_t layer) const;
    int32_t Check(int32_t box) const { return checks_[static_cast<size_t>(box)]; }
    const std::array<MaskKindBox, kBoxCount>& Boxes() const { return boxes_; }

protected:
    SelectionMaskPage(uint32_t templateId, const std::array<MaskKindBox, kBoxCount>& boxes,
                      const Controls& controls);

    // The environment's side of the page's mask.
    virtual int32_t EnvironmentKindState(int32_t kind) const = 0;
    virtual void SetEnvironmentKindState(int32_t kind, int32_t state) = 0;
    virtual uint8_t EnvironmentLayerFlag(int32_t layer) const = 0;
    virtual void SetEnvironmentLayerFlag(int32_t layer, uint8_t flag) = 0;
    virtual DrawObj* EnvironmentFilter(int32_t kind) const = 0;
    virtual void SetEnvironmentFilter(DrawObj* object) = 0;
    virtual void DeleteEnvironmentFilter(int32_t kind) = 0;

    // Building: the mask, its checks and the filter backups from the environment.
    void TakeFromEnvironment();
    bool OnInitDialog() override;
    int64_t OnCommand(uint32_t id, int32_t code, int64_t extra) override;
    bool OnKillActive() override;
    void OnReset() override;
    // What a page adds to the opening and to a click.
    virtual void OnPageOpened() {}
    virtual void OnKindBoxClicked(int32_t box) {}

    // The controls into the page's fields, and back.
    virtual void PullFields();
    virtual void PushFields();
    void SetAllChecks(int32_t check);
    void FillLayerList();
    void FillLayerSetBox();
    void ApplyLayerSet();
    void SelectAllLayers(bool select);
    // The layer list's rows into the mask's layer flags.
    void TakeLayerRows();
    // The checks into the page's kind states (both kinds of a box; line keepouts on with any
    // keepout box not clear).
    void StoreKindStates();
    // The page's kind states and layer flags into the environment.
    void WriteMaskToEnvironment();

    class Items : public DialogItemHelpers {
    public:
        explicit Items(plat::Dialog* host) : host_(host) {}

    protected:
        plat::Dialog* ItemHost() const override { return host_; }

    private:
        plat::Dialog* host_;
    };
    Items items_{this};
    std::array<int32_t, Environment::kKindCount> states_{};
    std::array<uint8_t, Environment::kLayerCount> layers_{};
    std::array<int32_t, kBoxCount> checks_{};
    std::array<std::unique_ptr<DrawObj>, Environment::kKindCount> backups_;

private:
    std::array<MaskKindBox, kBoxCount> boxes_;
    Controls controls_;
};

class BlockSelectionPage : public SelectionMaskPage {
public:
    static constexpr uint32_t kTemplateId = 363;
    static constexpr uint32_t kModeFirst = 1020;
    static constexpr uint32_t kModeLast = 1022;

    BlockSelectionPage();
    int32_t BlockMode() const { return blockMode_; }

protected:
    int32_t EnvironmentKindState(int32_t kind) const override;
    void SetEnvironmentKindState(int32_t kind, int32_t state) override;
    uint8_t EnvironmentLayerFlag(int32_t layer) const override;
    void SetEnvironmentLayerFlag(int32_t layer, uint8_t flag) override;
    DrawObj* EnvironmentFilter(int32_t kind) const override;
    void SetEnvironmentFilter(DrawObj* object) override;
    void DeleteEnvironmentFilter(int32_t kind) override;

    void OnPageOpened() override;
    void OnKindBoxClicked(int32_t box) override;
    void OnSetActive() override;
    bool OnApply() override;
    void PullFields() override;
    void PushFields() override;

private:
    int32_t blockMode_ = 0;
    std::array<uint8_t, 3> modeFlags_{};
};

class SingleSelectionPage : public SelectionMaskPage {
public:
    static constexpr uint32_t kTemplateId = 364;
    static constexpr uint32_t kPopupOff = 1098;
    static constexpr uint32_t kPopupOn = 1099;
    static constexpr uint32_t kCurrentLayerOnly = 3597;

    SingleSelectionPage();

    // The Properties button of a box: edits the kind's single selection filter object.
    void EditFilterObject(int32_t box);

protected:
    int32_t EnvironmentKindState(int32_t kind) const override;
    void SetEnvironmentKindState(int32_t kind, int32_t state) override;
    uint8_t EnvironmentLayerFlag(int32_t layer) const override;
    void SetEnvironmentLayerFlag(int32_t layer, uint8_t flag) override;
    DrawObj* EnvironmentFilter(int32_t kind) const override;
    void SetEnvironmentFilter(DrawObj* object) override;
    void DeleteEnvironmentFilter(int32_t kind) override;

    void OnPageOpened() override;
    void OnKindBoxClicked(int32_t box) override;
    int64_t OnCommand(uint32_t id, int32_t code, int64_t extra) override;
    void OnSetActive() override;
    bool OnApply() override;
    void PullFields() override;
    void PushFields() override;

private:
    void UpdateControls();
    void EnableLayerControls();

    uint8_t popupOff_ = 0;
    uint8_t popupOn_ = 1;
    uint8_t currentLayerOnly_ = 0;
};
