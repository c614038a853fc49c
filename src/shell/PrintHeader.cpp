/*
 * Builds a PrintHeader by taking the profile's texts and gender field for field, unchanged, and
 * adding the given logo, so every print and export reads the same values.
 */
#include "shell/PrintHeader.h"

namespace sijill::shell {

PrintHeader printHeader(const SchoolProfile& profile, const QImage& logo) {
    PrintHeader header;
    header.administration = profile.Admin;
    header.school = profile.School;
    header.year = profile.ThisYear;
    header.semester = profile.ThisSemester;
    header.jobTitle = profile.Job;
    header.principal = profile.ThisName;
    header.firstPreparer = profile.name_2;
    header.secondPreparer = profile.name_3;
    header.gender = profile.Gender;
    header.logo = logo;
    return header;
}

} // namespace sijill::shell
