/*
 * Reads and writes the school's profile in the MyInfo table of the Schedule database. Loading
 * takes the first row ordered by id and falls back to the design profile when the table has no
 * rows. Saving updates row 1 and inserts it when no row changed, both inside one transaction.
 */
#include "shell/SchoolStore.h"

#include "data/Connection.h"
#include "shell/SchoolProfile.h"

namespace sijill::shell {

SchoolProfile loadSchoolProfile() {
    data::Connection c(data::Database::Schedule);
    const data::RecordSet rs = c.query(QStringLiteral("SELECT * FROM MyInfo ORDER BY id"));
    // An empty table reads as a profile nobody has filled in: the user is
    // asked for it and the save writes row 1.
    if (rs.isEmpty())
        return designSchoolProfile();
    SchoolProfile p;
    p.Admin = rs.text(0, QStringLiteral("Admin"));
    p.School = rs.text(0, QStringLiteral("School"));
    p.ThisYear = rs.text(0, QStringLiteral("ThisYear"));
    p.ThisSemester = rs.text(0, QStringLiteral("ThisSemester"));
    p.Job = rs.text(0, QStringLiteral("Job"));
    p.ThisName = rs.text(0, QStringLiteral("ThisName"));
    p.name_2 = rs.text(0, QStringLiteral("name_2"));
    p.name_3 = rs.text(0, QStringLiteral("name_3"));
    bool ok = false;
    // Gender is read as text and trimmed before parsing, so " 2 " reads as 2; anything not 1 or 2,
    // or not a number, becomes 0.
    const int g = rs.value(0, QStringLiteral("Gender")).toString().trimmed().toInt(&ok);
    p.Gender = ok && (g == 1 || g == 2) ? g : 0;
    return p;
}

void saveSchoolProfile(const SchoolProfile& p) {
    data::Connection c(data::Database::Schedule);
    // A Gender of 0, or any value but 2, is written as 1.
    const int gender = p.Gender == 2 ? 2 : 1;
    const QVariantList values = {p.Admin,    p.School, p.ThisYear, p.ThisSemester, p.Job,
                                 p.ThisName, p.name_2, p.name_3,   gender};
    data::Transaction t(c);
    const int changed =
        c.execute(QStringLiteral("UPDATE MyInfo SET Admin = ?, School = ?, ThisYear = ?, "
                                 "ThisSemester = ?, Job = ?, ThisName = ?, name_2 = ?, "
                                 "name_3 = ?, Gender = ? WHERE id = 1"),
                  values);
    // Zero changed rows means row 1 is missing, so the same values are inserted with id 1; the
    // transaction is committed only after whichever statement ran.
    if (changed == 0)
        c.execute(QStringLiteral("INSERT INTO MyInfo (Admin, School, ThisYear, ThisSemester, "
                                 "Job, ThisName, name_2, name_3, Gender, id) "
                                 "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, 1)"),
                  values);
    t.commit();
}

} // namespace sijill::shell
