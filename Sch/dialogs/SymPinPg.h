// The pins page of the symbol property sheet (template 638): the symbol's pins and the
// component's hidden pins in one list, and what the selected ones have in common. In the
// viewers it only shows: nothing it holds can be changed, and cancelling the sheet gives the
// hidden pins back the nets they had when it opened.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "cmn/dialogs/MorvelPropertyPage.h"

class CmpInst;
class CmpPin;
class Pin;
class Symbol;

class SymPinPg : public MorvelPropertyPage {
public:
    static constexpr uint32_t kTemplateId = 638;
    // Controls.
    static constexpr uint32_t kPinList = 4108;
    static constexpr uint32_t kDesignator = 4414;
    static constexpr uint32_t kPinName = 4415;
    static constexpr uint32_t kNet = 4068;
    static constexpr uint32_t kLength = 4067;
    static constexpr uint32_t kEndX = 4400;
    static constexpr uint32_t kEndY = 4401;
    static constexpr uint32_t kRotation = 4398;
    static constexpr uint32_t kDefaultDesignator = 4663;
    static constexpr uint32_t kShowDesignator = 4480;
    static constexpr uint32_t kShowName = 4481;
    static constexpr uint32_t kFlipped = 4479;
    static constexpr uint32_t kDesignatorStyle = 4564;
    static constexpr uint32_t kNameStyle = 4553;
    static constexpr uint32_t kApply = 4188;
    static constexpr uint32_t kSelectNone = 4189;
    static constexpr uint32_t kSelectAll = 4190;
    static constexpr uint32_t kTextStyles = 4191;
    static constexpr uint32_t kLengthLabel = 4396;
    static constexpr uint32_t kNetLabel = 4397;
    static constexpr uint32_t kDefaultDesignatorLabel = 4666;
    // Texts.
    static constexpr uint32_t kBarePinNumberText = 2717;
    static constexpr uint32_t kDegreeText = 2362;
    static constexpr uint32_t kVariousText = 55784;
    static constexpr uint32_t kBadLengthMessage = 5539;
    static constexpr uint32_t kNoMemoryMessage = 5139;
    static constexpr int32_t kMaxNetName = 30;
    static constexpr int32_t kMaxStyleName = 20;

    // The template stays the sheet's; the component is the one the sheet found for it (null
    // when the design names none).
    SymPinPg(MorvelPropertySheet* sheet, Symbol* prototype, int32_t mode, CmpInst* component);
    ~SymPinPg() override;

    // Remembers the net of every hidden pin of the component, so that cancel can give it back;
    // false (message 5139) when the lists cannot be built.
    bool CollectHiddenPinNets();

    bool OnInitPage() override;
    bool OnControlCommand(uint32_t id, int32_t code, int64_t extra) override;

    // The details of the selected entries.
    void ShowSelection();
    // Empties the details; the full form also clears and disables both style lists.
    void ClearDetails(bool full);
    void SelectAll(bool all);
    // Takes the details into the selected pins; false when a field is not valid or nothing is
    // selected.
    bool OnApply();

    int32_t GetMode() const { return mode_; }
    // The hidden-pin nets remembered when the sheet opened, in the component's pin order.
    const std::vector<std::string>& HiddenPinDesignators() const { return hiddenDesignators_; }
    const std::vector<std::string>& HiddenPinNets() const { return hiddenNets_; }

private:
    struct Entry;
    Entry ResolveEntry(const std::string& text) const;
    // The indexes of the selected list entries, in list order.
    std::vector<int32_t> SelectedEntries() const;
    void FillPinList();
    // The symbol's pins by library designator (ignoring case), as the symbol finds them.
    void IndexPins();
    void FillStyleLists();
    void RestoreHiddenPinNets();

    Symbol* prototype_;
    int32_t mode_;
    CmpInst* component_;
    std::vector<std::string> hiddenDesignators_;
    std::vector<std::string> hiddenNets_;
    std::unordered_map<std::string, Pin*> pinsByDesignator_;
};
