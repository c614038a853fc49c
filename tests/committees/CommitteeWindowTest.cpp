/*
 * Drives the committee window end to end over a fresh school for each test. Students are seeded
 * into the students database. Committees and seats are read back from the List and Com tables of
 * the schedule database, and every message box is answered by a scripted dialog scope. The Window
 * fixture owns the window. Tests call open() to build a window over what is stored, reset() to
 * make committees and their shares, and the distribute button to seat the students. Previews
 * installs a recording sink so sheet and label prints can be inspected, and most checks compare
 * widgets, stored rows and the last box shown.
 */
#include "committees/CommitteeWindow.h"
#include "committees/CommitteeWindowControls.h"
#include "committees/CommitteesTestSupport.h"
#include "committees/Texts.h"
#include "data/Connection.h"
#include "platform/Twips.h"
#include "report/LayoutLibrary.h"
#include "report/ReportOutput.h"
#include "shell/SchoolProfileWindow.h"
#include "students/NoorImport.h"
#include "support/KeyStrokes.h"
#include "support/ScriptedDialogs.h"
#include "support/TitledPreviews.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

using namespace sijill;
using committees::CommitteeWindow;

namespace {

// These are captions passed to dialogs().answer() to pick a button in the next box shown.
// kDistributed is the opening of the distribution's success message.
const QString kOk = QStringLiteral("موافق");
const QString kCancel = QStringLiteral("إلغاء");
const QString kYes = QStringLiteral("نعم");
const QString kNo = QStringLiteral("لا");
const QString kDistributed = QStringLiteral("تم إنشاء اللجان بنجاح");

// A school with 25, 30 and 28 students to seat in three grades.
void seedGrades(const test::TestHome& home) {
    test::addStudents(home, "رابع", "1", 25, "1");
    test::addStudents(home, "خامس", "1", 30, "2");
    test::addStudents(home, "سادس", "1", 28, "3");
    // This is one more fourth-grade student beyond the 25. The tests show him outside the counts
    // and the seating: gradeCountBox still reads 25, and the distribution names him as not seated.
    test::addStudent(home, "رابع", "1", "26", "hand", "-", "الابتدائي", "1");
}

int scalar(const QString& db, const QString& sql) {
    // Any name other than "MyDatabase" reads the schedule database, so the tests' "Schedual" lands
    // there. The result is converted to int, so a text column holding '200' compares equal to 200.
    data::Connection c(db == "MyDatabase" ? data::Database::Students : data::Database::Schedule);
    return c.scalar(sql).toInt();
}

// Members are destroyed in reverse order after the destructor body runs: first w, then scope, then
// home. The window therefore goes before the dialog scripting and the folder it was built over.
struct Window {
    test::TestHome home;
    test::ScriptedScope scope;
    std::unique_ptr<CommitteeWindow> w;
    // A sheet's print reads the profile through the profile window, which
    // this school's unfinished profile puts on view; it holds this folder's
    // profile and goes with it.
    ~Window() { shell::unloadSchoolProfileWindow(); }
    void open() {
        // Each call destroys any earlier window, and the new one loads whatever is stored at that
        // moment. Tests call open() again to see what a fresh opening would show.
        w.reset(new CommitteeWindow);
        // Without this, close() would schedule the widget's deletion while the unique_ptr still
        // owns it. Every test that closes the window would then delete it twice.
        w->setAttribute(Qt::WA_DeleteOnClose, false);
    }
    void reset() {
        // The answer is queued before the click because the reset asks for confirmation first. OK
        // goes ahead, while the Reset tests show that Cancel or a closed box leaves everything as
        // it was.
        scope.dialogs().answer(kOk);
        w->onResetClicked();
    }
    QStringList seats(int grade) const {
        // Includes the trailing entry row, so the list has rowCount() entries. Tests that look
        // only at the four committees take mid(0, 4).
        QStringList out;
        for (int i = 0; i < w->rowCount(); ++i)
            out << test::seatLabel(*w, grade, i)->text();
        return out;
    }
    // At least one box must have been shown, since back() on an empty vector is undefined.
    const test::ShownBox& lastBox() { return scope.dialogs().shown.back(); }
    // The school of seedGrades, its committees made and its students seated.
    void distribute() {
        // Seeding comes before open() so the window counts 25, 30 and 28 when it loads. The reset
        // then makes four committees of 30, and the click seats all 83 students.
        seedGrades(home);
        open();
        reset();
        test::distributeButton(*w)->click();
    }
};

// Records every preview shown while it lives.
struct Previews {
    // The sink is created as TitledPreviews but held through the recording type, so its shown list
    // can be read.
    std::shared_ptr<report::RecordingPreviewSink> sink = std::make_shared<test::TitledPreviews>();
    std::shared_ptr<report::PreviewSink> previous;
    Previews() {
        // The layout library is cleared before the previews start. The previous sink is kept so
        // the destructor can put it back, and previews after this object's lifetime are no longer
        // recorded here.
        report::layoutLibrary().clear();
        previous = report::setPreviewSink(sink);
    }
    ~Previews() { report::setPreviewSink(previous); }
    const std::vector<report::LaidOutReport>& shown() const { return sink->shown; }
};

} // namespace

namespace {

// Both committee tables as text, to see that a refused action left them alone.
QString committeeTables() {
    // ifnull turns each NULL column into an empty string. In SQLite a NULL anywhere in a || chain
    // makes the whole row's text NULL, and group_concat would then skip that row. The two tables
    // are joined by '#' into one string, which tests compare before and after an action.
    data::Connection c(data::Database::Schedule);
    return c.scalar("SELECT group_concat(ID || '|' || ifnull(Name, '') || '|' || ifnull(Num, '') "
                    "|| '|' || ifnull(C1, '') || '|' || ifnull(C2, ''), ';') FROM List")
               .toString() +
           "#" +
           c.scalar("SELECT group_concat(ifnull(Com, '') || '|' || ifnull(Name, '') || '|' || "
                    "ifnull(ComNum, ''), ';') FROM Com")
               .toString();
}

} // namespace

TEST(CommitteeWindowLoad, EmptyListShowsTheSummaryAndOneEntryRow) {
    Window t;
    seedGrades(t.home);
    t.open();
    CommitteeWindow& w = *t.w;
    // With no stored committee, the editor panel and both strips start hidden. Only the entry row
    // exists, and its seats read 0.
    EXPECT_TRUE(test::editorPanel(w)->isHidden());
    EXPECT_TRUE(test::titleStrip(w)->isHidden());
    EXPECT_TRUE(test::scrollStrip(w)->isHidden());
    ASSERT_EQ(w.rowCount(), 1);
    EXPECT_EQ(test::seatLabel(w, 1, 0)->text(), "0");
    EXPECT_EQ(test::seatTotalLabel(w, 0)->text(), "0");
    EXPECT_FALSE(test::previewIcon(w, 0)->isHidden());
    EXPECT_TRUE(test::saveIcon(w, 0)->isHidden()); // nothing typed, nothing to save
    EXPECT_TRUE(test::sheetIcon(w, 0)->isHidden());
    EXPECT_TRUE(test::labelsIcon(w, 0)->isHidden());
    // The distribute button sits 500 twips below the last row's name box, so it moves down as rows
    // are added.
    EXPECT_EQ(test::distributeButton(w)->y(), test::nameBox(w, 0)->y() + platform::twips(500));
    EXPECT_EQ(test::gradePicker(w)->count(), 3);
    EXPECT_EQ(test::gradeCountBox(w, 0)->text(), "25");
    EXPECT_EQ(test::gradeCountBox(w, 1)->text(), "30");
    EXPECT_EQ(test::gradeCountBox(w, 2)->text(), "28");
    // The hidden summary starts with a word before the first '-', so mid(1) leaves just the three
    // counts.
    EXPECT_EQ(test::gradeSummaryLabel(w)->text().split('-').mid(1),
              (QStringList{"25", "30", "28"}));
    EXPECT_EQ(w.BatchMode, 0);
}

