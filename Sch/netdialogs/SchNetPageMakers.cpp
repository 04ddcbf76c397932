// The makers of the net page and the preferences pages.
#include "Sch/netdialogs/SchNetPageMakers.h"

#include "Sch/dialogs/PortPsht.h"
#include "Sch/netdialogs/SchNetPage.h"
#include "Sch/nets/SchNet.h"
#include "cmn/optiondialogs/KeybdPg.h"
#include "cmn/optiondialogs/MousePg.h"

// Builds the pages that the shared sheet code asks for and reads the net name back from a finished
// net page. The kind of sheet is found by a cast, and so is the kind of page, so callers need only
// the base types.
std::unique_ptr<MorvelPropertyPage> SchNetPageMakers::MakeNetPage(MorvelPropertySheet* sheet,
                                                                  Net* net, bool multi) {
    const bool isPort = dynamic_cast<PortPsht*>(sheet) != nullptr;
    // A net that is null or not a SchNet reaches the page as null, which it shows as having no
    // net. The multi flag becomes the page's merge question.
    return std::make_unique<SchNetPage>(sheet, dynamic_cast<SchNet*>(net), multi, isPort);
}

bool SchNetPageMakers::GetNetPageName(MorvelPropertyPage* netPage, std::string& name) {
    const auto* page = dynamic_cast<const SchNetPage*>(netPage);
    // A page of another class, or one without a name, gives false and leaves the caller's string
    // unchanged.
    if (page == nullptr || page->NetName().empty()) {
        return false;
    }
    name = page->NetName();
    return true;
}

std::unique_ptr<MorvelPropertyPage> SchNetPageMakers::MakeKeyboardPage(MorvelPropertySheet* sheet) {
    return std::make_unique<KeyboardMappingPage>(sheet);
}

std::unique_ptr<MorvelPropertyPage> SchNetPageMakers::MakeMousePage(MorvelPropertySheet* sheet) {
    return std::make_unique<MousePage>(sheet);
}
