/*
 * Tests the class-names export, which writes a class's names and the school profile into a copy of
 * the Excel template or into a Word list with a school header table, and the print-menu items 16,
 * 17 and 18 that start these exports. Helpers read the written packages back with pugixml through
 * xmlPart and compare cells, styles, formulas, rows and table shading with the template's. The
 * menu tests drive a PrintDesk over a TestHome. Each one picks a class, queues a dialog answer and
 * clicks an item, then checks the dialogs, the exported files, the opened documents and that a
 * later class load exports nothing. UserFolders and OpenedDocuments redirect HOME and the document
 * opener while they live.
 */
#include "reports/NamesExport.h"
#include "data/Connection.h"
#include "platform/BidiText.h"
#include "platform/DocumentOpener.h"
#include "report/LayoutLibrary.h"
#include "reports/DocxCustomList.h"
#include "reports/OoxmlPackage.h"
#include "reports/OoxmlParts.h"
#include "reports/PrintRun.h"
#include "reports/ReportsTestSupport.h"
#include "reports/XlsxSheet.h"
#include "shell/ShellTestSupport.h"
#include "support/MainWindowParts.h"
#include "support/OddNamesSchool.h"
#include "support/TypedOrder.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <pugixml.hpp>

using namespace sijill;
using namespace sijill::reports;
using sijill::test::expectTypedOrder;
using sijill::test::kCancel;
using sijill::test::kOk;
using sijill::test::PrintDesk;
using sijill::test::TestHome;
using sijill::test::xmlPart;

namespace {

// Holds one cell's inline-string text, its style index attribute s and its formula text. A cell
// that isn't found gives all three empty.
struct SheetCell {
    QString text;
    QString style;
    QString formula;
};

// A cell of the workbook's first sheet as the file holds it.
SheetCell cellOf(const pugi::xml_document& sheet, const QString& ref) {
    // Walks every row and cell in order and returns the first cell whose r attribute equals ref.
    // Only inline strings (is/t) are read, so a shared-string cell would show empty text.
    for (pugi::xml_node row : sheet.child("worksheet").child("sheetData").children("row"))
        for (pugi::xml_node c : row.children("c"))
            if (ref == c.attribute("r").value())
                return {QString::fromUtf8(c.child("is").child("t").text().get()),
                        QString::fromUtf8(c.attribute("s").value()),
                        QString::fromUtf8(c.child("f").text().get())};
    // An absent cell reads as empty. The tests rely on this to check that the row past the list
    // holds no name.
    return {};
}

// Reads column C from row from to row to, both inclusive. For example, 12 to 15 gives four
// entries, with an empty string for each row that holds no name.
QStringList namesIn(const pugi::xml_document& sheet, int from, int to) {
    QStringList out;
    for (int r = from; r <= to; ++r)
        out << cellOf(sheet, QString("C%1").arg(r)).text;
    return out;
}

// Joins every w:t below n, at any depth, so a cell whose text is split across several runs reads
// as one string. pugixml matches the prefixed name literally.
QString textOf(pugi::xml_node n) {
    QString out;
    for (pugi::xpath_node t : n.select_nodes(".//w:t"))
        out += QString::fromUtf8(t.node().text().get());
    return out;
}

// Rows of a document table as their cells' texts.
std::vector<QStringList> tableRows(pugi::xml_node tbl) {
    std::vector<QStringList> rows;
    // Takes only the direct w:tr and w:tc children, so each entry is one row's cells in document
    // order.
    for (pugi::xml_node tr : tbl.children("w:tr")) {
        QStringList cells;
        for (pugi::xml_node tc : tr.children("w:tc"))
            cells << textOf(tc);
        rows.push_back(cells);
    }
    return rows;
}

// Returns the w:fill of the shading on the column-th cell, counting from 0. A missing column or
// missing shading gives an empty string.
QString fillOf(pugi::xml_node tr, int column) {
    int i = 0;
    for (pugi::xml_node tc : tr.children("w:tc"))
        if (i++ == column)
            return QString::fromUtf8(tc.child("w:tcPr").child("w:shd").attribute("w:fill").value());
    return {};
}

// Loads one grade and class through the program's own loader, so each export sees the database as
// it is at that moment.
std::vector<students::StudentRecord> classOf(const QString& grade, const QString& cls) {
    return loadClassStudents(grade, cls);
}

// What the class load every print menu runs does after an export: it loads
// the class, and writes and tells nothing.
void expectLaterLoadExportsNothing(PrintDesk& desk) {
    // Counts the dialogs and lists the export folder's files before the load, so the comparisons
    // after it catch any message or file the load adds.
    const std::size_t told = desk.dialogs().shown.size();
    const QStringList files = QDir(namesExportFolder()).entryList(QDir::Files);
    // Runs the plain load command. An export left armed by an earlier menu click would show up
    // here as a new dialog or a new file.
    desk.form.commands().run(shell::MainCommand::LoadChosenClass);
    EXPECT_EQ(desk.dialogs().shown.size(), told);
    EXPECT_EQ(QDir(namesExportFolder()).entryList(QDir::Files), files);
}

// Fixed header fields for every export test. The sheet and header assertions look for these exact
// strings.
shell::PrintHeader profile() {
    shell::PrintHeader p;
    p.administration = "إدارة تعليم الرياض";
    p.school = "مدرسة النور الابتدائية";
    p.year = "1447";
    p.semester = "الفصل الدراسي الأول";
    return p;
}

// A user's folders inside the test: HOME, with or without a desktop.
struct UserFolders {
    // Points HOME at the temporary directory and XDG_CONFIG_HOME inside it, held in EnvScope
    // members for the object's lifetime. When desktop is false, no Desktop folder exists.
    explicit UserFolders(bool desktop)
        : home("HOME", dir.path().toUtf8()),
          config("XDG_CONFIG_HOME", dir.filePath("config").toUtf8()) {
        if (desktop)
            QDir(dir.path()).mkpath("Desktop");
    }
    QString desktop() const { return dir.filePath("Desktop"); }
    // Declared before home and config because members are built in declaration order, and their
    // initializers read this directory's path.
    QTemporaryDir dir;
    test::EnvScope home;
    test::EnvScope config;
};

// Records the documents the program opens, instead of opening them.
struct OpenedDocuments {
    // Installs an opener that records each path and returns succeed. When succeed is false, the
    // program sees every document as not opened.
    explicit OpenedDocuments(bool succeed = true) {
        previous = platform::setDocumentOpener([this, succeed](const QString& path) {
            paths << path;
            return succeed;
        });
    }
    // Deletes every recorded document and puts back the opener that was in place before, so
    // neither files nor the opener carry into the next test.
    ~OpenedDocuments() {
        for (const QString& p : paths)
            QFile::remove(p);
        platform::setDocumentOpener(previous);
    }
    QStringList paths;
    std::function<bool(const QString&)> previous;
};

} // namespace

