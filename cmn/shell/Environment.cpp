// The environment: working state, prototypes, filters, libraries and fonts.
#include "cmn/shell/Environment.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "cmn/database/DrawObj.h"
#include "cmn/shell/ErrorBx.h"
#include "cmn/shell/IniFile.h"
#include "cmn/shell/WinUtil.h"
#include "cmn/text/FontFndr.h"
#include "cmn/text/MorvText.h"
#include "cmn/text/T3FntMgr.h"
#include "cmn/text/TextHooks.h"
#include "cmn/util/MorvelLibFiles.h"
#include "cmn/util/MorvelLibUnits.h"
#include "gen/Assert.h"
#include "platform/framework/Application.h"
#include "platform/framework/Frame.h"
#include "platform/system/ProgramPath.h"
#include "platform/system/ProfileFile.h"

Environment* TheEnvironment = nullptr;

namespace {

constexpr uint32_t kMinPrintedLineWidthKey = 6060;
constexpr uint32_t kLibraryKeyFormat = 2036;
constexpr const char* kBlockMaskKey = "BlockMask";
constexpr const char* kSinglePickKey = "SinglePickFromPopup";
constexpr int32_t kDefaultLineWidthMils = 10;

bool ParseInt(const char* text, int32_t& value) {
    char* end = nullptr;
    const long parsed = std::strtol(text, &end, 10);
    if (end == text || parsed < INT32_MIN || parsed > INT32_MAX) {
        return false;
    }
    value = static_cast<int32_t>(parsed);
    return true;
}

// The key of library entry `index`: string 2036 used as a format.
bool LibraryKey(int32_t index, std::string& key) {
    const std::string format = LoadResString(kLibraryKeyFormat);
    if (format.empty()) {
        return false;
    }
    const MessageArg args[] = {MessageArg(index)};
    key = FormatMessage(format.c_str(), args);
    return true;
}

// The prototypes come from the environment; the dialogs stay whoever's they were.
class EnvironmentTextHooks : public TextHooks {
public:
    EnvironmentTextHooks(Environment& environment, TextHooks* previous)
        : environment_(environment), previous_(previous) {}

    DrawObj* GetCurrentObject(int32_t kind) override { return environment_.GetCurrentObject(kind); }
    bool SetCurrentObject(DrawObj* object) override {
        return environment_.SetCurrentObject(object);
    }
    int32_t RunTextDialog(MorvelText* prototype, bool selectionMode) override {
        return previous_ != nullptr ? previous_->RunTextDialog(prototype, selectionMode)
                                    : TextHooks::RunTextDialog(prototype, selectionMode);
    }
    void ShowTextDialogModeless(std::unique_ptr<MorvelText> prototype,
                                std::vector<std::unique_ptr<MorvelText>> clones) override {
        if (previous_ != nullptr) {
            previous_->ShowTextDialogModeless(std::move(prototype), std::move(clones));
        } else {
            TextHooks::ShowTextDialogModeless(std::move(prototype), std::move(clones));
        }
    }
    int32_t RunAttrDialog(Attr* prototype, bool defaultsMode) override {
        return previous_ != nullptr ? previous_->RunAttrDialog(prototype, defaultsMode)
                                    : TextHooks::RunAttrDialog(prototype, defaultsMode);
    }
    int32_t RunFieldDialog(Field* prototype) override {
        return previous_ != nullptr ? previous_->RunFieldDialog(prototype)
                                    : TextHooks::RunFieldDialog(prototype);
    }
    bool RunTextStyleDialog(TextStyle* style, plat::Window* parent) override {
        return previous_ != nullptr ? previous_->RunTextStyleDialog(style, parent)
                                    : TextHooks::RunTextStyleDialog(style, parent);
    }
    int32_t RunCurrentTextStyleDialog() override {
        return previous_ != nullptr ? previous_->RunCurrentTextStyleDialog()
                                    : TextHooks::RunCurrentTextStyleDialog();
    }

private:
    Environment& environment_;
    TextHooks* previous_;
};

// The entry of a per-kind or per-layer table; an index outside it is reported and reads as 0.
template <class Table>
typename Table::value_type ReadChecked(const Table& table, int32_t index) {
    if (index < 0 || static_cast<size_t>(index) >= table.size()) {
        ZASSERT_FAILED();
        return {};
    }
    return table[index];
}

template <class Table>
void WriteChecked(Table& table, int32_t index, typename Table::value_type value) {
    if (index < 0 || static_cast<size_t>(index) >= table.size()) {
        ZASSERT_FAILED();
        return;
    }
    table[index] = value;
}

}  // namespace

