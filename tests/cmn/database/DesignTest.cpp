/*
 * Exercises a Design from file opening and record reading to updates, GUIDs, default styles,
 * tools, macro recording and regeneration of drawing objects. The design reaches its surroundings
 * through a global DesignHooks pointer, so the fixtures install a fake that records calls and
 * returns scripted answers, and put the previous hooks back at the end. Tests set fields of the
 * fake, call the design, then compare the fake's logs. File tests write a real or in-memory record
 * stream first and read it back. The refresh tests add a layer manager with one indexed layer,
 * whose contents show which objects were replaced.
 */
#include "cmn/database/Design.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>

#include "cmn/database/Layer.h"
#include "cmn/database/LayerMgr.h"
#include "cmn/database/Locator.h"
#include "cmn/database/StyleObj.h"
#include "cmn/files/DsgnFile.h"
#include "cmn/files/FileObj.h"
#include "cmn/text/TTfont.h"
#include "cmn/text/TxtStyle.h"
#include "tests/cmn/fixtures/DrawObjFixtures.h"
#include "tests/cmn/fixtures/FontFixtures.h"
#include "tests/support/AssertRecorder.h"
#include "tests/support/DesignFileWriter.h"
#include "tests/support/ScopedCurrentContext.h"
#include "tests/support/ScopedResourceStrings.h"
#include "tests/support/ScriptedMessageBoxes.h"

namespace {

// Stand-in managers: distinct addresses that the fake hooks hand out and take back.
struct Token {};

// Hands out addresses of its own members as opaque managers and logs calls in plain fields. The
// logs pile up for the life of the fixture, so a test that loops over cases has to clear them
// itself.
class FakeDesignHooks : public DesignHooks {
public:
    ObserverMgr* CreateObserverMgr(Design*) override {
        return reinterpret_cast<ObserverMgr*>(&observer);
    }
    // Keeps just whether the pointer was set, one entry per call, so the size of the list also
    // gives the number of deletions.
    void DeleteObserverMgr(ObserverMgr* mgr) override { deleted.push_back(mgr != nullptr); }
    void FlushObservers(ObserverMgr*) override { ++flushes; }
    NetClassMgr* CreateNetClassMgr(Design*, uint32_t buckets) override {
        netClassBuckets = buckets;
        return makeManagers ? reinterpret_cast<NetClassMgr*>(&netClass) : nullptr;
    }
    // The map keeps the last value of an id while order keeps the sequence of calls. The value
    // goes into a std::string, so it must not be null.
    void SetFieldValue(FieldMgr*, uint32_t id, const char* value) override {
        fields[id] = value;
        order.push_back(id);
    }
    // Accepts a field table record whose first number is 1. A table holding 2 sets tableRead but
    // returns false, which separates a refused table from one that was not reached.
    bool ReadFieldTable(FieldMgr*, FileObj* stream) override {
        int16_t v = 0;
        tableRead = stream->GetRecordType() == Design::kFieldTableRecord && stream->GetInt16(&v);
        return tableRead && v == 1;
    }
    bool IsToolActive(Tool*) override { return true; }
    int32_t GetToolMode(Tool*) override { return mode; }
    void ResumeSelectTool(Tool*) override { toolLog += "R"; }
    void SuspendSelectTool(Tool*) override { toolLog += "S"; }
    int32_t GetMacroState() override { return macroState; }
    void MacroWriteCommand(const char* text) override { macro += std::string(text) + ";"; }
    bool MacroEndLine() override {
        macro += "\n";
        return true;
    }
    void ErrorBox(uint32_t id) override { errors.push_back(id); }

    // Even an empty struct takes up at least a byte, so these members have different addresses and
    // a pointer tells which one was handed out.
    Token observer, netClass, font, attr;
    bool makeManagers = true;
    int flushes = 0;
    uint32_t netClassBuckets = 0;
    bool tableRead = false;
    std::vector<bool> deleted;
    std::map<uint32_t, std::string> fields;
    std::vector<uint32_t> order;
    int32_t mode = 0;
    std::string toolLog;
    int32_t macroState = 0;
    std::string macro;
    std::vector<uint32_t> errors;
};

// Installs the fake for the length of one test. Designs local to a test body die before this
// fixture's destructor runs, so their destruction still reaches the fake.
class DesignTest : public ::testing::Test {
protected:
    DesignTest() : previous(SetDesignHooks(&hooks)) {}
    ~DesignTest() override { SetDesignHooks(previous); }

