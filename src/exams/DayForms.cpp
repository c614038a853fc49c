/*
 * Fills the exam-day paper layouts from schedule rows. Both papers share one private step that
 * resets the layout to its stored design, then sets the exam-control header, the principal in the
 * footer, portrait orientation and the rows as data source; the checking sheet adds the preparer
 * afterwards.
 */
#include "exams/DayForms.h"

#include "exams/ExamPaperHeader.h"
#include "report/ReportModel.h"

namespace sijill::exams {

namespace {

// Name of the layout section that holds the signature captions.
const QString kReportFooter = QStringLiteral("Section5");

// The reset must come first, because every setting after it is lost if the design is reloaded
// later.
void fillDayForm(report::ReportLayout& layout, const shell::PrintHeader& header,
                 const std::vector<ScheduleRow>& rows) {
    // Nothing of an earlier print carries over into this one.
    layout.resetToDesign();
    fillExamPaperHeader(layout, header);
    layout.control(kReportFooter, QStringLiteral("Kl7")).caption = header.principal;
    layout.setOrientation(report::Orientation::Portrait);
    layout.setDataSource(scheduleDayLines(rows));
}

} // namespace

// One report row per schedule row, in the order given; no rows gives an empty rowset.
report::ReportRowset scheduleDayLines(const std::vector<ScheduleRow>& rows) {
    report::ReportRowset lines = report::ReportRowset::withFields(8);
    for (const ScheduleRow& row : rows) {
        lines.addRow();
        lines.set(QStringLiteral("d0"), row.position);
        lines.set(QStringLiteral("d1"), row.weekday);
        lines.set(QStringLiteral("d2"), row.date);
        lines.set(QStringLiteral("d3"), row.grade);
        lines.set(QStringLiteral("d4"), row.subject);
        lines.set(QStringLiteral("d5"), row.time);
        lines.set(QStringLiteral("d6"), row.corrector);
        lines.set(QStringLiteral("d7"), row.reviewer);
        lines.set(QStringLiteral("d8"), row.period);
    }
    return lines;
}

void fillCheckingSheet(report::ReportLayout& layout, const shell::PrintHeader& header,
                       const std::vector<ScheduleRow>& rows) {
    fillDayForm(layout, header, rows);
    // Set after fillDayForm, since its resetToDesign would wipe any caption set before it.
    layout.control(kReportFooter, QStringLiteral("kl8")).caption = header.firstPreparer;
}

void fillLatenessMinutes(report::ReportLayout& layout, const shell::PrintHeader& header,
                         const std::vector<ScheduleRow>& rows) {
    fillDayForm(layout, header, rows);
}

} // namespace sijill::exams
