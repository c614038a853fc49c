/*
 * Shows one pick list (subjects, teachers or times) as a popup frame: a heading, a scrolling board
 * of clickable item labels, a close mark, and a box with a button for adding an item. The owner
 * fills it through setItems, which rebuilds the labels, places them with placeItems and restores
 * the current item. It then reacts to the signals that the event filter sends for clicks, hovers,
 * item keys and keys released in the add box. Items are placed by pickItemSlot in pickColumns
 * columns that run right to left. Only the current item accepts tab focus, so Tab enters the grid
 * once and the arrow keys move around inside it.
 */
#include "exams/PickPopup.h"

#include "exams/ExamControlArt.h"
#include "exams/Texts.h"
#include "platform/Fonts.h"
#include "platform/KeyControls.h"
#include "platform/LeftClick.h"
#include "platform/Twips.h"
#include "platform/VbColor.h"

#include <algorithm>

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>

namespace sijill::exams {

using platform::twips;
using platform::twipsRect;

namespace {

// The least heading height; the heading grows to its font's line height plus 2 pixels when that is
// taller.
constexpr int kHeadingHeight = 360;
constexpr int kItemGap = 90;  // twips between columns
constexpr int kRowGap = 40;   // twips between rows
constexpr int kBoardTop = 80; // twips above the first row

// Where the items' board ends: above the hint or the add box.
int boardBottom(PickList list) {
    switch (list) {
    case PickList::Subjects:
        return 4640;
    case PickList::Teachers:
        return 5060;
    case PickList::Times:
        break;
    }
    return 4550;
}

// The rightmost column's right margin at the design size.
int rightMargin(PickList list) {
    return list == PickList::Times ? 295 : 65;
}

QString popupName(PickList list) {
    switch (list) {
    case PickList::Subjects:
        return QStringLiteral("subjectsPopup");
    case PickList::Teachers:
        return QStringLiteral("teachersPopup");
    case PickList::Times:
        break;
    }
    return QStringLiteral("timesPopup");
}

QString itemName(PickList list) {
    switch (list) {
    case PickList::Subjects:
        return QStringLiteral("subjectItem");
    case PickList::Teachers:
        return QStringLiteral("teacherItem");
    case PickList::Times:
        break;
    }
    return QStringLiteral("timeItem");
}

QString heading(PickList list) {
    switch (list) {
    case PickList::Subjects:
        return texts::kColSubject;
    case PickList::Teachers:
        return texts::kColCorrector + QStringLiteral(" / ") + texts::kColReviewer;
    case PickList::Times:
        break;
    }
    return texts::kColTime;
}

} // namespace

// The design width in twips. It sits outside the anonymous namespace so that callers can size
// around the popup.
int pickPopupWidth(PickList list) {
    switch (list) {
    case PickList::Subjects:
        return 3705;
    case PickList::Teachers:
        return 3750;
    case PickList::Times:
        break;
    }
    return 1635;
}

PickPopup::PickPopup(PickList list, QWidget* parent) : QFrame(parent), list_(list) {
    setObjectName(popupName(list));
    resize(twips(pickPopupWidth(list)), twips(kPickPopupHeight));
    setFrameShape(QFrame::Box);
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, platform::vbColor(0xC8D0D4));
    setPalette(p);
    setMouseTracking(true);

    auto* title = new QLabel(heading(list), this);
    title->setObjectName(objectName() + QStringLiteral("Heading"));
    title->setAlignment(Qt::AlignCenter);
    title->setFont(platform::windowFont(11, 700));
    title->setStyleSheet(QStringLiteral("background: #3F4A43; color: white;"));
    // Computed once here and reused below as the top of the scroll area.
    const int headingHeight = std::max(twips(kHeadingHeight), art::lineHeight(title->font()) + 2);
    title->setGeometry(0, 0, width(), headingHeight);
    heading_ = title;

    scroll_ = new QScrollArea(this);
    scroll_->setObjectName(objectName() + QStringLiteral("Scroll"));
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll_->setFocusPolicy(Qt::NoFocus);
    // The board is stretched to the viewport, and its height comes from the minimum height that
    // placeItems sets.
    scroll_->setWidgetResizable(true);
    scroll_->viewport()->setAutoFillBackground(false);
    // Fills the space between the heading and boardBottom. Example for subjects with a 24-pixel
    // heading: twips(4640) - 24 pixels high.
    scroll_->setGeometry(0, headingHeight, width(), twips(boardBottom(list)) - headingHeight);
    // Created without a parent; setWidget hands it to the scroll area.
    board_ = new QWidget;
    board_->setObjectName(objectName() + QStringLiteral("Board"));
    board_->setAutoFillBackground(false);
    board_->setMouseTracking(true);
    scroll_->setWidget(board_);

