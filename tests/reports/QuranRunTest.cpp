/*
 * Runs runQuranPrint against the same FakeRunHost used for runPrint, here recording an ordered
 * event list. A single class is previewed with no question. A whole-school run loads the first
 * class before it asks, then waits 2.5 after each print. A whole-grade run starts at the grade's
 * first class and stops after its last. Cancel, a closed box, failed loads, runs started during
 * waits and hyphenless keys are each checked.
 */
#include "reports/QuranRun.h"
#include "platform/AppState.h"
#include "reports/FakeRunHost.h"

#include <gtest/gtest.h>

using namespace sijill;
using namespace sijill::reports;
using QuranHost = sijill::test::FakeRunHost;

TEST(QuranRun, OneClassIsPreviewedWithoutAQuestion) {
    QuranHost h;
    h.keys = {"أول-1", "أول-2"};
    h.current = 1;
    EXPECT_TRUE(runQuranPrint(h).previewed);
    EXPECT_EQ(h.log, QStringList({"load أول-2", "preview أول-2"}));
    EXPECT_EQ(h.current, 1);
}

TEST(QuranRun, WholeSchoolAsksAfterTheFirstLoadAndWaitsAfterEveryPage) {
    QuranHost h;
    h.keys = {"أول-1", "ثاني-1"};
    h.current = 1;
    h.school = true;
    h.answers = {true};
    const PrintRunResult r = runQuranPrint(h);
    // The question comes after the first load, and each print is followed by its own wait of 2.5.
    EXPECT_EQ(h.events, QStringList({"load أول-1", "ask", "print أول-1", "wait 2.5", "load ثاني-1",
                                     "print ثاني-1", "wait 2.5"}));
    EXPECT_EQ(h.asked, QStringList({kAskWholeSchool}));
    EXPECT_EQ(r.printed, QStringList({"أول-1", "ثاني-1"}));
    EXPECT_EQ(h.progress, QStringList({"1/2", "2/2"}));
    // As in runPrint, a whole-school run leaves the current index where it began.
    EXPECT_EQ(h.current, 1);
    EXPECT_FALSE(reports::printRunConfirmed());

    // A list of one class prints it.
    QuranHost one;
    one.keys = {"أول-1"};
    one.school = true;
    one.answers = {true};
    EXPECT_EQ(runQuranPrint(one).printed, QStringList({"أول-1"}));
}

TEST(QuranRun, WholeGradeStartsAtTheGradesFirstClassAndEndsAfterItsLast) {
    QuranHost h;
    h.keys = {"أول-1", "ثالث-4", "ثالث-2", "ثاني-1"};
    h.current = 2;
    h.grade = true;
    h.answers = {true};
    const PrintRunResult r = runQuranPrint(h);
    EXPECT_EQ(h.asked, QStringList({kAskWholeGrade + "ثالث"}));
    EXPECT_EQ(r.printed, QStringList({"ثالث-4", "ثالث-2"}));
    EXPECT_EQ(h.progress, QStringList({"1/2", "2/2"}));
    EXPECT_FALSE(h.log.contains("load ثاني-1"));
    // Starting from ثالث-2 at index 2, the run goes back to ثالث-4 at index 1, never loads ثاني-1,
    // and ends with current on it at index 3.
    EXPECT_EQ(h.current, 3);
}

TEST(QuranRun, CancelOrAClosedQuestionPrintsNothing) {
    for (bool closed : {false, true}) {
        QuranHost h;
        h.keys = {"أول-1", "أول-2"};
        h.grade = true;
        // false is a Cancel press; an empty answer list is a box closed without a button.
        if (!closed)
            h.answers = {false};
        const PrintRunResult r = runQuranPrint(h);
        EXPECT_TRUE(r.cancelled);
        EXPECT_TRUE(h.log.filter("print").isEmpty());
        EXPECT_FALSE(reports::printRunConfirmed());
    }
}

TEST(QuranRun, FailedClassesAreReportedOnceAndNoSecondRunStarts) {
    QuranHost h;
    h.keys = {"أول-1", "أول-2", "أول-3"};
    h.school = true;
    h.answers = {true};
    h.failLoad = {"أول-2", "أول-3"};
    int refused = 0;
    h.duringWait = [&] {
        QuranHost other;
        other.keys = {"ثاني-1"};
        // Both runQuranPrint and runPrint are refused while this run is active, so each wait adds
        // two.
        refused += runQuranPrint(other).refused ? 1 : 0;
        refused += runPrint(other).refused ? 1 : 0;
        EXPECT_TRUE(other.log.isEmpty());
    };
    const PrintRunResult r = runQuranPrint(h);
    EXPECT_EQ(r.printed, QStringList({"أول-1"}));
    EXPECT_EQ(r.failed, QStringList({"أول-2", "أول-3"}));
    ASSERT_EQ(h.asked.size(), 2);
    EXPECT_TRUE(h.asked[1].contains("أول-2") && h.asked[1].contains("أول-3"));
    EXPECT_TRUE(h.asked[1].contains("load failed")); // why, told once
    EXPECT_EQ(h.asked[1].count("load failed"), 1);
    // Six refusals at two per wait means duringWait ran three times during this run.
    EXPECT_EQ(refused, 6);
    // The active flag is cleared once the run returns.
    EXPECT_FALSE(printRunActive());

    QuranHost bad;
    bad.keys = {"بلا فصل"};
    // A key with no hyphen is refused with kBadClassNames.
    EXPECT_TRUE(runQuranPrint(bad).refused);
    EXPECT_EQ(bad.asked, QStringList({kBadClassNames}));
}
