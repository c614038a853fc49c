/*
 * Connects a print run to the main window. Class-list and scope queries go to shell::MainForm,
 * while the class load and header fill are the menu's own functions, held as members. fillHeaders
 * stores a fresh copy of the item's layout in page_. output moves that copy out and clears page_,
 * so each filled page is printed or previewed once, and output refills when no page is waiting.
 * RunInputLock disables the run's inputs while it lives and gives each back its earlier enabled
 * state.
 */
#include "reports/MainWindowRunHost.h"

#include "data/DataError.h"
#include "platform/BidiText.h"
#include "platform/Twips.h"
#include "platform/Wait.h"
#include "report/LayoutLibrary.h"
#include "report/ReportError.h"
#include "report/ReportOutput.h"
#include "shell/Ask.h"
#include "shell/MainForm.h"

#include <QDir>
#include <QFileInfo>
#include <optional>

namespace sijill::reports {

namespace {

// The progress strip stands across the main window below the print panel.
constexpr int kProgressLeftTw = 225;
// These are twips values handed to platform::twipsRect to place the progress strip on the form.
constexpr int kProgressTopTw = 8760;
constexpr int kProgressWidthTw = 8790;
constexpr int kProgressHeightTw = 1000;

} // namespace

MainWindowRunHost::MainWindowRunHost(shell::MainForm& form, Step loadClass, PageFill fillHeaders,
                                     QString layoutName, QString title, PagePreparation prepare)
    : form_(form), load_(std::move(loadClass)), fill_(std::move(fillHeaders)),
      layoutName_(std::move(layoutName)), title_(std::move(title)), prepare_(std::move(prepare)),
      progress_(&form, platform::twipsRect(kProgressLeftTw, kProgressTopTw, kProgressWidthTw,
                                           kProgressHeightTw)) {}

MainWindowRunHost::~MainWindowRunHost() = default;

void MainWindowRunHost::showProgress(int done, int total) {
    // The strip is labelled with the key of the class now chosen and the item's title.
    progress_.show(done, total, classKey(currentIndex()), title_);
}

int MainWindowRunHost::classCount() const {
    return form_.classCount();
}

QString MainWindowRunHost::classKey(int index) const {
    return form_.classKeyAt(index);
}

int MainWindowRunHost::currentIndex() const {
    return form_.chosenClassIndex();
}

void MainWindowRunHost::setCurrentIndex(int index) {
    // Moving the list's cursor from code runs no action of the main window.
    form_.chooseClass(index);
}

bool MainWindowRunHost::wholeGrade() const {
    return form_.wholeGradeChosen();
}

bool MainWindowRunHost::wholeSchool() const {
    return form_.wholeSchoolChosen();
}

bool MainWindowRunHost::loadClass(QString* error) {
    return load_(error);
}

bool MainWindowRunHost::fillHeaders(QString* error) {
    // Any page left from an earlier fill is dropped first, so a failed fill leaves page_ empty
    // rather than stale.
    page_.reset();
    if (layoutName_.isEmpty())
        return fill_(nullptr, error);
    try {
        page_ = report::designOf(layoutName_);
    } catch (const report::ReportError& e) {
        *error = reportFailure(e.message());
        return false;
    }
    // A fill that fails throws away the half-filled copy, so output will fill afresh rather than
    // print it.
    if (fill_(&*page_, error))
        return true;
    page_.reset();
    return false;
}

bool MainWindowRunHost::output(bool print, QString* error) {
    // The export items have no layout: their run only loads classes, and the
    // first load carries out the export.
    if (layoutName_.isEmpty())
        return true;
    // A page goes out once: the next one is filled afresh.
    if (!page_ && !fillHeaders(error))
        return false;
    // The copy is moved out and page_ cleared before anything can throw, so neither a second call
    // nor an exception below reuses this page.
    report::ReportLayout prepared = std::move(*page_);
    page_.reset();
    try {
        // prepare_ may be an empty function, for items with nothing to set after the header fill.
        if (prepare_)
            prepare_(prepared);
        if (!print) {
            // A run's preview tells the texts it shortened at the run's end.
            if (PrintRun* run = PrintRun::current())
                report::showPreview(run->session(), prepared, title_, classKey(currentIndex()));
            else
                report::showPreview(prepared, title_, classKey(currentIndex()));
            return true;
        }
        // A page is printed as its run's; one asked for alone is a run of its own.
        std::optional<PrintRun> own;
        // With no run in progress, `own` holds a PrintRun over the form's followed jobs that lives
        // only until this call returns.
        PrintRun* run = PrintRun::current() ? PrintRun::current() : &own.emplace(followedJobs());
        const bool printed = run->print({prepared, title_, classKey(currentIndex())}, error);
        // The folder note is taken after every print, whether it succeeded or not, and shown only
        // when there is one.
        const QString note = run->takeFolderNote();
        if (!note.isEmpty())
            shell::tell(note);
        return printed;
    } catch (const report::ReportError& e) {
        *error = reportFailure(e.message());
    } catch (const data::DataError& e) {
        *error = e.userMessage();
    }
    // This is reached only after a caught exception, with `error` already set by its handler.
    return false;
}

report::FollowedJobs& MainWindowRunHost::followedJobs() {
    return form_.followedJobs();
}

bool MainWindowRunHost::printItem(QString* error) {
    return output(true, error);
}

bool MainWindowRunHost::previewItem(QString* error) {
    return output(false, error);
}

shell::Answer MainWindowRunHost::ask(const shell::Question& question) {
    return shell::ask(question);
}

void MainWindowRunHost::tell(const QString& text, shell::Tone tone) {
    shell::tell(text, tone);
}

void MainWindowRunHost::wait(double seconds) {
    platform::Wait(seconds);
}

RunInputLock::RunInputLock(shell::MainForm& form) : form_(&form) {
    // The form holds its own run inputs. form_ is a QPointer, so the release is skipped if the
    // form is gone by destruction.
    form.holdRunInputs();
}

RunInputLock::RunInputLock(const std::vector<QWidget*>& controls) {
    for (QWidget* w : controls) {
        // Each control's state is recorded before it is disabled, so a control that was already
        // disabled stays disabled afterwards.
        held_.emplace_back(w, w->isEnabled());
        w->setEnabled(false);
    }
}

RunInputLock::~RunInputLock() {
    if (form_)
        form_->releaseRunInputs();
    // Controls deleted in the meantime leave null QPointers and are skipped.
    for (const auto& [w, enabled] : held_)
        if (w)
            w->setEnabled(enabled);
}

} // namespace sijill::reports
