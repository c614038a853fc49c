#pragma once

#include "support/FileBytes.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <sys/file.h>

namespace sijill::test {

// A process id above any Linux gives: no process runs with it.
constexpr qint64 kNoSuchProcess = 0x3FFFFFFF;

// The lock file of a data folder.
inline QString lockPath(const QString& dataFolder) {
    return QDir(QFileInfo(dataFolder).canonicalFilePath()).filePath(QStringLiteral(".sijill.lock"));
}

// Leaves a lock in a data folder as a copy of this program with process `pid`
// on the computer `host` writes it (process id, program, host name, and the
// machine's id where given).
inline bool putLock(const QString& dataFolder, qint64 pid, const QString& host,
                    const QByteArray& machine = {}) {
    const QByteArray program =
        QFileInfo(QCoreApplication::applicationFilePath()).fileName().toUtf8();
    QByteArray text = QByteArray::number(pid) + '\n' + program + '\n' + host.toUtf8() + '\n';
    if (!machine.isEmpty())
        text += machine + '\n';
    return putFile(lockPath(dataFolder), text);
}

// An empty lock, as a copy leaves it between making its lock file and
// writing it: held by the file lock that copy takes while `held`, as when it
// is still starting, and left behind by a stopped copy otherwise.
class EmptyLock {
public:
    EmptyLock(const QString& dataFolder, bool held) : file_(lockPath(dataFolder)) {
        ok_ = file_.open(QIODevice::WriteOnly) &&
              (!held || ::flock(file_.handle(), LOCK_EX | LOCK_NB) == 0);
    }
    bool made() const { return ok_; }
    // The copy that made it stops: the system lets its file lock go.
    void stop() { file_.close(); }

private:
    QFile file_;
    bool ok_ = false;
};

} // namespace sijill::test
