// The binary schematic reader: the file's identity, its sections in their fixed order, the
// optional sections by their codes, and what the netlist needs once the whole design is read.
#define ZASSERT_SOURCE "Sch/SchDesign"
#include <cmath>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "Sch/document/SchDesign.h"
#include "Sch/nets/BusNet.h"
#include "Sch/nets/SchNet.h"
#include "Sch/nets/SchNtMgr.h"
#include "Sch/objects/CmpInst.h"
#include "Sch/objects/Symbol.h"
#include "Sch/options/SchCfMgr.h"
#include "Sch/print/SchPrMgr.h"
#include "Sch/sheets/SheetMgr.h"
#include "cmn/attributes/AttrMgr.h"
#include "cmn/database/EcoMgr.h"
#include "cmn/database/Layer.h"
#include "cmn/database/Locator.h"
#include "cmn/dialogs/CancelDlg.h"
#include "Sch/docobjects/SchTitleSheet.h"
#include "cmn/docobjects/TitleSheet.h"
#include "cmn/drawobjects/VPolyObj.h"
#include "cmn/files/DsgnFile.h"
#include "cmn/netclasses/NetClass.h"
#include "cmn/netclasses/NtClsMgr.h"
#include "cmn/reports/ReportMgr.h"
#include "cmn/shell/ShellHooks.h"
#include "cmn/text/TxtStyle.h"
#include "cmn/util/MorvelLibFiles.h"
#include "cmn/variants/VariantsMgr.h"
#include "cmn/view/GridMngr.h"
#include "etc/CmpPin.h"
#include "gen/Assert.h"

namespace {

// ReadBinaryDesign accepts a header only with exactly this file type and a format version of at
// most kMaxFormatVersion, so 5 is read and 6 is turned away.
constexpr int16_t kSchematicFileType = 400;
constexpr int16_t kMaxFormatVersion = 5;
constexpr uint32_t kProgressCaption = 2535;
constexpr uint32_t kProgressText = 2536;
constexpr uint8_t kDesignSettingsRecord = 92;
constexpr uint8_t kPointSizesRecord = 0x94;
constexpr int32_t kMaxReadStyleName = 100;
// The last versions that still need an upgrade, compared with <=. A 2.9 file gets both the port
// name style and the TrueType style, a 5.0 file only the TrueType style, and a 12.0 file neither.
constexpr double kReadLastVersionWithoutPortStyle = 2.9;
constexpr double kLastVersionWithoutTrueType = 11.82;

enum : int16_t {
    kSheetsSection = 100,
    kTextStylesSection = 200,
    kComponentsSection = 300,
    kSettingsSection = 400,
    kAttributesSection = 450,
    kPrintSection = 500,
    kNetsSection = 600,
    kBusNetsSection = 650,
    kDesignInfoSection = 700,
    kObjectsSection = 800,
    kChangesSection = 900,
    kGridsSection = 1000,
    kNetClassesSection = 1300,
    kClassToClassSection = 1400,
    kReportsSection = 1500,
    kVariantsSection = 1600,
};

// The optional sections in the order a file may hold them.
constexpr int16_t kOptionalOrder[] = {kNetClassesSection, kClassToClassSection, kReportsSection,
                                      kVariantsSection};

// Groups of one record type up to the list end: each is made, reads itself from its opening
// record and is handed on; a list that stops at anything but the list end fails.
template <typename Make, typename Take>
bool ReadGroups(FileObj* stream, uint8_t type, Make&& make, Take&& take) {
    // The type is peeked before it is read, so the record that ends the list is still there for
    // the list-end check. An empty list is valid: the first peek finds another type and the list
    // end is read at once.
    for (;;) {
        if (PeekTypeAfterRecord(stream) != type) {
            return stream->ReadRecord(FileObj::kListEnd);
        }
        if (!stream->ReadRecord(type)) {
            return false;
        }
        auto member = make();
        // The member is handed over as a unique_ptr, so whatever take refuses is deleted when the
        // callback returns. A callback that stores a raw pointer must call release() only after
        // the manager has accepted it.
        if (member == nullptr || !member->Read(stream) || !take(std::move(member))) {
            return false;
        }
    }
}

// A load files its objects one by one: the sheets' indexes give back the room their cells grew
// into once everything is filed.
void TrimSheetIndexes(SheetMgr* sheets) {
    if (sheets == nullptr) {
        return;
    }
    // Layers may be null or have no locator, and those are passed over.
    for (Layer* layer : sheets->GetLayers()) {
        if (layer != nullptr && layer->GetLocator() != nullptr) {
            layer->GetLocator()->TrimSpareCapacity();
        }
    }
}

}  // namespace

