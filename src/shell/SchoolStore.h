#pragma once

#include "shell/SchoolProfile.h"

#include <QString>

namespace sijill::shell {

// Reads row id 1 (or, when there is none, the first row by id). Throws
// data::DataError when the database, the table or every row is missing.
SchoolProfile loadSchoolProfile();

// Writes row id 1, creating it when it is missing, so a save never reports
// success over nothing. Throws data::DataError.
void saveSchoolProfile(const SchoolProfile& profile);

} // namespace sijill::shell
