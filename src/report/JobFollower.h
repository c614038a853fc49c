#pragma once

#include "report/Spooler.h"

#include <QByteArray>
#include <QObject>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>
#include <tuple>
#include <vector>

namespace sijill::report {

// Follows the jobs the spooler took until each ends: completed, cancelled,
// aborted, or no more known to the spooler. A thread of its own asks the
// spooler every few hundred milliseconds, each request under the spooler's
// time limit, so no window waits on it; the ends are handed to the thread
// that made the follower, in the order learnt. A job held, or silent past a
// limit (its end unknown), is told so and still followed, a silent one more
// slowly, so that a later end (printed after all) is told too.
class JobFollower {
public:
    // Called on the follower's own thread (the one that made it).
    // `followedOn`: the end may still change, and the job is still followed.
    using Ended = std::function<void(int ticket, JobEnd end, bool followedOn)>;
    // What the spooler `server` says of the jobs `jobIds` now (askJobs).
    using Ask =
        std::function<std::vector<JobStatus>(const QByteArray& server, const std::vector<int>&)>;

    // `silentMs`: how long a job may go without an answer from its spooler
    // before its end is taken as unknown; it is asked every `silentPollMs`
    // from then on.
    explicit JobFollower(Ended ended, int pollMs = 300, int silentMs = 30000,
                         int silentPollMs = 5000, Ask ask = askJobs);
    // Stops following, telling nothing more; waits for a request under way.
    ~JobFollower();
    JobFollower(const JobFollower&) = delete;
    JobFollower& operator=(const JobFollower&) = delete;

    // Follows job `jobId` of `server`; returns the ticket its end comes with.
    int follow(const QByteArray& server, int jobId);

    // Hands over now the ends learnt but not yet handed.
    void deliver();

    // Asks the spooler again at once instead of after the pause, for a
    // caller that waits on an end due any moment.
    void askNow();

private:
    struct Followed {
        int ticket;
        QByteArray server;
        int jobId;
        long long lastAnswerMs;
        long long lastAskedMs = 0;
        bool silent = false;        // past the silence limit: asked slowly
        std::optional<JobEnd> told; // the end handed over last
    };
    // Asks of the jobs due now; returns them as learnt, and the ends to hand over.
    std::vector<Followed> askDue(std::vector<Followed> due,
                                 std::vector<std::tuple<int, JobEnd, bool>>& ends);
    void run();
    void post(const std::tuple<int, JobEnd, bool>& end);

    Ended ended_;
    const int pollMs_;
    const int silentMs_;
    const int silentPollMs_;
    const Ask ask_;
    QObject receiver_; // lives on the thread that made the follower
    std::mutex mutex_;
    std::condition_variable wake_;
    bool stop_ = false;
    bool askNow_ = false;
    int nextTicket_ = 1;
    std::vector<Followed> followed_;
    std::vector<std::tuple<int, JobEnd, bool>> learnt_;
    std::thread thread_;
};

} // namespace sijill::report
