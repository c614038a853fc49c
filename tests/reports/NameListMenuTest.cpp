/*
 * These tests drive the name-list print menu through a PrintDesk harness: pick a class, queue
 * dialog answers, click an item by its index, then inspect the previews, print jobs, dialogs shown
 * and the form's state. With no scope box ticked, a click opens a preview and prints nothing. With
 * whole school or whole grade ticked, it asks one question and prints one job per class, in
 * class-list order. Job pages are read back through pdftotext, and tests that need it skip when it
 * is absent. A private cupsd covers the rejecting printer and is likewise skipped when it cannot
 * start.
 */
#include "platform/AppState.h"
#include "platform/Twips.h"
#include "reports/MainWindowRunHost.h"
#include "reports/NameListItems.h"
#include "reports/PrintRun.h"
#include "reports/ReportsTestSupport.h"
#include "reports/RunProgressStrip.h"
#include "shell/ShellTestSupport.h"
#include "support/EnvScope.h"
#include "support/MainWindowParts.h"
#include "support/PrivateSpooler.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>
#include <numeric>
#include <random>

using namespace sijill;
using namespace sijill::reports;
using sijill::test::backOf;
using sijill::test::kCancel;
using sijill::test::kOk;
using sijill::test::PrintDesk;
using sijill::test::TestHome;

namespace {

// The layout name the item table gives item i, so a preview's reported layout can be checked
// against the table.
QString layoutOfItem(int i) {
    return nameListItem(i).layout;
}

// The jobs' texts as pdftotext reads them.
QStringList jobTexts(const PrintDesk& desk) {
    // One string per job, in the order desk.jobs() lists them, so text k belongs to the k-th
    // printed class.
    QStringList out;
    for (const QString& f : desk.jobs())
        out << test::pdfText(f);
    return out;
}

// True when `text` holds every one of `parts`, in this order.
bool inOrder(const QString& text, const QStringList& parts) {
    // Each search starts just past the previous match, so parts must appear in order and cannot
    // overlap; for "abc" with {"b", "a"}, "b" is found at 1, the next search starts at 2 and finds
    // no "a", so the result is false. An empty list gives true.
    qsizetype from = 0;
    for (const QString& p : parts) {
        from = text.indexOf(p, from);
        // indexOf gives -1 when the part is absent after `from`.
        if (from < 0)
            return false;
        from += p.size();
    }
    return true;
}

} // namespace

// Each label's parent panel, top, height and caption come from the item table, with tops converted
// from twips by platform::twips.
TEST(NameListMenu, ItemsStandInTheirPanelsWithHeadingsAndHoverColours) {
    TestHome home;
    test::seedSchool(home);
    PrintDesk desk(home);
    NameListMenu& m = *desk.menu;
    ASSERT_EQ(m.items.size(), 19u);
    for (const NameListItem& item : nameListItems()) {
        SCOPED_TRACE(item.index);
        QLabel* label = m.items[item.index];
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->parentWidget(), test::printTabPanelOf(desk.form, item.panel));
        EXPECT_EQ(label->y(), platform::twips(item.top));
        EXPECT_EQ(label->height(), platform::twips(420));
        EXPECT_EQ(label->text(), item.caption);
        EXPECT_EQ(backOf(label), QColor("#DEDEDE"));
        // Inside its panel, whole.
        EXPECT_TRUE(label->parentWidget()->rect().contains(label->geometry()));
        // The label must be at least as wide as its caption's advance, so the caption is never
        // clipped.
        EXPECT_GE(label->width(), label->fontMetrics().horizontalAdvance(item.caption));
    }
    EXPECT_EQ(m.headings[2]->parentWidget(), test::printTabPanelOf(desk.form, 0));
    EXPECT_EQ(m.headings[2]->text(), "عام");
    EXPECT_EQ(m.headings[3]->text(), "يومي");
    EXPECT_EQ(m.headings[4]->parentWidget(), test::printTabPanelOf(desk.form, 3));
    EXPECT_EQ(m.headings[4]->text(), "فترة مواد معينة");
    EXPECT_EQ(m.exportStrip->parentWidget(), test::printTabPanelOf(desk.form, 0));
    EXPECT_EQ(m.exportStrip->y(), platform::twips(3000));

    // An item of the mark-sheet menu shares the highlight.
    auto* markItem = new QLabel("x", test::printTabPanelOf(desk.form, 3));
    markItem->setObjectName("markSheetItem2");
    test::hover(m.items[9]);
    EXPECT_EQ(backOf(m.items[9]), QColor("#A7C7EC"));
    // markItem then copies item 2's highlighted palette, so it starts out highlighted.
    m.highlightItem(2); // as the mark-sheet menu leaves it, highlighted
    markItem->setPalette(m.items[2]->palette());
    test::hover(m.items[10]);
    for (int i = 0; i < 19; ++i)
        EXPECT_EQ(backOf(m.items[i]), QColor(i == 10 ? "#A7C7EC" : "#DEDEDE")) << i;
    EXPECT_EQ(backOf(markItem), QColor("#DEDEDE"));
}