TEST(CommitteeWindowLoad, StoredCommitteesFillTheRows) {
    Window t;
    seedGrades(t.home);
    // In these positional values, 30 is the capacity the row shows. 10, 12 and NULL are its three
    // grades' seats: the NULL shows as 0, and the total is 10 + 12 = 22.
    t.home.exec("Schedual.db", "INSERT INTO List VALUES (1, 'A', '3', '30', 10, 12, NULL)");
    t.open();
    CommitteeWindow& w = *t.w;
    EXPECT_FALSE(test::editorPanel(w)->isHidden());
    ASSERT_EQ(w.rowCount(), 2);
    EXPECT_EQ(test::nameBox(w, 0)->text(), "A");
    EXPECT_EQ(test::capacityBox(w, 0)->text(), "30");
    EXPECT_EQ(test::seatLabel(w, 1, 0)->text(), "10");
    EXPECT_EQ(test::seatLabel(w, 2, 0)->text(), "12");
    EXPECT_EQ(test::seatLabel(w, 3, 0)->text(), "0");
    EXPECT_EQ(test::seatTotalLabel(w, 0)->text(), "22");
    for (QLabel* l : {test::previewIcon(w, 0), test::sheetIcon(w, 0), test::labelsIcon(w, 0)})
        EXPECT_FALSE(l->isHidden());
    EXPECT_TRUE(test::saveIcon(w, 0)->isHidden()); // what is stored is saved
    EXPECT_FALSE(test::nameBox(w, 1)->isHidden());
    EXPECT_TRUE(test::nameBox(w, 1)->text().isEmpty());
    for (QLabel* l : {test::previewIcon(w, 1), test::saveIcon(w, 1), test::seatLabel(w, 1, 1),
                      test::seatTotalLabel(w, 1), test::sheetIcon(w, 1)})
        EXPECT_TRUE(l->isHidden());
    // Rows are spaced 440 twips apart, and the button follows the last one by 500.
    EXPECT_EQ(test::nameBox(w, 1)->y() - test::nameBox(w, 0)->y(), platform::twips(440));
    EXPECT_EQ(test::distributeButton(w)->y(), test::nameBox(w, 1)->y() + platform::twips(500));

    // Nothing changed: neither the panel nor the window asks on closing.
    w.onEditorSaveClicked();
    EXPECT_TRUE(test::editorPanel(w)->isHidden());
    w.show();
    w.close();
    EXPECT_FALSE(w.isVisible());
    EXPECT_TRUE(t.scope.dialogs().shown.empty());
}

// `n` stored committees c1 .. cn of 30 seats.
void storeCommittees(const test::TestHome& home, int n) {
    for (int i = 1; i <= n; ++i)
        home.exec("Schedual.db",
                  QString("INSERT INTO List (ID, Name, Num) VALUES (%1, 'c%1', '30')").arg(i));
}

TEST(CommitteeWindowLoad, NineteenCommitteesShowTheScrollStrip) {
    Window t;
    seedGrades(t.home);
    // Eighteen stored committees plus the entry row make 19 rows and leave the strip hidden. A
    // nineteenth committee, 20 rows in all, shows it.
    storeCommittees(t.home, 18);
    t.open();
    EXPECT_TRUE(test::scrollStrip(*t.w)->isHidden());
    t.home.exec("Schedual.db", "INSERT INTO List (ID, Name, Num) VALUES (19, 'c19', '30')");
    // open() rebuilds the window so the newly inserted row is counted.
    t.open();
    EXPECT_FALSE(test::scrollStrip(*t.w)->isHidden());
    // Closing the panel hides the strip; opening it again brings it back.
    t.w->onEditorSaveClicked();
    EXPECT_TRUE(test::scrollStrip(*t.w)->isHidden());
    t.w->onOpenEditorClicked();
    EXPECT_FALSE(test::scrollStrip(*t.w)->isHidden());
}

TEST(CommitteeWindowReset, CreatesCommitteesAndSharesFromTheGradeCounts) {
    Window t;
    seedGrades(t.home);
    t.open();
    t.reset();
    CommitteeWindow& w = *t.w;
    // The first box recorded is the confirmation that reset() answers with OK.
    EXPECT_EQ(t.scope.dialogs().shown.at(0).mode, 2);
    EXPECT_EQ(test::studentCountBox(w)->text(), "83");
    // 83 / 30 + 0.5 = 3.27, rounded 3: four committees and the entry row.
    ASSERT_EQ(w.rowCount(), 5);
    // There are four List rows and no Com rows yet, since seats are only written by a
    // distribution.
    EXPECT_EQ(scalar("Schedual", "SELECT COUNT(*) FROM List"), 4);
    EXPECT_EQ(scalar("Schedual", "SELECT COUNT(*) FROM Com"), 0);
    // New committees are named by their 1-based number, and each gets 3 desk rows at the default
    // capacity of 30.
    EXPECT_EQ(test::nameBox(w, 3)->text(), QStringLiteral("اللجنة [4]"));
    EXPECT_EQ(test::deskRowBox(w, 3)->text(), "3");
    // Here each grade's remainder lands in the last committee: 25 = 6+6+6+7, 30 = 7+7+7+9 and 28 =
    // 7×4. The fifth value is the entry row's label text.
    EXPECT_EQ(t.seats(1), (QStringList{"6", "6", "6", "7", "6"}));
    EXPECT_EQ(t.seats(2), (QStringList{"7", "7", "7", "9", "7"}));
    EXPECT_EQ(t.seats(3), (QStringList{"7", "7", "7", "7", "7"}));
    // Committee 4 holds 7 + 9 + 7 = 23 seats.
    EXPECT_EQ(test::seatTotalLabel(w, 3)->text(), "23");
    // gradeTotalLabel(w, 1) is the second grade's total, 7+7+7+9 = 30, which matches its count.
    EXPECT_EQ(test::gradeTotalLabel(w, 1)->text(), "30");
    // The shares are stored with the committees: nothing is left to save.
    data::Connection c(data::Database::Schedule);
    // C1/C2/C3 for each committee, in ID order, show that the reset already wrote the shares to
    // the database.
    EXPECT_EQ(
        c.scalar("SELECT group_concat(C1 || '/' || C2 || '/' || C3, ',') FROM List").toString(),
        "6/7/7,6/7/7,6/7/7,7/9/7");
    for (int i = 0; i < 5; ++i)
        EXPECT_TRUE(test::saveIcon(w, i)->isHidden());
    EXPECT_TRUE(test::nameBox(w, 4)->text().isEmpty());
    EXPECT_TRUE(test::seatLabel(w, 1, 4)->isHidden());
    EXPECT_FALSE(test::editorPanel(w)->isHidden());
}

TEST(CommitteeWindowReset, CancelOrNoAnswerChangesNothing) {
    Window t;
    seedGrades(t.home);
    // Nineteen committees make 20 rows, so the strip shows. One step down moves the panel 500 from
    // its rest at 30. The Com row is there to show it survives a refused reset.
    storeCommittees(t.home, 19);
    t.home.exec("Schedual.db", "INSERT INTO Com (Com, Name) VALUES ('c1', 'x')");
    t.open();
    t.w->onScrollDownClicked();
    // kClose shuts the box without pressing any button. Neither answer may change the rows, the
    // tables or the scroll position.
    for (const QString& answer : {kCancel, test::ScriptedDialogs::kClose}) {
        t.scope.dialogs().answer(answer);
        t.w->onResetClicked();
        EXPECT_EQ(t.w->rowCount(), 20);
        EXPECT_EQ(scalar("Schedual", "SELECT COUNT(*) FROM List"), 19);
        EXPECT_EQ(scalar("Schedual", "SELECT COUNT(*) FROM Com"), 1);
        // The later rows stay within reach.
        EXPECT_FALSE(test::scrollStrip(*t.w)->isHidden());
        EXPECT_EQ(t.w->editorTop(), 30 - 500);
    }
    // Done, the reset leaves fewer rows: the strip goes and the panel is at rest.
    t.reset();
    // 83 students at 30 per room give four committees plus the entry row, whatever was stored
    // before.
    EXPECT_EQ(t.w->rowCount(), 5);
    EXPECT_TRUE(test::scrollStrip(*t.w)->isHidden());
    EXPECT_EQ(t.w->editorTop(), 30);
}

TEST(CommitteeWindowReset, AZeroCapacityIsRefusedAndNothingChanges) {
    Window t;
    seedGrades(t.home);
    t.home.exec("Schedual.db", "INSERT INTO List VALUES (1, 'A', '3', '30', 10, 12, NULL)");
    t.open();
    // A default capacity of 0 is refused before anything is replaced, so committee A and its row
    // stay.
    test::defaultCapacityBox(*t.w)->setText("0");
    t.reset();
    EXPECT_EQ(t.lastBox().style, 1);
    EXPECT_EQ(t.w->rowCount(), 2);
    EXPECT_EQ(test::nameBox(*t.w, 0)->text(), "A");
    EXPECT_EQ(scalar("Schedual", "SELECT COUNT(*) FROM List"), 1);
}

