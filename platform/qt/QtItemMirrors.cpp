// Combo boxes, list boxes, check lists, list views and tree views.
#include <QAbstractItemDelegate>
#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QTimer>
#include <QTreeWidget>
#include <functional>
#include <optional>
#include <string>
#include <unordered_map>

#include "platform/framework/ComboBox.h"
#include "platform/framework/EditControl.h"
#include "platform/framework/ListBox.h"
#include "platform/framework/ListView.h"
#include "platform/framework/TreeView.h"
#include "platform/qt/QtBackend.h"
#include "platform/qt/QtControlMirrors.h"
#include "platform/qt/QtText.h"

namespace plat {
namespace {

// The list's open and closing are the user's drop-down and close-up.
class QtCombo : public QComboBox {
public:
    std::function<void()> opened;
    std::function<void()> closed;

    // The listener runs before the base class shows the list, so it is called while the list is
    // still closed. An unset function is simply skipped.
    void showPopup() override {
        if (opened) {
            opened();
        }
        QComboBox::showPopup();
    }
    // The base class hides the list first, so the listener finds it already closed.
    void hidePopup() override {
        QComboBox::hidePopup();
        if (closed) {
            closed();
        }
    }
};

// Signals of the widget go to the ComboBox through OnModel, and Sync writes the model's state
// back. Handlers of signals that Sync's own writes could raise test Applying(), so that a write is
// not taken for the user's action.
class QtComboMirror : public QtControlMirror {
public:
    QtComboMirror(QtBackend& backend, ComboBox& box)
        : QtControlMirror(backend, box, new QtCombo()), combo_(static_cast<QtCombo*>(Widget())) {
        // This has to come before lineEdit() is asked for: Qt makes the line edit when the combo
        // becomes editable, and a combo without an edit part has none, so the typing handler is
        // left out.
        combo_->setEditable(box.EditPart() != nullptr);
        // By default Qt adds the typed text to the list on Return, which would give the widget an
        // item the model does not have.
        combo_->setInsertPolicy(QComboBox::NoInsert);
        combo_->setMaxVisibleItems(20);
        if (QLineEdit* line = combo_->lineEdit()) {
            TakeInput(line);
            // textEdited is raised by the user's editing and not by setText, so the text Sync
            // writes does not come back here and no Applying() test is needed.
            QObject::connect(line, &QLineEdit::textEdited, Context(), [this](const QString& text) {
                // Counts the edits the model has not taken yet; Sync leaves the field alone until
                // it is 0. With "a" and then "ab" typed, the count is 2; once the first edit is
                // taken it is 1, and a Sync at that point keeps "ab" instead of putting back "a".
                ++pendingTyping_;
                // The model's function captures the id and the backend instead of this mirror, and
                // looks the mirror up again when it runs, because the mirror may have gone by
                // then.
                const WindowId id = Id();
                QtBackend& backend = Backend();
                OnModel<ComboBox>([text, id, &backend](ComboBox& b) {
                    // An edit that finds no edit part, or a box that is not usable, is dropped.
                    // The count below still goes down, so a later Sync can show the model's text
                    // again.
                    if (EditControl* edit = b.EditPart(); edit != nullptr && b.IsUsable()) {
                        ApplyUserEdit(*edit, FromQt(text));
                    }
                    if (auto* self = dynamic_cast<QtComboMirror*>(backend.MirrorOf(id))) {
                        self->pendingTyping_ = std::max(self->pendingTyping_ - 1, 0);
                    }
                });
            });
        }
        // activated is raised for the user's choice, also when the item chosen is the one already
        // current; currentIndexChanged would miss that and would answer to Sync's writes as well.
        QObject::connect(combo_, &QComboBox::activated, Context(), [this](int index) {
            if (!Applying()) {
                OnModel<ComboBox>([index](ComboBox& b) { b.Choose(index); });
            }
        });
        combo_->opened = [this] {
            if (!Applying()) {
                OnModel<ComboBox>([](ComboBox& b) { b.DropDown(); });
            }
        };
        // After a choice made in the list, which Qt reports once the list has closed.
        combo_->closed = [this] {
            // Tested now and not in the timer's function, since by the time that runs the Sync
            // that closed the list would be over.
            if (Applying()) {
                return;
            }
            // A zero timer fires on a later turn of the event loop, so Choose from the activated
            // signal is handed over before CloseUp. With Context() as receiver, the call is
            // dropped if that object is destroyed first.
            QTimer::singleShot(0, Context(),
                               [this] { OnModel<ComboBox>([](ComboBox& b) { b.CloseUp(); }); });
        };
    }

