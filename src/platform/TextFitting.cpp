#include "platform/TextFitting.h"

#include "platform/AppFilter.h"
#include "platform/Mnemonic.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QStyleOptionFrame>
#include <QTextBoundaryFinder>
#include <QToolButton>

namespace sijill::platform {

namespace {

// Room a caption keeps on each side inside a box drawn around it.
constexpr int kRoom = 3;

// Set on a label drawn shortened; true when its tooltip, its whole text, is
// the one the fitting gave it (a tooltip of its own is kept).
const char* const kDrawnShortened = "sijillDrawnShortened";

// A label draws a box when it has a frame, a background or a style of its
// own; a bare label's room is its neighbours' spacing.
bool drawsBox(const QLabel* l) {
    return l->frameShape() != QFrame::NoFrame || l->autoFillBackground() ||
           !l->styleSheet().isEmpty();
}

struct Room {
    QSize size;  // where the text is drawn
    int pad = 0; // kept on each side inside it
    bool ok = false;
};

Room roomOf(QWidget* w) {
    if (auto* l = qobject_cast<QLabel*>(w)) {
        // A text of several lines (a message) is laid out by its owner, not
        // fitted as a caption of one line.
        if (!l->pixmap().isNull() || l->text().isEmpty() || l->wordWrap() ||
            l->textFormat() == Qt::RichText || l->text().contains(QLatin1Char('\n')))
            return {};
        const int m = l->margin();
        return {l->contentsRect().marginsRemoved(QMargins(m, m, m, m)).size(),
                drawsBox(l) ? kRoom : 0, true};
    }
    if (qobject_cast<QCheckBox*>(w) || qobject_cast<QRadioButton*>(w)) {
        const int box = w->style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, w) +
                        w->style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, w);
        return {QSize(w->width() - box - kRoom, w->height()), kRoom, true};
    }
    if (auto* b = qobject_cast<QPushButton*>(w)) {
        // As QPushButton draws its label: inside its margin and frame, beside
        // its icon.
        const int m = b->style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, b) / 2;
        const int f = b->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, b);
        const int icon = b->icon().isNull() ? 0 : b->iconSize().width() + 4;
        return {b->rect().adjusted(m, f, -m - icon, -f).size(), kRoom, true};
    }
    if (auto* t = qobject_cast<QToolButton*>(w)) {
        const Qt::ToolButtonStyle look = t->toolButtonStyle();
        if (look == Qt::ToolButtonIconOnly ? !t->icon().isNull() : look != Qt::ToolButtonTextOnly)
            return {};
        const int f = t->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, t);
        return {t->rect().adjusted(f, f, -f, -f).size(), kRoom, true};
    }
    if (auto* c = qobject_cast<QComboBox*>(w)) {
        if (c->isEditable())
            return {};
        QStyleOptionComboBox o;
        o.initFrom(c);
        return {c->style()
                    ->subControlRect(QStyle::CC_ComboBox, &o, QStyle::SC_ComboBoxEditField, c)
                    .size(),
                kRoom, true};
    }
    return {};
}

QString captionOf(QWidget* w) {
    if (auto* l = qobject_cast<QLabel*>(w))
        return l->text();
    if (auto* b = qobject_cast<QAbstractButton*>(w))
        return withoutMnemonic(b->text());
    if (auto* c = qobject_cast<QComboBox*>(w))
        return c->currentText();
    return {};
}

// The ink's height and the advance, with the metrics of the device the
// control is drawn on; the ink's width too, where a letter's stroke reaches
// past the advance, stays off the box's edges.
bool fits(const QFont& f, const QString& text, const Room& room, const QWidget* on) {
    const QFontMetrics m(f, on);
    const QRect ink = m.tightBoundingRect(text);
    return ink.height() + 2 * room.pad <= room.size.height() &&
           m.horizontalAdvance(text) + 2 * room.pad <= room.size.width() &&
           ink.width() <= room.size.width();
}

