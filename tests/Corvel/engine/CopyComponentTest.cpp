// The component copy between library files, as CorvelCopyComponent runs it, on libraries the
// generator program writes (components with their patterns and symbols) and changed copies.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Corvel/Corvel.h"
#include "Pcb/objects/PadVia.h"
#include "Pcb/objects/Pattern.h"
#include "Sch/objects/Pin.h"
#include "Sch/objects/Symbol.h"
#include "bench/generators/LibraryRecords.h"
#include "cmn/files/FileObj.h"
#include "etc/Cmponent.h"
#include "etc/IsamFile.h"
#include "etc/LibFile.h"
#include "tests/Corvel/engine/EngineFixture.h"
#include "tests/support/AssertRecorder.h"

namespace {

namespace fs = std::filesystem;

// Copies components from one library file to another through CorvelCopyComponent and checks both
// the answered code and what the destination holds afterwards. One library is generated for the
// whole suite, and each test works on its own copy, a.lib, so a test may change its source freely;
// b.lib is absent until a helper or a copy makes it. A typical test puts the destination into a
// chosen state, notes its contents, copies and compares. Helpers open a library for one task and
// close it, so results are read back from the file, not from objects in memory.
constexpr const char* kName = "CMP00001";
constexpr const char* kPattern = "PAT00001";

// The generated library every test starts from.
fs::path GeneratedLibrary() {
    // The process id keeps test programs running side by side from sharing the file, while every
    // call within one process gives the same path.
    return fs::temp_directory_path() / ("corvel_source_" + std::to_string(::getpid()) + ".lib");
}

using Names = std::vector<std::string>;

// A missing file, one that does not open and a library without records of this kind all give an
// empty list, so callers cannot tell these apart.
Names NamesOf(const std::string& path, int32_t kind) {
    Names names;
    LibFile library;
    // The existence check short-circuits, so Open is not tried on a destination that no copy has
    // made yet.
    if (!fs::exists(path) || !library.Open(path.c_str(), LibFile::kRead)) {
        return names;
    }
    char name[64];
    // A result of zero or less ends the walk, whether it comes from the first call or a later one.
    for (int32_t n = library.FirstRecordName(kind, name, sizeof name); n > 0;
         n = library.NextRecordName(kind, name, sizeof name)) {
        names.emplace_back(name);
    }
    library.Close();
    return names;
}

// The comparison is exact, so PAT00001 and pat00001 count as two names here, although the copy
// itself accepts such a pair in a component's pattern name.
bool Holds(const std::string& path, int32_t kind, const std::string& name) {
    const Names names = NamesOf(path, kind);
    return std::find(names.begin(), names.end(), name) != names.end();
}

// Reads into a fresh object that the caller owns. Null means that the library did not open or the
// record was not read, so callers assert on it before use.
template <typename T>
std::unique_ptr<T> ReadEntry(const std::string& path, int32_t kind, const char* name) {
    auto object = std::make_unique<T>();
    LibFile library;
    const bool read = library.Open(path.c_str(), LibFile::kRead) &&
                      library.SeekRecord(kind, name, object.get());
    library.Close();
    return read ? std::move(object) : nullptr;
}

// Writes one record into the library, taking the object as it is in memory; the patterns and
// symbols a component names are not written with it.
bool StoreEntry(const std::string& path, int32_t kind, const char* name, MorvelObj& object) {
    LibFile library;
    const bool stored = library.Open(path.c_str(), LibFile::kReadWrite) &&
                        library.WriteRecord(kind, name, &object) && library.EndWrite();
    // Close stands first so that it also runs when the write failed, and a failing Close turns a
    // good write into a failed store.
    return library.Close() && stored;
}

// Copies a single record, so a test can place a component without its pattern and symbols. A
// newName stores the copy under another name, as PAT00001 is stored as pat00001 below.
bool CopyEntry(const std::string& from, const std::string& to, int32_t kind, const char* name,
               const char* newName = nullptr) {
    LibFile source;
    LibFile destination;
    const bool copied = source.Open(from.c_str(), LibFile::kRead) &&
                        destination.Open(to.c_str(), LibFile::kReadWrite) &&
                        source.CopyRecord(kind, name, destination, newName);
    source.Close();
    destination.Close();
    return copied;
}

// The first header fields of a stored component: whether it has the current layout.
class LayoutProbe : public MorvelObj {
public:
    // The probe is handed to SeekRecord in place of a component, so it carries the component kind.
    LayoutProbe() { SetKind(ObjKind::kComponent); }
    // Answers true for either layout, so a successful SeekRecord only says that the record was
    // found; the layout is told by the current field. The rest of the record stays unread.
    bool Read(FileObj* s) override {
        uint8_t skipped = 0;
        char marker[80] = {};
        // Three bytes are passed over before the marker string. Any read that fails ends the chain
        // and leaves current false, the same answer as a different marker.
        current = s->GetByte(&skipped) && s->GetByte(&skipped) && s->GetByte(&skipped) &&
                  s->GetString(marker, sizeof marker) >= 0 &&
                  std::string(marker) == Cmponent::kLayoutMarker;
        return true;
    }
    bool Write(FileObj*) override { return false; }
    bool current = false;
};

class CopyComponentTest : public corveltest::EngineTest {
protected:
    static void SetUpTestSuite() {
        fs::remove(GeneratedLibrary());
        // The count of three is what the symbol check divides by later, so the two must change
        // together.
        ASSERT_TRUE(corveltest::MakeLibrary(GeneratedLibrary(), 3));
    }
    static void TearDownTestSuite() { fs::remove(GeneratedLibrary()); }