// The sections of one file in their order, read into the design.
class SchFileSections {
public:
    // Holds a reference and plain pointers and owns none of them. ReadBinaryDesign keeps the file
    // and the dialog alive for as long as this object reads.
    SchFileSections(SchDesign& design, FileObj* stream, CancelDlg* dialog, double version)
        : design_(design), stream_(stream), dialog_(dialog), version_(version) {}

    // Walks the mandatory sections in file order and leaves the rest to ReadOptionalSections. Each
    // || chain stops at its first failure, so no step runs on a stream whose earlier section went
    // wrong. Cancelling is polled between the large sections and comes back as its own result,
    // which LoadDesignFile does not report as an error.
    int32_t Read() {
        SheetMgr* sheets = design_.GetSheetMgr();
        SchNetMgr* nets = design_.GetSchNetMgr();
        if (sheets == nullptr || nets == nullptr) {
            ZASSERT_FAILED();
            return SchDesign::kReadFailed;
        }
        if (Cancelled()) {
            return SchDesign::kReadCancelled;
        }
        if (!Expect(kSheetsSection) || !stream_->ReadRecord(SheetMgr::kRecordType) ||
            !sheets->Read(stream_) || !Expect(kTextStylesSection) || !ReadStyles()) {
            return SchDesign::kReadFailed;
        }
        if (Cancelled()) {
            return SchDesign::kReadCancelled;
        }
        // The netlist is cleared before its first component is added. Components come before the
        // nets in the file, so a hidden power pin can only carry a net number here;
        // ConnectHiddenPowerPins resolves it after the load.
        if (!Expect(kComponentsSection) || !nets->Clear(false) ||
            !design_.ReadComponents(stream_)) {
            return SchDesign::kReadFailed;
        }
        if (Cancelled()) {
            return SchDesign::kReadCancelled;
        }
        if (!Expect(kSettingsSection) || !design_.ReadDesignSettings(stream_) ||
            !ReadAttributesAndPrintSettings()) {
            return SchDesign::kReadFailed;
        }
        // ReadNets can end in three ways, so its result is passed on as it is. Folding it into a
        // bool would turn a cancel into a failure.
        if (const int32_t read = ReadNets(*nets); read != SchDesign::kReadLoaded) {
            return read;
        }
        if (!Expect(kBusNetsSection) || !ReadBusNets(*nets) || !Expect(kDesignInfoSection) ||
            !design_.ReadDesignInfo(stream_) || !Expect(kObjectsSection)) {
            return SchDesign::kReadFailed;
        }
        // The first polygon of this load that crosses itself is asked about again.
        VPolyObj::ResetEditState();
        if (const int32_t read = design_.ReadObjects(stream_, dialog_, version_);
            read != SchDesign::kReadLoaded) {
            return read;
        }
        if (!Expect(kChangesSection) || !ReadChanges() || !Expect(kGridsSection) ||
            !ReadGrids()) {
            return SchDesign::kReadFailed;
        }
        return ReadOptionalSections();
    }

private:
    bool Cancelled() { return PollCancelled(dialog_); }

    // Consumes the section code even when it does not match, so a mismatch cannot be tried again
    // as another section. Where a section is optional, the code is read into a variable and
    // compared there.
    bool Expect(int16_t code) { return stream_->ReadSectionCode() == code; }

    // The change records: the ECO logging switch, applied without asking; anything after it
    // in the section belongs to a later writer and is stepped over.
    bool ReadChanges() {
        // The logging record may be absent. When it is there it must be read even if there is no
        // ECO manager, so that the stream moves past it.
        if (PeekTypeAfterRecord(stream_) == EcoMgr::kLoggingRecord) {
            uint8_t flag = 0;
            if (!stream_->ReadRecord(EcoMgr::kLoggingRecord) || !stream_->GetByte(&flag)) {
                return false;
            }
            if (design_.ecoMgr != nullptr) {
                design_.ecoMgr->SetLogging(flag != 0, false);
            }
        }
        // Leaves the stream at the next marker, where Read expects the grids section.
        return SkipToNextSection(stream_);
    }

