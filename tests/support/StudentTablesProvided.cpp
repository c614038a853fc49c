// Linked into the test executables that build the main window, load its class
// list or delete every student: the shell reads the students' tables through
// what the program's start provides, so these executables provide it too.
#include "students/StudentsStore.h"

namespace {
const bool provided = (sijill::students::provideStudentTablesToShell(), true);
}
