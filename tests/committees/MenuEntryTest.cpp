// The committee and attendance windows reached from the main window's menus.
#include "attendance/AttendanceWindow.h"
#include "attendance/AttendanceWiring.h"
#include "committees/CommitteeWindow.h"
#include "committees/CommitteesTestSupport.h"
#include "platform/ProgramExit.h"
#include "platform/VbColor.h"
#include "shell/MainForm.h"
#include "shell/ShellTestSupport.h"
#include "support/MainWindowParts.h"
#include "support/ScriptedDialogs.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QScreen>
#include <gtest/gtest.h>

using namespace sijill;

namespace {

// The background colour in the palette's Window role; the tests compare it before and after
// hovering to see whether an item reacted.
QColor back(const QWidget* w) {
    return w->palette().color(QPalette::Window);
}

// Runs pending deleteLater requests now, so QPointer checks and the teardown see windows actually
// destroyed rather than queued for deletion.
void flushDeletes() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The program started with a small school and both windows joined to it.
struct Program {
    test::TestHome home;
    test::ScriptedScope scope;
    std::unique_ptr<shell::MainForm> form;

    Program() {
        test::finishProfile(home);
        home.exec("Schedual.db", "INSERT INTO grades (kind, grade, class, order_it) VALUES "
                                 "('ابتدائي','أول','1',1)");
        test::addStudents(home, "أول", "1", 5);
        // A no-op handler, so an exit requested during a test returns instead of ending the run;
        // the destructor puts back an empty handler.
        platform::setExitHandler([](int) {});
        form = std::make_unique<shell::MainForm>();
        attendance::installAttendance(*form);
        committees::installCommittees(*form);
        form->formLoad();
        form->show();
    }
    ~Program() {
        // Committee windows are found among top-level widgets by object name and deleted, then the
        // attendance window; queued deletions are flushed before the form itself is destroyed.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == "CommitteeWindow")
                delete w;
        delete attendance::attendanceWindow();
        flushDeletes();
        form.reset();
        platform::setExitHandler({});
    }

    // The user opens "إداري" and clicks the item with this caption.
    QLabel* pick(const QString& caption) {
        // Hovering bar item 3 opens its drop-down. Only labels whose direct parent is that
        // drop-down count as items, so deeper nested labels are skipped.
        test::hover(test::barItemOf(*form, 3));
        EXPECT_FALSE(test::dropDownOf(*form, 3)->isHidden());
        for (QLabel* item : test::dropDownOf(*form, 3)->findChildren<QLabel*>()) {
            if (item && item->text() == caption && item->parent() == test::dropDownOf(*form, 3)) {
                test::hover(item);
                // The hovered item must show the highlight colour before it is clicked.
                EXPECT_EQ(back(item), platform::vbColor(0xECC7A7));
                test::leftClick(item);
                return item;
            }
        }
        // Reached when no direct child label has the caption; the null return lets callers ASSERT
        // on it.
        ADD_FAILURE() << "no item " << caption.toStdString();
        return nullptr;
    }
};

} // namespace

TEST(MenuEntry, TheCommitteeItemOpensItsWindowAndClosingGivesTheMainWindowBack) {
    Program p;
    QLabel* item = p.pick(QStringLiteral("توزيع الطلاب"));
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item, test::menuItemOf(*p.form, 10));
    // Between "قوائم الكنترول" and "  كل صف لجنة مستقلة".
    EXPECT_GT(item->y(), test::menuItemOf(*p.form, 5)->y());
    EXPECT_LT(item->y(), test::menuItemOf(*p.form, 11)->y());
    QPointer<committees::CommitteeWindow> window = committees::committeeWindow();
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->windowTitle(), QStringLiteral("توزيع الطلاب"));
    // While the committee window is open the main form is disabled and the window enabled. Closing
    // through its close handler and flushing deletions must destroy the window and re-enable the
    // form.
    EXPECT_FALSE(p.form->isEnabled());
    EXPECT_TRUE(window->isEnabled());

    window->onCloseClicked();
    flushDeletes();
    EXPECT_TRUE(window.isNull());
    EXPECT_TRUE(p.form->isEnabled());
    EXPECT_TRUE(p.form->isVisible());
}

TEST(MenuEntry, TheAttendanceRowOpensItsWindowOnTheScreenAndClosingGivesTheMainWindowBack) {
    Program p;
    const QRect panelBefore = test::dropDownOf(*p.form, 3)->geometry();
    QLabel* row = p.pick(QStringLiteral("غياب وتأخر الطلاب"));
    ASSERT_NE(row, nullptr);
    // The last row of the drop-down, inside it.
    for (QLabel* item : row->parentWidget()->findChildren<QLabel*>()) {
        if (item && item != row && item->parent() == row->parent()) {
            EXPECT_LT(item->y(), row->y());
        }
    }
    EXPECT_LE(row->geometry().bottom(), panelBefore.height());
    // The main window answers no pointer while the window is open.
    const QColor rowBack = back(row);
    // Hovering another item of the disabled form must leave this row's colour as it was.
    test::hover(test::menuItemOf(*p.form, 5));
    EXPECT_EQ(back(row), rowBack);

    QPointer<attendance::AttendanceWindow> window = attendance::attendanceWindow();
    ASSERT_FALSE(window.isNull());
    EXPECT_TRUE(window->isVisible());
    EXPECT_FALSE(p.form->isEnabled());
    // The whole frame, title bar included, must lie inside the screen's available area.
    const QRect area = window->screen()->availableGeometry();
    EXPECT_TRUE(area.contains(window->frameGeometry())) << window->frameGeometry().y();

    EXPECT_TRUE(window->close());
    flushDeletes();
    EXPECT_TRUE(window.isNull());
    EXPECT_TRUE(p.form->isEnabled());
    EXPECT_TRUE(p.form->isVisible());
}

TEST(MenuEntry, TheAttendanceWindowStaysOnTheScreenBesideAMainWindowAtItsTop) {
    Program p;
    // The main window as tall as the screen, at its very top.
    const QRect area = p.form->screen()->availableGeometry();
    // The form starts at the available area's top-left and is 200 pixels taller than the area. The
    // attendance window must still fit inside the area and be pinned to its top.
    p.form->setGeometry(area.x(), area.y(), p.form->width(), area.height() + 200);
    p.pick(QStringLiteral("غياب وتأخر الطلاب"));
    attendance::AttendanceWindow* window = attendance::attendanceWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(area.contains(window->frameGeometry()));
    EXPECT_EQ(window->frameGeometry().top(), area.top());
}
