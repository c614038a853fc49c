#pragma once

#include "shell/PrintHeader.h"

namespace sijill::report {
class ReportLayout;
}

namespace sijill::exams {

// The report header of an exam-day paper: kl1 to kl5, the year after its
// prefix, the semester in Class and the logo. ReportError when the layout
// lacks one of them.
void fillExamPaperHeader(report::ReportLayout& layout, const shell::PrintHeader& header);

} // namespace sijill::exams
