// A new board and the open road: the board's defaults, the format named by the file's first
// line, the reader it goes to, and the fix-ups every load of an older file gets.
#define ZASSERT_SOURCE "Pcb/PcbDesign"
#include <strings.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

#include "Pcb/ascii/AsciiImport.h"
#include "Pcb/document/BoardFileReaders.h"
#include "Pcb/document/PcbDesign.h"
#include "Pcb/route/RouteConfigMgr.h"
#include "Pcb/import/PcbMdImport.h"
#include "Pcb/layers/PcbLayer.h"
#include "Pcb/layers/PcbLayerMgr.h"
#include "Pcb/morvel2/File2rdr.h"
#include "Pcb/options/PcbConfigMgr.h"
#include "cmn/attributes/Attr.h"
#include "cmn/attributes/AttrMgr.h"
#include "cmn/database/Layer.h"
#include "cmn/database/Locator.h"
#include "cmn/docobjects/DimensionMgr.h"
#include "cmn/files/FirstLine.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/shell/ErrorBx.h"
#include "cmn/shell/WinUtil.h"
#include "cmn/util/MorvelLibFiles.h"
#include "cmn/util/MorvelLibUnits.h"
#include "gen/Assert.h"
#include "gen/GenStr.h"
#include "platform/framework/Application.h"
#include "platform/framework/Frame.h"

namespace {

constexpr int32_t kMinWorkspace = 2540000;      // 1 inch
constexpr int32_t kMaxWorkspace = 152400000;    // 60 inches
constexpr uint32_t kMessageUnknownFormat = 5100;
constexpr uint32_t kMessageRefusedFormat = 5102;
constexpr uint32_t kMessageNotRead = 5395;
constexpr uint32_t kMessageCompanyHeader = 16135;
constexpr uint32_t kMessageNotAFile = 5398;
constexpr int32_t kSilkToPadId = 14737;
constexpr int32_t kSilkToSilkId = 14738;
constexpr size_t kFirstLineSize = firstline::kSize;
// The older product's files begin with this line; they are refused by name.
using firstline::kCompanyLine;
using firstline::kOldDatabaseTag;
using firstline::kOldDatabaseTagOffset;

BoardFileReaders gStandInReaders;
BoardFileReaders* gReaders = nullptr;

bool StartsWithNoCase(const char* line, const char* literal) {
    return strncasecmp(line, literal, std::strlen(literal)) == 0;
}

void ClearModified(PcbDesign& design) {
    design.SetModifiedFlag(false);
    design.changed = 0;
}

bool HasAttr(PcbDesign& design, int32_t id) {
    return design.GetAttrMgr() != nullptr && design.GetAttrMgr()->FindById(id) != nullptr;
}

void AddDesignAttr(PcbDesign& design, int32_t id, const std::string& value) {
    if (design.GetAttrMgr() == nullptr || HasAttr(design, id)) {
        return;
    }
    auto attr = std::make_unique<Attr>(MorvelText::kNoStyle);
    attr->SetName(LoadResString(static_cast<uint32_t>(id)).c_str());
    attr->SetValue(value.c_str());
    design.GetAttrMgr()->Add(attr.release());
}

// Files older than 13.2 lack the two silk clearances that newer files carry.
void AddOlderFileRules(PcbDesign& design) {
    if (design.GetFileHeader().GetVersionNumber() >= 13.2) {
        return;
    }
    const PcbLayerMgr* layers = design.GetPcbLayerMgr();
    const PcbLayer* silk = layers != nullptr ? layers->GetPcbLayer(PcbLayerMgr::kTopSilk) : nullptr;
    // Without a line clearance on the silk layer or a design clearance there is no value to
    // carry over.
    const bool hasClearance =
        silk != nullptr && (silk->GetRules().FindById(PcbLayer::kClearanceIds[2]) != nullptr ||
                            HasAttr(design, PcbLayer::kDefaultClearanceId));
    if (hasClearance && !HasAttr(design, kSilkToPadId)) {
        AddDesignAttr(design, kSilkToPadId, UnitsToCString(silk->GetClearanceC(), kUnitMil, true));
    }
    AddDesignAttr(design, kSilkToSilkId, "13.0mil");
}

// After a binary board is read: the measured objects attached to their dimensions and the
// links checked (the text import does the same at its end).
void ResolveDimensionLinks(PcbDesign& design) {
    if (design.dimensionMgr == nullptr) {
        return;
    }
    // The manager looks through the current design's layers.
    Design* const previous = CurrentDesign;
    CurrentDesign = &design;
    design.dimensionMgr->ResolveAfterLoad();
    CurrentDesign = previous;
}

// A load files its connection lines one by one: the side lists' doubling room goes back once
// the nets are rebuilt.
void TrimLayerIndexes(PcbDesign& design) {
    if (design.GetPcbLayerMgr() == nullptr) {
        return;
    }
    for (Layer* layer : design.GetPcbLayerMgr()->GetLayers()) {
        if (layer != nullptr && layer->GetLocator() != nullptr) {
            layer->GetLocator()->TrimSpareCapacity();
        }
    }
}

}  // namespace

