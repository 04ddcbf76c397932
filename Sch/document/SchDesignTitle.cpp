// The schematic design's title sheet: loading its drawing from another schematic file,
// fitting its frame to the workspace, and the design settings that name it.
#define ZASSERT_SOURCE "Sch/SchDesign"
#include <strings.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <vector>

#include "Sch/document/SchDesign.h"
#include "Sch/nets/SchNtMgr.h"
#include "Sch/sheets/SheetMgr.h"
#include "cmn/database/DrawObj.h"
#include "cmn/database/RecordFactory.h"
#include "Sch/docobjects/SchTitleSheet.h"
#include "cmn/docobjects/TitleSheet.h"
#include "cmn/files/DsgnFile.h"
#include "cmn/files/FileHdr.h"
#include "cmn/shell/ErrorBx.h"
#include "cmn/shell/IniFile.h"
#include "cmn/shell/WinUtil.h"
#include "cmn/text/MorvText.h"
#include "cmn/text/TxtStyle.h"
#include "cmn/util/MorvelArray.h"
#include "cmn/util/MorvelLibFiles.h"
#include "cmn/util/MorvelLibUnits.h"
#include "gen/Assert.h"

namespace {

// Reads the drawing of a schematic file into an empty collection, and keeps the design's title
// sheet loaded, placed and remembered in the ini file. LoadDesignSettings passes the stored path
// to LoadTitleSheet, which installs a sheet only when its drawing is smaller than the workspace.
// FitTitleSheet then sets the frame and relies on TitleSheetFits, which moves the drawing into the
// frame's corner before testing it. These methods share titleSheet, which may be null and is
// replaced through SetTitleSheet.
constexpr uint32_t kWorkspaceKey = 7556;
constexpr uint32_t kTitleSheetKey = 7813;
constexpr uint32_t kShowTitleSheetKey = 7814;
constexpr uint32_t kYesText = 7011;
constexpr uint32_t kNoText = 7012;
constexpr uint32_t kMsgTitleSheetUnreadable = 6103;
constexpr uint32_t kMsgTitleSheetTooLarge = 5582;
constexpr uint32_t kMsgRefusedFormat = 5102;
constexpr uint32_t kMsgNotADesign = 55250;
constexpr int16_t kSchematicFileType = 400;
constexpr int16_t kMaxFormatVersion = 5;
constexpr int16_t kTextStylesSection = 200;
constexpr int16_t kObjectsSection = 800;
constexpr int32_t kSettingSize = 129;
constexpr int32_t kFrameInsetMils = 500;

using ObjectList = std::vector<std::unique_ptr<DrawObj>>;
using StyleList = std::vector<std::unique_ptr<StyleObj>>;

// A kind missing from this list is dropped quietly after reading and does not fail the load, so a
// new drawing kind must be added here to survive.
bool IsKeptKind(int32_t kind) {
    switch (kind) {
        case ObjKind::kLine:
        case ObjKind::kArc:
        case ObjKind::kPoly:
        case ObjKind::kText:
        case ObjKind::kAttr:
        case ObjKind::kField:
            return true;
        default:
            return false;
    }
}

// ReadObjectsFromFile casts these kinds to MorvelText without a check, so each kind listed must
// derive from it.
bool IsTextKind(int32_t kind) {
    return kind == ObjKind::kText || kind == ObjKind::kAttr || kind == ObjKind::kField;
}

// Only the list end finishes the styles: a stream that stops earlier or holds another record type
// fails the read.
bool ReadStyles(FileObj* stream, StyleList& styles) {
    for (;;) {
        if (!stream->ReadRecord(FileObj::kAnyType)) {
            return false;
        }
        if (stream->GetRecordType() == FileObj::kListEnd) {
            return true;
        }
        if (stream->GetRecordType() != TextStyle::kRecordType) {
            return false;
        }
        auto style = std::make_unique<TextStyle>(int16_t{0});
        if (!style->Read(stream)) {
            return false;
        }
        styles.push_back(std::move(style));
    }
}

// Unlike ReadStyles, this accepts a stream that runs out before the list end, provided it is not
// damaged. A record type the factory cannot make fails the whole read.
bool ReadDrawingObjects(FileObj* stream, const RecordFactory& factory, ObjectList& objects) {
    for (;;) {
        if (!stream->ReadRecord(FileObj::kAnyType)) {
            return !stream->IsDamaged();
        }
        const uint8_t type = stream->GetRecordType();
        if (type == FileObj::kListEnd) {
            return true;
        }
        std::unique_ptr<DrawObj> obj = factory.Make(type, true);
        if (obj == nullptr || !obj->Read(stream)) {
            return false;
        }
        objects.push_back(std::move(obj));
    }
}

// Only the file's first two characters count.
bool FileStartsWith(const char* path, char magic[3]) {
    std::unique_ptr<FILE, int (*)(FILE*)> text(std::fopen(path, "rb"), &std::fclose);
    if (text == nullptr) {
        return false;
    }
    // A file shorter than two characters still counts as opened. Its blanked magic matches no
    // format, so the caller reports a file that is not a design and not a bad path.
    if (std::fread(magic, 1, 2, text.get()) != 2) {
        magic[0] = '\0';
    }
    magic[2] = '\0';
    return true;
}

}  // namespace

