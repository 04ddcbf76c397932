// The binary board reader's section readers: layers, the three style sets, library
// components, the board settings and the nets.
#define ZASSERT_SOURCE "Pcb/PcbDesign"
#include <memory>

#include "Pcb/document/PcbDesign.h"
#include "Pcb/drc/DrcMgr.h"
#include "Pcb/layers/PcbLayerMgr.h"
#include "Pcb/nets/PcbNet.h"
#include "Pcb/nets/PcbNtMgr.h"
#include "Pcb/options/PcbConfigMgr.h"
#include "Pcb/objects/PadStyle.h"
#include "cmn/database/DrawObj.h"
#include "cmn/dialogs/CancelDlg.h"
#include "cmn/files/FileObj.h"
#include "cmn/text/TxtStyle.h"
#include "etc/Cmponent.h"
#include "gen/Assert.h"

namespace {

// Reads the list and settings parts of a binary board stream, checking the section code before
// anything else in that section is taken. Lists of styles and components go through
// ReadMemberList, whose callbacks make an object and hand it to the style set, the net manager or
// the caller's list; nets have their own loop so that a dialog can cancel it. The settings record
// picks current styles by index, so the style sets must be filled before it is read. A reader that
// returns failure does not undo what it has already added.
constexpr int16_t kLayersSection = 100;
constexpr int16_t kPadStylesSection = 200;
constexpr int16_t kViaStylesSection = 300;
constexpr int16_t kTextStylesSection = 400;
constexpr int16_t kComponentsSection = 500;
constexpr int16_t kSettingsSection = 600;
constexpr int16_t kNetsSection = 1100;
constexpr uint8_t kLayersRecord = 26;
constexpr uint8_t kPadStyleRecord = 20;
constexpr uint8_t kViaStyleRecord = 21;
constexpr uint8_t kComponentRecord = 12;
constexpr uint8_t kSettingsRecord = 54;
constexpr uint8_t kPointSizesRecord = 147;
constexpr uint8_t kDrawOrderRecord = 173;
constexpr double kLastVersionWithoutTrueType = 13.2;

// Reads a list of one record type up to its end record: each member is made by `make`, reads
// itself from its first record and is handed to `keep`, which owns it from then on.
template <class Make, class Keep>
bool ReadMemberList(FileObj* stream, uint8_t type, Make make, Keep keep) {
    for (;;) {
        // Any type is accepted here because the next record may be a member or the end mark; the
        // two tests below sort them out, and an empty list is a success.
        if (!stream->ReadRecord(FileObj::kAnyType)) {
            return false;
        }
        if (stream->GetRecordType() == FileObj::kListEnd) {
            return true;
        }
        if (stream->GetRecordType() != type) {
            return false;
        }
        auto member = make();
        // The member is handed over after a complete read, so `keep` never sees a half-filled
        // object; one that fails to read is freed here.
        if (!member->Read(stream) || !keep(std::move(member))) {
            return false;
        }
    }
}

// A set's members go to the set, or to the caller's list when one is given; the name of the
// first one read is kept for making it current.
bool ReadStyleSection(FileObj* stream, int16_t section, uint8_t type, int32_t kind, StyleMgr& set,
                      PcbDesign::StyleList* into) {
    if (stream->ReadSectionCode() != section) {
        return false;
    }
    // The old styles are dropped when the section replaces them; with a caller's list the set
    // keeps its members.
    if (into == nullptr && set.CountMembers() != 0 && !set.Clear(false)) {
        return false;
    }
    if (!set.IsInitialised() && !set.Init(true)) {
        return false;
    }
    std::string firstName;
    const bool read = ReadMemberList(
        stream, type,
        [kind] {
            return kind == ObjKind::kTextStyle
                       ? std::unique_ptr<StyleObj>(std::make_unique<TextStyle>(int16_t{0}))
                       : std::unique_ptr<StyleObj>(std::make_unique<PadViaStyle>(kind, int16_t{0}));
        },
        [&](std::unique_ptr<StyleObj> style) {
            // The name has to be taken before the style is moved or released below.
            if (firstName.empty()) {
                firstName = style->GetNameString();
            }
            if (into != nullptr) {
                into->push_back(std::move(style));
                return true;
            }
            // The unique_ptr lets go after Add has succeeded, so a refused style is still freed
            // here and an accepted one belongs to the set.
            if (!set.SetMgr::Add(style.get())) {
                return false;
            }
            style.release();
            return true;
        });
    // A caller's list may be empty and leaves the set's current style alone.
    if (!read || into != nullptr) {
        return read;
    }
    // A board needs a current style of each kind: an empty section is a damaged file.
    if (firstName.empty()) {
        return false;
    }
    if (!set.SetCurrentByName(firstName.substr(0, 99).c_str())) {
        ZASSERT_FAILED();
        return false;
    }
    return true;
}

// A current style index of the settings record: 16 bits in the set, 32 in the file.
void SetCurrentStyle(StyleMgr& set, int32_t index) {
    // The range test has to come before the casts: 65536 would turn into slot 0 and choose a wrong
    // style. An index out of range or without a style leaves the current one as it was.
    if (index >= 0 && index <= INT16_MAX && set.IsInitialised() &&
        set.GetByIndex(static_cast<uint16_t>(index)) != nullptr) {
        set.SetCurrentByIndex(static_cast<int16_t>(index));
    }
}

}  // namespace

