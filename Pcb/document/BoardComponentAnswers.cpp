// The board's answers to the component seam of the board objects: the library components of
// the current board and reference designators its net manager does not use yet.
#include <string>

#include "Pcb/document/PcbDesign.h"
#include "Pcb/objects/BoardHooks.h"
#include "cmn/database/SetMgr.h"
#include "cmn/nets/NetMgr.h"
#include "etc/Cmponent.h"

namespace {

SetMgr* CurrentComponents() {
    PcbDesign* design = CurrentPcbDesign();
    return design != nullptr && design->HasLibComponents() ? &design->GetLibComponents() : nullptr;
}

class BoardComponentAnswers : public BoardComponentHooks {
public:
    Cmponent* GetLibComponent(int32_t componentIndex) override {
        SetMgr* set = CurrentComponents();
        if (set == nullptr || componentIndex < 0 || componentIndex > UINT16_MAX) {
            return nullptr;
        }
        return static_cast<Cmponent*>(set->GetByIndex(static_cast<uint16_t>(componentIndex)));
    }
    Cmponent* FindLibComponent(const char* name) override {
        SetMgr* set = CurrentComponents();
        return set != nullptr && name != nullptr ? static_cast<Cmponent*>(set->FindByName(name))
                                                 : nullptr;
    }
    bool AddLibComponent(Cmponent* component) override {
        SetMgr* set = CurrentComponents();
        if (set == nullptr || component == nullptr) {
            return false;
        }
        component->SetIndex(static_cast<int16_t>(set->FindFreeIndex()));
        return set->Add(component);
    }
    void RemoveLibComponent(Cmponent* component) override {
        SetMgr* set = CurrentComponents();
        if (set != nullptr && component != nullptr &&
            set->GetByIndex(static_cast<uint16_t>(component->GetIndex())) == component) {
            set->RemoveAt(static_cast<uint16_t>(component->GetIndex()));
        }
    }
    std::string MakeUniqueRefDes(const std::string& name) override {
        PcbDesign* design = CurrentPcbDesign();
        NetMgr* nets = design != nullptr ? design->netMgr : nullptr;
        if (nets == nullptr || nets->FindComponent(name.c_str()) == nullptr) {
            return name;
        }
        for (int32_t n = 1;; ++n) {
            const std::string candidate = name + "_" + std::to_string(n);
            if (nets->FindComponent(candidate.c_str()) == nullptr) {
                return candidate;
            }
        }
    }
};

BoardComponentAnswers gAnswers;

}  // namespace

void InstallBoardComponentAnswers() {
    // Hooks a test or another owner installed stay.
    BoardComponentHooks* previous = SetBoardComponentHooks(&gAnswers);
    if (previous != nullptr && previous != &gAnswers) {
        SetBoardComponentHooks(previous);
    }
}