    // The base set-up has to run first: it loads module_, which CorvelInit needs, and makes the
    // folder that Path builds on.
    void SetUp() override {
        EngineTest::SetUp();
        ASSERT_NE(CorvelInit(module_.get()), 0);
        // The engine installed the viewers' handler; a report no test expects fails it.
        test::InstallUnexpectedAssertionHandler();
        source = Path("a.lib");
        destination = Path("b.lib");
        // Only the source is put in place. The destination stays absent, so a first copy also has
        // to create the library.
        fs::copy_file(GeneratedLibrary(), source);
    }

    // The paths are read at each call, so a test can point source at another file before copying.
    // Zero is success; other values tell the reason for a refusal.
    short Copy(const std::string& name) {
        return CorvelCopyComponent(AString(name), AString(source), AString(destination));
    }

    // Names of every kind, the destination's state for "left as it was".
    std::vector<Names> Contents(const std::string& path) const {
        // Only names are compared, so a record rewritten under the same name goes unnoticed. Tests
        // that care about its content read the entry back as well.
        return {NamesOf(path, LibFile::kComponent), NamesOf(path, LibFile::kPattern),
                NamesOf(path, LibFile::kSymbol)};
    }

    // Each call reads the file anew, so changing the returned object leaves the stored component
    // alone until it is written back with StoreEntry.
    std::unique_ptr<Cmponent> SourceComponent() {
        return ReadEntry<Cmponent>(source, LibFile::kComponent, kName);
    }