// Sheet labels drop the dash and any stage word after the grade, and keep a space only where a
// stage word stood. File stems turn a slash into an underscore. cellPosition reads the letters in
// base 26, so AA is 26 + 1 = 27, and a ref without letters gives (0, 0).
TEST(NamesExport, ClassLabelLosesStageWordsAndDashes) {
    EXPECT_EQ(excelClassLabel("أول-2"), "أول2");
    EXPECT_EQ(excelClassLabel("أول المتوسطة-3"), "أول 3");
    EXPECT_EQ(excelClassLabel("ثاني المتوسط-1"), "ثاني 1");
    EXPECT_EQ(excelClassLabel("ثالث الثانوية-2"), "ثالث 2");
    EXPECT_EQ(exportFileStem("أول/ب-1"), "أول_ب-1");
    EXPECT_EQ(cellPosition("AA4"), std::make_pair(27, 4));
    EXPECT_EQ(cellPosition("C12"), std::make_pair(3, 12));
    EXPECT_EQ(cellPosition("12"), std::make_pair(0, 0));
}

// Checks where the profile and class label land and that names follow the template's format. It
// then checks a 30-student class and a re-export after students are removed.
TEST(NamesExport, WorkbookHoldsProfileClassAndNamesInNumberOrderWithTheTemplatesFormat) {
    TestHome home;
    test::seedSchool(home);
    // Numbers run 01 to 30 while the names count down: number 01 gets the name ending in 30. The
    // sheet's order therefore shows that sorting is by number, not by name.
    for (int i = 1; i <= 30; ++i)
        test::addPupil(home, {"ثالث", "1", QString("%1").arg(i, 2, 10, QChar('0')),
                              QString("طالب %1").arg(31 - i), "", QString::number(1000 + i)});
    QTemporaryDir out;
    // The file is named after the class label as given, with its dash kept, while D7 holds the
    // dashless label.
    const QString path = exportNamesToExcel(profile(), "أول-1", classOf("أول", "1"), out.path());
    EXPECT_EQ(QFileInfo(path).fileName(), "أول-1.xlsx");
    const pugi::xml_document tmpl = xmlPart(excelTemplatePath(), "xl/worksheets/sheet1.xml");
    const pugi::xml_document sheet = xmlPart(path, "xl/worksheets/sheet1.xml");
    EXPECT_EQ(cellOf(sheet, "C4").text, "إدارة تعليم الرياض");
    EXPECT_EQ(cellOf(sheet, "AA2").text, "مدرسة النور الابتدائية");
    EXPECT_EQ(cellOf(sheet, "AA3").text, "1447");
    EXPECT_EQ(cellOf(sheet, "AA4").text, "الفصل الدراسي الأول");
    EXPECT_EQ(cellOf(sheet, "D7").text, "أول1");
    // The seeded class has three students, so C15 is empty. Their order follows their numbers 01,
    // 02 and 10, as the Word test's rows show.
    EXPECT_EQ(namesIn(sheet, 12, 15), QStringList({"يوسف خالد", "بدر سالم", "أحمد علي", ""}));
    // Formats, formulas and the right-to-left view stay as the template has them.
    for (const char* ref : {"C4", "AA2", "D7", "C12", "C14"})
        EXPECT_EQ(cellOf(sheet, ref).style, cellOf(tmpl, ref).style) << ref;
    // Guards against both styles being empty, which would make the comparisons above pass
    // trivially.
    EXPECT_FALSE(cellOf(sheet, "C12").style.isEmpty());
    EXPECT_EQ(cellOf(sheet, "N12").formula, cellOf(tmpl, "N12").formula);
    // Same guard for the formula: an empty template formula would make the previous check
    // meaningless.
    EXPECT_FALSE(cellOf(sheet, "N12").formula.isEmpty());
    // The export does not write C1, so it keeps the template's text.
    EXPECT_EQ(cellOf(sheet, "C1").text, cellOf(tmpl, "C1").text);
    EXPECT_TRUE(sheet.child("worksheet")
                    .child("sheetViews")
                    .child("sheetView")
                    .attribute("rightToLeft")
                    .as_bool());
    const pugi::xml_document book = xmlPart(path, "xl/workbook.xml");
    // fullCalcOnLoad in workbook.xml asks the reading program to recompute the formulas when the
    // file is opened.
    EXPECT_TRUE(book.child("workbook").child("calcPr").attribute("fullCalcOnLoad").as_bool());

    // Thirty students fill C12 to C41; past the template's rows a name still
    // gets the column's cells in order. A second export replaces the file whole.
    const QString again = exportNamesToExcel(profile(), "ثالث-1", classOf("ثالث", "1"), out.path());
    const pugi::xml_document big = xmlPart(again, "xl/worksheets/sheet1.xml");
    // Number 01 carries the name ending in 30, so it is first in C12, and number 30 is last in C41
    // = 11 + 30.
    EXPECT_EQ(cellOf(big, "C12").text, "طالب 30");
    EXPECT_EQ(cellOf(big, "C41").text, "طالب 1");
    EXPECT_EQ(cellOf(big, "C42").text, "");
    EXPECT_EQ(cellOf(big, "D7").text, "ثالث1");

    // The same class again, now with one student: the old names are gone.
    home.exec("MyDatabase.db", "DELETE FROM T1 WHERE d6 = 'أول' AND d0 <> '01'");
    exportNamesToExcel(profile(), "أول-1", classOf("أول", "1"), out.path());
    const pugi::xml_document fewer = xmlPart(path, "xl/worksheets/sheet1.xml");
    EXPECT_EQ(namesIn(fewer, 12, 13), QStringList({"يوسف خالد", ""}));
    // There are still two files: the first grade's workbook was overwritten, not written
    // alongside, and the third grade's workbook remains.
    EXPECT_EQ(QDir(out.path()).entryList(QDir::Files).size(), 2);
}