    bool ShowsChildren() const override { return true; }

    // The widget is the field: the template's height of a combo box holds its list too.
    void Sync(Window& window) override {
        // The cast relies on Sync being given the window the mirror was made for; MakeItemMirror
        // pairs this class with a ComboBox only.
        auto& box = static_cast<ComboBox&>(window);
        const Rect r = box.GetRect();
        // The base class's Sync is not called here, so the rectangle, the enabled state and the
        // visibility are all applied by hand.
        if (!FollowsHost()) {
            // The place comes from the box and the size from its field. A box at (10, 20) to (110,
            // 140) whose FieldRect ends at (100, 22) gives a widget from (10, 20) to (110, 42).
            ApplyRect(Rect{r.left, r.top, r.left + box.FieldRect().right,
                           r.top + box.FieldRect().bottom});
        }
        ApplyEnabled(box.IsEnabled());
        ApplyVisible(box.IsVisible());
        ApplyScope scope(*this);
        // The items are compared by count and then by text, stopping at the first difference. The
        // list is refilled only when they differ, because clear() also loses the current item.
        bool same = combo_->count() == box.Count();
        for (int32_t i = 0; same && i < box.Count(); ++i) {
            same = combo_->itemText(i) == ToQt(box.ItemText(i));
        }
        if (!same) {
            combo_->clear();
            QStringList items;
            for (int32_t i = 0; i < box.Count(); ++i) {
                items.append(ToQt(box.ItemText(i)));
            }
            combo_->addItems(items);
        }
        // This follows the refill because Qt may make the first item current when an empty combo
        // is filled; a CurSel of -1 then takes that choice back.
        if (combo_->currentIndex() != box.CurSel()) {
            combo_->setCurrentIndex(box.CurSel());
        }
        // The text comes last: in an editable combo, setCurrentIndex puts the item's text into the
        // field, and the model's own text has to win over it.
        if (QLineEdit* line = combo_->lineEdit(); line != nullptr && pendingTyping_ == 0) {
            const QString text = ToQt(box.Text());
            // Equal text is not written again, since setText moves the cursor to the end and
            // clears the undo history.
            if (line->text() != text) {
                line->setText(text);
            }
        }
    }

private:
    QtCombo* combo_;
    int32_t pendingTyping_ = 0;
};

// Serves plain list boxes and check lists alike; a dynamic_cast to CheckListBox decides, in the
// constructor and in each Sync, whether the rows have check boxes.
class QtListMirror : public QtControlMirror {
public:
    QtListMirror(QtBackend& backend, ListBox& box)
        : QtControlMirror(backend, box, new QListWidget()),
          list_(static_cast<QListWidget*>(Widget())) {
        // A Qt item view is a scroll area, and the mouse events over its rows arrive at the
        // viewport, not at the view itself.
        TakeInput(list_->viewport());
        const bool checks = dynamic_cast<CheckListBox*>(&box) != nullptr;
        // The extended style is tested first, so a box that has both styles gets
        // ExtendedSelection.
        list_->setSelectionMode(
            box.HasStyle(style::kExtendedSel)   ? QAbstractItemView::ExtendedSelection
            : box.HasStyle(style::kMultipleSel) ? QAbstractItemView::MultiSelection
                                                : QAbstractItemView::SingleSelection);
        list_->setUniformItemSizes(true);
        // With multiple selection a second click on the same row matters but leaves the current
        // row as it was, so clicks are reported. With single selection the change of the current
        // row is, which covers the arrow keys too.
        if (box.IsMultipleSelection()) {
            QObject::connect(list_, &QListWidget::itemClicked, Context(),
                             [this](QListWidgetItem* item) { Clicked(list_->row(item)); });
        } else {
            QObject::connect(list_, &QListWidget::currentRowChanged, Context(),
                             [this](int row) { Clicked(row); });
        }
        QObject::connect(list_, &QListWidget::itemDoubleClicked, Context(),
                         [this](QListWidgetItem* item) {
                             // The row number goes to the model, not the item: a Sync that refills
                             // the list deletes its items, and a kept pointer would dangle.
                             const int row = list_->row(item);
                             if (!Applying()) {
                                 OnModel<ListBox>([row](ListBox& b) { b.DoubleClick(row); });
                             }
                         });
        if (checks) {
            QObject::connect(list_, &QListWidget::itemChanged, Context(),
                             [this](QListWidgetItem* item) {
                                 const int row = list_->row(item);
                                 const int32_t shown = item->checkState() == Qt::Checked ? 1 : 0;
                                 if (Applying()) {
                                     return;
                                 }
                                 OnModel<CheckListBox>([row, shown](CheckListBox& b) {
                                     // itemChanged does not say what changed, so the model is
                                     // toggled only where it disagrees with the row. Shown 1
                                     // against a model value of 0 toggles; shown 1 against 1 does
                                     // nothing.
                                     if ((b.GetCheck(row) != 0) != (shown != 0)) {
                                         b.ToggleCheck(row);
                                     }
                                 });
                             });
        }
    }

