/*
 * Joins the student import windows, the class maintenance and the skills import to the shell's
 * file chooser and main menu. installStudentWindows only stores callbacks: each one looks up
 * shell::fileChooser(), shell::mainForm() or the import windows at the moment it runs, not when it
 * is installed. The chooser's two modes are registered under the same texts that openSkillsImport
 * and the import window pass to setMode, and each mode's handler shows its import window above the
 * main window.
 */
#include "students/StudentsWiring.h"

#include "platform/ChildWindow.h"
#include "shell/ChooserModes.h"
#include "shell/MainForm.h"
#include "shell/ProgramFileChooser.h"
#include "shell/SchoolProfileWindow.h"
#include "students/ClassMaintenanceWindow.h"
#include "students/StudentsImportWindow.h"
#include "students/Texts.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace sijill::students {

namespace {
// The import windows belong to the main window whose menu started them.
void showImportWindow(QWidget* w) {
    // The window is placed above whatever main form shell::mainForm() returns at the time of the
    // call.
    platform::ChildWindow::of(w)->showAbove(shell::mainForm());
}
} // namespace

void installStudentWindows(shell::MainForm& main) {
    // The lambda reads the chooser's chosen path each time an import window asks for it, so a
    // later choice is picked up too.
    ImportWindow::setDefaultPathSource([] { return shell::fileChooser()->chosenPath(); });
    StudentsImportWindow::setChooserOpener([](const QString& pattern) {
        shell::ProgramFileChooser* chooser = shell::fileChooser();
        // The chooser is tied to the main window before it is shown, in the same order as in
        // openSkillsImport.
        platform::makeTransientFor(chooser, shell::mainForm());
        chooser->setPattern(pattern);
        chooser->showChooser();
    });
    StudentsImportWindow::setEmptyPathAction([] { shell::fileChooser()->hideTitlePicture(); });
    shell::registerChooserMode(texts::kChooserModeStudents,
                               [](const QString&) { showImportWindow(studentsImportWindow()); });
    shell::registerChooserMode(texts::kChooserModeSkills,
                               [](const QString&) { showImportWindow(skillsImportWindow()); });
    main.commands().define(shell::MainCommand::ChooseStudentsWorkbook, &main,
                           [] { studentsImportWindow()->chooseWorkbook(); });
    main.commands().define(shell::MainCommand::OpenClassMaintenance, &main,
                           [] { openClassMaintenance(); });
    main.commands().define(shell::MainCommand::OpenSkillsImport, &main, [] { openSkillsImport(); });
}

void openSkillsImport() {
    shell::ProgramFileChooser* chooser = shell::fileChooser();
    platform::makeTransientFor(chooser, shell::mainForm());
    // Mode and pattern are set before showChooser, so the chooser opens in the skills mode and
    // lists only "*.xls" files.
    chooser->hideTitlePicture();
    chooser->setMode(texts::kChooserModeSkills);
    chooser->setPattern(QStringLiteral("*.xls"));
    chooser->showChooser();
}

} // namespace sijill::students
