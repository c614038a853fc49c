#pragma once

#include <QString>
#include <optional>
#include <vector>

namespace sijill::shell {

// One row of the class table (grades of Schedual). A class added by hand has
// no order.
struct ClassRecord {
    QString kind;
    QString grade;
    QString cls;
    std::optional<int> order;
};

// How many students one class holds, its grade and class trimmed; students
// without a stage, a grade or a class are not counted.
struct ClassHeadcount {
    QString grade;
    QString cls;
    int students = 0;
};

// What the shell reads and changes of the students' and the classes' tables.
// The students' library owns those tables and lies above the shell, so it
// provides this at start instead of the shell calling it. Each call throws
// data::DataError.
class StudentTables {
public:
    virtual ~StudentTables() = default;

    // The classes in the order the program shows them: by grade text, then
    // order_it descending, then class; only grade and class are read.
    virtual std::vector<ClassRecord> classes() const = 0;

    // One count for every class that holds students.
    virtual std::vector<ClassHeadcount> headcounts() const = 0;

    // Deletes every student row in one transaction.
    virtual void deleteAllStudentRows() const = 0;
};

// The tables the shell reads from now on; they outlive every window.
void provideStudentTables(const StudentTables& tables);

// The provided tables. Throws data::DataError when none were provided, so a
// start that forgot them is told, not crashed.
const StudentTables& studentTables();

} // namespace sijill::shell
