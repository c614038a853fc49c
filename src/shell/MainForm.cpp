/*
 * Builds and runs the program's frameless main window: drawn buttons, version label, drop-downs, a
 * print panel with the class picker, and the report logo. The form registers itself in current()
 * and through setMainWindow so other parts can reach it and its commands. formLoad is the start-up
 * sequence: take the data folder's lock, prepare the folder, load the class list, read today's
 * date, load the profile window and count students. Each failure is collected in startupProblems_
 * and told in one box at the end, and closing asks about typed edits before ending the process.
 */
#include "shell/MainForm.h"

#include "data/DataError.h"
#include "dates/StartupCalendar.h"
#include "platform/AppState.h"
#include "platform/BidiText.h"
#include "platform/Canvas.h"
#include "platform/Fonts.h"
#include "platform/KeyControls.h"
#include "platform/KeyboardLayout.h"
#include "platform/ProgramExit.h"
#include "platform/ProgramFolder.h"
#include "platform/SingleInstance.h"
#include "platform/Twips.h"
#include "platform/VbColor.h"
#include "platform/WindowDrag.h"
#include "report/ReportOutput.h"
#include "shell/Ask.h"
#include "shell/ClassList.h"
#include "shell/DataFolderStart.h"
#include "shell/HelpWindow.h"
#include "shell/ProgramFileChooser.h"
#include "shell/SchoolProfileWindow.h"
#include "shell/TypedEdits.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>

namespace sijill::shell {

using platform::twips;
using platform::twipsRect;

namespace {

// Holds the live form, set by the constructor and cleared by the destructor; mainForm returns it.
MainForm*& current() {
    static MainForm* form = nullptr;
    return form;
}

constexpr std::uint32_t kBackground = 0x49523C;

// Draws a 345-twip square button: a translucent rounded frame with the glyph centred in white.
QPixmap drawnButton(const QString& glyph) {
    const QRect area(0, 0, twips(345), twips(345));
    QPixmap pm = platform::canvas(area.size());
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(QColor(255, 255, 255, 40));
    p.setPen(QColor(255, 255, 255, 160));
    p.drawRoundedRect(area.adjusted(1, 1, -2, -2), 4, 4);
    p.setPen(Qt::white);
    QFont f = platform::designedFont(QStringLiteral("Tahoma"), 11, 700);
    p.setFont(f);
    p.drawText(area, Qt::AlignCenter, glyph);
    return pm;
}

// Draws a 120-pixel logo in code; reportLogoImage hands it to the print header.
QPixmap drawnLogo() {
    QPixmap pm(120, 120);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0x1B, 0x6E, 0x3C), 6));
    p.setBrush(Qt::white);
    p.drawEllipse(pm.rect().adjusted(4, 4, -4, -4));
    p.setFont(platform::designedFont(QStringLiteral("Al OnWan"), 24, 700));
    p.setPen(QColor(0x1B, 0x6E, 0x3C));
    p.drawText(pm.rect(), Qt::AlignCenter, QStringLiteral("سجل"));
    return pm;
}

} // namespace

// Returns the label's pixmap as it stands, so whatever image the label holds at print time is what
// prints.
QImage MainForm::reportLogoImage() const {
    return reportLogo_->pixmap().toImage();
}

MainForm* mainForm() {
    return current();
}

MainForm::MainForm()
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint),
      followedJobs_(std::make_unique<report::FollowedJobs>()) {
    // The form registers before anything is built, so mainForm and mainWindow answer from the
    // start. Only ReloadClassList is defined here.
    current() = this;
    setMainWindow(this, &commands_);
    commands_.define(MainCommand::ReloadClassList, this, [this] { reloadClassList(); });
    setObjectName(QStringLiteral("MainForm"));
    setLayoutDirection(Qt::RightToLeft);
    setWindowTitle(QStringLiteral("سجل"));
    buildSurface();
}

MainForm::~MainForm() {
    // The windows that live alongside the main window go with it.
    unloadHelpWindow();
    unloadFileChooser();
    unloadSchoolProfileWindow();
    // Each registration is cleared only while it still points at this form, so a newer form's
    // registration is not undone.
    if (current() == this)
        current() = nullptr;
    if (mainWindow() == this)
        setMainWindow(nullptr, nullptr);
}

