// A writer of older binary design databases, a seeded generator of board and schematic
// databases with the interchange records they convert to, and the conversion of a loaded
// database into those records as an import runs it, for tests, fuzz seeds, the dump tool and
// the benches.
#pragma once

#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "cmn/interchange/WrafIn.h"
#include "cmn/interchange/WrafLymp.h"
#include "cmn/olddb/MdCursors.h"

// The rows of a database and the sections of its chains, laid out as the file holds them.
class OldDbWriter {
public:
    using Section = std::vector<MdPair>;

    OldDbWriter(int32_t flavour, int32_t version = 209);

    int32_t AddInstance();
    int32_t AddDefinition();
    int32_t AddNet();
    int32_t AddPin();
    // A holder whose chain holds the sections, split into segments of whole sections of at
    // most `segmentPairs` content pairs each; linked at the end of the list whose head is given.
    int32_t AddHolder(int32_t kind, int32_t subtype, int32_t ownerKey, int32_t& head,
                      const std::vector<Section>& sections);
    // A row of the table stored as deleted.
    void AddDeleted(int32_t kind);

    MdInstanceRow& Instance(int32_t i) { return instances_[static_cast<size_t>(i)]; }
    MdDefinitionRow& Definition(int32_t i) { return definitions_[static_cast<size_t>(i)]; }
    MdNetRow& Net(int32_t i) { return nets_[static_cast<size_t>(i)]; }
    MdPinRow& Pin(int32_t i) { return pins_[static_cast<size_t>(i)]; }
    MdHolderRow& Holder(int32_t i) { return holders_[static_cast<size_t>(i)]; }
    int32_t InstanceCount() const { return static_cast<int32_t>(instances_.size()); }

    // The file's bytes, every kind encoded with the database's own codecs.
    std::vector<unsigned char> Encode() const;
    bool Write(const std::string& path) const;

    MdHeader header{};
    MdLayerRow layers[kMdLayerRows]{};
    int32_t version;
    int32_t segmentPairs = 40;

private:
    std::vector<MdInstanceRow> instances_;
    std::vector<MdDefinitionRow> definitions_;
    std::vector<MdNetRow> nets_;
    std::vector<MdPinRow> pins_;
    std::vector<MdHolderRow> holders_;
    std::vector<std::vector<Section>> chains_;  // by holder row
    std::vector<MdExtraRow> extras_;
};

// Texts packed into pairs as the database keeps them.
std::vector<MdPair> OldDbText(const std::string& text, size_t limit = 0);

// What the conversions of a database give, in the order an import makes them.
struct OldDbTree {
    std::unique_ptr<Wraf_ENVIRONMENT> environment;
    std::unique_ptr<Wraf_VIEW> view;
    std::vector<WrafChild<Wraf_Obj>> graphics;
    std::vector<std::unique_ptr<Wraf_N>> nets;
    std::unique_ptr<Wraf_APERTURE_TABLE> apertures;
    std::unique_ptr<Wraf_PAD_STACK> padStack;
    std::vector<std::unique_ptr<HashedWraf_COMP_DEF>> definitions;
    std::vector<std::unique_ptr<Wraf_I>> instances;

    // Every record in turn, children included in their parents.
    std::vector<const Wraf_Obj*> Records() const;
};

// The layer map that pairs every named layer row of the loaded database with its own number.
WrafLayerMap OldDbIdentityLayerMap();

// Runs every conversion over the loaded database: 0, or the first step that failed (named in
// `failedStep`). The reader keeps the definitions by name; the tree gets them in definition
// order too.
int32_t OldDbConvertAll(WrafReader& reader, const char* path, OldDbTree& tree,
                        std::string& failedStep);

// The file decoded record by record from memory, nothing kept: the records decoded.
int64_t OldDbPlainDecode(const std::string& path);

// A seeded database of about `objects` rows and items, and the tree it converts to.
class OldDbGenerator {
public:
    OldDbGenerator(uint32_t seed, int32_t flavour);
    void Generate(int32_t objects, OldDbWriter& writer, OldDbTree& expected);

private:
    int32_t Pick(int32_t low, int32_t high) {
        return std::uniform_int_distribution<int32_t>(low, high)(random_);
    }
    bool Chance(int32_t percent) { return Pick(1, 100) <= percent; }
    // 0 or a value of [low, high], alike: the coin is drawn first, then the value.
    int32_t ZeroOr(int32_t low, int32_t high) {
        const int32_t coin = Pick(0, 1);
        return coin * Pick(low, high);
    }
    std::string Name(const char* alphabet, int32_t shortest, int32_t longest);
    MdPair Point();

    std::mt19937 random_;
    int32_t flavour_;
    int32_t layer_ = 0;
};
