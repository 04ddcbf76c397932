// The module-symbol and pin pickers of hierarchy navigation.
#include "Sch/hierarchy/HierNames.h"
#include "Sch/hierarchy/HierTree.h"
#include "Sch/hierarchy/ModuleSymbolPickDlg.h"
#include "Sch/hierarchy/PinPickDlg.h"
#include "Sch/objects/Pin.h"
#include "Sch/objects/Symbol.h"

namespace {

// Feeds the two pick dialogs with one text per candidate and turns the chosen index back into a
// pointer. The texts are built in candidate order with no entry skipped, so an index into the list
// is also an index into candidates_; dropping or sorting entries on one side only would return the
// wrong object.
std::vector<std::string> NamesOf(const std::vector<Symbol*>& symbols) {
    std::vector<std::string> names;
    for (const Symbol* s : symbols) {
        names.push_back(hier::SymbolName(*s));
    }
    return names;
}

std::vector<std::string> DesignatorsOf(const std::vector<Pin*>& pins) {
    std::vector<std::string> designators;
    for (const Pin* pin : pins) {
        designators.push_back(hier::PinDesignator(*pin).substr(0, HierTree::kMaxDesignator));
    }
    return designators;
}

// The sign is tested before the cast, as -1 would become a huge size_t. With three candidates, 0
// to 2 give a pointer, while -1 and 3 give null.
template <class T>
T* Pick(const std::vector<T*>& candidates, int32_t index) {
    return index >= 0 && static_cast<size_t>(index) < candidates.size() ? candidates[index]
                                                                         : nullptr;
}

}  // namespace

// The base class is initialised before candidates_, so NamesOf still reads the full list before it
// is moved away.
ModuleSymbolPickDlg::ModuleSymbolPickDlg(std::vector<Symbol*> candidates, plat::Window* parent)
    : PickListDlg(kTemplateId, kList, kMaxText, NamesOf(candidates), parent),
      candidates_(std::move(candidates)) {}

Symbol* ModuleSymbolPickDlg::GetChosen() const { return Pick(candidates_, GetChosenIndex()); }

PinPickDlg::PinPickDlg(std::vector<Pin*> candidates, plat::Window* parent)
    : PickListDlg(kTemplateId, kList, kMaxText, DesignatorsOf(candidates), parent),
      candidates_(std::move(candidates)) {}

Pin* PinPickDlg::GetChosen() const { return Pick(candidates_, GetChosenIndex()); }