Environment::Environment() : currentLineWidth_(MilsToUnits(kDefaultLineWidthMils)) {
    blockModes_.fill(kModeAll);
    pickModes_.fill(kModeAll);
    blockLayers_.fill(1);
    pickLayers_.fill(1);
    folder_ = plat::CurrentFolder();
    ZASSERT(!folder_.empty() && DirectoryExists(folder_.c_str(), true));
    crashLog_.folder = folder_;
    SetCrashLogEnvironment(&crashLog_);
    previousTextHooks_ = SetTextHooks(nullptr);
    textHooks_ = std::make_unique<EnvironmentTextHooks>(*this, previousTextHooks_);
    SetTextHooks(textHooks_.get());
}

Environment::~Environment() {
    SetCrashLogEnvironment(nullptr);
    if (&GetTextHooks() == textHooks_.get()) {
        SetTextHooks(previousTextHooks_);
    }
    for (DrawObj*& object : currentObjects_) {
        delete object;
        object = nullptr;
    }
    for (DrawObj*& object : filterObjects_) {
        delete object;
        object = nullptr;
    }
    if (GetEnvFontFinder() == fontFinder_.get()) {
        SetEnvFontFinder(nullptr);
    }
    if (GetEnvStrokeFontMgr() == fontMgr_.get()) {
        SetEnvStrokeFontMgr(nullptr);
    }
    if (TheEnvironment == this) {
        TheEnvironment = nullptr;
    }
}

int32_t Environment::GetFolder(char* buffer, int32_t size) const {
    if (buffer == nullptr || size <= 0 || folder_.empty()) {
        ZASSERT_FAILED();
        return 0;
    }
    StrCopyBounded(buffer, folder_.c_str(), size);
    return StrLengthSafe(buffer);
}

bool Environment::InitFonts() {
    plat::Application* app = plat::TheApplication();
    const plat::Window* owner = app != nullptr ? app->GetMainFrame() : nullptr;
    fontFinder_ = std::make_unique<FontFinder>(owner);
    SetEnvFontFinder(fontFinder_.get());
    if (!fontFinder_->CheckRequiredFonts(folder_.c_str())) {
        return false;
    }
    fontMgr_ = std::make_unique<Morvel3FontMgr>();
    SetEnvStrokeFontMgr(fontMgr_.get());
    return true;
}

void Environment::SetCurrentLineWidth(int32_t width) {
    if (width <= 0 || width > MmToUnits(1000.0)) {
        ZASSERT_FAILED();
        return;
    }
    currentLineWidth_ = width;
    lineWidths_.insert(width);
}

void Environment::NextLineWidth() {
    if (lineWidths_.empty()) {
        return;
    }
    const auto next = lineWidths_.upper_bound(currentLineWidth_);
    currentLineWidth_ = next != lineWidths_.end() ? *next : *lineWidths_.begin();
}

void Environment::PreviousLineWidth() {
    if (lineWidths_.empty()) {
        return;
    }
    const auto atOrAfter = lineWidths_.lower_bound(currentLineWidth_);
    currentLineWidth_ =
        atOrAfter != lineWidths_.begin() ? *std::prev(atOrAfter) : *lineWidths_.rbegin();
}

bool Environment::SetLineWidthList(const std::vector<int32_t>& widths) {
    lineWidths_.clear();
    currentLineWidth_ = -1;
    lineWidths_.insert(widths.begin(), widths.end());
    return true;
}

void Environment::GetLineWidthList(std::vector<int32_t>& widths) const {
    widths.insert(widths.end(), lineWidths_.begin(), lineWidths_.end());
    std::sort(widths.begin(), widths.end());
}

bool Environment::CheckKind(int32_t kind) {
    if (kind < 0 || kind >= kKindCount) {
        ZASSERT_FAILED();
        return false;
    }
    return true;
}

DrawObj* Environment::GetCurrentObject(int32_t kind) const {
    return CheckKind(kind) ? currentObjects_[kind] : nullptr;
}

DrawObj* Environment::GetFilterObject(int32_t kind) const {
    return CheckKind(kind) ? filterObjects_[kind] : nullptr;
}

bool Environment::SetPrototype(std::array<DrawObj*, kKindCount>& table, DrawObj* object) {
    if (object == nullptr || !CheckKind(object->GetKind())) {
        if (object == nullptr) {
            ZASSERT_FAILED();
        }
        return false;
    }
    DrawObj*& entry = table[object->GetKind()];
    if (entry != object) {
        delete entry;
        entry = object;
    }
    return true;
}

void Environment::DeletePrototype(std::array<DrawObj*, kKindCount>& table, int32_t kind) {
    if (CheckKind(kind)) {
        delete table[kind];
        table[kind] = nullptr;
    }
}

bool Environment::SetCurrentObject(DrawObj* object) {
    return SetPrototype(currentObjects_, object);
}

bool Environment::SetFilterObject(DrawObj* object) {
    return SetPrototype(filterObjects_, object);
}

