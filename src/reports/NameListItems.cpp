/*
 * Holds the table of the name-list menu's 19 items, each with its panel, its top, its caption, its
 * layout name and an optional prepare step. Callers look items up by index. The prepare steps set
 * captions and visibility on a print's copy of a layout after the header fill. Two pairs of items
 * share a layout and are set apart by that step: Quran1 for items 0 and 9, and Weeks4 for items 3
 * and 8.
 */
#include "reports/NameListItems.h"

#include "report/ReportError.h"
#include "report/ReportModel.h"

namespace sijill::reports {

namespace {

void prepareQuranSheet(report::ReportLayout& l) {
    l.control(QStringLiteral("Section1"), QStringLiteral("Text2")).visible = false;
}

void preparePhoneDirectory(report::ReportLayout& l) {
    l.control(QStringLiteral("Section1"), QStringLiteral("Text2")).visible = true;
    // Item 9 turns the Quran1 layout into a phone directory by showing Text2 and retitling
    // Section4's Label18.
    l.control(QStringLiteral("Section4"), QStringLiteral("Label18")).caption =
        QStringLiteral("دليل الهاتف");
    // Every mark heading and maximum, leaving the number, the name and the phone.
    for (int i = 6; i <= 17; ++i)
        l.control(QStringLiteral("Section2"), QStringLiteral("Label%1").arg(i)).caption.clear();
}

void prepareParticipationHeadings(report::ReportLayout& l) {
    const QString captions[] = {QStringLiteral("المشاركة"), QStringLiteral("الواجب"),
                                QStringLiteral("إحضار الكتاب والسجل"), QStringLiteral("أخرى")};
    for (int i = 0; i < 4; ++i) {
        // L1 to L4 get the four captions in order, each centred.
        report::ReportControl& c =
            l.control(QStringLiteral("Section2"), QStringLiteral("L%1").arg(i + 1));
        c.caption = captions[i];
        c.alignment = report::TextAlign::Center;
    }
}

} // namespace

const std::vector<NameListItem>& nameListItems() {
    // The entry at position i must carry index i, and there must be kNameListItemCount entries,
    // because nameListItem reads by position while the menus place labels by the index field.
    static const std::vector<NameListItem> items = {
        {0, 3, 700, QStringLiteral("القرآن الكريم - فترة"), QStringLiteral("Quran1"),
         prepareQuranSheet},
        {1, 1, 700, QStringLiteral("القرآن الكريم أول وثاني"), QStringLiteral("Quran")},
        {2, 1, 1140, QStringLiteral("نموذج طولي"), QStringLiteral("StudentsNames")},
        {3, 1, 1580, QStringLiteral("أربعة أسابيع"), QStringLiteral("Weeks4")},
        {4, 1, 2020, QStringLiteral("خمسة أسابيع"), QStringLiteral("Weeks")},
        {5, 1, 2460, QStringLiteral("نموذج 30 "), QStringLiteral("Land30")},
        {6, 3, 2895, QStringLiteral("لغتي ثلاث وحدات"), QStringLiteral("SNamesLand")},
        {7, 3, 3334, QStringLiteral("لغتي وحدة"), QStringLiteral("Lang2")},
        {8, 1, 3340, QStringLiteral("المشاركة والواجب"), QStringLiteral("Weeks4"),
         prepareParticipationHeadings},
        {9, 0, 700, QStringLiteral("دليل الهاتف"), QStringLiteral("Quran1"), preparePhoneDirectory},
        {10, 0, 1146, QStringLiteral("متابعة الغياب الأسبوعي"), QStringLiteral("AbcentWeek")},
        {11, 1, 3780, QStringLiteral("كشف متابعة الطلاب [ فصلي ]"), QStringLiteral("FollowUp")},
        {12, 1, 2900, QStringLiteral("لغتي وحدة مفرق"), QStringLiteral("MyLangUnit")},
        {13, 0, 1592, QStringLiteral("استلام الكتب"), QStringLiteral("Books")},
        {14, 0, 2040, QStringLiteral("كشف عام"), QStringLiteral("General")},
        {15, 0, 2490, QStringLiteral("الغياب"), {}},
        {16, 0, 3180, QStringLiteral("تصدير الأسماء - الوكيل الفني  [تجريبي]"), {}},
        {17, 0, 3630, QStringLiteral("تصدير الأسماء  إلى الوورد [ عامودي]"), {}},
        {18, 0, 4080, QStringLiteral("تصدير الأسماء  إلى الوورد [ أفقي ]"), {}},
    };
    return items;
}

const NameListItem& nameListItem(int index) {
    // An index outside 0 to 18 throws instead of reading past the table.
    if (index < 0 || index >= kNameListItemCount)
        throw report::ReportError(QStringLiteral("no name-list item %1").arg(index));
    return nameListItems()[static_cast<std::size_t>(index)];
}

void prepareNameListItem(int index, report::ReportLayout& layout) {
    // The other items print their layout as the header fill left it.
    if (index < 0 || index >= kNameListItemCount)
        return;
    // The bounds check above keeps nameListItem from throwing here; items with no prepare step, 1
    // to 7 among them, leave the layout untouched.
    if (const auto prepare = nameListItem(index).prepare)
        prepare(layout);
}

} // namespace sijill::reports
