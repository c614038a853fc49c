/*
 * Drives the mark-sheet menu through the program window the way a user would. MarkDesk builds on
 * PrintDesk, installs the mark-sheet menus and clicks an item only after showing the print tab
 * panel that holds it. The tests set the dialog answers before a click and read back the questions
 * shown, the previews and the print jobs afterwards. They cover where the items stand, the
 * highlight they share with the name lists, one preview per item for the current class, and
 * results that do not depend on print order. They also cover whole-school and whole-grade runs, a
 * class key without a dash, and class names that contain separators.
 */
#include "reports/MarkSheetMenu.h"
#include "platform/AppState.h"
#include "platform/Twips.h"
#include "report/LayoutLibrary.h"
#include "reports/MarkSheetItems.h"
#include "reports/QuranItems.h"
#include "reports/QuranMenu.h"
#include "reports/ReportsTestSupport.h"
#include "shell/ShellTestSupport.h"
#include "support/MainWindowParts.h"
#include "support/OddNamesSchool.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <gtest/gtest.h>
#include <map>
#include <random>
#include <tuple>

using namespace sijill;
using namespace sijill::reports;
using sijill::test::backOf;
using sijill::test::kCancel;
using sijill::test::kOk;
using sijill::test::PrintDesk;
using sijill::test::TestHome;

namespace {

// The program with the mark-sheet menus installed beside the name lists.
struct MarkDesk : PrintDesk {
    explicit MarkDesk(const TestHome& home) : PrintDesk(home) {
        // The menus are installed before markSheetMenu looks up the installed menu on the form.
        installMarkSheetMenus(form);
        marks = markSheetMenu(form);
    }
    // A user's click on a mark-sheet item, its panel shown first.
    void clickMark(int item) {
        // The index must name an item that is present; slots 4, 5 and 6 hold null.
        QLabel* label = marks->items.at(item);
        // The panel that holds the label is shown first, so the click lands on a visible item as a
        // user's would.
        for (int p = 0; p < shell::kPrintTabCount; ++p)
            if (test::printTabPanelOf(form, p) == label->parentWidget())
                form.onPrintTabClicked(static_cast<shell::PrintTab>(p));
        test::leftClick(label);
    }
    MarkSheetMenu* marks = nullptr;
};

} // namespace

TEST(MarkSheetMenu, ItemsStandInTheirPanelsAndShareTheHighlightWithTheNameLists) {
    TestHome home;
    test::seedSchool(home);
    MarkDesk desk(home);
    ASSERT_NE(desk.marks, nullptr);
    // A second install adds nothing.
    installMarkSheetMenus(desk.form);
    // A second install still leaves a single menu object on the form.
    EXPECT_EQ(desk.form.findChildren<MarkSheetMenu*>().size(), 1);
    // Items are stored at their own index, so the list has 13 slots and unused indices stay null.
    ASSERT_EQ(desk.marks->items.size(), 13u);
    for (int i : {4, 5, 6})
        EXPECT_EQ(desk.marks->items[i], nullptr);
    for (const MarkSheetItem& item : markSheetItems()) {
        SCOPED_TRACE(item.index);
        QLabel* label = desk.marks->items[item.index];
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->objectName(), QString("markSheetItem%1").arg(item.index));
        EXPECT_EQ(label->parentWidget(), test::printTabPanelOf(desk.form, item.panel));
        // Each item's top comes from its catalogue entry in twips, and every item has the same
        // height of 420 twips.
        EXPECT_EQ(label->y(), platform::twips(item.top));
        EXPECT_EQ(label->height(), platform::twips(420));
        EXPECT_EQ(label->text(), item.caption);
        EXPECT_EQ(backOf(label), QColor("#DEDEDE"));
        // Every item must fit wholly inside its panel.
        EXPECT_TRUE(label->parentWidget()->rect().contains(label->geometry()));
    }
    // Panel 2 shows four items top to bottom: 1, 0, 10, 9.
    QList<QLabel*> panel2 = test::printTabPanelOf(desk.form, 2)
                                ->findChildren<QLabel*>(QRegularExpression("^markSheetItem"),
                                                        Qt::FindDirectChildrenOnly);
    // The labels are sorted by y so the order list reads from top to bottom.
    std::sort(panel2.begin(), panel2.end(), [](auto* a, auto* b) { return a->y() < b->y(); });
    QStringList order;
    for (QLabel* l : panel2)
        order << l->objectName();
    EXPECT_EQ(order, QStringList({"markSheetItem1", "markSheetItem0", "markSheetItem10",
                                  "markSheetItem9"}));

    // From a name-list item of the panel onto a mark-sheet item, and back.
    test::hover(desk.menu->items[6]);
    // Hovering moves one highlight across both menus: the item under the pointer turns #A7C7EC and
    // the one it left turns back to #DEDEDE.
    EXPECT_EQ(backOf(desk.menu->items[6]), QColor("#A7C7EC"));
    test::hover(desk.marks->items[2]);
    EXPECT_EQ(backOf(desk.menu->items[6]), QColor("#DEDEDE"));
    EXPECT_EQ(backOf(desk.marks->items[2]), QColor("#A7C7EC"));
    test::hover(desk.menu->items[7]);
    EXPECT_EQ(backOf(desk.marks->items[2]), QColor("#DEDEDE"));
    EXPECT_EQ(backOf(desk.menu->items[7]), QColor("#A7C7EC"));
    test::hover(desk.marks->items[12]);
    EXPECT_EQ(backOf(desk.menu->items[7]), QColor("#DEDEDE"));
}

