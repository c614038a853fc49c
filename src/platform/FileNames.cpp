#include "platform/FileNames.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>

namespace sijill::platform {

namespace {

// Characters, not bytes: an Arabic letter takes two of a name's 255 bytes,
// and the number and extension added later need room.
constexpr int kLongestName = 100;

QString numbered(const QDir& dir, const QString& base, const QString& ext, int n) {
    const QString stem = n < 2 ? base : QStringLiteral("%1-%2").arg(base, QString::number(n));
    return dir.filePath(stem + QLatin1Char('.') + ext);
}

bool taken(const QString& path) {
    // A dangling link is taken too: writing through it would make its target.
    return QFileInfo::exists(path) || QFileInfo(path).isSymLink();
}

} // namespace

QString safeFileName(const QString& name, QChar replacement) {
    static const QRegularExpression unsafe(QStringLiteral("[/\\\\:*?\"<>|\\x00-\\x1f]"));
    QString safe = QString(name).replace(unsafe, QString(replacement)).trimmed();
    if (safe.size() > kLongestName)
        safe = safe.left(kLongestName).trimmed();
    if (safe.isEmpty() || safe.startsWith(QLatin1Char('.')))
        safe.prepend(QStringLiteral("Sijill"));
    return safe;
}

QString documentSubject(const QStringList& parts) {
    QStringList kept;
    for (const QString& part : parts)
        if (!part.trimmed().isEmpty())
            kept << part.trimmed();
    return kept.join(QStringLiteral(" - "));
}

QString documentFileName(const QString& title) {
    return safeFileName(title, QLatin1Char('-'));
}

QString keptDocumentsFolder() {
    return QDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation))
        .filePath(QStringLiteral("Sijill"));
}

QStringList documentFolders() {
    QStringList folders{keptDocumentsFolder()};
    for (const QString& folder :
         {QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation),
          QStandardPaths::writableLocation(QStandardPaths::DesktopLocation), QDir::homePath()})
        if (!folder.isEmpty() && !folders.contains(folder))
            folders << folder;
    return folders;
}

QString writeNewFile(const QString& folder, const QString& base, const QString& ext,
                     const std::function<void(const QString& path)>& write) {
    const QDir dir(folder);
    for (int n = 1;; ++n) {
        const QString path = numbered(dir, base, ext, n);
        if (taken(path))
            continue;
        // The writer claims a name that was free when it began without
        // replacing: a name taken meanwhile fails it, and the next is tried.
        try {
            write(path);
            return path;
        } catch (...) {
            if (!taken(path))
                throw;
        }
    }
}

} // namespace sijill::platform
