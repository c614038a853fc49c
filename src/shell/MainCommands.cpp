/*
 * Keeps the running main window and its command table in one static record, so other parts reach
 * them without knowing the main window's type.
 */
#include "shell/MainCommands.h"

#include <QWidget>

namespace sijill::shell {

namespace {

struct Running {
    QPointer<QWidget> window;
    MainCommands* commands = nullptr;
};

Running& running() {
    static Running r;
    return r;
}

} // namespace

QWidget* mainWindow() {
    return running().window;
}

// The window is held by a QPointer. Once it is destroyed, its commands stop being returned, even
// before setMainWindow clears them.
MainCommands* mainCommands() {
    return running().window ? running().commands : nullptr;
}

bool runMainCommand(MainCommand command) {
    MainCommands* commands = mainCommands();
    return commands && commands->run(command);
}

void setMainWindow(QWidget* window, MainCommands* commands) {
    running() = {window, commands};
}

} // namespace sijill::shell
