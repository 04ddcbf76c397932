// Component instances from older records: the definition's name, the reference designator,
// the pin and net names, the pin types and the gate assignments of each instance.
#define ZASSERT_SOURCE "cmn/MdObj7"
#include <cstdio>
#include <utility>

#include "cmn/olddb/MdCursors.h"
#include "cmn/olddb/MdObj3.h"
#include "cmn/util/MorvelLibNames.h"

namespace {

// Turns one instance row of the database into a Wraf_I and the records it owns. Wraf_I settles the
// name and the designator first, then has four child records read the same row, and takes them
// over once all four have succeeded. Wraf_CN and Wraf_IPT walk the pins of the instance; Wraf_ASG
// walks its holder chains with a cursor and hands that cursor to Wraf_Rd and Wraf_Pn, which
// consume the entries behind a tag. The builds answer 0 for success and 2 for failure, and a
// failure in a child ends the build of its parent.
constexpr int32_t kMd7Failed = 2;
constexpr int32_t kGateTag = static_cast<int32_t>(0x80000400);
constexpr int32_t kPinNumbersTag = static_cast<int32_t>(0x80000402);

// The designator of an instance that keeps none.
std::string GeneratedDesignator(const MdInstanceRow* instance, int32_t& counter) {
    // A row with flag 1 is named after its row state and leaves the counter alone. Other rows use
    // the counter padded to four digits: 12 gives XC00000012, while 10000 is past the padding and
    // gives XC000010000. The counter belongs to the caller, who has to carry it from instance to
    // instance for the names to differ.
    char text[32];
    if (instance->flags & 1) {
        std::snprintf(text, sizeof text, "XCA%d", md_table_row_state(MdTable::Instances, instance));
    } else {
        std::snprintf(text, sizeof text, counter >= 0 && counter <= 9999 ? "XC0000%04d" : "XC0000%d",
                      counter);
        ++counter;
    }
    return text;
}

}  // namespace

bool Wraf_I::NameFromDefinition(const std::string& definition, std::string& name) {
    // The conversion alone decides the result; the library extension is stripped either way, so
    // name is filled even when the answer is false.
    name = definition;
    const bool named = WrafConvertText(name, WrafTextKind::Plain);
    WrafStripLibraryExtension(name);
    return named;
}

int32_t Wraf_I::BuildFromOldDatabase(const MdInstanceRow* instance, const std::string& definition,
                                     int32_t& counter) {
    const bool named = NameFromDefinition(definition, name);
    std::string designator;
    if (md_reference_text(instance, designator) == kMdFailed) {
        return kMd7Failed;
    }
    if (designator.empty()) {
        designator = GeneratedDesignator(instance, counter);
    }
    // typeName keeps the designator as read or generated; the conversion below works on a copy
    // that serves only as a test.
    typeName = designator;
    std::string converted = designator;
    if (!named || !WrafConvertText(converted, WrafTextKind::TypeName) ||
        !IsValidName(kNameDesignator, converted.c_str())) {
        // An unusable definition name or designator is not an error here: the answer is 0, with
        // name and typeName set and the four child records left as they were.
        return 0;
    }
    auto cn = MdNewRecord<Wraf_CN>();
    auto ipt = MdNewRecord<Wraf_IPT>();
    auto asg = MdNewRecord<Wraf_ASG>();
    auto atr = MdNewRecord<Wraf_ATR>();
    if (cn->BuildFromOldDatabase(instance) != 0 || ipt->BuildFromOldDatabase(instance) != 0 ||
        asg->BuildFromOldDatabase(instance) != 0 || atr->BuildFromOldDatabase(instance, 1) != 0) {
        return kMd7Failed;
    }
    // Handed over after all four builds, so a failure above leaves the earlier child records in
    // place.
    connections = std::move(cn);
    pinTypes = std::move(ipt);
    gates = std::move(asg);
    attributes = std::move(atr);
    return 0;
}

// Room for the words of a few pins at once: most instances have no more, and the list
// would otherwise grow one reallocation at a time.
constexpr size_t kPinWordsReserved = 8;

int32_t Wraf_CN::BuildFromOldDatabase(const MdInstanceRow* instance) {
    // One flat list: a pin adds its name and then its net name, so two connected pins give pin,
    // net, pin, net. The eight words reserved hold four such pins.
    words.clear();
    words.reserve(kPinWordsReserved);
    int32_t index = 0;
    MdPinRow* pin = nullptr;
    int32_t found = md_first_pin(kMdPinsOfInstance, instance, index, pin);
    while (found == kMdOk) {
        std::string pinName = pin->name;
        if (!WrafConvertText(pinName, WrafTextKind::Plain)) {
            return kMd7Failed;
        }
        words.push_back(std::move(pinName));
        MdNetRow* net = nullptr;
        const int32_t named = md_pin_net_name(index, net);
        // A failed lookup adds no net word, so that pin takes one word instead of two. Other
        // answers than kMdOk add a question mark, and net is looked into on kMdOk alone.
        if (named != kMdFailed) {
            std::string netName = named == kMdOk ? net->name : "?";
            if (!WrafConvertText(netName, WrafTextKind::Net)) {
                return kMd7Failed;
            }
            words.push_back(std::move(netName));
        }
        found = md_next_pin(kMdPinsOfInstance, instance, index, pin);
    }
    // The loop stops on anything but kMdOk, so the failure has to be told from the plain end of
    // the pins here.
    return found == kMdFailed ? kMd7Failed : 0;
}

