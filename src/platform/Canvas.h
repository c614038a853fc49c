#pragma once

#include <QPixmap>
#include <QSize>

class QWidget;

namespace sijill::platform {

// A blank pixmap for artwork shown on a window: logicalSize in the window's
// pixels, holding as many device pixels as the screen shows there, so that
// painting in logical coordinates stays sharp at 150 % and 200 %. Its
// width(), height() and rect() are device pixels; paint with the logical size.
// The content is undefined until the caller fills it.
QPixmap canvas(QSize logicalSize, qreal ratio);

// The same at the ratio of the screen `on` is shown on, or of the application
// when no widget is given.
QPixmap canvas(QSize logicalSize, const QWidget* on = nullptr);

} // namespace sijill::platform
