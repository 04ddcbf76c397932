// The keyboard mapping page (template 228) of the preferences sheet: binds keystrokes to the
// commands of the keyboard manager's two groups and to recorded macros, lists the keys bound
// to the chosen entry, removes bindings, resets all to the program's defaults and reads a key
// file. Every change goes into the key table at once, so Cancel keeps it.
#pragma once

#include <cstdint>
#include <string>

#include "cmn/dialogs/MorvelPropertyPage.h"

class KeybdMgr;

class KeyboardMappingPage : public MorvelPropertyPage {
public:
    static constexpr uint32_t kTemplateId = 228;
    // Controls.
    static constexpr uint32_t kGroup1Radio = 1246;
    static constexpr uint32_t kGroup2Radio = 1247;
    static constexpr uint32_t kMacroRadio = 1248;
    static constexpr uint32_t kGroupLabel = 1328;
    static constexpr uint32_t kEntryList = 1113;
    static constexpr uint32_t kKeyList = 1114;
    static constexpr uint32_t kKeyEdit = 1048;
    static constexpr uint32_t kBoundLabel = 1329;
    static constexpr uint32_t kBoundText = 1330;
    static constexpr uint32_t kAssign = 1166;
    static constexpr uint32_t kRemove = 1169;
    static constexpr uint32_t kResetAll = 1167;
    static constexpr uint32_t kKeyFileButton = 1168;
    static constexpr uint32_t kKeyFileName = 1331;
    // Messages.
    static constexpr uint32_t kAskResetAll = 5134;
    static constexpr uint32_t kNoKeyFile = 5135;

    explicit KeyboardMappingPage(MorvelPropertySheet* sheet);
    ~KeyboardMappingPage() override;

    bool OnInitPage() override;
    bool OnLeavePage() override;
    bool OnControlCommand(uint32_t id, int32_t code, int64_t extra) override;
    // The key edit takes a keystroke by its name instead of typing it.
    bool OnControlMessage(uint32_t controlId, const plat::Message& message) override;

    int32_t Group() const { return group_; }
    int32_t SelectedIndex() const { return selected_; }
    int32_t TypedKey() const { return typedKey_; }
    int32_t TypedState() const { return typedState_; }

private:
    void FillEntryList();
    void RefreshKeyList();
    void ClearKeystroke();
    void TakeKeystroke(int32_t key, int32_t state);
    void ShowGroup(int32_t group);
    void Assign();
    void RemoveSelectedKey();
    void ResetAll();
    void ChooseKeyFile();
    std::string SelectedMacroName() const;

    int32_t group_ = 1;
    uint8_t selected_ = 0;
    int32_t typedKey_ = 0;
    int32_t typedState_ = 0;
    // While the page is shown its key edit takes keystrokes by their names.
    bool subclassed_ = false;
};

// The keyboard page now shown; null when none is.
extern KeyboardMappingPage* CurrentKeyboardPage;
