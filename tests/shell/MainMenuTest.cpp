/*
 * Exercises the main window's menu bar, drop-downs, print panel and menu items through simulated
 * hovers, clicks and keys. Each test builds a Program fixture, which fills a scratch school with
 * two classes unless told not to, swaps the exit handler for one that does nothing and loads a
 * MainForm. Commands in the form's command table are redefined with counting lambdas to see
 * whether a menu item reached them. ScriptedDialogs both answers and records the boxes shown, so a
 * test can check their text, mode and style, and colours are read from the palette's Window role.
 */
#include "data/Connection.h"
#include "platform/AppState.h"
#include "platform/ProgramExit.h"
#include "platform/VbColor.h"
#include "shell/HelpWindow.h"
#include "shell/MainForm.h"
#include "shell/ProgramFileChooser.h"
#include "shell/SchoolInfoFile.h"
#include "shell/SchoolProfileWindow.h"
#include "shell/ShellTestSupport.h"
#include "support/FindWidget.h"
#include "support/KeyStrokes.h"
#include "support/MainWindowParts.h"
#include "support/ScriptedDialogs.h"
#include "support/TestHome.h"
#include "support/TypedOrder.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace sijill;
using namespace sijill::shell;
using sijill::test::EnvScope;
using sijill::test::hover;
using sijill::test::leftClick;
using sijill::test::ScriptedDialogs;
using sijill::test::ScriptedScope;
using sijill::test::TestHome;

namespace {

// Compared for exact equality, so its leading space is part of the expected text.
const QString kNoClasses = QStringLiteral(" حصل خطأ في التعرف على أسماء الصفوف");

// Hover and selection states are checked through this role's colour.
QColor back(const QWidget* w) {
    return w->palette().color(QPalette::Window);
}

// Members are built in declaration order: the scratch home, then LOCALAPPDATA emptied, then the
// dialog script, so all are in place before the form loads; the destructor resets the form before
// any of them go.
struct Program {
    TestHome home;
    EnvScope local{"LOCALAPPDATA", QByteArray()};
    ScriptedScope scope;
    std::unique_ptr<MainForm> form;

    explicit Program(bool withClasses = true) {
        sijill::test::finishProfile(home);
        // Two classes of grade أول: class 1 with two students and class 2 with one, which the
        // delete tests see as the counts |2|1.
        if (withClasses) {
            home.exec("Schedual.db", "INSERT INTO grades (kind, grade, class, order_it) VALUES "
                                     "('ابتدائي','أول','1',1), ('ابتدائي','أول','2',1)");
            home.exec("MyDatabase.db", "INSERT INTO T1 (d0,d1,d3,d4,d5,d6,d7,d8) VALUES "
                                       "('1','a','11','1','ابتدائي','أول','1','0'),"
                                       "('2','b','12','1','ابتدائي','أول','1','0'),"
                                       "('1','c','13','1','ابتدائي','أول','2','0')");
        }
        // Any exit the form asks for lands in a handler that does nothing; the destructor puts
        // back an empty handler only after the form is gone.
        platform::setExitHandler([](int) {});
        form = std::make_unique<MainForm>();
        form->formLoad();
    }
    ~Program() {
        form.reset();
        platform::setExitHandler({});
    }
    // Opens its own connection on each call, so it counts the rows after whatever the form has
    // written.
    int students() const {
        return data::Connection(home.database("MyDatabase.db"))
            .scalar("SELECT count(*) FROM T1")
            .toInt();
    }
};

} // namespace

