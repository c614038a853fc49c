/*
 * Reads and writes the two exam-committee tables of the schedule database. List holds one row per
 * committee (window row i is ID i + 1) with desk rows, capacity and a seat count per grade. Com
 * holds the seating: header rows carry a committee's subjects and a NULL class, and student rows
 * carry class, name, seat and number. The whole-table writers open a data::Transaction and reach
 * commit only after every statement has run, so a thrown DataError skips the commit. Readers
 * return rows in ID order, which is the order they were inserted. The last two helpers pick the
 * words for a failed access and judge whether a shown committee holds changes.
 */
#include "committees/CommitteeStore.h"
#include "committees/Texts.h"
#include "data/Connection.h"
#include "data/DataError.h"

#include <array>

namespace sijill::committees {

// C1, C2 and C3 receive seats[0], seats[1] and seats[2] in insertCommittee and updateCommittee.
const QString kCreateList =
    QStringLiteral("CREATE TABLE List (ID INTEGER PRIMARY KEY, Name TEXT, Col TEXT, Num TEXT, "
                   "C1 INTEGER, C2 INTEGER, C3 INTEGER)");
// S1 to S8 match kSubjects. Header rows fill them, and student rows leave them NULL.
const QString kCreateCom = QStringLiteral(
    "CREATE TABLE Com (ID INTEGER PRIMARY KEY, Com TEXT, Class TEXT, Name TEXT, ComNum TEXT, "
    "Num TEXT, S1 TEXT, S2 TEXT, S3 TEXT, S4 TEXT, S5 TEXT, S6 TEXT, S7 TEXT, S8 TEXT)");

namespace {

// An empty seat becomes a null QVariant, so the column is stored as NULL rather than 0.
QVariant seatValue(const std::optional<int>& seat) {
    return seat ? QVariant(*seat) : QVariant();
}

// A NULL column reads back as empty, which keeps "never stored" apart from a stored 0. Any other
// value goes through leadingNumber on its text.
std::optional<int> seatOf(const QVariant& v) {
    if (v.isNull())
        return std::nullopt;
    return leadingNumber(v.toString());
}

} // namespace

std::vector<CommitteeRecord> loadCommittees(data::Connection& schedual) {
    const data::RecordSet rs =
        schedual.query(QStringLiteral("SELECT Name, Col, Num, C1, C2, C3 FROM List ORDER BY ID"));
    // The columns' places are found once, not by name on every read.
    const int name = rs.fieldIndex(QStringLiteral("Name"));
    const int col = rs.fieldIndex(QStringLiteral("Col"));
    const int num = rs.fieldIndex(QStringLiteral("Num"));
    // The column place of each grade's seat count: grade g + 1 reads column C(g + 1).
    std::array<int, kGrades> seats{};
    for (int g = 0; g < kGrades; ++g)
        seats[g] = rs.fieldIndex(QStringLiteral("C%1").arg(g + 1));
    std::vector<CommitteeRecord> out;
    out.reserve(rs.recordCount());
    for (int r = 0; r < rs.recordCount(); ++r) {
        CommitteeRecord c;
        c.name = rs.value(r, name).toString();
        c.col = rs.value(r, col).toString();
        c.num = rs.value(r, num).toString();
        for (int g = 0; g < kGrades; ++g)
            c.seats[g] = seatOf(rs.value(r, seats[g]));
        out.push_back(std::move(c));
    }
    return out;
}

// This runs no transaction of its own and needs none. The caller chooses the ID.
void insertCommittee(data::Connection& schedual, int id, const CommitteeRecord& c) {
    schedual.execute(QStringLiteral("INSERT INTO List (ID, Name, Col, Num, C1, C2, C3) "
                                    "VALUES (?, ?, ?, ?, ?, ?, ?)"),
                     {id, c.name, c.col, c.num, seatValue(c.seats[0]), seatValue(c.seats[1]),
                      seatValue(c.seats[2])});
}

bool updateCommittee(data::Connection& schedual, int id, const CommitteeRecord& c) {
    // Counts as stored only when exactly one row was affected. An ID with no row gives 0 and so
    // false.
    return schedual.execute(QStringLiteral("UPDATE List SET Name = ?, Col = ?, Num = ?, C1 = ?, "
                                           "C2 = ?, C3 = ? WHERE ID = ?"),
                            {c.name, c.col, c.num, seatValue(c.seats[0]), seatValue(c.seats[1]),
                             seatValue(c.seats[2]), id}) == 1;
}

// Row i is written under ID i + 1 and the first missing ID throws. For example, with three rows
// and List holding IDs 1 and 2, rows 0 and 1 are already updated when ID 3 throws. The caller's
// transaction decides whether those updates stay.
void storeCommitteeRows(data::Connection& schedual, const std::vector<CommitteeRecord>& rows) {
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (!updateCommittee(schedual, static_cast<int>(i) + 1, rows[i]))
            throw data::DataError(QStringLiteral("لم يعثر على اللجنة %1 في الجدول").arg(i + 1),
                                  QStringLiteral("List row missing"));
    }
}

void updateAllCommittees(data::Connection& schedual, const std::vector<CommitteeRecord>& rows) {
    data::Transaction t(schedual);
    // The throw from a missing row leaves this scope before commit is reached.
    storeCommitteeRows(schedual, rows);
    t.commit();
}

