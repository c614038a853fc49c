/*
 * Drives the whole program on a 1024 by 768 screen and checks every window it can open for two
 * things: that each lies inside the screen's available area without cutting a control at its edge,
 * and that its title has no Latin letter and every caption fits. A Program object seeds a test
 * home, installs every part and loads the main form. The tests then open windows through the main
 * form's menus and bar items, or directly, and call expectAllOnScreen or expectReadable after each
 * one. Message boxes are checked by swapping in a DialogPresenter that shows, inspects and rejects
 * each box; the previous presenter is put back afterwards.
 */
#include "attendance/AttendanceWindow.h"
#include "attendance/AttendanceWiring.h"
#include "committees/CommitteeWindow.h"
#include "dates/CalendarWindow.h"
#include "exams/ExamsWiring.h"
#include "labels/CustomLabelsWindow.h"
#include "platform/Presenters.h"
#include "platform/ProgramFolder.h"
#include "platform/QtArabic.h"
#include "platform/Twips.h"
#include "platform/WindowScroll.h"
#include "report/PreviewWindow.h"
#include "report/ReportOutput.h"
#include "reports/MarkSheetMenu.h"
#include "reports/NameListMenu.h"
#include "shell/Ask.h"
#include "shell/MainForm.h"
#include "shell/ProgramFileChooser.h"
#include "shell/ShellTestSupport.h"
#include "students/StudentsWiring.h"
#include "students/Texts.h"
#include "support/EnvScope.h"
#include "support/MainWindowParts.h"
#include "support/ScriptedDialogs.h"
#include "support/TextFit.h"
#include "support/WindowsOnScreen.h"

#include <QApplication>
#include <QFileDialog>
#include <QFrame>
#include <QLabel>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace sijill;

