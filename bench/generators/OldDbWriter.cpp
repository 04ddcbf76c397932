// The database writer, the conversion of a loaded database, and the tree's record walk.
#include "bench/generators/OldDbWriter.h"

#include <rpc/xdr.h>

#include <cctype>
#include <cstdio>
#include <cstring>
#include <unordered_set>

#include "cmn/olddb/MdConvert.h"
#include "cmn/olddb/MdIn.h"
#include "cmn/olddb/MdObj3.h"

namespace {

// Builds an older binary database in memory, writes it out, and turns a loaded one into
// interchange records. The Add methods append rows to per-kind tables and return the new row's
// index, by which other rows refer to it. Encode flattens those tables and the holders' sections
// into one XDR stream, and Write puts that stream in a file. OldDbConvertAll goes the other way:
// it loads a path through the reader, then fills an OldDbTree step by step, and Records lists that
// tree in the order it was filled.
template <class Row>
int32_t StateOf(int32_t index, bool deleted) {
    // A live row's state is its own index; a deleted row keeps the index in the low bits and sets
    // the sign bit, so index 5 becomes 0x80000005 and tests as negative.
    return deleted ? static_cast<int32_t>(0x80000000u | static_cast<uint32_t>(index)) : index;
}

}  // namespace

// Row 0 of both the instance and definition tables is made here, so rows added by callers start at
// index 1. The flavour word must be set before AddDefinition runs, because that method reads it
// back from the header.
OldDbWriter::OldDbWriter(int32_t flavour, int32_t version) : version(version) {
    md_set_header_word(header, MdHeaderAt::Flavour, flavour);
    md_set_header_word(header, MdHeaderAt::DbType, 201);
    md_set_header_word(header, MdHeaderAt::Unit, 8);
    md_set_header_word(header, MdHeaderAt::ViewMode, 470);
    md_set_header_word(header, MdHeaderAt::HighestPad, -1);
    AddInstance();
    AddDefinition();
    instances_[0].definition = 0;
}

int32_t OldDbWriter::AddInstance() {
    MdInstanceRow row{-1, -1, 0, 0, 0, 0, 0, 0, -1, -1, 0};
    row.state = static_cast<int32_t>(instances_.size());
    instances_.push_back(row);
    return row.state;
}

int32_t OldDbWriter::AddDefinition() {
    const bool board = md_header_word(header, MdHeaderAt::Flavour) == kMdFlavourBoard;
    MdDefinitionRow row{board ? 10000 : 255, 100, 100, 0, 0, -1, -1, -1, 0, 0, 0};
    row.state = static_cast<int32_t>(definitions_.size());
    definitions_.push_back(row);
    return row.state;
}

int32_t OldDbWriter::AddNet() {
    // The extent starts inverted, lows at INT32_MAX and highs at -INT32_MAX, so it encloses
    // nothing yet.
    MdNetRow row{{}, 0, 0, -1, -1, {INT32_MAX, INT32_MAX, -INT32_MAX, -INT32_MAX}, -1, 0};
    row.state = static_cast<int32_t>(nets_.size());
    nets_.push_back(row);
    return row.state;
}

int32_t OldDbWriter::AddPin() {
    MdPinRow row{{}, 0, 0, 0, 0, 0, 0, 0, 0, -1, -1, -1, -1, -1, 0};
    row.state = static_cast<int32_t>(pins_.size());
    pins_.push_back(row);
    return row.state;
}

// `head` is the caller's own link field, negative while its list is empty. The first holder's
// index is stored there; later ones are reached by walking `next` to the last row, so the list
// keeps the order of the calls and each call costs a walk along it.
int32_t OldDbWriter::AddHolder(int32_t kind, int32_t subtype, int32_t ownerKey, int32_t& head,
                               const std::vector<Section>& sections) {
    const auto index = static_cast<int32_t>(holders_.size());
    MdHolderRow row{-1, 0, static_cast<uint8_t>(subtype), static_cast<uint8_t>(kind), 0, ownerKey,
                    -1, index};
    holders_.push_back(row);
    // Pushed together with the holder row, since Encode finds a holder's sections by the same
    // index.
    chains_.push_back(sections);
    if (head < 0) {
        head = index;
    } else {
        int32_t at = head;
        while (holders_[static_cast<size_t>(at)].next >= 0) {
            at = holders_[static_cast<size_t>(at)].next;
        }
        holders_[static_cast<size_t>(at)].next = index;
    }
    return index;
}