// Item 15 depends on the attendance follow-up; without it, the click opens nothing, asks nothing
// and leaves AbsenceMonthMode false.
TEST(NameListMenu, WithoutTheAttendanceFollowUpTheAbsenceItemDoesNothing) {
    TestHome home;
    test::seedSchool(home);
    PrintDesk desk(home);
    desk.pick("أول-1");
    desk.click(15);
    EXPECT_TRUE(desk.previews().empty());
    EXPECT_TRUE(desk.jobs().isEmpty());
    EXPECT_TRUE(desk.dialogs().shown.empty());
    EXPECT_TRUE(desk.form.isEnabled());
    EXPECT_FALSE(appState().AbsenceMonthMode);
}

// With no scope box ticked, one click gives one preview and no job, question or confirmed run.
// Text1 and Text3 rows come out ordered by student number.
TEST(NameListMenu, OneClassIsPreviewedWithItsHeaderAndStudentsInNumberOrder) {
    TestHome home;
    test::seedSchool(home);
    PrintDesk desk(home);
    desk.pick("أول-1");
    desk.click(2);
    ASSERT_EQ(desk.previews().size(), 1u);
    const report::LaidOutReport& r = desk.previews()[0];
    EXPECT_EQ(r.layoutName, "StudentsNames");
    EXPECT_EQ(r.className, "أول-1"); // its print job names the class
    EXPECT_EQ(test::firstText(r, "Class"), " أول [ 1  ] ");
    EXPECT_EQ(test::firstText(r, "kl1"), "المملكة العربية السعودية");
    EXPECT_EQ(test::firstText(r, "kl2"), "وزارة التعليم");
    EXPECT_EQ(test::firstText(r, "kl3"), "إدارة تعليم الرياض");
    EXPECT_EQ(test::firstText(r, "kl4"), "مدرسة النور الابتدائية");
    EXPECT_EQ(test::firstText(r, "kl5"), "1447");
    EXPECT_EQ(test::controlTexts(r, "Text1"), QStringList({"01", "02", "10"}));
    EXPECT_EQ(test::controlTexts(r, "Text3"), QStringList({"يوسف خالد", "بدر سالم", "أحمد علي"}));
    EXPECT_TRUE(desk.jobs().isEmpty());
    EXPECT_TRUE(desk.dialogs().shown.empty());
    EXPECT_EQ(test::classPickerOf(desk.form)->currentText(), "أول-1");
    EXPECT_EQ(desk.menu->classData().HeaderGradeText, " أول");
    EXPECT_EQ(desk.menu->classData().HeaderClassText, "1");
    EXPECT_EQ(desk.menu->chosenItem(), 2);
    EXPECT_FALSE(reports::printRunConfirmed());
    EXPECT_TRUE(test::classPickerOf(desk.form)->isEnabled());

    // The preview keeps the rows it opened with; the next class is its own.
    desk.pick("أول-2");
    desk.click(2);
    ASSERT_EQ(desk.previews().size(), 2u);
    EXPECT_EQ(test::controlTexts(desk.previews()[0], "Text3").size(), 3);
    EXPECT_EQ(test::controlTexts(desk.previews()[1], "Text3"),
              QStringList({"زياد فهد", "سامي محمد"}));
    EXPECT_EQ(test::firstText(desk.previews()[1], "Class"), " أول [ 2  ] ");
}

