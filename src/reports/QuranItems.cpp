/*
 * Holds the table of Quran-school menu items, looks an item up by index, builds a sheet title from
 * a caption, and fills a print's copy of an item's layout. For the readings item, fillQuranItem
 * only writes four captions over a header the caller has already filled. For every other item it
 * resets the layout, writes the school header with the class line and title, and binds the student
 * rows. Every item then ends landscape with the wide preview width.
 */
#include "reports/QuranItems.h"

#include "reports/MarkSheetHeaders.h"
#include "students/StudentSheetRows.h"

namespace sijill::reports {

namespace {

constexpr double kWidePreview = 16700;

// Writes only four captions and never resets, so it keeps whatever header and rows were filled on
// the layout before it.
void fillReadings(report::ReportLayout& layout) {
    layout.control(QStringLiteral("Section4"), QStringLiteral("Label1")).caption =
        QStringLiteral("قراءات");
    layout.control(QStringLiteral("Section2"), QStringLiteral("Label17")).caption =
        QStringLiteral("شفهي");
    layout.control(QStringLiteral("Section2"), QStringLiteral("Label18")).caption =
        QStringLiteral("10");
    layout.control(QStringLiteral("Section2"), QStringLiteral("Label20")).caption =
        QStringLiteral("10");
}

} // namespace

const std::vector<QuranItem>& quranItems() {
    // Built once, on the first call. Entries run in panel order, not index order. No entry has
    // index 3, and two entries have an empty layout name.
    static const std::vector<QuranItem> items = {
        {0, 700, QStringLiteral("متابعة الحفظ متوسط"), QStringLiteral("TahMemorization")},
        {4, 1161, QStringLiteral("تقويم الفترة متوسط"), QStringLiteral("TahMemorization2")},
        {5, 1615, QStringLiteral("خلاصة الحفظ متوسط"), {}},
        {2, 2523, QStringLiteral("متابعة التلاوة"), QStringLiteral("F2")},
        {1, 2977, QStringLiteral("خلاصة التلاوة"), {}},
        {6, 3431, QStringLiteral("التقويم اليومي للحفظ [فصلي]"), QStringLiteral("TahMemDayly")},
        {7, 3885, QStringLiteral("خلاصة التقويم الفتري تجويد وترتيل [فصلي]"),
         QStringLiteral("TahEva")},
        {8, 4335, QStringLiteral("قراءات"), kReadingsLayout},
    };
    return items;
}

// A linear scan over the table, so it returns nullptr for index 3 or any index outside the table.
const QuranItem* quranItem(int index) {
    for (const QuranItem& item : quranItems())
        if (item.index == index)
            return &item;
    return nullptr;
}

// Removes every case-sensitive occurrence of each word but leaves the blanks around it, so a
// caption ending in " متوسط" keeps a trailing space.
QString quranSheetTitle(const QString& caption) {
    QString title = caption;
    title.remove(QStringLiteral("متوسط"), Qt::CaseSensitive);
    title.remove(QStringLiteral("ثانوي"), Qt::CaseSensitive);
    return title;
}

void fillQuranItem(const QuranItem& item, report::ReportLayout& layout,
                   const shell::PrintHeader& school, const ClassLine& classLine,
                   const std::vector<students::StudentRecord>& students) {
    if (item.index == kReadingsItem) {
        // The class filler has just filled this sheet's header and rows.
        fillReadings(layout);
    } else {
        // The reset comes first, so nothing from an earlier print of this layout carries over.
        layout.resetToDesign();
        // For grade text "G" and class text "C", the class line reads "G [ C  ] " followed by the
        // title.
        fillSchoolHeader(layout, school,
                         classLine.gradeText + QStringLiteral(" [ ") + classLine.classText +
                             QStringLiteral("  ] ") + quranSheetTitle(item.caption));
        layout.setDataSource(students::studentSheetRows(students));
    }
    // Every sheet of this menu is landscape, the readings sheet in a preview
    // and a whole-school print too.
    layout.setOrientation(report::Orientation::Landscape);
    layout.setPreviewWidth(kWidePreview);
}

} // namespace sijill::reports
