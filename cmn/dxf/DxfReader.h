// The parsed DXF drawing: an ASCII DXF file (group code and value lines, versions R12 to the
// current ones) read into its header values, its layer and text style tables, its blocks and
// its entity list, with the file line the reader read last.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "cmn/dxf/DxfEntity.h"

class DxfReader {
public:
    // Messages of a file that cannot be read.
    static constexpr uint32_t kMsgCannotOpen = 2223;
    static constexpr uint32_t kMsgBinary = 2224;
    static constexpr uint32_t kMsgBadGroupCode = 2225;
    static constexpr uint32_t kMsgBadValue = 2226;
    static constexpr uint32_t kMsgNoEnd = 2227;
    static constexpr uint32_t kMsgTooMany = 2228;
    // Entities and vertices a drawing may hold.
    static constexpr int64_t kMaxRecords = 20000000;

    DxfReader();
    virtual ~DxfReader();
    DxfReader(const DxfReader&) = delete;
    DxfReader& operator=(const DxfReader&) = delete;

    // Reads the file in place of what the reader held; false, with the message, when the
    // file cannot be opened or is not an ASCII DXF file that ends with its end marker.
    bool Read(const std::string& path);
    bool ReadBytes(std::string_view bytes);
    // Deletes the blocks and entities and empties the tables.
    void Clear();

    // Without regard to case; null when the drawing has no block of the name.
    const DxfBlock* FindBlock(const std::string& name) const;
    // The number of the file line read last; 0 when new.
    int32_t GetLineNumber() const { return lineNumber_; }
    const std::string& GetError() const { return error_; }

    const DxfEntityList& Entities() const { return entities_; }
    // In file order.
    const std::vector<std::unique_ptr<DxfBlock>>& Blocks() const { return blocks_; }
    // The names of the layer table, in file order.
    const std::vector<std::string>& LayerNames() const { return layerNames_; }
    // Text style name to its font file name (the style table), in file order of the names.
    const std::vector<std::pair<std::string, std::string>>& Styles() const { return styles_; }

    // Header values: $ACADVER ("AC1009" for R12), $DWGCODEPAGE and $INSUNITS (0 when absent).
    const std::string& GetVersion() const { return version_; }
    const std::string& GetCodePage() const { return codePage_; }
    int32_t GetInsUnits() const { return insUnits_; }

    // The reader's own copy of a layer name, which the records point at.
    const std::string* InternLayer(std::string_view name);

private:
    friend class DxfParser;

    int32_t lineNumber_ = 0;
    std::string fileName_;
    std::string error_;
    std::string version_;
    std::string codePage_;
    int32_t insUnits_ = 0;
    std::vector<std::string> layerNames_;
    std::vector<std::pair<std::string, std::string>> styles_;
    DxfEntityList entities_;
    std::vector<std::unique_ptr<DxfBlock>> blocks_;
    // Block names folded to upper case.
    std::unordered_map<std::string, const DxfBlock*> blockIndex_;

    struct NameHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>()(s); }
    };
    std::unordered_set<std::string, NameHash, std::equal_to<>> layers_;
};
