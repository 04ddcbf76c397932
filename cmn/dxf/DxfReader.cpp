// The parsed DXF drawing: reading a file or its bytes, the block lookup and the tables.
#include "cmn/dxf/DxfReader.h"

#include <cctype>
#include <fstream>
#include <iterator>

#include "cmn/dxf/DxfParser.h"
#include "cmn/files/ReportWriter.h"
#include "cmn/shell/WinUtil.h"

namespace {

// Loads a drawing from a path or from bytes already in memory and answers lookups on the result.
// Read takes in the whole file and hands it to ReadBytes, where DxfParser fills the reader's
// private tables as a friend. Both start from Clear, so a failed read leaves no drawing, just an
// error text and a line number.
constexpr std::string_view kBinarySentinel("AutoCAD Binary DXF\r\n\x1a", 21);

std::string UpperKeyword(std::string_view s) {
    std::string out(s);
    for (char& c : out) {
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return out;
}

std::string Message(uint32_t id, std::initializer_list<ReportArg> args) {
    std::string out;
    if (!ReportFormat(out, LoadResString(id).c_str(), args)) {
        out.clear();
    }
    return out;
}

}  // namespace

DxfReader::DxfReader() = default;

DxfReader::~DxfReader() {
    Clear();
}

// Entities and blocks go before layers_, since their records point at names in that set.
// lineNumber_ and fileName_ are left as they are.
void DxfReader::Clear() {
    entities_.entities.clear();
    blockIndex_.clear();
    blocks_.clear();
    layerNames_.clear();
    styles_.clear();
    layers_.clear();
    version_.clear();
    codePage_.clear();
    insUnits_ = 0;
    error_.clear();
}

const std::string* DxfReader::InternLayer(std::string_view name) {
    auto it = layers_.find(name);
    if (it == layers_.end()) {
        // Set elements keep their address when the table grows, so a returned pointer holds until
        // Clear.
        it = layers_.emplace(name).first;
    }
    return &*it;
}

const DxfBlock* DxfReader::FindBlock(const std::string& name) const {
    const auto it = blockIndex_.find(UpperKeyword(name));
    return it != blockIndex_.end() ? it->second : nullptr;
}

bool DxfReader::Read(const std::string& path) {
    Clear();
    lineNumber_ = 0;
    fileName_ = path;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error_ = Message(kMsgCannotOpen, {path});
        return false;
    }
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) {
        error_ = Message(kMsgCannotOpen, {path});
        return false;
    }
    const bool read = ReadBytes(bytes);
    fileName_ = path;
    return read;
}

bool DxfReader::ReadBytes(std::string_view bytes) {
    Clear();
    lineNumber_ = 0;
    // substr clips at the end, so input shorter than 21 bytes simply compares unequal.
    if (bytes.substr(0, kBinarySentinel.size()) == kBinarySentinel) {
        error_ = Message(kMsgBinary, {fileName_});
        return false;
    }
    DxfParser parser(*this, bytes);
    if (parser.Run()) {
        return true;
    }
    // What a bad file left is not a drawing.
    const std::string error = error_;
    const int32_t line = lineNumber_;
    // Clear empties error_ too, hence the copy taken before it and put back after.
    Clear();
    error_ = error;
    lineNumber_ = line;
    return false;
}