    closeButton_ = new QLabel(this);
    closeButton_->setObjectName(objectName() + QStringLiteral("Close"));
    closeButton_->setGeometry(width() - twips(330), twips(30), twips(300), twips(300));
    closeButton_->setPixmap(art::closeMark(twips(300)));
    closeButton_->setCursor(Qt::PointingHandCursor);
    closeButton_->installEventFilter(this);
    platform::operateByKeys(closeButton_, [this] { emit closeClicked(); });
    // The board's own mouse moves become boardHovered; its mouse tracking lets them arrive without
    // a pressed button.
    board_->installEventFilter(this);

    const QFont font = platform::windowFreeFont(10);
    newItemBox_ = new QLineEdit(this);
    addButton_ = new QPushButton(texts::kAdd, this);
    newItemBox_->setFont(font);
    addButton_->setFont(font);
    // Each list has its own add-box layout, and only subjects get a hint line above it.
    switch (list) {
    case PickList::Subjects:
        newItemBox_->setObjectName(QStringLiteral("newSubjectBox"));
        addButton_->setObjectName(QStringLiteral("addSubjectButton"));
        newItemBox_->setGeometry(twipsRect(915, 5070, 1170, 450));
        addButton_->setGeometry(twipsRect(50, 5070, 825, 450));
        hint_ = new QLabel(texts::kSubjectHint, this);
        hint_->setObjectName(QStringLiteral("subjectHint"));
        hint_->setGeometry(twipsRect(90, 4680, 3330, 300));
        hint_->setAlignment(Qt::AlignCenter);
        hint_->setFont(platform::windowFont(9));
        hint_->setStyleSheet(QStringLiteral("background: #C0C0C0;"));
        break;
    case PickList::Teachers:
        newItemBox_->setObjectName(QStringLiteral("newTeacherBox"));
        addButton_->setObjectName(QStringLiteral("addTeacherButton"));
        newItemBox_->setGeometry(twipsRect(855, 5100, 1170, 450));
        addButton_->setGeometry(twipsRect(80, 5100, 735, 450));
        break;
    case PickList::Times:
        newItemBox_->setObjectName(QStringLiteral("newTimeBox"));
        addButton_->setObjectName(QStringLiteral("addTimeButton"));
        newItemBox_->setGeometry(twipsRect(45, 4590, 1515, 450));
        addButton_->setGeometry(twipsRect(45, 5100, 1515, 450));
        break;
    }
    // Watched only for KeyRelease, which the filter forwards as newItemKeyReleased.
    newItemBox_->installEventFilter(this);
    connect(addButton_, &QPushButton::clicked, this, &PickPopup::addClicked);
    art::fitOneLine(newItemBox_);
    art::fitOneLine(addButton_);
    if (hint_)
        art::fitOneLine(hint_);
    // Hidden until the owner shows it.
    hide();
}

QLabel* PickPopup::makeItem(int index) {
    auto* label = new QLabel(board_);
    label->setObjectName(itemName(list_) + QString::number(index));
    label->setFrameShape(QFrame::Box);
    label->setAlignment(Qt::AlignCenter);
    label->setFont(platform::windowFreeFont(11));
    label->setAutoFillBackground(true);
    QPalette p = label->palette();
    // Teacher items take a different background from subject and time items.
    p.setColor(QPalette::Window, list_ == PickList::Teachers ? platform::vbColor(0x80000005)
                                                             : platform::vbColor(0xFFFFFF));
    label->setPalette(p);
    label->setMouseTracking(true);
    label->setCursor(Qt::PointingHandCursor);
    label->installEventFilter(this);
    // Keyboard activation sends the same itemClicked as a left click.
    platform::operateByKeys(label, [this, index] { emit itemClicked(index); });
    return label;
}

