/*
 * Checks the functions that turn a class key into a header line and a sheet title, and the fillers
 * that write a school header, a class line and subject captions into a report layout.
 * markClassLineOf splits a key at its dash into grade and class text and builds a bracketed line.
 * The Quran helpers also remove the Quran words and trim the parts. The fixture clears the shared
 * layout library before and after each test, so every test fetches its designs as stored. The
 * sheet tests fill a design with one fixed school and no students, then read back captions,
 * orientation and preview width.
 */
#include "reports/MarkSheetHeaders.h"
#include "report/LayoutLibrary.h"
#include "report/ReportError.h"
#include "reports/QuranItems.h"
#include "support/TestHome.h"

#include <QImage>
#include <gtest/gtest.h>

using namespace sijill;
using namespace sijill::reports;

namespace {

// The 10x10 logo is filled red so a test can tell that it reached image1 by reading the colour of
// a single pixel.
shell::PrintHeader school() {
    QImage logo(10, 10, QImage::Format_RGB32);
    logo.fill(Qt::red);
    return {.administration = "إدارة تعليم الرياض",
            .school = "مدرسة النور",
            .year = "1447",
            .logo = logo};
}

// The header fillers take the class's students, but these tests check only header captions, so an
// empty list is enough.
std::vector<students::StudentRecord> noStudents() {
    return {};
}

class MarkSheetHeaders : public ::testing::Test {
protected:
    // Clearing on both sides keeps a layout changed by one test from reaching the next through the
    // shared library.
    void SetUp() override { report::layoutLibrary().clear(); }
    void TearDown() override { report::layoutLibrary().clear(); }
    test::TestHome home;
};

} // namespace

// "أول-1" gives grade "أول", class "1" and the line "أول [ 1  ]", with one blank after the bracket
// and two before its close. A key without a dash gives no line at all.
TEST(MarkClassLine, GradeAndClassStandAsTheyAreWithNoOuterBlanks) {
    const auto c = markClassLineOf("أول-1");
    ASSERT_TRUE(c);
    EXPECT_EQ(c->gradeText, "أول");
    EXPECT_EQ(c->classText, "1");
    EXPECT_EQ(c->line, "أول [ 1  ]");
    // Every word of the grade stays; blanks around the parts too.
    EXPECT_EQ(markClassLineOf("تحفيظ القرآن الكريم - 2")->line, "تحفيظ القرآن الكريم  [  2  ]");
    // The blank before the dash stays in the grade text, so mark lines do not trim their parts the
    // way the Quran lines below do.
    EXPECT_EQ(markClassLineOf("أول عام -3")->gradeText, "أول عام ");
    EXPECT_FALSE(markClassLineOf("أول"));
}

TEST(QuranClassLine, QuranWordsGoAndPartsAreTrimmed) {
    // The Quran words go but the blanks around them stay, so the first key becomes "تحفيظ  -1"
    // with two blanks. A variant spelling goes too, and "الثانوية" loses its last letter.
    EXPECT_EQ(quranCleanedKey("تحفيظ القرآن الكريم-1"), "تحفيظ  -1");
    EXPECT_EQ(quranCleanedKey("تحفيظ القراّن-1"), "تحفيظ -1");
    EXPECT_EQ(quranCleanedKey("الأول الثانوية-1"), "الأول الثانوي-1");
    // Unlike the mark line, both parts are trimmed here, so "- 2 " yields the class "2".
    const auto c = quranClassLineOf("تحفيظ القرآن الكريم- 2 ");
    ASSERT_TRUE(c);
    EXPECT_EQ(c->gradeText, "تحفيظ");
    EXPECT_EQ(c->classText, "2");
    EXPECT_EQ(c->line, "تحفيظ [ 2  ]");
    EXPECT_FALSE(quranClassLineOf("القرآن"));
}

TEST(QuranSheetTitle, LevelWordsGoTheirBlanksStay) {
    // The level word is removed but the blank before it is kept, so the title ends in a blank. A
    // title without a level word comes back unchanged.
    EXPECT_EQ(quranSheetTitle("متابعة الحفظ متوسط"), "متابعة الحفظ ");
    EXPECT_EQ(quranSheetTitle("تقويم الفترة متوسط"), "تقويم الفترة ");
    EXPECT_EQ(quranSheetTitle("متابعة التلاوة"), "متابعة التلاوة");
}

