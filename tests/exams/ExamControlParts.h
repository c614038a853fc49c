/*
 * Gathers the child controls of three widgets into plain structs of pointers: the exam-control
 * window, a pick popup and the single-student chooser. Most controls are found by object name; a
 * popup's box and button are found by type. Tests reach these structs through the three parts()
 * overloads. Each overload builds a new struct from the widget it is given, and every field is
 * filled during construction. A later change to the widget tree shows only in a struct built after
 * it.
 */
#pragma once

#include "exams/ExamControlWindow.h"
#include "exams/LabelsPanel.h"
#include "exams/PickPopup.h"
#include "exams/SingleStudentChooser.h"
#include "support/FindWidget.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <vector>

namespace sijill::exams {

// The exam-control window's controls, found by their names as a user's tool
// finds them: `parts(*w).subjectCells[r]` is the control named
// "subjectCells_r". Found afresh at each call.
struct ExamControlParts {
    // Keeps only a reference to the window, so the struct must not outlive it. Every field below
    // is filled by its default initializer during this constructor, and each of those reads w_.
    explicit ExamControlParts(const QWidget& w) : w_(w) {}

    // Converts the Latin-1 name to a QString and asks the shared lookup helper for a widget of
    // type T under the window. T defaults to QWidget, as in named("deleteOptionsButton") in the
    // tests.
    template <class T = QWidget> T* named(const char* name) const {
        return test::widgetNamed<T>(&w_, QString::fromLatin1(name));
    }
    // Builds the names "name_0" to "name_(count-1)" and looks each one up. For example,
    // row<QFrame>("dayStrips", 10) gives dayStrips_0 to dayStrips_9 in index order. The vector
    // always gets exactly count entries, one per name.
    template <class T> std::vector<T*> row(const char* name, int count) const {
        std::vector<T*> found;
        for (int i = 0; i < count; ++i)
            found.push_back(test::widgetNamed<T>(&w_, QStringLiteral("%1_%2").arg(name).arg(i)));
        return found;
    }

    // Must stay declared before every control field: members are initialized in declaration order,
    // and all the initializers below read w_.
    const QWidget& w_;
    QLabel* titleBar = named<QLabel>("titleBar");
    QFrame* editorFrame = named<QFrame>("editorFrame");
    QFrame* deleteOptionsPanel = named<QFrame>("deleteOptionsPanel");
    QFrame* printMenuPanel = named<QFrame>("printMenuPanel");
    QFrame* labelsPanelFrame = named<QFrame>("labelsPanelFrame");
    QFrame* dayPrintPanel = named<QFrame>("dayPrintPanel");
    QFrame* gradeSheetPanel = named<QFrame>("gradeSheetPanel");
    QComboBox* gradePicker = named<QComboBox>("gradePicker");
    QPushButton* saveButton = named<QPushButton>("saveButton");
    QLineEdit* shownGradeBox = named<QLineEdit>("shownGradeBox");
    QLabel* foldButton = named<QLabel>("foldButton");
    // The per-day rows hold ten entries while the grid columns below hold twenty, because each day
    // has two period rows. Grid row r belongs to day r / 2, and odd rows are second periods.
    std::vector<QFrame*> dayStrips = row<QFrame>("dayStrips", 10);
    std::vector<QFrame*> secondPeriodPanels = row<QFrame>("secondPeriodPanels", 10);
    std::vector<QLineEdit*> weekdayCells = row<QLineEdit>("weekdayCells", 10);
    std::vector<QLineEdit*> dateCells = row<QLineEdit>("dateCells", 10);
    std::vector<QLineEdit*> subjectCells = row<QLineEdit>("subjectCells", 20);
    std::vector<QLineEdit*> timeCells = row<QLineEdit>("timeCells", 20);
    std::vector<QLineEdit*> correctorCells = row<QLineEdit>("correctorCells", 20);
    std::vector<QLineEdit*> reviewerCells = row<QLineEdit>("reviewerCells", 20);
    std::vector<QLineEdit*> keyCells = row<QLineEdit>("keyCells", 20);
    QPushButton* newDayButton = named<QPushButton>("newDayButton");
    QLabel* hoveredDay = named<QLabel>("hoveredDay");
    PickPopup* subjectsPopup = named<PickPopup>("subjectsPopup");
    PickPopup* teachersPopup = named<PickPopup>("teachersPopup");
    PickPopup* timesPopup = named<PickPopup>("timesPopup");
    QLabel* deletePickItemMark = named<QLabel>("deletePickItemMark");
    QComboBox* sheetGradePicker = named<QComboBox>("sheetGradePicker");
    QComboBox* dayPeriodPicker = named<QComboBox>("dayPeriodPicker");
    QComboBox* dayGradePicker = named<QComboBox>("dayGradePicker");
    QLabel* sheetShowButton = named<QLabel>("sheetShowButton");
    QLabel* dayPrintButton = named<QLabel>("dayPrintButton");
    QLabel* pickDayAgainButton = named<QLabel>("pickDayAgainButton");
    QLabel* dayPrintBanner = named<QLabel>("dayPrintBanner");
    QComboBox* labelsClassPicker = named<QComboBox>("labelsClassPicker");
    QCheckBox* allSeriesBox = named<QCheckBox>("allSeriesBox");
    QCheckBox* classSeriesBox = named<QCheckBox>("classSeriesBox");
    QLineEdit* labelsClassText = named<QLineEdit>("labelsClassText");
    QLineEdit* startNumberBox = named<QLineEdit>("startNumberBox");
    QLineEdit* committeeNameBox = named<QLineEdit>("committeeNameBox");
    // Declared last, so w_ is already bound when labelsMenuRows runs. These rows are named without
    // an underscore, which is why they cannot go through row().
    std::vector<QLabel*> menuRows = labelsMenuRows();