int32_t Wraf_IPT::BuildFromOldDatabase(const MdInstanceRow* instance) {
    words.clear();
    // One word per pin, so half the room of Wraf_CN covers the same four pins.
    words.reserve(kPinWordsReserved / 2);
    int32_t index = 0;
    MdPinRow* pin = nullptr;
    int32_t found = md_first_pin(kMdPinsOfInstance, instance, index, pin);
    while (found == kMdOk) {
        std::string type = std::to_string(pin->type);
        WrafConvertText(type, WrafTextKind::Plain);
        words.push_back(std::move(type));
        found = md_next_pin(kMdPinsOfInstance, instance, index, pin);
    }
    return found == kMdFailed ? kMd7Failed : 0;
}

int32_t Wraf_ASG::BuildFromOldDatabase(const MdInstanceRow* instance) {
    name.clear();
    designator.reset();
    pins.clear();
    // Two passes over the same chains settle the gate before the pin numbers, whatever order the
    // entries are stored in.
    for (const int32_t pass : {1, 2}) {
        int32_t subtype = 0;
        int32_t count = 0;
        const MdPair* pairs = nullptr;
        int32_t found = md_first_holder_chain(MdOwner::InstanceItems, instance, kMdEveryHolder,
                                              subtype, count, pairs);
        while (found == kMdOk) {
            if (!MdSetLayerOf(subtype)) {
                return kMd7Failed;
            }
            MdCursor c(pairs, count);
            while (!c.Empty()) {
                const int32_t tag = c[0].first;
                if (pass == 1 && tag == kGateTag) {
                    // The value packs two 16-bit halves: 0x00040002 is gate 2 with flags 4. Gate 0
                    // keeps the label empty.
                    const int32_t gate = c[0].second & 0xFFFF;
                    const int32_t flags = (c[0].second >> 16) & 0xFFFF;
                    char label[8] = {};
                    if (gate >= 1) {
                        IndexToLabel(gate, true, label, sizeof label);
                    }
                    c.TakeTag();
                    auto rd = MdNewRecord<Wraf_Rd>();
                    if (rd->BuildFromOldDatabase(c, instance, label, flags) != 0) {
                        return kMd7Failed;
                    }
                    name = label;
                    designator = std::move(rd);
                } else if (pass == 2 && tag == kPinNumbersTag) {
                    const int32_t n = c[0].second;
                    c.TakeTag();
                    // A later list replaces an earlier one. A count of zero or less leaves pins
                    // empty; a count beyond the stored data fails as soon as Wraf_Pn finds the
                    // cursor short.
                    pins.clear();
                    for (int32_t k = 0; k < n; ++k) {
                        auto pn = MdNewRecord<Wraf_Pn>();
                        if (pn->BuildFromOldDatabase(c, instance) != 0) {
                            return kMd7Failed;
                        }
                        pins.emplace_back(std::move(pn));
                    }
                } else {
                    c.Take();
                }
            }
            found = md_next_holder_chain(MdOwner::InstanceItems, instance, kMdEveryHolder, subtype,
                                         count, pairs);
        }
        if (found == kMdFailed) {
            return kMd7Failed;
        }
    }
    return 0;
}

namespace {

// A position pair, a style pair and a text of up to 23 characters; false when cut short.
bool TakePlacedText(MdCursor& c, const MdInstanceRow* instance, WrafPoint& point,
                    WrafTextSettings& settings, std::string& text) {
    if (!c.HasData(2)) {
        return false;
    }
    // Both pairs are read before Take(2) moves the cursor on to the text behind them.
    MdTextStyle(instance, c[1], MdPlace::Instance, settings);
    int32_t x = c[0].first;
    int32_t y = c[0].second;
    MdPlacePoint(instance, MdPlace::Instance, x, y);
    point = {MdToUnits(x), MdToUnits(y)};
    c.Take(2);
    text = MdTakeText(c, 23);
    return true;
}

}  // namespace

int32_t Wraf_Rd::BuildFromOldDatabase(MdCursor& c, const MdInstanceRow* instance,
                                      const std::string& gateLabel, int32_t flags) {
    std::string text;
    if (!TakePlacedText(c, instance, point, settings, text)) {
        return 2;
    }
    // With flag 4, the text U5 and the label B become U5/B; without it the label is dropped.
    name = (flags & 4) != 0 ? text + "/" + gateLabel : text;
    if (!WrafConvertText(name, WrafTextKind::TypeName) || !IsValidName(kNameDesignator, name.c_str())) {
        return 2;
    }
    return 0;
}

int32_t Wraf_Pn::BuildFromOldDatabase(MdCursor& c, const MdInstanceRow* instance) {
    return TakePlacedText(c, instance, point, settings, name) ? 0 : 2;
}