// Styles and objects stay in local lists until the whole file has been read, so a failure while
// reading leaves both the collection and the design's styles as they were.
int32_t SchDesign::ReadObjectsFromFile(const char* path, MorvelArray* collection, void*) {
    if (collection == nullptr || collection->GetCount() != 0 || path == nullptr) {
        ZASSERT_FAILED();
        return kReadFailed;
    }
    char magic[3] = {};
    if (!FileStartsWith(path, magic)) {
        CheckFilePath(path, true, nullptr, true);
        return kReadFailed;
    }
    if (strncasecmp(magic, "xx", 2) == 0) {
        ErrorBox(0, kMsgRefusedFormat, nullptr, path);
        return kReadFailed;
    }
    // The case must match here, unlike the test above: "xX" is refused with its own message, while
    // "ii" counts as not a design.
    if (std::memcmp(magic, "II", 2) != 0) {
        ErrorBox(0, kMsgNotADesign, nullptr, path);
        return kReadFailed;
    }
    FileHeader header;
    std::unique_ptr<DesignFile> file;
    // The header is looked at only once the open has succeeded. Format version 5 passes and 6 is
    // turned down.
    if (!OpenDesignFileLayouts(path, &file, &header, 'I', 'I') ||
        header.GetFileType() != kSchematicFileType ||
        header.GetFormatVersion() > kMaxFormatVersion) {
        return kReadFailed;
    }
    StyleList styles;
    ObjectList objects;
    while (file->PeekType() != FileObj::kAnyType) {
        if (file->PeekType() != FileObj::kSectionMarker) {
            // Records outside the two sections are passed over.
            if (!file->ReadRecord(FileObj::kAnyType)) {
                break;
            }
            continue;
        }
        // Any other section code matches neither test, and the following turns of the loop pass
        // over that section's records one by one.
        const int16_t code = file->ReadSectionCode();
        if (code == kTextStylesSection && !ReadStyles(file.get(), styles)) {
            return kReadFailed;
        }
        if (code == kObjectsSection &&
            !ReadDrawingObjects(file.get(), *GetRecordFactory(), objects)) {
            return kReadFailed;
        }
    }
    // The loop also ends at a record that cannot be read, so damage has to be told apart from a
    // plain end of file here.
    if (file->IsDamaged()) {
        return kReadFailed;
    }
    std::erase_if(objects, [](const std::unique_ptr<DrawObj>& obj) {
        return !IsKeptKind(obj->GetKind());
    });
    // The file's text styles join the design's; the kept texts follow their new indexes.
    std::map<int32_t, int32_t> renumbered;
    for (std::unique_ptr<StyleObj>& style : styles) {
        // Taken before AddStyle, since the index may differ once the design holds the style. If
        // the file's style 3 becomes 12, the map holds 3 to 12.
        const int32_t old = style->GetIndex();
        StyleObj* joined = style.release();
        // The design owns the style only if AddStyle accepts it; otherwise it is freed here.
        if (!textStyles.AddStyle(joined)) {
            delete joined;
            return kReadFailed;
        }
        renumbered[old] = joined->GetIndex();
    }
    for (std::unique_ptr<DrawObj>& obj : objects) {
        obj->SetLayer(0);
        if (IsTextKind(obj->GetKind())) {
            auto& text = static_cast<MorvelText&>(*obj);
            // Each text is looked up once, after all styles have joined. With 1 to 2 and 2 to 3 in
            // the map, a text of style 1 ends at 2 and is not carried on to 3. An index not in the
            // map stays unchanged.
            const auto it = renumbered.find(text.GetStyleIndex());
            if (it != renumbered.end()) {
                text.SetStyleIndex(it->second);
            }
        }
    }
    if (objects.empty()) {
        return kReadFailed;
    }
    for (std::unique_ptr<DrawObj>& obj : objects) {
        // Released only after Append succeeds, so a refused object is still freed by the list.
        if (!collection->Append(obj.get())) {
            return kReadFailed;
        }
        obj.release();
    }
    return kReadLoaded;
}

