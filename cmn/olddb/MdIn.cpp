// The interchange reader's import of an older binary design database: opening it for a
// flavour, the environment and the view, the component definitions by name, and the end; and
// the schematic import's source over the same database.
#define ZASSERT_SOURCE "cmn/MdIn"
#include "cmn/olddb/MdIn.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <new>

#include "cmn/interchange/WrafAnnotate.h"
#include "cmn/interchange/WrafIn.h"
#include "cmn/olddb/MdConvert.h"
#include "cmn/olddb/MdCursors.h"
#include "cmn/olddb/MdObj3.h"

namespace {

constexpr uint32_t kDefinitionFailed = 15913;

}  // namespace

// Rotation and flip are shared state, so both go back to neutral before anything is read;
// otherwise a value left by an earlier import would carry over. The result is 2 for a flavour that
// md_set_flavour does not know or an open that gives kMdFailed, and 0 for every other code.
int32_t MdOpenDatabase(const char* path, int32_t flavour) {
    MdCurrentRotation() = 0;
    MdCurrentFlip() = false;
    if (md_set_flavour(flavour) == nullptr) {
        return 2;
    }
    // A file the database refuses leaves the empty design, which imports as such.
    return md_open_design(path) == kMdFailed ? 2 : 0;
}

int32_t WrafReader::OpenOldDatabase(const char* path, int32_t flavour) {
    return MdOpenDatabase(path, flavour);
}

int32_t WrafReader::CheckOldDatabase() {
    return 0;
}

int32_t WrafReader::LoadOldEnvironment(const char* path) {
    return environment.BuildFromOldDatabase(path) == 0 ? 0 : 1;
}

int32_t WrafReader::LoadOldView() {
    return view.BuildFromOldDatabase() == 0 ? 0 : 1;
}

// Builds one definition for each definition row that has an instance. A failure is reported and
// the loop goes on, so the result is the code of the last failure: a 2 followed by a 1 returns 1.
int32_t WrafReader::LoadOldComponentDefinitions() {
    int32_t result = 0;
    int32_t index = 0;
    MdDefinitionRow* row = nullptr;
    for (int32_t found = md_first_definition(index, row); found == kMdOk;
         found = md_next_definition(index, row)) {
        // The instance walk has its own cursor; the definition walk's stays where it is.
        MdInstanceRow* instance = nullptr;
        // The build below starts from an instance, so a definition that none uses is skipped
        // without counting as a failure.
        if (MdFindInstanceOf(index, instance) != kMdOk) {
            continue;
        }
        auto* definition = new (std::nothrow) HashedWraf_COMP_DEF();
        if (definition == nullptr) {
            result = 2;
            Message(kDefinitionFailed, {});
            continue;
        }
        definition->layer = WrafState().layer;
        if (definition->BuildFromOldDatabase(instance) != 0) {
            delete definition;
            result = 1;
            Message(kDefinitionFailed, {});
            continue;
        }
        // Upper case comes before the lookup, so "abc" and "ABC" meet as one name. The cast to
        // unsigned char is needed because toupper is undefined for negative char values.
        for (char& c : definition->name) {
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        }
        // The definition already in the table wins: it is taken out and put in again, and the new
        // one is dropped. A duplicate name leaves the result unchanged.
        if (HashedWraf_COMP_DEF* existing = definitions.Find(definition->name.c_str())) {
            definitions.Remove(existing);
            definitions.Insert(existing);
            delete definition;
            continue;
        }
        // The table keeps the pointer once the insert succeeds; after a refusal it still belongs
        // to this loop and must be deleted here.
        if (!definitions.Insert(definition)) {
            delete definition;
            result = 2;
            Message(kDefinitionFailed, {});
        }
    }
    return result;
}

int32_t WrafReader::CloseOldDatabase() {
    md_shutdown();
    return 0;
}

// --- the schematic import's source ---

