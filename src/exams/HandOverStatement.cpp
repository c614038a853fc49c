/*
 * Turns schedule rows into the lines of the hand-over statement and fills the statement's stored
 * layout with them. handOverLines builds one line per schedule row and passes each grade through
 * cleanHandOverGrade. fillHandOverStatement takes those lines with the print header and the picked
 * day. The layout is put back to its design first, so every later step writes onto a fresh copy.
 */
#include "exams/HandOverStatement.h"

#include "exams/ExamPaperHeader.h"
#include "exams/HandOverTexts.h"
#include "report/ReportModel.h"

namespace sijill::exams {

namespace {

constexpr double kWidePreview = 16700;
const QString kReportFooter = QStringLiteral("Section5");

} // namespace

QString cleanHandOverGrade(const QString& grade) {
    using namespace handover_texts;
    QString text = grade;
    // Blanks are squeezed after the first removal and again after the grade words, because cutting
    // a word out leaves its two neighbouring blanks together: "A X B" less X becomes "A  B", then
    // "A B".
    text.replace(kQuranWords, QString());
    text.replace(kTwoBlanks, kBlank);
    for (const QString& word : kGradeWords)
        text.replace(word, QString());
    text.replace(kTwoBlanks, kBlank);
    return text;
}

report::ReportRowset handOverLines(const std::vector<ScheduleRow>& schedule) {
    report::ReportRowset lines = report::ReportRowset::withFields(8);
    for (const ScheduleRow& row : schedule) {
        lines.addRow();
        lines.set(QStringLiteral("d8"), row.period);
        // Trimmed here because a removed word at either end of the grade leaves a blank at that
        // end.
        lines.set(QStringLiteral("d3"), cleanHandOverGrade(row.grade).trimmed());
        lines.set(QStringLiteral("d4"), row.subject);
        lines.set(QStringLiteral("d6"), row.corrector);
        lines.set(QStringLiteral("d7"), row.reviewer);
    }
    return lines;
}

void fillHandOverStatement(report::ReportLayout& layout, const shell::PrintHeader& header,
                           const QString& weekday, const QString& date,
                           const report::ReportRowset& lines) {
    // Nothing of an earlier statement carries over into this one.
    layout.resetToDesign();
    // The header is filled after the reset; in the other order the reset would wipe it.
    fillExamPaperHeader(layout, header);
    layout.control(QStringLiteral("ExDay")).caption =
        weekday + handover_texts::kDaySeparator + date;
    layout.control(kReportFooter, QStringLiteral("Headmaster")).caption = header.principal;
    layout.control(kReportFooter, QStringLiteral("kl8")).caption = header.firstPreparer;
    layout.setOrientation(report::Orientation::Landscape);
    layout.setPreviewWidth(kWidePreview);
    layout.setDataSource(lines);
}

} // namespace sijill::exams
