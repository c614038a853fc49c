/*
 * Fills the layouts of a student's exam minutes and of the day's and the subject's question
 * papers, and prepares what they print. loadChooserStudents turns a class's staged students into
 * chooser entries, scheduleGradeOfKey turns a class key into the grade name the schedule uses, and
 * firstRow takes the printed day, period, subject and grade from the first schedule row found.
 * Each fill first calls fillHeader, which resets the layout to its design, so a reused layout
 * carries nothing over from an earlier print.
 */
#include "exams/ExamMinutes.h"

#include "data/DataError.h"
#include "exams/DayForms.h"
#include "exams/ExamPaperHeader.h"
#include "exams/ExamsStore.h"
#include "exams/MinutesTexts.h"
#include "report/ReportModel.h"
#include "shell/ClassList.h"
#include "students/StudentsStore.h"

#include <algorithm>

namespace sijill::exams::minutes {

namespace {

// Values in one student entry; fillStudentMinutes pads shorter lists to this count so indexes 0 to
// 6 stay in range.
constexpr int kItemParts = 7;
const QString kTop = QStringLiteral("Section4");
// The body holds each paper's own fields, and the footer holds the signing names.
const QString kBody = QStringLiteral("Section2");
const QString kFooter = QStringLiteral("Section5");

void fillHeader(report::ReportLayout& layout, const shell::PrintHeader& h) {
    // Reset comes first, so captions and data set by the previous fill are gone before the header
    // is written.
    layout.resetToDesign();
    fillExamPaperHeader(layout, h);
    layout.control(kFooter, QStringLiteral("Kl7")).caption = h.principal;
    layout.control(kFooter, QStringLiteral("kl8")).caption = h.firstPreparer;
}

} // namespace

QString withArticle(const QString& subject) {
    const QString s = subject.trimmed();
    // Only a single word takes it: in "تربية بدنية" the article would belong
    // on both words, and "لغتي" (my language) takes none.
    const bool words = std::any_of(s.begin(), s.end(), [](QChar c) { return c.isSpace(); });
    // An empty or blank subject returns empty rather than a lone article.
    if (s.isEmpty() || words || s.startsWith(texts::kThe) || s == texts::kMyLanguage)
        return s;
    return texts::kThe + s;
}

ChooserLoad loadChooserStudents(const QString& classKey) {
    ChooserLoad load;
    // A key without both parts fails before any database read.
    if (!shell::ClassKey::parts(classKey)) {
        load.failed = true;
        return load;
    }
    const auto [grade, cls] = shell::ClassKey::split(classKey);
    try {
        for (const sijill::students::StagedStudent& staged :
             sijill::students::stagedClassStudents(grade, cls)) {
            if (!staged.hasName) {
                // The students read before this one stay in the result, but the load is still
                // marked failed.
                load.failed = true;
                return load;
            }
            const sijill::students::StudentRecord& s = staged.student;
            const QStringList parts{s.name, s.phone, s.civil, s.examFlag, s.stage, s.grade, s.cls};
            // The chooser lists the name, while the seven values also stay unjoined so the minutes
            // index them directly.
            load.students.push_back({parts.value(0), parts.join(QLatin1Char(':')), parts});
        }
        // A class with no students counts as a failure too.
        load.failed = load.students.empty();
    } catch (const data::DataError&) {
        load.failed = true;
    }
    return load;
}

QString scheduleGradeOfKey(const QString& classKey) {
    // Only the text before the first "-" is kept; a key with no "-" keeps its whole text.
    QString grade = classKey.section(QLatin1Char('-'), 0, 0);
    grade.remove(texts::kStage);
    grade.remove(QStringLiteral("  "));
    return grade.trimmed();
}

std::optional<FoundDay> firstRow(const std::vector<ScheduleRow>& rows) {
    if (rows.empty())
        return std::nullopt;
    const ScheduleRow& r = rows.front();
    // The printed day is the weekday and the date joined by three blanks.
    return FoundDay{r.weekday + QStringLiteral("   ") + r.date, r.period, r.subject, r.grade};
}

void fillStudentMinutes(report::ReportLayout& layout, const shell::PrintHeader& header,
                        const QStringList& student, const FoundDay& found) {
    fillHeader(layout, header);
    QStringList p = student;
    // A short list gets empty values, so missing fields print blank.
    while (p.size() < kItemParts)
        p << QString();
    layout.control(kBody, QStringLiteral("Name")).caption = p[0];
    // Stage and grade share one caption, joined by a blank, and the class gets its own caption.
    layout.control(kBody, QStringLiteral("Class1")).caption = p[4] + QLatin1Char(' ') + p[5];
    layout.control(kBody, QStringLiteral("Class2")).caption = p[6];
    layout.control(kBody, QStringLiteral("Day")).caption = found.day;
    layout.control(kBody, QStringLiteral("Period")).caption = found.period;
    layout.control(kBody, QStringLiteral("Subject")).caption = withArticle(found.subject);
}

void fillQuestionsOfDay(report::ReportLayout& layout, const shell::PrintHeader& header,
                        const FoundDay& found, const std::vector<ScheduleRow>& rows) {
    fillHeader(layout, header);
    layout.control(kBody, QStringLiteral("Day")).caption = found.day;
    layout.control(kBody, QStringLiteral("Period")).caption = found.period;
    layout.setDataSource(scheduleDayLines(rows));
}

void fillQuestionsOfSubject(report::ReportLayout& layout, const shell::PrintHeader& header,
                            const FoundDay& found, const std::vector<ScheduleRow>& rows) {
    fillHeader(layout, header);
    layout.control(kBody, QStringLiteral("Day")).caption = found.day;
    layout.control(kBody, QStringLiteral("Period")).caption = found.period;
    layout.control(kBody, QStringLiteral("Class1")).caption = found.grade;
    layout.control(kBody, QStringLiteral("subject")).caption = withArticle(found.subject);
    layout.setDataSource(scheduleDayLines(rows));
}

} // namespace sijill::exams::minutes
