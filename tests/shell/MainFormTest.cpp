/*
 * Drives the main window's start-up and class list against a scratch school folder made by
 * TestHome, with dialogs answered from a script and program exits recorded rather than taken. Each
 * test fills the SQLite files with rows, builds a MainForm and calls formLoad. It then checks the
 * class picker, the joined class counts kept in appState, the boxes shown, the files left on disk
 * and the exit code asked for. Scope objects such as ScriptedScope, ExitRecorder, EnvScope and the
 * local ClockScope are declared before the form, so they outlive it and still see what it does
 * while it is destroyed.
 */
#include "shell/MainForm.h"
#include "platform/AppState.h"
#include "platform/Clock.h"
#include "platform/ProgramExit.h"
#include "platform/ProgramFolder.h"
#include "platform/SingleInstance.h"
#include "shell/ShellTestSupport.h"
#include "support/ExitRecorder.h"
#include "support/LockFile.h"
#include "support/MainWindowParts.h"
#include "support/ScriptedDialogs.h"
#include "support/TestHome.h"
#include "support/WidgetText.h"

#include <QApplication>
#include <QComboBox>
#include <QDateTime>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QSysInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <optional>

using namespace sijill;
using namespace sijill::shell;
using sijill::test::ExitRecorder;
using sijill::test::ScriptedDialogs;
using sijill::test::ScriptedScope;
using sijill::test::TestHome;

namespace {

// Inserts n rows into T1 for one grade and class: d0 holds the numbers 1 to n, d3 the grade, class
// and index run together, d6 the grade and d7 the class. For grade أول, class 10 and n = 2 the
// rows get d0 '1' and '2' and d3 'أول100' and 'أول101', so no two rows of the document share a d3
// value.
void addStudents(const TestHome& home, const QString& grade, const QString& cls, int n) {
    for (int i = 0; i < n; ++i)
        home.exec("MyDatabase.db",
                  QStringLiteral("INSERT INTO T1 (d0,d1,d3,d4,d5,d6,d7,d8) "
                                 "VALUES ('%1','x','%2','1','الابتدائي','%3','%4','0')")
                      .arg(i + 1)
                      .arg(grade + cls + QString::number(i))
                      .arg(grade, cls));
}

} // namespace

TEST(MainForm, ClassListOrderKeysAndCounts) {
    TestHome home;
    home.exec("Schedual.db",
              "INSERT INTO grades (kind, grade, class, order_it) VALUES "
              "('ابتدائي','ثاني','1',2), ('ابتدائي','أول','2',1), ('ابتدائي','أول','1',1),"
              "('ابتدائي','أول','10',1), ('ابتدائي','سادس','1',6), ('ابتدائي','سادس','3',7),"
              "('ابتدائي','أول','',1)");
    // Three rows for أول-1, two for أول-10 and one for ثاني-1; the other four listed classes get
    // no rows from here.
    addStudents(home, "أول", "1", 3);
    addStudents(home, "أول", "10", 2); // never counted with class 1
    addStudents(home, "ثاني", "1", 1);
    home.exec("MyDatabase.db", "INSERT INTO T1 (d0,d6,d7) VALUES ('09','أول','1')"); // no stage
    // A row with '-' as its stage and a stray space before the grade and after the class.
    home.exec("MyDatabase.db", "INSERT INTO T1 (d0,d5,d6,d7) VALUES ('08','-',' أول','1 ')");
    sijill::test::finishProfile(home);

    ScriptedScope scope;
    ExitRecorder exit;
    MainForm form;
    // The load must succeed and ask for no exit before anything else is checked.
    ASSERT_TRUE(form.formLoad());
    EXPECT_FALSE(exit.code);
    // Grade as text, then order_it descending, then class as text.
    EXPECT_EQ(test::comboItems(test::classPickerOf(form)),
              QStringList({"أول-", "أول-1", "أول-10", "أول-2", "ثاني-1", "سادس-3", "سادس-1"}));
    EXPECT_EQ(test::classPickerOf(form)->currentIndex(), 0);
    // The counts follow the picker's order, each led by '|': أول- 0, أول-1 4, أول-10 2, أول-2 0,
    // ثاني-1 1, سادس-3 0, سادس-1 0. The 4 is the three added rows plus exactly one of the two odd
    // rows above.
    EXPECT_EQ(appState().ClassCounts, QStringLiteral("|0|4|2|0|1|0|0"));
    EXPECT_TRUE(scope.dialogs().shown.empty());

    // A reload shows the new classes and keeps the chosen class; when that
    // class is gone the first is chosen. The counts follow.
    test::classPickerOf(form)->setCurrentIndex(4); // ثاني-1
    // Deleting every class but '1' leaves one class per grade, so ثاني-1 moves from index 4 to
    // index 1 and must still be the chosen one after the reload.
    home.exec("Schedual.db", "DELETE FROM grades WHERE class <> '1'");
    form.commands().run(MainCommand::ReloadClassList);
    EXPECT_EQ(test::comboItems(test::classPickerOf(form)),
              QStringList({"أول-1", "ثاني-1", "سادس-1"}));
    EXPECT_EQ(test::classPickerOf(form)->currentText(), "ثاني-1");
    EXPECT_EQ(appState().ClassCounts, QStringLiteral("|4|1|0"));
    // With ثاني gone the chosen class no longer exists, so the picker falls back to its first
    // entry.
    home.exec("Schedual.db", "DELETE FROM grades WHERE grade = 'ثاني'");
    form.commands().run(MainCommand::ReloadClassList);
    EXPECT_EQ(test::classPickerOf(form)->currentText(), "أول-1");
}