TEST(MainMenus, BarHoverOpensDropDownsAndTheBackgroundClosesThem) {
    Program p;
    MainForm& f = *p.form;
    EXPECT_EQ(test::barItemOf(f, 0)->text(), QStringLiteral("بيانات المدرسة"));
    EXPECT_EQ(test::barItemOf(f, 1)->text(), QStringLiteral("الرئيسة"));
    EXPECT_TRUE(test::dropDownOf(f, 1)->isHidden());
    EXPECT_TRUE(test::dropDownOf(f, 3)->isHidden());

    // Hovering bar item 1 opens drop-down 1 and recolours that item, while bar item 3 keeps its
    // plain colour.
    hover(test::barItemOf(f, 1));
    EXPECT_FALSE(test::dropDownOf(f, 1)->isHidden());
    EXPECT_EQ(back(test::barItemOf(f, 1)), platform::vbColor(0xECC7A7));
    EXPECT_EQ(back(test::barItemOf(f, 3)), platform::vbColor(0xC0C0C0));
    hover(test::menuItemOf(f, 9));
    EXPECT_EQ(back(test::menuItemOf(f, 9)), platform::vbColor(0xECC7A7));
    EXPECT_EQ(back(test::menuItemOf(f, 1)), platform::vbColor(0xDEDEDE));

    // Into the other drop-down, by the bar or by a click: the first closes.
    hover(test::barItemOf(f, 3));
    EXPECT_TRUE(test::dropDownOf(f, 1)->isHidden());
    hover(test::dropDownOf(f, 3));
    EXPECT_TRUE(test::dropDownOf(f, 1)->isHidden());
    EXPECT_FALSE(test::dropDownOf(f, 3)->isHidden());
    leftClick(test::barItemOf(f, 1));
    EXPECT_TRUE(test::dropDownOf(f, 3)->isHidden());
    EXPECT_FALSE(test::dropDownOf(f, 1)->isHidden());
    // A child window opened from the bar closes the drop-down under it.
    leftClick(test::barItemOf(f, 0));
    EXPECT_TRUE(test::dropDownOf(f, 1)->isHidden());
    schoolProfileWindow()->hide();
    hover(test::barItemOf(f, 3));

    // Hovering the form's own background closes the open drop-down and gives its bar item back the
    // plain colour.
    hover(&f);
    EXPECT_TRUE(test::dropDownOf(f, 3)->isHidden());
    EXPECT_EQ(back(test::barItemOf(f, 3)), platform::vbColor(0xC0C0C0));
    EXPECT_EQ(back(test::menuItemOf(f, 9)), platform::vbColor(0xECC7A7)); // items keep theirs
}

// By keys alone: the bar reads right to left, Enter goes into a drop-down,
// Tab walks its items, Escape closes it back to its bar item, leaving it by
// Tab closes it, and Space on an item runs it as its click does.
TEST(MainMenus, TheBarAndItsDropDownsRunByKeys) {
    Program p;
    MainForm& f = *p.form;
    f.show();
    f.activateWindow();
    QCoreApplication::processEvents();
    // Focus and key checks need an active window, so without one the test is skipped rather than
    // failed.
    if (QApplication::activeWindow() != &f)
        GTEST_SKIP() << "the platform activates no window";
    auto focus = [] { return QApplication::focusWidget(); };
    using test::key;
    // Tab from bar item 1 lands on bar item 3, and only the focused item is framed.
    test::barItemOf(f, 1)->setFocus(Qt::TabFocusReason);
    key(&f, Qt::Key_Tab);
    EXPECT_EQ(focus(), test::barItemOf(f, 3));
    EXPECT_TRUE(test::framed(focus()));
    EXPECT_FALSE(test::framed(test::barItemOf(f, 1)));

    key(&f, Qt::Key_Return);
    EXPECT_FALSE(test::dropDownOf(f, 3)->isHidden());
    EXPECT_EQ(focus(), test::menuItemOf(f, 5));
    key(&f, Qt::Key_Tab);
    EXPECT_EQ(focus(), test::menuItemOf(f, 10));
    key(&f, Qt::Key_Escape);
    EXPECT_TRUE(test::dropDownOf(f, 3)->isHidden());
    EXPECT_EQ(focus(), test::barItemOf(f, 3));
    EXPECT_TRUE(f.isVisible());

    // Reopening drop-down 3 and pressing Backtab returns to its bar item, which keeps it open; the
    // second Backtab leaves the item and closes it.
    key(&f, Qt::Key_Return);
    key(&f, Qt::Key_Backtab);
    EXPECT_EQ(focus(), test::barItemOf(f, 3));
    EXPECT_FALSE(test::dropDownOf(f, 3)->isHidden()); // still on its own bar item
    key(&f, Qt::Key_Backtab);
    EXPECT_EQ(focus(), test::barItemOf(f, 1));
    EXPECT_TRUE(test::dropDownOf(f, 3)->isHidden());

    // Space on bar item 1 opens its drop-down; Tab then walks its items in the order 1, 12, 8, 9.
    key(&f, Qt::Key_Space);
    for (int item : {1, 12, 8, 9}) {
        EXPECT_EQ(focus(), test::menuItemOf(f, item));
        if (item != 9)
            key(&f, Qt::Key_Tab);
    }
    // Space on item 9 asks the delete-all question; the Cancel answer keeps all three students.
    p.scope.dialogs().answer("إلغاء");
    key(&f, Qt::Key_Space);
    ASSERT_EQ(p.scope.dialogs().shown.size(), 1u);
    EXPECT_EQ(p.scope.dialogs().shown[0].text, QStringLiteral("هل تريد مسح جميع بيانات الفصول"));
    EXPECT_EQ(p.students(), 3);
}

