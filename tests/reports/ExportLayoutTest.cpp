// The names exports as an office suite lays them out: widths, margins and
// page sizes read back from the written files, texts measured with the
// installed fonts the files name.
#include "reports/DocxCustomList.h"
#include "reports/NamesExport.h"
#include "reports/OoxmlPackage.h"
#include "reports/OoxmlParts.h"
#include "reports/ReportsTestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QFontMetricsF>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <cmath>
#include <gtest/gtest.h>
#include <iostream>
#include <map>
#include <pugixml.hpp>

using namespace sijill;
using namespace sijill::reports;
using sijill::test::TestHome;
using sijill::test::xmlPart;

namespace {

// Width and line height in points of a text set in `family` at `points`.
struct Measure {
    Measure(const QString& family, double points, bool bold = false) : size(points) {
        font.setFamily(family);
        font.setPixelSize(static_cast<int>(std::lround(points * 10)));
        font.setBold(bold);
        font.setHintingPreference(QFont::PreferNoHinting);
    }
    double width(const QString& text) const {
        return QFontMetricsF(font).horizontalAdvance(text) / 10;
    }
    double lineHeight() const { return QFontMetricsF(font).height() / 10; }
    QFont font;
    double size;
};

// A long name of four parts and a class of `n` students with ten-digit numbers.
shell::PrintHeader customListHeader() {
    return {.administration = "إدارة تعليم الرياض",
            .school = "مدرسة النور الابتدائية",
            .year = "1447",
            .semester = "الفصل الدراسي الأول"};
}

CustomList customList(int n, bool landscape) {
    CustomList list{"أول-1", landscape, {}};
    for (int i = 1; i <= n; ++i)
        list.rows.push_back({QString("%1").arg(i, 2, 10, QChar('0')),
                             QString::number(1099999900 + i),
                             i == 3 ? QString("عبدالرحمن عبدالعزيز عبدالمحسن آل عبدالكريم القحطاني")
                                    : QString("محمد عبدالله سعد الغامدي")});
    return list;
}

int intAttr(pugi::xml_node n, const char* name) {
    return n.attribute(name).as_int();
}

struct WordPage {
    int width, height, top, bottom, header;
};

// The page, the header's height and the list's rows of a written document;
// fails the test where a text of the list would not fit its cell.
void checkDocument(const QString& path, int students, bool landscape) {
    SCOPED_TRACE(QString("%1 students, %2")
                     .arg(students)
                     .arg(landscape ? "landscape" : "portrait")
                     .toStdString());
    const pugi::xml_document doc = xmlPart(path, "word/document.xml");
    const pugi::xml_document styles = xmlPart(path, "word/styles.xml");
    const pugi::xml_document header = xmlPart(path, "word/header1.xml");
    pugi::xml_node body = doc.child("w:document").child("w:body");
    pugi::xml_node sect = body.child("w:sectPr");
    const WordPage page{intAttr(sect.child("w:pgSz"), "w:w"), intAttr(sect.child("w:pgSz"), "w:h"),
                        intAttr(sect.child("w:pgMar"), "w:top"),
                        intAttr(sect.child("w:pgMar"), "w:bottom"),
                        intAttr(sect.child("w:pgMar"), "w:header")};
    // Cell margins of the table style the list uses (the grid style is based on it).
    int cellMargins = 0;
    for (pugi::xml_node st : styles.child("w:styles").children("w:style"))
        if (std::string(st.attribute("w:styleId").value()) == "TableNormal") {
            pugi::xml_node mar = st.child("w:tblPr").child("w:tblCellMar");
            cellMargins =
                intAttr(mar.child("w:left"), "w:w") + intAttr(mar.child("w:right"), "w:w");
        }
    ASSERT_GT(cellMargins, 0);

    pugi::xml_node tbl = body.child("w:tbl");
    std::vector<int> widths;
    for (pugi::xml_node g : tbl.child("w:tblGrid").children("w:gridCol"))
        widths.push_back(intAttr(g, "w:w"));
    ASSERT_EQ(widths.size(), 4u);
    // The designed total is kept; the notes gave their width to the texts.
    EXPECT_EQ(widths[0] + widths[1] + widths[2] + widths[3],
              cmToTwips(1) + cmToTwips(2.5) + cmToTwips(7) + cmToTwips(landscape ? 18 : 9));
    EXPECT_EQ(widths[0], cmToTwips(1));
    EXPECT_LE(widths[0] + widths[1] + widths[2] + widths[3], page.width);

    // Every civil-registry number and name on one line at the font used.
    int rows = 0;
    double rowHeight = 0;
    for (pugi::xml_node tr : tbl.children("w:tr")) {
        ++rows;
        int column = 0;
        for (pugi::xml_node tc : tr.children("w:tc")) {
            pugi::xml_node p = tc.child("w:p");
            pugi::xml_node rpr = p.child("w:pPr").child("w:rPr");
            const Measure m(QString::fromUtf8(rpr.child("w:rFonts").attribute("w:cs").value()),
                            intAttr(rpr.child("w:sz"), "w:val") / 2.0);
            const double lineRule = intAttr(p.child("w:pPr").child("w:spacing"), "w:line") / 240.0;
            rowHeight = std::max(rowHeight, m.lineHeight() * (lineRule > 0 ? lineRule : 1) * 20);
            QString text;
            for (pugi::xpath_node t : tc.select_nodes(".//w:t"))
                text += QString::fromUtf8(t.node().text().get());
            EXPECT_LE(m.width(text) * 20 + cellMargins, widths[column])
                << "column " << column << ": " << text.toStdString();
            ++column;
        }
    }
    EXPECT_EQ(rows, students + 1);

    // The page header fits above the body: its rows and the paragraph after them.
    double headerHeight = 0;
    pugi::xml_node hdr = header.child("w:hdr");
    for (pugi::xpath_node p : hdr.select_nodes(".//w:p")) {
        if (p.node().parent().name() != std::string("w:tc") &&
            p.node().parent().name() != std::string("w:hdr"))
            continue;
        pugi::xml_node rpr = p.node().child("w:pPr").child("w:rPr");
        const Measure m(QString::fromUtf8(rpr.child("w:rFonts").attribute("w:cs").value()),
                        intAttr(rpr.child("w:sz"), "w:val") / 2.0);
        // Cells of one row stand side by side: count each row once.
        if (p.node().parent().name() == std::string("w:tc") &&
            p.node().parent().previous_sibling("w:tc"))
            continue;
        headerHeight += m.lineHeight() * 20;
    }
    EXPECT_GT(headerHeight, 0);
    EXPECT_LE(page.header + headerHeight, page.top) << "the header runs into the list";

    // No page holds nothing but the header: after the last row, the paragraph
    // that closes the body still fits on the last page.
    const double room = page.height - page.top - page.bottom;
    const int perPage = static_cast<int>(room / rowHeight);
    ASSERT_GT(perPage, 1);
    const int pages = (rows + perPage - 1) / perPage;
    const double usedOnLast = (rows - (pages - 1) * perPage) * rowHeight;
    pugi::xml_node closing = sect.previous_sibling("w:p");
    ASSERT_TRUE(closing);
    pugi::xml_node crpr = closing.child("w:pPr").child("w:rPr");
    const Measure cm(QString::fromUtf8(crpr.child("w:rFonts").attribute("w:cs").value()),
                     intAttr(crpr.child("w:sz"), "w:val") / 2.0);
    EXPECT_LE(usedOnLast + cm.lineHeight() * 20, room);
    EXPECT_LE(cm.lineHeight() * 20, rowHeight / 4) << "the closing paragraph could fill a page";
    if (students <= 7) {
        EXPECT_EQ(pages, 1);
    }
}

// The PDF the office suite made of `file` in `outDir`.
QString convertedPdf(const QString& file, const QString& outDir) {
    return outDir + "/" + QFileInfo(file).completeBaseName() + ".pdf";
}

// Converts `files` to PDF into `outDir` with the office suite, all in one
// run. False where none is installed, or not the part of it that opens this
// kind of file (Debian packages the word processor and the spreadsheet
// apart); a run that fails or hangs leaves its PDFs missing.
bool convertByOfficeSuite(const QStringList& files, const QString& outDir) {
    const QString soffice = QStandardPaths::findExecutable("soffice");
    if (soffice.isEmpty() || files.isEmpty())
        return false;
    const QString module = files.first().endsWith(".docx") ? "libswlo.so" : "libsclo.so";
    if (!QFileInfo::exists(
            QFileInfo(QFileInfo(soffice).canonicalFilePath()).dir().filePath(module)))
        return false;
    // A first start on a fresh profile, on a loaded machine, now and then
    // ends without converting: the files left without a PDF get a second run.
    QStringList missing = files;
    for (int attempt = 0; attempt < 2 && !missing.isEmpty(); ++attempt) {
        QProcess p;
        p.start(soffice, QStringList{"-env:UserInstallation=file://" + outDir + "/profile",
                                     "--headless", "--convert-to", "pdf", "--outdir", outDir} +
                             missing);
        if (!p.waitForFinished(300000)) {
            p.kill();
            p.waitForFinished();
        }
        missing.removeIf(
            [&](const QString& f) { return QFileInfo::exists(convertedPdf(f, outDir)); });
    }
    return true;
}

// The page count of the PDF the office suite makes of `file`: -1 where it
// cannot convert it, -2 where the conversion failed.
int pagesByOfficeSuite(const QString& file, const QString& outDir) {
    if (!convertByOfficeSuite({file}, outDir))
        return -1;
    QProcess info;
    info.start("pdfinfo", {convertedPdf(file, outDir)});
    info.waitForFinished(20000);
    const QString out = QString::fromUtf8(info.readAllStandardOutput());
    const qsizetype at = out.indexOf("Pages:");
    return at < 0 ? -2 : out.mid(at + 6).trimmed().section('\n', 0, 0).trimmed().toInt();
}

// The text of each page of a PDF, as pdftotext reads it.
QStringList pageTexts(const QString& pdf) {
    QProcess p;
    p.start("pdftotext", {"-layout", pdf, "-"});
    p.waitForFinished(20000);
    QStringList pages = QString::fromUtf8(p.readAllStandardOutput()).split(QChar('\f'));
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
        pages.removeLast(); // after the last page's form feed
    return pages;
}

} // namespace