    // Has to stay ahead of previous: members are initialised in declaration order, and the
    // initialiser of previous installs the address of this object.
    FakeDesignHooks hooks;
    DesignHooks* previous;
};

// The design-information record and, optionally, its field table.
bool WriteDesignInfo(FileObj& s, const std::vector<const char*>& strings, std::vector<uint8_t> tail,
                     bool fieldTable) {
    // Each step runs only if the ones before it succeeded, so a failed write ends the sequence and
    // the result covers all of it.
    bool ok = s.BeginRecord(Design::kDesignInfoRecord);
    for (const char* text : strings) {
        ok = ok && s.PutString(text);
    }
    for (uint8_t b : tail) {
        ok = ok && s.PutByte(b);
    }
    ok = ok && s.EndRecord();
    if (fieldTable) {
        // The number 1 is what the fake's ReadFieldTable accepts.
        ok = ok && s.BeginRecord(Design::kFieldTableRecord) && s.PutInt16(1) && s.EndRecord();
    }
    return ok;
}

constexpr const char* kGuid = "{0A1B2C3D-4E5F-6071-8293-A4B5C6D7E8F9}";

TEST_F(DesignTest, EachFileLayoutOpensOnItsOwnAttempt) {
    struct Case {
        DesignFileLayout layout;
        int16_t blockSize;
        bool compressed;
    };
    const Case cases[] = {{DesignFileLayout::kPlain4096, 4096, false},
                          {DesignFileLayout::kPlain32767, 32767, false},
                          {DesignFileLayout::kCompressed32767, 32767, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.layout));
        test::TempPath path;
        FileHeader written;
        test::FillHeader(&written, c.layout, 7);
        written.SetGuid(kGuid);
        // The callback writes the body that follows the header. Its first tail byte, 0, is what
        // later makes offsetMethod 0 instead of the default 1.
        ASSERT_TRUE(test::WriteDesignFile(path.str(), c.layout, written, [](FileObj& s) {
            return WriteDesignInfo(s, {"title", "", "author", "rev", "company"}, {0, 9}, true);
        }));

        Design design;
        // The fake outlives the loop, so what the previous layout logged would otherwise be
        // compared again.
        hooks.fields.clear();
        hooks.order.clear();
        std::unique_ptr<DesignFile> file;
        FileHeader header;
        ASSERT_TRUE(design.OpenDesignFile(path.c_str(), &file, &header, 'I', 'I'));
        ASSERT_NE(file, nullptr);
        EXPECT_EQ(file->GetBlockSize(), c.blockSize);
        EXPECT_EQ(file->IsCompressed(), c.compressed);
        EXPECT_EQ(header.GetFileType(), 7);
        EXPECT_EQ(header.GetFormatVersion(), written.GetFormatVersion());
        EXPECT_STREQ(header.GetVersion(), written.GetVersion());
        EXPECT_STREQ(header.GetDate(), written.GetDate());

        // The GUID is taken from the design's own copy of the header, so this also checks that
        // SetFileHeader carries it over.
        design.SetFileHeader(header);
        design.SetGuidFromString(design.GetFileHeader().GetGuid());
        EXPECT_EQ(design.GetGuidString(), kGuid);

        EXPECT_TRUE(design.ReadDesignInfo(file.get()));
        EXPECT_EQ(design.offsetMethod, 0);
        // Ids arrive in record order, not numeric order. Five strings were written but four ids
        // are set: 8005, the id of the second string, gets no call here.
        EXPECT_EQ(hooks.order, (std::vector<uint32_t>{8008, 8001, 8003, 8006}));
        EXPECT_EQ(hooks.fields[8008], "title");
        EXPECT_EQ(hooks.fields[8006], "company");
        EXPECT_TRUE(hooks.tableRead);
        file->Close();
    }
}

TEST_F(DesignTest, FileOfAnotherKindFailsEveryAttempt) {
    test::TempPath path;
    FileHeader written;
    test::FillHeader(&written, DesignFileLayout::kPlain4096);
    // Written with the letters 'B', 'I' while the design asks for 'I', 'I'. The layout itself is a
    // valid one, so the letters alone make the opening fail.
    ASSERT_TRUE(test::WriteDesignFile(path.str(), DesignFileLayout::kPlain4096, written, nullptr,
                                      'B', 'I'));
    Design design;
    std::unique_ptr<DesignFile> file;
    FileHeader header;
    EXPECT_FALSE(design.OpenDesignFile(path.c_str(), &file, &header, 'I', 'I'));
    EXPECT_EQ(file, nullptr);
}

