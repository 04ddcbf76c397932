// The view-part dialog (template 643): every placed part by its reference, naturally sorted;
// the chosen parts are selected, highlighted (the parts or the nets of their pins) or jumped
// to. The main frame runs it modally and then calls AfterRun, which centres the view on the
// part jumped to once the dialog is gone.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "cmn/dialogs/ADialog.h"
#include "cmn/geometry/AppPoint.h"

class Symbol;

class ViewPart : public ADialog {
public:
    static constexpr uint32_t kTemplateId = 643;
    static constexpr uint32_t kPartList = 4110;
    static constexpr uint32_t kSelectNone = 4195;
    static constexpr uint32_t kSelectAll = 4200;
    static constexpr uint32_t kHighlightParts = 4196;
    static constexpr uint32_t kUnhighlightParts = 4201;
    static constexpr uint32_t kHighlightNets = 4197;
    static constexpr uint32_t kUnhighlightNets = 4202;
    static constexpr uint32_t kJump = 4198;
    static constexpr uint32_t kSelectChosen = 4199;
    // Messages: an item that cannot be read; no room for the chosen items.
    static constexpr uint32_t kUnreadableItem = 5095;
    static constexpr uint32_t kNoMemory = 5115;
    // The macro command of a jump and its parameter's name.
    static constexpr uint32_t kMacroJump = 7649;
    static constexpr uint32_t kMacroJumpParam = 7650;

    explicit ViewPart(plat::Window* parent);

    // After the modal run: a requested jump centres the view on its point and moves the
    // cursor there.
    void AfterRun();

    bool HighlightChanged() const { return highlightChanged_; }
    bool JumpRequested() const { return jumpRequested_; }
    const AppPoint& JumpPoint() const { return jumpPoint_; }

protected:
    bool OnInitControls() override;
    bool OnControlCommand(uint32_t id, int32_t code, int64_t extra) override;

private:
    void FillList();
    void MarkSelected();
    // The jump wants exactly one chosen item, the other buttons at least one.
    void EnableButtons(int32_t chosen);
    // The texts of the chosen items in list order; when one cannot be read, false (message
    // 5095, the list focused) when reporting, else it is left out.
    bool ReadChosen(std::vector<std::string>& refs, bool report);
    // The symbol of a listed reference; null for none.
    Symbol* FindListed(const std::string& ref) const;
    // Each chosen part's symbol to the step, then the highlight-changed flag set; stops at an
    // unreadable item.
    template <class Apply>
    void HighlightChosen(Apply apply);
    void HighlightParts(bool on);
    void HighlightNets(bool on);
    // True when the dialog is to close.
    bool Jump();
    bool JumpToPart(const std::string& ref);
    void SelectChosen();
    // The chosen parts that lie on the current sheet become the selection.
    void SelectListed();

    bool highlightChanged_ = false;
    bool jumpRequested_ = false;
    AppPoint jumpPoint_{0, 0};
    // Each listed text and the symbol it was made from, as filled last.
    std::unordered_map<std::string, Symbol*> listed_;
};
