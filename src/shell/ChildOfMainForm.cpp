/*
 * Wraps a window in a platform::ChildWindow whose main window is found through a callback.
 * childOfMainForm looks up the running main window afresh on each call, while childOfMainWindow
 * keeps to one given main window held by a QPointer. Both go through makeChild, which attaches the
 * typed-edits question only when edits are given.
 */
#include "shell/ChildOfMainForm.h"

#include "shell/MainCommands.h"
#include "shell/TypedEdits.h"

#include <QPointer>
#include <QWidget>

namespace sijill::shell {

namespace {

platform::ChildWindow* makeChild(QWidget* window, std::function<QWidget*()> mainWindow,
                                 platform::TypedEdits* edits, std::function<void()> escape) {
    // With no edits, an empty TypedEditsQuestion is passed, so no question about typed edits is
    // set up for the window.
    return new platform::ChildWindow(
        window, {.mainWindow = std::move(mainWindow),
                 .escape = std::move(escape),
                 .typedEdits = edits,
                 .ask = edits ? platform::TypedEditsQuestion(mayCloseWithTypedEdits)
                              : platform::TypedEditsQuestion()});
}

} // namespace

platform::ChildWindow* childOfMainForm(QWidget* window, platform::TypedEdits* edits,
                                       std::function<void()> escape) {
    return makeChild(
        window, [] { return mainWindow(); }, edits, std::move(escape));
}

platform::ChildWindow* childOfMainWindow(QWidget* window, QWidget* main,
                                         platform::TypedEdits* edits,
                                         std::function<void()> escape) {
    // The QPointer becomes nullptr once `main` is destroyed, so the callback then yields nullptr
    // instead of a dangling pointer.
    const QPointer<QWidget> kept(main);
    return makeChild(
        window, [kept] { return kept.data(); }, edits, std::move(escape));
}

} // namespace sijill::shell
