#include "platform/WindowScroll.h"

#include <QEvent>
#include <QLayout>
#include <QPointer>
#include <QScrollArea>
#include <QWidget>
#include <vector>

namespace sijill::platform {

namespace {

const char* const kScroller = "windowScroller";
const char* const kContent = "windowContent";

QScrollArea* scrollerOf(QWidget* window) {
    return window ? window->findChild<QScrollArea*>(QLatin1String(kScroller),
                                                    Qt::FindDirectChildrenOnly)
                  : nullptr;
}

// Keeps the scroll area over the whole window as the window's size changes.
class ScrollerFollowsWindow : public QObject {
public:
    ScrollerFollowsWindow(QWidget* window, QScrollArea* scroller)
        : QObject(scroller), scroller_(scroller) {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Resize)
            scroller_->setGeometry(static_cast<QWidget*>(watched)->rect());
        return false;
    }

private:
    QScrollArea* scroller_;
};

// The window's Tab stops in their order, and the control holding its focus:
// moving the controls onto the page would otherwise lose both.
struct FocusOrder {
    std::vector<QPointer<QWidget>> stops;
    QPointer<QWidget> focused;
};

FocusOrder focusOrderOf(QWidget* window) {
    FocusOrder order{{}, window->focusWidget()};
    for (QWidget* w = window->nextInFocusChain(); w && w != window; w = w->nextInFocusChain())
        if (w->focusPolicy() & Qt::TabFocus)
            order.stops.emplace_back(w);
    return order;
}

void restore(const FocusOrder& order) {
    for (std::size_t i = 1; i < order.stops.size(); ++i)
        if (order.stops[i - 1] && order.stops[i])
            QWidget::setTabOrder(order.stops[i - 1], order.stops[i]);
    if (order.focused)
        order.focused->setFocus(Qt::OtherFocusReason);
}

} // namespace

QWidget* windowContent(QWidget* window) {
    const QScrollArea* scroller = scrollerOf(window);
    return scroller ? scroller->widget() : window;
}

bool scrollContents(QWidget* window) {
    if (!window || scrollerOf(window))
        return scrollerOf(window) != nullptr;
    if (window->layout())
        return false;
    const FocusOrder focusOrder = focusOrderOf(window);
    auto* content = new QWidget;
    content->setObjectName(QLatin1String(kContent));
    content->resize(window->size());
    // In stacking order, so each control keeps what it lies over and under.
    const QObjectList children = window->children();
    for (QObject* o : children) {
        auto* c = qobject_cast<QWidget*>(o);
        if (!c || c->isWindow())
            continue;
        const QRect place = c->geometry();
        const bool hidden = c->isHidden();
        c->setParent(content);
        c->setGeometry(place);
        c->setVisible(!hidden);
    }
    auto* scroller = new QScrollArea(window);
    scroller->setObjectName(QLatin1String(kScroller));
    scroller->setFrameShape(QFrame::NoFrame);
    // The page's controls keep the focus; the scroller follows it.
    scroller->setFocusPolicy(Qt::NoFocus);
    // The window's own background (its colour, its artwork) shows through.
    scroller->setAutoFillBackground(false);
    scroller->viewport()->setAutoFillBackground(false);
    content->setAutoFillBackground(false);
    scroller->setWidget(content);
    scroller->setGeometry(window->rect());
    new ScrollerFollowsWindow(window, scroller);
    // A window of a fixed size may now shrink; its page keeps the size.
    window->setMinimumSize(0, 0);
    window->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    scroller->show();
    restore(focusOrder);
    return true;
}

} // namespace sijill::platform