TEST(NameListMenu, EachItemPreviewsItsLayoutWithItsPreparation) {
    TestHome home;
    test::seedSchool(home);
    PrintDesk desk(home);
    desk.pick("أول-1");
    const QString expected[] = {"Quran1",     "Quran",      "StudentsNames", "Weeks4", "Weeks",
                                "Land30",     "SNamesLand", "Lang2",         "Weeks4", "Quran1",
                                "AbcentWeek", "FollowUp",   "MyLangUnit",    "Books",  "General"};
    // Each print fills its own copy of its layout: in any order the items
    // show the pages they show in menu order (Quran1 and Weeks4 serve two each).
    std::vector<int> order(15);
    // The first pass in menu order 0..14 gives the reference pages for each item.
    std::iota(order.begin(), order.end(), 0);
    for (int i : order)
        desk.click(i);
    ASSERT_EQ(desk.previews().size(), 15u);
    const std::vector<report::LaidOutReport> inMenuOrder = desk.previews();
    // The seed goes into the trace, so a failing order can be replayed with that seed.
    const unsigned seed = std::random_device()();
    SCOPED_TRACE(testing::Message() << "shuffled with seed " << seed);
    std::shuffle(order.begin(), order.end(), std::mt19937(seed));
    std::map<int, report::LaidOutReport> shown;
    for (int i : order) {
        desk.click(i);
        ASSERT_FALSE(desk.previews().empty());
        // back() is the preview this click just opened.
        shown[i] = desk.previews().back();
    }
    // 15 reference previews plus 15 shuffled ones.
    ASSERT_EQ(desk.previews().size(), 30u);
    for (int i = 0; i <= 14; ++i) {
        SCOPED_TRACE(i);
        // Equal pages in any click order mean no print leaves a change on a layout that a later
        // print reads.
        EXPECT_EQ(test::drawnPages(shown[i]), test::drawnPages(inMenuOrder[std::size_t(i)]));
        EXPECT_EQ(shown[i].layoutName, expected[i]);
        EXPECT_EQ(layoutOfItem(i), expected[i]);
        EXPECT_EQ(test::controlTexts(shown[i], "Text3"),
                  QStringList({"يوسف خالد", "بدر سالم", "أحمد علي"}));
    }
    // 9: the phone directory.
    EXPECT_EQ(test::firstText(shown[9], "Label18"), "دليل الهاتف");
    EXPECT_EQ(test::controlTexts(shown[9], "Text2"),
              QStringList({"0550000001", "0550000002", "0550000010"}));
    // Labels 6 to 17 are blanked on the phone directory.
    for (int l = 6; l <= 17; ++l)
        EXPECT_EQ(test::firstText(shown[9], QString("Label%1").arg(l)), "") << l;
    EXPECT_EQ(test::firstText(shown[9], "Label4"), "م");
    EXPECT_EQ(test::firstText(shown[9], "Label5"), "الاسم");
    // 0: the Quran sheet, with its own title and headings and no phones.
    EXPECT_EQ(test::firstText(shown[0], "Label18"), "كشف متابعةالتقويم لمادة القرآن الكريم");
    EXPECT_TRUE(test::controlTexts(shown[0], "Text2").isEmpty());
    EXPECT_EQ(test::firstText(shown[0], "Label6"), "صحة القراءة");
    EXPECT_EQ(test::firstText(shown[0], "Label1"), "القرآن الكريم");
    // 8: participation headings, centred; 3: the weeks.
    const QString participation[] = {"المشاركة", "الواجب", "إحضار الكتاب والسجل", "أخرى"};
    for (int l = 1; l <= 4; ++l) {
        const QString name = QString("L%1").arg(l);
        EXPECT_EQ(test::firstText(shown[8], name), participation[l - 1]);
        // flags is a bitmask, so this checks for the centring bit only.
        EXPECT_TRUE(shown[8].pages[0].findControl(name)->flags & Qt::AlignHCenter);
        EXPECT_EQ(test::firstText(shown[3], name), "الأسبوع");
    }
    EXPECT_EQ(shown[3].orientation, report::Orientation::Landscape);
    EXPECT_EQ(shown[3].previewWidth, 16700);
    EXPECT_EQ(shown[2].orientation, report::Orientation::Portrait);
    EXPECT_EQ(test::firstText(shown[13], "Label1"), "كشف باستلام الكتب");
    // The three students give six values across these columns: their civil numbers and their
    // names.
    EXPECT_EQ(test::controlTexts(shown[13], "Text2").size() +
                  test::controlTexts(shown[13], "Text4").size() +
                  test::controlTexts(shown[13], "Text3").size(),
              6u); // civil numbers and names
    EXPECT_TRUE(desk.jobs().isEmpty());
}

