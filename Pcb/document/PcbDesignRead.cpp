// The binary board reader: the file's identity, its mandatory sections in order, the
// optional sections by their codes, plane nodes, held-back pours and the reader's progress
// dialog; and the readers the open road hands binary files to.
#define ZASSERT_SOURCE "Pcb/PcbDesign"
#include <functional>
#include <iterator>
#include <memory>
#include <string>

#include "Pcb/cam/GrbrMgr.h"
#include "Pcb/cam/NcDrlMgr.h"
#include "Pcb/document/BoardFileReaders.h"
#include "Pcb/document/PcbDesign.h"
#include "Pcb/odb/ODBMgr.h"
#include "Pcb/drill/DrlSyMgr.h"
#include "Pcb/layers/PcbLayer.h"
#include "Pcb/layers/PcbLayerMgr.h"
#include "Pcb/nets/PcbNet.h"
#include "Pcb/nets/PcbNetCg.h"
#include "Pcb/nets/PcbNtMgr.h"
#include "Pcb/print/PcbPrintMgr.h"
#include "cmn/attributes/AttrMgr.h"
#include "cmn/database/DrawObj.h"
#include "cmn/database/EcoMgr.h"
#include "cmn/dialogs/CancelDlg.h"
#include "cmn/files/DsgnFile.h"
#include "cmn/netclasses/NetClass.h"
#include "cmn/netclasses/NetClassHooks.h"
#include "cmn/netclasses/NtClsMgr.h"
#include "cmn/nets/Net.h"
#include "cmn/nets/NetMgr.h"
#include "cmn/reports/ReportMgr.h"
#include "cmn/rules/RulesMgr.h"
#include "cmn/shell/ErrorBx.h"
#include "cmn/shell/WinUtil.h"
#include "cmn/util/MorvelLibFiles.h"
#include "cmn/variants/VariantsMgr.h"
#include "cmn/view/GridMngr.h"
#include "gen/Assert.h"
#include "platform/framework/Application.h"
#include "platform/framework/FailedResults.h"
#include "platform/framework/Frame.h"

namespace {

constexpr int16_t kBoardFileType = 100;
constexpr int16_t kMaxFormatVersion = 6;
constexpr uint32_t kIdMapSlots = 9973;
constexpr uint32_t kProgressCaption = 2563;
constexpr uint32_t kProgressText = 2564;
constexpr uint32_t kMissingEcoSection = 5366;
constexpr uint32_t kUnreadRecords = 55264;
constexpr uint8_t kAttrListRecord = 31;
constexpr uint8_t kClassToClassRecord = 86;

enum : int16_t {
    kPrintSection = 700,
    kDrillSection = 800,
    kGerberSection = 900,
    kNcDrillSection = 1000,
    kDesignSection = 1200,
    kEcoSection = 1050,
    kGridSection = 1400,
    kAttrSection = 1500,
    kIgnoredSection = 1600,
    kClassSection = 1700,
    kClassToClassSection = 1800,
    kReportSection = 1900,
    kVariantSection = 1950,
    kOdbSection = 2000,
};

// The optional sections in the order a file may hold them.
constexpr int16_t kOptionalOrder[] = {kGridSection,        kAttrSection,   kIgnoredSection,
                                      kClassSection,       kClassToClassSection,
                                      kReportSection,      kVariantSection, kOdbSection};

// The object-reference table lives exactly as long as one read.
class IdMapScope {
public:
    explicit IdMapScope(Design& design) : design_(design) {
        delete design_.idMap;
        design_.idMap = new ObjectIdMap(kIdMapSlots);
    }
    ~IdMapScope() {
        delete design_.idMap;
        design_.idMap = nullptr;
    }
    IdMapScope(const IdMapScope&) = delete;
    IdMapScope& operator=(const IdMapScope&) = delete;

private:
    Design& design_;
};

// While a board's optional sections are read, the nets its classes name are its own: the
// program may have no net class hooks, or hooks over the board that was current before. The
// per-layer rules stay with the hooks that were there.
class ReadingNetClassHooks : public NetClassHooks {
public:
    explicit ReadingNetClassHooks(PcbDesign& design)
        : design_(design), outer_(&GetNetClassHooks()), previous_(SetNetClassHooks(this)) {}
    ~ReadingNetClassHooks() override { SetNetClassHooks(previous_); }
    ReadingNetClassHooks(const ReadingNetClassHooks&) = delete;
    ReadingNetClassHooks& operator=(const ReadingNetClassHooks&) = delete;

