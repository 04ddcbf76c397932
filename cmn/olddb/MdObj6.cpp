// Packages from older records: the sections, pin-number places and designator place of a
// schematic definition, the gate groups and alternate names of a board definition.
#define ZASSERT_SOURCE "cmn/MdObj6"
#include "cmn/olddb/MdCursors.h"
#include "cmn/olddb/MdObj3.h"
#include "cmn/util/MorvelLibNames.h"

namespace {

// Builds the package part of a component definition from the owner's settings chains: Wraf_PKG for
// schematic definitions, Wraf_SPKG for board ones. Both give ForEachPackageChain a function that
// scans a chain for its section tags and passes over other pairs. Counts read from a section are
// checked against the pairs left before the loops rely on them. A section that does not fit, or a
// pin name that is not valid, ends the build with 2.
constexpr int32_t kMd6Failed = 2;

namespace Tag {
constexpr int32_t PackageId = static_cast<int32_t>(0x800003FE);
constexpr int32_t Locations = static_cast<int32_t>(0x80000401);
constexpr int32_t Gates = static_cast<int32_t>(0x80000404);
constexpr int32_t AlternateNames = static_cast<int32_t>(0x800003FF);
}  // namespace Tag

// Runs fn over every chain of the owner's definition settings; fn answers 0 to go on.
template <class Fn>
int32_t ForEachPackageChain(const MdInstanceRow* owner, Fn&& fn) {
    int32_t subtype = 0;
    int32_t count = 0;
    const MdPair* pairs = nullptr;
    int32_t found =
        md_first_holder_chain(MdOwner::Settings, owner, kMdEveryHolder, subtype, count, pairs);
    while (found == kMdOk) {
        // Each chain gets a new cursor of its own, and any non-zero answer is turned into 2.
        if (fn(subtype, MdCursor(pairs, count)) != 0) {
            return kMd6Failed;
        }
        found = md_next_holder_chain(MdOwner::Settings, owner, kMdEveryHolder, subtype, count, pairs);
    }
    // An owner without such chains ends here with 0, since only kMdFailed is an error.
    return found == kMdFailed ? kMd6Failed : 0;
}

// A location: placed by the package's placement, turned back by the definition's rotation.
WrafPoint LocationOf(const MdPair& pair, const MdInstanceRow* owner, int32_t placement) {
    int32_t x = pair.first;
    int32_t y = pair.second;
    MdPlacePoint(owner, placement, x, y);
    // Depends on the current definition, which Wraf_COMP_DEF sets before it builds the package.
    MdTurnBack(x, y);
    return {MdToUnits(x), MdToUnits(y)};
}

}  // namespace

// Walks the chains twice. The first walk collects the id and the section names, the second builds
// the places and sections, so the names are known even when their chain comes after the one with
// the locations.
int32_t Wraf_PKG::BuildFromOldDatabase(const MdInstanceRow* owner) {
    id.reset();
    pinLocations.clear();
    designatorLocation.reset();
    sections.clear();
    const int32_t placement = md_table_row_state(MdTable::Instances, owner) != 0
                                  ? MdPlace::PackageOfDefinition
                                  : MdPlace::Package;
    std::vector<std::string> sectionNames;
    const int32_t first = ForEachPackageChain(owner, [&](int32_t, MdCursor c) {
        while (!c.Empty()) {
            if (c[0].first != Tag::PackageId) {
                c.Take();
                continue;
            }
            c.Take();
            std::string text;
            int32_t used = 0;
            // The id takes up to two pairs; the min keeps the read inside a chain that ends early.
            md_text_from_pairs(c.at, std::min(2, c.left), 15, text, used);
            c.Take(2);
            id = MdNewRecord<Wraf_Pid>();
            id->text = text;
            // All pairs from here to the end of the chain are section names, one each.
            for (; !c.Empty(); c.Take()) {
                md_text_from_pairs(c.at, 1, 3, text, used);
                sectionNames.push_back(text);
            }
        }
        return 0;
    });
    if (first != 0) {
        return kMd6Failed;
    }
    return ForEachPackageChain(owner, [&](int32_t subtype, MdCursor c) {
        if (!MdSetLayerOf(subtype)) {
            return kMd6Failed;
        }
        while (!c.Empty()) {
            if (c[0].first != Tag::Locations) {
                c.Take();
                continue;
            }
            // The low 16 bits are a signed layer number, so 0xFFFF means -1.
            const int32_t locationLayer = static_cast<int16_t>(c[0].second & 0xFFFF);
            c.Take();
            // Three pairs lead the section: the two counts, the designator's place and its text
            // style.
            if (c.left < 3) {
                return kMd6Failed;
            }
            // m is the number of sections and q the number of pins in each. With m = 4 and q = 14,
            // 28 pairs of places and 56 of pin names must follow. The sum is worked out in 64 bits
            // so that large counts cannot overflow and pass the check.
            const int32_t m = c[0].first;
            const int32_t q = c[0].second;
            // The counts must fit the pairs left: q places of two pairs, m sections of q.
            if (m < 0 || q < 0 || int64_t{2} * q + int64_t{m} * q > c.left - 3) {
                return kMd6Failed;
            }
            // Set after the checks and before the first record, so that the designator, places and
            // sections all carry this layer.
            WrafState().layer = locationLayer;
            auto designator = MdNewRecord<Wraf_Rdl>();
            MdTextStyle(owner, c[2], placement, designator->settings);
            designator->point = LocationOf(c[1], owner, placement);
            designatorLocation = std::move(designator);
            c.Take(3);
            for (int32_t k = 0; k < q; ++k) {
                auto location = MdNewRecord<Wraf_Pnl>();
                location->point = LocationOf(c[0], owner, placement);
                pinLocations.emplace_back(std::move(location));
                // A place takes up two pairs, of which the first holds the point.
                c.Take(2);
            }
            for (int32_t u = 0; u < m; ++u) {
                auto section = MdNewRecord<Wraf_Sd>();
                // There may be more sections than names; the surplus ones keep the name they were
                // made with.
                if (static_cast<size_t>(u) < sectionNames.size()) {
                    section->name = sectionNames[static_cast<size_t>(u)];
                }
                // The names run in the order of the places, so name k of every section belongs to
                // the k-th place read above.
                for (int32_t k = 0; k < q; ++k) {
                    std::string pin;
                    int32_t used = 0;
                    md_text_from_pairs(c.at, 1, 8, pin, used);
                    c.Take();
                    WrafConvertText(pin, WrafTextKind::BoardPin);
                    if (!IsValidName(kNameBoardPin, pin.c_str())) {
                        return kMd6Failed;
                    }
                    section->pinNames.push_back(pin);
                }
                sections.emplace_back(std::move(section));
            }
        }
        return 0;
    });
}

