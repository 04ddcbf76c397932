// The sheet-connector page of the symbol property sheet.
#define ZASSERT_SOURCE "Sch/SheetConnectorPage"

#include "Sch/dialogs/SheetConnectorPage.h"

#include <string>

#include "Sch/objects/Pin.h"
#include "Sch/objects/SchNetMembers.h"
#include "Sch/objects/SchObjectHooks.h"
#include "Sch/objects/Symbol.h"
#include "cmn/dialogs/MorvelPropertySheet.h"
#include "cmn/nets/Net.h"
#include "cmn/shell/ContextMgr.h"
#include "gen/Assert.h"

namespace {

// Fills the page from one sheet connector and turns the entry picked in its list into a jump
// target. OnInitPage goes from the connector's first pin to its net, and from that net to the
// other connectors, adding each one to partners_ and to the list box in the same step.
// JumpToSelected goes back from the picked entry's text to a symbol in partners_. The symbols
// there are borrowed pointers, so they must outlive the page's use of them.
constexpr size_t kConnectorNetNameLength = 31;
// The longest list entry the jump compares.
constexpr size_t kConnectorEntryLength = 79;

}  // namespace

SheetConnectorPage::SheetConnectorPage(MorvelPropertySheet* sheet, Symbol* symbol)
    : MorvelPropertyPage(sheet), symbol_(symbol) {
    ZASSERT(symbol != nullptr);
    partners_.reserve(4);
}

SheetConnectorPage::~SheetConnectorPage() = default;

bool SheetConnectorPage::OnInitPage() {
    if (GetSheet() == nullptr || symbol_ == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    // A symbol of another component type leaves the controls untouched, and the page still counts
    // as initialised.
    if (symbol_->GetComponentType() != Symbol::kSheetConnector) {
        return true;
    }
    SetItemText(kLocation, symbol_->GetSheetLocationText().c_str());

    Net* net = nullptr;
    const Pin* first = symbol_->Pins().empty() ? nullptr : symbol_->Pins().front();
    // Net index 0 means the pin is on no net.
    if (first != nullptr && first->GetNetIndex() != 0) {
        net = GetSchNetlistHooks().FindNet(first->GetNetIndex());
        // A damaged file can name a net that is gone: the page then shows none.
        if (net != nullptr) {
            std::string name = net->GetNameString();
            if (name.size() > kConnectorNetNameLength) {
                name.resize(kConnectorNetNameLength);
            }
            SetItemText(kNetName, name.c_str());
        }
    }

    partners_.clear();
    ListReset(kPartners);
    if (net == nullptr) {
        return true;
    }
    // Nothing between here and the matching call below returns early, so redrawing is always
    // switched back on.
    SetItemRedraw(kPartners, false);
    std::vector<Symbol*> connectors;
    CollectSheetConnectorsOf(*net, connectors);
    for (Symbol* other : connectors) {
        // The net's connectors can include this one, which is no jump target for itself.
        if (other == nullptr || other->IsEqual(symbol_)) {
            continue;
        }
        partners_.push_back(other);
        ListAddString(kPartners, other->GetSheetLocationText().c_str(), nullptr);
    }
    if (!partners_.empty()) {
        ListSetCurSel(kPartners, 0);
    }
    SetItemRedraw(kPartners, true);
    return true;
}

bool SheetConnectorPage::OnControlCommand(uint32_t id, int32_t, int64_t) {
    ZASSERT(GetSheet() != nullptr);
    return id == plat::kIdOk || id == plat::kIdCancel;
}

bool SheetConnectorPage::JumpToSelected() {
    bool found = false;
    AppPoint point(0, 0);
    int32_t sheetNumber = 1;
    const int32_t chosen = ListGetCount(kPartners) > 0 ? ListGetCurSel(kPartners) : -1;
    std::string text;
    if (chosen >= 0 && ListGetTextString(kPartners, chosen, text)) {
        if (text.size() > kConnectorEntryLength) {
            text.resize(kConnectorEntryLength);
        }
        // The entry is matched by its text, not by its position, and the first partner with that
        // text is taken.
        for (const Symbol* other : partners_) {
            if (other->GetSheetLocationText() == text) {
                found = true;
                point = other->GetOrigin();
                sheetNumber = other->GetLayer();
                break;
            }
        }
    }
    GetSchToolHooks().SetJumpTarget(found, point, sheetNumber);
    return true;
}
