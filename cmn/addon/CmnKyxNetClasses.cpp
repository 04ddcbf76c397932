// The net classes with their nets and attributes, and the class-to-class rules with theirs.
#define ZASSERT_SOURCE "cmn/CmnKyxTobj"
#include "cmn/addon/CmnKyxTopicObj.h"

#include <algorithm>

#include "cmn/addon/KyxCodes.h"
#include "cmn/addon/KyxFamily.h"
#include "cmn/addon/KyxParameters.h"
#include "cmn/addon/KyxRecords.h"
#include "cmn/attributes/Attr.h"
#include "cmn/database/Design.h"
#include "cmn/netclasses/NetClass.h"
#include "cmn/netclasses/NtClsMgr.h"
#include "cmn/nets/Net.h"
#include "cmn/nets/NetMgr.h"
#include "cmn/shell/ContextMgr.h"
#include "gen/Assert.h"

namespace {

// Answers requests about net classes and about the rules between pairs of classes. Single look-ups
// fill one record, while the walks collect a list in their first call and step through it in their
// next calls. The nets of a class have no walk of their own: they are put into nets_, the list
// that GetNextNet steps through. Attribute walks of classes and of class pairs share one family
// but keep separate lists, and the class walk also remembers its class id for the filler.
constexpr KyxFamily kNetClasses{Kyx::kNetClassRecord, Kyx::kNoMoreNetClasses,
                                KyxUnfilled::Added, true};
constexpr KyxFamily kClassToClassFamily{Kyx::kClassToClassRecord, Kyx::kNoMoreClassToClass,
                                  KyxUnfilled::Added};
constexpr KyxFamily kRuleAttributes{Kyx::kAttributeRecord, Kyx::kNoMoreItems,
                                    KyxUnfilled::Added};

// Asserts when there is no design or no class manager and returns null, so each caller has to test
// the result: the walks then collect nothing and the look-ups answer their not-found code.
NetClassMgr* CurrentNetClassMgr() {
    Design* design = CurrentDesign;
    if (design == nullptr || design->netClassMgr == nullptr) {
        ZASSERT_FAILED();
        return nullptr;
    }
    return design->netClassMgr;
}

// Both class ids of a class-to-class request; 32258 when one is missing.
int32_t ReadClassPair(const ParameterBlock& arguments, int32_t* first, int32_t* second) {
    // The second id is not read when the first is missing. When only the second is missing, the
    // first has already been written, so the outputs count only on kDone.
    if (KyxReadInt(arguments, Kyx::kFirstClassId, first) != Kyx::kDone ||
        KyxReadInt(arguments, Kyx::kSecondClassId, second) != Kyx::kDone) {
        return Kyx::kMissingParameter;
    }
    return Kyx::kDone;
}

}  // namespace

int32_t CmnKyxTopicObj::GetFirstNetClass(const ParameterBlock&, ParameterBlock& answer) {
    std::vector<NetClass*>& classes = netClasses_.Start();
    if (NetClassMgr* mgr = CurrentNetClassMgr()) {
        // Index 0 is left out and the count is an exclusive limit: a count of 4 visits 1, 2 and 3.
        // Indexes without a class are passed over.
        for (int32_t index = 1; index < mgr->GetCount(); ++index) {
            if (NetClass* netClass = mgr->GetClass(index)) {
                classes.push_back(netClass);
            }
        }
    }
    return KyxAnswerFirst(netClasses_, kNetClasses, answer,
                          KyxFill(this, &CmnKyxTopicObj::FillNetClassEntry));
}

int32_t CmnKyxTopicObj::GetNextNetClass(const ParameterBlock&, ParameterBlock& answer) {
    return KyxAnswerNext(netClasses_, kNetClasses, answer,
                         KyxFill(this, &CmnKyxTopicObj::FillNetClassEntry));
}

int32_t CmnKyxTopicObj::GetNetClassById(const ParameterBlock& arguments, ParameterBlock& answer) {
    NetClass* netClass = nullptr;
    // ReadNetClass covers both the parameter and the look-up, so netClass may be used only after
    // kDone.
    if (const int32_t code = ReadNetClass(arguments, &netClass); code != Kyx::kDone) {
        return code;
    }
    std::vector<uint8_t> record = KyxNewRecord(KyxLayout(KyxRecord::NetClass));
    const int32_t code = FillNetClassRecord(netClass, record);
    KyxAddRecord(answer, Kyx::kNetClassRecord, record);
    return code;
}

