/*
 * Exercises the school-profile layer against a fresh TestHome in each test. The SchoolInfo.ini
 * helpers are checked for code-page bytes with CR LF line ends, for refusing a line the code page
 * cannot hold while the old file stays as it was, and for reading files with bare LF or
 * unterminated lines. loadSchoolProfile and saveSchoolProfile are checked against row 1 of MyInfo
 * in Schedual.db, including a missing row, an out-of-range Gender and a missing table or file.
 * deleteAllStudents is checked for emptying T1, removing the per-user copy found through
 * LOCALAPPDATA, writing the header line, and stopping at a failing step.
 */
#include "shell/SchoolProfile.h"
#include "data/Connection.h"
#include "data/DataError.h"
#include "shell/DeleteAll.h"
#include "shell/PrintHeader.h"
#include "shell/SchoolInfoFile.h"
#include "shell/SchoolStore.h"
#include "shell/ShellTestSupport.h"
#include "support/TestHome.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace sijill;
using namespace sijill::shell;
using sijill::test::EnvScope;
using sijill::test::TestHome;

namespace {

// Returns the raw bytes, or an empty array when the file cannot be opened, so comparisons before
// and after a write see exactly what changed.
QByteArray bytesOf(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Counts T1 rows through a new connection to MyDatabase.db, so it sees only what the code under
// test committed.
int studentRows(const TestHome& home) {
    return data::Connection(home.database("MyDatabase.db"))
        .scalar(QStringLiteral("SELECT count(*) FROM T1"))
        .toInt();
}

} // namespace

TEST(SchoolInfoFile, WritesCodePage1256WithCrLfAndReadsItBack) {
    QTemporaryDir dir;
    const QString path = dir.filePath("SchoolInfo.ini");
    const QStringList lines = {QStringLiteral("مدرسة 1-أ"), QStringLiteral("الابتدائي:أول:1 ")};
    // writeSchoolInfoLines gives a value that tests false on success and true on failure, so this
    // asserts that the write went through.
    ASSERT_FALSE(writeSchoolInfoLines(path, lines));
    const QByteArray bytes = bytesOf(path);
    // The first line's encoded bytes are followed by CR LF. The second line keeps its trailing
    // blank, so the file ends in a blank, CR and LF, and two lines give exactly two of each
    // line-end byte.
    EXPECT_TRUE(bytes.startsWith(QByteArray("\xE3\xCF\xD1\xD3\xC9 1-\xC3\r\n")));
    EXPECT_TRUE(bytes.endsWith(QByteArray(" \r\n")));
    EXPECT_EQ(bytes.count('\n'), 2);
    EXPECT_EQ(bytes.count('\r'), 2);
    // Reading back gives the same two lines, the trailing blank included, and no empty third line
    // after the final CR LF.
    EXPECT_EQ(readSchoolInfoLines(path), std::optional<QStringList>(lines));

    // A character the code page lacks is refused and the old file stays whole.
    EXPECT_TRUE(writeSchoolInfoLines(path, {QStringLiteral("مدرسة \U0001F600")}));
    EXPECT_EQ(bytesOf(path), bytes);

    // A missing file reads as an empty optional rather than as an empty list.
    EXPECT_FALSE(readSchoolInfoLines(dir.filePath("missing.ini")));
}

TEST(SchoolInfoFile, ReadsFilesWrittenElsewhere) {
    QTemporaryDir dir;
    const QString path = dir.filePath("SchoolInfo.ini");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Bare LF line ends and a last line without an end are read as lines too.
    f.write("\xE3\xCF\xD1\xD3\xC9\r\n:\xC3\xE6\xE1:1\n:\xC3\xE6\xE1:2");
    f.close();
    EXPECT_EQ(readSchoolInfoLines(path),
              std::optional<QStringList>(QStringList{
                  QStringLiteral("مدرسة"), QStringLiteral(":أول:1"), QStringLiteral(":أول:2")}));
    // An empty name gives the default header line; any other name, blanks included, is returned as
    // it stands.
    EXPECT_EQ(schoolInfoHeader(QString()), QStringLiteral("الإدارة:المدرسة:1433-1434"));
    EXPECT_EQ(schoolInfoHeader(QStringLiteral(" مدرسة ")), QStringLiteral(" مدرسة "));
}

TEST(SchoolProfile, LoadsSavesAndRecreatesTheRow) {
    TestHome home;
    // A fresh home holds the design profile, whose Admin still counts as unfinished.
    SchoolProfile p = loadSchoolProfile();
    EXPECT_TRUE(isUnfinished(p.Admin));
    EXPECT_EQ(p, designSchoolProfile());

    // Quotes and blanks are kept exactly as typed.
    p.Admin = QStringLiteral("إدارة 'الرياض' ");
    p.School = QStringLiteral("مدرسة \"النور\"");
    p.name_3 = QString();
    p.Gender = 2;
    saveSchoolProfile(p);
    EXPECT_EQ(loadSchoolProfile(), p);
    EXPECT_FALSE(isUnfinished(p.Admin));

    // A save that finds no row 1 writes it.
    home.exec("Schedual.db", "DELETE FROM MyInfo");
    EXPECT_EQ(loadSchoolProfile(), designSchoolProfile());
    saveSchoolProfile(p);
    EXPECT_EQ(loadSchoolProfile(), p);
    // The save inserted exactly one row with id 1 rather than updating nothing.
    EXPECT_EQ(data::Connection(home.database("Schedual.db"))
                  .scalar("SELECT count(*) FROM MyInfo WHERE id = 1")
                  .toInt(),
              1);

    // A gender other than 1 or 2 reads as no choice; a save writes 1 for it.
    home.exec("Schedual.db", "UPDATE MyInfo SET Gender = 7");
    // The stored 7 loads as 0, the no-choice value; saving that 0 then writes 1, so the next load
    // gives 1.
    EXPECT_EQ(loadSchoolProfile().Gender, 0);
    p.Gender = 0;
    saveSchoolProfile(p);
    EXPECT_EQ(loadSchoolProfile().Gender, 1);
}

TEST(SchoolProfile, AMissingTableOrFileIsAnError) {
    TestHome home;
    // With MyInfo dropped, both load and save throw DataError. After the file itself is removed,
    // load still throws and does not leave a new database in its place.
    home.exec("Schedual.db", "DROP TABLE MyInfo");
    EXPECT_THROW(loadSchoolProfile(), data::DataError);
    EXPECT_THROW(saveSchoolProfile(designSchoolProfile()), data::DataError);
    QFile::remove(home.database("Schedual.db"));
    EXPECT_THROW(loadSchoolProfile(), data::DataError);
    EXPECT_FALSE(QFile::exists(home.database("Schedual.db")));
}

TEST(DeleteAll, EmptiesStudentsRemovesThePerUserCopyAndWritesTheHeader) {
    TestHome home;
    // Two students to delete, plus an empty file at the per-user copy path under a temporary
    // folder that EnvScope makes LOCALAPPDATA for this test only.
    home.exec("MyDatabase.db", "INSERT INTO T1 (d0,d1,d6,d7) VALUES ('1','a','أول','1'),"
                               "('2','b','أول','2')");
    QTemporaryDir local;
    const QString copy =
        local.filePath("VirtualStore/Program Files/Tallivan/Database/Mydatabase.mdb");
    QDir().mkpath(QFileInfo(copy).path());
    QFile(copy).open(QIODevice::WriteOnly);
    EnvScope env("LOCALAPPDATA", local.path().toUtf8());

    EXPECT_EQ(deleteAllStudents(QStringLiteral("مدرسة النور")), std::nullopt);
    EXPECT_FALSE(QFile::exists(copy));
    EXPECT_EQ(studentRows(home), 0);
    EXPECT_EQ(readSchoolInfoLines(QDir(home.path()).filePath("SchoolInfo.ini")),
              std::optional<QStringList>(QStringList{QStringLiteral("مدرسة النور")}));
}

TEST(DeleteAll, WithoutLocalAppDataTheCopyStepIsSkipped) {
    TestHome home;
    EnvScope env("LOCALAPPDATA", QByteArray());
    // With LOCALAPPDATA empty there is no copy path, and an empty school name writes the default
    // header line as the file's only line.
    EXPECT_TRUE(perUserDatabaseCopy().isEmpty());
    EXPECT_EQ(deleteAllStudents(QString()), std::nullopt);
    EXPECT_EQ(readSchoolInfoLines(schoolInfoPath()),
              std::optional<QStringList>(QStringList{QStringLiteral("الإدارة:المدرسة:1433-1434")}));
}

TEST(DeleteAll, AFailingStepIsToldAndTheStepsAfterItDoNotRun) {
    TestHome home;
    EnvScope env("LOCALAPPDATA", QByteArray());
    // Old lines are written first, so the later comparison shows the file was not rewritten once
    // the step on the removed MyDatabase.db failed; std::nullopt would have meant success.
    ASSERT_FALSE(writeSchoolInfoLines(schoolInfoPath(), {"old", "x:y:1"}));
    QFile::remove(home.database("MyDatabase.db"));
    const auto failure = deleteAllStudents(QStringLiteral("مدرسة"));
    ASSERT_TRUE(failure);
    EXPECT_TRUE(failure->contains("MyDatabase.db"));
    EXPECT_EQ(readSchoolInfoLines(schoolInfoPath()),
              std::optional<QStringList>(QStringList{"old", "x:y:1"}));
}

TEST(DeleteAll, AnUnwritableFileStopsItBeforeAnyStudentGoes) {
    TestHome home;
    EnvScope env("LOCALAPPDATA", QByteArray());
    home.exec("MyDatabase.db", "INSERT INTO T1 (d0) VALUES ('1')");
    QDir().mkdir(schoolInfoPath()); // a folder in the file's place
    const auto failure = deleteAllStudents(QStringLiteral("مدرسة"));
    ASSERT_TRUE(failure);
    // The message names the file and begins with the fixed phrase saying nothing was deleted, and
    // the one student row is still there.
    EXPECT_TRUE(failure->contains("SchoolInfo.ini"));
    EXPECT_TRUE(failure->startsWith(QStringLiteral("لم يُحذف شيء")));
    EXPECT_EQ(studentRows(home), 1);
}

TEST(SchoolProfile, PrintHeaderTakesEachBoxToItsLine) {
    const SchoolProfile p{"إدارة", "مدرسة", "1447", "الأول", "قائد", "مدير", "معد1", "معد2", 2};
    QImage logo(4, 4, QImage::Format_RGB32);
    logo.fill(Qt::red);
    // Each profile field lands in the matching PrintHeader field, and the logo comes back equal to
    // the image given.
    const PrintHeader h = printHeader(p, logo);
    EXPECT_EQ(QStringList({h.administration, h.school, h.year, h.semester, h.jobTitle, h.principal,
                           h.firstPreparer, h.secondPreparer}),
              QStringList({"إدارة", "مدرسة", "1447", "الأول", "قائد", "مدير", "معد1", "معد2"}));
    EXPECT_EQ(h.gender, 2);
    EXPECT_EQ(h.logo, logo);
}