// With no rows in grades nothing is listed, ClassCounts is the empty string rather than a lone
// '|', and no box is shown. The window's width, top edge and hidden print panel are checked on
// this plain start.
TEST(MainForm, EmptyClassTableGivesAnEmptyListQuietly) {
    TestHome home;
    sijill::test::finishProfile(home);
    ScriptedScope scope;
    MainForm form;
    ASSERT_TRUE(form.formLoad());
    EXPECT_EQ(test::classPickerOf(form)->count(), 0);
    EXPECT_EQ(appState().ClassCounts, QString());
    EXPECT_TRUE(scope.dialogs().shown.empty());
    EXPECT_EQ(form.width(), 1026);
    EXPECT_EQ(form.y(), 0);
    EXPECT_FALSE(test::printPanelOf(form)->isVisible());
}

// In a school's folder a missing database is named, and an empty one made
// only on Yes; Enter answers No. After No the window starts and the missing
// files are told as such.
TEST(MainForm, MissingDatabaseIsAskedAboutAndMadeOnlyOnYes) {
    for (const QString& answer :
         {QStringLiteral("لا"), ScriptedDialogs::kEnter, QStringLiteral("نعم")}) {
        SCOPED_TRACE(answer.toStdString());
        TestHome home;
        sijill::test::finishProfile(home);
        QTemporaryDir shipped; // the program's own folder, its empty databases
        QDir(shipped.path()).mkpath("Database");
        // The fake program folder gets its own copies of both databases before the school folder's
        // are removed.
        for (const char* db : {"Schedual.db", "MyDatabase.db"})
            ASSERT_TRUE(
                QFile::copy(home.database(db), shipped.filePath(QString("Database/") + db)));
        // enterDataFolder must return nullopt for the fake program folder before the test goes on.
        ASSERT_EQ(platform::enterDataFolder(shipped.path()), std::nullopt);
        QFile::remove(home.database("Schedual.db"));
        QFile::remove(home.database("MyDatabase.db"));
        ScriptedScope scope;
        // The first scripted answer goes to the question about the missing files; موافق is queued
        // for the box that may follow it.
        scope.dialogs().answer(answer);
        scope.dialogs().answer("موافق");
        MainForm form;
        ASSERT_TRUE(form.formLoad());
        EXPECT_EQ(test::classPickerOf(form)->count(), 0);
        const auto& shown = scope.dialogs().shown;
        ASSERT_GE(shown.size(), 1u);
        EXPECT_EQ(shown[0].mode, 5);
        EXPECT_TRUE(shown[0].text.contains("Schedual.db"));
        EXPECT_TRUE(shown[0].text.contains("MyDatabase.db"));
        EXPECT_FALSE(shown[0].text.contains("Labels.db"));
        const bool made = answer == QStringLiteral("نعم");
        EXPECT_EQ(QFile::exists(home.database("Schedual.db")), made);
        EXPECT_EQ(QFile::exists(home.database("MyDatabase.db")), made);
        // With Yes only the question appears; with No or Enter a second box follows and names
        // Schedual.db as not found.
        if (made) {
            EXPECT_EQ(shown.size(), 1u) << shown.back().text.toStdString();
            continue;
        }
        ASSERT_EQ(shown.size(), 2u);
        EXPECT_TRUE(shown[1].text.contains("Schedual.db"));
        EXPECT_TRUE(shown[1].text.contains(QStringLiteral("غير موجود")));
    }
}

