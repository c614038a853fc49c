#include "platform/TextFitting.h"

#include "platform/AppFilter.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionComboBox>

namespace sijill::platform {

namespace {

// Room a caption keeps on each side inside a box drawn around it.
constexpr int kRoom = 3;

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
        if (!l->pixmap().isNull() || l->text().isEmpty() || l->wordWrap() ||
            l->textFormat() == Qt::RichText)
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
        return b->text();
    if (auto* c = qobject_cast<QComboBox*>(w))
        return c->currentText();
    return {};
}

// The ink's height and the advance, with the metrics of the font as the
// screen's device pixel ratio draws it.
bool fits(const QFont& f, const QString& text, const Room& room) {
    const QFontMetrics m(f);
    return m.tightBoundingRect(text).height() + 2 * room.pad <= room.size.height() &&
           m.horizontalAdvance(text) + 2 * room.pad <= room.size.width();
}

class CaptionFitter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show && watched->isWidgetType())
            shrinkToFit(static_cast<QWidget*>(watched));
        return false;
    }
};

} // namespace

bool shrinkToFit(QWidget* w) {
    const Room room = roomOf(w);
    const QString text = captionOf(w);
    if (!room.ok || text.isEmpty() || room.size.isEmpty())
        return true;
    QFont f = w->font();
    if (fits(f, text, room))
        return true;
    if (f.pointSizeF() <= 0)
        return false; // a pixel-sized font is drawn as designed
    while (f.pointSizeF() - 0.5 >= kLegibleFloorPoints && !fits(f, text, room))
        f.setPointSizeF(f.pointSizeF() - 0.5);
    w->setFont(f);
    return fits(f, text, room);
}

void fitCaptionsAsShown(QCoreApplication* app) {
    installAppFilterOnce<CaptionFitter>(app, "sijillCaptionFitter");
}

} // namespace sijill::platform
