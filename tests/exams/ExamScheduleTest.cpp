/*
 * Tests for the exam schedule store and its editing grid, checked against the Schedule database's
 * T1 table. examGradeNames and labelClassKeys filter class keys down to the exam grades.
 * ScheduleGrid places rows into days and periods and hands back the rows to save. The storage
 * functions make, find, load, save, erase and delete rows. Each storage test builds a
 * test::TestHome before writing. The helpers stored and rowCount read results back through their
 * own data::Connection, so each check sees what was written to the database.
 */
#include "schedule/ExamSchedule.h"
#include "data/Connection.h"
#include "data/DataError.h"
#include "exams/GradeLists.h"
#include "exams/ScheduleGrid.h"
#include "support/TestHome.h"

#include <gtest/gtest.h>

namespace sijill::exams {
namespace {

// One stored row as text: D0|D1|...|D8|F_Order.
QString stored(qint64 id) {
    data::Connection c(data::Database::Schedule);
    const data::RecordSet rs =
        c.query("SELECT D0, D1, D2, D3, D4, D5, D6, D7, D8, F_Order FROM T1 WHERE ID = ?", {id});
    if (rs.isEmpty())
        return "<none>";
    QStringList parts;
    // Ten cells in the SELECT's order, D0 to D8 and then F_Order. The index i must match that
    // column list.
    for (int i = 0; i < 10; ++i)
        parts << rs.value(0, i).toString();
    return parts.join('|');
}

// Counts every row of T1 whatever its grade, so it also counts rows that a test inserted by hand.
int rowCount() {
    data::Connection c(data::Database::Schedule);
    return c.scalar("SELECT count(*) FROM T1").toInt();
}

TEST(GradeLists, KeepsGradesThreeToSixOnceEachInClassOrder) {
    const QStringList keys = {"أول-1", "أول-2", "ثالث-1", "ثالث-2", "رابع-1"};
    // أول is not an exam grade, so both its keys drop out. ثالث-1 and ثالث-2 give the grade ثالث
    // once, because they sit next to each other.
    EXPECT_EQ(examGradeNames(keys), (QStringList{"ثالث", "رابع"}));
    EXPECT_EQ(labelClassKeys(keys), (QStringList{"ثالث-1", "ثالث-2", "رابع-1"}));
    // The stage word goes, the blank before it stays; a grade met again
    // after another one is listed again.
    EXPECT_EQ(examGradeNames({"رابع ابتدائي-1", "خامس-1", "رابع ابتدائي-2"}),
              (QStringList{"رابع ", "خامس", "رابع "}));
    // When no key is an exam grade, the result is empty rather than an error.
    EXPECT_TRUE(examGradeNames({"ثاني-1", "أول-3"}).isEmpty());
}

TEST(ScheduleGrid, PlacesRowsByTheirOrderAndSavesTheDayIntoBothPeriods) {
    ScheduleGrid g;
    // Order 0 falls in day 0, first period. Its weekday and date become that day's values.
    g.place({7, 0, "3", "الأحد", "1446/02/01", "ثالث", "لغتي", "8:00", "أ", "ب", "الأولى"});
    // Orders 2 and 3 share day 1, so order 3 lands in day 1's second period and sets period2. It
    // brings no weekday or date of its own.
    g.place({9, 3, "3", "", "", "ثالث", "رياضيات", "", "", "", "الثانية"});
    g.place({8, 2, "3", "الاثنين", "1446/02/02", "ثالث", "علوم", "", "", "", "الأولى"});
    // Order 25 lies beyond the grid, so place drops it. That is why rowsToSave returns three rows,
    // not four.
    g.place({10, 25, "3", "", "", "ثالث", "x", "", "", "", ""}); // outside the grid
    EXPECT_TRUE(g.days[1].shown);
    EXPECT_TRUE(g.days[1].period2);
    EXPECT_FALSE(g.days[0].period2);
    // Days 0 and 1 were shown by the placed rows, so the first hidden day is 2.
    EXPECT_EQ(g.firstHiddenDay(), 2);
    EXPECT_FALSE(g.isLastDay(0));
    EXPECT_TRUE(g.isLastDay(1));
    EXPECT_TRUE(g.firstDayComplete());

    const std::vector<SavedRow> rows = g.rowsToSave();
    ASSERT_EQ(rows.size(), 3u);
    // rows[2] is the order-3 row. It is saved with day 1's weekday and date, which came from the
    // order-2 row.
    EXPECT_EQ(rows[2].order, 3);
    EXPECT_EQ(rows[2].weekday, "الاثنين");
    EXPECT_EQ(rows[2].date, "1446/02/02");

    // Days 0 and 1 carry different dates, so no date is shared yet.
    EXPECT_TRUE(g.sharedDates().isEmpty());
    // Days sharing a date, each date once; a hidden day or a blank date counts for none.
    g.days[2] = {true, false, "الأحد", " 1446/02/01"};
    g.days[3] = {true, false, "", ""};
    g.days[4] = {true, false, "", ""};
    g.days[5] = {false, false, "الاثنين", "1446/02/02"};
    g.days[6] = {true, false, "الأحد", "1446/02/01"};
    EXPECT_EQ(g.sharedDates(), QStringList{"1446/02/01"});

    // After clear only day 0 stays shown, so the first hidden day is 1. Row 0 keeps the key it was
    // placed with, while row 2 falls back to kNoKey.
    g.clear();
    EXPECT_EQ(g.firstHiddenDay(), 1);
    EXPECT_EQ(g.rows[0].key, "7"); // row 0 keeps its key
    EXPECT_EQ(g.rows[2].key, kNoKey);
    EXPECT_FALSE(g.firstDayComplete());
}

// Rows whose order is missing or no number take no slot, the first least.
TEST(ExamSchedule, FirstRowOfAGradeIsMadeOnceWithEmptyTexts) {
    test::TestHome home;
    // These two seeded rows have a NULL order and a non-numeric order. loadGradeRows later reports
    // both as order -1.
    home.exec("Schedual.db", "INSERT INTO T1 (D3, F_Order) VALUES ('رابع', NULL), ('رابع', 'x')");
    const qint64 id = ensureFirstRow(2, "رابع ");
    // ensureFirstRow stores position 2 in D0 and the grade exactly as passed, trailing blank
    // included, in D3. It stores period الأولى and order 0, and leaves the other texts empty.
    EXPECT_EQ(stored(id), "2|||رابع |||||الأولى|0");
    EXPECT_EQ(ensureFirstRow(2, "رابع"), id); // blanks around a name do not matter
    // Two seeded rows plus the one made row. The second ensureFirstRow call added nothing.
    EXPECT_EQ(rowCount(), 3);
    std::vector<int> orders;
    for (const ScheduleRow& row : loadGradeRows("رابع"))
        orders.push_back(row.order);
    // The two unnumbered rows come first as -1, then the made row with order 0.
    EXPECT_EQ(orders, (std::vector<int>{-1, -1, 0}));
}

TEST(ExamSchedule, GradesAreMatchedExactly) {
    test::TestHome home;
    addScheduleRow(1, "خامس", 0);
    const qint64 other = addScheduleRow(2, "خامس مطور", 0);
    addScheduleRow(2, "خامس مطور", 2);
    // "خامس" must not match the longer grade "خامس مطور", so only one row comes back.
    const std::vector<ScheduleRow> rows = loadGradeRows("خامس");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].grade, "خامس");
    EXPECT_EQ(loadGradeRows("خامس مطور").size(), 2u);
    EXPECT_EQ(findGradeRow("خامس مطور", 0), other);
    EXPECT_FALSE(findGradeRow("خامس", 2).has_value());

