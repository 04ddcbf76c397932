// Every dialog template of both viewers' resource modules, opened on the Qt backend: each
// control's own text fits its control in the dialog's font, each control lies inside its
// dialog and keeps off the frames of the groups it is not in, and a static the program fills
// later holds a line of text.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QFontMetrics>
#include <QRadioButton>
#include <QStyle>
#include <QWidget>
#include <sstream>
#include <string>

#include "platform/framework/Dialog.h"
#include "platform/resources/ResourceModule.h"
#include "tests/platform/qt/QtTestSupport.h"
#include "tests/support/ScopedBuiltResourceModule.h"

namespace {

using plat::ControlKind;

// The text as the control shows it: without the mnemonic marks ("&&" stands for one "&").
QString Shown(const std::string& text) {
    QString shown;
    const QString raw = QString::fromStdString(text);
    for (int i = 0; i < raw.size(); ++i) {
        if (raw[i] == '&' && i + 1 < raw.size()) {
            ++i;
        }
        shown += raw[i];
    }
    return shown;
}

// The widest line of the text.
int Widest(const QFontMetrics& metrics, const QString& text) {
    int widest = 0;
    for (const QString& line : text.split('\n')) {
        widest = std::max(widest, metrics.horizontalAdvance(line));
    }
    return widest;
}

// Whether the text fits a box of the width and height, wrapped at words where the box holds
// more than one line.
bool FitsBox(const QFontMetrics& metrics, const QString& text, int width, int height) {
    const int lines = text.count('\n') + 1;
    if (height < 2 * metrics.lineSpacing() || lines > 1) {
        return Widest(metrics, text) <= width && lines * metrics.lineSpacing() <= height + 2;
    }
    const QRect wrapped =
        metrics.boundingRect(QRect(0, 0, width, 100000), Qt::TextWordWrap, text);
    return wrapped.width() <= width && wrapped.height() <= height + 2;
}

// Why the control's own text does not fit it; empty when it does.
std::string TextProblem(const plat::ControlTemplate& control, const QWidget& widget) {
    const QString text = Shown(control.text);
    if (text.trimmed().isEmpty()) {
        return "";
    }
    const QFontMetrics metrics(widget.font());
    const int width = widget.width();
    const int height = widget.height();
    bool fits = true;
    switch (control.kind) {
        case ControlKind::Static:
            fits = FitsBox(metrics, text, width, height);
            break;
        case ControlKind::PushButton:
            // A little room for the button's frame on either side.
            fits = Widest(metrics, text) + 4 <= width;
            break;
        case ControlKind::CheckBox:
        case ControlKind::ThreeState:
        case ControlKind::RadioButton: {
            // The indicator and its gap come before the text, as the style draws them.
            const bool radio = control.kind == ControlKind::RadioButton;
            const QStyle* style = widget.style();
            const int indicator =
                style->pixelMetric(radio ? QStyle::PM_ExclusiveIndicatorWidth
                                         : QStyle::PM_IndicatorWidth,
                                   nullptr, &widget) +
                style->pixelMetric(radio ? QStyle::PM_RadioButtonLabelSpacing
                                         : QStyle::PM_CheckBoxLabelSpacing,
                                   nullptr, &widget);
            fits = FitsBox(metrics, text, width - indicator, height);
            break;
        }
        case ControlKind::GroupBox:
            // The title stands in the frame, a few pixels in from its corner.
            fits = metrics.horizontalAdvance(text) + 8 <= width;
            break;
        default:
            return "";
    }
    if (fits) {
        return "";
    }
    std::ostringstream why;
    why << "\"" << control.text << "\" needs " << Widest(metrics, text) << " px, the control is "
        << width << " x " << height;
    return why.str();
}

class DialogFitTest : public qttest::QtTest, public testing::WithParamInterface<const char*> {};

TEST_P(DialogFitTest, EveryControlShowsItsWholeTextInsideItsDialog) {
    test::ScopedBuiltResourceModule module(GetParam());
    const plat::ResourceModule* resources = plat::CurrentResourceModule();
    ASSERT_NE(resources, nullptr);
    const std::vector<uint32_t> ids = resources->DialogIds();
    ASSERT_FALSE(ids.empty());
    for (uint32_t id : ids) {
        plat::Dialog dialog(id);
        ASSERT_TRUE(dialog.CreateModeless()) << "dialog " << id;
        Settle();
        const plat::DialogTemplate& layout = *dialog.Template();
        const QWidget* shown = WidgetOf(dialog);
        ASSERT_NE(shown, nullptr) << "dialog " << id;
        const QRect inside(0, 0, dialog.GetRect().Width(), dialog.GetRect().Height());
        // The group boxes' frames: a control either lies in one or keeps off its frame.
        std::vector<QRect> groups;
        for (size_t i = 0; i < layout.controls.size(); ++i) {
            if (layout.controls[i].kind == ControlKind::GroupBox) {
                groups.push_back(qttest::ShownRect(*dialog.Controls()[i]));
            }
        }
        for (size_t i = 0; i < layout.controls.size(); ++i) {
            const plat::ControlTemplate& control = layout.controls[i];
            const plat::Control& model = *dialog.Controls()[i];
            const QWidget* widget = WidgetOf(model);
            ASSERT_NE(widget, nullptr) << "dialog " << id << " control " << control.id;
            const QRect rect = qttest::ShownRect(model);
            if (control.kind != ControlKind::GroupBox && !rect.isEmpty()) {
                for (const QRect& group : groups) {
                    EXPECT_TRUE(!group.intersects(rect) || group.contains(rect))
                        << "dialog " << id << " \"" << layout.caption << "\": control "
                        << control.id << " \"" << control.text << "\" crosses the frame of a group";
                }
            }
            // A text the program puts in later needs a line of the dialog's font.
            if (control.kind == ControlKind::Static && Shown(control.text).trimmed().isEmpty() &&
                !rect.isEmpty() && rect.height() > 2) {
                EXPECT_GE(rect.height(), QFontMetrics(widget->font()).height())
                    << "dialog " << id << " \"" << layout.caption << "\": static " << control.id
                    << " is too low for a line of text";
            }
            // A control of no size stands in for one the dialog makes or places itself.
            EXPECT_TRUE(rect.isEmpty() || inside.contains(rect))
                << "dialog " << id << " \"" << layout.caption << "\": control " << control.id
                << " \"" << control.text << "\" at " << rect.x() << "," << rect.y() << " "
                << rect.width() << " x " << rect.height() << " lies outside the dialog's "
                << inside.width() << " x " << inside.height();
            const std::string problem = TextProblem(control, *widget);
            EXPECT_EQ(problem, "") << "dialog " << id << " \"" << layout.caption
                                   << "\": control " << control.id;
        }
        dialog.Destroy();
    }
}

INSTANTIATE_TEST_SUITE_P(BothViewers, DialogFitTest, testing::Values("Brasca", "Selvane"),
                         [](const testing::TestParamInfo<const char*>& info) {
                             return std::string(info.param);
                         });

}  // namespace
