// Opening a schematic: the first line of the file names its reader, the reader fills the
// design, and the design's modified state follows the kind of file it came from.
#define ZASSERT_SOURCE "Sch/SchDesign"
#include <strings.h>

#include <cstring>

#include "Sch/document/SchDesign.h"
#include "Sch/document/SchFileReaders.h"
#include "Sch/rules/RulesCheckMgr.h"
#include "cmn/database/DesignChangeEvent.h"
#include "cmn/database/EcoMgr.h"
#include "cmn/database/ObserverMgr.h"
#include "cmn/files/FirstLine.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/shell/ErrorBx.h"
#include "cmn/util/MorvelLibFiles.h"
#include "gen/Assert.h"
#include "platform/framework/Application.h"
#include "platform/framework/Frame.h"

namespace {

// Message numbers handed to ErrorBox. Each stands for one way an open can fail in LoadDesignFile,
// except kMsgUnreadable, which serves a failed binary read as well as the two foreign kinds of
// file.
constexpr uint32_t kMsgRefusedFormat = 5102;
constexpr uint32_t kMsgUnreadable = 5239;
constexpr uint32_t kMsgOlderNotRead = 5395;
constexpr uint32_t kMsgOlderVersion = 16139;
constexpr uint32_t kMsgCompanyHeader = 16135;
constexpr uint32_t kMsgNotAFile = 5398;
constexpr size_t kFirstLineSize = firstline::kSize;
// Another schematic program's files begin with this line; they are refused.
constexpr char kOtherProgramHeader[] = "EESchema Schematic File";

// The length test comes first, so the comparison never runs past the bytes that were read. For the
// literal "II", a one-byte line "I" fails on length, while "ii" followed by anything matches.
bool StartsWithNoCase(const char* line, size_t length, const char* literal) {
    const size_t wanted = std::strlen(literal);
    return length >= wanted && strncasecmp(line, literal, wanted) == 0;
}

// Parent window for the message boxes. It is null when there is no application object.
const plat::Window* MainFrame() {
    plat::Application* app = plat::TheApplication();
    return app != nullptr ? app->GetMainFrame() : nullptr;
}

// The readers fill the current design: this one, while they run.
class CurrentWhileReading {
public:
    // previous_ is taken in the initialiser list, before the body replaces CurrentDesign, so it
    // holds the outer design and not this one.
    explicit CurrentWhileReading(Design* design) : previous_(CurrentDesign) {
        CurrentDesign = design;
    }
    // Runs on every way out of the scope, so CurrentDesign is put back after a failed or cancelled
    // read too.
    ~CurrentWhileReading() { CurrentDesign = previous_; }
    // A copy would have a destructor of its own and put CurrentDesign back a second time, so
    // copying is ruled out.
    CurrentWhileReading(const CurrentWhileReading&) = delete;
    CurrentWhileReading& operator=(const CurrentWhileReading&) = delete;

private:
    Design* previous_;
};

}  // namespace

// Turns the first line into one of the kSource codes. The tests run in order and the first match
// wins. A result of -1 means that the line names no reader, and LoadDesignFile then decides by
// asking about the file itself.
int32_t SchDesign::ClassifyFirstLine(const char* line, size_t length) {
    if (line == nullptr) {
        return -1;
    }
    if (StartsWithNoCase(line, length, "II")) {
        return kSourceBinary;
    }
    if (StartsWithNoCase(line, length, "MorvelPRO_ASCII") ||
        StartsWithNoCase(line, length, "Ombrix_ASCII")) {
        return kSourceText;
    }
    if (StartsWithNoCase(line, length, "xx")) {
        return kSourceRefused;
    }
    // These two bytes are compared exactly, not through the case-blind helper, and both must be
    // present before line[1] is looked at.
    if (length >= 2 && line[0] == 0x04 && line[1] == 0x06) {
        return kSourceForeignBytes;
    }
    if (StartsWithNoCase(line, length, kOtherProgramHeader)) {
        return kSourceOtherProgram;
    }
    // The tag sits inside the line, not at its start. The strict comparison also protects the
    // subtraction below: length is unsigned, so a line shorter than the offset would give a huge
    // remainder instead of a negative one.
    if (length > firstline::kOldDatabaseTagOffset &&
        StartsWithNoCase(line + firstline::kOldDatabaseTagOffset,
                         length - firstline::kOldDatabaseTagOffset, firstline::kOldDatabaseTag)) {
        return kSourceOlderBinary;
    }
    if (StartsWithNoCase(line, length, firstline::kCompanyLine)) {
        return kSourceOlderCompany;
    }
    return -1;
}

