/*
 * Deletes every student row and rewrites the school info file down to its header, ordered so that
 * an early failure changes nothing. The new file text is encoded and prepared beside the file, the
 * per-user database copy is removed, the rows are deleted, and only then is the prepared file
 * committed. The result is the user's message, or nullopt on success.
 */
#include "shell/DeleteAll.h"

#include "data/DataError.h"
#include "platform/BidiText.h"
#include "platform/SafeFileWriter.h"
#include "shell/SchoolInfoFile.h"
#include "shell/StudentTables.h"

#include <QDir>
#include <QFile>

namespace sijill::shell {

namespace {
const QString kNothingDeleted = QStringLiteral("لم يُحذف شيء.\r");
}

// Returns empty when LOCALAPPDATA is unset, which makes the caller skip the per-user copy.
QString perUserDatabaseCopy() {
    const QString base = qEnvironmentVariable("LOCALAPPDATA");
    if (base.isEmpty())
        return {};
    return QDir(QDir::fromNativeSeparators(base))
        .filePath(QStringLiteral("VirtualStore/Program Files/Tallivan/Database/Mydatabase.mdb"));
}

std::optional<QString> deleteAllStudents(const QString& schoolName) {
    // The file's new text is made and written beside it first, so that a text
    // the file cannot hold or a full disk stops the action before any student
    // is deleted.
    const QString path = schoolInfoPath();
    const SchoolInfoText text = encodeSchoolInfo({schoolInfoHeader(schoolName)});
    if (!text.problem.isEmpty())
        return kNothingDeleted + text.problem;
    platform::SafeFileWriter file(path);
    if (!file.prepare(text.bytes))
        return kNothingDeleted + platform::fileNotWrittenMessage(path, file.reason());

    // A missing copy is not an error. A copy that exists but cannot be removed stops the action
    // before any row is deleted.
    const QString copy = perUserDatabaseCopy();
    if (!copy.isEmpty() && QFile::exists(copy) && !QFile::remove(copy))
        return QStringLiteral("تعذر حذف النسخة الخاصة بالمستخدم من قاعدة البيانات:\r%1")
            .arg(platform::shownPath(copy));

    try {
        studentTables().deleteAllStudentRows();
    } catch (const data::DataError& e) {
        return kNothingDeleted + QStringLiteral("تعذر حذف بيانات الطلاب:\r%1").arg(e.userMessage());
    }

    // The rows are already gone at this point, so this message says so instead of beginning with
    // the nothing-deleted line.
    if (!file.commit())
        return QStringLiteral("تم حذف بيانات الطلاب، ولم يُحدَّث ملف قائمة الفصول.\r") +
               platform::fileNotWrittenMessage(path, file.reason());
    return std::nullopt;
}

} // namespace sijill::shell
