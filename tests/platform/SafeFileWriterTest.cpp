/*
 * Checks that writing a file replaces it whole or not at all, and that the data-folder lock lets
 * only one copy run. The first tests inject write, flush, sync and rename faults through a
 * per-file-name fault hook, then check that the old bytes survive and no temporary file is left
 * beside them. The later tests build lock files by hand, run the program as a child process or as
 * another user, and vary TMPDIR, symlinks, host names and machine ids. They check whether a lock
 * is refused, reported as a problem, or taken over.
 */
#include "platform/SafeFileWriter.h"
#include "platform/ProgramExit.h"
#include "platform/SingleInstance.h"
#include "support/AsAnotherUser.h"
#include "support/EnvScope.h"
#include "support/FileBytes.h"
#include "support/LockFile.h"
#include "support/WriteFaultScope.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QThread>
#include <cerrno>
#include <cstring>
#include <gtest/gtest.h>

using namespace sijill;
using namespace sijill::platform;
using sijill::test::EnvScope;
using sijill::test::WriteFaultScope;

TEST(SafeFileWriter, ReplacesTheFileWholeAndKeepsItsPermissions) {
    QTemporaryDir dir;
    const QString path = dir.filePath("out.bin");
    ASSERT_TRUE(test::putFile(path, "old"));
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    const QByteArray big(100 * 1024 + 7, 'x'); // several chunks
    EXPECT_EQ(writeFileSafely(path, big), std::nullopt);
    EXPECT_EQ(test::fileBytes(path), big);
    // Masking with 0x7077 keeps the owner, group and other bits and drops Qt's "User" bits
    // (0x0700), which report the running user's access rather than the mode stored on the file.
    EXPECT_EQ(QFile::permissions(path) & 0x7077, QFile::ReadOwner | QFile::WriteOwner);
    // Only the target is left in the folder, so the temporary file used for the write was renamed
    // or removed.
    EXPECT_EQ(test::folderEntries(dir.path()), QStringList{"out.bin"});
}

TEST(SafeFileWriter, AFailureAtAnyPointKeepsTheOldFileAndLeavesNoTemporaryFile) {
    QTemporaryDir dir;
    const QString path = dir.filePath("out.bin");
    const QByteArray old("the old contents\r\n");
    const QByteArray big(100 * 1024, 'y');
    // Something else makes a folder where the file goes, keeping the old
    // contents inside it, once the temporary file is complete: the real
    // rename fails.
    const auto folderInTheWay = [&](const QString& target) {
        QFile::remove(target);
        QDir().mkpath(target);
        test::putFile(QDir(target).filePath("kept"), old);
    };
    // One injected failure: where it strikes, on which occurrence, and whether a folder is put in
    // the target's place just before the rename.
    struct Case {
        WriteFault::At at;
        int nth;
        bool folder;
        int error; // the system's reason, where the failure is a real one
    };
    for (const Case& c :
         {Case{WriteFault::At::Write, 1, false, 0}, Case{WriteFault::At::Write, 3, false, 0},
          Case{WriteFault::At::Flush, 1, false, 0}, Case{WriteFault::At::Sync, 1, false, EIO},
          Case{WriteFault::At::Rename, 1, false, 0},
          Case{WriteFault::At::Nowhere, 1, true, EISDIR}}) {
        // Tags each failure with ten times the fault point's enum value plus the occurrence, so
        // the third Write reads as Write's value times ten plus 3.
        SCOPED_TRACE(int(c.at) * 10 + c.nth);
        // A folder left by the previous case must go before the old file can be put back.
        QDir(path).removeRecursively();
        ASSERT_TRUE(test::putFile(path, old));
        // The fault matches only writes to a file named "out.bin".
        WriteFault fault{c.at, c.nth, "out.bin", {}};
        if (c.folder)
            fault.beforeRename = folderInTheWay;
        setWriteFault(fault);
        const std::optional<QString> reason = writeFileSafely(path, big);
        // The hook is cleared before any ASSERT can leave the test, so a failing case cannot leave
        // the fault armed for later tests.
        setWriteFault({});
        ASSERT_TRUE(reason);
        EXPECT_FALSE(reason->isEmpty());
        // Only the sync fault and the folder-in-the-way case carry a system error, so only they
        // can compare the reason with strerror; the others just need a non-empty reason.
        if (c.error) {
            EXPECT_EQ(*reason, QString::fromLocal8Bit(std::strerror(c.error)));
        }
        EXPECT_TRUE(fileNotWrittenMessage(path, *reason).contains(path));
        // In the folder case the old bytes now live inside the folder as "kept", since the hook
        // moved them there.
        EXPECT_EQ(test::fileBytes(c.folder ? QDir(path).filePath("kept") : path), old);
        EXPECT_EQ(test::folderEntries(dir.path()), QStringList{"out.bin"});
    }
    // A fault for another file leaves this one alone.
    QDir(path).removeRecursively();
    // The fault is keyed by file name, so one armed for "other.bin" must not touch writes to
    // "out.bin".
    WriteFaultScope other(WriteFault::At::Write, "other.bin");
    EXPECT_EQ(writeFileSafely(path, big), std::nullopt);
    EXPECT_EQ(test::fileBytes(path), big);
}

