// Writing a schematic as a text design file: its sections in the file's order with every
// keyword from the format's table, one symbol definition for symbols that differ only in their
// turn, the same bytes from the same schematic, and a file that replaces its target only once
// it is complete.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "Sch/ascii/SchTextImport.h"
#include "Sch/ascii/SchTextWriter.h"
#include "Sch/document/SchDesign.h"
#include "Sch/nets/SchNtMgr.h"
#include "Sch/objects/CmpInst.h"
#include "Sch/objects/Pin.h"
#include "Sch/objects/Symbol.h"
#include "Sch/print/SchPrMgr.h"
#include "cmn/attributes/Attr.h"
#include "cmn/attributes/AttrReg.h"
#include "cmn/files/AsciiKeywords.h"
#include "cmn/files/TextDesignStream.h"
#include "cmn/netclasses/NetClass.h"
#include "cmn/netclasses/NetClassHooks.h"
#include "cmn/netclasses/NtClsMgr.h"
#include "cmn/nets/LayerRulesMgr.h"
#include "cmn/nets/Net.h"
#include "cmn/reports/ReportMgr.h"
#include "tests/Sch/fixtures/SchDesignFixture.h"
#include "tests/Sch/fixtures/ScopedSchEnvironment.h"
#include "tests/support/SchSheetBuilder.h"
#include "tests/support/ScopedTempConfig.h"

namespace {

using test::SchSheetBuilder;

AppPoint Mil(int32_t x, int32_t y) { return SchSheetBuilder::Mil(x, y); }

std::string Read(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Every construct a word of the table; the parentheses outside quoted texts balance.
void ExpectWellFormed(const std::string& text) {
    int32_t depth = 0;
    bool quoted = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (quoted) {
            if (c == '\\') {
                ++i;
            } else if (c == '"') {
                quoted = false;
            }
            continue;
        }
        if (c == '"') {
            quoted = true;
        } else if (c == '(') {
            const size_t end = text.find_first_of(" \n)", i);
            const std::string opener = text.substr(i, end - i);
            EXPECT_NE(FindTextKeyword(opener.c_str()), nullptr) << opener;
            ++depth;
        } else if (c == ')') {
            ASSERT_GT(depth, 0) << "at " << i;
            --depth;
        }
    }
    EXPECT_FALSE(quoted);
    EXPECT_EQ(depth, 0);
}

size_t Count(const std::string& text, const std::string& what) {
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) {
        ++n;
    }
    return n;
}

// A schematic of two resistors, the second turned a quarter and mirrored, a wire on a named
// net between them and a port of that net.
class SchTextWriterTest : public testing::Test {
protected:
    SchTextWriterTest() {
        ClearAttributeRegistry();
        InitAttributeRegistry();
        SchSheetBuilder b;
        b.Resistor("R1", Mil(1000, 1000));
        b.SetFiling(false);
        Symbol* turned = b.Resistor("R2", Mil(4000, 1000));
        const AppPoint origin = turned->GetOrigin();
        turned->Rotate(900, &origin, 0);
        turned->Flip(&origin, 0);
        b.SetFiling(true);
        b.File(turned);
        const int32_t net = SchSheetBuilder::NetId("SIG");
        b.WireFrom(Mil(2000, 1000), Mil(3000, 1000), 0, net);
        b.Port(net, 1, Mil(2500, 2000));
    }
    ~SchTextWriterTest() override { ClearAttributeRegistry(); }

    std::string Written() {
        TextDesignStream out;
        EXPECT_TRUE(WriteSchTextDesign(*s_.design, &out, "two.sch")) << out.Text();
        return out.Text();
    }

    // Reads the text into the design through the schematic's reader hooks, as a file opened is
    // read; fails unless the read ends clean, without an error.
    static testing::AssertionResult ReadInto(SchDesign& design, const std::string& text) {
        SchTextReaderSeams reader;
        int32_t errors = -1;
        const int32_t result = ImportSchTextFromMemory(
            design, text.data(), text.size(), std::make_unique<TextDesignStream>(), &errors);
        if (result != 0 || errors != 0) {
            return testing::AssertionFailure() << "read " << result << ", " << errors << " errors";
        }
        return testing::AssertionSuccess();
    }

    test::NewSchematic s_;
    test::ScopedSchEnvironment environment_;
};

