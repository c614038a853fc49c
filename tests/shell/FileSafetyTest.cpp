/*
 * Tests how the program keeps its files whole: the encoding of SchoolInfo.ini, the delete-all that
 * rewrites that file around deleting every student, and how the data folder is chosen, entered and
 * seeded. WriteFaultScope makes a named file fail at its write, flush or rename, so the tests can
 * check that a failure before the students are deleted changes nothing and that a failure after it
 * is reported. The DataFolder tests point HOME and the XDG folders at temporary folders, enter the
 * data folder from a folder of shipped databases, and check what is copied, asked and told.
 */
#include "data/Connection.h"
#include "data/SchemaVersion.h"
#include "platform/AppState.h"
#include "platform/ProgramExit.h"
#include "platform/ProgramFolder.h"
#include "shell/DataFolderStart.h"
#include "shell/DeleteAll.h"
#include "shell/MainForm.h"
#include "shell/SchoolInfoFile.h"
#include "shell/ShellTestSupport.h"
#include "support/AsAnotherUser.h"
#include "support/FileBytes.h"
#include "support/ScriptedDialogs.h"
#include "support/WriteFaultScope.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cerrno>
#include <cstring>
#include <gtest/gtest.h>

using namespace sijill;
using namespace sijill::shell;
using sijill::test::EnvScope;
using sijill::test::ScriptedScope;
using sijill::test::TestHome;
using sijill::test::WriteFaultScope;
using At = platform::WriteFault::At;

namespace {

// A school of three students in two classes, ready for the delete-all.
struct School {
    TestHome home;
    // LOCALAPPDATA is set for the life of each School.
    EnvScope local{"LOCALAPPDATA", QByteArray()};
    School() {
        sijill::test::finishProfile(home);
        // Three rows in T1, two with d7 '1' and one with d7 '2'.
        home.exec("MyDatabase.db", "INSERT INTO T1 (d0,d1,d5,d6,d7) VALUES "
                                   "('1','a','ابتدائي','أول','1'), ('2','b','ابتدائي','أول','1'),"
                                   "('1','c','ابتدائي','أول','2')");
        // writeSchoolInfoLines gives back nothing on success. The bytes are kept so that later
        // checks can tell the file is left exactly as it was.
        EXPECT_FALSE(writeSchoolInfoLines(schoolInfoPath(), {"old", ":أول:1"}));
        oldFile = test::fileBytes(schoolInfoPath());
    }
    // A fresh connection on each call, so the count reads what is on disk now.
    int students() const {
        return data::Connection(home.database("MyDatabase.db"))
            .scalar("SELECT count(*) FROM T1")
            .toInt();
    }
    QByteArray oldFile;
};

} // namespace

TEST(SchoolInfoText, ArabicIndicDigitsAndThePersianYehAreStoredOtherLettersAreNamed) {
    // Arabic-Indic digits, extended digits and the Persian yeh all encode without a problem, and
    // each line ends with CR LF.
    const SchoolInfoText ok = encodeSchoolInfo({"مدرسة ١٤٤٧ ۱۲ ی", ":أول:١"});
    ASSERT_TRUE(ok.problem.isEmpty()) << ok.problem.toStdString();
    EXPECT_EQ(ok.bytes, QByteArray("\xE3\xCF\xD1\xD3\xC9 1447 12 \xED\r\n:\xC3\xE6\xE1:1\r\n"));

    // A character outside the file's encoding gives no bytes, and a problem that names the
    // character, its code point and the line it belongs to.
    const SchoolInfoText school = encodeSchoolInfo({"مدرسة 中", ":أول:1"});
    EXPECT_TRUE(school.bytes.isEmpty());
    EXPECT_TRUE(school.problem.contains("中"));
    EXPECT_TRUE(school.problem.contains("U+4E2D"));
    EXPECT_TRUE(school.problem.contains("اسم المدرسة"));
    // For a class line the problem quotes the whole line.
    const SchoolInfoText cls = encodeSchoolInfo({"مدرسة", ":أول:ş"});
    EXPECT_TRUE(cls.problem.contains("ş"));
    EXPECT_TRUE(cls.problem.contains(":أول:ş"));
}