// The run starts from أول-1 even though أول-2 is picked, asks one mode-2 question, prints three
// jobs and opens no preview. The picker is left on ثاني-1.
TEST(NameListMenu, WholeSchoolAsksOnceThenPrintsEveryClassInListOrder) {
    TestHome home;
    test::seedSchool(home);
    PrintDesk desk(home);
    desk.pick("أول-2");
    test::wholeSchoolCheckOf(desk.form)->click();
    desk.dialogs().answer(kOk);
    desk.click(13);
    ASSERT_EQ(desk.dialogs().shown.size(), 1u);
    EXPECT_EQ(desk.dialogs().shown[0].text, kAskWholeSchool);
    EXPECT_EQ(desk.dialogs().shown[0].mode, 2);
    const QStringList jobs = desk.jobs();
    ASSERT_EQ(jobs.size(), 3);
    // Job files are named with a four-digit counter followed by the layout name.
    EXPECT_TRUE(jobs[0].endsWith("0001-Books.pdf"));
    EXPECT_TRUE(desk.previews().empty());
    EXPECT_EQ(test::classPickerOf(desk.form)->currentText(), "ثاني-1");
    EXPECT_FALSE(reports::printRunConfirmed());
    EXPECT_EQ(desk.menu->lastRun().printed, QStringList({"أول-1", "أول-2", "ثاني-1"}));
    if (!test::havePdfText())
        GTEST_SKIP() << "pdftotext is not installed";
    const QStringList texts = jobTexts(desk);
    EXPECT_TRUE(inOrder(texts[0], {"1100000001", "1100000002", "1100000010"}))
        << texts[0].toStdString();
    // This is a prefix of the second class's civil numbers, so the first job holds none of that
    // class's students.
    EXPECT_FALSE(texts[0].contains("11000002"));
    EXPECT_TRUE(inOrder(texts[1], {"1100000201", "1100000202"}));
    EXPECT_TRUE(texts[2].contains("1100000301"));
    EXPECT_FALSE(texts[2].contains("1100000001"));
}

// Both Cancel and a closed question stop the run. Ticking whole grade unticks whole school, and
// the third question names the grade أول.
TEST(NameListMenu, CancelOrAClosedQuestionPrintsNothing) {
    TestHome home;
    test::seedSchool(home);
    PrintDesk desk(home);
    desk.pick("أول-1");
    test::wholeSchoolCheckOf(desk.form)->click();
    desk.dialogs().answer(kCancel);
    desk.click(2);
    desk.dialogs().answer(test::ScriptedDialogs::kClose);
    desk.click(2);
    test::wholeGradeCheckOf(desk.form)->click();
    EXPECT_FALSE(test::wholeSchoolCheckOf(desk.form)->isChecked());
    desk.dialogs().answer(test::ScriptedDialogs::kClose);
    desk.click(2);
    EXPECT_EQ(desk.dialogs().shown.size(), 3u);
    EXPECT_EQ(desk.dialogs().shown[2].text, kAskWholeGrade + "أول");
    EXPECT_TRUE(desk.jobs().isEmpty());
    EXPECT_TRUE(desk.previews().empty());
    EXPECT_FALSE(reports::printRunConfirmed());
}

