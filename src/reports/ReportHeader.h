#pragma once

#include "report/ReportModel.h"
#include "shell/PrintHeader.h"
#include "students/StudentsStore.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace sijill::reports {

// What a header filler sets on one of its layouts beside the school header.
struct LayoutHeader {
    const char* name;
    QString label1; // empty: Label1 keeps its stored caption (or there is none)
    report::Orientation orientation;
    bool widePreview;
};

// The school header of one layout: kl1 to kl5, the class line and the logo.
void fillSchoolHeader(report::ReportLayout& layout, const shell::PrintHeader& school,
                      const QString& classLine);

// Names of a filler's layouts, in the order they are filled.
QStringList layoutNames(const std::vector<LayoutHeader>& table);

// Fills a print's copy of one layout of a table for one class: it first goes
// back to its stored design, then gets the school header, the class line, the
// logo, its own Label1, orientation and preview width, and the class's
// students as its rows; `extra` then sets what a filler owns on a layout
// itself. Throws report::ReportError when the layout is not one of the
// table's or a control cannot be reached.
void fillLayoutHeader(const std::vector<LayoutHeader>& table, report::ReportLayout& layout,
                      const shell::PrintHeader& school, const QString& classLine,
                      const std::vector<students::StudentRecord>& students,
                      const std::function<void(report::ReportLayout&)>& extra = {});

} // namespace sijill::reports
