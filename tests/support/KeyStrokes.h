#pragma once

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QWidget>

namespace sijill::test {

// A key pressed and released in `window`, as the keyboard sends it: to the
// control holding the focus, else to the window.
inline void key(QWidget* window, int k, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    const QPointer<QWidget> to = window->focusWidget() ? window->focusWidget() : window;
    QKeyEvent press(QEvent::KeyPress, k, mods);
    QCoreApplication::sendEvent(to, &press);
    QKeyEvent release(QEvent::KeyRelease, k, mods);
    if (to)
        QCoreApplication::sendEvent(to, &release);
    QCoreApplication::processEvents();
}

// Whether a picture or caption made a Tab stop shows its focus frame.
inline bool framed(const QWidget* w) {
    for (const QWidget* c : w->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (c->isVisible() && !qobject_cast<const QLabel*>(c))
            return true;
    return false;
}

} // namespace sijill::test
