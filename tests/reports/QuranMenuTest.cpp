/*
 * Drives the Quran print menu through QuranDesk, a PrintDesk that also installs the mark-sheet
 * menus, keeps the form's Quran menu and opens the Quran print tab. Its items must stand in print
 * panel 4 at their listed tops and captions and highlight on hover. Seeded with two classes of the
 * Quran grade, the tests check that one class previews its landscape sheet with its title. Items
 * without a layout explain through a message box, and the readings item rewrites the mark sheet
 * without changing the mark sheet's own preview. Whole-school and whole-grade runs must print the
 * right classes and leave the right class current.
 */
#include "reports/QuranMenu.h"
#include "platform/AppState.h"
#include "platform/Twips.h"
#include "report/LayoutLibrary.h"
#include "report/ReportPages.h"
#include "reports/MarkSheetHeaders.h"
#include "reports/MarkSheetMenu.h"
#include "reports/QuranItems.h"
#include "reports/ReportsTestSupport.h"
#include "shell/ShellTestSupport.h"
#include "support/MainWindowParts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <gtest/gtest.h>

using namespace sijill;
using namespace sijill::reports;
using sijill::test::backOf;
using sijill::test::kCancel;
using sijill::test::kOk;
using sijill::test::PrintDesk;
using sijill::test::TestHome;

namespace {

struct QuranDesk : PrintDesk {
    // The mark-sheet menus are installed before the Quran menu is taken from the form. The Quran
    // tab is opened here, so clickItem needs no tab switch, unlike PrintDesk::click.
    explicit QuranDesk(const TestHome& home) : PrintDesk(home) {
        installMarkSheetMenus(form);
        quran = quranMenu(form);
        form.onPrintTabClicked(shell::PrintTab::Quran);
    }
    // at() throws on an index past the nine slots instead of reading beyond them.
    void clickItem(int item) { test::leftClick(quran->items.at(item)); }
    QuranMenu* quran = nullptr;
};

// A school of Quran classes: two of the first grade, one of the second.
void seedQuranSchool(const TestHome& home) {
    // seedSchool supplies أول-1, أول-2 and ثاني-1. The two Quran classes are added with order 3,
    // each holding one pupil, so the picker lists five classes.
    test::seedSchool(home);
    test::addClass(home, "تحفيظ القرآن الكريم", "1", 3);
    test::addClass(home, "تحفيظ القرآن الكريم", "2", 3);
    test::addPupil(home, {"تحفيظ القرآن الكريم", "1", "01", "حمد", "", "7700000001"});
    test::addPupil(home, {"تحفيظ القرآن الكريم", "2", "01", "راشد", "", "7700000002"});
}

} // namespace

TEST(QuranMenu, EightItemsStandInThePanelInTheirOrder) {
    TestHome home;
    test::seedSchool(home);
    QuranDesk desk(home);
    ASSERT_NE(desk.quran, nullptr);
    // Nine slots with slot 3 left empty: items are addressed by their index, not by their position
    // in the list.
    ASSERT_EQ(desk.quran->items.size(), 9u);
    EXPECT_EQ(desk.quran->items[3], nullptr);
    QList<QLabel*> shown;
    for (const QuranItem& item : quranItems()) {
        SCOPED_TRACE(item.index);
        QLabel* label = desk.quran->items[item.index];
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->parentWidget(), test::printTabPanelOf(desk.form, 4));
        // A label's top is its item's twips value converted by platform::twips, so the check fails
        // if the item moves in the panel.
        EXPECT_EQ(label->y(), platform::twips(item.top));
        EXPECT_EQ(label->text(), item.caption);
        EXPECT_TRUE(label->isVisible());
        EXPECT_TRUE(label->parentWidget()->rect().contains(label->geometry()));
        shown << label;
    }
    std::sort(shown.begin(), shown.end(), [](auto* a, auto* b) { return a->y() < b->y(); });
    QStringList order;
    for (QLabel* l : shown)
        order << l->objectName();
    // Sorted by height on screen, the order is 0, 4, 5, 2, 1, 6, 7, 8, not index order.
    EXPECT_EQ(order, QStringList({"quranItem0", "quranItem4", "quranItem5", "quranItem2",
                                  "quranItem1", "quranItem6", "quranItem7", "quranItem8"}));

    // Hovering item 2 and then item 7 leaves only 7 highlighted, so moving the hover on restores
    // the plain colour of the item left.
    test::hover(desk.quran->items[2]);
    test::hover(desk.quran->items[7]);
    for (const QuranItem& item : quranItems())
        EXPECT_EQ(backOf(desk.quran->items[item.index]),
                  QColor(item.index == 7 ? "#A7C7EC" : "#DEDEDE"));
}