TEST(MarkSheetMenu, EachItemPreviewsItsSheetForTheCurrentClass) {
    TestHome home;
    test::seedSchool(home);
    MarkDesk desk(home);
    desk.pick("أول-1");
    for (const MarkSheetItem& item : markSheetItems()) {
        SCOPED_TRACE(item.index);
        // The preview count is taken before each click, so every item must add exactly one
        // preview.
        const std::size_t before = desk.previews().size();
        desk.clickMark(item.index);
        ASSERT_EQ(desk.previews().size(), before + 1);
        const report::LaidOutReport& r = desk.previews().back();
        EXPECT_EQ(r.layoutName, item.layout);
        EXPECT_EQ(test::firstText(r, "Class"), "أول [ 1  ]");
        EXPECT_EQ(test::firstText(r, "kl3"), "إدارة تعليم الرياض");
        EXPECT_EQ(test::firstText(r, "kl5"), "1447");
        EXPECT_EQ(test::controlTexts(r, "Text3"),
                  QStringList({"يوسف خالد", "بدر سالم", "أحمد علي"}));
        const bool wide = r.orientation == report::Orientation::Landscape;
        // Landscape previews carry a width of 16700 and portrait previews carry 0.
        EXPECT_EQ(r.previewWidth, wide ? 16700 : 0);
    }
    // Items 2 and 11 print the same sheet with the subject line "حاسب".
    EXPECT_EQ(markSheetItem(2)->layout, markSheetItem(11)->layout);
    // Items 7 and 12 also share a single layout.
    EXPECT_EQ(markSheetItem(7)->layout, markSheetItem(12)->layout);
    EXPECT_EQ(test::firstText(desk.previews()[6], "Label1"), "حاسب");
    // Previews create no print jobs and ask no questions.
    EXPECT_TRUE(desk.jobs().isEmpty());
    EXPECT_TRUE(desk.dialogs().shown.empty());
    EXPECT_EQ(test::classPickerOf(desk.form)->currentText(), "أول-1");
    // The menu's class data holds the header parts of the class that is currently picked.
    auto& data = desk.menu->classData();
    EXPECT_EQ(data.HeaderGradeText, "أول");
    EXPECT_EQ(data.HeaderClassText, "1");

    // Each print fills its own copy of its layout: the mark sheets and the
    // Quran sheets (the readings share lang_grade_456 with two mark sheets),
    // printed in any order, show the pages they show in menu order.
    QuranMenu* quran = quranMenu(desk.form);
    std::vector<std::pair<bool, int>> clicks; // a Quran item?, its index
    for (const MarkSheetItem& item : markSheetItems())
        clicks.emplace_back(false, item.index);
    for (const QuranItem& item : quranItems())
        if (!item.layout.isEmpty())
            clicks.emplace_back(true, item.index);
    // Each click must add one preview; otherwise pagesOf returns an empty list, which fails the
    // non-empty check instead of comparing stale pages.
    const auto pagesOf = [&](std::pair<bool, int> click) {
        const std::size_t before = desk.previews().size();
        if (click.first)
            quran->onItemClicked(click.second);
        else
            desk.clickMark(click.second);
        return desk.previews().size() == before + 1 ? test::drawnPages(desk.previews().back())
                                                    : QStringList();
    };
    std::map<std::pair<bool, int>, QStringList> inMenuOrder;
    for (const auto& click : clicks)
        inMenuOrder[click] = pagesOf(click);
    // The seed is added to the failure trace so that a failing order can be run again with the
    // same seed.
    const unsigned seed = std::random_device()();
    SCOPED_TRACE(testing::Message() << "shuffled with seed " << seed);
    // Replaying the clicks in shuffled order must reproduce each item's pages. Captions leaking
    // from one fill into a shared layout would make the pages depend on the order of the clicks.
    std::shuffle(clicks.begin(), clicks.end(), std::mt19937(seed));
    for (const auto& click : clicks) {
        EXPECT_FALSE(inMenuOrder[click].isEmpty());
        EXPECT_EQ(pagesOf(click), inMenuOrder[click]) << click.first << " " << click.second;
    }
}

