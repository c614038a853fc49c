#include "platform/FittedLineEdit.h"

#include "platform/TextFitting.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>

namespace sijill::platform {

namespace {

// The room QLineEdit keeps between its contents' edge and a text aligned to
// the right (its margin and the two pixels its scrolling leaves there), kept
// on both sides, so that a shortened text ends where a whole one does.
constexpr int kSideRoom = 4;

} // namespace

FittedLineEdit::FittedLineEdit(QWidget* parent) : QLineEdit(parent) {
    connect(this, &QLineEdit::textChanged, this, [this] { setToolTip(text()); });
    connect(this, &QLineEdit::textEdited, this, [this] { startTyping(); });
}

QRect FittedLineEdit::textRoom() const {
    QStyleOptionFrame o;
    initStyleOption(&o);
    return style()
        ->subElementRect(QStyle::SE_LineEditContents, &o, this)
        .marginsRemoved(textMargins())
        .adjusted(kSideRoom, 0, -kSideRoom, 0);
}

QString FittedLineEdit::shownText() const {
    if ((hasFocus() && typing_) || echoMode() != QLineEdit::Normal)
        return text();
    // Measured with the metrics of the device the box is drawn on.
    const QFontMetrics m(font(), this);
    const int room = textRoom().width();
    return m.horizontalAdvance(text()) <= room ? text() : elideEnd(m, text(), room);
}

void FittedLineEdit::paintEvent(QPaintEvent* event) {
    const QString shown = shownText();
    if (shown == text()) {
        QLineEdit::paintEvent(event);
        return;
    }
    QPainter p(this);
    QStyleOptionFrame o;
    initStyleOption(&o);
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &o, &p, this);
    p.setFont(font());
    const QPalette::ColorGroup group = isEnabled() ? QPalette::Active : QPalette::Disabled;
    const int align = static_cast<int>(QStyle::visualAlignment(layoutDirection(), alignment())) |
                      Qt::TextSingleLine;
    QColor ink = palette().color(group, QPalette::Text);
    if (hasSelectedText()) {
        // Tab selects the whole text: the shortened text is shown selected.
        const QRect drawn = p.fontMetrics().boundingRect(textRoom(), align, shown);
        p.fillRect(drawn.intersected(textRoom()), palette().color(group, QPalette::Highlight));
        ink = palette().color(group, QPalette::HighlightedText);
    }
    p.setPen(ink);
    p.drawText(textRoom(), align, shown);
}

void FittedLineEdit::startTyping() {
    if (!typing_) {
        typing_ = true;
        update();
    }
}

void FittedLineEdit::focusInEvent(QFocusEvent* event) {
    typing_ = false;
    QLineEdit::focusInEvent(event);
}

void FittedLineEdit::keyPressEvent(QKeyEvent* event) {
    startTyping();
    QLineEdit::keyPressEvent(event);
}

void FittedLineEdit::mousePressEvent(QMouseEvent* event) {
    startTyping();
    QLineEdit::mousePressEvent(event);
}

void FittedLineEdit::inputMethodEvent(QInputMethodEvent* event) {
    startTyping();
    QLineEdit::inputMethodEvent(event);
}

} // namespace sijill::platform