    // The destination holds the component as changed, and its pattern and symbols.
    void PlaceChanged(const std::function<void(Cmponent&)>& change) {
        // The ordinary copy brings the pattern and symbols; afterwards only the component record
        // is overwritten. A failing assertion leaves this function alone, and the calling test
        // goes on.
        ASSERT_EQ(Copy(kName), 0);
        auto component = SourceComponent();
        ASSERT_NE(component, nullptr);
        change(*component);
        ASSERT_TRUE(StoreEntry(destination, LibFile::kComponent, kName, *component));
    }

public:
    // These are public because the change functions in the case table reach them through a
    // CopyComponentTest reference, which protected access would not allow from a class derived by
    // TEST_F.
    std::string source;
    std::string destination;
};

TEST_F(CopyComponentTest, ComponentArrivesWithItsPatternAndSymbols) {
    ASSERT_EQ(Copy(kName), 0);
    EXPECT_EQ(NamesOf(destination, LibFile::kComponent), Names{kName});
    EXPECT_EQ(NamesOf(destination, LibFile::kPattern), Names{kPattern});
    const Names symbols = NamesOf(destination, LibFile::kSymbol);
    ASSERT_FALSE(symbols.empty());
    for (const std::string& symbol : symbols) {
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test: a name with SYM00001 further in would give another position or npos.
        EXPECT_EQ(symbol.rfind("SYM00001", 0), 0u) << symbol;
    }
    auto copied = ReadEntry<Cmponent>(destination, LibFile::kComponent, kName);
    ASSERT_NE(copied, nullptr);
    EXPECT_TRUE(copied->IsSameAs(SourceComponent().get()));
    EXPECT_EQ(copied->GetAttachedPatternNameString(), kPattern);

    // Found equal the second time: nothing changes.
    const auto before = Contents(destination);
    EXPECT_EQ(Copy(kName), 0);
    EXPECT_EQ(Contents(destination), before);
    LibFile check;
    ASSERT_TRUE(check.Open(destination.c_str(), LibFile::kRead));
    // The control block belongs to the open library, so the index check has to come before Close.
    EXPECT_EQ(IsamCheck(check.GetControlBlock()).result, 0);
    check.Close();
}

TEST_F(CopyComponentTest, AnEqualComponentIsKeptAndOnlyMissingSymbolsArrive) {
    // The component goes in alone, so the copy finds it equal and still has to bring the pattern
    // and symbols.
    ASSERT_TRUE(CopyEntry(source, destination, LibFile::kComponent, kName));
    EXPECT_EQ(Copy(kName), 0);
    EXPECT_EQ(NamesOf(destination, LibFile::kPattern), Names{kPattern});
    // The source holds three generated components and only one is copied, so a source with nine
    // symbols must give three here.
    EXPECT_EQ(NamesOf(destination, LibFile::kSymbol).size(),
              NamesOf(source, LibFile::kSymbol).size() / 3);
}

TEST_F(CopyComponentTest, SymbolsAlreadyThereAreComparedNotReplaced) {
    auto component = SourceComponent();
    char name[32] = {};
    // The name is taken from the component itself, so the symbol stored below is sure to collide
    // with one the copy wants to bring.
    component->GetPartText(1, 0, name, sizeof name);
    // The destination's symbol of that name has a pin, the source's none.
    Symbol symbol;
    ASSERT_TRUE(symbol.SetSymbolName(name));
    auto* pin = new Pin(Pin::kDefaultLength, 0, 0, 0, 0, 1, 1);
    ASSERT_TRUE(symbol.AddPin(pin));
    ASSERT_TRUE(StoreEntry(destination, LibFile::kSymbol, name, symbol));
    const auto before = Contents(destination);
    EXPECT_EQ(Copy(kName), 32);
    EXPECT_EQ(Contents(destination), before) << "a failed copy leaves the destination as it was";
    auto kept = ReadEntry<Symbol>(destination, LibFile::kSymbol, name);
    ASSERT_NE(kept, nullptr);
    // Equal name lists cannot show whether the symbol was replaced. One pin means that the
    // destination's own symbol is still there; the source's would give none.
    EXPECT_EQ(kept->Pins().size(), 1u);
}

// Each case changes one thing in the destination's component and expects the code for that
// difference. The first case is the exception: a pattern name that differs only in case is
// accepted with 0.
TEST_F(CopyComponentTest, ChangedDestinationComponentsAreRefused) {
    struct Case {
        const char* what;
        std::function<void(Cmponent&, CopyComponentTest&)> change;
        short code;
    };
    const Case cases[] = {
        {"pattern name differs only in case",
         [](Cmponent& c, CopyComponentTest& t) {
             ASSERT_TRUE(c.SetAttachedPatternName("pat00001"));
             // The pattern is also stored under the lower-case spelling, so the changed
             // component's reference has a record of exactly that name. No helper holds the
             // destination open at this point.
             ASSERT_TRUE(CopyEntry(t.source, t.destination, LibFile::kPattern, kPattern,
                                   "pat00001"));
         },
         0},
        {"another pattern name",
         [](Cmponent& c, CopyComponentTest&) { ASSERT_TRUE(c.SetAttachedPatternName("PAT00002")); },
         29},
        {"another definition",
         [](Cmponent& c, CopyComponentTest&) { c.SetHomogeneous(!c.IsHomogeneous()); }, 25},
        {"another pad map",
         [](Cmponent& c, CopyComponentTest&) {
             ASSERT_GE(c.GetPinCount(), 2);
             // Moves pad 0 to a pin it does not have now: pin 0 becomes 1, and any other pin
             // becomes 0. The check for two pins above keeps both numbers in range.
             c.SetPinOfPad(0, c.GetPinOfPad(0) == 0 ? 1 : 0);
         },
         28},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Removing the file keeps one case's records from deciding the next one's result.
        fs::remove(destination);
        PlaceChanged([&](Cmponent& component) { c.change(component, *this); });
        // Taken after the change, so the comparison covers the tested copy and not the
        // preparation.
        const auto before = Contents(destination);
        EXPECT_EQ(Copy(kName), c.code);
        EXPECT_EQ(Contents(destination), before);
    }
}

TEST_F(CopyComponentTest, SourceWithoutADeMorganSymbolNameIsRefusedWhenTheDestinationHoldsIt) {
    // The full copy comes first, because the refusal under test needs the component in the
    // destination before the source loses the name.
    ASSERT_EQ(Copy(kName), 0);
    auto component = SourceComponent();
    ASSERT_TRUE(component->SetPartText("", 1, 2));
    ASSERT_TRUE(StoreEntry(source, LibFile::kComponent, kName, *component));
    EXPECT_EQ(Copy(kName), 18);
}

TEST_F(CopyComponentTest, DestinationPatternWithTooFewPadsIsNotReplaced) {
    // The pattern of the component's name with its pads taken off but one.
    auto pattern = ReadEntry<Pattern>(source, LibFile::kPattern, kPattern);
    ASSERT_NE(pattern, nullptr);
    ASSERT_GE(pattern->GetPadCount(), 2);
    // Pads are taken from the end, so the remaining indexes do not move. Each is detached before
    // it is deleted, which keeps the pattern from holding a freed pad.
    while (pattern->GetPadCount() > 1) {
        PadVia* pad = pattern->GetPadAt(pattern->GetPadCount() - 1);
        ASSERT_TRUE(pattern->RemoveChild(pad));
        delete pad;
    }
    ASSERT_TRUE(StoreEntry(destination, LibFile::kPattern, kPattern, *pattern));
    pattern->FreeStyleRefs();
    // A first copy and a copy beside an equal component both refuse it.
    const auto before = Contents(destination);
    EXPECT_EQ(Copy(kName), 26);
    EXPECT_EQ(Contents(destination), before);
    ASSERT_TRUE(CopyEntry(source, destination, LibFile::kComponent, kName));
    EXPECT_EQ(Copy(kName), 26);
    auto kept = ReadEntry<Pattern>(destination, LibFile::kPattern, kPattern);
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->GetPadCount(), 1);
    kept->FreeStyleRefs();
}

