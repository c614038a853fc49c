/*
 * Builds the table of layout fills that rendering tests run: each entry pairs a layout name with a
 * function that takes a fresh copy of that design, fills it through the filler for its kind of
 * sheet, and lays it out. fillTexts makes the sample texts in two strengths, where Longest swaps
 * in a longer administration, school, committee and one longer student name. seedHome writes the
 * same texts into the test home's Schedual.db and MyDatabase.db, so the parts of a fill that read
 * through a database connection find rows that match the texts passed to them. fillCase names each
 * output by layout and strength.
 */
#include "render/LayoutFills.h"

#include "attendance/AbsenceSheet.h"
#include "committees/Sheets.h"
#include "data/Connection.h"
#include "exams/DayForms.h"
#include "exams/ExamMinutes.h"
#include "exams/ExamSheets.h"
#include "exams/HandOverStatement.h"
#include "labels/CustomLabelPrint.h"
#include "labels/SeatLabels.h"
#include "report/LayoutLibrary.h"
#include "reports/ClassLoad.h"
#include "reports/MarkSheetHeaders.h"
#include "reports/NameListHeaders.h"
#include "reports/QuranItems.h"
#include "shell/PrintHeader.h"
#include "support/TestHome.h"

#include <QDir>
#include <QImage>

namespace sijill::test {

namespace {

// seedHome writes the first exam day with kWeekday and kDate, and gives every subject except the
// second the period kFirst, so the exam papers and minutes below find the seeded rows by these
// same constants.
const QString kDate = QStringLiteral("1446/09/14");
const QString kWeekday = QStringLiteral("الأحد");
const QString kFirst = QStringLiteral("الأولى");

// Takes the string by value so it can double the quotes on its own copy; for example O'Neil
// becomes 'O''Neil', which is safe to splice into the SQL text built in seedHome.
QString quoted(QString s) {
    return "'" + s.replace("'", "''") + "'";
}

// Reads the logo file again on each call; if the file cannot be read, QImage gives a null image.
QImage logo() {
    return QImage(QDir(TestHome::sourceDir()).filePath(QStringLiteral("layouts/logo.png")));
}

// Joins grade and class with a bare "-" for the class-line lookups; the seat sheets, custom labels
// and committee rows use " - " with spaces instead.
QString classKey(const FillTexts& t) {
    return t.grade + "-" + t.cls;
}

// The school's header as every print takes it.
shell::PrintHeader schoolHeader(const FillTexts& t) {
    return {.administration = t.administration,
            .school = t.school,
            .year = t.year,
            .semester = t.semester,
            .jobTitle = t.jobTitle,
            .principal = t.principal,
            .firstPreparer = t.preparer1,
            .secondPreparer = t.preparer2,
            .logo = logo()};
}

// Reloads the class list for each fill, so every fill sees the T1 rows that seedHome inserted for
// this grade and class.
std::vector<students::StudentRecord> students(const FillTexts& t) {
    return reports::loadClassStudents(t.grade, t.cls);
}

// Shared by every name-list layout: the header and student list are filled the same way, and the
// layout's own controls decide what is shown. It expects classLineOf to find the seeded class.
report::LaidOutReport nameList(const QString& name, const FillTexts& t) {
    report::ReportLayout layout = report::designOf(name);
    reports::fillNameListHeader(layout, schoolHeader(t), *reports::classLineOf(classKey(t)),
                                students(t));
    return report::layOut(layout);
}

report::LaidOutReport markSheet(const QString& name, const FillTexts& t) {
    report::ReportLayout layout = report::designOf(name);
    reports::fillMarkSheetHeader(layout, schoolHeader(t), *reports::markClassLineOf(classKey(t)),
                                 students(t));
    return report::layOut(layout);
}

// Fills only through the first QuranItem whose layout matches the name; if none matches, the loop
// ends without filling and the design is laid out as stored.
report::LaidOutReport quranSheet(const QString& name, const FillTexts& t) {
    report::ReportLayout layout = report::designOf(name);
    for (const reports::QuranItem& item : reports::quranItems()) {
        if (item.layout == name) {
            reports::fillQuranItem(item, layout, schoolHeader(t),
                                   *reports::quranClassLineOf(classKey(t)), students(t));
            break;
        }
    }
    return report::layOut(layout);
}

// ExamSch gets the grade's schedule, ExamSchAll the whole school's, and any other name,
// ComRevisers in the table, the revisers sheet built from an empty argument.
report::LaidOutReport examSheet(const QString& name, const FillTexts& t) {
    report::ReportLayout layout = report::designOf(name);
    if (name == QLatin1String("ExamSch"))
        exams::fillGradeScheduleSheet(layout, schoolHeader(t), t.grade,
                                      exams::scheduleSheetRows(exams::gradeSheetRecords(t.grade),
                                                               exams::ScheduleSheet::Grade));
    else if (name == QLatin1String("ExamSchAll"))
        exams::fillSchoolScheduleSheet(
            layout, schoolHeader(t),
            exams::scheduleSheetRows(exams::schoolSheetRecords(), exams::ScheduleSheet::School));
    else
        exams::fillRevisersSheet(layout, schoolHeader(t),
                                 exams::revisersSheetRows(exams::revisersSheetRecords({})));
    return report::layOut(layout);
}

// ComRe and ExamLate both take the rows picked for kWeekday and kDate; every other name, which in
// the table means Comeetee and Comeetee1, gets the hand-over statement built from the schedule
// rows of kDate.
report::LaidOutReport examPaper(const QString& name, const FillTexts& t) {
    report::ReportLayout layout = report::designOf(name);
    data::Connection scheduleDb(data::Database::Schedule);
    if (name == QLatin1String("ComRe")) {
        exams::fillCheckingSheet(layout, schoolHeader(t),
                                 exams::pickedDayRows(scheduleDb, kWeekday, kDate));
    } else if (name == QLatin1String("ExamLate")) {
        exams::fillLatenessMinutes(layout, schoolHeader(t),
                                   exams::pickedDayRows(scheduleDb, kWeekday, kDate));
    } else {
        exams::fillHandOverStatement(
            layout, schoolHeader(t), kWeekday, kDate,
            exams::handOverLines(exams::handOverScheduleRows(scheduleDb, kDate)));
    }
    return report::layOut(layout);
}

// Minutes are built from the rows of kDate in period kFirst; of the seeded subjects only the first
// has both, so found is that subject's row.
report::LaidOutReport examMinutes(const QString& name, const FillTexts& t) {
    namespace m = exams::minutes;
    report::ReportLayout layout = report::designOf(name);
    const std::vector<exams::ScheduleRow> rows = m::dayPeriodRows(kDate, kFirst);
    const m::FoundDay found = *m::firstRow(rows);
    if (name == QLatin1String("ExamQuestions")) {
        m::fillQuestionsOfDay(layout, schoolHeader(t), found, rows);
    } else if (name == QLatin1String("ExamQueSub")) {
        m::fillQuestionsOfSubject(layout, schoolHeader(t), found, rows);
    } else {
        // ExamAbce and ExamCheat both fall here and receive one student's values, beginning with
        // the first sample name and ending with grade and class.
        const QStringList student = {t.names.first(), "0550000001", "1100000001", "1",
                                     "ابتدائي",       t.grade,      t.cls};
        m::fillStudentMinutes(layout, schoolHeader(t), student, found);
    }
    return report::layOut(layout);
}

// Pairs each name with a number counted up from 1100000001 by index, so index 2 gets "1100000003".
std::vector<labels::SeatStudent> seatStudents(const FillTexts& t) {
    std::vector<labels::SeatStudent> out;
    for (int i = 0; i < t.names.size(); ++i)
        out.push_back({t.names[i], QString::number(1100000001LL + i)});
    return out;
}

// The seat rows are built once from the prefix, first seat, class text and committee, and are then
// handed to whichever filler the sheet selects; the layout name itself comes from layoutOf(sheet).
report::LaidOutReport seatSheet(labels::SeatSheet sheet, const FillTexts& t) {
    const QString classText = t.grade + " - " + t.cls;
    const labels::SeatRows rows = labels::buildSeatRows(sheet, seatStudents(t), t.seatPrefix,
                                                        t.firstSeat, classText, t.committee);
    report::ReportLayout layout = report::designOf(labels::layoutOf(sheet));
    switch (sheet) {
    case labels::SeatSheet::ClassLabels:
        labels::fillClassLabels(layout, rows.rows);
        break;
    case labels::SeatSheet::Distribution:
        labels::fillDistributionList(layout, rows.rows, classText, t.committee);
        break;
    case labels::SeatSheet::Signatures:
        labels::fillSignatureSheet(layout, rows.rows, schoolHeader(t),
                                   {t.committee, t.grade, t.cls}, t.subjects);
        break;
    }
    return report::layOut(layout);
}

// One label per sample name, its four fields being class text, name, seat from t.seat(i) and
// committee.
report::LaidOutReport customLabels(const FillTexts& t) {
    std::vector<labels::CustomLabel> all;
    for (int i = 0; i < t.names.size(); ++i) {
        labels::CustomLabel l;
        l.fields = {t.grade + " - " + t.cls, t.names[i], t.seat(i), t.committee};
        all.push_back(l);
    }
    report::ReportLayout layout = report::designOf(QString::fromLatin1(labels::kCustomLabelLayout));
    labels::fillCustomLabelLayout(layout, all);
    return report::layOut(layout);
}

// The rows are read from the committee that seedHome inserted into Com. Only kSheetLayout, matched
// case-sensitively, gets the signature sheet; every other name, LabelPNew in the table, gets desk
// labels.
report::LaidOutReport committeeSheet(const QString& name, const FillTexts& t) {
    data::Connection schedual(data::Database::Schedule);
    const std::vector<committees::SeatRow> rows = committees::committeeRows(schedual, t.committee);
    report::ReportLayout layout = report::designOf(name);
    if (name == committees::kSheetLayout)
        committees::fillSignatureSheet(layout, schoolHeader(t), t.committee, rows);
    else
        committees::fillDeskLabels(layout, rows);
    return report::layOut(layout);
}

// Fills the absence sheet for the sample class with all thirty names.
report::LaidOutReport absenceSheet(const FillTexts& t) {
    report::ReportLayout layout = report::designOf(attendance::kAbsenceLayout);
    attendance::fillAbsenceSheet(layout, {1446, 9, 0, 30}, schoolHeader(t), {t.grade, t.cls},
                                 t.names);
    return report::layOut(layout);
}

// Converts the name once and captures it with the function pointer, so several layouts can share
// one filler that branches on the name it is given.
LayoutFill by(const char* name, report::LaidOutReport (*fill)(const QString&, const FillTexts&)) {
    const QString n = QString::fromLatin1(name);
    return {n, [n, fill](const FillTexts& t) { return fill(n, t); }};
}

} // namespace

// Sets the Long values first; Longest then overrides only administration, school and committee
// here, and the third entry of the longest names below.
FillTexts fillTexts(Fill fill) {
    FillTexts t;
    t.administration = QStringLiteral("الإدارة العامة للتعليم بمنطقة الرياض - مكتب الشمال");
    t.school = QStringLiteral("مدرسة الإمام محمد بن سعود الابتدائية لتحفيظ القرآن بحي الملز");
    t.year = QStringLiteral("1446 - 1447");
    t.semester = QStringLiteral("الفصل الدراسي الثاني");
    t.principal = QStringLiteral("عبدالرحمن عبدالعزيز عبدالمحسن عبدالله الزهراني");
    t.preparer1 = QStringLiteral("عبدالرحمن عبدالعزيز عبدالمحسن عبدالله الغامدي");
    t.preparer2 = QStringLiteral("عبدالرحمن عبدالعزيز عبدالمحسن عبدالله الشهراني");
    t.jobTitle = QStringLiteral("قائد المدرسة");
    t.grade = QStringLiteral("الرابع");
    t.cls = QStringLiteral("2");
    t.committee = QStringLiteral("لجنة الرابع والخامس الابتدائي");
    // These overrides are the widest texts a header or committee field is tested with.
    if (fill == Fill::Longest) {
        t.administration = QStringLiteral(
            "الإدارة العامة للتعليم بمنطقة الرياض - مكتب التعليم بشمال الرياض - قطاع العريجاء");
        t.school = QStringLiteral("مدرسة الأمير سلطان بن عبدالعزيز آل سعود الابتدائية الأولى "
                                  "لتحفيظ القرآن الكريم بحي الملز شرقي الرياض");
        t.committee =
            QStringLiteral("قاعة المختبر العلمي الكبير بجوار المصلى في الدور الثاني - أ1");
    }
    // These three names fill rows 0 to 2 of every ten, so rows 0, 1, 2, 10, 11, 12, 20, 21 and 22
    // carry the widest names.
    const QStringList longest = {
        QStringLiteral("عبدالرحمن عبدالعزيز عبدالمحسن عبدالله الغامدي"),
        QStringLiteral("عبدالرحمن عبدالعزيز عبدالمحسن عبدالله العتيبي"),
        fill == Fill::Longest
            ? QStringLiteral("محمد نور الدين عبدالعزيز عبدالمحسن عبدالرحيم آل فهيد الدوسري")
            : QStringLiteral("عبدالرحمن عبدالعزيز عبدالمحسن عبدالله الدوسري"),
    };
    const QStringList first = {"محمد", "عبدالله",   "فهد",  "خالد",
                               "سعد",  "عبدالرحمن", "يوسف", "أحمد"};
    const QStringList family = {"العتيبي", "القحطاني", "الغامدي", "الزهراني", "آل سعود الحربي"};
    // The other rows compose first[i % 8], first[3i % 8] and family[i % 5]; for example i = 5
    // takes first[5], first[7] and family[0].
    for (int i = 0; i < 30; ++i)
        t.names << (i % 10 < 3 ? longest[i % 10]
                               : first[i % first.size()] + " " + first[(i * 3) % first.size()] +
                                     " " + family[i % family.size()]);
    // seedHome writes exactly these eight subjects into the eight subject columns of the committee
    // header row, and into one schedule row each.
    t.subjects = {"لغتي الجميلة",       "الرياضيات",        "العلوم",
                  "الدراسات الإسلامية", "اللغة الإنجليزية", "الدراسات الاجتماعية",
                  "المهارات الرقمية",   "التربية الفنية"};
    // Five-part names side by side on every row of the correctors' sheet.
    t.staff = {t.principal, "عبدالله إبراهيم عبدالرحمن محمد القحطاني", t.preparer1,
               "فهد عبدالله إبراهيم سعد العتيبي"};
    return t;
}

// Long keeps the plain layout name; every other fill appends "-longest".
QString fillCase(const QString& layout, Fill fill) {
    return fill == Fill::Long ? layout : layout + QStringLiteral("-longest");
}

// Writes the sample texts into the home's databases: the header row of MyInfo with id 1, one T1
// student per name, one exam schedule row per subject, and one committee.
void seedHome(const TestHome& home, const FillTexts& t) {
    home.exec("Schedual.db", "UPDATE MyInfo SET Admin = " + quoted(t.administration) +
                                 ", School = " + quoted(t.school) +
                                 ", ThisYear = " + quoted(t.year) +
                                 ", ThisName = " + quoted(t.principal) + " WHERE id = 1");
    // The first column is the row number padded to two digits, so i = 0 gives '01' and i = 11
    // gives '12'; the next columns append 50000000 + i and 100000000 + i to '05' and '1', so i = 3
    // gives '0550000003' and '1100000003'.
    for (int i = 0; i < t.names.size(); ++i)
        home.exec("MyDatabase.db",
                  QStringLiteral("INSERT INTO T1 (d0,d1,d2,d3,d4,d5,d6,d7,d8) VALUES "
                                 "('%1', %2, '05%3', '1%4', '1', 'ابتدائي', %5, %6, '0')")
                      .arg(i + 1, 2, 10, QChar('0'))
                      .arg(quoted(t.names[i]))
                      .arg(50000000 + i)
                      .arg(100000000 + i)
                      .arg(quoted(t.grade), quoted(t.cls)));
    // Two exam days of the grade, two periods on the first.
    for (int k = 0; k < t.subjects.size(); ++k) {
        // Subjects 0 and 1 share kWeekday and kDate, and subject 1 alone gets a second period.
        // Later subjects get another weekday and a date whose day is 14 + k, and F_Order keeps the
        // subject's index.
        const bool firstDay = k < 2;
        home.exec("Schedual.db",
                  QStringLiteral("INSERT INTO T1 (D0, D1, D2, D3, D4, D5, D6, D7, D8, F_Order) "
                                 "VALUES ('1', %1, %2, %3, %4, '7:30 - 9:00', %5, %6, %7, %8)")
                      .arg(quoted(firstDay ? kWeekday : QStringLiteral("الاثنين")),
                           quoted(firstDay ? kDate : QStringLiteral("1446/09/%1").arg(14 + k)),
                           quoted(t.grade), quoted(t.subjects[k]),
                           quoted(t.staff[k % t.staff.size()]),
                           quoted(t.staff[(k + 1) % t.staff.size()]),
                           quoted(k == 1 ? QStringLiteral("الثانية") : kFirst))
                      .arg(k));
    }
    // A committee: a grade block's header row, then its students.
    QStringList subjects = t.subjects;
    // The header row holds committee, NULL, class text and two NULLs, then one subject per S
    // column; the thirteen columns listed below match only while there are exactly eight subjects.
    QString values =
        "(" + quoted(t.committee) + ", NULL, " + quoted(t.grade + " - " + t.cls) + ", NULL, NULL";
    for (const QString& s : subjects)
        values += ", " + quoted(s);
    values += ")";
    // Each student row repeats the committee, puts the class text under Class, the name under
    // Name, the seat under ComNum and the running number i + 1 under Num, and leaves the eight
    // subject columns NULL.
    for (int i = 0; i < t.names.size(); ++i)
        values += QStringLiteral(", (%1, %2, %3, %4, '%5', NULL, NULL, NULL, NULL, NULL, NULL, "
                                 "NULL, NULL)")
                      .arg(quoted(t.committee), quoted(t.grade + " - " + t.cls), quoted(t.names[i]),
                           quoted(t.seat(i)))
                      .arg(i + 1);
    // All rows, header first, go in one INSERT statement.
    home.exec("Schedual.db",
              "INSERT INTO Com (Com, Class, Name, ComNum, Num, S1, S2, S3, S4, S5, S6, S7, S8) "
              "VALUES " +
                  values);
}

// The table is built on the first call and then returned unchanged. Initialising a function-local
// static is thread-safe in C++, so concurrent first calls still build it once.
const std::vector<LayoutFill>& layoutFills() {
    static const std::vector<LayoutFill> all = [] {
        std::vector<LayoutFill> out;
        for (const char* n :
             {"Quran", "Quran1", "StudentsNames", "Weeks4", "Weeks", "Land30", "SNamesLand",
              "MyLangUnit", "Lang2", "AbcentWeek", "FollowUp", "Books", "General"})
            out.push_back(by(n, nameList));
        for (const char* n : {"Marks", "HandExam", "lang_grade_456", "Lang4", "lang_grade_3",
                              "lang_grade_3_1_period", "Final", "MarksPeriod"})
            out.push_back(by(n, markSheet));
        for (const char* n : {"TahMemorization", "TahMemorization2", "F2", "TahMemDayly", "TahEva"})
            out.push_back(by(n, quranSheet));
        for (const char* n : {"ExamSch", "ExamSchAll", "ComRevisers"})
            out.push_back(by(n, examSheet));
        for (const char* n : {"Comeetee", "Comeetee1", "ComRe", "ExamLate"})
            out.push_back(by(n, examPaper));
        for (const char* n : {"ExamAbce", "ExamCheat", "ExamQuestions", "ExamQueSub"})
            out.push_back(by(n, examMinutes));
        for (const char* n : {"ComNewP", "LabelPNew"})
            out.push_back(by(n, committeeSheet));
        // These three entries share seatSheet and differ only in the SeatSheet they bind; the last
        // two entries take no layout name because their fillers know their own layout.
        out.push_back({"LabelP", [](const FillTexts& t) {
                           return seatSheet(labels::SeatSheet::ClassLabels, t);
                       }});
        out.push_back({"LabelNames", [](const FillTexts& t) {
                           return seatSheet(labels::SeatSheet::Distribution, t);
                       }});
        out.push_back({"ExSign", [](const FillTexts& t) {
                           return seatSheet(labels::SeatSheet::Signatures, t);
                       }});
        out.push_back({"LabelPCus", customLabels});
        out.push_back({"AbcentLand", absenceSheet});
        return out;
    }();
    return all;
}

} // namespace sijill::test