int32_t CmnKyxTopicObj::GetNetClassByName(const ParameterBlock& arguments,
                                          ParameterBlock& answer) {
    const std::optional<std::string> name = KyxReadText(arguments, Kyx::kNetClassName);
    if (!name) {
        return Kyx::kMissingParameter;
    }
    NetClassMgr* mgr = CurrentNetClassMgr();
    // A missing manager and an unknown name give the same answer, kNotFound, though the missing
    // manager has also raised the assertion.
    NetClass* netClass = mgr != nullptr ? mgr->FindClass(*name) : nullptr;
    if (netClass == nullptr) {
        return Kyx::kNotFound;
    }
    std::vector<uint8_t> record = KyxNewRecord(KyxLayout(KyxRecord::NetClass));
    const int32_t code = FillNetClassRecord(netClass, record);
    KyxAddRecord(answer, Kyx::kNetClassRecord, record);
    return code;
}

int32_t CmnKyxTopicObj::GetFirstNetClassNet(const ParameterBlock& arguments,
                                            ParameterBlock& answer) {
    NetClass* netClass = nullptr;
    if (const int32_t code = ReadNetClass(arguments, &netClass); code != Kyx::kDone) {
        return code;
    }
    // This is the list GetFirstNet fills, so starting here replaces a walk over all nets, and the
    // other way round. It happens after the class is found; a bad request leaves the running walk
    // alone.
    std::vector<Net*>& nets = nets_.Start();
    Design* design = CurrentDesign;
    for (int16_t index : netClass->GetNets()) {
        // The class holds net indexes, not nets. An index for which the manager has no net is
        // skipped, so the walk can be shorter than the class's list.
        if (Net* net = design->netMgr != nullptr ? design->netMgr->GetNet(index) : nullptr) {
            nets.push_back(net);
        }
    }
    return AnswerNetFrom(nets_.First(), answer);
}

// Continues whichever net walk was started last, and ends with that walk's codes, since both kinds
// go through GetNextNet.
int32_t CmnKyxTopicObj::GetNextNetClassNet(const ParameterBlock& arguments,
                                           ParameterBlock& answer) {
    return GetNextNet(arguments, answer);
}

int32_t CmnKyxTopicObj::GetFirstNetClassAttribute(const ParameterBlock& arguments,
                                                  ParameterBlock& answer) {
    int32_t id = 0;
    if (KyxReadInt(arguments, Kyx::kNetClassId, &id) != Kyx::kDone) {
        return Kyx::kMissingParameter;
    }
    // Ids below 1 are refused before any look-up and get their own code; for the rest,
    // FindNetClass decides.
    if (id < 1) {
        return Kyx::kBadNetClassId;
    }
    NetClass* netClass = nullptr;
    if (const int32_t code = FindNetClass(id, &netClass); code != Kyx::kDone) {
        return code;
    }
    // Must be set before KyxAnswerFirst, whose filler writes it into the first record; next calls
    // reuse it, as they are not given the class id again.
    netClassAttributesClass_ = id;
    netClassAttributes_.Start() = netClass->GetAttrs().Attributes();
    return KyxAnswerFirst(netClassAttributes_, kRuleAttributes, answer,
                          KyxFill(this, &CmnKyxTopicObj::FillNetClassAttributeRecord));
}

int32_t CmnKyxTopicObj::GetNextNetClassAttribute(const ParameterBlock&, ParameterBlock& answer) {
    return KyxAnswerNext(netClassAttributes_, kRuleAttributes, answer,
                         KyxFill(this, &CmnKyxTopicObj::FillNetClassAttributeRecord));
}

