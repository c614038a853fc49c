/*
 * Builds the class lines and header fills of the mark sheets and of the Quran-school readings
 * sheet. Each key is first checked with shell::ClassKey::parts, and lineOf then formats the grade
 * and class as "grade [ class  ]". The mark-sheet fill hands the shared LayoutHeader table to
 * fillLayoutHeader, while the readings fill resets the layout and sets the school header and
 * student rows itself.
 */
#include "reports/MarkSheetHeaders.h"

#include "shell/ClassList.h"
#include "students/StudentSheetRows.h"

namespace sijill::reports {

namespace {

const std::vector<LayoutHeader>& headers() {
    using report::Orientation;
    static const QString subject = QStringLiteral("المادة:");
    // Each entry gives a layout name, its subject text, its orientation and a flag for
    // fillLayoutHeader. The table's order is the order of markSheetLayoutNames, and lang_grade_456
    // is also kReadingsLayout.
    static const std::vector<LayoutHeader> table = {
        {"Marks", QStringLiteral("المعلم:"), Orientation::Portrait, false},
        {"HandExam", QStringLiteral("القرآن الكريم"), Orientation::Portrait, false},
        {"lang_grade_456", QStringLiteral("حاسب"), Orientation::Landscape, true},
        {"Lang4", subject, Orientation::Landscape, true},
        {"lang_grade_3", {}, Orientation::Landscape, true},
        {"lang_grade_3_1_period", {}, Orientation::Landscape, true},
        {"Final", subject, Orientation::Portrait, false},
        {"MarksPeriod", subject, Orientation::Portrait, false},
    };
    return table;
}

ClassLine lineOf(const QString& grade, const QString& cls) {
    // There is one space after the opening bracket and two before the closing one: grade "1" and
    // class "2" give "1 [ 2  ]".
    return {grade, cls, grade + QStringLiteral(" [ ") + cls + QStringLiteral("  ]")};
}

} // namespace

std::optional<ClassLine> markClassLineOf(const QString& classKey) {
    const std::optional<shell::ClassKey> parts = shell::ClassKey::parts(classKey);
    if (!parts)
        return std::nullopt;
    return lineOf(parts->grade, parts->cls);
}

const QStringList& markSheetLayoutNames() {
    // Built once, on the first call, from the table.
    static const QStringList names = layoutNames(headers());
    return names;
}

void fillMarkSheetHeader(report::ReportLayout& layout, const shell::PrintHeader& school,
                         const ClassLine& classLine,
                         const std::vector<students::StudentRecord>& students) {
    fillLayoutHeader(headers(), layout, school, classLine.line, students);
}

QString quranCleanedKey(QString classKey) {
    for (const QString& word :
         {QStringLiteral("القرآن"), QStringLiteral("القراّن"), QStringLiteral("الكريم")})
        classKey.remove(word, Qt::CaseSensitive);
    classKey.replace(QStringLiteral("الثانوية"), QStringLiteral("الثانوي"), Qt::CaseSensitive);
    return classKey;
}

std::optional<ClassLine> quranClassLineOf(const QString& classKey) {
    if (!shell::ClassKey::parts(classKey))
        return std::nullopt;
    const shell::ClassKey k = shell::ClassKey::split(classKey);
    // Grade and class are cleaned separately after the split, so a removed word cannot shift which
    // text falls on either side of the "-".
    return lineOf(quranCleanedKey(k.grade).trimmed(), quranCleanedKey(k.cls).trimmed());
}

void fillReadingsHeader(report::ReportLayout& layout, const shell::PrintHeader& school,
                        const ClassLine& classLine,
                        const std::vector<students::StudentRecord>& students) {
    // Reset first, so nothing set on this copy by an earlier fill carries over to this class.
    layout.resetToDesign();
    fillSchoolHeader(layout, school, classLine.line);
    layout.setDataSource(students::studentSheetRows(students));
}

} // namespace sijill::reports
