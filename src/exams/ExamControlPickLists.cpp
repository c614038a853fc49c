// The pick lists of the schedule editor: building them, adding and deleting
// items, the delete mark that follows the pointer, choosing an item into the
// target cell, and the cells' side (which popup a cell opens, the highlight).
#include "data/DataError.h"
#include "exams/ExamControlLayout.h"
#include "exams/ExamControlWindow.h"
#include "exams/PickPopup.h"
#include "exams/Texts.h"
#include "platform/KeyControls.h"
#include "platform/Presenters.h"
#include "platform/Twips.h"
#include "platform/VbColor.h"

#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace sijill::exams {

using namespace layout;
using platform::twips;

namespace {

// The plain back every pick cell returns to, and the back that marks the cell now holding the pick
// target; showFocusedDate gives a focused date cell the same highlight.
const QColor kCellBack = platform::vbColor(0xFFFFFF);
const QColor kFocusedBack = platform::vbColor(0xF0D4AF);

// Sets only the Base role, and in every colour group, so the back shows alike whether or not the
// window is active.
void setBack(QLineEdit* e, const QColor& colour) {
    QPalette p = e->palette();
    p.setColor(QPalette::Base, colour);
    e->setPalette(p);
}

// Finds a widget by pointer in one of the grid's cell vectors: the index is its row (or day), and
// -1 means the widget is not in that vector.
template <typename T> int indexIn(const std::vector<T*>& v, const QObject* w) {
    for (int i = 0; i < static_cast<int>(v.size()); ++i)
        if (v[i] == w)
            return i;
    return -1;
}

} // namespace

// The teachers popup gets its width back before the lists are filled. Only the last failing list's
// message survives the loop, so several failures give a single report.
void ExamControlWindow::reloadPickLists() {
    teachersPopup->resize(twips(pickPopupWidth(PickList::Teachers)), teachersPopup->height());
    QString failure;
    // Every list is read, also after an empty one: an empty table gives an
    // empty popup.
    for (PickList list : kPickLists) {
        PickPopup* p = popup(list);
        try {
            p->setItems(loadPickList(list));
        } catch (const data::DataError& e) {
            failure = e.userMessage();
        }
    }
    if (!failure.isEmpty())
        reportFailure(texts::kListsFailed, failure);
}

// The duplicate test reads the stored list, not the popup's items. Blank text and a second press
// while an add runs are both ignored before anything is disabled.
void ExamControlWindow::addPickItem(PickList list) {
    PickPopup* p = popup(list);
    const QString text = p->newItemText();
    // Nothing to store, or an add still running (its half-second wait lets
    // a second press through otherwise).
    if (isBlankTitle(text) || adding_)
        return;
    // The flag and the disabled Add button both come back below, whether the item was stored,
    // refused as a duplicate or failed with a DataError.
    adding_ = true;
    p->setAddEnabled(false);
    try {
        if (isDuplicate(loadPickList(list), text)) {
            platform::showSystemMessage({QString(), duplicateMessage(list, text), QMessageBox::Ok,
                                         QMessageBox::NoIcon, platform::YesDoes::NoQuestion});
        } else {
            exams::addPickItem(list, text);
            reloadPickLists();
        }
    } catch (const data::DataError& e) {
        reportFailure(texts::kAddFailed, e.userMessage());
    }
    p->setAddEnabled(true);
    adding_ = false;
}

// Only Return or Enter with some text adds. The box is cleared even when the add was refused as
// blank or duplicate.
void ExamControlWindow::onPickTextKeyReleased(PickList list, int key) {
    PickPopup* p = popup(list);
    if ((key != Qt::Key_Return && key != Qt::Key_Enter) || p->newItemText().isEmpty())
        return;
    addPickItem(list);
    p->clearNewItem();
}

void ExamControlWindow::onPickItemClicked(PickList list, int index) {
    PickPopup* p = popup(list);
    if (!p->isHidden() && index >= 0 && index < p->itemCount()) {
        const QString text = p->itemTitle(index);
        // The target row is clamped into the grid, so a stale value such as -1 writes to row 0
        // rather than outside the vectors.
        const int r = std::clamp(PickTargetRow, 0, kGridRows - 1);
        switch (list) {
        case PickList::Subjects:
            subjectCells[r]->setText(text);
            break;
        // A teacher goes to the corrector or the reviewer column, by the side the last pressed
        // teacher cell set.
        case PickList::Teachers:
            (PickToCorrector ? correctorCells : reviewerCells)[r]->setText(text);
            break;
        case PickList::Times:
            timeCells[r]->setText(text);
            break;
        }
    }
    // The schedule is marked unsaved on every call, even one whose index chose nothing.
    ScheduleSaved = false;
    // Focus leaves the popup before it is hidden, so it lands on the cell and not where Qt would
    // move it from a hidden widget.
    if (p->isAncestorOf(focusWidget()))
        returnToPickCell();
    p->hide();
    deletePickItemMark->hide();
}

