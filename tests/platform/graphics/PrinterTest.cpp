// The printers: a PDF page that is started but never drawn on leaves no trace, the spooler
// gets the PDF as an argument vector, and the printer setup keeps a long path whole in WIN.INI.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/graphics/PdfDc.h"
#include "platform/graphics/PrinterSetup.h"
#include "platform/graphics/SpoolDc.h"
#include "platform/system/ConfigPaths.h"
#include "tests/support/PdfPages.h"
#include "tests/support/ScopedTempConfig.h"

namespace {

using namespace plat;

class PrinterTest : public testing::Test {
protected:
    // The program overrides and the last error outlive a test, while the scripts they point to lie
    // in that test's own folder. Resetting them keeps one test from affecting the next.
    void TearDown() override {
        SpoolDc::SetSpoolProgram("");
        SetPrinterListProgram("");
        ClearPrinterError();
    }
    // A script that stands for the spooler: it writes its arguments, one a line, and a copy
    // of the file it was given, then exits with the code.
    std::string FakeSpooler(int exitCode) {
        // The last argument is the file to print. The script copies it because the device context
        // removes the original when the job ends, leaving the test nothing else to inspect. The
        // line sent to standard error is the text that a failed job has to report.
        const std::filesystem::path script = folders_.WriteFile(
            "bin/lp", "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"" +
                          (folders_.Root() / "args.txt").string() + "\"\n" +
                          "for a in \"$@\"; do last=\"$a\"; done\ncp \"$last\" \"" +
                          (folders_.Root() / "spooled.pdf").string() + "\"\n" +
                          "echo 'lp: the printer says no' >&2\nexit " + std::to_string(exitCode) +
                          "\n");
        ::chmod(script.c_str(), 0700);
        return script.string();
    }

