#pragma once

#include <QObject>
#include <QPointer>
#include <array>
#include <cstddef>
#include <functional>

namespace sijill::platform {

// The commands of one window, by name: what a menu item or a button runs, and
// what another part of the program asks of that window. `Command` is an enum
// whose last value is Count. The part that carries a command out defines it;
// the others run it without knowing the controls behind it.
template <class Command> class Commands {
public:
    // Defines what the command does while `owner` lives; a later definition
    // replaces an earlier one.
    void define(Command command, QObject* owner, std::function<void()> action) {
        definitions_.at(index(command)) = {owner, std::move(action)};
    }
    bool isDefined(Command command) const {
        const Definition& d = definitions_.at(index(command));
        return d.owner && d.action;
    }
    // Runs the command; false when none is defined.
    bool run(Command command) const {
        if (!isDefined(command))
            return false;
        // A copy: the action may define the command again while it runs.
        const std::function<void()> action = definitions_.at(index(command)).action;
        action();
        return true;
    }

private:
    static std::size_t index(Command command) { return static_cast<std::size_t>(command); }
    struct Definition {
        QPointer<QObject> owner;
        std::function<void()> action;
    };
    std::array<Definition, static_cast<std::size_t>(Command::Count)> definitions_;
};

} // namespace sijill::platform