DrawCollection* SchDesign::GetTitleSheetGraphics() const {
    return titleSheet != nullptr ? titleSheet->GetTitleBlock() : nullptr;
}

std::string SchDesign::GetTitleSheetFileName() const {
    return titleSheet != nullptr ? titleSheet->name : std::string();
}

// Takes ownership and frees the previous sheet. Passing the current sheet again does nothing,
// which keeps it from being deleted while still in use.
void SchDesign::SetTitleSheet(TitleSheet* sheet) {
    if (sheet != titleSheet) {
        delete titleSheet;
        titleSheet = sheet;
    }
}

void SchDesign::DeleteTitleSheet() {
    SetTitleSheet(nullptr);
}

// The new sheet is built aside and replaces the current one only after both checks pass, so a
// failure shows a message and leaves the current sheet in place.
bool SchDesign::LoadTitleSheet(const char* path, void* parent) {
    auto sheet = std::make_unique<SchTitleSheet>();
    if (path == nullptr || !sheet->LoadTitleBlock(path, parent)) {
        ErrorBox(0, kMsgTitleSheetUnreadable, nullptr, path != nullptr ? path : "");
        return false;
    }
    const DrawCollection* drawing = sheet->GetTitleBlock();
    const AppRect& area = sheetMgr_ != nullptr ? sheetMgr_->GetWorkspace()
                                               : AppRect(AppRect::kCorners, 0, 0, workspaceWidth,
                                                         workspaceHeight);
    // Strictly smaller: a drawing as wide as the sheets leaves no room for a frame.
    if (drawing != nullptr) {
        const AppRect& b = drawing->GetBounds();
        // Widened to 64 bits before subtracting: edges at -2000000000 and 2000000000 lie
        // 4000000000 apart, beyond 32 bits. Only size counts here, not position.
        if (int64_t{b.right} - b.left < int64_t{area.right} - area.left &&
            int64_t{b.top} - b.bottom < int64_t{area.top} - area.bottom) {
            SetTitleSheet(sheet.release());
            return true;
        }
    }
    ErrorBox(0, kMsgTitleSheetTooLarge, nullptr, path);
    return false;
}

// Moves the drawing as well as testing it, so the frame must be set first. With no drawing or no
// sheet manager there is nothing to test and the answer is true.
bool SchDesign::TitleSheetFits() {
    DrawCollection* drawing = GetTitleSheetGraphics();
    if (drawing == nullptr || sheetMgr_ == nullptr) {
        return true;
    }
    AppPoint corner;
    titleSheet->GetTitleBlockCorner(corner);
    // The drawing's lower right corner goes to the frame's title-block corner.
    drawing->UpdateBounds();
    const AppRect& b = drawing->GetBounds();
    // With the corner at (9500, 500) and the drawing's right at 3000 and bottom at 100, the shift
    // is (6500, 400). Calling again with the same frame shifts by zero.
    drawing->Translate(AppPoint(corner.x - b.right, corner.y - b.bottom), 0);
    drawing->UpdateBounds();
    const AppRect& moved = drawing->GetBounds();
    const AppRect& area = sheetMgr_->GetWorkspace();
    // Touching the workspace edge is allowed, unlike the strict size test in LoadTitleSheet.
    return moved.left >= area.left && moved.right <= area.right && moved.bottom >= area.bottom &&
           moved.top <= area.top;
}

