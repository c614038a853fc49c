#pragma once

#include "committees/CommitteeStore.h"
#include "data/RecordSet.h"
#include "report/ReportData.h"
#include "shell/PrintHeader.h"

#include <QString>

namespace sijill::report {
class ReportLayout;
}

namespace sijill::committees {

inline const QString kSheetLayout = QStringLiteral("ComNewP");
inline const QString kLabelsLayout = QStringLiteral("LabelPNew");

// The signature sheet of one committee, from the layout's stored design: the
// header, the principal, the footer spacer (taller past 40 rows), portrait,
// and the committee's rows; up to 40 rows close up to stand on one page.
void fillSignatureSheet(report::ReportLayout& layout, const shell::PrintHeader& header,
                        const QString& committee, const data::RecordSet& rows);

// Desk labels two to a record (d0..d3 the first student, d4..d7 the second),
// paired in row order across grade blocks; header rows are skipped and an odd
// last student stands alone.
report::ReportRowset deskLabelRows(const data::RecordSet& rows);

void fillDeskLabels(report::ReportLayout& layout, const data::RecordSet& rows);

} // namespace sijill::committees
