/*
 * Prints the seat sheets for the class chosen in the labels panel. The class is looked up among
 * the main window's class keys and selected there. Its students are then loaded, numbered and made
 * into rows, and the rows fill one of three report layouts that is previewed. Numbering starts
 * from the panel's start number or from the class's place within its grade, and the prefix and
 * last number of a class with students are kept. A failure to find the class, read the start
 * number, load the students or show the report is told as an alarm and ends the print.
 */
#include "exams/SeatLabelsPrint.h"

#include "data/DataError.h"
#include "labels/SeatLabels.h"
#include "labels/SeatTexts.h"
#include "platform/AppState.h"
#include "report/LayoutLibrary.h"
#include "report/ReportError.h"
#include "report/ReportOutput.h"
#include "shell/Ask.h"
#include "shell/CurrentPrintHeader.h"
#include "shell/MainForm.h"

namespace sijill::exams {

namespace t = labels::seat_texts;
using labels::SeatSheet;

namespace {

QStringList classKeys(const shell::MainForm& main) {
    return main.classKeys();
}

// The start number of the panel: a whole number from 1 on.
std::optional<int> startNumber(const QString& text) {
    // For example, " 12 " gives 12, while "0", "-4", "abc" or a blank give no value.
    bool ok = false;
    const int n = text.trimmed().toInt(&ok);
    if (!ok || n < 1)
        return std::nullopt;
    return n;
}

SeatSheet sheetOf(int mode) {
    // Any mode other than 1 or 2, 0 included, gives the class labels.
    switch (mode) {
    case 1:
        return SeatSheet::Distribution;
    case 2:
        return SeatSheet::Signatures;
    default:
        return SeatSheet::ClassLabels;
    }
}

// A class's student count for the grade numbering where ClassCounts has none.
int countStudents(const QString& grade, const QString& cls) {
    // A class whose students cannot be read counts as 0, so the grade's count goes on without it
    // instead of failing the print.
    try {
        return static_cast<int>(labels::loadSeatStudents(grade, cls).size());
    } catch (const data::DataError&) {
        return 0;
    }
}

} // namespace

// The object is a child of the main window, so it is deleted with the window. Its object name is
// what seatLabelsPrint() looks it up by.
SeatLabelsPrint::SeatLabelsPrint(shell::MainForm& main) : QObject(&main), main_(main) {
    setObjectName(QStringLiteral("SeatLabelsPrint"));
}

void SeatLabelsPrint::refuse(const QString& text) const {
    shell::tell(text, shell::Tone::Alarm);
}

void SeatLabelsPrint::printChosenClass(const SeatLabelsChoice& choice) {
    const QString& chosen = choice.chosenClass;
    const QStringList keys = classKeys(main_);
    const std::optional<labels::ClassPlace> place = labels::findClass(chosen, keys);
    // An unknown class stops here, before the main window's selection is moved.
    if (!place) {
        refuse(t::kNoSuchClass);
        return;
    }
    main_.chooseClass(place->position);

    int before = 0;
    if (choice.numbersFollowOn) {
        const std::optional<int> start = startNumber(choice.startNumberText);
        if (!start) {
            refuse(t::kBadStart);
            return;
        }
        // For example, a start number of 25 gives 24. When numbering does not follow on, the value
        // stays 0.
        before = *start - 1;
    }
    std::vector<labels::SeatStudent> students;
    try {
        students = labels::loadSeatStudents(place->grade, place->cls);
    } catch (const data::DataError& e) {
        refuse(e.userMessage());
        return;
    }

    QString prefix;
    // Per-class numbering applies only to a class with students. It replaces the start number, so
    // if both flags are set the start number is still checked but its value is dropped.
    if (!students.empty() && choice.numbersByClass) {
        prefix = labels::seatPrefix(chosen);
        before = labels::gradeNumberingStart(keys, place->position, appState().ClassCounts,
                                             countStudents);
    }
    const SeatSheet sheet = sheetOf(CommitteePrintMode);
    // These are the texts keepTexts() last stored; they are empty until it has been called.
    const QString classText = texts_.classText;
    const QString committee = texts_.committee;
    const labels::SeatRows rows =
        labels::buildSeatRows(sheet, students, prefix, before, classText, committee);
    // A class with no students leaves the numbering of the previous sheet in place.
    if (!students.empty())
        numbering_ = {prefix, rows.lastNumberText};

    try {
        switch (sheet) {
        case SeatSheet::ClassLabels: {
            report::ReportLayout layout = report::designOf(labels::kClassLabelsLayout);
            labels::fillClassLabels(layout, rows.rows);
            report::showPreview(layout, t::kRowClassLabels, chosen);
            break;
        }
        case SeatSheet::Distribution: {
            report::ReportLayout layout = report::designOf(labels::kDistributionLayout);
            labels::fillDistributionList(layout, rows.rows, classText, committee);
            report::showPreview(layout, t::kRowDistribution, chosen);
            break;
        }
        case SeatSheet::Signatures: {
            const QString title(t::kRowSignatures);
            const shell::PrintHeader header = shell::currentPrintHeader();
            const labels::SignatureSheetClass sheetClass{committee, place->grade, place->cls};
            QStringList subjects;
            try {
                // The grade is the text before the first '-' of the class key, or the whole key
                // when it has no '-'.
                subjects = labels::gradeExamSubjects(chosen.section(QLatin1Char('-'), 0, 0));
            } catch (const data::DataError&) {
                // Without the schedule the sheet goes out with empty headings.
            }
            report::ReportLayout layout = report::designOf(labels::kSignaturesLayout);
            labels::fillSignatureSheet(layout, rows.rows, header, sheetClass, subjects);
            report::showPreview(layout, title, chosen);
            break;
        }
        }
    } catch (const report::ReportError& e) {
        // The report's own message follows the notice on a new line.
        refuse(t::kShowFailed + QStringLiteral("\r\n") + e.message());
    }
}

SeatLabelsPrint* seatLabelsPrint(shell::MainForm& main) {
    // Only the window's own children are searched, by the object name set in the constructor.
    return main.findChild<SeatLabelsPrint*>(QStringLiteral("SeatLabelsPrint"),
                                            Qt::FindDirectChildrenOnly);
}

SeatLabelsPrint* installSeatLabels(shell::MainForm& main) {
    // Calling this again returns the existing object, so a window never gets a second one through
    // it.
    if (SeatLabelsPrint* existing = seatLabelsPrint(main))
        return existing;
    return new SeatLabelsPrint(main);
}

} // namespace sijill::exams