int32_t Wraf_SPKG::BuildFromOldDatabase(const MdInstanceRow* owner) {
    gateNames.reset();
    alternateNames.reset();
    pins.clear();
    return ForEachPackageChain(owner, [&](int32_t, MdCursor c) {
        while (!c.Empty()) {
            const int32_t tag = c[0].first;
            if (tag == Tag::AlternateNames) {
                c.TakeTag();
                // A further section of this tag starts a new list in place of the former one.
                alternateNames = MdNewRecord<Wraf_Apn>();
                while (c.AtData()) {
                    alternateNames->words.push_back(MdTakeText(c, 7));
                }
                continue;
            }
            if (tag != Tag::Gates) {
                c.Take();
                continue;
            }
            // A signed count in the low 16 bits; with 0 or less the loop does not run.
            const int32_t groups = static_cast<int16_t>(c[0].second & 0xFFFF);
            c.TakeTag();
            for (int32_t group = 0; group < groups; ++group) {
                if (c.left < 1) {
                    return kMd6Failed;
                }
                const int32_t f = c[0].first;
                const int32_t g = c[0].second;
                // A gate takes one pair for its name and then its pin numbers, two to a pair and
                // rounded up. With g = 5 that is 3 + 1 = 4 pairs; for f = 2 gates, 3 * 5 + 2 * 4 =
                // 23 pairs must follow the pair of counts.
                const int64_t gatePairs = (int64_t{g} + 1) / 2 + 1;
                if (f < 0 || g < 0 || 3 * int64_t{g} + f * gatePairs > c.left - 1) {
                    return kMd6Failed;
                }
                c.Take();
                std::vector<std::string> pinNames;
                pinNames.reserve(static_cast<size_t>(g));
                for (int32_t j = 0; j < g; ++j) {
                    std::string pin;
                    int32_t used = 0;
                    md_text_from_pairs(c.at, 3, 24, pin, used);
                    c.Take(3);
                    pinNames.push_back(std::move(pin));
                }
                auto names = MdNewRecord<Wraf_Sna>();
                names->words.reserve(static_cast<size_t>(f));
                // The pairs run gate by gate, but a pin record needs its numbers across all gates,
                // so the table is turned round here: one list per pin, one entry per gate.
                std::vector<std::vector<int32_t>> numbers(static_cast<size_t>(g));
                for (std::vector<int32_t>& gateNumbers : numbers) {
                    gateNumbers.reserve(static_cast<size_t>(f));
                }
                for (int32_t gate = 0; gate < f; ++gate) {
                    std::string gateName;
                    int32_t used = 0;
                    md_text_from_pairs(c.at, 1, 2, gateName, used);
                    names->words.push_back(std::move(gateName));
                    for (int32_t j = 0; j < g; ++j) {
                        // Pair 0 is the gate's name, hence the 1. Number j = 3 is the second word
                        // of c[2].
                        const MdPair& pair = c[1 + j / 2];
                        const int32_t word = j % 2 == 0 ? pair.first : pair.second;
                        // Numbers are stored from 0 and recorded from 1, and the low 16 bits are
                        // signed: 0 becomes 1, and 0xFFFF becomes 0.
                        numbers[static_cast<size_t>(j)].push_back(static_cast<int16_t>(word & 0xFFFF) + 1);
                    }
                    c.Take(static_cast<int32_t>(gatePairs));
                }
                // Each group replaces the gate names and pins of the one before, so the record
                // ends with those of the last group.
                gateNames = std::move(names);
                pins.clear();
                pins.reserve(static_cast<size_t>(g));
                for (int32_t j = 0; j < g; ++j) {
                    auto pin = MdNewRecord<Wraf_Sp>();
                    pin->name = std::move(pinNames[static_cast<size_t>(j)]);
                    WrafConvertText(pin->name, WrafTextKind::SchematicPin);
                    pin->numbers = std::move(numbers[static_cast<size_t>(j)]);
                    // Needs at least two gates: numbers 7 and 7 set it, a single 7 does not. The
                    // size test also keeps pin->numbers[0] from being read in an empty list.
                    pin->allEqual = pin->numbers.size() >= 2 &&
                                    std::all_of(pin->numbers.begin(), pin->numbers.end(),
                                                [&](int32_t n) { return n == pin->numbers[0]; });
                    pins.emplace_back(std::move(pin));
                }
            }
        }
        return 0;
    });
}