TEST(SafeFileWriter, FoldersThatCannotTakeTheFileAreToldWithTheSystemsReason) {
    QTemporaryDir dir;
    ASSERT_TRUE(test::putFile(dir.filePath("plain"), "a file, not a folder"));
    QDir(dir.path()).mkdir("folder");
    // Both hold for root too.
    for (const QString& path : {dir.filePath("plain/out.bin"), dir.filePath("folder")}) {
        const std::optional<QString> reason = writeFileSafely(path, "x");
        ASSERT_TRUE(reason) << path.toStdString();
        EXPECT_FALSE(reason->isEmpty());
    }
    // A failed write must leave the plain file untouched and create nothing new in the folder.
    EXPECT_EQ(test::fileBytes(dir.filePath("plain")), "a file, not a folder");
    EXPECT_EQ(test::folderEntries(dir.path()), QStringList({"folder", "plain"}));
    const QString message = fileNotWrittenMessage(dir.filePath("folder"), "Is a directory");
    // The message shows the path with the platform's native separators, so the check converts it
    // the same way.
    EXPECT_TRUE(message.contains(QDir::toNativeSeparators(dir.filePath("folder"))));
    EXPECT_TRUE(message.contains("Is a directory"));
}

TEST(SafeFileWriter, AStreamCutOffMidwayIsAFailure) {
    QTemporaryDir dir;
    const QString path = dir.filePath("stream.pdf");
    // The second write to "stream.pdf" fails, so one write goes through before the stream breaks.
    WriteFaultScope fault(WriteFault::At::Write, "stream.pdf", 2);
    SafeFileWriter w(path);
    ASSERT_TRUE(w.open());
    EXPECT_EQ(w.device()->write("first"), 5);
    // After the failed write, failed() reports the break, and finish() and commit() both refuse.
    // discard() must then leave neither a temporary file nor a target.
    EXPECT_EQ(w.device()->write("second"), -1);
    EXPECT_TRUE(w.failed());
    EXPECT_FALSE(w.finish());
    EXPECT_FALSE(w.commit());
    w.discard();
    EXPECT_TRUE(test::folderEntries(dir.path()).isEmpty());
}

TEST(SingleInstance, TheLockLivesInTheDataFolderWhateverPathOrTmpdirLeadsThere) {
    QTemporaryDir data, tmpA, tmpB, links;
    const QString link = links.filePath("data-link");
    ASSERT_TRUE(QFile::link(data.path(), link));
    // Held in an optional so the first lock can be made while TMPDIR points at tmpA, yet stay
    // alive after that scope ends.
    std::optional<SingleInstance> first;
    {
        EnvScope tmp("TMPDIR", tmpA.path().toUtf8());
        first.emplace(data.path());
    }
    EXPECT_FALSE(first->anotherIsRunning());
    EXPECT_TRUE(first->problem().isEmpty());
    {
        EnvScope tmp("TMPDIR", tmpB.path().toUtf8());
        // Reached through a symlink with TMPDIR set elsewhere, the same data folder must still
        // show the first lock.
        SingleInstance second(link);
        EXPECT_TRUE(second.anotherIsRunning());
        // A trailing "/./" must resolve to the same folder as well.
        SingleInstance withSlash(data.path() + "/./");
        EXPECT_TRUE(withSlash.anotherIsRunning());
    }
    // Both temporary folders stay empty, so nothing about the lock is kept under TMPDIR.
    EXPECT_TRUE(test::folderEntries(tmpA.path()).isEmpty());
    EXPECT_TRUE(test::folderEntries(tmpB.path()).isEmpty());
}