TEST(CommitteeWindowDistribution, SeatsEveryFlaggedStudentWithNumbersByGrade) {
    Window t;
    seedGrades(t.home);
    // The exam gives the fourth grade's header rows a subject, which the S1 check below reads
    // back.
    test::addExam(t.home, "رابع", "1446/09/10", "الأولى", "رياضيات");
    t.open();
    t.reset();
    // A copy of a seated student in another class takes his exams through
    // his first row; the hand-added student has no seat and is named.
    test::addStudent(t.home, "رابع", "2", "01", "رابع 1 3", "-");
    test::distributeButton(*t.w)->click();
    const QString result = t.lastBox().text;
    // When someone is left out, the message continues after a carriage return with a count and
    // each such student, named with stage, grade and class.
    EXPECT_TRUE(result.startsWith(kDistributed + "\r"));
    EXPECT_TRUE(result.contains(QStringLiteral("عدد الطلاب غير الموزعين: 1")));
    EXPECT_TRUE(result.contains(QStringLiteral("hand (الابتدائي رابع [ 1 ])")));
    EXPECT_FALSE(result.contains(QStringLiteral("رابع 1 3 (")));
    // 83 students and one header row per committee and grade.
    EXPECT_EQ(scalar("Schedual", "SELECT COUNT(*) FROM Com WHERE Class IS NOT NULL"), 83);
    // 12 = 4 committees × 3 grades, so Com holds 83 + 12 = 95 rows.
    EXPECT_EQ(scalar("Schedual", "SELECT COUNT(*) FROM Com WHERE Class IS NULL"), 12);
    EXPECT_EQ(scalar("Schedual", "SELECT COUNT(*) FROM Com WHERE Name = 'hand'"), 0);
    // A seat number's first digit is the window's grade, 1..3, and the rest counts that grade's
    // students from 01. The first grade therefore runs 101..125 for its 25 students, and the third
    // ends at 328 for its 28.
    EXPECT_EQ(scalar("Schedual", "SELECT MIN(ComNum + 0) FROM Com"), 101);
    // ComNum compares as text, so < '2' keeps the numbers starting with 1. Adding 0 makes MIN and
    // MAX numeric.
    EXPECT_EQ(scalar("Schedual", "SELECT MAX(ComNum + 0) FROM Com WHERE ComNum < '2'"), 125);
    EXPECT_EQ(scalar("Schedual", "SELECT MAX(ComNum + 0) FROM Com"), 328);
    data::Connection c(data::Database::Schedule);
    EXPECT_EQ(c.scalar("SELECT S1 FROM Com WHERE Class IS NULL ORDER BY ID").toString(), "رياضيات");
    // Committee 2's first seated student is 107, because committee 1 took the first six of grade 1
    // (101..106).
    EXPECT_EQ(c.scalar("SELECT ComNum FROM Com WHERE Com = ? AND Class IS NOT NULL ORDER BY ID",
                       {QStringLiteral("اللجنة [2]")})
                  .toString(),
              "107");
    // Every committee now holds seats, so each shows its sheet icon. The entry row's icon stays
    // hidden.
    for (int i = 0; i < 4; ++i)
        EXPECT_FALSE(test::sheetIcon(*t.w, i)->isHidden());
    EXPECT_TRUE(test::sheetIcon(*t.w, 4)->isHidden());

    // Twice gives the same table; with no one left out the message stands alone.
    t.home.exec("MyDatabase.db", "DELETE FROM T1 WHERE d1 = 'hand'");
    // With the unseated student removed, the second run seats everyone. The table is rebuilt
    // rather than added to, so it still has 95 rows.
    test::distributeButton(*t.w)->click();
    EXPECT_EQ(scalar("Schedual", "SELECT COUNT(*) FROM Com"), 95);
    EXPECT_EQ(t.lastBox().text, kDistributed);
}

TEST(CommitteeWindowDistribution, AFailureKeepsTheLastSeating) {
    Window t;
    seedGrades(t.home);
    t.open();
    t.reset();
    test::distributeButton(*t.w)->click();
    ASSERT_EQ(scalar("Schedual", "SELECT COUNT(*) FROM Com"), 95);

    // A student more than the seats: refused before anything is written.
    test::addStudent(t.home, "رابع", "2", "01", "late");
    test::distributeButton(*t.w)->click();
    EXPECT_EQ(t.lastBox().style, 1);
    // The earlier seating of 95 rows is untouched by the refusal.
    EXPECT_EQ(scalar("Schedual", "SELECT COUNT(*) FROM Com"), 95);
    t.home.exec("MyDatabase.db", "DELETE FROM T1 WHERE d1 = 'late'");

    // A write that fails half-way.
    test::nameBox(*t.w, 1)->setText("B");
    // The trigger aborts the insert of seat 320, part-way through the third grade, after earlier
    // rows of the new seating have gone in. The checks show none of it remains, including the new
    // name B, and the old 95 rows stand.
    t.home.exec("Schedual.db", "CREATE TRIGGER boom BEFORE INSERT ON Com WHEN NEW.ComNum = '320' "
                               "BEGIN SELECT RAISE(ABORT, 'boom'); END");
    test::distributeButton(*t.w)->click();
    EXPECT_EQ(t.lastBox().style, 1);
    EXPECT_EQ(scalar("Schedual", "SELECT COUNT(*) FROM Com WHERE Com = 'B'"), 0);
    EXPECT_EQ(scalar("Schedual", "SELECT COUNT(*) FROM Com"), 95);
}

TEST(CommitteeWindowSave, ThePanelAsksOnlyAfterAnEditAndEnterKeepsTheEdits) {
    Window t;
    seedGrades(t.home);
    t.open();
    t.reset();
    CommitteeWindow& w = *t.w;
    auto& dialogs = t.scope.dialogs();
    // Reads the second grade's stored shares across the committees, so what was saved can be told
    // apart from what is only on screen.
    const auto storedC2 = [] {
        data::Connection c(data::Database::Schedule);
        return c.scalar("SELECT group_concat(C2, ',') FROM List").toString();
    };

    // The reset stored what it shows: the panel closes without a question.
    const std::size_t boxes = dialogs.shown.size();
    w.onEditorSaveClicked();
    EXPECT_TRUE(test::editorPanel(w)->isHidden());
    EXPECT_EQ(dialogs.shown.size(), boxes);

    w.onOpenEditorClicked();
    // Moves one second-grade seat from row 3 to row 0, so the shares 7,7,7,9 become 8,7,7,8.
    w.onSeatHovered(2, 3);
    w.onSeatDropped(2, 0);
    const QStringList moved{"8", "7", "7", "8"};
    // Closing the question box without an answer keeps the panel and the edit.
    dialogs.answer(test::ScriptedDialogs::kClose);
    w.onEditorSaveClicked();
    EXPECT_EQ(t.lastBox().mode, 5);
    EXPECT_FALSE(test::editorPanel(w)->isHidden()); // no answer: the panel and its edits stay

    // Enter answers No: the panel hides with the edits on screen, unsaved.
    dialogs.custom = [](QDialog& box) {
        // The handler sends Return to the box itself, which this test shows acts as No.
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QCoreApplication::sendEvent(&box, &enter);
        return true;
    };
    w.onEditorSaveClicked();
    dialogs.custom = nullptr;
    EXPECT_TRUE(test::editorPanel(w)->isHidden());
    EXPECT_EQ(t.seats(2).mid(0, 4), moved);
    // Row 0's screen state now differs from what is stored, where C2 still reads 7,7,7,9, so its
    // save icon shows.
    EXPECT_FALSE(test::saveIcon(w, 0)->isHidden());
    EXPECT_EQ(storedC2(), "7,7,7,9");

    // Yes writes every row and confirms with a second box. It then hides the panel and clears the
    // save icons.
    w.onOpenEditorClicked();
    dialogs.answer(kYes);
    w.onEditorSaveClicked();
    EXPECT_EQ(storedC2(), "8,7,7,8");
    EXPECT_EQ(t.lastBox().mode, 4);
    EXPECT_EQ(t.lastBox().text, QStringLiteral("تم التحديث"));
    EXPECT_TRUE(test::editorPanel(w)->isHidden());
    EXPECT_TRUE(test::saveIcon(w, 0)->isHidden());
}

TEST(CommitteeWindowSave, TheRowIconStoresItsOwnRow) {
    Window t;
    seedGrades(t.home);
    t.open();
    t.reset();
    // Typing a name marks its row; typing it back as stored unmarks it.
    test::nameBox(*t.w, 1)->setText("قاعة 2");
    test::nameBox(*t.w, 2)->setText("x");
    EXPECT_FALSE(test::saveIcon(*t.w, 2)->isHidden());
    test::nameBox(*t.w, 2)->setText(QStringLiteral("اللجنة [3]"));
    EXPECT_TRUE(test::saveIcon(*t.w, 2)->isHidden());
    test::nameBox(*t.w, 2)->setText("قاعة 3");
    EXPECT_FALSE(test::saveIcon(*t.w, 1)->isHidden());
    // Saving row 1 writes only its own name. Row 2 keeps its unsaved edit and its icon, and List
    // still holds its default name.
    t.w->onRowSaveClicked(1);
    EXPECT_EQ(t.lastBox().mode, 4);
    EXPECT_TRUE(test::saveIcon(*t.w, 1)->isHidden());
    EXPECT_FALSE(test::saveIcon(*t.w, 2)->isHidden());
    data::Connection c(data::Database::Schedule);
    EXPECT_EQ(c.scalar("SELECT Name FROM List WHERE ID = 2").toString(), "قاعة 2");
    EXPECT_EQ(c.scalar("SELECT Name FROM List WHERE ID = 3").toString(),
              QStringLiteral("اللجنة [3]"));
}

