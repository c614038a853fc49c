#include "platform/FileNames.h"
#include "platform/SafeFileWriter.h"
#include "support/FileBytes.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <csignal>
#include <gtest/gtest.h>
#include <stdexcept>

using namespace sijill::platform;

TEST(FileNames, CharactersAFileNameCannotHoldAreReplaced) {
    const std::pair<QString, QString> names[] = {
        {QStringLiteral("نموذج طولي - ثالث-1"), QStringLiteral("نموذج طولي - ثالث-1")},
        {QStringLiteral("جدول 1/2: \"الصف\"\t"), QStringLiteral("جدول 1_2_ _الصف__")},
        {QStringLiteral("a\\b*c?d<e>f|g"), QStringLiteral("a_b_c_d_e_f_g")},
        {QStringLiteral("  "), QStringLiteral("Sijill")},
        {QStringLiteral(".."), QStringLiteral("Sijill..")},
        {QString(150, QChar(0x0628)), QString(100, QChar(0x0628))},
    };
    for (const auto& [name, safe] : names)
        EXPECT_EQ(safeFileName(name), safe) << name.toStdString();
    EXPECT_EQ(safeFileName(QStringLiteral("1/2"), QLatin1Char('-')), QStringLiteral("1-2"));
    // A document is named by its sheet and what it is for, one way everywhere.
    EXPECT_EQ(documentFileName(QStringLiteral("نموذج متابعة الغياب لشهر - أول/1")),
              QStringLiteral("نموذج متابعة الغياب لشهر - أول-1"));
    EXPECT_EQ(documentFileName(QStringLiteral("محضر غياب - ") +
                               documentSubject({" سعد ", "", "ثالث", "1447/05/12"})),
              QStringLiteral("محضر غياب - سعد - ثالث - 1447-05-12"));
}

// A taken name, even a link to nowhere, gets the next number; a failed write
// leaves no file behind and takes no name.
TEST(FileNames, ANewFileNeverReplacesOneAndAFailedOneLeavesNothing) {
    QTemporaryDir dir;
    const auto write = [](const QByteArray& bytes) {
        return [bytes](const QString& path) {
            if (const auto why = writeFileSafely(path, bytes))
                throw std::runtime_error(why->toStdString());
        };
    };
    ASSERT_TRUE(sijill::test::putFile(dir.filePath("كشف.pdf"), "old"));
    ASSERT_TRUE(QFile::link(dir.filePath("nowhere"), dir.filePath("كشف-2.pdf")));
    const QString made = writeNewFile(dir.path(), "كشف", "pdf", write("new"));
    EXPECT_EQ(made, dir.filePath("كشف-3.pdf"));
    EXPECT_EQ(sijill::test::fileBytes(made), "new");
    EXPECT_EQ(sijill::test::fileBytes(dir.filePath("كشف.pdf")), "old");
    EXPECT_FALSE(QFile::exists(dir.filePath("nowhere")));

    EXPECT_THROW(writeNewFile(dir.path(), "كشف", "pdf",
                              [](const QString&) { throw std::runtime_error("disk full"); }),
                 std::runtime_error);
    EXPECT_FALSE(QFile::exists(dir.filePath("كشف-4.pdf")));
    EXPECT_EQ(writeNewFile(dir.path(), "كشف", "pdf", write("again")), dir.filePath("كشف-4.pdf"));

    // A name another program takes while the file is written stays its own:
    // the whole file goes to the next number.
    WriteFault other{WriteFault::At::Nowhere, 1, "-5.pdf", {}};
    other.beforeRename = [](const QString& target) { sijill::test::putFile(target, "theirs"); };
    setWriteFault(other);
    const QString next = writeNewFile(dir.path(), "كشف", "pdf", write("ours"));
    setWriteFault({});
    EXPECT_EQ(next, dir.filePath("كشف-6.pdf"));
    EXPECT_EQ(sijill::test::fileBytes(dir.filePath("كشف-5.pdf")), "theirs");
    EXPECT_EQ(sijill::test::fileBytes(next), "ours");

    // A name holding "%1" keeps it when a number is added.
    ASSERT_TRUE(sijill::test::putFile(dir.filePath("أول-%1.pdf"), "old"));
    EXPECT_EQ(writeNewFile(dir.path(), "أول-%1", "pdf", write("new")),
              dir.filePath("أول-%1-2.pdf"));
}

// A write cut by a kill, in the middle or with the file complete but not yet
// named, leaves nothing under the name, and the name stays free; its
// temporary file goes at the next start, unless it is fresh enough to be
// another copy's write at work.
TEST(FileNamesDeathTest, AWriteCutByAKillLeavesNoFileUnderTheName) {
    for (const bool complete : {false, true}) {
        SCOPED_TRACE(complete);
        QTemporaryDir dir;
        const auto killedWrite = [&] {
            WriteFault kill{WriteFault::At::Nowhere, 1, "كشف.pdf", {}};
            kill.beforeRename = [](const QString&) { std::raise(SIGKILL); };
            setWriteFault(kill);
            writeNewFile(dir.path(), "كشف", "pdf", [&](const QString& path) {
                SafeFileWriter file(path);
                if (!file.open() || !file.write(QByteArray(10000, 'x')))
                    return;
                if (!complete)
                    std::raise(SIGKILL);
                file.commit();
            });
        };
        EXPECT_EXIT(killedWrite(), testing::KilledBySignal(SIGKILL), "");
        const QStringList left = sijill::test::folderEntries(dir.path());
        ASSERT_EQ(left.size(), 1) << left.join(' ').toStdString();
        EXPECT_TRUE(left[0].startsWith(".كشف.pdf.")) << left[0].toStdString();
        const QString temp = dir.filePath(left[0]);

        EXPECT_TRUE(removeLeftoverDocumentTempFiles(dir.path()).isEmpty());
        EXPECT_TRUE(QFile::exists(temp));
        QFile file(temp);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTime().addSecs(-600),
                                     QFileDevice::FileModificationTime));
        file.close();
        EXPECT_TRUE(removeLeftoverDocumentTempFiles(dir.path()).isEmpty());
        EXPECT_TRUE(sijill::test::folderEntries(dir.path()).isEmpty());
    }
}
