/*
 * Checks that installStudentWindows connects the main window's menu items to the students import,
 * skills import and class maintenance windows. A PickingChooser takes the place of the platform
 * file chooser presenter. It records the chooser mode and pattern in use and picks a fixture file
 * at once, as a person would. SetUp and TearDown set up and then restore the process-wide state
 * these windows touch: the presenter, the static hooks of ImportWindow and StudentsImportWindow,
 * the registered chooser modes and the school profile window. This way one test does not leak into
 * the next.
 */
#include "StudentsTestSupport.h"
#include "platform/FileChooser.h"
#include "shell/ChooserModes.h"
#include "shell/MainForm.h"
#include "shell/ProgramFileChooser.h"
#include "shell/SchoolProfileWindow.h"
#include "students/ClassMaintenanceWindow.h"
#include "students/StudentsImportWindow.h"
#include "students/StudentsWiring.h"
#include "support/FindWidget.h"
#include "support/ScriptedDialogs.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace sijill;
using namespace sijill::students;

namespace {

// Answers the file chooser with a file, as a person picking it would.
struct PickingChooser : platform::FileChooserPresenter {
    QString file;
    QStringList modes;
    // Reads the mode and pattern from shell::fileChooser() at the moment of presenting, and then
    // chooses the file right away. Each "mode|pattern" entry therefore records a chooser that was
    // actually shown.
    void present(platform::FileChooserWindow& chooser) override {
        modes << shell::fileChooser()->mode() + "|" + shell::fileChooser()->pattern();
        chooser.chooseFile(file);
    }
};

class Road : public ::testing::Test {
protected:
    // Sets the presenter before the menu is wired, so every chooser the wiring opens reaches the
    // picker. The profile window is loaded hidden, as at start-up.
    void SetUp() override {
        sijill::test::useBuiltReader();
        // A school with its profile filled: loading the profile window keeps
        // the main window as it is.
        home.exec("Schedual.db", "UPDATE MyInfo SET Admin = 'إدارة تعليم الرياض' WHERE id = 1");
        previous = platform::setFileChooserPresenter(picker);
        main.reloadClassList();
        shell::schoolProfileWindow(); // loaded hidden, as the start-up leaves it
        installStudentWindows(main);
    }
    // Closes whichever of the three windows are still loaded and flushes deferred deletes, so they
    // are gone before their hooks and chooser modes are reset to empty for the next test.
    void TearDown() override {
        for (QWidget* w :
             std::initializer_list<QWidget*>{loadedStudentsImportWindow(),
                                             loadedSkillsImportWindow(), loadedClassMaintenance()})
            if (w)
                w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        platform::setFileChooserPresenter(previous);
        ImportWindow::setDefaultPathSource({});
        StudentsImportWindow::setChooserOpener({});
        StudentsImportWindow::setEmptyPathAction({});
        shell::unregisterChooserMode("استيراد ابتدائي");
        shell::unregisterChooserMode("استيراد المهارات");
        shell::unloadSchoolProfileWindow();
    }

    sijill::test::TestHome home;
    sijill::test::ScriptedScope scope;
    sijill::test::ExitRecorder exit;
    std::shared_ptr<PickingChooser> picker = std::make_shared<PickingChooser>();
    std::shared_ptr<platform::FileChooserPresenter> previous;
    // main is declared last, so it is destroyed first, before the recorders, scope and TestHome it
    // may use.
    shell::MainForm main;
};

} // namespace

TEST_F(Road, MenuItemOneImportsTheChosenWorkbookAndEnds) {
    picker->file = sijill::test::fixture("students.xls");
    // The students import opens its chooser in its own mode with the .xls pattern. It keeps the
    // main window disabled while its window is up.
    main.chooseMenuItem(shell::MainMenuItem::ImportStudents);
    EXPECT_EQ(picker->modes, QStringList{"استيراد ابتدائي|*.xls"});
    EXPECT_FALSE(main.isEnabled());
    StudentsImportWindow* elem = loadedStudentsImportWindow();
    ASSERT_NE(elem, nullptr);
    EXPECT_TRUE(elem->isVisible());
    EXPECT_EQ(elem->path(), picker->file);
    test::widgetNamed<QPushButton>(elem, "startImportButton")->click();
    // The students import ends the program with exit code 0, which ExitRecorder catches. It also
    // replaces the stored students with the 15 in the fixture and reports through a system message
    // box.
    EXPECT_EQ(exit.code, 0);
    EXPECT_EQ(sijill::test::studentRows().size(), 15);
    ASSERT_FALSE(scope.systemShown.empty());
    EXPECT_EQ(scope.systemShown.back().text, "تم مسح جميع البيانات السابقة واستبدالها ");
}