namespace {

// Every window on view lies whole inside the screen's available area, and
// none cuts a control at its edge: a window the screen cannot hold scrolls,
// and a control scrolled within a window is cut by its own view.
void expectAllOnScreen(const char* stage) {
    // Pending show and layout events are handled first, so sizes and positions are read as they
    // will be drawn.
    QCoreApplication::processEvents();
    // frameGeometry takes in the title bar and border, so the whole window must fit, not only its
    // client area.
    test::expectWindowsInside(stage, [](QWidget* w) { return w->frameGeometry(); });
    for (QWidget* w : QApplication::topLevelWidgets()) {
        QWidget* page = platform::windowContent(w);
        // Hidden windows are skipped. So are windows that have a layout and are their own content
        // page; only other pages are walked control by control.
        if (!w->isVisible() || (w->layout() && page == w))
            continue;
        // Controls, not the panels and strips that hold them (a strip may
        // overhang an edge by its border).
        for (QWidget* c : page->findChildren<QWidget*>()) {
            // The control's rectangle in page coordinates, clipped by each ancestor up to the
            // page. A row at y 500 inside a list view that spans y 100 to 400 keeps only what lies
            // between 100 and 400, so a row scrolled out of its view counts only by its visible
            // part.
            QRect shown(c->mapTo(page, QPoint(0, 0)), c->size());
            for (QWidget* p = c->parentWidget(); p && p != page; p = p->parentWidget())
                shown &= QRect(p->mapTo(page, QPoint(0, 0)), p->size());
            // Only leaf controls that are visible in the page, are not separate windows, and still
            // show some part over the page are checked.
            if (c->isVisibleTo(page) && !c->isWindow() && c->findChildren<QWidget*>().isEmpty() &&
                shown.intersects(page->rect())) {
                // What remains of the control must lie wholly inside the page; a part beyond it
                // means the page cuts the control.
                EXPECT_TRUE(page->rect().contains(shown))
                    << stage << ": " << w->metaObject()->className() << " cuts "
                    << c->objectName().toStdString() << " at its edge";
            }
        }
    }
}

// The leftmost and rightmost columns of the dark ink drawn over `area` of
// `w`, in the widget's logical pixels; empty when nothing is drawn there.
std::pair<double, double> inkColumns(QWidget* w, const QRect& area) {
    // The grab is taken at the device pixel ratio, so the rows of `area` are scaled by dpr; with
    // dpr 2, an area from 10 to 19 covers image rows 20 to 39.
    const QImage im = w->grab().toImage();
    const double dpr = im.devicePixelRatio();
    int lo = im.width(), hi = -1;
    // Every column of those rows is scanned, so ink anywhere across the widget's width counts.
    for (int y = int(area.top() * dpr); y < int((area.bottom() + 1) * dpr); ++y)
        for (int x = 0; x < im.width(); ++x)
            if (qGray(im.pixel(x, y)) < 128) {
                lo = std::min(lo, x);
                hi = std::max(hi, x);
            }
    // hi stays -1 when no pixel was dark. Otherwise the columns are scaled back to logical pixels,
    // with the right edge one past the last dark pixel: with dpr 2, lo 40 and hi 199 give 20 and
    // 100.
    return hi < 0 ? std::pair{0.0, 0.0} : std::pair{lo / dpr, (hi + 1) / dpr};
}

// Shows the program's message box without waiting for an answer, checks it
// and closes it: its message keeps its font and stays off both side edges,
// as the screen's scale draws it.
class ShowingPresenter : public platform::DialogPresenter {
public:
    // Called where the program would run the box. show is used instead of exec, so the check runs
    // at once and nothing waits on a user.
    void present(QDialog& dialog) override {
        dialog.show();
        expectAllOnScreen("message box");
        frame = dialog.frameGeometry();
        const auto* message = dialog.findChild<QLabel*>(QStringLiteral("messageText"));
        EXPECT_NE(message, nullptr);
        if (message) {
            // The message label must use the dialog's font, not a font of its own.
            EXPECT_EQ(message->font(), dialog.font());
            const auto [left, right] = inkColumns(&dialog, message->geometry());
            // The drawn text, not the label's box, must keep at least twips(120) clear of each
            // side edge.
            EXPECT_GE(left, platform::twips(120)) << message->text().toStdString();
            EXPECT_LE(right, dialog.width() - platform::twips(120))
                << message->text().toStdString();
        }
        // Rejecting closes the box as though it were cancelled, so the program's call returns and
        // the next box can be shown.
        dialog.reject();
    }
    // Frame of the last box shown; the test checks it against the available area once the
    // presenter is removed.
    QRect frame;
};

// A single ASCII Latin letter is enough to fail a title that must be Arabic.
bool hasLatin(const QString& text) {
    return text.contains(QRegularExpression(QStringLiteral("[A-Za-z]")));
}

// SIJILL_LOOK_DIR=folder keeps a picture of every window and panel walked.
void keepLook(QWidget* w, const std::string& where) {
    // One count across every call in the run, padded to two digits (1 becomes "01"), so the
    // pictures sort in the order they were taken.
    static int count = 0;
    if (const QString look = qEnvironmentVariable("SIJILL_LOOK_DIR"); !look.isEmpty())
        w->grab().save(QStringLiteral("%1/%2 %3.png")
                           .arg(look)
                           .arg(++count, 2, 10, QLatin1Char('0'))
                           .arg(QString::fromStdString(where)));
}

// Every window on view: its title is Arabic, and every caption in it fits,
// with each of its hidden panels shown in turn.
void expectReadable(const char* stage) {
    QCoreApplication::processEvents();
    for (QWidget* w : QApplication::topLevelWidgets()) {
        const Qt::WindowType type = w->windowType();
        // Tooltips and the desktop widget are not windows the user reads.
        if (!w->isVisible() || type == Qt::ToolTip || type == Qt::Desktop)
            continue;
        const std::string where = std::string(stage) + " " + w->metaObject()->className();
        EXPECT_FALSE(hasLatin(w->windowTitle())) << where << ": " << w->windowTitle().toStdString();
        keepLook(w, where);
        QWidget* content = platform::windowContent(w);
        // misfitsIn lists each caption that does not fit its width. Joining the list gives an
        // empty string when every caption fits, and names every misfit when one does not.
        EXPECT_EQ(test::misfitsIn(content, test::Fit::Width).join(" | ").toStdString(), "")
            << where;
        // Each hidden direct child frame that holds controls is shown on its own, checked, and
        // hidden again, so the window is left as it was found.
        for (QFrame* panel : content->findChildren<QFrame*>(Qt::FindDirectChildrenOnly)) {
            if (!panel->isHidden() || panel->findChildren<QWidget*>().isEmpty())
                continue;
            panel->show();
            keepLook(w, where + " " + panel->objectName().toStdString());
            EXPECT_EQ(test::misfitsIn(panel, test::Fit::Width).join(" | ").toStdString(), "")
                << where << " panel " << panel->objectName().toStdString();
            panel->hide();
        }
    }
}

// The program as it starts, every part installed, its main window shown.
struct Program {
    // Every part is installed before formLoad except the student windows, which are installed
    // after it. loaded keeps formLoad's result for the tests to assert.
    Program() {
        report::installPreviewWindow(main.followedJobs());
        reports::installNameListMenu(main);
        attendance::installAttendance(main);
        reports::installMarkSheetMenus(main);
        exams::installExamControl(main);
        committees::installCommittees(main);
        loaded = main.formLoad();
        students::installStudentWindows(main);
        main.show();
    }
    // Members are built in declaration order, before the constructor body runs. The bool members
    // exist only to run the profile and the two inserts, through the comma operator, after home
    // exists and before scope and main are made, so the main form loads a database that already
    // holds these rows.
    test::TestHome home;
    bool profiled = (test::finishProfile(home), true);
    // A class, so that the print menu opens.
    bool classes = (home.exec("Schedual.db", "INSERT INTO grades (kind, grade, class, order_it) "
                                             "VALUES ('ابتدائي', 'أول', '1', 1)"),
                    true);
    // Committees enough for the committee list to scroll.
    bool committees = (home.exec("Schedual.db", "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL "
                                                "SELECT i + 1 FROM n WHERE i < 30) "
                                                "INSERT INTO List (ID, Name, Num) "
                                                "SELECT i, 'لجنة ' || i, '30' FROM n"),
                       true);
    // Declared before main, so the scripted dialogs are in place while the form is built, and they
    // outlive it.
    test::ScriptedScope scope;
    shell::MainForm main;
    bool loaded = false;
};

// Shows each box of the program, walks it, and closes it.
class WalkingPresenter : public platform::DialogPresenter {
public:
    // Every window on view is checked while the box is up, the box included.
    void present(QDialog& dialog) override {
        dialog.show();
        expectReadable("message box");
        dialog.reject();
    }
};

} // namespace