    bool HasNet(int32_t netIndex) override { return Find(netIndex) != nullptr; }
    std::string GetNetName(int32_t netIndex) override {
        const Net* net = Find(netIndex);
        return net != nullptr ? net->GetNameString() : std::string();
    }
    int32_t GetNetClassIndex(int32_t netIndex) override {
        const Net* net = Find(netIndex);
        return net != nullptr ? net->GetClassIndex() : 0;
    }
    void SetNetClassIndex(int32_t netIndex, int32_t classIndex) override {
        if (Net* net = Find(netIndex)) {
            net->SetClassIndex(classIndex);
        }
    }

    bool ReadLayerRules(FileObj* stream, const void* owner) override {
        return outer_->ReadLayerRules(stream, owner);
    }
    bool WriteLayerRules(FileObj* stream, const void* owner) override {
        return outer_->WriteLayerRules(stream, owner);
    }
    bool HasLayerRules(const void* owner) override { return outer_->HasLayerRules(owner); }
    LayerRulesMgr* GetLayerRules(const void* owner) override {
        return outer_->GetLayerRules(owner);
    }
    LayerRulesMgr* MakeLayerRules(const void* owner) override {
        return outer_->MakeLayerRules(owner);
    }
    void DropLayerRules(const void* owner) override { outer_->DropLayerRules(owner); }

private:
    Net* Find(int32_t netIndex) {
        return design_.netMgr != nullptr && netIndex > 0 ? design_.netMgr->GetNet(netIndex)
                                                         : nullptr;
    }

    PcbDesign& design_;
    NetClassHooks* outer_;
    NetClassHooks* previous_;
};

// The net manager's loading-done flag is clear while the reader fills the board, whatever
// ends the read.
class LoadingScope {
public:
    explicit LoadingScope(PcbNetMgr& nets) : nets_(nets) { nets_.loadingDone = false; }
    ~LoadingScope() { nets_.loadingDone = true; }
    LoadingScope(const LoadingScope&) = delete;
    LoadingScope& operator=(const LoadingScope&) = delete;

private:
    PcbNetMgr& nets_;
};

}  // namespace

// The sections after the board objects: the engineering changes, then the optional ones by
// their codes in their order, whichever are present.
class BoardOptionalSections {
public:
    BoardOptionalSections(PcbDesign& design, FileObj* stream, CancelDlg* dialog)
        : design_(design), stream_(stream), dialog_(dialog) {}

    int32_t Read() {
        ReadingNetClassHooks nets(design_);
        int16_t code = stream_->ReadSectionCode();
        if (code == kEcoSection) {
            if (design_.ecoMgr != nullptr && !design_.ecoMgr->ReadLoggingRecord(stream_)) {
                return PcbDesign::kReadFailed;
            }
            code = stream_->ReadSectionCode();
        } else {
            // A file without change logging: a record that follows (a section or not) is
            // the next part of the file and stays for it.
            if (code != 0 || stream_->GetReadStatus() != FileObj::ReadStatus::EndOfData) {
                ErrorBox(0, kMissingEcoSection);
            }
            if (design_.ecoMgr != nullptr) {
                design_.ecoMgr->SetLogging(false, false);
            }
        }
        size_t place = 0;
        while (code > 0) {
            while (place < std::size(kOptionalOrder) && kOptionalOrder[place] != code) {
                ++place;
            }
            // A code out of order, or one this reader does not know, ends the optional part.
            if (place == std::size(kOptionalOrder)) {
                break;
            }
            const int32_t result = ReadSection(code);
            if (result != PcbDesign::kReadLoaded) {
                return result;
            }
            ++place;
            code = stream_->ReadSectionCode();
        }
        if (stream_->IsDamaged()) {
            return PcbDesign::kReadFailed;
        }
        ReportUnreadRecords();
        return PcbDesign::kReadLoaded;
    }

private:
    // The optional part ends at the end of the file, or at a record it does not take: a board
    // written whole ends there. Records past it were not read, and the board lacks what they
    // held; that is told, and a headless run does not end as a success.
    void ReportUnreadRecords() {
        if (stream_->GetReadStatus() == FileObj::ReadStatus::EndOfData) {
            return;
        }
        ErrorBox(0, kUnreadRecords);
        plat::CountFailedResult();
    }

