/*
 * Checks how EcoMgr turns recorded changes into events for observers and entries in its own list.
 * A record call first passes the recording switch, which decides whether anything is announced at
 * all; only then does the logging switch add a separate entry to the list. Observers hear of the
 * change when the design is flushed or its outermost update ends, while the entries stay for undo
 * and for the change file. Tests therefore set both switches first, record, and then compare what
 * the panel was told with what was logged. The later tests cover the keyword table, the stored
 * logging flag and the life of the change file.
 */
#include "cmn/database/EcoMgr.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "cmn/database/Design.h"
#include "cmn/database/SetObj.h"
#include "tests/cmn/database/EventFixtures.h"
#include "tests/support/AssertRecorder.h"
#include "tests/support/DesignFileWriter.h"
#include "tests/support/ScopedCurrentContext.h"
#include "tests/support/ScopedResourceStrings.h"
#include "tests/support/ScopedTempConfig.h"
#include "tests/support/ScriptedMessageBoxes.h"

namespace {

namespace fs = std::filesystem;
using test::AsAttr;
using test::LogObserver;

// Resource string ids of the 45 keywords, by code.
std::vector<uint32_t> KeywordIds() {
    std::vector<uint32_t> ids;
    for (int32_t code = 0; code < EcoMgr::kKeywordCount; ++code) {
        ids.push_back(EcoMgr::KeywordStringId(code));
    }
    return ids;
}

// Shares one design, one observing panel and one manager. The manager is owned by the fixture, and
// the design holds only a plain pointer to it, so a test that destroys the manager early must
// clear that pointer as well.
class EcoMgrTest : public ::testing::Test {
protected:
    EcoMgrTest()
        : strings{{8093, "%s \"%s\"\n"},
                  {8094, "%s \"%s\" \"%s\"\n"},
                  {5209, "Switch change logging off?"},
                  {5018, "Warning"},
                  {EcoMgr::kChangeFileNameId, "eco.txt"}},
          context(nullptr, nullptr, &design) {
        // Each keyword becomes "kw" plus its own id, so a written line or a table entry shows
        // which id it came from: 8071 gives kw8071.
        for (uint32_t id : KeywordIds()) {
            strings.Module().SetString(id, "kw" + std::to_string(id));
        }
        design.GetObserverMgr()->AddObserver(&panel);
        eco = std::make_unique<EcoMgr>(&design);
        design.ecoMgr = eco.get();
    }
    // The design is destroyed after the manager, and its net manager pointer may be a mere token
    // by then, so both pointers are cleared before any member goes.
    ~EcoMgrTest() override {
        design.ecoMgr = nullptr;
        design.netMgr = nullptr;
    }
    // The second argument of SetLogging is false so that no question is put to the user, even with
    // entries pending.
    void Switches(bool recording, bool logging) {
        eco->SetRecording(recording);
        eco->SetLogging(logging, false);
    }
    // What the panel was told since the last call.
    std::vector<std::string> Told() {
        // Changes wait in the observer manager until this flush. The panel closes each batch with
        // "|", so a lone "|" means that it was told of no change.
        design.FlushObservers();
        std::vector<std::string> told = panel.own;
        // Emptied so that the next call returns only what is new.
        panel.own.clear();
        return told;
    }
    std::vector<std::string> Logged() {
        std::vector<std::string> names;
        for (EcoEvent* e : eco->GetEcos()) {
            // Only net additions are listed by name; an entry of another kind shows up as "?".
            auto* add = dynamic_cast<NetAddEvent*>(e);
            names.push_back(add != nullptr ? std::string(add->GetNetName()) : "?");
        }
        return names;
    }