bool PcbDesign::ReadLayers(FileObj* stream) {
    return stream->ReadSectionCode() == kLayersSection && stream->ReadRecord(kLayersRecord) &&
           pcbLayerMgr_ != nullptr && pcbLayerMgr_->Read(stream);
}

bool PcbDesign::ReadPadStyles(FileObj* stream, StyleList* into) {
    return ReadStyleSection(stream, kPadStylesSection, kPadStyleRecord, ObjKind::kPadStyle,
                            padStyles_, into);
}

bool PcbDesign::ReadViaStyles(FileObj* stream, StyleList* into) {
    return ReadStyleSection(stream, kViaStylesSection, kViaStyleRecord, ObjKind::kViaStyle,
                            viaStyles_, into);
}

// Takes the steps of ReadStyleSection, plus a default TrueType style for files up to version 13.2,
// added between the last record and the choice of the current style. That choice still goes by the
// first name read from the file, not by the added one.
bool PcbDesign::ReadTextStyles(FileObj* stream, StyleList* into) {
    if (stream->ReadSectionCode() != kTextStylesSection) {
        return false;
    }
    if (into == nullptr && textStyles.CountMembers() != 0 && !textStyles.Clear(false)) {
        return false;
    }
    if (!textStyles.IsInitialised() && !textStyles.Init(true)) {
        return false;
    }
    // The caller's list gets just the styles in the file: no default is added and no current style
    // is set.
    if (into != nullptr) {
        return ReadTextStyleRecords(stream, *into);
    }
    std::string firstName;
    const bool read = ReadMemberList(
        stream, TextStyle::kRecordType, [] { return std::make_unique<TextStyle>(int16_t{0}); },
        [&](std::unique_ptr<TextStyle> style) {
            if (firstName.empty()) {
                firstName = style->GetNameString();
            }
            if (!textStyles.SetMgr::Add(style.get())) {
                return false;
            }
            style.release();
            return true;
        });
    if (!read) {
        return false;
    }
    if (fileHeader.GetVersionNumber() <= kLastVersionWithoutTrueType && !AddDefaultTrueTypeStyle()) {
        return false;
    }
    // An old file with no styles of its own fails here too, even though the default was just
    // added.
    if (firstName.empty()) {
        return false;
    }
    if (!textStyles.SetCurrentByName(firstName.substr(0, 99).c_str())) {
        ZASSERT_FAILED();
        return false;
    }
    return true;
}

bool PcbDesign::ReadTextStyleRecords(FileObj* stream, StyleList& into) {
    return ReadMemberList(
        stream, TextStyle::kRecordType, [] { return std::make_unique<TextStyle>(int16_t{0}); },
        [&](std::unique_ptr<TextStyle> style) {
            into.push_back(std::move(style));
            return true;
        });
}

bool PcbDesign::ReadLibComponents(FileObj* stream, std::vector<std::unique_ptr<SetObj>>* into) {
    if (stream->ReadSectionCode() != kComponentsSection) {
        return false;
    }
    return ReadMemberList(
        stream, kComponentRecord, [] { return std::make_unique<Cmponent>(); },
        [&](std::unique_ptr<Cmponent> component) {
            // The index is tested only for the net manager; components for a caller's list are
            // taken as read.
            if (into != nullptr) {
                into->push_back(std::move(component));
                return true;
            }
            // The index comes from the file: a taken or zero slot fails the read.
            PcbNetMgr* nets = GetPcbNetMgr();
            const int32_t index = component->GetIndex();
            if (nets == nullptr || index < 1 || nets->GetLibComponent(index) != nullptr ||
                !nets->AddLibComponent(component.get())) {
                return false;
            }
            component.release();
            return true;
        });
}

