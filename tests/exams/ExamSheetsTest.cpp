/*
 * Tests for the exam sheets printed from the exam-control window, from pure row-building up to the
 * full print menu. Grade-cleaning helpers strip each sheet's own words. scheduleSheetRows and
 * revisersSheetRows turn ScheduleRow lists into report rowsets whose grade the window keeps. The
 * saveTwoDays scenarios show that each grade keeps a key of its own across saves. The ExamSheets
 * fixture drives the window's print menu items and checks the recorded previews, the grade
 * chooser, the calendar handshake with its waiting flag, and the dialogs raised when a layout or
 * the database is missing.
 */
#include "exams/ExamSheets.h"
#include "ExamControlParts.h"
#include "data/Connection.h"
#include "dates/CalendarWindow.h"
#include "exams/ExamControlWindow.h"
#include "exams/ExamPrintMenu.h"
#include "exams/ExamWindowTest.h"
#include "exams/ExamsWiring.h"
#include "exams/SheetTexts.h"
#include "exams/SingleStudentChooser.h"
#include "platform/AppState.h"
#include "platform/Clock.h"
#include "platform/Wait.h"
#include "report/LayoutLibrary.h"
#include "report/ReportOutput.h"
#include "shell/MainForm.h"
#include "shell/SchoolProfileWindow.h"
#include "shell/ShellTestSupport.h"
#include "support/FindWidget.h"
#include "support/ScriptedDialogs.h"
#include "support/TestHome.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <gtest/gtest.h>
#include <memory>

