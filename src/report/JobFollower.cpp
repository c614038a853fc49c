/*
 * Follows spooler jobs on a worker thread and hands their ends back to the thread that built the
 * follower. follow() queues a job under a new ticket and wakes run(). run() copies the jobs that
 * are due, asks the spooler through askDue() with the mutex released, and then writes the results
 * back by ticket. Any ends found go through post(), which queues them in learnt_; deliver() then
 * runs on receiver_'s thread and passes them to ended_ in order. A ticket of 0 marks a job whose
 * end is final, and run() drops it.
 */
#include "report/JobFollower.h"

#include <QMetaObject>
#include <algorithm>
#include <chrono>
#include <map>

namespace sijill::report {

namespace {

// A steady clock, so changing the wall clock neither trips nor delays the silence limit.
long long nowMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

} // namespace

// thread_ is the last member declared, so every field run() reads is built before the thread
// starts.
JobFollower::JobFollower(Ended ended, int pollMs, int silentMs, int silentPollMs, Ask ask)
    : ended_(std::move(ended)), pollMs_(pollMs), silentMs_(silentMs), silentPollMs_(silentPollMs),
      ask_(std::move(ask)), thread_([this] { run(); }) {}

JobFollower::~JobFollower() {
    {
        const std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    // Waits for a spooler request under way, which the mutex does not hold, before members are
    // destroyed.
    thread_.join();
}

int JobFollower::follow(const QByteArray& server, int jobId) {
    const std::lock_guard lock(mutex_);
    // Tickets start at 1, so 0 can mean "done with" in askDue.
    const int ticket = nextTicket_++;
    // lastAnswerMs starts at now, so the silence limit counts from the moment following begins;
    // lastAskedMs 0 makes the job due in the next round.
    followed_.push_back({ticket, server, jobId, nowMs(), 0, false, std::nullopt});
    wake_.notify_all();
    return ticket;
}

void JobFollower::post(const std::tuple<int, JobEnd, bool>& end) {
    bool first = false;
    {
        const std::lock_guard lock(mutex_);
        // Only the push onto an empty queue schedules deliver(); later pushes ride along, because
        // deliver() swaps out the whole queue.
        first = learnt_.empty();
        learnt_.push_back(end);
    }
    // One hand-over for the ends learnt before the thread turns to them.
    if (first)
        QMetaObject::invokeMethod(
            &receiver_, [this] { deliver(); }, Qt::QueuedConnection);
}

void JobFollower::deliver() {
    std::vector<std::tuple<int, JobEnd, bool>> learnt;
    {
        const std::lock_guard lock(mutex_);
        learnt.swap(learnt_);
    }
    for (const auto& [ticket, end, followedOn] : learnt)
        ended_(ticket, end, followedOn);
}

void JobFollower::askNow() {
    {
        const std::lock_guard lock(mutex_);
        askNow_ = true;
    }
    wake_.notify_all();
}

std::vector<JobFollower::Followed>
JobFollower::askDue(std::vector<Followed> due, std::vector<std::tuple<int, JobEnd, bool>>& ends) {
    // Jobs are grouped by server, so each spooler is asked once per round for all its jobs.
    std::map<QByteArray, std::vector<Followed*>> byServer;
    for (Followed& f : due)
        byServer[f.server].push_back(&f);
    for (const auto& [server, jobs] : byServer) {
        std::vector<int> ids;
        for (const Followed* f : jobs)
            ids.push_back(f->jobId);
        const std::vector<JobStatus> statuses = ask_(server, ids);
        const long long now = nowMs();
        for (std::size_t i = 0; i < jobs.size(); ++i) {
            Followed& f = *jobs[i];
            // Statuses are matched to jobs by position; a reply shorter than the request leaves
            // the remaining jobs with a default-constructed status.
            const JobStatus status = i < statuses.size() ? statuses[i] : JobStatus{};
            f.lastAskedMs = now;
            if (status.answered) {
                f.lastAnswerMs = now;
                f.silent = false;
            }
            std::optional<JobEnd> end = endOf(status);
            // Held, or unknown for silence: the spooler may still print it.
            bool followedOn = !end || *end == JobEnd::Held;
            // With the default 30000 ms limit, a job unanswered since it was followed at t=0 is
            // told Unknown in the round at t≥30000 and stays followed, because followedOn was
            // computed before this.
            if (!end && now - f.lastAnswerMs >= silentMs_) {
                end = JobEnd::Unknown;
                f.silent = true;
            }
            // An end is handed over only when it differs from the last one told, so a Held or
            // Unknown repeated each round is told once, and a later Completed is still told.
            if (end && end != f.told)
                ends.emplace_back(f.ticket, *end, followedOn);
            f.told = end ? end : f.told;
            if (!followedOn)
                f.ticket = 0; // done with
        }
    }
    // Returned in the order of due, which run() relies on to pair learnt[i] with due[i].
    return due;
}

void JobFollower::run() {
    std::unique_lock lock(mutex_);
    while (!stop_) {
        wake_.wait_for(lock, std::chrono::milliseconds(pollMs_),
                       [this] { return stop_ || !followed_.empty(); });
        if (stop_)
            break;
        // A silent job is asked again only after a longer pause.
        const long long start = nowMs();
        std::vector<Followed> due;
        // A silent job waits silentPollMs (5000 by default) since it was last asked; other jobs
        // are due every round.
        for (const Followed& f : followed_)
            if (!f.silent || start - f.lastAskedMs >= silentPollMs_)
                due.push_back(f);
        if (due.empty()) {
            wake_.wait_for(lock, std::chrono::milliseconds(pollMs_), [this] { return stop_; });
            continue;
        }
        // The spooler is asked with the lock released: following a new job,
        // or stopping, never waits on it.
        lock.unlock();
        std::vector<std::tuple<int, JobEnd, bool>> ends;
        std::vector<Followed> learnt = askDue(due, ends);
        lock.lock();
        if (stop_)
            break;
        for (std::size_t i = 0; i < due.size(); ++i) {
            // The ticket comes from due, because learnt may already hold 0 for a finished job;
            // followed_ may have grown meanwhile, so a lookup is needed.
            const int ticket = due[i].ticket;
            const auto found = std::find_if(followed_.begin(), followed_.end(),
                                            [&](const Followed& f) { return f.ticket == ticket; });
            if (found == followed_.end())
                continue;
            if (learnt[i].ticket == 0)
                followed_.erase(found);
            else
                *found = learnt[i];
        }
        lock.unlock();
        // post() takes the mutex itself, so it is called with the lock released.
        for (const auto& end : ends)
            post(end);
        lock.lock();
        // The next round after a pause, unless stopped or hurried meanwhile.
        wake_.wait_for(lock, std::chrono::milliseconds(pollMs_),
                       [this] { return stop_ || askNow_; });
        // Cleared after the pause, so an askNow() made during the request also cuts that pause
        // short.
        askNow_ = false;
    }
}

} // namespace sijill::report