TEST(CommitteeWindowEdits, CapacityDeskRowsAndTheRemainingSeats) {
    Window t;
    seedGrades(t.home);
    t.open();
    t.reset();
    CommitteeWindow& w = *t.w;
    // Typing 35 gives this row 3 desk rows. Remaining is the student count minus every capacity:
    // 83 - (35 + 30×3) = -42.
    test::capacityBox(w, 0)->setText("35");
    EXPECT_EQ(test::deskRowBox(w, 0)->text(), "3");
    EXPECT_EQ(test::remainingLabel(w)->text(), QString::number(83 - 35 - 90));
    // Text that is not a whole number is replaced by 0, and the desk rows follow it to 0.
    test::capacityBox(w, 0)->setText("عشرة");
    EXPECT_EQ(test::capacityBox(w, 0)->text(), "0");
    EXPECT_EQ(test::deskRowBox(w, 0)->text(), "0");
    // Neither emptying the desk rows box nor changing the default capacity gives this row desk
    // rows again.
    test::deskRowBox(w, 0)->setText("");
    test::defaultCapacityBox(w)->setText("25");
    EXPECT_EQ(test::deskRowBox(w, 0)->text(), "0");
}

TEST(CommitteeWindowMoves, OneSeatMovesWithinItsGradeOnly) {
    Window t;
    seedGrades(t.home);
    t.open();
    t.reset();
    CommitteeWindow& w = *t.w;
    // The save icons are hidden by hand, so only the moves below can bring them back.
    for (int i = 0; i < 4; ++i)
        test::saveIcon(w, i)->hide();
    // One first-grade seat goes from row 3 to row 0. The shares 6,6,6,7 become 7,6,6,6 and the
    // totals go from 20 and 23 to 21 and 22, leaving both rows unlike what is stored.
    w.onSeatHovered(1, 3);
    w.onSeatDropped(1, 0);
    EXPECT_EQ(t.seats(1).mid(0, 4), (QStringList{"7", "6", "6", "6"}));
    EXPECT_EQ(test::seatTotalLabel(w, 0)->text(), "21");
    EXPECT_EQ(test::seatTotalLabel(w, 3)->text(), "22");
    EXPECT_FALSE(test::saveIcon(w, 0)->isHidden());
    EXPECT_FALSE(test::saveIcon(w, 3)->isHidden());
    EXPECT_TRUE(test::saveIcon(w, 1)->isHidden());
    EXPECT_EQ(test::seatLabel(w, 1, 0)->frameShape(), QFrame::Box);

    // The source hovered is grade 2 but the drop lands on a grade 1 label, so nothing moves.
    w.onSeatHovered(2, 1);
    w.onSeatDropped(1, 2); // another grade's label: nothing
    EXPECT_EQ(t.seats(1).mid(0, 4), (QStringList{"7", "6", "6", "6"}));
    EXPECT_TRUE(test::saveIcon(w, 2)->isHidden());

    // A source label showing 0 has no seat to give.
    test::seatLabel(w, 3, 1)->setText("0");
    w.onSeatHovered(3, 1);
    w.onSeatDropped(3, 2); // an empty source: nothing
    EXPECT_EQ(test::seatLabel(w, 3, 2)->text(), "7");
    EXPECT_TRUE(test::saveIcon(w, 2)->isHidden());
}

TEST(CommitteeWindowWindow, TheScrollButtonsCoverNoRowControlAtAnyPosition) {
    Window t;
    seedGrades(t.home);
    storeCommittees(t.home, 35);
    t.open();
    CommitteeWindow& w = *t.w;
    w.show();
    ASSERT_FALSE(test::scrollStrip(w)->isHidden());
    // Rows pass under the title strip as they scroll; below it every part of
    // a row's control on view takes its own clicks.
    const int stripBottom = test::titleStrip(w)->geometry().bottom();
    // The panel's rectangle in window coordinates is clipped to the window, so only what can be
    // seen is probed. Rows may slide under the title strip while scrolling, so only points below
    // stripBottom count.
    const QRect panel =
        QRect(test::editorPanel(w)->mapTo(&w, QPoint()), test::editorPanel(w)->size()) & w.rect();
    int covered = 0;
    // Scrolls one step at a time until the last row's name box reaches the strip. At every
    // position each visible control of every row is probed.
    for (int step = 0; test::nameBox(w, w.rowCount() - 1)->mapTo(&w, QPoint()).y() > stripBottom;
         ++step) {
        for (int r = 0; r < w.rowCount(); ++r) {
            for (QWidget* c : std::initializer_list<QWidget*>{
                     test::previewIcon(w, r), test::nameBox(w, r), test::seatLabel(w, 1, r),
                     test::seatLabel(w, 2, r), test::seatLabel(w, 3, r), test::seatTotalLabel(w, r),
                     test::saveIcon(w, r), test::sheetIcon(w, r), test::labelsIcon(w, r)}) {
                // A control's visible part is its rectangle clipped to the panel and cut below the
                // strip. Parts under 5 pixels are skipped, and the 2-pixel inset keeps the probes
                // off shared edges.
                QRect onView = QRect(c->mapTo(&w, QPoint()), c->size()) & panel;
                onView.setTop(std::max(onView.top(), stripBottom + 1));
                if (c->isHidden() || onView.height() < 5 || onView.width() < 5)
                    continue;
                const QRect inner = onView.adjusted(2, 2, -2, -2);
                for (const QPoint p : {inner.center(), inner.topLeft(), inner.topRight(),
                                       inner.bottomLeft(), inner.bottomRight()}) {
                    QWidget* hit = w.childAt(p);
                    // A probe passes if childAt lands on the control or one of its children.
                    // Anything else, such as a scroll button, counts as covering it.
                    if (hit != c && !c->isAncestorOf(hit)) {
                        ++covered;
                        ADD_FAILURE()
                            << "step " << step << ": " << c->objectName().toStdString() << " under "
                            << (hit ? hit->objectName().toStdString() : "nothing");
                    }
                }
            }
        }
        // Stops at the first position with a covered control rather than failing again at every
        // later step.
        if (covered > 0)
            break;
        w.onScrollDownClicked();
    }
}

TEST(CommitteeWindowWindow, ScrollingReturnsToRest) {
    Window t;
    seedGrades(t.home);
    t.open();
    CommitteeWindow& w = *t.w;
    // At rest the top is 30, and scrolling up from there does nothing. Each step down moves the
    // top by 500.
    const double height = w.editorHeight();
    w.onScrollUpClicked();
    EXPECT_EQ(w.editorTop(), 30);
    for (int i = 0; i < 3; ++i)
        w.onScrollDownClicked();
    EXPECT_EQ(w.editorTop(), 30 - 1500);
    for (int i = 0; i < 3; ++i)
        w.onScrollUpClicked();
    EXPECT_EQ(w.editorTop(), 30);
    // The 1500 added to the height by three steps down stays after the panel returns to rest.
    EXPECT_EQ(w.editorHeight(), height + 1500);
}

TEST(CommitteeWindowWindow, TabScrollsAFarRowIntoViewAndBackTabItsFirstRow) {
    Window t;
    seedGrades(t.home);
    storeCommittees(t.home, 30);
    t.open();
    CommitteeWindow& w = *t.w;
    w.show();
    w.activateWindow();
    QCoreApplication::processEvents();
    // Keyboard focus needs an active window, so without one the test is skipped rather than
    // failed.
    if (QApplication::activeWindow() != &w)
        GTEST_SKIP() << "the platform activates no window";
    // A box counts as shown when it lies below the panel parent's top plus 435 twips and ends
    // within that parent.
    const auto shown = [&w](const QWidget* box) {
        const QRect place(box->mapTo(&w, QPoint(0, 0)), box->size());
        return place.top() > test::editorPanel(w)->parentWidget()->y() + platform::twips(435) &&
               place.bottom() <= test::editorPanel(w)->parentWidget()->geometry().bottom();
    };
    QLineEdit* far = test::nameBox(w, 29);
    ASSERT_FALSE(shown(far));
    test::nameBox(w, 28)->setFocus();
    // Whatever lies between the two boxes in the Tab order, Tab reaches the far one.
    for (int i = 0; i < 20 && w.focusWidget() != far; ++i)
        test::key(&w, Qt::Key_Tab);
    ASSERT_EQ(w.focusWidget(), far);
    EXPECT_TRUE(shown(far));
    // A top below 30 means the panel scrolled to bring row 29 into view. Shift+Tab back to row 0
    // must then scroll it up again.
    const double scrolled = w.editorTop();
    EXPECT_LT(scrolled, 30);
    QLineEdit* first = test::nameBox(w, 0);
    test::nameBox(w, 1)->setFocus();
    for (int i = 0; i < 20 && w.focusWidget() != first; ++i)
        test::key(&w, Qt::Key_Tab, Qt::ShiftModifier);
    ASSERT_EQ(w.focusWidget(), first);
    EXPECT_TRUE(shown(first));
    EXPECT_GT(w.editorTop(), scrolled);
}