TEST_F(MarkSheetHeaders, EverySheetGetsTheSchoolHeaderItsSubjectLineAndOrientation) {
    const auto line = markClassLineOf("أول-1");
    const struct {
        const char* name;
        const char* label1;
        report::Orientation orientation;
        double preview;
    } expected[] = {
        {"Marks", "المعلم:", report::Orientation::Portrait, 0},
        {"HandExam", "القرآن الكريم", report::Orientation::Portrait, 0},
        {"lang_grade_456", "حاسب", report::Orientation::Landscape, 16700},
        {"Lang4", "المادة:", report::Orientation::Landscape, 16700},
        {"lang_grade_3", "المادة/", report::Orientation::Landscape, 16700},
        {"lang_grade_3_1_period", nullptr, report::Orientation::Landscape, 16700},
        {"Final", "المادة:", report::Orientation::Portrait, 0},
        {"MarksPeriod", "المادة:", report::Orientation::Portrait, 0},
    };
    // The table must cover every name markSheetLayoutNames returns, so a new layout fails here
    // until it gains a row.
    ASSERT_EQ(markSheetLayoutNames().size(), 8);
    for (const auto& e : expected) {
        SCOPED_TRACE(e.name);
        report::ReportLayout l = report::designOf(e.name);
        fillMarkSheetHeader(l, school(), *line, noStudents());
        EXPECT_EQ(l.control("kl1").caption, "المملكة العربية السعودية");
        EXPECT_EQ(l.control("kl2").caption, "وزارة التعليم");
        EXPECT_EQ(l.control("kl3").caption, "إدارة تعليم الرياض");
        EXPECT_EQ(l.control("kl4").caption, "مدرسة النور");
        EXPECT_EQ(l.control("kl5").caption, "1447");
        EXPECT_EQ(l.control("Class").caption, "أول [ 1  ]");
        EXPECT_EQ(l.control("image1").picture.pixelColor(0, 0), QColor(Qt::red));
        // lang_grade_3_1_period has no Label1, so its subject caption is not checked.
        if (e.label1) {
            EXPECT_EQ(l.control("Label1").caption, QString::fromUtf8(e.label1));
        }
        EXPECT_EQ(l.orientation(), e.orientation);
        // Portrait sheets expect a preview width of 0 and landscape sheets 16700.
        EXPECT_DOUBLE_EQ(l.previewWidth(), e.preview);
        // A data source is set even when the student list is empty.
        EXPECT_NE(l.dataSource(), nullptr);
    }
    // Final and MarksPeriod ask for the subject once and for the teacher.
    for (const char* name : {"Final", "MarksPeriod"}) {
        report::ReportLayout l = report::designOf(name);
        fillMarkSheetHeader(l, school(), *line, noStudents());
        EXPECT_EQ(l.control("Label1").caption, "المادة:");
        EXPECT_EQ(l.control("Label2").caption, "المعلم:");
    }
    // A layout of another menu has no mark-sheet header.
    report::ReportLayout other = report::designOf("Weeks4");
    // Weeks4 belongs to another menu, and filling it throws ReportError.
    EXPECT_THROW(fillMarkSheetHeader(other, school(), *line, noStudents()), report::ReportError);
}

TEST_F(MarkSheetHeaders, TheReadingsSheetsCaptionsDoNotReachTheMarkSheets) {
    const auto quran = quranClassLineOf("تحفيظ القرآن الكريم-1");
    report::ReportLayout l = report::designOf(kReadingsLayout);
    fillReadingsHeader(l, school(), *quran, noStudents());
    EXPECT_EQ(l.control("Class").caption, "تحفيظ [ 1  ]");
    // The class filler leaves orientation and preview width as stored.
    EXPECT_EQ(l.orientation(), report::Orientation::Landscape);
    EXPECT_DOUBLE_EQ(l.previewWidth(), 0);
    // The Quran item writes the readings captions, maxima of 10 and the preview width over the
    // class line already filled.
    fillQuranItem(*quranItem(kReadingsItem), l, school(), *quran, noStudents());
    EXPECT_EQ(l.control("Label1").caption, "قراءات");
    EXPECT_EQ(l.control("Label17").caption, "شفهي");
    EXPECT_EQ(l.control("Label18").caption, "10");
    EXPECT_EQ(l.control("Label20").caption, "10");
    EXPECT_DOUBLE_EQ(l.previewWidth(), 16700);
    EXPECT_EQ(l.control("Class").caption, "تحفيظ [ 1  ]");

    // The mark-sheet fill starts from the stored design, even on this copy.
    fillMarkSheetHeader(l, school(), *markClassLineOf("أول-1"), noStudents());
    EXPECT_EQ(l.control("Label1").caption, "حاسب");
    EXPECT_EQ(l.control("Label17").caption, "القراءة الجهرية");
    EXPECT_EQ(l.control("Label18").caption, "5");
    EXPECT_EQ(l.control("Label20").caption, "5");
    EXPECT_EQ(l.control("Class").caption, "أول [ 1  ]");
}

TEST_F(MarkSheetHeaders, AQuranSheetShowsTheClassLineWithItsTitleInLandscape) {
    const auto quran = quranClassLineOf("أول-1");
    report::ReportLayout l = report::designOf("TahMemorization");
    // The layout starts in portrait with a stale Label2 so the checks prove the fill sets the
    // orientation and overwrites the caption.
    l.setOrientation(report::Orientation::Portrait);
    l.control("Label2").caption = "left over";
    fillQuranItem(*quranItem(0), l, school(), *quran, noStudents());
    // The class line and the title of item 0 are joined by one blank, and the title keeps its own
    // trailing blank.
    EXPECT_EQ(l.control("Class").caption, "أول [ 1  ] متابعة الحفظ ");
    EXPECT_EQ(l.control("Label2").caption, "المعلم/");
    EXPECT_EQ(l.control("kl4").caption, "مدرسة النور");
    EXPECT_EQ(l.orientation(), report::Orientation::Landscape);
    EXPECT_DOUBLE_EQ(l.previewWidth(), 16700);
}