    bool ReadStyles() {
        StyleMgr& styles = design_.GetTextStyles();
        // Styles already in the set are removed first, so the file's styles do not mix with them.
        // If the set refuses to be cleared, the load fails.
        if (styles.CountMembers() != 0 && !styles.Clear(false)) {
            return false;
        }
        if (!design_.ReadTextStyles(stream_)) {
            return false;
        }
        // The upgrade styles are added after the file's own, so they do not take up places before
        // the styles that were read.
        if (version_ <= kReadLastVersionWithoutPortStyle && !design_.AddPortNameStyle()) {
            return false;
        }
        if (version_ <= kLastVersionWithoutTrueType && !design_.AddDefaultTrueTypeStyle()) {
            return false;
        }
        // The current style is found again by its name, now that the set is whole.
        const StyleObj* current = styles.GetCurrent();
        if (current == nullptr) {
            ZASSERT_FAILED();
            return false;
        }
        // One byte more than the longest name leaves room for the terminator. The name is copied
        // out first, so the lookup does not depend on storage inside the style object.
        char name[kMaxReadStyleName + 1] = {};
        current->GetName(name, sizeof name, 0);
        if (!styles.SetCurrentByName(name)) {
            ZASSERT_FAILED();
            return false;
        }
        return true;
    }

    // The optional attribute list (450), then the print settings (500): the sheet flags.
    bool ReadAttributesAndPrintSettings() {
        // The code read here is either 450 or 500. With 450 the attribute list is read and the
        // next code is fetched into the same variable, so the print section check below serves
        // both cases.
        int16_t code = stream_->ReadSectionCode();
        if (code == kAttributesSection) {
            AttrMgr* attrs = design_.HasAttrMgr() ? design_.GetAttrMgr() : nullptr;
            if (attrs == nullptr) {
                ZASSERT_FAILED();
                return false;
            }
            // Existing attributes go before the file's list is read. A file without the 450
            // section never gets here and leaves the attributes alone.
            attrs->Clear(true);
            if (!stream_->ReadRecord(AttrMgr::kRecordType) || !attrs->Read(stream_)) {
                return false;
            }
            code = stream_->ReadSectionCode();
        }
        if (code != kPrintSection) {
            return false;
        }
        SchPrintMgr* print = GetSchPrintMgr(&design_);
        if (print == nullptr) {
            ZASSERT_FAILED();
            // Without a print manager the settings cannot be stored, but they still have to be
            // stepped over so that the nets section is found next.
            return SkipToNextSection(stream_);
        }
        return print->ReadPrintSettings(stream_);
    }

    int32_t ReadNets(SchNetMgr& nets) {
        if (!Expect(kNetsSection)) {
            return SchDesign::kReadFailed;
        }
        bool cancelled = false;
        // The callback stops the loop by returning false both for an error and for a cancel, and
        // ReadGroups cannot tell them apart. The cancelled flag carries the difference and is
        // therefore tested before the result.
        const bool read = ReadGroups(
            stream_, SchNet::kStartRecord, [] { return std::make_unique<SchNet>(); },
            [&](std::unique_ptr<SchNet> net) {
                if (!nets.Add(net.get())) {
                    return false;
                }
                // The manager has accepted the net, so ownership is given up before cancelling is
                // polled. A cancel at this point must not delete a net that the netlist already
                // holds.
                net.release();
                cancelled = Cancelled();
                return !cancelled;
            });
        if (cancelled) {
            return SchDesign::kReadCancelled;
        }
        return read ? SchDesign::kReadLoaded : SchDesign::kReadFailed;
    }

    // Same handover as for the nets, but cancelling is not polled here, so a plain bool is enough.
    bool ReadBusNets(SchNetMgr& nets) {
        return ReadGroups(stream_, BusNet::kRecordType, [] { return std::make_unique<BusNet>(); },
                          [&](std::unique_ptr<BusNet> bus) {
                              if (!nets.AddBusNet(bus.get())) {
                                  return false;
                              }
                              bus.release();
                              return true;
                          });
    }

    bool ReadGrids() {
        // A missing grid manager is no failure: its section is skipped and the load goes on.
        if (design_.gridMngr == nullptr) {
            return SkipToNextSection(stream_);
        }
        return design_.gridMngr->Read(stream_, version_);
    }

