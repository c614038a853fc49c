#pragma once

#include <QString>
#include <QStringList>
#include <functional>

namespace sijill::platform {

// `name` as a file name: every character a file name cannot hold here or on a
// Windows disk (the folder may be copied to one) becomes `replacement`, blanks
// at both ends go, and a long name is cut to what every file system takes. A
// name left empty, or one that would be hidden (a leading dot), starts with
// "Sijill".
QString safeFileName(const QString& name, QChar replacement = QLatin1Char('_'));

// What a document is for (a class, a committee, a grade and a day ...): the
// parts that are not blank, joined as a document's title joins its sheet and
// what it is for.
QString documentSubject(const QStringList& parts);

// The name, without its extension, under which a document titled `title`
// (its sheet, " - ", what it is for) is kept or proposed: the same title
// always makes the same name, a "/" in a class or a date becoming "-".
QString documentFileName(const QString& title);

// "Sijill" under the user's Documents, where the pages of jobs that do not
// print are kept.
QString keptDocumentsFolder();

// Every folder the program writes the user's documents to: the kept
// documents' folder, Documents itself, the Desktop and the home folder.
QStringList documentFolders();

// Writes a new file in `folder` under the first name not yet taken:
// `base`.`ext`, then `base`-2.`ext`, `base`-3.`ext` ... (`base` is used as
// given: see safeFileName). `write` writes the file through a SafeFileWriter,
// which claims the free name only with the whole file and without replacing:
// no empty or partial file ever stands under the name, and a file made
// meanwhile by another program is left alone, the next number taken instead.
// When `write` throws for another reason, the exception goes on and no name
// is taken. Returns the file.
QString writeNewFile(const QString& folder, const QString& base, const QString& ext,
                     const std::function<void(const QString& path)>& write);

} // namespace sijill::platform
