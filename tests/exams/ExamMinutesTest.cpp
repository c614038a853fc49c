/*
 * Tests the exam minutes papers from data to preview: loading one class's students into the
 * single-student chooser, reading one day's schedule rows, and printing absence, cheating,
 * day-questions and subject-questions papers from the exam-control window's print panel. The
 * Minutes fixture seeds students, grades and a schedule, fixes the clock and opens the
 * exam-control window. Its helpers drive the chooser, hand the calendar's request to the panel,
 * and send a mouse click to the print image. Each preview collects in sink_->shown; the helpers
 * read its newest entry, and TearDown checks every drawn text for fit. The panel appears only
 * after showMinutesPanel receives a request, so every print in the tests follows that step.
 */
#include "exams/ExamMinutes.h"
#include "ExamControlParts.h"
#include "data/Connection.h"
#include "dates/CalendarWindow.h"
#include "exams/ExamControlWindow.h"
#include "exams/ExamMinutesPrints.h"
#include "exams/ExamWindowTest.h"
#include "exams/ExamsWiring.h"
#include "exams/HandOverTexts.h"
#include "exams/MinutesTexts.h"
#include "exams/SingleStudentChooser.h"
#include "labels/SeatLabels.h"
#include "platform/AppState.h"
#include "platform/Clock.h"
#include "platform/Wait.h"
#include "report/LayoutLibrary.h"
#include "report/ReportOutput.h"
#include "report/ReportPages.h"
#include "shell/ClassList.h"
#include "shell/MainForm.h"
#include "shell/ShellTestSupport.h"
#include "support/EnvScope.h"
#include "support/MainWindowParts.h"
#include "support/OddNamesSchool.h"
#include "support/ScriptedDialogs.h"
#include "support/WidgetText.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace sijill::exams {
namespace {

// Today is Thursday 5 Muharram 1446, the day the schedule below holds.
const QString kToday = "1446/01/05";

// Inserts one student row into T1 of MyDatabase.db. An empty name is stored as SQL NULL, the case
// a load must reject. The d3 value is '10' followed by the name's hash mod 1000, so a hash
// remainder of 57 gives '1057'. stage is pasted in unquoted, so callers pass either a quoted
// literal or NULL.
void addStudent(const test::TestHome& home, const QString& grade, const QString& cls,
                const QString& name, const QString& stage = "'الابتدائي'") {
    home.exec("MyDatabase.db", QString("INSERT INTO T1 (d0, d1, d2, d3, d4, d5, d6, d7, d8) VALUES "
                                       "('01', %1, '0500', '10%2', '1', %3, '%4', '%5', '0')")
                                   .arg(name.isEmpty() ? "NULL" : "'" + name + "'")
                                   .arg(qHash(name) % 1000)
                                   .arg(stage, grade, cls));
}

// Inserts one schedule row. The weekday is always the same one, D2 holds the date, D3 the grade,
// D4 the subject and D8 the period. D0 holds the position as text, which the sort has to read as a
// number.
void addScheduleRow(const test::TestHome& home, int position, const QString& grade,
                    const QString& subject, const QString& period, const QString& date = kToday) {
    home.exec("Schedual.db",
              QString("INSERT INTO T1 (D0, D1, D2, D3, D4, D5, D6, D7, D8, F_Order) VALUES "
                      "('%1', 'الخميس', '%2', '%3', '%4', '', '', '', '%5', 0)")
                  .arg(position)
                  .arg(date, grade, subject, period));
}

// A school of five grades, one name containing another's, with students and
// one exam day; the program started and the exam-control window opened.
class Minutes : public ExamWindowTest {
protected:
    void SetUp() override {
        ExamWindowTest::SetUp();
        // Fixes today's date, so the calendar's today cell picked in nextAndPickToday and the
        // schedule rows dated kToday agree on every run.
        platform::Clock::setToday(QDate(2024, 7, 11));
        // The year, semester and two names set here are printed on the minutes, in the kl5, Class,
        // Kl7 and kl8 controls.
        home.exec("Schedual.db", "UPDATE MyInfo SET ThisYear = '1445/1446', "
                                 "ThisSemester = 'الفصل الثالث', ThisName = 'المدير', "
                                 "name_2 = 'المعد' WHERE id = 1");
        // Class 1 sits beside class 11, and grade خامس beside خامس مطور, so any match by prefix or
        // substring would pick the wrong class or grade.
        for (const auto& [grade, cls] : std::vector<std::pair<QString, QString>>{
                 {"ثالث", "1"}, {"ثالث", "11"}, {"رابع", "1"}, {"خامس", "1"}, {"خامس مطور", "1"}})
            home.exec("Schedual.db", QString("INSERT INTO grades (kind, grade, class, order_it) "
                                             "VALUES ('ابتدائي', '%1', '%2', 1)")
                                         .arg(grade, cls));
        addStudent(home, "ثالث", "1", "أحمد");
        addStudent(home, "ثالث", "1", "بدر", "NULL"); // no stage: never listed
        addStudent(home, "ثالث", "1", "خالد");
        addStudent(home, "ثالث", "1", "سعد");
        addStudent(home, "ثالث", "11", "فهد");
        addStudent(home, "خامس مطور", "1", "ماجد");
        addStudent(home, "خامس", "1", "ناصر");
        // Positions are inserted out of order, with 10 among one-digit positions, so a text sort
        // would put 10 before 2. The last row falls on the next day and must never appear for
        // kToday.
        addScheduleRow(home, 3, "خامس", "لغتي", "الأولى");
        addScheduleRow(home, 1, "ثالث", "رياضيات", "الأولى");
        addScheduleRow(home, 10, "خامس مطور", "القرآن الكريم", "الأولى");
        addScheduleRow(home, 2, "رابع", "علوم", "الأولى");
        addScheduleRow(home, 1, "ثالث", "فقه", "الثانية");
        addScheduleRow(home, 1, "ثالث", "إملاء", "الأولى", "1446/01/06");

        ASSERT_NO_FATAL_FAILURE(openExamWindow());
    }
    void TearDown() override {
        // Nothing a preview showed was cut off.
        for (const report::LaidOutReport& r : sink_->shown)
            for (const report::ReportPage& page : r.pages)
                for (const report::DrawnItem& item : page.items) {
                    if (item.kind != report::DrawnItem::Kind::Text)
                        continue;
                    // A text item whose content overflows its box fails the test, naming the
                    // layout and the control.
                    EXPECT_TRUE(report::textFits(item))
                        << r.layoutName.toStdString() << " " << item.control.toStdString();
                }
        // SIJILL_LOOK_DIR=folder keeps every preview as a PDF there, for looking at.
        if (const QString look = qEnvironmentVariable("SIJILL_LOOK_DIR"); !look.isEmpty()) {
            // Set only around the prints, so printWithoutDialog writes its files into the look
            // folder and no other test inherits the variable.
            qputenv("SIJILL_PRINT_TO", look.toUtf8());
            report::FollowedJobs jobs;
            report::RunSession run(jobs);
            for (const report::LaidOutReport& r : sink_->shown)
                report::printWithoutDialog(run, r);
            qunsetenv("SIJILL_PRINT_TO");
        }
        ExamWindowTest::TearDown();
    }