// Draws a label shortened, as QLabel draws itself: its frame or styled box,
// then its caption with the label's alignment and colours. False when the
// label's text fits it now, for QLabel to draw.
bool paintShortened(QLabel* l) {
    const QString shown = drawnCaption(l);
    if (shown == l->text())
        return false;
    if (l->property(kDrawnShortened).toBool() && l->toolTip() != l->text())
        l->setToolTip(l->text()); // the text changed since
    QPainter p(l);
    QStyleOptionFrame frame;
    frame.initFrom(l);
    frame.rect = l->frameRect();
    frame.frameShape = l->frameShape();
    frame.lineWidth = l->lineWidth();
    frame.midLineWidth = l->midLineWidth();
    if (l->frameShadow() == QFrame::Sunken)
        frame.state |= QStyle::State_Sunken;
    else if (l->frameShadow() == QFrame::Raised)
        frame.state |= QStyle::State_Raised;
    l->style()->drawControl(QStyle::CE_ShapedFrame, &frame, &p, l);
    const int m = l->margin();
    const int pad = drawsBox(l) ? kRoom : 0; // as the shortening measured it
    p.setFont(l->font());
    l->style()->drawItemText(
        &p, l->contentsRect().marginsRemoved(QMargins(m + pad, m, m + pad, m)),
        static_cast<int>(QStyle::visualAlignment(l->layoutDirection(), l->alignment())) |
            Qt::TextSingleLine,
        l->palette(), l->isEnabled(), shown, l->foregroundRole());
    return true;
}

class CaptionFitter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!watched->isWidgetType())
            return false;
        if (event->type() == QEvent::Show)
            shrinkToFit(static_cast<QWidget*>(watched));
        else if (event->type() == QEvent::Paint && watched->property(kDrawnShortened).isValid())
            if (auto* l = qobject_cast<QLabel*>(watched))
                return paintShortened(l);
        return false;
    }
};

} // namespace

QString elideEnd(const QFontMetrics& m, const QString& text, int width) {
    QTextBoundaryFinder letters(QTextBoundaryFinder::Grapheme, text);
    letters.toEnd();
    for (qsizetype end = letters.toPreviousBoundary(); end > 0;
         end = letters.toPreviousBoundary()) {
        const QString shown = text.left(end).trimmed() + QStringLiteral("\u200D\u2026");
        if (m.horizontalAdvance(shown) <= width)
            return shown;
    }
    return QStringLiteral("\u2026");
}

QString drawnCaption(const QLabel* l) {
    const Room room = roomOf(const_cast<QLabel*>(l));
    if (!l->property(kDrawnShortened).isValid() || !room.ok || fits(l->font(), l->text(), room, l))
        return l->text();
    return elideEnd(QFontMetrics(l->font(), l), l->text(), room.size.width() - 2 * room.pad);
}

bool shrinkToFit(QWidget* w) {
    const Room room = roomOf(w);
    const QString text = captionOf(w);
    if (!room.ok || text.isEmpty() || room.size.isEmpty())
        return true;
    QFont f = w->font();
    if (fits(f, text, room, w))
        return true;
    if (f.pointSizeF() <= 0)
        return false; // a pixel-sized font is drawn as designed
    while (f.pointSizeF() - 0.5 >= kLegibleFloorPoints && !fits(f, text, room, w))
        f.setPointSizeF(f.pointSizeF() - 0.5);
    w->setFont(f);
    if (fits(f, text, room, w))
        return true;
    if (auto* l = qobject_cast<QLabel*>(w)) {
        // Code reads the label's text: it stays whole, and is drawn shortened.
        if (!l->property(kDrawnShortened).isValid())
            l->setProperty(kDrawnShortened, l->toolTip().isEmpty());
        if (l->property(kDrawnShortened).toBool())
            l->setToolTip(text);
        l->update();
    }
    return false;
}

void fitCaptionsAsShown(QCoreApplication* app) {
    installAppFilterOnce<CaptionFitter>(app, "sijillCaptionFitter");
}

} // namespace sijill::platform
