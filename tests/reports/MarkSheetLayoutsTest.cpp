/*
 * Holds every stored mark-sheet and Quran-sheet layout against a hand-kept catalogue, then lays
 * each out for a sample class of 35. Each catalogue row gives the orientation as a number, the
 * report width, the header labels, a count of blank detail cells, the first heading row and
 * whether there is a footer. headingRows groups the Section2 labels into rows by their top edge
 * and orders each row right to left. blankCells counts the detail shapes that have no text box
 * centred over them. The fixture clears the layout library around each test so the designs are
 * read as stored.
 */
#include "report/LayoutLibrary.h"
#include "report/ReportPages.h"
#include "report/SampleClass.h"
#include "support/TestHome.h"

#include <gtest/gtest.h>
#include <map>

using namespace sijill;
using report::DrawnItem;
using report::LaidOutReport;

namespace {

struct Stored {
    const char* name;
    // 1 stands where the sheet is portrait and 2 where it is landscape; the page-count check at
    // the end depends on this.
    int orientation;
    // This is compared with reportWidth.
    double width;
    const char* label1; // nullptr: the layout has no Label1
    // An empty string means a Label2 whose caption is empty, which differs from a missing Label1.
    const char* label2;
    // This is the count blankCells returns for the layout's Section1.
    int blankCells;
    std::vector<const char*> firstRow; // captions of the first heading row, right to left
    bool footer;                       // recorder and checker lines
};

// The table is static and built once; p1 and p2 name the two period captions that several sheets
// share.
const std::vector<Stored>& storedLayouts() {
    static const char* const p1 = "الفترة الأولى";
    static const char* const p2 = "الفترة الثانية";
    static const std::vector<Stored> all = {
        {"Marks",
         1,
         11280,
         "المعلم:",
         "المادة:",
         3,
         {"م", "الاسم", "اختبارات قصيرة", "أدوات تقييم متنوعة", "ملاحظات"},
         true},
        {"HandExam",
         1,
         11280,
         "المعلم:",
         "المادة:",
         6,
         {"م", "الاسم", p1, p2, "معدل الفترات"},
         false},
        {"Final", 1, 11250, "المعلم:", "المعلم:", 2, {"م", "الاسم", "الدرجة", "ملاحظات"}, true},
        {"MarksPeriod",
         1,
         11280,
         "المعلم:",
         "المعلم:",
         6,
         {"م", "الاسم", "الحضور", "المشاركة والنشاط", "الواجبات المنزلية", "ملف الأعمال",
          "المشروعات والبحوث", "اختبار قصير"},
         false},
        {"Lang4",
         2,
         15615,
         "المادة/",
         "المعلم/",
         13,
         {"م", "الاسم", "االفترة الأولى", "االفترة الثانية", "الفترة الثالثة", "المعدل"},
         false},
        {"lang_grade_3",
         2,
         16065,
         "المادة/",
         "المعلم/",
         37,
         {"م", "الاسم", p1, p2, "مجموع الفترتين", "نهاية الفصل", "الدرجة النهائية"},
         false},
        {"lang_grade_3_1_period",
         2,
         15645,
         nullptr,
         "",
         16,
         {"م", "الاسم", "استماع", "التعبير شفهي", "القراءة", "الحفظ", "الإملاء", "الخط", "المجموع",
          "المجموع 2/ ", "فهم", "تراكيب", "تعبير كتابي", "إملاء منظور", "الإملاء الاختباري",
          "المجموع", "المجموع 2/ ", "اجمالي الفترة"},
         false},
        {"lang_grade_456",
         2,
         16065,
         "المادة/",
         "المعلم/",
         36,
         {"م", "الاسم", p1, p2, "مجموع الفترتين", "المشاركة", "نهاية الفصل", "الدرجة النهائية"},
         false},
        {"TahMemorization",
         2,
         16050,
         "المادة/",
         "المعلم/",
         38,
         {"م", "الاسم", "الاسبوع الأول", "الاسبوع الثاني", "الاسبوع الثالث", "الاسبوع الرابع",
          "الاسبوع الخامس", "الاسبوع السادس", "مج", "مع"},
         false},
        {"TahMemorization2",
         2,
         15660,
         "المادة/",
         "المعلم/",
         8,
         {"م", "الاسم", "تقويم الفترة", "مجموع الفتـــرة + معدل اليومي والأسبوعي",
          "معدل الفـــترة  2 / 100"},
         false},
        {"F2", 2, 15960, "المادة/", "المعلم/", 26, {"م", "الاسم", p1, p2}, false},
        {"TahMemDayly",
         2,
         15645,
         "التقويم اليومي للحفظ",
         "المعلم/",
         35,
         {"م", "الاسم", "الاسبوع الأول", "الاسبوع الثاني", "الاسبوع الثالث", "الاسبوع الرابع",
          "الاسبوع الخامس", "الاسبوع السادس", "تقويم الفترة", "مع"},
         false},
        {"TahEva",
         2,
         15600,
         "المادة/",
         "المعلم/",
         21,
         {"م", "الاسم", "التجويد", "الترتيل", "ح", "ج", "مج"},
         false},
    };
    return all;
}

// Heading labels of Section2, row by row from the top, right to left.
std::vector<std::vector<QString>> headingRows(const report::ReportLayout& layout) {
    // The map orders rows by top edge, from the top down. Labels share a row only when their tops
    // are exactly equal, so a label set a fraction lower starts a row of its own.
    std::map<double, std::vector<const report::ReportControl*>> rows;
    for (const report::ReportControl& c : layout.section("Section2").controls)
        if (c.kind == report::ControlKind::Label)
            rows[c.top].push_back(&c);
    std::vector<std::vector<QString>> out;
    for (auto& [top, controls] : rows) {
        // Labels are sorted by right edge, largest first, which reads right to left. Two labels
        // with equal right edges may come in either order.
        std::sort(controls.begin(), controls.end(),
                  [](auto* a, auto* b) { return a->left + a->width > b->left + b->width; });
        std::vector<QString> captions;
        // Labels with empty captions are left out, so spacer labels do not appear in the lists the
        // tests compare.
        for (auto* c : controls)
            if (!c->caption.isEmpty())
                captions.push_back(c->caption);
        out.push_back(captions);
    }
    return out;
}

// A shape counts as bound when some text box's horizontal centre lies strictly inside it. For
// example, a shape at left 1000 with width 500 and a text box at left 1100 with width 200 give a
// centre of 1200, inside (1000, 1500), so the shape is bound. Vertical position is not looked at,
// and a centre exactly on an edge does not count.
int blankCells(const report::ReportLayout& layout) {
    int blanks = 0;
    const report::ReportSection& detail = layout.section("Section1");
    for (const report::ReportControl& cell : detail.controls) {
        if (cell.kind != report::ControlKind::Shape)
            continue;
        bool bound = false;
        // The inner loop passes over every control, shapes included, but only text boxes can bind
        // a cell.
        for (const report::ReportControl& t : detail.controls) {
            const double centre = t.left + t.width / 2;
            bound |= t.kind == report::ControlKind::TextBox && centre > cell.left &&
                     centre < cell.left + cell.width;
        }
        blanks += bound ? 0 : 1;
    }
    return blanks;
}

class MarkSheetLayouts : public ::testing::Test {
protected:
    void SetUp() override { report::layoutLibrary().clear(); }
    void TearDown() override { report::layoutLibrary().clear(); }
    test::TestHome home;
};

} // namespace

