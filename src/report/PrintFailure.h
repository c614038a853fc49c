#pragma once

#include <QString>
#include <optional>

namespace sijill::report {

enum class JobEnd;

// Why a sheet did not print.
enum class FailureCause {
    NotAccepting,      // the printer is set to refuse jobs
    Disabled,          // the printer is stopped
    Refused,           // the spooler refused the job (its own words go with it)
    StoppedAnswering,  // the spooler stopped answering while a job was sent
    NoAnswer,          // the spooler does not answer: the pages went to the folder
    NoPrinter,         // there is no printer: the pages went to the folder
    NoDefault,         // several printers, none the default: the pages went to the folder
    CancelledBySystem, // the spooler or its printer cancelled the job
    AbortedBySystem,   // the spooler aborted the job
    Held,              // the spooler holds the job and may print it later
    CancelledInQueue,  // a user cancelled the job in the printer's queue
    FileNotWritten,    // the pages could not be written to a file
    Unknown,           // the spooler said nothing of the job for too long
    LeftUnknown,       // the program ended before the job's end was known
};

// The cause of a followed job's end, or nothing when it completed.
std::optional<FailureCause> failureOf(JobEnd end);

// The cause in the user's words: `printer` is the printer the job was meant
// for, `detail` the spooler's own words on a refusal, or why a file could not
// be written.
QString failureWords(FailureCause cause, const QString& printer = QString(),
                     const QString& detail = QString());

// Why jobs once told as not printed need no printing again: the printer
// `printer` printed them after all, and their kept pages were removed.
QString printedAfterAllWords(const QString& printer);

// How the message tells where the pages of sheets that did not print went.
enum class KeptPages {
    RefusedJobs,   // after the cause: the jobs the spooler did not take
    Sheets,        // after the cause: a run's sheets, sent to the folder instead
    Sheet,         // after the cause: one sheet, sent to the folder instead
    UnprintedJobs, // a line of its own: the jobs the spooler took and did not print
};

// Where the pages were kept: `file` is one of them.
QString keptPagesWords(KeptPages how, const QString& file);

// The cause's words followed by where the pages were kept.
QString failureMessage(FailureCause cause, KeptPages how, const QString& file,
                       const QString& printer = QString(), const QString& detail = QString());

} // namespace sijill::report