void ExamControlWindow::onPickItemHovered(PickList list, int index) {
    PickPopup* p = popup(list);
    // The hovered index is what onDeletePickItemClicked later deletes.
    PickHoverIndex = index;
    // The item stands on the popup's scrolling board.
    const QPoint at = p->itemPlaceIn(index, editorFrame);
    // The item's place is mapped into the editor frame and lowered by 30 twips; raise keeps the
    // mark above the popup.
    deletePickItemMark->move(at.x(), at.y() + twips(30));
    deletePickItemMark->show();
    deletePickItemMark->raise();
}

// Every popup's new-item box is emptied first. Then each shown popup whose hovered item has a
// positive key loses that item, and all lists are reloaded once.
void ExamControlWindow::onDeletePickItemClicked() {
    for (PickList list : kPickLists)
        popup(list)->clearNewItem();
    QString failure;
    for (PickList list : kPickLists) {
        const PickPopup* p = popup(list);
        const qint64 key = p->itemKey(PickHoverIndex);
        if (p->isHidden() || key <= 0)
            continue;
        try {
            deletePickItem(list, key);
        } catch (const data::DataError& e) {
            failure = e.userMessage();
        }
    }
    deletePickItemMark->hide();
    reloadPickLists();
    if (!failure.isEmpty())
        reportFailure(texts::kDeleteFailed, failure);
}

void ExamControlWindow::onClosePopupClicked() {
    hidePopups();
}

// Out-parameters give the cell's list and, for teachers, whether it is the corrector column. The
// corrector flag is reset on every call, but the list is left untouched when the result is -1. An
// even row is a day's first period, an odd row its second.
int ExamControlWindow::cellRow(QLineEdit* c, PickList* list, bool* corrector) const {
    *corrector = false;
    if (int r = indexIn(subjectCells, c); r >= 0) {
        *list = PickList::Subjects;
        return r;
    }
    if (int r = indexIn(timeCells, c); r >= 0) {
        *list = PickList::Times;
        return r;
    }
    if (int r = indexIn(correctorCells, c); r >= 0) {
        *list = PickList::Teachers;
        *corrector = true;
        return r;
    }
    if (int r = indexIn(reviewerCells, c); r >= 0) {
        *list = PickList::Teachers;
        return r;
    }
    return -1;
}

void ExamControlWindow::onCellPressed(QLineEdit* c) {
    PickList list = PickList::Subjects;
    bool corrector = false;
    const int r = cellRow(c, &list, &corrector);
    if (r < 0)
        return;
    PickTargetRow = r;
    // The corrector side changes only on a teacher cell, so pressing a subject or time cell keeps
    // the last teacher side.
    if (list == PickList::Teachers)
        PickToCorrector = corrector;
}

// The order matters: placePopupFor hides every popup first, and only then are the cells painted
// and this cell's list shown on top.
void ExamControlWindow::onCellFocused(QLineEdit* c) {
    PickList list = PickList::Subjects;
    bool corrector = false;
    if (cellRow(c, &list, &corrector) < 0)
        return;
    // A cell reached by the keyboard is the target of a choice as much as a
    // clicked one.
    onCellPressed(c);
    pickCell_ = c;
    placePopupFor(c);
    paintCells(c);
    PickPopup* p = popup(list);
    p->show();
    p->raise();
}

void ExamControlWindow::placePopupFor(QLineEdit* c) {
    PickList list = PickList::Subjects;
    bool corrector = false;
    const int r = cellRow(c, &list, &corrector);
    const bool second = r % 2 == 1;
    const int top = twips(kStripTops[0]);
    hidePopups();
    PickPopup* p = popup(list);
    const int width = pickPopupWidth(list);
    // The subjects list stands at a fixed 4875 twips. A times list ends 320 twips left of its time
    // cell. A teachers list starts 80 twips right of the second period's corrector cell, or ends
    // at the first period's reviewer cell.
    int left = 4875;
    if (list == PickList::Teachers)
        left = second ? kT12Left + kStripLeft + kT12Width + 80 : kT2Left + kStripLeft - width;
    else if (list == PickList::Times)
        left = (second ? kTime2Left : kTimeLeft) + kStripLeft - width - 320;
    p->move(twips(left), top);
}

// Weekday and date cells are not repainted here; every other cell goes back to white before the
// focused one is highlighted.
void ExamControlWindow::paintCells(QLineEdit* focused) {
    for (int r = 0; r < kGridRows; ++r)
        for (QLineEdit* e : {timeCells[r], subjectCells[r], correctorCells[r], reviewerCells[r]})
            setBack(e, kCellBack);
    setBack(focused, kFocusedBack);
}

} // namespace sijill::exams