    void Sync(Window& window) override {
        QtControlMirror::Sync(window);
        auto& box = static_cast<ListBox&>(window);
        auto* checks = dynamic_cast<CheckListBox*>(&box);
        ApplyScope scope(*this);
        bool same = list_->count() == box.Count();
        for (int32_t i = 0; same && i < box.Count(); ++i) {
            same = list_->item(i)->text() == ToQt(box.ItemText(i));
        }
        // A refill replaces every item and so loses selection and check marks; the loop after it
        // goes over all the rows to set them again.
        if (!same) {
            list_->clear();
            for (int32_t i = 0; i < box.Count(); ++i) {
                // Naming the list as parent appends the item and hands its ownership to the list,
                // so clear() deletes it.
                auto* item = new QListWidgetItem(ToQt(box.ItemText(i)), list_);
                if (checks != nullptr) {
                    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
                    // The flag only lets the user change the mark; Qt draws a check box once the
                    // item holds a check state.
                    item->setCheckState(Qt::Unchecked);
                }
            }
        }
        for (int32_t i = 0; i < box.Count(); ++i) {
            QListWidgetItem* item = list_->item(i);
            if (item->isSelected() != box.IsSelected(i)) {
                item->setSelected(box.IsSelected(i));
            }
            if (checks != nullptr) {
                // The model's value 2 shows as partially checked and 1 as checked; any other value
                // shows as unchecked.
                const Qt::CheckState state = checks->GetCheck(i) == 2   ? Qt::PartiallyChecked
                                             : checks->GetCheck(i) == 1 ? Qt::Checked
                                                                        : Qt::Unchecked;
                if (item->checkState() != state) {
                    item->setCheckState(state);
                }
            }
        }
        const int32_t caret = box.CaretIndex();
        // NoUpdate moves the current row without touching the selection set in the loop above; the
        // plain call would select the row as well. A caret outside the list leaves the current row
        // as it is.
        if (caret >= 0 && caret < list_->count() && list_->currentRow() != caret) {
            list_->setCurrentRow(caret, QItemSelectionModel::NoUpdate);
        }
        // The list scrolls only when the model's top row differs from the one last applied. If
        // that stays at 5 while the user scrolls to row 12, a Sync leaves the list there; a model
        // value of 20 then moves it.
        if (box.TopIndex() != topShown_ && box.TopIndex() < list_->count()) {
            topShown_ = box.TopIndex();
            list_->scrollToItem(list_->item(topShown_), QAbstractItemView::PositionAtTop);
        }
    }

private:
    // Shared by both kinds of selection. Qt reports row -1 when no row is current any more, and
    // the model is not told of that.
    void Clicked(int row) {
        if (!Applying() && row >= 0) {
            OnModel<ListBox>([row](ListBox& b) { b.Click(row); });
        }
    }