// Reads the design-information record of a stream holding what `body` wrote.
bool ReadInfo(Design& design, const std::function<bool(FileObj&)>& body) {
    // Writes, rewinds and reads one stream in memory. A fixture that cannot be written adds a
    // failure of its own, so it cannot pass for a case that expects false.
    test::MemoryRecordStream s;
    if (!s.OpenWrite() || !body(s) || !s.Rewind()) {
        ADD_FAILURE() << "fixture";
        return false;
    }
    return design.ReadDesignInfo(&s);
}

// Each case gives a record body, the expected result and the offsetMethod afterwards. The default
// of 1 survives a missing flag byte and a failed read; a flag byte of 0 turns it to 0.
TEST_F(DesignTest, DesignInformationRecord) {
    struct Case {
        const char* what;
        std::function<bool(FileObj&)> body;
        bool ok;
        uint8_t offsetMethod;
    };
    const Case cases[] = {
        {"five strings only",
         [](FileObj& s) {
             return WriteDesignInfo(s, {"a", "b", "c", "d", "e"}, {}, false);
         },
         true, 1},
        {"flag byte set",
         [](FileObj& s) {
             // The byte 4 comes back as 1, so it is read as a flag and not stored as a number.
             return WriteDesignInfo(s, {"", "", "", "", ""}, {4}, false);
         },
         true, 1},
        {"flag byte clear",
         [](FileObj& s) {
             return WriteDesignInfo(s, {"", "", "", "", ""}, {0}, false);
         },
         true, 0},
        {"empty record", [](FileObj& s) { return WriteDesignInfo(s, {}, {}, false); }, true, 1},
        {"field table refused",
         [](FileObj& s) {
             // The strings themselves are good. The 2 in the table makes the fake refuse it, and
             // that refusal fails the whole read.
             return WriteDesignInfo(s, {"a", "b", "c", "d", "e"}, {}, false) &&
                    s.BeginRecord(Design::kFieldTableRecord) && s.PutInt16(2) && s.EndRecord();
         },
         false, 1},
        {"string without its end",
         [](FileObj& s) {
             // PutByte writes the letter without a terminator, so the string is still open when
             // the record ends.
             return s.BeginRecord(Design::kDesignInfoRecord) && s.PutByte('a') && s.EndRecord();
         },
         false, 1},
        {"another record",
         [](FileObj& s) { return s.BeginRecord(0x25) && s.PutString("x") && s.EndRecord(); }, false,
         1},
    };
    for (const Case& c : cases) {
        Design design;
        // Cleared for each case, so the check after the loop sees just what the last case set.
        hooks.fields.clear();
        EXPECT_EQ(ReadInfo(design, c.body), c.ok) << c.what;
        EXPECT_EQ(design.offsetMethod, c.offsetMethod) << c.what;
    }
    EXPECT_TRUE(hooks.fields.empty());  // the other record's bytes are no information
}

TEST_F(DesignTest, LongInformationStringsAreCutAndSurplusBytesReported) {
    Design design;
    std::string longText(200, 'x');
    test::AssertRecorder rec;
    // The read succeeds although bytes are left over after the flag: surplus data raises an
    // assertion but is no error.
    EXPECT_TRUE(ReadInfo(design, [&](FileObj& s) {
        return WriteDesignInfo(s, {longText.c_str(), "b", "c", "d", "e"}, {1, 2, 3}, false);
    }));
    EXPECT_TRUE(rec.Raised("cmn/Design"));
    // Of 200 characters 119 are kept. The next field still reads "b", so the rest of the long
    // string is skipped and does not spill into the following one.
    EXPECT_EQ(hooks.fields[8008], std::string(119, 'x'));
    EXPECT_EQ(hooks.fields[8005], "b");
}

TEST_F(DesignTest, ObserversAreFlushedWhenTheOutermostUpdateEnds) {
    Design design;
    design.BeginUpdate();
    design.BeginUpdate();
    // EndUpdate returns the depth that remains: two begins give 1 and then 0, and the flush comes
    // with the 0.
    EXPECT_EQ(design.EndUpdate(), 1);
    EXPECT_EQ(hooks.flushes, 0);
    EXPECT_EQ(design.EndUpdate(), 0);
    EXPECT_EQ(hooks.flushes, 1);
    {
        // The guard begins an update on construction. Its Begin and End act on a change of state,
        // so a repeated call neither deepens the nesting nor flushes again.
        DesignUpdateGuard guard(&design);
        guard.Begin();  // already armed
        EXPECT_EQ(design.GetUpdateNesting(), 1);
        guard.End();
        guard.End();
        EXPECT_EQ(design.GetUpdateNesting(), 0);
        EXPECT_EQ(hooks.flushes, 2);
        // Armed once more, so that leaving the scope has an update to end; that is the third
        // flush.
        guard.Begin();
    }
    EXPECT_EQ(design.GetUpdateNesting(), 0);
    EXPECT_EQ(hooks.flushes, 3);
}

