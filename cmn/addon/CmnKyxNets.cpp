// The nets with their nodes and attributes: the net walk (all nets, or the nets of a class:
// one walk), the look-ups by id and name, the node walk and the attribute walk.
#define ZASSERT_SOURCE "cmn/CmnKyxTobj"
#include "cmn/addon/CmnKyxTopicObj.h"

#include "cmn/addon/CmnKyxUtils.h"
#include "cmn/addon/KyxCodes.h"
#include "cmn/addon/KyxFamily.h"
#include "cmn/addon/KyxParameters.h"
#include "cmn/addon/KyxRecords.h"
#include "cmn/attributes/Attr.h"
#include "cmn/database/Design.h"
#include "cmn/netclasses/NetClass.h"
#include "cmn/nets/Net.h"
#include "cmn/nets/NetMgr.h"
#include "cmn/shell/ContextMgr.h"
#include "gen/Assert.h"

namespace {

// Answers requests about nets, their nodes and their attributes. GetFirstNet fills nets_, and
// every net answer of that walk goes through AnswerNetFrom, which lets a walk over one class's
// nets share the list and the next function. Node and attribute walks resolve the net first, take
// a list from it and then step through that list. The look-ups by id and by name fill one record
// directly and leave the walks alone.
constexpr KyxFamily kNets{Kyx::kNetRecord, Kyx::kNoMoreNets, KyxUnfilled::Added};
constexpr KyxFamily kNetNodes{Kyx::kItemRecord, Kyx::kNoMoreItems, KyxUnfilled::Skipped};
constexpr KyxFamily kNetAttributes{Kyx::kAttributeRecord, Kyx::kNoMoreItems,
                                   KyxUnfilled::Added};
// A net name is at most this long, its terminating zero included.
constexpr int32_t kNetNameSize = 100;

// Asserts and returns null without a design or net manager; GetFirstNet then collects nothing and
// GetNetByName answers kNoSuchNet.
NetMgr* CurrentNetMgr() {
    Design* design = CurrentDesign;
    if (design == nullptr || design->netMgr == nullptr) {
        ZASSERT_FAILED();
        return nullptr;
    }
    return design->netMgr;
}

}  // namespace

int32_t CmnKyxTopicObj::GetFirstNet(const ParameterBlock&, ParameterBlock& answer) {
    std::vector<Net*>& nets = nets_.Start();
    if (NetMgr* mgr = CurrentNetMgr()) {
        // Starts at 1 and stops before the count, so a count of 5 asks for nets 1 to 4; indexes
        // that have no net are skipped.
        for (int32_t index = 1; index < mgr->GetCount(); ++index) {
            if (Net* net = mgr->GetNet(index)) {
                nets.push_back(net);
            }
        }
    }
    return AnswerNetFrom(nets_.First(), answer);
}

int32_t CmnKyxTopicObj::GetNextNet(const ParameterBlock&, ParameterBlock& answer) {
    // Tested here, before Next() moves the walk, because AnswerNetFrom receives a position already
    // chosen and does not ask whether a walk runs.
    if (!nets_.Running()) {
        return Kyx::kNoWalk;
    }
    return AnswerNetFrom(nets_.Next(), answer);
}

// Takes a pointer to a place in the walk's list, as First() and Next() return it, so that first
// and next calls can share one family and one filler.
int32_t CmnKyxTopicObj::AnswerNetFrom(Net* const* net, ParameterBlock& answer) {
    return KyxAnswerFrom(nets_, net, kNets, answer, KyxFill(this, &CmnKyxTopicObj::FillNetEntry));
}

int32_t CmnKyxTopicObj::GetNetById(const ParameterBlock& arguments, ParameterBlock& answer) {
    Net* net = nullptr;
    if (const int32_t code = ReadNet(arguments, &net); code != Kyx::kDone) {
        return code;
    }
    std::vector<uint8_t> record = KyxNewRecord(KyxLayout(KyxRecord::Net));
    const int32_t code = FillNetRecord(net, record);
    // The record is added even if FillNetRecord answers something other than kDone, and the caller
    // gets that code with it.
    KyxAddRecord(answer, Kyx::kNetRecord, record);
    return code;
}

