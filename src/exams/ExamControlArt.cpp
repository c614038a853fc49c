/*
 * Draws the small icon pixmaps and the title banner of the exam-control screens, each on its own
 * transparent canvas, and fits fonts and text to controls whose size is fixed. The fitting
 * functions share lineHeight and verticalChrome: a control needs one text line plus what its frame
 * and margins take. When the text does not fit, they shrink the font in half-point steps down to a
 * floor.
 */
#include "exams/ExamControlArt.h"

#include "platform/Canvas.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QStyle>
#include <QStyleOptionComboBox>

namespace sijill::exams::art {

namespace {

// Filled transparent, so only the shapes painted afterwards show.
QPixmap blank(int w, int h) {
    QPixmap pm = platform::canvas(QSize(w, h));
    pm.fill(Qt::transparent);
    return pm;
}

// Draws an X from corner to corner of r, with round line ends.
void cross(QPainter& p, const QRectF& r, const QColor& colour, double pen) {
    p.setPen(QPen(colour, pen, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(r.topLeft(), r.bottomRight());
    p.drawLine(r.topRight(), r.bottomLeft());
}

} // namespace

// Red disc inset one pixel with a white cross inset by 32% of size on each side; size 20 gives a
// cross square from 6.4 to 13.6.
QPixmap closeMark(int size) {
    QPixmap pm = blank(size, size);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xC0, 0x39, 0x2B));
    p.drawEllipse(QRectF(1, 1, size - 2, size - 2));
    const double m = size * 0.32;
    cross(p, QRectF(m, m, size - 2 * m, size - 2 * m), Qt::white, 2.0);
    return pm;
}

// Opaque white ground with a red cross in a centred square of 60% of the shorter side; 30 by 20
// gives a 12-pixel square at (9, 4).
QPixmap deleteMark(int width, int height) {
    QPixmap pm = blank(width, height);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(QRect(0, 0, width, height), Qt::white);
    const double s = std::min(width, height) * 0.6;
    const QRectF r((width - s) / 2, (height - s) / 2, s, s);
    cross(p, r, QColor(0xD0, 0x10, 0x10), 2.2);
    return pm;
}

// A page whose top third is a red band, with four grey blocks across it. The blocks are laid out
// in fifths of the width: block c starts at c+0.6 fifths and is 0.6 fifths wide, so the row spans
// 0.6 to 4.2 fifths.
QPixmap calendarMark(int width, int height) {
    QPixmap pm = blank(width, height);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF page(1, 1, width - 2, height - 2);
    p.setPen(QPen(QColor(0x33, 0x33, 0x33), 1));
    p.setBrush(Qt::white);
    p.drawRoundedRect(page, 2, 2);
    p.setBrush(QColor(0xC0, 0x39, 0x2B));
    p.drawRect(QRectF(page.left(), page.top(), page.width(), page.height() / 3));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x55, 0x55, 0x55));
    const double cell = page.width() / 5;
    for (int c = 0; c < 4; ++c)
        p.drawRect(QRectF(page.left() + cell * (c + 0.6), page.top() + page.height() * 0.55,
                          cell * 0.6, page.height() * 0.25));
    return pm;
}

// A blue rounded square six pixels smaller than the shorter side. A white upper rectangle and a
// grey lower rectangle are placed as fractions of that square's side.
QPixmap saveMark(int width, int height) {
    QPixmap pm = blank(width, height);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const double s = std::min(width, height) - 6;
    const QRectF disk((width - s) / 2, (height - s) / 2, s, s);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x1F, 0x5F, 0xA8));
    p.drawRoundedRect(disk, 2, 2);
    p.setBrush(Qt::white);
    p.drawRect(QRectF(disk.left() + s * 0.2, disk.top() + s * 0.08, s * 0.6, s * 0.32));
    p.setBrush(QColor(0xDD, 0xDD, 0xDD));
    p.drawRect(QRectF(disk.left() + s * 0.15, disk.top() + s * 0.55, s * 0.7, s * 0.38));
    return pm;
}

