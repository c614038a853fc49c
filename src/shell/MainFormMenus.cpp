// The main window's menus: the bar, the two drop-downs and the print panel
// with its tabs and scope boxes, and what each item does.
#include "platform/ChildWindow.h"
#include "platform/EscapeKey.h"
#include "platform/Fonts.h"
#include "platform/KeyControls.h"
#include "platform/Twips.h"
#include "platform/VbColor.h"
#include "shell/Ask.h"
#include "shell/DeleteAll.h"
#include "shell/HelpWindow.h"
#include "shell/MainForm.h"
#include "shell/ProgramFileChooser.h"
#include "shell/SchoolProfileWindow.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <optional>

namespace sijill::shell {

using platform::twips;
using platform::twipsRect;

namespace {

constexpr std::uint32_t kSilver = 0xC0C0C0;
constexpr std::uint32_t kLightBlue = 0xECC7A7;
constexpr std::uint32_t kLightGrey = 0xDEDEDE;
constexpr std::uint32_t kMenuPanel = 0xC8D0D4;
constexpr std::uint32_t kScopeBack = 0x49523C;
constexpr int kPanelOffsetTw = 2500;
// Captions of a disabled window (while another window is open): a dark grey
// that reads on every menu colour, where the style's light grey would vanish
// into the silver of the bar.
constexpr std::uint32_t kDisabledCaption = 0x505050;

void fill(QWidget* w, std::uint32_t colour) {
    QPalette p = w->palette();
    p.setColor(QPalette::Window, platform::vbColor(colour));
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

QFont menuFont() {
    return platform::windowFont(12);
}

QLabel* menuLabel(const QString& caption, QWidget* parent, const QRect& geometry,
                  std::uint32_t colour, QObject* filter) {
    auto* label = new QLabel(caption, parent);
    label->setGeometry(geometry);
    label->setAlignment(Qt::AlignCenter);
    label->setFont(menuFont());
    label->setCursor(Qt::PointingHandCursor);
    label->setMouseTracking(true);
    label->installEventFilter(filter);
    QPalette palette = label->palette();
    palette.setColor(QPalette::Disabled, QPalette::WindowText, platform::vbColor(kDisabledCaption));
    palette.setColor(QPalette::Disabled, QPalette::Light, Qt::transparent);
    label->setPalette(palette);
    fill(label, colour);
    // The substitute font is wider than the designed one: a caption that
    // would be cut grows towards the left, keeping its right edge.
    const int needed = label->fontMetrics().horizontalAdvance(caption) + 10;
    if (needed > geometry.width())
        label->setGeometry(geometry.adjusted(geometry.width() - needed, 0, 0, 0));
    return label;
}

// What the label `o` of a menu built from a table stands for.
template <typename Item>
std::optional<Item> itemOf(const std::vector<std::pair<QLabel*, Item>>& labels, const QObject* o) {
    for (const auto& [label, item] : labels)
        if (label == o)
            return item;
    return std::nullopt;
}

template <typename Item>
QLabel* labelOf(const std::vector<std::pair<QLabel*, Item>>& labels, Item item) {
    for (const auto& [label, it] : labels)
        if (it == item)
            return label;
    return nullptr;
}

template <typename Item> int number(Item item) {
    return static_cast<int>(item);
}

// How a drop-down item goes about its command.
enum class Guard {
    None,
    // Refused while the class list is empty: the window needs the classes.
    NeedsClasses,
    // The students import: this window is disabled and the file chooser is
    // given the import's mode before the command shows the chooser.
    PreparesImport,
};

struct MenuEntry {
    MenuBarItem menu;
    MainMenuItem item;
    QString caption;
    int top;
    MainCommand command;
    Guard guard;
};

// The drop-downs: each item's caption, place and command.
const std::vector<MenuEntry>& menuTable() {
    static const std::vector<MenuEntry> entries = {
        {MenuBarItem::Main, MainMenuItem::ImportStudents, QStringLiteral("جلب بيانات الطلاب "), 450,
         MainCommand::ChooseStudentsWorkbook, Guard::PreparesImport},
        {MenuBarItem::Main, MainMenuItem::ImportSkills, QStringLiteral("جلب مهارات المقررات"), 855,
         MainCommand::OpenSkillsImport, Guard::None},
        {MenuBarItem::Main, MainMenuItem::EditStudents, QStringLiteral("تحرير بيانات الطلاب"), 1260,
         MainCommand::OpenClassMaintenance, Guard::None},
        {MenuBarItem::Main, MainMenuItem::DeleteAllClasses, QStringLiteral("حذف جميع فصول المدرسة"),
         1665, MainCommand::DeleteAllClasses, Guard::None},
        {MenuBarItem::Main, MainMenuItem::Help, QStringLiteral("طريقة الاستخدام"), 2325,
         MainCommand::ShowHelp, Guard::None},
        {MenuBarItem::Administration, MainMenuItem::ExamControl, QStringLiteral("قوائم الكنترول"),
         50, MainCommand::OpenExamControl, Guard::NeedsClasses},
        {MenuBarItem::Administration, MainMenuItem::Committees, QStringLiteral("توزيع الطلاب"), 455,
         MainCommand::OpenCommittees, Guard::None},
        {MenuBarItem::Administration, MainMenuItem::ExamControlLabels,
         QStringLiteral("  كل صف لجنة مستقلة"), 855, MainCommand::OpenExamControlLabels,
         Guard::NeedsClasses},
        {MenuBarItem::Administration, MainMenuItem::Attendance, QStringLiteral("غياب وتأخر الطلاب"),
         1260, MainCommand::OpenAttendance, Guard::None},
    };
    return entries;
}

const MenuEntry* entryOf(MainMenuItem item) {
    for (const MenuEntry& e : menuTable())
        if (e.item == item)
            return &e;
    return nullptr;
}

bool isLeftRelease(QEvent* event, QObject* watched) {
    if (event->type() != QEvent::MouseButtonRelease)
        return false;
    auto* me = static_cast<QMouseEvent*>(event);
    auto* w = qobject_cast<QWidget*>(watched);
    return me->button() == Qt::LeftButton && w && w->rect().contains(me->position().toPoint());
}

} // namespace

void MainForm::buildMenus() {
    struct Bar {
        MenuBarItem item;
        QString caption;
        int left;
        int width;
    };
    const Bar bars[] = {
        {MenuBarItem::SchoolProfile, QStringLiteral("بيانات المدرسة"), 1500, 1515},
        {MenuBarItem::Reports, QStringLiteral("الكشوفات"), 3195, 2415},
        {MenuBarItem::Administration, QStringLiteral("إداري"), 6090, 2415},
        {MenuBarItem::Main, QStringLiteral("الرئيسة"), 9000, 2655},
    };
    for (const Bar& b : bars) {
        // Down to the drop-downs' top edge, so that the pointer passes from
        // the bar into a drop-down without crossing the window.
        QLabel* label =
            menuLabel(b.caption, this, twipsRect(b.left, 135, b.width, 435), kSilver, this);
        label->setObjectName(QStringLiteral("barItem%1").arg(number(b.item)));
        platform::operateByKeys(label, [this, item = b.item] { onBarItemKeyPressed(item); });
        barItems_.emplace_back(label, b.item);
    }

    mainDropDown_->setGeometry(twipsRect(9000, 570, 3045, 5865));
    administrationDropDown_->setGeometry(twipsRect(5850, 570, 3045, 2130));
    for (const MenuEntry& e : menuTable()) {
        QLabel* label = menuLabel(e.caption, dropDownOf(e.menu), twipsRect(0, e.top, 3120, 375),
                                  kLightGrey, this);
        label->setObjectName(QStringLiteral("menuItem%1").arg(number(e.item)));
        platform::operateByKeys(label, [this, item = e.item] { chooseMenuItem(item); });
        menuItems_.emplace_back(label, e.item);
    }
    commands_.define(MainCommand::DeleteAllClasses, this, [this] { deleteAllClasses(); });
    commands_.define(MainCommand::ShowHelp, this, [this] { showHelp(); });
    for (QWidget* menu : {mainDropDown_, administrationDropDown_}) {
        fill(menu, kMenuPanel);
        menu->setMouseTracking(true);
        menu->installEventFilter(this);
    }
    buildPrintPanel();
    orderTabStops();
    platform::escapeCloses(this, [this] { onEscapePressed(); });
    // A drop-down stays open while the keyboard is in it or on its bar item;
    // leaving them by Tab closes it, so that it covers no focused control.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        if (!now || now->window() != this)
            return;
        for (const auto& [label, item] : barItems_)
            if (QWidget* menu = dropDownOf(item);
                menu && menu->isVisible() && now != label && !menu->isAncestorOf(now))
                menu->hide();
    });
}

