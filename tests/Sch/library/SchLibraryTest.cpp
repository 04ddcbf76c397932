// Components and symbols loaded from library files our own writer made, the composed error of
// each refusal, the symbol page's view of the open libraries, and the sheets, file series and
// workspace that imports of older schematic files ask for.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "Sch/library/SchImportSheets.h"
#include "Sch/library/SchLibLoad.h"
#include "Sch/library/SchLibraryPageMakers.h"
#include "Sch/nets/SchNtMgr.h"
#include "Sch/objects/CmpInst.h"
#include "Sch/objects/Pin.h"
#include "Sch/objects/Symbol.h"
#include "Sch/sheets/Sheet.h"
#include "cmn/attributes/Attr.h"
#include "cmn/attributes/AttrMgr.h"
#include "cmn/attributes/AttrReg.h"
#include "cmn/shell/LibraryTable.h"
#include "cmn/shell/WinUtil.h"
#include "cmn/util/MorvelLibUnits.h"
#include "etc/CmpPin.h"
#include "etc/LibFile.h"
#include "etc/LibraryFiles.h"
#include "tests/Sch/fixtures/SchDesignFixture.h"
#include "tests/support/AssertRecorder.h"
#include "tests/support/ScopedCurrentContext.h"
#include "tests/support/ScriptedMessageBoxes.h"
#include "tests/support/SchSheetBuilder.h"

namespace {

namespace fs = std::filesystem;

// The process number keeps test programs that run side by side out of each other's files. Whatever
// an earlier run left under the same name is removed first, so the folder starts empty.
fs::path TempFolder(const char* name) {
    const fs::path folder =
        fs::temp_directory_path() / (std::string(name) + "-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    return folder;
}

// A one-part library component whose pins carry symbol pin numbers 1 to the count.
void AddPins(Cmponent& part, int32_t count) {
    for (int32_t n = 1; n <= count; ++n) {
        auto* pin = new CmpPin();
        // Designator and symbol pin number are the same here: pin 2 is "2" in both. The symbol
        // tests depend on the numbers 1 to count being present.
        pin->SetDesignator(std::to_string(n).c_str());
        pin->SetPartNumber(1);
        pin->SetSymbolPinNumber(n);
        part.AddPin(pin);
    }
}

class SchLibrary : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(s.created);
        ClearAttributeRegistry();
        InitAttributeRegistry();
        // The library table and the attribute registry are shared by the whole program. Starting
        // from an empty table is what gives a.lib index 0 and b.lib index 1, and the tests use
        // those indexes.
        LibraryTable::CloseAll();
        folder_ = TempFolder("schlib");
        // a.lib: the resistor RES with its symbol, a three-pin PART with a three-pin symbol,
        // and symbols whose pins the components lack or that skip a number.
        Library("a.lib", [](LibFile& lib) {
            Cmponent res;
            res.SetName("RES");
            AddPins(res, 2);
            // Set on the component alone. The symbol test later finds TOL on the loaded symbol,
            // which shows that the value came over from the component.
            auto* tolerance = new Attr();
            tolerance->SetName("TOL");
            tolerance->SetValue("5%");
            res.MakeAttrMgr()->Add(tolerance);
            Cmponent part;
            part.SetName("PART");
            AddPins(part, 3);
            // The chain stops at the first record that can't be stored, and the false result fails
            // the assertion in Library.
            return Store(lib, LibFile::kComponent, "RES", res) &&
                   Store(lib, LibFile::kComponent, "PART", part) &&
                   StoreSymbol(lib, "RESSYM", {1, 2}) && StoreSymbol(lib, "RES3", {1, 2, 3}) &&
                   StoreSymbol(lib, "GAP", {1, 3}) && StoreSymbol(lib, "PART3", {1, 2, 3});
        });
        Library("b.lib", [](LibFile& lib) {
            Cmponent cap;
            cap.SetName("CAP");
            AddPins(cap, 2);
            return Store(lib, LibFile::kComponent, "CAP", cap);
        });
    }
    void TearDown() override {
        // The open library files are closed before their folder is deleted.
        LibraryTable::CloseAll();
        ClearAttributeRegistry();
        fs::remove_all(folder_);
    }