TEST(QuranMenu, OneClassPreviewsTheSheetWithItsTitleInLandscape) {
    TestHome home;
    seedQuranSchool(home);
    QuranDesk desk(home);
    desk.pick("تحفيظ القرآن الكريم-2");
    desk.clickItem(0);
    ASSERT_EQ(desk.previews().size(), 1u);
    const report::LaidOutReport& r = desk.previews()[0];
    EXPECT_EQ(r.layoutName, "TahMemorization");
    // The heading shortens the grade to "تحفيظ" and follows the class with the sheet's title.
    EXPECT_EQ(test::firstText(r, "Class"), "تحفيظ [ 2  ] متابعة الحفظ ");
    EXPECT_EQ(test::firstText(r, "kl2"), "وزارة التعليم");
    EXPECT_EQ(test::firstText(r, "kl4"), "مدرسة النور الابتدائية");
    EXPECT_EQ(r.orientation, report::Orientation::Landscape);
    // 16700 is the preview width checked for both landscape sheets here.
    EXPECT_EQ(r.previewWidth, 16700);
    EXPECT_EQ(test::controlTexts(r, "Text3"), QStringList({"راشد"}));
    // classData holds the short grade and the class part of the picked key.
    EXPECT_EQ(desk.menu->classData().HeaderGradeText, "تحفيظ");
    EXPECT_EQ(desk.menu->classData().HeaderClassText, "2");
    EXPECT_TRUE(desk.dialogs().shown.empty());
    EXPECT_TRUE(desk.jobs().isEmpty());

    // Every item with a sheet previews it; the two summaries print nothing
    // and say why through the program's message box.
    QStringList told;
    for (const QuranItem& item : quranItems()) {
        SCOPED_TRACE(item.index);
        const std::size_t before = desk.previews().size();
        if (item.layout.isEmpty())
            desk.dialogs().answer(kOk);
        desk.clickItem(item.index);
        if (item.layout.isEmpty()) {
            EXPECT_EQ(desk.previews().size(), before);
            ASSERT_FALSE(desk.dialogs().shown.empty());
            EXPECT_TRUE(desk.dialogs().shown.back().text.contains(item.caption));
            told << item.caption;
            continue;
        }
        ASSERT_EQ(desk.previews().size(), before + 1);
        EXPECT_EQ(desk.previews().back().layoutName, item.layout);
        EXPECT_EQ(desk.previews().back().orientation, report::Orientation::Landscape);
    }
    told.sort();
    EXPECT_EQ(told, QStringList({"خلاصة التلاوة", "خلاصة الحفظ متوسط"}));
    // The two summaries account for both boxes shown, and no item sends a print job.
    EXPECT_EQ(desk.dialogs().shown.size(), 2u);
    EXPECT_TRUE(desk.jobs().isEmpty());
}

TEST(QuranMenu, ReadingsRewriteTheMarkSheetAndTheMarkSheetGetsItsOwnBack) {
    TestHome home;
    seedQuranSchool(home);
    QuranDesk desk(home);
    desk.pick("تحفيظ القرآن الكريم-1");
    desk.clickItem(kReadingsItem);
    ASSERT_EQ(desk.previews().size(), 1u);
    const report::LaidOutReport& r = desk.previews()[0];
    EXPECT_EQ(r.layoutName, kReadingsLayout);
    EXPECT_EQ(test::firstText(r, "Label1"), "قراءات");
    EXPECT_EQ(test::firstText(r, "Label17"), "شفهي");
    EXPECT_EQ(test::firstText(r, "Label18"), "10");
    EXPECT_EQ(test::firstText(r, "Label20"), "10");
    EXPECT_EQ(test::firstText(r, "Class"), "تحفيظ [ 1  ]");
    EXPECT_EQ(r.orientation, report::Orientation::Landscape);
    EXPECT_EQ(r.previewWidth, 16700);
    EXPECT_EQ(test::controlTexts(r, "Text3"), QStringList({"حمد"}));
    for (const char* name : {"Label1", "Label17", "Label18", "Label20"})
        EXPECT_TRUE(report::textFits(*r.pages[0].findControl(name))) << name;

    // Mark-sheet item 11 on the same class must show its own captions and the full grade name, so
    // the readings rewrite does not carry over.
    markSheetMenu(desk.form)->onItemClicked(11);
    ASSERT_EQ(desk.previews().size(), 2u);
    const report::LaidOutReport& m = desk.previews()[1];
    EXPECT_EQ(test::firstText(m, "Label1"), "حاسب");
    EXPECT_EQ(test::firstText(m, "Label17"), "القراءة الجهرية");
    EXPECT_EQ(test::firstText(m, "Label18"), "5");
    EXPECT_EQ(test::firstText(m, "Class"), "تحفيظ القرآن الكريم [ 1  ]");
}

