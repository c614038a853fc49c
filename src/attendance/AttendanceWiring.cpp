/*
 * Binds the main window's two attendance commands to functions that hold the main window and load
 * the attendance window hidden. One function shows the window beside the main window. The other
 * leaves it unseen and hands it to the calendar to wait for an absence month.
 */
#include "attendance/AttendanceWiring.h"

#include "attendance/AttendanceWindow.h"
#include "dates/CalendarWindow.h"
#include "platform/AppState.h"
#include "platform/ChildWindow.h"
#include "shell/MainForm.h"

namespace sijill::attendance {

void installAttendance(shell::MainForm& main) {
    // Each lambda captures `main` by reference, so the form must outlive the commands it defines
    // here.
    main.commands().define(shell::MainCommand::OpenAbsenceMonth, &main,
                           [&main] { openAbsenceMonth(main); });
    main.commands().define(shell::MainCommand::OpenAttendance, &main,
                           [&main] { openAttendanceWindow(main); });
}

void openAbsenceMonth(shell::MainForm& main) {
    platform::holdMainWindow(&main);
    // The month mode is switched on before the window is loaded and prepared for the monthly
    // sheet.
    appState().AbsenceMonthMode = true;
    AttendanceWindow* window = loadAttendanceWindow();
    window->prepareForMonthSheet();
    // When no calendar window can be loaded, nothing asks for the month and the attendance window
    // stays hidden.
    if (dates::CalendarWindow* calendar = dates::loadCalendarWindow(&main))
        calendar->openFor(dates::CalendarRequest::absenceMonth(), window);
    // The window waits unseen for the month: the main window stays held for it.
    platform::holdMainWindow(&main);
}

void openAttendanceWindow(shell::MainForm& main) {
    platform::holdMainWindow(&main);
    AttendanceWindow* window = loadAttendanceWindow();
    // The window is opened through its child-window wrapper, placed against `main`.
    platform::ChildWindow::of(window)->open(&main);
}

} // namespace sijill::attendance