// A green triangle pointing up, centred. Its base lies a quarter of s below the centre and its
// apex a third of s above it.
QPixmap foldMark(int width, int height) {
    QPixmap pm = blank(width, height);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x2E, 0x8B, 0x57));
    const double s = std::min(width, height) - 2;
    const QPointF c(width / 2.0, height / 2.0);
    QPolygonF up;
    up << QPointF(c.x() - s / 2, c.y() + s / 4) << QPointF(c.x() + s / 2, c.y() + s / 4)
       << QPointF(c.x(), c.y() - s / 3);
    p.drawPolygon(up);
    return pm;
}

// A red rounded square inset two pixels, with a white cross inset by 30% of size.
QPixmap optionsMark(int size) {
    QPixmap pm = blank(size, size);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xB0, 0x30, 0x30));
    p.drawRoundedRect(QRectF(2, 2, size - 4, size - 4), 4, 4);
    const double m = size * 0.3;
    cross(p, QRectF(m, m, size - 2 * m, size - 2 * m), Qt::white, 2.4);
    return pm;
}

// Pale box with a dashed outline and a green plus sign whose arms reach 28% of the height either
// way from the centre.
QPixmap addPeriodMark(int width, int height) {
    QPixmap pm = blank(width, height);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0x9A, 0xB0, 0xC8), 1, Qt::DashLine));
    p.setBrush(QColor(0xF4, 0xF8, 0xFC));
    p.drawRoundedRect(QRectF(1, 1, width - 2, height - 2), 4, 4);
    p.setPen(QPen(QColor(0x2E, 0x8B, 0x57), 2.4, Qt::SolidLine, Qt::RoundCap));
    const QPointF c(width / 2.0, height / 2.0);
    const double a = height * 0.28;
    p.drawLine(QPointF(c.x() - a, c.y()), QPointF(c.x() + a, c.y()));
    p.drawLine(QPointF(c.x(), c.y() - a), QPointF(c.x(), c.y() + a));
    return pm;
}

// A dark blue vertical gradient with a gold rule four pixels above the bottom. The text is drawn
// right-to-left and centred above the bottom two pixels.
QPixmap banner(const QString& text, int width, int height, const QFont& font) {
    QPixmap pm = blank(width, height);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient band(0, 0, 0, height);
    band.setColorAt(0, QColor(0x2F, 0x5D, 0x8A));
    band.setColorAt(1, QColor(0x1F, 0x3A, 0x5F));
    p.setPen(Qt::NoPen);
    p.setBrush(band);
    p.drawRoundedRect(QRectF(0.5, 0.5, width - 1, height - 1), 5, 5);
    p.setPen(QPen(QColor(0xE8, 0xC5, 0x6B), 1.5));
    p.drawLine(QPointF(8, height - 4), QPointF(width - 8, height - 4));
    QFont f = font;
    const int room = width - 16;
    // The font drops half a point at a time until the text fits 16 pixels less than the width and
    // its line fits 4 less than the height, or until it reaches 6 points.
    while (f.pointSizeF() > 6 &&
           (QFontMetrics(f).horizontalAdvance(text) > room || lineHeight(f) > height - 4))
        f.setPointSizeF(f.pointSizeF() - 0.5);
    p.setFont(f);
    p.setPen(Qt::white);
    p.setLayoutDirection(Qt::RightToLeft);
    p.drawText(QRect(0, 0, width, height - 2), Qt::AlignCenter, text);
    return pm;
}

// Ascent plus descent, without the font's leading between lines.
int lineHeight(const QFont& font) {
    const QFontMetrics m(font);
    return m.ascent() + m.descent();
}

namespace {

// What a control's frame and margins take from its height.
int verticalChrome(QWidget* w) {
    // A label's chrome is its height minus its contents height, plus both margins.
    if (auto* l = qobject_cast<QLabel*>(w))
        return l->height() - l->contentsRect().height() + 2 * l->margin();
    const int frame = w->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, w);
    if (auto* e = qobject_cast<QLineEdit*>(w)) {
        const QMargins m = e->textMargins();
        // The line edit keeps one pixel above and below its text.
        return (e->hasFrame() ? 2 * frame : 0) + m.top() + m.bottom() + 2;
    }
    // A combo box gives up everything outside its edit field, as the style places that field.
    if (auto* c = qobject_cast<QComboBox*>(w)) {
        QStyleOptionComboBox o;
        o.initFrom(c);
        const QRect field =
            c->style()->subControlRect(QStyle::CC_ComboBox, &o, QStyle::SC_ComboBoxEditField, c);
        return c->height() - field.height();
    }
    // Any other control: its frame on both sides plus four pixels.
    return 2 * frame + 4;
}

} // namespace

