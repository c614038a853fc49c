#pragma once

#include <QLineEdit>

namespace sijill::platform {

// A box whose text, when it is longer than the box and the box is not being
// typed in, is drawn with its end given way to "…"; the text itself stays
// whole (it is what is stored), and the box's tooltip shows it.
class FittedLineEdit : public QLineEdit {
public:
    explicit FittedLineEdit(QWidget* parent = nullptr);

    // The text as the box draws it while not typed in.
    QString shownText() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QRect textRoom() const;
};

} // namespace sijill::platform