// The grade's classes are added as 2, 10 and 5. The run covers them in picker order (ثالث-10,
// ثالث-2, ثالث-5), although ثالث-5 is the class picked.
TEST(NameListMenu, WholeGradeStartsAtTheGradesFirstClassWhateverTheirNumbers) {
    TestHome home;
    test::finishProfile(home);
    test::addClass(home, "أول", "1");
    for (const char* cls : {"2", "10", "5"})
        test::addClass(home, "ثالث", cls, 3);
    test::addClass(home, "ثاني", "1", 2);
    for (const char* cls : {"1", "2", "5", "10"})
        test::addPupil(home, {"ثالث", cls, "01", "طالب", "", QString("33000000%1").arg(cls)});
    test::addPupil(home, {"أول", "1", "01", "طالب", "", "1111111111"});
    test::addPupil(home, {"ثاني", "1", "01", "طالب", "", "2222222222"});
    PrintDesk desk(home);
    ASSERT_EQ(test::classPickerOf(desk.form)->itemText(1), "ثالث-10");
    desk.pick("ثالث-5");
    test::wholeGradeCheckOf(desk.form)->click();
    desk.dialogs().answer(kOk);
    desk.click(14);
    ASSERT_EQ(desk.dialogs().shown.size(), 1u);
    EXPECT_EQ(desk.dialogs().shown[0].text, kAskWholeGrade + "ثالث");
    EXPECT_EQ(desk.menu->lastRun().printed, QStringList({"ثالث-10", "ثالث-2", "ثالث-5"}));
    ASSERT_EQ(desk.jobs().size(), 3);
    EXPECT_EQ(test::classPickerOf(desk.form)->currentText(), "ثاني-1");
    if (!test::havePdfText())
        GTEST_SKIP() << "pdftotext is not installed";
    const QStringList texts = jobTexts(desk);
    EXPECT_TRUE(texts[0].contains("3300000010"));
    // Civil numbers are "33000000" plus the class, so ثالث-2 gives 330000002 and ثالث-10 gives
    // 3300000010. The second job must hold only ثالث-2's number.
    EXPECT_TRUE(texts[1].contains("330000002"));
    EXPECT_FALSE(texts[1].contains("3300000010"));
    EXPECT_TRUE(texts[2].contains("330000005"));
}

// Items 9 and 0 share Quran1, and items 8 and 3 share Weeks4. Printing 9 before 0 and 8 before 3
// checks that each print shows its own title, headings and columns, not those the earlier print
// set.
TEST(NameListMenu, ItemsZeroAndThreePrintTheirStoredHeadingsAfterNineAndEight) {
    TestHome home;
    test::seedSchool(home);
    PrintDesk desk(home);
    if (!test::havePdfText())
        GTEST_SKIP() << "pdftotext is not installed: the printed pages cannot be read";
    desk.pick("ثاني-1"); // the grade's only class: one page a run
    test::wholeGradeCheckOf(desk.form)->click();
    int printed = 0;
    for (int i : {9, 0, 8, 3}) {
        // The class is picked again before each click, because a run leaves the picker on another
        // class.
        desk.pick("ثاني-1");
        desk.dialogs().answer(kOk);
        desk.click(i);
        // Each run over this one-class grade adds exactly one job.
        ASSERT_EQ(desk.jobs().size(), ++printed);
    }
    // The pages as they were printed.
    const QStringList texts = jobTexts(desk);
    EXPECT_TRUE(texts[0].contains("دليل الهاتف"));
    EXPECT_TRUE(texts[0].contains("0550000301")); // the phone column
    EXPECT_TRUE(texts[1].contains("كشف متابعةالتقويم لمادة القرآن الكريم"));
    EXPECT_FALSE(texts[1].contains("دليل الهاتف"));
    EXPECT_FALSE(texts[1].contains("0550000301"));
    EXPECT_TRUE(texts[1].contains("صحة القراءة"));
    EXPECT_TRUE(texts[2].contains("أخرى"));
    EXPECT_TRUE(texts[2].contains("المشاركة"));
    EXPECT_TRUE(texts[3].contains("الأسبوع"));
    EXPECT_FALSE(texts[3].contains("المشاركة"));
    EXPECT_TRUE(desk.jobs()[0].endsWith("-Quran1.pdf"));
    EXPECT_TRUE(desk.jobs()[3].endsWith("-Weeks4.pdf"));
    EXPECT_EQ(desk.dialogs().shown.size(), 4u);
}

