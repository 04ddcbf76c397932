// The import of a text design file from disk: its results and boxes, the error log in the
// current folder (80 columns, the count lines last, gone after a clean import, replacing an
// earlier import's, in the program's folder when the current one cannot take it), and Cancel
// pressed in the progress dialog.
#include "Pcb/ascii/AsciiImport.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <set>
#include <fstream>
#include <string>
#include <vector>

#include "etc/ascii/AsciiScan.h"
#include "etc/ascii/TextImportState.h"
#include "Pcb/document/BoardFileReaders.h"
#include "Pcb/document/PcbDesign.h"
#include "Pcb/layers/PcbLayer.h"
#include "Pcb/layers/PcbLayerMgr.h"
#include "Pcb/nets/PcbNet.h"
#include "Pcb/nets/PcbNtMgr.h"
#include "Pcb/objects/PadStyle.h"
#include "cmn/dialogs/PercentCancelDlg.h"
#include "platform/framework/MessageQueue.h"
#include "platform/system/ProgramPath.h"
#include "tests/Pcb/ascii/AsciiFixture.h"
#include "tests/cmn/fixtures/DialogFixture.h"
#include "tests/support/ScopedCurrentContext.h"
#include "tests/support/ScriptedMessageBoxes.h"

namespace {

namespace fs = std::filesystem;
using asciitest::kHeader;
using asciitest::ReadFile;

// Presses Cancel in the progress dialog once its bar has reached the percentage; notes the
// line the scan was at then.
class CancellingSurfaces : public dlgtest::RecordingSurfaces {
public:
    plat::Dc* AcquireDc(const plat::Window& window) override {
        const auto* progress = dynamic_cast<const PercentCancelDlg*>(&window);
        if (progress != nullptr && cancelAt >= 0 && lineAtPress < 0 &&
            progress->Percentage() >= cancelAt) {
            lineAtPress = CurrentTextLine();
            plat::TheMessageQueue().Post(window.Id(), plat::kMsgCommand,
                                         plat::PackCommand(plat::kIdCancel));
        }
        return RecordingSurfaces::AcquireDc(window);
    }
    int32_t cancelAt = -1;
    int32_t lineAtPress = -1;
};

class AsciiImportTest : public dlgtest::DialogTest {
protected:
    AsciiImportTest()
        : DialogTest(dlgtest::ShippedResources("Brasca")),
          context_(nullptr, nullptr, &design),
          folder_(fs::path(::testing::TempDir()) /
                  ("ascii_import_" + std::to_string(::getpid()) + "_" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name())),
          previousFolder_(fs::current_path()) {
        // The managers and default text styles the import builds into.
        fonts_.finder.SetFontFolder(test::BuiltFontFolder().string().c_str());
        design.CreateDefaultTextStyles();
        design.CreateManagers();
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        fs::current_path(folder_);
        previousSurfaces_ = plat::SetWindowSurfaces(&cancelling);
    }
    ~AsciiImportTest() override {
        plat::SetWindowSurfaces(previousSurfaces_);
        fs::current_path(previousFolder_);
        fs::remove_all(folder_);
    }

    static void Write(const std::string& name, const std::string& text) {
        std::ofstream(name, std::ios::binary) << text;
    }
    // The files of the folder, in name order.
    std::vector<std::string> Files() const {
        std::vector<std::string> names;
        for (const fs::directory_entry& e : fs::directory_iterator(folder_)) {
            names.push_back(e.path().filename().string());
        }
        std::sort(names.begin(), names.end());
        return names;
    }
    // A plane layer 12 and a pad style whose entry for it is still a signal entry: the finish
    // of a clean import gives the entry the layer's type.
    PadViaStyle* StyleWithPlaneEntry() {
        EXPECT_TRUE(design.CreateManagers());
        PcbLayerMgr& layers = *design.GetPcbLayerMgr();
        auto plane = std::make_unique<PcbLayer>(PcbLayer::kPlane, true, 12);
        EXPECT_TRUE(plane->Setup(layers.GetWorkspace(), "Plane") && layers.AddLayer(plane.get()));
        plane.release();
        auto* style = dynamic_cast<PadViaStyle*>(design.GetPadStyles().GetByIndex(0));
        EXPECT_TRUE(style->SetLayerShape(12, PadShape::kEllipse, 100, 100, 0, false, nullptr));
        return style;
    }
    static int32_t EntryClass(const PadViaStyle* style) {
        return style->FindEntry(12, LayerClass::kSignal)->layerClass;
    }
    static std::vector<std::string> Lines(const std::string& text) {
        std::vector<std::string> lines;
        std::istringstream in(text);
        for (std::string line; std::getline(in, line);) {
            lines.push_back(line);
        }
        return lines;
    }