    QListWidget* list_;
    int32_t topShown_ = 0;
};

// Each write to an item tells the tree its item changed (and the list view looks up the row, a
// walk over every row): an alignment already shown is left as it is.
void SetAlignment(QTreeWidgetItem& item, int column, Qt::Alignment align) {
    if (item.data(column, Qt::TextAlignmentRole) != QVariant::fromValue(align)) {
        item.setTextAlignment(column, align);
    }
}

// A tree whose drags are the model's: a press on a row that moved away begins one.
class QtDragTree : public QTreeWidget {
public:
    std::function<void()> onStartDrag;

protected:
    // The base class is not called, so Qt starts no drag of its own and makes no drag data; the
    // function set by the mirror does all that happens.
    void startDrag(Qt::DropActions) override {
        if (onStartDrag) {
            onStartDrag();
        }
    }
};

// While an in-place edit is open, the keys that end it are the editor's: passed on to the
// dialog they would also press its default button or cancel it.
class QtEditEndKeys : public QObject {
public:
    // Takes a function and not a value, as the answer has to be the one that holds at each key
    // event.
    explicit QtEditEndKeys(std::function<bool()> editing) : editing_(std::move(editing)) {}

    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease) {
            return false;
        }
        // The cast is valid only because other event types have returned above. A true result
        // stops the event at this filter, for the press and the release alike; editing_ is asked
        // only for the three keys.
        const int key = static_cast<QKeyEvent*>(event)->key();
        return (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape) &&
               editing_();
    }

private:
    std::function<bool()> editing_;
};

