/*
 * Fills an exam paper's school header from a copy of the print header whose year carries a fixed
 * prefix.
 */
#include "exams/ExamPaperHeader.h"

#include "exams/HandOverTexts.h"
#include "reports/ReportHeader.h"

namespace sijill::exams {

void fillExamPaperHeader(report::ReportLayout& layout, const shell::PrintHeader& header) {
    shell::PrintHeader school = header;
    school.year = handover_texts::kYearPrefix + header.year;
    reports::fillSchoolHeader(layout, school, header.semester);
}

} // namespace sijill::exams
