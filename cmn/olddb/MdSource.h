// What an import of an older schematic database asks of the database, record by record. The
// program's source is MdIn over the open database file; a source may as well hand over
// records made in memory, so that every conversion rule can be driven without a file.
#pragma once

#include <cstdint>
#include <string>

class Wraf_ANNOTATE;
class Wraf_I;
class Wraf_N;
class WrafReader;

class MdSource {
public:
    // The walks' answer for a storage error.
    static constexpr int32_t kStorageError = -99;

    virtual ~MdSource() = default;

    // 0 opened, 2 failed; Close follows either.
    virtual int32_t Open(const char* path) = 0;
    virtual void Close() = 0;

    // Fill the reader's environment, view and sheet symbol records; 0 on success.
    virtual int32_t ReadEnvironment(WrafReader& reader) = 0;
    virtual int32_t ReadView(WrafReader& reader) = 0;
    virtual int32_t ReadSheetSymbol(WrafReader& reader) = 0;
    // The sheet's free graphics as the items of the record; 0 on success.
    virtual int32_t ReadAnnotations(Wraf_ANNOTATE& annotations) = 0;

    // Net names in database order: 0 while a name is found, nonzero at the end,
    // kStorageError when the storage fails.
    virtual int32_t FirstNetName(std::string& name) = 0;
    virtual int32_t NextNetName(std::string& name) = 0;
    // The net record of that name; 0 on success.
    virtual int32_t ReadNet(const std::string& name, Wraf_N& net) = 0;

    // Fills the reader's component definitions (by upper-cased name): 0, or 1 or 2 when one
    // failed (it is left out, with its message).
    virtual int32_t LoadComponentDefinitions(WrafReader& reader) = 0;

    // The instances, component record by component record and instance by instance under
    // each, with the instance's name; the codes of the net-name walk.
    virtual int32_t FirstInstance(std::string& name) = 0;
    virtual int32_t NextInstance(std::string& name) = 0;
    // The record of the instance the walk stands on; 0 on success.
    virtual int32_t ReadInstance(Wraf_I& instance) = 0;
};
