#include "report/ReportOutput.h"

#include "platform/BidiText.h"
#include "platform/FileNames.h"
#include "report/JobFollower.h"
#include "report/ReportError.h"
#include "report/ReportPainter.h"
#include "report/Spooler.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QPrinter>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <utility>

namespace sijill::report {

namespace {

std::shared_ptr<PreviewSink>& currentSink() {
    static std::shared_ptr<PreviewSink> sink;
    return sink;
}

QString documents() {
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

QString requireFolder(const QString& folder) {
    if (!QDir().mkpath(folder))
        throw ReportError(QStringLiteral("the folder %1 cannot be made").arg(folder));
    return folder;
}

// The pages of a range chosen in the print dialog (numbered from 1), or all.
LaidOutReport chosenPages(const QPrinter& printer, const LaidOutReport& report) {
    if (printer.printRange() != QPrinter::PageRange || printer.fromPage() < 1)
        return report;
    LaidOutReport chosen = report;
    const int last = std::min<int>(printer.toPage(), int(report.pages.size()));
    chosen.pages.assign(report.pages.begin() + std::min(printer.fromPage() - 1, last),
                        report.pages.begin() + last);
    return chosen;
}

// A job the spooler took that did not print.
struct Unprinted {
    QString name;    // its class, or its title
    QString printer; // where it was sent
    FailureCause cause;
    QString file;      // where its pages were kept
    QString keepError; // why they could not be
};

// The jobs a run sent that did not print, not yet told.
struct RunJobs {
    bool ended = false; // the run is over: what is learnt now is told late
    std::vector<Unprinted> unprinted;
};

// What the run going on (outside runs, the process) learnt of the spooler
// and told the user: the spooler is asked once a run, each reason pages went
// to the Documents folder is told once a run, the jobs it sent are followed,
// and the texts its sheets shortened are told once, at its end.
struct Session {
    int runs = 0; // RunSessions alive: the outermost is the run
    std::optional<SpoolerView> spooler;
    std::set<FailureCause> told;
    std::shared_ptr<RunJobs> jobs;                          // of the run going on
    std::vector<std::pair<QString, QStringList>> shortened; // by sheet, in order
    ShortenedTextsNotice notice;

    // Forgets what the last run (or the jobs outside runs) learnt and told.
    void reset() {
        spooler.reset();
        told.clear();
        jobs.reset();
    }
};

Session& session() {
    static Session s;
    return s;
}

void tellShortenedTexts() {
    Session& s = session();
    if (s.shortened.empty())
        return;
    const auto sheets = std::exchange(s.shortened, {});
    if (s.notice)
        s.notice(shortenedTextsNotice(sheets));
}

// Every job goes through here: the texts its pages shortened are noted.
void noteShortenedTexts(const LaidOutReport& report) {
    if (report.cutTexts.empty())
        return;
    Session& s = session();
    const QString sheet = report.title.isEmpty() ? report.layoutName : report.title;
    auto found = std::find_if(s.shortened.begin(), s.shortened.end(),
                              [&](const auto& entry) { return entry.first == sheet; });
    if (found == s.shortened.end())
        found = s.shortened.insert(s.shortened.end(), {sheet, {}});
    for (const CutText& cut : report.cutTexts) {
        if (!found->second.contains(cut.text))
            found->second << cut.text;
    }
    if (s.runs == 0)
        tellShortenedTexts();
}

// A followed job, its pages held until its end is known.
struct HeldJob {
    LaidOutReport report;
    QString printer;
    std::shared_ptr<RunJobs> run;
    std::optional<FailureCause> told; // an end told already (held, unknown)
    QString file;                     // its pages, kept when that end was learnt
};

// What is learnt after a run's end, to tell together a short while later.
struct LateJobs {
    std::vector<Unprinted> unprinted;
    std::vector<Unprinted> printed; // told as not printed, then printed after all
    bool tellSoon = false;
};

struct FollowedJobs {
    std::unique_ptr<JobFollower> follower;
    std::map<int, HeldJob> held; // by ticket
    LateJobs late;
    LateJobsNotice notice;
};

FollowedJobs& followedJobs() {
    static FollowedJobs jobs;
    return jobs;
}

const SpoolerView& spooler() {
    std::optional<SpoolerView>& view = session().spooler;
    if (!view || session().runs == 0)
        view = askSpooler();
    return *view;
}

bool firstFallback(PrintOutcome::Fallback why) {
    return session().told.insert(why).second;
}

// The pages of a job that cannot print, kept as a PDF file named like the job.
QString keepAsPdf(const LaidOutReport& report) {
    return writeKeptPdf(requireFolder(documentsFolder()), report);
}

QString nameOfJob(const LaidOutReport& report) {
    return report.className.isEmpty() ? jobTitle(report) : report.className;
}

// Why the jobs did not print, a line for each kind of end and printer, and
// where their pages went.
QStringList unprintedReasons(const std::vector<Unprinted>& jobs) {
    QStringList reasons;
    for (const FailureCause cause : {FailureCause::CancelledBySystem, FailureCause::AbortedBySystem,
                                     FailureCause::CancelledInQueue, FailureCause::Held,
                                     FailureCause::Unknown, FailureCause::LeftUnknown}) {
        for (const Unprinted& job : jobs) {
            if (job.cause != cause)
                continue;
            const QString reason = failureWords(cause, job.printer);
            if (!reasons.contains(reason))
                reasons << reason;
        }
    }
    QStringList folders;
    for (const Unprinted& job : jobs) {
        const QString where =
            job.file.isEmpty()
                ? failureWords(FailureCause::FileNotWritten, job.printer, job.keepError)
                : keptPagesWords(KeptPages::UnprintedJobs, job.file);
        if (!folders.contains(where))
            folders << where;
    }
    return reasons + folders;
}

// Ends learnt within this time of each other are told in one box.
constexpr int kLateGatherMs = 1500;
// A run's end waits this long at most for the ends of its last jobs, so the
// ends learnt just after it join its closing message.
constexpr int kRunEndGraceMs = 1000;

QStringList namesOf(const std::vector<Unprinted>& jobs) {
    QStringList names;
    for (const Unprinted& job : jobs)
        names << job.name;
    return names;
}

// Tells at once what was learnt after the runs' ends.
void tellLateNews() {
    LateJobs& late = followedJobs().late;
    late.tellSoon = false;
    if (late.unprinted.empty() && late.printed.empty())
        return;
    const std::vector<Unprinted> unprinted = std::exchange(late.unprinted, {});
    const std::vector<Unprinted> printed = std::exchange(late.printed, {});
    LateNews news{namesOf(unprinted), {}, namesOf(printed), {}};
    if (!unprinted.empty())
        news.reasons = unprintedReasons(unprinted);
    for (const Unprinted& job : printed)
        if (const QString words = printedAfterAllWords(job.printer);
            !news.printedReasons.contains(words))
            news.printedReasons << words;
    if (followedJobs().notice)
        followedJobs().notice(news);
}

// What is learnt after a run's end is told a short while later, together with
// what is learnt meanwhile, whatever the run's other jobs still do.
void tellLateSoon() {
    LateJobs& late = followedJobs().late;
    if (late.tellSoon || (late.unprinted.empty() && late.printed.empty()))
        return;
    late.tellSoon = true;
    if (QCoreApplication* app = QCoreApplication::instance())
        QTimer::singleShot(kLateGatherMs, app, tellLateNews);
    else
        tellLateNews();
}

// A run's jobs not told when it ended are told late.
void endRunJobs(RunJobs& run) {
    run.ended = true;
    LateJobs& late = followedJobs().late;
    for (Unprinted& job : std::exchange(run.unprinted, {}))
        late.unprinted.push_back(std::move(job));
    tellLateSoon();
}

// A job told as not printed was printed after all: its kept pages go, and
// the user learns it, unless the run has not told it yet.
void printedAfterAll(HeldJob& job) {
    if (!job.file.isEmpty())
        QFile::remove(job.file);
    auto& untold = job.run->ended ? followedJobs().late.unprinted : job.run->unprinted;
    const auto found = std::find_if(untold.begin(), untold.end(), [&](const Unprinted& u) {
        return u.file == job.file && u.name == nameOfJob(job.report);
    });
    if (found != untold.end()) {
        untold.erase(found);
        return;
    }
    followedJobs().late.printed.push_back({nameOfJob(job.report), job.printer, *job.told, {}, {}});
}

// A followed job ended, or is held, or silent: its pages are kept unless it
// completed, and each new end is told once.
void jobEnded(int ticket, JobEnd end, bool followedOn) {
    FollowedJobs& jobs = followedJobs();
    const auto found = jobs.held.find(ticket);
    if (found == jobs.held.end())
        return;
    HeldJob& job = found->second;
    const std::optional<FailureCause> cause = failureOf(end);
    if (!cause && job.told) {
        printedAfterAll(job);
    } else if (cause && cause != job.told) {
        Unprinted unprinted{nameOfJob(job.report), job.printer, *cause, job.file, {}};
        if (job.file.isEmpty()) {
            try {
                unprinted.file = job.file = keepAsPdf(job.report);
            } catch (const ReportError& e) {
                unprinted.keepError = e.message();
            }
        }
        job.told = cause;
        // A later end replaces the one not told yet.
        auto& untold = job.run->ended ? jobs.late.unprinted : job.run->unprinted;
        const auto earlier = std::find_if(untold.begin(), untold.end(), [&](const Unprinted& u) {
            return !job.file.isEmpty() && u.file == job.file;
        });
        if (earlier != untold.end())
            *earlier = unprinted;
        else
            untold.push_back(unprinted);
    }
    const bool late = job.run->ended;
    if (!followedOn)
        jobs.held.erase(found);
    if (late)
        tellLateSoon();
}

// Follows a job the spooler took, holding its pages, as one of the run's
// jobs, or of its own outside runs.
void follow(const LaidOutReport& report, const QString& printer, const JobFate& fate) {
    FollowedJobs& jobs = followedJobs();
    if (!jobs.follower) {
        jobs.follower = std::make_unique<JobFollower>(jobEnded);
        static const bool stopsOnClose = [] {
            qAddPostRoutine(stopFollowingJobs);
            return true;
        }();
        (void)stopsOnClose;
    }
    std::shared_ptr<RunJobs>& current = session().jobs;
    std::shared_ptr<RunJobs> run = current;
    if (session().runs == 0) {
        run = std::make_shared<RunJobs>();
        run->ended = true;
    } else if (!run) {
        run = current = std::make_shared<RunJobs>();
    }
    jobs.held[jobs.follower->follow(fate.server, fate.jobId)] = {report, printer, run, {}, {}};
}

// Whether a job of `run` was sent and its end is not learnt yet.
bool awaitsEnd(const std::shared_ptr<RunJobs>& run) {
    const auto& held = followedJobs().held;
    return std::any_of(held.begin(), held.end(), [&](const auto& entry) {
        return entry.second.run == run && !entry.second.told;
    });
}

// The ends of the run's last jobs, learnt in the moment after it sent them,
// are waited for briefly, so that they are told with the run's end.
void awaitLastEnds(const std::shared_ptr<RunJobs>& run) {
    QElapsedTimer clock;
    clock.start();
    while (followedJobs().follower && awaitsEnd(run) && clock.elapsed() < kRunEndGraceMs) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        if (followedJobs().follower)
            followedJobs().follower->deliver();
        QThread::msleep(20);
    }
}

// Sends the pages through the spooler, which follows the job it takes; a job
// it does not take is kept as a file and reported, whoever asked for it.
void sendToPrinter(const LaidOutReport& report, const SpoolerPrinter& printer,
                   const JobSettings& settings) {
    const JobFate fate = submitPdf(printer, jobTitle(report), pdfDocument(report), settings);
    if (fate.taken()) {
        follow(report, printer.name, fate);
        return;
    }
    const FailureCause cause = *fate.refusal;
    // The run's later jobs do not wait on a spooler that stopped answering.
    if (cause == FailureCause::StoppedAnswering && session().spooler) {
        session().spooler->answered = false;
        session().spooler->silent = true;
    }
    const QString file = keepAsPdf(report);
    throw PrintJobError(
        cause, failureMessage(cause, KeptPages::RefusedJobs, file, printer.name, fate.detail));
}

JobSettings settingsOf(const QPrinter& printer) {
    JobSettings settings;
    settings.copies = printer.copyCount();
    if (printer.duplex() == QPrinter::DuplexLongSide || printer.duplex() == QPrinter::DuplexAuto)
        settings.sides = JobSettings::Sides::LongEdge;
    else if (printer.duplex() == QPrinter::DuplexShortSide)
        settings.sides = JobSettings::Sides::ShortEdge;
    return settings;
}

} // namespace

RunSession::RunSession() {
    if (session().runs++ == 0)
        session().reset();
}

RunSession::~RunSession() {
    if (--session().runs == 0) {
        // What the run did not take of its jobs, and learns later, is told late.
        if (const std::shared_ptr<RunJobs> jobs = session().jobs)
            endRunJobs(*jobs);
        session().reset();
        tellShortenedTexts();
    }
}

QString documentsFolder() {
    return platform::keptDocumentsFolder();
}

QString jobTitle(const LaidOutReport& report) {
    const QString title = report.title.isEmpty() ? report.layoutName : report.title;
    return report.className.isEmpty() ? title
                                      : QStringLiteral("%1 - %2").arg(title, report.className);
}

QString keepUnlessSpoolerAnswers(const LaidOutReport& report) {
    return spooler().silent ? keepAsPdf(report) : QString();
}

UnprintedJobs takeUnprintedJobs() {
    FollowedJobs& jobs = followedJobs();
    if (jobs.follower)
        jobs.follower->deliver();
    UnprintedJobs out;
    const std::shared_ptr<RunJobs> run = session().jobs;
    if (!run)
        return out;
    awaitLastEnds(run);
    const std::vector<Unprinted> unprinted = std::exchange(run->unprinted, {});
    for (const Unprinted& job : unprinted) {
        out.names << job.name;
        out.causes.push_back(job.cause);
    }
    out.reasons = unprintedReasons(unprinted);
    for (const auto& [ticket, job] : jobs.held)
        if (job.run == run && !job.told)
            out.pending << nameOfJob(job.report);
    return out;
}

QStringList unfinishedJobs() {
    FollowedJobs& jobs = followedJobs();
    if (jobs.follower)
        jobs.follower->deliver();
    QStringList names;
    for (const auto& [ticket, job] : jobs.held)
        if (!job.told)
            names << nameOfJob(job.report);
    return names;
}

UnprintedJobs keepUnfinishedJobs() {
    FollowedJobs& jobs = followedJobs();
    if (jobs.follower)
        jobs.follower->deliver();
    // What was learnt already is told first.
    tellLateNews();
    std::vector<Unprinted> kept;
    for (const auto& [ticket, job] : jobs.held) {
        if (job.told)
            continue; // kept and told already
        Unprinted unprinted{nameOfJob(job.report), job.printer, FailureCause::LeftUnknown, {}, {}};
        try {
            unprinted.file = keepAsPdf(job.report);
        } catch (const ReportError& e) {
            unprinted.keepError = e.message();
        }
        kept.push_back(std::move(unprinted));
    }
    stopFollowingJobs();
    UnprintedJobs out;
    for (const Unprinted& job : kept) {
        out.names << job.name;
        out.causes.push_back(job.cause);
    }
    if (!kept.empty())
        out.reasons = unprintedReasons(kept);
    return out;
}

LateJobsNotice setLateJobsNotice(LateJobsNotice notice) {
    std::swap(followedJobs().notice, notice);
    return notice;
}

void stopFollowingJobs() {
    FollowedJobs& jobs = followedJobs();
    jobs.follower.reset();
    jobs.held.clear();
    jobs.late = {};
}

ShortenedTextsNotice setShortenedTextsNotice(ShortenedTextsNotice notice) {
    std::swap(session().notice, notice);
    return notice;
}

QString shortenedTextsNotice(const std::vector<std::pair<QString, QStringList>>& sheets) {
    constexpr int kShown = 12; // texts named; the rest are counted
    QStringList lines{QStringLiteral(
        "طُبعت النصوص التالية مختصرة تنتهي بعلامة (…) لأنها أطول مما تتسع له خاناتها:")};
    int shown = 0, more = 0;
    for (const auto& [sheet, texts] : sheets) {
        for (const QString& text : texts) {
            if (shown++ < kShown)
                lines << QStringLiteral("%1: %2").arg(platform::isolate(sheet),
                                                      platform::isolate(text));
            else
                ++more;
        }
    }
    if (more > 0)
        lines << QStringLiteral("ونصوص أخرى عددها %1").arg(more);
    return lines.join(QLatin1Char('\n'));
}

void printOn(QPrinter& printer, const LaidOutReport& report) {
    const LaidOutReport pages = chosenPages(printer, report);
    // Qt's own PDF keeps the shaped letters in its text maps: a file is
    // written as every PDF of the program is, searchable and whole or not at all.
    if (printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty()) {
        writePdf(pages, printer.outputFileName());
        return;
    }
    // Qt's printer drops the spooler's answer: the job goes as our PDF
    // through the spooler, which says whether it took it.
    SpoolerPrinter target;
    target.name = printer.printerName();
    if (const SpoolerPrinter* known = spooler().find(target.name))
        target = *known;
    sendToPrinter(pages, target, settingsOf(printer));
}

QString numberedPdfPath(const QString& folder, const QString& layoutName) {
    static const QRegularExpression numbered(QStringLiteral("^(\\d+)-"));
    int last = 0;
    const QStringList files = QDir(folder).entryList({QStringLiteral("*.pdf")}, QDir::Files);
    for (const QString& f : files) {
        const QRegularExpressionMatch m = numbered.match(f);
        if (m.hasMatch())
            last = std::max(last, m.captured(1).toInt());
    }
    return QDir(folder).filePath(
        QStringLiteral("%1-%2.pdf")
            .arg(QStringLiteral("%1").arg(last + 1, 4, 10, QLatin1Char('0')), layoutName));
}

QString writeKeptPdf(const QString& folder, const LaidOutReport& report) {
    return platform::writeNewFile(folder, platform::documentFileName(jobTitle(report)),
                                  QStringLiteral("pdf"),
                                  [&](const QString& file) { writePdf(report, file); });
}

QString printFileProposal(const QString& title) {
    const QString folder = QDir().mkpath(documentsFolder()) ? documentsFolder() : documents();
    return QDir(folder).filePath(platform::documentFileName(title) + QStringLiteral(".pdf"));
}

PrintOutcome printWithoutDialog(const LaidOutReport& report) {
    noteShortenedTexts(report);
    PrintOutcome outcome;
    const QString printTo = qEnvironmentVariable("SIJILL_PRINT_TO");
    if (!printTo.isEmpty()) {
        outcome.destination = PrintOutcome::Destination::PrintFolder;
        outcome.file = numberedPdfPath(requireFolder(printTo), report.layoutName);
        writePdf(report, outcome.file);
        return outcome;
    }
    const SpoolerView& view = spooler();
    if (const SpoolerPrinter* printer = view.answered ? view.target() : nullptr) {
        sendToPrinter(report, *printer, {});
        return outcome;
    }
    outcome.destination = PrintOutcome::Destination::DocumentsFolder;
    outcome.fallback = view.silent             ? PrintOutcome::Fallback::NoAnswer
                       : view.printers.empty() ? PrintOutcome::Fallback::NoPrinter
                                               : PrintOutcome::Fallback::NoDefault;
    outcome.file = keepAsPdf(report);
    outcome.tellUser = firstFallback(*outcome.fallback);
    return outcome;
}

PrintOutcome printReport(const ReportLayout& layout, const QString& title,
                         const QString& className) {
    LaidOutReport report = layOut(layout);
    report.title = title.trimmed();
    report.className = className.trimmed();
    return printWithoutDialog(report);
}

std::shared_ptr<PreviewSink> setPreviewSink(std::shared_ptr<PreviewSink> sink) {
    std::swap(currentSink(), sink);
    return sink;
}

void showPreview(const ReportLayout& layout, const QString& title, const QString& className) {
    LaidOutReport report = layOut(layout);
    report.title = title.trimmed();
    report.className = className.trimmed();
    if (!currentSink())
        throw ReportError(
            QStringLiteral("layout %1: no preview window is installed").arg(layout.name()));
    noteShortenedTexts(report);
    currentSink()->show(std::move(report));
}

} // namespace sijill::report