// Each class size uses a fresh class number. Sizes below, at and above the template's 45 list rows
// check row copying, formula rewriting, sheet order, the dimension and the page setup.
TEST(NamesExport, EveryStudentGetsAWholeRowAndTextThatLooksLikeAFormulaStaysText) {
    TestHome home;
    test::finishProfile(home);
    const pugi::xml_document tmpl = xmlPart(excelTemplatePath(), "xl/worksheets/sheet1.xml");
    const pugi::xml_document tmplBook = xmlPart(excelTemplatePath(), "xl/workbook.xml");
    // Finds a row element by its r attribute. It returns a null node when the row is absent, so
    // reading its attributes gives empty strings.
    const auto rowOf = [](const pugi::xml_document& sheet, int r) {
        return sheet.child("worksheet")
            .child("sheetData")
            .find_child_by_attribute("row", "r", std::to_string(r).c_str());
    };
    // A small class keeps the template's empty rows; classes past its 45 rows
    // (a big class, the all-names group) get each student a row like the first.
    for (int n : {3, 45, 70, 400}) {
        SCOPED_TRACE(n);
        const QString cls = QString::number(n);
        for (int i = 1; i <= n; ++i)
            test::addPupil(home, {"أول", cls, QString("%1").arg(i, 3, 10, QChar('0')),
                                  i == 1 ? "=SUM(1,2)" : QString("ط%1").arg(i), "", "1"});
        QTemporaryDir out;
        const QString path =
            exportNamesToExcel(profile(), "أول-" + cls, classOf("أول", cls), out.path());
        const pugi::xml_document sheet = xmlPart(path, "xl/worksheets/sheet1.xml");
        EXPECT_EQ(cellOf(sheet, "C12").text, "=SUM(1,2)");
        EXPECT_TRUE(cellOf(sheet, "C12").formula.isEmpty());
        // Styled rows end at 11 + max(n, 45). For n = 3 that is row 56, the template's last row;
        // for n = 70 it is row 81.
        const int last = 11 + std::max(n, 45);
        EXPECT_EQ(cellOf(sheet, QString("C%1").arg(11 + n)).text, QString("ط%1").arg(n));
        EXPECT_EQ(cellOf(sheet, QString("C%1").arg(12 + n)).text, "");
        // Every list row, even beyond the template, must take row 12's styles. Its B and N
        // formulas must be row 12's with 12 replaced by its own row number.
        for (int r = 12; r <= last; ++r) {
            // Number, mark cells and total as the template's first row, the
            // formulas on the row's own cells.
            const QString row = QString::number(r);
            for (const char* column : {"B", "C", "D", "M", "N"})
                EXPECT_EQ(cellOf(sheet, column + row).style,
                          cellOf(tmpl, QString(column) + "12").style)
                    << column << r;
            for (const char* column : {"B", "N"})
                EXPECT_EQ(cellOf(sheet, column + row).formula,
                          cellOf(tmpl, QString(column) + "12").formula.replace("12", row))
                    << column << r;
            // Row height is copied from row 12 too, so appended rows print the same height as the
            // template's rows.
            EXPECT_STREQ(rowOf(sheet, r).attribute("ht").value(),
                         rowOf(tmpl, 12).attribute("ht").value());
        }
        // Rows and cells stay in sheet order, which readers require.
        int lastRow = 0;
        // Row numbers must rise strictly, and within each row the column numbers read through
        // cellPosition must rise as well.
        for (pugi::xml_node row : sheet.child("worksheet").child("sheetData").children("row")) {
            EXPECT_GT(row.attribute("r").as_int(), lastRow);
            lastRow = row.attribute("r").as_int();
            int lastColumn = 0;
            for (pugi::xml_node c : row.children("c")) {
                const int column = cellPosition(c.attribute("r").value()).first;
                EXPECT_GT(column, lastColumn) << c.attribute("r").value();
                lastColumn = column;
            }
        }
        // The last row element is the last list row, row 56 for the small class. The template
        // therefore has nothing below its list.
        EXPECT_EQ(lastRow, last);
        pugi::xml_node ws = sheet.child("worksheet");
        // The dimension spans columns B to AA and ends at the last list row.
        EXPECT_EQ(QString(ws.child("dimension").attribute("ref").value()),
                  QString("B1:AA%1").arg(last));
        // The page keeps the template's width and scale, the heading rows on
        // every page; only a longer list runs onto more pages.
        pugi::xml_node setup = ws.child("pageSetup");
        pugi::xml_node tmplSetup = tmpl.child("worksheet").child("pageSetup");
        for (const char* a : {"paperSize", "orientation", "fitToWidth", "scale"})
            EXPECT_STREQ(setup.attribute(a).value(), tmplSetup.attribute(a).value()) << a;
        // Past 45 names fitToHeight becomes 0, which leaves the page count free. Otherwise the
        // template's value stays, with 1 read as the default when the attribute is absent.
        EXPECT_EQ(setup.attribute("fitToHeight").as_int(1),
                  n > 45 ? 0 : tmplSetup.attribute("fitToHeight").as_int(1));
        const pugi::xml_document book = xmlPart(path, "xl/workbook.xml");
        // The first defined name is carried over unchanged. The next test shows it spans rows 1 to
        // 11.
        EXPECT_STREQ(book.child("workbook").child("definedNames").first_child().text().get(),
                     tmplBook.child("workbook").child("definedNames").first_child().text().get());
    }
}

