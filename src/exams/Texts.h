/*
 * Holds the exam-control window's fixed Arabic texts: its captions, the grid's column and period
 * headings, the questions asked before a save or a delete, the notices after them, the pick-list
 * prompts, the menu entries and the failure notices. Each is a C++17 inline const QString built
 * with QStringLiteral, so every file that includes this header shares one object per text.
 */
#pragma once

#include "schedule/ScheduleTexts.h"

#include <QString>

// The exam-control window's own texts.
namespace sijill::exams::texts {

inline const QString kWindowCaption = QStringLiteral("جدول الاختبارات");
// The spaces at either end are part of the text, as in several texts below, so trimming them
// changes what is shown.
inline const QString kGradePrompt = QStringLiteral(" اختر الصف لعرض الجدول ");
inline const QString kNewDay = QStringLiteral("إضافة يوم");
inline const QString kColDay = QStringLiteral("اليوم");
inline const QString kColDate = QStringLiteral("الناريخ");
inline const QString kColSubject = QStringLiteral("المادة");
inline const QString kColTime = QStringLiteral("الزمن");
inline const QString kColCorrector = QStringLiteral("المصحح");
inline const QString kColReviewer = QStringLiteral("المراجع");
inline const QString kFirstPeriodHeading = QStringLiteral("الفترة الأولى");
inline const QString kSecondPeriodHeading = QStringLiteral("الفترة الثانية");
inline const QString kEditorCaption = QStringLiteral("تحرير جدول  اختبار الصف");
// This question starts and ends with a space, both part of the text.
inline const QString kAskSave = QStringLiteral(" هل تريد حفظ التغييرات على جدول ");
inline const QString kAskSaveTitle = QStringLiteral(" حفظ ");
inline const QString kFirstDayEmpty = QStringLiteral(" لا يمكن ترك اليوم الأول بدون بيانات ");
inline const QString kSaved = QStringLiteral(" تم حفظ الجدول ");
// Asked before a grade is saved with two exam days on one date: %1 the
// grade, %2 the date (or dates).
inline const QString kAskSharedDate = QStringLiteral("في جدول الصف %1 يومان أو أكثر بالتاريخ %2.\r"
                                                     "هل تريد حفظ الجدول كما هو؟");
// The delete texts here hold no placeholders, unlike kAskSharedDate, which takes its grade and
// dates through QString::arg as %1 and %2.
inline const QString kCannotDeleteDay = QStringLiteral("لا يمكن حذف جدول هذا اليوم");
inline const QString kDeleteLaterDayFirst =
    QStringLiteral("لحذف جدول هذا اليوم يجب حذف اليوم الذي بعده");
inline const QString kAskDeleteDay = QStringLiteral("سيتم  مسح هذا اليوم، هل تريد المواصلة");
// This text and the two after it end in a colon with no space after it.
inline const QString kAskDeletePeriod = QStringLiteral("سيتم مسح :");
inline const QString kGradeErased = QStringLiteral("تم مسح جدول الصف :");
inline const QString kAskEraseGrade = QStringLiteral("سيتم مسح جدول الصف :");
inline const QString kAskEraseAll = QStringLiteral("سيتم مسح جداول جميع الصفوف ");
inline const QString kAllErased = QStringLiteral("تم مسح جداول جميع الصفوف ");
inline const QString kAdd = QStringLiteral("إضافة");
inline const QString kSubjectHint = QStringLiteral("اكتب اسم المادة ثم اضغط إضافة");
// The "exists" texts come in numbered pairs, 1 and 2, each a separate string with its own edge
// spaces.
inline const QString kSubjectExists1 = QStringLiteral(" المادة ");
inline const QString kSubjectExists2 = QStringLiteral(" موجودة");
inline const QString kTeacherExists1 = QStringLiteral(" المعلم ");
inline const QString kTeacherExists2 = QStringLiteral(" موجود");
inline const QString kTimeExists1 = QStringLiteral(" الوقت ");
// This text is the same as kTeacherExists2 but is kept as its own constant.
inline const QString kTimeExists2 = QStringLiteral(" موجود");
inline const QString kPickDayTip = QStringLiteral("اضغط لتحديد اليوم");
inline const QString kPrintTip = QStringLiteral("طباعة");
inline const QString kColGrade = QStringLiteral("الصف");
inline const QString kColPeriod = QStringLiteral("الفترة");
inline const QString kGradeSheetBanner = QStringLiteral("جدول اختبار الصف");
inline const QString kWordFirst = QStringLiteral("أول");
inline const QString kWordSecond = QStringLiteral("ثاني");
inline const QString kWordChoose = QStringLiteral("اختر");
// The menu entries are numbered from 0 to 12.
inline const QString kMenu0 = QStringLiteral("جدول المدرسة");
inline const QString kMenu1 = QStringLiteral("جدول صف");
inline const QString kMenu2 = QStringLiteral("محضر تأخر");
inline const QString kMenu3 = QStringLiteral("محضر غياب");
inline const QString kMenu4 = QStringLiteral("محضر غش");
inline const QString kMenu5 = QStringLiteral("فتح أسئلة");
inline const QString kMenu6 = QStringLiteral("فتح أسئلة لمادة");
inline const QString kMenu7 = QStringLiteral("استلام وتسليم الأوراق");
inline const QString kMenu8 = QStringLiteral("استلام وتسليم وتدقيق");
inline const QString kMenu9 = QStringLiteral("التدقيق");
inline const QString kMenu10 = QStringLiteral("المصححين والمراجعين");
// The four leading spaces belong to this entry's text.
inline const QString kMenu11 = QStringLiteral("    كل صف لجنة مستقلة");
inline const QString kMenu12 = QStringLiteral("المصححين والمراجعين ليوم محدد");

// Failures reported by the window; each says that nothing was changed.
inline const QString kLoadFailed = QStringLiteral("تعذر عرض جدول الصف");
// The save, delete and add failure notices end by saying that nothing was changed.
inline const QString kSaveFailed = QStringLiteral("تعذر حفظ الجدول، ولم يتغير شيء");
inline const QString kDeleteFailed = QStringLiteral("تعذر المسح، ولم يتغير شيء");
inline const QString kAddFailed = QStringLiteral("تعذرت الإضافة، ولم يتغير شيء");
inline const QString kListsFailed = QStringLiteral("تعذرت قراءة القوائم");

} // namespace sijill::exams::texts