namespace sijill::exams {
namespace {

const QString kFirst = QStringLiteral("الأولى");
const QString kSecond = QStringLiteral("الثانية");

// Every record gets weekday الأحد and time 8:00 unless given. Fields not set here keep their
// defaults.
ScheduleRow rec(const QString& grade, const QString& date, const QString& period,
                const QString& subject, const QString& time = QStringLiteral("8:00")) {
    ScheduleRow r;
    r.grade = grade;
    r.date = date;
    r.weekday = QStringLiteral("الأحد");
    r.period = period;
    r.subject = subject;
    r.time = time;
    return r;
}

// Joins cells 0 through last inclusive, so last = 6 gives seven cells per line, 7 gives eight.
QStringList lines(const report::ReportRowset& rows, int last) {
    QStringList out;
    for (int r = 0; r < rows.rowCount(); ++r) {
        QStringList cells;
        for (int f = 0; f <= last; ++f)
            cells << rows.text(r, f);
        out << cells.join('|');
    }
    return out;
}

TEST(ExamSheetGrades, EachSheetRemovesItsOwnWords) {
    // The revisers sheet removes its words and trims, so only the bare grade stays.
    EXPECT_EQ(revisersSheetGrade("ثالث - شامل"), "ثالث");
    EXPECT_EQ(revisersSheetGrade("  خامس   القراّن الكريم "), "خامس");
    // The school sheet neither trims nor keeps a grade made only of removed words.
    EXPECT_EQ(schoolSheetGrade("عام - شامل"), " ");
    EXPECT_EQ(schoolSheetGrade("رابع  قسم علوم"), "رابع ");
    EXPECT_EQ(gradeSheetGrade("الأول المتوسط"), "الأول ");
    // The grade sheet keeps "شعبة", while its paired variant on the next line removes it.
    EXPECT_EQ(gradeSheetGrade("ثاني شعبة"), "ثاني شعبة");
    EXPECT_EQ(gradeSheetPairedGrade("ثاني شعبة"), "ثاني ");
    // Four blanks become two: each run of two is replaced once, with no second pass.
    EXPECT_EQ(squeezeBlanks("a    b"), "a  b"); // one pass only
}

TEST(ExamScheduleSheetRows, PairsEachDaysPeriodsAndSkipsRowsWithoutSubject) {
    const std::vector<ScheduleRow> records = {
        rec("رابع", "1446/02/01", kFirst, "لغتي", "8:00"),
        rec("رابع", "1446/02/01", kSecond, "علوم", "10:00"),
        rec("رابع", "1446/02/02", kFirst, "رياضيات"),
        rec("رابع", "1446/02/02", kSecond, ""), // no subject: never printed
        rec("رابع", "1446/02/03", kFirst, ""),
        rec("رابع", "1446/02/03", kSecond, "فنية", "9:00"), // its day has no first period
        rec("خامس", "1446/02/04", kFirst, ""),
    };
    // Columns are grade, date, weekday, first subject, first time, second subject, second time.
    // Day 1 pairs both periods on one line. Day 2's second period has no subject, so its cells
    // stay empty. Day 3's second period fills columns 5 and 6 of a line whose first period is
    // blank. The خامس row has no subject and gives no line.
    EXPECT_EQ(
        lines(scheduleSheetRows(records, ScheduleSheet::Grade), 6),
        (QStringList{"رابع|1446/02/01|الأحد|لغتي|8:00|علوم|10:00",
                     "رابع|1446/02/02|الأحد|رياضيات|8:00||", "رابع|1446/02/03|الأحد|||فنية|9:00"}));
    // The grade the window keeps is the last printed line's, not the last record's.
    EXPECT_EQ(lastScheduleLineGrade(records, ScheduleSheet::Grade), "رابع");
}

TEST(ExamScheduleSheetRows, SchoolSheetNeverCompletesAnotherGradesDay) {
    const std::vector<ScheduleRow> records = {
        rec("ثالث - عام", "1446/02/01", kFirst, "لغتي"),
        rec("رابع", "1446/02/01", kSecond, "علوم"),
        rec("رابع", "1446/02/01", kFirst, "دين"),
    };
    // The ثالث line comes first. رابع's second period does not complete it, even on the same date,
    // and starts its own line. دين comes after it and gets a line of its own.
    EXPECT_EQ(
        lines(scheduleSheetRows(records, ScheduleSheet::School), 6),
        (QStringList{"ثالث |1446/02/01|الأحد|لغتي|8:00||", "رابع|1446/02/01|الأحد|||علوم|8:00",
                     "رابع|1446/02/01|الأحد|دين|8:00||"}));
    EXPECT_EQ(lastScheduleLineGrade(records, ScheduleSheet::School), "رابع");
    // With no records there are no lines and no grade to keep.
    EXPECT_EQ(scheduleSheetRows({}, ScheduleSheet::School).rowCount(), 0);
    EXPECT_EQ(lastScheduleLineGrade({}, ScheduleSheet::School), std::nullopt);
}

// Saves a grade as the editor does: two days of two periods, each cell named
// after the grade and the row.
void saveTwoDays(int position, const QString& grade) {
    ensureFirstRow(position, grade);
    for (int order = 1; order < 4; ++order)
        if (!findGradeRow(grade, order))
            addScheduleRow(position, grade, order);
    std::vector<SavedRow> rows;
    for (const ScheduleRow& r : loadGradeRows(grade))
        rows.push_back({r.id, r.order, r.order < 2 ? "الأحد" : "الاثنين",
                        r.order < 2 ? "1446/02/01" : "1446/02/02",
                        QString("%1 %2").arg(grade).arg(r.order), "8:00", "", ""});
    saveGradeSchedule(position, grade, rows);
}

// Keys that more than one grade's rows hold.
QStringList sharedKeys() {
    // Groups on the trimmed key and keeps a key only when its rows hold more than one trimmed
    // grade.
    data::Connection c(data::Database::Schedule);
    const data::RecordSet rs = c.query(
        "SELECT D0 FROM T1 GROUP BY trim(D0) HAVING count(DISTINCT trim(D3)) > 1 ORDER BY 1");
    QStringList keys;
    for (int i = 0; i < rs.recordCount(); ++i)
        keys << rs.value(i, 0).toString();
    return keys;
}

// The grade of every line of the school sheet.
QStringList schoolSheetGrades() {
    QStringList grades;
    const report::ReportRowset rows =
        scheduleSheetRows(schoolSheetRecords(), ScheduleSheet::School);
    for (const QString& line : lines(rows, 6)) {
        // Every line must have seven cells, with no empty cell between bars, meaning each day
        // printed both periods.
        EXPECT_EQ(line.count('|'), 6);
        EXPECT_FALSE(line.contains("||")) << line.toStdString(); // both periods on every line
        grades << line.section('|', 0, 0);
    }
    return grades;
}

// A new term's import, a class removed or added: the grade list changes
// between saves, and a grade saved at its new position never takes the key
// another grade's rows hold; rows stored under a shared key still print
// together.
TEST(ExamScheduleKeys, AChangedGradeListNeverInterleavesTheSchoolSheet) {
    test::TestHome home;
    const QStringList grades = {"ثالث", "خامس", "رابع", "سادس"};
    // Each grade is saved at positions 1 to 4 in list order.
    for (int i = 0; i < grades.size(); ++i)
        saveTwoDays(i + 1, grades[i]);
    // The list is now خامس, سادس, ثالث, رابع: سادس is saved second.
    saveTwoDays(2, "سادس");
    EXPECT_EQ(sharedKeys(), QStringList());
    // Each grade gives two lines, one per day, and no grade's lines are split by another's.
    EXPECT_EQ(schoolSheetGrades(),
              (QStringList{"ثالث", "ثالث", "خامس", "خامس", "رابع", "رابع", "سادس", "سادس"}));

    // Keys shared as they were stored before: رابع under ثالث's key, and one
    // of سادس's rows under خامس's.
    home.exec("Schedual.db", "UPDATE T1 SET D0 = '1' WHERE D3 = 'رابع'");
    home.exec("Schedual.db", "UPDATE T1 SET D0 = '2' WHERE D3 = 'سادس' AND F_Order = 1");
    EXPECT_EQ(sharedKeys(), (QStringList{"1", "2"}));
    // رابع now prints right after ثالث, yet every line is still whole.
    EXPECT_EQ(schoolSheetGrades(),
              (QStringList{"ثالث", "ثالث", "رابع", "رابع", "خامس", "خامس", "سادس", "سادس"}));
    // The grade sheet of سادس still pairs its four rows into two days, though one row sits under
    // another key.
    EXPECT_EQ(lines(scheduleSheetRows(gradeSheetRecords("سادس"), ScheduleSheet::Grade), 6),
              (QStringList{"سادس|1446/02/01|الأحد|سادس 0|8:00|سادس 1|8:00",
                           "سادس|1446/02/02|الاثنين|سادس 2|8:00|سادس 3|8:00"}));

    // Saving them parts them again, whatever their positions are now; a
    // new grade's first row takes a key of its own too.
    saveTwoDays(4, "رابع");
    // Saving again separates the keys whatever positions are passed. The new grade أول also gets
    // its own key.
    saveTwoDays(2, "سادس");
    saveTwoDays(1, "أول");
    EXPECT_EQ(sharedKeys(), QStringList());
    // Five grades of two days each give ten lines.
    EXPECT_EQ(schoolSheetGrades().size(), 10);
}

TEST(RevisersSheetRows, EveryRecordOnItsOwnLine) {
    ScheduleRow r = rec("ثالث - شامل", "1446/02/01", kSecond, "");
    r.corrector = "أحمد";
    const report::ReportRowset rows = revisersSheetRows({r});
    // The revisers sheet puts each record on its own line and cleans the grade to ثالث. Here the
    // line holds the second period and the corrector with an empty subject.
    EXPECT_EQ(lines(rows, 7), (QStringList{"الأحد|1446/02/01|ثالث|الثانية||أحمد||"}));
    EXPECT_EQ(lastRevisersLineGrade({r}), "ثالث");
    EXPECT_EQ(lastRevisersLineGrade({}), std::nullopt);
}

// The program with a school of three grades, a filled profile and the
// exam-control window open; previews recorded.
class ExamSheets : public ExamWindowTest {
protected:
    // The clock is fixed so the calendar's today cell is the same in every run. The three grades
    // include "خامس مطور" to test exact matching.
    void SetUp() override {
        ExamWindowTest::SetUp();
        platform::Clock::setToday(QDate(2024, 7, 11));
        for (const char* grade : {"ثالث", "خامس", "خامس مطور"})
            home.exec("Schedual.db", QString("INSERT INTO grades (kind, grade, class, order_it) "
                                             "VALUES ('ابتدائي', '%1', '1', 1)")
                                         .arg(grade));
        ASSERT_NO_FATAL_FAILURE(openExamWindow());
    }

