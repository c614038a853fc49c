#pragma once

#include "report/PrintFailure.h"
#include "report/ReportPages.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QPrinter;

namespace sijill::report {

class FollowedJobs;
class RunSession;

// Where a print job went.
struct PrintOutcome {
    enum class Destination { Printer, PrintFolder, DocumentsFolder };
    // Why a job went to the Documents folder instead of a printer: no
    // printer, no default among several, or a spooler that does not answer.
    using Fallback = FailureCause;
    Destination destination = Destination::Printer;
    std::optional<Fallback> fallback;
    QString file; // the PDF file, when the job became one
    // True for the first job of a run (a job alone is a run of its own) that
    // went to the Documents folder for that reason: the caller tells the user.
    bool tellUser = false;
};

// Prints every page without a dialog: to the default printer (or the only
// one, when none is set as the default); to a new numbered PDF file in the
// folder SIJILL_PRINT_TO names, when it is set; or, with no printer, no
// default among several, or a spooler that does not answer in time, to a
// numbered PDF file in "Sijill" under Documents. The spooler is asked once a
// run. A job the printer does not print is kept there too, and
// PrintJobError says why and where. The job is one of `run`'s.
PrintOutcome printWithoutDialog(RunSession& run, const LaidOutReport& report);

// The name of a job in the printer's queue: the sheet's title and its class.
QString jobTitle(const LaidOutReport& report);

// The folder where jobs go when they cannot print ("Sijill" under Documents).
QString documentsFolder();

// Prints on a printer set up in the print dialog, the pages of its chosen
// range: when it prints to a file, the file is written as writePdf writes it;
// on a printer, the job goes through the spooler with the dialog's copies and
// sides, and PrintJobError says when it did not print (its pages kept as a
// file in the Documents folder). ReportError when the job fails. The job is
// one of `run`'s.
void printOn(RunSession& run, QPrinter& printer, const LaidOutReport& report);

// Lays the layout out with its current values and prints it so, as the job
// titled `title` (the menu item that asked for it) for `className`, one of
// `run`'s jobs.
PrintOutcome printReport(RunSession& run, const ReportLayout& layout, const QString& title,
                         const QString& className = QString());
// The same for a page asked for alone: a run of its own, its job followed by `jobs`.
PrintOutcome printReport(FollowedJobs& jobs, const ReportLayout& layout, const QString& title,
                         const QString& className = QString());

// Keeps the pages as a numbered PDF file in the Documents folder when the
// spooler, asked now, takes the connection but does not answer in time;
// returns the file, or an empty string when it answers (the caller may open
// the print dialog then).
QString keepUnlessSpoolerAnswers(const LaidOutReport& report);

// The next free numbered file name for a job of `layoutName` in `folder`.
QString numberedPdfPath(const QString& folder, const QString& layoutName);

// Writes the pages as a new PDF file in `folder`, named like the job
// (jobTitle, made a safe file name), with a number when the name is taken;
// no file is replaced. Returns the file. ReportError when it cannot be written.
QString writeKeptPdf(const QString& folder, const LaidOutReport& report);

// The PDF file the print dialog proposes for a preview titled `title`: named
// after the title, in the folder where jobs go when there is no printer
// ("Sijill" under Documents, made when missing), or in Documents itself when
// that folder cannot be made.
QString printFileProposal(const QString& title);

// Where previews go. The program installs the preview window; tests install
// a recording sink and read what was laid out.
class PreviewSink {
public:
    virtual ~PreviewSink() = default;
    virtual void show(LaidOutReport report) = 0;
};

// Keeps every report it is shown, in order, with the title it was opened under.
class RecordingPreviewSink : public PreviewSink {
public:
    void show(LaidOutReport report) override {
        captions.push_back(report.title);
        shown.push_back(std::move(report));
    }
    std::vector<LaidOutReport> shown;
    std::vector<QString> captions;
};

// Installs a sink and returns the previous one (nullptr when none was).
std::shared_ptr<PreviewSink> setPreviewSink(std::shared_ptr<PreviewSink> sink);

// Where the notice of shortened texts goes: the program shows it in its
// message box; tests record it. Returns the previous one. Without one, nothing
// is told.
using ShortenedTextsNotice = std::function<void(const QString& notice)>;
ShortenedTextsNotice setShortenedTextsNotice(ShortenedTextsNotice notice);

// The notice's words for the texts shortened on the sheets named: each sheet
// with the texts as they were typed, the longest lists cut short.
QString shortenedTextsNotice(const std::vector<std::pair<QString, QStringList>>& sheets);

// The jobs of a run that the spooler took and then did not print, as learnt
// so far, and those whose end is still to learn. A sheet counts as printed
// only when its job completed. The pages of a job are held until its end is
// known and kept as a numbered PDF file in the Documents folder when it was
// cancelled, aborted or held, or its end stays unknown; a completed job leaves
// no file. A job held or unknown is still followed: when it prints after all,
// its kept file goes and the user is told. What is learnt after a run's end
// goes to the late notice. The run's end waits a moment for the ends of the
// jobs it sent last.
struct UnprintedJobs {
    QStringList names;                // each job's class (or its title when it has none), as sent
    std::vector<FailureCause> causes; // each job's, as names
    QStringList reasons;              // why, by kind of end and printer, and where the pages went
    QStringList pending;              // the classes whose jobs' end is still to learn
};

// What the late notice tells: the jobs that did not print, with why and where
// their pages went, and those told so before that printed after all.
struct LateNews {
    QStringList names;   // the jobs that did not print, each by its class (or title)
    QStringList reasons; // why, and where their pages went
    QStringList printed; // told as not printed, then printed: their kept pages removed
    QStringList printedReasons;
};

// Where the late notice goes: the program shows it in its message box; tests
// record it. What is learnt after a run's end is told a short while after it
// is learnt, in one notice for the ends learnt together. Without one, nothing
// is told.
using LateJobsNotice = std::function<void(const LateNews& news)>;

// The jobs the spooler took, followed to their end for as long as this lives,
// past the end of the runs that sent them. The program keeps one for its
// life (the main window owns it) and hands it to every run.
class FollowedJobs {
public:
    FollowedJobs();
    // Stops following, telling nothing more.
    ~FollowedJobs();
    FollowedJobs(const FollowedJobs&) = delete;
    FollowedJobs& operator=(const FollowedJobs&) = delete;