// The first record holds three required swell values and then a tail that may stop early; optional
// records follow, recognised by peeking, and the end record must close the section. The tail's
// fields carry no tags, so the order of the reads is the format.
bool PcbDesign::ReadBoardSettings(FileObj* stream) {
    if (stream->ReadSectionCode() != kSettingsSection || !stream->ReadRecord(kSettingsRecord)) {
        return false;
    }
    // Locals keep the three board values unchanged unless all of them could be read.
    int32_t mask = 0;
    int32_t paste = 0;
    int32_t plane = 0;
    if (!stream->GetInt32(&mask) || !stream->GetInt32(&paste) || !stream->GetInt32(&plane)) {
        return false;
    }
    solderMaskSwell = mask;
    pasteSwell = paste;
    planeSwell = plane;
    // The optional fields follow in order while the record has bytes left.
    uint8_t byte = 0;
    for (int32_t i = 0; i < 2 && stream->GetByte(&byte); ++i) {
        onlineDrc.settings[i] = byte;
    }
    if (stream->GetByte(&byte)) {
        boardOption = byte;
    }
    // The three style indexes come as a block: once a byte is left for them, a missing one fails
    // the read.
    if (stream->HasBytesLeft()) {
        int32_t via = 0;
        int32_t pad = 0;
        int32_t text = 0;
        if (!stream->GetInt32(&via) || !stream->GetInt32(&pad) || !stream->GetInt32(&text)) {
            return false;
        }
        SetCurrentStyle(viaStyles_, via);
        SetCurrentStyle(padStyles_, pad);
        SetCurrentStyle(textStyles, text);
    }
    // A record that ends before this byte sets the flag to 1, not 0.
    optionFlagA = stream->GetByte(&byte) ? byte : 1;
    int16_t units = 0;
    // A missing value counts as 0 and is stored as the units; a value such as 7 raises the
    // assertion and leaves `designUnits` as it was.
    if (!stream->GetInt16(&units)) {
        units = 0;
    }
    if (units >= 0 && units <= 3) {
        designUnits = units;
    } else {
        ZASSERT_FAILED();
    }
    // The import flag belongs to the configuration, when it is the board's.
    if (stream->GetByte(&byte)) {
        if (PcbConfigMgr* config = GetPcbConfigMgr()) {
            config->importFlag7837 = byte != 0 ? 1 : 0;
        }
    }
    // Surplus bytes raise an assertion but do not fail the read; they are drained before the
    // following records.
    if (stream->HasBytesLeft()) {
        ZASSERT_FAILED();
        while (stream->GetByte(&byte)) {
        }
    }
    // The online check's settings, then the check region the design rule checks keep.
    if (stream->PeekType() == OnlineDRC::kRecordType &&
        (!onlineDrc.Read(stream) || !CreateDrcMgr() || !drcMgr->ReadSettings(stream))) {
        return false;
    }
    if (stream->PeekType() == kPointSizesRecord) {
        // The array order is the order of the values in the record, five sizes and then their five
        // print counterparts, so the entries must not be rearranged.
        int32_t* sizes[10] = {&refPointSize,       &infoPointSize,      &gluePointSize,
                              &pickPointSize,      &testPointSize,      &refPointPrintSize,
                              &infoPointPrintSize, &gluePointPrintSize, &pickPointPrintSize,
                              &testPointPrintSize};
        if (!stream->ReadRecord(kPointSizesRecord)) {
            return false;
        }
        for (int32_t* size : sizes) {
            if (!stream->GetInt32(size)) {
                return false;
            }
        }
    }
    if (stream->PeekType() == kDrawOrderRecord &&
        (!stream->ReadRecord(kDrawOrderRecord) || !SkipDrawOrder(stream))) {
        return false;
    }
    return stream->ReadRecord(FileObj::kListEnd);
}

// Fills an empty net manager and reports loaded, failed or cancelled. Nets added before a failure
// or a cancel stay in the manager.
int32_t PcbDesign::ReadNets(FileObj* stream, CancelDlg* dialog) {
    PcbNetMgr* nets = GetPcbNetMgr();
    if (nets == nullptr || nets->CountMembers() != 0) {
        ZASSERT_FAILED();
        return kReadFailed;
    }
    if (stream->ReadSectionCode() != kNetsSection) {
        return kReadFailed;
    }
    for (;;) {
        if (!stream->ReadRecord(FileObj::kAnyType)) {
            return kReadFailed;
        }
        if (stream->GetRecordType() == FileObj::kListEnd) {
            return kReadLoaded;
        }
        if (stream->GetRecordType() != PcbNet::kRecordType) {
            return kReadFailed;
        }
        auto net = std::make_unique<PcbNet>();
        // The index is known after Read and must be accepted by the manager before the net is
        // added; on failure the net is still owned here and freed.
        if (!net->Read(stream) || !nets->TakesIndex(net->GetIndex()) || !nets->Add(net.get())) {
            return kReadFailed;
        }
        net.release();
        if (PollCancelled(dialog)) {
            return kReadCancelled;
        }
    }
}