    // Creates the file, lets the caller fill it while it is still held here, then moves it into
    // the table, which owns it from then on. The assertions end this helper only, not the SetUp
    // that called it.
    template <class Fill>
    void Library(const char* name, Fill fill) {
        const std::string path = (folder_ / name).string();
        std::unique_ptr<LibFile> lib = OpenLibraryFile(path);
        ASSERT_NE(lib, nullptr);
        ASSERT_TRUE(fill(*lib));
        ASSERT_TRUE(LibraryTable::Add(path, std::move(lib)));
    }
    static bool Store(LibFile& lib, int32_t kind, const char* name, MorvelObj& object) {
        // Each record is finished with its own EndWrite, which is not reached when the write
        // itself fails.
        return lib.WriteRecord(kind, name, &object) && lib.EndWrite();
    }
    static bool StoreSymbol(LibFile& lib, const char* name, std::vector<int32_t> numbers) {
        Symbol symbol;
        symbol.SetSymbolName(name);
        int32_t y = 0;
        for (const int32_t n : numbers) {
            // The position grows before it is used, so the pins sit at 254000, 508000 and so on,
            // 100 mil apart. The number comes from the list, which is how {1, 3} makes a symbol
            // with a gap.
            symbol.AddPin(new Pin(Pin::kDefaultLength, AppPoint(0, y += 254000), 1800, n, 0, 0, 0,
                                  0, 1, 1, nullptr, nullptr));
        }
        return Store(lib, LibFile::kSymbol, name, symbol);
    }

    std::unique_ptr<CmpInst> Load(const char* name, const char* library = "",
                                  bool check = false) {
        std::unique_ptr<CmpInst> out;
        const bool loaded = SchLibLoadComponent(name, library, "R9", out, check);
        // The answer and the output must agree on every load: a component on success, null on
        // failure. Each test that loads through this helper checks the rule in passing.
        EXPECT_EQ(loaded, out != nullptr);
        return out;
    }
    std::unique_ptr<Symbol> LoadSymbol(const char* name, const CmpInst& component,
                                       bool check = false) {
        std::unique_ptr<Symbol> out;
        // Asks for part 1 from any open library. The first flag would show a message box on
        // failure and stays false here; the second turns on the comparison with the design.
        const bool loaded = SchLibLoadSymbol(name, 1, "", component, out, false, check);
        EXPECT_EQ(loaded, out != nullptr);
        return out;
    }
    // The head of the name, then the reason.
    static std::string Composed(uint32_t head, const char* name, uint32_t reason,
                                const std::string& argument = "") {
        std::string text = LoadResString(head);
        // The head text must contain "%s", since replacing at a position that was not found would
        // throw. The "%d" of the reason is optional.
        text.replace(text.find("%s"), 2, name);
        std::string because = LoadResString(reason);
        if (const size_t at = because.find("%d"); at != std::string::npos) {
            because.replace(at, 2, argument);
        }
        // The cut applies to the joined text, not to its halves. For RES3 the symbol name goes
        // into the head, the pin number 3 into the reason, and then the whole is limited.
        return (text + because).substr(0, kSchLibMaxErrorText);
    }

    test::NewSchematic s;
    SchNetMgr& Nets() { return *s.design->GetSchNetMgr(); }

private:
    fs::path folder_;
};