TEST(MainMenus, PrintPanelOpensOnItsTabAndBlocksDropDownsUntilClosed) {
    Program p;
    MainForm& f = *p.form;
    // Picking the second class first shows that opening the panel resets the picker to the first
    // class.
    test::classPickerOf(f)->setCurrentIndex(1);
    leftClick(test::barItemOf(f, 2));
    EXPECT_FALSE(test::printPanelOf(f)->isHidden());
    EXPECT_EQ(test::classPickerOf(f)->currentIndex(), 0);
    EXPECT_FALSE(test::printTabPanelOf(f, 0)->isHidden());
    for (int i = 1; i < 5; ++i)
        EXPECT_TRUE(test::printTabPanelOf(f, i)->isHidden());
    // 2500 twips at 15 twips per pixel is 166.7, rounded to 167.
    EXPECT_EQ(test::printTabPanelOf(f, 3)->pos(), QPoint(167, 167)); // 2500 twips
    EXPECT_EQ(test::printTabPanelOf(f, 3)->frameShape(), QFrame::NoFrame);

    // Tabs: hover colours, the panel and the marker follow the click.
    hover(test::printTabOf(f, 2));
    EXPECT_EQ(back(test::printTabOf(f, 2)), platform::vbColor(0xC0C0C0));
    // The click replaces the tab's hover colour with another, shows panel 2, hides panel 0 and
    // moves the marker under tab 2.
    leftClick(test::printTabOf(f, 2));
    EXPECT_EQ(back(test::printTabOf(f, 2)), platform::vbColor(0xDEDEDE));
    EXPECT_FALSE(test::printTabPanelOf(f, 2)->isHidden());
    EXPECT_TRUE(test::printTabPanelOf(f, 0)->isHidden());
    EXPECT_EQ(test::printTabMarkerOf(f)->x(), test::printTabOf(f, 2)->x());

    // Hovering the bar opens nothing while the panel is open.
    hover(test::barItemOf(f, 3));
    EXPECT_TRUE(test::dropDownOf(f, 3)->isHidden());
    // Clicking bar item 0 leaves the panel open; clicking bar item 3 closes it and opens that
    // drop-down.
    leftClick(test::barItemOf(f, 0));
    EXPECT_FALSE(test::printPanelOf(f)->isHidden());
    leftClick(test::barItemOf(f, 3));
    EXPECT_TRUE(test::printPanelOf(f)->isHidden());
    EXPECT_FALSE(test::dropDownOf(f, 3)->isHidden());

    // Reopening shows tab panel 0 again; the marker stays where it was.
    leftClick(test::barItemOf(f, 2));
    EXPECT_FALSE(test::printTabPanelOf(f, 0)->isHidden());
    EXPECT_TRUE(test::printTabPanelOf(f, 2)->isHidden());
    EXPECT_EQ(test::printTabMarkerOf(f)->x(), test::printTabOf(f, 2)->x());
    EXPECT_TRUE(p.scope.dialogs().shown.empty());
}

