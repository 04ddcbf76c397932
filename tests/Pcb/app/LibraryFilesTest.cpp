// The board viewer's component libraries from start-up to exit: stored libraries open as
// library files, components load from them with their patterns, and a library that does not
// open is reported once and left out of the next save.
#include <gtest/gtest.h>

#include "Pcb/objects/Pattern.h"
#include "Pcb/objects/PcbLib3.h"
#include "bench/generators/LibraryGenerator.h"
#include "cmn/shell/LibraryTable.h"
#include "etc/Cmponent.h"
#include "etc/LibFile.h"
#include "etc/LibraryFiles.h"
#include "tests/Pcb/app/PcbAppFixture.h"

namespace test {
namespace {

TEST_F(PcbAppTest, StoredLibrariesOpenAndOneThatDoesNotIsReportedAndDroppedAtTheNextSave) {
    const std::string parts = (folders_.Root() / "parts.lib").string();
    {
        ScopedBuiltResourceModule resources("Brasca");
        libgen::Options options;
        options.components = 20;
        options.fontFolder = (BuiltResourceFolder() / "fonts").string();
        std::string error;
        ASSERT_TRUE(libgen::WriteLibrary(parts, options, nullptr, &error)) << error;
    }
    const std::string missing = (folders_.Root() / "missing.lib").string();
    folders_.WriteFile("settings/Brasca.INI",
                       "[Brasca]\nLibrary0=" + missing + "\nLibrary1=" + parts + "\n");
    PcbApp app(SettingsFolder());
    ASSERT_EQ(app.InitInstance({}), 1);
    ASSERT_EQ(boxes_.Count(), 1u);
    EXPECT_NE(boxes_.Shown()[0].caption.find("5750"), std::string::npos);
    ASSERT_EQ(LibraryTable::Count(), 1);
    ASSERT_NE(LibraryFileAt(0), nullptr);
    EXPECT_EQ(LibraryFileAt(0)->GetMode(), FileObj::kReadWrite);
    // What the pattern property page lists and loads from.
    ComponentLibraries& libraries = GetComponentLibraries();
    EXPECT_EQ(libraries.GetPath(0), parts);
    EXPECT_TRUE(libraries.HasComponent(0, libgen::ComponentName(3).c_str()));
    EXPECT_TRUE(libraries.HasPattern(0, libgen::PatternName(3).c_str()));
    Cmponent* component = nullptr;
    Pattern* pattern = nullptr;
    ASSERT_TRUE(LoadLibComponent(libgen::ComponentName(3).c_str(), "", component, pattern, false))
        << GetLibLoadErrorText();
    EXPECT_EQ(component->GetAttachedPatternNameString(), libgen::PatternName(3));
    EXPECT_EQ(pattern->GetPadCount(), component->GetPinCount());
    delete pattern;

    app.GetPcbMainFrame()->Post(plat::kMsgCommand, plat::PackCommand(32790));
    EXPECT_EQ(app.Run(backend_), 0);
    const std::string settings = Settings();
    EXPECT_NE(settings.find("Library0=" + parts), std::string::npos) << settings;
    EXPECT_EQ(settings.find("missing.lib"), std::string::npos) << settings;
}

}  // namespace
}  // namespace test