// The template's shape may change: whatever names the list's extent follows it.
TEST(NamesExport, AListPastTheTemplatesRowsMovesWhatStandsBelowAndWhatNamesItsExtent) {
    // Rewrites the template in place with a shared-formula column O, a footer in row 57, a merge
    // in row 56, conditional formatting, data validation and a print area. It then exports 50
    // names, five more than the 45 template rows, so everything from row 57 down must shift by
    // five.
    TestHome home;
    test::finishProfile(home);
    for (int i = 1; i <= 50; ++i)
        test::addPupil(home, {"أول", "5", QString("%1").arg(i, 2, 10, QChar('0')),
                              QString("ط%1").arg(i), "", "1"});
    OoxmlPackage package = OoxmlPackage::read(excelTemplatePath());
    pugi::xml_document sheet, book;
    parseXml(sheet, package.part("xl/worksheets/sheet1.xml"), "sheet");
    parseXml(book, package.part("xl/workbook.xml"), "book");
    pugi::xml_node ws = sheet.child("worksheet");
    pugi::xml_node data = ws.child("sheetData");
    // O12 holds the master formula, whose ref covers O12:O56. O13 to O56 carry only si 0 and take
    // their formula from that master.
    for (int r = 12; r <= 56; ++r) { // a column of one shared formula
        pugi::xml_node f =
            data.find_child_by_attribute("row", "r", std::to_string(r).c_str()).append_child("c");
        f.append_attribute("r") = ("O" + std::to_string(r)).c_str();
        f = f.append_child("f");
        f.append_attribute("t") = "shared";
        f.append_attribute("si") = "0";
        if (r == 12) {
            f.append_attribute("ref") = "O12:O56";
            f.text() = "N12*2+$B$4";
        }
    }
    // The footer formula mixes a range ending at N56, a quoted string containing N56 and a
    // reference into another sheet. Only the range should move.
    const char* footer = "<row r=\"57\"><c r=\"C57\" t=\"inlineStr\"><is><t>المجموع</t></is></c>"
                         "<c r=\"N57\"><f>IF(LOG10(10)=1,SUM(N12:N56)&amp;\" N56\",'x'!N56)</f>"
                         "</c></row>";
    pugi::xml_document footerRow;
    footerRow.load_string(footer);
    data.append_copy(footerRow.first_child());
    ws.child("dimension").attribute("ref") = "B1:AA57";
    pugi::xml_node merges = ws.child("mergeCells");
    // The count is set to 2 by hand: the template's one merge plus the one added here.
    merges.append_child("mergeCell").append_attribute("ref") = "P56:Q56";
    merges.attribute("count") = 2;
    pugi::xml_document tail;
    tail.load_string("<conditionalFormatting sqref=\"D12:M56 N57\"><cfRule type=\"expression\" "
                     "priority=\"1\"><formula>D12&gt;$N$57</formula></cfRule>"
                     "</conditionalFormatting><dataValidations count=\"1\"><dataValidation "
                     "type=\"whole\" sqref=\"D12:M56\"><formula1>0</formula1><formula2>10"
                     "</formula2></dataValidation></dataValidations>");
    // Inserted before pageMargins to keep the element order that worksheet readers expect.
    for (pugi::xml_node n : tail.children())
        ws.insert_copy_before(n, ws.child("pageMargins"));
    pugi::xml_node names = book.child("workbook").child("definedNames");
    pugi::xml_node area = names.append_child("definedName");
    area.append_attribute("name") = "_xlnm.Print_Area";
    area.append_attribute("localSheetId") = 0;
    // The print area ends at the footer row, 57.
    area.text() = "'التقويم'!$A$1:$N$57";
    package.setPart("xl/worksheets/sheet1.xml", xmlBytes(sheet));
    package.setPart("xl/workbook.xml", xmlBytes(book));
    writeFileAtomically(excelTemplatePath(), package.toBytes());

    QTemporaryDir out;
    const QString path = exportNamesToExcel(profile(), "أول-5", classOf("أول", "5"), out.path());
    const pugi::xml_document done = xmlPart(path, "xl/worksheets/sheet1.xml");
    // Fifty names starting at C12 end at C61 = 11 + 50.
    EXPECT_EQ(cellOf(done, "C61").text, "ط50");
    // A new list row gets the total formula written out with its own row number.
    EXPECT_EQ(cellOf(done, "N61").formula, "IF(C61=\"\",\"\",SUM(D61:M61))");
    EXPECT_EQ(cellOf(done, "O56").formula, ""); // still shared with O12
    // Rows past the shared ref's end at O56 get the master formula written out with their own row,
    // in both the moved-down rows and the new ones.
    EXPECT_EQ(cellOf(done, "O57").formula, "N57*2+$B$4");
    EXPECT_EQ(cellOf(done, "O61").formula, "N61*2+$B$4");
    EXPECT_EQ(cellOf(done, "C62").text, "المجموع");
    // Only SUM's range grows, to N61. The quoted N56 and the other sheet's N56 stay as they were.
    EXPECT_EQ(cellOf(done, "N62").formula, "IF(LOG10(10)=1,SUM(N12:N61)&\" N56\",'x'!N56)");
    // Row 57, which held the footer, now holds the 46th name.
    EXPECT_EQ(cellOf(done, "C57").text, "ط46");
    pugi::xml_node dws = done.child("worksheet");
    // Ranges that reach row 56 stretch by five rows, and the footer reference N57 becomes N62,
    // both in sqref and inside the rule's formula.
    EXPECT_STREQ(dws.child("conditionalFormatting").attribute("sqref").value(), "D12:M61 N62");
    EXPECT_STREQ(dws.child("conditionalFormatting").child("cfRule").child("formula").text().get(),
                 "D12>$N$62");
    EXPECT_STREQ(dws.child("dataValidations").child("dataValidation").attribute("sqref").value(),
                 "D12:M61");
    QStringList merged;
    for (pugi::xml_node m : dws.child("mergeCells").children("mergeCell"))
        merged << m.attribute("ref").value();
    // The row-56 merge is repeated on each new row, 57 to 61. That makes the template's two merges
    // plus five, seven in all.
    EXPECT_EQ(merged, QStringList({"C1:N1", "P56:Q56", "P57:Q57", "P58:Q58", "P59:Q59", "P60:Q60",
                                   "P61:Q61"}));
    EXPECT_EQ(dws.child("mergeCells").attribute("count").as_int(), 7);
    EXPECT_STREQ(dws.child("dimension").attribute("ref").value(), "B1:AA62");
    const pugi::xml_document doneBook = xmlPart(path, "xl/workbook.xml");
    QStringList defined;
    for (pugi::xml_node n : doneBook.child("workbook").child("definedNames").children())
        defined << n.text().get();
    // The print area's last row follows the footer from row 57 to row 62.
    EXPECT_EQ(defined, QStringList({"'التقويم'!$1:$11", "'التقويم'!$A$1:$N$62"}));
}

