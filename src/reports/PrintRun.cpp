/*
 * Drives print runs over classes. A file-wide pointer marks the one live PrintRun, and
 * startingClassKey refuses a new run while it is set. For a grade or the whole school, runPrint
 * asks once, then printCurrent shows progress, waits, and calls the host's load, fill and print in
 * turn for each class, and the run records the outcome in its PrintRunResult. At a run's end, the
 * jobs the spooler took and did not print move from printed to failed, and failedClassesMessage
 * packs the failures to fit the message box. mayLeaveWhilePrinting and leaveWithoutAsking stop the
 * run and keep the unfinished jobs when the program ends.
 */
#include "reports/PrintRun.h"

#include "platform/Fonts.h"
#include "platform/Twips.h"
#include "report/ReportError.h"
#include "shell/ClassList.h"

#include <QFontMetrics>
#include <QRegularExpression>
#include <algorithm>

namespace sijill::reports {

namespace {

// Seconds waited before each class's page is loaded and printed.
constexpr double kWaitBeforePage = 2.5;

// The closing message's classes: packed to this width of the message box's
// font, and on no more lines than the box shows on a 768-pixel screen with
// its button, whatever the lines above them take.
constexpr int kPackWidthTw = 9000;
// Lines the whole message may take, reason lines and heading included; the classes keep at least
// kLeastClassLines even when the reason alone fills them.
constexpr int kMessageLines = 16;
constexpr int kLeastClassLines = 2;
const QString kClassesNotPrinted = QStringLiteral("تعذرت طباعة كشوف الفصول المذكورة أدناه");
const QString kClassesHeading = QStringLiteral("الفصول:");
const QString kSeparator = QStringLiteral("، ");
const QString kOtherClasses = QStringLiteral("وفصول أخرى عددها %1");
const QString kRunStillPrints =
    QStringLiteral("ما زالت الطباعة جارية، وإذا خرجت الآن لم تُطبع كشوف الفصول الباقية.");
const QString kEndsNotKnown = QStringLiteral(
    "لم يُعرف بعد أطُبعت كشوف الفصول المذكورة أدناه أم لا، وإذا خرجت الآن حُفظت صفحاتها ملفات "
    "PDF.");
const QString kLeaveAnyway = QStringLiteral("هل تريد الخروج من البرنامج؟");

// Set only by a PrintRun made while none lives, and cleared only by that run's destructor.
PrintRun* g_current = nullptr;

// Loads, fills and prints the current class, the run's `done`th of `total`;
// records the outcome.
void printCurrent(PrintRunHost& host, PrintRun& run, int done, int total) {
    const QString key = host.classKey(host.currentIndex());
    QString error;
    run.showProgress(done, total);
    host.wait(kWaitBeforePage);
    // Short-circuits: a class that fails to load is not filled or printed, and `error` holds the
    // first failure's reason.
    const bool printed =
        host.loadClass(&error) && host.fillHeaders(&error) && host.printItem(&error);
    run.record(key, printed, error);
}

} // namespace

PrintRun::PrintRun(report::FollowedJobs& jobs, ProgressView progress)
    : session_(jobs), progress_(std::move(progress)) {
    // A PrintRun made while another lives does not become current, and its destructor leaves the
    // pointer alone.
    if (!g_current)
        g_current = this;
}

PrintRun::~PrintRun() {
    if (g_current == this)
        g_current = nullptr;
}

PrintRun* PrintRun::current() {
    return g_current;
}

bool PrintRun::confirm(const std::function<shell::Answer(const shell::Question&)>& ask,
                       const QString& text) {
    // Once OK was answered, later calls go ahead without asking again.
    if (confirmed_)
        return true;
    if (ask({text, shell::Buttons::OkCancel, shell::YesEffect::Keeps}) != shell::Answer::Ok)
        return false;
    confirmed_ = true;
    return true;
}

void PrintRun::showProgress(int done, int total) {
    if (progress_)
        progress_(done, total);
}

bool PrintRun::print(const PageRequest& page, QString* error) {
    // Cleared first, so a cause left from an earlier page is never charged to this class.
    lastFailure_.reset();
    try {
        const report::PrintOutcome outcome =
            report::printReport(session_, page.layout, page.title, page.className);
        // Only the last such note is kept: a later page's note replaces an earlier one.
        if (outcome.tellUser)
            folderNote_ = noPrinterMessage(outcome.file, *outcome.fallback);
        return true;
    } catch (const report::PrintJobError& e) {
        // The sheet was ready: the printer did not take it.
        lastFailure_ = e.cause();
        *error = e.message();
    } catch (const report::ReportError& e) {
        *error = reportFailure(e.message());
    }
    return false;
}

QString PrintRun::takeFolderNote() {
    // Hands the note over and empties it, so it is told only once.
    return std::exchange(folderNote_, QString());
}

void PrintRun::record(const QString& key, bool printed, const QString& error) {
    recordClass(result_, key, printed, error);
    // A cause is attached only when the printer refused a finished sheet; it is reset so the next
    // class starts without one.
    if (!printed && lastFailure_)
        result_.causes[key] = *lastFailure_;
    lastFailure_.reset();
}

QString PrintRun::closingMessage() {
    return runClosingMessage(session_, result_);
}

// The run's question through its host; Cancel marks the run cancelled.
bool confirmRun(PrintRunHost& host, PrintRun& run, const QString& text) {
    if (run.confirm([&](const shell::Question& q) { return host.ask(q); }, text))
        return true;
    run.result().cancelled = true;
    return false;
}

PrintRun::ProgressView hostProgress(PrintRunHost& host) {
    return [&host](int done, int total) { host.showProgress(done, total); };
}

QString reportFailure(const QString& detail) {
    // '\r' separates lines in every message of the run.
    return QStringLiteral("تعذر تجهيز الكشف للطباعة") + QLatin1Char('\r') + detail;
}

QString noPrinterMessage(const QString& file, report::PrintOutcome::Fallback why) {
    return report::failureMessage(why, report::KeptPages::Sheets, file);
}

// A class counts as printed when its job completed: those the spooler took
// and then did not print fail, with why; those still followed are not counted.
void countUnprintedJobs(report::RunSession& run, PrintRunResult& result) {
    const report::UnprintedJobs jobs = run.takeUnprinted();
    // `names` and `causes` are read by the same index.
    for (int i = 0; i < jobs.names.size(); ++i) {
        const QString& name = jobs.names[i];
        // removeOne drops only the first copy of the key from the printed list.
        result.printed.removeOne(name);
        result.failed << name;
        result.causes[name] = jobs.causes[std::size_t(i)];
    }
    // Jobs still followed leave the printed list but are not counted as failed.
    for (const QString& name : jobs.pending)
        result.printed.removeOne(name);
    for (const QString& reason : jobs.reasons)
        if (!result.reasons.contains(reason))
            result.reasons << reason;
}

QString gradeOfKey(const QString& key) {
    return shell::ClassKey::split(key).grade;
}

void recordClass(PrintRunResult& result, const QString& key, bool printed, const QString& error) {
    if (printed) {
        result.printed << key;
        return;
    }
    result.failed << key;
    // An empty error adds no reason, and a reason already listed is not added again.
    if (!error.isEmpty() && !result.reasons.contains(error))
        result.reasons << error;
}

QString failedClassesMessage(const QString& reason, const QString& folder,
                             const QStringList& classes) {
    // The reason is split on any line ending, so each of its lines counts against kMessageLines.
    QStringList lines = reason.split(QRegularExpression(QStringLiteral("\r\n|\r|\n")));
    if (!folder.isEmpty())
        lines << folder;
    if (classes.isEmpty())
        return lines.join(QLatin1Char('\r'));
    lines << kClassesHeading;
    // Classes go several to a line, as many as a line of the box's text
    // holds well inside a 1024-pixel screen.
    const QFontMetrics fm(platform::windowFreeFont(12, 500));
    const int width = platform::twips(kPackWidthTw);
    QStringList packed;
    QList<int> perLine;
    // Greedy packing: each name joins the current line while the joined text fits `width`, else it
    // starts a new line; perLine counts the names on each packed line.
    for (const QString& name : classes) {
        const QString longer = packed.isEmpty() ? QString() : packed.last() + kSeparator + name;
        if (!packed.isEmpty() && fm.horizontalAdvance(longer) <= width) {
            packed.last() = longer;
            ++perLine.last();
        } else {
            packed << name;
            perLine << 1;
        }
    }
    // What the screen cannot hold is counted on the last line.
    const int room = std::max(kLeastClassLines, kMessageLines - int(lines.size()));
    if (packed.size() > room) {
        int counted = 0;
        while (packed.size() > room - 1) {
            packed.removeLast();
            counted += perLine.takeLast();
        }
        packed << kOtherClasses.arg(counted);
    }
    return (lines + packed).join(QLatin1Char('\r'));
}

QString runFailureMessage(const PrintRunResult& result) {
    if (result.failed.isEmpty())
        return {};
    // Why, too: a file that could not be written, or the folder that keeps
    // the pages a printer did not take, is named here.
    QString reason = kClassesNotPrinted;
    if (!result.reasons.isEmpty())
        reason += QStringLiteral(":\r") + result.reasons.join(QLatin1Char('\r'));
    return failedClassesMessage(reason, QString(), result.failed);
}

QString lateJobsMessage(const QStringList& classes, const QStringList& reasons) {
    // Late jobs reuse the run's layout by standing in as the failed classes of a result.
    PrintRunResult late;
    late.failed = classes;
    late.reasons = reasons;
    return runFailureMessage(late);
}

QString lateJobsMessage(const report::LateNews& news) {
    QStringList parts;
    if (!news.names.isEmpty())
        parts << lateJobsMessage(news.names, news.reasons);
    // Classes told earlier as not printed that did print come second, under their own reasons.
    if (!news.printed.isEmpty())
        parts << failedClassesMessage(news.printedReasons.join(QLatin1Char('\r')), QString(),
                                      news.printed);
    return parts.join(QLatin1Char('\r'));
}

bool mayLeaveWhilePrinting(report::FollowedJobs& jobs) {
    const bool running = printRunActive();
    const QStringList waiting = jobs.unfinished();
    // With no run and no job still followed, the program ends without a question.
    if (!running && waiting.isEmpty())
        return true;
    QStringList lines;
    if (running)
        lines << kRunStillPrints;
    if (!waiting.isEmpty())
        lines << kEndsNotKnown;
    lines << kLeaveAnyway;
    const QString question =
        failedClassesMessage(lines.join(QLatin1Char('\r')), QString(), waiting);
    if (shell::ask({question, shell::Buttons::YesNo, shell::YesEffect::Destroys,
                    shell::Tone::Alarm}) != shell::Answer::Yes)
        return false;
    // Stopped only after Yes, so the run prints no further class and tells nothing.
    if (PrintRun* run = PrintRun::current())
        run->stop();
    // The jobs whose pages were kept are named to the user, with why.
    const report::UnprintedJobs kept = jobs.keepUnfinished();
    if (!kept.names.isEmpty())
        shell::tell(
            failedClassesMessage(kept.reasons.join(QLatin1Char('\r')), QString(), kept.names),
            shell::Tone::Alarm);
    return true;
}

void leaveWithoutAsking(report::FollowedJobs& jobs) {
    if (PrintRun* run = PrintRun::current())
        run->stop();
    // What was learnt and not told yet is not shown either.
    const report::LateJobsNotice notice = jobs.setLateNotice({});
    jobs.keepUnfinished();
    jobs.setLateNotice(notice);
}

QString runClosingMessage(report::RunSession& run, PrintRunResult& result) {
    countUnprintedJobs(run, result);
    return runFailureMessage(result);
}

void reportFailedClasses(PrintRunHost& host, PrintRun& run) {
    // A stopped run says nothing at its end.
    if (run.stopped())
        return;
    const QString failures = run.closingMessage();
    if (!failures.isEmpty())
        host.tell(failures, shell::Tone::Alarm);
}

std::optional<QString> startingClassKey(PrintRunHost& host, PrintRunResult& result) {
    if (printRunActive()) {
        // A click during a run's waits does not start a second run.
        result.refused = true;
        return std::nullopt;
    }
    const int count = host.classCount();
    const int current = host.currentIndex();
    // An index outside the list gives an empty key, which is refused with the same message as a
    // key without '-'.
    const QString key = current >= 0 && current < count ? host.classKey(current) : QString();
    if (!key.contains(QLatin1Char('-'))) {
        host.tell(kBadClassNames, shell::Tone::Alarm);
        result.refused = true;
        return std::nullopt;
    }
    return key;
}

PrintRunResult previewCurrentClass(PrintRunHost& host) {
    PrintRunResult result;
    QString error;
    if (!host.loadClass(&error) || !host.fillHeaders(&error) || !host.previewItem(&error)) {
        // With no reason given, the failure is told as a bad class name.
        host.tell(error.isEmpty() ? kBadClassNames : error, shell::Tone::Alarm);
        result.failed << host.classKey(host.currentIndex());
        return result;
    }
    result.previewed = true;
    return result;
}

bool printRunActive() {
    return g_current != nullptr;
}

bool printRunConfirmed() {
    return g_current && g_current->confirmed();
}

int firstClassOfGrade(const PrintRunHost& host, const QString& grade) {
    for (int i = 0; i < host.classCount(); ++i)
        if (gradeOfKey(host.classKey(i)) == grade)
            return i;
    return -1;
}

int endOfGrade(const PrintRunHost& host, int first) {
    const QString grade = gradeOfKey(host.classKey(first));
    int end = first;
    while (end < host.classCount() && gradeOfKey(host.classKey(end)) == grade)
        ++end;
    return end;
}

PrintRunResult runChosenClassOnly(PrintRunHost& host) {
    PrintRunResult result;
    if (!startingClassKey(host, result))
        return result;
    // Lives only to mark a run as active while the preview shows, so that another run is refused
    // meanwhile.
    const PrintRun run(host.followedJobs());
    return previewCurrentClass(host);
}

PrintRunResult runPrint(PrintRunHost& host) {
    PrintRunResult refused;
    const std::optional<QString> start = startingClassKey(host, refused);
    if (!start)
        return refused;
    const QString& key = *start;
    const int count = host.classCount();
    const QString grade = gradeOfKey(key);
    // `result` refers into the run, and the return copies it before the run is destroyed and stops
    // being current.
    PrintRun run(host.followedJobs(), hostProgress(host));
    PrintRunResult& result = run.result();
    QString error;

    if (host.wholeSchool()) {
        // The question comes after the first class is loaded and filled; a
        // failure there shows again, and is reported, when its page is due.
        host.setCurrentIndex(0);
        host.loadClass(&error) && host.fillHeaders(&error);
        if (!confirmRun(host, run, kAskWholeSchool))
            return result;
        // Leaves the loop at the next class once the program stops the run.
        for (int i = 0; i < count && !run.stopped(); ++i) {
            host.setCurrentIndex(i);
            printCurrent(host, run, i + 1, count);
        }
        reportFailedClasses(host, run);
        return result;
    }

    if (host.wholeGrade()) {
        // Refused for a courses key; the answer to the box is not used.
        if (host.refusesCoursesWholeGrade() && key.startsWith(kCoursesWord)) {
            host.ask({kCoursesNoWholeGrade, shell::Buttons::OkCancel, shell::YesEffect::Keeps});
            result.refused = true;
            return result;
        }
        // The grade comes from the current key, so its first class is found in the list.
        const int first = firstClassOfGrade(host, grade);
        host.setCurrentIndex(first);
        // With a single class in the list, the grade run falls through to a preview.
        if (count > 1) {
            host.loadClass(&error) && host.fillHeaders(&error);
            if (!confirmRun(host, run, kAskWholeGrade + grade))
                return result;
            const int end = endOfGrade(host, first);
            int i = first;
            for (; i < end && !run.stopped(); ++i) {
                host.setCurrentIndex(i);
                // Progress counts within the grade: first 4 and end 7 show 1, 2 and 3 of 3.
                printCurrent(host, run, i - first + 1, end - first);
            }
            // The list is left on the item after the grade's last class.
            host.setCurrentIndex(std::min(i, count - 1));
            reportFailedClasses(host, run);
            return result;
        }
    }

    // One class: load it, fill its header and preview it.
    return previewCurrentClass(host);
}

} // namespace sijill::reports
