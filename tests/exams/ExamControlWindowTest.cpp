/*
 * Drives the exam-control window through its handler methods and through key events sent to its
 * widgets. Each test then checks the widgets, found through the parts() helpers, and the rows
 * stored in table T1 of the Schedule database. Before each test the ExamControl fixture fixes
 * today, zeroes the wait scale, seeds a test home with grades, loads the main form and installs
 * the window; after it, the fixture deletes both windows and flushes deferred deletes. Message
 * boxes are answered from queues in the scripted scope, which also records what each box showed.
 * An empty queue stands for a box closed without an answer. In T1, D1 holds the weekday, D2 the
 * date, D3 the grade, D4 the subject, D5 the time, D6 the corrector and F_Order the grid row.
 */
#include "exams/ExamControlWindow.h"
#include "ExamControlParts.h"
#include "data/Connection.h"
#include "dates/CalendarWindow.h"
#include "exams/ExamsWiring.h"
#include "exams/PickPopup.h"
#include "exams/Texts.h"
#include "platform/Clock.h"
#include "platform/Twips.h"
#include "platform/Wait.h"
#include "shell/MainForm.h"
#include "shell/ShellTestSupport.h"
#include "support/KeyStrokes.h"
#include "support/MainWindowParts.h"
#include "support/ScriptedDialogs.h"
#include "support/WidgetText.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <gtest/gtest.h>
#include <iostream>
#include <memory>

namespace sijill::exams {
namespace {

using platform::twips;

// The program started on Thursday 5 Muharram 1446 with classes of five
// grades, one of whose names contains another's; the exam-control window
// opened from the main menu.
class ExamControl : public ::testing::Test {
protected:
    // Fixes today so that the calendar's today cell and every weekday and date string the tests
    // expect stay the same from run to run.
    void SetUp() override {
        platform::Clock::setToday(QDate(2024, 7, 11));
        // Keeps the previous wait scale for TearDown, then sets the scale to zero for the test.
        scale_ = platform::waitScale();
        platform::setWaitScale(0);
        test::finishProfile(home);
        // The grades go in after finishProfile and before the form loads, so the loaded form and
        // the window's pickers see them. Two rows share one grade with different classes. One
        // grade's name contains another's, which AGradeShowsOnlyItsOwnRows relies on.
        for (const auto& [grade, cls] :
             std::vector<std::pair<QString, QString>>{{"أول", "1"},
                                                      {"ثالث", "1"},
                                                      {"ثالث", "2"},
                                                      {"رابع", "1"},
                                                      {"خامس", "1"},
                                                      {"خامس مطور", "1"}})
            home.exec("Schedual.db", QString("INSERT INTO grades (kind, grade, class, order_it) "
                                             "VALUES ('ابتدائي', '%1', '%2', 1)")
                                         .arg(grade, cls));
        form = std::make_unique<shell::MainForm>();
        // A failing ASSERT in SetUp stops the test before its body runs.
        ASSERT_TRUE(form->formLoad());
        installExamControl(*form);
        form->show();
    }
    void TearDown() override {
        // The windows are deleted before the form, and posted deferred deletes are delivered
        // afterwards. Only then are the clock and the wait scale restored.
        delete examControlWindow();
        delete dates::calendarWindow();
        form.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        platform::Clock::setToday(std::nullopt);
        platform::setWaitScale(scale_);
    }

    // Returns whatever window the menu choice produced, which may be null; tests that depend on it
    // ASSERT it first.
    ExamControlWindow* open() {
        form->chooseMenuItem(shell::MainMenuItem::ExamControl);
        return examControlWindow();
    }
    static void choose(ExamControlWindow* w, const QString& grade) {
        // Index 0 holds the prompt and findText gives -1 for a missing grade, so ASSERT_GT(i, 0)
        // demands a real grade. Because it is a gtest ASSERT inside a void helper, a failure ends
        // only this helper, not the calling test.
        const int i = parts(*w).gradePicker->findText(grade);
        ASSERT_GT(i, 0) << grade.toStdString();
        parts(*w).gradePicker->setCurrentIndex(i);
        w->onGradeChosen();
    }
    // The calendar's OK on today's cell.
    static void pickToday() {
        dates::CalendarWindow* c = dates::calendarWindow();
        // Clicks the model's today cell, so with the fixed clock the window always receives the
        // fixture's day.
        c->onDayClicked(c->model().todayCell());
        c->onOkClicked();
    }
    void addRow(const QString& grade, int order, const QString& subject = {}) {
        // F_Order is the grid row: day order/2, with odd orders as second periods. The date's last
        // digit is order/2 + 1, so orders 0 and 1 share a day and order 4 falls on the third day's
        // date. D5 to D7 go in empty, and D8 gets one of the two period names that the day-period
        // picker lists.
        home.exec("Schedual.db",
                  QString("INSERT INTO T1 (D0, D1, D2, D3, D4, D5, D6, D7, D8, F_Order) VALUES "
                          "('2', 'الأحد', '1446/02/0%1', '%2', '%3', '', '', '', '%4', %5)")
                      .arg(order / 2 + 1)
                      .arg(grade, subject, order % 2 ? "الثانية" : "الأولى")
                      .arg(order));
    }
    static QStringList rows(const QString& grade) {
        data::Connection c(data::Database::Schedule);
        // Each row comes out as "F_Order:weekday:date:subject", so an empty first row reads
        // "0:::".
        const data::RecordSet rs =
            c.query("SELECT F_Order, D1, D2, D4 FROM T1 WHERE D3 = ? ORDER BY F_Order", {grade});
        QStringList out;
        for (int i = 0; i < rs.recordCount(); ++i)
            out << QString("%1:%2:%3:%4")
                       .arg(rs.text(i, "F_Order"), rs.text(i, "D1"), rs.text(i, "D2"),
                            rs.text(i, "D4"));
        return out;
    }
    // Typing into a cell as a user does, key by key.
    static void type(QLineEdit* cell, const QString& text) {
        for (const QChar c : text) {
            // Moving the cursor to the end before each character makes every character append. For
            // example, typing " x" into a cell holding "لغتي" gives "لغتي x".
            cell->end(false); // where a user's click at the text's end puts the cursor
            // Uses key code 0 with the character as the event's text; the line edit inserts the
            // event text. Only a press is sent, with no release.
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
            QCoreApplication::sendEvent(cell, &press);
        }
    }
    static QStringList stored(const QString& grade, const char* column) {
        data::Connection c(data::Database::Schedule);
        // The column name is spliced into the SQL text, so callers must pass a literal column such
        // as "D5". The grade is bound as a parameter.
        const data::RecordSet rs = c.query(
            QString("SELECT %1 FROM T1 WHERE D3 = ? ORDER BY F_Order").arg(column), {grade});
        QStringList out;
        for (int i = 0; i < rs.recordCount(); ++i)
            out << rs.value(i, 0).toString();
        return out;
    }
    // The shared key strokes, as members for the tests of this fixture.
    static void key(QWidget* window, int k, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        test::key(window, k, mods);
    }
    static bool framed(const QWidget* w) { return test::framed(w); }
    QStringList systemTexts() const {
        QStringList out;
        // Collects the texts of the system message boxes, in the order they were shown.
        for (const auto& m : scope.systemShown)
            out << m.text;
        return out;
    }