// The copy refused for a running one touches nothing of the folder's: it
// asks about no missing file and leaves the temporary files of the running
// copy's writes; the copy that holds the lock removes those its killed
// predecessor left, and only those.
TEST(MainForm, SecondCopyIsRefusedWithTheMessageAndEnds) {
    TestHome home;
    QFile::remove(home.database("Labels.db"));
    // Leftover temporary files shaped as a dot, a program file's name, an eight-character suffix
    // and .tmp, one at the folder's top and one under Database; .notes.tmp lacks that shape and
    // must survive every start.
    const QStringList left = {".SchoolInfo.ini.0badf00d.tmp", "Database/.Schedual.db.12345678.tmp"};
    for (const QString& name : left)
        ASSERT_TRUE(test::putFile(home.path() + '/' + name, "half"));
    ASSERT_TRUE(test::putFile(home.path() + "/.notes.tmp", "a user's own"));
    // A running copy refuses the start, and so does one still making its lock,
    // told as starting; stopped before writing it, that one leaves an empty
    // lock that the next start takes over.
    for (const bool starting : {false, true}) {
        SCOPED_TRACE(starting);
        // At most one of these is set per pass. running is let go when the optional leaves scope
        // at the pass's end, while making is stopped by hand below.
        std::optional<platform::SingleInstance> running;
        std::optional<sijill::test::EmptyLock> making;
        if (starting) {
            ASSERT_TRUE(making.emplace(home.path(), true).made());
        } else {
            running.emplace(platform::programFolder());
        }
        ScriptedScope scope;
        scope.dialogs().answer("موافق");
        ExitRecorder exit;
        MainForm form;
        EXPECT_FALSE(form.formLoad());
        ASSERT_EQ(scope.dialogs().shown.size(), 1u);
        EXPECT_EQ(scope.dialogs().shown[0].text,
                  starting ? QStringLiteral("نسخة أخرى من البرنامج تبدأ العمل الآن على بيانات "
                                            "المدرسة نفسها.\rانتظر حتى تظهر نافذتها.")
                           : QStringLiteral("البرنامج يعمل"));
        EXPECT_EQ(scope.dialogs().shown[0].mode, 1);
        EXPECT_EQ(exit.code, 0);
        // The held instance still sees no other copy, so the refused form has not claimed the
        // folder for itself.
        EXPECT_FALSE(running && running->anotherIsRunning());
        for (const QString& name : left)
            EXPECT_TRUE(QFile::exists(home.path() + '/' + name)) << name.toStdString();
        if (making)
            making->stop();
    }
    // A document a killed copy was writing in Documents, old enough not to be
    // another copy's write at work; a user's own file of that look stays.
    QTemporaryDir user;
    // Both files sit in a temporary folder named by HOME and XDG_DOCUMENTS_DIR while these scopes
    // live.
    test::EnvScope userHome("HOME", user.path().toUtf8());
    test::EnvScope documents("XDG_DOCUMENTS_DIR", user.filePath("Documents").toUtf8());
    const QString kept = user.filePath("Documents/Sijill/.كشف - أول-1.pdf.0badf00d.tmp");
    const QString notOurs = user.filePath("Documents/.notes.txt.0badf00d.tmp");
    for (const QString& file : {kept, notOurs}) {
        ASSERT_TRUE(QDir().mkpath(QFileInfo(file).path()));
        QFile half(file);
        ASSERT_TRUE(half.open(QIODevice::WriteOnly));
        // Each file is created empty and its modification time set 600 seconds, ten minutes, back;
        // the ASSERTs stop the test if either step fails.
        ASSERT_TRUE(half.setFileTime(QDateTime::currentDateTime().addSecs(-600),
                                     QFileDevice::FileModificationTime));
    }
    ScriptedScope scope;
    // This start is not refused; the scripted No and OK answer the boxes it shows.
    scope.dialogs().answer("لا");
    scope.dialogs().answer("موافق");
    MainForm form;
    ASSERT_TRUE(form.formLoad());
    for (const QString& name : left)
        EXPECT_FALSE(QFile::exists(home.path() + '/' + name)) << name.toStdString();
    EXPECT_TRUE(QFile::exists(home.path() + "/.notes.tmp"));
    // The old document under Documents/Sijill is removed, while the one directly in Documents
    // stays.
    EXPECT_FALSE(QFile::exists(kept));
    EXPECT_TRUE(QFile::exists(notOurs));
}

