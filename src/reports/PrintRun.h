#pragma once

#include "report/ReportOutput.h"
#include "shell/Ask.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <map>
#include <optional>

namespace sijill::reports {

// What a print run needs of the main window and of the menu that started it.
// The run itself only decides which classes to print, when to ask, and when
// to wait; the host does the loading, filling, printing and asking.
class PrintRunHost {
public:
    virtual ~PrintRunHost() = default;

    // The class list and its current item.
    virtual int classCount() const = 0;
    virtual QString classKey(int index) const = 0;
    virtual int currentIndex() const = 0;
    virtual void setCurrentIndex(int index) = 0;

    // The scope boxes: "جميع الصف" and "جميع المدرسة".
    virtual bool wholeGrade() const = 0;
    virtual bool wholeSchool() const = 0;

    // Loads the current class's students (the hidden Header button); false
    // when they could not be loaded, `error` saying why.
    virtual bool loadClass(QString* error) = 0;
    // Fills the layouts' headers for the loaded class (the hidden Reports button).
    virtual bool fillHeaders(QString* error) = 0;
    // Prepares the item's layout and prints it without a dialog.
    virtual bool printItem(QString* error) = 0;
    // Prepares the item's layout and shows its preview.
    virtual bool previewItem(QString* error) = 0;

    // Where the run's jobs are followed to their end, past the run.
    virtual report::FollowedJobs& followedJobs() = 0;

    // Asks a question in the program's box and returns its answer.
    virtual shell::Answer ask(const shell::Question& question) = 0;
    // Tells the user something in the program's box.
    virtual void tell(const QString& text, shell::Tone tone) = 0;
    virtual void wait(double seconds) = 0;

    // Shows that the run prints class `done` of `total` now, without waiting
    // for anyone.
    virtual void showProgress(int done, int total) {
        (void)done;
        (void)total;
    }

    // Whether "جميع الصف" is refused for a class of the courses system; the
    // mark sheets print such a grade like any other.
    virtual bool refusesCoursesWholeGrade() const { return true; }
};

struct PrintRunResult {
    QStringList printed; // class keys printed, in order
    QStringList failed;  // class keys that failed to load, fill or print
    QStringList reasons; // why they failed, each told once
    // Why the sheets of failed classes did not print, for those whose sheet
    // was made and given to the printer, by class key.
    std::map<QString, report::FailureCause> causes;
    bool previewed = false;
    bool cancelled = false;
    bool refused = false; // the run did not start (bad key, busy, ...)
};

// Texts of the run.
inline const QString kAskWholeSchool = QStringLiteral(" سيتم الطباعة لجميع فصول المدرسة ");
inline const QString kAskWholeGrade = QStringLiteral(" سيتم الطباعة لجميع صف ");
inline const QString kCoursesNoWholeGrade =
    QStringLiteral("لا يعمل خيار  جميع الصف في نظام المقررات");
inline const QString kBadClassNames = QStringLiteral(" حصل خطأ في التعرف على أسماء الصفوف");
inline const QString kCoursesWord = QStringLiteral("مقررات");

// A page a run prints: the print's own filled copy of its layout, the sheet's
// title (what the menu item or button calls it) and the class it is of; the
// job goes by the title and class.
struct PageRequest {
    const report::ReportLayout& layout;
    QString title;
    QString className;
};

// One print run over classes, for as long as it lives: that a run is going on
// (no second run starts meanwhile), whether its question was answered OK, the
// engine's session (the spooler asked once, the jobs followed, the late and
// shortened-texts notices), its progress, the classes printed and failed with
// why, and its closing message. Each run keeps its own question, waits and
// end; the run object only holds and tells what they share.
class PrintRun {
public:
    // Shows that the run prints class `done` of `total` now.
    using ProgressView = std::function<void(int done, int total)>;

    // Only one run lives at a time: make one only when printRunActive() is
    // false. The jobs it sends are followed by `jobs`, past its end.
    explicit PrintRun(report::FollowedJobs& jobs, ProgressView progress = {});
    ~PrintRun();
    PrintRun(const PrintRun&) = delete;
    PrintRun& operator=(const PrintRun&) = delete;

    // The run going on, or nullptr.
    static PrintRun* current();

    // Asks `text` unless the run was confirmed already; true when it goes
    // ahead. Only OK goes ahead: Cancel, or a box closed without a button,
    // prints nothing.
    bool confirm(const std::function<shell::Answer(const shell::Question&)>& ask,
                 const QString& text);
    bool confirmed() const { return confirmed_; }

    // The program is leaving: the run prints no further class and tells nothing.
    void stop() { stopped_ = true; }
    bool stopped() const { return stopped_; }

    void showProgress(int done, int total);
    // Shows the progress by `progress` from now on.
    void showProgressBy(ProgressView progress) { progress_ = std::move(progress); }