    int32_t ReadSection(int16_t code) {
        switch (code) {
            case kGridSection:
                return Result(design_.gridMngr == nullptr ||
                              design_.gridMngr->Read(stream_,
                                                     design_.GetFileHeader().GetVersionNumber()));
            case kAttrSection:
                return Result(stream_->ReadRecord(kAttrListRecord) && ReadAttributes());
            case kIgnoredSection:
                return Result(SkipToNextSection(stream_));
            case kClassSection:
                return ReadClasses();
            case kClassToClassSection:
                return Result(stream_->ReadRecord(kClassToClassRecord) &&
                              design_.netClassMgr != nullptr &&
                              design_.netClassMgr->ReadClassToClass(stream_));
            case kReportSection:
                return Result(design_.reportMgr == nullptr || design_.reportMgr->Read(stream_));
            case kVariantSection:
                return Result(design_.GetVariantsMgr() == nullptr
                                  ? SkipToNextSection(stream_)
                                  : ReadVariantsSection(stream_, design_.GetVariantsMgr()));
            case kOdbSection:
                return Result(stream_->ReadRecord(ODBMgr::kSettingsRecord) &&
                              design_.GetOdbMgr().ReadSettings(stream_));
            default:
                return Result(SkipToNextSection(stream_));
        }
    }

    static int32_t Result(bool ok) { return ok ? PcbDesign::kReadLoaded : PcbDesign::kReadFailed; }

    bool ReadAttributes() {
        AttrMgr* attrs = design_.GetAttrMgr();
        if (attrs == nullptr) {
            return false;
        }
        attrs->Clear(true);
        return attrs->Read(stream_);
    }

    int32_t ReadClasses() {
        NetClassMgr* classes = design_.netClassMgr;
        if (classes == nullptr || (classes->CountMembers() != 0 && !classes->Clear(false))) {
            return PcbDesign::kReadFailed;
        }
        for (;;) {
            if (!stream_->ReadRecord(FileObj::kAnyType)) {
                return PcbDesign::kReadFailed;
            }
            if (stream_->GetRecordType() == FileObj::kListEnd) {
                return PcbDesign::kReadLoaded;
            }
            if (stream_->GetRecordType() != NetClass::kRecordType) {
                return PcbDesign::kReadFailed;
            }
            auto netClass = std::make_unique<NetClass>();
            if (!netClass->Read(stream_) || !AddClass(*classes, netClass.get())) {
                return PcbDesign::kReadFailed;
            }
            netClass.release();
            if (PollCancelled(dialog_)) {
                return PcbDesign::kReadCancelled;
            }
        }
    }

    // Reading a class is no change to record.
    bool AddClass(NetClassMgr& classes, NetClass* netClass) {
        EcoMgr* eco = design_.ecoMgr;
        const bool recording = eco != nullptr && eco->IsRecording();
        if (recording) {
            eco->SetRecording(false);
        }
        const bool added = classes.Add(netClass);
        if (recording) {
            eco->SetRecording(true);
        }
        return added;
    }

    PcbDesign& design_;
    FileObj* stream_;
    CancelDlg* dialog_;
};

namespace {

// Every plane layer with a net is a node of that net's connectivity. A plane net the file
// names but does not hold is dropped from the layer.
void AddPlaneNodes(PcbDesign& design) {
    PcbLayerMgr* layers = design.GetPcbLayerMgr();
    PcbNetMgr* nets = design.GetPcbNetMgr();
    if (layers == nullptr || nets == nullptr) {
        return;
    }
    for (Layer* layer : layers->GetLayers()) {
        auto* board = static_cast<PcbLayer*>(layer);
        if (board == nullptr || board->GetType() != PcbLayer::kPlane || board->GetPlaneNet() <= 0) {
            continue;
        }
        PcbNet* net = nets->GetPcbNet(board->GetPlaneNet());
        if (net == nullptr) {
            board->DropMissingPlaneNet();
            continue;
        }
        net->GetPcbGraph()->SetPlaneLayer(true, board->GetNumber());
        net->AddPlanes(1);
    }
}

// The pours held back join the board now, each through the net manager's update as an edit
// puts an object in; their nets are rebuilt once.
bool AddHeldPours(PcbDesign& design, PcbDesign::ObjectList& held) {
    PcbNetMgr* nets = design.GetPcbNetMgr();
    if (held.empty() || nets == nullptr) {
        return true;
    }
    for (std::unique_ptr<DrawObj>& pour : held) {
        ZASSERT(pour->GetKind() == ObjKind::kCopperPour);
        if (nets->GetPcbNet(pour->GetNetIndex()) == nullptr ||
            !nets->PlaceObject(pour.get(), 0, 0)) {
            return false;
        }
        nets->MarkNetChanged(pour.release());
    }
    held.clear();
    nets->RebuildAll();
    return true;
}

}  // namespace