namespace {
// What a copy run as another user finds on a data folder: "ours" for a lock
// it now holds, else its problem or "held".
std::optional<QString> lockAsAnotherUser(const QString& folder) {
    // asAnotherUser gives no value when the code cannot run as another user; callers then skip the
    // test.
    return test::asAnotherUser([&] {
        SingleInstance s(folder);
        if (!s.problem().isEmpty())
            return s.problem();
        // The lock counts as "ours" only when no other copy or computer is reported and the lock
        // file belongs to the uid returned by ::getuid() inside the callback.
        const bool ours = !s.anotherIsRunning() && s.otherComputer().isEmpty() &&
                          QFileInfo(test::lockPath(folder)).ownerId() == ::getuid();
        return QString(ours ? "ours" : "held");
    });
}
} // namespace

// A full disk and a folder the user may not write in are told as such, with
// the folder and what to do; anything else names the lock.
TEST(SingleInstance, ALockThatCannotBeMadeIsAProblemNotAnotherCopy) {
    QTemporaryDir dir;
    ASSERT_TRUE(test::putFile(dir.filePath("plain"), "a file where the data folder should be"));
    // The data folder would sit under a plain file, so no lock can be made; this is a problem, not
    // a running copy, and the message names the lock file.
    SingleInstance s(dir.filePath("plain/data"));
    EXPECT_FALSE(s.anotherIsRunning());
    EXPECT_FALSE(s.problem().isEmpty());
    EXPECT_TRUE(s.problem().contains(".sijill.lock"));

    // The canonical path is used both to find the lock and to match the folder named in the
    // messages.
    const QString folder = QFileInfo(dir.path()).canonicalFilePath();
    {
        // A write fault on the lock's file name makes writing the lock fail as a full disk would.
        // The message must open with its full-disk text, name the folder and say what to do, and
        // no lock may be left behind.
        WriteFaultScope full(WriteFault::At::Write, ".sijill.lock");
        SingleInstance onFullDisk(folder);
        EXPECT_FALSE(onFullDisk.anotherIsRunning());
        EXPECT_TRUE(onFullDisk.problem().startsWith("لا توجد مساحة فارغة على القرص"));
        EXPECT_TRUE(onFullDisk.problem().contains(QDir::toNativeSeparators(folder)));
        EXPECT_TRUE(onFullDisk.problem().contains("أفرغ مساحة"));
        EXPECT_FALSE(QFile::exists(test::lockPath(folder)));
    }
    // Others may read and enter the folder but not write in it, so a copy run as another user
    // cannot make its lock there.
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                      QFile::ReadOther | QFile::ExeOther);
    const std::optional<QString> readOnly = lockAsAnotherUser(folder);
    if (!readOnly)
        GTEST_SKIP() << "needs root, to run a copy as another user";
    EXPECT_TRUE(readOnly->startsWith("لا يملك حسابك صلاحية الكتابة في مجلد بيانات البرنامج"))
        << readOnly->toStdString();
    EXPECT_TRUE(readOnly->contains(QDir::toNativeSeparators(folder)));
}

// Another user's copy, killed, left its lock: a file this user may not open
// for writing. It goes wherever the folder lets this user remove it; where it
// does not, the message names the lock and how to clear it.
TEST(SingleInstance, AnotherUsersLeftLockIsTakenOverWhereTheFolderAllowsRemovingIt) {
    for (const bool folderWritable : {true, false}) {
        SCOPED_TRACE(folderWritable);
        QTemporaryDir dir;
        const QString folder = QFileInfo(dir.path()).canonicalFilePath();
        const QString lock = test::lockPath(folder);
        // The lock names this host and a process that does not exist, so it belongs to a copy that
        // is no longer running.
        ASSERT_TRUE(test::putLock(folder, test::kNoSuchProcess, QSysInfo::machineHostName()));
        const QByteArray written = test::fileBytes(lock);
        // The lock is readable by others but writable only by its owner, so the other user cannot
        // open it for writing.
        QFile::setPermissions(lock, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther);
        QFile::Permissions mode = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                  QFile::ReadOther | QFile::ExeOther;
        // Write access on the folder is what lets the other user remove the old lock and make
        // their own.
        if (folderWritable)
            mode |= QFile::WriteOther;
        QFile::setPermissions(folder, mode);
        const std::optional<QString> found = lockAsAnotherUser(folder);
        if (!found)
            GTEST_SKIP() << "needs root, to run a copy as another user";
        // With a writable folder the other user's copy must end up holding the lock; the rest of
        // the loop checks only the read-only case.
        if (folderWritable) {
            EXPECT_EQ(*found, "ours");
            continue;
        }
        EXPECT_TRUE(found->contains(QDir::toNativeSeparators(lock))) << found->toStdString();
        EXPECT_TRUE(found->contains("احذف هذا الملف"));
        // Where the lock cannot be removed, its bytes must stay exactly as they were written.
        EXPECT_EQ(test::fileBytes(lock), written);
    }
}