TEST(QuranMenu, WholeSchoolAsksOnceAndPrintsEveryClassFromTheFirst) {
    TestHome home;
    seedQuranSchool(home);
    QuranDesk desk(home);
    // ثاني-1 is the last key, yet the run starts from the first class in the list.
    desk.pick("ثاني-1");
    test::wholeSchoolCheckOf(desk.form)->click();
    desk.dialogs().answer(kOk);
    desk.clickItem(2);
    ASSERT_EQ(desk.dialogs().shown.size(), 1u);
    EXPECT_EQ(desk.dialogs().shown[0].text, kAskWholeSchool);
    // The whole-school question is shown in box mode 2.
    EXPECT_EQ(desk.dialogs().shown[0].mode, 2);
    EXPECT_EQ(desk.quran->lastRun().printed, QStringList({"أول-1", "أول-2", "تحفيظ القرآن الكريم-1",
                                                          "تحفيظ القرآن الكريم-2", "ثاني-1"}));
    ASSERT_EQ(desk.jobs().size(), 5);
    EXPECT_TRUE(desk.jobs()[0].endsWith("-F2.pdf"));
    EXPECT_TRUE(desk.previews().empty());
    // The picker ends on the last index, which is also the class picked before the run.
    EXPECT_EQ(test::classPickerOf(desk.form)->currentIndex(),
              test::classPickerOf(desk.form)->count() - 1);
    EXPECT_FALSE(reports::printRunConfirmed());
    // Skips only the text checks; every check above has already been made.
    if (!test::havePdfText())
        GTEST_SKIP() << "pdftotext is not installed";
    // The fourth job is the second Quran class, so it holds راشد and not حمد from the first.
    const QString fourth = test::pdfText(desk.jobs()[3]);
    EXPECT_TRUE(fourth.contains("راشد"));
    EXPECT_FALSE(fourth.contains("حمد"));
    EXPECT_TRUE(test::pdfText(desk.jobs()[4]).contains("عمر حسن"));
}

TEST(QuranMenu, WholeGradePrintsTheGradeOnlyAndCancelPrintsNothing) {
    TestHome home;
    seedQuranSchool(home);
    // A second ثاني class lets the last block test a grade at the end of the list.
    test::addClass(home, "ثاني", "2", 2);
    QuranDesk desk(home);
    desk.pick("أول-2");
    test::wholeGradeCheckOf(desk.form)->click();
    // Cancel on the whole-grade question: no job, and lastRun reports cancelled.
    desk.dialogs().answer(kCancel);
    desk.clickItem(7);
    EXPECT_TRUE(desk.jobs().isEmpty());
    EXPECT_TRUE(desk.quran->lastRun().cancelled);
    EXPECT_FALSE(reports::printRunConfirmed());

    desk.pick("تحفيظ القرآن الكريم-2");
    desk.dialogs().answer(kOk);
    desk.clickItem(8);
    ASSERT_EQ(desk.dialogs().shown.size(), 2u);
    EXPECT_EQ(desk.dialogs().shown[1].text, kAskWholeGrade + "تحفيظ القرآن الكريم");
    EXPECT_EQ(desk.quran->lastRun().printed,
              QStringList({"تحفيظ القرآن الكريم-1", "تحفيظ القرآن الكريم-2"}));
    ASSERT_EQ(desk.jobs().size(), 2);
    // Whole-grade jobs of this item carry a different file suffix than item 2's whole-school jobs.
    EXPECT_TRUE(desk.jobs()[0].endsWith("-lang_grade_456.pdf"));
    // The run ends at the grade's last class: the next class is current.
    EXPECT_EQ(test::classPickerOf(desk.form)->currentText(), "ثاني-1");

    // The grade last in the list: the run ends on the list's last class.
    desk.pick("ثاني-1");
    desk.dialogs().answer(kOk);
    desk.clickItem(0);
    EXPECT_EQ(desk.quran->lastRun().printed, QStringList({"ثاني-1", "ثاني-2"}));
    // With the grade last in the list, the run stops on ثاني-2, the list's last class.
    EXPECT_EQ(test::classPickerOf(desk.form)->currentText(), "ثاني-2");
    // Three clicks with a flag set give three questions, one per run.
    EXPECT_EQ(desk.dialogs().shown.size(), 3u);
    EXPECT_FALSE(reports::printRunConfirmed());
}
