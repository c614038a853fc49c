/*
 * Builds the clickable labels of the print menus and sorts out the events on them. item() makes a
 * label placed in twips and centred on its slot, widens it evenly about its centre when the
 * caption does not fit, then calls evenColumn(). evenColumn() gives every label in the panel that
 * carries the menu-item property the width of the widest one. handleItemEvent() is the step a
 * menu's event filter shares: it finds the watched label's index, sends mouse moves to
 * `highlight`, and sends clicks or activation keys to `choose`.
 */
#include "reports/PrintMenuItem.h"

#include "platform/Background.h"
#include "platform/Fonts.h"
#include "platform/KeyControls.h"
#include "platform/Twips.h"

#include <QLabel>
#include <QMouseEvent>

namespace sijill::reports {

namespace menu {

namespace {
// Twips, turned into pixels by platform::twipsRect.
constexpr int kItemLeft = 800;
constexpr int kItemWidth = 3800;
// Tall enough for a caption with marks above and below and a margin.
constexpr int kItemHeight = 420;
} // namespace

const QColor& back() {
    static const QColor c(0xDE, 0xDE, 0xDE); // #DEDEDE
    return c;
}

const QColor& hover() {
    static const QColor c(0xA7, 0xC7, 0xEC); // #A7C7EC
    return c;
}

QLabel* item(const QString& objectName, const QString& caption, int top, QWidget* panel,
             QObject* filter) {
    auto* label = new QLabel(caption, panel);
    label->setObjectName(objectName);
    label->setAlignment(Qt::AlignCenter);
    label->setFont(platform::windowFont(12));
    label->setCursor(Qt::PointingHandCursor);
    label->setMouseTracking(true);
    label->installEventFilter(filter);
    // A Tab stop with its focus frame; its keys reach `filter` as its clicks do.
    platform::operateByKeys(label, {});
    platform::fillBackground(label, back());
    QRect r = platform::twipsRect(kItemLeft, top, kItemWidth, kItemHeight);
    // The 12 pixels keep the caption off the label's edges.
    const int needed = label->fontMetrics().horizontalAdvance(caption) + 12;
    if (needed > r.width()) {
        // Half the shortfall goes to each side, rounded up: 50 pixels short grows each side by 25.
        // It is capped by r.left(), so the label never starts left of the panel.
        const int grow = std::min((needed - r.width() + 1) / 2, r.left());
        r.adjust(-grow, 0, grow, 0);
    }
    label->setGeometry(r);
    // Runs for every new item, so items made earlier are widened again when a wider one joins.
    evenColumn(label);
    return label;
}

void evenColumn(QLabel* item) {
    // Only labels with this property join the column; the panel's other labels keep their
    // geometry.
    item->setProperty("sijillMenuItem", true);
    QWidget* panel = item->parentWidget();
    QList<QLabel*> column;
    int widest = 0;
    for (QLabel* l : panel->findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) {
        if (!l->property("sijillMenuItem").toBool())
            continue;
        column << l;
        widest = std::max(widest, l->width());
    }
    for (QLabel* l : column) {
        const int centre = l->geometry().center().x();
        // Example: widest 300 and centre 200 give left 50. Left is clamped so the item stays
        // inside the panel, and it is 0 when the panel is narrower than the widest item.
        const int left = std::clamp(centre - widest / 2, 0, std::max(0, panel->width() - widest));
        l->setGeometry(left, l->y(), widest, l->height());
    }
}

int indexOf(const std::vector<QLabel*>& labels, const QObject* o) {
    for (std::size_t i = 0; i < labels.size(); ++i)
        if (labels[i] && labels[i] == o)
            return static_cast<int>(i);
    return -1;
}

bool isClick(const QLabel* label, QEvent* event) {
    if (event->type() != QEvent::MouseButtonRelease)
        return false;
    auto* me = static_cast<QMouseEvent*>(event);
    // A release outside the label, after dragging off it, is not a click.
    return me->button() == Qt::LeftButton && label->rect().contains(me->position().toPoint());
}

bool handleItemEvent(const std::vector<QLabel*>& items, const QObject* watched, QEvent* event,
                     const std::function<void(int index)>& highlight,
                     const std::function<void(int index)>& choose) {
    const int i = indexOf(items, watched);
    if (i < 0)
        return false;
    // Every mouse move over an item is consumed, not only the first.
    if (event->type() == QEvent::MouseMove) {
        highlight(i);
        return true;
    }
    if (isClick(items[i], event) || platform::isActivationKey(event)) {
        choose(i);
        return true;
    }
    // Other events on an item still go on to the label.
    return false;
}

} // namespace menu

} // namespace sijill::reports