// A release on item 2 is posted before item 13 is clicked, so it reaches item 2 while the run
// waits. The run must stay single: one question, three jobs, no preview, and item 13 still chosen.
TEST(NameListMenu, AClickDuringARunStartsNoSecondRunAndTheScopeCannotChange) {
    TestHome home;
    test::seedSchool(home);
    PrintDesk desk(home);
    desk.pick("أول-1");
    test::wholeSchoolCheckOf(desk.form)->click();
    desk.dialogs().answer(kOk);
    // Events that arrive during the run's first wait.
    QLabel* other = desk.menu->items[2];
    const QPointF at(other->width() / 2.0, other->height() / 2.0);
    QCoreApplication::postEvent(other, new QMouseEvent(QEvent::MouseButtonRelease, at,
                                                       other->mapToGlobal(at), Qt::LeftButton,
                                                       Qt::NoButton, Qt::NoModifier));
    bool comboEnabled = true, scopeEnabled = true;
    QString progress;
    // This zero-delay timer fires at the run's first event-loop turn. It records whether the
    // picker and scope boxes are disabled, and the progress strip's text if the strip is visible.
    QTimer::singleShot(0, [&] {
        comboEnabled = test::classPickerOf(desk.form)->isEnabled();
        scopeEnabled = test::wholeSchoolCheckOf(desk.form)->isEnabled() ||
                       test::wholeGradeCheckOf(desk.form)->isEnabled();
        // The frameless main window shows the run's progress on a strip.
        if (auto* strip = desk.form.findChild<RunProgressStrip*>())
            if (strip->isVisibleTo(&desk.form))
                progress = strip->text();
    });
    desk.click(13);
    EXPECT_EQ(desk.dialogs().shown.size(), 1u);
    EXPECT_EQ(desk.jobs().size(), 3);
    EXPECT_TRUE(desk.previews().empty());
    EXPECT_FALSE(comboEnabled);
    EXPECT_FALSE(scopeEnabled);
    // The strip reads as step 1 of 3, class أول-1, with item 13's caption.
    EXPECT_EQ(progress, runProgressText(1, 3, "أول-1", desk.menu->items[13]->text()));
    EXPECT_EQ(desk.form.findChild<RunProgressStrip*>(), nullptr);
    EXPECT_TRUE(test::classPickerOf(desk.form)->isEnabled());
    EXPECT_TRUE(test::wholeSchoolCheckOf(desk.form)->isEnabled());
    EXPECT_EQ(desk.menu->chosenItem(), 13);
}

TEST(NameListMenu, AClassThatCannotBeLoadedIsToldAndNothingIsShown) {
    TestHome home;
    test::seedSchool(home);
    PrintDesk desk(home);
    desk.pick("أول-1");
    desk.click(2);
    ASSERT_EQ(desk.previews().size(), 1u);
    // With the database file gone, the next load fails. The error names the file, no new preview
    // opens, and classData is left with no students.
    QFile::remove(home.database("MyDatabase.db"));
    desk.dialogs().answer(kOk);
    desk.click(2);
    EXPECT_EQ(desk.previews().size(), 1u);
    ASSERT_EQ(desk.dialogs().shown.size(), 1u);
    EXPECT_TRUE(desk.dialogs().shown[0].text.contains("MyDatabase.db"));
    EXPECT_TRUE(desk.menu->classData().students.empty());

    // Over the whole school every class fails; they are told once, at the end.
    test::wholeSchoolCheckOf(desk.form)->click();
    // The first answer is for the whole-school question, the second for the single failure report
    // at the end.
    desk.dialogs().answer(kOk);
    desk.dialogs().answer(kOk);
    desk.click(2);
    EXPECT_TRUE(desk.jobs().isEmpty());
    ASSERT_EQ(desk.dialogs().shown.size(), 3u);
    // The failure report names the last class of the run, ثاني-1.
    EXPECT_TRUE(desk.dialogs().shown[2].text.contains("ثاني-1"));
}

