// The framework's tips shown as Qt tooltips: the pointer resting on a dialog control whose text
// is clipped shows its whole text in Qt's tooltip; a control whose text fits shows none, and a
// key takes the tip away.
#include <QApplication>
#include <QHelpEvent>
#include <QTest>
#include <QToolTip>
#include <string>

#include "cmn/dialogs/ADialog.h"
#include "platform/framework/ToolTips.h"
#include "tests/platform/qt/QtTestSupport.h"
#include "tests/support/ScopedResourceModule.h"

namespace {

constexpr uint32_t kTipTemplate = 310;
constexpr uint32_t kNarrow = 201;
constexpr uint32_t kWide = 202;

constexpr const char* kTipResources = R"(
DIALOG 310 0 0 200 80
    CAPTION "Tips"
    STATIC 201 8 8 20 8 "A rather long label text"
    STATIC 202 8 24 180 8 "Short"
    PUSHBUTTON 2 140 56 50 14 "Cancel" TABSTOP
END
)";

class TipDialog : public ADialog {
public:
    TipDialog() : ADialog(kTipTemplate, nullptr) {}

protected:
    bool OnInitControls() override { return true; }
    bool OnControlCommand(uint32_t, int32_t, int64_t) override { return false; }
};

class QtToolTipsTest : public qttest::QtTest {
protected:
    QtToolTipsTest() {
        EXPECT_TRUE(dialog.CreateModeless(false));
        Settle();
    }
    ~QtToolTipsTest() override {
        dialog.DestroyModeless();
        Settle();
    }
    // Qt's tooltip event over the middle of the control's widget, as Qt sends it once the
    // pointer rests there; the tooltip then shown, empty for none.
    std::string RestOn(uint32_t id) {
        QWidget* widget = WidgetOf(*dialog.GetControl(id));
        EXPECT_NE(widget, nullptr);
        if (widget == nullptr) {
            return "(no widget)";
        }
        const QPoint local = widget->rect().center();
        QHelpEvent rest(QEvent::ToolTip, local, widget->mapToGlobal(local));
        QApplication::sendEvent(widget, &rest);
        Settle();
        return QToolTip::isVisible() ? QToolTip::text().toStdString() : std::string();
    }
    // Qt hides its tooltip a little after it is told to.
    static bool TipGoes() {
        for (int waited = 0; waited < 2000 && QToolTip::isVisible(); waited += 50) {
            QTest::qWait(50);
        }
        return !QToolTip::isVisible();
    }

    test::ScopedResourceModule resources{kTipResources};
    TipDialog dialog;
};

// Nothing asked the tip controls when the pointer rested: no tip ever showed.
TEST_F(QtToolTipsTest, AClippedControlsWholeTextShowsAsAQtTooltip) {
    EXPECT_EQ(RestOn(kNarrow), "A rather long label text");
    const plat::ShownToolTip* shown = plat::CurrentToolTip();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->tool, dialog.GetControl(kNarrow)->Id());
    RestOn(kWide);
    EXPECT_EQ(plat::CurrentToolTip(), nullptr);
    EXPECT_TRUE(TipGoes());

    EXPECT_EQ(RestOn(kNarrow), "A rather long label text");
    QTest::keyClick(WidgetOf(*dialog.GetControl(kNarrow)), Qt::Key_A);
    Settle();
    EXPECT_EQ(plat::CurrentToolTip(), nullptr);
    EXPECT_TRUE(TipGoes());
}

}  // namespace