namespace {

constexpr int32_t kWalkEnd = 1;

// Turns the code that ended a row walk into what the source's callers get: a storage error for
// kMdFailed, otherwise the plain end, 1.
int32_t WalkCode(int32_t found) {
    return found == kMdFailed ? MdSource::kStorageError : kWalkEnd;
}

// The net's name as its net record gives it: a row without one gets the next generated name,
// written back, so that the record read later by that name is the same row.
std::string NetNameOf(MdNetRow& row, int16_t& counter) {
    // The field may be filled to its last byte without a terminator, hence the bounded length.
    std::string name(row.name, strnlen(row.name, sizeof row.name));
    if (name.empty() || name[0] == ' ') {
        // At most 12 characters: the field holds them with its terminator.
        std::memset(row.name, 0, sizeof row.name);
        // Counter 7 gives XN00000007 and 12345 gives XN000012345. The longest case is a negative
        // counter such as -32768, which makes XN0000-32768, exactly 12 characters.
        std::snprintf(row.name, sizeof row.name,
                      counter >= 0 && counter <= 9999 ? "XN0000%04d" : "XN0000%d", int{counter});
        counter = static_cast<int16_t>(counter + 1);
        name = row.name;
    }
    // Only the returned copy is converted; the row keeps its text as it was.
    WrafConvertText(name, WrafTextKind::Net);
    return name;
}

}  // namespace

MdIn::~MdIn() {
    Close();
}

int32_t MdIn::Open(const char* path) {
    Close();
    if (path == nullptr) {
        return 2;
    }
    path_ = path;
    // Set before the open is tried, so that Close shuts the database down even after a failed
    // open.
    open_ = true;
    return MdOpenDatabase(path, kMdFlavourSchematic);
}

// The lists hold pointers to database rows, so they are dropped before the shutdown. A second call
// finds open_ false and shuts nothing down.
void MdIn::Close() {
    Forget();
    if (open_) {
        md_shutdown();
        open_ = false;
    }
}

void MdIn::Forget() {
    netsListed_ = false;
    nets_.clear();
    netByName_.clear();
    netAt_ = 0;
    netCounter_ = 0;
    instancesListed_ = false;
    instances_.clear();
    instanceAt_ = 0;
    currentInstance_ = nullptr;
    referenceCounter_ = 0;
}

int32_t MdIn::ReadEnvironment(WrafReader& reader) {
    return reader.LoadOldEnvironment(path_.c_str());
}

int32_t MdIn::ReadView(WrafReader& reader) {
    return reader.LoadOldView();
}

// Takes the sheet's attributes from instance row 0. They are handed to the symbol only after the
// whole walk succeeds, so a failure leaves it with none rather than with some.
int32_t MdIn::ReadSheetSymbol(WrafReader& reader) {
    reader.symbol.attributes.reset();
    MdInstanceRow* design = nullptr;
    if (md_instance(0, design) != kMdOk) {
        return 2;
    }
    auto attributes = MdNewRecord<Wraf_ATR>();
    const int32_t walked = MdForEachAttribute(
        MdOwner::InstanceItems, design, [&](int32_t chainLayer, const MdAttributeEntry& entry) {
            // $PTH..., $GRP... and FIXED are settings of an instance, not texts of the sheet.
            if (MdIsSpecialAttribute(entry.name)) {
                return 0;
            }
            if (!MdSetLayerOf(chainLayer)) {
                return 2;
            }
            auto text = MdNewRecord<Wraf_At>();
            text->name = entry.name;
            text->value = entry.value;
            text->position = {MdToUnits(entry.position.first), MdToUnits(entry.position.second)};
            MdTextStyle(nullptr, entry.style, MdPlace::Design, text->settings);
            attributes->attributes.emplace_back(std::move(text));
            return 0;
        });
    if (walked != 0) {
        return 2;
    }
    reader.symbol.attributes = std::move(attributes);
    return 0;
}

int32_t MdIn::ReadAnnotations(Wraf_ANNOTATE& annotations) {
    annotations.items.clear();
    annotations.items.shrink_to_fit();
    annotations.items.reserve(Wraf_ANNOTATE::kCapacityStep);
    return MdDesignGraphics(annotations.items) == 0 ? 0 : 2;
}