TEST_F(Road, SkillsImportFromItsOwnChooserMode) {
    picker->file = sijill::test::fixture("skills.xls");
    main.chooseMenuItem(shell::MainMenuItem::ImportSkills);
    EXPECT_EQ(picker->modes, QStringList{"استيراد المهارات|*.xls"});
    // The skills import, unlike the students import, leaves the main window enabled.
    EXPECT_TRUE(main.isEnabled());
    SkillsImportWindow* w = loadedSkillsImportWindow();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isVisible());
    test::widgetNamed<QPushButton>(w, "startImportButton")->click();
    EXPECT_EQ(sijill::test::tableRows("Elemn_skils.db", "SELECT count(*) FROM elemn_skills"),
              QStringList{"4"});
}

TEST_F(Road, MenuItemEightOpensTheClassLists) {
    // With no class rows the menu item shows only a dialog. It leaves the main window enabled, and
    // the window it loaded is deleted once deferred deletes run.
    main.chooseMenuItem(shell::MainMenuItem::EditStudents);
    EXPECT_EQ(scope.dialogs().shown.back().text, "لا يوجد بيانات للصفوف");
    EXPECT_TRUE(main.isEnabled());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(loadedClassMaintenance(), nullptr);

    // One class row plus a reload of the class list is enough for the window to open and disable
    // the main window.
    home.exec("Schedual.db", "INSERT INTO grades (kind,grade,class) VALUES ('ابتدائي','أول','1')");
    main.reloadClassList();
    main.chooseMenuItem(shell::MainMenuItem::EditStudents);
    ASSERT_NE(loadedClassMaintenance(), nullptr);
    EXPECT_TRUE(loadedClassMaintenance()->isVisible());
    EXPECT_FALSE(main.isEnabled());
}

// Loading the profile window (the chooser puts the path there) while the
// import holds the main window disabled must not give the main window back,
// nor may closing a profile window that asked for the missing data.
TEST_F(Road, TheMainWindowStaysDisabledUntilTheImportWindowCloses) {
    // The first pass has a complete profile. The second pass replaces the administration with an
    // unset value, so loading the profile window makes it ask for the missing data and show
    // itself.
    for (const bool finished : {true, false}) {
        if (!finished)
            home.exec("Schedual.db", "UPDATE MyInfo SET Admin = 'الإدارة غير محددة' WHERE id = 1");
        // Unloads the profile so the chooser has to load it again during the import, which is the
        // step under test.
        shell::unloadSchoolProfileWindow(); // the profile window closed
        picker->file = sijill::test::fixture("students.xls");
        main.chooseMenuItem(shell::MainMenuItem::ImportStudents);
        ASSERT_NE(shell::loadedSchoolProfileWindow(), nullptr);
        EXPECT_EQ(shell::fileChooser()->chosenPath(), picker->file);
        StudentsImportWindow* elem = loadedStudentsImportWindow();
        ASSERT_NE(elem, nullptr);
        EXPECT_TRUE(elem->isVisible());
        EXPECT_FALSE(main.isEnabled()) << finished;
        EXPECT_EQ(elem->path(), picker->file);
        if (!finished) {
            // The profile asked for the administration and shows itself.
            EXPECT_TRUE(shell::loadedSchoolProfileWindow()->isVisible());
            shell::loadedSchoolProfileWindow()->close();
            EXPECT_FALSE(main.isEnabled());
        }
        // Only closing the import window, followed by its deferred deletion, gives the main window
        // back, in both passes.
        elem->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(main.isEnabled()) << finished;
    }
}