TEST(CommitteeWindowSheets, PreviewsTheCommitteesSheetAndLabels) {
    Window t;
    Previews previews;
    t.distribute();
    t.w->onSheetClicked(1);
    t.w->onLabelsClicked(1);
    ASSERT_EQ(previews.shown().size(), 2u);
    const report::LaidOutReport& sheet = previews.shown()[0];
    EXPECT_EQ(sheet.layoutName, "ComNewP");
    EXPECT_EQ(test::drawnTexts(sheet, "Class").value(0), QStringLiteral("اللجنة [2]"));
    EXPECT_EQ(t.w->SheetRowCount, 23); // 6 + 7 + 7 students and three headers
    EXPECT_TRUE(test::drawnTexts(sheet, "TextSeat").contains("107"));
    const report::LaidOutReport& labels = previews.shown()[1];
    EXPECT_EQ(labels.layoutName, "LabelPNew");
    // Each is named for its committee, so another committee's file is not proposed.
    EXPECT_EQ(report::jobTitle(sheet), QStringLiteral("كشف التوقيع - اللجنة [2]"));
    EXPECT_EQ(report::jobTitle(labels), QStringLiteral("الملصقات - اللجنة [2]"));
    EXPECT_EQ(test::drawnTexts(labels, "TextSeat1").size(), 10);
}

TEST(CommitteeWindowSheets, AfterAnImportTheWindowSaysSoAndAsksBeforePrinting) {
    Window t;
    Previews previews;
    t.distribute();
    EXPECT_TRUE(test::seatingNote(*t.w)->isHidden());

    // A new workbook in the middle of the exams: two students have left the
    // fourth grade and three have come.
    std::vector<students::ImportedStudent> workbook;
    {
        data::Connection c(data::Database::Students);
        const data::RecordSet rs = c.query(QStringLiteral(
            "SELECT * FROM T1 WHERE d4 = '1' AND d1 NOT IN ('رابع 1 1', 'رابع 1 2') ORDER BY id"));
        for (int r = 0; r < rs.recordCount(); ++r) {
            const auto d = [&](int i) { return rs.text(r, QString("d%1").arg(i)); };
            workbook.push_back({d(0), d(1), d(2), d(3), d(4), d(5), d(6), d(7), d(8)});
        }
    }
    for (int i = 26; i <= 28; ++i)
        workbook.push_back({QString::number(i), QString("new %1").arg(i), "0", QString::number(i),
                            "1", QStringLiteral("الابتدائي"), QStringLiteral("رابع"), "1", "0"});
    // This replaces the students and classes as an import does. Com keeps the old seating, and the
    // window notices the difference when it opens.
    students::replaceStudentsAndClasses(workbook);
    // The snapshot is taken after the import, so the later comparison shows that printing alone
    // wrote nothing.
    const QString seating = committeeTables();

    t.open();
    EXPECT_FALSE(test::seatingNote(*t.w)->isHidden());
    // The drift text is filled with 2 students gone and 3 come.
    EXPECT_EQ(test::seatingNote(*t.w)->text(), committees::texts::kSeatingDrift.arg(2).arg(3));

    // Enter answers Cancel: nothing is shown.
    auto& dialogs = t.scope.dialogs();
    // Counts only boxes of the mode the print question uses, so repeated questions are told apart
    // from other messages.
    const auto questions = [&dialogs] {
        return std::count_if(dialogs.shown.begin(), dialogs.shown.end(),
                             [](const test::ShownBox& b) { return b.mode == 3; });
    };
    // kEnter presses Return on the question, which cancels it, so no preview is recorded.
    dialogs.answer(test::ScriptedDialogs::kEnter);
    t.w->onSheetClicked(1);
    ASSERT_EQ(questions(), 1);
    EXPECT_EQ(t.lastBox().mode, 3);
    EXPECT_TRUE(t.lastBox().text.contains(QStringLiteral("هل تريد الطباعة")));
    EXPECT_TRUE(previews.shown().empty());
    // A cancelled question stands; after one yes the labels and sheets of
    // this opening show the seating as it is without asking again.
    dialogs.answer(kYes);
    t.w->onLabelsClicked(1);
    t.w->onSheetClicked(1);
    EXPECT_EQ(questions(), 2);
    EXPECT_EQ(previews.shown().size(), 2u);

    // Opened again, it asks again.
    t.open();
    dialogs.answer(kYes);
    t.w->onSheetClicked(0);
    t.w->onSheetClicked(0);
    EXPECT_EQ(questions(), 3);
    EXPECT_EQ(previews.shown().size(), 4u);
    // Row 0's sheet is committee 1's, whose seats start at 101.
    EXPECT_TRUE(test::drawnTexts(previews.shown()[2], "TextSeat").contains("101"));
    // No print changed a seat.
    EXPECT_EQ(committeeTables(), seating);

    // Shared and distributed anew, the seating matches the students again.
    t.reset();
    test::distributeButton(*t.w)->click();
    EXPECT_TRUE(test::seatingNote(*t.w)->isHidden());
    t.w->onLabelsClicked(0);
    EXPECT_EQ(previews.shown().size(), 5u);
    EXPECT_EQ(questions(), 3);
}

TEST(CommitteeWindowSheets, ACommitteeNamedAfterTheDistributionIsNamedBeforeItsEmptySheet) {
    Window t;
    Previews previews;
    t.distribute();
    auto& dialogs = t.scope.dialogs();
    const auto questions = [&dialogs] {
        return std::count_if(dialogs.shown.begin(), dialogs.shown.end(),
                             [](const test::ShownBox& b) { return b.mode == 3; });
    };
    // Freshly distributed: nothing to tell, nothing asked.
    EXPECT_TRUE(test::seatingNote(*t.w)->isHidden());
    t.w->onSheetClicked(1);
    EXPECT_EQ(questions(), 0);
    ASSERT_EQ(previews.shown().size(), 1u);

    // Renamed and saved; the window closed and opened again.
    test::nameBox(*t.w, 1)->setText(QStringLiteral("لجنة العلوم"));
    // Saving the new name leaves Com alone: committee 2's 23 rows, 6 + 7 + 7 students and three
    // headers, stay under the old name. The note then names the renamed committee.
    t.w->onRowSaveClicked(1);
    // Its seats stay under the name they were given.
    EXPECT_EQ(scalar("Schedual", "SELECT COUNT(*) FROM Com WHERE Com = 'اللجنة [2]'"), 23);
    EXPECT_FALSE(test::seatingNote(*t.w)->isHidden());
    EXPECT_TRUE(test::seatingNote(*t.w)->text().contains(QStringLiteral("لجنة العلوم")));
    t.open();
    EXPECT_FALSE(test::seatingNote(*t.w)->isHidden());
    EXPECT_TRUE(test::seatingNote(*t.w)->text().contains(QStringLiteral("لجنة العلوم")));
    // This note is not the drift message, because the drift text before its first ':' is absent.
    EXPECT_FALSE(test::seatingNote(*t.w)->text().contains(
        committees::texts::kSeatingDrift.section(QLatin1Char(':'), 0, 0)));

    // Its sheet asks first, naming it; Enter cancels. The others print as before.
    dialogs.answer(test::ScriptedDialogs::kEnter);
    // Only the renamed committee's print asks first; row 2's sheet prints straight away.
    t.w->onLabelsClicked(1);
    ASSERT_EQ(questions(), 1);
    EXPECT_TRUE(t.lastBox().text.contains(QStringLiteral("لجنة العلوم")));
    EXPECT_TRUE(t.lastBox().text.contains(QStringLiteral("هل تريد الطباعة")));
    EXPECT_EQ(previews.shown().size(), 1u);
    t.w->onSheetClicked(2);
    EXPECT_EQ(questions(), 1);
    EXPECT_EQ(previews.shown().size(), 2u);
    dialogs.answer(kYes);
    t.w->onSheetClicked(1);
    t.w->onLabelsClicked(1);
    EXPECT_EQ(questions(), 2);
    ASSERT_EQ(previews.shown().size(), 4u);
    // With Yes its sheet prints, but with no seats, because Com holds them under the old name.
    EXPECT_TRUE(test::drawnTexts(previews.shown()[2], "TextSeat").isEmpty());

    // Distributed again, it holds its students under its new name.
    test::distributeButton(*t.w)->click();
    EXPECT_TRUE(test::seatingNote(*t.w)->isHidden());
    t.w->onSheetClicked(1);
    EXPECT_EQ(questions(), 2);
    ASSERT_EQ(previews.shown().size(), 5u);
    // Seat 107 is back on its sheet, now under the new name.
    EXPECT_TRUE(test::drawnTexts(previews.shown()[4], "TextSeat").contains("107"));

    // Renamed in its box and not saved: its sheet would be looked up by the
    // name shown and print empty, so it asks first, naming it.
    test::nameBox(*t.w, 2)->setText(QStringLiteral("لجنة الرياضيات"));
    dialogs.answer(test::ScriptedDialogs::kEnter);
    t.w->onSheetClicked(2);
    ASSERT_EQ(questions(), 3);
    EXPECT_TRUE(t.lastBox().text.contains(QStringLiteral("لجنة الرياضيات")));
    EXPECT_EQ(previews.shown().size(), 5u);
}

