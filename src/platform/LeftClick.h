#pragma once

#include <QEvent>
#include <QMouseEvent>
#include <QWidget>

namespace sijill::platform {

// Whether an event that a filter sees is a click on the watched widget: the
// left button released over it, as a picture button or a label acts.
inline bool isLeftClick(const QObject* watched, const QEvent* event) {
    if (event->type() != QEvent::MouseButtonRelease)
        return false;
    const auto* me = static_cast<const QMouseEvent*>(event);
    const auto* w = qobject_cast<const QWidget*>(watched);
    return me->button() == Qt::LeftButton && w && w->rect().contains(me->position().toPoint());
}

} // namespace sijill::platform