// The earlier workbook sits at the export path in place of a user's own file. A failing export
// must leave its bytes and the folder's file list unchanged.
TEST(NamesExport, AMissingOrBrokenTemplateWritesNothingAndKeepsAnEarlierFile) {
    TestHome home;
    test::seedSchool(home);
    QTemporaryDir out;
    const QString earlier = QDir(out.path()).filePath("أول-1.xlsx");
    {
        QFile f(earlier);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("the user's own work");
    }
    QFile::remove(excelTemplatePath());
    try {
        exportNamesToExcel(profile(), "أول-1", classOf("أول", "1"), out.path());
        FAIL() << "no error";
    } catch (const ExportError& e) {
        // The missing-template message starts with the fixed Arabic prefix and names the template
        // file.
        EXPECT_TRUE(e.message.startsWith("لم يتم العثور على القالب:")) << e.message.toStdString();
        EXPECT_TRUE(e.message.contains("Evaluation.xlsx"));
    }
    // A file that starts like a zip but is not one must also fail as an ExportError, not as any
    // other exception.
    QFile broken(excelTemplatePath());
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("PK not really a zip");
    broken.close();
    EXPECT_THROW(exportNamesToExcel(profile(), "أول-1", classOf("أول", "1"), out.path()),
                 ExportError);
    QFile f(earlier);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), "the user's own work");
    EXPECT_EQ(QDir(out.path()).entryList(QDir::Files), QStringList({"أول-1.xlsx"}));

    QFile::remove(wordTemplatePath());
    // The Word builder also throws ExportError when its template is gone, even with empty inputs.
    EXPECT_THROW(buildCustomListDocx(wordTemplatePath(), {}, {}), ExportError);
}