TEST(ExportLayout, WordListKeepsNumbersAndNamesOnOneLineAndAddsNoBlankPage) {
    TestHome home;
    bool noOfficeSuite = false;
    for (int n : {7, 45})
        for (bool landscape : {false, true}) {
            QTemporaryDir dir;
            const QString path = dir.filePath("list.docx");
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(buildCustomListDocx(wordTemplatePath(), customListHeader(),
                                        customList(n, landscape)));
            f.close();
            checkDocument(path, n, landscape);
            const int pages = pagesByOfficeSuite(path, dir.path());
            if (pages == -1) {
                noOfficeSuite = true;
            } else if (n == 7) {
                EXPECT_EQ(pages, 1);
            }
        }
    // The document's own checks ran; the office suite's page count did not.
    if (noOfficeSuite)
        GTEST_SKIP() << "no soffice: the office suite's page count is not checked";
}

// Every class size from 1 to 80 in both orientations, as the office suite
// lays the list out: each student once, no page without students' rows, and
// the heading row on the first page only.
TEST(ExportLayout, WordListHasNoPageWithoutRowsAtAnyClassSize) {
    TestHome home;
    QTemporaryDir dir;
    QStringList files;
    std::map<QString, int> students;
    for (const bool landscape : {false, true})
        for (int n = 1; n <= 80; ++n) {
            const QString path =
                dir.filePath(QString("list-%1-%2.docx").arg(n).arg(landscape ? "l" : "p"));
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(buildCustomListDocx(wordTemplatePath(), customListHeader(),
                                        customList(n, landscape)));
            f.close();
            files << path;
            students[path] = n;
        }
    if (!convertByOfficeSuite(files, dir.path()))
        GTEST_SKIP() << "no office suite's word processor: its layout is not checked";
    const QRegularExpression civil("1099999(\\d{3})");
    const QString heading = QStringLiteral("ملحوظات");
    for (const QString& file : files) {
        SCOPED_TRACE(QFileInfo(file).fileName().toStdString());
        const QStringList pages = pageTexts(convertedPdf(file, dir.path()));
        ASSERT_FALSE(pages.isEmpty());
        std::map<int, int> seen;
        for (qsizetype page = 0; page < pages.size(); ++page) {
            int rows = 0;
            for (auto m = civil.globalMatch(pages[page]); m.hasNext(); ++rows)
                ++seen[m.next().captured(1).toInt()];
            EXPECT_GT(rows, 0) << "page " << page + 1 << " of " << pages.size();
            EXPECT_EQ(pages[page].contains(heading), page == 0) << "page " << page + 1;
        }
        EXPECT_EQ(int(seen.size()), students[file]);
        for (const auto& [number, times] : seen)
            EXPECT_EQ(times, 1) << number;
    }
}

