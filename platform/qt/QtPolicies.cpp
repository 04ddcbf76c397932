// Modal dialogs, message boxes and popup menus on Qt.
#include "platform/qt/QtPolicies.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include "platform/framework/Application.h"
#include "platform/framework/Frame.h"
#include "platform/framework/QuitSignals.h"
#include "platform/qt/QtBackend.h"
#include "platform/qt/QtMenus.h"
#include "platform/qt/QtText.h"

namespace plat {
namespace {

// How often Qt's own loop of a box, file dialog or menu looks for a quit signal.
constexpr int kQuitLookMs = 50;

// Runs Qt's own modal loop (exec), which runs none of the framework's, so that a quit signal
// still ends it at once: `end` closes the widget as cancelled.
template <class Exec>
auto ExecUntilQuit(const std::function<void()>& end, Exec exec) {
    // The timer's events are delivered by the very loop that exec() runs, so the look happens
    // while this call blocks. It stops when the timer goes out of scope on return.
    QTimer look;
    look.setInterval(kQuitLookMs);
    QObject::connect(&look, &QTimer::timeout, &look, [&end] {
        if (QuitSignalArrived()) {
            end();
        }
    });
    look.start();
    // The result has exec's own type: a number from a box or file dialog, an action from a menu.
    return exec();
}

}  // namespace

// Each Set call installs this object and hands back the policy it replaces, which the destructor
// needs.
QtPolicies::QtPolicies(QtBackend& backend)
    : backend_(backend),
      previousDialogs_(SetDialogPolicy(this)),
      previousBoxes_(SetMessageBoxPolicy(this)),
      previousPopups_(SetPopupMenuPolicy(this)),
      previousFiles_(SetFileDialogPolicy(this)) {}

// Puts back what the constructor found, without looking at what is installed now. Policies that
// replace one another must therefore go in the reverse order of their coming.
QtPolicies::~QtPolicies() {
    SetDialogPolicy(previousDialogs_);
    SetMessageBoxPolicy(previousBoxes_);
    SetPopupMenuPolicy(previousPopups_);
    SetFileDialogPolicy(previousFiles_);
}

void QtPolicies::RunModal(Dialog& dialog) {
    const WindowId id = dialog.Id();
    // The order of the two tests matters: the dialog may be destroyed while the loop runs, and the
    // id lookup compares only its address. The dialog itself is read only once it is known to be
    // the live window.
    const auto done = [id, &dialog] {
        return Window::FromId(id) != &dialog || !dialog.IsRunningModal();
    };
    backend_.Flush();
    if (QWidget* widget = backend_.WidgetOf(dialog)) {
        widget->raise();
        widget->activateWindow();
    }
    // Tested before the first step too, so a dialog that ended during the flush runs no loop at
    // all.
    while (!done()) {
        backend_.RunNestedStep(done);
    }
}

namespace {

// The Qt window a box or dialog stands over, as a dialog of it: its owner's; without one, the
// modal dialog that runs, the active window of the program, or the main frame's.
QWidget* OwnerWidget(const QtBackend& backend, const Window* owner) {
    if (QWidget* widget = backend.ShownWidgetOf(owner)) {
        return widget->window();
    }
    // A running modal dialog goes before the active window, so that a box opened from it stands
    // over it and not beside it.
    if (QWidget* modal = QApplication::activeModalWidget()) {
        return modal;
    }
    if (QWidget* active = QApplication::activeWindow()) {
        return active;
    }
    const Application* app = TheApplication();
    const MainFrame* frame = app != nullptr ? app->GetMainFrame() : nullptr;
    QWidget* widget = frame != nullptr ? backend.WidgetOf(*frame) : nullptr;
    // May be null, early in the program for instance; the box or dialog then has no parent.
    return widget != nullptr ? widget->window() : nullptr;
}

QMessageBox::Icon IconOf(MessageIcon icon) {
    switch (icon) {
        case MessageIcon::Information:
            return QMessageBox::Information;
        case MessageIcon::Warning:
            return QMessageBox::Warning;
        case MessageIcon::Error:
            return QMessageBox::Critical;
        case MessageIcon::None:
            break;
    }
    // Reached for None and for a value outside the enumeration.
    return QMessageBox::NoIcon;
}

}  // namespace

MessageAnswer QtPolicies::Answer(const MessageBoxRequest& request) {
    // A quit signal came, its quit not taken yet (the framework answers itself while the
    // modal loops unwind): the program is ending.
    if (QuitSignalArrived()) {
        return ClosedAnswer(request.buttons);
    }
    backend_.Flush();
    QMessageBox box(IconOf(request.icon), ToQt(request.caption), ToQt(request.text),
                    QMessageBox::NoButton, OwnerWidget(backend_, request.owner));
    // Pairs Qt's button with the framework's answer, so one table both fills the box and
    // translates its result.
    struct Choice {
        QMessageBox::StandardButton button;
        MessageAnswer answer;
    };
    std::vector<Choice> choices;
    // Each case fills the table with at least one entry, which front() below relies on. The first
    // entry becomes the default button: Enter answers Ok or Yes.
    switch (request.buttons) {
        case MessageButtons::Ok:
            choices = {{QMessageBox::Ok, MessageAnswer::Ok}};
            break;
        case MessageButtons::OkCancel:
            choices = {{QMessageBox::Ok, MessageAnswer::Ok},
                       {QMessageBox::Cancel, MessageAnswer::Cancel}};
            break;
        case MessageButtons::YesNo:
            choices = {{QMessageBox::Yes, MessageAnswer::Yes},
                       {QMessageBox::No, MessageAnswer::No}};
            break;
        case MessageButtons::YesNoCancel:
            choices = {{QMessageBox::Yes, MessageAnswer::Yes},
                       {QMessageBox::No, MessageAnswer::No},
                       {QMessageBox::Cancel, MessageAnswer::Cancel}};
            break;
    }
    for (const Choice& choice : choices) {
        box.addButton(choice.button);
    }
    box.setDefaultButton(choices.front().button);
    // exec() gives the value of the button pressed. After reject() from the quit look it is no
    // button's value, so the loop below finds no match and the answer is that of a closed box.
    const int answered = ExecUntilQuit([&box] { box.reject(); }, [&box] { return box.exec(); });
    for (const Choice& choice : choices) {
        if (answered == choice.button) {
            return choice.answer;
        }
    }
    return ClosedAnswer(request.buttons);
}

uint32_t QtPolicies::Choose(const Menu& menu, Point screen, const Window& owner) {
    if (QuitSignalArrived()) {
        return 0;
    }
    backend_.Flush();
    QMenu popup(OwnerWidget(backend_, &owner));
    // No callbacks are needed: the choice comes back as the result of exec().
    QtMenuShow shown(QtMenuShow::Callbacks{});
    shown.ShowInPopup(popup, menu);
    QPoint global(screen.x, screen.y);
    // The point goes through the owner's client coordinates and out again through its widget. The
    // menu so opens at the right spot of the widget even where the framework's screen position and
    // Qt's differ. Without a widget the screen point is used as it is.
    if (QWidget* widget = backend_.WidgetOf(owner)) {
        const Point client = owner.ScreenToClient(screen);
        global = widget->mapToGlobal(QPoint(client.x, client.y));
    }
    // exec() returns no action when the menu is closed without a choice, which comes out as
    // command 0. The action is read while the popup still lives.
    return QtMenuShow::CommandOf(ExecUntilQuit([&popup] { popup.close(); },
                                               [&popup, &global] { return popup.exec(global); }));
}

}  // namespace plat

