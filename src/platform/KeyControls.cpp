#include "platform/KeyControls.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPainter>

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
            if (!isPress(*static_cast<QKeyEvent*>(event)))
                return false;
            // The action may close the window that holds the label.
            if (action_)
                action_();
            return true;
        case QEvent::FocusIn:
            showRing(static_cast<QFocusEvent*>(event)->reason());
            break;
        case QEvent::FocusOut:
            ring_->hide();
            break;
        case QEvent::Resize:
            ring_->setGeometry(label_->rect());
            break;
        default:
            break;
        }
        return false;
    }

private:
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

} // namespace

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