TEST_F(SchTextWriterTest, TheSectionsComeInTheFilesOrderWithTheTablesKeywords) {
    const std::string text = Written();
    ExpectWellFormed(text);
    EXPECT_EQ(text.rfind("OMBRIX_ASCII \"two.sch\"\n", 0), 0u) << text.substr(0, 80);
    const size_t header = text.find("(ASCIIHEADER");
    const size_t library = text.find("(LIBRARY \"two.sch\"");
    const size_t netlist = text.find("(NETLIST \"two.sch\"");
    const size_t design = text.find("(SCHEMATICDESIGN \"two.sch\"");
    ASSERT_NE(design, std::string::npos) << text;
    EXPECT_LT(header, library);
    EXPECT_LT(library, netlist);
    EXPECT_LT(netlist, design);
    // A component definition per instance, and each instance naming its own.
    EXPECT_EQ(Count(text, "(COMPDEF "), 2u);
    EXPECT_NE(text.find("(COMPINST \"R2\" (COMPREF \"R2\")"), std::string::npos);
    EXPECT_NE(text.find("(ORIGINALNAME \"PART\")"), std::string::npos);
    EXPECT_NE(text.find("(NET \"SIG\""), std::string::npos);
    EXPECT_NE(text.find("(SHEETNUM 1)"), std::string::npos);
    EXPECT_EQ(Count(text, "(WIRE "), 1u);
    EXPECT_EQ(Count(text, "(PORT "), 1u);
    EXPECT_NE(text.find("(PROGRAMSTATE"), std::string::npos);
}

TEST_F(SchTextWriterTest, ATurnedSymbolDrawsTheDefinitionOfTheUnturnedOne) {
    const std::string text = Written();
    EXPECT_EQ(Count(text, "(SYMBOLDEF "), 1u) << text;
    EXPECT_EQ(Count(text, "(SYMBOLREF \"PART\")"), 2u);
    // The definition's pins lie on its x axis, pin 1 at its reference point.
    const std::string definition = text.substr(text.find("(SYMBOLDEF "),
                                               text.find("(COMPDEF ") - text.find("(SYMBOLDEF "));
    EXPECT_NE(definition.find("(REFPOINT (PT 0.0mil 0.0mil) )"), std::string::npos) << definition;
    EXPECT_EQ(Count(definition, "(PIN "), 2u);
    EXPECT_NE(definition.find("(PIN (PINNUM 1) (PT 0.0mil 0.0mil) (ROTATION 180.0)"),
              std::string::npos)
        << definition;
    EXPECT_NE(definition.find("(PIN (PINNUM 2) (PT 400.0mil 0.0mil)"), std::string::npos);
    // Of the attributes only the reference designator, which the placed symbols replace.
    EXPECT_EQ(Count(definition, "(ATTR "), 1u);
    EXPECT_NE(definition.find("(ATTR \"RefDes\" \"R"), std::string::npos);
    // Only the second carries its turn.
    EXPECT_NE(text.find("(SYMBOL (SYMBOLREF \"PART\") (REFDESREF \"R1\") (PARTNUM 1) "
                        "(PT 1300.0mil 1000.0mil) \n"),
              std::string::npos);
    EXPECT_NE(text.find("(SYMBOL (SYMBOLREF \"PART\") (REFDESREF \"R2\") (PARTNUM 1) "
                        "(PT 4300.0mil 1000.0mil) (ROTATION 90.0) (ISFLIPPED TRUE)"),
              std::string::npos);
}

// Each pin of a part read back stands where it stood, turned and mirrored as it was.
TEST_F(SchTextWriterTest, ATurnedAndMirroredPartReadsBackWithItsPinsInPlace) {
    struct PinPlace {
        AppPoint origin;
        AppPoint end;
        int32_t rotation;
        uint8_t flipped;
        bool operator==(const PinPlace&) const = default;
    };
    const auto places = [](SchDesign& design, const char* ref) {
        std::vector<PinPlace> out;
        CmpInst* component = design.GetSchNetMgr()->FindComponentByName(ref);
        const Symbol* symbol = component != nullptr ? component->FirstSymbol() : nullptr;
        if (symbol != nullptr) {
            for (const Pin* pin : symbol->Pins()) {
                out.push_back({pin->GetOrigin(), pin->GetEndPoint(), pin->GetRotation(),
                               pin->GetFlipped()});
            }
        }
        return out;
    };
    const std::string text = Written();
    const std::vector<PinPlace> before = places(*s_.design, "R2");
    ASSERT_EQ(before.size(), 2u);
    test::NewSchematic read;
    ASSERT_TRUE(read.created);
    ASSERT_TRUE(ReadInto(*read.design, text));
    EXPECT_TRUE(places(*read.design, "R2") == before);
    EXPECT_TRUE(places(*read.design, "R1") == places(*s_.design, "R1"));
}