namespace {

struct SheetFont {
    QString name;
    double size = 11;
    bool bold = false;
};

// Reads the workbook's fonts and, per cell format, the font it uses.
std::vector<SheetFont> formatFonts(const pugi::xml_document& styles) {
    std::vector<SheetFont> fonts;
    pugi::xml_node ss = styles.child("styleSheet");
    for (pugi::xml_node f : ss.child("fonts").children("font"))
        fonts.push_back({QString::fromUtf8(f.child("name").attribute("val").value()),
                         f.child("sz").attribute("val").as_double(11), bool(f.child("b"))});
    std::vector<SheetFont> byFormat;
    for (pugi::xml_node xf : ss.child("cellXfs").children("xf"))
        byFormat.push_back(fonts.at(xf.attribute("fontId").as_uint()));
    return byFormat;
}

int columnNumber(const QString& ref) {
    int n = 0;
    for (QChar c : ref) {
        if (!c.isLetter())
            break;
        n = n * 26 + (c.unicode() - 'A' + 1);
    }
    return n;
}

struct SheetLayout {
    std::map<int, double> columnPx; // by column number
    std::map<int, double> rowPt;    // by row number
    double defaultRowPt = 15;
    double mdw = 7;
};

SheetLayout layoutOf(const pugi::xml_document& sheet, const SheetFont& normal) {
    SheetLayout l;
    const Measure m(normal.name, normal.size);
    double digit = 0;
    for (char c = '0'; c <= '9'; ++c)
        digit = std::max(digit, m.width(QString(QChar(c))));
    l.mdw = std::round(digit * 96 / 72);
    pugi::xml_node ws = sheet.child("worksheet");
    for (pugi::xml_node c : ws.child("cols").children("col")) {
        const double w = c.attribute("width").as_double();
        // The file format's rule from a width in characters to pixels.
        const double px = std::trunc((256 * w + std::trunc(128 / l.mdw)) / 256 * l.mdw);
        for (int i = c.attribute("min").as_int(); i <= c.attribute("max").as_int(); ++i)
            l.columnPx[i] = px;
    }
    l.defaultRowPt = ws.child("sheetFormatPr").attribute("defaultRowHeight").as_double(15);
    for (pugi::xml_node r : ws.child("sheetData").children("row"))
        l.rowPt[r.attribute("r").as_int()] =
            r.attribute("ht") ? r.attribute("ht").as_double() : l.defaultRowPt;
    return l;
}

void checkWorkbook(const QString& path, int students) {
    SCOPED_TRACE(QString("%1 students").arg(students).toStdString());
    const pugi::xml_document sheet = xmlPart(path, "xl/worksheets/sheet1.xml");
    const std::vector<SheetFont> fonts = formatFonts(xmlPart(path, "xl/styles.xml"));
    const SheetLayout l = layoutOf(sheet, fonts.at(0));
    pugi::xml_node ws = sheet.child("worksheet");

    // Labels (and the profile values at the sheet's far edge) whole in their
    // cells, merged ones across their range; a cell has 5 pixels of padding.
    std::map<QString, int> mergedTo;
    for (pugi::xml_node mc : ws.child("mergeCells").children("mergeCell")) {
        const QString ref = QString::fromUtf8(mc.attribute("ref").value());
        mergedTo[ref.section(':', 0, 0)] = columnNumber(ref.section(':', 1, 1));
    }
    int labels = 0;
    for (pugi::xml_node r : ws.child("sheetData").children("row"))
        for (pugi::xml_node c : r.children("c")) {
            const QString ref = QString::fromUtf8(c.attribute("r").value());
            const int row = r.attribute("r").as_int();
            const bool label = row < 12 && std::string(c.attribute("t").value()) == "inlineStr";
            if (!label && ref != "C4" && ref != "D7" && !ref.startsWith("AA"))
                continue;
            const QString text = QString::fromUtf8(c.child("is").child("t").text().get());
            if (text.isEmpty())
                continue;
            const SheetFont& f = fonts.at(c.attribute("s").as_uint());
            const int first = columnNumber(ref);
            // The class runs on over the empty cells of its row up to the total.
            const int last = mergedTo.count(ref) ? mergedTo[ref]
                             : ref == "D7"       ? columnNumber("M")
                                                 : first;
            double px = 0;
            for (int i = first; i <= last; ++i)
                px += l.columnPx.at(i);
            const double needed = Measure(f.name, f.size, f.bold).width(text) * 96 / 72;
            EXPECT_LE(needed, px - 5) << ref.toStdString() << " " << text.toStdString();
            ++labels;
        }
    EXPECT_GE(labels, 12);

    // One A4 page wide at a scale still easy to read; a class of the template's
    // 45 rows on one page, a longer one on as many as it needs at that scale.
    pugi::xml_node setup = ws.child("pageSetup");
    EXPECT_TRUE(ws.child("sheetPr").child("pageSetUpPr").attribute("fitToPage").as_bool());
    EXPECT_EQ(setup.attribute("fitToWidth").as_int(1), 1);
    EXPECT_EQ(setup.attribute("fitToHeight").as_int(1), students > 45 ? 0 : 1);
    EXPECT_EQ(setup.attribute("paperSize").as_int(), 9);
    const bool landscape = std::string(setup.attribute("orientation").value()) == "landscape";
    const double paperW = landscape ? 841.9 : 595.3, paperH = landscape ? 595.3 : 841.9;
    pugi::xml_node mar = ws.child("pageMargins");
    const double printW =
        paperW - 72 * (mar.attribute("left").as_double() + mar.attribute("right").as_double());
    const double printH =
        paperH - 72 * (mar.attribute("top").as_double() + mar.attribute("bottom").as_double());
    double sheetW = 0;
    for (int i = 1; i <= columnNumber("AA"); ++i)
        sheetW += (l.columnPx.count(i) ? l.columnPx.at(i) : 8.43 * l.mdw) * 72 / 96;
    // The template's 45 rows fit the page's height at its width's scale, so a
    // longer class prints at that same scale.
    double sheetH = 0;
    const int lastRow = std::max(11 + students, l.rowPt.rbegin()->first);
    for (int r = 1; r <= 11 + 45; ++r)
        sheetH += l.rowPt.count(r) ? l.rowPt.at(r) : l.defaultRowPt;
    const double scale = std::min(printW / sheetW, 1.0);
    std::cout << "sheet of " << students << " students: " << sheetW << " pt wide on " << printW
              << " x " << printH << " pt, scale " << scale << ", 45 rows " << sheetH * scale
              << " pt high\n";
    EXPECT_GE(scale, 0.7);
    EXPECT_LE(sheetH * scale, printH);
    // Every row a student's name needs stands inside the printed rows.
    EXPECT_GE(lastRow, 11 + students);
}

} // namespace

