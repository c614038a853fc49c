// The attendance window's sheet button: the monthly absence follow-up sheet of
// the chosen class as a preview, or of every class printed after one question.
#include "attendance/AbsenceSheet.h"
#include "attendance/AttendanceWindow.h"
#include "attendance/Texts.h"
#include "data/DataError.h"
#include "platform/Twips.h"
#include "report/LayoutLibrary.h"
#include "report/ReportError.h"
#include "report/ReportOutput.h"
#include "reports/MainWindowRunHost.h"
#include "reports/PrintRun.h"
#include "reports/RunProgressStrip.h"
#include "shell/Ask.h"
#include "shell/CurrentPrintHeader.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QScopeGuard>
#include <QSignalBlocker>

namespace sijill::attendance {

namespace {

// The run's progress stands below the class picker and the buttons.
const QRect kProgressArea = platform::twipsRect(90, 3840, 6510, 1000);

QStringList itemsOf(const QListWidget* list) {
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << list->item(i)->text();
    return out;
}

} // namespace

bool AttendanceWindow::buildSheet(report::ReportLayout& sheet, QString* error) {
    const std::optional<AbsenceMonth> month = absenceMonthOf(chosenDateLabel->text());
    const std::optional<ClassItemText> cls = classAt(classItems->currentIndex());
    if (!month || !cls)
        return false;
    try {
        const shell::PrintHeader header = shell::currentPrintHeader();
        sheet = report::designOf(kAbsenceLayout);
        fillAbsenceSheet(sheet, *month, header, *cls, itemsOf(studentNameList));
        return true;
    } catch (const report::ReportError& e) {
        *error = reports::reportFailure(e.message());
    } catch (const data::DataError& e) {
        *error = e.userMessage();
    }
    return false;
}

void AttendanceWindow::onSheetClicked() {
    // One run at a time, and none while a name-list run prints.
    if (reports::printRunActive())
        return;
    // The sheet needs the month of a picked date: without one it asks for it.
    if (!absenceMonthOf(chosenDateLabel->text())) {
        shell::tell(texts::kPickDateFirst);
        onOpenCalendarClicked();
        return;
    }
    // Without the main window there are no classes, and no one to follow the jobs.
    if (classPicker->count() <= 1 || !main_) {
        classPicker->setCurrentIndex(0);
        return;
    }
    // One run at a time, the preview's included: the window's close is refused
    // while it lives, and the texts its sheets shortened are told at its end.
    reports::PrintRun run(main_->followedJobs());
    if (classPicker->currentIndex() > 0) {
        QString error = loadError_;
        try {
            report::ReportLayout sheet;
            if (error.isEmpty() && buildSheet(sheet, &error)) {
                report::showPreview(run.session(), sheet, texts::kMonthSheetName,
                                    classPicker->currentText());
                return;
            }
        } catch (const report::ReportError& e) {
            error = reports::reportFailure(e.message());
        }
        shell::tell(error, shell::Tone::Alarm);
        return;
    }
    // Only OK prints: Cancel, or the box closed without a button, prints nothing.
    if (!run.confirm([](const shell::Question& q) { return shell::ask(q); },
                     texts::kAskWholeSchool))
        return;
    runWholeSchool(run);
}

void AttendanceWindow::runWholeSchool(reports::PrintRun& run) {
    lastRun_ = {};
    const int total = classPicker->count() - 1;
    // Nothing a user does while the run prints changes what it prints: the
    // pickers and buttons take no input, and the window's close is refused.
    const reports::RunInputLock held({optionsPanel, datePanel});
    reports::RunProgress progress(this, kProgressArea);
    run.showProgressBy([&](int done, int count) {
        progress.show(done, count, classPicker->itemText(done), texts::kMonthSheetName);
    });
    // The callback shows on this function's strip: it goes when the run ends here.
    const auto forgetProgress = qScopeGuard([&run] { run.showProgressBy({}); });
    for (int k = 1; k <= total && !run.stopped(); ++k) {
        const QString className = classPicker->itemText(k);
        run.showProgress(k, total);
        // The window repaints and answers between classes; the run itself
        // waits for nothing.
        QCoreApplication::processEvents();
        {
            const QSignalBlocker block(classPicker);
            classPicker->setCurrentIndex(k);
        }
        {
            const QSignalBlocker block(classItems);
            classItems->setCurrentIndex(k);
        }
        QString error;
        report::ReportLayout sheet;
        bool printed = loadClass(k);
        if (!printed)
            error = loadError_;
        else
            printed = buildSheet(sheet, &error);
        // Titled as the one class's preview is, and named for its class.
        if (printed)
            printed = run.print({sheet, texts::kMonthSheetName, className}, &error);
        run.record(className, printed, error);
    }
    {
        const QSignalBlocker block(classPicker);
        classPicker->setCurrentIndex(0);
    }
    {
        const QSignalBlocker block(classItems);
        classItems->setCurrentIndex(0);
    }
    // The program is leaving: it has told what it kept.
    if (run.stopped())
        return;
    const QString pdfFolderNote = run.takeFolderNote();
    if (!pdfFolderNote.isEmpty())
        shell::tell(pdfFolderNote);
    const QString failures = run.closingMessage();
    lastRun_ = run.result();
    if (!failures.isEmpty())
        shell::tell(failures, shell::Tone::Alarm);
}

} // namespace sijill::attendance