BoardFileReaders* SetBoardFileReaders(BoardFileReaders* readers) {
    BoardFileReaders* previous = gReaders;
    gReaders = readers;
    return previous;
}

BoardFileReaders& GetBoardFileReaders() {
    return gReaders != nullptr ? *gReaders : gStandInReaders;
}

bool HasBoardFileReaders() {
    return gReaders != nullptr;
}

void PcbDesign::SetDefaultWorkArea() {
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
}

void PcbDesign::SetDefaults() {
    Design::SetDefaults();
    SetDefaultWorkArea();
    planeSwell = MilsToUnits(10);
    solderMaskSwell = MilsToUnits(7.5);
    pasteSwell = 0;
}

bool PcbDesign::CreateDefaultTextStyles() {
    return textStyles.IsInitialised() || CreateDefaultStyles();
}

bool PcbDesign::OnNewDocument() {
    if (!Design::OnNewDocument() || !CreateDefaultTextStyles() || !CreateManagers()) {
        return false;
    }
    SetDefaults();
    ResetRouteConfig(GetPathName());
    GetDesignHooks().RefreshDesignPanels(this);
    return true;
}

bool PcbDesign::OnOpenDocument(const std::string& path) {
    if (!Design::OnOpenDocument(path) || !CreateDefaultTextStyles() || !CreateManagers()) {
        return false;
    }
    SetDefaults();
    if (!LoadDesignFile(path.c_str())) {
        return false;
    }
    // The document takes its path only once the open succeeded.
    ResetRouteConfig(path);
    GetDesignHooks().RefreshDesignPanels(this);
    return true;
}

void PcbDesign::ResetRouteConfig(const std::string& path) {
    // The companion names follow the design's path; a path too long for them is reported and
    // the design opens all the same.
    if (ownRouteConfig_ != nullptr) {
        ownRouteConfig_->Reset();
        ownRouteConfig_->DeriveFileNames(path);
    }
}

bool PcbDesign::HasVersionLine(const char* path) {
    return IsOlderTextDesign(path);
}

PcbDesign::SourceFormat PcbDesign::ClassifyFirstLine(const char* line, const char* path) {
    return ClassifyFirstLine(line, std::strlen(line), path);
}

PcbDesign::SourceFormat PcbDesign::ClassifyFirstLine(const char* line, size_t length,
                                                     const char* path) {
    if (StartsWithNoCase(line, "II")) {
        return SourceFormat::kBinary;
    }
    if (StartsWithNoCase(line, "MorvelPRO_ASCII") || StartsWithNoCase(line, "OMBRIX_ASCII")) {
        return SourceFormat::kText;
    }
    if (StartsWithNoCase(line, "yy")) {
        return SourceFormat::kRefused;
    }
    if (path != nullptr && HasVersionLine(path)) {
        return SourceFormat::kOlderText;
    }
    if (length >= kOldDatabaseTagOffset + std::strlen(kOldDatabaseTag) &&
        StartsWithNoCase(line + kOldDatabaseTagOffset, kOldDatabaseTag)) {
        return SourceFormat::kOlderBinary;
    }
    if (StartsWithNoCase(line, kCompanyLine)) {
        return SourceFormat::kCompanyFile;
    }
    return SourceFormat::kUnknown;
}