// Each model row is the top-level item of the same index, so the handlers turn an item into its
// row with indexOfTopLevelItem. Items are matched by place, not identity: removing the model's
// first row rewrites the texts of the rest and drops the last item.
class QtListViewMirror : public QtControlMirror {
public:
    QtListViewMirror(QtBackend& backend, ListView& view)
        : QtControlMirror(backend, view, new QtDragTree()),
          tree_(static_cast<QTreeWidget*>(Widget())),
          editEndKeys_([this] { return editingShown_ >= 0; }) {
        TakeInput(tree_->viewport());
        // Installed after the input's filter, so it sees the keys first.
        tree_->viewport()->installEventFilter(&editEndKeys_);
        // Qt calls startDrag only for a view with dragging enabled; DragOnly keeps the tree from
        // accepting drops.
        tree_->setDragEnabled(true);
        tree_->setDragDropMode(QAbstractItemView::DragOnly);
        static_cast<QtDragTree*>(tree_)->onStartDrag = [this] {
            QTreeWidgetItem* item = tree_->currentItem();
            const int row = item != nullptr ? tree_->indexOfTopLevelItem(item) : -1;
            if (!Applying() && row >= 0) {
                OnModel<ListView>([row](ListView& v) { v.BeginDrag(row); });
            }
        };
        tree_->setRootIsDecorated(false);
        tree_->setUniformRowHeights(true);
        tree_->setAllColumnsShowFocus(true);
        // A click on a column title reaches the model, which sorts as it likes.
        tree_->header()->setSectionsClickable(true);
        tree_->setSelectionMode(view.HasStyle(style::kSingleSel)
                                    ? QAbstractItemView::SingleSelection
                                    : QAbstractItemView::ExtendedSelection);
        // This signal also comes when the arrow keys move the current row, so Click reaches the
        // model without the mouse. A null item gives row -1, which is not passed on.
        QObject::connect(tree_, &QTreeWidget::currentItemChanged, Context(),
                         [this](QTreeWidgetItem* item, QTreeWidgetItem*) {
                             const int row =
                                 item != nullptr ? tree_->indexOfTopLevelItem(item) : -1;
                             if (!Applying() && row >= 0) {
                                 OnModel<ListView>([row](ListView& v) { v.Click(row); });
                             }
                         });
        // The cell of a click: after the row became current, the model hears which column.
        QObject::connect(tree_, &QTreeWidget::itemClicked, Context(),
                         [this](QTreeWidgetItem* item, int column) {
                             const int row = tree_->indexOfTopLevelItem(item);
                             if (!Applying() && row >= 0) {
                                 OnModel<ListView>([row, column](ListView& v) {
                                     v.ClickCell(row, column);
                                 });
                             }
                         });
        // In a list view of editable cells a double click also opens the cell under it.
        QObject::connect(tree_, &QTreeWidget::itemDoubleClicked, Context(),
                         [this](QTreeWidgetItem* item, int column) {
                             const int row = tree_->indexOfTopLevelItem(item);
                             if (!Applying() && row >= 0) {
                                 OnModel<ListView>([row, column](ListView& v) {
                                     v.DoubleClick(row);
                                     // The style is read after DoubleClick has run, so a change
                                     // made by that call already counts.
                                     if ((v.ExtendedStyle() & ListView::kExEditCells) != 0) {
                                         v.EditCell(row, column);
                                     }
                                 });
                             }
                         });
        // Only a click on the header raises this signal; the titles and widths that Sync writes do
        // not, so Applying() is not tested.
        QObject::connect(tree_->header(), &QHeaderView::sectionClicked, Context(),
                         [this](int column) {
                             OnModel<ListView>([column](ListView& v) { v.ClickColumn(column); });
                         });
        QObject::connect(tree_, &QTreeWidget::itemChanged, Context(),
                         [this](QTreeWidgetItem* item, int column) {
                             // A label edit writes its text into the item: no check change.
                             // The sync's own writes end here, before the row is looked up.
                             if (Applying() || column != 0 || editingShown_ >= 0) {
                                 return;
                             }
                             const int row = tree_->indexOfTopLevelItem(item);
                             if (row < 0) {
                                 return;
                             }
                             // The state itself is sent, not a toggle, so a change of something
                             // else in the first column just repeats the value.
                             const bool checked = item->checkState(0) == Qt::Checked;
                             OnModel<ListView>([row, checked](ListView& v) {
                                 v.SetChecked(row, checked);
                             });
                         });
        tree_->setContextMenuPolicy(Qt::CustomContextMenu);
        QObject::connect(tree_, &QWidget::customContextMenuRequested, Context(),
                         [this](const QPoint& at) {
                             QTreeWidgetItem* item = tree_->itemAt(at);
                             const int row = item != nullptr ? tree_->indexOfTopLevelItem(item) : -1;
                             // Qt gives the point in the viewport's coordinates, which itemAt
                             // expects too, while the model gets it relative to the whole tree.
                             // Below a header 24 pixels high, with no frame, (5, 3) becomes (5,
                             // 27). A point below the last row is sent as row -1.
                             const QPoint p = tree_->viewport()->mapTo(tree_, at);
                             OnModel<ListView>([row, p](ListView& v) {
                                 v.RightClick(row, {p.x(), p.y()});
                             });
                         });
        // The end of a label edit goes to the model, which ends its edit; until then the
        // editor is not opened again.
        QObject::connect(tree_->itemDelegate(), &QAbstractItemDelegate::closeEditor, Context(),
                         [this](QWidget* editor, QAbstractItemDelegate::EndEditHint hint) {
                             // When the model has ended the edit itself, SyncLabelEdit has already
                             // set this to -1, and the closing editor is not reported again.
                             if (editingShown_ < 0) {
                                 return;
                             }
                             // No value means the edit was cancelled, as Escape does with
                             // RevertModelCache; an empty string means the user cleared the label
                             // and accepted it.
                             std::optional<std::string> text;
                             auto* line = qobject_cast<QLineEdit*>(editor);
                             if (line != nullptr && hint != QAbstractItemDelegate::RevertModelCache) {
                                 text = line->text().toStdString();
                             }
                             OnModel<ListView>([text](ListView& v) { v.EndLabelEdit(text); });
                         });
    }