void MainForm::orderTabStops() {
    // Right to left, then down: the bar, each drop-down after its bar item
    // (its items are Tab stops only while it is open), the window's buttons,
    // then the print panel; the print menus' items follow in their panels.
    std::vector<QWidget*> order;
    for (MenuBarItem bar : {MenuBarItem::Main, MenuBarItem::Administration, MenuBarItem::Reports,
                            MenuBarItem::SchoolProfile}) {
        order.push_back(labelOf(barItems_, bar));
        for (const MenuEntry& e : menuTable())
            if (e.menu == bar)
                order.push_back(labelOf(menuItems_, e.item));
    }
    order.insert(order.end(), {minimiseIcon_, closeIcon_});
    for (const auto& tab : printTabs_)
        order.push_back(tab.first);
    order.insert(order.end(), {classPicker_, wholeGradeCheck_, wholeSchoolCheck_});
    for (std::size_t i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);
}

void MainForm::onBarItemKeyPressed(MenuBarItem item) {
    onBarItemClicked(item);
    // The keyboard goes on into what the item opened.
    if (QWidget* menu = dropDownOf(item))
        platform::focusFirstIn(menu, Qt::TabFocusReason);
    else if (item == MenuBarItem::Reports && printPanel_->isVisible())
        platform::focusFirstIn(printPanel_, Qt::TabFocusReason);
}

