#pragma once

namespace sijill::report {

// How a job the spooler took ended.
enum class JobEnd {
    Completed,
    Cancelled,        // by the spooler or its printer
    CancelledInQueue, // by a user, in the printer's queue
    Aborted,
    Held,    // kept by the spooler, which may print it later
    Unknown, // the spooler said nothing of it for too long, or knows it no more
};

} // namespace sijill::report
