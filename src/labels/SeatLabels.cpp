/*
 * Builds the data for seat sheets: it finds a class among the class keys, numbers seats by a grade
 * prefix plus a two-digit count that continues across the grade's earlier classes, loads the
 * class's students, and lays them into eight-field rowsets. Class labels and distribution lists
 * take two students to a row, and signature sheets take one. The schedule gives the grade's
 * subjects in date and period order. The fill functions put a layout back to its design, set its
 * top and page-header captions, and attach the rowset from buildSeatRows as its data source.
 */
#include "labels/SeatLabels.h"

#include "labels/SeatTexts.h"
#include "schedule/ExamSchedule.h"
#include "schedule/ScheduleStore.h"
#include "schedule/ScheduleTexts.h"
#include "shell/ClassList.h"
#include "students/StudentsStore.h"

#include <algorithm>

namespace sijill::labels {

namespace {

// Layout section names: kTop holds the sheet's top captions and kPageHeader the signature subject
// labels.
const QString kTop = QStringLiteral("Section4");
const QString kPageHeader = QStringLiteral("Section2");

QString classPart(const QString& cls) {
    const QString c = cls.trimmed();
    // A class of "*" stands for no class part and becomes empty; other values are only trimmed.
    return c == QLatin1String("*") ? QString() : c;
}

// The grade as the exam-control window writes it into the schedule.
QString scheduleGradeName(const QString& grade) {
    QString name = grade;
    name.remove(exams::texts::kWordStage);
    name.remove(QLatin1Char('-'));
    // Removes the stage word, hyphens and double spaces, then trims the ends.
    name.remove(QStringLiteral("  "));
    return name.trimmed();
}

// Two students to a record: the first student's fields, then the second's.
void addPairs(report::ReportRowset& rows, const std::vector<SeatStudent>& students,
              const std::function<QString()>& nextSeat, const QString& classText,
              const QString& committee) {
    // Steps by two; each row holds student i and, when present, student i + 1.
    for (std::size_t i = 0; i < students.size(); i += 2) {
        rows.addRow();
        rows.set(QStringLiteral("d1"), students[i].name);
        rows.set(QStringLiteral("d7"), students[i].registry);
        // The first student's seat is taken before the second's, so seats run in list order.
        rows.set(QStringLiteral("d3"), nextSeat());
        rows.set(QStringLiteral("d4"), classText);
        rows.set(QStringLiteral("d6"), committee);
        // An odd last student sits alone: no seat number for no one.
        if (i + 1 < students.size()) {
            rows.set(QStringLiteral("d5"), nextSeat());
            rows.set(QStringLiteral("d2"), students[i + 1].name);
            rows.set(QStringLiteral("d8"), students[i + 1].registry);
        }
    }
}

} // namespace

const QString& layoutOf(SeatSheet sheet) {
    switch (sheet) {
    case SeatSheet::ClassLabels:
        return kClassLabelsLayout;
    case SeatSheet::Distribution:
        return kDistributionLayout;
    case SeatSheet::Signatures:
        break;
    }
    // Signatures, and any value not listed, use the signatures layout.
    return kSignaturesLayout;
}

std::optional<ClassPlace> findClass(const QString& chosen, const QStringList& classKeys) {
    // A chosen text that does not parse finds nothing; keys are compared trimmed, the first match
    // wins, and its index in classKeys is returned.
    if (!shell::ClassKey::parts(chosen))
        return std::nullopt;
    const auto [grade, cls] = shell::ClassKey::split(chosen);
    for (int i = 0; i < classKeys.size(); ++i) {
        const shell::ClassKey key = shell::ClassKey::split(classKeys[i]);
        if (key.grade.trimmed() == grade && key.cls.trimmed() == cls)
            return ClassPlace{i, grade, classPart(cls)};
    }
    return std::nullopt;
}

QString seatPrefix(const QString& classText) {
    namespace t = seat_texts;
    QString prefix;
    // Later checks override earlier ones: text with both the first and third words gives "3", and
    // text with none gives an empty prefix.
    if (classText.contains(t::kWordFirstDefinite) || classText.contains(t::kWordFirst))
        prefix = QStringLiteral("1");
    if (classText.contains(t::kWordSecondDefinite) || classText.contains(t::kWordSecond))
        prefix = QStringLiteral("2");
    if (classText.contains(t::kWordThirdDefinite) || classText.contains(t::kWordThird))
        prefix = QStringLiteral("3");
    return prefix;
}

QString seatNumberText(int n) {
    QString text = QString::number(n);
    // One digit is padded: 7 gives "07", while 12 and 100 stay as they are.
    if (text.size() == 1)
        text.prepend(QLatin1Char('0'));
    return text;
}

int gradeNumberingStart(const QStringList& classKeys, int position, const QString& classCounts,
                        const std::function<int(const QString&, const QString&)>& countOf) {
    // A position outside the keys starts numbering at 0.
    if (position < 0 || position >= classKeys.size())
        return 0;
    const QString grade = shell::ClassKey::split(classKeys[position]).grade.trimmed();
    // counts[j + 1] belongs to class j, so counts[0] is never read.
    const QStringList counts = classCounts.split(QLatin1Char('|'));
    int start = 0;
    for (int j = 0; j < position; ++j) {
        const shell::ClassKey key = shell::ClassKey::split(classKeys[j]);
        if (key.grade.trimmed() != grade)
            continue;
        bool ok = false;
        const int n = j + 1 < counts.size() ? counts[j + 1].trimmed().toInt(&ok) : 0;
        // With keys "A 1", "A 2", "B 1", position 1 and counts "x|30|25", class 0 adds 30, so
        // numbering starts at 30; a missing or non-numeric count falls back to countOf, or to 0
        // without it.
        start += ok ? n : (countOf ? countOf(grade, classPart(key.cls)) : 0);
    }
    return start;
}

std::vector<SeatStudent> loadSeatStudents(const QString& grade, const QString& cls) {
    const std::vector<sijill::students::StudentRecord> stored =
        sijill::students::classStudentsByNumber(grade.trimmed(), cls.trimmed());
    std::vector<SeatStudent> out;
    out.reserve(stored.size());
    for (const sijill::students::StudentRecord& s : stored)
        out.push_back({s.name, s.civil});
    return out;
}

SeatRows buildSeatRows(SeatSheet sheet, const std::vector<SeatStudent>& students,
                       const QString& prefix, int before, const QString& classText,
                       const QString& committee) {
    // Eight fields; lastNumberText stays empty until a seat is numbered.
    SeatRows out{report::ReportRowset::withFields(8), {}};
    int n = before;
    // The count is raised before formatting, so the first seat is before + 1: with prefix "2" and
    // before 30, seats read "231", "232" and so on, and lastNumberText keeps the last number
    // without its prefix.
    const auto nextSeat = [&] {
        out.lastNumberText = seatNumberText(++n);
        return prefix + out.lastNumberText;
    };
    // Class labels and distribution lists both use the paired rows.
    if (sheet != SeatSheet::Signatures) {
        addPairs(out.rows, students, nextSeat, classText, committee);
        return out;
    }
    for (const SeatStudent& s : students) {
        out.rows.addRow();
        out.rows.set(QStringLiteral("d1"), s.name);
        out.rows.set(QStringLiteral("d2"), s.registry);
        // Signature rows hold the name in d1, the registry in d2 and the seat in d0.
        out.rows.set(QStringLiteral("d0"), nextSeat());
    }
    return out;
}

QStringList gradeExamSubjects(const QString& grade) {
    const QString name = scheduleGradeName(grade);
    // A grade whose schedule name is empty returns no subjects without reading the schedule.
    if (name.isEmpty())
        return {};
    std::vector<exams::ScheduleRow> rows = exams::loadGradeRows(name);
    // Rows come in key order; a stable sort keeps it among equal days.
    std::stable_sort(rows.begin(), rows.end(),
                     [](const exams::ScheduleRow& a, const exams::ScheduleRow& b) {
                         if (a.date != b.date)
                             return a.date < b.date;
                         return a.period < b.period;
                     });
    QStringList subjects;
    for (const exams::ScheduleRow& r : rows)
        subjects << r.subject;
    return subjects;
}

void fillClassLabels(report::ReportLayout& layout, const report::ReportRowset& rows) {
    // Reset first, so the layout starts from its design before the rows are attached.
    layout.resetToDesign();
    layout.setDataSource(rows);
}

void fillDistributionList(report::ReportLayout& layout, const report::ReportRowset& rows,
                          const QString& classText, const QString& committee) {
    layout.resetToDesign();
    // The Class and Place captions in the top section take the class text and committee.
    layout.control(kTop, QStringLiteral("Class")).caption = classText;
    layout.control(kTop, QStringLiteral("Place")).caption = committee;
    layout.setDataSource(rows);
}

QString signatureClassLine(const SignatureSheetClass& sheetClass) {
    // Nothing is placed between the opening and closing texts.
    return sheetClass.grade + QLatin1Char('-') + sheetClass.cls + seat_texts::kExtraOpen +
           seat_texts::kExtraClose;
}

void fillSignatureSheet(report::ReportLayout& layout, const report::ReportRowset& rows,
                        const shell::PrintHeader& header, const SignatureSheetClass& sheetClass,
                        const QStringList& subjects) {
    layout.resetToDesign();
    const auto caption = [&layout](const QString& name) -> QString& {
        return layout.control(kTop, name).caption;
    };
    caption(QStringLiteral("kl1")) = seat_texts::kCountry;
    caption(QStringLiteral("kl2")) = seat_texts::kMinistry;
    caption(QStringLiteral("kl3")) = header.administration;
    caption(QStringLiteral("kl4")) = header.school;
    caption(QStringLiteral("kl5")) = sheetClass.committee;
    caption(QStringLiteral("Class")) = signatureClassLine(sheetClass);
    caption(QStringLiteral("Label1")) =
        header.year + seat_texts::kYearSemesterJoin + header.semester;
    // Label2 is cleared rather than left with its design text.
    caption(QStringLiteral("Label2")).clear();
    // Up to kSignatureSubjects subjects fill Label5 onward in the page header; extra subjects are
    // dropped, and fewer leave the remaining labels as designed.
    for (int k = 0; k < kSignatureSubjects && k < subjects.size(); ++k)
        layout.control(kPageHeader, QStringLiteral("Label%1").arg(5 + k)).caption = subjects[k];
    // A null logo leaves the design's image.
    if (!header.logo.isNull())
        layout.control(kTop, QStringLiteral("image1")).picture = header.logo;
    layout.setDataSource(rows);
}

} // namespace sijill::labels