    // The sections after the grids, each by its code in its order, whichever are present; the
    // point and junction sizes, which have no marker, come before the variants.
    int32_t ReadOptionalSections() {
        // place is the first entry of kOptionalOrder that may still appear, and it only moves
        // forward. For a file with 1500 and then 1600, the search passes 1300 and 1400, reads 1500
        // at place 2, moves to 3 and finds 1600 there. A second 1500 would run place to 4 and
        // fail.
        size_t place = 0;
        bool sizesRead = false;
        const size_t variantsPlace = std::size(kOptionalOrder) - 1;
        for (;;) {
            const uint8_t next = PeekTypeAfterRecord(stream_);
            // The sizes are taken once at most, and only while place is 3 or less. Reading the
            // variants moves place to 4, which closes this branch.
            if (next == kPointSizesRecord && !sizesRead && place <= variantsPlace) {
                if (!ReadPointSizes()) {
                    return SchDesign::kReadFailed;
                }
                sizesRead = true;
                continue;
            }
            // Anything but a marker ends the optional part. The end of the file and a broken
            // stream both leave the loop here, so the damage check after it decides between loaded
            // and failed.
            if (next != FileObj::kSectionMarker) {
                break;
            }
            const int16_t code = stream_->ReadSectionCode();
            while (place < std::size(kOptionalOrder) && kOptionalOrder[place] != code) {
                ++place;
            }
            // A code out of order, or one this reader does not know.
            if (place == std::size(kOptionalOrder)) {
                return SchDesign::kReadFailed;
            }
            const int32_t read = ReadOptionalSection(code);
            if (read != SchDesign::kReadLoaded) {
                return read;
            }
            ++place;
        }
        return stream_->IsDamaged() ? SchDesign::kReadFailed : SchDesign::kReadLoaded;
    }

    // Managers are not equally necessary. Without a net class manager both class sections fail the
    // load, while the reports and variants sections are skipped when theirs is missing.
    int32_t ReadOptionalSection(int16_t code) {
        switch (code) {
            case kNetClassesSection:
                return ReadNetClasses();
            case kClassToClassSection:
                return Result(design_.netClassMgr != nullptr &&
                              stream_->ReadRecord(NetClassMgr::kCountRecord) &&
                              design_.netClassMgr->ReadClassToClass(stream_));
            case kReportsSection:
                return Result(design_.reportMgr == nullptr ? SkipToNextSection(stream_)
                                                           : design_.reportMgr->Read(stream_));
            case kVariantsSection:
                return Result(design_.GetVariantsMgr() == nullptr
                                  ? SkipToNextSection(stream_)
                                  : ReadVariantsSection(stream_, design_.GetVariantsMgr()));
            default:
                return SchDesign::kReadFailed;
        }
    }

    static int32_t Result(bool ok) { return ok ? SchDesign::kReadLoaded : SchDesign::kReadFailed; }

    int32_t ReadNetClasses() {
        NetClassMgr* classes = design_.netClassMgr;
        // Classes already present are cleared before the file's are added, since the new ones
        // bring their own indexes. A refused clear fails the load.
        if (classes == nullptr || (classes->CountMembers() != 0 && !classes->Clear(false))) {
            return SchDesign::kReadFailed;
        }
        bool cancelled = false;
        const bool read = ReadGroups(
            stream_, NetClass::kRecordType, [] { return std::make_unique<NetClass>(); },
            [&](std::unique_ptr<NetClass> netClass) {
                // Reading a class is no change to record.
                EcoRecordingPause pause(design_.ecoMgr);
                // The index read from the file is checked before Add, so a class whose index the
                // manager will not take ends the load and is deleted with its unique_ptr.
                if (!classes->TakesIndex(netClass->GetIndex()) || !classes->Add(netClass.get())) {
                    return false;
                }
                netClass.release();
                cancelled = Cancelled();
                return !cancelled;
            });
        if (cancelled) {
            return SchDesign::kReadCancelled;
        }
        return Result(read);
    }

    // Record 0x94: six sizes; one of 0 or less keeps the design's default.
    bool ReadPointSizes() {
        // All six values are read before any is stored, so a record that ends early changes none
        // of the design's sizes.
        int32_t sizes[6] = {};
        if (!stream_->ReadRecord(kPointSizesRecord)) {
            return false;
        }
        for (int32_t& size : sizes) {
            if (!stream_->GetInt32(&size)) {
                return false;
            }
        }
        // The order must match the order of the values in the record, because the loop pairs them
        // by position. With 10, 0, 25 as the first three, refPointSize becomes 10, infoPointSize
        // keeps its value and junctionSize becomes 25.
        int32_t* targets[6] = {&design_.refPointSize,      &design_.infoPointSize,
                               &design_.junctionSize,      &design_.refPointPrintSize,
                               &design_.infoPointPrintSize, &design_.junctionPrintSize};
        for (size_t i = 0; i < std::size(sizes); ++i) {
            if (sizes[i] > 0) {
                *targets[i] = sizes[i];
            }
        }
        return true;
    }

