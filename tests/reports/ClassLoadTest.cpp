/*
 * Tests ClassData::load, which takes a key of class and section split at "-", ignores blanks
 * around either part and, in every shown case, loads only pupils whose class and section match
 * exactly, ordered by number. A failed load empties students and sets loadError; a key that parses
 * but matches nobody succeeds with no students.
 */
#include "reports/ClassLoad.h"
#include "reports/PrintRun.h"
#include "reports/ReportsTestSupport.h"
#include "students/StudentSheetRows.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace sijill;
using namespace sijill::reports;
using sijill::test::addPupil;
using sijill::test::TestHome;

namespace {

// Reads one field's text for every row, looking the field's index up through fieldIndex.
QStringList column(const report::ReportDataSource& rows, const QString& field) {
    QStringList out;
    for (int i = 0; i < rows.rowCount(); ++i)
        out << rows.text(i, rows.fieldIndex(field));
    return out;
}

} // namespace

TEST(ClassLoad, StudentsComeInNumberOrderAndOnlyTheirOwnClass) {
    TestHome home;
    addPupil(home, {"أول", "1", "02", "أحمد", "", "2"});
    addPupil(home, {"أول", "1", "01", "يوسف", "", "1"});
    addPupil(home, {"أول", "1", "10", "بدر", "", "10"});
    // Classes "10", "11" and "الأول" hold the guests, and must not match "1" and "أول".
    addPupil(home, {"أول", "10", "01", "ضيف من العاشر", "", "x"});
    addPupil(home, {"أول", "11", "01", "ضيف من الحادي عشر", "", "y"});
    addPupil(home, {"الأول", "1", "01", "ضيف من صف أطول", "", "z"});
    // Pupils stored with blanks around class and section must still match the trimmed key.
    addPupil(home, {" أول ", " 1 ", "03", "بين فراغات", "", "3"}); // stored with blanks

    ClassData data;
    ASSERT_TRUE(data.load(" أول - 1 ")); // blanks around the "-" are ignored
    // The class sheets' rows, as the layouts read them.
    const report::ReportRowset rows = students::studentSheetRows(data.students);
    EXPECT_EQ(column(rows, "d0"), QStringList({"01", "02", "03", "10"}));
    EXPECT_EQ(column(rows, "d3"), QStringList({"1", "2", "3", "10"}));
    EXPECT_EQ(column(rows, "d1"), QStringList({"يوسف", "أحمد", "بين فراغات", "بدر"}));
    EXPECT_GE(rows.fieldIndex("D8"), 0); // every column of T1
    EXPECT_EQ(data.HeaderClassText, "أول");
    EXPECT_TRUE(data.loadError().isEmpty());

    // A well-formed key whose class has no pupils still loads, with an empty list.
    ASSERT_TRUE(data.load("أول-7"));
    EXPECT_TRUE(data.students.empty());
}

TEST(ClassLoad, AFailureLeavesNoRowsOfTheClassBefore) {
    TestHome home;
    addPupil(home, {"أول", "1", "01", "يوسف", "", "1"});
    ClassData data;
    ASSERT_TRUE(data.load("أول-1"));
    ASSERT_EQ(data.students.size(), 1u);

    // A key without "-" is refused, and the class loaded before is not kept.
    EXPECT_FALSE(data.load("أول1"));
    EXPECT_EQ(data.loadError(), kBadClassNames);
    EXPECT_TRUE(data.students.empty());

    ASSERT_TRUE(data.load("أول-1"));
    // With the database file gone, the error names the file.
    QFile::remove(home.database("MyDatabase.db"));
    EXPECT_FALSE(data.load("أول-1"));
    EXPECT_TRUE(data.loadError().contains("MyDatabase.db")) << data.loadError().toStdString();
    EXPECT_TRUE(data.students.empty());
}

TEST(ClassLoad, AQuoteInAKeyIsOnlyText) {
    TestHome home;
    addPupil(home, {"أول", "1", "01", "يوسف", "", "1"});
    ClassData data;
    // The quote stays part of the class name, so the load succeeds and matches no pupil.
    EXPECT_TRUE(data.load("أول' OR '1'='1-1"));
    EXPECT_TRUE(data.students.empty());
}
