// The net class dialog: the design's net classes, the nets and rules of the chosen class, the
// nets in no class, and the buttons that highlight, unhighlight and select a class's nets. The
// shared dialog also gives a class the two-net mark with its length attribute, and checks the
// marked classes when it closes. Creating, renaming and deleting classes, editing their rules
// and moving nets belong to an editing program: those controls are hidden.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "cmn/dialogs/ADialog.h"

class Net;
class NetClass;

class NetClassDlg : public ADialog {
public:
    static constexpr uint32_t kTemplateId = 249;
    static constexpr uint32_t kClassList = 1118;
    static constexpr uint32_t kRulesList = 1119;
    static constexpr uint32_t kClassNets = 1120;
    static constexpr uint32_t kFreeNets = 1121;
    static constexpr uint32_t kHighlight = 1182;
    static constexpr uint32_t kUnhighlight = 1186;
    static constexpr uint32_t kSelect = 1185;
    static constexpr uint32_t kPairMark = 2047;
    static constexpr uint32_t kNameEdit = 1068;
    // Messages: a marked class without exactly two nets, or without a length.
    static constexpr uint32_t kMsgPairNetCount = 59315;
    static constexpr uint32_t kMsgPairLength = 59316;
    // The names of the two-net mark and of its length attribute.
    static constexpr uint32_t kPairMarkName = 2138;
    static constexpr uint32_t kPairLengthName = 2139;

    // A show-select flag of 0 hides the select button; template 0 means the shared one.
    NetClassDlg(plat::Window* parent, int32_t showSelect, uint32_t templateId);

    // The nets in no class, as the dialog listed them when it opened.
    const std::vector<std::string>& GetUnassignedNames() const { return unassigned_; }

protected:
    bool OnInitControls() override;
    bool OnControlCommand(uint32_t id, int32_t code, int64_t extra) override;

    // The class has the length attribute and it reads as a length in the display unit.
    virtual bool IsMarkLengthValid(NetClass& netClass);
    virtual void UpdateControls(uint32_t changedId);
    virtual void FillLayerRulesList() {}
    // Both end the dialog through here.
    virtual void OnClose(bool ok);
    // The template's controls that have no function in the viewers.
    virtual std::vector<uint32_t> InertControls() const;
    virtual bool IsBoardDialog() const { return false; }

    // The class chosen in the class list; null for none.
    NetClass* ChosenClass() const;

private:
    void FillUnassigned();
    void FillClassNets();
    void FillClassRules();
    void OnClassChanged();
    void Highlight(bool on);
    void SelectClassNets();
    void TogglePairMark();
    // Takes the two-net mark off the class, recording the deletion.
    void RemovePairMark(NetClass& netClass);
    bool HasPairMark(NetClass& netClass) const;
    std::vector<Net*> NetsOf(const NetClass& netClass) const;

    int32_t showSelect_;
    std::vector<std::string> unassigned_;
};
