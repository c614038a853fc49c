#include "platform/KeyControls.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QStyle>
#include <QStyleOption>
#include <QTextDocument>
#include <algorithm>
#include <utility>
#include <vector>

namespace sijill::platform {

namespace {

// Drawn over the label, inside its edge; mouse events go through it.
class FocusRing : public QWidget {
public:
    explicit FocusRing(QWidget* owner) : QWidget(owner) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
        hide();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        QPen pen(QColor(0x00, 0x4E, 0xC2));
        pen.setWidth(2);
        p.setPen(pen);
        p.drawRect(rect().adjusted(1, 1, -1, -1));
    }
};

bool isPress(const QKeyEvent& key) {
    const bool plain = (key.modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    return plain && !key.isAutoRepeat() &&
           (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter ||
            key.key() == Qt::Key_Space);
}

class KeyLabel : public QObject {
public:
    KeyLabel(QLabel* label, std::function<void()> action)
        : QObject(label), label_(label), ring_(new FocusRing(label)), action_(std::move(action)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != label_)
            return false;
        switch (event->type()) {
        case QEvent::KeyPress:
            if (!action_ || !isPress(*static_cast<QKeyEvent*>(event)))
                return false;
            // The action may close the window that holds the label.
            action_();
            return true;
        // The label's own focus handling, made for selectable text, is kept
        // from them: the frame is the only mark of the focus.
        case QEvent::FocusIn:
            showRing(static_cast<QFocusEvent*>(event)->reason());
            return true;
        case QEvent::FocusOut:
            ring_->hide();
            return true;
        case QEvent::Resize:
            ring_->setGeometry(label_->rect());
            break;
        case QEvent::Paint:
            return paintCaption();
        default:
            break;
        }
        return false;
    }

private:
    // A label that takes the focus lays its caption out as an editor's
    // text, a pixel or two off where it stood and without its disabled
    // colour: a plain caption is drawn here as a label draws it.
    bool paintCaption() {
        QLabel* l = label_;
        const QString text = l->text();
        const bool plain = l->textFormat() == Qt::PlainText ||
                           (l->textFormat() == Qt::AutoText && !Qt::mightBeRichText(text));
        if (text.isEmpty() || !plain || !l->pixmap().isNull())
            return false;
        struct Access : QLabel {
            using QFrame::drawFrame;
        };
        QPainter p(l);
        (l->*(&Access::drawFrame))(&p);
        const int m = l->margin();
        QRect r = l->contentsRect().adjusted(m, m, -m, -m);
        const bool rtl = text.isRightToLeft();
        const int align =
            QStyle::visualAlignment(rtl ? Qt::RightToLeft : Qt::LeftToRight, l->alignment());
        int indent = l->indent();
        if (indent < 0 && l->frameWidth())
            indent = l->fontMetrics().horizontalAdvance(QLatin1Char('x')) / 2 - m;
        if (indent > 0) {
            if (align & Qt::AlignLeft)
                r.setLeft(r.left() + indent);
            if (align & Qt::AlignRight)
                r.setRight(r.right() - indent);
            if (align & Qt::AlignTop)
                r.setTop(r.top() + indent);
            if (align & Qt::AlignBottom)
                r.setBottom(r.bottom() - indent);
        }
        const int flags = align | (rtl ? Qt::TextForceRightToLeft : Qt::TextForceLeftToRight) |
                          (l->wordWrap() ? Qt::TextWordWrap : 0);
        QStyleOption option;
        option.initFrom(l);
        l->style()->drawItemText(&p, r, flags, option.palette, l->isEnabled(), text,
                                 l->foregroundRole());
        return true;
    }

    void showRing(Qt::FocusReason reason) {
        // A mouse user who has not used the keyboard sees no frame.
        const bool byKeys = reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason ||
                            reason == Qt::ShortcutFocusReason ||
                            label_->window()->testAttribute(Qt::WA_KeyboardFocusChange);
        if (!byKeys)
            return;
        ring_->setGeometry(label_->rect());
        ring_->show();
        ring_->raise();
    }

    QLabel* label_;
    FocusRing* ring_;
    std::function<void()> action_;
};

// Where the keyboard was before a panel took it; a child of the panel.
class FocusBefore : public QObject {
public:
    explicit FocusBefore(QWidget* panel) : QObject(panel) { setObjectName(QLatin1String(kName)); }
    static FocusBefore* of(QWidget* panel) {
        auto* kept =
            panel->findChild<FocusBefore*>(QLatin1String(kName), Qt::FindDirectChildrenOnly);
        return kept ? kept : new FocusBefore(panel);
    }
    QPointer<QWidget> widget;

private:
    static constexpr const char* kName = "sijillFocusBefore";
};

} // namespace

bool isActivationKey(const QEvent* event) {
    return event->type() == QEvent::KeyPress && isPress(*static_cast<const QKeyEvent*>(event));
}

