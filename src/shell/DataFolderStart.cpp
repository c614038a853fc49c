/*
 * Prepares the data folder at start-up and gathers a user message for each step that fails,
 * without stopping at the first failure. settleDataFolder removes leftover temporary files,
 * replaces missing databases from the shipped copies, upgrades every database in kDatabases and
 * copies the school info file. The question about missing files is built by
 * missingDatabasesQuestion and asked only through the `confirm` callback.
 */
#include "shell/DataFolderStart.h"

#include "data/Database.h"
#include "data/SchemaVersion.h"
#include "platform/BidiText.h"
#include "platform/FileNames.h"
#include "platform/ProgramFolder.h"
#include "platform/SafeFileWriter.h"

#include <QDir>
#include <QFileInfo>

namespace sijill::shell {

namespace {

// These are the databases that are checked for, copied and upgraded. The number of entries also
// decides when a folder counts as new.
constexpr data::Database kDatabases[] = {data::Database::Students, data::Database::Schedule,
                                         data::Database::Employee, data::Database::Labels,
                                         data::Database::ElementarySkills};

QStringList missingDatabases() {
    QStringList missing;
    for (const data::Database db : kDatabases) {
        const QFileInfo file(data::databasePath(db));
        // A dangling symbolic link counts as present, so it is not replaced by an empty copy.
        if (!file.exists() && !file.isSymLink())
            missing << data::databaseFileName(db);
    }
    return missing;
}

// The question asked before empty databases take the place of missing ones.
QString missingDatabasesQuestion(const QStringList& fileNames) {
    QStringList shown;
    for (const QString& name : fileNames)
        shown << platform::shownPath(name);
    return QStringLiteral("لم يجد البرنامج ملفات قاعدة البيانات التالية في المجلد %1:\r%2\r"
                          "إن كانت لديك نسخة احتياطية من بيانات المدرسة فأعدها إلى هذا المجلد "
                          "بدلاً من ذلك.\rهل تريد إنشاء ملفات فارغة مكانها؟")
        .arg(platform::shownPath(QDir(platform::dataFolder()).filePath(QStringLiteral("Database"))),
             shown.join(QLatin1Char('\r')));
}

} // namespace

QStringList settleDataFolder(const std::function<bool(const QString& question)>& confirm) {
    QStringList problems;
    const QString folder = platform::dataFolder();
    // Leftover temporary files are removed from the data folder itself and from its Database
    // subfolder.
    for (const QString& sub : {QString(), QStringLiteral("Database")})
        for (const QString& left : platform::removeLeftoverTempFiles(QDir(folder).filePath(sub)))
            problems << QStringLiteral("تعذر حذف ملف مؤقت تركه البرنامج في مجلد البيانات:\r%1")
                            .arg(platform::shownPath(left));
    // Documents a killed copy was writing: their names were never taken.
    for (const QString& documents : platform::documentFolders())
        for (const QString& left : platform::removeLeftoverDocumentTempFiles(documents))
            problems << QStringLiteral("تعذر حذف ملف مؤقت تركه البرنامج بجوار المستندات:\r%1")
                            .arg(platform::shownPath(left));

    const QStringList missing = missingDatabases();
    // A folder counts as new only when every database is missing and the folder was not named by
    // the environment; then the shipped copies go in without asking. All five missing under the
    // default folder are copied silently, while four missing, or five under a folder from the
    // environment, go to `confirm` first.
    const bool newFolder = missing.size() == static_cast<qsizetype>(std::size(kDatabases)) &&
                           !platform::dataFolderFromEnvironment();
    // `confirm` is not called when nothing is missing or the folder is new. A No leaves the
    // databases missing, and the upgrade below still runs.
    if (!missing.isEmpty() && (newFolder || confirm(missingDatabasesQuestion(missing)))) {
        for (const QString& name : missing)
            if (const auto problem = platform::copyShippedDatabase(name))
                problems << *problem;
    }
    // A folder made by an older build is brought to this one's schema.
    for (const data::Database db : kDatabases)
        if (const auto problem = data::upgradeDatabase(db))
            problems << *problem;
    // This runs whatever the user answered, and a failure here is only added to the list.
    if (const auto problem = platform::copyStartedSchoolInfo())
        problems << *problem;
    return problems;
}

} // namespace sijill::shell
