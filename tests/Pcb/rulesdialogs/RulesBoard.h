// A board for the rules dialogs: every manager a read board has, nets made by name with rules
// and per-layer rules, net classes whose nets and per-layer rules a stand-in of the board
// document keeps, class pairs, rooms on the Board layer, placed components by designator, the
// design's default clearance, and hooks that record what the dialogs highlight and select.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Pcb/layers/PcbLayerMgr.h"
#include "Pcb/rooms/PcbRoom.h"
#include "cmn/attributes/Attr.h"
#include "cmn/dialogs/MorvelPropertySheet.h"
#include "cmn/netclasses/NetClass.h"
#include "cmn/netclasses/NetClassHooks.h"
#include "cmn/netclasses/NtClsMgr.h"
#include "cmn/nets/LayerRulesMgr.h"
#include "cmn/rulesdialogs/RulesDialogHooks.h"
#include "cmn/text/T3Font.h"
#include "cmn/text/TxtStyle.h"
#include "platform/framework/ItemControl.h"
#include "platform/framework/ListBox.h"
#include "platform/framework/ListView.h"
#include "platform/framework/TabControl.h"
#include "tests/Pcb/nets/NetFixture.h"
#include "tests/cmn/fixtures/DrawObjFixtures.h"
#include "tests/cmn/fixtures/FontFixtures.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/ScriptedMessageBoxes.h"

namespace rulestest {

using boardtest::Mil;
using Rules = std::vector<std::pair<std::string, std::string>>;

// Builds a board in memory, without the application, on which tests open the rules dialogs and
// check what they show. RulesBoard sets up the design first, and its helpers then add nets,
// classes, rooms and components. ClassHooks answers the net class code's questions about nets and
// keeps the per-layer rules of classes and pairs, while RecordingHooks stands in for the highlight
// and selection tools and gives back answers the test prepared. Both install themselves when
// constructed and put the former hooks back when destroyed, so they must end in the reverse of the
// order they began. The free functions read a dialog's controls by id.
inline void AddRules(AttrMgr& list, const Rules& rules) {
    for (const auto& [name, value] : rules) {
        // Nothing here deletes the Attr after Add, so its lifetime is left to the list.
        auto* attr = new Attr();
        attr->AssignName(name.c_str());
        attr->SetValue(value.c_str());
        list.Add(attr);
    }
}

// Hands over a newly made list, so a second call for the same layer passes separate rules and does
// not extend the first list.
inline void SetLayerRules(LayerRulesMgr& mgr, const char* layer, const Rules& rules) {
    auto* list = new AttrMgr();
    AddRules(*list, rules);
    mgr.SetLayer(layer, list);
}

// The class index of each net and the per-layer rules of classes and class pairs.
class ClassHooks : public NetClassHooks {
public:
    // Members initialise in the order they are declared, so design_ is bound before the hooks go
    // live.
    explicit ClassHooks(Design& design) : design_(design), previous_(SetNetClassHooks(this)) {}
    ~ClassHooks() override { SetNetClassHooks(previous_); }
    bool HasNet(int32_t index) override { return Find(index) != nullptr; }
    std::string GetNetName(int32_t index) override {
        Net* net = Find(index);
        return net != nullptr ? net->GetNameString() : std::string();
    }
    // An unknown net yields 0, which a caller can't tell from a net whose class index is 0; HasNet
    // tells them apart.
    int32_t GetNetClassIndex(int32_t index) override {
        Net* net = Find(index);
        return net != nullptr ? net->GetClassIndex() : 0;
    }
    void SetNetClassIndex(int32_t index, int32_t classIndex) override {
        if (Net* net = Find(index)) {
            net->SetClassIndex(classIndex);
        }
    }
    // Does not return null: the first request for an owner makes an empty manager, and later ones
    // get the same pointer. The key is the owner's bare address, whether that is a class or a
    // pair's rule list, so an object placed at a reused address would find the old rules unless
    // DropLayerRules ran in between.
    LayerRulesMgr* GetLayerRules(const void* owner) override {
        auto& rules = layerRules_[owner];
        if (rules == nullptr) {
            rules = std::make_unique<LayerRulesMgr>();
        }
        return rules.get();
    }
    // Destroys the manager, so pointers taken from GetLayerRules earlier are dead. An owner
    // without an entry is no error.
    void DropLayerRules(const void* owner) override { layerRules_.erase(owner); }

private:
    // Copes with a design that has no net manager, because the hooks are installed before the
    // RulesBoard constructor body calls CreateManagers.
    Net* Find(int32_t index) {
        return design_.netMgr != nullptr ? design_.netMgr->GetNet(index) : nullptr;
    }
    Design& design_;
    NetClassHooks* previous_;
    std::map<const void*, std::unique_ptr<LayerRulesMgr>> layerRules_;
};

// What the dialogs asked of the highlight and selection tools.
class RecordingHooks : public RulesDialogHooks {
public:
    // previous_ is declared last, so the log and the answer fields already exist when the hooks
    // are installed.
    RecordingHooks() : previous_(SetRulesDialogHooks(this)) {}
    ~RecordingHooks() override { SetRulesDialogHooks(previous_); }
    void HighlightObject(DrawObj* obj, bool on) override {
        log.push_back((on ? "highlight " : "unhighlight ") + obj->GetNameString());
    }
    void HighlightNet(Net* net, bool on) override {
        log.push_back((on ? "highlight net " : "unhighlight net ") + net->GetNameString());
    }
    // Writes one entry a net in the order given; an empty selection leaves no trace in the log.
    void SelectNets(const std::vector<Net*>& nets) override {
        for (Net* net : nets) {
            log.push_back("select net " + net->GetNameString());
        }
    }
    // Adds the offered names to those of earlier calls, so a test that calls twice clears offered
    // in between. The answer is the prepared choose list, always as a replacement of the
    // selection; an empty list makes the call return false.
    bool SelectByAttr(plat::Window*, const std::vector<AttrOffer>& offers,
                      std::vector<std::string>& chosen, bool& replace) override {
        for (const AttrOffer& offer : offers) {
            offered.push_back(offer.name);
        }
        chosen = choose;
        replace = true;
        return !choose.empty();
    }
    void RunModifyNet(plat::Window*) override { log.push_back("modify net"); }
    bool SelectLayerName(plat::Window*, const std::vector<std::string>& names,
                         std::string& chosen) override {
        // Unlike offered, this keeps only the latest call's names.
        offeredLayers = names;
        chosen = layer;
        return !layer.empty();
    }