    // Erasing one grade returns how many rows it removed. The other grade's two rows stay, and the
    // erase-all call then reports those two.
    EXPECT_EQ(eraseGradeSchedule("خامس"), 1);
    EXPECT_EQ(loadGradeRows("خامس مطور").size(), 2u);
    EXPECT_EQ(eraseAllSchedules(), 2);
}

TEST(ExamSchedule, SaveWritesTextAsTypedAndKeepsPeriodAndOrder) {
    test::TestHome home;
    const qint64 first = addScheduleRow(1, "ثالث", 0);
    const qint64 second = addScheduleRow(1, "ثالث", 1);
    // The texts contain a quote and an SQL-like tail. They must be stored unchanged, which the
    // stored() checks below confirm character for character.
    std::vector<SavedRow> rows = {
        {first, 0, "الأحد", "1446/03/01", "القرآن الكريم", "8:00", "O'Brien", "م. سعد"},
        {second, 1, "الأحد", "1446/03/01", "رياضيات'; DELETE FROM T1; --", "10:00", "", ""}};
    saveGradeSchedule(4, "ثالث", rows);
    // Position 4 replaces the 1 the row was made with. The period and order stay as created: order
    // 0 is الأولى and order 1 is الثانية.
    EXPECT_EQ(stored(first), "4|الأحد|1446/03/01|ثالث|القرآن الكريم|8:00|O'Brien|م. سعد|الأولى|0");
    EXPECT_EQ(stored(second),
              "4|الأحد|1446/03/01|ثالث|رياضيات'; DELETE FROM T1; --|10:00|||الثانية|1");
    EXPECT_EQ(rowCount(), 2);
}