TEST_F(CopyComponentTest, MissingComponentsAndBadSourcesAnswerSix) {
    EXPECT_EQ(Copy("NOSUCH"), 6);
    // Three empty lists stand for no components, patterns or symbols, and also for a destination
    // that was never created.
    EXPECT_TRUE(Contents(destination) == std::vector<Names>(3)) << "the destination gets no record";
    {
        // The recorder takes the report this copy is expected to raise, which the handler from
        // SetUp would turn into a failure.
        test::AssertRecorder recorder;
        source = Path("not-a-library.lib");
        std::FILE* file = std::fopen(source.c_str(), "wb");
        std::fputs("no library", file);
        std::fclose(file);
        EXPECT_EQ(Copy(kName), 6);
        EXPECT_TRUE(recorder.Raised("Corvel/CopyComponentProcess"));
    }
    EXPECT_TRUE(Contents(destination) == std::vector<Names>(3));
}

TEST_F(CopyComponentTest, DamagedDestinationIsRefusedAndLeftAsItWas) {
    const std::string bytes(3000, '\x5a');
    std::FILE* file = std::fopen(destination.c_str(), "wb");
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::fclose(file);
    test::AssertRecorder recorder;
    EXPECT_EQ(Copy(kName), 33);
    std::ifstream in(destination, std::ios::binary);
    // The bytes are compared whole, because name lists would be empty before and after for a file
    // that does not open as a library.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()),
              bytes);
}