    std::vector<std::string> log;
    std::vector<std::string> offered;
    std::vector<std::string> offeredLayers;
    std::vector<std::string> choose;
    // Must be set before a layer is asked for: while it is empty, SelectLayerName returns false.
    std::string layer;

private:
    RulesDialogHooks* previous_;
};

// The lines of a list box or the first column of a list view.
inline std::vector<std::string> Lines(const plat::Dialog& dialog, uint32_t id) {
    std::vector<std::string> lines;
    if (const auto* box = dialog.GetControlAs<plat::ItemControl>(id)) {
        for (int32_t i = 0; i < box->Count(); ++i) {
            lines.push_back(box->ItemText(i));
        }
    } else if (const auto* view = dialog.GetControlAs<plat::ListView>(id)) {
        for (int32_t i = 0; i < view->Count(); ++i) {
            lines.push_back(view->ItemText(i, 0));
        }
    }
    return lines;
}

// The user chooses the sheet's tab.
inline bool ChooseTab(plat::Dialog& sheet, int32_t tab) {
    auto* tabs = sheet.GetControlAs<plat::TabControl>(MorvelPropertySheet::kTabControlId);
    // Choose is called only when another tab is selected, so asking for the current tab succeeds
    // without a change.
    return tabs != nullptr && (tabs->Selected() == tab || tabs->Choose(tab));
}

// A missing control counts as not shown, so expecting false also passes on a dialog that lacks the
// control.
inline bool Shown(const plat::Dialog& dialog, uint32_t id) {
    const plat::Control* control = dialog.GetControl(id);
    return control != nullptr && control->IsShown();
}

inline bool Enabled(const plat::Dialog& dialog, uint32_t id) {
    const plat::Control* control = dialog.GetControl(id);
    return control != nullptr && control->IsEnabled();
}

class RulesBoard : public nettest::NetBoard {
public:
    RulesBoard() {
        // Rules are texts: they need the design's default text style.
        test::WriteFile(fonts.fonts / "QUALITY.chr", test::MakeTestChr());
        Morvel3Font font;
        // Finds the font by the name of the file written above, so the file has to come first.
        font.Select("QUALITY", 3, Mil(50), Mil(5), 400, 0);
        StyleObj* style = new TextStyle(0);
        static_cast<TextStyle*>(style)->Set("Default", "Default", &font, nullptr, false, false);
        if (!design.GetTextStyles().InitWithDefault(style)) {
            design.GetTextStyles().AddStyle(style);
        }
        EXPECT_TRUE(design.CreateManagers());
        // The attribute found is used without a null check, so it must be in the design by this
        // point.
        design.GetAttrMgr()->FindById(14550)->SetValue("12mil");
        // Forgotten here and again in the destructor, so that a page remembered in one test
        // doesn't affect where another test's sheet opens.
        MorvelPropertySheet::ForgetRememberedPages();
    }
    ~RulesBoard() override {
        // The design belongs to the base class and outlives components_ and rooms_. Its managers
        // hold bare pointers to those objects, so they must let go of them before the vectors free
        // them.
        design.netMgr->ClearComponents();
        for (auto& room : rooms_) {
            design.roomMgr->RemoveRoom(room.get());
        }
        MorvelPropertySheet::ForgetRememberedPages();
    }