TEST_F(MarkSheetLayouts, EveryLayoutMatchesItsCatalogueEntry) {
    for (const Stored& s : storedLayouts()) {
        SCOPED_TRACE(s.name);
        const report::ReportLayout& layout = report::layoutLibrary().design(s.name);
        EXPECT_EQ(static_cast<int>(layout.orientation()), s.orientation);
        EXPECT_DOUBLE_EQ(layout.reportWidth(), s.width);
        // Every layout must carry all of these header controls in Section4, since the header
        // fillers write into them.
        for (const char* name : {"Label14", "kl1", "kl2", "kl3", "kl4", "kl5", "Class", "image1"})
            EXPECT_TRUE(layout.section("Section4").find(name)) << name;
        // Before filling, the Class label holds only its stored placeholder caption.
        EXPECT_EQ(layout.control("Class").caption, "الصف:");
        // A null label1 in the catalogue must match a layout that has no Label1 at all.
        EXPECT_EQ(layout.hasControl("Label1"), s.label1 != nullptr);
        if (s.label1) {
            EXPECT_EQ(layout.control("Section4", "Label1").caption, QString::fromUtf8(s.label1));
        }
        EXPECT_EQ(layout.control("Section4", "Label2").caption, QString::fromUtf8(s.label2));
        EXPECT_EQ(blankCells(layout), s.blankCells);
        const auto rows = headingRows(layout);
        ASSERT_FALSE(rows.empty());
        std::vector<QString> first;
        for (const char* c : s.firstRow)
            first.push_back(QString::fromUtf8(c));
        EXPECT_EQ(rows.front(), first);
        // The detail text boxes are upper-cased and sorted, so the case of the field names and
        // their order do not matter. Exactly two text boxes are allowed, one bound to D0 and one
        // to D1.
        QStringList fields;
        for (const report::ReportControl& c : layout.section("Section1").controls)
            if (c.kind == report::ControlKind::TextBox)
                fields << c.dataField.toUpper();
        fields.sort();
        EXPECT_EQ(fields, QStringList({"D0", "D1"}));
        // Section5 holds controls exactly when the catalogue says the sheet has a footer.
        EXPECT_EQ(layout.section("Section5").controls.empty(), !s.footer);
    }
}