TEST(CommitteeWindowRows, TheEntryRowBecomesACommitteeWhenStored) {
    Window t;
    seedGrades(t.home);
    t.home.exec("Schedual.db", "INSERT INTO List VALUES (1, 'A', '3', '30', 10, 12, NULL)");
    t.open();
    CommitteeWindow& w = *t.w;
    w.onAddCommitteeClicked(); // an empty entry row stores nothing
    EXPECT_EQ(w.rowCount(), 2);
    // No box is recorded in systemShown for an empty entry row.
    EXPECT_TRUE(t.scope.systemShown.empty());
    test::nameBox(w, 1)->setText("B");
    // With both a name and a capacity, adding stores the row as ID 2 with no shares (C1 NULL). A
    // new empty entry row follows it.
    test::capacityBox(w, 1)->setText("20");
    w.onAddCommitteeClicked();
    ASSERT_EQ(t.scope.systemShown.size(), 1u);
    EXPECT_EQ(t.scope.systemShown[0].text, QStringLiteral("تمت الإضافة"));
    ASSERT_EQ(w.rowCount(), 3);
    EXPECT_TRUE(test::saveIcon(w, 1)->isHidden());
    // The stored row now shows its seat labels, and the new entry row hides them.
    EXPECT_FALSE(test::seatLabel(w, 1, 1)->isHidden());
    EXPECT_TRUE(test::seatLabel(w, 1, 2)->isHidden());
    data::Connection c(data::Database::Schedule);
    EXPECT_EQ(c.scalar("SELECT Name FROM List WHERE ID = 2").toString(), "B");
    EXPECT_EQ(c.scalar("SELECT Col FROM List WHERE ID = 2").toString(), "2");
    EXPECT_TRUE(c.scalar("SELECT C1 FROM List WHERE ID = 2").isNull());
}

