#pragma once

#include <QObject>
#include <QString>
#include <vector>

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QWidget;

namespace sijill::exams {

// The labels panel of the exam-control window: the class of the labels, its
// text on the sheets, the seat numbering (over the whole school from a start
// number, or per class within its grade), the committee name, and the four
// menu rows that print the seat labels, the distribution list and the
// signature sheet, or open the custom labels. The window makes it on its
// panel's frame and keeps it as long as it lives.
class LabelsPanel : public QObject {
    Q_OBJECT
public:
    LabelsPanel(QFrame& frame, QWidget* window);

    // The numbering over the whole school chosen, as the window loads.
    void numberFromStartNumber();
    // The class list: the prompt, then these class keys; the prompt chosen.
    void listClasses(const QStringList& keys);

    // The panel's values as they stand.
    QString chosenClass() const;
    bool classChosen() const; // a class, not the prompt
    QString classText() const;
    QString committeeName() const;
    QString startNumberText() const;
    bool numbersFollowOn() const; // over the whole school, from the start number
    bool numbersByClass() const;  // per class, within its grade

    // CommitteePrintMode of the row: 0 class labels, 1 distribution list,
    // 2 signature sheet; -1 for the custom-labels row.
    static int printModeOfRow(int index);

    void onClassChosen();
    void onAllSeriesClicked();
    void onClassSeriesClicked();
    void onMenuRowClicked(int index);
    void highlightMenuRow(int index);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void build();
    void fitToFont();
    void orderTabStops();

    QFrame& frame_;
    QWidget* window_;
    QComboBox* classPicker_ = nullptr;
    QCheckBox* classSeriesBox_ = nullptr;
    QCheckBox* allSeriesBox_ = nullptr;
    QLineEdit* classTextBox_ = nullptr;
    QLabel* closeButton_ = nullptr;
    QLabel* startFromLabel_ = nullptr;      // "بداية من:"
    QLineEdit* startNumberBox_ = nullptr;   // start number
    QLineEdit* committeeNameBox_ = nullptr; // committee name
    std::vector<QLabel*> menuRows_;         // menu rows 0..3
};

} // namespace sijill::exams