TEST(MarkSheetMenu, WholeSchoolAsksOnceAndPrintsEveryClassInListOrder) {
    TestHome home;
    test::seedSchool(home);
    MarkDesk desk(home);
    desk.pick("أول-2");
    test::wholeSchoolCheckOf(desk.form)->click();
    // The OK answer is queued before the click, and one question covers all three classes.
    desk.dialogs().answer(kOk);
    desk.clickMark(9);
    ASSERT_EQ(desk.dialogs().shown.size(), 1u);
    EXPECT_EQ(desk.dialogs().shown[0].text, kAskWholeSchool);
    // Classes print in list order, not starting from the picked class "أول-2".
    EXPECT_EQ(desk.marks->lastRun().printed, QStringList({"أول-1", "أول-2", "ثاني-1"}));
    const QStringList jobs = desk.jobs();
    ASSERT_EQ(jobs.size(), 3);
    // Item 9's jobs are named with the Final layout.
    EXPECT_TRUE(jobs[0].endsWith("-Final.pdf"));
    EXPECT_TRUE(desk.previews().empty());
    // The run's confirmation does not outlast it. FakeRunHost expects it to be set only while
    // items are printing.
    EXPECT_FALSE(reports::printRunConfirmed());
    // Only the PDF text checks are skipped when pdftotext is missing; the earlier checks have
    // already run.
    if (!test::havePdfText())
        GTEST_SKIP() << "pdftotext is not installed";
    // Each job holds only its own class's pupils.
    EXPECT_TRUE(test::pdfText(jobs[1]).contains("سامي محمد"));
    EXPECT_FALSE(test::pdfText(jobs[1]).contains("يوسف خالد"));
    EXPECT_TRUE(test::pdfText(jobs[2]).contains("عمر حسن"));
}