TEST(CommitteeWindowMoves, ThePointerOverASeatLabelNamesTheSource) {
    Window t;
    seedGrades(t.home);
    t.open();
    t.reset();
    CommitteeWindow& w = *t.w;
    // A bare mouse move over a seat label, with no button pressed, records the source row and
    // grade.
    QMouseEvent move(QEvent::MouseMove, QPointF(2, 2), QPointF(2, 2), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QCoreApplication::sendEvent(test::seatLabel(w, 2, 3), &move);
    EXPECT_EQ(w.CurRow, 3);
    EXPECT_EQ(w.DragGrade, 2);
    // The drop moves a second-grade seat from row 3 to row 1, so 7,7,7,9 becomes 7,8,7,8.
    w.onSeatDropped(2, 1);
    EXPECT_EQ(t.seats(2).mid(0, 4), (QStringList{"7", "8", "7", "8"}));
    EXPECT_TRUE(test::seatLabel(w, 2, 1)->acceptDrops());
}

TEST(CommitteeWindowLoad, AMissingCommitteeTableIsReportedNotFatal) {
    Window t;
    seedGrades(t.home);
    // Without List the load reports an error instead of failing, and only the entry row is shown.
    t.home.exec("Schedual.db", "DROP TABLE List");
    t.open();
    EXPECT_FALSE(t.w->loadError().isEmpty());
    EXPECT_EQ(t.w->rowCount(), 1);
    // The reset makes the tables again.
    t.reset();
    EXPECT_EQ(scalar("Schedual", "SELECT COUNT(*) FROM List"), 4);
}

TEST(CommitteeWindowDistribution, DeleteAllOnlyClearsTheBatchFlagWhileItIsSet) {
    Window t;
    seedGrades(t.home);
    t.home.exec("Schedual.db", "INSERT INTO Com (Com, Name) VALUES ('A', 'x')");
    t.open();
    // While BatchMode is -1, clearing only sets it back to 0 and leaves Com alone. The second
    // call, made outside batch mode, deletes the Com rows.
    t.w->BatchMode = -1;
    t.w->onClearSeatingClicked();
    EXPECT_EQ(t.w->BatchMode, 0);
    EXPECT_EQ(scalar("Schedual", "SELECT COUNT(*) FROM Com"), 1);
    t.w->onClearSeatingClicked();
    EXPECT_EQ(scalar("Schedual", "SELECT COUNT(*) FROM Com"), 0);
}

TEST(CommitteeWindowLoad, PickingAGradeRecountsOutsideBatchMode) {
    Window t;
    seedGrades(t.home);
    t.open();
    CommitteeWindow& w = *t.w;
    test::gradePicker(w)->setCurrentIndex(1);
    // With BatchMode at -1 the pick is not recounted.
    w.BatchMode = -1;
    w.onGradeChosen();
    EXPECT_EQ(test::studentCountBox(w)->text(), "25"); // the opening's count of the first grade
    // Outside batch mode, choosing the second grade shows its 30. No committee capacity is
    // subtracted, so the remaining label also reads 30.
    w.BatchMode = 0;
    test::gradePicker(w)->setCurrentIndex(1);
    w.onGradeChosen();
    EXPECT_EQ(test::studentCountBox(w)->text(), "30");
    EXPECT_EQ(test::remainingLabel(w)->text(), "30");
}

TEST(CommitteeWindowCapacity, ABadSizeBoxIsRefusedNamingItAndNothingIsCreated) {
    Window t;
    seedGrades(t.home);
    // Committee A and one Com row make a state to compare, and every refused value must leave both
    // tables exactly as they were.
    t.home.exec("Schedual.db", "INSERT INTO List VALUES (1, 'A', '3', '30', 10, 12, NULL);"
                               "INSERT INTO Com (Com, Name) VALUES ('A', 'x')");
    t.open();
    const QString before = committeeTables();
    // Values at or below zero, tiny fractions, words, an empty box and values over 200 are each
    // refused with an error box. The stored rows and the row on screen stay as they were.
    for (const QString bad :
         {"0", "-3", "0.00001", "1e-300", "0.1", "abc", "", "1e9", "201", "999999"}) {
        test::defaultCapacityBox(*t.w)->setText(bad);
        // Each refusal must take under a second, including the tiny fractions.
        QElapsedTimer clock;
        clock.start();
        t.reset();
        EXPECT_LT(clock.elapsed(), 1000) << bad.toStdString();
        EXPECT_TRUE(t.lastBox().text.contains(QStringLiteral("الاستيعاب العام")))
            << bad.toStdString();
        EXPECT_EQ(t.lastBox().style, 1);
        EXPECT_EQ(t.w->rowCount(), 2);
        EXPECT_EQ(test::nameBox(*t.w, 0)->text(), "A");
        EXPECT_EQ(committeeTables(), before);
    }
    // Arabic-Indic digits are a number; the committees get it in 0-9.
    test::defaultCapacityBox(*t.w)->setText(QStringLiteral("٣٠"));
    t.reset();
    ASSERT_EQ(t.w->rowCount(), 5);
    // The Arabic-Indic digits are stored and shown as 30, giving the same four committees as a
    // typed 30.
    EXPECT_EQ(test::capacityBox(*t.w, 3)->text(), "30");
    EXPECT_EQ(scalar("Schedual", "SELECT COUNT(*) FROM List WHERE Num = '30'"), 4);
}

TEST(CommitteeWindowCapacity, ARowCapacityThatIsNoWholeNumberBecomesZero) {
    Window t;
    seedGrades(t.home);
    t.open();
    t.reset();
    CommitteeWindow& w = *t.w;
    // Fractions, exponents, negatives and words each become 0, and the desk rows follow them.
    for (const QString bad : {"1.5", "1e3", "-3", "abc"}) {
        test::capacityBox(w, 0)->setText(bad);
        EXPECT_EQ(test::capacityBox(w, 0)->text(), "0") << bad.toStdString();
        EXPECT_EQ(test::deskRowBox(w, 0)->text(), "0");
    }
    // Arabic-Indic 35 becomes 35 with 3 desk rows, as a typed 35 does.
    test::capacityBox(w, 0)->setText(QStringLiteral("٣٥"));
    EXPECT_EQ(test::capacityBox(w, 0)->text(), "35");
    EXPECT_EQ(test::deskRowBox(w, 0)->text(), "3");

    // Over 200 seats is refused when the row is saved, whichever way it is
    // saved, and nothing is stored; the typed capacity stays to be corrected.
    const QString before = committeeTables();
    const int rows = w.rowCount();
    // Each way of saving is tried while row 0 holds 500. Each must raise one error box mentioning
    // 200, leave both tables and the row count unchanged, and keep the panel open.
    const std::vector<std::pair<const char*, std::function<void()>>> saves{
        {"its icon", [&] { w.onRowSaveClicked(0); }},
        {"the save-all",
         [&] {
             t.scope.dialogs().answer(kYes);
             w.onEditorSaveClicked();
         }},
        {"a new committee",
         [&] {
             test::nameBox(w, rows - 1)->setText("B");
             test::capacityBox(w, rows - 1)->setText("500");
             w.onAddCommitteeClicked();
         }},
    };
    test::capacityBox(w, 0)->setText("500");
    for (const auto& [way, save] : saves) {
        SCOPED_TRACE(way);
        save();
        EXPECT_TRUE(t.lastBox().text.contains(QStringLiteral("استيعاب اللجنة")));
        EXPECT_TRUE(t.lastBox().text.contains("200"));
        EXPECT_EQ(t.lastBox().style, 1);
        EXPECT_EQ(committeeTables(), before);
        EXPECT_EQ(w.rowCount(), rows);
        EXPECT_EQ(test::capacityBox(w, 0)->text(), "500");
        EXPECT_FALSE(test::editorPanel(w)->isHidden());
    }
    test::capacityBox(w, 0)->setText("200");
    // The entry row's 500 from the third way is cleared. The save of 200, the limit itself, is
    // then stored.
    test::capacityBox(w, rows - 1)->clear();
    w.onRowSaveClicked(0);
    // Num holds text, and scalar converts it, so '200' compares with 200.
    EXPECT_EQ(scalar("Schedual", "SELECT Num FROM List WHERE ID = 1"), 200);
}

TEST(CommitteeWindowGrades, ASixGradeSchoolIsToldWhichGradesAreNotSeated) {
    Window t;
    // The rows come from the last grade to the first, every order key "0" as
    // the import writes it; grade k has 10 + k students.
    const QStringList words{"أول", "ثاني", "ثالث", "رابع", "خامس", "سادس"};
    // The grades are inserted last first, each with order key "0", yet the checks below expect the
    // picker to list them first to sixth.
    for (int k = 6; k >= 1; --k)
        test::addStudents(t.home, words[k - 1], "1", 10 + k, "0");
    t.open();
    CommitteeWindow& w = *t.w;
    ASSERT_EQ(test::gradePicker(w)->count(), 6);
    for (int k = 0; k < 6; ++k)
        EXPECT_EQ(test::gradePicker(w)->itemText(k), words[k]);
    // gradeCountBox(w, 2) is the third grade, with 10 + 3 = 13 students.
    EXPECT_EQ(test::gradeCountBox(w, 0)->text(), "11");
    EXPECT_EQ(test::gradeCountBox(w, 2)->text(), "13");
    t.reset();
    const std::size_t before = t.scope.dialogs().shown.size();
    test::distributeButton(w)->click();
    // One message: what was done and who was left out, grade by grade.
    const auto& shown = t.scope.dialogs().shown;
    ASSERT_EQ(shown.size(), before + 1);
    const QString result = shown.back().text;
    const auto named = [&result](const QString& grade) {
        return result.contains(QStringLiteral("الصف ") + grade + QStringLiteral("،"));
    };
    // Only the first three grades are seated: 11 + 12 + 13 = 36. The fourth to sixth grades, 14 +
    // 15 + 16 = 45 students, are named with their counts in the single message.
    for (int k = 4; k <= 6; ++k) {
        EXPECT_TRUE(named(words[k - 1])) << k;
        EXPECT_TRUE(result.contains(QString::number(10 + k))) << k;
    }
    for (int k = 1; k <= 3; ++k)
        EXPECT_FALSE(named(words[k - 1])) << k;
    EXPECT_TRUE(result.startsWith(QStringLiteral("تم إنشاء اللجان بنجاح")));
    EXPECT_TRUE(result.contains(QStringLiteral("عدد الطلاب الموزعين: 36")));
    EXPECT_TRUE(result.contains(QStringLiteral("عدد الطلاب غير الموزعين: 45")));
    EXPECT_EQ(scalar("Schedual", "SELECT COUNT(*) FROM Com WHERE Class IS NOT NULL"), 36);
    data::Connection c(data::Database::Schedule);
    // Seat 101 is the first grade's first student, and 313 is the third grade's thirteenth, its
    // last.
    EXPECT_EQ(c.scalar("SELECT Name FROM Com WHERE ComNum = '101'").toString(),
              QStringLiteral("أول 1 1"));
    EXPECT_EQ(c.scalar("SELECT Name FROM Com WHERE ComNum = '313'").toString(),
              QStringLiteral("ثالث 1 13"));
}

TEST(CommitteeWindowDistribution, NothingToSeatANamelessCommitteeAndABusyDatabaseChangeNothing) {
    Window t;
    seedGrades(t.home);
    t.open();
    t.reset();
    CommitteeWindow& w = *t.w;
    test::distributeButton(w)->click();
    const QString before = committeeTables();
    ASSERT_TRUE(before.contains("|101"));

    // A name made only of spaces counts as no name, so the distribution is refused and writes
    // nothing.
    test::nameBox(w, 1)->setText("  ");
    test::distributeButton(w)->click();
    EXPECT_TRUE(t.lastBox().text.contains(QStringLiteral("اللجنة رقم 2 بلا اسم")));
    EXPECT_EQ(t.lastBox().style, 1);
    EXPECT_EQ(committeeTables(), before);
    test::nameBox(w, 1)->setText(QStringLiteral("اللجنة [2]"));

    {
        // Another program holds the database for writing.
        data::Connection other(data::Database::Schedule);
        // BEGIN IMMEDIATE takes the write lock on a second connection. The distribution must
        // report the busy database and leave the tables alone.
        other.execute("BEGIN IMMEDIATE");
        test::distributeButton(w)->click();
        EXPECT_TRUE(t.lastBox().text.contains(QStringLiteral("قاعدة البيانات مشغولة")));
        EXPECT_EQ(t.lastBox().style, 1);
        other.execute("ROLLBACK");
    }
    EXPECT_EQ(committeeTables(), before);

    // With no students at all, the distribution refuses and keeps the previous seating.
    t.home.exec("MyDatabase.db", "DELETE FROM T1");
    test::distributeButton(w)->click();
    EXPECT_TRUE(t.lastBox().text.contains(QStringLiteral("لا يوجد طلاب لتوزيعهم")));
    EXPECT_EQ(committeeTables(), before);
}

TEST(CommitteeWindowRows, ACommitteeTypedIntoTheLastRowIsStored) {
    Window t;
    seedGrades(t.home);
    t.open();
    t.reset();
    CommitteeWindow& w = *t.w;
    ASSERT_EQ(w.rowCount(), 5);
    test::nameBox(w, 4)->setText(QStringLiteral("قاعة المكتبة"));
    test::capacityBox(w, 4)->setText("20");
    // Return in the last row's capacity box stores the row like the add button does. It becomes ID
    // 5 with 0 seats in each grade, and a new entry row appears.
    emit test::capacityBox(w, 4)->returnPressed();
    ASSERT_EQ(w.rowCount(), 6);
    EXPECT_EQ(test::seatLabel(w, 1, 4)->text(), "0"); // no seats until they are moved in
    EXPECT_FALSE(test::seatLabel(w, 1, 4)->isHidden());
    data::Connection c(data::Database::Schedule);
    EXPECT_EQ(c.scalar("SELECT Name || '|' || Num || '|' || Col FROM List WHERE ID = 5").toString(),
              QStringLiteral("قاعة المكتبة|20|2"));

    // The entry row's own save icon adds it too, and Enter on an empty row
    // stores nothing.
    emit test::nameBox(w, 5)->returnPressed();
    EXPECT_EQ(w.rowCount(), 6);
    test::nameBox(w, 5)->setText("B");
    test::capacityBox(w, 5)->setText("10");
    EXPECT_FALSE(test::saveIcon(w, 5)->isHidden());
    // The entry row's own save icon adds it as ID 6 and makes another entry row.
    w.onRowSaveClicked(5);
    EXPECT_EQ(w.rowCount(), 7);
    EXPECT_EQ(c.scalar("SELECT Name FROM List WHERE ID = 6").toString(), "B");
    EXPECT_EQ(scalar("Schedual", "SELECT COUNT(*) FROM List"), 6);
}

TEST(CommitteeWindowClose, OnlyTheUsersEditsAreAskedAboutAndNoReopensAsStored) {
    Window t;
    seedGrades(t.home);
    t.open();
    t.reset();
    auto& dialogs = t.scope.dialogs();
    // Builds one string per committee, leaving out the entry row, from its name, capacity and
    // three seat labels.
    const auto rows = [&t] {
        QStringList out;
        for (int i = 0; i + 1 < t.w->rowCount(); ++i)
            out << test::nameBox(*t.w, i)->text() + "|" + test::capacityBox(*t.w, i)->text() + "|" +
                       test::seatLabel(*t.w, 1, i)->text() + "|" +
                       test::seatLabel(*t.w, 2, i)->text() + "|" +
                       test::seatLabel(*t.w, 3, i)->text();
        return out;
    };
    // Each committee's shares against the seats Com holds for it.
    const auto seatsInCom = [&t] {
        data::Connection c(data::Database::Schedule);
        QStringList out;
        for (int i = 0; i + 1 < t.w->rowCount(); ++i) {
            QStringList grades;
            // Counts the seated students (Class not NULL) under the committee's current name whose
            // seat number starts with grade g.
            for (int g = 1; g <= 3; ++g)
                grades << c.scalar("SELECT COUNT(*) FROM Com WHERE Com = ? AND Class IS NOT NULL "
                                   "AND substr(ComNum, 1, 1) = ?",
                                   {test::nameBox(*t.w, i)->text(), QString::number(g)})
                              .toString();
            out << grades.join('|');
        }
        return out;
    };
    // Returns how many boxes closing the shown window raised.
    const auto closeAsking = [&] {
        const std::size_t before = dialogs.shown.size();
        t.w->show();
        t.w->close();
        return dialogs.shown.size() - before;
    };

    // A reset, and then a distribution, each closed without edits: no
    // question, and the next opening shows what was shown. The distribution
    // stores the shares it seated from, a seat moved before it included.
    const QStringList afterReset = rows();
    EXPECT_EQ(closeAsking(), 0u);
    t.open();
    EXPECT_EQ(rows(), afterReset);
    t.w->onSeatHovered(1, 3);
    t.w->onSeatDropped(1, 0);
    const QStringList distributed = rows();
    test::distributeButton(*t.w)->click();
    EXPECT_TRUE(t.lastBox().text.startsWith(kDistributed));
    EXPECT_EQ(closeAsking(), 0u);
    t.open();
    EXPECT_EQ(rows(), distributed);
    QStringList shares;
    // section('|', 2) drops the name and capacity, leaving the three seat counts to compare with
    // Com.
    for (const QString& row : rows())
        shares << row.section('|', 2);
    EXPECT_EQ(seatsInCom(), shares);

    struct Edit {
        const char* what;
        std::function<void(CommitteeWindow&)> make;
    };
    // Three kinds of edit, each made on a fresh opening: a name, a capacity and a moved seat.
    const Edit edits[] = {
        {"name",
         [](CommitteeWindow& w) { test::nameBox(w, 1)->setText(QStringLiteral("قاعة المكتبة")); }},
        {"capacity", [](CommitteeWindow& w) { test::capacityBox(w, 1)->setText("25"); }},
        {"seat",
         [](CommitteeWindow& w) {
             w.onSeatHovered(1, 3);
             w.onSeatDropped(1, 1);
         }},
    };
    for (const Edit& e : edits) {
        t.open();
        e.make(*t.w);
        const QStringList edited = rows();
        ASSERT_NE(edited, distributed) << e.what;
        // Cancel, or a box closed without an answer, keeps the window and the edit.
        for (const QString& answer : {kCancel, test::ScriptedDialogs::kClose}) {
            dialogs.answer(answer);
            EXPECT_EQ(closeAsking(), 1u) << e.what;
            EXPECT_EQ(t.lastBox().mode, 3);
            // The close question offers three buttons.
            EXPECT_EQ(t.lastBox().buttons.size(), 3);
            EXPECT_TRUE(t.w->isVisible()) << e.what;
            EXPECT_EQ(rows(), edited) << e.what;
        }
        // No closes without saving. The next opening shows the distributed rows, and Com is
        // unchanged.
        dialogs.answer(kNo);
        t.w->close();
        EXPECT_FALSE(t.w->isVisible()) << e.what;
        t.open();
        EXPECT_EQ(rows(), distributed) << e.what;
        EXPECT_EQ(seatsInCom(), shares) << e.what; // the seating stays as distributed
    }

    // Yes stores the edit.
    edits[2].make(*t.w);
    // edits[2] moved a seat on the window the loop opened last. These rows are what Yes must
    // store.
    const QStringList edited = rows();
    dialogs.answer(kYes);
    EXPECT_EQ(closeAsking(), 2u); // the question and "saved"
    EXPECT_FALSE(t.w->isVisible());
    t.open();
    EXPECT_EQ(rows(), edited);
}

TEST(CommitteeWindowShares, TheRecoveryAddsNoCommitteeWhileTheDatabaseIsBusy) {
    Window t;
    seedGrades(t.home);
    t.open();
    t.reset();
    CommitteeWindow& w = *t.w;
    const QString before = committeeTables();
    // With the summary label empty the shares cannot be worked out. With another connection
    // holding the database, the recovery must not add a committee, and only the busy message is
    // shown.
    test::gradeSummaryLabel(w)->setText({}); // the grade summary lost: the shares fail
    {
        data::Connection other(data::Database::Schedule);
        other.execute("BEGIN IMMEDIATE");
        const std::size_t boxes = t.scope.dialogs().shown.size();
        w.onShareSeatsClicked();
        EXPECT_EQ(t.scope.dialogs().shown.size(), boxes + 1); // one message, the cause
        EXPECT_TRUE(t.lastBox().text.contains(QStringLiteral("قاعدة البيانات مشغولة")));
        other.execute("ROLLBACK");
    }
    EXPECT_EQ(w.rowCount(), 5);
    EXPECT_TRUE(test::nameBox(w, 4)->text().isEmpty());
    // BatchMode is back at 0 after the failure.
    EXPECT_EQ(w.BatchMode, 0);
    EXPECT_EQ(committeeTables(), before);
}

TEST(CommitteeWindowShares, ALargeSchoolIsSpreadEvenlyAndAnOverfullRoomIsNamed) {
    Window t;
    // 1001 students in three grades: 35 committees of 30, where the last
    // would take 83 if it took every remainder.
    const QStringList grades{"رابع", "خامس", "سادس"};
    // 333 + 334 + 334 = 1001. 1001 / 30 + 0.5 = 33.87, which rounds to 34, and as in the reset
    // test that gives one committee more: 35.
    const int counts[] = {333, 334, 334};
    // Each grade is inserted in one recursive statement. d0 is i, zero-padded below 10; d1 is the
    // grade word and i; d8 is the grade's order, g + 1.
    for (int g = 0; g < 3; ++g)
        t.home.exec("MyDatabase.db",
                    QString("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
                            "WHERE i < %1) INSERT INTO T1 (d0, d1, d2, d3, d4, d5, d6, d7, d8) "
                            "SELECT CASE WHEN i < 10 THEN '0' || i ELSE i END, '%2 ' || i, '0', "
                            "'%2-' || i, '1', 'الابتدائي', '%2', '1', '%3' FROM n")
                        .arg(counts[g])
                        .arg(grades[g])
                        .arg(g + 1));
    t.open();
    t.reset();
    CommitteeWindow& w = *t.w;
    ASSERT_EQ(w.rowCount(), 36);
    int full = -1;
    for (int i = 0; i < 35; ++i) {
        for (int g = 1; g <= 3; ++g) {
            const QString seats = test::seatLabel(w, g, i)->text();
            // The shares are spread evenly: 333 / 35 and 334 / 35 are both about 9.5, so every
            // share is 9 or 10. Each room then holds 28 or 29 of its 30 seats.
            EXPECT_TRUE(seats == "9" || seats == "10") << i << " " << g;
        }
        const QString total = test::seatTotalLabel(w, i)->text();
        EXPECT_TRUE(total == "28" || total == "29") << i;
        if (total == "29")
            full = i;
    }
    test::distributeButton(w)->click();
    EXPECT_EQ(t.lastBox().text, kDistributed);
    EXPECT_EQ(scalar("Schedual", "SELECT COUNT(*) FROM Com WHERE Class IS NOT NULL"), 1001);

    // A seat moved by hand into a room holding 29 fills it: not over it. A
    // second one is, and the room is named.
    ASSERT_GE(full, 0);
    // Any room other than the full one serves as the source of both moves.
    const int source = full == 0 ? 1 : 0;
    w.onSeatHovered(1, source);
    w.onSeatDropped(1, full);
    test::distributeButton(w)->click();
    EXPECT_EQ(t.lastBox().text, kDistributed);
    w.onSeatHovered(1, source);
    w.onSeatDropped(1, full);
    test::distributeButton(w)->click();
    EXPECT_TRUE(t.lastBox().text.startsWith(kDistributed + "\r"));
    // The second move puts 31 in a room of 30, and the message names that room. The source room,
    // now under its shares, is not named.
    EXPECT_TRUE(t.lastBox().text.contains(committees::committeeName(full + 1) +
                                          QStringLiteral(": الطلاب 31 والاستيعاب 30")));
    EXPECT_FALSE(t.lastBox().text.contains(committees::committeeName(source + 1) + ":"));
}