TEST(DeleteAllFile, ArabicIndicDigitsInTheSchoolNameAreWrittenAndTheStudentsGo) {
    School s;
    // No result means success. The students are gone, and the file is rewritten with the school
    // name alone, its digits stored as ASCII.
    EXPECT_EQ(deleteAllStudents("مدرسة ١٤٤٧"), std::nullopt);
    EXPECT_EQ(s.students(), 0);
    EXPECT_EQ(readSchoolInfoLines(schoolInfoPath()), QStringList{"مدرسة 1447"});
}

TEST(DeleteAllFile, ACharacterTheFileCannotHoldStopsItBeforeAnyStudentGoes) {
    School s;
    // The name is encoded before anything is deleted, so a character that does not fit stops the
    // delete-all with all three students and the old file intact.
    const std::optional<QString> failure = deleteAllStudents("مدرسة 中");
    ASSERT_TRUE(failure);
    EXPECT_TRUE(failure->contains("中"));
    EXPECT_TRUE(failure->contains("اسم المدرسة"));
    EXPECT_EQ(s.students(), 3);
    EXPECT_EQ(test::fileBytes(schoolInfoPath()), s.oldFile);
}

TEST(DeleteAllFile, AWriteThatFailsBeforeTheDeletionChangesNothing) {
    // A fresh School for each fault point, so each starts from three students and the old file.
    for (const At at : {At::Write, At::Flush}) {
        School s;
        WriteFaultScope fault(at, "SchoolInfo.ini");
        const std::optional<QString> failure = deleteAllStudents("مدرسة");
        ASSERT_TRUE(failure);
        EXPECT_TRUE(failure->startsWith("لم يُحذف شيء"));
        EXPECT_TRUE(failure->contains(QDir::toNativeSeparators(schoolInfoPath())));
        EXPECT_EQ(s.students(), 3);
        EXPECT_EQ(test::fileBytes(schoolInfoPath()), s.oldFile);
        // The failed write leaves no file with .tmp in its name in the home.
        EXPECT_FALSE(test::folderEntries(s.home.path()).join(' ').contains(".tmp"));
    }
}

TEST(DeleteAllFile, ARenameThatFailsAfterTheDeletionSaysSoThroughTheMenu) {
    School s;
    ScriptedScope scope;
    // The exit handler is replaced with one that does nothing while the form runs, and is cleared
    // only after the form's block ends.
    platform::setExitHandler([](int) {});
    {
        MainForm form;
        form.formLoad();
        // Two scripted answers, one for each box the menu item shows.
        scope.dialogs().answer("موافق");
        scope.dialogs().answer("موافق");
        // The rename fails after the students are deleted, so the second box must say that the
        // data went but the file was not updated.
        WriteFaultScope fault(At::Rename, "SchoolInfo.ini");
        form.chooseMenuItem(shell::MainMenuItem::DeleteAllClasses);
    }
    platform::setExitHandler({});
    const auto& shown = scope.dialogs().shown;
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_TRUE(shown[1].text.startsWith("تم حذف بيانات الطلاب، ولم يُحدَّث ملف قائمة الفصول"));
    EXPECT_TRUE(shown[1].text.contains(QDir::toNativeSeparators(schoolInfoPath())));
    // The report's style value is checked as 1.
    EXPECT_EQ(shown[1].style, 1);
    EXPECT_EQ(s.students(), 0);
    EXPECT_EQ(test::fileBytes(schoolInfoPath()), s.oldFile);
    EXPECT_FALSE(test::folderEntries(s.home.path()).join(' ').contains(".tmp"));
}

