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

// Where the shortened-texts notice goes, as the program installed it.
ShortenedTextsNotice& shortenedNotice() {
    static ShortenedTextsNotice notice;
    return notice;
}

void tellShortenedTexts(std::vector<std::pair<QString, QStringList>>& shortened) {
    if (shortened.empty())
        return;
    const auto sheets = std::exchange(shortened, {});
    if (shortenedNotice())
        shortenedNotice()(shortenedTextsNotice(sheets));
}

// Every job goes through here: the texts its pages shortened are noted, to
// be told at the end of its run, or at once for a preview outside runs.
void noteShortenedTexts(std::vector<std::pair<QString, QStringList>>& shortened,
                        const LaidOutReport& report) {
    if (report.cutTexts.empty())
        return;
    auto& s = shortened;
    const QString sheet = report.title.isEmpty() ? report.layoutName : report.title;
    auto found =
        std::find_if(s.begin(), s.end(), [&](const auto& entry) { return entry.first == sheet; });
    if (found == s.end())
        found = s.insert(s.end(), {sheet, {}});
    for (const CutText& cut : report.cutTexts) {
        if (!found->second.contains(cut.text))
            found->second << cut.text;
    }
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

} // namespace

// The jobs the spooler took, followed to their end past the runs that sent them.
struct FollowedJobs::Desk : std::enable_shared_from_this<Desk> {
    std::unique_ptr<JobFollower> follower;
    std::map<int, HeldJob> held; // by ticket
    LateJobs late;
    LateJobsNotice notice;
    int silentMs = 30000;
    int askAgainMs = 5000;
};

// What a run learnt of the spooler and told the user: the spooler is asked
// once, each reason pages went to the Documents folder is told once, the jobs
// it sent are followed, and the texts its sheets shortened are told at its end.
struct RunSession::State {
    std::shared_ptr<FollowedJobs::Desk> desk;
    std::optional<SpoolerView> spooler;
    std::set<FailureCause> told;
    std::shared_ptr<RunJobs> jobs;                          // made by its first job followed
    std::vector<std::pair<QString, QStringList>> shortened; // by sheet, in order
};

