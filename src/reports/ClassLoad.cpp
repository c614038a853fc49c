/*
 * Loads one class's students into ClassData from a "grade-class" key. A key that cannot be split,
 * or a data::DataError from the store, becomes false with a message in loadError().
 */
#include "reports/ClassLoad.h"

#include "data/DataError.h"
#include "reports/PrintRun.h"
#include "shell/ClassList.h"

namespace sijill::reports {

std::vector<students::StudentRecord> loadClassStudents(const QString& grade, const QString& cls) {
    return students::classStudents(grade, cls);
}

bool ClassData::load(const QString& classKey) {
    students.clear();
    loadError_.clear();
    if (!shell::ClassKey::parts(classKey)) {
        loadError_ = kBadClassNames;
        return false;
    }
    const auto [grade, cls] = shell::ClassKey::split(classKey);
    // This is set before the load, so HeaderClassText holds the grade even when the load below
    // throws.
    HeaderClassText = grade;
    try {
        // If this throws, the assignment never happens, and `students` keeps the empty state it
        // was given at the start.
        students = loadClassStudents(grade, cls);
    } catch (const data::DataError& e) {
        loadError_ = e.userMessage();
        return false;
    }
    return true;
}

} // namespace sijill::reports
