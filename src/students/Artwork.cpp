/*
 * Draws two pictures for the students' windows: a green horizontal gradient band with a bold white
 * caption aligned right and inset 8 pixels, and a round red close button with a white X.
 */
#include "students/Artwork.h"

#include "platform/Canvas.h"
#include "platform/Fonts.h"

#include <QLinearGradient>
#include <QPainter>

namespace sijill::students {

QPixmap drawnTitleBand(const QSize& size, const QString& caption, double pointSize) {
    QPixmap pm = platform::canvas(size);
    QPainter p(&pm);
    QLinearGradient g(0, 0, size.width(), 0);
    g.setColorAt(0, QColor(0x1B, 0x6E, 0x3C));
    g.setColorAt(1, QColor(0x2E, 0x8B, 0x57));
    const QRect area(QPoint(0, 0), size);
    p.fillRect(area, g);
    p.setPen(Qt::white);
    p.setFont(platform::windowFont(pointSize, 700));
    p.drawText(area.adjusted(8, 0, -8, 0), Qt::AlignVCenter | Qt::AlignRight, caption);
    return pm;
}

QPixmap drawnCloseButton(int side) {
    QPixmap pm = platform::canvas(QSize(side, side));
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(QColor(0xC0, 0x39, 0x2B));
    p.setPen(QPen(Qt::white, 1));
    p.drawEllipse(QRectF(0, 0, side, side).adjusted(1, 1, -1, -1));
    p.setPen(QPen(Qt::white, 2.2));
    // The X's ends sit side/3.2 in from each edge; for a side of 22 pixels m is about 6.9, so one
    // stroke runs from (6.9, 6.9) to (15.1, 15.1).
    const double m = side / 3.2;
    p.drawLine(QPointF(m, m), QPointF(side - m, side - m));
    p.drawLine(QPointF(side - m, m), QPointF(m, side - m));
    return pm;
}

} // namespace sijill::students