    test::TestHome home;
    test::ScriptedScope scope;
    std::unique_ptr<shell::MainForm> form;

private:
    // Holds the wait scale found in SetUp, which TearDown puts back.
    double scale_ = 1;
};

TEST_F(ExamControl, OpensWithTheGradeListsAndLeavesTheClassListAlone) {
    // Set before the window opens, so the later check shows that opening leaves the main form's
    // class list where it was.
    test::classPickerOf(*form)->setCurrentIndex(2);
    ExamControlWindow* w = open();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isVisible());
    // The main form stays disabled while the window is open and is enabled again once it closes.
    EXPECT_FALSE(form->isEnabled());
    EXPECT_EQ(test::comboItems(parts(*w).gradePicker),
              (QStringList{texts::kGradePrompt, "ثالث", "خامس", "خامس مطور", "رابع"}));
    EXPECT_EQ(test::comboItems(parts(*w).sheetGradePicker),
              (QStringList{"ثالث", "خامس", "خامس مطور", "رابع"}));
    EXPECT_EQ(test::comboItems(parts(*w).dayGradePicker),
              test::comboItems(parts(*w).sheetGradePicker));
    EXPECT_EQ(test::comboItems(parts(*w).dayPeriodPicker), (QStringList{"الأولى", "الثانية"}));
    EXPECT_EQ(parts(*w).labelsClassPicker->count(), 6); // the prompt and five class keys
    EXPECT_EQ(parts(*w).labelsClassText->text(), texts::kGradePrompt);
    EXPECT_TRUE(parts(*w).allSeriesBox->isChecked());
    EXPECT_EQ(test::classPickerOf(*form)->currentIndex(), 2);
    EXPECT_TRUE(parts(*w).saveButton->isHidden());
    EXPECT_TRUE(parts(*w).labelsPanelFrame->isHidden());
    // With no grade chosen, the editor starts folded at twips(990).
    EXPECT_EQ(parts(*w).editorFrame->height(), twips(990));
    EXPECT_EQ(w->height(), form->height());

