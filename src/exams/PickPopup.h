#pragma once

#include "exams/PickLists.h"
#include <QFrame>

#include <vector>

class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;

namespace sijill::exams {

// One pick-list popup of the schedule editor: the list's items as small
// boxed labels three to a row (times one to a row), a box and a button to
// add an item, and a close picture in the heading.
class PickPopup : public QFrame {
    Q_OBJECT
public:
    PickPopup(PickList list, QWidget* parent);

    PickList list() const { return list_; }
    // Replaces the items; item i shows the title and keeps the key as its tag.
    void setItems(const std::vector<PickItem>& items);
    int itemCount() const { return static_cast<int>(items_.size()); }
    qint64 itemKey(int index) const;
    // The item's whole text (its label may show it shortened).
    QString itemTitle(int index) const;

    // Scrolls the item into view (a hover or a pick from the keyboard).
    void showItem(int index);
    // Where the item's top left corner stands in `in`, an ancestor.
    QPoint itemPlaceIn(int index, const QWidget* in) const;

    // The text typed for an item to add; the add button held while an add runs.
    QString newItemText() const;
    void clearNewItem();
    void setAddEnabled(bool enabled);

signals:
    void itemClicked(int index);
    void itemHovered(int index);
    // The pointer over the board between the items.
    void boardHovered();
    void addClicked();
    void closeClicked();
    // A key released in the box of the item to add.
    void newItemKeyReleased(int key);
    // The Delete key on an item that holds the focus.
    void deleteKeyPressed(int index);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLabel* makeItem(int index);
    void placeItems();
    // The items are one Tab stop: the arrow keys move among them.
    bool itemKeyPressed(int index, int key);
    void makeCurrent(int index, bool focus);

    std::vector<QLabel*> items_;       // the list's items
    QLineEdit* newItemBox_ = nullptr;  // the text of an item to add
    QPushButton* addButton_ = nullptr; // adds it
    QLabel* closeButton_ = nullptr;    // the close picture in the heading
    QLabel* hint_ = nullptr;           // subjects only
    // The items stand on a board that scrolls when they are more than the
    // popup shows, so every item can be reached.
    QScrollArea* scroll_ = nullptr;
    QWidget* board_ = nullptr;
    QLabel* heading_ = nullptr;
    int current_ = 0; // the item Tab reaches

    PickList list_;
};

// Design size of a popup in twips.
int pickPopupWidth(PickList list);
inline constexpr int kPickPopupHeight = 5685;

} // namespace sijill::exams
