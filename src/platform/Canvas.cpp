/*
 * Makes blank pixmaps sized in logical pixels at a device pixel ratio taken from a widget, the
 * application, or 1 when neither exists.
 */
#include "platform/Canvas.h"

#include <QGuiApplication>
#include <QWidget>
#include <cmath>

namespace sijill::platform {

QPixmap canvas(QSize logicalSize, qreal ratio) {
    // Written negated so that NaN also falls back to 1.
    if (!(ratio > 0))
        ratio = 1;
    // Rounded up so the device pixels always cover the logical size.
    QPixmap pm(static_cast<int>(std::ceil(logicalSize.width() * ratio - 1e-9)),
               static_cast<int>(std::ceil(logicalSize.height() * ratio - 1e-9)));
    pm.setDevicePixelRatio(ratio);
    return pm;
}

QPixmap canvas(QSize logicalSize, const QWidget* on) {
    const qreal ratio =
        on ? on->devicePixelRatioF() : (qGuiApp ? qGuiApp->devicePixelRatio() : qreal(1));
    return canvas(logicalSize, ratio);
}

} // namespace sijill::platform
