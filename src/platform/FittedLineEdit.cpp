#include "platform/FittedLineEdit.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTextBoundaryFinder>

namespace sijill::platform {

namespace {

// The room QLineEdit keeps on each side of its text.
constexpr int kSideRoom = 2;

// The start of `text` that fits `width` followed by "…": drawn with the
// ellipsis itself, which the fonts the boxes use may lack (Qt would then put
// three dots), and a joiner so that a cut Arabic word keeps its letters'
// joined forms.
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

} // namespace

FittedLineEdit::FittedLineEdit(QWidget* parent) : QLineEdit(parent) {
    connect(this, &QLineEdit::textChanged, this, [this] { setToolTip(text()); });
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
    if (hasFocus() || echoMode() != QLineEdit::Normal)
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
    p.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::Text));
    p.drawText(textRoom(),
               static_cast<int>(QStyle::visualAlignment(layoutDirection(), alignment())) |
                   Qt::TextSingleLine,
               shown);
}

} // namespace sijill::platform