    Net& AddRuledNet(const char* name, const Rules& rules = {}) {
        Net& net = AddNet(name);
        AddRules(net.GetAttrs(), rules);
        return net;
    }

    NetClass& AddClass(const char* name, const std::vector<Net*>& nets, const Rules& rules = {}) {
        NetClassMgr& classes = *design.netClassMgr;
        // The index is narrowed to 16 bits, so it has to stay within that range.
        auto* netClass = new NetClass(static_cast<int16_t>(classes.FindFreeIndex()));
        EXPECT_TRUE(netClass->SetName(name));
        EXPECT_TRUE(classes.Add(netClass));
        for (Net* net : nets) {
            EXPECT_TRUE(netClass->AddNet(net->GetIndex()));
        }
        AddRules(netClass->GetAttrs(), rules);
        return *netClass;
    }

    PcbRoom& AddRoom(const char* name, int32_t x, const std::vector<std::string>& members = {},
                     int32_t side = Room::kSideTop) {
        // Makes a square of 200 mil: x = 100 spans 100 to 300 across, and the height always runs
        // from 100 to 300.
        auto* room = new PcbRoom(Mil(x), Mil(100), Mil(x + 200), Mil(300), name,
                                 static_cast<int16_t>(PcbLayerMgr::kBoard), Room::kFillClear, side);
        room->SetComponents(members);
        EXPECT_TRUE(design.roomMgr->AddRoom(room));
        rooms_.emplace_back(room);
        return *room;
    }

    void AddComponent(const std::string& refDes) {
        // The vector holds pointers, so its growth doesn't move a component whose address the net
        // manager already has.
        auto& component = components_.emplace_back(std::make_unique<Named>(refDes));
        EXPECT_TRUE(design.netMgr->AddComponent(component.get()));
    }

    test::FontScope fonts;
    boardtest::ScopedRuleNames ruleNames;
    ClassHooks classHooks{design};
    RecordingHooks hooks;
    test::ScriptedDialogs dialogs;
    test::ScopedMilConfig mil;

private:
    class Named : public test::BoxObj {
    public:
        explicit Named(std::string name) : BoxObj({}, 10, ObjKind::kPattern), name_(std::move(name)) {}
        std::string GetNameString() const override { return name_; }

    private:
        std::string name_;
    };

    std::vector<std::unique_ptr<PcbRoom>> rooms_;
    std::vector<std::unique_ptr<Named>> components_;
};

}  // namespace rulestest