// Only grows a control, never shrinks it. A non-wrapping label with text is also widened to its
// text plus its chrome. It moves left by half the growth to stay centred, so width 80 needing 100
// moves x left by 10.
void fitOneLine(QWidget* w) {
    // Grown downwards: the control keeps its top, where its row begins.
    const int need = lineHeight(w->font()) + verticalChrome(w);
    if (w->height() < need)
        w->resize(w->width(), need);
    auto* l = qobject_cast<QLabel*>(w);
    if (l && !l->wordWrap() && !l->text().isEmpty()) {
        const int chrome = l->width() - l->contentsRect().width() + 2 * l->margin() + 2;
        const int width = QFontMetrics(l->font()).horizontalAdvance(l->text()) + chrome;
        if (l->width() < width)
            l->setGeometry(l->x() - (width - l->width()) / 2, l->y(), width, l->height());
    }
}

// The loop tests before each step, so the font can end up to half a point under smallest; for
// example, 10 with floor 7.2 ends at 7.0.
void fitFontToHeight(QWidget* w, double smallest) {
    QFont f = w->font();
    while (f.pointSizeF() > smallest && lineHeight(f) + verticalChrome(w) > w->height())
        f.setPointSizeF(f.pointSizeF() - 0.5);
    w->setFont(f);
}

// Takes the room as the contents width less four pixels.
void fitText(QLabel* label, double smallest) {
    const int room = label->contentsRect().width() - 4;
    // The whole text, also when an earlier fit shortened the shown one.
    const QVariant whole = label->property("title");
    // Fits the full text kept in the title property when a label has one, so a label already
    // shortened to an ellipsis is measured at its full length again.
    const QString text = whole.isValid() ? whole.toString() : label->text();
    QFont f = label->font();
    while (f.pointSizeF() > smallest && QFontMetrics(f).horizontalAdvance(text) > room)
        f.setPointSizeF(f.pointSizeF() - 0.5);
    label->setFont(f);
    // Still too long: the end gives way to an ellipsis, the start stays.
    const QFontMetrics m(f);
    label->setText(m.horizontalAdvance(text) > room ? m.elidedText(text, Qt::ElideRight, room)
                                                    : text);
}

// Starts from points on every call, so repeated fits do not keep shrinking the font. The full text
// goes to the tooltip.
void fitCell(QLineEdit* cell, double points) {
    QFont f = cell->font();
    f.setPointSizeF(points);
    const int room = cell->width() - 8;
    const int height = cell->height() - verticalChrome(cell);
    while (f.pointSizeF() > 6 &&
           (QFontMetrics(f).horizontalAdvance(cell->text()) > room || lineHeight(f) > height))
        f.setPointSizeF(f.pointSizeF() - 0.5);
    cell->setFont(f);
    cell->setToolTip(cell->text());
    // Shows the start of long text while the cell is not being edited, and leaves the cursor alone
    // while it is.
    if (!cell->hasFocus())
        cell->setCursorPosition(0);
}

// A green rounded box with a white triangle pointing left, its tip at 35% of the width and its
// base at 60%.
QPixmap goMark(QSize size) {
    QPixmap p = platform::canvas(size);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(Qt::NoPen);
    g.setBrush(QColor(0x2E, 0x8B, 0x57));
    g.drawRoundedRect(QRectF(1, 1, size.width() - 2, size.height() - 2), 6, 6);
    const double h = size.height(), w = size.width();
    QPainterPath arrow;
    arrow.moveTo(w * 0.35, h * 0.5);
    arrow.lineTo(w * 0.6, h * 0.25);
    arrow.lineTo(w * 0.6, h * 0.75);
    arrow.closeSubpath();
    g.setBrush(Qt::white);
    g.drawPath(arrow);
    return p;
}

} // namespace sijill::exams::art