TEST(MarkSheetMenu, WholeGradeOfTheCoursesSystemPrintsAndCancelPrintsNothing) {
    TestHome home;
    test::seedSchool(home);
    test::addClass(home, "مقررات", "1", 0);
    test::addClass(home, "مقررات", "2", 0);
    test::addPupil(home, {"مقررات", "1", "01", "ماجد", "", "5500000001"});
    test::addPupil(home, {"مقررات", "2", "01", "نايف", "", "5500000002"});
    MarkDesk desk(home);
    desk.pick("مقررات-2");
    test::wholeGradeCheckOf(desk.form)->click();
    // Cancel leaves no jobs, and the run records itself as cancelled.
    desk.dialogs().answer(kCancel);
    desk.clickMark(0);
    EXPECT_TRUE(desk.jobs().isEmpty());
    EXPECT_TRUE(desk.marks->lastRun().cancelled);

    desk.pick("مقررات-2");
    desk.dialogs().answer(kOk);
    desk.clickMark(0);
    ASSERT_EQ(desk.dialogs().shown.size(), 2u);
    // The whole-grade question ends with the grade name. Both classes of that grade print in list
    // order, one job each.
    EXPECT_EQ(desk.dialogs().shown[1].text, kAskWholeGrade + "مقررات");
    EXPECT_EQ(desk.marks->lastRun().printed, QStringList({"مقررات-1", "مقررات-2"}));
    EXPECT_EQ(desk.jobs().size(), 2);
    EXPECT_FALSE(reports::printRunConfirmed());

    // The name-list menu still refuses it.
    desk.pick("مقررات-2");
    desk.dialogs().answer(kOk);
    // Name-list item 2 answers the same whole-grade request with kCoursesNoWholeGrade, even after
    // OK, and adds no job.
    desk.click(2);
    EXPECT_EQ(desk.dialogs().shown.back().text, kCoursesNoWholeGrade);
    EXPECT_EQ(desk.jobs().size(), 2);
}

TEST(MarkSheetMenu, AClassKeyWithoutDashIsReportedAndPrintsNothing) {
    TestHome home;
    test::seedSchool(home);
    MarkDesk desk(home);
    // The key is added straight to the picker because a class without a dash cannot come from the
    // seeded school.
    test::classPickerOf(desk.form)->addItem("بلا فصل");
    desk.pick("بلا فصل");
    desk.clickMark(0);
    ASSERT_EQ(desk.dialogs().shown.size(), 1u);
    EXPECT_EQ(desk.dialogs().shown[0].text, kBadClassNames);
    EXPECT_TRUE(desk.previews().empty());
    // The filler alone leaves the sheet as it was.
    report::ReportLayout page = report::designOf("Marks");
    // Called directly, fillHeaders records kBadClassNames and leaves the Class caption as the
    // library stores it.
    desk.marks->fillHeaders(page);
    EXPECT_EQ(desk.marks->fillError(), kBadClassNames);
    EXPECT_EQ(page.control("Class").caption,
              report::layoutLibrary().design("Marks").control("Class").caption);
}

// A class whose name holds "-" or ":" gets its own heading and students.
TEST(MarkSheetMenu, ClassesWithSeparatorsInTheirNamesPrintTheirOwnStudents) {
    TestHome home;
    test::seedOddNamesSchool(home);
    test::finishProfile(home);
    MarkDesk desk(home);
    // Only the first dash splits the key, so "1-أ" and "1:ب" stay whole as class text. Names with
    // quotes, "%1", "|" and ":" are expected to print exactly as stored.
    const std::vector<std::tuple<QString, QString, QStringList>> expected = {
        {"أول-1", "أول [ 1  ]", {"سعد-1 الحربي", "خالد:الأول"}},
        {"أول-1-أ", "أول [ 1-أ  ]", {"علي|حسن", "O'Neil عمر"}},
        {"أول-1:ب", "أول [ 1:ب  ]", {"فهد \"الصغير\"", "ماجد %1 %"}},
    };
    for (const auto& [key, heading, names] : expected) {
        desk.pick(key);
        desk.clickMark(markSheetItems().front().index);
        ASSERT_FALSE(desk.previews().empty());
        EXPECT_EQ(test::firstText(desk.previews().back(), "Class"), heading);
        EXPECT_EQ(test::controlTexts(desk.previews().back(), "Text3"), names);
    }
    // None of the three runs shows a question or a message.
    EXPECT_TRUE(desk.dialogs().shown.empty());
}