TEST_F(DesignTest, GuidText) {
    Design design;
    EXPECT_EQ(design.GetGuidString(), "{00000000-0000-0000-0000-000000000000}");
    uint8_t cd[16];
    // Sixteen 0xCD bytes count as no GUID: the text is the same as for a new design.
    std::fill(cd, cd + 16, 0xCD);
    design.SetGuidBytes(cd);
    EXPECT_EQ(design.GetGuidString(), "{00000000-0000-0000-0000-000000000000}");

    // The first three groups are stored low byte first, the last eight bytes in text order:
    // 0A1B2C3D becomes 3D 2C 1B 0A, while 8293 stays 82 93.
    const uint8_t bytes[16] = {0x3D, 0x2C, 0x1B, 0x0A, 0x5F, 0x4E, 0x71, 0x60,
                               0x82, 0x93, 0xA4, 0xB5, 0xC6, 0xD7, 0xE8, 0xF9};
    // Lower-case digits are accepted, but the text always comes back in upper case below.
    design.SetGuidFromString("{0a1b2c3d-4e5f-6071-8293-a4b5c6d7e8f9}");
    EXPECT_EQ(std::memcmp(design.GetGuid(), bytes, 16), 0);
    EXPECT_EQ(design.GetGuidString(), kGuid);

    for (const char* bad :
         {"", "0A1B2C3D-4E5F-6071-8293-A4B5C6D7E8F9", "{0A1B2C3D-4E5F-6071-8293-A4B5C6D7E8FG}",
          "{0A1B2C3D+4E5F-6071-8293-A4B5C6D7E8F9}"}) {
        // A known GUID is set first, so bad text that merely left the old value in place would be
        // caught.
        design.SetGuidFromString(kGuid);
        design.SetGuidFromString(bad);  // a new one instead
        EXPECT_NE(design.GetGuidString(), kGuid) << bad;
        // Index 15 is the first digit of the third group: one brace, eight digits, a dash, four
        // digits and a dash come before it. It holds the version, 4 for random GUIDs.
        EXPECT_EQ(design.GetGuidString()[15], '4') << bad;  // random kind
    }
}

TEST_F(DesignTest, ModifyingAskForANewGuidOnlyWhenRenewalIsOn) {
    Design design;
    design.NewGuid();
    EXPECT_EQ(design.needsNewGuid, 0);
    // SetModified returns the flag as it was before the call, hence 0 and then 1.
    EXPECT_EQ(design.SetModified(), 0);
    EXPECT_EQ(design.SetModified(), 1);
    EXPECT_TRUE(design.IsModified());
    EXPECT_EQ(design.changed, 1);
    const std::string first = design.GetGuidString();
    EXPECT_EQ(design.GetGuidString(), first);  // renewal is off
    // From here GetGuidString can change the design: with renewal on and a modification pending,
    // the first call makes a new GUID and later calls repeat it.
    design.guidRenewal = 1;
    const std::string renewed = design.GetGuidString();
    EXPECT_NE(renewed, first);
    EXPECT_EQ(design.GetGuidString(), renewed);  // renewed once
}