    SchDesign& design_;
    FileObj* stream_;
    CancelDlg* dialog_;
    double version_;
};

// Checks everything that can be known from the path and header before the design is touched, then
// reads the sections and finishes the netlist. The file and the dialog are held by unique_ptr, so
// each return closes them.
int32_t SchDesign::ReadBinaryDesign(const char* path) {
    if (path == nullptr) {
        ZASSERT_FAILED();
        return kReadFailed;
    }
    if (!IsReadableFile(path, true)) {
        return kReadFailed;
    }
    std::unique_ptr<DesignFile> file;
    FileHeader header;
    if (!OpenDesignFile(path, &file, &header, 'I', 'I')) {
        return kReadFailed;
    }
    GetShellHooks().ClearPrompt();
    bool noDialog = false;
    std::unique_ptr<CancelDlg> dialog = OpenReadProgress(kProgressCaption, kProgressText, &noDialog);
    if (noDialog) {
        return kReadFailed;
    }
    if (header.GetFileType() != kSchematicFileType ||
        header.GetFormatVersion() > kMaxFormatVersion) {
        return kReadFailed;
    }
    // The version picks the upgrades: one that is no number above 0 would pick them all.
    const double version = header.GetVersionNumber();
    // The finite test is needed beside the range test: NaN compares false with everything, so
    // version <= 0 alone would let it through.
    if (!std::isfinite(version) || version <= 0) {
        return kReadFailed;
    }
    // The header is stored in the design because LoadDesignFile looks at its version again after
    // the load, to decide whether an older file counts as modified.
    SetFileHeader(header);
    SetGuidFromString(header.GetGuid());
    const int32_t read = SchFileSections(*this, file.get(), dialog.get(), version).Read();
    if (read != kReadLoaded) {
        return read;
    }
    return FinishRead(file.get(), dialog.get(), path, version);
}

// Runs only after every section has loaded, since its steps link objects from different sections.
// Read has already failed if the netlist or the sheets are missing, so nets is used here without a
// test.
int32_t SchDesign::FinishRead(FileObj* stream, CancelDlg* dialog, const char* path,
                              double version) {
    // Comes first so that the hidden power pins are already on their nets when the end marks are
    // updated and the continuity log is written.
    ConnectHiddenPowerPins();
    SchNetMgr* nets = GetSchNetMgr();
    // Every object read is filed by now.
    const SchNet::FiledMembersScope filed;
    // Slot 0 holds no net.
    for (int32_t i = 1; i < nets->GetCount(); ++i) {
        // The cast gives null both for an empty slot and for a net of another kind, and the loop
        // passes over either.
        auto* net = dynamic_cast<SchNet*>(nets->GetByIndex(static_cast<uint16_t>(i)));
        if (net != nullptr) {
            net->UpdateEndMarks();
            // Most nets stay clean until an edit: their sheet bits take no room till then.
            net->GetDirtySheets().ClearAll();
            net->GetDirtySheets().GiveBackIfClear();
        }
    }
    // Only older files are checked, and a log that cannot be written fails the whole load even
    // though every object has been read.
    if (version <= kLastVersionWithoutContinuity && !WriteContinuityLog(path, dialog)) {
        return kReadFailed;
    }
    // Nothing follows the last section.
    if (PeekTypeAfterRecord(stream) != FileObj::kAnyType) {
        ZASSERT_FAILED();
    }
    nets->UpdateSheetConnectors();
    if (GetSchCfMgr() != nullptr) {
        ApplyPortJunctionOption();
    }
    // Left until last, so that the steps above can still file objects without growing an index
    // that was just trimmed.
    TrimSheetIndexes(GetSheetMgr());
    return kReadLoaded;
}

// With a list given, the styles are collected there for the caller and the design's own set is not
// touched, not even initialised. Without one they go straight into the design.
bool SchDesign::ReadTextStyles(FileObj* stream, StyleList* into) {
    if (into == nullptr && !textStyles.IsInitialised() && !textStyles.Init(true)) {
        return false;
    }
    return ReadGroups(stream, TextStyle::kRecordType,
                      [] { return std::make_unique<TextStyle>(int16_t{0}); },
                      [&](std::unique_ptr<TextStyle> style) {
                          if (into != nullptr) {
                              into->push_back(std::move(style));
                              return true;
                          }
                          // The qualified name calls SetMgr's own Add directly, even where the
                          // class of textStyles has an Add that would otherwise be chosen.
                          if (!textStyles.SetMgr::Add(style.get())) {
                              return false;
                          }
                          style.release();
                          return true;
                      });
}