TEST_F(SchLibrary, AComponentLoadsOnlyFromTheLibraryNamed) {
    std::unique_ptr<CmpInst> res = Load("RES");
    ASSERT_NE(res, nullptr);
    EXPECT_EQ(res->GetNameString(), "R9");
    EXPECT_EQ(res->GetOriginalNameString(), "RES");
    EXPECT_EQ(res->GetLongNameString(), "a.lib");
    // Loading does not add the component to the design, so the id it was given is still the next
    // free one.
    EXPECT_EQ(res->GetIndex(), Nets().FindFreeComponentId());
    EXPECT_EQ(SchLibGetLastErrorCode(), 0);

    // The file name or the whole path names a library, in either case.
    EXPECT_NE(Load("CAP", "B.LIB"), nullptr);
    EXPECT_EQ(Load("CAP")->GetLongNameString(), "b.lib");
    // The table's own entry is the full path, so this names a.lib by path where the call above
    // used only a file name.
    EXPECT_NE(Load("RES", LibraryTable::At(0).c_str()), nullptr);

    // Only in a.lib: not loaded from b.lib, nor from a library that is not open.
    for (const char* library : {"b.lib", "c.lib"}) {
        // A library that is open but lacks RES and one that is not open at all give the same code
        // and text, so a caller can't tell them apart.
        EXPECT_EQ(Load("RES", library), nullptr) << library;
        EXPECT_EQ(SchLibGetLastErrorCode(), 5061);
        EXPECT_EQ(SchLibCopyLastErrorText(), Composed(5062, "RES", 5061));
    }
    EXPECT_NE(Load("RES"), nullptr);
    EXPECT_EQ(SchLibGetLastErrorCode(), 0) << "a load clears the last error";
    EXPECT_EQ(SchLibCopyLastErrorText(), "");
}

TEST_F(SchLibrary, AnotherVersionInTheDesignFailsWithItsDifferenceAndChangesNothing) {
    std::unique_ptr<CmpInst> placed = Load("RES");
    ASSERT_NE(placed, nullptr);
    // This one flag makes the design's component differ from the one in the library, which is
    // enough for the check to refuse the load.
    placed->SetHomogeneous(false);
    ASSERT_TRUE(Nets().AddComponent(placed.get(), false, false, nullptr, false));
    // Ownership is given up only after the add has succeeded. Had the assertion above failed, the
    // pointer would still free the component.
    CmpInst* inDesign = placed.release();
    const int32_t count = Nets().CountComponents();

    EXPECT_EQ(Load("RES", "", true), nullptr);
    EXPECT_EQ(SchLibGetLastErrorCode(), 5802);
    EXPECT_EQ(SchLibCopyLastErrorText(), Composed(5062, "RES", 5802));
    EXPECT_EQ(Nets().CountComponents(), count);
    // The flag set above is still false, so the refused load did not overwrite the design's
    // component with the library's.
    EXPECT_FALSE(inDesign->IsHomogeneous());
    // Without the check, or for a component the design does not hold yet, it loads.
    EXPECT_NE(Load("RES"), nullptr);
    // CAP passes with the check on because the design holds nothing to compare it with.
    EXPECT_NE(Load("CAP", "", true), nullptr);
}

TEST_F(SchLibrary, ASymbolTakesTheComponentsIdAndAttributesAndMustMatchItsPins) {
    std::unique_ptr<CmpInst> res = Load("RES");
    ASSERT_NE(res, nullptr);
    std::unique_ptr<Symbol> symbol = LoadSymbol("RESSYM", *res);
    ASSERT_NE(symbol, nullptr);
    // The symbol is tied to its component through this id, which is taken from the component
    // passed in and not from the library record.
    EXPECT_EQ(symbol->GetComponentId(), res->GetIndex());
    EXPECT_EQ(symbol->GetSymbolNameString(), "RESSYM");
    EXPECT_EQ(symbol->GetPartNumber(), 1);
    const Attr* tolerance = symbol->FindAttributeByName("TOL");
    ASSERT_NE(tolerance, nullptr);
    EXPECT_EQ(tolerance->GetValue(), "5%");

    struct Case {
        const char* symbol;
        int32_t code;
        uint32_t reason;
        const char* argument;
    };
    // The resistor has pins 1 and 2. RES3 asks for a third, and GAP has the right number of pins
    // but numbers them 1 and 3. In each row the code is also the id of the reason text.
    const Case cases[] = {
        {"RES3", 5643, 5643, "3"},  // the resistor has no pin 3
        {"GAP", 5115, 5115, ""},    // pin numbers must run 1 to the count
        {"NONE", 5527, 5527, ""},   // no open library holds it
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LoadSymbol(c.symbol, *res), nullptr) << c.symbol;
        EXPECT_EQ(SchLibGetLastErrorCode(), c.code) << c.symbol;
        EXPECT_EQ(SchLibCopyLastErrorText(), Composed(5526, c.symbol, c.reason, c.argument));
    }

    // Asked to, the failure is shown with its code.
    test::ScriptedMessageBoxes boxes;
    std::unique_ptr<Symbol> out;
    EXPECT_FALSE(SchLibLoadSymbol("RES3", 1, "", *res, out, true, false));
    ASSERT_EQ(boxes.Count(), 1u);
    // Searched for, not compared as a whole, because the box adds the code to the composed text.
    EXPECT_NE(boxes.Last().text.find(SchLibCopyLastErrorText()), std::string::npos);
}

