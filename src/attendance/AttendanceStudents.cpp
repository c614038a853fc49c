/*
 * Lists a class's named students as two parallel lists, a name and its civil number at the same
 * index, with grade and class trimmed before the lookup.
 */
#include "attendance/AttendanceStudents.h"

#include "students/StudentsStore.h"

namespace sijill::attendance {

ClassStudents loadAttendanceStudents(const QString& grade, const QString& cls) {
    ClassStudents out;
    for (const students::StudentRecord& s :
         students::namedClassStudents(grade.trimmed(), cls.trimmed())) {
        out.names << s.name;
        out.civilNumbers << s.civil;
    }
    return out;
}

} // namespace sijill::attendance