void MainForm::onEscapePressed() {
    // The innermost open thing closes: a drop-down, then the print panel;
    // the keyboard goes back to the bar item that opened it. The window
    // itself stays: its close ends the program.
    for (const auto& [label, item] : barItems_) {
        QWidget* menu = dropDownOf(item);
        if (menu && menu->isVisible()) {
            const bool inside = menu->isAncestorOf(focusWidget());
            menu->hide();
            if (inside)
                label->setFocus(Qt::TabFocusReason);
            return;
        }
    }
    if (printPanel_->isVisible()) {
        const bool inside = printPanel_->isAncestorOf(focusWidget());
        printPanel_->hide();
        if (inside)
            labelOf(barItems_, MenuBarItem::Reports)->setFocus(Qt::TabFocusReason);
    }
}

void MainForm::buildPrintPanel() {
    printPanel_->setAttribute(Qt::WA_StyledBackground);
    printPanel_->setStyleSheet(QStringLiteral("#printPanel { background-color: #3F4A43; "
                                              "border: 1px solid #8FA39A; }"));
    struct Tab {
        PrintTab tab;
        QString caption;
        int left;
    };
    const Tab tabs[] = {
        {PrintTab::General, QStringLiteral("عام"), 6900},
        {PrintTab::Daily, QStringLiteral("يومي"), 5250},
        {PrintTab::PeriodMulti, QStringLiteral("فترة - متعدد"), 3585},
        {PrintTab::PeriodSubjects, QStringLiteral("فترة - مواد"), 1935},
        {PrintTab::Quran, QStringLiteral("تحفيظ القرآن"), 285},
    };
    for (const Tab& t : tabs) {
        QLabel* tab =
            menuLabel(t.caption, printPanel_, twipsRect(t.left, 645, 1605, 405), kLightGrey, this);
        tab->setObjectName(QStringLiteral("printTab%1").arg(number(t.tab)));
        platform::operateByKeys(tab, [this, item = t.tab] { onPrintTabClicked(item); });
        printTabs_.emplace_back(tab, t.tab);

        auto* panel = new QFrame(printPanel_);
        panel->setObjectName(QStringLiteral("printTabPanel%1").arg(number(t.tab)));
        panel->setFrameShape(QFrame::StyledPanel);
        panel->setGeometry(twipsRect(kPanelOffsetTw, kPanelOffsetTw, 5400, 5350));
        panel->hide();
        printTabPanels_.push_back(panel);
    }
    printTabMarker_ = new QWidget(printPanel_);
    printTabMarker_->setObjectName(QStringLiteral("printTabMarker"));
    // A pixel below the tabs, clear of their captions' lowest marks.
    printTabMarker_->setGeometry(twipsRect(tabs[0].left, 1065, 1605, 60));
    fill(printTabMarker_, kLightBlue);

    auto scope = [this](const QString& caption, const char* name, int left) {
        auto* box = new QCheckBox(caption, printPanel_);
        box->setObjectName(QString::fromLatin1(name));
        box->setGeometry(twipsRect(left, 1875, 1680, 360));
        box->setFont(menuFont());
        // White text on the window's green; the box is drawn white, and
        // filled when ticked, so it shows on the dark ground.
        box->setStyleSheet(QStringLiteral("QCheckBox { color: white; background-color: %1; }"
                                          "QCheckBox::indicator { width: 11px; height: 11px; "
                                          "border: 1px solid white; background: white; }"
                                          "QCheckBox::indicator:checked { background: #2E8B57; "
                                          "border: 3px solid white; }")
                               .arg(platform::vbColor(kScopeBack).name()));
        return box;
    };
    wholeGradeCheck_ = scope(QStringLiteral("جميع الصف"), "wholeGradeCheck", 4440);
    wholeSchoolCheck_ = scope(QStringLiteral("جميع المدرسة"), "wholeSchoolCheck", 2730);
    connect(wholeSchoolCheck_, &QCheckBox::toggled, this, [this] { onWholeSchoolClicked(); });
    connect(wholeGradeCheck_, &QCheckBox::toggled, this, [this] { onWholeGradeClicked(); });
    classPicker_->raise();
}