    void Sync(Window& window) override {
        QtControlMirror::Sync(window);
        auto& view = static_cast<ListView&>(window);
        ApplyScope scope(*this);
        // The tree keeps one column even when the model has none, so that the items' own text has
        // a place to show; the header is hidden in that case.
        const int32_t columns = std::max(view.ColumnCount(), 1);
        if (tree_->columnCount() != columns) {
            tree_->setColumnCount(columns);
        }
        tree_->setHeaderHidden(view.ColumnCount() == 0 || view.HasStyle(style::kNoColumnHeader));
        QTreeWidgetItem* header = tree_->headerItem();
        for (int32_t c = 0; c < view.ColumnCount(); ++c) {
            const ListView::Column* column = view.GetColumn(c);
            const QString title = ToQt(column->title);
            if (header->text(c) != title) {
                header->setText(c, title);
            }
            const Qt::Alignment align = column->align == ListView::Align::Right ? Qt::AlignRight
                                        : column->align == ListView::Align::Center
                                            ? Qt::AlignHCenter
                                            : Qt::AlignLeft;
            SetAlignment(*header, c, align | Qt::AlignVCenter);
            if (tree_->columnWidth(c) != column->width) {
                tree_->setColumnWidth(c, column->width);
            }
        }
        // Only the end of the tree grows or shrinks. takeTopLevelItem hands the item over to the
        // caller, hence the delete. With 5 items and 3 model rows, items 4 and 3 go.
        while (tree_->topLevelItemCount() > view.Count()) {
            delete tree_->takeTopLevelItem(tree_->topLevelItemCount() - 1);
        }
        while (tree_->topLevelItemCount() < view.Count()) {
            tree_->addTopLevelItem(new QTreeWidgetItem());
        }
        for (int32_t i = 0; i < view.Count(); ++i) {
            QTreeWidgetItem* item = tree_->topLevelItem(i);
            for (int32_t c = 0; c < columns; ++c) {
                const QString text = ToQt(view.ItemText(i, c));
                if (item->text(c) != text) {
                    item->setText(c, text);
                }
                // In a view without columns this loop still runs for c = 0, where there may be no
                // column to take the alignment from.
                if (const ListView::Column* column = view.GetColumn(c)) {
                    const Qt::Alignment align = column->align == ListView::Align::Right
                                                    ? Qt::AlignRight | Qt::AlignVCenter
                                                    : Qt::AlignLeft | Qt::AlignVCenter;
                    SetAlignment(*item, c, align);
                }
            }
            if (item->isSelected() != view.IsSelected(i)) {
                item->setSelected(view.IsSelected(i));
            }
            if ((view.ExtendedStyle() & ListView::kExCheckBoxes) != 0) {
                const Qt::CheckState check = view.IsChecked(i) ? Qt::Checked : Qt::Unchecked;
                // A new item holds no check state, yet checkState(0) reads as Unchecked. Without
                // the null test an unchecked row would count as already right and get no check
                // box.
                if (item->data(0, Qt::CheckStateRole).isNull() || item->checkState(0) != check) {
                    item->setCheckState(0, check);
                }
            }
        }
        const int32_t focused = view.FocusedItem();
        // The focused row becomes current without being selected, since the model keeps focus and
        // selection apart.
        if (focused >= 0 && tree_->currentItem() != tree_->topLevelItem(focused)) {
            tree_->setCurrentItem(tree_->topLevelItem(focused), 0, QItemSelectionModel::NoUpdate);
        }
        // Last, because the editor needs its item to exist and starts with the text the item has
        // by now.
        SyncLabelEdit(view);
    }

private:
    // Opens an editor once for each cell the model starts to edit. Sync runs many times during one
    // edit, and opening the editor again would lose what the user has typed.
    void SyncLabelEdit(const ListView& view) {
        const int32_t editing = view.EditingItem();
        if (editing < 0) {
            editingShown_ = -1;
            return;
        }
        const int32_t subItem = view.EditingSubItem();
        QTreeWidgetItem* item = tree_->topLevelItem(editing);
        // If the item is missing, the shown cell is not recorded, so a later Sync tries again.
        if ((editing == editingShown_ && subItem == editingShownSubItem_) || item == nullptr) {
            return;
        }
        editingShown_ = editing;
        editingShownSubItem_ = subItem;
        // editItem opens nothing for an item without this flag, and new tree items do not have it.
        item->setFlags(item->flags() | Qt::ItemIsEditable);
        tree_->editItem(item, subItem);
        // The editor is made as a child of the viewport, so it can be found there right after
        // editItem. A limit of 0 or less keeps Qt's own maximum length.
        if (auto* line = tree_->viewport()->findChild<QLineEdit*>(); line != nullptr &&
                                                                     view.LabelLimit() > 0) {
            line->setMaxLength(view.LabelLimit());
        }
    }