int32_t CmnKyxTopicObj::GetNetByName(const ParameterBlock& arguments, ParameterBlock& answer) {
    const int32_t size = arguments.SizeOf(Kyx::kNetName);
    // A negative size is how the block reports that the parameter is absent.
    if (size < 0) {
        return Kyx::kMissingParameter;
    }
    // A longer name is no net's name; it is not read at all.
    if (size > kNetNameSize) {
        // The size counts the terminating zero: 100 bytes, a name of 99 characters, still goes to
        // the look-up, and 101 ends here.
        return Kyx::kNoSuchNet;
    }
    // Presence is already settled by the size, so a text that cannot be read becomes an empty name
    // and is looked up like any other.
    const std::string name = KyxReadText(arguments, Kyx::kNetName).value_or(std::string());
    NetMgr* mgr = CurrentNetMgr();
    Net* net = mgr != nullptr ? mgr->FindNet(name.c_str()) : nullptr;
    if (net == nullptr) {
        return Kyx::kNoSuchNet;
    }
    std::vector<uint8_t> record = KyxNewRecord(KyxLayout(KyxRecord::Net));
    // The filler's code is not passed on here: once the net is found, the answer is kDone, unlike
    // in GetNetById.
    FillNetRecord(net, record);
    KyxAddRecord(answer, Kyx::kNetRecord, record);
    return Kyx::kDone;
}

int32_t CmnKyxTopicObj::GetFirstNetNode(const ParameterBlock& arguments, ParameterBlock& answer) {
    Net* net = nullptr;
    if (const int32_t code = ReadNet(arguments, &net); code != Kyx::kDone) {
        return code;
    }
    std::vector<DrawObj*>& nodes = netNodes_.Start();
    nodes.reserve(static_cast<size_t>(net->GetNodeCount()));
    // NextNode takes no position, so the net itself keeps the place. Nothing in the loop may start
    // another pass over the same net's nodes; collecting them at once also frees later calls from
    // that shared place.
    for (DrawObj* node = net->FirstNode(); node != nullptr; node = net->NextNode()) {
        if (KyxIsExposedType(node)) {
            nodes.push_back(node);
        }
    }
    return KyxAnswerFirst(netNodes_, kNetNodes, answer,
                          KyxFill(this, &CmnKyxTopicObj::FillItemEntry));
}

int32_t CmnKyxTopicObj::GetNextNetNode(const ParameterBlock&, ParameterBlock& answer) {
    return KyxAnswerNext(netNodes_, kNetNodes, answer,
                         KyxFill(this, &CmnKyxTopicObj::FillItemEntry));
}

int32_t CmnKyxTopicObj::GetFirstNetAttribute(const ParameterBlock& arguments,
                                             ParameterBlock& answer) {
    int32_t id = 0;
    std::vector<uint8_t> unused = KyxNewRecord(KyxLayout(KyxRecord::Attribute));
    // The id and an attribute record must both be in the request, although the record's contents
    // are not used.
    if (KyxReadInt(arguments, Kyx::kNetId, &id) != Kyx::kDone ||
        KyxReadRecord(arguments, Kyx::kAttributeRecord, unused) != Kyx::kDone) {
        return Kyx::kMissingParameter;
    }
    Net* net = nullptr;
    if (const int32_t code = FindNet(id, &net); code != Kyx::kDone) {
        return code;
    }
    // Set before the answer because the filler below reads it. Both this and the list change only
    // after the net is found.
    netAttributesNet_ = id;
    netAttributes_.Start() = net->GetAttrs().Attributes();
    // The first record names the net asked for, the later ones the net the attribute records.
    return KyxAnswerFirst(netAttributes_, kNetAttributes, answer,
                          [this](Attr* attr, std::vector<uint8_t>& record) {
                              const int32_t code = FillWalkedAttributeRecord(attr, record);
                              // Comes after the common filler so that the requested net's id is
                              // the value that stays in the field.
                              KyxRecordWriter(record, KyxLayout(KyxRecord::Attribute))
                                  .Int("net id", netAttributesNet_);
                              return code;
                          });
}

int32_t CmnKyxTopicObj::GetNextNetAttribute(const ParameterBlock& arguments,
                                            ParameterBlock& answer) {
    std::vector<uint8_t> unused = KyxNewRecord(KyxLayout(KyxRecord::Attribute));
    // The record parameter is demanded only while a walk runs; otherwise the request goes straight
    // to KyxAnswerNext, which decides the answer.
    if (netAttributes_.Running() &&
        KyxReadRecord(arguments, Kyx::kAttributeRecord, unused) != Kyx::kDone) {
        return Kyx::kMissingParameter;
    }
    return KyxAnswerNext(netAttributes_, kNetAttributes, answer,
                         [this](Attr* attr, std::vector<uint8_t>& record) {
                             const int32_t code = FillWalkedAttributeRecord(attr, record);
                             // The id is taken from each attribute in turn, so netAttributesNet_
                             // plays no part after the first record.
                             KyxRecordWriter(record, KyxLayout(KyxRecord::Attribute))
                                 .Int("net id", attr->GetNetIndex());
                             return code;
                         });
}