    // The print menu's item of that number.
    QLabel* printMenuItem(int number) const {
        // Looked up at each call rather than stored, under the name printMenuItems_<number>; for
        // example, 3 gives printMenuItems_3.
        return test::widgetNamed<QLabel>(&w_, QStringLiteral("printMenuItems_%1").arg(number));
    }

private:
    // Always returns four entries, for menuRow0 to menuRow3, in order.
    std::vector<QLabel*> labelsMenuRows() const {
        std::vector<QLabel*> rows;
        for (int i = 0; i < 4; ++i)
            rows.push_back(test::widgetNamed<QLabel>(&w_, QStringLiteral("menuRow%1").arg(i)));
        return rows;
    }
};

// Returns a new struct on each call. The tests call parts(*w) again after each step, so every
// field is read from the current widget tree.
inline ExamControlParts parts(const QWidget& window) {
    return ExamControlParts(window);
}

// The print menu's item of that number, as the window's commands name it.
inline ExamCommand printItem(int number) {
    // Relies on the ExamCommand values matching the print menu's item numbers. The tests reach the
    // handler they define for PrintSchoolSchedule through printItem(0).
    return static_cast<ExamCommand>(number);
}

// A pick popup's controls, by name.
struct PickPopupParts {
    // Holds a reference to the popup, bound before the fields below that read it.
    explicit PickPopupParts(const PickPopup& p) : p_(p) {}
    const PickPopup& p_;
    std::vector<QLabel*> items = findItems();
    // Found by type alone, so these two fields count on the popup holding one line edit and one
    // push button.
    QLineEdit* newItemBox = p_.findChild<QLineEdit*>();
    QPushButton* addButton = p_.findChild<QPushButton*>();
    // The scroll area's name is the popup's own name with "Scroll" appended, for example
    // timesPopupScroll.
    QScrollArea* scroll = test::widgetNamed<QScrollArea>(&p_, p_.objectName() + "Scroll");

private:
    // Reads itemCount() once, at construction, so a struct built before an item is added or
    // deleted lists the old items. Position i holds item i.
    std::vector<QLabel*> findItems() const {
        std::vector<QLabel*> found;
        for (int i = 0; i < p_.itemCount(); ++i)
            found.push_back(itemLabel(i));
        return found;
    }
    QLabel* itemLabel(int i) const {
        // One helper serves all three popups. For i = 1 it tries subjectItem1, teacherItem1 and
        // timeItem1 in that order and returns the first label found.
        static const char* const prefixes[] = {"subjectItem", "teacherItem", "timeItem"};
        for (const char* prefix : prefixes)
            if (auto* l = p_.findChild<QLabel*>(QString::fromLatin1(prefix) + QString::number(i)))
                return l;
        // When no prefix matches, it records a non-fatal gtest failure naming the index and the
        // popup, then yields nullptr. The items vector still ends up with itemCount() entries.
        ADD_FAILURE() << "no item " << i << " in " << p_.objectName().toStdString();
        return nullptr;
    }
};

// A PickPopup argument selects this overload over the QWidget one, since an exact type match wins
// overload resolution.
inline PickPopupParts parts(const PickPopup& popup) {
    return PickPopupParts(popup);
}

// The single-student chooser's controls, by name.
struct ChooserParts {
    explicit ChooserParts(const QWidget& c) : c_(c) {}
    const QWidget& c_;
    // Built the same way as the window's struct: c_ is bound first, then each control is looked up
    // by name.
    QLabel* titleBanner = test::widgetNamed<QLabel>(&c_, QStringLiteral("titleBanner"));
    QComboBox* classPicker = test::widgetNamed<QComboBox>(&c_, QStringLiteral("classPicker"));
    QComboBox* studentPicker = test::widgetNamed<QComboBox>(&c_, QStringLiteral("studentPicker"));
    QLabel* nextButton = test::widgetNamed<QLabel>(&c_, QStringLiteral("nextButton"));
};

// Taking the chooser by its own type keeps a chooser argument from resolving to the window's
// QWidget overload.
inline ChooserParts parts(const SingleStudentChooser& chooser) {
    return ChooserParts(chooser);
}

} // namespace sijill::exams