// Builds the portrait document for the three-student class. It checks the header table, the body
// table, cell shading, the page size and the column widths.
TEST(NamesExport, DocumentHasTheSchoolHeaderAndOneShadedRowPerStudent) {
    TestHome home;
    test::seedSchool(home);
    QTemporaryDir out;
    const QString path =
        exportNamesToWord(profile(), "أول-1", classOf("أول", "1"), false, out.path());
    EXPECT_TRUE(path.endsWith(".docx"));

    const pugi::xml_document header = xmlPart(path, "word/header1.xml");
    pugi::xml_node htbl = header.child("w:hdr").child("w:tbl");
    ASSERT_TRUE(htbl);
    const std::vector<QStringList> hrows = tableRows(htbl);
    ASSERT_EQ(hrows.size(), 4u);
    // The header has four rows of three cells. The third column holds semester and year joined by
    // "- ", then the class label as given, then the list title.
    EXPECT_EQ(hrows[0], QStringList({"المملكة العربية السعودية", "بسم الله الرحمن الرحيم",
                                     "الفصل الدراسي الأول- 1447"}));
    EXPECT_EQ(hrows[1], QStringList({"وزارة التعليم", "", "أول-1"}));
    EXPECT_EQ(hrows[2], QStringList({"إدارة تعليم الرياض", "", "كشف مخصص"}));
    EXPECT_EQ(hrows[3], QStringList({"مدرسة النور الابتدائية", "", ""}));
    // The header table has no inside vertical border, and bidiVisual lays it out right to left.
    EXPECT_STREQ(
        htbl.child("w:tblPr").child("w:tblBorders").child("w:insideV").attribute("w:val").value(),
        "none");
    EXPECT_TRUE(htbl.child("w:tblPr").child("w:bidiVisual"));

    const pugi::xml_document doc = xmlPart(path, "word/document.xml");
    pugi::xml_node body = doc.child("w:document").child("w:body");
    pugi::xml_node tbl = body.child("w:tbl");
    ASSERT_TRUE(tbl);
    const std::vector<QStringList> rows = tableRows(tbl);
    ASSERT_EQ(rows.size(), 4u); // the heading and three students, no empty row
    EXPECT_EQ(rows[0], QStringList({"م", "السجل المدني", "الاسم", "ملحوظات"}));
    // The student number keeps its leading zero, and the notes column is left empty.
    EXPECT_EQ(rows[1], QStringList({"01", "1100000001", "يوسف خالد", ""}));
    EXPECT_EQ(rows[2], QStringList({"02", "1100000002", "بدر سالم", ""}));
    EXPECT_EQ(rows[3], QStringList({"10", "1100000010", "أحمد علي", ""}));
    // The heading row and the number column grey, the rest of a student's row white.
    pugi::xml_node tr = tbl.child("w:tr");
    for (int c = 0; c < 4; ++c)
        EXPECT_EQ(fillOf(tr, c), "D9D9D9") << c;
    tr = tr.next_sibling("w:tr");
    EXPECT_EQ(fillOf(tr, 0), "D9D9D9");
    for (int c = 1; c < 4; ++c)
        EXPECT_EQ(fillOf(tr, c), "FFFFFF") << c;
    // Portrait: the template's page; of the designed 1, 2.5, 7 and 9 cm the
    // notes give the civil-registry column room for ten digits.
    pugi::xml_node sect = body.child("w:sectPr");
    // 11906 twips is the A4 width. With no orient attribute the page is portrait.
    EXPECT_STREQ(sect.child("w:pgSz").attribute("w:w").value(), "11906");
    EXPECT_FALSE(sect.child("w:pgSz").attribute("w:orient"));
    // The header distance is 1.25 cm, converted with cmToTwips.
    EXPECT_EQ(sect.child("w:pgMar").attribute("w:header").as_int(), cmToTwips(1.25));
    // Without titlePg, the first page uses the default header as well.
    EXPECT_FALSE(sect.child("w:titlePg"));
    std::vector<int> widths;
    for (pugi::xml_node g : tbl.child("w:tblGrid").children("w:gridCol"))
        widths.push_back(g.attribute("w:w").as_int());
    ASSERT_EQ(widths.size(), 4u);
    // 567, 1417, 3969 and 5102 are the designed 1, 2.5, 7 and 9 cm widths in twips. The
    // civil-registry column grows past its design, the name column keeps at least its own and
    // notes shrink, with the total unchanged.
    EXPECT_EQ(widths[0], 567);
    EXPECT_GT(widths[1], 1417);
    EXPECT_GE(widths[2], 3969);
    EXPECT_LT(widths[3], 5102);
    EXPECT_EQ(widths[0] + widths[1] + widths[2] + widths[3], 567 + 1417 + 3969 + 5102);
    // The page header is in the section's default header.
    EXPECT_STREQ(sect.child("w:headerReference").attribute("w:type").value(), "default");
}

// The chosen class yields no students, so the landscape table gets one empty row after the
// heading.
TEST(NamesExport, LandscapeListAndAnEmptyClass) {
    TestHome home;
    test::seedSchool(home);
    QTemporaryDir out;
    const QString path =
        exportNamesToWord(profile(), "ثاني-9", classOf("ثاني", "9"), true, out.path());
    const pugi::xml_document doc = xmlPart(path, "word/document.xml");
    pugi::xml_node body = doc.child("w:document").child("w:body");
    pugi::xml_node size = body.child("w:sectPr").child("w:pgSz");
    // Landscape swaps A4's sides and sets orient. The extra width goes to the notes column,
    // designed at 18 cm here.
    EXPECT_STREQ(size.attribute("w:w").value(), "16838");
    EXPECT_STREQ(size.attribute("w:h").value(), "11906");
    EXPECT_STREQ(size.attribute("w:orient").value(), "landscape");
    pugi::xml_node tbl = body.child("w:tbl");
    int total = 0;
    for (pugi::xml_node g : tbl.child("w:tblGrid").children("w:gridCol"))
        total += g.attribute("w:w").as_int();
    EXPECT_EQ(total, cmToTwips(1) + cmToTwips(2.5) + cmToTwips(7) + cmToTwips(18));
    EXPECT_GT(tbl.child("w:tblGrid").last_child().attribute("w:w").as_int(), cmToTwips(15));
    const std::vector<QStringList> rows = tableRows(tbl);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1], QStringList({"", "", "", ""}));
    // The empty row's name cell is grey, whereas in a student row every cell after the number is
    // white.
    EXPECT_EQ(fillOf(tbl.last_child(), 2), "D9D9D9");
    // The body ends with a paragraph after the table, then the page settings.
    EXPECT_STREQ(body.last_child().name(), "w:sectPr");
    EXPECT_STREQ(body.last_child().previous_sibling().name(), "w:p");
}

// Item 16 exports the picked class's workbook to the desktop and shows one message with the shown
// file name. It makes no preview or print job, and the menu remembers item 16.
TEST(NamesExportMenu, ItemSixteenSavesTheCurrentClassOnTheDesktopOnce) {
    TestHome home;
    test::seedSchool(home);
    UserFolders user(true);
    PrintDesk desk(home);
    desk.pick("أول-2");
    // Queues the answer that the next shown dialog receives.
    desk.dialogs().answer(kOk);
    desk.click(16);
    ASSERT_EQ(desk.dialogs().shown.size(), 1u);
    EXPECT_EQ(desk.dialogs().shown[0].text,
              kExcelExported + "\r" + platform::shownPath("أول-2.xlsx"));
    expectTypedOrder(desk.dialogs().shown[0].text.section('\r', 1), "أول-2.xlsx");
    EXPECT_EQ(desk.dialogs().shown[0].mode, 1);
    EXPECT_EQ(desk.dialogs().shown[0].style, 0);
    const QString file = QDir(user.desktop()).filePath("أول-2.xlsx");
    ASSERT_TRUE(QFileInfo::exists(file));
    const pugi::xml_document sheet = xmlPart(file, "xl/worksheets/sheet1.xml");
    EXPECT_EQ(namesIn(sheet, 12, 14), QStringList({"زياد فهد", "سامي محمد", ""}));
    EXPECT_EQ(cellOf(sheet, "AA3").text, "1447");
    EXPECT_EQ(cellOf(sheet, "C4").text, "إدارة تعليم الرياض");
    EXPECT_TRUE(desk.previews().empty());
    EXPECT_TRUE(desk.jobs().isEmpty());
    EXPECT_EQ(desk.menu->chosenItem(), 16);
    expectLaterLoadExportsNothing(desk);

    // The next print loads the class again and exports nothing.
    QFile::remove(file);
    // Item 2 is an ordinary print: it previews and must not write the workbook again.
    desk.click(2);
    EXPECT_EQ(desk.previews().size(), 1u);
    EXPECT_FALSE(QFileInfo::exists(file));
    EXPECT_EQ(desk.dialogs().shown.size(), 1u);

    // Exported again: the question names the file as it was typed.
    desk.dialogs().answer("لا");
    // A different queued answer does not change the message, which still names the file as typed.
    desk.click(16);
    ASSERT_EQ(desk.dialogs().shown.size(), 2u);
    expectTypedOrder(desk.dialogs().shown[1].text, "أول-2.xlsx");
}