    // Opens the chooser for a kind, selects the class whose text is key, then the student at the
    // given index in that class's filtered list. For ثالث-1 the list is أحمد, خالد, سعد, so index
    // 1 picks خالد. Returns nullptr, after recording a failure, when no chooser opened.
    SingleStudentChooser* chooseStudent(dates::MinutesKind kind, const QString& key, int student) {
        openStudentChooser(*w, kind);
        SingleStudentChooser* s = singleStudentChooser();
        EXPECT_NE(s, nullptr);
        if (!s)
            return nullptr;
        const int i = parts(*s).classPicker->findText(key);
        EXPECT_GE(i, 0) << key.toStdString();
        parts(*s).classPicker->setCurrentIndex(i);
        // The student list is filled only when a class is chosen, so this call must come before
        // the student index is set.
        s->onClassChosen();
        parts(*s).studentPicker->setCurrentIndex(student);
        s->onStudentChosen();
        return s;
    }
    // Next, then the calendar's OK on today, as the calendar hands it over.
    void nextAndPickToday(SingleStudentChooser* s) {
        // Next hides the chooser and opens the calendar. The request is copied while it is still
        // open and then passed to showMinutesPanel by hand, which stands in for the calendar's own
        // hand-over.
        s->onNextClicked();
        dates::CalendarWindow* c = dates::calendarWindow();
        // Being an ASSERT inside a void helper, a failure here ends only the helper. The calling
        // test goes on to its own checks.
        ASSERT_TRUE(c->hasOpenRequest());
        const dates::CalendarRequest request = c->request();
        c->onDayClicked(c->model().todayCell());
        c->onOkClicked();
        EXPECT_TRUE(showMinutesPanel(*w, request));
    }
    // Selects a period by its text and clicks the print image at its centre. If the text is
    // missing, findText gives -1 and the picker is left without a selection.
    void printFor(const QString& period) {
        parts(*w).dayPeriodPicker->setCurrentIndex(parts(*w).dayPeriodPicker->findText(period));
        // A left click on the print panel's print image.
        const QPointF at(parts(*w).dayPrintButton->width() / 2.0,
                         parts(*w).dayPrintButton->height() / 2.0);
        // A press and then a release are both needed for a click. sendEvent delivers them
        // synchronously, so the preview, or the error, exists by the time this returns.
        for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            QMouseEvent e(type, at, parts(*w).dayPrintButton->mapToGlobal(at), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
            QCoreApplication::sendEvent(parts(*w).dayPrintButton, &e);
        }
    }
    QString shown(const QString& control) const {
        const report::DrawnItem* item = sink_->shown.back().pages.front().findControl(control);
        return item ? item->text : QString("<none>");
    }
    // Collects the text of one control from every detail row (row >= 0) on every page of the
    // newest preview, in page and item order.
    QStringList detail(const QString& control) const {
        QStringList out;
        for (const report::ReportPage& page : sink_->shown.back().pages)
            for (const report::DrawnItem& item : page.items)
                if (item.row >= 0 && item.control == control)
                    out << item.text;
        return out;
    }
    // Joins each system message as title|text, so one list comparison checks both parts and their
    // order.
    QStringList systemTexts() const {
        QStringList out;
        for (const auto& m : scope.systemShown)
            out << m.title + "|" + m.text;
        return out;
    }
};

TEST_F(Minutes, ChooserListsTheClassExactlyAndKeepsNamesAndItemsTogether) {
    // The blanks around the grade and the class in the key are ignored.
    const minutes::ChooserLoad third = minutes::loadChooserStudents(" ثالث - 1 ");
    ASSERT_FALSE(third.failed);
    ASSERT_EQ(third.students.size(), 3u); // not بدر (no stage), not فهد (class 11)
    EXPECT_EQ(third.students[2].name, "سعد");
    const QStringList parts = third.students[2].parts;
    // Seven values per student. The checked positions show the name first and the stage, grade and
    // class last, with the stage's SQL quotes gone.
    EXPECT_EQ(parts.size(), 7);
    EXPECT_EQ(parts[0], "سعد");
    EXPECT_EQ(parts[4], "الابتدائي");
    EXPECT_EQ(parts[5], "ثالث");
    EXPECT_EQ(parts[6], "1");

    // "خامس" never takes in "خامس مطور".
    const minutes::ChooserLoad fifth = minutes::loadChooserStudents("خامس-1");
    ASSERT_EQ(fifth.students.size(), 1u);
    EXPECT_EQ(fifth.students[0].name, "ناصر");

    // A class with no students and a key without a dash both count as a failed load.
    EXPECT_TRUE(minutes::loadChooserStudents("رابع-1").failed); // no students
    EXPECT_TRUE(minutes::loadChooserStudents("رابع").failed);   // no class part
    addStudent(home, "رابع", "1", "عمر");
    // عمر is read before the nameless row, so the load fails but keeps him.
    addStudent(home, "رابع", "1", ""); // a student without a name
    const minutes::ChooserLoad broken = minutes::loadChooserStudents("رابع-1");
    EXPECT_TRUE(broken.failed);
    ASSERT_EQ(broken.students.size(), 1u); // those read before the failure stay

    // A grade and class stored with blanks around them are still that class.
    addStudent(home, " رابع ", " 2 ", "زياد");
    // The stored values carry blanks, but they still match the key رابع-2.
    EXPECT_EQ(minutes::loadChooserStudents("رابع-2").students.size(), 1u);
}

TEST_F(Minutes, ScheduleRowsMatchDatePeriodAndGradeExactly) {
    // Rows for today's first period, ordered by position read as a number: 1, 2, 3, 10.
    const std::vector<ScheduleRow> all = minutes::dayPeriodRows(kToday, "الأولى");
    ASSERT_EQ(all.size(), 4u);
    // By grade position as a number: 10 comes after 3.
    EXPECT_EQ(all[0].grade, "ثالث");
    EXPECT_EQ(all[3].grade, "خامس مطور");
    const std::vector<ScheduleRow> fifth =
        minutes::dayPeriodRows(kToday, "الأولى", QString("خامس"));
    ASSERT_EQ(fifth.size(), 1u);
    EXPECT_EQ(fifth[0].subject, "لغتي");
    // A date that is only the start of kToday matches nothing, so dates compare whole.
    EXPECT_EQ(minutes::dayPeriodRows("1446/01/0", "الأولى").size(), 0u);
    EXPECT_EQ(minutes::dayPeriodRows(kToday, "الثانية", QString("رابع")).size(), 0u);
    // A grade stored with blanks around it still matches رابع, and the second period now has a
    // row.
    addScheduleRow(home, 2, " رابع ", "علوم", "الثانية");
    EXPECT_EQ(minutes::dayPeriodRows(kToday, "الثانية", QString("رابع")).size(), 1u);
    // Text from a user never becomes SQL.
    EXPECT_EQ(minutes::dayPeriodRows("' OR '1'='1", "الأولى").size(), 0u);
    // The key's surrounding blanks and its class part are dropped, and so is the trailing word of
    // this grade text.
    EXPECT_EQ(minutes::scheduleGradeOfKey(" ثالث ابتدائي-2"), "ثالث");

    const std::optional<minutes::FoundDay> found = minutes::firstRow(fifth);
    ASSERT_TRUE(found);
    // The day is the row's weekday, three spaces, then its date.
    EXPECT_EQ(found->day, "الخميس   " + kToday);
    EXPECT_EQ(found->period, "الأولى");
}

TEST_F(Minutes, ChooserOpensOverTheDisabledWindowAndHandsOverToTheCalendar) {
    const int mainIndex = test::classPickerOf(*form)->currentIndex();
    // Opening the chooser disables the exam-control window and records the paper kind on it.
    openStudentChooser(*w, dates::MinutesKind::Cheating);
    SingleStudentChooser* s = singleStudentChooser();
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(s->isVisible());
    EXPECT_FALSE(w->isEnabled());
    EXPECT_TRUE(w->chosenPaper() == ExamPaper::Cheating);
    // The chooser shows the same class list as the main form, and filling it leaves the main
    // form's selection where it was.
    EXPECT_EQ(test::comboItems(test::classPickerOf(*s)),
              test::comboItems(test::classPickerOf(*form)));
    EXPECT_EQ(test::classPickerOf(*form)->currentIndex(), mainIndex);
    EXPECT_EQ(test::comboItems(parts(*s).studentPicker), (QStringList{"أحمد", "خالد", "سعد"}));
    // The first student is chosen when the class loads, before any student is picked.
    EXPECT_EQ(s->studentParts().value(0), "أحمد");

    parts(*s).studentPicker->setCurrentIndex(2);
    s->onStudentChosen();
    EXPECT_EQ(s->studentParts().value(0), "سعد");
    if (const QString look = qEnvironmentVariable("SIJILL_LOOK_DIR"); !look.isEmpty())
        s->grab().save(look + "/SingleStudentChooser.png");

    // Next hides the chooser and leaves the window disabled, waiting for the calendar's answer.
    s->onNextClicked();
    EXPECT_FALSE(s->isVisible());
    EXPECT_TRUE(w->studentMinutesWait());
    dates::CalendarWindow* c = dates::calendarWindow();
    ASSERT_TRUE(c->hasOpenRequest());
    EXPECT_EQ(c->request().purpose, dates::CalendarPurpose::StudentMinutes);
    EXPECT_EQ(c->request().minutes, dates::MinutesKind::Cheating);
    EXPECT_FALSE(w->isEnabled());

    // Closing the calendar drops the waiting minutes; the next opening finds
    // the same class and student, without a reload.
    const dates::CalendarRequest request = c->request();
    c->onCloseClicked();
    // The window drops the dropped request's waiting minutes. Reopening with another kind returns
    // the same chooser object, with its class, student and values kept.
    EXPECT_TRUE(dropMinutesRequest(*w, request));
    EXPECT_FALSE(w->studentMinutesWait());
    openStudentChooser(*w, dates::MinutesKind::Absence);
    EXPECT_EQ(singleStudentChooser(), s);
    EXPECT_EQ(parts(*s).studentPicker->currentText(), "سعد");
    EXPECT_EQ(s->studentParts().value(0), "سعد");

    // The close box enables the exam-control window and unloads the chooser.
    s->close();
    // Closing schedules deleteLater. Flushing DeferredDelete runs it now, so the chooser pointer
    // can be checked as gone.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(w->isEnabled());
    EXPECT_EQ(singleStudentChooser(), nullptr);
}

TEST_F(Minutes, ClassWithoutStudentsIsReportedAndLeavesTheListsEmpty) {
    openStudentChooser(*w, dates::MinutesKind::Absence);
    SingleStudentChooser* s = singleStudentChooser();
    parts(*s).classPicker->setCurrentIndex(parts(*s).classPicker->findText("رابع-1"));
    // The scripted answer is queued before the message box opens, because onClassChosen shows it
    // synchronously.
    scope.dialogs().answer("موافق");
    s->onClassChosen();
    ASSERT_FALSE(scope.dialogs().shown.empty());
    EXPECT_EQ(scope.dialogs().shown.back().text, minutes::texts::kStudentsFailed);
    EXPECT_EQ(parts(*s).studentPicker->count(), 0);
    EXPECT_EQ(s->studentItem(), "");

    // Printing with no student chosen fails without a preview.
    w->setEnabled(true);
    // Keeps the weekday and sets the date, so the only cause of failure left is the missing
    // student.
    w->setPickedDay({w->pickedDay().weekday, kToday});
    w->choosePaper(ExamPaper::Absence);
    printFor("الأولى");
    EXPECT_TRUE(sink_->shown.empty());
    EXPECT_EQ(systemTexts(), (QStringList{minutes::texts::kScheduleFailedTitle + "|" +
                                          minutes::texts::kDayFailed}));
}

TEST_F(Minutes, AbsenceMinutesPrintTheStudentAndTheScheduleOfTheDay) {
    // Index 1 of ثالث-1's list is خالد, as the Name check below shows.
    SingleStudentChooser* s = chooseStudent(dates::MinutesKind::Absence, "ثالث-1", 1);
    nextAndPickToday(s);
    EXPECT_FALSE(w->studentMinutesWait());
    EXPECT_TRUE(w->isEnabled());
    // The absence paper needs no grade list. The grade comes from the chosen student's class.
    EXPECT_FALSE(parts(*w).dayPrintPanel->isHidden());
    EXPECT_TRUE(parts(*w).dayGradePicker->isHidden());
    EXPECT_EQ(w->pickedDay().date, kToday);
    if (const QString look = qEnvironmentVariable("SIJILL_LOOK_DIR"); !look.isEmpty())
        parts(*w).dayPrintPanel->grab().save(look + "/Picture4.png");

    printFor("الأولى");
    ASSERT_EQ(sink_->shown.size(), 1u);
    EXPECT_EQ(sink_->shown.back().layoutName, "ExamAbce");
    EXPECT_EQ(shown("Name"), "خالد");
    EXPECT_EQ(shown("Class1"), "الابتدائي ثالث");
    EXPECT_EQ(shown("Class2"), "1");
    EXPECT_EQ(shown("Day"), "الخميس   " + kToday);
    EXPECT_EQ(shown("Period"), "الأولى");
    // The stored subject رياضيات is printed with the article added.
    EXPECT_EQ(shown("Subject"), "الرياضيات");
    EXPECT_EQ(shown("kl5"), handover_texts::kYearPrefix + "1445/1446");
    EXPECT_EQ(shown("Class"), "الفصل الثالث");
    EXPECT_EQ(shown("Kl7"), "المدير");
    EXPECT_EQ(shown("kl8"), "المعد");
    // Fields with no value print as a bracket with blanks to write in.
    EXPECT_EQ(shown("SeatNo"), "(              )");

    // The panel stays: the second period prints the other subject.
    printFor("الثانية");
    ASSERT_EQ(sink_->shown.size(), 2u);
    EXPECT_EQ(shown("Subject"), "الفقه");
    EXPECT_TRUE(scope.systemShown.empty());
}

TEST_F(Minutes, CheatingMinutesMatchTheGradeExactlyAndReportAMissingPeriod) {
    // Index 0 of the خامس مطور-1 list is ماجد. The schedule must be matched on the full grade, not
    // on خامس.
    SingleStudentChooser* s = chooseStudent(dates::MinutesKind::Cheating, "خامس مطور-1", 0);
    nextAndPickToday(s);
    printFor("الأولى");
    ASSERT_EQ(sink_->shown.size(), 1u);
    EXPECT_EQ(sink_->shown.back().layoutName, "ExamCheat");
    EXPECT_EQ(shown("Name"), "ماجد");
    // Not خامس's subject; a subject that begins with the article keeps it once.
    EXPECT_EQ(shown("Subject"), "القرآن الكريم");

    // No second-period row exists for خامس مطور: nothing is previewed and one system message
    // reports the day.
    printFor("الثانية");
    EXPECT_EQ(sink_->shown.size(), 1u);
    EXPECT_EQ(systemTexts(), (QStringList{minutes::texts::kScheduleFailedTitle + "|" +
                                          minutes::texts::kDayFailed}));
}

TEST_F(Minutes, QuestionsOfADayListEveryGradeOfThePeriod) {
    w->choosePaper(ExamPaper::DayQuestions);
    // The date is stored with blanks around it; the print trims it, as the check after printing
    // shows.
    w->setPickedDay({w->pickedDay().weekday, "  " + kToday + " "});
    EXPECT_TRUE(showMinutesPanel(
        *w, dates::CalendarRequest::examPrint(dates::ExamPrintKind::QuestionsOpeningOfDay)));
    EXPECT_TRUE(parts(*w).dayGradePicker->isHidden());
    printFor("الأولى");
    EXPECT_EQ(w->pickedDay().date, kToday);
    ASSERT_EQ(sink_->shown.size(), 1u);
    EXPECT_EQ(sink_->shown.back().layoutName, "ExamQuestions");
    // One detail row per grade, ordered by position, with subjects as stored and no article added.
    EXPECT_EQ(detail("Text1"), (QStringList{"رياضيات", "علوم", "لغتي", "القرآن الكريم"}));
    EXPECT_EQ(detail("Text2"), (QStringList{"ثالث", "رابع", "خامس", "خامس مطور"}));
    EXPECT_EQ(shown("Day"), "الخميس   " + kToday);
    EXPECT_EQ(shown("Period"), "الأولى");
    EXPECT_EQ(shown("Time"), "(                     )");

    // An empty subject in the first row, or no row, shows nothing.
    home.exec("Schedual.db", "UPDATE T1 SET D4 = '' WHERE D3 = 'ثالث' AND D8 = 'الثانية'");
    printFor("الثانية");
    // A date with no schedule rows. Together with the emptied subject, that makes two errors and
    // no new preview.
    w->setPickedDay({w->pickedDay().weekday, "1446/01/07"});
    printFor("الأولى");
    EXPECT_EQ(sink_->shown.size(), 1u);
    EXPECT_EQ(scope.systemShown.size(), 2u);
}

TEST_F(Minutes, QuestionsOfOneSubjectTakeTheGradeOfThePanel) {
    w->choosePaper(ExamPaper::SubjectQuestions);
    w->setPickedDay({w->pickedDay().weekday, kToday});
    EXPECT_TRUE(showMinutesPanel(
        *w, dates::CalendarRequest::examPrint(dates::ExamPrintKind::QuestionsOpeningOfSubject)));
    // Only the subject-questions paper shows the grade list, because its grade comes from the
    // panel.
    EXPECT_FALSE(parts(*w).dayGradePicker->isHidden());
    parts(*w).dayGradePicker->setCurrentIndex(parts(*w).dayGradePicker->findText("خامس"));
    printFor("الأولى");
    ASSERT_EQ(sink_->shown.size(), 1u);
    EXPECT_EQ(sink_->shown.back().layoutName, "ExamQueSub");
    EXPECT_EQ(shown("Class1"), "خامس");
    EXPECT_EQ(shown("subject"), "لغتي");
    parts(*w).dayGradePicker->setCurrentIndex(parts(*w).dayGradePicker->findText("خامس مطور"));
    printFor("الأولى");
    ASSERT_EQ(sink_->shown.size(), 2u);
    EXPECT_EQ(shown("subject"), "القرآن الكريم");
    // Dropped, so the failing print below can be checked as adding nothing to a count of one.
    sink_->shown.pop_back();

    parts(*w).dayGradePicker->setCurrentIndex(parts(*w).dayGradePicker->findText("رابع"));
    printFor("الثانية");
    EXPECT_EQ(sink_->shown.size(), 1u);
    EXPECT_EQ(systemTexts(), (QStringList{minutes::texts::kScheduleFailedTitle + "|" +
                                          minutes::texts::kSubjectFailed}));
    // A calendar request made for another purpose does not open the minutes panel.
    EXPECT_FALSE(showMinutesPanel(*w, dates::CalendarRequest::examDayDate(0)));
}

TEST(MinutesSubject, TheArticleGoesOnlyBeforeASingleWordWithoutOne) {
    // The article is added only to a single trimmed word that lacks it. Several words are only
    // trimmed, and blank text gives an empty result.
    const std::pair<QString, QString> cases[] = {
        {"رياضيات", "الرياضيات"},
        {" علوم ", "العلوم"},
        {"العلوم", "العلوم"},
        {"لغتي", "لغتي"},
        {" لغتي الجميلة ", "لغتي الجميلة"},
        {"تربية بدنية", "تربية بدنية"},
        {"القرآن الكريم", "القرآن الكريم"},
        {"  ", ""},
    };
    for (const auto& [stored, printed] : cases)
        EXPECT_EQ(minutes::withArticle(stored), printed) << stored.toStdString();
}

// Separators inside class and student names move no value of a student, and
// a class key finds its own class in the list.
TEST(OddNamesMinutes, ChooserKeepsEachStudentsValuesWhateverTheNamesHold) {
    test::TestHome home;
    test::seedOddNamesSchool(home);
    const minutes::ChooserLoad first = minutes::loadChooserStudents("أول-1");
    ASSERT_FALSE(first.failed);
    ASSERT_EQ(first.students.size(), 2u);
    // Names holding ':' or '|' keep each of a student's seven values in place.
    EXPECT_EQ(first.students[1].parts,
              QStringList({"خالد:الأول", "051002", "1002", "1", "الابتدائي", "أول", "1"}));
    const minutes::ChooserLoad dashed = minutes::loadChooserStudents("أول-1-أ");
    ASSERT_EQ(dashed.students.size(), 2u);
    EXPECT_EQ(dashed.students[0].parts,
              QStringList({"علي|حسن", "051003", "1003", "1", "الابتدائي", "أول", "1-أ"}));
    // A class name with '%1', '&' and angle brackets loads as written, with no placeholder or
    // markup replaced.
    const minutes::ChooserLoad odd = minutes::loadChooserStudents("أول-%1 & <ج>");
    ASSERT_EQ(odd.students.size(), 2u);
    EXPECT_EQ(odd.students[1].parts,
              QStringList({" ناصر ١٢ ", "051008", "1008", "1", "الابتدائي", "أول", "%1 & <ج>"}));
    EXPECT_EQ(minutes::scheduleGradeOfKey("أول-1:ب"), "أول");

    const QStringList keys = shell::loadClassKeys();
    // Each key finds its own class position, even where one key begins with another or holds
    // dashes, colons, quotes and blanks.
    EXPECT_EQ(labels::findClass("أول-1", keys)->position, 1);
    EXPECT_EQ(labels::findClass("أول-1-أ", keys)->position, 2);
    EXPECT_EQ(labels::findClass("أول-1:ب", keys)->position, 3);
    EXPECT_EQ(labels::findClass("ثاني- 2|\"د\" ", keys)->position, 4);
    // Each class's seats are numbered after the classes before it in its grade.
    EXPECT_EQ(labels::gradeNumberingStart(keys, 3, "|2|2|2|2|1", {}), 6);
    EXPECT_EQ(labels::gradeNumberingStart(keys, 4, "|2|2|2|2|1", {}), 0);
}

// Each item that opens the print panel leaves its paper there: choosing
// another item meanwhile (its calendar closed unanswered) changes nothing.
TEST_F(Minutes, ThePanelPrintsThePaperItWasOpenedFor) {
    QTemporaryDir folder;
    // Printed PDFs go to a temporary folder, and EnvScope restores the variable when the test
    // ends.
    test::EnvScope printTo("SIJILL_PRINT_TO", folder.path().toUtf8());
    auto pickToday = [] {
        dates::CalendarWindow* c = dates::calendarWindow();
        c->onDayClicked(c->model().todayCell());
        c->onOkClicked();
    };
    auto chooseAnotherItem = [this](int item) {
        w->onPrintMenuItemClicked(printItem(item));
        dates::calendarWindow()->onCloseClicked();
        ASSERT_TRUE(w->isEnabled());
    };
    // item is the print-menu item under test. grade is the class key for the chooser or the
    // panel's grade text. layout is the expected layout name. other is another item chosen while
    // the panel is open, whose calendar is closed unanswered.
    struct Case {
        int item;
        QString grade; // for the student's class or the panel's grade list
        QString layout;
        int other;
    };
    const std::vector<Case> cases = {{3, "ثالث-1", "ExamAbce", 7},
                                     {4, "خامس مطور-1", "ExamCheat", 8},
                                     {5, {}, "ExamQuestions", 12},
                                     {6, "خامس مطور", "ExamQueSub", 7}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        w->onPrintMenuItemClicked(printItem(c.item));
        // Items 3 and 4 open the student chooser first. No student index is set, so the student
        // chosen when the class loads is used.
        if (c.item == 3 || c.item == 4) {
            SingleStudentChooser* s = singleStudentChooser();
            ASSERT_NE(s, nullptr);
            parts(*s).classPicker->setCurrentIndex(parts(*s).classPicker->findText(c.grade));
            s->onClassChosen();
            s->onNextClicked();
        }
        pickToday();
        ASSERT_FALSE(parts(*w).dayPrintPanel->isHidden());
        // The panel's banner shows the text of the menu item that opened it.
        EXPECT_EQ(parts(*w).dayPrintBanner->property("banner").toString(),
                  parts(*w).printMenuItem(c.item)->text());
        EXPECT_EQ(parts(*w).dayGradePicker->isHidden(), c.item != 6);
        if (c.item == 6)
            parts(*w).dayGradePicker->setCurrentIndex(parts(*w).dayGradePicker->findText(c.grade));
        // Choosing another item and closing its calendar must leave the panel, its paper and its
        // grade as they were.
        chooseAnotherItem(c.other);
        const std::size_t before = sink_->shown.size();
        printFor("الأولى");
        ASSERT_EQ(sink_->shown.size(), before + 1);
        EXPECT_EQ(sink_->shown.back().layoutName, c.layout);
        report::RunSession alone(form->followedJobs());
        // Prints the preview to a file on its own run session. The file name ends with the layout
        // name.
        const report::PrintOutcome job = report::printWithoutDialog(alone, sink_->shown.back());
        EXPECT_TRUE(QFileInfo(job.file).fileName().endsWith("-" + c.layout + ".pdf"))
            << job.file.toStdString();
        EXPECT_TRUE(QFileInfo::exists(job.file));
        if (c.item == 4) {
            EXPECT_EQ(shown("Subject"), "القرآن الكريم");
        } else if (c.item == 6) {
            EXPECT_EQ(shown("subject"), "القرآن الكريم");
        }
        // Closing the panel before the next case makes each item open it afresh.
        w->onCloseDayPanelClicked();
    }
    // One file per case. Nothing else was printed into the folder.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files).size(), 4);
    EXPECT_TRUE(scope.systemShown.empty());
}

} // namespace
} // namespace sijill::exams