    // The string table and the hooks come before the design and the manager, so they are still
    // there when those are destroyed.
    test::ScopedResourceStrings strings;
    test::ObserverDesignHooks designHooks;
    test::TestEcoHooks ecoHooks;
    test::TestAttrHooks attrHooks;
    Design design;
    test::ScopedCurrentContext context;
    LogObserver panel;
    std::unique_ptr<EcoMgr> eco;
    // Only its address is used, cast to a NetMgr pointer, to give the design a net manager that is
    // not null. There is no manager behind it.
    int netMgrToken = 0;
};

TEST_F(EcoMgrTest, TheSwitchesDecideWhatIsAnnouncedAndWhatIsLogged) {
    struct Case {
        bool recording, logging;
        std::vector<std::string> told;
        size_t logged;
    };
    // Logging without recording does nothing, and recording without logging announces but keeps no
    // entry. The record call answers true in all four cases, because a change that is switched off
    // is not a failure.
    const Case cases[] = {
        {false, false, {"|"}, 0},
        {false, true, {"|"}, 0},
        {true, false, {"NetAdd(GND)", "|"}, 0},
        {true, true, {"NetAdd(GND)", "|"}, 1},
    };
    for (const Case& c : cases) {
        // The list outlives each case, so it is emptied for the count to belong to this case
        // alone.
        eco->DeleteAllEcos();
        Switches(c.recording, c.logging);
        EXPECT_TRUE(eco->RecordNetAdd("GND", false));
        EXPECT_EQ(Told(), c.told) << c.recording << c.logging;
        EXPECT_EQ(eco->GetEcos().size(), c.logged) << c.recording << c.logging;
    }
}

// The inner EndUpdate delivers nothing; the outer one delivers the event once and ends the batch.
TEST_F(EcoMgrTest, InANestedUpdateObserversGetOneEventAndTheListItsOwnEqualEntry) {
    Switches(true, true);
    design.BeginUpdate();
    design.BeginUpdate();
    EXPECT_TRUE(eco->RecordNetAdd("GND", false));
    design.EndUpdate();
    EXPECT_TRUE(panel.own.empty());
    design.EndUpdate();
    EXPECT_EQ(panel.own, (std::vector<std::string>{"NetAdd(GND)", "|"}));
    // The batch is gone; the entry is the list's own.
    EXPECT_EQ(design.GetObserverMgr()->GetPendingCount(), 0u);
    // Still readable after the delivered event is gone, so the list cannot be sharing it with the
    // observers.
    EXPECT_EQ(Logged(), std::vector<std::string>{"GND"});
}

TEST_F(EcoMgrTest, EveryKindOfRecordIsAnnouncedAndLogged) {
    Switches(true, true);
    test::TestAttr attr{{"W", "1", "", "", 53}};
    // A split looks up each new net to copy its nodes, so A1 must be known; it may have none.
    ecoHooks.nets["A1"] = {2, "A1", {}};
    EXPECT_TRUE(eco->RecordWasIs("R1", "R2", false));
    EXPECT_TRUE(eco->RecordNetRename("A", "B", false));
    EXPECT_TRUE(eco->RecordNetDelete("B", false));
    EXPECT_TRUE(eco->RecordNetNodeAdd("N", "U1", "1", false));
    EXPECT_TRUE(eco->RecordNetNodeDelete("N", "U1", "1", false));
    EXPECT_TRUE(eco->RecordNetSplit("A", {"A1"}, false));
    EXPECT_TRUE(eco->RecordCompAdd("T", "U9", nullptr, false));
    EXPECT_TRUE(eco->RecordCompDelete("U9", false));
    EXPECT_TRUE(eco->RecordCompReplace("U9", "T", "T2", false));
    EXPECT_TRUE(eco->RecordDesignAttrAdd(AsAttr(attr), false));
    EXPECT_TRUE(eco->RecordDesignAttrModify(AsAttr(attr), false));
    EXPECT_TRUE(eco->RecordDesignAttrDelete("W", false));
    EXPECT_TRUE(eco->RecordCompAttrAdd("U1", AsAttr(attr), false));
    EXPECT_TRUE(eco->RecordCompAttrModify("U1", AsAttr(attr), false));
    EXPECT_TRUE(eco->RecordCompAttrDelete("U1", "W", false));
    EXPECT_TRUE(eco->RecordNetAttrAdd("N", AsAttr(attr), false));
    EXPECT_TRUE(eco->RecordNetAttrModify("N", AsAttr(attr), false));
    EXPECT_TRUE(eco->RecordNetAttrDelete("N", "W", false));
    EXPECT_TRUE(eco->RecordNetClassAdd("C", false));
    EXPECT_TRUE(eco->RecordNetClassDelete("C", false));
    EXPECT_TRUE(eco->RecordNetClassRename("C", "D", false));
    EXPECT_TRUE(eco->RecordNetClassAttrAdd("C", AsAttr(attr), false));
    EXPECT_TRUE(eco->RecordNetClassAttrModify("C", AsAttr(attr), false));
    EXPECT_TRUE(eco->RecordNetClassAttrDelete("C", "W", false));
    EXPECT_TRUE(eco->RecordNetClassNetAdd("C", "N", false));
    EXPECT_TRUE(eco->RecordNetClassNetDelete("C", "N", false));
    EXPECT_TRUE(eco->RecordClassToClassAdd("C", "D", false));
    EXPECT_TRUE(eco->RecordClassToClassDelete("C", "D", false));
    EXPECT_TRUE(eco->RecordClassToClassAttrAdd("C", "D", AsAttr(attr), false));
    EXPECT_TRUE(eco->RecordClassToClassAttrModify("C", "D", AsAttr(attr), false));
    EXPECT_TRUE(eco->RecordClassToClassAttrDelete("C", "D", "W", false));
    const std::vector<EcoEvent*> entries = eco->GetEcos();
    // A fatal check, because the loop below indexes the list by the 31 expected kinds.
    ASSERT_EQ(entries.size(), 31u);
    // AttrAdd, AttrModify and AttrDelete appear three times in a row: design, component and net
    // attributes share these kinds and differ only in their owner.
    const std::vector<EventKind> kinds = {EventKind::WasIs,
                                          EventKind::NetRename,
                                          EventKind::NetDelete,
                                          EventKind::NetNodeAdd,
                                          EventKind::NetNodeDelete,
                                          EventKind::NetSplit,
                                          EventKind::CompAdd,
                                          EventKind::CompDelete,
                                          EventKind::CompReplace,
                                          EventKind::AttrAdd,
                                          EventKind::AttrModify,
                                          EventKind::AttrDelete,
                                          EventKind::AttrAdd,
                                          EventKind::AttrModify,
                                          EventKind::AttrDelete,
                                          EventKind::AttrAdd,
                                          EventKind::AttrModify,
                                          EventKind::AttrDelete,
                                          EventKind::NetClassAdd,
                                          EventKind::NetClassDelete,
                                          EventKind::NetClassRename,
                                          EventKind::NetClassAttrAdd,
                                          EventKind::NetClassAttrModify,
                                          EventKind::NetClassAttrDelete,
                                          EventKind::NetClassNetAdd,
                                          EventKind::NetClassNetDelete,
                                          EventKind::ClassToClassAdd,
                                          EventKind::ClassToClassDelete,
                                          EventKind::ClassToClassAttrAdd,
                                          EventKind::ClassToClassAttrModify,
                                          EventKind::ClassToClassAttrDelete};
    for (size_t i = 0; i < kinds.size(); ++i) {
        EXPECT_EQ(entries[i]->GetEventKind(), kinds[i]) << i;
        EXPECT_TRUE(entries[i]->IsFilled()) << i;
    }
    // And a separate event of each for the observers.
    EXPECT_EQ(design.GetObserverMgr()->GetPendingCount(), 31u);
    // Both the waiting events and the list entries hold attribute copies, so both must be released
    // before the count of live copies can reach zero.
    design.FlushObservers();
    eco->DeleteAllEcos();
    EXPECT_EQ(attrHooks.live, 0);
}

// Both calls answer true yet leave no trace. r1 to R1 differs only in letter case, and a split
// without new nets changes nothing.
TEST_F(EcoMgrTest, ARenameByLetterCaseOrASplitIntoNothingIsNoChange) {
    Switches(true, true);
    EXPECT_TRUE(eco->RecordWasIs("r1", "R1", false));
    EXPECT_TRUE(eco->RecordNetSplit("A", {}, false));
    EXPECT_EQ(Told(), std::vector<std::string>{"|"});
    EXPECT_FALSE(eco->HasPendingEcos());
}

TEST_F(EcoMgrTest, ARecordThatCannotBeFilledFails) {
    Switches(true, true);
    test::TestAttr attr{{"W", "1", "", "", 53}};
    // Copying the attribute fails, and so does the split into a net that cannot be found. Both
    // answer false.
    attrHooks.failCopies = true;
    EXPECT_FALSE(eco->RecordNetAttrAdd("N", AsAttr(attr), false));
    EXPECT_FALSE(eco->RecordNetSplit("A", {"unknown"}, false));
    {
        // A null attribute is misuse and raises an assertion, so these calls run under a recorder.
        test::AssertRecorder rec;
        EXPECT_FALSE(eco->RecordCompAttrModify("U1", nullptr, false));
        EXPECT_FALSE(eco->RecordClassToClassAttrAdd("A", "B", nullptr, false));
        EXPECT_TRUE(rec.Raised("cmn/EcoMgr"));
    }
    // An event that could not be filled reaches neither the observers nor the list.
    EXPECT_EQ(Told(), std::vector<std::string>{"|"});
    EXPECT_FALSE(eco->HasPendingEcos());
}

TEST_F(EcoMgrTest, SwitchingLoggingOffWithEntriesPendingAsksFirst) {
    Switches(true, true);
    eco->RecordNetAdd("GND", false);
    // Cleared after the record, so that a set flag further down can only come from SetLogging.
    design.SetModifiedFlag(false);
    {
        // Answering No makes SetLogging return false and leaves the switch and the modified flag
        // as they were.
        test::ScriptedMessageBoxes boxes{plat::MessageAnswer::No};
        EXPECT_FALSE(eco->SetLogging(false, true));
        EXPECT_EQ(boxes.Count(), 1u);
        EXPECT_TRUE(eco->IsLogging());
        EXPECT_FALSE(design.IsModified());
    }
    {
        // Yes switches logging off and marks the design modified, but the entries made so far stay
        // in the list.
        test::ScriptedMessageBoxes boxes{plat::MessageAnswer::Yes};
        EXPECT_TRUE(eco->SetLogging(false, true));
        EXPECT_FALSE(eco->IsLogging());
        EXPECT_TRUE(design.IsModified());
    }
    EXPECT_EQ(Logged(), std::vector<std::string>{"GND"});
    {
        // No answers are scripted, as no box may appear: switching on never asks here, and
        // switching off with false as second argument skips the question although GND is still
        // pending.
        test::ScriptedMessageBoxes boxes;
        eco->SetLogging(true, true);
        EXPECT_TRUE(eco->SetLogging(false, false));
        EXPECT_EQ(boxes.Count(), 0u);
    }
}

TEST_F(EcoMgrTest, SettingLoggingToItsOwnValueLeavesTheDesignUnmodified) {
    design.SetModifiedFlag(false);
    // Logging is off in a new manager, so this call changes nothing; the next one does and marks
    // the design.
    eco->SetLogging(false, true);
    EXPECT_FALSE(design.IsModified());
    eco->SetLogging(true, true);
    EXPECT_TRUE(design.IsModified());
}

TEST_F(EcoMgrTest, AnEditInAnOpenUndoGroupRegistersItsEntries) {
    Switches(true, true);
    // Registering an undo step needs a net manager in the design; without one the record is
    // reported, as the next test shows.
    design.netMgr = reinterpret_cast<NetMgr*>(&netMgrToken);
    EXPECT_TRUE(eco->RecordNetAdd("A", true));
    EXPECT_TRUE(eco->RecordNetAdd("B", true));
    ASSERT_EQ(ecoHooks.undoSteps.size(), 2u);
    EXPECT_EQ(ecoHooks.undoSteps[0].first, 0);
    // The step refers to the list entry itself, not to a copy, which is what lets undo name the
    // exact entry to take out.
    EXPECT_EQ(ecoHooks.undoSteps[1].second, eco->GetEcos().at(1));

    // Recorded outside the undo group, so no step is registered and undo leaves it alone.
    EXPECT_TRUE(eco->RecordNetAdd("C", false));
    // Undo takes exactly the two entries out; redo puts them back at the tail.
    std::vector<std::unique_ptr<EcoEvent>> held;
    // Undo walks the steps backwards. RemoveEco takes an entry out without freeing it, since the
    // same pointers are handed back to AppendEco below.
    for (auto it = ecoHooks.undoSteps.rbegin(); it != ecoHooks.undoSteps.rend(); ++it) {
        EXPECT_TRUE(eco->RemoveEco(it->second));
    }
    EXPECT_EQ(Logged(), std::vector<std::string>{"C"});
    for (const auto& step : ecoHooks.undoSteps) {
        EXPECT_TRUE(eco->AppendEco(step.second));
    }
    // Redo appends at the end and does not restore the old places: A, B, C has become C, A, B.
    EXPECT_EQ(Logged(), (std::vector<std::string>{"C", "A", "B"}));

    // When the step cannot be registered the call fails and D must not stay in the list, or undo
    // could never remove it. Three entries remain.
    ecoHooks.undoSucceeds = false;
    EXPECT_FALSE(eco->RecordNetAdd("D", true));
    EXPECT_EQ(Logged().size(), 3u);
}

TEST_F(EcoMgrTest, UndoListMisuseIsReported) {
    test::AssertRecorder rec;
    // This event was never in the list, so RemoveEco must refuse it; it stays on the stack of the
    // test.
    NetAddEvent stray;
    EXPECT_FALSE(eco->RemoveEco(&stray));
    EXPECT_FALSE(eco->AppendEco(nullptr));
    EXPECT_FALSE(eco->RemoveEco(nullptr));
    Switches(true, true);
    // No net manager to register with: reported, the entry stays.
    EXPECT_TRUE(eco->RecordNetAdd("A", true));
    // One assertion each for the stray event, the two null pointers and the missing net manager.
    EXPECT_EQ(rec.Count(), 4u);
    EXPECT_EQ(Logged(), std::vector<std::string>{"A"});
}

TEST_F(EcoMgrTest, ReadyMadeEventsArePostedAndTheirClonesLogged) {
    // Returns a plain owning pointer, because RecordEvents takes the events over while recording
    // is on.
    auto include = [] {
        auto* e = new VariantComponentIncludeEvent;
        e->Init("V1", "U1");
        return e;
    };
    Switches(true, true);
    EXPECT_TRUE(eco->RecordEvents({include(), include()}));
    EXPECT_EQ(design.GetObserverMgr()->GetPendingCount(), 2u);
    // Flushing lets go of the posted events. The list can still be read afterwards because it
    // holds clones.
    Told();
    ASSERT_EQ(eco->GetEcos().size(), 2u);
    EXPECT_EQ(static_cast<VariantComponentIncludeEvent*>(eco->GetEcos()[1])->GetComponent(), "U1");

    // Not recording: nothing posted or logged; the events stay the caller's.
    eco->DeleteAllEcos();
    Switches(false, true);
    // Held by a smart pointer this time: with recording off RecordEvents does not take the event,
    // so the caller has to free it.
    std::unique_ptr<EcoEvent> kept(include());
    EXPECT_TRUE(eco->RecordEvents({kept.get()}));
    EXPECT_EQ(design.GetObserverMgr()->GetPendingCount(), 0u);
    EXPECT_FALSE(eco->HasPendingEcos());

    test::AssertRecorder rec;
    // An empty list of events is treated as misuse and reported, unlike a switched-off recording.
    EXPECT_FALSE(eco->RecordEvents({}));
    EXPECT_TRUE(rec.Raised("cmn/EcoMgr"));
}

// Position in the set equals keyword code, but the string ids do not run in step: code 3 has id
// 8077, code 6 has 8070, and from 24 to 25 the id jumps from 8091 to 8180. The texts were set in
// lower case and come back in upper case.
TEST_F(EcoMgrTest, KeywordsAreTheUpperCasedTextsIndexedByCode) {
    ASSERT_TRUE(eco->InitKeywords());
    SetMgr& set = eco->GetKeywords();
    EXPECT_EQ(set.CountMembers(), 45);
    EXPECT_EQ(set.GetNameString(0), "KW8067");
    EXPECT_EQ(set.GetNameString(3), "KW8077");
    EXPECT_EQ(set.GetNameString(6), "KW8070");
    EXPECT_EQ(set.GetNameString(24), "KW8091");
    EXPECT_EQ(set.GetNameString(25), "KW8180");
    EXPECT_EQ(set.GetNameString(44), "KW8566");
}

TEST_F(EcoMgrTest, KeywordsThatCannotAllBeEnteredLeaveAnEmptySet) {
    // Two codes would share one text, so the second cannot be entered. The set is then emptied, as
    // a partial one would no longer match text to code.
    strings.Module().SetString(8091, "kw8090");  // the same text twice
    EXPECT_FALSE(eco->InitKeywords());
    EXPECT_EQ(eco->GetKeywords().CountMembers(), 0);

    EcoMgr other(&design);
    // While this table is in force no keyword id has a text. A second manager is used so that
    // nothing is left over from the first attempt.
    test::ScopedResourceStrings none{{1, "x"}};
    EXPECT_FALSE(other.InitKeywords());
    EXPECT_EQ(other.GetKeywords().CountMembers(), 0);
}

// Two records are written: the logging record holding 1 and a record of another type holding 0.
// The first read sets the switch. The second is refused because of its type, and its 0 must not
// switch logging off.
TEST_F(EcoMgrTest, TheLoggingRecordOfADesignFileSetsLogging) {
    test::MemoryRecordStream stream;
    ASSERT_TRUE(stream.OpenWrite());
    ASSERT_TRUE(stream.BeginRecord(EcoMgr::kLoggingRecord));
    ASSERT_TRUE(stream.PutByte(1));
    ASSERT_TRUE(stream.EndRecord());
    ASSERT_TRUE(stream.BeginRecord(60));
    ASSERT_TRUE(stream.PutByte(0));
    ASSERT_TRUE(stream.EndRecord());
    // The same stream is read back, so it has to return to the first record.
    ASSERT_TRUE(stream.Rewind());
    EXPECT_TRUE(eco->ReadLoggingRecord(&stream));
    EXPECT_TRUE(eco->IsLogging());
    EXPECT_FALSE(eco->ReadLoggingRecord(&stream));
    EXPECT_TRUE(eco->IsLogging());
}

// The missing main window is reported but does not stop the switch: recording is on afterwards.
TEST_F(EcoMgrTest, SwitchingRecordingWithoutTheMainWindowIsReported) {
    test::AssertRecorder rec;
    ecoHooks.mainWindow = false;
    eco->SetRecording(true);
    EXPECT_TRUE(rec.Raised("cmn/EcoMgr"));
    EXPECT_TRUE(eco->IsRecording());
}

// Runs the body with the temporary folder and the current folder inside a fresh folder.
class EcoFileTest : public EcoMgrTest {
protected:
    // The old folder is read before anything moves. TMPDIR is copied into a string because a later
    // setenv may invalidate the pointer that getenv returned.
    EcoFileTest() : oldCwd(fs::current_path()) {
        if (const char* tmp = std::getenv("TMPDIR")) {
            oldTmp = tmp;
        }
        ::setenv("TMPDIR", temp.Folder("tmp").c_str(), 1);
        fs::current_path(temp.Folder("cwd"));
    }
    // The process leaves the temporary folder before the temp member is destroyed. The manager
    // belongs to the base class and would go only after this, so the tests here destroy it
    // themselves while their folders are still in use.
    ~EcoFileTest() override {
        fs::current_path(oldCwd);
        // A variable that was unset before is removed again, not left behind as an empty value.
        if (oldTmp.empty()) {
            ::unsetenv("TMPDIR");
        } else {
            ::setenv("TMPDIR", oldTmp.c_str(), 1);
        }
    }

