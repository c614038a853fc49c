/*
 * Hooks the exam-control window onto the main window's commands. On every open it defines the
 * window's print, hand-over, labels and minutes commands, then shows the window as a child of the
 * main window.
 */
#include "exams/ExamsWiring.h"

#include "exams/ExamControlWindow.h"
#include "exams/ExamMinutesPrints.h"
#include "exams/ExamPrintMenu.h"
#include "exams/HandOverPrints.h"
#include "exams/LabelsPanel.h"
#include "exams/SeatLabelsPrint.h"
#include "exams/SingleStudentChooser.h"
#include "platform/ChildWindow.h"
#include "shell/MainForm.h"

namespace sijill::exams {

void installExamControl(shell::MainForm& main) {
    main.commands().define(shell::MainCommand::OpenExamControl, &main,
                           [&main] { openExamControl(main); });
    main.commands().define(shell::MainCommand::OpenExamControlLabels, &main,
                           [&main] { openExamControlLabels(main); });
    installSingleStudent(main);
}

void openExamControl(shell::MainForm& main) {
    // The main window is held before the child is loaded and opened. The install calls run on each
    // open, so their commands are defined again each time.
    platform::holdMainWindow(&main);
    ExamControlWindow* window = loadExamControlWindow();
    installHandOver(*window);
    installExamPrintMenu(*window);
    installLabelsPanel(*window);
    installExamMinutes(*window);
    platform::ChildWindow::of(window)->open(&main);
}

void openExamControlLabels(shell::MainForm& main) {
    openExamControl(main);
    examControlWindow()->showLabelsPanel();
}

LabelsPanel* labelsPanel(ExamControlWindow& window) {
    return &window.labelsPanel();
}

LabelsPanel* installLabelsPanel(ExamControlWindow& window) {
    // Without a main window no seat labels are installed, but the panel is still returned.
    if (shell::MainForm* main = shell::mainForm())
        installSeatLabels(*main);
    return labelsPanel(window);
}

} // namespace sijill::exams