    void add(const QString& position, const QString& grade, const QString& date,
             const QString& period, const QString& subject, const QString& corrector = {}) {
        // Inserts a raw row with F_Order 0, time 8:00 and reviewer خالد. The texts are formatted
        // into the SQL, so they must not hold quotes.
        home.exec("Schedual.db",
                  QString("INSERT INTO T1 (D0, D1, D2, D3, D4, D5, D6, D7, D8, F_Order) VALUES "
                          "('%1', 'الأحد', '%2', '%3', '%4', '8:00', '%5', 'خالد', '%6', 0)")
                      .arg(position, date, grade, subject, corrector, period));
    }
    // Sends the press and then the release straight to the widget at point (2, 2), so a button
    // reacts without an event loop.
    static void leftClick(QWidget* target) {
        const QPointF at(2, 2);
        QMouseEvent press(QEvent::MouseButtonPress, at, target->mapToGlobal(at), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QMouseEvent release(QEvent::MouseButtonRelease, at, target->mapToGlobal(at), Qt::LeftButton,
                            Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(target, &press);
        QCoreApplication::sendEvent(target, &release);
    }
    // Collects text items from every page of the latest preview whose control name matches,
    // ignoring case.
    QStringList texts(const QString& control) const {
        QStringList out;
        for (const report::ReportPage& page : previews->shown.back().pages)
            for (const report::DrawnItem& item : page.items)
                if (item.kind == report::DrawnItem::Kind::Text &&
                    item.control.compare(control, Qt::CaseInsensitive) == 0)
                    out << item.text;
        return out;
    }
    QString first(const QString& control) const {
        const QStringList t = texts(control);
        return t.isEmpty() ? QString() : t.front();
    }
    // The column a detail field is printed in.
    QStringList column(const QString& field) const {
        const report::ReportLayout& l =
            report::layoutLibrary().design(previews->shown.back().layoutName);
        for (const report::ReportControl& c : l.section(report::SectionRole::Detail).controls)
            if (c.dataField.compare(field, Qt::CaseInsensitive) == 0)
                return texts(c.name);
        return {};
    }

    // A reference to the fixture's sink, so it always sees the current recorded previews.
    std::shared_ptr<report::RecordingPreviewSink>& previews = sink_;
};

TEST_F(ExamSheets, WholeSchoolScheduleFromMenuItem0) {
    // The rows are inserted out of order: the sheet must still group ثالث's two periods on one
    // line ahead of خامس.
    add("2", "خامس", "1446/02/02", kFirst, "علوم");
    add("1", "ثالث", "1446/02/01", kSecond, "لغتي");
    add("1", "ثالث", "1446/02/01", kFirst, "دين");
    w->onPrintMenuItemClicked(printItem(0));
    ASSERT_EQ(previews->shown.size(), 1u);
    EXPECT_EQ(previews->shown.back().layoutName, sheet_texts::kSchoolSheet);
    // d0 carries the grade, d3 the first period's subject and d5 the second's. خامس has no second
    // period.
    EXPECT_EQ(column("d0"), (QStringList{"ثالث", "خامس"}));
    EXPECT_EQ(column("d3"), (QStringList{"دين", "علوم"}));
    EXPECT_EQ(column("d5"), (QStringList{"لغتي", ""}));
    const shell::SchoolProfile p = shell::schoolProfile();
    // The header texts come from the stored school profile.
    EXPECT_EQ(first("kl5"), sheet_texts::kYearPrefix + p.ThisYear);
    EXPECT_EQ(first("class"), p.ThisSemester);
    EXPECT_EQ(first("kl3"), p.Admin);
    EXPECT_EQ(first("kl7"), p.ThisName);
    EXPECT_EQ(first("kl9"), p.name_3);
    EXPECT_EQ(first("Label18"), "جدول الاختبار لجميع صفوف المدرسة");
    // The window keeps the grade of the last printed line.
    EXPECT_EQ(w->lastSheetGrade(), "خامس");
}

TEST_F(ExamSheets, OneGradeScheduleFromTheGradeChooserMatchesTheGradeExactly) {
    add("2", "خامس", "1446/02/02", kFirst, "علوم");
    add("3", "خامس مطور", "1446/02/01", kFirst, "فنية");
    w->onPrintMenuItemClicked(printItem(1));
    ASSERT_TRUE(parts(*w).gradeSheetPanel->isVisible());
    // While the grade chooser is open, other menu items do nothing.
    w->onPrintMenuItemClicked(printItem(0)); // the menu is inert while the chooser is open
    EXPECT_TRUE(previews->shown.empty());
    // Picks the plain خامس entry. "خامس مطور" must not be printed with it.
    parts(*w).sheetGradePicker->setCurrentIndex(parts(*w).sheetGradePicker->findText("خامس"));
    leftClick(parts(*w).sheetShowButton);
    ASSERT_EQ(previews->shown.size(), 1u);
    EXPECT_EQ(previews->shown.back().layoutName, sheet_texts::kGradeSheet);
    EXPECT_EQ(first("Label18"), "خامس");
    EXPECT_EQ(column("d3"), QStringList{"علوم"});
    // The grade sheet leaves kl9 empty, unlike the school sheet.
    EXPECT_EQ(first("kl9"), "");
    EXPECT_TRUE(parts(*w).gradeSheetPanel->isVisible());
}

TEST_F(ExamSheets, RevisersOfEveryDayAndOfAPickedDay) {
    // A grade with "- شامل" and a row without a date test cleaning and filtering.
    add("1", "ثالث", "1446/02/02", kFirst, "لغتي", "سعد");
    add("1", "ثالث", "1446/02/01", kSecond, "");
    add("2", "خامس - شامل", "1446/02/01", kFirst, "علوم");
    add("2", "خامس", "", kFirst, "دين"); // no date: never listed
    add("3", "خامس مطور", "1446/01/05", kFirst, "حساب");
    w->onPrintMenuItemClicked(printItem(10));
    ASSERT_EQ(previews->shown.size(), 1u);
    const report::LaidOutReport& all = previews->shown.back();
    EXPECT_EQ(all.layoutName, sheet_texts::kRevisersSheet);
    EXPECT_EQ(all.orientation, report::Orientation::Landscape);
    EXPECT_EQ(all.previewWidth, 16700);
    // Lines come sorted by date, with the dateless row dropped. Rows of the same date keep
    // separate lines, one per record.
    EXPECT_EQ(column("d1"), (QStringList{"1446/01/05", "1446/02/01", "1446/02/01", "1446/02/02"}));
    EXPECT_EQ(column("d2"), (QStringList{"خامس مطور", "ثالث", "خامس", "ثالث"}));
    EXPECT_EQ(column("d5"), (QStringList{"", "", "", "سعد"}));

    // Item 12: the calendar is asked for the day; its OK runs the day's sheet.
    w->onPrintMenuItemClicked(printItem(12));
    EXPECT_TRUE(w->dayPrintWaits());
    EXPECT_TRUE(w->chosenPaper() == ExamPaper::RevisersOfDay);
    dates::CalendarWindow* calendar = dates::calendarWindow();
    ASSERT_NE(calendar, nullptr);
    EXPECT_TRUE(calendar->isVisible());
    EXPECT_FALSE(w->isEnabled());
    EXPECT_EQ(calendar->request().purpose, dates::CalendarPurpose::ExamPrint);
    EXPECT_EQ(calendar->request().print, dates::ExamPrintKind::CorrectorsAndReviewers);
    // The OK on today, 1446/01/05, enables the window, keeps the picked day and
    // prints the sheet of that day.
    calendar->onDayClicked(calendar->model().todayCell());
    calendar->onOkClicked();
    EXPECT_TRUE(w->isEnabled());
    EXPECT_FALSE(w->dayPrintWaits());
    EXPECT_EQ(w->pickedDay().date, "1446/01/05");
    EXPECT_EQ(previews->shown.size(), 2u);
    EXPECT_EQ(column("d4"), QStringList{"حساب"});
    // Each preview is titled after its item, not only the program's name.
    EXPECT_EQ(previews->captions,
              (std::vector<QString>{QStringLiteral("المصححين والمراجعين"),
                                    QStringLiteral("المصححين والمراجعين ليوم محدد")}));

    // Item 10 prints every day again, whatever day item 12 picked.
    w->onPrintMenuItemClicked(printItem(10));
    EXPECT_EQ(column("d1").size(), 4);
}

TEST_F(ExamSheets, DayRequestsSelectTheirPrintAndOpenTheCalendar) {
    const std::vector<std::pair<int, std::pair<ExamPaper, dates::ExamPrintKind>>> items = {
        {5, {ExamPaper::DayQuestions, dates::ExamPrintKind::QuestionsOpeningOfDay}},
        {6, {ExamPaper::SubjectQuestions, dates::ExamPrintKind::QuestionsOpeningOfSubject}},
        {7, {ExamPaper::HandOver, dates::ExamPrintKind::HandOver}},
        {8, {ExamPaper::HandOverChecked, dates::ExamPrintKind::HandOverWithChecking}}};
    // Each pass resets the waiting flag and re-enables the window, so every item starts from the
    // same state.
    for (const auto& [item, expected] : items) {
        w->setDayPrintWaits(false);
        w->setEnabled(true);
        w->onPrintMenuItemClicked(printItem(item));
        EXPECT_TRUE(w->dayPrintWaits()) << item;
        EXPECT_TRUE(w->chosenPaper() == expected.first) << item;
        const dates::CalendarWindow* c = dates::calendarWindow();
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->request().print, expected.second) << item;
        // Opened from the menu, the calendar shows its instruction note.
        EXPECT_FALSE(test::widgetNamed<QLabel>(c, "instructionNote")->isHidden());
        EXPECT_FALSE(w->isEnabled());
    }
    EXPECT_TRUE(previews->shown.empty());
}

TEST_F(ExamSheets, StudentMinutesItemsSelectTheirPrintAndShowTheChooser) {
    // Item 4 selects the cheating minutes and opens the single-student chooser instead of the
    // calendar, so nothing waits for a day.
    w->onPrintMenuItemClicked(printItem(4));
    EXPECT_TRUE(w->chosenPaper() == ExamPaper::Cheating);
    ASSERT_NE(singleStudentChooser(), nullptr);
    EXPECT_TRUE(singleStudentChooser()->isVisible());
    EXPECT_FALSE(w->isEnabled());
    EXPECT_FALSE(w->dayPrintWaits());
    // The chooser is closed and the window enabled by hand so item 3 can run.
    singleStudentChooser()->close();
    w->setEnabled(true);
    w->onPrintMenuItemClicked(printItem(3));
    EXPECT_TRUE(w->chosenPaper() == ExamPaper::Absence);
    EXPECT_TRUE(previews->shown.empty());
}

TEST_F(ExamSheets, PrintPanelGoesByTheSelectedPrintAndPicksTheDayAgainWithoutANote) {
    QStringList pressed;
    const std::pair<ExamCommand, QString> papers[] = {
        {ExamCommand::PrintStudentMinutes, "studentMinutesButton"},
        {ExamCommand::PrintQuestionsOfDay, "dayQuestionsButton"},
        {ExamCommand::PrintQuestionsOfSubject, "subjectQuestionsButton"}};
    for (const auto& [command, name] : papers)
        w->commands().define(command, w, [&pressed, name = name] { pressed << name; });
    parts(*w).dayPrintPanel->show();
    w->choosePaper(ExamPaper::DayQuestions);
    // dayPrintButton runs the command matching the chosen paper. The cheating paper falls to the
    // student-minutes command.
    leftClick(parts(*w).dayPrintButton);
    w->choosePaper(ExamPaper::SubjectQuestions);
    leftClick(parts(*w).dayPrintButton);
    w->choosePaper(ExamPaper::Cheating);
    leftClick(parts(*w).dayPrintButton);
    EXPECT_EQ(pressed, (QStringList{"dayQuestionsButton", "subjectQuestionsButton",
                                    "studentMinutesButton"}));
    EXPECT_TRUE(parts(*w).dayPrintPanel->isVisible());

    // The flag is cleared first, so the next checks show that picking again leaves nothing
    // waiting.
    w->setDayPrintWaits(false);
    leftClick(parts(*w).pickDayAgainButton);
    const dates::CalendarWindow* c = dates::calendarWindow();
    ASSERT_NE(c, nullptr);
    EXPECT_TRUE(c->isVisible());
    EXPECT_TRUE(test::widgetNamed<QLabel>(c, "instructionNote")->isHidden());
    EXPECT_FALSE(w->isEnabled());
    EXPECT_FALSE(w->dayPrintWaits());
    // The date it brings belongs to the panel's prints, never to an exam day.
    EXPECT_FALSE(dates::examDayToWrite(c->request()).has_value());
    EXPECT_EQ(c->request().purpose, dates::CalendarPurpose::StudentMinutes);
}

TEST_F(ExamSheets, AMissingLayoutOrDatabaseIsSaidAndNothingShown) {
    QFile::remove(home.path() + "/layouts/ExamSchAll.json");
    // The cache is emptied so the deleted layout file is looked up again.
    report::layoutLibrary().clear();
    // Queues the OK for the warning dialog, which would otherwise block the test.
    scope.dialogs().answer("موافق");
    w->onPrintMenuItemClicked(printItem(0));
    EXPECT_TRUE(previews->shown.empty());
    ASSERT_EQ(scope.dialogs().shown.size(), 1u);
    EXPECT_TRUE(scope.dialogs().shown.back().text.startsWith(sheet_texts::kSheetFailed));

    // With the database gone, item 10 also reports the failure and shows no preview.
    QFile::remove(home.path() + "/Database/Schedual.db");
    scope.dialogs().answer("موافق");
    w->onPrintMenuItemClicked(printItem(10));
    EXPECT_TRUE(previews->shown.empty());
    EXPECT_EQ(scope.dialogs().shown.size(), 2u);
}

TEST_F(ExamSheets, TheCalendarsOkCarriesOnThePrintThatWaitedForTheDay) {
    add("1", "ثالث", "1446/01/05", kFirst, "لغتي");
    dates::CalendarWindow* calendar = nullptr;
    // Picks the calendar's today cell and presses OK, the same way for each item below.
    auto pickToday = [&] {
        calendar = dates::calendarWindow();
        ASSERT_NE(calendar, nullptr);
        calendar->onDayClicked(calendar->model().todayCell());
        calendar->onOkClicked();
    };

    // Item 8: the hand-over with checking is shown for the picked day.
    w->onPrintMenuItemClicked(printItem(8));
    // Item 8 prints the Comeetee hand-over at once and clears the waiting flag.
    pickToday();
    ASSERT_EQ(previews->shown.size(), 1u);
    EXPECT_EQ(previews->shown.back().layoutName, QStringLiteral("Comeetee"));
    EXPECT_FALSE(w->dayPrintWaits());

    // Item 5: the questions of a day wait in the print panel for the period.
    w->onPrintMenuItemClicked(printItem(5));
    // Item 5 adds no preview. It opens the day print panel with its grade picker hidden, so the
    // period can be chosen there.
    pickToday();
    EXPECT_EQ(previews->shown.size(), 1u);
    EXPECT_FALSE(parts(*w).dayPrintPanel->isHidden());
    EXPECT_TRUE(parts(*w).dayGradePicker->isHidden());

    // Closing the calendar leaves no print waiting.
    w->onPrintMenuItemClicked(printItem(7));
    EXPECT_TRUE(w->dayPrintWaits());
    // Closing the calendar clears the wait and re-enables the window, with no extra preview.
    dates::calendarWindow()->onCloseClicked();
    EXPECT_FALSE(w->dayPrintWaits());
    EXPECT_TRUE(w->isEnabled());
    EXPECT_EQ(previews->shown.size(), 1u);
}

} // namespace
} // namespace sijill::exams