    test::FontScope fonts_;
    boardtest::ScopedRuleNames ruleNames_;
    PcbDesign design;
    test::ScriptedMessageBoxes boxes{plat::MessageAnswer::No};
    CancellingSurfaces cancelling;

private:
    test::ScopedCurrentContext context_;
    fs::path folder_;
    fs::path previousFolder_;
    plat::WindowSurfaces* previousSurfaces_;
};

TEST_F(AsciiImportTest, CleanFileIsAcceptedAndLeavesNoLog) {
    Write("clean.pcb", std::string(kHeader) + "(LIBRARY \"l\")\n");
    EXPECT_EQ(ImportTextDesign("clean.pcb"), kTextImportAccepted);
    EXPECT_EQ(boxes.Count(), 0u);
    EXPECT_EQ(Files(), std::vector<std::string>{"clean.pcb"});
    // The dialog came and went; the finish filled its bar.
    EXPECT_EQ(TheTextImport().progress, nullptr);
    EXPECT_TRUE(main.IsEnabled());
}

// Counts the rebuilds of the load's common steps.
class CountingReaders : public BoardFileReaders {
public:
    void RebuildNetsAfterLoad(PcbDesign&) override { ++rebuilds; }
    int rebuilds = 0;
};

TEST_F(AsciiImportTest, LoadDesignFileImportsATextFileAndRebuildsItsNets) {
    CountingReaders readers;
    BoardFileReaders* previous = SetBoardFileReaders(&readers);
    Write("text.pcb", std::string(kHeader) + "(NETLIST \"n\" (NET \"N1\"))\n"
                      "(PCBDESIGN \"b\" (PCBDESIGNHEADER (WORKSPACESIZE 1000 1000) (GRIDDFNS) "
                      "(DESIGNINFO)) (MULTILAYER))\n");
    design.SetModifiedFlag(true);
    EXPECT_TRUE(design.LoadDesignFile("text.pcb"));
    EXPECT_EQ(readers.rebuilds, 1);
    EXPECT_EQ(design.sourceFormat, static_cast<int32_t>(PcbDesign::SourceFormat::kText));
    EXPECT_NE(design.GetPcbNetMgr()->FindNet("N1"), nullptr);
    EXPECT_FALSE(design.IsModified());
    EXPECT_EQ(boxes.Count(), 0u);
    // A file the import stops on is not loaded and nothing is rebuilt.
    Write("bad.pcb", std::string(kHeader) + "(PAD");
    EXPECT_FALSE(design.LoadDesignFile("bad.pcb"));
    EXPECT_EQ(readers.rebuilds, 1);
    SetBoardFileReaders(previous);
}

TEST_F(AsciiImportTest, WarningsOnlyAreAcceptedAndTheLogIsOffered) {
    const PadViaStyle* style = StyleWithPlaneEntry();
    Write("warn.pcb", std::string(kHeader) +
                          "(LIBRARY \"l\" (COMPDEF \"c\" (ORIGINALNAME \"c\") (COMPHEADER "
                          "(NUMPINS 0) (NUMPARTS 1) (REFDESPREFIX \"U\")))) "
                          "(NETLIST \"n\" (COMPINST \"" + std::string(60, 'U') +
                          "-1\" (COMPREF \"c\")))\n");
    EXPECT_EQ(ImportTextDesign("warn.pcb"), kTextImportAccepted);
    ASSERT_EQ(boxes.Count(), 1u);
    EXPECT_EQ(boxes.Last().caption, "Warning (10525)");
    EXPECT_NE(boxes.Last().text.find("0 errors and 1 warnings"), std::string::npos);
    const std::vector<std::string> lines = Lines(ReadFile("warn.ERR"));
    ASSERT_EQ(lines.size(), 4u);
    // The warning wraps between words within 80 columns; the counts end the log.
    EXPECT_EQ(lines[0], "Warning, line 3: " + std::string(60, 'U') + "-1");
    EXPECT_EQ(lines[1], "is not a valid reference designator.");
    EXPECT_EQ(lines[2], "0 errors");
    EXPECT_EQ(lines[3], "1 warnings");
    EXPECT_EQ(EntryClass(style), LayerClass::kPlane);
}

TEST_F(AsciiImportTest, StoppedParseGivesOneAndKeepsItsLog) {
    const PadViaStyle* style = StyleWithPlaneEntry();
    Write("bad.pcb", std::string(kHeader) + "\n(LIBRARY \"l\" (PADSTYLEDEF))\n");
    EXPECT_EQ(ImportTextDesign("bad.pcb"), kTextImportStopped);
    ASSERT_EQ(boxes.Count(), 1u);
    EXPECT_NE(boxes.Last().text.find("1 errors and 0 warnings"), std::string::npos);
    EXPECT_EQ(ReadFile("bad.ERR"), "Error, line 4: Syntax error\n1 errors\n0 warnings\n");
    // No finish after an error.
    EXPECT_EQ(EntryClass(style), LayerClass::kSignal);
}

// A style named beyond the 20 characters styles hold is refused with a message that names it
// and the limit, and the log's long lines break between words only.
TEST_F(AsciiImportTest, AStyleNameOverTheLimitIsNamedWithTheLimitInALogBrokenBetweenWords) {
    const std::string name = "A_PAD_STYLE_NAMED_LONGER_THAN_TWENTY";
    const std::string font =
        "(FONT (FONTTYPE STROKE) (FONTFAMILY SANSERIF) (FONTFACE \"QUALITY\") (FONTHEIGHT 80) "
        "(STROKEWIDTH 8))";
    const struct {
        const char* what;
        std::string library;
    } cases[] = {
        {"pad style", "(PADSTYLEDEF \"" + name + "\" (HOLEDIAM 0))"},
        {"via style", "(VIASTYLEDEF \"" + name + "\" (HOLEDIAM 10))"},
        {"text style", "(TEXTSTYLEDEF \"" + name + "\" " + font + ")"},
    };
    const std::string message = "Error, line 3: The style " + name +
                                " is not valid: it needs a name of at most 20 characters.";
    for (const auto& c : cases) {
        boxes.Queue(plat::MessageAnswer::No);
        Write("style.pcb", std::string(kHeader) + "(LIBRARY \"l\" " + c.library + ")\n");
        EXPECT_EQ(ImportTextDesign("style.pcb"), kTextImportStopped) << c.what;
        const std::vector<std::string> lines = Lines(ReadFile("style.ERR"));
        ASSERT_EQ(lines.size(), 4u) << c.what;
        EXPECT_LE(lines[0].size(), 80u);
        EXPECT_EQ(lines[0] + " " + lines[1], message) << c.what;
        EXPECT_EQ(lines[2], "1 errors");
        fs::remove("style.ERR");
    }
    // A pattern's long message wraps at blanks, each line within the width.
    boxes.Queue(plat::MessageAnswer::No);
    Write("pattern.pcb", std::string(kHeader) + "(LIBRARY \"l\" (PATTERNDEF \"" +
                             std::string(31, 'P') +
                             "\" (ORIGINALNAME \"p\") (MULTILAYER) (LAYERCONTENTS (LAYERNUMREF 6) "
                             "(ATTR \"RefDes\" \"\" (TEXTSTYLEREF \"(Default)\")))))\n");
    EXPECT_EQ(ImportTextDesign("pattern.pcb"), kTextImportStopped);
    const std::vector<std::string> lines = Lines(ReadFile("pattern.ERR"));
    ASSERT_GE(lines.size(), 4u);
    std::string joined;
    for (size_t i = 0; i + 2 < lines.size(); ++i) {
        EXPECT_LE(lines[i].size(), 80u) << lines[i];
        EXPECT_FALSE(lines[i].empty() || lines[i].front() == ' ' || lines[i].back() == ' ')
            << lines[i];
        joined += (i > 0 ? " " : "") + lines[i];
    }
    EXPECT_EQ(joined, "Error, line 3: The pattern " + std::string(31, 'P') +
                          " is not valid: it needs a name of at most 30 characters and, in each "
                          "of its graphics, pads numbered 1 to their count and a reference "
                          "designator attribute.");
}

// An object the board refuses is an error, but the board is kept: its nets are still
// finished, so the netlist's nodes become the pads they name, each once.
TEST_F(AsciiImportTest, ABoardKeptAfterARefusedObjectHoldsEachNodeOnce) {
    const std::string board = ReadFile(ZENTOR_TEST_DATA "/../../examples/generated.txt");
    const std::string arc = "(TRIPLEPOINTARC (PT 56.86106mm 35.7265mm)";
    const size_t at = board.find(arc);
    ASSERT_NE(at, std::string::npos);
    Write("refused.pcb", board.substr(0, at) + "(TRIPLEPOINTARC (PT 56.86106mm -5000mm)" +
                             board.substr(at + arc.size()));
    EXPECT_EQ(ImportTextDesign("refused.pcb"), kTextImportAccepted);
    EXPECT_NE(ReadFile("refused.ERR").find("1 errors"), std::string::npos);
    PcbNetMgr& nets = *design.GetPcbNetMgr();
    int32_t nodes = 0;
    for (int32_t i = 1; i < nets.GetCount(); ++i) {
        PcbNet* net = nets.GetPcbNet(i);
        if (net == nullptr) {
            continue;
        }
        std::set<const DrawObj*> seen;
        for (DrawObj* node = net->FirstNode(); node != nullptr; node = net->NextNode()) {
            EXPECT_NE(node->GetKind(), ObjKind::kDrawObj) << net->GetNameString();
            EXPECT_TRUE(seen.insert(node).second) << net->GetNameString();
            ++nodes;
        }
    }
    EXPECT_GT(nodes, 43);
}

TEST_F(AsciiImportTest, NameWithWildcardsOrAMissingFileIsNotImported) {
    Write("a*b.pcb", kHeader);
    EXPECT_EQ(ImportTextDesign("a*b.pcb"), kTextImportNotStarted);
    ASSERT_EQ(boxes.Count(), 1u);
    EXPECT_EQ(boxes.Last().caption, "Error (5260)");

    EXPECT_EQ(ImportTextDesign("missing.pcb"), kTextImportNotStarted);
    ASSERT_EQ(boxes.Count(), 2u);
    EXPECT_EQ(boxes.Last().caption, "Error (5262)");
    EXPECT_EQ(boxes.Last().text, "The file missing.pcb cannot be opened.");
    // No log is left of either.
    EXPECT_EQ(Files(), std::vector<std::string>{"a*b.pcb"});
}

// An earlier import's log was kept and every later run added "board_1.ERR", "board_2.ERR".
TEST_F(AsciiImportTest, ALaterImportReplacesTheLogOfAnEarlierOne) {
    Write("board.pcb", std::string(kHeader) + "(PAD");
    EXPECT_EQ(ImportTextDesign("board.pcb"), kTextImportStopped);
    boxes.Queue(plat::MessageAnswer::No);
    Write("board.pcb", std::string(kHeader) + "\n\n(PAD");
    EXPECT_EQ(ImportTextDesign("board.pcb"), kTextImportStopped);
    EXPECT_EQ(ReadFile("board.ERR"), "Error, line 5: Syntax error\n1 errors\n0 warnings\n");
    EXPECT_EQ(Files(), (std::vector<std::string>{"board.ERR", "board.pcb"}));
    // A clean import leaves no log.
    Write("board.pcb", kHeader);
    EXPECT_EQ(ImportTextDesign("board.pcb"), kTextImportAccepted);
    EXPECT_EQ(Files(), std::vector<std::string>{"board.pcb"});
}

TEST_F(AsciiImportTest, LogGoesIntoTheCurrentFolderNotBesideTheFileRead) {
    fs::create_directory("designs");
    Write("designs/board.pcb", std::string(kHeader) + "(PAD");
    EXPECT_EQ(ImportTextDesign("designs/board.pcb"), kTextImportStopped);
    EXPECT_TRUE(fs::exists("board.ERR"));
    EXPECT_FALSE(fs::exists("designs/board.ERR"));
}

TEST_F(AsciiImportTest, LogGoesToTheProgramsFolderWhenTheCurrentFolderCannotTakeIt) {
    // No file can be made in the folder of the process's descriptors, not even by root.
    Write("gone.pcb", std::string(kHeader) + "(PAD");
    const std::string input = fs::absolute("gone.pcb").string();
    const fs::path here = fs::current_path();
    fs::current_path("/proc/self/fd");
    EXPECT_EQ(ImportTextDesign(input.c_str()), kTextImportStopped);
    fs::current_path(here);
    const fs::path log = fs::path(plat::ProgramFolder()) / "gone.ERR";
    EXPECT_TRUE(fs::exists(log));
    fs::remove(log);
}

TEST_F(AsciiImportTest, CancelInTheProgressDialogStopsAtTheNextLineEnd) {
    std::string text = std::string(kHeader) + "(LIBRARY \"l\"\n";
    for (int i = 0; i < 300; ++i) {
        text += "(PADSTYLEDEF \"p" + std::to_string(i) + "\" (HOLEDIAM 10))\n";
    }
    Write("long.pcb", text + ")\n");
    cancelling.cancelAt = 50;
    EXPECT_EQ(ImportTextDesign("long.pcb"), kTextImportStopped);
    ASSERT_GT(cancelling.lineAtPress, 100);
    EXPECT_EQ(CurrentTextLine(), cancelling.lineAtPress + 1);
    EXPECT_TRUE(TheTextImport().cancelled);
    EXPECT_EQ(TheTextImport().errorCount, 1);
    EXPECT_EQ(boxes.Count(), 0u);
    EXPECT_EQ(Files(), std::vector<std::string>{"long.pcb"});

    // Without the press the same file is accepted.
    cancelling.cancelAt = -1;
    EXPECT_EQ(ImportTextDesign("long.pcb"), kTextImportAccepted);
}

}  // namespace
