// Board layers: names, types, clearance rules, the net of a plane and the objects filed in the
// layer's spatial index.
#include "Pcb/layers/PcbLayer.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>

#include "Pcb/document/PcbDesign.h"
#include "Pcb/objects/BoardHooks.h"
#include "cmn/attributes/Attr.h"
#include "cmn/attributes/AttrReg.h"
#include "cmn/database/DesignChangeEvent.h"
#include "cmn/database/DrawObj.h"
#include "cmn/database/Locator.h"
#include "cmn/database/ObserverMgr.h"
#include "cmn/shell/ConfigMgr.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/shell/WinUtil.h"
#include "cmn/util/MorvelLibUnits.h"
#include "gen/Assert.h"

namespace {

// Gives a board layer its name, its clearances and its link to a plane's net, and files objects in
// its index. Construction settles the type and starting clearances, then Setup creates the index
// and the name; AddObject and RemoveObject refuse to work without an index. Clearances live as
// text attributes in rules_, or as the one number startClearance_ when the attribute registry is
// not ready. SetRuleValue tells the observers of a change, while start values are written without
// events.
constexpr const char* kFixedNames[12] = {"Multi",     "Top",       "Bottom",   "Board",
                                         "Top Mask",  "Bot Mask",  "Top Silk", "Bot Silk",
                                         "Top Paste", "Bot Paste", "Top Assy", "Bot Assy"};

ObserverMgr* CurrentObservers() {
    return CurrentDesign != nullptr ? CurrentDesign->GetObserverMgr() : nullptr;
}

}  // namespace

const char* FixedLayerName(int32_t number) {
    // Number 11 gives "Bot Assy" and 12 gives null, which Setup takes to mean a layer that must
    // bring its own name.
    return number >= 0 && number < 12 ? kFixedNames[number] : nullptr;
}

PcbLayer::PcbLayer() : Layer(0, 1) {
    SetKind(ObjKind::kPcbLayer);
}

PcbLayer::PcbLayer(int32_t type, bool enabled, int32_t number)
    : Layer(number, enabled ? 1 : 0), type_(type) {
    SetKind(ObjKind::kPcbLayer);
    // The type is corrected before clearances are chosen, so a type of 7 ends as non-signal and
    // gets none.
    if (type < kSignal || type > kNonSignal) {
        ZASSERT_FAILED();
        type_ = kNonSignal;
    }
    if (type_ != kNonSignal) {
        const PcbDesign* design = CurrentPcbDesign();
        SetStartClearances(type_ == kPlane && design != nullptr ? design->planeSwell
                                                                : kDefaultClearance);
    }
}

PcbLayer::~PcbLayer() = default;

bool PcbLayer::Setup(const AppRect& workspace, const char* name) {
    ZASSERT(!hasIndex);
    if (!hasIndex) {
        CreateIndex(workspace);
    }
    const char* fixed = FixedLayerName(number);
    if (fixed != nullptr) {
        name = fixed;
    } else if (name == nullptr || name[0] == '\0') {
        ZASSERT_FAILED();
        hasIndex = false;
        return false;
    }
    if (!SetLayerName(name)) {
        hasIndex = false;
        return false;
    }
    if (GetConfigMgr() != nullptr && GetConfigMgr()->m_nDisplayUnits == kUnitMm &&
        type_ != kNonSignal) {
        // Replaces the values the constructor set, a plane's swell included. As 12 mil is 30480
        // units, a millimetre is 100000, and 30000 is a round 0.3 mm.
        SetStartClearances(30000);
    }
    return true;
}

bool PcbLayer::SetLayerName(const char* name) {
    if (name == nullptr || name[0] == '\0') {
        ZASSERT_FAILED();
        return false;
    }
    name_ = name;
    return true;
}

int PcbLayer::GetName(char* buffer, int32_t maxLength, int32_t) const {
    if (buffer == nullptr || maxLength < 1) {
        ZASSERT_FAILED();
        return 0;
    }
    // One byte is kept for the terminator: with a maxLength of 32, a name of 40 characters is cut
    // to 31 and 31 is returned.
    const size_t length = std::min(name_.size(), static_cast<size_t>(maxLength - 1));
    std::memcpy(buffer, name_.data(), length);
    buffer[length] = '\0';
    return static_cast<int>(length);
}

void PcbLayer::SetBias(int32_t bias) {
    ZASSERT(CurrentDesign != nullptr);
    bias_ = bias;
}

void PcbLayer::SetPlaneNet(int32_t netIndex) {
    if (type_ != kPlane || netIndex == planeNet_) {
        return;
    }
    BoardNetHooks& nets = GetBoardNetHooks();
    // The old net lets go of the layer before the new one takes it. Going from net 5 to 0 only
    // clears the layer from net 5.
    if (planeNet_ > 0) {
        ZASSERT(nets.HasNet(planeNet_));
        nets.SetPlaneLayer(planeNet_, GetNumber(), false);
    }
    planeNet_ = netIndex;
    if (planeNet_ > 0) {
        nets.SetPlaneLayer(planeNet_, GetNumber(), true);
    }
}

bool PcbLayer::GetOwnClearance(int32_t attributeId, int32_t& value) const {
    if (const Attr* attr = rules_.FindById(attributeId)) {
        // A rule hides the start value even when its text cannot be read as a length; the result
        // is then false.
        return TextToUnits(attr->GetValue().c_str(), &value, ConfiguredDisplayUnit());
    }
    if (hasStartClearances_ && IsClearanceId(attributeId)) {
        value = startClearance_;
        return true;
    }
    return false;
}

