#pragma once

#include "dates/CalendarRequester.h"
#include "exams/PickLists.h"
#include "exams/ScheduleGrid.h"
#include "platform/ChildWindow.h"
#include "platform/Commands.h"

#include <QHash>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

class QComboBox;
class QFrame;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;

namespace sijill::shell {
class MainForm;
}

namespace sijill::exams {

class LabelsPanel;
class PickPopup;

// What the window's menus and buttons run, by name: the print menu's items
// in the order of their numbers, then the actions of the paperwork panels'
// buttons and of a day picked for a print. The window itself defines the two
// items that show its own panels; the paperwork defines the rest.
enum class ExamCommand {
    PrintSchoolSchedule,
    ShowGradeChooser,
    PrintLatenessMinutes,
    AskAbsenceMinutes,
    AskCheatingMinutes,
    AskDayQuestions,
    AskSubjectQuestions,
    AskHandOver,
    AskHandOverChecked,
    PrintCheckingSheet,
    PrintAllRevisers,
    ShowLabelsPanel,
    AskDayRevisers,
    // The grade chooser's show button.
    PrintGradeSchedule,
    // The day's print panel: its go button and its calendar button.
    PrintPanelPaper,
    PickPanelDayAgain,
    // The papers that the panel's go button and a picked day print.
    PrintStudentMinutes,
    PrintQuestionsOfDay,
    PrintQuestionsOfSubject,
    PrintHandOverStatement,
    PrintRevisersOfPick,
    Count
};

// The paper asked for last from the print menu.
enum class ExamPaper {
    Absence,
    Cheating,
    DayQuestions,
    SubjectQuestions,
    HandOverChecked,
    HandOver,
    RevisersOfDay
};

// The day picked last on the calendar for a print; before any pick, the
// texts its boxes were designed with.
struct PickedDay {
    QString weekday = QStringLiteral("Label5");
    QString date = QStringLiteral("Label6");
};

// The exam-control window "جدول الاختبارات": the schedule editor of one grade
// at a time (up to ten exam days of two periods, each with subject, time,
// corrector and reviewer, filled from three pick lists), its deletes, the
// print menu of the exam paperwork and the labels panel. It is a modeless
// child of the main window, which stays disabled while it is open.
class ExamControlWindow : public QWidget,
                          public dates::CalendarRequester,
                          public platform::TypedEdits {
    Q_OBJECT
public:
    // Builds the window and runs its load (hidden).
    explicit ExamControlWindow(shell::MainForm* main);
    ~ExamControlWindow() override;

    // The window's commands; a click on a menu item or a button runs one.
    platform::Commands<ExamCommand>& commands() { return commands_; }

    // The day picked last for a print. pickedDateTrimmed() trims the kept
    // date's blanks for good and returns it.
    const PickedDay& pickedDay() const { return pickedDay_; }
    void setPickedDay(const PickedDay& day) { pickedDay_ = day; }
    QString pickedDateTrimmed();
    // The paper asked for last (none before the first ask).
    std::optional<ExamPaper> chosenPaper() const { return chosenPaper_; }
    void choosePaper(ExamPaper paper) { chosenPaper_ = paper; }
    // The paper the day's print panel was opened for, if any: its go button
    // prints that paper.
    std::optional<ExamPaper> panelPaper() const { return panelPaper_; }
    // A print of the day's questions, or a student's minutes, waits for the
    // calendar's day.
    bool dayPrintWaits() const { return dayPrintWaits_; }
    void setDayPrintWaits(bool waits) { dayPrintWaits_ = waits; }
    bool studentMinutesWait() const { return studentMinutesWait_; }
    void setStudentMinutesWait(bool waits) { studentMinutesWait_ = waits; }
    // The grade the last schedule sheet cleaned.
    QString lastSheetGrade() const { return lastSheetGrade_; }
    void keepLastSheetGrade(const QString& grade) { lastSheetGrade_ = grade; }
    // The choices of the paperwork panels: the grade chooser's grade, the
    // day panel's period and grade.
    QString sheetGrade() const;
    QString dayPeriod() const;
    QString dayGrade() const;
    // The labels panel, part of this window.
    LabelsPanel& labelsPanel() const { return *labelsPanel_; }
    void showLabelsPanel();

    // Window state.
    bool ScheduleSaved = true; // the grid holds no unsaved choice
    int ShownGradeIndex = 0;
    QString ShownGradeName;
    int PickHoverIndex = 0;
    int PickTargetRow = 0;
    bool PickToCorrector = false;

    // Event actions.
    void onGradeChosen();
    void onSaveClicked();
    void onNewDayClicked();
    void onAddPeriodClicked(int day);
    void onDeleteRowClicked(int row);
    void onSecondPeriodClicked(int day);
    void onDayHovered(int day, bool overSecondPeriod = false);
    void onPickDateClicked();
    // A day's date box holding the focus: Enter, Space, F4 or Alt+Down open
    // the calendar for that day, as the calendar mark does for the mouse.
    void onDateKeyPressed(int day);
    // Escape: closes the innermost open thing (a pick list, the panel on
    // top), or else the window.
    void onEscapePressed();
    void onFoldClicked();
    void onDeleteOptionsClicked();
    void onCloseDeleteOptionsClicked();
    void onEraseGradeClicked();
    void onEraseAllClicked();
    void onCloseWindowClicked();
    void onCloseSheetPanelClicked();
    void onCloseDayPanelClicked();
    void onPrintMenuItemClicked(ExamCommand item);
    void onPrintMenuItemHovered(ExamCommand item);

    void reloadPickLists();
    void addPickItem(PickList list); // a popup's add button
    void onPickItemClicked(PickList list, int index);
    void onPickItemHovered(PickList list, int index);
    void onDeletePickItemClicked();
    void onClosePopupClicked();
    void onPickTextKeyReleased(PickList list, int key);
    void onCellFocused(QLineEdit* cell);
    void onCellPressed(QLineEdit* cell);

    PickPopup* popup(PickList list) const;
    // The day's print panel shown for one paper (absence, cheating, or the
    // questions of a day or of a subject): its banner names the paper, the
    // grade list shows only for a subject's questions, and its go button
    // prints that paper from then on.
    void showPrintPanel(ExamPaper paper);

    // Before the window closes or a paper reads the schedule: with unsaved
    // changes the user is asked to save (then go on), discard (the grid shows
    // the stored schedule again, then go on) or stay. False: stay.
    bool settleUnsavedChanges();
    // The shown grade's schedule changed and not saved: asked about as the
    // window's typed edits; after the question the grid shows the stored
    // schedule again.
    bool hasTypedEdits() const override;
    bool saveTypedEdits() override;
    QString typedEditsQuestion() const override;
    void typedEditsSettled() override;

    // The grid as the controls hold it, and shown into them.
    ScheduleGrid gridFromControls() const;
    void showGrid(const ScheduleGrid& grid);

    QWidget* requesterWindow() override { return this; }
    void receiveCalendarDate(const dates::CalendarRequest& request,
                             const dates::PickedDate& date) override;
    // After a pick for a print: the print that waited for the day goes on.
    void continueWaitingPrint(const dates::CalendarRequest& request);
    void calendarRequestEnded(const dates::CalendarRequest& request) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool focusNextPrevChild(bool next) override;

private:
    void build();
    void buildHeader();
    void buildGrid();
    void buildDay(int k);
    void buildCaptions();
    void buildPopups();
    void buildDeleteOptions();
    void buildPrintMenu();
    void buildPaperworkPanels();
    void buildLabelsPanel();
    QLabel* clickable(QLabel* label);
    void orderTabStops();
    bool cellKeyPressed(QLineEdit* cell, const QKeyEvent& key);
    bool enterPickList();
    bool hidePickListsByKey();
    void returnToPickCell();
    void showFocusedDate(QLineEdit* cell, bool focused);
    QLineEdit* cell(QWidget* parent, const QString& name, int index, int left, int top, int width);

    void load();
    void fillGradeLists();
    void foldEditor();
    void hidePopups();
    void loadGrade(int index);
    void emptyGrid();
    void placeNewDay();
    bool askAboutUnsavedChoices();
    bool saveShownGrade();
    // Two or more days of the grid on one date: saved only on the user's yes.
    bool keepsSharedDates(const ScheduleGrid& grid);
    void reloadShownGrade();
    bool deleteRows(const std::vector<qint64>& ids, int row);
    void paintCells(QLineEdit* focused);
    void placePopupFor(QLineEdit* cell);
    int cellRow(QLineEdit* cell, PickList* list, bool* corrector) const;
    void reportFailure(const QString& what, const QString& why);

    // Panels.
    QLabel* titleBar = nullptr;           // title band; drags the window
    QFrame* editorFrame = nullptr;        // the schedule editor
    QFrame* deleteOptionsPanel = nullptr; // delete options
    QFrame* printMenuPanel = nullptr;     // print menu
    QFrame* labelsPanelFrame = nullptr;   // labels panel
    QFrame* dayPrintPanel = nullptr;      // paperwork of a picked day
    QFrame* gradeSheetPanel = nullptr;    // schedule of one grade

    // Editor header.
    QLabel* editorCaption = nullptr;  // "تحرير جدول  اختبار الصف"
    QComboBox* gradePicker = nullptr; // the grade list; item 0 the prompt
    QPushButton* saveButton = nullptr;
    QLineEdit* shownGradeBox = nullptr; // the shown grade
    QLabel* deleteOptionsButton = nullptr;
    QLabel* foldButton = nullptr; // folds the editor
    QLabel* unfoldMark = nullptr; // the opener, beyond the editor's edge

    // The grid: days 0..9, rows r = 2 x day + period.
    std::vector<QFrame*> dayStrips;          // day strips
    std::vector<QFrame*> secondPeriodPanels; // second-period panels
    std::vector<QLineEdit*> weekdayCells;    // weekday names
    std::vector<QLineEdit*> dateCells;       // Hijri dates
    std::vector<QLabel*> addPeriodButtons;   // add a second period
    std::vector<QLineEdit*> subjectCells, timeCells, correctorCells, reviewerCells;
    std::vector<QLineEdit*> keyCells;      // table keys, "ID" without a row; never seen
    std::vector<QLabel*> deleteRowButtons; // delete a row
    QPushButton* newDayButton = nullptr;
    QLabel* pickDateButton = nullptr; // the pick mark: a day's date from the calendar
    QLabel* hoveredDay = nullptr;     // the day last under the mouse

    // Pick lists.
    PickPopup* subjectsPopup = nullptr;
    PickPopup* teachersPopup = nullptr;
    PickPopup* timesPopup = nullptr;
    QLabel* deletePickItemMark = nullptr;

    // Delete options.
    QLabel* eraseGradeOption = nullptr;         // erase the selected grade's schedule
    QLabel* eraseAllOption = nullptr;           // erase every schedule
    QLabel* closeDeleteOptionsButton = nullptr; // close

    // Print menu and the paperwork's controls.
    std::vector<QLabel*> printMenuItems;   // in the order of the menu's table
    QLabel* closeWindowButton = nullptr;   // closes the window
    QComboBox* sheetGradePicker = nullptr; // grades, in gradeSheetPanel
    QComboBox* dayPeriodPicker = nullptr;  // periods, in dayPrintPanel
    QComboBox* dayGradePicker = nullptr;   // grades, in dayPrintPanel
    QLabel* sheetShowButton = nullptr;
    QLabel* closeSheetPanelButton = nullptr;
    QLabel* dayPrintButton = nullptr;
    QLabel* closeDayPanelButton = nullptr;
    QLabel* pickDayAgainButton = nullptr;
    QLabel* gradeSheetBanner = nullptr;  // over the grade chooser
    QLabel* dayPrintBanner = nullptr;    // over the day's print panel, naming its paper
    QLabel* dayGradeCaption = nullptr;   // over dayGradePicker, shown with it
    QLabel* dayPeriodCaption = nullptr;  // over dayPeriodPicker
    QLabel* sheetGradeCaption = nullptr; // over sheetGradePicker

    LabelsPanel* labelsPanel_ = nullptr;

    QPointer<shell::MainForm> main_;
    platform::Commands<ExamCommand> commands_;
    PickedDay pickedDay_;
    std::optional<ExamPaper> chosenPaper_;
    std::optional<ExamPaper> panelPaper_;
    bool dayPrintWaits_ = false;
    bool studentMinutesWait_ = false;
    QString lastSheetGrade_;
    // What a click (left button released over it) and the pointer moving
    // over a control do, by control.
    QHash<QObject*, std::function<void()>> onClick_;
    QHash<QObject*, std::function<void()>> onHover_;
    bool adding_ = false;
    // The cell whose pick list is open, and the date box that opened the
    // calendar.
    QPointer<QLineEdit> pickCell_;
    QPointer<QLineEdit> focusAfterCalendar_;
};

// The loaded exam-control window, or nullptr.
ExamControlWindow* examControlWindow();
// The exam-control window, loaded (hidden, its load run) when it is not.
ExamControlWindow* loadExamControlWindow();

// What the calendar's OK does for these prints once the pick is kept: clears
// the mark the request set (a student's minutes, or the questions of a day
// or of a subject, waiting), shows the day's print panel, with its grade list
// only for the questions of one subject. Returns false (and does nothing) for
// any other request.
bool showMinutesPanel(ExamControlWindow& window, const dates::CalendarRequest& request);

// The calendar closed without a date: the mark that a student's minutes or a
// questions print waited is cleared, so no later pick runs it. Returns false
// (and does nothing) for any other request.
bool dropMinutesRequest(ExamControlWindow& window, const dates::CalendarRequest& request);

} // namespace sijill::exams