int32_t PcbDesign::ReadBinaryDesign(const char* path, bool* diskError) {
    bool unreadable = false;
    const int32_t result = [&]() -> int32_t {
        if (path == nullptr || !IsReadableFile(path, true)) {
            unreadable = true;
            return kReadFailed;
        }
        std::unique_ptr<DesignFile> file;
        FileHeader header;
        if (!OpenDesignFile(path, &file, &header, 'I', 'I')) {
            return kReadFailed;
        }
        SetFileHeader(header);
        bool noDialog = false;
        std::unique_ptr<CancelDlg> dialog =
            OpenReadProgress(kProgressCaption, kProgressText, &noDialog);
        if (noDialog) {
            return kReadFailed;
        }
        if (header.GetFileType() != kBoardFileType || header.GetFormatVersion() > kMaxFormatVersion) {
            return kReadFailed;
        }
        SetGuidFromString(header.GetGuid());
        // A board's managers come before its file.
        if (GetPcbNetMgr() == nullptr || ecoMgr == nullptr || netClassMgr == nullptr ||
            attrMgr == nullptr) {
            ZASSERT_FAILED();
            return kReadFailed;
        }
        if (PollCancelled(dialog.get())) {
            return kReadCancelled;
        }
        IdMapScope idMapScope(*this);
        LoadingScope loading(*GetPcbNetMgr());
        ObjectList held;
        const int32_t read = ReadSections(file.get(), dialog.get(), held);
        if (read != kReadLoaded) {
            return read;
        }
        AddPlaneNodes(*this);
        if (!AddHeldPours(*this, held)) {
            return kReadFailed;
        }
        if (rulesMgr != nullptr) {
            rulesMgr->RecomputeMaxClearance();
        }
        return kReadLoaded;
    }();
    if (diskError != nullptr) {
        *diskError = unreadable;
    }
    return result;
}

int32_t PcbDesign::ReadSections(FileObj* stream, CancelDlg* dialog, ObjectList& held) {
    if (!ReadLayers(stream)) {
        return kReadFailed;
    }
    // Each mandatory section in its place; the user may cancel between them.
    const std::function<bool()> steps[] = {
        [&] { return ReadPadStyles(stream); },
        [&] { return ReadViaStyles(stream); },
        [&] { return ReadTextStyles(stream); },
        [&] { return ReadLibComponents(stream); },
        [&] { return ReadBoardSettings(stream); },
        [&] {
            return stream->ReadSectionCode() == kPrintSection && printMgr_ != nullptr &&
                   printMgr_->Read(stream);
        },
        [&] {
            return stream->ReadSectionCode() == kDrillSection && drillSymMgr_ != nullptr &&
                   drillSymMgr_->Read(stream);
        },
        [&] {
            return stream->ReadSectionCode() == kGerberSection && gerberMgr_ != nullptr &&
                   gerberMgr_->Read(stream);
        },
        [&] {
            return stream->ReadSectionCode() == kNcDrillSection && ncDrillMgr_ != nullptr &&
                   ncDrillMgr_->Read(stream);
        },
    };
    for (const auto& step : steps) {
        if (PollCancelled(dialog)) {
            return kReadCancelled;
        }
        if (!step()) {
            return kReadFailed;
        }
    }
    if (const int32_t nets = ReadNets(stream, dialog); nets != kReadLoaded) {
        return nets;
    }
    if (stream->ReadSectionCode() != kDesignSection || !ReadDesignInfo(stream)) {
        return kReadFailed;
    }
    if (const int32_t objects = ReadDesignObjects(stream, dialog, held); objects != kReadLoaded) {
        return objects;
    }
    return BoardOptionalSections(*this, stream, dialog).Read();
}

namespace {

// The readers the open road hands a binary board to.
class BinaryBoardReader : public BoardFileReaders {
public:
    int32_t ReadBinary(PcbDesign& design, const char* path, bool* diskError) override {
        return design.ReadBinaryDesign(path, diskError);
    }
    void RebuildNetsAfterLoad(PcbDesign& design) override {
        if (PcbNetMgr* nets = design.GetPcbNetMgr()) {
            nets->RebuildAfterLoad();
        }
    }
};

BinaryBoardReader gBinaryReader;

}  // namespace

void InstallBinaryBoardReader() {
    if (!HasBoardFileReaders()) {
        SetBoardFileReaders(&gBinaryReader);
    }
}