// The default styles carry real fonts: "QUALITY" 100 mil high with a 10 mil stroke, and for
// the TrueType style "Arial" of 125 mil.
TEST_F(DesignTest, DefaultStyles) {
    test::ScopedResourceStrings res{{2171, "(Default)"},
                                    {2371, "Arial style name longer than twenty"},
                                    {2372, "TrueType default text style"}};
    test::FontScope fonts;
    // The font file must be there before CreateDefaultStyles runs; without it no style is made.
    test::WriteFile(fonts.fonts / "QUALITY.chr", test::MakeTestChr());
    Design design;
    test::ScopedCurrentContext ctx(nullptr, nullptr, &design);
    ASSERT_TRUE(design.CreateDefaultStyles());

    auto* style = dynamic_cast<TextStyle*>(design.GetTextStyles().GetDefault());
    ASSERT_NE(style, nullptr);
    EXPECT_EQ(style->GetNameString(), "(Default)");
    EXPECT_STREQ(style->GetSecondNameText(), "Default text style");
    const MorvelFont* stroke = style->GetStrokeFont();
    ASSERT_NE(stroke, nullptr);
    EXPECT_EQ(stroke->kind, MorvelFont::kKindStroke);
    EXPECT_STREQ(stroke->Face(), "QUALITY");
    // Heights are in units of 2540 to the mil: 100 mil gives 254000, the 10 mil stroke 25400, and
    // 125 mil for the TrueType style 317500.
    EXPECT_EQ(stroke->height, 254000);
    EXPECT_EQ(stroke->GetStrokeWidth(), 25400);
    EXPECT_EQ(style->GetTrueTypeFont(), nullptr);
    EXPECT_FALSE(style->IsTrueTypeShown());
    auto* fallback = dynamic_cast<TextStyle*>(design.GetFallbackStyles().GetDefault());
    ASSERT_NE(fallback, nullptr);
    EXPECT_EQ(fallback->GetNameString(), "(DefAuLT)");
    // The fallback list holds a style of its own with another name but the same look.
    EXPECT_TRUE(fallback->IsSameStyle(*style));
    EXPECT_NE(design.GetAttrMgr(), nullptr);
    EXPECT_EQ(hooks.netClassBuckets, 23u);

    ASSERT_TRUE(design.AddDefaultTrueTypeStyle());
    EXPECT_EQ(design.GetTextStyles().CountMembers(), 2);
    auto* trueType = dynamic_cast<TextStyle*>(design.GetTextStyles().GetByIndex(1));
    ASSERT_NE(trueType, nullptr);
    // Resource texts are cut to fit the style: the name keeps 20 characters and the second name
    // 24.
    EXPECT_EQ(trueType->GetNameString(), "Arial style name lon");
    EXPECT_STREQ(trueType->GetSecondNameText(), "TrueType default text st");
    ASSERT_NE(trueType->GetTrueTypeFont(), nullptr);
    EXPECT_STREQ(trueType->GetTrueTypeFont()->Face(), "Arial");
    EXPECT_EQ(trueType->GetTrueTypeFont()->height, 317500);
    EXPECT_TRUE(trueType->IsTrueTypeShown());
}

TEST_F(DesignTest, DefaultStylesFailWithoutTheirFont) {
    test::ScopedResourceStrings res{{2171, "(Default)"}, {2371, "TT"}, {2372, "TT"}};
    test::ScriptedMessageBoxes boxes;
    test::FontScope fonts;
    {
        // No "QUALITY" font file: no style can be made.
        Design design;
        test::ScopedCurrentContext ctx(nullptr, nullptr, &design);
        EXPECT_FALSE(design.CreateDefaultStyles());
        EXPECT_FALSE(design.GetTextStyles().IsInitialised());
        EXPECT_FALSE(design.AddDefaultTrueTypeStyle());
        // Two calls failed but one message was shown, so a failure does not always bring a box.
        EXPECT_EQ(hooks.errors, std::vector<uint32_t>{5139});
    }
    test::WriteFile(fonts.fonts / "QUALITY.chr", test::MakeTestChr());
    {
        Design design;
        test::ScopedCurrentContext ctx(nullptr, nullptr, &design);
        // The font is present now, so the missing net class manager is the sole cause of failure.
        // It strikes after the styles are made, and they are not rolled back.
        hooks.makeManagers = false;
        EXPECT_FALSE(design.CreateDefaultStyles());  // styles stay in place
        EXPECT_TRUE(design.GetTextStyles().IsInitialised());
        EXPECT_TRUE(design.GetFallbackStyles().IsInitialised());
    }
}

TEST_F(DesignTest, SelectToolModes) {
    Design design;
    // The tool is just an address; the fake ignores the pointer and answers from its own fields.
    Tool* tool = reinterpret_cast<Tool*>(&hooks.font);
    {
        test::AssertRecorder rec;
        EXPECT_FALSE(design.IsSelectToolMode());  // no tool
        EXPECT_TRUE(rec.Raised("cmn/Design"));
    }
    design.SetCurrentTool(tool, 1);
    std::string answers;
    for (int32_t mode = 0; mode <= 19; ++mode) {
        hooks.mode = mode;
        answers += design.IsSelectToolMode() ? '1' : '0';
    }
    // The position in the string is the mode: 1 to 7, 12, 15 and 18 count as select modes.
    EXPECT_EQ(answers, "01111111000010010010");
    // One past the known range. Unlike the case without a tool, the answer is true, though both
    // raise an assertion.
    hooks.mode = 20;
    test::AssertRecorder rec;
    EXPECT_TRUE(design.IsSelectToolMode());
    EXPECT_TRUE(rec.Raised("cmn/Design"));
    EXPECT_TRUE(design.IsCurrentToolActive());
}