// Works in two ways like ReadTextStyles. With a list the components stay out of the netlist, which
// may then be missing altogether; without one each is added to the netlist as soon as it is read.
bool SchDesign::ReadComponents(FileObj* stream, ComponentList* into) {
    SchNetMgr* nets = GetSchNetMgr();
    if (into == nullptr && nets == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    return ReadGroups(stream, CmpInst::kRecordType, [] { return std::make_unique<CmpInst>(); },
                      [&](std::unique_ptr<CmpInst> component) {
                          if (into != nullptr) {
                              into->push_back(std::move(component));
                              return true;
                          }
                          if (!nets->AddComponent(component.get(), false, true, nullptr, true)) {
                              return false;
                          }
                          component.release();
                          return true;
                      });
}

bool SchDesign::ReadDesignSettings(FileObj* stream) {
    // The settings record may be absent. Nothing is consumed then, and the current style and the
    // title sheet stay as they are.
    if (PeekTypeAfterRecord(stream) != kDesignSettingsRecord) {
        return true;
    }
    if (!stream->ReadRecord(kDesignSettingsRecord)) {
        return false;
    }
    // The style index is an optional tail of the record: when no bytes are left, the current style
    // is kept and reading goes on with the title sheet.
    if (stream->HasBytesLeft()) {
        int32_t current = 0;
        if (!stream->GetInt32(&current)) {
            return false;
        }
        // An index the set does not hold leaves the current style as it is.
        if (current >= 0 && current <= INT16_MAX) {
            textStyles.SetCurrentByIndex(static_cast<int16_t>(current));
        }
    }
    // The old sheet goes even when the file holds none, so a design whose settings record has no
    // title sheet after it ends up without one.
    DeleteTitleSheet();
    if (PeekTypeAfterRecord(stream) == TitleSheet::kRecordType) {
        auto sheet = std::make_unique<SchTitleSheet>();
        if (!sheet->Read(stream)) {
            return false;
        }
        // release() hands the sheet to the design, and this happens only after a complete read. A
        // sheet that fails to read is deleted here and never attached.
        SetTitleSheet(sheet.release());
    }
    // Takes whatever record comes next and then checks its type, so anything between the title
    // sheet and the list end makes the settings fail.
    return stream->ReadRecord(FileObj::kAnyType) &&
           stream->GetRecordType() == FileObj::kListEnd;
}

// Turns the net numbers stored in hidden power pins into temporary nodes on those nets, each named
// by component and pin designator. It needs both the components and the nets, so it cannot run
// while the sections are still being read.
void SchDesign::ConnectHiddenPowerPins() {
    SchNetMgr* nets = GetSchNetMgr();
    if (nets == nullptr) {
        ZASSERT_FAILED();
        return;
    }
    // The component table's cursor is the manager's own: walk a copy.
    std::vector<CmpInst*> components;
    for (CmpInst* c = nets->FirstComponent(nullptr); c != nullptr; c = nets->NextComponent(nullptr)) {
        components.push_back(c);
    }
    for (CmpInst* component : components) {
        if (component->componentType != Symbol::kNormal) {
            continue;
        }
        // The name is copied once for each component because every node added below refers to the
        // component by it. Without a name no node can be made, so the component is passed over.
        const std::string name = component->GetNameString();
        if (name.empty()) {
            ZASSERT_FAILED();
            continue;
        }
        for (int32_t i = 0; i < component->GetPinCount(); ++i) {
            const CmpPin* pin = component->GetPin(i);
            // Only a positive number is a stored net, as slot 0 holds none. A pin without a
            // designator could not be named in a node and is left out too.
            if (pin == nullptr || !CmpInst::IsHiddenPowerPin(*pin) || pin->symbolPinNumber <= 0 ||
                pin->GetDesignator() == nullptr) {
                continue;
            }
            // A pin whose stored net is missing stays unconnected.
            Net* net = nets->GetNet(pin->symbolPinNumber);
            if (net == nullptr) {
                ZASSERT_FAILED();
                continue;
            }
            // A node that is refused raises the assertion and the loop goes on, so one bad pin
            // does not keep the others from being connected.
            if (!net->AddTempNode(name.c_str(), pin->GetDesignator())) {
                ZASSERT_FAILED();
            }
        }
    }
}