namespace plat {

std::optional<FileDialogAnswer> QtPolicies::Run(const FileDialogRequest& request) {
    if (QuitSignalArrived()) {
        return std::nullopt;
    }
    // Texts to display are read as UTF-8, but folder and file names in the local 8-bit encoding.
    // The answer's paths use the latter too, so a name returns in the encoding it came in.
    QFileDialog dialog(OwnerWidget(backend_, nullptr), QString::fromUtf8(request.title.c_str()),
                       QString::fromLocal8Bit(request.initialFolder.c_str()),
                       QString());
    dialog.setAcceptMode(request.open || request.folders ? QFileDialog::AcceptOpen
                                                         : QFileDialog::AcceptSave);
    // The first condition that holds decides: multiSelect counts only when opening files, and a
    // save accepts a name that does not exist yet.
    dialog.setFileMode(request.folders        ? QFileDialog::Directory
                       : !request.open        ? QFileDialog::AnyFile
                       : request.multiSelect ? QFileDialog::ExistingFiles
                                             : QFileDialog::ExistingFile);
    if (request.folders) {
        dialog.setOption(QFileDialog::ShowDirsOnly);
    }
    if (!request.promptOverwrite) {
        dialog.setOption(QFileDialog::DontConfirmOverwrite);
    }
    QStringList filters;
    for (const auto& [description, pattern] : request.filters) {
        QString patterns = QString::fromUtf8(pattern.c_str());
        // Qt separates patterns by spaces: "Images" with "*.png;*.jpg" becomes "Images (*.png
        // *.jpg)".
        patterns.replace(';', ' ');
        filters << QString::fromUtf8(description.c_str()) + " (" + patterns + ")";
    }
    dialog.setNameFilters(filters);
    // The index counts from 1: with three filters, 3 picks filters[2], while 0 or 4 leaves the
    // dialog's own choice.
    if (request.filterIndex >= 1 && request.filterIndex <= filters.size()) {
        dialog.selectNameFilter(filters[request.filterIndex - 1]);
    }
    if (!request.defaultExtension.empty()) {
        dialog.setDefaultSuffix(QString::fromUtf8(request.defaultExtension.c_str()));
    }
    if (!request.fileName.empty()) {
        dialog.selectFile(QString::fromLocal8Bit(request.fileName.c_str()));
    }
    if (request.typeChanged) {
        // Qt's own dialog (not the system's) keeps the typed name where it can be replaced.
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        // The captured references stay good because exec() runs below, within the scope of filters
        // and request.
        QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog,
                         [&dialog, &filters, &request](const QString& filter) {
                             const QStringList typed = dialog.selectedFiles();
                             const std::string name =
                                 typed.isEmpty() ? std::string()
                                                 : QFileInfo(typed.front()).fileName().toLocal8Bit().toStdString();
                             // Back to counting from 1; a filter not in the list gives -1 + 1 = 0.
                             const int32_t index = static_cast<int32_t>(filters.indexOf(filter)) + 1;
                             const std::string shown = request.typeChanged(name, index);
                             if (shown != name) {
                                 dialog.selectFile(QString::fromLocal8Bit(shown.c_str()));
                             }
                         });
    }
    if (ExecUntilQuit([&dialog] { dialog.reject(); }, [&dialog] { return dialog.exec(); }) !=
        QDialog::Accepted) {
        return std::nullopt;
    }
    FileDialogAnswer answer;
    for (const QString& file : dialog.selectedFiles()) {
        answer.paths.push_back(file.toLocal8Bit().toStdString());
    }
    // Filters with the same text can't be told apart here: the first of them is reported. With no
    // match, the index from the request is returned.
    answer.filterIndex = static_cast<int32_t>(filters.indexOf(dialog.selectedNameFilter())) + 1;
    if (answer.filterIndex < 1) {
        answer.filterIndex = request.filterIndex;
    }
    return answer;
}

}  // namespace plat