// The record is not created here: FillWalkedAttributeRecord has to leave it in the Attribute
// layout before the class id is written. The id goes in last, so it replaces whatever that filler
// put in the field, and the filler's code is returned unchanged.
int32_t CmnKyxTopicObj::FillNetClassAttributeRecord(Attr* attr, std::vector<uint8_t>& record) {
    const int32_t code = FillWalkedAttributeRecord(attr, record);
    KyxRecordWriter(record, KyxLayout(KyxRecord::Attribute))
        .Int("net class id", netClassAttributesClass_);
    return code;
}

int32_t CmnKyxTopicObj::GetFirstClassToClass(const ParameterBlock&, ParameterBlock& answer) {
    std::vector<ClassToClassEntry*>& rules = classToClassRules_.Start();
    if (NetClassMgr* mgr = CurrentNetClassMgr()) {
        for (const ClassToClassEntry& entry : mgr->GetClassToClassEntries()) {
            // The loop variable is a reference, so the address taken is that of the entry itself;
            // looping by value would store pointers to a copy that is gone after each pass. The
            // cast only drops const to match the list's element type.
            rules.push_back(const_cast<ClassToClassEntry*>(&entry));
        }
    }
    return KyxAnswerFirst(classToClassRules_, kClassToClassFamily, answer,
                          KyxFill(this, &CmnKyxTopicObj::FillClassToClassEntry));
}

int32_t CmnKyxTopicObj::GetNextClassToClass(const ParameterBlock&, ParameterBlock& answer) {
    return KyxAnswerNext(classToClassRules_, kClassToClassFamily, answer,
                         KyxFill(this, &CmnKyxTopicObj::FillClassToClassEntry));
}

int32_t CmnKyxTopicObj::GetClassToClassById(const ParameterBlock& arguments,
                                            ParameterBlock& answer) {
    ClassToClassEntry* rule = nullptr;
    // The rule is dereferenced below, which relies on ReadClassToClassRule having set it whenever
    // it answers kDone.
    if (const int32_t code = ReadClassToClassRule(arguments, &rule); code != Kyx::kDone) {
        return code;
    }
    std::vector<uint8_t> record = KyxNewRecord(KyxLayout(KyxRecord::ClassToClass));
    const int32_t code = FillClassToClassRecord(*rule, record);
    KyxAddRecord(answer, Kyx::kClassToClassRecord, record);
    return code;
}

int32_t CmnKyxTopicObj::GetFirstClassToClassAttribute(const ParameterBlock& arguments,
                                                      ParameterBlock& answer) {
    int32_t first = 0;
    int32_t second = 0;
    // The request has to carry an attribute record, but only its presence matters: nothing is
    // taken from the contents.
    std::vector<uint8_t> unused = KyxNewRecord(KyxLayout(KyxRecord::Attribute));
    if (ReadClassPair(arguments, &first, &second) != Kyx::kDone ||
        KyxReadRecord(arguments, Kyx::kAttributeRecord, unused) != Kyx::kDone) {
        return Kyx::kMissingParameter;
    }
    if (first <= 0 || second <= 0) {
        return Kyx::kBadNetClassId;
    }
    NetClassMgr* mgr = CurrentNetClassMgr();
    // The smaller id is passed first, so the pair can be named in either order: 7 and 3 are looked
    // up as 3 and 7.
    AttrMgr* attributes = mgr != nullptr ? mgr->GetClassToClassAttrs(std::min(first, second),
                                                                      std::max(first, second))
                                         : nullptr;
    if (attributes == nullptr) {
        return Kyx::kNoSuchClassToClass;
    }
    // Reached only when the pair has been found, so a failed request does not disturb a running
    // walk.
    classToClassAttributes_.Start() = attributes->Attributes();
    // The plain attribute filler is used, so unlike in the net class walk no owner id is written
    // afterwards.
    return KyxAnswerFirst(classToClassAttributes_, kRuleAttributes, answer,
                          KyxFill(this, &CmnKyxTopicObj::FillWalkedAttributeRecord));
}

int32_t CmnKyxTopicObj::GetNextClassToClassAttribute(const ParameterBlock&,
                                                     ParameterBlock& answer) {
    return KyxAnswerNext(classToClassAttributes_, kRuleAttributes, answer,
                         KyxFill(this, &CmnKyxTopicObj::FillWalkedAttributeRecord));
}
