/*
 * Reads and writes the students table T1 in the Students database and the class table grades in
 * the Schedule database. Columns d0 to d8 carry, in order, the number in class, name, phone,
 * civil-registry number, exam flag, stage, grade, class and committee order. A class is matched on
 * trimmed d6 and d7, and when it names a kind also on the stage containing that kind. Writes over
 * several rows run in one transaction committed at the end; writes over both databases attach
 * Schedule as "sched" first. Reads that select only some columns go through recordsOf, which
 * leaves the columns not selected empty. An adapter hands some of these functions to the shell.
 */
#include "students/StudentsStore.h"

#include "data/Connection.h"

#include <QStringList>
#include <array>
#include <iterator>

namespace sijill::students {

namespace {

// The stage condition of a class item that names one, appended to `sql`.
void matchKind(QString& sql, QVariantList& params, const ClassItem& cls) {
    // An empty kind adds no condition. Otherwise instr() > 0 means the stage contains the kind
    // anywhere: kind "A" matches stage "A1".
    if (!cls.kind.isEmpty()) {
        sql += QStringLiteral(" AND instr(d5, ?) > 0");
        params << cls.kind;
    }
}

// An empty optional becomes a null QVariant, so order_it is stored as NULL.
QVariant orderValue(const std::optional<int>& order) {
    return order ? QVariant(*order) : QVariant();
}

} // namespace

bool insertClassUnlessThere(const ClassRecord& cls) {
    data::Connection c(data::Database::Schedule);
    // Both sides are trimmed, so " 3" and "3" count as the same class; a match returns false
    // without inserting.
    const int existing = c.scalar(QStringLiteral("SELECT count(*) FROM grades "
                                                 "WHERE trim(grade) = ? AND trim(class) = ?"),
                                  {cls.grade.trimmed(), cls.cls.trimmed()})
                             .toInt();
    if (existing > 0)
        return false;
    c.execute(QStringLiteral("INSERT INTO grades (kind, grade, class) VALUES (?,?,?)"),
              {cls.kind, cls.grade, cls.cls});
    return true;
}

void deleteClassAndStudents(const ClassItem& cls) {
    data::Connection c(data::Database::Students);
    // Attaching the Schedule database lets one transaction cover both deletes, so the commit
    // applies them together.
    c.attach(data::Database::Schedule, QStringLiteral("sched"));
    data::Transaction t(c);
    c.execute(QStringLiteral("DELETE FROM sched.grades WHERE trim(grade) = ? AND trim(class) = ?"),
              {cls.grade, cls.cls});
    QString sql = QStringLiteral("DELETE FROM main.T1 WHERE trim(d6) = ? AND trim(d7) = ?");
    QVariantList params{cls.grade, cls.cls};
    // The kind limits only the student delete; the class row is matched on grade and class alone.
    matchKind(sql, params, cls);
    c.execute(sql, params);
    t.commit();
}

std::vector<StudentRecord> studentsWithName(const std::optional<ClassItem>& cls) {
    data::Connection c(data::Database::Students);
    // Only named rows are read. d4 and d8 are not selected, so examFlag and committeeOrder stay
    // empty.
    QString sql =
        QStringLiteral("SELECT id, d0, d1, d2, d3, d5, d6, d7 FROM T1 WHERE d1 IS NOT NULL");
    QVariantList params;
    // Without a class the whole school is listed.
    if (cls) {
        sql += QStringLiteral(" AND trim(d6) = ? AND trim(d7) = ?");
        params << cls->grade << cls->cls;
        matchKind(sql, params, *cls);
    }
    // Ordered by civil-registry number, with id breaking ties.
    sql += QStringLiteral(" ORDER BY d3, id");
    const data::RecordSet rs = c.query(sql, params);
    std::vector<StudentRecord> students;
    students.reserve(rs.recordCount());
    for (int i = 0; i < rs.recordCount(); ++i) {
        StudentRecord s;
        s.id = rs.value(i, QStringLiteral("id")).toLongLong();
        s.number = rs.text(i, QStringLiteral("d0"));
        s.name = rs.text(i, QStringLiteral("d1"));
        s.phone = rs.text(i, QStringLiteral("d2"));
        s.civil = rs.text(i, QStringLiteral("d3"));
        s.stage = rs.text(i, QStringLiteral("d5"));
        s.grade = rs.text(i, QStringLiteral("d6"));
        s.cls = rs.text(i, QStringLiteral("d7"));
        students.push_back(std::move(s));
    }
    return students;
}

namespace {

// Every stored column but the id (defined with the seating's reads below).
std::vector<StudentRecord> recordsOf(const data::RecordSet& rs);

std::vector<StudentRecord> classStudentsWhere(const QString& grade, const QString& cls,
                                              bool namedOnly) {
    data::Connection c(data::Database::Students);
    // namedOnly adds the name test. The rows are first ordered by name and id, which the stable
    // sort below keeps among equal numbers.
    data::RecordSet rows =
        c.query(QStringLiteral("SELECT * FROM T1 WHERE trim(d6) = ? AND trim(d7) = ?") +
                    (namedOnly ? QStringLiteral(" AND d1 IS NOT NULL") : QString()) +
                    QStringLiteral(" ORDER BY d1, id"),
                {grade, cls});
    // Number in class as text; the sort is stable, so equal numbers keep the
    // name order of the query.
    rows.sort(QStringLiteral("d0"));
    std::vector<StudentRecord> out = recordsOf(rows);
    // recordsOf skips the id, so it is copied here by index. Both walk the sorted rows in the same
    // order, so index r is the same row in each.
    for (int r = 0; r < rows.recordCount(); ++r)
        out[static_cast<std::size_t>(r)].id = rows.value(r, QStringLiteral("id")).toLongLong();
    return out;
}

} // namespace

std::vector<StudentRecord> classStudents(const QString& grade, const QString& cls) {
    return classStudentsWhere(grade, cls, false);
}

std::vector<StudentRecord> namedClassStudents(const QString& grade, const QString& cls) {
    return classStudentsWhere(grade, cls, true);
}

void setStudentNumbers(const std::vector<std::pair<qint64, QString>>& numbers) {
    data::Connection c(data::Database::Students);
    data::Transaction t(c);
    // One update per pair; an id with no row changes nothing. All of them commit together.
    for (const auto& [id, number] : numbers)
        c.execute(QStringLiteral("UPDATE T1 SET d0 = ? WHERE id = ?"), {number, id});
    t.commit();
}

namespace {

void insertStudentRow(data::Connection& c, const StudentRecord& s) {
    c.execute(QStringLiteral("INSERT INTO T1 (d0,d1,d2,d3,d4,d5,d6,d7) VALUES (?,?,?,?,?,?,?,?)"),
              {s.number, s.name, s.phone, s.civil, s.examFlag, s.stage, s.grade, s.cls});
}

} // namespace

qint64 insertStudent(const StudentRecord& s) {
    data::Connection c(data::Database::Students);
    insertStudentRow(c, s);
    // Read on the same connection straight after the insert, so it is this row's id.
    return c.lastInsertId();
}

void insertStudents(const std::vector<StudentRecord>& students) {
    data::Connection c(data::Database::Students);
    data::Transaction t(c);
    for (const StudentRecord& s : students)
        insertStudentRow(c, s);
    t.commit();
}

bool updateStudentLine(const StudentRecord& s) {
    data::Connection c(data::Database::Students);
    // True only when a row with that id was changed. d4 to d8 are left as they were.
    return c.execute(QStringLiteral("UPDATE T1 SET d0 = ?, d1 = ?, d2 = ?, d3 = ? WHERE id = ?"),
                     {s.number, s.name, s.phone, s.civil, s.id}) > 0;
}

void deleteStudent(qint64 id) {
    data::Connection c(data::Database::Students);
    c.execute(QStringLiteral("DELETE FROM T1 WHERE id = ?"), {id});
}

void moveStudents(const std::vector<qint64>& ids, const ClassItem& target) {
    data::Connection c(data::Database::Students);
    data::Transaction t(c);
    for (qint64 id : ids)
        c.execute(QStringLiteral("UPDATE T1 SET d5 = coalesce(nullif(?, ''), d5), d6 = ?, d7 = ? "
                                 "WHERE id = ?"),
                  {target.kind, target.grade, target.cls, id});
    t.commit();
}

void storeStudentsAndClasses(
    const std::vector<StudentRecord>& students,
    const std::function<ClassRecord(const QString& grade, const QString& cls)>& classOf) {
    data::Connection c(data::Database::Students);
    c.attach(data::Database::Schedule, QStringLiteral("sched"));
    data::Transaction t(c);
    // The whole table is replaced. The delete and the inserts share the transaction, so a commit
    // leaves either the old rows or all the new ones.
    c.execute(QStringLiteral("DELETE FROM main.T1"));
    // Unlike insertStudentRow, this insert writes d8, the committee order.
    data::PreparedStatement insertStudent =
        c.prepareOnce(QStringLiteral("INSERT INTO main.T1 (d0,d1,d2,d3,d4,d5,d6,d7,d8) "
                                     "VALUES (?,?,?,?,?,?,?,?,?)"));
    for (const StudentRecord& s : students)
        insertStudent.run({s.number, s.name, s.phone, s.civil, s.examFlag, s.stage, s.grade, s.cls,
                           s.committeeOrder});

    // The class table from the distinct grade and class pairs just stored.
    const data::RecordSet pairs =
        c.query(QStringLiteral("SELECT d6, d7 FROM main.T1 GROUP BY d6, d7 ORDER BY d7, d6"));
    // The class table is rebuilt inside the same transaction as the students, so the two stay in
    // step.
    c.execute(QStringLiteral("DELETE FROM sched.grades"));
    data::PreparedStatement insertClass =
        c.prepareOnce(QStringLiteral("INSERT INTO sched.grades (kind, grade, class, order_it) "
                                     "VALUES (?,?,?,?)"));
    for (int i = 0; i < pairs.recordCount(); ++i) {
        const ClassRecord cls =
            classOf(pairs.text(i, QStringLiteral("d6")), pairs.text(i, QStringLiteral("d7")));
        insertClass.run({cls.kind, cls.grade, cls.cls, orderValue(cls.order)});
    }
    t.commit();
}

void appendSkills(const std::vector<SkillRecord>& skills) {
    // Rows are only added here; nothing already in elemn_skills is removed.
    data::Connection c(data::Database::ElementarySkills);
    data::Transaction t(c);
    for (const SkillRecord& s : skills)
        c.execute(QStringLiteral("INSERT INTO elemn_skills (grade, subject, period, skill, "
                                 "skill_order) VALUES (?,?,?,?,?)"),
                  {s.grade, s.subject, s.period, s.skill, s.order});
    t.commit();
}

namespace {

// Row `r` of a record set: each stored column d0 .. d8 the set selects.
// Where the stored columns d0 to d8 stand in a record set (-1 when it did not
// select one), found once for all its rows.
using StudentColumns = std::array<int, 9>;

StudentColumns studentColumnsOf(const data::RecordSet& rs) {
    // fieldIndex gives -1 for a column the set did not select; selectedColumnsAt checks for that.
    StudentColumns at{};
    for (int i = 0; i < static_cast<int>(at.size()); ++i)
        at[i] = rs.fieldIndex(QStringLiteral("d%1").arg(i));
    return at;
}

StudentRecord selectedColumnsAt(const data::RecordSet& rs, const StudentColumns& at, int r) {
    StudentRecord s;
    QString* const columns[] = {&s.number, &s.name,  &s.phone, &s.civil,         &s.examFlag,
                                &s.stage,  &s.grade, &s.cls,   &s.committeeOrder};
    for (int i = 0; i < static_cast<int>(std::size(columns)); ++i) {
        // A column not selected leaves its field as an empty QString.
        if (at[i] >= 0)
            *columns[i] = rs.value(r, at[i]).toString();
    }
    return s;
}

std::vector<StudentRecord> recordsOf(const data::RecordSet& rs) {
    const StudentColumns at = studentColumnsOf(rs);
    std::vector<StudentRecord> out;
    out.reserve(rs.recordCount());
    for (int r = 0; r < rs.recordCount(); ++r)
        out.push_back(selectedColumnsAt(rs, at, r));
    return out;
}

} // namespace

std::vector<StudentRecord> seatedGradeKeys(data::Connection& students) {
    // Each record carries only grade and committee order, one per distinct pair among seated rows
    // (d4 = '1').
    return recordsOf(
        students.query(QStringLiteral("SELECT DISTINCT d6, d8 FROM T1 WHERE d4 = '1'")));
}

int countSeatedOfGrade(data::Connection& students, const QString& grade) {
    return students
        .scalar(QStringLiteral("SELECT COUNT(*) FROM T1 WHERE d4 = '1' AND trim(d6) = ?"), {grade})
        .toInt();
}

std::vector<StudentRecord> seatedOfGrade(data::Connection& students, const QString& grade) {
    return recordsOf(students.query(
        QStringLiteral("SELECT d0, d1, d5, d6, d7 FROM T1 WHERE d4 = '1' AND trim(d6) = ? "
                       "ORDER BY d5, d6, d7, d0, id"),
        {grade}));
}

std::vector<StudentRecord> unseatedStudents(data::Connection& students) {
    // The IS NULL test is needed: in SQL, NULL <> '1' is not true, so rows with no flag would
    // otherwise be missed.
    return recordsOf(students.query(
        QStringLiteral("SELECT d0, d1, d3, d5, d6, d7 FROM T1 WHERE d4 IS NULL OR d4 <> '1' "
                       "ORDER BY d5, d6, d7, d0, id")));
}

QStringList seatedCivilNumbers(data::Connection& students) {
    const data::RecordSet rs =
        students.query(QStringLiteral("SELECT DISTINCT trim(d3) AS civil FROM T1 WHERE d4 = '1'"));
    QStringList out;
    for (int r = 0; r < rs.recordCount(); ++r)
        out << rs.text(r, QStringLiteral("civil"));
    return out;
}

std::vector<StudentRecord> classStudentsByNumber(const QString& grade, const QString& cls) {
    data::Connection c(data::Database::Students);
    // Name and civil-registry number only, ordered by the number in class as stored text, then id.
    return recordsOf(
        c.query(QStringLiteral("SELECT d1, d3 FROM T1 WHERE trim(d6) = ? AND trim(d7) = ? "
                               "ORDER BY d0, id"),
                {grade, cls}));
}

std::vector<StagedStudent> stagedClassStudents(const QString& grade, const QString& cls) {
    data::Connection c(data::Database::Students);
    const data::RecordSet rs =
        c.query(QStringLiteral("SELECT d1, d2, d3, d4, d5, d6, d7 FROM T1 WHERE d5 IS NOT NULL "
                               "AND trim(d6) = ? AND trim(d7) = ? ORDER BY id"),
                {grade, cls});
    const StudentColumns at = studentColumnsOf(rs);
    std::vector<StagedStudent> out;
    out.reserve(rs.recordCount());
    for (int r = 0; r < rs.recordCount(); ++r)
        out.push_back({!rs.value(r, at[1]).isNull(), selectedColumnsAt(rs, at, r)});
    return out;
}

std::vector<ClassRecord> classesInShownOrder() {
    data::Connection c(data::Database::Schedule);
    const data::RecordSet rs = c.query(
        QStringLiteral("SELECT grade, class FROM grades ORDER BY grade, order_it DESC, class, id"));
    std::vector<ClassRecord> classes;
    classes.reserve(rs.recordCount());
    for (int i = 0; i < rs.recordCount(); ++i) {
        ClassRecord cls;
        cls.grade = rs.text(i, QStringLiteral("grade"));
        cls.cls = rs.text(i, QStringLiteral("class"));
        classes.push_back(cls);
    }
    return classes;
}

std::vector<shell::ClassHeadcount> countStudentsPerClass() {
    data::Connection c(data::Database::Students);
    // Counts are grouped by trimmed grade and class, over rows that have a stage, grade and class.
    const data::RecordSet rs =
        c.query(QStringLiteral("SELECT trim(d6), trim(d7), count(*) FROM T1 "
                               "WHERE d5 IS NOT NULL AND d6 IS NOT NULL AND d7 IS NOT NULL "
                               "GROUP BY trim(d6), trim(d7)"));
    std::vector<shell::ClassHeadcount> counts;
    counts.reserve(rs.recordCount());
    for (int i = 0; i < rs.recordCount(); ++i)
        counts.push_back(
            {rs.value(i, 0).toString(), rs.value(i, 1).toString(), rs.value(i, 2).toInt()});
    return counts;
}

void deleteAllStudentRows() {
    data::Connection c(data::Database::Students);
    data::Transaction t(c);
    c.execute(QStringLiteral("DELETE FROM T1"));
    t.commit();
}

namespace {

// Lets the shell reach these student functions through its own interface.
class ShellStudentTables final : public shell::StudentTables {
public:
    std::vector<ClassRecord> classes() const override { return classesInShownOrder(); }
    std::vector<shell::ClassHeadcount> headcounts() const override {
        return countStudentsPerClass();
    }
    void deleteAllStudentRows() const override { students::deleteAllStudentRows(); }
};

} // namespace

void provideStudentTablesToShell() {
    // A function-local static is built once and lives until the program ends, and repeated calls
    // provide the same object.
    static const ShellStudentTables tables;
    shell::provideStudentTables(tables);
}

} // namespace sijill::students