TEST(OnScreen, TheScreenIsTheSmallestOneSupported) {
    // Every fit in this file is measured against this screen, so a run on another size fails here
    // first.
    EXPECT_EQ(QGuiApplication::primaryScreen()->geometry().size(), QSize(1024, 768));
}

TEST(OnScreen, EveryWindowOfTheProgramFitsA1024By768Screen) {
    Program program;
    ASSERT_TRUE(program.loaded);
    shell::MainForm& main = program.main;
    expectAllOnScreen("main window");

    main.onBarItemClicked(shell::MenuBarItem::SchoolProfile); // school profile
    expectAllOnScreen("school profile");
    main.chooseMenuItem(shell::MainMenuItem::ExamControl); // exam control
    expectAllOnScreen("exam control");
    main.chooseMenuItem(shell::MainMenuItem::EditStudents); // class-list maintenance
    expectAllOnScreen("class lists");
    main.chooseMenuItem(shell::MainMenuItem::Committees);
    expectAllOnScreen("committees");
    // Takes the first visible top-level window that is a CommitteeWindow; qobject_cast gives null
    // for any other window, so the search goes on past those.
    committees::CommitteeWindow* listWindow = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && !listWindow)
            listWindow = qobject_cast<committees::CommitteeWindow*>(w);
    if (listWindow) {
        // Rows scrolled up pass out of the list's view, not over the window's edge.
        for (int i = 0; i < 3; ++i)
            listWindow->onScrollDownClicked();
        expectAllOnScreen("committees scrolled");
    } else {
        ADD_FAILURE() << "no committee window";
    }
    attendance::loadAttendanceWindow()->show();
    expectAllOnScreen("attendance");
    shell::fileChooser()->show();
    expectAllOnScreen("file chooser");
    main.chooseMenuItem(shell::MainMenuItem::Help); // help
    expectAllOnScreen("help");

    // A landscape report: the widest preview.
    report::LaidOutReport wide;
    wide.layoutName = QStringLiteral("wide");
    wide.orientation = report::Orientation::Landscape;
    // Width greater than height, as a landscape page has it.
    wide.paperSize = QSizeF(16838, 11906);
    // setPreviewSink swaps in its argument and hands back the sink it replaces. The program's sink
    // is saved; the sink that installPreviewWindow sets is then taken out to show the report
    // directly, and the saved one is put back.
    auto sink = report::setPreviewSink(nullptr);
    report::installPreviewWindow(main.followedJobs());
    report::setPreviewSink(nullptr)->show(wide);
    report::setPreviewSink(sink);
    expectAllOnScreen("preview");

    // The text is repeated 60 times so it must wrap over many lines.
    QMessageBox box(QMessageBox::Question, QStringLiteral("تنبيه"),
                    QStringLiteral("نص طويل ").repeated(60), QMessageBox::Ok | QMessageBox::Cancel);
    box.show();
    QFileDialog files;
    // Qt's own widget dialog, not the platform's, so its geometry is a Qt window that can be
    // measured.
    files.setOption(QFileDialog::DontUseNativeDialog);
    files.show();
    expectAllOnScreen("Qt's dialogs");

    // Everything but the main window is hidden, so windows left on view do not count in a later
    // test's checks.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w != &main)
            w->hide();
}