// The data folder is made under XDG_DATA_HOME. A new folder is filled at its first start without
// asking. Later starts never copy over the school's own data, and ask before making a database
// that is missing.
TEST(DataFolder, WithoutSijillHomeTheDataLivesInTheUsersFolderAndIsSeededOnce) {
    TestHome shipped; // the executable's folder, its empty databases beside it
    shipped.exec("MyDatabase.db", "INSERT INTO T1 (d0,d1,d6,d7) VALUES ('1','a','أول','1')");
    QTemporaryDir user, started;
    EnvScope noHome("SIJILL_HOME", QByteArray());
    EnvScope home("HOME", user.path().toUtf8());
    EnvScope dataHome("XDG_DATA_HOME", user.filePath("data").toUtf8());
    EnvScope cacheHome("XDG_CACHE_HOME", user.filePath("cache").toUtf8());
    EnvScope runtime("XDG_RUNTIME_DIR", user.filePath("run").toUtf8());
    // The runtime folder is created with owner-only permissions, as the XDG base directory
    // specification requires.
    QDir(user.path()).mkpath("run");
    QFile::setPermissions(user.filePath("run"),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // The old program wrote the class-list file where it was started.
    ASSERT_TRUE(QDir::setCurrent(started.path()));
    ASSERT_FALSE(writeSchoolInfoLines(QDir(started.path()).filePath("SchoolInfo.ini"),
                                      {"مدرسة قديمة", ":أول:1"}));

    const QString data = platform::dataFolder();
    EXPECT_TRUE(data.startsWith(user.filePath("data") + "/")) << data.toStdString();
    QStringList asked;
    // Each start enters the data folder from the shipped folder, then settles it with an answer
    // that records each question and gives `yes`; no start may tell anything.
    const auto start = [&](bool yes) {
        EXPECT_EQ(platform::enterDataFolder(shipped.path()), std::nullopt);
        EXPECT_EQ(settleDataFolder([&](const QString& question) {
                      asked << question;
                      return yes;
                  }),
                  QStringList());
    };
    start(false);
    EXPECT_TRUE(asked.isEmpty()) << "a new folder is filled unasked";
    // Entering makes the data folder the current directory; canonicalPath resolves any links
    // before comparing.
    EXPECT_EQ(QDir::currentPath(), QDir(data).canonicalPath());
    for (const char* db :
         {"MyDatabase.db", "Schedual.db", "Employee.db", "Labels.db", "Elemn_skils.db"})
        EXPECT_TRUE(QFile::exists(QDir(data).filePath(QString("Database/") + db))) << db;
    // The class-list file is brought over from the folder the program started in.
    EXPECT_EQ(readSchoolInfoLines(QDir(data).filePath("SchoolInfo.ini")),
              QStringList({"مدرسة قديمة", ":أول:1"}));

    // The school's own data is never seeded over, and the file lands beside it.
    EXPECT_EQ(deleteAllStudents("مدرسة الأمل"), std::nullopt);
    // A shipped row added now must not reach the school's database on the next start.
    shipped.exec("MyDatabase.db", "INSERT INTO T1 (d0,d1,d6,d7) VALUES ('2','b','أول','1')");
    start(false);
    EXPECT_TRUE(asked.isEmpty());
    EXPECT_EQ(data::Connection(QDir(data).filePath("Database/MyDatabase.db"))
                  .scalar("SELECT count(*) FROM T1")
                  .toInt(),
              0);
    // In a school's folder a missing database is named and made only on yes.
    const QString schedule = QDir(data).filePath("Database/Schedual.db");
    ASSERT_TRUE(QFile::remove(schedule));
    start(false);
    // Only the missing database is named, and `no` leaves it unmade.
    ASSERT_EQ(asked.size(), 1);
    EXPECT_TRUE(asked[0].contains("Schedual.db"));
    EXPECT_FALSE(asked[0].contains("MyDatabase.db"));
    EXPECT_FALSE(QFile::exists(schedule));
    start(true);
    EXPECT_EQ(asked.size(), 2);
    EXPECT_TRUE(QFile::exists(schedule));
    // On `yes` it is made, at the schema version the program expects.
    EXPECT_EQ(data::Connection(schedule).scalar("PRAGMA user_version").toInt(),
              data::schemaVersion(data::Database::Schedule));
    // A file a newer program made is named at start and left alone.
    const QString labels = QDir(data).filePath("Database/Labels.db");
    // Setting user_version to 9 makes the file count as made by a newer program.
    data::Connection(labels).execute("PRAGMA user_version = 9");
    const QByteArray newer = test::fileBytes(labels);
    const QStringList told = settleDataFolder([](const QString&) { return false; });
    ASSERT_EQ(told.size(), 1);
    EXPECT_TRUE(told[0].contains("Labels.db") && told[0].contains("إصدار أحدث"));
    EXPECT_EQ(test::fileBytes(labels), newer);
    EXPECT_EQ(readSchoolInfoLines(QDir(data).filePath("SchoolInfo.ini")),
              QStringList{"مدرسة الأمل"});
    // The file in the start folder is left as it was.
    EXPECT_EQ(readSchoolInfoLines(QDir(started.path()).filePath("SchoolInfo.ini")),
              QStringList({"مدرسة قديمة", ":أول:1"}));
}

// A missing database that cannot be made says why: a full disk in the words
// every failed write of the data folder uses, another failure in the system's.
TEST(DataFolder, AMissingDatabaseThatCannotBeMadeSaysWhy) {
    TestHome school;
    QTemporaryDir shipped;
    ASSERT_TRUE(QDir(shipped.path()).mkpath("Database"));
    // Labels.db is moved out of the school into a shipped folder, so it is missing and can be
    // copied back.
    ASSERT_TRUE(QFile::copy(school.database("Labels.db"), shipped.filePath("Database/Labels.db")));
    ASSERT_TRUE(QFile::remove(school.database("Labels.db")));
    ASSERT_EQ(platform::enterDataFolder(shipped.path()), std::nullopt);
    for (const At at : test::kFaultPoints) {
        WriteFaultScope fault(at, "Labels.db");
        const QString told = platform::copyShippedDatabase("Labels.db").value_or("none");
        EXPECT_TRUE(told.startsWith("تعذر نسخ قاعدة البيانات إلى")) << told.toStdString();
        EXPECT_TRUE(told.contains(QDir::toNativeSeparators(school.database("Labels.db"))));
        // A write or flush fault is reported as a full disk. The other fault points give the
        // system's text for EIO, as the next expectation requires.
        const bool full = at == At::Write || at == At::Flush;
        EXPECT_EQ(told.contains("لا توجد مساحة فارغة على القرص"), full) << told.toStdString();
        EXPECT_EQ(told.contains(QString::fromLocal8Bit(std::strerror(EIO))), !full);
        // A failed copy leaves neither the database nor a temporary file behind.
        EXPECT_FALSE(QFile::exists(school.database("Labels.db")));
        EXPECT_FALSE(test::folderEntries(school.path() + "/Database").join(' ').contains(".tmp"));
    }
    // Once no fault is active the copy succeeds, and the bytes match the shipped file.
    EXPECT_EQ(platform::copyShippedDatabase("Labels.db"), std::nullopt);
    EXPECT_EQ(test::fileBytes(school.database("Labels.db")),
              test::fileBytes(shipped.filePath("Database/Labels.db")));
}

TEST(DataFolder, AFolderThatCannotBeMadeIsTold) {
    QTemporaryDir user;
    QFile plain(user.filePath("data"));
    // A plain file takes the place where the data folder must go, so it cannot be made.
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly)); // a file where a folder should be
    plain.close();
    EnvScope noHome("SIJILL_HOME", QByteArray());
    EnvScope dataHome("XDG_DATA_HOME", user.filePath("data").toUtf8());
    const QString before = QDir::currentPath();
    const std::optional<QString> problem = platform::enterDataFolder(user.path());
    ASSERT_TRUE(problem);
    EXPECT_TRUE(problem->contains(QDir::toNativeSeparators(user.filePath("data"))));
    // A failed entry leaves the current directory unchanged.
    EXPECT_EQ(QDir::currentPath(), before);

    // One that is there but belongs to another user is told as such.
    QTemporaryDir other;
    EnvScope otherHome("XDG_DATA_HOME", other.path().toUtf8());
    const QString data = platform::dataFolder();
    ASSERT_TRUE(QDir().mkpath(data));
    const auto everyoneReads =
        QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther;
    // Walks from the data folder up through each parent still inside `other`, `other` included, so
    // another user can reach the folder but not write in it.
    for (QString at = data; at.startsWith(other.path()); at = QFileInfo(at).absolutePath())
        QFile::setPermissions(at, everyoneReads);
    const std::optional<QString> told = test::asAnotherUser(
        [&] { return platform::enterDataFolder(user.path()).value_or("none"); });
    // asAnotherUser gives nothing when the process cannot switch user, and the rest of the test is
    // skipped.
    if (!told)
        GTEST_SKIP() << "needs root, to start as another user";
    EXPECT_TRUE(told->startsWith("لا يملك حسابك صلاحية الكتابة في مجلد بيانات البرنامج"))
        << told->toStdString();
    EXPECT_TRUE(told->contains(QDir::toNativeSeparators(data)));
}
