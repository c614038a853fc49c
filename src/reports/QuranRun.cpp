/*
 * Prints one Quran-school item for the chosen class, for a whole grade, or for the whole school.
 * The run first needs a starting class. For each class it sets the class current, loads and fills
 * it, asks for confirmation, shows progress, and records whether that class printed. It then waits
 * before the next class and finally reports the classes that failed.
 */
#include "reports/QuranRun.h"

#include <algorithm>

namespace sijill::reports {

namespace {

constexpr double kWaitAfterPage = 2.5;

bool loadAndFill(PrintRunHost& host, QString* error) {
    return host.loadClass(error) && host.fillHeaders(error);
}

} // namespace

PrintRunResult runQuranPrint(PrintRunHost& host) {
    PrintRunResult refused;
    // When there is no starting class, startingClassKey fills refused and that result is returned.
    const std::optional<QString> start = startingClassKey(host, refused);
    if (!start)
        return refused;
    const int count = host.classCount();
    const QString grade = gradeOfKey(*start);
    PrintRun run(host.followedJobs(), hostProgress(host));
    PrintRunResult& result = run.result();

    const bool school = host.wholeSchool();
    // When neither a whole-school nor a whole-grade run is chosen, only the current class is
    // previewed.
    if (!school && !host.wholeGrade())
        return previewCurrentClass(host);

    const QString question = school ? kAskWholeSchool : kAskWholeGrade + grade;
    const int first = school ? 0 : firstClassOfGrade(host, grade);
    // A grade run counts from its first class to the grade's end. A school run counts every class.
    const int total = school ? count : endOfGrade(host, first) - first;
    int i = first;
    for (; i < count && !run.stopped(); ++i) {
        const QString classKey = host.classKey(i);
        // The grade's classes stand together in the list: the first of
        // another grade ends a whole-grade run, and stays current.
        if (!school && gradeOfKey(classKey) != grade)
            break;
        host.setCurrentIndex(i);
        QString error;
        // Loading comes before the confirmation, so a refusal can end the run with the result
        // recorded so far.
        const bool ready = loadAndFill(host, &error);
        if (!confirmRun(host, run, question))
            return result;
        run.showProgress(i - first + 1, total);
        // The && skips printItem when the load or fill failed, and that class is recorded as
        // failed with its error.
        run.record(classKey, ready && host.printItem(&error), error);
        host.wait(kWaitAfterPage);
    }
    // When the loop runs to the end, i equals count; with 12 classes, the current index becomes
    // 11, the last class.
    host.setCurrentIndex(std::min(i, count - 1));
    reportFailedClasses(host, run);
    return result;
}

} // namespace sijill::reports