TEST_F(MarkSheetLayouts, MaximaAndStackedHeadingsStandWhereTheSheetsNeedThem) {
    const auto period = headingRows(report::layoutLibrary().design("MarksPeriod"));
    ASSERT_EQ(period.size(), 2u);
    // The second heading row of MarksPeriod holds six maxima, read right to left.
    EXPECT_EQ(period[1], std::vector<QString>({"5", "5", "5", "5", "10", "20"}));

    const auto hand = headingRows(report::layoutLibrary().design("HandExam"));
    ASSERT_EQ(hand.size(), 2u);
    // Stacked headings keep their words on separate lines by using newline characters.
    EXPECT_EQ(hand[1][0], "اختبارات\nقصيرة\nنظري");
    EXPECT_EQ(hand[1][1], "تقييم\nأدوات\nمنوعة");

    const auto eva = headingRows(report::layoutLibrary().design("TahEva"));
    ASSERT_EQ(eva.size(), 3u);
    // TahEva has three heading rows, and the third holds its 21 maxima.
    EXPECT_EQ(eva[2], std::vector<QString>({"15",  "15", "15", "15", "15", "15", "15",
                                            "105", "15", "10", "10", "10", "10", "10",
                                            "10",  "10", "70", "10", "5",  "70", "100"}));

    // The readings sheet's own heading and maxima, in the second period.
    report::ReportLayout readings = report::designOf("lang_grade_456");
    EXPECT_EQ(readings.control("Section2", "Label18").caption, "5");
    EXPECT_EQ(readings.control("Section2", "Label20").caption, "5");
    EXPECT_EQ(readings.control("Section2", "Label17").caption, "القراءة الجهرية");
    // Label17 may start at most one unit to the right of Label18's left edge.
    const double secondPeriod = readings.control("Label17").left;
    EXPECT_LT(secondPeriod, readings.control("Section2", "Label18").left + 1);
    EXPECT_DOUBLE_EQ(readings.section("Section1").height, 765);
    const auto grade456 = headingRows(readings);
    // The readings sheet has four heading rows, and the second repeats the period headings for
    // each period.
    ASSERT_EQ(grade456.size(), 4u);
    // The second period stands left of the first.
    const QString half = QStringLiteral("المجموع 2/ ");
    const QString whole = QStringLiteral("اجمالي الفترة");
    EXPECT_EQ(grade456[1], std::vector<QString>({"أدوات تقويم  ", half, "الاختبار التحريري", half,
                                                 whole, "أدوات تقويم  ", half, "الاختبار التحريري",
                                                 half, whole, "شفهي", "تحريري", "المجموع"}));
    // Every label captioned "الفترة الأولى" must start to the right of Label17.
    for (const auto& c : readings.section("Section2").controls) {
        if (c.caption == "الفترة الأولى") {
            EXPECT_GT(c.left, secondPeriod);
        }
    }
}

TEST_F(MarkSheetLayouts, ClassOf35LaysOutWithNothingClipped) {
    for (const Stored& s : storedLayouts()) {
        SCOPED_TRACE(s.name);
        report::ReportLayout layout = report::designOf(s.name);
        // The design is reset so the layout starts from its stored captions before the sample
        // header is written.
        layout.resetToDesign();
        test::fillSampleHeader(layout);
        layout.setDataSource(test::sampleClass(35));
        const LaidOutReport r = report::layOut(layout);
        // A scale of 1.0 means the layout engine did not have to shrink the sheet to fit the
        // paper.
        EXPECT_DOUBLE_EQ(r.scale, 1.0);
        int rows = 0, footers = 0;
        for (size_t p = 0; p < r.pages.size(); ++p) {
            const report::ReportPage& page = r.pages[p];
            // The school header on the first page only; headings on every page.
            EXPECT_EQ(page.findText("المملكة العربية السعودية") != nullptr, p == 0);
            EXPECT_NE(page.findText("الاسم"), nullptr);
            for (const DrawnItem& item : page.items) {
                EXPECT_TRUE(report::textFits(item))
                    << item.control.toStdString() << " \"" << item.text.toStdString() << "\"";
                // Items must stay 200 units inside the paper's right and bottom edges, with a 0.01
                // allowance for rounding.
                EXPECT_LE(item.rect.right(), r.paperSize.width() - 200 + 0.01);
                EXPECT_LE(item.rect.bottom(), r.paperSize.height() - 200 + 0.01);
                // Each detail row draws one Text1, so this count is the number of rows laid out. A
                // total of 35 means no row was lost or drawn twice across pages.
                rows += item.section == "Section1" && item.control == "Text1" ? 1 : 0;
                if (item.section == "Section5") {
                    EXPECT_EQ(p, r.pages.size() - 1);
                    // Footer items may appear only on the last page. A sheet with a footer must
                    // draw exactly four text items there.
                    footers += item.kind == DrawnItem::Kind::Text ? 1 : 0;
                }
            }
        }
        EXPECT_EQ(rows, 35);
        EXPECT_EQ(footers, s.footer ? 4 : 0);
        // Portrait sheets hold the class on one page; landscape ones need more.
        EXPECT_EQ(r.pages.size() == 1, s.orientation == 1);
    }
}