TEST(MainForm, ALockFromAnotherComputerIsTakenOnlyOnYesOneLeftHereQuietly) {
    // Each case gives the host written in the lock, the scripted answer and whether the start
    // should go ahead. The machine's own host name needs no question; a foreign host is asked
    // about, and only Yes lets the start go on.
    struct Case {
        QString host;
        QString answer; // empty: no box expected
        bool starts;
    };
    for (const Case& c :
         {Case{QSysInfo::machineHostName(), {}, true}, Case{"office-pc", "نعم", true},
          Case{"office-pc", "لا", false}, Case{"office-pc", ScriptedDialogs::kClose, false}}) {
        SCOPED_TRACE(c.answer.toStdString());
        TestHome home;
        sijill::test::finishProfile(home);
        const QString lock = sijill::test::lockPath(home.path());
        // The lock names a process id that does not exist; its bytes are kept to tell afterwards
        // whether the start rewrote it.
        ASSERT_TRUE(sijill::test::putLock(home.path(), sijill::test::kNoSuchProcess, c.host));
        const QByteArray written = sijill::test::fileBytes(lock);
        ScriptedScope scope;
        if (!c.answer.isEmpty())
            scope.dialogs().answer(c.answer);
        ExitRecorder exit;
        {
            MainForm form;
            EXPECT_EQ(form.formLoad(), c.starts);
            const auto& shown = scope.dialogs().shown;
            if (c.answer.isEmpty()) {
                EXPECT_TRUE(shown.empty());
            } else {
                ASSERT_FALSE(shown.empty());
                EXPECT_EQ(shown[0].mode, 5);
                EXPECT_TRUE(shown[0].text.contains("office-pc"));
                EXPECT_EQ(shown.size(), 1u) << "a refusal says nothing more";
            }
            // A refusal asks for an exit; a start asks for none.
            EXPECT_EQ(exit.code.has_value(), !c.starts);
            // Starting rewrites the lock; a refusal leaves the foreign one byte for byte.
            if (c.starts)
                EXPECT_NE(sijill::test::fileBytes(lock), written);
            else
                EXPECT_EQ(sijill::test::fileBytes(lock), written);
        }
        EXPECT_EQ(QFile::exists(lock), !c.starts) << "the lock goes with the window";
    }
}

TEST(MainForm, ClosingEndsTheProgram) {
    TestHome home;
    ScriptedScope scope;
    ExitRecorder exit;
    MainForm form;
    ASSERT_TRUE(form.formLoad());
    // The close button asks for exit code 0, which ExitRecorder catches instead of ending the
    // test.
    form.onCloseClicked();
    EXPECT_EQ(exit.code, 0);
}

TEST(MainForm, StartUpKeepsTodaysHijriDateAndWeekdayOffView) {
    TestHome home;
    sijill::test::finishProfile(home);
    ScriptedScope scope;
    // Fixes Clock's today for this test and clears the override on destruction, so later tests
    // read the real date again.
    struct ClockScope {
        ClockScope(QDate d) { platform::Clock::setToday(d); }
        ~ClockScope() { platform::Clock::setToday(std::nullopt); }
    };
    // 20 September 2024 was a Friday, 17 Rabi al-Awwal 1446.
    ClockScope clock(QDate(2024, 9, 20));
    MainForm form;
    ASSERT_TRUE(form.formLoad());
    EXPECT_EQ(form.todayHijriDate(), QStringLiteral("1446/03/17"));
    EXPECT_EQ(form.todayWeekdayName(), QStringLiteral("الجمعة"));
    EXPECT_EQ(form.todayWeekdayNumber(), 7);
    // Loading leaves the form enabled.
    EXPECT_TRUE(form.isEnabled());
    // Today is kept for the other windows, not shown on this one.
    for (const QLabel* label : form.findChildren<QLabel*>())
        EXPECT_FALSE(label->text() == QStringLiteral("1446/03/17") && label->isVisibleTo(&form) &&
                     form.rect().contains(label->mapTo(&form, QPoint())));
}
