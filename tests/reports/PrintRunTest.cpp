/*
 * Runs runPrint against FakeRunHost, whose fields set the class keys, the current index, the
 * whole-school and whole-grade flags and the scripted answers, and whose logs record loads,
 * previews, prints, waits, progress and the questions asked. With neither flag set, the current
 * class is previewed with no question. With a flag set, the run asks once and then prints each
 * class in list order. The tests also cover the refusals, failed loads gathered into one closing
 * message that must fit the screen, and runs started during a wait. After each run,
 * printRunConfirmed and printRunActive are checked to be false.
 */
#include "reports/PrintRun.h"
#include "platform/AppState.h"
#include "reports/FakeRunHost.h"
#include "shell/ProgramMessageBox.h"

#include <QPushButton>
#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace sijill;
using namespace sijill::reports;
using FakeHost = sijill::test::FakeRunHost;

TEST(PrintRun, OneClassIsPreviewedWithoutAQuestion) {
    FakeHost h;
    h.keys = {"أول-1", "أول-2"};
    h.current = 1;
    const PrintRunResult r = runPrint(h);
    EXPECT_TRUE(r.previewed);
    // With neither flag, current index 1 loads and previews only أول-2, and the current index
    // stays at 1.
    EXPECT_EQ(h.log, QStringList({"load أول-2", "preview أول-2"}));
    EXPECT_TRUE(h.asked.isEmpty());
    EXPECT_EQ(h.current, 1);
}

TEST(PrintRun, WholeSchoolAsksOnceThenPrintsEveryClassInListOrder) {
    FakeHost h;
    h.keys = {"أول-1", "أول-2", "ثاني-1"};
    h.current = 2;
    h.school = true;
    h.answers = {true};
    const PrintRunResult r = runPrint(h);
    EXPECT_EQ(h.asked, QStringList({kAskWholeSchool}));
    EXPECT_EQ(h.prints(), QStringList({"print أول-1", "print أول-2", "print ثاني-1"}));
    // Progress counts from 1 over the number of classes, so three classes give 1/3, 2/3 and 3/3.
    EXPECT_EQ(h.progress, QStringList({"1/3", "2/3", "3/3"}));
    EXPECT_DOUBLE_EQ(h.waited, 7.5); // 2.5 s before every page
    // A whole-school run leaves the current index where it began, here 2.
    EXPECT_EQ(h.current, 2);
    EXPECT_FALSE(r.previewed);
    // Both global flags are clear once the run returns, so a later run starts from a new question.
    EXPECT_FALSE(reports::printRunConfirmed());
    EXPECT_FALSE(printRunActive());
}

TEST(PrintRun, CancelOrAClosedBoxPrintsNothing) {
    // Covers both the school flag and the grade flag; an empty answer list stands for a box closed
    // without pressing any button, which counts as cancel.
    for (bool school : {true, false}) {
        FakeHost h;
        h.keys = {"أول-1", "أول-2"};
        h.school = school;
        h.grade = !school;
        h.answers = {}; // closed without a button
        const PrintRunResult r = runPrint(h);
        EXPECT_TRUE(r.cancelled);
        EXPECT_TRUE(h.prints().isEmpty());
        EXPECT_FALSE(r.previewed);
        EXPECT_FALSE(reports::printRunConfirmed());
    }
}

TEST(PrintRun, OneClassListOverWholeSchoolAsksAndPrintsIt) {
    FakeHost h;
    h.keys = {"أول-1"};
    h.school = true;
    h.answers = {true};
    // A list of a single class still gets the whole-school question rather than a preview.
    runPrint(h);
    EXPECT_EQ(h.asked.size(), 1);
    EXPECT_EQ(h.prints(), QStringList({"print أول-1"}));
}

