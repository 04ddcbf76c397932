// Fitting or leaving out chosen board components in one or more variants at once. Every
// change reaches the variants at once; OK publishes the change events, Cancel puts the
// variants back as they were when the dialog was made.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "cmn/dialogs/ADialog.h"
#include "cmn/util/AString.h"

class EcoEvent;
class Variant;
class VariantsMgr;

class VariantComponentDialog : public ADialog {
public:
    static constexpr uint32_t kTemplateId = 679;
    static constexpr uint32_t kVariantList = 1007;
    static constexpr uint32_t kFittedList = 1008;
    static constexpr uint32_t kExclude = 1010;
    static constexpr uint32_t kInclude = 1020;
    static constexpr uint32_t kComponentList = 2031;

    // The backup of every variant is taken here.
    VariantComponentDialog(VariantsMgr* manager, const std::vector<AString>* componentNames,
                           plat::Window* parent = nullptr);
    ~VariantComponentDialog() override;

    void FillFittedList();
    void UpdateButtons();
    void OnExclude();
    void OnInclude();

    // The changes made so far, in order.
    const std::vector<std::unique_ptr<EcoEvent>>& PendingEvents() const { return pending_; }

protected:
    bool OnInitControls() override;
    bool OnControlCommand(uint32_t id, int32_t code, int64_t extra) override;

private:
    std::vector<AString> SelectedTexts(uint32_t listId) const;
    void Change(bool include);
    void Finish(bool ok);

    VariantsMgr* manager_;
    std::vector<std::unique_ptr<Variant>> backup_;
    const std::vector<AString>* componentNames_;
    std::vector<std::unique_ptr<EcoEvent>> pending_;
};