    test::ScopedTempConfig temp;
    fs::path oldCwd;
    std::string oldTmp;
};

// Destroying a manager that has written no change file must leave both files in place, in the
// current folder as well as in the temporary one, although they bear exactly the configured name.
TEST_F(EcoFileTest, DestructorDeletedAChangeFileThisProgramDidNotCreate) {
    // A file that merely carries the change file's name belongs to someone else.
    const fs::path foreign = temp.WriteFile("cwd/eco.txt", "keep me");
    const fs::path foreignTmp = temp.WriteFile("tmp/eco.txt", "keep me too");
    eco.reset();
    design.ecoMgr = nullptr;
    EXPECT_TRUE(fs::exists(foreign));
    EXPECT_TRUE(fs::exists(foreignTmp));
}

// The file gets the configured name plus a dash and a further part, lies in the temporary folder
// and is open to its owner only (mode 0600). It appears with the first write and is gone with the
// manager.
TEST_F(EcoFileTest, TheChangeFileIsCreatedPrivatelyAndRemovedWithTheManager) {
    Switches(true, true);
    eco->RecordNetAdd("GND", false);
    eco->RecordNetDelete("VCC", false);
    ASSERT_TRUE(eco->WriteEcoFile());
    const fs::path path = eco->GetEcoFileName();
    EXPECT_EQ(path.parent_path(), temp.Root() / "tmp");
    EXPECT_EQ(path.filename().string().rfind("eco.txt-", 0), 0u);
    struct stat info {};
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    // One line per entry, in the order recorded. The keyword is the text from the string table, in
    // lower case here, unlike the upper-cased keyword set.
    EXPECT_EQ(test::ReadFileText(path), "kw8071 \"GND\"\nkw8072 \"VCC\"\n");
    // Written again, the same file holds the list as it is now.
    eco->DeleteAllEcos();
    // An empty list still gives a file, now of length zero: the old lines are cut off rather than
    // kept or added to, and the name does not change.
    ASSERT_TRUE(eco->WriteEcoFile());
    EXPECT_EQ(eco->GetEcoFileName(), path.string());
    EXPECT_EQ(test::ReadFileText(path), "");
    eco.reset();
    design.ecoMgr = nullptr;
    EXPECT_FALSE(fs::exists(path));
}

// Ownership follows the file that was created, not its name. Once another file has taken the name,
// writing is refused and the destructor does not delete it.
TEST_F(EcoFileTest, AFileSwappedInUnderTheChangeFileNameIsLeftAlone) {
    // Writing with no entries is enough to create the file and fix its name.
    ASSERT_TRUE(eco->WriteEcoFile());
    const fs::path path = eco->GetEcoFileName();
    // Made in the same folder, so that the rename below can put it straight in place of the change
    // file.
    const fs::path other = temp.WriteFile("tmp/other", "not ours");
    fs::rename(other, path);
    EXPECT_FALSE(eco->WriteEcoFile());
    eco.reset();
    design.ecoMgr = nullptr;
    EXPECT_EQ(test::ReadFileText(path), "not ours");
}

}  // namespace