TEST(OnScreen, TheMessageBoxWithALongMessageStaysOnScreen) {
    // Every box that shell::ask shows goes to this presenter until the previous one is restored.
    auto presenter = std::make_shared<ShowingPresenter>();
    auto previous = platform::setDialogPresenter(presenter);
    // A word with no spaces, repeated twelve times, which is wider than any line of the box.
    shell::ask(
        {QStringLiteral("هل تريد حذف الفصل ") + QStringLiteral("الأولالمتوسطالمسائي").repeated(12),
         shell::Buttons::OkCancel, shell::YesEffect::Destroys, shell::Tone::Alarm});
    // A question naming students, over several lines.
    shell::ask({QStringLiteral("3 من الطلاب: عبدالرحمن بن محمد بن عبدالعزيز آل الشيخ، خالد ناصر "
                               "العتيبي، محمد فهد الدوسري\r\nهل تريد عمل نسخة إضافية من بيانات "
                               "الطالب?\r\n \r\nاختيار (لا) يعني نقل الطال إلى الفصل الجديد "),
                shell::Buttons::YesNoCancel, shell::YesEffect::Keeps, shell::Tone::Alarm});
    // The presenter is restored before the checks, so a failed expectation does not leave it in
    // place.
    platform::setDialogPresenter(previous);
    EXPECT_FALSE(presenter->frame.isEmpty());
    // The frame of the last box shown must fit in the available area.
    EXPECT_TRUE(test::availableArea().contains(presenter->frame));
}