// Deleted rows stay in their table and are counted and encoded like live ones, so the indices of
// later rows still hold. Kinds without a case add nothing.
void OldDbWriter::AddDeleted(int32_t kind) {
    switch (kind) {
        case MdKind::Net: {
            const int32_t i = AddNet();
            nets_.back().state = StateOf<MdNetRow>(i, true);
            break;
        }
        case MdKind::Pin: {
            const int32_t i = AddPin();
            pins_.back().state = StateOf<MdPinRow>(i, true);
            break;
        }
        case MdKind::Holder: {
            const auto i = static_cast<int32_t>(holders_.size());
            holders_.push_back({-1, 0, 0, 0, 0, -1, -1, StateOf<MdHolderRow>(i, true)});
            // An empty chain keeps chains_ in step with holders_, though Encode writes no pairs
            // for a deleted holder.
            chains_.emplace_back();
            break;
        }
        case MdKind::Instance: {
            const int32_t i = AddInstance();
            instances_.back().state = StateOf<MdInstanceRow>(i, true);
            break;
        }
        default: break;
    }
}

std::vector<unsigned char> OldDbWriter::Encode() const {
    // The chains of the live holders, one after the other in holder order.
    std::vector<MdPair> pairs;
    for (size_t h = 0; h < holders_.size(); ++h) {
        if (holders_[h].state < 0) {
            continue;
        }
        // Starting with one segment means a live holder without sections still writes a header, a
        // serial and an end pair.
        std::vector<std::vector<MdPair>> segments(1);
        for (const Section& section : chains_[h]) {
            // A section is never split. With a limit of 40, sections of 25, 10 and 10 pairs give
            // segments of 35 and 10, as 45 would be too many. A section over the limit gets a
            // segment to itself, because an empty segment takes whatever comes first.
            if (!segments.back().empty() &&
                segments.back().size() + section.size() > static_cast<size_t>(segmentPairs)) {
                segments.emplace_back();
            }
            segments.back().insert(segments.back().end(), section.begin(), section.end());
        }
        for (size_t s = 0; s < segments.size(); ++s) {
            // The length counts the header, serial and closing pairs as well as the content, so 35
            // content pairs are stored as 38.
            const auto n = static_cast<int32_t>(segments[s].size() + 3);
            pairs.push_back({MdTag::SegmentHeader, n});
            pairs.push_back({MdTag::SegmentSerial, static_cast<int32_t>(s + 1)});
            pairs.insert(pairs.end(), segments[s].begin(), segments[s].end());
            // Only the last segment closes with the end tag, which carries the holder's index; the
            // earlier ones say that another follows.
            pairs.push_back(s + 1 < segments.size() ? MdPair{MdTag::SegmentNext, 0}
                                                    : MdPair{MdTag::SegmentEnd, static_cast<int32_t>(h)});
        }
    }
    int32_t counts[19] = {};
    // MdCountsAt gives byte offsets into the counts record, hence the division by 4 to index
    // 32-bit words.
    counts[MdCountsAt::Pairs / 4] = static_cast<int32_t>(pairs.size());
    counts[MdCountsAt::Extras / 4] = static_cast<int32_t>(extras_.size());
    counts[MdCountsAt::Instances / 4] = static_cast<int32_t>(instances_.size());
    counts[MdCountsAt::Definitions / 4] = static_cast<int32_t>(definitions_.size());
    counts[MdCountsAt::Holders / 4] = static_cast<int32_t>(holders_.size());
    counts[MdCountsAt::Nets / 4] = static_cast<int32_t>(nets_.size());
    counts[MdCountsAt::Pins / 4] = static_cast<int32_t>(pins_.size());

    // The sum of the encoded sizes in stream order: four identification records of 80 bytes, the
    // version, 19 count words, the header, the tables, the pairs, the spare record of 16 bytes and
    // the extras. A change to a row's encoded size must be made here too, since the XDR memory
    // stream can't grow its buffer.
    const size_t size = 320 + 4 + 76 + 908 + 24 * kMdLayerRows + 44 * instances_.size() +
                        44 * definitions_.size() + 32 * holders_.size() + 68 * nets_.size() +
                        84 * pins_.size() + 8 * pairs.size() + 16 + 72 * extras_.size();
    std::vector<unsigned char> bytes(size, 0);
    XDR xdrs;
    xdrmem_create(&xdrs, reinterpret_cast<char*>(bytes.data()), static_cast<u_int>(size), XDR_ENCODE);
    auto put = [&](int32_t kind, const void* row) {
        // The codecs take rows to encode as they take rows to fill.
        md_kind_codec(kind)(&xdrs, const_cast<void*>(row));
    };
    char identification[4][80] = {};
    // The maker's tag at offset 24, by which the board's open tells a database.
    std::memcpy(identification[0] + 24, "Zentor/VANTRELL", 15);
    // The stream holds no marks between kinds, so this order must match the one a reader decodes
    // in, as OldDbPlainDecode does. The counts come before the tables whose lengths they give.
    for (auto& record : identification) {
        put(MdKind::Identification, record);
    }
    put(MdKind::Version, &version);
    put(MdKind::Counts, counts);
    put(MdKind::Header, &header);
    for (const MdLayerRow& row : layers) {
        put(MdKind::Layer, &row);
    }
    for (const auto& row : instances_) put(MdKind::Instance, &row);
    for (const auto& row : definitions_) put(MdKind::Definition, &row);
    for (const auto& row : holders_) put(MdKind::Holder, &row);
    for (const auto& row : nets_) put(MdKind::Net, &row);
    for (const auto& row : pins_) put(MdKind::Pin, &row);
    for (const auto& pair : pairs) put(MdKind::Pair, &pair);
    int32_t spare[4] = {};
    put(MdKind::Spare, spare);
    for (const auto& row : extras_) put(MdKind::Extra, &row);
    bytes.resize(xdr_getpos(&xdrs));
    xdr_destroy(&xdrs);
    return bytes;
}

