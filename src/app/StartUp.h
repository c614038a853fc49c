#pragma once

namespace sijill::shell {
class MainForm;
}

namespace sijill::app {

// Connects every feature window to the main window and runs the main
// window's start-up, as the program does before it shows the window. False
// when the program must not go on (a second copy was refused).
bool startProgram(shell::MainForm& main);

// A desktop logout: where the desktop lets the program ask (`mayAsk`), asks
// what the main window's close asks and returns the answer; where it does
// not, shows nothing, ends any print run, keeps the pages of every sheet
// whose end is not known, and returns true.
bool sessionMayEnd(shell::MainForm& main, bool mayAsk);

} // namespace sijill::app