void MainForm::buildSurface() {
    QPalette pal = palette();
    pal.setColor(QPalette::Window, platform::vbColor(kBackground));
    setPalette(pal);
    setAutoFillBackground(true);

    minimiseIcon_ = new QLabel(this);
    minimiseIcon_->setObjectName(QStringLiteral("minimiseIcon"));
    minimiseIcon_->setGeometry(twipsRect(570, 150, 345, 345));
    minimiseIcon_->setPixmap(drawnButton(QStringLiteral("–")));
    minimiseIcon_->setCursor(Qt::PointingHandCursor);
    minimiseIcon_->installEventFilter(this);
    platform::operateByKeys(minimiseIcon_, [this] { onMinimiseClicked(); });

    closeIcon_ = new QLabel(this);
    closeIcon_->setObjectName(QStringLiteral("closeIcon"));
    closeIcon_->setGeometry(twipsRect(180, 150, 345, 345));
    closeIcon_->setPixmap(drawnButton(QStringLiteral("×")));
    closeIcon_->setCursor(Qt::PointingHandCursor);
    closeIcon_->installEventFilter(this);
    platform::operateByKeys(closeIcon_, [this] { onCloseClicked(); });

    versionLabel_ = new QLabel(QStringLiteral("V 6.1.1"), this);
    versionLabel_->setObjectName(QStringLiteral("versionLabel"));
    versionLabel_->setGeometry(twipsRect(13140, 4500, 1800, 300));
    versionLabel_->setStyleSheet(QStringLiteral("color: white;"));

    // Each drop-down starts as an empty, hidden child under the given object name.
    auto dropDown = [this](const char* name) {
        auto* menu = new QWidget(this);
        menu->setObjectName(QString::fromLatin1(name));
        menu->hide();
        return menu;
    };
    mainDropDown_ = dropDown("dropDown1");
    administrationDropDown_ = dropDown("dropDown3");

    printPanel_ = new QWidget(this);
    printPanel_->setObjectName(QStringLiteral("printPanel"));
    printPanel_->hide();

    classPicker_ = new QComboBox(printPanel_);
    classPicker_->setObjectName(QStringLiteral("classPicker"));
    classPicker_->setEditable(false);
    // High enough for a class name's marks and a margin inside the frame.
    classPicker_->setGeometry(twipsRect(2745, 1320, 3375, 450));
    classPicker_->setFont(platform::windowFont(12));

    reportLogo_ = new QLabel(this);
    reportLogo_->setObjectName(QStringLiteral("reportLogo"));
    reportLogo_->setGeometry(twipsRect(16000, 0, 1800, 1800));
    reportLogo_->setPixmap(drawnLogo());

    buildMenus();

    // The background closes the drop-downs as the pointer crosses it.
    setMouseTracking(true);
    auto* drag = new platform::WindowDrag(this);
    // The whole surface drags the window, since it has no frame.
    drag->addSurface(this);
}

// The base paint fills the palette background first, and the band is painted over it.
void MainForm::paintEvent(QPaintEvent* event) {
    QWidget::paintEvent(event);
    // The background artwork: a soft band behind the title.
    QPainter p(this);
    QLinearGradient g(0, 0, 0, twips(700));
    g.setColorAt(0, QColor(255, 255, 255, 28));
    g.setColorAt(1, QColor(255, 255, 255, 0));
    p.fillRect(QRect(0, 0, width(), twips(700)), g);
}

