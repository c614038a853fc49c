/*
 * Wires the exam-control window's print menu and print panel to their actions. Schedule and
 * revisers sheets are built at once. Their records are read and turned into report rows, put into
 * a freshly loaded design and previewed, and the grade of the last printed line is kept on the
 * window. Prints that need a day only choose the paper and open the calendar or the student
 * chooser. The panel's go button later runs the print command for that paper. Database and report
 * failures of a sheet become an alarm message.
 */
#include "exams/ExamPrintMenu.h"

#include "data/DataError.h"
#include "dates/CalendarWindow.h"
#include "exams/ExamControlArt.h"
#include "exams/ExamControlWindow.h"
#include "exams/ExamMinutesPrints.h"
#include "exams/ExamSheets.h"
#include "exams/HandOverPrints.h"
#include "exams/SheetTexts.h"
#include "exams/Texts.h"
#include "report/LayoutLibrary.h"
#include "report/ReportError.h"
#include "report/ReportModel.h"
#include "report/ReportOutput.h"
#include "shell/Ask.h"
#include "shell/CurrentPrintHeader.h"
#include "shell/MainForm.h"

#include <functional>

namespace sijill::exams {

namespace {

bool selected(const ExamControlWindow& window, ExamPaper paper) {
    return window.chosenPaper() == paper;
}

// Maps a paper to the print kind the calendar is opened for. DayQuestions and every paper not
// listed, such as Absence or Cheating, fall back to the opening of the day's questions.
dates::ExamPrintKind printKind(ExamPaper paper) {
    switch (paper) {
    case ExamPaper::SubjectQuestions:
        return dates::ExamPrintKind::QuestionsOpeningOfSubject;
    case ExamPaper::HandOverChecked:
        return dates::ExamPrintKind::HandOverWithChecking;
    case ExamPaper::HandOver:
        return dates::ExamPrintKind::HandOver;
    case ExamPaper::RevisersOfDay:
        return dates::ExamPrintKind::CorrectorsAndReviewers;
    default:
        break;
    }
    return dates::ExamPrintKind::QuestionsOpeningOfDay;
}

void openCalendar(ExamControlWindow& window, const dates::CalendarRequest& request) {
    // When the calendar window cannot be loaded, nothing opens and no message is given.
    if (dates::CalendarWindow* calendar = dates::loadCalendarWindow(shell::mainForm()))
        calendar->openFor(request, &window);
}

// Runs one sheet; a database or layout that cannot be reached is said to the
// user and nothing is shown.
void showSheet(const std::function<void()>& fill) {
    // The fill runs at once inside the try, so lambdas that capture locals by reference stay
    // valid; other exception types pass through.
    try {
        fill();
    } catch (const data::DataError& e) {
        shell::tell(sheet_texts::kSheetFailed + QStringLiteral("\r\n") + e.userMessage(),
                    shell::Tone::Alarm);
    } catch (const report::ReportError& e) {
        shell::tell(sheet_texts::kSheetFailed + QStringLiteral("\r\n") + e.message(),
                    shell::Tone::Alarm);
    }
}

// The window keeps the grade the last sheet cleaned.
void keepLastGrade(ExamControlWindow& window, const std::optional<QString>& grade) {
    if (grade)
        window.keepLastSheetGrade(*grade);
}

} // namespace

void installExamPrintMenu(ExamControlWindow& window) {
    ExamControlWindow* w = &window;
    platform::Commands<ExamCommand>& commands = window.commands();
    // commands is captured by reference and is used only while this function runs.
    auto define = [&commands, w](ExamCommand command, std::function<void()> action) {
        commands.define(command, w, std::move(action));
    };
    define(ExamCommand::PrintSchoolSchedule, [w] { printSchoolExamSchedule(*w); });
    define(ExamCommand::PrintLatenessMinutes, [w] { printLatenessMinutes(*w); });
    define(ExamCommand::AskAbsenceMinutes, [w] { requestStudentMinutes(*w, ExamPaper::Absence); });
    define(ExamCommand::AskCheatingMinutes,
           [w] { requestStudentMinutes(*w, ExamPaper::Cheating); });
    define(ExamCommand::AskDayQuestions, [w] { requestPrintDay(*w, ExamPaper::DayQuestions); });
    define(ExamCommand::AskSubjectQuestions,
           [w] { requestPrintDay(*w, ExamPaper::SubjectQuestions); });
    define(ExamCommand::AskHandOver, [w] { requestPrintDay(*w, ExamPaper::HandOver); });
    define(ExamCommand::AskHandOverChecked,
           [w] { requestPrintDay(*w, ExamPaper::HandOverChecked); });
    define(ExamCommand::PrintCheckingSheet, [w] { printCheckingSheet(*w); });
    // Every day's sheet, whatever day an earlier ask for one day picked.
    define(ExamCommand::PrintAllRevisers, [w] { printRevisers(*w, std::nullopt); });
    define(ExamCommand::AskDayRevisers, [w] { requestPrintDay(*w, ExamPaper::RevisersOfDay); });
    define(ExamCommand::PrintRevisersOfPick, [w] { onRevisersPrintClicked(*w); });
    define(ExamCommand::PrintGradeSchedule, [w] { showGradeSchedule(*w); });
    define(ExamCommand::PrintPanelPaper, [w] { printPanelPaper(*w); });
    define(ExamCommand::PickPanelDayAgain, [w] { pickPanelDayAgain(*w); });
}

void printSchoolExamSchedule(ExamControlWindow& window) {
    const QString title(texts::kMenu0);
    // The grade is kept only after the design has loaded and been filled, so a failing layout
    // leaves the previous last grade on the window.
    showSheet([&window, &title] {
        const std::vector<ScheduleRow> records = schoolSheetRecords();
        const report::ReportRowset rows = scheduleSheetRows(records, ScheduleSheet::School);
        report::ReportLayout layout = report::designOf(sheet_texts::kSchoolSheet);
        fillSchoolScheduleSheet(layout, shell::currentPrintHeader(), rows);
        keepLastGrade(window, lastScheduleLineGrade(records, ScheduleSheet::School));
        report::showPreview(layout, title);
    });
}

void showGradeSchedule(ExamControlWindow& window) {
    // When unsaved edits are not settled, no sheet is shown. Otherwise the grade is read after
    // settling and copied into the fill.
    if (!window.settleUnsavedChanges())
        return;
    const QString grade = window.sheetGrade();
    const QString title(texts::kMenu1);
    showSheet([&window, grade, &title] {
        const std::vector<ScheduleRow> records = gradeSheetRecords(grade);
        const report::ReportRowset rows = scheduleSheetRows(records, ScheduleSheet::Grade);
        report::ReportLayout layout = report::designOf(sheet_texts::kGradeSheet);
        fillGradeScheduleSheet(layout, shell::currentPrintHeader(), grade, rows);
        keepLastGrade(window, lastScheduleLineGrade(records, ScheduleSheet::Grade));
        report::showPreview(layout, title, grade);
    });
}

void onRevisersPrintClicked(ExamControlWindow& window) {
    // Only a day's revisers request prints one date, the picked day's trimmed date; any other
    // chosen paper prints every day.
    if (selected(window, ExamPaper::RevisersOfDay))
        printRevisers(window, window.pickedDay().date.trimmed());
    else
        printRevisers(window, std::nullopt);
}

void printRevisers(ExamControlWindow& window, const std::optional<QString>& date) {
    // The day's sheet is printed after the calendar closes: titled after its item.
    const QString title(date ? texts::kMenu12 : texts::kMenu10);
    showSheet([&window, date, &title] {
        const std::vector<ScheduleRow> records = revisersSheetRecords(date);
        const report::ReportRowset rows = revisersSheetRows(records);
        report::ReportLayout layout = report::designOf(sheet_texts::kRevisersSheet);
        fillRevisersSheet(layout, shell::currentPrintHeader(), rows);
        keepLastGrade(window, lastRevisersLineGrade(records));
        report::showPreview(layout, title, date.value_or(QString()));
    });
}

void requestPrintDay(ExamControlWindow& window, ExamPaper paper) {
    // The waiting mark and the paper are set before the calendar opens, and the calendar request
    // carries the print kind that matches the paper.
    window.setDayPrintWaits(true);
    window.choosePaper(paper);
    openCalendar(window, dates::CalendarRequest::examPrint(printKind(paper)));
}

void requestStudentMinutes(ExamControlWindow& window, ExamPaper paper) {
    // The paper is chosen before the chooser opens because the chooser's kind callback reads it
    // from the window.
    window.choosePaper(paper);
    openStudentChooser(window);
}

namespace {

// The paper of the print panel: the one it was opened for, else the one
// asked for last.
ExamPaper panelPaper(const ExamControlWindow& window) {
    // Fallback when the panel has no paper: the first chosen paper among day questions, subject
    // questions and cheating. Any other choice, such as HandOver, counts as Absence.
    if (const std::optional<ExamPaper> paper = window.panelPaper())
        return *paper;
    for (ExamPaper paper :
         {ExamPaper::DayQuestions, ExamPaper::SubjectQuestions, ExamPaper::Cheating})
        if (selected(window, paper))
            return paper;
    return ExamPaper::Absence;
}

} // namespace

void printPanelPaper(ExamControlWindow& window) {
    // A paper reads the stored schedule: unsaved edits are settled first.
    if (!window.settleUnsavedChanges())
        return;
    // Commands are run by name, so the action is whatever was defined for them. Absence, Cheating
    // and any other paper go to the student minutes.
    switch (panelPaper(window)) {
    case ExamPaper::DayQuestions:
        window.commands().run(ExamCommand::PrintQuestionsOfDay);
        break;
    case ExamPaper::SubjectQuestions:
        window.commands().run(ExamCommand::PrintQuestionsOfSubject);
        break;
    default:
        window.commands().run(ExamCommand::PrintStudentMinutes);
        break;
    }
}

void pickPanelDayAgain(ExamControlWindow& window) {
    // The day is picked again for the panel's paper only: the request names
    // the print, so its date never lands in the schedule editor's day boxes.
    const ExamPaper paper = panelPaper(window);
    // Absence and cheating reopen the calendar for student minutes; every other paper reopens it
    // for its exam-print kind, so SubjectQuestions gives the opening of the subject.
    dates::CalendarRequest request =
        paper == ExamPaper::Absence
            ? dates::CalendarRequest::studentMinutes(dates::MinutesKind::Absence)
        : paper == ExamPaper::Cheating
            ? dates::CalendarRequest::studentMinutes(dates::MinutesKind::Cheating)
            : dates::CalendarRequest::examPrint(printKind(paper));
    request.note.clear();
    openCalendar(window, request);
}

} // namespace sijill::exams