TEST(PrintRun, WholeGradeStartsAtTheGradesFirstClassFoundByGrade) {
    FakeHost h;
    // Classes not numbered 1, 2, 3 in list order: arithmetic on the number
    // would start outside the grade.
    h.keys = {"أول-1", "ثالث-10", "ثالث-2", "ثالث-5", "ثاني-1"};
    h.current = 3;
    h.grade = true;
    h.answers = {true};
    runPrint(h);
    // Current index 3 is ثالث-5, and the grade is the text before the hyphen. The run goes back to
    // ثالث-10 at index 1, prints indices 1 to 3 and leaves current at 4, which is ثاني-1.
    EXPECT_EQ(h.asked, QStringList({kAskWholeGrade + "ثالث"}));
    EXPECT_EQ(h.prints(), QStringList({"print ثالث-10", "print ثالث-2", "print ثالث-5"}));
    EXPECT_EQ(h.progress, QStringList({"1/3", "2/3", "3/3"}));
    EXPECT_EQ(h.current, 4); // left on the item after the grade
}

TEST(PrintRun, WholeGradeOfTheLastGradeEndsOnTheLastItemAndAsksAgainNextTime) {
    FakeHost h;
    h.keys = {"أول-1", "ثاني-1", "ثاني-2"};
    h.current = 1;
    h.grade = true;
    h.answers = {true, true};
    runPrint(h);
    // Grade ثاني fills indices 1 and 2 and has no item after it, so current stays on index 2.
    EXPECT_EQ(h.current, 2);
    // The second run asks again, giving 2 questions and 2 + 2 = 4 prints, so a confirmation is not
    // carried from one run to the next.
    runPrint(h);
    EXPECT_EQ(h.asked.size(), 2);
    EXPECT_EQ(h.prints().size(), 4);
}

TEST(PrintRun, RefusalsForCoursesAndKeysWithoutAHyphen) {
    FakeHost h;
    h.keys = {"مقررات-1", "أول-1"};
    h.grade = true;
    // The whole-grade flag on a list whose first key starts with مقررات is refused with
    // kCoursesNoWholeGrade, and nothing is loaded.
    const PrintRunResult r = runPrint(h);
    EXPECT_TRUE(r.refused);
    EXPECT_EQ(h.asked, QStringList({kCoursesNoWholeGrade}));
    EXPECT_TRUE(h.log.isEmpty());

    FakeHost bad;
    bad.keys = {"أول1"};
    // A key with no hyphen is refused with kBadClassNames before anything loads.
    EXPECT_TRUE(runPrint(bad).refused);
    EXPECT_EQ(bad.asked, QStringList({kBadClassNames}));
    EXPECT_TRUE(bad.log.isEmpty());

    FakeHost empty;
    // A host with no keys is refused as well.
    EXPECT_TRUE(runPrint(empty).refused);
}

TEST(PrintRun, FailedClassesAreSkippedAndReportedOnceAtTheEnd) {
    FakeHost h;
    h.keys = {"أول-1", "أول-2", "أول-3"};
    h.school = true;
    h.answers = {true};
    h.failLoad = {"أول-2"};
    const PrintRunResult r = runPrint(h);
    // The class whose load fails is skipped, and the run goes on to أول-3.
    EXPECT_EQ(r.printed, QStringList({"أول-1", "أول-3"}));
    EXPECT_EQ(r.failed, QStringList({"أول-2"}));
    ASSERT_EQ(h.asked.size(), 2);
    // Why first, then the class.
    EXPECT_EQ(h.asked[1],
              failedClassesMessage("تعذرت طباعة كشوف الفصول المذكورة أدناه:\rload failed", {},
                                   {"أول-2"}));
    EXPECT_LT(h.asked[1].indexOf("load failed"), h.asked[1].indexOf("أول-2"));
}