    // The fake programs, what they write and the output files lie under this root, so the tests do
    // not touch a real printer.
    test::ScopedTempConfig folders_;
};

TEST_F(PrinterTest, APageLeftOpenOrStartedAgainIsDroppedAndAJobWithoutPagesWritesNoFile) {
    const std::string path = (folders_.Root() / "out.pdf").string();
    auto dc = PdfDc::Create(PrintTarget{path, 200, 100, 72});
    ASSERT_TRUE(dc);
    ASSERT_TRUE(dc->StartDoc("pages"));
    ASSERT_TRUE(dc->StartPage());
    // Started again before it was ended: the first page goes.
    ASSERT_TRUE(dc->StartPage());
    dc->Rectangle(10, 10, 50, 50);
    ASSERT_TRUE(dc->EndPage());
    ASSERT_TRUE(dc->StartPage());  // never ended: dropped at the document's end
    // Succeeds because one page was ended, whatever became of the other two.
    EXPECT_TRUE(dc->EndDoc());
    EXPECT_EQ(dc->PageCount(), 1);
    EXPECT_EQ(test::CountPdfFilePages(path), 1);

    // Removed so that the check further down speaks about the second job and not about this file.
    std::filesystem::remove(path);
    ASSERT_TRUE(dc->StartDoc("nothing"));
    ASSERT_TRUE(dc->StartPage());
    // The only page was never ended, so the job has no page: it fails, writes no file and leaves
    // its reason in LastPrinterError.
    EXPECT_FALSE(dc->EndDoc());
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_NE(LastPrinterError().find("nothing was drawn"), std::string::npos);

    auto unwritable = PdfDc::Create(PrintTarget{"/nonexistent-folder/x.pdf", 200, 100, 72});
    ASSERT_TRUE(unwritable);
    EXPECT_FALSE(unwritable->StartDoc("x"));
    // The message has to name the path that could not be written.
    EXPECT_NE(LastPrinterError().find("/nonexistent-folder/x.pdf"), std::string::npos);
}

TEST_F(PrinterTest, TheSpoolerGetsThePrinterTitleAndFileAsSeparateArgumentsAndTheFileGoes) {
    // TMPDIR is pointed at a folder of the test's own below, so that a spool file left behind can
    // be noticed.
    SpoolDc::SetSpoolProgram(FakeSpooler(0));
    ::setenv("TMPDIR", folders_.Folder("tmp").c_str(), 1);
    // Characters a shell would act on, in the title: they must arrive as they are.
    auto dc = SpoolDc::Create("Office_Laser", PrintTarget{"", 200, 100, 72});
    ASSERT_TRUE(dc);
    ASSERT_TRUE(dc->StartDoc("Board $HOME; rm -rf x"));
    ASSERT_TRUE(dc->StartPage());
    dc->Ellipse(0, 0, 50, 50);
    ASSERT_TRUE(dc->EndPage());
    EXPECT_TRUE(dc->EndDoc()) << LastPrinterError();
    const std::string args = test::ReadFileText(folders_.Root() / "args.txt");
    // Takes the last line, the name of the spooled file, which is not known in advance. The search
    // starts at size - 2 to step over the final line end: for "a\n/f\n" it starts at index 3,
    // finds the line end at 1 and yields "/f\n". What precedes it can then be compared exactly.
    const std::string file = args.substr(args.rfind('\n', args.size() - 2) + 1);
    EXPECT_EQ(args.substr(0, args.size() - file.size()),
              "-d\nOffice_Laser\n-t\nBoard $HOME; rm -rf x\n");
    // The copy made by the script is counted, since the original is gone by now.
    EXPECT_EQ(test::CountPdfFilePages(folders_.Root() / "spooled.pdf"), 1);
    EXPECT_TRUE(std::filesystem::is_empty(folders_.Root() / "tmp"));

    // A spooler that refuses the job: its complaint is the reason.
    SpoolDc::SetSpoolProgram(FakeSpooler(1));
    ASSERT_TRUE(dc->StartDoc("again"));
    ASSERT_TRUE(dc->StartPage());
    dc->Ellipse(0, 0, 50, 50);
    ASSERT_TRUE(dc->EndPage());
    EXPECT_FALSE(dc->EndDoc());
    EXPECT_NE(LastPrinterError().find("the printer says no"), std::string::npos)
        << LastPrinterError();
    // The temporary file has to go after a refused job too.
    EXPECT_TRUE(std::filesystem::is_empty(folders_.Root() / "tmp"));
    ::unsetenv("TMPDIR");

    // A name that begins with a dash could be taken for an option by the spooler, so no device
    // context is made.
    EXPECT_FALSE(SpoolDc::Create("-o evil", PrintTarget{"", 200, 100, 72}));
}

TEST_F(PrinterTest, PrinterNamesAndTheSystemList) {
    // Refused are the empty name, blanks, a leading dash, slashes, commas, quotes and "#"; "@" is
    // allowed.
    struct Case {
        const char* name;
        bool valid;
    } cases[] = {{"Office_Laser", true}, {"hp@host", true}, {"", false},
                 {"two words", false},   {"-d", false},     {"a/b", false},
                 {"a,b", false},         {"a\"b", false},   {"a#b", false},
                 {"tab\there", false},   {"a\\b", false},   {"a'b", false}};
    for (const Case& c : cases) {
        EXPECT_EQ(IsValidPrinterName(c.name), c.valid) << c.name;
    }
    // The longest name allowed has 127 characters.
    EXPECT_FALSE(IsValidPrinterName(std::string(128, 'p')));
    EXPECT_TRUE(IsValidPrinterName(std::string(127, 'p')));
    // Lines may end in CR LF, blank lines and invalid names are skipped, and the last name needs
    // no line end.
    EXPECT_EQ(ParsePrinterList("Office_Laser\r\n\nbad name\nPlotter\n-x\nLast"),
              (std::vector<std::string>{"Office_Laser", "Plotter", "Last"}));

    // The script prints names only when its first argument is -e, so the check below also proves
    // how the program is called.
    const std::filesystem::path lpstat =
        folders_.WriteFile("bin/lpstat", "#!/bin/sh\n[ \"$1\" = -e ] && printf 'Desk\\nLab\\n'\n");
    ::chmod(lpstat.c_str(), 0700);
    SetPrinterListProgram(lpstat.string());
    EXPECT_EQ(ListSystemPrinters(), (std::vector<std::string>{"Desk", "Lab"}));
    SetPrinterListProgram((folders_.Root() / "no-such-program").string());
    // A program that cannot be run gives an empty list.
    EXPECT_TRUE(ListSystemPrinters().empty());
}

TEST_F(PrinterTest, TheSetupKeepsALongPathWholeAndFallsBackOnValuesOutOfRange) {
    // Blanks at both ends, commas and a length far beyond the Device value's device part.
    PrinterSetup pdf;
    pdf.pdfPath = " /boards/a, b; and c/" + std::string(300, 'x') + "/out board.pdf ";
    pdf.paper = "A4";
    pdf.landscape = true;
    pdf.pixelsPerInch = 600;
    ASSERT_TRUE(SaveDefaultPrinterSetup(pdf));
    // The Device value carries only fixed words for a PDF printer. The path is kept elsewhere, as
    // its commas would otherwise be read as separators.
    EXPECT_EQ(DefaultPrinterSetting(), "PDF file,pdf,PDF:");
    EXPECT_EQ(LoadDefaultPrinterSetup(), pdf);

    PrinterSetup system;
    system.kind = PrinterSetup::Kind::System;
    system.printerName = std::string(100, 'L');
    ASSERT_TRUE(SaveDefaultPrinterSetup(system));
    // The name is cut to 60 characters in the Device value, yet the load below returns all 100, so
    // the full name does not come from that value.
    EXPECT_EQ(DefaultPrinterSetting(), std::string(60, 'L') + ",lp,LP:");
    EXPECT_EQ(LoadDefaultPrinterSetup(), system);

    // Refused: a line end in the path, a name the spooler would not take.
    PrinterSetup broken = pdf;
    // A line end would split the entry in the settings file in two.
    broken.pdfPath = "a\nb.pdf";
    EXPECT_FALSE(SaveDefaultPrinterSetup(broken));
    broken = system;
    broken.printerName = "two words";
    EXPECT_FALSE(SaveDefaultPrinterSetup(broken));
    // A refused save has to leave the stored setup as it was.
    EXPECT_EQ(LoadDefaultPrinterSetup(), system);

    // Hand-edited values out of range take their defaults; a foreign driver is not ours.
    ASSERT_TRUE(WriteWinIniString("LP:", "Resolution", "99999"));
    ASSERT_TRUE(WriteWinIniString("LP:", "Paper", "Napkin"));
    PrinterSetup loaded;
    // Bad values do not make the load fail; each one is replaced on its own.
    ASSERT_TRUE(LoadPrinterSetup("x", "lp", "LP:", loaded));
    EXPECT_EQ(loaded.pixelsPerInch, PrinterSetup::kDefaultResolution);
    EXPECT_EQ(loaded.paper, "Letter");
    EXPECT_FALSE(LoadPrinterSetup("x", "winspool", "LPT1:", loaded));
    ASSERT_TRUE(WriteWinIniString("windows", "Device", "Other,winspool,LPT1:"));
    // With another driver as the default, the setup falls back to printing into a PDF file.
    EXPECT_EQ(LoadDefaultPrinterSetup().kind, PrinterSetup::Kind::PdfFile);
}

TEST_F(PrinterTest, PagesPathsAndTheDeviceContextOfASetup) {
    PrinterSetup setup;
    setup.paper = "a4";
    setup.pixelsPerInch = 300;
    PrintTarget target = MakePrintTarget(setup, "x.pdf");
    // A4 is 210 by 297 mm. At 300 per inch that is 2480.3 by 3507.9, rounded to the nearest pixel;
    // landscape swaps the two.
    EXPECT_EQ(target.pageWidth, 2480);
    EXPECT_EQ(target.pageHeight, 3508);
    setup.landscape = true;
    target = MakePrintTarget(setup, "x.pdf");
    EXPECT_EQ(target.pageWidth, 3508);

    // Only an extension of the last path component is replaced: a dot in a folder name does not
    // count, nor does one that begins the file name. With no path the title is used, its slash
    // turned into "_"; an empty title or ".." gives "Untitled".
    EXPECT_EQ(PdfPathBeside("/b/board.pcb"), "/b/board.pdf");
    EXPECT_EQ(PdfPathBeside("/b.d/board"), "/b.d/board.pdf");
    EXPECT_EQ(PdfPathBeside("/b/.hidden"), "/b/.hidden.pdf");
    EXPECT_EQ(PdfPathBeside("", "Untitled"), "Untitled.pdf");
    EXPECT_EQ(PdfPathBeside("", "a/b.sch"), "a_b.pdf");
    EXPECT_EQ(PdfPathBeside(""), "Untitled.pdf");
    EXPECT_EQ(PdfPathBeside("", ".."), "Untitled.pdf");

    std::string reason;
    auto beside = CreatePrinterDc(PrinterSetup(), "/b/board.pdf", reason);
    ASSERT_TRUE(beside);
    // The cast relies on a default setup being of the PDF file kind, for which CreatePrinterDc
    // makes a PdfDc.
    EXPECT_EQ(static_cast<PdfDc*>(beside.get())->Target().outputPath, "/b/board.pdf");
    // With a path neither in the setup nor beside the document there is nowhere to write, so the
    // result is null and the reason is filled in.
    EXPECT_FALSE(CreatePrinterDc(PrinterSetup(), "", reason));
    EXPECT_FALSE(reason.empty());
    PrinterSetup bad;
    bad.kind = PrinterSetup::Kind::System;
    bad.printerName = "no good";
    EXPECT_FALSE(CreatePrinterDc(bad, "", reason));
    EXPECT_NE(reason.find("no good"), std::string::npos);
}

}  // namespace