// Menu handling sees every event first. The two icons act on mouse release only.
bool MainForm::eventFilter(QObject* watched, QEvent* event) {
    if (menuEvent(watched, event))
        return true;
    if (event->type() == QEvent::MouseButtonRelease) {
        if (watched == minimiseIcon_) {
            onMinimiseClicked();
            return true;
        }
        if (watched == closeIcon_) {
            onCloseClicked();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// A message reported by several steps is kept only once.
void MainForm::reportStartupProblem(const QString& message) {
    if (!startupProblems_.contains(message))
        startupProblems_ << message;
}

bool MainForm::formLoad() {
    // The application version replaces the label text set in buildSurface, with 1.0.0 used when
    // none is set.
    versionLabel_->setText(QCoreApplication::applicationVersion().isEmpty()
                               ? QStringLiteral("1.0.0")
                               : QCoreApplication::applicationVersion());

    // Geometry: 15390 x 10520 twips, centred horizontally, top edge at 0.
    resize(twips(15390), twips(kHeightTw));
    // Without a primary screen, a 1280 by 1024 area at the origin is assumed. The window is
    // centred horizontally on the screen and sits at its top.
    const QRect screen = QGuiApplication::primaryScreen()
                             ? QGuiApplication::primaryScreen()->geometry()
                             : QRect(0, 0, 1280, 1024);
    move(screen.x() + screen.width() / 2 - width() / 2, screen.y());

    closeDropDowns();

    // Without the lock the program exits before the data folder is touched, so a second copy never
    // prepares or reads it.
    if (!takeTheDataFolder()) {
        platform::exitProgram(0);
        return false;
    }
    settleTheDataFolder();

    // A class-list failure joins the other problems, and the picker keeps what it had.
    try {
        reloadClassList();
    } catch (const data::DataError& e) {
        reportStartupProblem(e.userMessage());
    }

    // The calendar computes today's Hijri date and weekday for the other windows.
    const dates::StartupToday today = dates::runStartupCalendar(this);
    todayHijriDate_ = today.hijriDate;
    todayWeekdayName_ = today.dayName;
    todayWeekdayNumber_ = today.dayNumber;

    // Designed 8070 wide, which cuts the first tab (Left 6900, 1605 wide) at
    // the panel's edge: the panel reaches past the tabs by their left margin.
    printPanel_->setGeometry(twipsRect(225, 670, 8790, 8000));
    if (classPicker_->count() > 0)
        classPicker_->setCurrentIndex(0);

    // The profile window, loaded hidden; it asks for an unfinished profile.
    QString profileProblem;
    schoolProfileWindow(&profileProblem);
    if (!profileProblem.isEmpty())
        reportStartupProblem(profileProblem);

    // Counts are taken for the final list and the first class is chosen, whatever class
    // reloadClassList kept.
    countStudentsAndChooseFirstClass();

    // A missing or damaged database is told once; the window stays usable.
    if (!startupProblems_.isEmpty()) {
        // All problems go in one alarm box, one per line. The list is then emptied so later
        // reports start fresh.
        tell(startupProblems_.join(QLatin1Char('\r')), Tone::Alarm);
        startupProblems_.clear();
    }
    return true;
}

// One copy of the program on one data folder. A lock written on another
// computer (a copied or restored folder) is taken over only on the user's
// Yes: Enter and a box closed without an answer keep it.
bool MainForm::takeTheDataFolder() {
    // The SingleInstance is kept in the form for the form's whole life.
    instance_ = std::make_unique<platform::SingleInstance>(platform::dataFolder());
    const QString computer = instance_->otherComputer();
    if (!computer.isEmpty()) {
        const Answer answer =
            ask({QStringLiteral("آخر استخدام لمجلد البيانات كان على الجهاز %1\r"
                                "لا تفتحه هنا إلا إذا كان البرنامج لا يعمل على ذلك الجهاز.\r"
                                "هل تريد فتحه؟")
                     .arg(platform::isolate(computer)),
                 Buttons::YesNo, YesEffect::Destroys, Tone::Alarm});
        // Any answer but Yes, including a box closed without one, leaves the lock alone and ends
        // start-up.
        if (answer != Answer::Yes)
            return false;
        instance_->takeOver();
    }
    // A problem with the lock comes before the checks for another copy, and each case is told in
    // its own box.
    if (!instance_->problem().isEmpty()) {
        tell(instance_->problem(), Tone::Alarm);
        return false;
    }
    if (instance_->anotherIsRunning()) {
        tell(QStringLiteral("البرنامج يعمل"));
        return false;
    }
    if (instance_->anotherIsStarting()) {
        tell(QStringLiteral("نسخة أخرى من البرنامج تبدأ العمل الآن على بيانات المدرسة نفسها.\r"
                            "انتظر حتى تظهر نافذتها."));
        return false;
    }
    // Start-up goes on only when no other computer's lock remains after these checks.
    return instance_->otherComputer().isEmpty();
}

// Only the copy that holds the lock asks about the data folder's files.
void MainForm::settleTheDataFolder() {
    // The question is asked with Yes marked as destructive; only an explicit Yes makes the empty
    // copies.
    const QStringList problems = settleDataFolder([](const QString& question) {
        return ask({question, Buttons::YesNo, YesEffect::Destroys, Tone::Alarm}) == Answer::Yes;
    });
    for (const QString& problem : problems)
        reportStartupProblem(problem);
}

void MainForm::reloadClassList() {
    // A failure leaves the list as it was and goes back to the caller.
    const QStringList keys = loadClassKeys();
    // The class chosen before stays chosen when it is still there, else the
    // first class: every print reads the chosen class.
    const QString chosen =
        classPicker_->currentIndex() >= 0 ? classPicker_->currentText() : QString();
    // The keys are read before the clear, so a loading failure leaves the old list in place.
    classPicker_->clear();
    classPicker_->addItems(keys);
    // A null chosen text, from a picker with no current item, restores nothing. With "3-B" chosen
    // and new keys ["3-A", "3-B"], index 1 is chosen again; if "3-B" is gone, index 0; with no
    // keys, -1.
    const int again = chosen.isNull() ? -1 : static_cast<int>(keys.indexOf(chosen));
    classPicker_->setCurrentIndex(again >= 0 ? again : (keys.isEmpty() ? -1 : 0));
    // Counts follow the new list. A counting failure is reported as a start-up problem rather than
    // thrown.
    refreshClassCounts();
}

void MainForm::countStudentsAndChooseFirstClass() {
    refreshClassCounts();
    if (classPicker_->count() > 0)
        classPicker_->setCurrentIndex(0);
}

void MainForm::refreshClassCounts() {
    QString error;
    // The counts text follows the picker's order, with one bar-prefixed count per item, and is
    // stored in appState for other windows.
    appState().ClassCounts = collectClassCounts(classKeys(), &error);
    if (!error.isEmpty())
        reportStartupProblem(error);
}

QStringList MainForm::classKeys() const {
    QStringList keys;
    for (int i = 0; i < classPicker_->count(); ++i)
        keys << classPicker_->itemText(i);
    return keys;
}

int MainForm::classCount() const {
    return classPicker_->count();
}

QString MainForm::classKeyAt(int index) const {
    return classPicker_->itemText(index);
}

int MainForm::chosenClassIndex() const {
    return classPicker_->currentIndex();
}

QString MainForm::chosenClassKey() const {
    return classPicker_->currentText();
}

void MainForm::chooseClass(int index) {
    classPicker_->setCurrentIndex(index);
}

bool MainForm::wholeSchoolChosen() const {
    return wholeSchoolCheck_->isChecked();
}

bool MainForm::wholeGradeChosen() const {
    return wholeGradeCheck_->isChecked();
}

// Disables the class inputs while a run is going and remembers each one's enabled state. A second
// call before release does nothing, so the first saved states are kept.
void MainForm::holdRunInputs() {
    if (!heldRunInputs_.empty())
        return;
    for (QWidget* w :
         std::initializer_list<QWidget*>{classPicker_, wholeSchoolCheck_, wholeGradeCheck_}) {
        heldRunInputs_.emplace_back(w, w->isEnabled());
        w->setEnabled(false);
    }
}

// Restores each input to the state saved by holdRunInputs, not simply to enabled. The saved states
// are then dropped so the next hold saves afresh.
void MainForm::releaseRunInputs() {
    for (const auto& [w, enabled] : heldRunInputs_)
        w->setEnabled(enabled);
    heldRunInputs_.clear();
}

// Does nothing when the picker is empty.
void MainForm::chooseLastClass() {
    if (classPicker_->count() > 0)
        classPicker_->setCurrentIndex(classPicker_->count() - 1);
}

QString MainForm::todayHijriDate() const {
    return todayHijriDate_;
}

QString MainForm::todayWeekdayName() const {
    return todayWeekdayName_;
}

int MainForm::todayWeekdayNumber() const {
    return todayWeekdayNumber_;
}

void MainForm::onMinimiseClicked() {
    // Adds the minimised flag while keeping the window's other state flags.
    setWindowState(windowState() | Qt::WindowMinimized);
}

void MainForm::onCloseClicked() {
    close();
}

// With no leavingCheck_ set, only the typed-edits question decides.
bool MainForm::mayLeave() {
    // Typed edits in a window still open (the school profile leaves this
    // window enabled) are asked about first; Cancel keeps the program open.
    return mayLeaveWithTypedEdits() && (!leavingCheck_ || leavingCheck_());
}

// A refusal keeps both the window and the program open.
void MainForm::closeEvent(QCloseEvent* event) {
    if (!mayLeave()) {
        event->ignore();
        return;
    }
    // Leaving: US English keyboard layout, then the process ends at once.
    platform::activateKeyboardLayout(QStringLiteral("00000409"));
    event->accept();
    platform::exitProgram(0);
}

} // namespace sijill::shell
