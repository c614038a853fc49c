#pragma once

#include "report/ReportData.h"
#include "students/StudentsStore.h"

#include <vector>

namespace sijill::students {

// The students as a class sheet's layout reads them: one row each, in the
// order given, under the fields the layouts name (d0 number in class, d1 name,
// d2 phone, d3 civil-registry number, d4 import flag, d5 stage, d6 grade,
// d7 class, d8 committee order key, id).
report::ReportRowset studentSheetRows(const std::vector<StudentRecord>& students);

} // namespace sijill::students