    w->close();
    EXPECT_TRUE(form->isEnabled());
    // The labels entry of the main menu opens the same window with its labels panel already shown.
    form->chooseMenuItem(shell::MainMenuItem::ExamControlLabels);
    ASSERT_NE(examControlWindow(), nullptr);
    EXPECT_FALSE(parts(*examControlWindow()).labelsPanelFrame->isHidden());
}

TEST_F(ExamControl, AGradeWithoutRowsGetsItsFirstRow) {
    ExamControlWindow* w = open();
    choose(w, "ثالث");
    // Choosing a grade that has no stored rows inserts an empty first row at F_Order 0.
    EXPECT_EQ(rows("ثالث"), (QStringList{"0:::"}));
    // The key cell does not read "ID", the text that DeletingOneRowKeepsTheOtherRowsEdits finds in
    // the cell of a deleted row.
    EXPECT_NE(parts(*w).keyCells[0]->text(), "ID");
    EXPECT_FALSE(parts(*w).saveButton->isHidden());
    EXPECT_EQ(parts(*w).editorFrame->height(), twips(8160));
    EXPECT_EQ(parts(*w).shownGradeBox->text(), "ثالث");
    EXPECT_EQ(parts(*w).newDayButton->y(), twips(2225));
    EXPECT_TRUE(parts(*w).dayStrips[1]->isHidden());

    // The prompt folds the editor and keeps the grid.
    parts(*w).gradePicker->setCurrentIndex(0);
    w->onGradeChosen();
    EXPECT_EQ(parts(*w).editorFrame->height(), twips(990));
    EXPECT_EQ(parts(*w).shownGradeBox->text(), "ثالث");
}

TEST_F(ExamControl, AGradeShowsOnlyItsOwnRows) {
    // Orders 0, 2, 3 and 4 give days 0, 1 and 2, with a second period on day 1 only.
    addRow("خامس مطور", 0, "لغتي");
    addRow("خامس مطور", 2, "علوم");
    addRow("خامس مطور", 3, "فنية");
    addRow("خامس مطور", 4, "رياضيات");
    ExamControlWindow* w = open();
    // "خامس" is contained in "خامس مطور". Choosing the shorter name shows none of the longer
    // grade's rows, and the single row counted below is the first row that this choice inserted.
    choose(w, "خامس");
    EXPECT_TRUE(parts(*w).dayStrips[1]->isHidden());
    EXPECT_EQ(parts(*w).subjectCells[0]->text(), "");
    EXPECT_EQ(rows("خامس").size(), 1);

    choose(w, "خامس مطور");
    // Day strips 0 to 2 show and strip 3 stays hidden. Grid row 3 is day 1's second period.
    EXPECT_FALSE(parts(*w).dayStrips[2]->isHidden());
    EXPECT_TRUE(parts(*w).dayStrips[3]->isHidden());
    EXPECT_FALSE(parts(*w).secondPeriodPanels[1]->isHidden());
    EXPECT_EQ(parts(*w).subjectCells[3]->text(), "فنية");
    EXPECT_EQ(parts(*w).weekdayCells[2]->text(), "الأحد");
    EXPECT_EQ(parts(*w).dateCells[2]->text(), "1446/02/03");
    EXPECT_EQ(parts(*w).newDayButton->y(), twips(3215));
    EXPECT_EQ(rows("خامس مطور").size(), 4);
}

TEST_F(ExamControl, TheCalendarWritesOnlyAnExamDaysDate) {
    ExamControlWindow* w = open();
    choose(w, "ثالث");
    // Adds a day and stores its row at once, giving two rows.
    w->onNewDayClicked();
    EXPECT_FALSE(parts(*w).dayStrips[1]->isHidden());
    EXPECT_EQ(rows("ثالث").size(), 2);

    // The hovered day is the one the calendar's pick is written into.
    w->onDayHovered(1);
    EXPECT_EQ(parts(*w).hoveredDay->text(), "1");
    w->onPickDateClicked();
    // While the calendar is open, the window is disabled and counts as unsaved.
    EXPECT_FALSE(w->isEnabled());
    EXPECT_FALSE(w->ScheduleSaved);
    pickToday();
    EXPECT_TRUE(w->isEnabled());
    EXPECT_EQ(parts(*w).weekdayCells[1]->text(), "الخميس");
    EXPECT_EQ(parts(*w).dateCells[1]->text(), "1446/01/05");
    EXPECT_EQ(w->pickedDay().weekday, "الخميس");
    EXPECT_EQ(w->pickedDay().date, "1446/01/05");
    EXPECT_EQ(parts(*w).weekdayCells[0]->text(), "");

    // A pick for a print leaves every day alone, and so does a cancel.
    parts(*w).weekdayCells[1]->setText("");
    // A pick made for a print request or a minutes request, and a cancelled pick for the window,
    // all leave every day's cells empty. The window's picked day keeps the earlier pick.
    dates::calendarWindow()->openFor(
        dates::CalendarRequest::examPrint(dates::ExamPrintKind::HandOver), w);
    pickToday();
    dates::calendarWindow()->openFor(
        dates::CalendarRequest::studentMinutes(dates::MinutesKind::Absence), w);
    pickToday();
    w->onPickDateClicked();
    dates::calendarWindow()->onCloseClicked();
    EXPECT_TRUE(w->isEnabled());
    for (int k = 0; k < kExamDays; ++k)
        EXPECT_EQ(parts(*w).weekdayCells[k]->text(), "") << k;
    EXPECT_EQ(w->pickedDay().date, "1446/01/05");
}

TEST_F(ExamControl, SaveStoresTheGridAsTypedAndSaysSoAfterwards) {
    ExamControlWindow* w = open();
    choose(w, "ثالث");
    // Day 0 incomplete: refused, nothing written.
    w->onSaveClicked();
    EXPECT_EQ(systemTexts(), (QStringList{texts::kFirstDayEmpty}));

    w->onDayHovered(0);
    w->onPickDateClicked();
    pickToday();
    // The single quote checks that such text is stored and read back unchanged.
    parts(*w).subjectCells[0]->setText("O'Brien's قراءة");
    // Shows day 0's second period, which is grid row 1.
    w->onAddPeriodClicked(0);
    EXPECT_FALSE(parts(*w).secondPeriodPanels[0]->isHidden());
    parts(*w).subjectCells[1]->setText("علوم");
    parts(*w).reviewerCells[1]->setText("سعد");
    w->onSaveClicked();
    EXPECT_EQ(systemTexts().last(), texts::kSaved);
    // Both periods of day 0 are stored with the same weekday and date.
    EXPECT_EQ(rows("ثالث"),
              (QStringList{"0:الخميس:1446/01/05:O'Brien's قراءة", "1:الخميس:1446/01/05:علوم"}));
    EXPECT_TRUE(w->ScheduleSaved);
    EXPECT_EQ(parts(*w).subjectCells[0]->text(), "O'Brien's قراءة");
    EXPECT_EQ(parts(*w).reviewerCells[1]->text(), "سعد");

    // A second day on the same date is asked about first, naming the date:
    // Enter, No or a box closed without an answer save nothing and keep the grid.
    w->onNewDayClicked();
    w->onDayHovered(1);
    w->onPickDateClicked();
    pickToday();
    parts(*w).subjectCells[2]->setText("علوم");
    for (const QString& answer :
         {test::ScriptedDialogs::kEnter, test::ScriptedDialogs::kClose, QString("لا")}) {
        SCOPED_TRACE(answer.toStdString());
        // Each answer is queued before the save that asks. The question names the grade and the
        // shared date.
        scope.dialogs().answer(answer);
        w->onSaveClicked();
        EXPECT_EQ(scope.dialogs().shown.back().text,
                  texts::kAskSharedDate.arg("ثالث", "1446/01/05"));
        EXPECT_EQ(rows("ثالث").last(), "2:::");
        EXPECT_FALSE(w->ScheduleSaved);
        EXPECT_EQ(parts(*w).subjectCells[2]->text(), "علوم");
    }
    // So far only the first save has reported kSaved.
    EXPECT_EQ(systemTexts().count(texts::kSaved), 1);
    scope.dialogs().answer("نعم"); // saved as typed
    w->onSaveClicked();
    EXPECT_EQ(rows("ثالث").last(), "2:الخميس:1446/01/05:علوم");
    EXPECT_EQ(systemTexts().count(texts::kSaved), 2);
}

TEST_F(ExamControl, AFailedSaveIsReportedAndWritesNothing) {
    ExamControlWindow* w = open();
    choose(w, "ثالث");
    w->onNewDayClicked();
    w->onPickDateClicked();
    pickToday();
    parts(*w).subjectCells[0]->setText("لغتي");
    parts(*w).subjectCells[2]->setText("x");
    // The trigger aborts any update that would set D4 to 'x', which is the subject typed into grid
    // row 2, the new day.
    home.exec("Schedual.db", "CREATE TRIGGER refuse BEFORE UPDATE ON T1 WHEN NEW.D4 = 'x' "
                             "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    // Dismisses the failure message.
    scope.dialogs().answer("موافق");
    w->onSaveClicked();
    ASSERT_EQ(scope.dialogs().shown.size(), 1u);
    EXPECT_TRUE(scope.dialogs().shown[0].text.startsWith(texts::kSaveFailed));
    EXPECT_FALSE(systemTexts().contains(texts::kSaved));
    // Day 0's subject, which the trigger allows, is not stored either, so both rows stay empty and
    // the save writes nothing.
    EXPECT_EQ(rows("ثالث"), (QStringList{"0:::", "2:::"}));
    EXPECT_EQ(parts(*w).subjectCells[0]->text(), "لغتي"); // the grid keeps what was typed
}

TEST_F(ExamControl, RowsAreDeletedOnlyOnOkAndOnlyOnTheLastDay) {
    // Orders 0, 2, 3, 4 and 5 give days 0, 1 and 2, with second periods on days 1 and 2.
    addRow("رابع", 0, "لغتي");
    addRow("رابع", 2, "علوم");
    addRow("رابع", 3, "فنية");
    addRow("رابع", 4, "رياضيات");
    addRow("رابع", 5, "بدنية");
    ExamControlWindow* w = open();
    choose(w, "رابع");

    scope.dialogs().answer("موافق");
    // Row 2 is day 1's first period. The refusal joins its two texts with CR LF and deletes
    // nothing.
    w->onDeleteRowClicked(2); // day 1 while day 2 exists
    ASSERT_EQ(scope.dialogs().shown.size(), 1u);
    EXPECT_EQ(scope.dialogs().shown[0].text,
              texts::kCannotDeleteDay + "\r\n" + texts::kDeleteLaterDayFirst);
    EXPECT_EQ(rows("رابع").size(), 5);

    scope.dialogs().answer("موافق");
    w->onDeleteRowClicked(3); // a second period goes on any day
    EXPECT_EQ(scope.dialogs().shown.back().text, texts::kAskDeleteDay);
    EXPECT_EQ(rows("رابع").size(), 4);
    EXPECT_TRUE(parts(*w).secondPeriodPanels[1]->isHidden());

    // Cancel, and a box closed without an answer, each leave all four rows in place.
    scope.dialogs().answer("إلغاء");
    w->onDeleteRowClicked(4);
    scope.dialogs().answer(test::ScriptedDialogs::kClose);
    w->onDeleteRowClicked(4);
    EXPECT_EQ(rows("رابع").size(), 4);

    scope.dialogs().answer("موافق");
    // Row 4 is day 2's first period, and orders 4 and 5 both go with it.
    w->onDeleteRowClicked(4); // the last day goes with both its periods
    EXPECT_EQ(rows("رابع"), (QStringList{"0:الأحد:1446/02/01:لغتي", "2:الأحد:1446/02/02:علوم"}));
    EXPECT_TRUE(parts(*w).dayStrips[2]->isHidden());
    EXPECT_EQ(parts(*w).subjectCells[2]->text(), "علوم");
}

TEST_F(ExamControl, APeriodPanelClickAsksFirst) {
    addRow("رابع", 0, "لغتي");
    addRow("رابع", 1, "فنية");
    ExamControlWindow* w = open();
    choose(w, "رابع");
    // A system box answered with Cancel. The question puts the grade after kAskDeletePeriod.
    scope.systemAnswers.push_back(QMessageBox::Cancel);
    w->onSecondPeriodClicked(0);
    EXPECT_EQ(systemTexts(), (QStringList{texts::kAskDeletePeriod + "رابع"}));
    EXPECT_EQ(rows("رابع").size(), 2);

    // No queued system answer stands for a box closed without an answer.
    w->onSecondPeriodClicked(0); // closed without an answer
    EXPECT_EQ(rows("رابع").size(), 2);

    scope.systemAnswers.push_back(QMessageBox::Ok);
    w->onSecondPeriodClicked(0);
    // Row 1, day 0's second period, is deleted and its panel hidden.
    EXPECT_EQ(rows("رابع").size(), 1);
    EXPECT_EQ(systemTexts().last(), texts::kGradeErased + "رابع");
    EXPECT_TRUE(parts(*w).secondPeriodPanels[0]->isHidden());

    scope.systemShown.clear();
    // The second period's subject is now empty, so no box appears.
    w->onSecondPeriodClicked(0); // an empty subject: nothing asked
    EXPECT_TRUE(scope.systemShown.empty());
}

TEST_F(ExamControl, ErasingAGradeTakesOnlyThatGradeAndOnlyOnOk) {
    addRow("خامس", 0, "لغتي");
    addRow("خامس", 2, "علوم");
    addRow("خامس مطور", 0, "رياضيات");
    ExamControlWindow* w = open();
    // With the prompt shown there is no grade to erase, so no box appears.
    w->onEraseGradeClicked(); // the prompt: nothing
    EXPECT_TRUE(scope.systemShown.empty());

    choose(w, "خامس");
    w->onDeleteOptionsClicked();
    scope.systemAnswers.push_back(QMessageBox::Cancel);
    w->onEraseGradeClicked();
    w->onEraseGradeClicked(); // closed without an answer
    EXPECT_EQ(rows("خامس").size(), 2);

    scope.systemAnswers.push_back(QMessageBox::Ok);
    w->onEraseGradeClicked();
    // Only the exact grade goes: "خامس مطور" keeps its row although its name contains "خامس".
    EXPECT_TRUE(rows("خامس").isEmpty());
    EXPECT_EQ(rows("خامس مطور").size(), 1);
    EXPECT_EQ(systemTexts().last(), texts::kGradeErased + "خامس");
    EXPECT_TRUE(parts(*w).dayStrips[1]->isHidden());
    EXPECT_EQ(parts(*w).subjectCells[0]->text(), "");

    scope.systemAnswers.push_back(QMessageBox::Ok);
    // Erase all, after Ok, removes the other grade's rows too.
    w->onEraseAllClicked();
    EXPECT_TRUE(rows("خامس مطور").isEmpty());
    EXPECT_EQ(systemTexts().last(), texts::kAllErased);
}

TEST_F(ExamControl, UnsavedChoicesAreAskedAboutBeforeAnotherGrade) {
    // Two subjects are stored, so pick item 1 is the second one, "علوم".
    home.exec("Schedual.db", "INSERT INTO subjects (Title) VALUES ('لغتي'), ('علوم')");
    ExamControlWindow* w = open();
    w->reloadPickLists();
    choose(w, "ثالث");
    // A press followed by focus makes subject cell 0 the list's target.
    w->onCellPressed(parts(*w).subjectCells[0]);
    w->onCellFocused(parts(*w).subjectCells[0]);
    w->onPickItemClicked(PickList::Subjects, 1);
    EXPECT_EQ(parts(*w).subjectCells[0]->text(), "علوم");
    EXPECT_FALSE(w->ScheduleSaved);

    // Closed without an answer: the shown grade and its choice stay.
    choose(w, "رابع");
    EXPECT_EQ(scope.systemShown.back().text, texts::kAskSave + "ثالث\r");
    EXPECT_EQ(parts(*w).gradePicker->currentText(), "ثالث");
    EXPECT_EQ(parts(*w).subjectCells[0]->text(), "علوم");

    // Answering No drops the unsaved pick and shows the new grade. The picked subject was never
    // stored, and the window counts as saved.
    scope.systemAnswers.push_back(QMessageBox::No);
    choose(w, "رابع");
    EXPECT_EQ(parts(*w).shownGradeBox->text(), "رابع");
    EXPECT_EQ(rows("ثالث"), (QStringList{"0:::"}));
    EXPECT_TRUE(w->ScheduleSaved);
}

TEST_F(ExamControl, PickListsAddChooseAndDelete) {
    ExamControlWindow* w = open();
    choose(w, "ثالث");
    // Return in the new-item box adds its text to the list and clears the box.
    parts(*parts(*w).timesPopup).newItemBox->setText("8:00");
    w->onPickTextKeyReleased(PickList::Times, Qt::Key_Return);
    EXPECT_EQ(parts(*parts(*w).timesPopup).newItemBox->text(), "");
    ASSERT_EQ(parts(*w).timesPopup->itemCount(), 1);
    EXPECT_EQ(parts(*parts(*w).timesPopup).items[0]->text(), "8:00");
    parts(*parts(*w).timesPopup).newItemBox->setText("8:00");
    // A duplicate is refused with a system message naming the time; an empty box adds nothing.
    w->onPickTextKeyReleased(PickList::Times, Qt::Key_Return);
    EXPECT_EQ(systemTexts().last(), " الوقت 8:00 موجود");
    EXPECT_EQ(parts(*w).timesPopup->itemCount(), 1);
    parts(*parts(*w).timesPopup).newItemBox->setText("");
    w->onPickTextKeyReleased(PickList::Times, Qt::Key_Return);
    EXPECT_EQ(parts(*w).timesPopup->itemCount(), 1);

    for (const QString name : {"سعد", "فهد"}) {
        parts(*parts(*w).teachersPopup).newItemBox->setText(name);
        // The add button, unlike Return, leaves the typed text in the box.
        parts(*parts(*w).teachersPopup).addButton->click();
    }
    ASSERT_EQ(parts(*w).teachersPopup->itemCount(), 2);
    EXPECT_EQ(parts(*parts(*w).teachersPopup).newItemBox->text(),
              "فهد"); // the button keeps the text

    // A corrector cell opens the staff list beside the first period.
    w->onCellPressed(parts(*w).correctorCells[0]);
    w->onCellFocused(parts(*w).correctorCells[0]);
    EXPECT_FALSE(parts(*w).teachersPopup->isHidden());
    EXPECT_TRUE(parts(*w).subjectsPopup->isHidden());
    // The teachers list opens at twips(1890), beside day 0, while the subjects list stays hidden.
    EXPECT_EQ(parts(*w).teachersPopup->x(), twips(1890));
    // Item 1 is the second teacher added. Clicking it fills the target cell and closes the list.
    w->onPickItemClicked(PickList::Teachers, 1);
    EXPECT_EQ(parts(*w).correctorCells[0]->text(), "فهد");
    EXPECT_TRUE(parts(*w).teachersPopup->isHidden());

    // A reviewer cell reached by the keyboard is the target as well.
    w->onCellFocused(parts(*w).reviewerCells[0]);
    w->onPickItemClicked(PickList::Teachers, 0);
    EXPECT_EQ(parts(*w).reviewerCells[0]->text(), "سعد");
    EXPECT_EQ(parts(*w).correctorCells[0]->text(), "فهد");

    w->onCellFocused(parts(*w).reviewerCells[0]);
    // Hovering an item shows the delete mark. Clicking the mark removes the hovered item from that
    // list only, so the times list keeps its item.
    w->onPickItemHovered(PickList::Teachers, 0);
    EXPECT_FALSE(parts(*w).deletePickItemMark->isHidden());
    w->onDeletePickItemClicked();
    EXPECT_TRUE(parts(*w).deletePickItemMark->isHidden());
    ASSERT_EQ(parts(*w).teachersPopup->itemCount(), 1);
    EXPECT_EQ(parts(*parts(*w).teachersPopup).items[0]->text(), "فهد");
    EXPECT_EQ(parts(*w).timesPopup->itemCount(), 1);
}

TEST_F(ExamControl, TenDaysAtMostAndEveryGradeMayUseThemAll) {
    ExamControlWindow* w = open();
    choose(w, "ثالث");
    // One day exists after choosing the grade, and kExamDays - 1 more fill the grid.
    for (int i = 1; i < kExamDays; ++i)
        w->onNewDayClicked();
    EXPECT_FALSE(parts(*w).dayStrips[9]->isHidden());
    EXPECT_TRUE(parts(*w).newDayButton->isHidden());
    EXPECT_EQ(rows("ثالث").size(), 10);
    // At the limit, the click adds no row.
    w->onNewDayClicked();
    EXPECT_EQ(rows("ثالث").size(), 10);

    // Another grade starts with one day and shows the new-day button again.
    choose(w, "رابع");
    EXPECT_FALSE(parts(*w).newDayButton->isHidden());
    EXPECT_EQ(parts(*w).newDayButton->y(), twips(2225));

    // Folding hides the fold button. Choosing a grade opens the editor again and lays out all ten
    // stored days.
    w->onFoldClicked();
    EXPECT_EQ(parts(*w).editorFrame->height(), twips(990));
    EXPECT_TRUE(parts(*w).foldButton->isHidden());
    choose(w, "ثالث");
    EXPECT_EQ(parts(*w).editorFrame->height(), twips(8160));
    EXPECT_EQ(parts(*w).newDayButton->y(), twips(6995));
}

TEST_F(ExamControl, PrintMenuShowsItsPanelsAndRunsWhatThePaperworkInstalled) {
    ExamControlWindow* w = open();
    int runs = 0;
    // Defines the handler the menu runs for PrintSchoolSchedule, which printItem(0) reaches, and
    // counts its runs.
    w->commands().define(ExamCommand::PrintSchoolSchedule, w, [&runs] { ++runs; });
    w->onPrintMenuItemClicked(printItem(0));
    EXPECT_EQ(runs, 1);
    // Item 11 shows the labels panel, and its button labelsPanelButtons_2 hides it again.
    w->onPrintMenuItemClicked(printItem(11));
    EXPECT_FALSE(parts(*w).labelsPanelFrame->isHidden());
    test::leftClick(parts(*w).named<QLabel>("labelsPanelButtons_2"));
    EXPECT_TRUE(parts(*w).labelsPanelFrame->isHidden());
    // Item 1 shows the grade-sheet panel.
    w->onPrintMenuItemClicked(printItem(1));
    EXPECT_FALSE(parts(*w).gradeSheetPanel->isHidden());
    w->onPrintMenuItemClicked(printItem(0)); // the grade chooser is open: the menu rests
    EXPECT_EQ(runs, 1);
    w->onCloseSheetPanelClicked();
    EXPECT_TRUE(parts(*w).gradeSheetPanel->isHidden());
}

TEST_F(ExamControl, ClosingWithTypedChangesAsksToSaveDiscardOrStay) {
    addRow("رابع", 0, "لغتي");
    ExamControlWindow* w = open();
    choose(w, "رابع");
    // The characters are typed after the cursor at the end, so the cell reads "9:00" and the
    // window counts as unsaved.
    type(parts(*w).timeCells[0], "9:00");
    EXPECT_EQ(parts(*w).timeCells[0]->text(), "9:00");
    EXPECT_FALSE(w->ScheduleSaved);

    // Stay: cancel, or the box closed without an answer.
    for (const QString& answer : {QString("إلغاء"), test::ScriptedDialogs::kClose}) {
        scope.dialogs().answer(answer);
        EXPECT_FALSE(w->close());
        EXPECT_EQ(scope.dialogs().shown.back().text, texts::kAskSave + "رابع");
        // The dialog's mode is compared with the number the script recorded.
        EXPECT_EQ(scope.dialogs().shown.back().mode, 3);
        EXPECT_TRUE(w->isVisible());
        EXPECT_EQ(parts(*w).timeCells[0]->text(), "9:00");
    }
    // Staying keeps the main form disabled.
    EXPECT_FALSE(form->isEnabled());

    // Discard: the window goes and nothing is stored.
    scope.dialogs().answer("لا");
    EXPECT_TRUE(w->close());
    // The closed window is deleted later. Delivering the deferred deletes lets examControlWindow()
    // report that none remains.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(examControlWindow(), nullptr);
    EXPECT_TRUE(form->isEnabled());
    // D5 still holds the empty time that addRow stored.
    EXPECT_EQ(stored("رابع", "D5"), (QStringList{""}));

    // Save: stored, then the window goes.
    w = open();
    choose(w, "رابع");
    type(parts(*w).correctorCells[0], "سعد");
    scope.dialogs().answer("نعم");
    EXPECT_TRUE(w->close());
    EXPECT_EQ(stored("رابع", "D6"), (QStringList{"سعد"}));
    EXPECT_EQ(systemTexts().last(), texts::kSaved);

    // Nothing changed: nothing asked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    w = open();
    choose(w, "رابع");
    // Counts the dialogs before closing; an unchanged grid must add none.
    const std::size_t asked = scope.dialogs().shown.size();
    EXPECT_TRUE(w->close());
    EXPECT_EQ(scope.dialogs().shown.size(), asked);
}

TEST_F(ExamControl, AFailedSaveOnClosingKeepsTheWindowAndTheEdits) {
    addRow("رابع", 0, "لغتي");
    ExamControlWindow* w = open();
    choose(w, "رابع");
    type(parts(*w).subjectCells[0], " x");
    // This trigger refuses every update to T1.
    home.exec("Schedual.db", "CREATE TRIGGER refuse BEFORE UPDATE ON T1 "
                             "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    // Two answers, used in order: yes to the save question, then OK to the failure message.
    scope.dialogs().answer("نعم");
    scope.dialogs().answer("موافق");
    // close() returns false, so the window stays with the typed text, and the stored subject is
    // unchanged.
    EXPECT_FALSE(w->close());
    EXPECT_TRUE(scope.dialogs().shown.back().text.startsWith(texts::kSaveFailed));
    EXPECT_EQ(parts(*w).subjectCells[0]->text(), "لغتي x");
    EXPECT_EQ(stored("رابع", "D4"), (QStringList{"لغتي"}));
}

TEST_F(ExamControl, DeletingOneRowKeepsTheOtherRowsEdits) {
    // Orders 0 to 4 give days 0 and 1 with both periods and day 2 with its first period only.
    addRow("رابع", 0, "لغتي");
    addRow("رابع", 1, "فنية");
    addRow("رابع", 2, "علوم");
    addRow("رابع", 3, "بدنية");
    addRow("رابع", 4, "رياضيات");
    ExamControlWindow* w = open();
    choose(w, "رابع");
    type(parts(*w).correctorCells[0], "سعد");
    type(parts(*w).timeCells[2], "8:00");

    scope.dialogs().answer("موافق");
    // Row 3 is day 1's second period. Its stored subject goes and its key cell shows "ID", while
    // the unsaved edits in rows 0 and 2 stay in the grid.
    w->onDeleteRowClicked(3);
    EXPECT_EQ(stored("رابع", "D4"), (QStringList{"لغتي", "فنية", "علوم", "رياضيات"}));
    EXPECT_TRUE(parts(*w).secondPeriodPanels[1]->isHidden());
    EXPECT_EQ(parts(*w).keyCells[3]->text(), "ID");
    EXPECT_EQ(parts(*w).correctorCells[0]->text(), "سعد");
    EXPECT_EQ(parts(*w).timeCells[2]->text(), "8:00");
    EXPECT_FALSE(w->ScheduleSaved);

    scope.systemAnswers.push_back(QMessageBox::Ok);
    // Ok removes row 1, day 0's second period, through its panel. Row 4, day 2, then goes as the
    // last day.
    w->onSecondPeriodClicked(0);
    scope.dialogs().answer("موافق");
    w->onDeleteRowClicked(4); // the last day
    EXPECT_EQ(stored("رابع", "D4"), (QStringList{"لغتي", "علوم"}));
    EXPECT_TRUE(parts(*w).dayStrips[2]->isHidden());
    EXPECT_EQ(parts(*w).subjectCells[4]->text(), "");
    EXPECT_EQ(parts(*w).newDayButton->y(), twips(2235 + 485)); // below day 1, now the last
    EXPECT_EQ(parts(*w).correctorCells[0]->text(), "سعد");
    EXPECT_EQ(parts(*w).timeCells[2]->text(), "8:00");

    // The save that follows stores the edits under the remaining rows.
    w->onSaveClicked();
    EXPECT_EQ(systemTexts().last(), texts::kSaved);
    // Rows 0 and 2 remain, in F_Order order. The corrector typed into row 0 and the time typed
    // into row 2 each land on their own row.
    EXPECT_EQ(stored("رابع", "D6"), (QStringList{"سعد", ""}));
    EXPECT_EQ(stored("رابع", "D5"), (QStringList{"", "8:00"}));
    EXPECT_TRUE(w->ScheduleSaved);
}

TEST_F(ExamControl, APaperAsksAboutUnsavedEditsFirst) {
    addRow("رابع", 0, "لغتي");
    ExamControlWindow* w = open();
    int runs = 0;
    w->commands().define(ExamCommand::PrintSchoolSchedule, w, [&runs] { ++runs; });
    choose(w, "رابع");
    // Appends "2" to the subject, so the grid is now unsaved.
    type(parts(*w).subjectCells[0], "2");
    w->onFoldClicked(); // the menu lies under the open editor

    scope.dialogs().answer("إلغاء");
    // Cancel: the paper does not run and the typed text stays.
    w->onPrintMenuItemClicked(printItem(0));
    EXPECT_EQ(runs, 0);
    EXPECT_EQ(parts(*w).subjectCells[0]->text(), "لغتي2");

    // Discard: the paper reads the stored schedule, which the grid shows again.
    scope.dialogs().answer("لا");
    w->onPrintMenuItemClicked(printItem(0));
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(parts(*w).subjectCells[0]->text(), "لغتي");
    // The editor stays folded after the reload.
    EXPECT_EQ(parts(*w).editorFrame->height(), twips(990));

    type(parts(*w).subjectCells[0], "3");
    scope.dialogs().answer("نعم");
    // Yes: the edit is stored before the paper runs.
    w->onPrintMenuItemClicked(printItem(0));
    EXPECT_EQ(runs, 2);
    EXPECT_EQ(stored("رابع", "D4"), (QStringList{"لغتي3"}));
}

// Every day of the grid with both periods: stored and read back whole.
TEST_F(ExamControl, TwentyRowsSaveAndReload) {
    ExamControlWindow* w = open();
    choose(w, "ثالث");
    // Fills all ten days, then gives each one its second period and today's date.
    for (int k = 1; k < kExamDays; ++k)
        w->onNewDayClicked();
    for (int k = 0; k < kExamDays; ++k) {
        w->onAddPeriodClicked(k);
        w->onDayHovered(k);
        w->onPickDateClicked();
        pickToday();
    }
    // Each row's texts carry the row's index, so a row stored in the wrong place shows up in the
    // comparisons below.
    for (int r = 0; r < kGridRows; ++r) {
        parts(*w).subjectCells[r]->setText(QString("مادة %1").arg(r));
        parts(*w).timeCells[r]->setText(QString("%1:00").arg(8 + r % 3));
        parts(*w).correctorCells[r]->setText(QString("مصحح %1").arg(r));
        parts(*w).reviewerCells[r]->setText(QString("مراجع %1").arg(r));
    }
    scope.dialogs().answer("نعم"); // every day on one date, saved as typed
    // Times two things: the save, which includes its reload, and later a plain reload of the
    // grade. Both go to stdout and to the gtest properties save_ms and reload_ms, and each is
    // bounded at five seconds.
    QElapsedTimer clock;
    clock.start();
    w->onSaveClicked(); // the save and its reload
    const qint64 saveMs = clock.elapsed();
    EXPECT_EQ(systemTexts().last(), texts::kSaved);
    EXPECT_EQ(rows("ثالث").size(), kGridRows);

    // Choosing another grade empties the grid, so the reload below must fill all twenty rows by
    // itself.
    choose(w, "رابع");
    for (int r = 0; r < kGridRows; ++r)
        EXPECT_EQ(parts(*w).subjectCells[r]->text(), "") << r;
    clock.restart();
    choose(w, "ثالث");
    const qint64 reloadMs = clock.elapsed();
    for (int r = 0; r < kGridRows; ++r) {
        EXPECT_EQ(parts(*w).subjectCells[r]->text(), QString("مادة %1").arg(r)) << r;
        EXPECT_EQ(parts(*w).reviewerCells[r]->text(), QString("مراجع %1").arg(r)) << r;
        EXPECT_NE(parts(*w).keyCells[r]->text(), "ID") << r;
    }
    for (int k = 0; k < kExamDays; ++k) {
        EXPECT_FALSE(parts(*w).secondPeriodPanels[k]->isHidden()) << k;
        EXPECT_EQ(parts(*w).dateCells[k]->text(), "1446/01/05") << k;
    }
    std::cout << "[ timing ] save of 20 rows (with its reload) " << saveMs << " ms, reload "
              << reloadMs << " ms\n";
    RecordProperty("save_ms", static_cast<int>(saveMs));
    RecordProperty("reload_ms", static_cast<int>(reloadMs));
    EXPECT_LT(saveMs, 5000);
    EXPECT_LT(reloadMs, 5000);
}

// The window driven by the keyboard alone: Tab round every control, Space
// on the buttons, typing and Enter in the boxes, a grade chosen with the arrow
// key, then closing with the edits under each answer. No row is ever stored
// without its grade.
TEST_F(ExamControl, TheKeyboardAloneStoresNoRowWithoutItsGrade) {
    ExamControlWindow* w = open();
    // Shadows the fixture's key(). It sends a press and then a release, with the given text,
    // straight to the target widget.
    const auto key = [](QWidget* target, int k, const QString& text = {}) {
        QKeyEvent press(QEvent::KeyPress, k, Qt::NoModifier, text);
        QCoreApplication::sendEvent(target, &press);
        QKeyEvent release(QEvent::KeyRelease, k, Qt::NoModifier, text);
        QCoreApplication::sendEvent(target, &release);
    };
    const auto walk = [&] {
        // The walk is bounded at 80 steps so that a Tab cycle ends. Each step acts on the focused
        // widget, then sends Tab to whatever holds focus afterwards.
        for (int step = 0; step < 80 && w->focusWidget(); ++step) {
            QWidget* focused = w->focusWidget();
            // An enabled button gets Space; an enabled, editable box gets a letter and Return. Any
            // other widget is only tabbed past.
            if (qobject_cast<QPushButton*>(focused) && focused->isEnabled()) {
                key(focused, Qt::Key_Space, " ");
            } else if (auto* box = qobject_cast<QLineEdit*>(focused);
                       box && box->isEnabled() && !box->isReadOnly()) {
                // A day's date box is read-only: its Enter opens the calendar.
                key(box, Qt::Key_A, "س");
                key(box, Qt::Key_Return);
            }
            if (QWidget* now = w->focusWidget())
                key(now, Qt::Key_Tab);
        }
    };
    const auto rowsWithoutGrade = [] {
        data::Connection c(data::Database::Schedule);
        // Counts the rows whose grade is null, empty or only spaces.
        return c.scalar("SELECT count(*) FROM T1 WHERE trim(coalesce(D3, '')) = ''").toInt();
    };

    w->activateWindow();
    // Focus starts on the grade picker, which shows the prompt.
    parts(*w).gradePicker->setFocus(Qt::OtherFocusReason);
    ASSERT_EQ(w->focusWidget(), parts(*w).gradePicker);
    walk();
    EXPECT_EQ(rowsWithoutGrade(), 0);
    EXPECT_TRUE(parts(*w).newDayButton->isHidden()); // no grade shown: no day to add

    parts(*w).gradePicker->setFocus();
    // Down on the picker moves from the prompt to the first grade and shows it.
    key(parts(*w).gradePicker, Qt::Key_Down);
    ASSERT_EQ(parts(*w).shownGradeBox->text(), "ثالث");
    walk();
    EXPECT_EQ(rowsWithoutGrade(), 0);
    // The walk pressed the new-day button, so the grade has more than its first row.
    EXPECT_GT(rows("ثالث").size(), 1);

    // Answers yes, cancel and no in turn. After each answer, every row must still have its grade.
    for (const QString& answer : {QString("نعم"), QString("إلغاء"), QString("لا")}) {
        scope.dialogs().answer(answer);
        w->close();
        EXPECT_EQ(rowsWithoutGrade(), 0) << answer.toStdString();
    }
    // Flushes deferred deletes so the closed window is gone.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(examControlWindow(), nullptr);
    EXPECT_EQ(rowsWithoutGrade(), 0);
}

} // namespace
} // namespace sijill::exams

namespace sijill::exams {
namespace {

// By keyboard alone: a grade chosen, a day's date set on the calendar, a
// subject picked from its list and the day saved; the focus always shows,
// and Escape closes the innermost open thing first.
TEST_F(ExamControl, KeyboardAloneEntersADayWithItsDateAndSavesIt) {
    home.exec("Schedual.db", "INSERT INTO subjects (Title) VALUES ('لغتي'), ('علوم')");
    // The QPointer becomes null once the window is deleted, which the last check relies on.
    const QPointer<ExamControlWindow> w = open();
    w->activateWindow();
    QCoreApplication::processEvents();
    // Skips the test where no window becomes active, since the checks below read the application's
    // focus widget.
    if (QApplication::activeWindow() != w)
        GTEST_SKIP() << "the platform activates no window";
    auto focus = [&] { return QApplication::focusWidget(); };
    ASSERT_EQ(focus(), parts(*w).gradePicker);
    // Down on the focused grade picker shows the first grade.
    key(w, Qt::Key_Down);
    EXPECT_EQ(parts(*w).shownGradeBox->text(), "ثالث");

    // Header right to left, then the first day; a panel keeps Tab inside and
    // Escape closes it, not the window.
    key(w, Qt::Key_Tab);
    EXPECT_EQ(focus(), parts(*w).saveButton);
    key(w, Qt::Key_Tab);
    QWidget* options = parts(*w).named("deleteOptionsButton");
    EXPECT_EQ(focus(), options);
    EXPECT_TRUE(framed(options));
    key(w, Qt::Key_Space);
    EXPECT_TRUE(parts(*w).deleteOptionsPanel->isVisible());
    // Four Tabs stay inside the open panel, and each widget they reach is framed.
    for (int i = 0; i < 4; ++i) {
        key(w, Qt::Key_Tab);
        EXPECT_TRUE(parts(*w).deleteOptionsPanel->isAncestorOf(focus())) << i;
        EXPECT_TRUE(framed(focus())) << i;
    }
    // Escape closes the panel only and returns focus to its button.
    key(w, Qt::Key_Escape);
    EXPECT_FALSE(parts(*w).deleteOptionsPanel->isVisible());
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(focus(), options);

    // The date box opens the calendar; its arrows and Enter pick the day
    // before today, written into day 0, and the keyboard comes back.
    key(w, Qt::Key_Tab);
    ASSERT_EQ(focus(), parts(*w).dateCells[0]);
    // The date cell's base colour differs from the weekday cell's, which marks it as the cell that
    // opens the calendar.
    EXPECT_NE(parts(*w).dateCells[0]->palette().color(QPalette::Base),
              parts(*w).weekdayCells[0]->palette().color(QPalette::Base));
    // Return opens the calendar and disables the window. Right and then Return pick the day before
    // today, after which the window is enabled again with focus back on the date cell.
    key(w, Qt::Key_Return);
    dates::CalendarWindow* calendar = dates::calendarWindow();
    ASSERT_NE(calendar, nullptr);
    EXPECT_TRUE(calendar->isVisible());
    EXPECT_FALSE(w->isEnabled());
    key(calendar, Qt::Key_Right);
    key(calendar, Qt::Key_Return);
    EXPECT_TRUE(w->isEnabled());
    EXPECT_EQ(parts(*w).weekdayCells[0]->text(), "الأربعاء");
    EXPECT_EQ(parts(*w).dateCells[0]->text(), "1446/01/04");
    EXPECT_EQ(w->focusWidget(), parts(*w).dateCells[0]);

    // A cell opens its list; Escape closes the list only.
    w->activateWindow();
    QCoreApplication::processEvents();
    key(w, Qt::Key_Tab);
    QLineEdit* subject = parts(*w).subjectCells[0];
    EXPECT_EQ(focus(), subject);
    EXPECT_TRUE(parts(*w).subjectsPopup->isVisible());
    key(w, Qt::Key_Escape);
    EXPECT_FALSE(parts(*w).subjectsPopup->isVisible());
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(focus(), subject);

    // The open list stands after its cell in the Tab order, its close mark
    // first; the arrows move among its items and Enter picks one.
    key(w, Qt::Key_Backtab);
    key(w, Qt::Key_Tab);
    key(w, Qt::Key_Tab);
    EXPECT_EQ(focus(), parts(*w).named("subjectsPopupClose"));
    key(w, Qt::Key_Tab);
    EXPECT_EQ(focus(), parts(*w).named("subjectItem0"));
    EXPECT_TRUE(framed(focus()));
    // Left moves to the next item. Return writes it into the cell, closes the list and returns
    // focus to the cell.
    key(w, Qt::Key_Left);
    EXPECT_EQ(focus(), parts(*w).named("subjectItem1"));
    key(w, Qt::Key_Return);
    EXPECT_EQ(subject->text(), "علوم");
    EXPECT_FALSE(parts(*w).subjectsPopup->isVisible());
    EXPECT_EQ(focus(), subject);

    // Back to the save button, and saved.
    for (int i = 0; i < 3; ++i)
        key(w, Qt::Key_Backtab);
    EXPECT_EQ(focus(), parts(*w).saveButton);
    key(w, Qt::Key_Return);
    EXPECT_EQ(systemTexts().last(), texts::kSaved);
    // Row 0 stores the weekday and date picked on the calendar together with the chosen subject.
    EXPECT_EQ(rows("ثالث"), (QStringList{"0:الأربعاء:1446/01/04:علوم"}));

    // Nothing open and nothing unsaved: Escape closes the window.
    key(w, Qt::Key_Escape);
    EXPECT_FALSE(w && w->isVisible());
}

} // namespace
} // namespace sijill::exams