// However many classes did not print, the closing message names the reason
// and the folder first, then the classes several to a line, counting those
// the screen cannot hold; the program's box shows it with its button on a
// 1024 x 768 screen.
TEST(PrintRun, TheClosingMessageOfManyClassesFitsTheScreenWithItsButton) {
    // The reason holds an Arabic comma; the check below splits class lines on "، ", so the first
    // two lines are compared whole and are never split.
    const QString reason = QStringLiteral(
        "الطابعة Office ترفض الطباعة، فحُفظت صفحات الكشوف التي لم تُطبع ملفات PDF في المجلد:");
    const QString folder = QStringLiteral("/home/secretary/Documents/Sijill");
    struct Case {
        int classes;
        const char* name;
        bool allNamed;
    };
    // With 3 and 60 short names every class is named. With 400 long names some are only counted.
    for (const Case& c : {Case{3, "أول-%1", true}, Case{60, "ثالث-%1", true},
                          Case{400, "الصف الثالث المتوسط - فصل %1", false}}) {
        QStringList classes;
        for (int i = 1; i <= c.classes; ++i)
            classes << QString::fromUtf8(c.name).arg(i);
        const QString text = failedClassesMessage(reason, folder, classes);
        const QStringList lines = text.split(QLatin1Char('\r'));
        ASSERT_GE(lines.size(), 4);
        EXPECT_EQ(lines[0], reason);
        EXPECT_EQ(lines[1], folder);
        // Every class is named once, in order, or counted.
        QStringList named;
        int counted = 0;
        // A line of this form gives the number of classes left unnamed; every other line is split
        // into names on "، ".
        static const QRegularExpression more(QStringLiteral("^وفصول أخرى عددها (\\d+)$"));
        for (const QString& line : lines.mid(3)) {
            const QRegularExpressionMatch m = more.match(line);
            if (m.hasMatch())
                counted = m.captured(1).toInt();
            else
                named << line.split(QStringLiteral("، "));
        }
        // The named classes must be a prefix of the list in order. Together with the count they
        // must add up to the total, and the count is zero exactly when all are named.
        EXPECT_EQ(named, classes.mid(0, named.size())) << c.classes;
        EXPECT_EQ(named.size() + counted, c.classes);
        EXPECT_EQ(counted == 0, c.allNamed) << c.classes;
        // More names than class lines proves that at least one line holds several names.
        EXPECT_GT(named.size(), lines.size() - 3) << "several to a line";

        shell::ProgramMessageBox box;
        box.setTitle(QStringLiteral("تنبيه"));
        box.setMessage(text);
        // Mode 1 and style 1 are the settings used here for the box; layoutForMode sizes it to the
        // message.
        box.setMode(1);
        box.setStyle(1);
        box.layoutForMode();
        EXPECT_LE(box.width(), 1024) << c.classes;
        EXPECT_LE(box.height(), 768) << c.classes;
        const QPushButton* ok = box.buttonNamed(QStringLiteral("okButton"));
        ASSERT_NE(ok, nullptr);
        // The OK button's rect, mapped into the box's coordinates, must lie wholly inside the box.
        EXPECT_TRUE(box.rect().contains(QRect(ok->mapTo(&box, QPoint(0, 0)), ok->size())))
            << c.classes;
    }
}

TEST(PrintRun, AOneClassLoadFailureShowsNoPreviewOfOtherRows) {
    FakeHost h;
    h.keys = {"أول-1"};
    h.failLoad = {"أول-1"};
    // A single-class run with a failed load shows no preview. The question list holds only the
    // host's load error, with no closing message.
    const PrintRunResult r = runPrint(h);
    EXPECT_FALSE(r.previewed);
    EXPECT_EQ(h.asked, QStringList({"load failed"}));
}

TEST(PrintRun, AClickDuringTheWaitsStartsNoSecondRun) {
    FakeHost h;
    h.keys = {"أول-1", "أول-2"};
    h.school = true;
    h.answers = {true};
    int refused = 0;
    // duringWait is called during each wait and starts a run on another host. That run is refused
    // because the outer run is still active.
    h.duringWait = [&] {
        FakeHost other;
        other.keys = {"أول-1"};
        if (runPrint(other).refused)
            ++refused;
    };
    runPrint(h);
    // Two classes give two waits, so two refusals, and the outer run still prints both classes.
    EXPECT_EQ(refused, 2);
    EXPECT_EQ(h.prints().size(), 2);
}