TEST(MainMenus, ScopeBoxesClearEachOther) {
    Program p;
    MainForm& f = *p.form;
    // Checking either box clears the other, and clicking a checked box unchecks it, so both may be
    // clear at once.
    test::wholeGradeCheckOf(f)->click();
    EXPECT_TRUE(test::wholeGradeCheckOf(f)->isChecked());
    test::wholeSchoolCheckOf(f)->click();
    EXPECT_TRUE(test::wholeSchoolCheckOf(f)->isChecked());
    EXPECT_FALSE(test::wholeGradeCheckOf(f)->isChecked());
    test::wholeSchoolCheckOf(f)->click();
    EXPECT_FALSE(test::wholeSchoolCheckOf(f)->isChecked());
    EXPECT_FALSE(test::wholeGradeCheckOf(f)->isChecked());
    test::wholeSchoolCheckOf(f)->click();
    test::wholeGradeCheckOf(f)->click();
    EXPECT_TRUE(test::wholeGradeCheckOf(f)->isChecked());
    EXPECT_FALSE(test::wholeSchoolCheckOf(f)->isChecked());
}

TEST(MainMenus, AnEmptyClassListIsRefusedByThePrintPanelAndTheExamItems) {
    Program p(false);
    MainForm& f = *p.form;
    int opened = 0;
    // Both exam commands are replaced by counters, so a refusal shows as opened staying 0.
    f.commands().define(shell::MainCommand::OpenExamControl, &f, [&] { ++opened; });
    f.commands().define(shell::MainCommand::OpenExamControlLabels, &f, [&] { ++opened; });

    // Three attempts: the print bar item, exam item 5 by a click, and the labels item chosen
    // directly.
    leftClick(test::barItemOf(f, 2));
    EXPECT_TRUE(test::printPanelOf(f)->isHidden());
    leftClick(test::menuItemOf(f, 5));
    f.chooseMenuItem(shell::MainMenuItem::ExamControlLabels);
    EXPECT_EQ(opened, 0);
    const auto& shown = p.scope.dialogs().shown;
    // One box per refused attempt: the first, with style 0, has its own text, and the two exam
    // refusals share kNoClasses with style 1.
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[0].text, QStringLiteral("يوجد خطأ في ملفات البرنامج") + "\r" +
                                 QStringLiteral("فضلا، أعد استيراد الأسماء") + "\r" +
                                 QStringLiteral("من نظام نور"));
    EXPECT_EQ(shown[0].style, 0);
    EXPECT_EQ(shown[1].text, kNoClasses);
    EXPECT_EQ(shown[1].style, 1);
    EXPECT_EQ(shown[2].text, kNoClasses);
    EXPECT_TRUE(f.isEnabled());
}

