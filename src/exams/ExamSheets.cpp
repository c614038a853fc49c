/*
 * Turns schedule records into the rows of three report sheets and fills their designs. Grade names
 * are cleaned per sheet by removing word lists and squeezing blanks. The grade and school
 * schedules pack each grade's day into one line with its first and second periods, while the
 * revisers sheet prints one line per record. The same grade rules give the grade of the last
 * printed line, which callers keep. Each fill resets the design, writes the header and footer
 * captions and sets the rows as data.
 */
#include "exams/ExamSheets.h"

#include "exams/ExamPaperHeader.h"
#include "exams/SheetTexts.h"
#include "exams/Texts.h"
#include "report/ReportModel.h"

namespace sijill::exams {

namespace {

const QString kReportFooter = QStringLiteral("Section5");
constexpr double kRevisersPreviewWidth = 16700;
// The grade and day a sheet line belongs to, and whether its second period
// is filled.
struct LineDay {
    // The grade is kept trimmed but uncleaned, so line matching never depends on its printed form.
    QString grade, date;
    bool hasSecond = false;
};

void startLine(report::ReportRowset& out, const ScheduleRow& r, const QString& grade) {
    out.addRow();
    out.set(QStringLiteral("d0"), grade);
    out.set(QStringLiteral("d1"), r.date);
    out.set(QStringLiteral("d2"), r.weekday);
}

void fillHeaderAndFooter(report::ReportLayout& layout, const shell::PrintHeader& school) {
    fillExamPaperHeader(layout, school);
    layout.control(kReportFooter, QStringLiteral("Kl7")).caption = school.principal;
    layout.control(kReportFooter, QStringLiteral("kl8")).caption = school.firstPreparer;
}

} // namespace

QString removeWords(QString text, const QStringList& words) {
    // Words are removed in list order, so a word that only forms once an earlier word is gone is
    // removed as well.
    for (const QString& w : words)
        text.remove(w);
    return text;
}

QString squeezeBlanks(QString text) {
    // One pass only: four blanks become two and three become two, so a longer run is not reduced
    // to a single blank.
    return text.replace(QStringLiteral("  "), QStringLiteral(" "));
}

QString gradeSheetGrade(const QString& grade) {
    return squeezeBlanks(removeWords(grade, sheet_texts::kGradeSheetFirstWords));
}

QString gradeSheetPairedGrade(const QString& grade) {
    return squeezeBlanks(removeWords(grade, sheet_texts::kGradeSheetPairedWords));
}

QString schoolSheetGrade(const QString& grade) {
    // The second list is applied to text already cleaned by the first, so it can match words that
    // the first removal brought together.
    const QString once = squeezeBlanks(removeWords(grade, sheet_texts::kSchoolSheetWords));
    return squeezeBlanks(removeWords(once, sheet_texts::kSchoolSheetAgainWords));
}

QString revisersSheetGrade(const QString& grade) {
    QString g = squeezeBlanks(removeWords(grade, {sheet_texts::kQuranWords}));
    return squeezeBlanks(removeWords(g, sheet_texts::kRevisersWords)).trimmed();
}

namespace {

// The grade a record's line prints, when the record starts or completes one.
std::optional<QString> lineGrade(const ScheduleRow& r, ScheduleSheet sheet) {
    // A record without a subject, or with a period matching neither period text exactly, gives no
    // line.
    if (r.subject.isEmpty())
        return std::nullopt;
    const bool school = sheet == ScheduleSheet::School;
    if (r.period == texts::kFirstPeriod)
        return school ? schoolSheetGrade(r.grade) : gradeSheetGrade(r.grade);
    if (r.period == texts::kSecondPeriod)
        return school ? schoolSheetGrade(r.grade) : gradeSheetPairedGrade(r.grade);
    return std::nullopt;
}

} // namespace

report::ReportRowset scheduleSheetRows(const std::vector<ScheduleRow>& records,
                                       ScheduleSheet sheet) {
    report::ReportRowset out = report::ReportRowset::withFields(6);
    std::optional<LineDay> last;
    for (const ScheduleRow& r : records) {
        const std::optional<QString> grade = lineGrade(r, sheet);
        if (!grade)
            continue;
        // A first period always opens a new line and marks it as open for a second period of the
        // same grade and day.
        if (r.period == texts::kFirstPeriod) {
            startLine(out, r, *grade);
            out.set(QStringLiteral("d3"), r.subject);
            out.set(QStringLiteral("d4"), r.time);
            last = LineDay{r.grade.trimmed(), r.date, false};
        } else {
            // Example: grade G, day A, first period, then G, day A, second period gives one line.
            // The same second period after a first period on day B, or after another second
            // period, gets its own line with d3 and d4 empty.
            const bool sameDay = last && !last->hasSecond && last->grade == r.grade.trimmed() &&
                                 last->date == r.date;
            // On a joined line the grade cell is rewritten with the paired form of the grade.
            if (sameDay)
                out.set(QStringLiteral("d0"), *grade);
            else
                startLine(out, r, *grade);
            out.set(QStringLiteral("d5"), r.subject);
            out.set(QStringLiteral("d6"), r.time);
            last = LineDay{r.grade.trimmed(), r.date, true};
        }
    }
    return out;
}

std::optional<QString> lastScheduleLineGrade(const std::vector<ScheduleRow>& records,
                                             ScheduleSheet sheet) {
    // Walks from the end and takes the first record that makes or completes a line, by the same
    // rule scheduleSheetRows prints by.
    for (auto r = records.rbegin(); r != records.rend(); ++r)
        if (const std::optional<QString> grade = lineGrade(*r, sheet))
            return grade;
    return std::nullopt;
}

std::optional<QString> lastRevisersLineGrade(const std::vector<ScheduleRow>& records) {
    if (records.empty())
        return std::nullopt;
    // Every record prints a line on that sheet, so the last record gives the last line whatever
    // its subject.
    return revisersSheetGrade(records.back().grade);
}

report::ReportRowset revisersSheetRows(const std::vector<ScheduleRow>& records) {
    report::ReportRowset out = report::ReportRowset::withFields(7);
    for (const ScheduleRow& r : records) {
        out.addRow();
        out.set(QStringLiteral("d0"), r.weekday);
        out.set(QStringLiteral("d1"), r.date);
        out.set(QStringLiteral("d2"), revisersSheetGrade(r.grade));
        out.set(QStringLiteral("d3"), r.period);
        out.set(QStringLiteral("d4"), r.subject);
        out.set(QStringLiteral("d5"), r.corrector);
        out.set(QStringLiteral("d6"), r.reviewer);
    }
    return out;
}

void fillGradeScheduleSheet(report::ReportLayout& layout, const shell::PrintHeader& school,
                            const QString& grade, const report::ReportRowset& rows) {
    layout.resetToDesign();
    fillHeaderAndFooter(layout, school);
    layout.control(QStringLiteral("Section4"), QStringLiteral("Label18")).caption = grade;
    layout.setDataSource(rows);
}

void fillSchoolScheduleSheet(report::ReportLayout& layout, const shell::PrintHeader& school,
                             const report::ReportRowset& rows) {
    layout.resetToDesign();
    fillHeaderAndFooter(layout, school);
    layout.control(kReportFooter, QStringLiteral("kl9")).caption = school.secondPreparer;
    layout.setDataSource(rows);
}

void fillRevisersSheet(report::ReportLayout& layout, const shell::PrintHeader& school,
                       const report::ReportRowset& rows) {
    layout.resetToDesign();
    fillHeaderAndFooter(layout, school);
    layout.setDataSource(rows);
    layout.setOrientation(report::Orientation::Landscape);
    layout.setPreviewWidth(kRevisersPreviewWidth);
}

} // namespace sijill::exams