TEST_F(CopyComponentTest, NameOf32CharactersCopiesNothingInsteadOfItsPrefix) {
    const std::string prefix(31, 'A');
    // The stored name is the first 31 characters of the one asked for. A copy that cut the
    // 32-character name short would find this component and answer 0 instead of 6.
    ASSERT_TRUE(StoreEntry(source, LibFile::kComponent, prefix.c_str(), *SourceComponent()));
    test::AssertRecorder recorder;
    EXPECT_EQ(Copy(prefix + "B"), 6);
    EXPECT_TRUE(recorder.Raised("Corvel/CorvelMain"));
    EXPECT_TRUE(Contents(destination) == std::vector<Names>(3));
}

TEST_F(CopyComponentTest, EmptyArgumentsAreReportedAndTheCallGoesOn) {
    test::AssertRecorder recorder;
    EXPECT_EQ(CorvelCopyComponent(AString(), AString(source), AString(destination)), 6);
    EXPECT_TRUE(recorder.Raised("Corvel/CorvelMain"));
    // Without clearing, the first call's report would satisfy the check after the second call.
    recorder.Clear();
    EXPECT_NE(CorvelCopyComponent(AString(kName), AString(source), AString()), 0);
    EXPECT_TRUE(recorder.Raised("Corvel/CorvelMain"));
}

TEST_F(CopyComponentTest, OlderLayoutComponentArrivesInTheCurrentLayout) {
    auto current = SourceComponent();
    librecords::OlderComponent older;
    older.name = "OLD00001";
    // The pattern and the symbol names below come from records the source already holds, so the
    // copy can find everything the older component refers to.
    older.patternName = kPattern;
    older.viewFlags = 7;
    char text[32] = {};
    for (int32_t view = 0; view < 3; ++view) {
        current->GetPartText(1, view, text, sizeof text);
        older.symbolNames.emplace_back(text);
    }
    for (int32_t i = 0; i < current->GetPinCount(); ++i) {
        // A pin without a designator is written with an empty one, and pins are numbered from 1,
        // so index 0 becomes 1.
        const CmpPin* pin = current->GetPin(i);
        older.pins.push_back({pin->GetDesignator() != nullptr ? pin->GetDesignator() : "",
                              "", 1, static_cast<int16_t>(i + 1), 0});
    }
    ASSERT_TRUE(StoreEntry(source, LibFile::kComponent, older.name.c_str(), older));
    LayoutProbe stored;
    {
        LibFile library;
        ASSERT_TRUE(library.Open(source.c_str(), LibFile::kRead));
        ASSERT_TRUE(library.SeekRecord(LibFile::kComponent, older.name.c_str(), &stored));
        library.Close();
    }
    // Confirms that the source record really has the older layout; otherwise the check after the
    // copy would hold even if nothing had been converted.
    ASSERT_FALSE(stored.current);

    ASSERT_EQ(Copy(older.name), 0);
    LayoutProbe copied;
    LibFile library;
    ASSERT_TRUE(library.Open(destination.c_str(), LibFile::kRead));
    ASSERT_TRUE(library.SeekRecord(LibFile::kComponent, older.name.c_str(), &copied));
    // Closed before the helpers below open the same file themselves.
    library.Close();
    EXPECT_TRUE(copied.current);
    EXPECT_TRUE(Holds(destination, LibFile::kPattern, kPattern));
    auto arrived = ReadEntry<Cmponent>(destination, LibFile::kComponent, older.name.c_str());
    ASSERT_NE(arrived, nullptr);
    EXPECT_EQ(arrived->GetAttachedPatternNameString(), kPattern);
}

TEST_F(CopyComponentTest, ComponentsWithoutPatternsCopyAndCompareEqual) {
    auto component = SourceComponent();
    // Dropping the pad map also empties the attached pattern name, which the next line confirms
    // before the component is stored.
    component->SetPadPinMap(nullptr, 0);
    ASSERT_TRUE(component->GetAttachedPatternNameString().empty());
    ASSERT_TRUE(StoreEntry(source, LibFile::kComponent, kName, *component));
    EXPECT_EQ(Copy(kName), 0);
    EXPECT_TRUE(NamesOf(destination, LibFile::kPattern).empty());
    // The second copy finds the component in the destination, so two components without a pattern
    // must compare equal.
    EXPECT_EQ(Copy(kName), 0);
}

}  // namespace