TEST_F(DesignTest, CurrentToolResumesAndSuspendsTheSelectTool) {
    Design design;
    Tool* select = reinterpret_cast<Tool*>(&hooks.attr);
    Tool* other = reinterpret_cast<Tool*>(&hooks.netClass);
    design.selectTool = select;
    // SetCurrentTool returns the tool it replaces, which is null the first time.
    EXPECT_EQ(design.SetCurrentTool(select, 1), nullptr);
    EXPECT_EQ(design.SetCurrentTool(other, 5), select);
    EXPECT_EQ(design.SetCurrentTool(other, 6), other);
    // Entering the select tool resumes it and leaving it suspends it. Going from the other tool to
    // itself logs nothing, yet the id still changes from 5 to 6.
    EXPECT_EQ(hooks.toolLog, "RS");
    EXPECT_EQ(design.GetCurrentToolId(), 6);
    design.selectTool = nullptr;
    test::AssertRecorder rec;
    design.SetCurrentTool(other, 0);
    EXPECT_TRUE(rec.Raised("cmn/Design"));
}

TEST_F(DesignTest, RelativePointsAreRecordedOnlyWhileRecording) {
    test::ScopedResourceStrings res{{7025, "REL"}, {7003, "X="}, {7004, "Y="}};
    Design design;
    // With macro state 0 the origin is not kept, and recording a point fails.
    design.SetRelativeOrigin({100, 100});
    EXPECT_FALSE(design.IsRelativeOriginSet());
    EXPECT_FALSE(design.RecordRelativePoint({0, 0}));
    hooks.macroState = 1;
    design.SetRelativeOrigin({100, 100});
    EXPECT_TRUE(design.RecordRelativePoint({2640, 90}));
    // Coordinates are written relative to the origin: 2640 - 100 = 2540 and 90 - 100 = -10. The
    // words in front come from the resource strings.
    EXPECT_EQ(hooks.macro, "REL;X=2540app;Y=-10app;\n");
    hooks.macroState = 2;
    // In state 2 setting an origin drops the one already held.
    design.SetRelativeOrigin({0, 0});
    EXPECT_FALSE(design.IsRelativeOriginSet());
}

TEST_F(DesignTest, DefaultsPathAndLifetime) {
    // Made on the heap because the test deletes it while it is still the current design.
    auto* design = new Design;
    EXPECT_EQ(design->workspaceWidth, 25400000);
    EXPECT_EQ(design->boardOption, 1);
    EXPECT_EQ(design->needsNewGuid, 1);
    EXPECT_EQ(design->lengths[3], 254000);
    EXPECT_EQ(design->GetObserverMgr(), reinterpret_cast<ObserverMgr*>(&hooks.observer));
    design->workspaceWidth = 5;
    design->ecoFormat = 1;
    design->SetDefaults();
    EXPECT_EQ(design->workspaceWidth, 25400000);
    EXPECT_EQ(design->ecoFormat, 0);

    design->SetDocumentPath("/tmp/board.pcb");
    char buffer[7];
    // Seven bytes hold six characters and the terminator. The result counts the characters copied,
    // not the length of the path.
    EXPECT_EQ(design->GetPathName(buffer, sizeof buffer), 6);
    EXPECT_STREQ(buffer, "/tmp/b");
    {
        test::AssertRecorder rec;
        EXPECT_EQ(design->GetPathName(nullptr, 5), 0);
        EXPECT_EQ(design->GetPathName(buffer, 0), 0);
        EXPECT_EQ(rec.Count(), 2u);
    }
    // Starts out non-null, so the check below proves that the call clears it even when it fails.
    DrawObj* out = reinterpret_cast<DrawObj*>(1);
    EXPECT_FALSE(design->CreateObjectForRecord(nullptr, &out));
    EXPECT_EQ(out, nullptr);

    design->OnChangedViewList(2);
    {
        test::ScopedCurrentContext ctx(nullptr, nullptr, design);
        test::AssertRecorder rec;  // views still open
        delete design;
        EXPECT_TRUE(rec.Raised("cmn/Design"));
        // Destroying the current design also resets the global pointer to it. This has to be read
        // inside the scope, before the context is put back.
        EXPECT_EQ(CurrentDesign, nullptr);
    }
    EXPECT_EQ(hooks.deleted, std::vector<bool>{true});
}

TEST_F(DesignTest, IdMapKeepsEveryPairOfABucket) {
    ObjectIdMap map(3);
    // Made-up addresses: the map stores and compares them, and nothing here may dereference them.
    DrawObj* a = reinterpret_cast<DrawObj*>(0x10);
    DrawObj* b = reinterpret_cast<DrawObj*>(0x20);
    DrawObj* c = reinterpret_cast<DrawObj*>(0x30);
    EXPECT_TRUE(map.Add(1, a));
    EXPECT_TRUE(map.Add(4, b));   // same bucket
    EXPECT_TRUE(map.Add(-1, c));  // taken as unsigned
    EXPECT_EQ(map.GetCount(), 3);
    EXPECT_EQ(map.Find(4), b);
    EXPECT_EQ(map.Find(-1), c);
    // 7 leaves the same remainder by 3 as 1 and 4, so a lookup has to compare serials, not just
    // find a bucket with entries.
    EXPECT_EQ(map.Find(7), nullptr);
    test::AssertRecorder rec;
    // A size of 0 is reported, but the map must still accept a pair.
    ObjectIdMap none(0);
    EXPECT_TRUE(rec.Raised("cmn/Design"));
    EXPECT_TRUE(none.Add(5, a));
}

