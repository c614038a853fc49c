#pragma once

#include <QFrame>
#include <functional>

class QLabel;

namespace sijill::platform {

// A picture or caption that stands as a button: Tab reaches it, Enter and
// Space run `action`, and while it holds the focus from the keyboard a frame
// is drawn along its edge. A mouse click never gives it the focus, so the
// window looks as before to a mouse user.
void operateByKeys(QLabel* label, std::function<void()> action);

// Whether `widget` stands in the Tab order now: shown, enabled and taking
// the focus from Tab.
bool isTabStop(const QWidget* widget);

// The Tab stops inside `panel`, in the window's Tab order.
QList<QWidget*> tabStopsIn(QWidget* panel);

// Gives the focus to the first Tab stop inside `panel`, in its Tab order.
// False when it holds none.
bool focusFirstIn(QWidget* panel, Qt::FocusReason reason = Qt::OtherFocusReason);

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