bool OldDbWriter::Write(const std::string& path) const {
    const std::vector<unsigned char> bytes = Encode();
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
        return false;
    }
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    // fclose stands first so that the file is closed even after a short write; a failure while
    // flushing also makes the result false.
    return std::fclose(file) == 0 && written;
}

std::vector<MdPair> OldDbText(const std::string& text, size_t limit) {
    // The buffer is sized before packing, so both calls must be given the same limit.
    std::vector<MdPair> pairs(static_cast<size_t>(md_text_pair_count(text.size(), limit)));
    int32_t used = 0;
    md_text_to_pairs(text, limit, pairs.data(), used);
    return pairs;
}

WrafLayerMap OldDbIdentityLayerMap() {
    std::vector<WrafLayerMapRow> rows;
    const MdLayerRow* layers = md_layer_rows();
    for (int32_t i = 0; i < kMdLayerRows; ++i) {
        // Rows without a name are left out of the map; the others keep their row index on both
        // sides.
        if (layers[i].name[0] != '\0') {
            rows.push_back({layers[i].name, i, layers[i].name, i});
        }
    }
    WrafLayerMap map;
    map.SetRows(std::move(rows));
    return map;
}

// Stops at the first failing step and returns 2, leaving in the tree what the earlier steps built.
int32_t OldDbConvertAll(WrafReader& reader, const char* path, OldDbTree& tree,
                        std::string& failedStep) {
    auto fail = [&](const char* step) {
        failedStep = step;
        return 2;
    };
    if (reader.LoadOldEnvironment(path) != 0) {
        return fail("environment");
    }
    tree.environment = std::make_unique<Wraf_ENVIRONMENT>();
    tree.environment->BuildFromOldDatabase(path);
    if (reader.LoadOldView() != 0) {
        return fail("view");
    }
    tree.view = std::make_unique<Wraf_VIEW>();
    tree.view->BuildFromOldDatabase();
    if (MdDesignGraphics(tree.graphics) != 0) {
        return fail("design graphics");
    }
    // Declared outside the loop so that one variable serves all the nets.
    int16_t counter = 0;
    MdNetRow* net = nullptr;
    for (int32_t found = md_first_net(net); found == kMdOk; found = md_next_net(net)) {
        auto record = std::make_unique<Wraf_N>();
        record->layer = WrafState().layer;
        if (record->BuildFromOldDatabase(net, counter) != 0) {
            return fail("net");
        }
        tree.nets.push_back(std::move(record));
    }
    tree.apertures = std::make_unique<Wraf_APERTURE_TABLE>();
    tree.apertures->layer = WrafState().layer;
    if (tree.apertures->BuildFromOldDatabase() != 0) {
        return fail("apertures");
    }
    tree.padStack = std::make_unique<Wraf_PAD_STACK>();
    tree.padStack->layer = WrafState().layer;
    if (tree.padStack->BuildFromOldDatabase() != 0) {
        return fail("pad stack");
    }
    // Only a result of 2 ends the conversion here; other values let it go on.
    if (reader.LoadOldComponentDefinitions() == 2) {
        return fail("component definitions");
    }
    int32_t definition = 0;
    MdDefinitionRow* row = nullptr;
    int32_t reference = 0;
    std::unordered_set<std::string> names;
    for (int32_t found = md_first_definition(definition, row); found == kMdOk;
         found = md_next_definition(definition, row)) {
        MdInstanceRow* instance = nullptr;
        // A definition that no instance uses gives no record.
        if (MdFindInstanceOf(definition, instance) != kMdOk) {
            continue;
        }
        auto record = std::make_unique<HashedWraf_COMP_DEF>();
        record->layer = WrafState().layer;
        // The definition is built from its first instance. If that fails, the record is dropped
        // without ending the conversion, and the instances are still converted.
        if (record->BuildFromOldDatabase(instance) == 0) {
            for (char& c : record->name) {
                // The cast to unsigned char is needed because toupper is undefined for negative
                // values other than EOF.
                c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
            }
            // Names are compared in upper case, so "Res" and "RES" give one record, the first one
            // met.
            if (names.insert(record->name).second) {
                tree.definitions.push_back(std::move(record));
            }
        }
        // The instance found above is converted first; each further call moves on from it, and the
        // loop ends when the pointer comes back null.
        for (; instance != nullptr; MdFindInstanceOf(definition, instance)) {
            std::string name;
            md_instance_definition_name(instance, name);
            auto placed = std::make_unique<Wraf_I>();
            placed->layer = WrafState().layer;
            if (placed->BuildFromOldDatabase(instance, name, reference) != 0) {
                return fail("instance");
            }
            tree.instances.push_back(std::move(placed));
        }
    }
    return 0;
}

// The pointers are borrowed from the tree and last only as long as its records do. Single records
// not yet built are skipped, so a partly filled tree can be listed too.
std::vector<const Wraf_Obj*> OldDbTree::Records() const {
    std::vector<const Wraf_Obj*> records;
    auto add = [&](const Wraf_Obj* record) {
        if (record != nullptr) {
            records.push_back(record);
        }
    };
    add(environment.get());
    add(view.get());
    for (const auto& record : graphics) add(record.get());
    for (const auto& record : nets) add(record.get());
    add(apertures.get());
    add(padStack.get());
    for (const auto& record : definitions) add(record.get());
    for (const auto& record : instances) add(record.get());
    return records;
}
