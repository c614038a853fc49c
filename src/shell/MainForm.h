#pragma once

#include "platform/WindowScroll.h"
#include "shell/MainCommands.h"
#include "shell/Question.h"

#include <QImage>
#include <QWidget>
#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;

namespace sijill::platform {
class SingleInstance;
}

namespace sijill::report {
class FollowedJobs;
}

namespace sijill::shell {

// The items of the main window's drop-downs. The value is the number in the
// item's object name ("menuItem5").
enum class MainMenuItem {
    ImportStudents = 1,
    ExamControl = 5,
    Help = 6,
    EditStudents = 8,
    DeleteAllClasses = 9,
    Committees = 10,
    ExamControlLabels = 11,
    ImportSkills = 12,
    Attendance = 13,
};

// The items of the menu bar along the top; the value is the number in the
// item's object name ("barItem2").
enum class MenuBarItem {
    SchoolProfile = 0, // "بيانات المدرسة": the school-profile window
    Main = 1,          // "الرئيسة": its drop-down
    Reports = 2,       // "الكشوفات": the print panel
    Administration = 3 // "إداري": its drop-down
};

// The print panel's tabs, right to left; the value is the number in the tab's
// object name ("printTab4").
enum class PrintTab { General = 0, Daily = 1, PeriodMulti = 2, PeriodSubjects = 3, Quran = 4 };
inline constexpr int kPrintTabCount = 5;

// The main window: the hub of the program. It owns the class list every
// feature works on, today's dates, the report logo, the menus, and the
// commands other windows ask of it or define for its menus (MainCommands).
class MainForm : public QWidget {
    Q_OBJECT
public:
    MainForm();
    ~MainForm() override;

    // The window's designed height, which the windows opened over it take
    // too: its height on view is less where the screen is lower.
    static constexpr int kHeightTw = 10520;
    int designedHeight() { return std::max(height(), platform::windowContent(this)->height()); }

    // The start-up, run once after construction. Returns false when the
    // program must not go on (a second copy was refused).
    bool formLoad();

    // The report logo as the window shows it, for the prints' headers.
    QImage reportLogoImage() const;

    // What other windows ask of this one, and what its menu items run.
    MainCommands& commands() { return commands_; }

    // The command ReloadClassList: a failure leaves the list as it was and
    // reaches the caller.
    void reloadClassList();
    // Collects ClassCounts and chooses the first class, as the start does.
    void countStudentsAndChooseFirstClass();
    void onMinimiseClicked();
    void onCloseClicked();

    // What else must agree before the program ends (a run still printing,
    // jobs whose end is not known); true when it may end.
    void setLeavingCheck(std::function<bool()> check) { leavingCheck_ = std::move(check); }
    // Asks what leaving needs asked: the open windows' typed edits first, then
    // the leaving check. True when the program may end; false keeps it.
    bool mayLeave();

    // The print jobs the program sent, followed to their end for as long as
    // the main window lives, past the runs that sent them.
    report::FollowedJobs& followedJobs() { return *followedJobs_; }

    void onBarItemClicked(MenuBarItem item);
    // Enter or Space on a bar item: as its click, and the keyboard goes into
    // the drop-down or the print panel it opened.
    void onBarItemKeyPressed(MenuBarItem item);
    // Escape: closes the open drop-down, else the print panel.
    void onEscapePressed();
    void onBarItemHovered(MenuBarItem item);
    void onMenuItemHovered(MainMenuItem item);
    void onPrintTabClicked(PrintTab tab);
    void onPrintTabHovered(PrintTab tab);
    void onWholeSchoolClicked();
    void onWholeGradeClicked();
    void onSurfaceHovered();

    // What choosing a drop-down item does, as its click does: the item's
    // command, run through commands(). The two exam-control items run it
    // only when the class list is not empty; the students import first
    // disables this window and gives the file chooser the import's mode.
    void chooseMenuItem(MainMenuItem item);

    // The page of a print tab on which the print menus lay out their items.
    QWidget* printTabPage(PrintTab tab) const;

    // Recomputes ClassCounts for the classes as they are now; called after
    // the class list reloads and after every change of students.
    void refreshClassCounts();

    // The class keys the class list holds, in its order.
    QStringList classKeys() const;
    int classCount() const;
    QString classKeyAt(int index) const;
    // The chosen class: its place in the list (-1 for none) and its key.
    int chosenClassIndex() const;
    QString chosenClassKey() const;
    // Chooses the class at `index` of the list, as a user's choice does.
    void chooseClass(int index);
    // Chooses the class list's last class; nothing when the list is empty.
    void chooseLastClass();
    // The print scope: "جميع المدرسة" and "جميع الصف" ticked.
    bool wholeSchoolChosen() const;
    bool wholeGradeChosen() const;
    // While a print run prints, the class list and the scope boxes take no
    // input; released, each is enabled again as it was.
    void holdRunInputs();
    void releaseRunInputs();

    // Today as the start-up's calendar computed it: the Hijri date
    // yyyy/mm/dd, the weekday's name and its number, Saturday 1 .. Friday 7.
    QString todayHijriDate() const;
    QString todayWeekdayName() const;
    int todayWeekdayNumber() const;

protected:
    void closeEvent(QCloseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildSurface();
    void buildMenus();
    void buildPrintPanel();
    void orderTabStops();
    bool menuEvent(QObject* watched, QEvent* event);
    QWidget* dropDownOf(MenuBarItem item) const;
    void showDropDown(QWidget* dropDown);
    void closeDropDowns();
    bool refuseEmptyClassList(const QString& message, Tone tone);
    void deleteAllClasses();
    void showHelp();
    void reportStartupProblem(const QString& message);
    bool takeTheDataFolder();
    void settleTheDataFolder();

    QComboBox* classPicker_ = nullptr;
    QLabel* reportLogo_ = nullptr;
    QLabel* versionLabel_ = nullptr;
    QLabel* minimiseIcon_ = nullptr;
    QLabel* closeIcon_ = nullptr;
    std::function<bool()> leavingCheck_;
    std::unique_ptr<report::FollowedJobs> followedJobs_;
    QWidget* printPanel_ = nullptr;
    QWidget* mainDropDown_ = nullptr;           // under "الرئيسة"
    QWidget* administrationDropDown_ = nullptr; // under "إداري"
    QWidget* printTabMarker_ = nullptr;         // marker under the current tab
    QCheckBox* wholeSchoolCheck_ = nullptr;     // print scope: the whole school
    QCheckBox* wholeGradeCheck_ = nullptr;      // print scope: the whole grade

    // The menus, each built from its table: what each label stands for.
    std::vector<std::pair<QLabel*, MenuBarItem>> barItems_;
    std::vector<std::pair<QLabel*, MainMenuItem>> menuItems_;
    std::vector<std::pair<QLabel*, PrintTab>> printTabs_;
    std::vector<QFrame*> printTabPanels_; // in PrintTab order

    QString todayHijriDate_;
    QString todayWeekdayName_;
    int todayWeekdayNumber_ = 0;

    std::unique_ptr<platform::SingleInstance> instance_;
    MainCommands commands_;
    QStringList startupProblems_;
    std::vector<std::pair<QWidget*, bool>> heldRunInputs_;
};

// The main window of the running program, or nullptr before it exists.
MainForm* mainForm();

} // namespace sijill::shell