TEST(MainMenus, ItemsOfOtherWindowsRunWhatIsRegisteredAndOtherwiseNothing) {
    Program p;
    MainForm& f = *p.form;
    using Item = MainMenuItem;
    // With nothing registered for these commands the items do nothing: no box is shown and the
    // form stays enabled.
    for (Item item :
         {Item::ImportStudents, Item::ExamControl, Item::EditStudents, Item::ExamControlLabels})
        f.chooseMenuItem(item);
    EXPECT_TRUE(p.scope.dialogs().shown.empty());
    EXPECT_TRUE(f.isEnabled());
    QList<int> ran;
    using Command = shell::MainCommand;
    const std::pair<Item, Command> commands[] = {
        {Item::ExamControl, Command::OpenExamControl},
        {Item::EditStudents, Command::OpenClassMaintenance},
        {Item::ExamControlLabels, Command::OpenExamControlLabels},
        {Item::ImportStudents, Command::ChooseStudentsWorkbook}};
    // Each lambda records its item's enum value; the expected list shows those values equal the
    // menu indices 5, 8 and 11 clicked below.
    for (const auto& [item, command] : commands)
        f.commands().define(command, &f, [&ran, item = item] { ran << static_cast<int>(item); });
    for (int i : {5, 8, 11}) {
        // The item's drop-down closes as its window opens.
        QWidget* menu = test::menuItemOf(f, i)->parentWidget();
        menu->show();
        leftClick(test::menuItemOf(f, i));
        EXPECT_TRUE(menu->isHidden()) << i;
    }
    EXPECT_EQ(ran, QList<int>({5, 8, 11}));
    EXPECT_TRUE(f.isEnabled());

    // The import item readies the chooser for its mode before its action runs.
    fileChooser()->setMode("x");
    // Inside the action the form is already disabled, the chooser's title picture hidden and its
    // mode set, so all three happen before the command runs.
    f.commands().define(shell::MainCommand::ChooseStudentsWorkbook, &f, [&] {
        ran << 1;
        EXPECT_FALSE(f.isEnabled());
        EXPECT_TRUE(sijill::test::widgetNamed<QLabel>(fileChooser(), "titlePicture")->isHidden());
        EXPECT_EQ(fileChooser()->mode(), QStringLiteral("استيراد ابتدائي"));
    });
    // Menu item 1 is the import item.
    leftClick(test::menuItemOf(f, 1));
    EXPECT_EQ(ran.last(), 1);
}

TEST(MainMenus, WhileTheMainWindowIsDisabledOnlyItsCommandsWork) {
    Program p;
    MainForm& f = *p.form;
    f.show();
    QList<int> ran;
    f.commands().define(shell::MainCommand::ChooseStudentsWorkbook, &f, [&ran] { ran << 1; });
    // Opening drop-down 1 first lets the end of the test check that the disabled window leaves it
    // open.
    f.onBarItemHovered(shell::MenuBarItem::Main); // the drop-down the child was opened from
    f.setEnabled(false);                          // as while a child window is open
    // Every part is hovered and clicked, the minimise and close icons and the form's background
    // among them, and none may react.
    for (QWidget* part : std::initializer_list<QWidget*>{
             test::menuItemOf(f, 1), test::menuItemOf(f, 9), test::barItemOf(f, 0),
             test::barItemOf(f, 2), test::iconOf(f, "minimiseIcon"), test::iconOf(f, "closeIcon"),
             static_cast<QWidget*>(&f)}) {
        hover(part);
        leftClick(part);
    }
    EXPECT_TRUE(ran.isEmpty());
    EXPECT_TRUE(p.scope.dialogs().shown.empty());
    EXPECT_TRUE(test::printPanelOf(f)->isHidden());
    EXPECT_FALSE(loadedSchoolProfileWindow() && loadedSchoolProfileWindow()->isVisible());
    EXPECT_TRUE(f.isVisible());
    EXPECT_FALSE(f.windowState() & Qt::WindowMinimized);
    EXPECT_TRUE(test::dropDownOf(f, 1)->isVisible());

    // runMainCommand still works while the form is disabled; ReloadClassList runs its own body and
    // sees class 2 gone.
    p.home.exec("Schedual.db", "DELETE FROM grades WHERE class = '2'");
    EXPECT_TRUE(runMainCommand(MainCommand::ReloadClassList));
    EXPECT_EQ(test::classPickerOf(f)->count(), 1);
    int ranCommands = 0;
    // Every command but ReloadClassList is replaced by a counter; ReloadClassList keeps its own
    // body, which is why the counter ends one short of Count.
    for (int i = 0; i < static_cast<int>(MainCommand::Count); ++i) {
        const auto command = static_cast<MainCommand>(i);
        if (command != MainCommand::ReloadClassList)
            f.commands().define(command, &f, [&ranCommands] { ++ranCommands; });
        EXPECT_TRUE(runMainCommand(command)) << i;
    }
    EXPECT_EQ(ranCommands, static_cast<int>(MainCommand::Count) - 1);
}