void PickPopup::setItems(const std::vector<PickItem>& list) {
    // An item holding the focus gives it to its successor in the new list.
    const auto focused = std::find(items_.begin(), items_.end(), focusWidget());
    // focusWidget can still name a child that no longer holds the focus, so hasFocus is checked as
    // well.
    const bool hadFocus = focused != items_.end() && (*focused)->hasFocus();
    const int at = hadFocus ? static_cast<int>(focused - items_.begin()) : -1;
    // The focus moves to the popup before the labels are deleted, so deleting the focused one
    // cannot send it outside the popup.
    if (hadFocus)
        setFocus(Qt::OtherFocusReason);
    for (QLabel* item : items_)
        delete item;
    items_.clear();
    for (int j = 0; j < static_cast<int>(list.size()); ++j) {
        QLabel* label = makeItem(j);
        label->setText(list[j].title);
        label->setToolTip(list[j].title);
        // Stored as text; itemKey reads it back with toLongLong, and itemTitle reads the title
        // property rather than the label's shown text.
        label->setProperty("tag", QString::number(list[j].id));
        label->setProperty("title", list[j].title);
        items_.push_back(label);
    }
    placeItems();
    // Tab reads the popup top down: the close mark, the items, the add box.
    QWidget* before = closeButton_;
    for (QLabel* item : items_)
        setTabOrder(std::exchange(before, item), item);
    setTabOrder(before, newItemBox_);
    setTabOrder(newItemBox_, addButton_);
    // The current index is kept but capped at the new last item. Example: focus on index 5 and a
    // new list of 3 gives min(5, 2) = 2. An empty list gives -1, which makeCurrent ignores,
    // leaving current_ unchanged.
    makeCurrent(std::min(std::max(at, current_), itemCount() - 1), false);
    // If an item had the focus, it goes to the popup's first tab stop, or to the add box when
    // there is none.
    if (hadFocus && !platform::focusFirstIn(this, Qt::TabFocusReason))
        newItemBox_->setFocus(Qt::TabFocusReason);
}

// An index out of range changes nothing. Otherwise only the new current item keeps TabFocus, so
// Tab skips the others.
void PickPopup::makeCurrent(int index, bool focus) {
    if (index < 0 || index >= itemCount())
        return;
    current_ = index;
    for (int j = 0; j < itemCount(); ++j)
        items_[j]->setFocusPolicy(j == index ? Qt::TabFocus : Qt::NoFocus);
    if (focus)
        items_[index]->setFocus(Qt::TabFocusReason);
}

bool PickPopup::itemKeyPressed(int index, int key) {
    // Items run right to left, a row of columns at a time.
    const int columns = pickColumns(list_);
    int to = index;
    switch (key) {
    case Qt::Key_Left:
        // Left moves forward because index 0 is the rightmost column.
        to = index + 1;
        break;
    case Qt::Key_Right:
        to = index - 1;
        break;
    case Qt::Key_Down:
        // Example with 3 columns: from index 4, Up reaches 1 and Down reaches 7, which the clamp
        // below cuts back to the last item.
        to = index + columns;
        break;
    case Qt::Key_Up:
        to = index - columns;
        break;
    case Qt::Key_Home:
        to = 0;
        break;
    case Qt::Key_End:
        to = itemCount() - 1;
        break;
    case Qt::Key_Delete:
        // Delete only reports the item; neither the current item nor the focus moves.
        emit deleteKeyPressed(index);
        return true;
    default:
        // Any other key returns false, so the event goes on to the item itself.
        return false;
    }
    makeCurrent(std::clamp(to, 0, itemCount() - 1), true);
    return true;
}

