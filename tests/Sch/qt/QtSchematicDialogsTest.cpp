// The schematic viewer's dialogs as a user meets them in the window: titled from the resource
// module as the command names them, and the about box with every one of its texts.
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "cmn/optiondialogs/APropertySheet.h"
#include "cmn/shell/AboutDialog.h"
#include "tests/Sch/qt/QtSchematicViewerFixture.h"

namespace qttest {
namespace {

constexpr uint32_t kCommandPreferences = 32846;
constexpr uint32_t kCommandAbout = 32887;
// The about box's product name, version and product note.
constexpr uint32_t kAboutTexts[] = {1286, 1287, 1283};

class QtSchematicDialogs : public QtSchematicViewerTest {
protected:
    void Press(plat::Dialog& dialog, uint32_t id) {
        plat::Control* control = dialog.GetControl(id);
        ASSERT_NE(control, nullptr) << id;
        QTest::mouseClick(WidgetOf<QPushButton>(*control), Qt::LeftButton);
    }
};

// The sheet was titled by the command's name "OptionsPreferences".
TEST_F(QtSchematicDialogs, PreferencesIsTitledAsItsMenuItem) {
    ASSERT_TRUE(Started());
    WhenShown<APropertySheet> shown([&](APropertySheet& sheet, QWidget& widget) {
        EXPECT_EQ(widget.windowTitle(), "Preferences");
        Press(sheet, plat::kIdCancel);
    });
    Command(kCommandPreferences);
    EXPECT_TRUE(shown.ran);
}

// The program's name and note were never given to the environment: the about box's first and
// third lines stood empty.
TEST_F(QtSchematicDialogs, TheAboutBoxShowsTheProgramsNameVersionAndNote) {
    ASSERT_TRUE(Started());
    std::vector<std::string> lines;
    WhenShown<AboutDialog> shown([&](AboutDialog& about, QWidget& widget) {
        EXPECT_EQ(widget.windowTitle(), "Zentor Selvane");
        for (uint32_t id : kAboutTexts) {
            plat::Control* text = about.GetControl(id);
            ASSERT_NE(text, nullptr) << id;
            lines.push_back(WidgetOf<QLabel>(*text)->text().toStdString());
        }
        Press(about, plat::kIdOk);
    });
    Command(kCommandAbout);
    ASSERT_TRUE(shown.ran);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], "Zentor Selvane");
    EXPECT_NE(lines[1], "");
    EXPECT_EQ(lines[2], "Views schematic designs.");
}

}  // namespace
}  // namespace qttest