    // Sets where the late notice goes; returns the previous one.
    LateJobsNotice setLateNotice(LateJobsNotice notice);

    // Stops following the jobs sent, telling nothing more of them.
    void stop();

    // How long a job may go without an answer from its spooler before its
    // end is taken as unknown, and how often it is asked from then on. Takes
    // effect for the jobs sent after the next stop() or from the start.
    void setSilenceLimit(int silentMs, int askAgainMs);

    // The jobs still followed whose end is not learnt yet (no end told), each
    // by its class (or title).
    QStringList unfinished();

    // Before the program ends: tells what was learnt and not told yet, keeps
    // the pages of every job whose end is not known as a numbered PDF file in
    // the Documents folder, and stops following. Returns those jobs, with where.
    UnprintedJobs keepUnfinished();

    struct Desk; // what is followed, and what is still to tell of it
    const std::shared_ptr<Desk>& desk() const { return desk_; }

private:
    std::shared_ptr<Desk> desk_;
};

// The engine's part of a print run, for as long as it lives: the spooler is
// asked once a run, each reason pages went to the Documents folder instead of
// a printer is told once a run, the jobs it sent are followed by the
// FollowedJobs it was given (what is learnt of them after its end goes to the
// late notice), and the texts its sheets shortened are told once, at its end.
// Every preview and print job notes the texts its pages shortened (a text
// longer than its cell holds even shrunk and wrapped ends in "…").
class RunSession {
public:
    explicit RunSession(FollowedJobs& jobs);
    ~RunSession();
    RunSession(const RunSession&) = delete;
    RunSession& operator=(const RunSession&) = delete;

    // Takes what the run learnt so far of its jobs: it is told no more.
    UnprintedJobs takeUnprinted();

    struct State; // the spooler's view, what was told, the jobs sent
    State& state() { return *state_; }

private:
    std::unique_ptr<State> state_;
};

// Lays the layout out now and hands the pages to the preview sink, so the
// preview keeps the rows and values it was opened with; the preview is titled
// `title`, what the menu item or button that opened it calls it, and carries
// `className`, the class it shows, into its print job's name. ReportError
// when no preview sink is installed. The texts it shortened are told at once.
void showPreview(const ReportLayout& layout, const QString& title,
                 const QString& className = QString());
// The same for a preview of a run: the texts it shortened are told at the run's end.
void showPreview(RunSession& run, const ReportLayout& layout, const QString& title,
                 const QString& className = QString());

} // namespace sijill::report
