// Which targets of a design go to the desktop's opener: options, desktop entries and local
// programs never do, documents and other addresses do.
#include "cmn/shell/ShellOpenTarget.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "tests/support/ScopedTempConfig.h"

namespace {

TEST(ShellOpenTarget, OptionsDesktopEntriesAndLocalProgramsAreRefusedDocumentsAreNot) {
    test::ScopedTempConfig folders;
    const std::filesystem::path dir = folders.Folder("links");
    const std::string program = (dir / "run me").string();
    const std::string document = (dir / "notes.pdf").string();
    std::ofstream(program) << "#!/bin/sh\n";
    std::ofstream(document) << "%PDF-1.4\n";
    ::chmod(program.c_str(), 0700);
    ::chmod(document.c_str(), 0600);

    struct Case {
        std::string target;
        bool refused;
    };
    const Case cases[] = {
        {"", true},
        {"-e", true},
        {"--manual", true},
        {"launcher.desktop", true},
        {"/usr/share/applications/x.DESKTOP", true},
        {"file:///tmp/x.desktop", true},
        {"file://host/tmp/x.desktop?q=1", true},
        {program, true},
        {"file://" + program, true},
        {"file://" + (dir / "run%20me").string(), true},
        {document, false},
        {"file://" + document, false},
        {dir.string(), false},
        {"https://example.com/-datasheet.desktop.html", false},
        {"mailto:someone@example.com", false},
        // A Windows path of a design made elsewhere: a drive letter, not a scheme.
        {"C:\\docs\\x.desktop", true},
        {"C:\\docs\\74hc00.pdf", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsRefusedOpenTarget(c.target), c.refused) << c.target;
    }
}

}  // namespace
