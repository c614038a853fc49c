/*
 * Writes the school header shared by every layout, and fills layouts from a table of per-layout
 * settings. fillLayoutHeader finds the layout's entry by name and resets the layout to its design.
 * It then writes the school header, the optional Label1, and the caller's extra step. Last come
 * the student rows, the orientation and, if the entry asks for it, the wide preview width.
 */
#include "reports/ReportHeader.h"

#include "report/ReportError.h"
#include "students/StudentSheetRows.h"

#include <algorithm>

namespace sijill::reports {

namespace {
constexpr double kWidePreview = 16700;
const QString kTop = QStringLiteral("Section4");
} // namespace

void fillSchoolHeader(report::ReportLayout& layout, const shell::PrintHeader& school,
                      const QString& classLine) {
    // Every control sits in Section4. If one cannot be reached, report::ReportError is thrown, as
    // the headers state.
    layout.control(kTop, QStringLiteral("kl1")).caption =
        QStringLiteral("المملكة العربية السعودية");
    layout.control(kTop, QStringLiteral("kl2")).caption = QStringLiteral("وزارة التعليم");
    layout.control(kTop, QStringLiteral("kl3")).caption = school.administration;
    layout.control(kTop, QStringLiteral("kl4")).caption = school.school;
    layout.control(kTop, QStringLiteral("kl5")).caption = school.year;
    layout.control(kTop, QStringLiteral("Class")).caption = classLine;
    // With a null logo, image1 keeps the picture it already has.
    if (!school.logo.isNull())
        layout.control(kTop, QStringLiteral("image1")).picture = school.logo;
}

// Names come in table order.
QStringList layoutNames(const std::vector<LayoutHeader>& table) {
    QStringList names;
    for (const LayoutHeader& h : table)
        names << QString::fromLatin1(h.name);
    return names;
}

void fillLayoutHeader(const std::vector<LayoutHeader>& table, report::ReportLayout& layout,
                      const shell::PrintHeader& school, const QString& classLine,
                      const std::vector<students::StudentRecord>& students,
                      const std::function<void(report::ReportLayout&)>& extra) {
    // Matches names case-insensitively. If two entries share a name, the first one wins.
    const auto h = std::find_if(table.begin(), table.end(), [&](const LayoutHeader& entry) {
        return layout.name().compare(QLatin1String(entry.name), Qt::CaseInsensitive) == 0;
    });
    if (h == table.end())
        throw report::ReportError(
            QStringLiteral("no header fill for layout %1").arg(layout.name()));
    // Nothing of an earlier print carries over into this one.
    layout.resetToDesign();
    fillSchoolHeader(layout, school, classLine);
    // An empty label1 leaves Label1's stored caption in place.
    if (!h->label1.isEmpty())
        layout.control(kTop, QStringLiteral("Label1")).caption = h->label1;
    // Runs after the header, so extra can overwrite any header caption, and before the rows and
    // orientation are set.
    if (extra)
        extra(layout);
    layout.setDataSource(students::studentSheetRows(students));
    layout.setOrientation(h->orientation);
    if (h->widePreview)
        layout.setPreviewWidth(kWidePreview);
}

} // namespace sijill::reports