TEST(ExamSchedule, SaveAddsARowWhoseScheduleWasErasedMeanwhile) {
    test::TestHome home;
    const qint64 old = addScheduleRow(1, "ثالث", 0);
    eraseAllSchedules();
    // The id now points at a row that no longer exists.
    std::vector<SavedRow> rows = {{old, 0, "الأحد", "1446/03/01", "علوم", "", "", ""}};
    saveGradeSchedule(1, "ثالث", rows);
    // The save inserts a fresh row and writes its new id back into the caller's vector.
    EXPECT_NE(rows[0].id, old);
    EXPECT_EQ(stored(rows[0].id), "1|الأحد|1446/03/01|ثالث|علوم||||الأولى|0");
}

TEST(ExamSchedule, AFailedSaveWritesNothing) {
    test::TestHome home;
    const qint64 first = addScheduleRow(1, "ثالث", 0);
    const qint64 second = addScheduleRow(1, "ثالث", 2);
    // The trigger aborts only the update of the second row, the one whose subject is 'x'.
    home.exec("Schedual.db", "CREATE TRIGGER refuse BEFORE UPDATE ON T1 WHEN NEW.D4 = 'x' "
                             "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    std::vector<SavedRow> rows = {{first, 0, "الأحد", "1446/03/01", "علوم", "", "", ""},
                                  {second, 2, "الاثنين", "1446/03/02", "x", "", "", ""}};
    EXPECT_THROW(saveGradeSchedule(1, "ثالث", rows), data::DataError);
    // The first row's update was valid yet is not visible, so both updates happen in one
    // transaction that the abort rolls back.
    EXPECT_EQ(stored(first), "1|||ثالث|||||الأولى|0");
    EXPECT_EQ(rows[0].id, first);
}

// No write stores a row without its grade: refused, nothing written.
TEST(ExamSchedule, NoRowIsStoredWithoutItsGrade) {
    test::TestHome home;
    const qint64 own = addScheduleRow(1, "ثالث", 0);
    // Both the null string and a blank-only string count as no grade.
    for (const QString& grade : {QString(), QString("  ")}) {
        EXPECT_THROW(addScheduleRow(0, grade, 2), data::DataError);
        EXPECT_THROW(ensureFirstRow(0, grade), data::DataError);
        // own+50 is not a stored id, so a save that went ahead would insert it and rewrite the id.
        std::vector<SavedRow> rows = {{own, 0, "الأحد", "1446/03/01", "علوم", "", "", ""},
                                      {own + 50, 2, "", "", "", "", "", ""}};
        EXPECT_THROW(saveGradeSchedule(0, grade, rows), data::DataError);
        // The id is untouched, showing the save was refused before any insert.
        EXPECT_EQ(rows[1].id, own + 50);
    }
    EXPECT_EQ(rowCount(), 1);
    EXPECT_EQ(stored(own), "1|||ثالث|||||الأولى|0");
}

TEST(ExamSchedule, DeletesRowsByKeyOnly) {
    test::TestHome home;
    const qint64 a = addScheduleRow(1, "ثالث", 0);
    const qint64 b = addScheduleRow(1, "ثالث", 2);
    const qint64 c = addScheduleRow(1, "ثالث", 3);
    // Id 0 matches no row. The return value counts only the two rows actually deleted.
    EXPECT_EQ(deleteScheduleRows({b, c, 0}), 2);
    EXPECT_NE(stored(a), "<none>");
    EXPECT_EQ(rowCount(), 1);
}

} // namespace
} // namespace sijill::exams