TEST_F(SchLibrary, ASymbolWithOtherPinsThanTheDesignsOwnOfThatComponentIsRefused) {
    // The design's PART (a resistor of the builder) is placed with two pins.
    test::SchSheetBuilder b;
    ASSERT_NE(b.Resistor("R1", test::SchSheetBuilder::Mil(1000, 1000)), nullptr);
    // Loaded without the check, so that it is the symbol load below that meets the difference.
    std::unique_ptr<CmpInst> part = Load("PART");
    ASSERT_NE(part, nullptr);
    EXPECT_EQ(LoadSymbol("PART3", *part, true), nullptr);
    EXPECT_EQ(SchLibGetLastErrorCode(), 5816);
    EXPECT_EQ(SchLibCopyLastErrorText(), Composed(5526, "PART3", 5816));
    // With the check off the design is not consulted. PART3 has the three pins of the library's
    // PART, so it loads.
    EXPECT_NE(LoadSymbol("PART3", *part, false), nullptr);
}

TEST_F(SchLibrary, TheSymbolPageListsAndLoadsTheOpenLibraries) {
    SchLibraryPageMakers makers;
    std::vector<std::string> names;
    makers.ListOpenLibraries(names);
    EXPECT_EQ(names, (std::vector<std::string>{"a.lib", "b.lib"}));
    // Despite the method's name, the list holds the components: the stored symbols such as RESSYM
    // do not appear. RES was stored first but PART is listed first.
    makers.ListLibrarySymbolNames(0, names);
    EXPECT_EQ(names, (std::vector<std::string>{"PART", "RES"}));
    // With two libraries open, index 7 is out of range. The list passed in must come back empty
    // and not keep the names from the call before.
    makers.ListLibrarySymbolNames(7, names);
    EXPECT_TRUE(names.empty());

    std::unique_ptr<CmpInst> out;
    uint32_t error = 0;
    EXPECT_TRUE(makers.LoadLibraryComponent(0, "RES", out, error));
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(out->GetOriginalNameString(), "RES");
    EXPECT_FALSE(makers.LoadLibraryComponent(1, "RES", out, error));
    EXPECT_EQ(error, 5061u);
    // An index without a library gives its own message, apart from the 5061 for a library that
    // lacks the component.
    EXPECT_FALSE(makers.LoadLibraryComponent(7, "RES", out, error));
    EXPECT_EQ(error, SchPageMakers::kNoLibraryMessage);

    // The library used last is the current design's own; none without a design.
    makers.SetMostRecentLibrary(1, true);
    EXPECT_EQ(SchLibraryPageMakers::MostRecentLibrary(), 1);
    {
        // The new schematic is the current design until this block ends. It starts at -1, so the
        // choice made above did not carry over.
        test::NewSchematic other;
        ASSERT_TRUE(other.created);
        EXPECT_EQ(SchLibraryPageMakers::MostRecentLibrary(), -1);
        makers.SetMostRecentLibrary(0, false);
        EXPECT_EQ(SchLibraryPageMakers::MostRecentLibrary(), 0);
        // The flag passed as false above leaves the design's change mark alone, although the
        // choice itself was stored.
        EXPECT_FALSE(other.design->libraryChoiceChanged);
    }
    // The first design is current again and still has its own choice, 1, untouched by the 0 set in
    // the other one.
    EXPECT_EQ(SchLibraryPageMakers::MostRecentLibrary(), 1);
    EXPECT_TRUE(CurrentSchDesign()->libraryChoiceChanged);
}

