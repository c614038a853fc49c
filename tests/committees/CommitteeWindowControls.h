/*
 * Looks up the committee window's child widgets by object name for the tests. Each accessor wraps
 * widgetNamed with the widget type it expects. Controls that repeat per row or per grade go
 * through numberedControl, which adds the index to a base name. The accessors keep no state and
 * take the window by const reference, so a test can call them again after any rebuild of the rows.
 */
#pragma once

#include "committees/CommitteeWindow.h"
#include "support/FindWidget.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace sijill::test {

// The committee window's controls, found by their names as a user's tool
// finds them; a control of a row or of a grade is named after its place.
inline QFrame* editorPanel(const committees::CommitteeWindow& w) {
    return widgetNamed<QFrame>(&w, "editorPanel");
}
inline QFrame* titleStrip(const committees::CommitteeWindow& w) {
    return widgetNamed<QFrame>(&w, "titleStrip");
}
inline QFrame* scrollStrip(const committees::CommitteeWindow& w) {
    return widgetNamed<QFrame>(&w, "scrollStrip");
}
inline QPushButton* distributeButton(const committees::CommitteeWindow& w) {
    return widgetNamed<QPushButton>(&w, "distributeButton");
}
inline QLabel* seatingNote(const committees::CommitteeWindow& w) {
    return widgetNamed<QLabel>(&w, "seatingNote");
}
inline QComboBox* gradePicker(const committees::CommitteeWindow& w) {
    return widgetNamed<QComboBox>(&w, "gradePicker");
}
inline QLineEdit* defaultCapacityBox(const committees::CommitteeWindow& w) {
    return widgetNamed<QLineEdit>(&w, "defaultCapacityBox");
}
// The students of the grade picked, and what is left of them beside the
// capacities typed.
inline QLineEdit* studentCountBox(const committees::CommitteeWindow& w) {
    // The student count box is found under the fixed name countBox0 rather than through
    // numberedControl with an index.
    return widgetNamed<QLineEdit>(&w, "countBox0");
}
inline QLabel* remainingLabel(const committees::CommitteeWindow& w) {
    return widgetNamed<QLabel>(&w, "remainingLabel");
}
// Hidden: the grade counts, "الصفوف-25-30-28".
inline QLabel* gradeSummaryLabel(const committees::CommitteeWindow& w) {
    return widgetNamed<QLabel>(&w, "gradeSummaryLabel");
}

// Builds the name by adding the decimal index to the Latin-1 base, so "capacityBox" with 2 gives
// "capacityBox2". T defaults to QLabel, which lets the label accessors below leave it out.
template <class T = QLabel>
T* numberedControl(const committees::CommitteeWindow& w, const char* name, int row) {
    return widgetNamed<T>(&w, QString::fromLatin1(name) + QString::number(row));
}

inline QLineEdit* nameBox(const committees::CommitteeWindow& w, int row) {
    return numberedControl<QLineEdit>(w, "nameBox", row);
}
inline QLineEdit* capacityBox(const committees::CommitteeWindow& w, int row) {
    return numberedControl<QLineEdit>(w, "capacityBox", row);
}
inline QLineEdit* deskRowBox(const committees::CommitteeWindow& w, int row) {
    return numberedControl<QLineEdit>(w, "deskRowBox", row);
}
inline QLabel* previewIcon(const committees::CommitteeWindow& w, int row) {
    return numberedControl(w, "previewIcon", row);
}
inline QLabel* saveIcon(const committees::CommitteeWindow& w, int row) {
    return numberedControl(w, "saveIcon", row);
}
inline QLabel* sheetIcon(const committees::CommitteeWindow& w, int row) {
    return numberedControl(w, "sheetIcon", row);
}
inline QLabel* labelsIcon(const committees::CommitteeWindow& w, int row) {
    return numberedControl(w, "labelsIcon", row);
}
inline QLabel* seatTotalLabel(const committees::CommitteeWindow& w, int row) {
    return numberedControl(w, "seatTotalLabel", row);
}
// Grades are counted from 0 here, so gradeCountBox(w, 0) is the first grade's count. seatLabel, by
// contrast, takes grades 1..3.
inline QLineEdit* gradeCountBox(const committees::CommitteeWindow& w, int grade) {
    return numberedControl<QLineEdit>(w, "gradeCountBox", grade);
}
inline QLabel* gradeTotalLabel(const committees::CommitteeWindow& w, int grade) {
    return numberedControl(w, "gradeTotalLabel", grade);
}
// The seat label of grade 1..3 in a row.
inline QLabel* seatLabel(const committees::CommitteeWindow& w, int grade, int row) {
    // grade must be 1, 2 or 3, because any other value indexes outside names. The row is added as
    // for the other row controls, so seatLabel(w, 2, 0) looks up secondGradeSeat0.
    const char* names[] = {"firstGradeSeat", "secondGradeSeat", "thirdGradeSeat"};
    return numberedControl(w, names[grade - 1], row);
}

} // namespace sijill::test
