/*
 * Turns student records into a report rowset, one row per record in the order given. Nine text
 * fields go by position into fields d0 to d8, and the numeric id goes as text into id.
 */
#include "students/StudentSheetRows.h"

#include <iterator>

namespace sijill::students {

report::ReportRowset studentSheetRows(const std::vector<StudentRecord>& students) {
    // Every column of the table, the id too, as a layout may name any.
    report::ReportRowset out(report::ReportRowset::withFields(8).fieldNames()
                             << QStringLiteral("id"));
    for (const StudentRecord& s : students) {
        const int r = out.addRow();
        // The array's order fixes the field names: entry i is written to "d" plus i, so
        // committeeOrder at index 8 lands in d8.
        const QString* const columns[] = {&s.number, &s.name,     &s.phone,
                                          &s.civil,  &s.examFlag, &s.stage,
                                          &s.grade,  &s.cls,      &s.committeeOrder};
        for (int i = 0; i < static_cast<int>(std::size(columns)); ++i)
            out.set(r, QStringLiteral("d%1").arg(i), *columns[i]);
        out.set(r, QStringLiteral("id"), QString::number(s.id));
    }
    return out;
}

} // namespace sijill::students