namespace sijill::exams {

namespace {

bool opensList(const QKeyEvent& key) {
    // The keypad flag is masked off so that a keypad Down counts as Down.
    const Qt::KeyboardModifiers mods = key.modifiers() & ~Qt::KeypadModifier;
    return (mods == Qt::NoModifier && (key.key() == Qt::Key_F4 || key.key() == Qt::Key_Down)) ||
           (mods == Qt::AltModifier && key.key() == Qt::Key_Down);
}

bool pressesDate(const QKeyEvent& key) {
    const Qt::KeyboardModifiers mods = key.modifiers() & ~Qt::KeypadModifier;
    const bool plain =
        mods == Qt::NoModifier && (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter ||
                                   key.key() == Qt::Key_Space || key.key() == Qt::Key_F4);
    return plain || (mods == Qt::AltModifier && key.key() == Qt::Key_Down);
}

} // namespace

// True means the key was used. On a date cell a held key does not repeat the calendar; elsewhere
// only the current pick cell opens its list, and only if a tab stop in it took focus.
bool ExamControlWindow::cellKeyPressed(QLineEdit* c, const QKeyEvent& key) {
    if (const int day = indexIn(dateCells, c); day >= 0) {
        if (!pressesDate(key) || key.isAutoRepeat())
            return false;
        onDateKeyPressed(day);
        return true;
    }
    return c == pickCell_ && opensList(key) && enterPickList();
}

bool ExamControlWindow::enterPickList() {
    PickList list = PickList::Subjects;
    bool corrector = false;
    if (!pickCell_ || cellRow(pickCell_, &list, &corrector) < 0)
        return false;
    PickPopup* p = popup(list);
    // False when the cell's list is hidden or holds no tab stop.
    return p->isVisible() && platform::focusFirstIn(p, Qt::TabFocusReason);
}

void ExamControlWindow::returnToPickCell() {
    // Coming back from a list is no new choice of the cell: its list stays
    // closed.
    if (pickCell_ && platform::isTabStop(pickCell_))
        pickCell_->setFocus(Qt::PopupFocusReason);
}

// True only when at least one list was open and all are now hidden, so the caller knows the key
// was used.
bool ExamControlWindow::hidePickListsByKey() {
    bool open = false;
    for (PickList list : kPickLists)
        open = open || popup(list)->isVisible();
    if (!open)
        return false;
    hidePopups();
    return true;
}

bool ExamControlWindow::focusNextPrevChild(bool next) {
    QWidget* focused = focusWidget();
    // An open pick list stands, in the Tab order, right after its cell.
    if (next && focused && focused == pickCell_ && enterPickList())
        return true;
    for (PickList list : kPickLists) {
        PickPopup* p = popup(list);
        if (!p->isVisible() || !p->isAncestorOf(focused))
            continue;
        const QList<QWidget*> stops = platform::tabStopsIn(p);
        const qsizetype at = stops.indexOf(focused);
        // Shift+Tab from a list's first stop goes back to its cell.
        if (!next && at == 0) {
            if (pickCell_)
                pickCell_->setFocus(Qt::BacktabFocusReason);
            return true;
        }
        // Tab from a list's last stop goes to the next Tab stop after the cell outside every list;
        // the walk stops if it comes round to the cell again.
        if (next && at == stops.size() - 1 && pickCell_) {
            // On to what follows the cell, past the lists.
            for (QWidget* w = pickCell_->nextInFocusChain(); w && w != pickCell_;
                 w = w->nextInFocusChain()) {
                const bool inList = subjectsPopup->isAncestorOf(w) ||
                                    teachersPopup->isAncestorOf(w) || timesPopup->isAncestorOf(w);
                if (!inList && platform::isTabStop(w)) {
                    w->setFocus(Qt::TabFocusReason);
                    return true;
                }
            }
        }
        // Otherwise focus moves one stop within the list; a widget that is not one of its stops
        // (at is -1) falls through to Qt's own order.
        if (at >= 0 && at + (next ? 1 : -1) < stops.size()) {
            stops[at + (next ? 1 : -1)]->setFocus(next ? Qt::TabFocusReason
                                                       : Qt::BacktabFocusReason);
            return true;
        }
    }
    return QWidget::focusNextPrevChild(next);
}

// Only date cells change. Unfocused, their Active and Inactive Base takes the Disabled Base, the
// same look buildDay gave them.
void ExamControlWindow::showFocusedDate(QLineEdit* c, bool focused) {
    if (indexIn(dateCells, c) < 0)
        return;
    QPalette p = c->palette();
    const QColor back = focused ? kFocusedBack : p.color(QPalette::Disabled, QPalette::Base);
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
        p.setColor(group, QPalette::Base, back);
    c->setPalette(p);
}

} // namespace sijill::exams
