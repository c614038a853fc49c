/*
 * Turns custom labels into report rows, two labels to a row: the first label's fields fill d0
 * onward and the second label's follow them. The rows then become a layout's data after the layout
 * is reset to its design.
 */
#include "labels/CustomLabelPrint.h"

namespace sijill::labels {

namespace {

void copyLabel(report::ReportRowset& rows, const CustomLabel& label, int firstField) {
    for (int f = 0; f < kLabelFields; ++f)
        rows.set(QStringLiteral("d%1").arg(firstField + f), label.text(f));
}

} // namespace

report::ReportRowset customLabelRows(const std::vector<CustomLabel>& labels) {
    report::ReportRowset rows = report::ReportRowset::withFields(2 * kLabelFields - 1);
    for (std::size_t i = 0; i < labels.size(); i += 2) {
        rows.addRow();
        copyLabel(rows, labels[i], 0);
        // With an odd number of labels, the last row's second half is left unset.
        if (i + 1 < labels.size())
            copyLabel(rows, labels[i + 1], kLabelFields);
    }
    return rows;
}

void fillCustomLabelLayout(report::ReportLayout& layout, const std::vector<CustomLabel>& labels) {
    layout.resetToDesign();
    layout.setDataSource(customLabelRows(labels));
}

} // namespace sijill::labels
