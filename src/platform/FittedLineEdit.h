#pragma once

#include <QLineEdit>

namespace sijill::platform {

// A box whose text, when it is longer than the box and the box is not being
// typed in, is drawn with its end given way to "…"; the text itself stays
// whole (it is what is stored), and the box's tooltip shows it. A box that
// only holds the focus (reached by Tab or by a click elsewhere in the window)
// draws its text as it does without the focus: Qt's own drawing would scroll
// a long text to its cursor at the end, showing its last letters and parts of
// the ones before them.
class FittedLineEdit : public QLineEdit {
public:
    explicit FittedLineEdit(QWidget* parent = nullptr);

    // The text as the box draws it while not typed in.
    QString shownText() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;

private:
    QRect textRoom() const;
    void startTyping();

    // Set by the user's first key or click since the box took the focus.
    bool typing_ = false;
};

} // namespace sijill::platform
