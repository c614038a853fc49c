#pragma once

#include <QObject>
#include <QString>

namespace sijill::shell {
class MainForm;
}

namespace sijill::exams {

// What the labels panel asks to print: its class, and how the seats are
// numbered (over the whole school from the start number, or per class within
// its grade).
struct SeatLabelsChoice {
    QString chosenClass;
    QString startNumberText;
    bool numbersFollowOn = false;
    bool numbersByClass = false;
};

// The texts the labels panel handed over last: the committee name and the
// class's text on the sheets.
struct SeatTexts {
    QString committee;
    QString classText;
};

// The seat numbering of the last sheet that had students: the prefix of its
// numbers and its last number.
struct SeatNumbering {
    QString prefix;
    QString lastNumber;
};

// The class seat labels, the committee distribution list or the attendance
// signature sheet of the class chosen in the exam-control window's labels
// panel, previewed. It lives as long as the main window, whose class list it
// uses, and keeps the panel's texts and the last numbering.
class SeatLabelsPrint : public QObject {
    Q_OBJECT
public:
    explicit SeatLabelsPrint(shell::MainForm& main);

    // The sheet the panel asked for last: 0 class labels, 1 distribution
    // list, 2 signature sheet. Only the panel sets it; it keeps its value.
    int CommitteePrintMode = 0;

    // Prints the sheet of CommitteePrintMode for the class the panel chose;
    // the start number is read when the numbering runs over the whole school.
    void printChosenClass(const SeatLabelsChoice& choice);

    void keepTexts(const SeatTexts& texts) { texts_ = texts; }
    const SeatTexts& texts() const { return texts_; }
    const SeatNumbering& numbering() const { return numbering_; }

private:
    void refuse(const QString& text) const;

    shell::MainForm& main_;
    SeatTexts texts_;
    SeatNumbering numbering_;
};

// Makes the print once and returns it.
SeatLabelsPrint* installSeatLabels(shell::MainForm& main);

// The print installed on that window, or nullptr.
SeatLabelsPrint* seatLabelsPrint(shell::MainForm& main);

} // namespace sijill::exams