TEST(OnScreen, EveryCaptionFitsAndEveryTitleIsArabic) {
    Program program;
    ASSERT_TRUE(program.loaded);
    shell::MainForm& main = program.main;
    expectReadable("main window");
    // Bar items are picked by number. Each opens a drop-down, which is hidden afterwards so the
    // next stage sees only its own.
    for (int menu : {1, 3}) {
        main.onBarItemClicked(static_cast<shell::MenuBarItem>(menu));
        expectReadable("menu");
        test::dropDownOf(main, menu)->hide();
    }
    main.onBarItemClicked(shell::MenuBarItem::Reports);
    EXPECT_TRUE(test::printPanelOf(main)->isVisible());
    // Each print tab is opened in turn and checked, from tab 0 up to kPrintTabCount.
    for (int tab = 0; tab < shell::kPrintTabCount; ++tab) {
        main.onPrintTabClicked(static_cast<shell::PrintTab>(tab));
        expectReadable("print menu");
    }
    test::printPanelOf(main)->hide();

    // Hides everything but the main window, so each stage checks only the window it opened.
    const auto closeAll = [&main] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w != &main && w->isVisible())
                w->hide();
    };
    main.onBarItemClicked(shell::MenuBarItem::SchoolProfile);
    expectReadable("school profile");
    closeAll();
    using Item = shell::MainMenuItem;
    for (Item item : {Item::ExamControl, Item::EditStudents, Item::Committees, Item::Help}) {
        main.chooseMenuItem(item);
        expectReadable("window");
        closeAll();
    }
    attendance::loadAttendanceWindow()->show();
    expectReadable("attendance");
    closeAll();
    labels::openCustomLabels();
    expectReadable("custom labels");
    closeAll();
    dates::loadCalendarWindow(&main)->show();
    expectReadable("calendar");
    closeAll();
    // The chooser in each of its modes, named by its action button.
    for (const QString& mode : {QStringLiteral("موافق"), students::texts::kChooserModeStudents,
                                students::texts::kChooserModeSkills}) {
        shell::fileChooser()->setMode(mode);
        shell::fileChooser()->show();
        expectReadable("file chooser");
        closeAll();
    }
    {
        // The same sink swap as the landscape preview, shown here with a portrait page and a
        // title.
        report::LaidOutReport page;
        page.layoutName = QStringLiteral("HandExam");
        page.title = QStringLiteral("المصححين والمراجعين ليوم محدد");
        page.paperSize = QSizeF(11906, 16838);
        auto sink = report::setPreviewSink(nullptr);
        report::installPreviewWindow(main.followedJobs());
        report::setPreviewSink(nullptr)->show(page);
        report::setPreviewSink(sink);
        expectReadable("preview");
        closeAll();
    }

    // The program's boxes with every set of buttons, and the system's boxes
    // as it asks them.
    auto walking = std::make_shared<WalkingPresenter>();
    auto previous = platform::setDialogPresenter(walking);
    const QString question = QStringLiteral("هل تريد حذف هذا الملصق");
    shell::tell(question, shell::Tone::Alarm);
    for (const auto buttons :
         {shell::Buttons::OkCancel, shell::Buttons::YesNoCancel, shell::Buttons::YesNo})
        shell::ask({question, buttons, shell::YesEffect::Destroys, shell::Tone::Alarm});
    platform::setDialogPresenter(previous);
    for (const auto buttons :
         {QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Yes | QMessageBox::No}) {
        // A system box with an empty title, once for each set of buttons.
        const auto box = platform::systemMessageBox(
            {QString(), QStringLiteral("سيتم مسح جدول الصف :ثالث"), buttons, QMessageBox::Question,
             platform::YesDoes::Destroys});
        box->show();
        expectReadable("system box");
        box->hide();
    }
    // Qt's own dialogs as the program opens them.
    QPrinter printer(QPrinter::HighResolution);
    QPrintDialog print(&printer);
    print.show();
    expectReadable("print dialog");
    print.hide();
    QFileDialog files;
    files.setOption(QFileDialog::DontUseNativeDialog);
    files.show();
    expectReadable("file dialog");
    files.hide();

    // Titles of every box the scripted scope recorded during the test must be Arabic too.
    for (const test::ShownBox& box : program.scope.dialogs().shown)
        EXPECT_FALSE(hasLatin(box.title)) << box.title.toStdString();
    for (const platform::SystemMessage& m : program.scope.systemShown)
        EXPECT_FALSE(hasLatin(m.title)) << m.title.toStdString();
    closeAll();
}