namespace {

using Desk = FollowedJobs::Desk;

const SpoolerView& spooler(RunSession::State& run) {
    if (!run.spooler)
        run.spooler = askSpooler();
    return *run.spooler;
}

bool firstFallback(RunSession::State& run, PrintOutcome::Fallback why) {
    return run.told.insert(why).second;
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
// How often the spooler is asked of them meanwhile.
constexpr int kAskAgainMs = 100;

QStringList namesOf(const std::vector<Unprinted>& jobs) {
    QStringList names;
    for (const Unprinted& job : jobs)
        names << job.name;
    return names;
}

// Tells at once what was learnt after the runs' ends.
void tellLateNews(Desk& desk) {
    LateJobs& late = desk.late;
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
    if (desk.notice)
        desk.notice(news);
}

// What is learnt after a run's end is told a short while later, together with
// what is learnt meanwhile, whatever the run's other jobs still do.
void tellLateSoon(Desk& desk) {
    LateJobs& late = desk.late;
    if (late.tellSoon || (late.unprinted.empty() && late.printed.empty()))
        return;
    late.tellSoon = true;
    // Nothing is told once the jobs are no longer followed.
    if (QCoreApplication* app = QCoreApplication::instance())
        QTimer::singleShot(kLateGatherMs, app, [followed = desk.weak_from_this()] {
            if (const std::shared_ptr<Desk> d = followed.lock())
                tellLateNews(*d);
        });
    else
        tellLateNews(desk);
}

// A run's jobs not told when it ended are told late.
void endRunJobs(Desk& desk, RunJobs& run) {
    run.ended = true;
    LateJobs& late = desk.late;
    for (Unprinted& job : std::exchange(run.unprinted, {}))
        late.unprinted.push_back(std::move(job));
    tellLateSoon(desk);
}

// A job told as not printed was printed after all: its kept pages go, and
// the user learns it, unless the run has not told it yet.
void printedAfterAll(Desk& desk, HeldJob& job) {
    if (!job.file.isEmpty())
        QFile::remove(job.file);
    auto& untold = job.run->ended ? desk.late.unprinted : job.run->unprinted;
    const auto found = std::find_if(untold.begin(), untold.end(), [&](const Unprinted& u) {
        return u.file == job.file && u.name == nameOfJob(job.report);
    });
    if (found != untold.end()) {
        untold.erase(found);
        return;
    }
    desk.late.printed.push_back({nameOfJob(job.report), job.printer, *job.told, {}, {}});
}

// A followed job ended, or is held, or silent: its pages are kept unless it
// completed, and each new end is told once.
void jobEnded(Desk& jobs, int ticket, JobEnd end, bool followedOn) {
    const auto found = jobs.held.find(ticket);
    if (found == jobs.held.end())
        return;
    HeldJob& job = found->second;
    const std::optional<FailureCause> cause = failureOf(end);
    if (!cause && job.told) {
        printedAfterAll(jobs, job);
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
        tellLateSoon(jobs);
}

// Follows a job the spooler took, holding its pages, as one of the run's jobs.
void follow(RunSession::State& session, const LaidOutReport& report, const QString& printer,
            const JobFate& fate) {
    Desk& jobs = *session.desk;
    // The follower calls back only while it lives, and it lives in the desk.
    if (!jobs.follower)
        jobs.follower = std::make_unique<JobFollower>(
            [desk = &jobs](int ticket, JobEnd end, bool followedOn) {
                jobEnded(*desk, ticket, end, followedOn);
            },
            300, jobs.silentMs, jobs.askAgainMs);
    if (!session.jobs)
        session.jobs = std::make_shared<RunJobs>();
    jobs.held[jobs.follower->follow(fate.server, fate.jobId)] = {
        report, printer, session.jobs, {}, {}};
}

// Whether a job of `run` was sent and its end is not learnt yet.
bool awaitsEnd(const Desk& desk, const std::shared_ptr<RunJobs>& run) {
    const auto& held = desk.held;
    return std::any_of(held.begin(), held.end(), [&](const auto& entry) {
        return entry.second.run == run && !entry.second.told;
    });
}

// The ends of the run's last jobs, learnt in the moment after it sent them,
// are waited for briefly, so that they are told with the run's end.
void awaitLastEnds(Desk& desk, const std::shared_ptr<RunJobs>& run) {
    QElapsedTimer clock;
    clock.start();
    qint64 asked = -kAskAgainMs;
    while (desk.follower && awaitsEnd(desk, run) && clock.elapsed() < kRunEndGraceMs) {
        // The spooler is asked more often than the follower's pace meanwhile.
        if (clock.elapsed() - asked >= kAskAgainMs) {
            asked = clock.elapsed();
            desk.follower->askNow();
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        if (desk.follower)
            desk.follower->deliver();
        QThread::msleep(20);
    }
}

// Sends the pages through the spooler, which follows the job it takes; a job
// it does not take is kept as a file and reported, whoever asked for it.
void sendToPrinter(RunSession::State& session, const LaidOutReport& report,
                   const SpoolerPrinter& printer, const JobSettings& settings) {
    const JobFate fate = submitPdf(printer, jobTitle(report), pdfDocument(report), settings);
    if (fate.taken()) {
        follow(session, report, printer.name, fate);
        return;
    }
    const FailureCause cause = *fate.refusal;
    // The run's later jobs do not wait on a spooler that stopped answering.
    if (cause == FailureCause::StoppedAnswering && session.spooler) {
        session.spooler->answered = false;
        session.spooler->silent = true;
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

FollowedJobs::FollowedJobs() : desk_(std::make_shared<Desk>()) {}

FollowedJobs::~FollowedJobs() {
    stop();
}

RunSession::RunSession(FollowedJobs& jobs) : state_(std::make_unique<State>()) {
    state_->desk = jobs.desk();
}

RunSession::~RunSession() {
    // What the run did not take of its jobs, and learns later, is told late.
    if (const std::shared_ptr<RunJobs> jobs = state_->jobs)
        endRunJobs(*state_->desk, *jobs);
    tellShortenedTexts(state_->shortened);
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
    return askSpooler().silent ? keepAsPdf(report) : QString();
}

UnprintedJobs RunSession::takeUnprinted() {
    Desk& jobs = *state_->desk;
    if (jobs.follower)
        jobs.follower->deliver();
    UnprintedJobs out;
    const std::shared_ptr<RunJobs> run = state_->jobs;
    if (!run)
        return out;
    awaitLastEnds(jobs, run);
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

QStringList FollowedJobs::unfinished() {
    Desk& jobs = *desk_;
    if (jobs.follower)
        jobs.follower->deliver();
    QStringList names;
    for (const auto& [ticket, job] : jobs.held)
        if (!job.told)
            names << nameOfJob(job.report);
    return names;
}

UnprintedJobs FollowedJobs::keepUnfinished() {
    Desk& jobs = *desk_;
    if (jobs.follower)
        jobs.follower->deliver();
    // What was learnt already is told first.
    tellLateNews(jobs);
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
    stop();
    UnprintedJobs out;
    for (const Unprinted& job : kept) {
        out.names << job.name;
        out.causes.push_back(job.cause);
    }
    if (!kept.empty())
        out.reasons = unprintedReasons(kept);
    return out;
}

void FollowedJobs::setSilenceLimit(int silentMs, int askAgainMs) {
    desk_->silentMs = silentMs;
    desk_->askAgainMs = askAgainMs;
}

LateJobsNotice FollowedJobs::setLateNotice(LateJobsNotice notice) {
    std::swap(desk_->notice, notice);
    return notice;
}

void FollowedJobs::stop() {
    Desk& jobs = *desk_;
    jobs.follower.reset();
    jobs.held.clear();
    jobs.late = {};
}

ShortenedTextsNotice setShortenedTextsNotice(ShortenedTextsNotice notice) {
    std::swap(shortenedNotice(), notice);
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

void printOn(RunSession& run, QPrinter& printer, const LaidOutReport& report) {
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
    if (const SpoolerPrinter* known = spooler(run.state()).find(target.name))
        target = *known;
    sendToPrinter(run.state(), pages, target, settingsOf(printer));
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

PrintOutcome printWithoutDialog(RunSession& run, const LaidOutReport& report) {
    RunSession::State& session = run.state();
    noteShortenedTexts(session.shortened, report);
    PrintOutcome outcome;
    const QString printTo = qEnvironmentVariable("SIJILL_PRINT_TO");
    if (!printTo.isEmpty()) {
        outcome.destination = PrintOutcome::Destination::PrintFolder;
        outcome.file = numberedPdfPath(requireFolder(printTo), report.layoutName);
        writePdf(report, outcome.file);
        return outcome;
    }
    const SpoolerView& view = spooler(session);
    if (const SpoolerPrinter* printer = view.answered ? view.target() : nullptr) {
        sendToPrinter(session, report, *printer, {});
        return outcome;
    }
    outcome.destination = PrintOutcome::Destination::DocumentsFolder;
    outcome.fallback = view.silent             ? PrintOutcome::Fallback::NoAnswer
                       : view.printers.empty() ? PrintOutcome::Fallback::NoPrinter
                                               : PrintOutcome::Fallback::NoDefault;
    outcome.file = keepAsPdf(report);
    outcome.tellUser = firstFallback(session, *outcome.fallback);
    return outcome;
}

PrintOutcome printReport(RunSession& run, const ReportLayout& layout, const QString& title,
                         const QString& className) {
    LaidOutReport report = layOut(layout);
    report.title = title.trimmed();
    report.className = className.trimmed();
    return printWithoutDialog(run, report);
}

PrintOutcome printReport(FollowedJobs& jobs, const ReportLayout& layout, const QString& title,
                         const QString& className) {
    RunSession alone(jobs);
    return printReport(alone, layout, title, className);
}

std::shared_ptr<PreviewSink> setPreviewSink(std::shared_ptr<PreviewSink> sink) {
    std::swap(currentSink(), sink);
    return sink;
}

namespace {

void showPreviewNoting(std::vector<std::pair<QString, QStringList>>& shortened,
                       const ReportLayout& layout, const QString& title, const QString& className) {
    LaidOutReport report = layOut(layout);
    report.title = title.trimmed();
    report.className = className.trimmed();
    if (!currentSink())
        throw ReportError(
            QStringLiteral("layout %1: no preview window is installed").arg(layout.name()));
    noteShortenedTexts(shortened, report);
    currentSink()->show(std::move(report));
}

} // namespace

void showPreview(const ReportLayout& layout, const QString& title, const QString& className) {
    std::vector<std::pair<QString, QStringList>> shortened;
    showPreviewNoting(shortened, layout, title, className);
    tellShortenedTexts(shortened);
}

void showPreview(RunSession& run, const ReportLayout& layout, const QString& title,
                 const QString& className) {
    showPreviewNoting(run.state().shortened, layout, title, className);
}

} // namespace sijill::report