// Run by the test below as a second process: holds the lock on a folder
// until told to let go, then ends as the program ends.
TEST(SingleInstanceChild, HoldsTheLockUntilReleased) {
    const QString folder = qEnvironmentVariable("SIJILL_TEST_LOCK_FOLDER");
    // Without the folder variable, set only by the test that spawns it, this child does nothing.
    if (folder.isEmpty())
        GTEST_SKIP() << "run by another test in its own process";
    SingleInstance held(folder);
    ASSERT_FALSE(held.anotherIsRunning());
    // The "held" marker tells the parent process that the lock is taken.
    ASSERT_TRUE(test::putFile(QDir(folder).filePath("held"), ""));
    QElapsedTimer t;
    t.start();
    // Polls for the "release" marker every 20 ms and gives up after 20 s, so a parent that fails
    // cannot leave the child running forever.
    while (!QFile::exists(QDir(folder).filePath("release")) && t.elapsed() < 20000)
        QThread::msleep(20);
    // Ends through the program's own exit path, which the parent expects to remove the lock.
    exitProgram(0);
}

TEST(SingleInstance, ASecondProcessIsRefusedAndTheLockGoesWithTheFirstHoweverItEnds) {
    QTemporaryDir data, links, tmpA, tmpB;
    const QString link = links.filePath("data-link");
    ASSERT_TRUE(QFile::link(data.path(), link));
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("SIJILL_TEST_LOCK_FOLDER", data.path());
    env.insert("TMPDIR", tmpA.path());
    QProcess first;
    first.setProcessEnvironment(env);
    // Removes any stale "held" marker, starts this same binary filtered to the child test, and
    // waits up to 15 s for the marker. It returns whether the child took the lock.
    const auto startFirst = [&] {
        QFile::remove(data.filePath("held"));
        first.start(QCoreApplication::applicationFilePath(),
                    {"--gtest_filter=SingleInstanceChild.HoldsTheLockUntilReleased"});
        QElapsedTimer t;
        t.start();
        while (!QFile::exists(data.filePath("held")) && t.elapsed() < 15000)
            QThread::msleep(20);
        return QFile::exists(data.filePath("held"));
    };
    ASSERT_TRUE(startFirst()) << "the first copy did not start";
    {
        // A second lock taken through the symlink, with a different TMPDIR, sees the child as a
        // running copy on this computer and reports no problem.
        EnvScope tmp("TMPDIR", tmpB.path().toUtf8());
        SingleInstance second(link);
        EXPECT_TRUE(second.anotherIsRunning());
        EXPECT_TRUE(second.problem().isEmpty());
        EXPECT_TRUE(second.otherComputer().isEmpty());
    }
    ASSERT_TRUE(test::putFile(data.filePath("release"), ""));
    ASSERT_TRUE(first.waitForFinished(15000));
    EXPECT_EQ(first.exitCode(), 0);
    // Exiting normally must remove the lock file.
    EXPECT_FALSE(QFile::exists(test::lockPath(data.path()))) << "the program's own exit lets go";

    // A copy killed while it runs leaves its lock: the next start takes it.
    QFile::remove(data.filePath("release"));
    ASSERT_TRUE(startFirst());
    // A killed child cannot clean up, so its lock file stays. The next lock must still take it
    // over, because its process is gone.
    first.kill();
    ASSERT_TRUE(first.waitForFinished(15000));
    ASSERT_TRUE(QFile::exists(test::lockPath(data.path())));
    SingleInstance afterwards(link);
    EXPECT_FALSE(afterwards.anotherIsRunning());
    EXPECT_TRUE(afterwards.otherComputer().isEmpty());
    EXPECT_TRUE(afterwards.problem().isEmpty());
}

