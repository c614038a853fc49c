#pragma once

#include "students/StudentsStore.h"

#include <QString>
#include <vector>

namespace sijill::reports {

// The students of one class, every stored column, in the order of their
// number in class compared as text (rows with the same number by name). Grade
// and class are matched exactly after trimming, so class 1 never takes in 10
// or 11.
// Throws data::DataError.
std::vector<students::StudentRecord> loadClassStudents(const QString& grade, const QString& cls);

// The main window's loaded class and the texts of its report header line,
// shared by every print menu.
class ClassData {
public:
    // The class load: the students of the class `classKey` names ("grade-class")
    // replace `students`, and the trimmed grade goes into HeaderClassText.
    // On any failure `students` is left empty, never holding another class's
    // rows, and false is returned with the reason in Arabic in loadError().
    bool load(const QString& classKey);

    const QString& loadError() const { return loadError_; }

    std::vector<students::StudentRecord> students;
    QString HeaderGradeText;
    QString HeaderClassText;

private:
    QString loadError_;
};

} // namespace sijill::reports
