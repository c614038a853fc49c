/*
 * Gives the report tests their set-up and their readings of output. addClass and addPupil write
 * rows into the TestHome's two databases, and seedSchool builds a small school from them.
 * PrintDesk points printing at a temporary folder through SIJILL_PRINT_TO, records previews
 * through its own sink and sets waits to zero. It then loads the main form, installs the name-list
 * menu and opens the print area, and its destructor puts back the sink, the wait scale and the two
 * run check boxes. The remaining helpers turn a laid-out report or a printed PDF into comparable
 * strings.
 */
#include "reports/ReportsTestSupport.h"

#include "platform/Wait.h"
#include "shell/SchoolProfileWindow.h"
#include "shell/ShellTestSupport.h"
#include "support/MainWindowParts.h"
#include "support/TitledPreviews.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <gtest/gtest.h>

namespace sijill::test {

void addClass(const TestHome& home, const QString& grade, const QString& cls, int order) {
    // The kind column is always 'ابتدائي'; order goes to order_it, and the values are pasted into
    // the statement as text.
    home.exec("Schedual.db", QStringLiteral("INSERT INTO grades (kind, grade, class, order_it) "
                                            "VALUES ('ابتدائي', '%1', '%2', %3)")
                                 .arg(grade, cls)
                                 .arg(order));
}

void addPupil(const TestHome& home, const Pupil& p) {
    // Columns d4 and d8 are fixed at '1' and '0' and d5 at 'ابتدائي'. One arg call with six
    // strings fills %1 to %6 in a single pass, so a name holding "%1" is not filled in again.
    home.exec("MyDatabase.db",
              QStringLiteral("INSERT INTO T1 (d0,d1,d2,d3,d4,d5,d6,d7,d8) "
                             "VALUES ('%1','%2','%3','%4','1','ابتدائي','%5','%6','0')")
                  .arg(p.number, p.name, p.phone, p.civil, p.grade, p.cls));
}

void seedSchool(const TestHome& home) {
    // The profile is finished before anything else is written.
    finishProfile(home);
    home.exec("Schedual.db", "UPDATE MyInfo SET ThisYear = '1447' WHERE id = 1");
    // أول-1 and أول-2 take the default order 1, and ثاني-1 takes order 2.
    addClass(home, "أول", "1");
    addClass(home, "أول", "2");
    addClass(home, "ثاني", "1", 2);
    // أول-1's pupils go in as 02, 10, 01, so a list sorted by number differs from insertion order.
    addPupil(home, {"أول", "1", "02", "بدر سالم", "0550000002", "1100000002"});
    addPupil(home, {"أول", "1", "10", "أحمد علي", "0550000010", "1100000010"});
    addPupil(home, {"أول", "1", "01", "يوسف خالد", "0550000001", "1100000001"});
    addPupil(home, {"أول", "2", "01", "زياد فهد", "0550000201", "1100000201"});
    addPupil(home, {"أول", "2", "02", "سامي محمد", "0550000202", "1100000202"});
    addPupil(home, {"ثاني", "1", "01", "عمر حسن", "0550000301", "1100000301"});
}

PrintDesk::PrintDesk(const TestHome&)
    : printTo_("SIJILL_PRINT_TO", QDir(printDir_.path()).filePath("jobs").toUtf8()),
      previews_(std::make_shared<test::TitledPreviews>()) {
    // The previous sink is kept for the destructor to put back.
    previousSink_ = report::setPreviewSink(previews_);
    previousWaitScale_ = platform::waitScale();
    // A wait scale of 0 makes every wait return at once; the old scale is restored in the
    // destructor.
    platform::setWaitScale(0);
    EXPECT_TRUE(form.formLoad());
    // The menu is installed on the loaded form before it is shown and the Reports bar item opens
    // the print area.
    menu = reports::installNameListMenu(form);
    form.show();
    form.onBarItemClicked(shell::MenuBarItem::Reports); // the print area
}

PrintDesk::~PrintDesk() {
    // Jobs sent to a test's spooler are not followed past the test.
    form.followedJobs().stop();
    // The sink and wait scale are put back before the members are destroyed. printTo_ then
    // restores the variable, and printDir_ removes the folder.
    report::setPreviewSink(previousSink_);
    platform::setWaitScale(previousWaitScale_);
    test::wholeSchoolCheckOf(form)->setChecked(false);
    test::wholeGradeCheckOf(form)->setChecked(false);
}

void PrintDesk::pick(const QString& classKey) {
    const int i = test::classPickerOf(form)->findText(classKey);
    // A failed ASSERT here returns from pick only, leaving the picker unchanged; the test goes on
    // and fails.
    ASSERT_GE(i, 0) << classKey.toStdString();
    test::classPickerOf(form)->setCurrentIndex(i);
}

void PrintDesk::click(int item) {
    QLabel* label = menu->items.at(item);
    // The item's panel is shown first, as its tab would.
    if (auto* panel = label->parentWidget(); panel && !panel->isVisible()) {
        for (int p = 0; p < shell::kPrintTabCount; ++p)
            if (test::printTabPanelOf(form, p) == panel)
                form.onPrintTabClicked(static_cast<shell::PrintTab>(p));
    }
    leftClick(label);
}

QStringList PrintDesk::jobs() const {
    const QDir dir(QDir(printDir_.path()).filePath("jobs"));
    // Sorted by file name and returned as full paths inside the jobs folder.
    QStringList files = dir.entryList({"*.pdf"}, QDir::Files, QDir::Name);
    for (QString& f : files)
        f = dir.filePath(f);
    return files;
}

QStringList controlTexts(const report::LaidOutReport& r, const QString& control) {
    QStringList out;
    for (const report::ReportPage& page : r.pages)
        for (const report::DrawnItem& item : page.items)
            if (item.kind == report::DrawnItem::Kind::Text &&
                item.control.compare(control, Qt::CaseInsensitive) == 0)
                out << item.text;
    return out;
}

QString firstText(const report::LaidOutReport& r, const QString& control) {
    // Reads the first page only; a control that appears only on later pages gives an empty string.
    if (r.pages.empty())
        return {};
    const report::DrawnItem* item = r.pages.front().findControl(control);
    return item ? item->text : QString();
}

QStringList drawnPages(const report::LaidOutReport& r) {
    // The first line holds layout name, orientation as a number, preview width and page count.
    QStringList out{QStringLiteral("%1 %2 %3 %4")
                        .arg(r.layoutName)
                        .arg(int(r.orientation))
                        .arg(r.previewWidth)
                        .arg(r.pages.size())};
    // Each drawn item becomes one '|'-joined line of its fields; fill colour and picture width are
    // empty when unused.
    for (std::size_t p = 0; p < r.pages.size(); ++p) {
        for (const report::DrawnItem& i : r.pages[p].items) {
            const QRectF& b = i.rect;
            // Joined, not formatted: a text may hold "%1".
            out << QStringList{QString::number(p),
                               i.section,
                               i.control,
                               QString::number(i.row),
                               QString::number(int(i.kind)),
                               QStringLiteral("%1,%2,%3,%4")
                                   .arg(b.x())
                                   .arg(b.y())
                                   .arg(b.width())
                                   .arg(b.height()),
                               i.text,
                               QString::number(i.flags),
                               i.color.name(QColor::HexArgb),
                               i.filled ? i.fill.name(QColor::HexArgb) : QString(),
                               i.font.toString(),
                               i.picture.isNull() ? QString() : QString::number(i.picture.width()),
                               QString::number(i.cut)}
                       .join(QLatin1Char('|'));
        }
    }
    return out;
}

bool havePdfText() {
    return !QStandardPaths::findExecutable("pdftotext").isEmpty();
}

QString pdfText(const QString& file) {
    if (!havePdfText())
        return {};
    QProcess p;
    p.start("pdftotext", {"-layout", file, "-"});
    // Waits up to 30 seconds; output read after a timeout may be partial.
    p.waitForFinished(30000);
    // The PDF keeps Arabic letters in their shaped forms, wrapped in direction
    // marks: back to plain letters, as the program wrote them.
    QString text =
        QString::fromUtf8(p.readAllStandardOutput()).normalized(QString::NormalizationForm_KC);
    text.remove(QRegularExpression(QStringLiteral("[\\x{200E}\\x{200F}\\x{202A}-\\x{202E}]")));
    return text;
}

} // namespace sijill::test