TEST(SingleInstance, ALockWrittenElsewhereWaitsForTheUserOneLeftHereIsTakenOver) {
    const QString here = QSysInfo::machineHostName();
    const QByteArray machine = QSysInfo::machineUniqueId();
    const qint64 self = QCoreApplication::applicationPid();
    struct Case {
        qint64 pid;
        QString host;
        QByteArray machine;
        QString elsewhere; // the computer named, empty when none is
        bool running;      // refused as a copy running here
    };
    // Each case writes a lock with a pid, host name and machine id. A pid that does not exist on
    // this host with no conflicting id is taken over. This process's own pid is a running copy. A
    // different host name, or the same host name with a different machine id, is reported as
    // another computer and left alone.
    for (const Case& c : {
             Case{test::kNoSuchProcess, here, {}, {}, false},
             Case{test::kNoSuchProcess, here, machine, {}, false},
             Case{self, here, machine, {}, true},
             Case{self, "office-pc", {}, "office-pc", false},
             // A renamed computer keeps its id, yet only the user can say so.
             Case{test::kNoSuchProcess, "office-pc", machine, "office-pc", false},
             // Two computers may carry one host name.
             Case{test::kNoSuchProcess, here, "another-machine-id", here, false},
         }) {
        SCOPED_TRACE(c.host.toStdString() + " " + c.machine.toStdString());
        QTemporaryDir data;
        ASSERT_TRUE(test::putLock(data.path(), c.pid, c.host, c.machine));
        const QByteArray written = test::fileBytes(test::lockPath(data.path()));
        SingleInstance s(data.path());
        EXPECT_EQ(s.otherComputer(), c.elsewhere);
        EXPECT_EQ(s.anotherIsRunning(), c.running);
        EXPECT_TRUE(s.problem().isEmpty());
        // A lock is rewritten only when it names no other computer and no running copy; otherwise
        // its bytes must be unchanged.
        const bool taken = c.elsewhere.isEmpty() && !c.running;
        EXPECT_EQ(test::fileBytes(test::lockPath(data.path())) == written, !taken);
        if (c.elsewhere.isEmpty())
            continue;
        // takeOver() claims a lock left by another computer; the lock then names no other computer
        // and starts with this process's pid.
        ASSERT_TRUE(s.takeOver());
        EXPECT_TRUE(s.otherComputer().isEmpty());
        EXPECT_TRUE(
            test::fileBytes(test::lockPath(data.path())).startsWith(QByteArray::number(self)));
    }
    // An empty lock is a copy that is starting while that copy holds it, however
    // old, and is taken over at once when the copy was stopped before writing it.
    for (const bool held : {true, false}) {
        QTemporaryDir data;
        test::EmptyLock lock(data.path(), held);
        ASSERT_TRUE(lock.made());
        if (held) {
            SingleInstance starting(data.path());
            // A held empty lock is reported as a copy that is starting, not as a running copy, and
            // it is left empty.
            EXPECT_TRUE(starting.anotherIsStarting());
            EXPECT_FALSE(starting.anotherIsRunning()) << "a starting copy is told as such";
            EXPECT_TRUE(starting.problem().isEmpty());
            EXPECT_EQ(test::fileBytes(test::lockPath(data.path())), QByteArray());
            // Back-dating the lock by 60 s must not change that: an empty lock that is still held
            // counts as starting however old it is.
            QFile(test::lockPath(data.path()))
                .setFileTime(QDateTime::currentDateTime().addSecs(-60),
                             QFileDevice::FileModificationTime);
            EXPECT_TRUE(SingleInstance(data.path()).anotherIsStarting());
            lock.stop();
        }
        // Once the empty lock is no longer held, or was never held, the next lock takes it over at
        // once and writes its own pid.
        SingleInstance s(data.path());
        EXPECT_FALSE(s.anotherIsRunning());
        EXPECT_FALSE(s.anotherIsStarting());
        EXPECT_TRUE(s.problem().isEmpty());
        EXPECT_TRUE(
            test::fileBytes(test::lockPath(data.path())).startsWith(QByteArray::number(self)));
    }
}