void PickPopup::placeItems() {
    // An item is as high as one line of its font needs (the dots below the
    // line included), never lower than its design height.
    QLabel probe;
    // A throwaway label with the items' frame and font measures the frame width before any item is
    // sized; the frame is counted twice, once for each side.
    probe.setFrameShape(QFrame::Box);
    probe.setFont(platform::windowFreeFont(11));
    const int frame = 2 * probe.frameWidth();
    const int itemHeight =
        std::max(twips(kPickItemHeight), art::lineHeight(probe.font()) + frame + 2);
    const int pitch = itemHeight + twips(kRowGap);
    const int columns = pickColumns(list_);
    // Rounds up, so 7 items in 2 columns need 4 rows.
    const int rows = (itemCount() + columns - 1) / columns;
    const int boardHeight = twips(kBoardTop) + rows * pitch;
    board_->setMinimumHeight(boardHeight);
    // More rows than the popup shows: it grows by the scroll bar's width, so
    // the items keep their width beside it.
    const bool scrolls = boardHeight > scroll_->height();
    const int scrollBar = scrolls ? style()->pixelMetric(QStyle::PM_ScrollBarExtent) : 0;
    const int room = twips(pickPopupWidth(list_));
    // When the board scrolls, the popup grows by the scroll bar's width and room stays at the
    // design width, so the items keep their size.
    resize(room + scrollBar, height());
    scroll_->resize(width(), scroll_->height());
    scroll_->setVerticalScrollBarPolicy(scrolls ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    heading_->resize(width(), heading_->height());
    // Keeps the close mark 330 twips from the right edge after any change of width.
    closeButton_->move(width() - twips(330), closeButton_->y());
    const int gap = twips(kItemGap);
    const int margin = twips(rightMargin(list_));
    const int itemWidth =
        std::min(twips(kPickItemWidth), (room - margin - columns * gap + gap / 2) / columns);
    for (int j = 0; j < itemCount(); ++j) {
        const PickSlot slot = pickItemSlot(list_, j);
        // Column 0 sits against the right margin. With the numbers above, column 0 starts at 250 -
        // 4 - 118 = 128 and column 1 at 250 - 4 - 236 - 6 = 4.
        const int left = room - margin - (slot.column + 1) * itemWidth - slot.column * gap;
        items_[j]->setGeometry(left, twips(kBoardTop) + slot.row * pitch, itemWidth, itemHeight);
        art::fitText(items_[j], 6);
        // Labels created after their parent is shown stay hidden until they are shown themselves.
        items_[j]->show();
    }
}

void PickPopup::showItem(int index) {
    if (index >= 0 && index < itemCount())
        scroll_->ensureWidgetVisible(items_[index], 0, 0);
}

QString PickPopup::itemTitle(int index) const {
    if (index < 0 || index >= itemCount())
        return {};
    return items_[index]->property("title").toString();
}

qint64 PickPopup::itemKey(int index) const {
    // An index out of range gives 0, and so does a tag that does not parse as a number.
    if (index < 0 || index >= itemCount())
        return 0;
    return items_[index]->property("tag").toString().toLongLong();
}

QPoint PickPopup::itemPlaceIn(int index, const QWidget* in) const {
    if (index < 0 || index >= itemCount())
        return {};
    // in must be an ancestor of the item for mapTo; an index out of range gives (0, 0).
    return items_[index]->mapTo(in, QPoint(0, 0));
}

QString PickPopup::newItemText() const {
    return newItemBox_->text();
}

void PickPopup::clearNewItem() {
    newItemBox_->clear();
}

void PickPopup::setAddEnabled(bool enabled) {
    addButton_->setEnabled(enabled);
}

bool PickPopup::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::MouseButtonRelease: {
        // Clicks act on the button's release, and only for a left click.
        if (!platform::isLeftClick(watched, event))
            break;
        if (watched == closeButton_) {
            emit closeClicked();
            return true;
        }
        const auto it = std::find(items_.begin(), items_.end(), watched);
        if (it != items_.end()) {
            emit itemClicked(static_cast<int>(it - items_.begin()));
            return true;
        }
        break;
    }
    case QEvent::MouseMove: {
        // Moves over the board's empty space report boardHovered and are not taken for an item.
        if (watched == board_) {
            emit boardHovered();
            break;
        }
        const auto it = std::find(items_.begin(), items_.end(), watched);
        if (it != items_.end())
            emit itemHovered(static_cast<int>(it - items_.begin()));
        break;
    }
    case QEvent::KeyPress: {
        const auto it = std::find(items_.begin(), items_.end(), watched);
        if (it != items_.end() && itemKeyPressed(static_cast<int>(it - items_.begin()),
                                                 static_cast<QKeyEvent*>(event)->key()))
            return true;
        break;
    }
    case QEvent::FocusIn: {
        // The item reached from the keyboard is shown, with its delete mark.
        const auto it = std::find(items_.begin(), items_.end(), watched);
        if (it != items_.end()) {
            const int index = static_cast<int>(it - items_.begin());
            // current_ follows the keyboard focus here, so a later setItems restores this item.
            current_ = index;
            showItem(index);
            emit itemHovered(index);
        }
        break;
    }
    case QEvent::KeyRelease:
        if (watched == newItemBox_)
            emit newItemKeyReleased(static_cast<QKeyEvent*>(event)->key());
        break;
    default:
        break;
    }
    // Every event also goes on to the base filter, including those that sent a signal without
    // returning true.
    return QFrame::eventFilter(watched, event);
}

} // namespace sijill::exams