QWidget* MainForm::printTabPage(PrintTab tab) const {
    return printTabPanels_.at(static_cast<std::size_t>(number(tab)));
}

QWidget* MainForm::dropDownOf(MenuBarItem item) const {
    switch (item) {
    case MenuBarItem::Main:
        return mainDropDown_;
    case MenuBarItem::Administration:
        return administrationDropDown_;
    default:
        return nullptr;
    }
}

bool MainForm::menuEvent(QObject* watched, QEvent* event) {
    const bool move = event->type() == QEvent::MouseMove;
    const bool click = isLeftRelease(event, watched);
    if (!move && !click)
        return false;
    if (const auto bar = itemOf(barItems_, watched)) {
        move ? onBarItemHovered(*bar) : onBarItemClicked(*bar);
        return true;
    }
    if (const auto item = itemOf(menuItems_, watched)) {
        move ? onMenuItemHovered(*item) : chooseMenuItem(*item);
        return true;
    }
    if (const auto tab = itemOf(printTabs_, watched)) {
        move ? onPrintTabHovered(*tab) : onPrintTabClicked(*tab);
        return true;
    }
    if ((watched == mainDropDown_ || watched == administrationDropDown_) && move) {
        showDropDown(static_cast<QWidget*>(watched));
        return true;
    }
    return false;
}

void MainForm::mouseMoveEvent(QMouseEvent* event) {
    onSurfaceHovered();
    QWidget::mouseMoveEvent(event);
}

void MainForm::showDropDown(QWidget* dropDown) {
    // One drop-down at a time.
    for (QWidget* menu : {mainDropDown_, administrationDropDown_})
        if (menu != dropDown)
            menu->hide();
    dropDown->show();
    dropDown->raise();
}

void MainForm::closeDropDowns() {
    mainDropDown_->hide();
    administrationDropDown_->hide();
}

void MainForm::onSurfaceHovered() {
    closeDropDowns();
    for (const auto& bar : barItems_)
        fill(bar.first, kSilver);
}

void MainForm::onBarItemHovered(MenuBarItem item) {
    for (const auto& bar : barItems_)
        fill(bar.first, kSilver);
    fill(labelOf(barItems_, item), kLightBlue);
    // While the print panel is open the bar opens no drop-down.
    if (QWidget* menu = dropDownOf(item); menu && printPanel_->isHidden())
        showDropDown(menu);
}

void MainForm::onMenuItemHovered(MainMenuItem item) {
    for (const auto& entry : menuItems_)
        fill(entry.first, kLightGrey);
    fill(labelOf(menuItems_, item), kLightBlue);
}

