#pragma once

#include "report/ReportData.h"
#include "schedule/ScheduleStore.h"
#include "shell/PrintHeader.h"

#include <QString>
#include <vector>

namespace sijill::report {
class ReportLayout;
}

namespace sijill::exams {

// Schedule rows as the exam-day papers' layouts read them: d0 to d8 the
// row's key, weekday, date, grade, subject, time, corrector, reviewer and
// period, as stored.
report::ReportRowset scheduleDayLines(const std::vector<ScheduleRow>& rows);

// The checking committee's sheet from its stored design: the exam-control
// header, the principal and the preparer in the footer, portrait. The picked
// day's rows print nothing of theirs: the form is filled by hand.
void fillCheckingSheet(report::ReportLayout& layout, const shell::PrintHeader& header,
                       const std::vector<ScheduleRow>& rows);

// The lateness minutes likewise; its kl8 keeps the stored observer's title.
void fillLatenessMinutes(report::ReportLayout& layout, const shell::PrintHeader& header,
                         const std::vector<ScheduleRow>& rows);

} // namespace sijill::exams