TEST(ExportLayout, WorkbookKeepsItsCellsAndScaleWithEveryLabelWhole) {
    TestHome home;
    shell::PrintHeader profile;
    profile.administration = "إدارة تعليم المنطقة الشرقية";
    profile.school = "مدرسة الإمام عبدالرحمن الابتدائية";
    profile.year = "1447-1448";
    profile.semester = "الفصل الدراسي الأول";
    bool noOfficeSuite = false;
    for (int n : {7, 45, 70}) {
        const QString cls = QString::number(n);
        for (int i = 1; i <= n; ++i)
            test::addPupil(home, {"ثالث", cls, QString("%1").arg(i, 2, 10, QChar('0')),
                                  "محمد عبدالله سعد الغامدي", "", QString::number(1099999900 + i)});
        QTemporaryDir out;
        const QString path =
            exportNamesToExcel(profile, "ثالث-" + cls, loadClassStudents("ثالث", cls), out.path());
        checkWorkbook(path, n);
        const int pages = pagesByOfficeSuite(path, out.path());
        if (pages == -1) {
            noOfficeSuite = true;
        } else {
            EXPECT_EQ(pages, n > 45 ? 2 : 1);
        }
    }
    // The workbook's own checks ran; the office suite's page count did not.
    if (noOfficeSuite)
        GTEST_SKIP() << "no soffice: the office suite's page count is not checked";
}