TEST_F(SchTextWriterTest, TheSheetsMarkedForPrintingReadBackAsTheOnlyOnesMarked) {
    ASSERT_TRUE(s_.Sheets().AddSheet(test::NewSheet(2, "Two", *s_.design)));
    ASSERT_TRUE(s_.Sheets().AddSheet(test::NewSheet(3, "Three", *s_.design)));
    s_.design->printMgr->SetAllSheetFlags(0);
    s_.design->printMgr->SetSheetFlag(1, 1);
    s_.design->printMgr->SetSheetFlag(3, 1);
    const std::string text = Written();
    EXPECT_NE(text.find("(SCHEMATICPRINTSETTINGS \n"), std::string::npos) << text;
    EXPECT_NE(text.find("(SHEETLIST (SHEETREF 1) (SHEETREF 3) )"), std::string::npos);
    ExpectWellFormed(text);
    test::NewSchematic read;
    ASSERT_TRUE(read.created);
    // Every flag stands until the file's list clears those it does not name.
    ASSERT_EQ(read.design->printMgr->GetSheetFlag(2), 1);
    ASSERT_TRUE(ReadInto(*read.design, text));
    const SchPrintMgr& flags = *read.design->printMgr;
    EXPECT_EQ(std::vector<int>({flags.GetSheetFlag(1), flags.GetSheetFlag(2),
                                flags.GetSheetFlag(3), flags.GetSheetFlag(999)}),
              std::vector<int>({1, 0, 1, 0}));
}

TEST_F(SchTextWriterTest, TheReportSettingsAndDefinitionsReadBack) {
    ReportMgr& reports = *s_.design->reportMgr;
    reports.format = 0;
    reports.destination = 1;
    reports.origin = Mil(100, 200);
    ReportDefinition& first = *reports.definitions.front();
    first.name = AString("Parts and nets");
    first.GetField(1, 0)->shown = 0;
    const std::string text = Written();
    ExpectWellFormed(text);
    test::NewSchematic read;
    ASSERT_TRUE(read.created);
    ASSERT_TRUE(ReadInto(*read.design, text));
    const ReportMgr& back = *read.design->reportMgr;
    EXPECT_EQ(back.format, 0);
    EXPECT_EQ(back.destination, 1);
    EXPECT_EQ(back.origin, Mil(100, 200));
    ASSERT_EQ(back.definitions.size(), reports.definitions.size());
    EXPECT_EQ(std::string(back.definitions.front()->name), "Parts and nets");
    EXPECT_EQ(back.definitions.front()->GetField(1, 0)->shown, 0);
    for (size_t i = 0; i < back.definitions.size(); ++i) {
        EXPECT_EQ(back.definitions[i]->kind, reports.definitions[i]->kind);
    }
}

TEST_F(SchTextWriterTest, AClassNamingNetsReadsBackAndWritesTheSameBytes) {
    auto fast = std::make_unique<NetClass>(int16_t{1});
    ASSERT_TRUE(fast->SetName("FAST"));
    ASSERT_TRUE(s_.design->netClassMgr->Add(fast.get()));
    NetClass* added = fast.release();
    ASSERT_TRUE(added->AddNet(SchSheetBuilder::NetId("SIG")));
    auto* width = new Attr(0);
    width->AssignName("Width");
    width->SetValue("12");
    ASSERT_TRUE(GetNetClassHooks().MakeLayerRules(added)->SetRule("Top", width));
    // A rule between it and a second class, with a rule of its own on a layer.
    auto slow = std::make_unique<NetClass>(int16_t{2});
    ASSERT_TRUE(slow->SetName("SLOW"));
    ASSERT_TRUE(s_.design->netClassMgr->Add(slow.get()));
    NetClass* second = slow.release();
    ASSERT_TRUE(s_.design->netClassMgr->AddClassToClassRule(added, second, AttrMgr()));
    auto* gap = new Attr(0);
    gap->AssignName("Clearance");
    gap->SetValue("20");
    ASSERT_TRUE(GetNetClassHooks()
                    .MakeLayerRules(s_.design->netClassMgr->GetClassToClassAttrs(
                        added->GetIndex(), second->GetIndex()))
                    ->SetRule("Bottom", gap));
    const std::string text = Written();
    EXPECT_NE(text.find("(NETCLASS \"FAST\""), std::string::npos) << text;
    EXPECT_NE(text.find("(NETNAMEREF \"SIG\")"), std::string::npos);
    const size_t classRules = text.find("(LAYERATTRS");
    ASSERT_NE(classRules, std::string::npos);
    EXPECT_NE(text.find("(LAYERATTRS", classRules + 1), std::string::npos) << text;

    // The file read into a new schematic and written again: its netlist is the same bytes.
    const auto readAndWrite = [](const std::string& file) {
        test::NewSchematic read;
        EXPECT_TRUE(read.created);
        EXPECT_TRUE(ReadInto(*read.design, file));
        const NetClass* again = read.design->netClassMgr->FindClass("FAST");
        EXPECT_TRUE(again != nullptr && again->HasNet("SIG"));
        EXPECT_TRUE(again != nullptr && GetNetClassHooks().HasLayerRules(again));
        const AttrMgr* between =
            read.design->netClassMgr->GetClassToClassAttrsByName("FAST", "SLOW");
        EXPECT_TRUE(between != nullptr && GetNetClassHooks().HasLayerRules(between));
        TextDesignStream out;
        EXPECT_TRUE(WriteSchTextDesign(*read.design, &out, "two.sch"));
        return out.Text();
    };
    const auto netlist = [](const std::string& file) {
        const size_t begin = file.find("(NETLIST ");
        return begin == std::string::npos
                   ? std::string()
                   : file.substr(begin, file.find("(SCHEMATICDESIGN ") - begin);
    };
    EXPECT_EQ(netlist(readAndWrite(text)), netlist(text));
}

