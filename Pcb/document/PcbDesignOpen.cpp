// A new board and the open road: the board's defaults, and the dispatcher that picks a reader by
// the file's first line or refuses the file with the format's message.
#include <cstdio>
#include <string>

#include "Pcb/document/PcbDesign.h"
#include "Pcb/options/PcbConfigMgr.h"
#include "cmn/shell/ErrorBx.h"
#include "cmn/util/MorvelLibFiles.h"
#include "cmn/util/MorvelLibUnits.h"
#include "gen/GenStr.h"
#include "platform/framework/Application.h"
#include "platform/framework/Frame.h"

namespace {

constexpr int32_t kMinWorkspace = 2540000;      // 1 inch
constexpr int32_t kMaxWorkspace = 152400000;    // 60 inches
constexpr uint32_t kMsgUnknownFormat = 5100;
constexpr uint32_t kMsgRefusedFormat = 5102;
constexpr size_t kFirstLineSize = 50;

BinaryBoardReader binaryReader = nullptr;

bool StartsWithNoCase(const std::string& line, const char* literal) {
    const size_t length = std::char_traits<char>::length(literal);
    return line.size() >= length &&
           StrCompareNoCase(line.substr(0, length).c_str(), literal) == 0;
}

// The first line, at most 49 characters; empty when the file cannot be read.
bool ReadFirstLine(const std::string& path, std::string& line) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) {
        return false;
    }
    char buffer[kFirstLineSize] = {};
    const size_t count = std::fread(buffer, 1, kFirstLineSize - 1, file);
    std::fclose(file);
    line.assign(buffer, count);
    if (const size_t end = line.find_first_of("\r\n"); end != std::string::npos) {
        line.resize(end);
    }
    return true;
}

}  // namespace

void SetBinaryBoardReader(BinaryBoardReader reader) {
    binaryReader = reader;
}

bool HasBinaryBoardReader() {
    return binaryReader != nullptr;
}

void PcbDesign::SetDefaults() {
    Design::SetDefaults();
    const PcbConfigMgr* config = GetPcbConfigMgr();
    int32_t width = config != nullptr ? config->defaultWorkspaceWidth : 0;
    int32_t height = config != nullptr ? config->defaultWorkspaceHeight : 0;
    if (width < kMinWorkspace || width > kMaxWorkspace || height < kMinWorkspace ||
        height > kMaxWorkspace) {
        width = kMaxWorkspace;
        height = kMaxWorkspace;
    }
    workspaceWidth = width;
    workspaceHeight = height;
    planeSwell = MilsToUnits(10);
    solderMaskSwell = MilsToUnits(7.5);
    pasteSwell = 0;
}

bool PcbDesign::OnNewDocument() {
    if (!Design::OnNewDocument() || !CreateManagers()) {
        return false;
    }
    SetDefaults();
    return true;
}

bool PcbDesign::OnOpenDocument(const std::string& path) {
    if (!Design::OnOpenDocument(path) || !CreateManagers()) {
        return false;
    }
    SetDefaults();
    std::string line;
    if (!ReadFirstLine(path, line)) {
        plat::Application* app = plat::TheApplication();
        CheckFilePath(path.c_str(), true, app != nullptr ? app->GetMainFrame() : nullptr, true);
        return false;
    }
    if (StartsWithNoCase(line, "II")) {
        const int32_t result = binaryReader != nullptr ? binaryReader(*this, path) : 2;
        SetModifiedFlag(false);
        if (result == 2) {
            ErrorBox(kButtonsOk, kFileReadFailed, nullptr, path);
        }
        return result == 0;
    }
    if (StartsWithNoCase(line, "yy")) {
        ErrorBox(kButtonsOk, kMsgRefusedFormat, nullptr, path);
        return false;
    }
    // The text and older formats have no readers yet: refused like any unknown file.
    ErrorBox(kButtonsOk, kMsgUnknownFormat, nullptr, path);
    return false;
}