void MainForm::onPrintTabHovered(PrintTab tab) {
    for (const auto& entry : printTabs_)
        fill(entry.first, kLightGrey);
    fill(labelOf(printTabs_, tab), kSilver);
}

void MainForm::onBarItemClicked(MenuBarItem item) {
    switch (item) {
    case MenuBarItem::SchoolProfile: {
        // The main window stays enabled (unless loading asks for the profile).
        closeDropDowns();
        SchoolProfileWindow* info = schoolProfileWindow();
        info->show();
        info->raise();
        info->activateWindow();
        break;
    }
    case MenuBarItem::Main:
    case MenuBarItem::Administration:
        showDropDown(dropDownOf(item));
        printPanel_->hide();
        break;
    case MenuBarItem::Reports:
        if (classPicker_->count() == 0) {
            tell(QStringLiteral("يوجد خطأ في ملفات البرنامج") + QLatin1Char('\r') +
                 QStringLiteral("فضلا، أعد استيراد الأسماء") + QLatin1Char('\r') +
                 QStringLiteral("من نظام نور"));
            return;
        }
        printPanel_->show();
        printPanel_->raise();
        printTabPage(PrintTab::General)->show();
        classPicker_->setCurrentIndex(0);
        for (QFrame* panel : printTabPanels_) {
            panel->hide();
            panel->move(twips(kPanelOffsetTw), twips(kPanelOffsetTw));
            panel->setFrameShape(QFrame::NoFrame);
        }
        printTabPage(PrintTab::General)->show();
        break;
    }
}

void MainForm::onPrintTabClicked(PrintTab tab) {
    for (QFrame* panel : printTabPanels_)
        panel->hide();
    QLabel* label = labelOf(printTabs_, tab);
    fill(label, kLightGrey);
    printTabPage(tab)->show();
    printTabMarker_->move(label->x(), printTabMarker_->y());
}

void MainForm::onWholeSchoolClicked() {
    if (wholeSchoolCheck_->isChecked())
        wholeGradeCheck_->setChecked(false);
}

void MainForm::onWholeGradeClicked() {
    if (wholeGradeCheck_->isChecked())
        wholeSchoolCheck_->setChecked(false);
}

bool MainForm::refuseEmptyClassList(const QString& message, Tone tone) {
    if (classPicker_->count() > 0)
        return false;
    tell(message, tone);
    return true;
}

void MainForm::chooseMenuItem(MainMenuItem item) {
    const MenuEntry* entry = entryOf(item);
    if (!entry)
        return;
    // Every item opens a window or a box over this one: its drop-down closes.
    closeDropDowns();
    switch (entry->guard) {
    case Guard::NeedsClasses:
        if (refuseEmptyClassList(QStringLiteral(" حصل خطأ في التعرف على أسماء الصفوف"),
                                 Tone::Alarm))
            return;
        break;
    case Guard::PreparesImport:
        // Without the import's command the window would stay disabled for good.
        if (!commands_.isDefined(entry->command))
            return;
        platform::holdMainWindow(this);
        fileChooser()->hideTitlePicture();
        fileChooser()->setMode(QStringLiteral("استيراد ابتدائي"));
        break;
    case Guard::None:
        break;
    }
    commands_.run(entry->command);
}

void MainForm::showHelp() {
    setWindowState(windowState() | Qt::WindowMinimized);
    if (HelpWindow* help = helpWindow()) {
        help->show();
        help->raise();
    }
}

void MainForm::deleteAllClasses() {
    const Answer answer = ask({QStringLiteral("هل تريد مسح جميع بيانات الفصول"), Buttons::OkCancel,
                               YesEffect::Destroys, Tone::Alarm});
    // Only OK goes on: Cancel and a box closed without a button delete nothing.
    if (answer != Answer::Ok)
        return;
    const std::optional<QString> failure = deleteAllStudents(schoolProfile().School);
    // The classes stay listed; their counts follow the students as they are
    // now, also when a later step failed.
    refreshClassCounts();
    if (failure) {
        tell(*failure, Tone::Alarm);
        return;
    }
    tell(QStringLiteral("لقد تم مسح جمبع البيانات بنجاح"));
}

} // namespace sijill::shell
