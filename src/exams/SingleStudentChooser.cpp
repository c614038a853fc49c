/*
 * Builds and runs the single-student chooser window. It has a class list filled from the main
 * window's class keys, a student list filled by loadChooserStudents(), and a drawn Next button
 * that hides the chooser and asks the calendar for the minutes day. Choosing a class goes through
 * the main window's LoadChooserStudents command when the main window has commands. That load reads
 * the class's students, fills the chooser, chooses the first student and shows the window.
 * openSingleStudent() makes or reuses the one chooser, records its opener and disables the
 * opener's window; closing the chooser enables that window again.
 */
#include "exams/SingleStudentChooser.h"

#include "dates/CalendarWindow.h"
#include "exams/ExamControlArt.h"
#include "exams/ExamMinutes.h"
#include "exams/MinutesTexts.h"
#include "platform/Canvas.h"
#include "platform/ChildWindow.h"
#include "platform/Fonts.h"
#include "platform/KeyControls.h"
#include "platform/LeftClick.h"
#include "platform/OneWindow.h"
#include "platform/Select.h"
#include "platform/Twips.h"
#include "platform/VbColor.h"
#include "shell/Ask.h"
#include "shell/ChildOfMainForm.h"
#include "shell/MainForm.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

namespace sijill::exams {

using platform::twips;
using platform::twipsRect;

namespace {

// The Next picture: a left-pointing arrow in a rounded button.
QPixmap nextMark(int width, int height) {
    // The arrow's size follows the height, with s at 0.3 of it. For example, a 28-pixel-high
    // picture gets an arrow 25.2 wide (3 s) and 16.8 high (2 s), centred, with its tip on the
    // left.
    QPixmap pm = platform::canvas(QSize(width, height));
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0x2E, 0x5E, 0x8E), 2));
    p.setBrush(QColor(0xA7, 0xC7, 0xEC));
    // The 1-pixel inset keeps the 2-pixel outline inside the picture.
    p.drawRoundedRect(QRectF(1, 1, width - 2, height - 2), 6, 6);
    const double cy = height / 2.0;
    const double cx = width / 2.0;
    const double s = height * 0.3;
    p.setBrush(QColor(0x2E, 0x5E, 0x8E));
    p.setPen(Qt::NoPen);
    p.drawPolygon(
        QPolygonF({QPointF(cx - s * 1.5, cy), QPointF(cx, cy - s), QPointF(cx, cy - s / 3),
                   QPointF(cx + s * 1.5, cy - s / 3), QPointF(cx + s * 1.5, cy + s / 3),
                   QPointF(cx, cy + s / 3), QPointF(cx, cy + s)}));
    return pm;
}

} // namespace

SingleStudentChooser* singleStudentChooser() {
    return platform::openWindow<SingleStudentChooser>().data();
}

SingleStudentChooser::SingleStudentChooser() : QWidget(nullptr) {
    setObjectName(QStringLiteral("SingleStudentChooser"));
    setWindowTitle(minutes::texts::kChooserCaption);
    shell::childOfMainForm(this);
    setLayoutDirection(Qt::RightToLeft);
    // Closing deletes the window, while Next only hides it, so its lists and choice last until it
    // is closed.
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(twips(4710), twips(2205));
    QPalette pal = palette();
    pal.setColor(QPalette::Window, platform::vbColor(0x00C8D0D4));
    setPalette(pal);
    setAutoFillBackground(true);

    const QFont listFont = platform::windowFont(12, 400);
    titleBanner_ = new QLabel(this);
    titleBanner_->setObjectName(QStringLiteral("titleBanner"));
    titleBanner_->setGeometry(twipsRect(375, 15, 3990, 435));
    // The heading is a drawn banner: its text sized to the banner's height.
    titleBanner_->setPixmap(art::banner(minutes::texts::kStudentName, titleBanner_->width(),
                                        titleBanner_->height(), platform::windowFont(12, 700)));
    titleBanner_->setProperty("banner", minutes::texts::kStudentName);
    classPicker_ = new QComboBox(this);
    classPicker_->setObjectName(QStringLiteral("classPicker"));
    classPicker_->setGeometry(twipsRect(90, 465, 4110, 480));
    classPicker_->setFont(listFont);
    // QComboBox::activated fires only on a user's choice, so choices made in code pass these
    // handlers to platform::select themselves.
    connect(classPicker_, &QComboBox::activated, this, [this] { onClassChosen(); });
    studentPicker_ = new QComboBox(this);
    studentPicker_->setObjectName(QStringLiteral("studentPicker"));
    studentPicker_->setGeometry(twipsRect(90, 1020, 4110, 480));
    studentPicker_->setFont(listFont);
    connect(studentPicker_, &QComboBox::activated, this, [this] { onStudentChosen(); });
    // Both lists as high as a line of their font; the names' list keeps
    // below the classes' list.
    art::fitOneLine(classPicker_);
    art::fitOneLine(studentPicker_);
    // For example, if the class list ends at y 60 after fitting, the names' list moves down to at
    // least 60 + twips(60). It is never moved up.
    studentPicker_->move(
        studentPicker_->x(),
        std::max(studentPicker_->y(), classPicker_->geometry().bottom() + twips(60)));
    nextButton_ = new QLabel(this);
    nextButton_->setObjectName(QStringLiteral("nextButton"));
    nextButton_->setGeometry(twipsRect(600, 1650, 3015, 420));
    nextButton_->setPixmap(nextMark(twips(3015), twips(420)));
    nextButton_->setCursor(Qt::PointingHandCursor);
    // Mouse clicks on the picture reach eventFilter(); operateByKeys gives the same action to the
    // keyboard.
    nextButton_->installEventFilter(this);
    platform::operateByKeys(nextButton_, [this] { onNextClicked(); });
    platform::orderTabStopsByReading(this);
    // The window opens on the class list, the first thing to choose.
    classPicker_->setFocus(Qt::OtherFocusReason);
    // The load runs the main window's student load, which fills this window.
    platform::openWindow<SingleStudentChooser>() = this;
    fillClassPicker();
}

