#include "exams/ExamPaperHeader.h"

#include "exams/HandOverTexts.h"
#include "reports/ReportHeader.h"

namespace sijill::exams {

void fillExamPaperHeader(report::ReportLayout& layout, const ExamPaperHeader& header) {
    const shell::PrintHeader school{.administration = header.administration,
                                    .school = header.school,
                                    .year = handover_texts::kYearPrefix + header.year,
                                    .logo = header.logo};
    reports::fillSchoolHeader(layout, school, header.semester);
}

} // namespace sijill::exams
