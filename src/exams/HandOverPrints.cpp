/*
 * Prints the day papers that read the picked day's schedule: the hand-over statement, plain or
 * with checking, the checking sheet and the lateness minutes. Each opens a schedule connection and
 * reads the rows for the window's picked day. It then fills a stored design with the current print
 * header and previews it, named after the date. Data or report failures become one alarm message.
 */
#include "exams/HandOverPrints.h"

#include "data/Connection.h"
#include "data/DataError.h"
#include "exams/DayForms.h"
#include "exams/ExamControlWindow.h"
#include "exams/HandOverStatement.h"
#include "exams/HandOverTexts.h"
#include "exams/Texts.h"
#include "report/LayoutLibrary.h"
#include "report/ReportError.h"
#include "report/ReportOutput.h"
#include "shell/Ask.h"
#include "shell/CurrentPrintHeader.h"

#include <functional>

namespace sijill::exams {

namespace {

// Runs one paper; a failure to read the schedule or to fill the layout is
// told in Arabic and nothing is shown.
void showPaper(const std::function<void()>& paper) {
    try {
        paper();
    } catch (const data::DataError& e) {
        shell::tell(handover_texts::kPaperFailed + QStringLiteral("\r\n") + e.userMessage(),
                    shell::Tone::Alarm);
    } catch (const report::ReportError& e) {
        shell::tell(handover_texts::kPaperFailed + QStringLiteral("\r\n") + e.message(),
                    shell::Tone::Alarm);
    }
}

} // namespace

void installHandOver(ExamControlWindow& window) {
    window.commands().define(ExamCommand::PrintHandOverStatement, &window,
                             [w = &window] { printHandOverStatement(*w); });
}

void printHandOverStatement(ExamControlWindow& window) {
    const bool audited = window.chosenPaper() == ExamPaper::HandOverChecked;
    // Runs only for the two hand-over papers; any other chosen paper returns without a message.
    if (!audited && window.chosenPaper() != ExamPaper::HandOver)
        return;
    // Printed after the calendar closes: the preview is titled after its item.
    const QString title(audited ? texts::kMenu8 : texts::kMenu7);
    showPaper([&] {
        const shell::PrintHeader header = shell::currentPrintHeader();
        data::Connection scheduleDb(data::Database::Schedule);
        const std::vector<ScheduleRow> schedule =
            handOverScheduleRows(scheduleDb, window.pickedDay().date);
        // With no rows, the window keeps its previous last grade. Otherwise the cleaned grade of
        // the last row is kept before the layout loads, so it is kept even when the layout fails.
        if (!schedule.empty())
            window.keepLastSheetGrade(cleanHandOverGrade(schedule.back().grade));
        // The checked paper loads the audited design and the plain paper loads the statement
        // design; both get the same fill.
        report::ReportLayout layout = report::designOf(audited ? handover_texts::kAuditedStatement
                                                               : handover_texts::kStatement);
        fillHandOverStatement(layout, header, window.pickedDay().weekday, window.pickedDay().date,
                              handOverLines(schedule));
        report::showPreview(layout, title, window.pickedDay().date);
    });
}

void printCheckingSheet(ExamControlWindow& window) {
    const QString title(texts::kMenu9);
    showPaper([&] {
        const shell::PrintHeader header = shell::currentPrintHeader();
        data::Connection scheduleDb(data::Database::Schedule);
        // The checking sheet and the lateness minutes read the same rows for the picked weekday
        // and date, and differ only in design and fill.
        const std::vector<ScheduleRow> rows =
            pickedDayRows(scheduleDb, window.pickedDay().weekday, window.pickedDay().date);
        report::ReportLayout layout = report::designOf(handover_texts::kCheckingSheet);
        fillCheckingSheet(layout, header, rows);
        report::showPreview(layout, title, window.pickedDay().date);
    });
}

void printLatenessMinutes(ExamControlWindow& window) {
    const QString title(texts::kMenu2);
    showPaper([&] {
        const shell::PrintHeader header = shell::currentPrintHeader();
        data::Connection scheduleDb(data::Database::Schedule);
        const std::vector<ScheduleRow> rows =
            pickedDayRows(scheduleDb, window.pickedDay().weekday, window.pickedDay().date);
        report::ReportLayout layout = report::designOf(handover_texts::kLatenessMinutes);
        fillLatenessMinutes(layout, header, rows);
        report::showPreview(layout, title, window.pickedDay().date);
    });
}

} // namespace sijill::exams
