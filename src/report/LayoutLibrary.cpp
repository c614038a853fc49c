/*
 * Finds layout files in the program folder's "layouts" directory, matching names without regard to
 * case. It loads each design once and keeps it in a per-folder cache inside the single library
 * that layoutLibrary() returns.
 */
#include "report/LayoutLibrary.h"

#include "platform/ProgramFolder.h"
#include "report/LayoutLoader.h"
#include "report/ReportError.h"

#include <QDir>

namespace sijill::report {

QString LayoutLibrary::folder() {
    return QDir(platform::programFolder()).filePath(QStringLiteral("layouts"));
}

QString LayoutLibrary::fileOf(const QString& name) {
    const QDir dir(folder());
    const QString wanted = name + QStringLiteral(".json");
    // When several files differ only in letter case, the first one in the directory listing wins.
    const QStringList files = dir.entryList({QStringLiteral("*.json")}, QDir::Files);
    for (const QString& f : files) {
        if (f.compare(wanted, Qt::CaseInsensitive) == 0)
            return dir.filePath(f);
    }
    return {};
}

const ReportLayout& LayoutLibrary::design(const QString& name) {
    // Keyed by folder as well, so a changed program folder reads its own files.
    const QString key = folder() + QLatin1Char('/') + name.toLower();
    if (auto it = layouts_.find(key); it != layouts_.end())
        return **it;
    const QString file = fileOf(name);
    if (file.isEmpty())
        throw ReportError(QStringLiteral("no layout file %1.json in %2").arg(name, folder()));
    // Errors from loadLayoutFile propagate, and nothing is cached for a faulty file, so the next
    // call reads it again.
    auto loaded = std::make_shared<const ReportLayout>(loadLayoutFile(file));
    layouts_.insert(key, loaded);
    return *loaded;
}

LayoutLibrary& layoutLibrary() {
    // A function-local static, built on first call.
    static LayoutLibrary library;
    return library;
}

} // namespace sijill::report