// Picks a reader by the first line, runs it with this design as the current one, then settles the
// modified state. It returns true only when the reader reports a complete load; a cancelled read
// gives false just as a failed one does.
bool SchDesign::LoadDesignFile(const char* path) {
    if (path == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    char line[kFirstLineSize];
    size_t length = 0;
    firstline::Failure failure = firstline::Failure::None;
    if (!firstline::Read(path, line, length, &failure)) {
        // Only NotAFile has its own message here. Other failures of the first-line read are handed
        // to CheckFilePath.
        if (failure == firstline::Failure::NotAFile) {
            ErrorBox(0, kMsgNotAFile, MainFrame(), path);
        } else {
            CheckFilePath(path, true, MainFrame(), true);
        }
        return false;
    }
    int32_t code = ClassifyFirstLine(line, length);
    // No known first line: a configuration file goes to the old binary importer, and everything
    // else is tried as older text. From here on code is one of the kSource values and never
    // negative.
    if (code < 0) {
        code = GetSchFileReaders().IsConfigurationFile(path) ? kSourceOlderBinary
                                                              : kSourceOlderText;
    }
    // Set before the reader runs, so it is already in place while the design is being filled and
    // it stays after a failed load. The refused format is the exception and is set back to
    // kSourceBinary below.
    sourceFormat = code;
    bool loaded = false;
    {
        CurrentWhileReading current(this);
        SchFileReaders& readers = GetSchFileReaders();
        switch (code) {
            case kSourceBinary: {
                const int32_t result = ReadBinaryDesign(path);
                if (result == kReadFailed) {
                    ErrorBox(0, kMsgUnreadable, MainFrame(), path);
                }
                // A cancelled read is neither kReadFailed nor kReadLoaded, so it ends here with no
                // message and loaded false.
                loaded = result == kReadLoaded;
                break;
            }
            case kSourceText:
                loaded = readers.ImportTextDesign(*this, path) == SchFileReaders::kRead;
                break;
            case kSourceOlderText:
                loaded = readers.ImportOlderTextSchematic(*this, path) == SchFileReaders::kRead;
                break;
            case kSourceOlderBinary: {
                const int32_t result = readers.ImportOldSchematicDesign(*this, path);
                if (result == SchFileReaders::kFailed) {
                    ErrorBox(0, kMsgOlderNotRead, MainFrame(), path);
                } else if (result == SchFileReaders::kUnsupportedVersion) {
                    ErrorBox(0, kMsgOlderVersion, MainFrame(), path);
                }
                loaded = result == SchFileReaders::kRead;
                break;
            }
            case kSourceRefused:
                ErrorBox(0, kMsgRefusedFormat, MainFrame(), path);
                sourceFormat = kSourceBinary;
                break;
            case kSourceForeignBytes:
            case kSourceOtherProgram:
                ErrorBox(0, kMsgUnreadable, MainFrame(), path);
                break;
            case kSourceOlderCompany:
                ErrorBox(0, kMsgCompanyHeader, MainFrame(), path);
                break;
            default:
                // Not a code of this dispatcher: nothing was read.
                ZASSERT_FAILED();
                break;
        }
    }
    // A design converted from another format counts as changed and gets a new GUID when
    // stored; one read as it was stored does not.
    if (loaded && (code == kSourceOlderText || code == kSourceOlderBinary)) {
        // Files of kind kSourceText do not come here: they take the else branch and start
        // unmodified, as does any load that failed.
        SetModified();
    } else {
        // Filling the design may have marked it as changed, so the flag and the counter are both
        // cleared first. The version test below can then mark it again on purpose.
        SetModifiedFlag(false);
        changed = 0;
        // The continuity check of an older binary file gave its nets ports of their own.
        if (loaded && code == kSourceBinary &&
            GetFileHeader().GetVersionNumber() <= kLastVersionWithoutContinuity) {
            SetModified();
        }
    }
    return loaded;
}

// Opens in a fixed order: base class and managers, defaults, the file itself, then the objects
// derived from it. Recording, observers and panels come last, after the inner block has released
// the context lock.
bool SchDesign::OnOpenDocument(const std::string& path) {
    {
        // No view becomes current before the design is read.
        ContextLock lock;
        if (!Design::OnOpenDocument(path) || !CreateManagers(kSelectToolCommand)) {
            return false;
        }
        // The settings' title sheet belongs to new designs; a file brings its own.
        DeleteTitleSheet();
        // Must come before the load, because a value the file leaves out keeps what the design
        // already has, such as a point size of 0 or less.
        SetDefaults();
        if (observerMgr != nullptr) {
            // Observers stay off while the objects are filed one by one. After the load they are
            // turned on again and told once, through DesignClearedEvent.
            observerMgr->SetEnabled(false);
        }
        if (!LoadDesignFile(path.c_str())) {
            return false;
        }
        SetPathName(path);
        // Taken before the documentation objects are refreshed, so that marks made by that work
        // can be told apart from the state LoadDesignFile decided.
        const bool modified = IsModified();
        // The documentation objects are regenerated for a window that shows them.
        if (GetDesignHooks().HasMainWindow()) {
            RefreshDocumentationObjects(false, false);
        }
        if (rulesCheckMgr != nullptr) {
            rulesCheckMgr->CollectMarkerNumbers();
        }
        // Only a clean state is put back. A design that was converted or upgraded on load stays
        // modified.
        if (!modified) {
            SetModifiedFlag(false);
            changed = 0;
        }
    }
    ZASSERT(ecoMgr != nullptr);
    if (ecoMgr != nullptr) {
        ecoMgr->SetRecording(true);
    }
    if (observerMgr != nullptr) {
        // Enabling comes before Notify, so the event is raised with observers on, and Flush
        // follows before the panels are refreshed.
        observerMgr->SetEnabled(true);
        observerMgr->Notify(new DesignClearedEvent());
        observerMgr->Flush();
    }
    GetDesignHooks().RefreshDesignPanels(this);
    return true;
}