    QTreeWidget* tree_;
    QtEditEndKeys editEndKeys_;
    // The row whose editor is shown, or -1 for none. The key filter and the handlers of check
    // changes and of the editor's closing depend on it; the sub-item below has meaning only while
    // this is not -1.
    int32_t editingShown_ = -1;
    int32_t editingShownSubItem_ = 0;
};

// Each widget item carries its model handle under Qt::UserRole, and items_ leads back from the
// handle to the item. Handlers use the first way, Sync the second.
class QtTreeMirror : public QtControlMirror {
public:
    QtTreeMirror(QtBackend& backend, TreeView& view)
        : QtControlMirror(backend, view, new QTreeWidget()),
          tree_(static_cast<QTreeWidget*>(Widget())) {
        TakeInput(tree_->viewport());
        tree_->setHeaderHidden(true);
        tree_->setColumnCount(1);
        tree_->setRootIsDecorated(view.HasStyle(style::kLinesAtRoot) ||
                                  view.HasStyle(style::kHasButtons));
        QObject::connect(tree_, &QTreeWidget::currentItemChanged, Context(),
                         [this](QTreeWidgetItem* item, QTreeWidgetItem*) {
                             const TreeItem handle = HandleOf(item);
                             if (!Applying() && handle != kTreeNone) {
                                 OnModel<TreeView>([handle](TreeView& t) { t.Click(handle); });
                             }
                         });
        // A check box the user turned over reaches the model as a click on it; another click
        // on an item as one on its label.
        QObject::connect(tree_, &QTreeWidget::itemChanged, Context(),
                         [this](QTreeWidgetItem* item, int) {
                             const TreeItem handle = HandleOf(item);
                             if (!Applying() && handle != kTreeNone) {
                                 // Qt changes the check state before it reports the click that
                                 // caused it. The flag keeps that one click from reaching the
                                 // model twice, as a check box click and as a label click.
                                 checkTurned_ = true;
                                 OnModel<TreeView>([handle](TreeView& t) {
                                     t.ClickPart(handle, TreeHit::CheckBox, false);
                                 });
                             }
                         });
        QObject::connect(tree_, &QTreeWidget::itemClicked, Context(),
                         [this](QTreeWidgetItem* item, int) {
                             const TreeItem handle = HandleOf(item);
                             if (!checkTurned_ && !Applying() && handle != kTreeNone) {
                                 OnModel<TreeView>([handle](TreeView& t) {
                                     t.ClickPart(handle, TreeHit::Label, false);
                                 });
                             }
                             // Cleared after every click, so the next one on a label counts again.
                             checkTurned_ = false;
                         });
        tree_->setContextMenuPolicy(Qt::CustomContextMenu);
        QObject::connect(tree_, &QWidget::customContextMenuRequested, Context(),
                         [this](const QPoint& at) {
                             // On empty space the handle is kTreeNone, and the model is told of
                             // that click too.
                             const TreeItem handle = HandleOf(tree_->itemAt(at));
                             if (!Applying()) {
                                 OnModel<TreeView>([handle](TreeView& t) {
                                     t.ClickPart(handle, TreeHit::Label, true);
                                 });
                             }
                         });
        // One handler serves both signals; the captured flag tells each connection which of the
        // two it stands for.
        for (bool expanded : {true, false}) {
            auto signal = expanded ? &QTreeWidget::itemExpanded : &QTreeWidget::itemCollapsed;
            QObject::connect(tree_, signal, Context(), [this, expanded](QTreeWidgetItem* item) {
                const TreeItem handle = HandleOf(item);
                if (!Applying() && handle != kTreeNone) {
                    OnModel<TreeView>(
                        [handle, expanded](TreeView& t) { t.Expand(handle, expanded); });
                }
            });
        }
    }