namespace {

// Orders the Tab stops of `group` (itself and what it holds) by reading, in
// `area`'s coordinates.
void orderGroupByReading(QWidget* area, QWidget* group) {
    struct Stop {
        QWidget* widget;
        QRect place;
    };
    QList<QWidget*> members = group->findChildren<QWidget*>();
    members.prepend(group);
    std::vector<Stop> stops;
    for (QWidget* w : members) {
        if (!(w->focusPolicy() & Qt::TabFocus) || w->focusProxy() || w->window() != area->window())
            continue;
        // Parked beyond its panel's edge, never seen: no Tab stop.
        const QWidget* parent = w->parentWidget();
        if (w != area && parent &&
            (w->geometry().left() >= parent->width() || w->geometry().right() < 0)) {
            w->setFocusPolicy(Qt::NoFocus);
            continue;
        }
        stops.push_back({w, QRect(w->mapTo(area, QPoint(0, 0)), w->size())});
    }
    std::stable_sort(stops.begin(), stops.end(),
                     [](const Stop& a, const Stop& b) { return a.place.top() < b.place.top(); });
    std::vector<QWidget*> order;
    for (std::size_t first = 0; first < stops.size();) {
        const int middle = stops[first].place.center().y();
        std::size_t end = first + 1;
        while (end < stops.size() && stops[end].place.top() <= middle)
            ++end;
        std::stable_sort(
            stops.begin() + static_cast<std::ptrdiff_t>(first),
            stops.begin() + static_cast<std::ptrdiff_t>(end),
            [](const Stop& a, const Stop& b) { return a.place.right() > b.place.right(); });
        for (std::size_t i = first; i < end; ++i)
            order.push_back(stops[i].widget);
        first = end;
    }
    for (std::size_t i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
}

} // namespace

void orderTabStopsByReading(QWidget* area) {
    // Each part of the area on its own: panels that lie over one another
    // keep their own orders.
    for (QObject* child : area->children())
        if (child->isWidgetType() && !static_cast<QWidget*>(child)->isWindow())
            orderGroupByReading(area, static_cast<QWidget*>(child));
}

void placeLastInTabOrder(QWidget* widget) {
    // The Tab order is a ring: `widget` goes after the last control, and a
    // window not yet shown opens on the control that follows it.
    QWidget* window = widget->window();
    QWidget* last = window->previousInFocusChain();
    while (last != window && !(last->focusPolicy() & Qt::TabFocus))
        last = last->previousInFocusChain();
    if (last != widget && last != window)
        QWidget::setTabOrder(last, widget);
    if (window->isVisible())
        return;
    for (QWidget* w = widget->nextInFocusChain(); w != widget; w = w->nextInFocusChain()) {
        if (w != window && (w->focusPolicy() & Qt::TabFocus) && w->isEnabled() &&
            w->isVisibleTo(window) && !w->focusProxy()) {
            w->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
}

void openPanel(QWidget* panel) {
    panel->show();
    panel->raise();
    QWidget* focused = panel->window()->focusWidget();
    if (!panel->isAncestorOf(focused))
        FocusBefore::of(panel)->widget = focused;
    focusFirstIn(panel);
}

void closePanel(QWidget* panel) {
    const bool hadFocus = panel->isAncestorOf(panel->window()->focusWidget());
    panel->hide();
    const QPointer<QWidget> before = std::exchange(FocusBefore::of(panel)->widget, nullptr);
    if (hadFocus && before && isTabStop(before))
        before->setFocus(Qt::OtherFocusReason);
}

QWidget* topShownPanel(std::initializer_list<QWidget*> panels) {
    QWidget* top = nullptr;
    for (QWidget* p : panels) {
        if (!p || !p->isVisible())
            continue;
        // Siblings lie in the order of their parent's children, the last on top.
        const QObjectList& stack = p->parentWidget()->children();
        if (!top || stack.indexOf(p) > stack.indexOf(top))
            top = p;
    }
    return top;
}

QList<QWidget*> tabStopsIn(QWidget* panel) {
    QList<QWidget*> stops;
    for (QWidget* w = panel->nextInFocusChain(); w && w != panel; w = w->nextInFocusChain())
        if (panel->isAncestorOf(w) && isTabStop(w))
            stops << w;
    return stops;
}

void operateByKeys(QLabel* label, std::function<void()> action) {
    label->setFocusPolicy(Qt::TabFocus);
    label->installEventFilter(new KeyLabel(label, std::move(action)));
}

bool isTabStop(const QWidget* w) {
    return w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus) &&
           !w->focusProxy();
}

bool focusFirstIn(QWidget* panel, Qt::FocusReason reason) {
    const QList<QWidget*> stops = tabStopsIn(panel);
    if (stops.isEmpty())
        return false;
    stops.first()->setFocus(reason);
    return true;
}

bool TabLoopFrame::focusNextPrevChild(bool next) {
    const QList<QWidget*> stops = tabStopsIn(this);
    if (!isVisible() || stops.isEmpty())
        return QFrame::focusNextPrevChild(next);
    const qsizetype at = stops.indexOf(window()->focusWidget());
    const qsizetype count = stops.size();
    const qsizetype to = at < 0 ? (next ? 0 : count - 1) : (at + (next ? 1 : count - 1)) % count;
    stops[to]->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}

} // namespace sijill::platform
