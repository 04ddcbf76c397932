// The attribute page: the attribute list of an object, a net, a class, a room or a pattern in
// a grid of names and values, with the open button for attributes that name a document. Its
// Add, Delete and Edit buttons are hidden in the viewers; deletions wait for OK (or, when a
// group of objects is edited, become removal markers) and Cancel puts everything back.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "cmn/attributes/AttrPageOptions.h"
#include "cmn/dialogs/MorvelPropertyPage.h"

class Attr;
class AttrMgr;

class AttrPropertyPage : public MorvelPropertyPage {
public:
    static constexpr uint32_t kTemplateId = 203;
    static constexpr uint32_t kGrid = 1000;
    static constexpr uint32_t kAdd = 1134;
    static constexpr uint32_t kDelete = 1135;
    static constexpr uint32_t kEdit = 1136;
    static constexpr uint32_t kOpen = 1950;
    static constexpr uint32_t kHeadingFrame = 2017;
    static constexpr uint32_t kHeading = 2018;

    // The list stays the caller's.
    AttrPropertyPage(MorvelPropertySheet* sheet, AttrMgr* list, AttrPageOptions options,
                     std::string heading = {});
    ~AttrPropertyPage() override;

    AttrMgr* GetList() const { return list_; }
    // Shows another list; pending deletions are carried over to it (its like-named
    // attribute is taken out, or a clone made) and the old attributes go back to the old list.
    void SetList(AttrMgr* list);
    int32_t PendingDeletionCount() const { return static_cast<int32_t>(deleted_.size()); }

    bool OnInitPage() override;
    bool OnControlCommand(uint32_t id, int32_t code, int64_t extra) override;

private:
    bool IsListed(const Attr& attr, const std::string& removeMarker) const;
    void FillGrid();
    // The selected row's attribute; null when no row is selected.
    Attr* SelectedAttr() const;
    void UpdateOpenButton();
    void OpenSelectedValue();
    void AddAttr();
    void DeleteSelected();
    void EditSelected();
    void Confirm();
    void Revert();

    AttrMgr* list_;
    AttrPageOptions options_;
    std::string heading_;
    // Taken out of the list by the user, owned until OK deletes them or Cancel puts them back.
    std::vector<std::unique_ptr<Attr>> deleted_;
    // Added by the user; Cancel takes them out and deletes them.
    std::vector<Attr*> added_;
    // Edited attributes with copies of them as they were before.
    std::vector<std::pair<Attr*, std::unique_ptr<Attr>>> edited_;
};