int32_t PcbLayer::GetRuleValue(int32_t attributeId) const {
    int32_t own = 0;
    // With no rule present, this call can succeed only through the start clearance.
    if (rules_.FindById(attributeId) == nullptr && GetOwnClearance(attributeId, own)) {
        return own;
    }
    const Attr* attr = rules_.FindById(attributeId);
    if (attr == nullptr && CurrentDesign != nullptr && CurrentDesign->GetAttrMgr() != nullptr) {
        attr = CurrentDesign->GetAttrMgr()->FindById(kDefaultClearanceId);
    }
    // A design that names no default clearance (older files, boards of other programs) has
    // the layers' own default.
    if (attr == nullptr) {
        return kDefaultClearance;
    }
    int32_t value = 0;
    // Text that cannot be converted gives 0, not the 30480 used when no attribute is found.
    return TextToUnits(attr->GetValue().c_str(), &value, ConfiguredDisplayUnit()) ? value : 0;
}

Attr* PcbLayer::PutRuleText(int32_t attributeId, const std::string& text, bool* added) {
    *added = false;
    Attr* attr = rules_.FindById(attributeId);
    if (attr == nullptr) {
        auto made = std::unique_ptr<Attr>(new (std::nothrow) Attr(MorvelText::kNoStyle));
        // Rules are never drawn: no text style, so no design needs to be current.
        if (made == nullptr) {
            return nullptr;
        }
        made->SetName(LoadResString(static_cast<uint32_t>(attributeId)).c_str());
        made->SetValue(text.c_str());
        attr = made.release();
        rules_.Add(attr);
        *added = true;
        return attr;
    }
    // Out and in again, as an edit does: the rule goes to the end of the list.
    rules_.Remove(attr);
    // The attribute is still used after Remove, so Remove must take it off the list without
    // deleting it.
    attr->SetValue(text.c_str());
    rules_.Add(attr);
    return attr;
}

void PcbLayer::SetRuleValue(int32_t attributeId, int32_t value) {
    const std::string text = UnitsToCString(value, ConfiguredDisplayUnit(), true);
    if (text.empty()) {
        return;
    }
    bool added = false;
    Attr* attr = PutRuleText(attributeId, text, &added);
    if (attr == nullptr) {
        return;
    }
    ObserverMgr* observers = CurrentObservers();
    const AString owner(name_.c_str());
    if (added && observers != nullptr) {
        observers->Notify(new LayerAttrAddedEvent(owner, *attr));
    }
    if (added) {
        // A new rule also goes out and in again, between its two events, so the modified event
        // follows the same steps as for an edited rule.
        rules_.Remove(attr);
        rules_.Add(attr);
    }
    if (observers != nullptr) {
        observers->Notify(new LayerAttrModifiedEvent(owner, *attr));
    }
}

void PcbLayer::SetClearance(int32_t which, int32_t value) {
    ZASSERT(value >= 0);
    if (which < 0 || which >= 6) {
        ZASSERT_FAILED();
        return;
    }
    SetRuleValue(kClearanceIds[which], value);
}

bool PcbLayer::IsClearanceId(int32_t attributeId) {
    return std::find(std::begin(kClearanceIds), std::end(kClearanceIds), attributeId) !=
           std::end(kClearanceIds);
}

void PcbLayer::SetStartClearances(int32_t value) {
    // Rules are found by the ids their names stand for: without the attribute registry the
    // values are kept aside instead.
    hasStartClearances_ = !AttributeRegistryReady();
    startClearance_ = value;
    // With the registry ready, six rules hold the value; otherwise only startClearance_ counts,
    // and GetOwnClearance offers it for the six clearance ids alone.
    if (!hasStartClearances_) {
        const int32_t values[6] = {value, value, value, value, value, value};
        SetClearancesQuietly(values);
    }
}

void PcbLayer::SetClearancesQuietly(const int32_t values[6]) {
    for (int32_t i = 0; i < 6; ++i) {
        bool added = false;
        PutRuleText(kClearanceIds[i], UnitsToCString(values[i], ConfiguredDisplayUnit(), true), &added);
    }
}

std::optional<StackupEntry> PcbLayer::TakeStackupEntry() {
    std::optional<StackupEntry> entry;
    // The swap leaves readStackup_ empty, so a second call returns no entry.
    entry.swap(readStackup_);
    return entry;
}

int32_t PcbLayer::AddObject(DrawObj* obj) {
    if (index == nullptr) {
        ZASSERT_FAILED();
        return kNoIndex;
    }
    // The object must already carry this layer's number, so the index never takes in one that
    // names another layer. Null gets the same kWrongLayer result.
    if (obj == nullptr || obj->GetLayer() != number) {
        ZASSERT_FAILED();
        return kWrongLayer;
    }
    return index->Insert(obj) ? kFiled : kIndexBusy;
}

int32_t PcbLayer::RemoveObject(DrawObj* obj) {
    if (index == nullptr) {
        ZASSERT_FAILED();
        return kNoIndex;
    }
    // kFiled is 0 and stands for success here too, although the object has been taken out.
    return index->Remove(obj) ? kFiled : kNotFound;
}