// A component needs the id its design's net manager gives: with no design to give one the
// load fails instead of making a component of id 0.
TEST_F(SchLibrary, AComponentLoadedWithoutADesignIsRefused) {
    test::AssertRecorder asserts;
    // Clears the current context for the rest of the test. The library table is not part of it, so
    // RES can still be found and only the missing design stops the load.
    test::ScopedCurrentContext none(nullptr, nullptr, nullptr);
    std::unique_ptr<CmpInst> out;
    EXPECT_FALSE(SchLibLoadComponent("RES", "", "R9", out, false));
    EXPECT_EQ(out, nullptr);
    EXPECT_EQ(SchLibGetLastErrorCode(), static_cast<int32_t>(kSchLibCreateFailed));
    EXPECT_TRUE(asserts.Raised("Sch/SchLib"));
}

// --- the import helpers ---

class SchImport : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(s.created); }
    void TearDown() override { fs::remove_all(folder); }
    // Creates the file with a single line break in it. The folder must already exist.
    void Touch(const fs::path& path) { std::ofstream(path).put('\n'); }
    std::vector<std::string> Names(const std::vector<std::string>& paths) {
        std::vector<std::string> names;
        for (const std::string& path : paths) {
            names.push_back(fs::path(path).filename().string());
        }
        return names;
    }

    test::NewSchematic s;
    fs::path folder = TempFolder("schseries");
};

TEST_F(SchImport, ASheetPerImportedFileIsNamedByItsExtensionsNumber) {
    const std::string prefix = LoadResString(kImportSheetNamePrefix);
    // The design starts with sheet 1, so the import becomes sheet 2, while its name takes the 3
    // from "S03" without the leading zero. The file itself is not needed: nothing exists at these
    // paths.
    ASSERT_TRUE(AddImportSheet("/old/design.S03"));
    Sheet* sheet = s.Sheets().GetCurrentSheet();
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->GetNumber(), 2);
    EXPECT_EQ(sheet->GetNameString(), prefix + "3");
    // Without digits in the extension, the sheet's own number.
    ASSERT_TRUE(AddImportSheet("/old/design"));
    // This is sheet 3, named by its own number. It ends up with the same name as the sheet from
    // "S03", so import names are not unique.
    EXPECT_EQ(s.Sheets().GetCurrentSheet()->GetNameString(), prefix + "3");
    // The digits in the folder name must not count. The extension has none, so the sheet's own
    // number 4 is used.
    ASSERT_TRUE(AddImportSheet("/old/v1.2/design.SCH"));
    EXPECT_EQ(s.Sheets().GetCurrentSheet()->GetNameString(), prefix + "4");
}

