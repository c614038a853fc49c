/*
 * Defines and runs the three day prints: a single student's absence or cheating minutes, the
 * opening of the questions of a day and period, and the opening of the questions of one subject.
 * Each print reads the picked date and period from the window and takes that day's schedule rows.
 * It uses the first row for the paper's fields, fills a stored report design and shows its
 * preview. An empty result, a data error or a report error ends in one critical message instead of
 * a preview. The student chooser reads the window's chosen paper, so the paper is chosen before
 * the chooser opens.
 */
#include "exams/ExamMinutesPrints.h"

#include "data/DataError.h"
#include "exams/DayForms.h"
#include "exams/ExamControlWindow.h"
#include "exams/ExamMinutes.h"
#include "exams/MinutesTexts.h"
#include "exams/SingleStudentChooser.h"
#include "exams/Texts.h"
#include "platform/FileNames.h"
#include "platform/Presenters.h"
#include "report/LayoutLibrary.h"
#include "report/ReportError.h"
#include "report/ReportOutput.h"
#include "shell/CurrentPrintHeader.h"

namespace sijill::exams {

namespace {

const QString kAbsenceLayout = QStringLiteral("ExamAbce");
const QString kCheatingLayout = QStringLiteral("ExamCheat");
const QString kDayLayout = QStringLiteral("ExamQuestions");
const QString kSubjectLayout = QStringLiteral("ExamQueSub");

// Nothing to print: told like every other failure of a print.
struct Failed {};

// Every failed print shows the same title with a critical icon and one Ok button; only the body
// text differs.
void tellFailure(const QString& text) {
    platform::showSystemMessage({minutes::texts::kScheduleFailedTitle, text, QMessageBox::Ok,
                                 QMessageBox::Critical, platform::YesDoes::NoQuestion});
}

// The period a paper is for, as its file name says it.
QString periodName(const minutes::FoundDay& found) {
    // An empty or all-blank period gives an empty name, so the file name has no period part;
    // otherwise the trimmed period goes into a fixed prefix.
    return found.period.trimmed().isEmpty()
               ? QString()
               : QStringLiteral("الفترة %1").arg(found.period.trimmed());
}

// The picked date, its blanks trimmed for good.
QString pickedDate(ExamControlWindow& w) {
    return w.pickedDateTrimmed();
}

void showStudentMinutes(ExamControlWindow& w) {
    // With no chooser open the item is empty and the print fails here. So a non-empty item means
    // the chooser is non-null when classKey and studentParts are read below.
    const SingleStudentChooser* chooser = singleStudentChooser();
    const QString item = chooser ? chooser->studentItem() : QString();
    if (item.isEmpty())
        throw Failed{};
    // The rows are limited to the student's grade as well as the picked date and period; with no
    // row, firstRow gives nothing and the print fails.
    const QString grade = minutes::scheduleGradeOfKey(chooser->classKey());
    const std::vector<ScheduleRow> rows =
        minutes::dayPeriodRows(pickedDate(w), w.dayPeriod(), grade);
    const std::optional<minutes::FoundDay> found = minutes::firstRow(rows);
    if (!found)
        throw Failed{};
    const shell::PrintHeader header = shell::currentPrintHeader();
    const QStringList student = chooser->studentParts();
    // Both are filled; the print choice picks the one shown.
    report::ReportLayout absence = report::designOf(kAbsenceLayout);
    report::ReportLayout cheating = report::designOf(kCheatingLayout);
    minutes::fillStudentMinutes(absence, header, student, *found);
    minutes::fillStudentMinutes(cheating, header, student, *found);
    // The paper the print panel was opened for, whatever option was selected
    // since.
    // Named for the student, the grade and the day it is for.
    const QString subject = platform::documentSubject({student.value(0), grade, pickedDate(w)});
    // The panel's own paper wins; without one, Cheating is printed only when it is the chosen
    // paper, and every other choice prints Absence. A panel paper other than these two matches
    // neither branch below, so no preview is shown and no failure is told.
    const ExamPaper paper = w.panelPaper()                           ? *w.panelPaper()
                            : w.chosenPaper() == ExamPaper::Cheating ? ExamPaper::Cheating
                                                                     : ExamPaper::Absence;
    if (paper == ExamPaper::Absence) {
        const QString title(texts::kMenu3);
        absence.setDataSource(scheduleDayLines(rows));
        report::showPreview(absence, title, subject);
    } else if (paper == ExamPaper::Cheating) {
        const QString title(texts::kMenu4);
        cheating.setDataSource(scheduleDayLines(rows));
        report::showPreview(cheating, title, subject);
    }
}

} // namespace

void installExamMinutes(ExamControlWindow& window) {
    ExamControlWindow* w = &window;
    window.commands().define(ExamCommand::PrintStudentMinutes, w, [w] { printStudentMinutes(*w); });
    window.commands().define(ExamCommand::PrintQuestionsOfDay, w, [w] { printQuestionsOfDay(*w); });
    window.commands().define(ExamCommand::PrintQuestionsOfSubject, w,
                             [w] { printQuestionsOfSubject(*w); });
}

// Only these three exception types become the failure message, and any other exception reaches the
// caller; on success the early return skips the message.
void printStudentMinutes(ExamControlWindow& w) {
    try {
        showStudentMinutes(w);
        return;
    } catch (const Failed&) {
    } catch (const data::DataError&) {
    } catch (const report::ReportError&) {
    }
    tellFailure(minutes::texts::kDayFailed);
}

void printQuestionsOfDay(ExamControlWindow& w) {
    try {
        // No grade filter here, unlike the other two prints, so the rows of every grade for that
        // date and period go to fillQuestionsOfDay.
        const std::vector<ScheduleRow> rows = minutes::dayPeriodRows(pickedDate(w), w.dayPeriod());
        const std::optional<minutes::FoundDay> found = minutes::firstRow(rows);
        // A first row without a subject counts the same as no row at all.
        if (!found || found->subject.isEmpty())
            throw Failed{};
        report::ReportLayout layout = report::designOf(kDayLayout);
        minutes::fillQuestionsOfDay(layout, shell::currentPrintHeader(), *found, rows);
        report::showPreview(layout, texts::kMenu5,
                            platform::documentSubject({pickedDate(w), periodName(*found)}));
        return;
    } catch (const Failed&) {
    } catch (const data::DataError&) {
    } catch (const report::ReportError&) {
    }
    tellFailure(minutes::texts::kDayFailed);
}

void printQuestionsOfSubject(ExamControlWindow& w) {
    try {
        // The grade is trimmed once and used both to filter the rows and to name the file.
        const QString grade = w.dayGrade().trimmed();
        const std::vector<ScheduleRow> rows =
            minutes::dayPeriodRows(pickedDate(w), w.dayPeriod(), grade);
        const std::optional<minutes::FoundDay> found = minutes::firstRow(rows);
        if (!found || found->subject.isEmpty())
            throw Failed{};
        report::ReportLayout layout = report::designOf(kSubjectLayout);
        minutes::fillQuestionsOfSubject(layout, shell::currentPrintHeader(), *found, rows);
        report::showPreview(layout, texts::kMenu6,
                            platform::documentSubject({grade, pickedDate(w), periodName(*found)}));
        return;
    } catch (const Failed&) {
    } catch (const data::DataError&) {
    } catch (const report::ReportError&) {
    }
    tellFailure(minutes::texts::kSubjectFailed);
}

void openStudentChooser(ExamControlWindow& window) {
    ExamControlWindow* w = &window;
    // The chooser calls these only while the window is open.
    openSingleStudent({w, w,
                       [w] {
                           // Read when the chooser asks: Cheating gives the cheating kind, and
                           // every other chosen paper gives absence.
                           return w->chosenPaper() == ExamPaper::Cheating
                                      ? dates::MinutesKind::Cheating
                                      : dates::MinutesKind::Absence;
                       },
                       [w] { w->setStudentMinutesWait(true); }});
}

void openStudentChooser(ExamControlWindow& window, dates::MinutesKind kind) {
    // The paper is chosen first because the kind callback of the chooser opened next reads it back
    // from the window.
    window.choosePaper(kind == dates::MinutesKind::Cheating ? ExamPaper::Cheating
                                                            : ExamPaper::Absence);
    openStudentChooser(window);
}

} // namespace sijill::exams
