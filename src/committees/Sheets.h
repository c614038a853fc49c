#pragma once

#include "committees/CommitteeStore.h"
#include "report/ReportData.h"
#include "shell/PrintHeader.h"

#include <QString>
#include <vector>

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
                        const QString& committee, const std::vector<SeatRow>& rows);

// The signature sheet's rows: one per row of the committee, header rows
// included, under the names of the seating table's columns (Com, Class,
// Name, ComNum, Num, S1..S8).
report::ReportRowset signatureSheetRows(const std::vector<SeatRow>& rows);

// Desk labels two to a record (d0..d3 the first student, d4..d7 the second),
// paired in row order across grade blocks; header rows are skipped and an odd
// last student stands alone.
report::ReportRowset deskLabelRows(const std::vector<SeatRow>& rows);

void fillDeskLabels(report::ReportLayout& layout, const std::vector<SeatRow>& rows);

} // namespace sijill::committees
