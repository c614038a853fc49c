#pragma once

#include "report/ReportModel.h"

#include <QHash>
#include <QString>
#include <memory>

namespace sijill::report {

// The stored designs, read once per process from "layouts/NAME.json" of the
// program folder at their first use and never changed: a print fills its own
// copy (designOf), so no page depends on what was printed before it.
class LayoutLibrary {
public:
    // The stored design of that name (letter case ignored); ReportError when
    // there is no such file or the file is faulty.
    const ReportLayout& design(const QString& name);
    // Forgets every loaded layout (tests, and a changed program folder).
    void clear() { layouts_.clear(); }

    // The folder the layouts are read from.
    static QString folder();
    // The file of a layout, found without regard to letter case; empty when absent.
    static QString fileOf(const QString& name);

private:
    QHash<QString, std::shared_ptr<const ReportLayout>> layouts_;
};

LayoutLibrary& layoutLibrary();

// A print's own copy of the stored design of that name, to fill and print:
// what the print sets on it reaches no other print. Cheap: the copy shares
// the design, the pictures and the texts until it changes them. ReportError
// as LayoutLibrary::design.
inline ReportLayout designOf(const QString& name) {
    return layoutLibrary().design(name);
}

} // namespace sijill::report