void MdIn::ListNets() {
    if (netsListed_) {
        return;
    }
    // Set before the walk, so a walk that fails is not tried again: the nets met so far are still
    // given out, and netWalkEnd_ then reports the error.
    netsListed_ = true;
    MdNetRow* row = nullptr;
    int32_t found = md_first_net(row);
    for (; found == kMdOk; found = md_next_net(row)) {
        std::string name = NetNameOf(*row, netCounter_);
        // A name met again finds the first row of that name, as a walk of the rows would.
        netByName_.emplace(name, row);
        // The map has made its own copy by now, so the name can be moved; moving it first would
        // file the row under an emptied name.
        nets_.push_back({std::move(name), row});
    }
    netWalkEnd_ = WalkCode(found);
}

int32_t MdIn::FirstNetName(std::string& name) {
    ListNets();
    netAt_ = 0;
    return NextNetName(name);
}

int32_t MdIn::NextNetName(std::string& name) {
    ListNets();
    if (netAt_ >= nets_.size()) {
        return netWalkEnd_;
    }
    name = nets_[netAt_++].name;
    return 0;
}

// Looks the net up by its converted name, as FirstNetName and NextNetName give it. With two rows
// named GND, both names are listed and both reads build from the first row.
int32_t MdIn::ReadNet(const std::string& name, Wraf_N& net) {
    ListNets();
    const auto found = netByName_.find(name);
    if (found == netByName_.end()) {
        return 2;
    }
    net.layer = WrafState().layer;
    return net.BuildFromOldDatabase(found->second, netCounter_) == 0 ? 0 : 2;
}

int32_t MdIn::LoadComponentDefinitions(WrafReader& reader) {
    return reader.LoadOldComponentDefinitions();
}

// Lists instances grouped by definition, in the order of the definition walk. Rows 0, 1 and 2 with
// definitions 2, 1 and 2 come out as 1, 0, 2 when definition 1 is walked first. An instance whose
// definition the walk does not meet is left out.
void MdIn::ListInstances() {
    if (instancesListed_) {
        return;
    }
    instancesListed_ = true;
    // The instances of every definition, in row order, from one walk of the instance rows.
    std::unordered_map<int32_t, std::vector<MdInstanceRow*>> byDefinition;
    MdInstanceRow* instance = nullptr;
    for (int32_t found = md_first_instance(instance); found == kMdOk;
         found = md_next_instance(instance)) {
        byDefinition[instance->definition].push_back(instance);
    }
    int32_t index = 0;
    MdDefinitionRow* definition = nullptr;
    int32_t found = md_first_definition(index, definition);
    for (; found == kMdOk; found = md_next_definition(index, definition)) {
        const auto of = byDefinition.find(index);
        if (of == byDefinition.end()) {
            continue;
        }
        for (MdInstanceRow* row : of->second) {
            std::string name;
            md_instance_definition_name(row, name);
            instances_.push_back({std::move(name), row});
        }
    }
    instanceWalkEnd_ = WalkCode(found);
}

// Restarts the pass over the list already made, and the reference counter with it, so the builds
// that follow count from 0 again.
int32_t MdIn::FirstInstance(std::string& name) {
    ListInstances();
    instanceAt_ = 0;
    referenceCounter_ = 0;
    return NextInstance(name);
}

int32_t MdIn::NextInstance(std::string& name) {
    ListInstances();
    if (instanceAt_ >= instances_.size()) {
        currentInstance_ = nullptr;
        return instanceWalkEnd_;
    }
    // The pointer stays good because the list is filled once and not changed until Forget, which
    // clears both.
    currentInstance_ = &instances_[instanceAt_++];
    name = currentInstance_->name;
    return 0;
}

// Builds from the instance that FirstInstance or NextInstance gave last; before the first call or
// after the end there is none, and the result is 2.
int32_t MdIn::ReadInstance(Wraf_I& instance) {
    if (currentInstance_ == nullptr) {
        return 2;
    }
    instance.layer = WrafState().layer;
    return instance.BuildFromOldDatabase(currentInstance_->row, currentInstance_->name,
                                         referenceCounter_) == 0
               ? 0
               : 2;
}
