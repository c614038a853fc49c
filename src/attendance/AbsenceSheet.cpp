/*
 * Fills the stored monthly absence sheet design for one class. fillAbsenceSheet resets the layout
 * to its design, then sets the day column captions and the Sunday shading from the month's school
 * days, then the school's header and footer texts, the class and month captions and landscape
 * orientation. It sets the rowset of numbered names as the data source last. The day controls are
 * found by a fixed prefix plus the column's number from 1.
 */
#include "attendance/AbsenceSheet.h"

#include "attendance/SchoolDays.h"
#include "attendance/Texts.h"
#include "report/ReportModel.h"

namespace sijill::attendance {

namespace {

// The rows use fields d0 through d25, so the last field index is 25.
constexpr int kLastField = 25;
constexpr double kPreviewWidth = 16700;
const QColor kSundayShade(0xE0, 0xE0, 0xE0); // &HE0E0E0

// Section names in the stored design: header, page header, detail and footer.
const QString kHeader = QStringLiteral("Section4");
const QString kPageHeader = QStringLiteral("Section2");
const QString kDetail = QStringLiteral("Section1");
const QString kFooter = QStringLiteral("Section5");

QString monthCaption(int month) {
    return hijriMonthName(month) + QStringLiteral(" ") + QStringLiteral("( ") +
           QString::number(month) + QStringLiteral(" )");
}

void fillDays(report::ReportLayout& layout, int month, const std::vector<DayColumn>& days) {
    // Days beyond kDayColumns are dropped, so a month with more school days than columns shows
    // only the first kDayColumns.
    const int count = std::min(static_cast<int>(days.size()), kDayColumns);
    for (int j = 1; j <= count; ++j) {
        const DayColumn& d = days[static_cast<std::size_t>(j - 1)];
        const QString n = QString::number(j);
        layout.control(kPageHeader, QStringLiteral("D") + n).caption = columnWeekdayName(d.weekday);
        layout.control(kPageHeader, QStringLiteral("T") + n).caption = dateCaption(month, d.day);
        // Weekday 0 is Sunday: its page-header shape and its detail cell both take the grey, so
        // the whole column prints shaded.
        if (d.weekday == 0) {
            layout.control(kPageHeader, QStringLiteral("Shape") + n).setBackColor(kSundayShade);
            layout.control(kDetail, QStringLiteral("C") + n).setBackColor(kSundayShade);
        }
    }
}

} // namespace

std::optional<ClassItemText> splitClassItem(const QString& item) {
    // The split is at the first colon: "1:2:3" gives grade "1" and class "2:3".
    const int colon = item.indexOf(QLatin1Char(':'));
    if (colon < 0)
        return std::nullopt;
    // A grade holds no ":"; the class is the rest, whatever it holds.
    return ClassItemText{item.left(colon), item.mid(colon + 1)};
}

report::ReportRowset absenceRows(const QStringList& names) {
    // Each set below without a row index writes to the row just added by addRow.
    report::ReportRowset rows = report::ReportRowset::withFields(kLastField);
    int number = 0;
    for (const QString& name : names) {
        rows.addRow();
        // The running number counts from 1: three names give d0 values 1, 2 and 3.
        rows.set(QStringLiteral("d0"), QString::number(++number));
        rows.set(QStringLiteral("d1"), name);
        rows.set(QStringLiteral("d24"), QStringLiteral("0"));
        rows.set(QStringLiteral("d25"), QStringLiteral("0"));
    }
    return rows;
}

void fillAbsenceSheet(report::ReportLayout& layout, const AbsenceMonth& month,
                      const shell::PrintHeader& header, const ClassItemText& cls,
                      const QStringList& names) {
    // Nothing of an earlier sheet (another month's shading) carries over.
    layout.resetToDesign();
    // This must follow resetToDesign, or another month's shading would stay on columns this month
    // leaves unshaded.
    fillDays(layout, month.month, schoolDays(month.firstWeekday, month.length));
    layout.setOrientation(report::Orientation::Landscape);
    layout.setPreviewWidth(kPreviewWidth);

    // The title is the sheet title text followed by the month text.
    layout.control(kHeader, QStringLiteral("kl5")).caption = texts::kSheetTitle + texts::kOfMonth;
    layout.control(kHeader, QStringLiteral("class")).caption = monthCaption(month.month);
    // The class caption reads as grade, then the class in parentheses, e.g. grade "1" and class
    // "2" give "1( 2 )".
    layout.control(kHeader, QStringLiteral("Label2")).caption =
        cls.grade + QStringLiteral("( ") + cls.cls + QStringLiteral(" )");
    layout.control(kHeader, QStringLiteral("kl1")).caption = texts::kKingdom;
    layout.control(kHeader, QStringLiteral("kl2")).caption = texts::kMinistry;
    layout.control(kHeader, QStringLiteral("kl3")).caption = header.administration;
    layout.control(kHeader, QStringLiteral("kl4")).caption = header.school;
    layout.control(kFooter, QStringLiteral("Headmaster")).caption = header.principal;
    layout.control(kFooter, QStringLiteral("Label9")).caption = header.jobTitle;
    // Emptied so the design's own text in this footer label does not print.
    layout.control(kFooter, QStringLiteral("Label1")).caption.clear();
    // A null logo leaves the design's picture in place.
    if (!header.logo.isNull())
        layout.control(kHeader, QStringLiteral("image1")).picture = header.logo;

    // The data source is set last, after every caption is filled.
    layout.setDataSource(absenceRows(names));
}

} // namespace sijill::attendance
