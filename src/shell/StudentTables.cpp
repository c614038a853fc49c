/*
 * Holds a pointer to the tables the students' library provides; studentTables throws a DataError
 * until provideStudentTables has been called.
 */
#include "shell/StudentTables.h"

#include "data/DataError.h"

namespace sijill::shell {

namespace {
const StudentTables* provided = nullptr;
}

void provideStudentTables(const StudentTables& tables) {
    // Only the address is kept, so the tables must outlive every later call.
    provided = &tables;
}

const StudentTables& studentTables() {
    if (!provided)
        throw data::DataError(QStringLiteral("تعذر قراءة بيانات الطلاب والفصول."),
                              QStringLiteral("no student tables were provided"));
    return *provided;
}

} // namespace sijill::shell