TEST(MainMenus, HelpMinimisesTheMainWindowAndClosingItRestoresIt) {
    Program p;
    MainForm& f = *p.form;
    f.show();
    // Item 6 opens the help window, kept on top, while the main window is minimised but left
    // enabled.
    leftClick(test::menuItemOf(f, 6));
    EXPECT_TRUE(f.windowState() & Qt::WindowMinimized);
    EXPECT_TRUE(f.isEnabled());
    HelpWindow* help = loadedHelpWindow();
    ASSERT_TRUE(help);
    EXPECT_TRUE(help->isVisible());
    EXPECT_TRUE(help->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(help->windowTitle(), QStringLiteral("    طريقة الاستخدام"));
    // The help window's topics and their pictures, found by name.
    auto topic = [help](int i) {
        return sijill::test::widgetNamed<QLabel>(help, QStringLiteral("topic%1").arg(i));
    };
    auto picture = [help](int i) {
        return sijill::test::widgetNamed<QLabel>(help, QStringLiteral("topicPicture%1").arg(i));
    };
    // All three pictures start hidden; clicking a topic shows its picture, the window is at least
    // as tall as the picture's bottom edge, and clicking the picture hides it again.
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(picture(i)->isHidden());

    leftClick(topic(1));
    EXPECT_FALSE(picture(1)->isHidden());
    EXPECT_GE(help->height(), picture(1)->geometry().bottom());
    leftClick(picture(1));
    EXPECT_TRUE(picture(1)->isHidden());
    hover(topic(2));
    EXPECT_EQ(back(topic(2)).name(), platform::vbColor(0xECC7A7).name());

    leftClick(topic(0));
    // The format's name keeps its full stop after it, as typed.
    const QString step = picture(0)->accessibleDescription().section('\n', 0, 0);
    EXPECT_TRUE(step.contains(QStringLiteral("بصيغة"))) << step.toStdString();
    sijill::test::expectTypedOrder(step, QStringLiteral("xls."));
    // Closing the help window restores the main window and leaves loadedHelpWindow null.
    help->close();
    EXPECT_FALSE(f.windowState() & Qt::WindowMinimized);
    EXPECT_TRUE(f.isEnabled());
    EXPECT_EQ(loadedHelpWindow(), nullptr);
}

TEST(MainMenus, DeleteAllAnsweredWithOkEmptiesStudentsAndRewritesTheFile) {
    Program p;
    MainForm& f = *p.form;
    // The test requires a false return from writeSchoolInfoLines before going on; the file starts
    // with two lines.
    ASSERT_FALSE(writeSchoolInfoLines(schoolInfoPath(), {"old", ":أول:1"}));
    sijill::test::widgetNamed<QLineEdit>(schoolProfileWindow(), "schoolBox")
        ->setText(QStringLiteral("مدرسة الأمل")); // unsaved edits count
    // Two OKs: one for the question, one for the box reporting success.
    p.scope.dialogs().answer("موافق");
    p.scope.dialogs().answer("موافق");
    leftClick(test::menuItemOf(f, 9));
    const auto& shown = p.scope.dialogs().shown;
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].text, QStringLiteral("هل تريد مسح جميع بيانات الفصول"));
    EXPECT_EQ(shown[0].mode, 2);
    EXPECT_EQ(shown[0].style, 1);
    EXPECT_EQ(shown[1].text, QStringLiteral("لقد تم مسح جمبع البيانات بنجاح"));
    EXPECT_EQ(p.students(), 0);
    // The rewritten file holds only the unsaved school name typed into the profile window.
    EXPECT_EQ(readSchoolInfoLines(schoolInfoPath()),
              std::optional<QStringList>(QStringList{QStringLiteral("مدرسة الأمل")}));
    // The classes stay listed, now without students.
    EXPECT_EQ(test::classPickerOf(f)->count(), 2);
    // Both classes are still counted, now with zero students each.
    EXPECT_EQ(appState().ClassCounts, QStringLiteral("|0|0"));
}