// With no Desktop folder, the workbook goes straight into HOME, and the message shows that full
// path without any mention of the desktop.
TEST(NamesExportMenu, WithoutADesktopTheWorkbookGoesHomeAndTheMessageSaysWhere) {
    TestHome home;
    test::seedSchool(home);
    UserFolders user(false);
    PrintDesk desk(home);
    desk.pick("ثاني-1");
    desk.dialogs().answer(kOk);
    desk.click(16);
    const QString file = user.dir.filePath("ثاني-1.xlsx");
    EXPECT_TRUE(QFileInfo::exists(file));
    ASSERT_EQ(desk.dialogs().shown.size(), 1u);
    EXPECT_TRUE(desk.dialogs().shown[0].text.endsWith(platform::shownPath(file)));
    expectTypedOrder(desk.dialogs().shown[0].text.section('\r', 1), file);
    EXPECT_FALSE(desk.dialogs().shown[0].text.contains("سطح المكتب"));
}

// With the whole-school or whole-grade box ticked, exports still cover only the picked class and
// add a fixed note. The picker keeps that class.
TEST(NamesExportMenu, WithAScopeBoxTickedTheExportIsTheChosenClassAlone) {
    const QString note =
        "صُدّر الفصل المختار وحده: خيارا \"جميع الصف\" و\"جميع المدرسة\" للطباعة فقط.";
    TestHome home;
    test::seedSchool(home);
    UserFolders user(true);
    OpenedDocuments opened;
    PrintDesk desk(home);
    desk.pick("ثاني-1");
    test::wholeSchoolCheckOf(desk.form)->click();
    desk.dialogs().answer(kOk);
    desk.click(16);
    EXPECT_EQ(QDir(user.desktop()).entryList(QDir::Files), QStringList({"ثاني-1.xlsx"}));
    ASSERT_EQ(desk.dialogs().shown.size(), 1u);
    EXPECT_EQ(desk.dialogs().shown[0].text,
              kExcelExported + "\r" + platform::shownPath("ثاني-1.xlsx") + "\r" + note);
    EXPECT_TRUE(desk.jobs().isEmpty());
    EXPECT_TRUE(desk.previews().empty());
    EXPECT_EQ(test::classPickerOf(desk.form)->currentText(), "ثاني-1");
    expectLaterLoadExportsNothing(desk);

    // The grade box: the chosen class again, as a document, with the note alone.
    test::wholeSchoolCheckOf(desk.form)->click();
    desk.pick("أول-2");
    test::wholeGradeCheckOf(desk.form)->click();
    desk.dialogs().answer(kOk);
    // Item 17 opens its document rather than reporting it, so the only new dialog is the note. The
    // .docx still lands on the desktop beside the workbook.
    desk.click(17);
    ASSERT_EQ(opened.paths.size(), 1);
    const pugi::xml_document doc = xmlPart(opened.paths[0], "word/document.xml");
    const std::vector<QStringList> rows =
        tableRows(doc.child("w:document").child("w:body").child("w:tbl"));
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[1][2], "زياد فهد");
    EXPECT_EQ(rows[2][2], "سامي محمد");
    ASSERT_EQ(desk.dialogs().shown.size(), 2u);
    EXPECT_EQ(desk.dialogs().shown[1].text, note);
    EXPECT_EQ(test::classPickerOf(desk.form)->currentText(), "أول-2");
    EXPECT_TRUE(desk.jobs().isEmpty());
    EXPECT_EQ(QDir(user.desktop()).entryList(QDir::Files),
              QStringList({"أول-2.docx", "ثاني-1.xlsx"}));
}

// The form is disabled while the opener runs and enabled again afterwards. Successful opens show
// no dialog and no preview.
TEST(NamesExportMenu, ItemsSeventeenAndEighteenOpenAPortraitAndALandscapeDocument) {
    TestHome home;
    test::seedSchool(home);
    OpenedDocuments opened;
    PrintDesk desk(home);
    desk.pick("أول-1");
    bool enabledWhileOpening = true;
    // Replaces the opener that OpenedDocuments installed but still appends to its paths. Its
    // destructor then deletes both documents and restores the opener from before it.
    platform::setDocumentOpener([&](const QString& path) {
        opened.paths << path;
        enabledWhileOpening = desk.form.isEnabled();
        return true;
    });
    desk.click(17);
    desk.click(18);
    ASSERT_EQ(opened.paths.size(), 2);
    EXPECT_FALSE(enabledWhileOpening);
    EXPECT_TRUE(desk.form.isEnabled());
    EXPECT_TRUE(desk.dialogs().shown.empty());
    EXPECT_TRUE(desk.previews().empty());
    const pugi::xml_document portrait = xmlPart(opened.paths[0], "word/document.xml");
    const pugi::xml_document landscape = xmlPart(opened.paths[1], "word/document.xml");
    auto orient = [](const pugi::xml_document& d) {
        return QString(d.child("w:document")
                           .child("w:body")
                           .child("w:sectPr")
                           .child("w:pgSz")
                           .attribute("w:orient")
                           .value());
    };
    EXPECT_EQ(orient(portrait), "");
    EXPECT_EQ(orient(landscape), "landscape");
    EXPECT_EQ(tableRows(portrait.child("w:document").child("w:body").child("w:tbl"))[1][2],
              "يوسف خالد");
    expectLaterLoadExportsNothing(desk);
    // The menu remembers the last item clicked, 18.
    EXPECT_EQ(desk.menu->chosenItem(), 18);
}