TEST_F(SchImport, ASeriesIsListedFromItsFolderWithOnlyTheTwoDigitsFree) {
    // Wildcard characters in the folder's name match nothing else: the series is listed from
    // the folder itself, never from a sibling a pattern would take in.
    const fs::path series = folder / "set[1]*";
    const fs::path sibling = folder / "set1x";
    fs::create_directories(series);
    fs::create_directories(sibling);
    // Three of these belong to the series. The others each break one condition: a second character
    // that is no digit, another base name, another letter, and a longer base name.
    for (const char* name : {"d.S02", "d.s03", "d.S01", "d.S1x", "e.S04", "d.T05", "dd.S06"}) {
        Touch(series / name);
    }
    Touch(sibling / "d.S07");
    const std::string given = (series / "d.S02").string();

    // The answers are used up in this order, one for each of the three FindSeriesFiles calls
    // below.
    test::ScriptedMessageBoxes boxes{plat::MessageAnswer::Yes, plat::MessageAnswer::No,
                                     plat::MessageAnswer::Cancel};
    bool cancelled = false;
    // The series letter is passed in lower case while the given file has a capital. The result
    // mixes both cases and is ordered by number, not led by the given file.
    auto whole = FindSeriesFiles(given, 's', &cancelled, nullptr);
    ASSERT_TRUE(whole.has_value());
    EXPECT_EQ(Names(*whole), (std::vector<std::string>{"d.S01", "d.S02", "d.s03"}));
    EXPECT_EQ(boxes.Count(), 1u);
    // Answering No narrows the import to the file that was picked; it is not a cancellation.
    auto alone = FindSeriesFiles(given, 'S', &cancelled, nullptr);
    ASSERT_TRUE(alone.has_value());
    EXPECT_EQ(*alone, std::vector<std::string>{given});
    EXPECT_FALSE(cancelled);
    // Cancel gives no list at all and sets the flag, which a caller needs to tell it from a file
    // that does not exist.
    EXPECT_FALSE(FindSeriesFiles(given, 'S', &cancelled, nullptr).has_value());
    EXPECT_TRUE(cancelled);
}

TEST_F(SchImport, ALoneFileNeverAsks) {
    Touch(folder / "solo.S01");
    Touch(folder / "plain.sch");
    test::ScriptedMessageBoxes boxes;
    bool cancelled = false;
    // The first file matches the series pattern but has no companion, and the second has no number
    // in its extension. Either way the result is the path as given.
    for (const char* name : {"solo.S01", "plain.sch"}) {
        const std::string path = (folder / name).string();
        auto files = FindSeriesFiles(path, 'S', &cancelled, nullptr);
        ASSERT_TRUE(files.has_value()) << name;
        EXPECT_EQ(*files, std::vector<std::string>{path});
    }
    // A file that does not exist also gives no list, but the flag stays false, so the caller knows
    // the user did not decide this.
    EXPECT_FALSE(FindSeriesFiles((folder / "gone.S01").string(), 'S', &cancelled, nullptr));
    EXPECT_FALSE(FindSeriesFiles((folder / "gone.sch").string(), 'S', &cancelled, nullptr));
    EXPECT_EQ(boxes.Count(), 0u);
    EXPECT_FALSE(cancelled);
}

TEST_F(SchImport, TheWorkspaceGrowsOnlyWhenNeitherSideFits) {
    const AppRect before = s.Sheets().GetWorkspace();
    // Workspace corners are in units of 2540 to the mil, while EnsureWorkspace takes mils.
    const double widthMil = (before.right - before.left) / 2540.0;
    const double heightMil = (before.top - before.bottom) / 2540.0;
    // Higher than the workspace but narrower, so one side fits and nothing changes. The next call
    // has the sides the other way round, with a height that fits exactly.
    EXPECT_TRUE(EnsureWorkspace(widthMil - 10, heightMil + 1000));
    EXPECT_TRUE(EnsureWorkspace(widthMil + 1000, heightMil));
    const auto corners = [](const AppRect& r) {
        return std::vector<int32_t>{r.left, r.bottom, r.right, r.top};
    };
    EXPECT_EQ(corners(s.Sheets().GetWorkspace()), corners(before));
    // Now both sides are too large. The workspace takes exactly the size asked for, measured from
    // a corner at 0, 0.
    ASSERT_TRUE(EnsureWorkspace(widthMil + 1000, heightMil + 2000));
    EXPECT_EQ(corners(s.Sheets().GetWorkspace()),
              (std::vector<int32_t>{0, 0, MilsToUnits(widthMil + 1000),
                                    MilsToUnits(heightMil + 2000)}));
}

}  // namespace
