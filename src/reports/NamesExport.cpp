/*
 * Writes a class's student names to files for the user. The output is either an xlsx sheet made by
 * editing a template package, or a docx built from a template by buildCustomListDocx. Both go to
 * the desktop when it exists and to the home folder otherwise. carryOutNamesExport picks the
 * export, asks before replacing an existing xlsx file and opens a docx once it is written. It then
 * turns the outcome, or an ExportError, into a message and a tone for the caller to show.
 */
#include "reports/NamesExport.h"

#include "platform/BidiText.h"
#include "platform/DocumentOpener.h"
#include "platform/FileNames.h"
#include "platform/ProgramFolder.h"
#include "reports/DocxCustomList.h"
#include "reports/OoxmlPackage.h"
#include "reports/XlsxSheet.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace sijill::reports {

namespace {

// Names fill column C from row 12 down: three students go to C12, C13 and C14.
constexpr int kFirstNameRow = 12;
constexpr int kNameColumn = 3; // C

QString templatePath(const QString& file) {
    // Templates are read from a templates folder under platform::programFolder().
    return QDir(platform::programFolder()).filePath(QStringLiteral("templates/") + file);
}

QString failure(const QString& heading, const ExportError& e) {
    return heading + QLatin1Char('\r') + e.message;
}

} // namespace

QString excelTemplatePath() {
    return templatePath(QStringLiteral("Evaluation.xlsx"));
}

QString wordTemplatePath() {
    return templatePath(QStringLiteral("StylesTemplate.docx"));
}

QString excelClassLabel(const QString& classKey) {
    QString label = classKey;
    // Each longer word is removed before its shorter form, because the other order would leave the
    // longer word's last letter behind; every "-" is removed as well.
    for (const QString& word :
         {QStringLiteral("المتوسطة"), QStringLiteral("المتوسط"), QStringLiteral("الثانوية"),
          QStringLiteral("الثانوي"), QStringLiteral("-")})
        label.remove(word);
    return label;
}

QString namesExportFolder() {
    const QString desktop = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    // A desktop path that is empty or does not exist falls back to the home folder.
    if (!desktop.isEmpty() && QDir(desktop).exists())
        return desktop;
    return QDir::homePath();
}

QString exportFileStem(const QString& classKey) {
    QString stem = classKey;
    // Slashes become underscores so the key cannot name a subfolder: "7/1" gives "7_1".
    stem.replace(QLatin1Char('/'), QLatin1Char('_'));
    stem.replace(QLatin1Char('\\'), QLatin1Char('_'));
    return stem;
}

QString excelExportPath(const QString& folder, const QString& classKey) {
    // The name is fixed for each class, so a second export meets the first file, which is why
    // carryOutNamesExport asks before replacing it.
    return QDir(folder).filePath(exportFileStem(classKey) + QStringLiteral(".xlsx"));
}

QString exportNamesToExcel(const shell::PrintHeader& header, const QString& classKey,
                           const std::vector<students::StudentRecord>& students,
                           const QString& folder) {
    OoxmlPackage package = OoxmlPackage::read(excelTemplatePath());
    {
        XlsxSheet sheet(package);
        sheet.setText(QStringLiteral("C4"), header.administration);
        sheet.setText(QStringLiteral("AA2"), header.school);
        sheet.setText(QStringLiteral("AA3"), header.year);
        sheet.setText(QStringLiteral("AA4"), header.semester);
        sheet.setText(QStringLiteral("D7"), excelClassLabel(classKey));
        const int count = static_cast<int>(students.size());
        // The list is grown by the student count before any name is written into it.
        sheet.growList(kFirstNameRow, kNameColumn, count);
        for (int i = 0; i < count; ++i)
            sheet.setText(QStringLiteral("C%1").arg(kFirstNameRow + i),
                          students[static_cast<std::size_t>(i)].name);
        // The sheet is saved and leaves scope before the package is turned into bytes.
        sheet.save();
    }
    const QString path = excelExportPath(folder, classKey);
    writeFileAtomically(path, package.toBytes());
    return path;
}

QString exportNamesToWord(const shell::PrintHeader& header, const QString& classKey,
                          const std::vector<students::StudentRecord>& students, bool landscape,
                          const QString& folder) {
    CustomList list{classKey, landscape, {}};
    for (const students::StudentRecord& s : students)
        list.rows.push_back({s.number, s.civil, s.name});
    const QByteArray bytes = buildCustomListDocx(wordTemplatePath(), header, list);

    // A file of its own for every export: the user may have completed the
    // last one, or still have it open.
    return platform::writeNewFile(folder, platform::safeFileName(classKey), QStringLiteral("docx"),
                                  [&](const QString& path) { writeFileAtomically(path, bytes); });
}

ExportMessage carryOutNamesExport(NamesExport what, const shell::PrintHeader& header,
                                  const QString& classKey,
                                  const std::vector<students::StudentRecord>& students,
                                  const std::function<bool(const QString&)>& mayReplace) {
    if (what == NamesExport::Excel) {
        try {
            const QString folder = namesExportFolder();
            const QString target = excelExportPath(folder, classKey);
            // A declined replace returns an empty message and writes nothing.
            if (QFileInfo::exists(target) && !mayReplace(target))
                return {};
            const QString path = exportNamesToExcel(header, classKey, students, folder);
            const QString file = QFileInfo(path).fileName();
            // Comparing with the desktop location tells which folder namesExportFolder chose; for
            // the home folder the message keeps only the first three words of kExcelExported and
            // shows the full path.
            if (folder == QStandardPaths::writableLocation(QStandardPaths::DesktopLocation))
                return {kExcelExported + QLatin1Char('\r') + platform::shownPath(file),
                        shell::Tone::Plain};
            // No desktop: the message says where the file went.
            return {kExcelExported.section(QLatin1Char(' '), 0, 2) + QLatin1Char('\r') +
                        platform::shownPath(path),
                    shell::Tone::Plain};
        } catch (const ExportError& e) {
            return {failure(kExcelFailed, e), shell::Tone::Alarm};
        }
    }
    try {
        const QString path = exportNamesToWord(
            header, classKey, students, what == NamesExport::WordLandscape, namesExportFolder());
        // A file that was written but could not be opened is still reported as an alarm, with its
        // path.
        if (!platform::openDocument(path))
            return {kWordNotOpened + QLatin1Char('\r') + platform::shownPath(path),
                    shell::Tone::Alarm};
        // Success gives an empty message, since the opened document already shows the result.
        return {};
    } catch (const ExportError& e) {
        // Only ExportError is turned into a message; any other exception reaches the caller.
        return {failure(kWordFailed, e), shell::Tone::Alarm};
    }
}

} // namespace sijill::reports
