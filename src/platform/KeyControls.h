#pragma once

#include <QFrame>
#include <functional>
#include <initializer_list>

class QLabel;

namespace sijill::platform {

// A picture or caption that stands as a button: Tab reaches it, Enter and
// Space run `action`, and while it holds the focus from the keyboard a frame
// is drawn along its edge. A mouse click never gives it the focus, so the
// window looks as before to a mouse user. Without an action the label is a
// Tab stop with its frame, and its keys go on to its other event filters.
void operateByKeys(QLabel* label, std::function<void()> action);

// Enter, Return or Space pressed without a modifier: what runs a control
// made with operateByKeys.
bool isActivationKey(const QEvent* event);

// Whether `widget` stands in the Tab order now: shown, enabled and taking
// the focus from Tab.
bool isTabStop(const QWidget* widget);

// The Tab stops inside `panel`, in the window's Tab order.
QList<QWidget*> tabStopsIn(QWidget* panel);

// Gives the focus to the first Tab stop inside `panel`, in its Tab order.
// False when it holds none.
bool focusFirstIn(QWidget* panel, Qt::FocusReason reason = Qt::OtherFocusReason);

// Orders the Tab stops inside each part of `area` (each widget it holds
// directly, with what that holds; hidden ones too, for when they show) as an
// Arabic page reads: row by row down, right to left within a row; a control
// whose top lies above the middle of a row's first control is of that row.
// A control that lies wholly beyond its panel's right or left edge, never
// seen, is taken out of the Tab order.
void orderTabStopsByReading(QWidget* area);

// Moves `widget` to the end of its window's Tab order: a window's close mark
// comes after everything else, and a window not yet shown opens on the
// control that follows it, never on the close mark.
void placeLastInTabOrder(QWidget* widget);

// Shows `panel` on top of its siblings and gives the keyboard to its first
// control; closePanel hides it and, when it held the keyboard, gives the
// keyboard back to the control that held it before openPanel.
void openPanel(QWidget* panel);
void closePanel(QWidget* panel);

// The shown one of `panels` that lies on top of the others, or null: the
// one Escape closes first.
QWidget* topShownPanel(std::initializer_list<QWidget*> panels);

// A panel that lies over the window while it is shown (a dialog drawn inside
// the window): Tab and Shift+Tab go round its own controls only, so the
// focus never lands on a control that the panel covers.
class TabLoopFrame : public QFrame {
public:
    using QFrame::QFrame;

protected:
    bool focusNextPrevChild(bool next) override;
};

} // namespace sijill::platform