namespace {

using test::DocumentsUser;

// Starts a whole-school run from أول-1, both questions answered OK.
void startWholeSchool(PrintDesk& desk) {
    // Two answers are queued: the whole-school question, then the one message the run shows at its
    // end.
    desk.pick("أول-1");
    test::wholeSchoolCheckOf(desk.form)->click();
    desk.dialogs().answer(kOk);
    desk.dialogs().answer(kOk);
}

} // namespace

// Without a printer, each class's pages go to a PDF under the DocumentsUser's Documents/Sijill
// folder. A single message after the question names the first class's file, and all three classes
// still count as printed.
TEST(NameListMenu, WithoutAPrinterTheUserIsToldOnceWhereThePagesWent) {
    TestHome home;
    test::seedSchool(home);
    PrintDesk desk(home);
    DocumentsUser user;
    startWholeSchool(desk);
    desk.click(14);
    const QStringList pdfs =
        QDir(user.filePath("Documents/Sijill")).entryList({"*.pdf"}, QDir::Files);
    // Each file is named by its sheet and class, as its job is.
    EXPECT_TRUE(pdfs.contains(QStringLiteral("كشف عام - أول-1.pdf")))
        << pdfs.join(' ').toStdString();
    // Three classes in the seeded school give three files.
    EXPECT_EQ(pdfs.size(), 3);
    ASSERT_EQ(desk.dialogs().shown.size(), 2u);
    EXPECT_EQ(desk.dialogs().shown[0].text, kAskWholeSchool);
    EXPECT_EQ(desk.dialogs().shown[1].text,
              noPrinterMessage(user.filePath("Documents/Sijill/كشف عام - أول-1.pdf")));
    EXPECT_TRUE(desk.dialogs().shown[1].text.contains(user.filePath("Documents/Sijill")));
    EXPECT_EQ(desk.menu->lastRun().printed.size(), 3);
}

// A whole-school run on a printer that rejects jobs counts no class as
// printed, tells once which classes did not print and why, naming the folder
// that keeps their pages.
TEST(NameListMenu, APrinterThatRejectsJobsPrintsNothingAndKeepsThePages) {
    // A private cupsd whose default printer "Office" rejects jobs. The test skips with the
    // spooler's reason when it cannot run.
    test::PrivateSpooler spooler;
    if (!spooler.running())
        GTEST_SKIP() << "no private cupsd: " << spooler.why().toStdString();
    ASSERT_TRUE(test::addRejectingDefault(spooler, "Office"));
    TestHome home;
    test::seedSchool(home);
    PrintDesk desk(home);
    DocumentsUser user;
    startWholeSchool(desk);
    desk.click(14);
    // The run's progress strip is gone with the run.
    EXPECT_EQ(desk.form.findChild<RunProgressStrip*>(), nullptr);
    // Rejected jobs count every class as failed, none as printed, and the three PDFs stay in the
    // folder.
    EXPECT_TRUE(desk.menu->lastRun().printed.isEmpty());
    EXPECT_EQ(desk.menu->lastRun().failed, QStringList({"أول-1", "أول-2", "ثاني-1"}));
    EXPECT_EQ(QDir(user.filePath("Documents/Sijill")).entryList({"*.pdf"}, QDir::Files).size(), 3);
    // The question plus one report that names the class, the printer and the folder.
    ASSERT_EQ(desk.dialogs().shown.size(), 2u);
    const QString told = desk.dialogs().shown[1].text;
    EXPECT_TRUE(told.contains("ثاني-1")) << told.toStdString();
    EXPECT_TRUE(told.contains("Office")) << told.toStdString();
    EXPECT_TRUE(told.contains(user.filePath("Documents/Sijill"))) << told.toStdString();
    // Queue 0 of the spooler must receive no job file.
    EXPECT_TRUE(spooler.jobFiles(0).isEmpty());
}
