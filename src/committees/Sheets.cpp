/*
 * Fills a report layout with one committee's seat rows, either as a signature sheet or as desk
 * labels. Each fill first resets the layout to its stored design and then sets captions, sizes and
 * orientation. It then hands over a rowset built by signatureSheetRows or deskLabelRows as the
 * data source.
 */
#include "committees/Sheets.h"
#include "committees/Texts.h"
#include "report/ReportModel.h"
#include "report/ReportPages.h"

#include <algorithm>
#include <vector>

namespace sijill::committees {

namespace {

// At this many rows or fewer the sheet keeps the short spacer and is fitted to one page. From 41
// rows on, the tall spacer is used.
constexpr int kRowsBeforeTallSpacer = 40;
constexpr double kSpacer = 20;
constexpr double kTallSpacer = 2500;
const QString kPageHeader = QStringLiteral("Section2");
const QString kPageFooter = QStringLiteral("Section3");
const QString kReportFooter = QStringLiteral("Section5");

// Writes one student's four label fields from d<first> on, in the order class, name, seat,
// committee. With first 0 they are d0..d3, with first 4 d4..d7, and a missing class becomes an
// empty string.
void setLabel(report::ReportRowset& out, int first, const SeatRow& row) {
    const auto field = [first](int i) { return QStringLiteral("d%1").arg(first + i); };
    out.set(field(0), row.cls.value_or(QString()));
    out.set(field(1), row.name);
    out.set(field(2), row.seat);
    out.set(field(3), row.committee);
}

} // namespace

void fillSignatureSheet(report::ReportLayout& layout, const shell::PrintHeader& header,
                        const QString& committee, const std::vector<SeatRow>& rows) {
    // Resetting first keeps the heights, captions and logo of an earlier fill from carrying over.
    layout.resetToDesign();
    // The spacer holds the page footer open: past 40 rows each page keeps room
    // at its foot.
    report::ReportControl& spacer = layout.control(kPageFooter, QStringLiteral("ShaBlank"));
    const int rowCount = static_cast<int>(rows.size());
    const bool onePage = rowCount <= kRowsBeforeTallSpacer;
    // For example 35 rows give a spacer of 20, and 41 rows one of 2500.
    spacer.height = onePage ? kSpacer : kTallSpacer;
    report::ReportSection& footer = layout.section(kPageFooter);
    // The footer only grows: it is raised to reach the spacer's bottom edge, never lowered below
    // its design height.
    footer.height = std::max(footer.height, spacer.top + spacer.height);
    layout.control(kPageHeader, QStringLiteral("kl1")).caption = texts::kKingdom;
    layout.control(kPageHeader, QStringLiteral("kl2")).caption = texts::kMinistry;
    layout.control(kPageHeader, QStringLiteral("kl3")).caption = header.administration;
    layout.control(kPageHeader, QStringLiteral("kl4")).caption = header.school;
    layout.control(kPageHeader, QStringLiteral("kl5")).caption = header.year;
    layout.control(kPageHeader, QStringLiteral("Class")).caption = committee;
    layout.control(kReportFooter, QStringLiteral("Headmaster")).caption = header.principal;
    // With no logo, the design's own picture stays.
    if (!header.logo.isNull())
        layout.control(kPageHeader, QStringLiteral("image1")).picture = header.logo;
    layout.setOrientation(report::Orientation::Portrait);
    layout.setDataSource(signatureSheetRows(rows));
    // Up to 40 rows the sheet is one page with its signatures: the rows close
    // up as far as that takes, while their texts still stand whole.
    if (onePage)
        report::fitRowsToOnePage(layout, rowCount);
}

report::ReportRowset signatureSheetRows(const std::vector<SeatRow>& rows) {
    QStringList fields{QStringLiteral("Com"), QStringLiteral("Class"), QStringLiteral("Name"),
                       QStringLiteral("ComNum"), QStringLiteral("Num")};
    // Subject columns follow the five fixed ones, so subject s lands at fields[4 + s].
    for (int s = 1; s <= kSubjects; ++s)
        fields << QStringLiteral("S%1").arg(s);
    report::ReportRowset out(fields);
    for (const SeatRow& row : rows) {
        const int r = out.addRow();
        out.set(r, fields[0], row.committee);
        out.set(r, fields[1], row.cls.value_or(QString()));
        out.set(r, fields[2], row.name);
        out.set(r, fields[3], row.seat);
        out.set(r, fields[4], row.number);
        // Subjects past kSubjects are dropped, and a row with fewer leaves the rest unset.
        for (int s = 0; s < kSubjects && s < row.subjects.size(); ++s)
            out.set(r, fields[5 + s], row.subjects[s]);
    }
    return out;
}

report::ReportRowset deskLabelRows(const std::vector<SeatRow>& rows) {
    std::vector<const SeatRow*> students;
    for (const SeatRow& row : rows) {
        if (!row.isHeader())
            students.push_back(&row);
    }
    report::ReportRowset out = report::ReportRowset::withFields(7);
    // Students are paired in steps of two: five students give three records, the third holding
    // only d0..d3.
    for (std::size_t i = 0; i < students.size(); i += 2) {
        out.addRow();
        setLabel(out, 0, *students[i]);
        if (i + 1 < students.size())
            setLabel(out, 4, *students[i + 1]);
    }
    return out;
}

void fillDeskLabels(report::ReportLayout& layout, const std::vector<SeatRow>& rows) {
    layout.resetToDesign();
    layout.setDataSource(deskLabelRows(rows));
}

} // namespace sijill::committees