TEST(MainMenus, DeleteAllCancelledOrClosedChangesNothing) {
    Program p;
    MainForm& f = *p.form;
    ASSERT_FALSE(writeSchoolInfoLines(schoolInfoPath(), {"old"}));
    // Cancel and closing the box are each tried once; both leave the three students, the file's
    // single line and the counts |2|1.
    p.scope.dialogs().answer("إلغاء");
    f.chooseMenuItem(shell::MainMenuItem::DeleteAllClasses);
    p.scope.dialogs().answer(ScriptedDialogs::kClose);
    f.chooseMenuItem(shell::MainMenuItem::DeleteAllClasses);
    EXPECT_EQ(p.scope.dialogs().shown.size(), 2u);
    EXPECT_EQ(p.students(), 3);
    EXPECT_EQ(readSchoolInfoLines(schoolInfoPath()),
              std::optional<QStringList>(QStringList{"old"}));
    EXPECT_EQ(appState().ClassCounts, QStringLiteral("|2|1"));
}

TEST(MainMenus, DeleteAllThatFailsSaysWhyAndNeverSuccess) {
    Program p;
    MainForm& f = *p.form;
    // With MyDatabase.db removed, the delete fails after the question is answered OK: the second
    // box names the file instead of reporting success, and the school info file is absent
    // afterwards.
    QFile::remove(p.home.database("MyDatabase.db"));
    p.scope.dialogs().answer("موافق");
    p.scope.dialogs().answer("موافق");
    f.chooseMenuItem(shell::MainMenuItem::DeleteAllClasses);
    const auto& shown = p.scope.dialogs().shown;
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_TRUE(shown[1].text.contains("MyDatabase.db"));
    EXPECT_EQ(shown[1].style, 1);
    EXPECT_FALSE(QFile::exists(schoolInfoPath()));
}

TEST(MainMenus, CaptionsOfADisabledMainWindowStayReadable) {
    Program p;
    p.form->show();
    // While another window is open the main window is disabled: its captions
    // are drawn in the disabled palette, dark on the menu colours.
    p.form->setEnabled(false);
    for (QLabel* label :
         {test::barItemOf(*p.form, 0), test::barItemOf(*p.form, 1), test::menuItemOf(*p.form, 1)}) {
        ASSERT_FALSE(label->isEnabled());
        // Both colours come from the Disabled group, since the labels are disabled together with
        // the window.
        const QColor text = label->palette().color(QPalette::Disabled, QPalette::WindowText);
        const QColor ground = label->palette().color(QPalette::Disabled, QPalette::Window);
        // QColor lightness runs from 0 to 255, so a gap above 100 keeps the text well apart from
        // its ground.
        EXPECT_GT(std::abs(ground.lightness() - text.lightness()), 100)
            << label->text().toStdString();
        // The grab shows the caption: many pixels near the text colour.
        const QImage shot = label->grab().toImage();
        // Counts pixels within 40 of the text colour's lightness; more than 30 shows the caption
        // was actually drawn.
        int dark = 0;
        for (int y = 0; y < shot.height(); ++y)
            for (int x = 0; x < shot.width(); ++x)
                if (qAbs(QColor(shot.pixel(x, y)).lightness() - text.lightness()) < 40)
                    ++dark;
        EXPECT_GT(dark, 30) << label->text().toStdString();
    }
    // The window is enabled again before the fixture destroys the form.
    p.form->setEnabled(true);
}