void Environment::DeleteCurrentObject(int32_t kind) {
    DeletePrototype(currentObjects_, kind);
}

void Environment::DeleteFilterObject(int32_t kind) {
    DeletePrototype(filterObjects_, kind);
}

DrawObj* Environment::ReleaseCurrentObject(int32_t kind) {
    if (!CheckKind(kind)) {
        return nullptr;
    }
    DrawObj* object = currentObjects_[kind];
    currentObjects_[kind] = nullptr;
    return object;
}

int32_t Environment::GetBlockMode(int32_t kind) const {
    return ReadChecked(blockModes_, kind);
}

void Environment::SetBlockMode(int32_t kind, int32_t value) {
    WriteChecked(blockModes_, kind, value);
}

int32_t Environment::GetPickMode(int32_t kind) const {
    return ReadChecked(pickModes_, kind);
}

void Environment::SetPickMode(int32_t kind, int32_t value) {
    WriteChecked(pickModes_, kind, value);
}

uint8_t Environment::GetPickLayer(int32_t layer) const {
    return ReadChecked(pickLayers_, layer);
}

void Environment::SetPickLayer(int32_t layer, uint8_t value) {
    WriteChecked(pickLayers_, layer, value);
}

uint8_t Environment::GetBlockLayer(int32_t layer) const {
    return ReadChecked(blockLayers_, layer);
}

void Environment::SetBlockLayer(int32_t layer, uint8_t value) {
    WriteChecked(blockLayers_, layer, value);
}

void Environment::SetBlockMask(int32_t mask) {
    blockMask_ = mask >= 0 && mask <= 2 ? mask : 0;
}

const std::string& Environment::GetLibrary(int32_t index) const {
    static const std::string none;
    if (index < 0 || index >= GetLibraryCount()) {
        ZASSERT_FAILED();
        return none;
    }
    return libraries_[index];
}

void Environment::SetProductName(const std::string& name) {
    productName_ = name;
    crashLog_.productName = name;
}

void Environment::LoadProductTexts() {
    constexpr uint32_t kProductName = 2404;
    constexpr uint32_t kProductNote = 2405;
    SetProductName(LoadResString(kProductName));
    SetProductNote(LoadResString(kProductNote));
}

void Environment::Load() {
    if (TheIniFile == nullptr) {
        ZASSERT_FAILED();
        return;
    }
    lineWidths_.clear();
    int32_t minWidth = 0;
    if (TheIniFile->GetLongById(kMinPrintedLineWidthKey, minWidth)) {
        minPrintedLineWidth_ = minWidth;
    }
    if (lineWidths_.empty()) {
        SetCurrentLineWidth(MilsToUnits(kDefaultLineWidthMils));
    }

    char value[400];
    TheIniFile->GetString(kBlockMaskKey, value, sizeof value, "");
    int32_t mask = 0;
    SetBlockMask(ParseInt(value, mask) ? mask : 0);

    TheIniFile->GetString(kSinglePickKey, value, sizeof value, singlePickFromPopup_ ? "1" : "0");
    int32_t single = 0;
    singlePickFromPopup_ = ParseInt(value, single) && single == 1;

    LoadLibraries();
}

void Environment::LoadLibraries() {
    std::vector<std::string> found;
    for (int32_t index = 0; index < kMaxLibraries; ++index) {
        std::string key;
        if (!LibraryKey(index, key)) {
            return;  // the missing format string was reported; the list stays as it was
        }
        char path[260];
        if (TheIniFile->GetString(key.c_str(), path, sizeof path, "") == 0) {
            break;
        }
        if (FileExists(path, true)) {
            found.emplace_back(path);
        }
    }
    libraries_ = std::move(found);
}

void Environment::Save() {
    // Every key goes to the settings file in one write.
    const plat::ProfileWriteBatch batch;
    if (TheIniFile == nullptr) {
        ZASSERT_FAILED();
        return;
    }
    TheIniFile->WriteLongById(kMinPrintedLineWidthKey, minPrintedLineWidth_);
    TheIniFile->WriteString(kBlockMaskKey, std::to_string(blockMask_).c_str());
    TheIniFile->WriteString(kSinglePickKey, singlePickFromPopup_ ? "1" : "0");
    SaveLibraries();
}

void Environment::SaveLibraries() {
    // Keys past the list go, or a library taken off the list would come back at the next load.
    for (int32_t index = 0; index < kMaxLibraries; ++index) {
        std::string key;
        if (!LibraryKey(index, key)) {
            return;
        }
        if (index < GetLibraryCount()) {
            TheIniFile->WriteString(key.c_str(), libraries_[index].c_str());
        } else {
            TheIniFile->DeleteKey(key.c_str());
        }
    }
}