    // Prints the page without a dialog; false when it did not print, `error`
    // saying why (the cause is kept for the class recorded next). Where the
    // pages went instead of a printer is kept for takeFolderNote().
    bool print(const PageRequest& page, QString* error);
    // The engine's session of the run, for the previews it shows.
    report::RunSession& session() { return session_; }
    // What to tell of where pages went when they could not go to a printer,
    // as learnt last; empty when there is nothing (more) to tell.
    QString takeFolderNote();

    // Records a class: printed, or failed with its reason (each kept once)
    // and the cause of the page last printed when it did not print.
    void record(const QString& key, bool printed, const QString& error);
    PrintRunResult& result() { return result_; }

    // The run's end: the jobs the spooler took and did not print are counted
    // as failed, then its closing message is made (empty when all printed).
    QString closingMessage();

private:
    report::RunSession session_;
    ProgressView progress_;
    bool confirmed_ = false;
    bool stopped_ = false;
    std::optional<report::FailureCause> lastFailure_;
    QString folderNote_;
    PrintRunResult result_;
};

// A run's progress shown through its host.
PrintRun::ProgressView hostProgress(PrintRunHost& host);
// The run's question asked through its host (once a run); Cancel marks the
// run cancelled.
bool confirmRun(PrintRunHost& host, PrintRun& run, const QString& text);

// Runs one print of the item for the current class (preview), its whole grade
// or the whole school (one question, then each class printed after a wait of
// 2.5 seconds). A run asked for while another is printing is refused.
PrintRunResult runPrint(PrintRunHost& host);

// Runs the item for the chosen class alone, whatever the scope boxes say: an
// export makes one file of the chosen class and never walks other classes.
PrintRunResult runChosenClassOnly(PrintRunHost& host);

// True while a run is going on, of any print menu or window.
bool printRunActive();
// True while a run going on prints after its question was answered OK.
bool printRunConfirmed();

// The message for a layout that could not be made ready: what went wrong, in
// the engine's words, under an Arabic heading.
QString reportFailure(const QString& detail);

// The message that tells where printed pages went when they could not go to
// a printer, and why: no printer, no default among several, or a spooler
// that does not answer.
QString
noPrinterMessage(const QString& file,
                 report::PrintOutcome::Fallback why = report::PrintOutcome::Fallback::NoPrinter);

// Index of the first class of `grade` in the list, or -1.
int firstClassOfGrade(const PrintRunHost& host, const QString& grade);
// Index after the last class of the grade of the class at `first`: the
// grade's classes stand together in the list.
int endOfGrade(const PrintRunHost& host, int first);

// Pieces that every menu's print run shares.
// The grade part of a class key, trimmed.
QString gradeOfKey(const QString& key);
// The current class key a run starts from, or nullopt when the run is refused:
// another run is printing, or the key has no "-" (said to the user).
std::optional<QString> startingClassKey(PrintRunHost& host, PrintRunResult& result);
// Loads, fills and previews the current class, telling the user of a failure.
PrintRunResult previewCurrentClass(PrintRunHost& host);
// Records a class of a run: printed, or failed with its reason (each reason
// kept once).
void recordClass(PrintRunResult& result, const QString& key, bool printed, const QString& error);
// Counts the jobs the spooler took and did not print, then tells the user
// once of the classes the run could not print.
void reportFailedClasses(PrintRunHost& host, PrintRun& run);

// A class counts as printed when its job completed: the classes whose jobs
// the spooler took in `run` and then did not print fail, with why; those
// still followed are not counted as printed.
void countUnprintedJobs(report::RunSession& run, PrintRunResult& result);

// A run's closing message for classes whose sheets did not print: `reason`
// (what happened to them, one line or more) and `folder` (where their pages
// were kept; left out when empty) first, then the classes several to a line,
// the rest counted when they are many, so that the program's message box
// with its button fits a 1024 x 768 screen however many classes there are.
QString failedClassesMessage(const QString& reason, const QString& folder,
                             const QStringList& classes);
// The closing message of a run for the classes it could not print, each
// reason told once; empty when every class printed.
QString runFailureMessage(const PrintRunResult& result);
// The end of every run over classes: the jobs the spooler took in `run` and
// did not print are counted as failed (countUnprintedJobs), then the closing
// message is made (runFailureMessage).
QString runClosingMessage(report::RunSession& run, PrintRunResult& result);
// The message for jobs whose fate is learnt after their run ended: the
// classes and why, laid out as a run's closing message.
QString lateJobsMessage(const QStringList& classes, const QStringList& reasons);
// The same, followed by the jobs told before as not printed that printed after all.
QString lateJobsMessage(const report::LateNews& news);

// Before the program ends: while a run prints, or jobs sent are still
// followed, asks whether to leave, naming what is still going (Cancel, or a
// box closed without a button, keeps the program and the run). Leaving ends
// the run, keeps the pages of every sheet whose end is not known as PDF files
// and tells which classes and where. True when the program may end. `jobs`
// are the jobs the program sent.
bool mayLeaveWhilePrinting(report::FollowedJobs& jobs);
// The same where no question may be shown: ends the run and keeps the pages
// of every sheet whose end is not known, telling nothing.
void leaveWithoutAsking(report::FollowedJobs& jobs);

} // namespace sijill::reports