// Lookups between additions see every pair added so far, and a serial filed twice answers
// its first object.
TEST_F(DesignTest, IdMapFindsTheFirstObjectOfASerialBetweenAdditions) {
    ObjectIdMap map(3);
    DrawObj* a = reinterpret_cast<DrawObj*>(0x10);
    DrawObj* b = reinterpret_cast<DrawObj*>(0x20);
    DrawObj* c = reinterpret_cast<DrawObj*>(0x30);
    EXPECT_TRUE(map.Add(1, a));
    EXPECT_TRUE(map.Add(1, b));
    EXPECT_EQ(map.Find(1), a);
    EXPECT_EQ(map.Find(2), nullptr);
    EXPECT_TRUE(map.Add(2, c));
    EXPECT_TRUE(map.Add(2, a));
    EXPECT_TRUE(map.Add(5, b));
    EXPECT_EQ(map.Find(2), c);
    EXPECT_EQ(map.Find(5), b);
    EXPECT_EQ(map.Find(1), a);
    // Repeated serials count too: five additions make five pairs, though they use three serials.
    EXPECT_EQ(map.GetCount(), 5);
    EXPECT_EQ(map.GetBucketCount(), 3u);
}

// A layer manager with one layer whose index covers the workspace (-1000, -1000, 1000, 1000).
struct OneLayer : LayerMgr {
    OneLayer() {
        // Serves both as the area of the index and as the border that a regenerated table must
        // stay inside.
        workspace = AppRect(AppRect::kCorners, -1000, -1000, 1000, 1000);
        auto* layer = new Layer(1, 0);
        layer->CreateIndex(workspace);
        layers.push_back(layer);
        layersReady = true;
    }
    Locator* Index() { return layers[0]->GetLocator(); }
};

// Regeneration hooks over the one layer: the net manager files objects in its index.
class RefreshHooks : public FakeDesignHooks {
public:
    explicit RefreshHooks(OneLayer* l) : layers(l) {}
    bool HasMainWindow() override { return true; }
    int32_t WarningBox(uint32_t id) override {
        warnings.push_back(id);
        return answer;
    }
    void GetSelection(Tool*, std::vector<DrawObj*>& out) override { out = selection; }
    void ClearSelection(Tool*) override { log += "clear;"; }
    // Stands for the regeneration of a table: the box takes on grownHalf and its bounds follow.
    // The cast holds because the fixture's tables are BoxObj.
    void RebuildTable(DrawObj* t) override {
        log += "table;";
        static_cast<test::BoxObj*>(t)->half = grownHalf;
        t->UpdateBounds();
    }
    void RefreshTitleSheet(Layer*) override { log += "sheet;"; }
    // Adding and removing go straight to the layer's index, so the tests read the outcome there.
    bool AddObjectToDesign(NetMgr*, DrawObj* obj) override { return layers->Index()->Insert(obj); }
    bool RemoveObjectFromDesign(NetMgr*, DrawObj* obj) override {
        return layers->Index()->Remove(obj);
    }
    void ErrorBoxName(uint32_t id, const char*) override { errors.push_back(id); }
    void ClearUndoHistory() override { log += "undo;"; }
    void RedrawAllViews() override { log += "redraw;"; }

    OneLayer* layers;
    // The reply to WarningBox: 1 lets the refresh go on, 2 declines it.
    int32_t answer = 1;
    int32_t grownHalf = 10;
    std::vector<uint32_t> warnings;
    std::vector<DrawObj*> selection;
    std::string log;
};