void replaceCommittees(data::Connection& schedual, const std::vector<CommitteeRecord>& committees) {
    data::Transaction t(schedual);
    schedual.execute(QStringLiteral("DROP TABLE IF EXISTS List"));
    // Com is dropped with List, so no seating is left pointing at the old committees.
    schedual.execute(QStringLiteral("DROP TABLE IF EXISTS Com"));
    schedual.execute(kCreateCom);
    schedual.execute(kCreateList);
    // IDs are renumbered 1..n in the vector's order, whatever IDs the old table held.
    for (std::size_t i = 0; i < committees.size(); ++i)
        insertCommittee(schedual, static_cast<int>(i) + 1, committees[i]);
    t.commit();
}

void writeSeating(data::Connection& schedual, const std::vector<SeatRow>& rows,
                  const std::vector<CommitteeRecord>& committees) {
    data::Transaction t(schedual);
    // Committees are stored first. With the default empty vector this loop does nothing and only
    // Com is rewritten.
    storeCommitteeRows(schedual, committees);
    schedual.execute(QStringLiteral("DELETE FROM Com"));
    // Thousands of rows: each INSERT is compiled once for the whole seating.
    data::PreparedStatement header =
        schedual.prepareOnce(QStringLiteral("INSERT INTO Com (Com, Name, S1, S2, S3, S4, S5, S6, "
                                            "S7, S8) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    data::PreparedStatement seat =
        schedual.prepareOnce(QStringLiteral("INSERT INTO Com (Com, Class, Name, ComNum, Num) "
                                            "VALUES (?, ?, ?, ?, ?)"));
    // Rows are inserted in vector order, which gives the ID order every reader sorts by.
    for (const SeatRow& row : rows) {
        if (row.isHeader()) {
            QVariantList values{row.committee, row.name};
            // Missing subjects are stored as "-" and any past the eighth are dropped. For example,
            // a header with five subjects gets "-" in S6 to S8.
            for (int i = 0; i < kSubjects; ++i)
                values << row.subjects.value(i, QStringLiteral("-"));
            header.run(values);
        } else {
            // Class is set only here, and the header INSERT leaves it NULL. That NULL is what
            // seatedStudents and committeeRows use to tell the two kinds apart.
            seat.run({row.committee, *row.cls, row.name, row.seat, row.number});
        }
    }
    t.commit();
}

void clearSeating(data::Connection& schedual) {
    // Unlike writeSeating, this leaves List and its seat counts as they are.
    schedual.execute(QStringLiteral("DELETE FROM Com"));
}

std::vector<SeatRow> seatedStudents(data::Connection& schedual) {
    const data::RecordSet rs = schedual.query(
        QStringLiteral("SELECT Com, Class, Name, ComNum, Num FROM Com WHERE Class IS NOT NULL "
                       "ORDER BY ID"));
    std::vector<SeatRow> out;
    out.reserve(rs.recordCount());
    for (int r = 0; r < rs.recordCount(); ++r)
        out.push_back({rs.text(r, QStringLiteral("Com")),
                       rs.text(r, QStringLiteral("Class")),
                       rs.text(r, QStringLiteral("Name")),
                       rs.text(r, QStringLiteral("ComNum")),
                       rs.text(r, QStringLiteral("Num")),
                       {}});
    return out;
}

QStringList seatedCommitteeNames(data::Connection& schedual) {
    // Names that differ only by blanks around them count once. The SQL gives no ORDER BY, so the
    // order is whatever the database returns.
    const data::RecordSet names = schedual.query(
        QStringLiteral("SELECT DISTINCT trim(Com) AS c FROM Com WHERE Class IS NOT NULL"));
    QStringList out;
    for (int r = 0; r < names.recordCount(); ++r)
        out << names.text(r, QStringLiteral("c"));
    return out;
}

std::vector<SeatRow> committeeRows(data::Connection& schedual, const QString& committee) {
    // Trimmed on both sides: the name box's text is stored as typed, blanks
    // around it included.
    const data::RecordSet rs = schedual.query(
        QStringLiteral("SELECT * FROM Com WHERE trim(Com) = ? ORDER BY ID"), {committee.trimmed()});
    std::vector<SeatRow> out;
    out.reserve(rs.recordCount());
    for (int r = 0; r < rs.recordCount(); ++r) {
        // A NULL class marks a header row and becomes an empty optional.
        const QVariant cls = rs.value(r, QStringLiteral("Class"));
        SeatRow row{rs.text(r, QStringLiteral("Com")),
                    cls.isNull() ? std::nullopt : std::optional<QString>(cls.toString()),
                    rs.text(r, QStringLiteral("Name")),
                    rs.text(r, QStringLiteral("ComNum")),
                    rs.text(r, QStringLiteral("Num")),
                    {}};
        // S1 to S8 are read for every row, so student rows get their stored texts too.
        for (int s = 1; s <= kSubjects; ++s)
            row.subjects << rs.text(r, QStringLiteral("S%1").arg(s));
        out.push_back(std::move(row));
    }
    return out;
}

QString userMessageOf(const data::DataError& e) {
    // Matches the driver's detail text case-insensitively. For example, "database is locked" gives
    // the busy message, and any other error keeps its own user message.
    if (e.detail().contains(QStringLiteral("locked"), Qt::CaseInsensitive) ||
        e.detail().contains(QStringLiteral("busy"), Qt::CaseInsensitive))
        return texts::kDatabaseBusy;
    return e.userMessage();
}

bool differsFromStored(const CommitteeRecord& shown, const CommitteeRecord& stored) {
    // Desk rows (col) are not compared.
    if (shown.name != stored.name || shown.num != stored.num)
        return true;
    for (int g = 0; g < kGrades; ++g) {
        // An empty seat is taken as 0, so a stored NULL against a shown 0 is no change.
        if (shown.seats[g].value_or(0) != stored.seats[g].value_or(0))
            return true;
    }
    return false;
}

} // namespace sijill::committees