    void Sync(Window& window) override {
        QtControlMirror::Sync(window);
        auto& view = static_cast<TreeView&>(window);
        ApplyScope scope(*this);
        std::vector<std::pair<TreeItem, TreeItem>> shape;  // (item, parent), depth first
        ShapeOf(view, kTreeNone, shape);
        // The tree is rebuilt only when items, parents or their order changed. A new text, check
        // mark or expansion is written to the existing items further down.
        if (shape != shape_) {
            tree_->clear();
            // clear() has deleted the items these pointers lead to, so the map is emptied with it.
            items_.clear();
            shape_ = shape;
            for (const auto& [item, parent] : shape_) {
                // ShapeOf lists a parent before its children, so items_[parent] is already filled
                // here; in another order the lookup would add a null entry.
                QTreeWidgetItem* made = parent == kTreeNone ? new QTreeWidgetItem(tree_)
                                                            : new QTreeWidgetItem(items_[parent]);
                made->setData(0, Qt::UserRole, QVariant::fromValue(item));
                items_[item] = made;
            }
        }
        for (const auto& [item, made] : items_) {
            const QString text = ToQt(view.ItemText(item));
            if (made->text(0) != text) {
                made->setText(0, text);
            }
            if (made->isExpanded() != view.IsExpanded(item)) {
                made->setExpanded(view.IsExpanded(item));
            }
            if (view.HasStyle(style::kCheckBoxes)) {
                made->setFlags(made->flags() | Qt::ItemIsUserCheckable);
                const Qt::CheckState check = view.IsChecked(item) ? Qt::Checked : Qt::Unchecked;
                if (made->checkState(0) != check) {
                    made->setCheckState(0, check);
                }
            }
        }
        // With nothing selected, or a handle not in the map, the current item becomes null. Unlike
        // in the list view, setCurrentItem is allowed to select the item here, as the current item
        // is the selected one.
        auto selected = items_.find(view.Selected());
        QTreeWidgetItem* wanted = selected != items_.end() ? selected->second : nullptr;
        if (tree_->currentItem() != wanted) {
            tree_->setCurrentItem(wanted);
        }
    }

private:
    // Takes null, so handlers can pass on what itemAt or a signal gives and test only for
    // kTreeNone.
    static TreeItem HandleOf(const QTreeWidgetItem* item) {
        return item != nullptr ? item->data(0, Qt::UserRole).value<TreeItem>() : kTreeNone;
    }
    // For an item A with child B, the result is (A, kTreeNone), (B, A).
    static void ShapeOf(const TreeView& view, TreeItem parent,
                        std::vector<std::pair<TreeItem, TreeItem>>& shape) {
        for (TreeItem child : view.ChildrenOf(parent)) {
            shape.emplace_back(child, parent);
            ShapeOf(view, child, shape);
        }
    }

    QTreeWidget* tree_;
    bool checkTurned_ = false;
    std::vector<std::pair<TreeItem, TreeItem>> shape_;
    // The tree widget owns the items; these pointers hold until its next clear().
    std::unordered_map<TreeItem, QTreeWidgetItem*> items_;
};

}  // namespace

// Returns null for a control that is none of the four kinds. A check list takes the ListBox
// branch, and QtListMirror tells it apart.
std::unique_ptr<QtMirror> MakeItemMirror(QtBackend& backend, Control& control) {
    if (auto* combo = dynamic_cast<ComboBox*>(&control)) {
        return std::make_unique<QtComboMirror>(backend, *combo);
    }
    if (auto* list = dynamic_cast<ListBox*>(&control)) {
        return std::make_unique<QtListMirror>(backend, *list);
    }
    if (auto* view = dynamic_cast<ListView*>(&control)) {
        return std::make_unique<QtListViewMirror>(backend, *view);
    }
    if (auto* tree = dynamic_cast<TreeView*>(&control)) {
        return std::make_unique<QtTreeMirror>(backend, *tree);
    }
    return nullptr;
}

}  // namespace plat