class DesignRefreshTest : public ::testing::Test {
protected:
    DesignRefreshTest() : previous(SetDesignHooks(&hooks)) {
        design.layerMgr = &layers;
        design.netMgr = reinterpret_cast<NetMgr*>(&hooks.netClass);
        table = new test::BoxObj({0, 0}, 10, ObjKind::kDrawTable);
        field = new test::BoxObj({100, 0}, 10, ObjKind::kField);
        line = new test::BoxObj({200, 0}, 10, ObjKind::kLine);
        for (DrawObj* obj : {table, field, line}) {
            // Boxes of half-size 10 stand 100 apart, so they do not overlap in the index.
            layers.Index()->Insert(obj);
        }
    }
    ~DesignRefreshTest() override {
        // Neither manager belongs to the design: one is a fixture member, the other a token's
        // address. They are detached here because the design member is destroyed after this body.
        design.layerMgr = nullptr;
        design.netMgr = nullptr;
        SetDesignHooks(previous);
    }
    // The objects of the index, by kind.
    std::vector<int32_t> Kinds() {
        std::vector<int32_t> kinds;
        layers.Index()->GetTree().ForEachObject([&](DrawObj* o) { kinds.push_back(o->GetKind()); });
        // Sorted so that comparisons do not depend on the order in which the tree visits its
        // objects.
        std::sort(kinds.begin(), kinds.end());
        return kinds;
    }

    // The order of these members matters: hooks takes the address of layers, and previous installs
    // the hooks before design is constructed, so its constructor already calls the fake.
    OneLayer layers;
    RefreshHooks hooks{&layers};
    DesignHooks* previous;
    Design design;
    test::ScopedCurrentContext ctx{nullptr, nullptr, &design};
    test::BoxObj* table;
    test::BoxObj* field;
    test::BoxObj* line;
};

TEST_F(DesignRefreshTest, RegeneratedCopiesTakeTheOldObjectsPlaces) {
    // The first argument limits the refresh to the selection, the second asks for confirmation
    // first, here with warning 5149.
    ASSERT_TRUE(design.RefreshDocumentationObjects(false, true));
    EXPECT_EQ(hooks.warnings, std::vector<uint32_t>{5149});
    EXPECT_EQ(Kinds(),
              (std::vector<int32_t>{ObjKind::kLine, ObjKind::kField, ObjKind::kDrawTable}));
    std::vector<DrawObj*> objects;
    layers.Index()->GetTree().ForEachObject([&](DrawObj* o) { objects.push_back(o); });
    // Pointers are compared without being followed, since a replaced object may no longer exist.
    // The line keeps its identity because it is not regenerated.
    EXPECT_EQ(std::count(objects.begin(), objects.end(), line), 1);
    EXPECT_EQ(std::count(objects.begin(), objects.end(), table), 0);  // replaced
    EXPECT_NE(hooks.log.find("sheet;clear;"), std::string::npos);
    EXPECT_NE(hooks.log.find("table;"), std::string::npos);
    // The closing calls are 12 characters long; they must come last, with the undo history cleared
    // before the views are redrawn.
    EXPECT_EQ(hooks.log.substr(hooks.log.size() - 12), "undo;redraw;");
    EXPECT_TRUE(hooks.errors.empty());
}

TEST_F(DesignRefreshTest, TableReachingTheWorkspaceEdgeIsRefused) {
    hooks.grownHalf = 1000;  // exactly on the edge: not strictly inside
    // A refused table is reported through the error box while the call itself still succeeds.
    ASSERT_TRUE(design.RefreshDocumentationObjects(false, false));
    EXPECT_TRUE(hooks.warnings.empty());
    EXPECT_EQ(hooks.errors, std::vector<uint32_t>{19103});
    std::vector<DrawObj*> objects;
    layers.Index()->GetTree().ForEachObject([&](DrawObj* o) { objects.push_back(o); });
    EXPECT_EQ(std::count(objects.begin(), objects.end(), table), 1);  // the old one stays
    // Still 10 although RebuildTable set 1000: the rebuild worked on a copy, so refusing it leaves
    // the old table untouched.
    EXPECT_EQ(table->half, 10);
}

TEST_F(DesignRefreshTest, DeclinedOrLimitedToTheSelection) {
    hooks.answer = 2;
    // Declining is no failure: the call returns true and has touched nothing.
    ASSERT_TRUE(design.RefreshDocumentationObjects(false, true));
    EXPECT_EQ(hooks.log, "");

    // The line is selected as well but is passed over; the log shows a single table rebuilt.
    hooks.selection = {field, table, line};
    ASSERT_TRUE(design.RefreshDocumentationObjects(true, false));
    EXPECT_EQ(hooks.log, "clear;table;undo;redraw;");  // no fields, no title sheets
}

TEST_F(DesignRefreshTest, ViewObjectsAreFoundOnAnyLayer) {
    EXPECT_FALSE(design.HasViewObjects());
    // The table, field and line already in the index do not count as view objects; one kDetail
    // object is enough.
    layers.Index()->Insert(new test::BoxObj({0, 300}, 10, ObjKind::kDetail));
    EXPECT_TRUE(design.HasViewObjects());
}

}  // namespace