// With the template removed, item 16 shows a message starting with kExcelFailed that names the
// template, and it puts nothing on the desktop.
TEST(NamesExportMenu, AFailedExportIsToldInArabicAndDoesNotStayArmed) {
    TestHome home;
    test::seedSchool(home);
    UserFolders user(true);
    // The opener reports failure for every document.
    OpenedDocuments opened(false);
    PrintDesk desk(home);
    desk.pick("أول-1");
    QFile::remove(excelTemplatePath());
    desk.dialogs().answer(kOk);
    desk.click(16);
    ASSERT_EQ(desk.dialogs().shown.size(), 1u);
    EXPECT_TRUE(desk.dialogs().shown[0].text.startsWith(kExcelFailed + "\r"));
    EXPECT_TRUE(desk.dialogs().shown[0].text.contains("Evaluation.xlsx"));
    EXPECT_EQ(desk.dialogs().shown[0].style, 1);
    EXPECT_TRUE(QDir(user.desktop()).entryList(QDir::Files).isEmpty());
    expectLaterLoadExportsNothing(desk);

    // A document nothing could open is still there, and the user is told where.
    desk.dialogs().answer(kOk);
    // A Word export whose document cannot be opened keeps the file and reports its path after
    // kWordNotOpened. The form is enabled again.
    desk.click(17);
    ASSERT_EQ(opened.paths.size(), 1);
    EXPECT_TRUE(QFileInfo::exists(opened.paths[0]));
    ASSERT_EQ(desk.dialogs().shown.size(), 2u);
    EXPECT_EQ(desk.dialogs().shown[1].text,
              kWordNotOpened + "\r" + platform::shownPath(opened.paths[0]));
    EXPECT_TRUE(desk.form.isEnabled());

    // A class that cannot be loaded drops the request: the next load exports nothing.
    QFile::remove(wordTemplatePath());
    const QString db = home.database("MyDatabase.db");
    QFile::rename(db, db + ".away");
    desk.dialogs().answer(kOk);
    desk.click(17);
    EXPECT_EQ(desk.dialogs().shown.size(), 3u);
    EXPECT_FALSE(desk.dialogs().shown[2].text.startsWith(kWordFailed));
    expectLaterLoadExportsNothing(desk);
    QFile::rename(db + ".away", db);
    desk.click(2);
    EXPECT_EQ(desk.dialogs().shown.size(), 3u);
    EXPECT_EQ(opened.paths.size(), 1);
}

// An unset picker makes item 16's run refused with kBadClassNames. The export must not fire later
// when item 2 prints a chosen class.
TEST(NamesExportMenu, ARefusedRunLeavesNoExportArmedForTheNextPrint) {
    TestHome home;
    test::seedSchool(home);
    UserFolders user(true);
    PrintDesk desk(home);
    test::classPickerOf(desk.form)->setCurrentIndex(-1); // no class chosen: the run is refused
    desk.dialogs().answer(kOk);
    desk.click(16);
    ASSERT_EQ(desk.dialogs().shown.size(), 1u);
    EXPECT_EQ(desk.dialogs().shown[0].text, kBadClassNames);
    expectLaterLoadExportsNothing(desk);
    desk.pick("أول-1");
    desk.click(2);
    EXPECT_EQ(desk.previews().size(), 1u);
    EXPECT_EQ(desk.dialogs().shown.size(), 1u);
    EXPECT_TRUE(QDir(user.desktop()).entryList(QDir::Files).isEmpty());
}

// A class whose name holds ":" is exported alone, with either scope box.
TEST(NamesExportMenu, AClassWithSeparatorsInItsNameIsExportedAlone) {
    TestHome home;
    test::seedOddNamesSchool(home);
    test::finishProfile(home);
    UserFolders user(true);
    PrintDesk desk(home);
    desk.pick("أول-1:ب");
    // Each round ticks one scope box, clicks item 16 and unticks the box again. The desktop then
    // holds only the class's workbook, with quotes and percent signs in names written as they are,
    // and the file is removed before the next round.
    for (QCheckBox* box :
         {test::wholeGradeCheckOf(desk.form), test::wholeSchoolCheckOf(desk.form)}) {
        box->click();
        desk.dialogs().answer(kOk);
        desk.click(16);
        box->click();
        const QStringList files = QDir(user.desktop()).entryList(QDir::Files);
        ASSERT_EQ(files, QStringList({"أول-1:ب.xlsx"}));
        const pugi::xml_document sheet =
            xmlPart(QDir(user.desktop()).filePath(files[0]), "xl/worksheets/sheet1.xml");
        EXPECT_EQ(namesIn(sheet, 12, 14), QStringList({"فهد \"الصغير\"", "ماجد %1 %", ""}));
        EXPECT_TRUE(desk.jobs().isEmpty());
        EXPECT_TRUE(desk.previews().empty());
        EXPECT_EQ(test::classPickerOf(desk.form)->currentText(), "أول-1:ب");
        QFile::remove(QDir(user.desktop()).filePath(files[0]));
    }
    // One message per export, so two in all.
    EXPECT_EQ(desk.dialogs().shown.size(), 2u);
}