// A frame already set is kept unless force is given or one of its dimensions is zero. If the
// drawing does not fit, the frame grows to the whole workspace for a second try.
bool SchDesign::FitTitleSheet(bool force) {
    if (titleSheet == nullptr) {
        return false;
    }
    const int32_t inset = MilsToUnits(kFrameInsetMils);
    if (titleSheet->frameWidth == 0 || titleSheet->frameHeight == 0 || force) {
        // The inset comes off both sides: a workspace 11000 by 8500 mils gives a frame 10000 by
        // 7500 at (500, 500). SetFrame takes height before width.
        titleSheet->SetFrame(titleSheet->showBorder != 0, workspaceHeight - 2 * inset,
                             workspaceWidth - 2 * inset, AppPoint(inset, inset));
    } else {
        titleSheet->SetFrame(titleSheet->showBorder != 0, titleSheet->frameHeight,
                             titleSheet->frameWidth, titleSheet->origin);
    }
    if (TitleSheetFits()) {
        return true;
    }
    titleSheet->SetFrame(titleSheet->showBorder != 0, workspaceHeight, workspaceWidth,
                         AppPoint(0, 0));
    // The fit test comes first so that the drawing moves to the new corner even under force. With
    // force the sheet stays although it sticks out; without it the sheet is deleted.
    if (!TitleSheetFits() && !force) {
        DeleteTitleSheet();
        return false;
    }
    return true;
}

void SchDesign::LoadDesignSettings() {
    if (TheIniFile == nullptr) {
        return;
    }
    if (SchNetMgr* nets = GetSchNetMgr()) {
        nets->LoadUndoLevels();
    } else {
        ZASSERT_FAILED();
    }
    char text[kSettingSize] = "";
    // An absent or empty setting leaves the present sheet alone. A path that fails to load removes
    // it, since LoadTitleSheet itself would keep the old one.
    if (TheIniFile->GetStringById(kTitleSheetKey, text, sizeof text, "") > 0 &&
        !LoadTitleSheet(text, nullptr)) {
        DeleteTitleSheet();
    }
    if (TheIniFile->GetStringById(kShowTitleSheetKey, text, sizeof text, "") > 0) {
        // Any stored text other than the yes word turns the display off; an absent setting leaves
        // it unchanged.
        displayTitleSheet = LoadResString(kYesText) == text ? 1 : 0;
    }
}

void SchDesign::SaveDesignSettings() {
    if (TheIniFile == nullptr) {
        return;
    }
    if (SchNetMgr* nets = GetSchNetMgr()) {
        nets->SaveUndoLevels();
    }
    const std::string file = GetTitleSheetFileName();
    // With no sheet, an empty name is written. A named sheet is written only if its file exists;
    // if the file is missing, both stored values stay as they are. A sheet without a name has its
    // key deleted.
    if (titleSheet == nullptr || (!file.empty() && FileExists(file.c_str(), true))) {
        char width[33] = "";
        char height[33] = "";
        UnitsToText(workspaceWidth, width, sizeof width, kUnitApp, true);
        UnitsToText(workspaceHeight, height, sizeof height, kUnitApp, true);
        char value[80];
        // Two texts of at most 32 characters, the comma and the terminator need 66 characters,
        // which fit in 80.
        std::snprintf(value, sizeof value, "%s,%s", width, height);
        TheIniFile->WriteStringById(kWorkspaceKey, value);
        TheIniFile->WriteStringById(kTitleSheetKey, file.c_str());
    } else if (file.empty()) {
        TheIniFile->DeleteKeyById(kTitleSheetKey);
    }
    // LoadDesignSettings compares against the same yes resource, so the two must change together.
    TheIniFile->WriteStringById(kShowTitleSheetKey,
                                LoadResString(displayTitleSheet != 0 ? kYesText : kNoText).c_str());
}
