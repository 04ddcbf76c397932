// The older-database side of the interchange reader's import: finding the instances of a
// definition, the conversions the import runs in turn (see WrafReader's OldDatabase
// operations), and the source the schematic import reads its records through.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "cmn/olddb/MdSource.h"
#include "cmn/olddb/MdTables.h"

// From the instance given (the first when none) the next instance of the definition row; 0
// when found, else the walk's result with the instance none.
int32_t MdFindInstanceOf(int32_t definition, MdInstanceRow*& instance);

// The database of the flavour loaded from the file: 0, or 2 when the flavour cannot be set up
// or the file fails to load (a file the database refuses leaves the empty design).
int32_t MdOpenDatabase(const char* path, int32_t flavour);

// A schematic database file (flavour 10) as the source of an older schematic import. The
// database is process-wide: one source is open at a time.
//
// What each read takes from the database:
// - environment and view: the header, the layer rows and the design settings;
// - sheet symbol: the design's own attribute entries (the attribute sections of the design
//   instance's item chains, row 0) as the attribute texts of the symbol's attribute record,
//   each with its name, value, place and text settings on its chain's layer; the title items
//   are those named by keyword 11483;
// - annotations: the design's own graphics (the graphic sections of the design instance's
//   item chains) as items of the kinds the annotation record holds;
// - nets: the net rows in table order, a row without a name named "XN0000nnnn" as the net
//   records name it; a name finds the first net row of that name;
// - instances: the definitions in table order and under each its instances in row order
//   (the design instance and instances left out are not among them), named by their
//   definition's name.
class MdIn : public MdSource {
public:
    ~MdIn() override;

    int32_t Open(const char* path) override;
    void Close() override;

    int32_t ReadEnvironment(WrafReader& reader) override;
    int32_t ReadView(WrafReader& reader) override;
    int32_t ReadSheetSymbol(WrafReader& reader) override;
    int32_t ReadAnnotations(Wraf_ANNOTATE& annotations) override;

    int32_t FirstNetName(std::string& name) override;
    int32_t NextNetName(std::string& name) override;
    int32_t ReadNet(const std::string& name, Wraf_N& net) override;

    int32_t LoadComponentDefinitions(WrafReader& reader) override;

    int32_t FirstInstance(std::string& name) override;
    int32_t NextInstance(std::string& name) override;
    int32_t ReadInstance(Wraf_I& instance) override;

private:
    struct NetEntry {
        std::string name;
        MdNetRow* row;
    };
    struct InstanceEntry {
        std::string name;
        MdInstanceRow* row;
    };

    // The net names and the instances, worked out once per opened database.
    void ListNets();
    void ListInstances();
    void Forget();

    bool open_ = false;
    std::string path_;
    bool netsListed_ = false;
    std::vector<NetEntry> nets_;
    std::unordered_map<std::string, MdNetRow*> netByName_;
    int32_t netWalkEnd_ = kMdNone;
    size_t netAt_ = 0;
    int16_t netCounter_ = 0;
    bool instancesListed_ = false;
    std::vector<InstanceEntry> instances_;
    int32_t instanceWalkEnd_ = kMdNone;
    size_t instanceAt_ = 0;
    const InstanceEntry* currentInstance_ = nullptr;
    int32_t referenceCounter_ = 0;
};