// A net's nodes as its walk gives them: component and pin designator of each.
std::vector<std::string> NodeNames(SchDesign& design, const char* netName) {
    std::vector<std::string> names;
    Net* net = design.GetSchNetMgr()->FindNet(netName);
    EXPECT_NE(net, nullptr) << netName;
    if (net != nullptr) {
        ForEachNetNode(*net, [&](DrawObj& node) {
            char component[256] = {};
            char pin[256] = {};
            net->GetNodeComponentName(&node, component, sizeof component);
            net->GetNodePinName(&node, pin, sizeof pin);
            names.push_back(std::string(component) + "." + pin);
            return true;
        });
    }
    return names;
}

// The order a net holds its nodes in is what a net index table lists a sheet's connector
// zones in, so the file keeps it: in name order, a design read back lists them otherwise.
TEST_F(SchTextWriterTest, ANetsNodesGoInTheNetsOrderAndReadBackInIt) {
    // R3 and then R4 wired into one net, which takes a joining pin at its head: R4 first.
    SchSheetBuilder b;
    const int32_t net = SchSheetBuilder::NetId("LINK");
    b.Resistor("R3", Mil(1000, 6000));
    b.WireFrom(Mil(2000, 6000), Mil(3000, 6000), 0, net);
    b.Resistor("R4", Mil(1000, 8000));
    b.WireFrom(Mil(2000, 8000), Mil(3000, 8000), 0, net);
    b.WireFrom(Mil(3000, 6000), Mil(3000, 8000), 0, net);
    const std::vector<std::string> held = NodeNames(*s_.design, "LINK");
    ASSERT_EQ(held.size(), 2u);
    std::vector<std::string> sorted = held;
    std::sort(sorted.begin(), sorted.end());
    ASSERT_NE(held, sorted) << "the fixture's net must hold its nodes out of name order";

    const std::string text = Written();
    std::vector<std::string> written;
    const size_t netAt = text.find("(NET \"LINK\"");
    ASSERT_NE(netAt, std::string::npos);
    const size_t netEnd = text.find("\n  )", netAt);
    for (size_t at = text.find("(NODE \"", netAt); at < netEnd;
         at = text.find("(NODE \"", at + 1)) {
        const size_t component = at + 7;
        const size_t componentEnd = text.find('"', component);
        const size_t pin = text.find('"', componentEnd + 1) + 1;
        written.push_back(text.substr(component, componentEnd - component) + "." +
                          text.substr(pin, text.find('"', pin) - pin));
    }
    EXPECT_EQ(written, held);

    test::NewSchematic read;
    ASSERT_TRUE(read.created);
    ASSERT_TRUE(ReadInto(*read.design, text));
    EXPECT_EQ(NodeNames(*read.design, "LINK"), held);
}

TEST_F(SchTextWriterTest, TheSameSchematicWritesTheSameBytes) {
    EXPECT_EQ(Written(), Written());
}

TEST_F(SchTextWriterTest, AFailedSaveLeavesTheOldFileAndNoPieceOfTheNewOne) {
    test::ScopedTempConfig folders;
    const std::filesystem::path target = folders.WriteFile("out/two.sch", "old");
    int64_t bytes = 0;
    ASSERT_TRUE(SaveSchTextDesign(*s_.design, target.string(), &bytes));
    const std::string text = Read(target);
    EXPECT_EQ(text, Written());
    EXPECT_EQ(bytes, static_cast<int64_t>(text.size()));

    // A folder that takes no new file: the write fails and the file stays as it was.
    ::chmod(target.parent_path().c_str(), 0555);
    if (::access(target.parent_path().c_str(), W_OK) != 0) {
        EXPECT_FALSE(SaveSchTextDesign(*s_.design, target.string()));
        EXPECT_EQ(Read(target), text);
    }
    ::chmod(target.parent_path().c_str(), 0755);
    EXPECT_FALSE(SaveSchTextDesign(*s_.design, (folders.Root() / "none/two.sch").string()));
    size_t files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(target.parent_path())) {
        ++files;
        EXPECT_EQ(entry.path(), target);
    }
    EXPECT_EQ(files, 1u);
}

}  // namespace