bool PcbDesign::LoadDesignFile(const char* path) {
    char line[kFirstLineSize];
    size_t length = 0;
    firstline::Failure failure = firstline::Failure::None;
    if (path == nullptr || !firstline::Read(path, line, length, &failure)) {
        plat::Application* app = plat::TheApplication();
        plat::Window* owner = app != nullptr ? app->GetMainFrame() : nullptr;
        if (failure == firstline::Failure::NotAFile) {
            ErrorBox(0, kMessageNotAFile, owner, path);
        } else {
            CheckFilePath(path != nullptr ? path : "", true, owner, true);
        }
        return false;
    }
    const SourceFormat format = ClassifyFirstLine(line, length, path);
    switch (format) {
        case SourceFormat::kBinary:
            break;
        case SourceFormat::kRefused:
            ErrorBox(0, kMessageRefusedFormat, nullptr, path);
            ClearModified(*this);
            return false;
        case SourceFormat::kCompanyFile:
            ErrorBox(0, kMessageCompanyHeader, nullptr, path);
            ClearModified(*this);
            return false;
        case SourceFormat::kUnknown:
            ErrorBox(0, kMessageUnknownFormat, nullptr, path);
            return false;
        case SourceFormat::kText:
            return LoadTextDesignFile(path);
        case SourceFormat::kOlderText:
            return LoadOlderTextDesignFile(path);
        case SourceFormat::kOlderBinary:
            return LoadOlderBinaryDesignFile(path);
        default:
            ErrorBox(0, kMessageUnknownFormat, nullptr, path);
            ClearModified(*this);
            return false;
    }
    sourceFormat = static_cast<int32_t>(format);
    bool diskError = false;
    errno = 0;
    const int32_t result = GetBoardFileReaders().ReadBinary(*this, path, &diskError);
    ClearModified(*this);
    if (result == BoardFileReaders::kFailed) {
        // A file the medium gave whole but whose content is not a board is not a disk error.
        if (diskError) {
            CheckFileReadError(path, true, nullptr, false);
        } else {
            ErrorBox(0, kMessageUnknownFormat, nullptr, path);
        }
    }
    if (result != BoardFileReaders::kLoaded) {
        // Objects registered while reading went with the failed read.
        if (dimensionMgr != nullptr) {
            dimensionMgr->ForgetPending();
        }
        return false;
    }
    ResolveDimensionLinks(*this);
    GetBoardFileReaders().RebuildNetsAfterLoad(*this);
    TrimLayerIndexes(*this);
    AddOlderFileRules(*this);
    return true;
}

bool PcbDesign::LoadTextDesignFile(const char* path) {
    // The import builds into the current design: this one, while it runs.
    Design* const previous = CurrentDesign;
    CurrentDesign = this;
    const int32_t result = ImportTextDesign(path);
    CurrentDesign = previous;
    ClearModified(*this);
    if (result != kTextImportAccepted) {
        return false;
    }
    sourceFormat = static_cast<int32_t>(SourceFormat::kText);
    GetBoardFileReaders().RebuildNetsAfterLoad(*this);
    TrimLayerIndexes(*this);
    return true;
}

bool PcbDesign::LoadOlderBinaryDesignFile(const char* path) {
    Design* const previous = CurrentDesign;
    CurrentDesign = this;
    const int32_t result = ImportOldBinaryDesign(path);
    CurrentDesign = previous;
    if (result != kOldDbImported) {
        ClearModified(*this);
        if (result == kOldDbFailed) {
            ErrorBox(0, kMessageNotRead, nullptr, path);
        }
        return false;
    }
    sourceFormat = static_cast<int32_t>(SourceFormat::kOlderBinary);
    SetModified();
    GetBoardFileReaders().RebuildNetsAfterLoad(*this);
    TrimLayerIndexes(*this);
    return true;
}

bool PcbDesign::LoadOlderTextDesignFile(const char* path) {
    Design* const previous = CurrentDesign;
    CurrentDesign = this;
    const int32_t result = ImportOlderTextDesign(path);
    // The older format holds no TrueType style; the board has its default one all the same.
    const bool styled = AddDefaultTrueTypeStyle();
    CurrentDesign = previous;
    if (result != kOlderTextImported || !styled) {
        ClearModified(*this);
        return false;
    }
    sourceFormat = static_cast<int32_t>(SourceFormat::kOlderText);
    SetModified();
    GetBoardFileReaders().RebuildNetsAfterLoad(*this);
    TrimLayerIndexes(*this);
    return true;
}