void SingleStudentChooser::fillClassPicker() {
    // The class keys are read without moving the main window's selection, so
    // the class chosen there stays chosen.
    if (shell::MainForm* main = shell::mainForm())
        classPicker_->addItems(main->classKeys());
    // An empty class list leaves both lists empty; there is nothing to load.
    if (classPicker_->count() > 0)
        platform::select(classPicker_, 0, [this] { onClassChosen(); });
}

void SingleStudentChooser::onClassChosen() {
    // The load goes through the main window's command when there is one, and otherwise runs
    // directly.
    if (const shell::MainCommands* commands = shell::mainCommands())
        commands->run(shell::MainCommand::LoadChooserStudents);
    else
        loadChooserStudents();
}

void SingleStudentChooser::onStudentChosen() {
    const int index = studentPicker_->currentIndex();
    // An index outside the loaded students, including -1 for an empty list, means that no student
    // is chosen.
    chosenStudent_ = index >= 0 && index < static_cast<int>(students_.size()) ? index : -1;
}

void SingleStudentChooser::showStudents(const std::vector<minutes::ChooserStudent>& students) {
    // Nothing is chosen after a refill, so studentItem() and studentParts() give empty values
    // until chooseFirstStudent() or a user's choice.
    studentPicker_->clear();
    students_ = students;
    chosenStudent_ = -1;
    for (const minutes::ChooserStudent& s : students_)
        studentPicker_->addItem(s.name);
}

QString SingleStudentChooser::classKey() const {
    return classPicker_->currentText();
}

void SingleStudentChooser::chooseFirstStudent() {
    platform::select(studentPicker_, 0, [this] { onStudentChosen(); });
}

QString SingleStudentChooser::studentItem() const {
    return chosenStudent_ >= 0 ? students_[static_cast<std::size_t>(chosenStudent_)].item
                               : QString();
}

QStringList SingleStudentChooser::studentParts() const {
    return chosenStudent_ >= 0 ? students_[static_cast<std::size_t>(chosenStudent_)].parts
                               : QStringList();
}

void SingleStudentChooser::setOpener(const ChooserOpener& opener) {
    opener_ = opener;
    // openerWindow_ is a QPointer: it becomes null once the opener's window is deleted, and
    // onNextClicked() and closeEvent() test it for that.
    openerWindow_ = opener.window;
}

void SingleStudentChooser::onNextClicked() {
    // Hiding does not run closeEvent(), so the opener's window is not enabled again here.
    hide();
    // The opener's hooks are used only while its window is open.
    if (!openerWindow_)
        return;
    const dates::MinutesKind kind =
        opener_.minutesKind ? opener_.minutesKind() : dates::MinutesKind::Absence;
    if (opener_.markRequest)
        opener_.markRequest();
    dates::CalendarWindow* calendar = dates::calendarWindow();
    // If the calendar is neither open nor loadable, Next ends with the chooser hidden.
    if (!calendar)
        calendar = dates::loadCalendarWindow(shell::mainForm());
    if (calendar)
        calendar->openFor(dates::CalendarRequest::studentMinutes(kind), opener_.requester);
}

void SingleStudentChooser::closeEvent(QCloseEvent* event) {
    if (openerWindow_)
        openerWindow_->setEnabled(true);
    event->accept();
}

bool SingleStudentChooser::eventFilter(QObject* watched, QEvent* event) {
    if (watched == nextButton_ && platform::isLeftClick(watched, event)) {
        // A left click on Next is handled here and goes no further.
        onNextClicked();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void loadChooserStudents() {
    SingleStudentChooser* chooser = singleStudentChooser();
    if (!chooser)
        return;
    const minutes::ChooserLoad load = minutes::loadChooserStudents(chooser->classKey());
    // The returned students are put in the list even when the load failed, but in that case
    // nothing is chosen and the chooser is not shown.
    chooser->showStudents(load.students);
    if (load.failed) {
        shell::tell(minutes::texts::kStudentsFailed);
        return;
    }
    chooser->chooseFirstStudent();
    // The chooser is shown over the window that opened it last.
    platform::makeTransientFor(chooser, chooser->openerWindow());
    chooser->show();
}

void installSingleStudent(shell::MainForm& main) {
    // The main window is passed as the command's context object.
    main.commands().define(shell::MainCommand::LoadChooserStudents, &main,
                           [] { loadChooserStudents(); });
}

void openSingleStudent(const ChooserOpener& opener) {
    // An open chooser is reused, so it keeps its class and student from the last time.
    SingleStudentChooser* chooser =
        platform::openOnce<SingleStudentChooser>([] { return new SingleStudentChooser(); });
    chooser->setOpener(opener);
    // The opener's window is disabled only after the chooser is shown above it; closeEvent()
    // enables it again.
    platform::ChildWindow::of(chooser)->showAbove(opener.window);
    if (opener.window)
        opener.window->setEnabled(false);
}

} // namespace sijill::exams
