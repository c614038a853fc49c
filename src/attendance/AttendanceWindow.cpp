/*
 * Builds and runs the attendance window: an options panel with the class picker, the sheet and
 * lateness buttons and a notice check, covered at load by a date panel that shows the picked Hijri
 * date. Two combo boxes keep the same indexes: classPicker is the visible one, and the hidden
 * classItems keeps each class's grade and class as item data. loadClass fills the hidden name and
 * civil-number lists from the class at an index. The calendar window sends a picked date back
 * through receiveCalendarDate, and focus then returns to the control that opened it. Closing is
 * refused while a print run is active.
 */
#include "attendance/AttendanceWindow.h"

#include "attendance/AbsenceSheet.h"
#include "attendance/AttendanceStudents.h"
#include "attendance/Texts.h"
#include "data/DataError.h"
#include "dates/CalendarWindow.h"
#include "dates/HijriConversion.h"
#include "dates/Weekdays.h"
#include "platform/AppState.h"
#include "platform/Background.h"
#include "platform/Canvas.h"
#include "platform/Fonts.h"
#include "platform/KeyControls.h"
#include "platform/OneWindow.h"
#include "platform/Select.h"
#include "platform/Twips.h"
#include "platform/Utf8.h"
#include "platform/WindowPlacement.h"
#include "shell/Ask.h"
#include "shell/ChildOfMainForm.h"
#include "shell/ClassList.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpression>

namespace sijill::attendance {

using platform::twips;
using platform::twipsRect;

namespace {

// Sizes and positions here are in twips, turned into pixels by twips and twipsRect.
constexpr int kWindowWidth = 6810;
// Both panels start at this top, so the date panel lies exactly over the options panel.
constexpr int kPanelTop = 435;
const QColor kWindowBack(0x3F, 0x4A, 0x43);
const QColor kPanelBack(0xEE, 0xF3, 0xF0);
const QColor kDateBack(0xAF, 0xD4, 0xF0); // &HF0D4AF

using platform::windowFont;

// The window itself filters the label's events: eventFilter turns a left-button release inside the
// label into that label's action.
QLabel* clickable(QLabel* label, QObject* filter) {
    label->setCursor(Qt::PointingHandCursor);
    label->installEventFilter(filter);
    return label;
}

// A small calendar page: the picture that opens the calendar.
QPixmap calendarPicture(int size) {
    // The page is inset 2 px at the sides and 4 px at the top, with a red band over its top
    // quarter and a 3 by 4 grid of squares below. For size 30 the page is 26 px wide, so cell =
    // (26 - 6) / 4 = 5 and each square is 3 px.
    QPixmap pm = platform::canvas(QSize(size, size));
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF page(2, 4, size - 4, size - 6);
    p.setPen(QPen(QColor(0x33, 0x33, 0x33), 1.2));
    p.setBrush(Qt::white);
    p.drawRoundedRect(page, 3, 3);
    p.setBrush(QColor(0xC0, 0x39, 0x2B));
    p.drawRect(QRectF(page.left(), page.top(), page.width(), size / 4.0));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x55, 0x55, 0x55));
    const double cell = (page.width() - 6) / 4.0;
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 4; ++c)
            p.drawRect(QRectF(page.left() + 3 + c * cell + 1,
                              page.top() + size / 4.0 + 3 + r * cell, cell - 2, cell - 2));
    return pm;
}

// The corner picture that removes the date panel.
QPixmap closePanelPicture(int size) {
    QPixmap pm = platform::canvas(QSize(size, size));
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x2E, 0x8B, 0x57));
    p.drawEllipse(QRectF(1, 1, size - 2, size - 2));
    p.setPen(QPen(Qt::white, 2.2, Qt::SolidLine, Qt::RoundCap));
    // The cross runs from 32% to 68% of the size on each axis: for 30 px, from 9.6 to 20.4.
    const double m = size * 0.32;
    p.drawLine(QPointF(m, m), QPointF(size - m, size - m));
    p.drawLine(QPointF(size - m, m), QPointF(m, size - m));
    return pm;
}

// Today's date for the window, or nothing on a Friday or a Saturday (or when
// the text is no date); the weekday comes from the date itself.
std::optional<int> weekdayOfText(const QString& hijriText) {
    // Only the exact yyyy/mm/dd form matches after trimming, so "1445/9/1" gives nothing.
    static const QRegularExpression pattern(QStringLiteral("^(\\d{4})/(\\d{2})/(\\d{2})$"));
    const QRegularExpressionMatch m = pattern.match(hijriText.trimmed());
    if (!m.hasMatch())
        return std::nullopt;
    // The conversion takes day, month and year in that order, hence capture 3, then 2, then 1.
    const std::optional<dates::DaySerial> serial =
        dates::HijriToSerial(m.captured(3).toInt(), m.captured(2).toInt(), m.captured(1).toInt());
    // Both a serial and a valid date are needed before a weekday is given.
    if (!serial || !dates::IsValidHijriDate(m.captured(3).toInt(), m.captured(2).toInt(),
                                            m.captured(1).toInt()))
        return std::nullopt;
    // The weekday comes from the day serial; showTodayUnlessWeekend reads 5 and 6 as Friday and
    // Saturday.
    return dates::weekdayOfSerial(*serial);
}

} // namespace

AttendanceWindow* attendanceWindow() {
    return platform::openWindow<AttendanceWindow>().data();
}

AttendanceWindow* loadAttendanceWindow() {
    // The factory passes the shell's main form, so a window created here has main_ set.
    return platform::openOnce<AttendanceWindow>(
        [] { return new AttendanceWindow(shell::mainForm()); });
}

// The window has no Qt parent; childOfMainWindow ties it to the main window and sends Escape to
// onEscapePressed.
AttendanceWindow::AttendanceWindow(shell::MainForm* main) : QWidget(nullptr), main_(main) {
    setObjectName(QStringLiteral("AttendanceWindow"));
    setWindowTitle(texts::kWindowCaption);
    shell::childOfMainWindow(this, main, nullptr, [this] { onEscapePressed(); });
    setLayoutDirection(Qt::RightToLeft);
    // Closing the window unloads it; the next use loads it afresh.
    setAttribute(Qt::WA_DeleteOnClose);
    platform::fillBackground(this, kWindowBack);
    // build must come first: loadWindow fills and positions the widgets that build creates.
    build();
    loadWindow();
}

AttendanceWindow::~AttendanceWindow() {
    if (dates::CalendarWindow* calendar = dates::calendarWindow())
        calendar->withdraw(this);
}

void AttendanceWindow::build() {
    auto* heading = new QLabel(texts::kWindowCaption, this);
    heading->setObjectName(QStringLiteral("Heading"));
    // The heading spans the window less 90 twips on each side, in the strip above the panels.
    heading->setGeometry(twipsRect(90, 15, kWindowWidth - 180, kPanelTop - 30));
    heading->setAlignment(Qt::AlignCenter);
    heading->setFont(windowFont(12, 700));
    heading->setStyleSheet(QStringLiteral("color: white;"));

    optionsPanel = new QFrame(this);
    optionsPanel->setObjectName(QStringLiteral("optionsPanel"));
    optionsPanel->setGeometry(twipsRect(90, kPanelTop, 6510, 3300));
    platform::fillBackground(optionsPanel, kPanelBack);

    classPicker = new QComboBox(optionsPanel);
    classPicker->setObjectName(QStringLiteral("classPicker"));
    classPicker->setGeometry(twipsRect(600, 300, 5310, 420));
    classPicker->setFont(windowFont(11));
    // activated fires on a user's choice only, so programmatic index changes do not reload a class
    // through this connection.
    connect(classPicker, &QComboBox::activated, this, [this] { onClassPicked(); });

    // The buttons share left edge and width; only their tops differ.
    auto button = [this](const char* name, const QString& caption, int top) {
        auto* b = new QPushButton(caption, optionsPanel);
        b->setObjectName(QString::fromLatin1(name));
        b->setGeometry(twipsRect(600, top, 5310, 525));
        b->setFont(windowFont(11));
        return b;
    };
    sheetButton = button("sheetButton", texts::kSheetButton, 1000);
    connect(sheetButton, &QPushButton::clicked, this, [this] { onSheetClicked(); });
    // No click handler is connected to this button here.
    latenessButton = button("latenessButton", texts::kLatenessButton, 1700);

    oneStudentNoticeCheck = new QCheckBox(texts::kOneStudentNotice, optionsPanel);
    oneStudentNoticeCheck->setObjectName(QStringLiteral("oneStudentNoticeCheck"));
    oneStudentNoticeCheck->setGeometry(twipsRect(600, 2400, 5310, 420));
    oneStudentNoticeCheck->setFont(windowFont(11));
    connect(oneStudentNoticeCheck, &QCheckBox::clicked, this,
            [this] { onOneStudentNoticeClicked(); });

    buildDatePanel();

    // Stores kept out of view.
    classItems = new QComboBox(datePanel);
    classItems->setObjectName(QStringLiteral("classItems"));
    classItems->hide();
    studentNameList = new QListWidget(datePanel);
    studentNameList->setObjectName(QStringLiteral("studentNameList"));
    studentNameList->hide();
    // onStudentClicked does nothing, so clicking a name has no effect.
    connect(studentNameList, &QListWidget::itemClicked, this, [this] { onStudentClicked(); });
    civilNumberList = new QListWidget(datePanel);
    civilNumberList->setObjectName(QStringLiteral("civilNumberList"));
    civilNumberList->hide();

    // Tab follows reading order, with the close button moved to the end.
    platform::orderTabStopsByReading(this);
    platform::placeLastInTabOrder(closeDatePanelButton);
}

void AttendanceWindow::buildDatePanel() {
    // It lies over the options panel: Tab stays on its own controls.
    datePanel = new platform::TabLoopFrame(this);
    datePanel->setObjectName(QStringLiteral("datePanel"));
    platform::fillBackground(datePanel, kPanelBack);
    // Hidden until loadWindow gives it its size and shows it.
    datePanel->hide();

    // A label stands as a button: mouse clicks come through eventFilter and keys through
    // operateByKeys.
    closeDatePanelButton = clickable(new QLabel(datePanel), this);
    closeDatePanelButton->setObjectName(QStringLiteral("closeDatePanelButton"));
    closeDatePanelButton->setGeometry(twipsRect(60, 60, 390, 390));
    closeDatePanelButton->setPixmap(closePanelPicture(twips(390)));
    platform::operateByKeys(closeDatePanelButton, [this] { onCloseDatePanelClicked(); });

    dateStrip = new QFrame(datePanel);
    dateStrip->setObjectName(QStringLiteral("dateStrip"));
    dateStrip->setGeometry(twipsRect(240, 600, 6030, 600));
    platform::fillBackground(dateStrip, kDateBack);

    chooseDateButton = clickable(new QLabel(dateStrip), this);
    chooseDateButton->setObjectName(QStringLiteral("chooseDateButton"));
    chooseDateButton->setGeometry(twipsRect(5460, 75, 450, 450));
    chooseDateButton->setPixmap(calendarPicture(twips(450)));
    platform::operateByKeys(chooseDateButton, [this] { onOpenCalendarClicked(); });

    // Both date labels start on the no-date text, and clicking or keying either one opens the
    // calendar.
    auto dateLabel = [this](const char* name, int left, int width) {
        auto* label = clickable(new QLabel(texts::kNoDate, dateStrip), this);
        label->setObjectName(QString::fromLatin1(name));
        label->setGeometry(twipsRect(left, 75, width, 450));
        label->setAlignment(Qt::AlignCenter);
        label->setFont(windowFont(12, 700));
        platform::operateByKeys(label, [this] { onOpenCalendarClicked(); });
        return label;
    };
    weekdayLabel = dateLabel("weekdayLabel", 4200, 1200);
    chosenDateLabel = dateLabel("chosenDateLabel", 2400, 1740);

    pickClassLabel = new QLabel(texts::kPickClass, dateStrip);
    pickClassLabel->setObjectName(QStringLiteral("pickClassLabel"));
    pickClassLabel->setGeometry(twipsRect(120, 75, 2160, 450));
    pickClassLabel->setAlignment(Qt::AlignCenter);
    pickClassLabel->setFont(windowFont(11));
}

bool AttendanceWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::MouseButtonRelease)
        return QWidget::eventFilter(watched, event);
    auto* me = static_cast<QMouseEvent*>(event);
    auto* w = qobject_cast<QWidget*>(watched);
    // A release outside the widget, as after pressing and dragging off, does not count as a click.
    if (me->button() != Qt::LeftButton || !w || !w->rect().contains(me->position().toPoint()))
        return QWidget::eventFilter(watched, event);
    if (watched == closeDatePanelButton) {
        onCloseDatePanelClicked();
        return true;
    }
    if (watched == chooseDateButton || watched == weekdayLabel || watched == chosenDateLabel) {
        onOpenCalendarClicked();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void AttendanceWindow::loadWindow() {
    // The attendance tables are upgraded before any class is loaded from them.
    onUpgradeClicked();
    // The main window has no frame; this one's frame (title bar included)
    // starts where the main window starts.
    resize(twips(kWindowWidth),
           main_ ? main_->designedHeight() : twips(shell::MainForm::kHeightTw));
    if (main_)
        move(main_->x() + twips(1800), main_->y());
    // Beside the main window, but never with its title bar (and so its close
    // button) off the screen.
    platform::keepOnScreen(this);
    // The pickers are filled before index 0 is selected, so the all-classes item exists;
    // onClassItemChosen loads nothing at index 0.
    fillPickers();
    platform::select(classItems, 0, [this] { onClassItemChosen(); });
    platform::select(classPicker, 0, [this] { onClassPicked(); });
    // The date panel is far taller than the options panel (10755 against 3300 twips), so it covers
    // that panel completely.
    datePanel->setGeometry(twipsRect(90, kPanelTop, 6510, 10755));
    datePanel->setFrameShape(QFrame::NoFrame);
    datePanel->show();
    // raise puts the date panel above the options panel, which was created earlier.
    datePanel->raise();
    // The window opens on the date, the date panel's first control.
    chooseDateButton->setFocus(Qt::OtherFocusReason);
    // Run last, when the date labels exist; on a weekend they keep the no-date text.
    showTodayUnlessWeekend();
}

void AttendanceWindow::fillPickers() {
    // Item 0 of both boxes is all classes and the rest are added in the same order, so an index
    // names the same class in each.
    classItems->addItem(texts::kAllClasses);
    classPicker->addItem(texts::kAllClasses);
    if (!main_)
        return;
    // The main window's selection does not move: the class chosen there stays.
    for (const QString& key : main_->classKeys()) {
        // A key that does not split becomes the grade in full with an empty class.
        const shell::ClassKey k = shell::ClassKey::parts(key).value_or(shell::ClassKey{key, {}});
        const QString item = k.grade + QLatin1Char(':') + k.cls;
        // The grade and the class stay beside the joined text.
        classItems->addItem(item, QStringList{k.grade, k.cls});
        classPicker->addItem(item);
    }
}

void AttendanceWindow::showTodayUnlessWeekend() {
    if (!main_)
        return;
    const QString today = main_->todayHijriDate();
    const std::optional<int> weekday = weekdayOfText(today);
    // A text that is not a date also returns here, leaving the labels unchanged.
    if (!weekday || *weekday >= 5)
        return; // Friday, Saturday: "-" until a date is picked
    chosenDateLabel->setText(today.trimmed());
    weekdayLabel->setText(platform::fromUtf8(dates::weekdayName(*weekday)));
}

void AttendanceWindow::onUpgradeClicked() {
    upgrade_ = upgradeAttendanceTables();
}

void AttendanceWindow::onClassPicked() {
    // The hidden box follows the visible one by index, which works because both were filled in the
    // same order.
    platform::select(classItems, classPicker->currentIndex(), [this] { onClassItemChosen(); });
}

void AttendanceWindow::onClassItemChosen() {
    // Index 0 is all classes and -1 is no selection; neither loads students.
    if (classItems->currentIndex() <= 0)
        return;
    if (!loadClass(classItems->currentIndex()))
        shell::tell(loadError_);
}

std::optional<ClassItemText> AttendanceWindow::classAt(int index) const {
    // The stored grade and class are preferred; splitting the text is the fallback, and nothing
    // comes back when neither works.
    const QStringList kept = classItems->itemData(index).toStringList();
    if (kept.size() == 2)
        return ClassItemText{kept[0], kept[1]};
    return splitClassItem(classItems->itemText(index));
}

bool AttendanceWindow::loadClass(int index) {
    // The lists and the error are cleared first, so a failed load leaves empty lists and
    // loadError_ holding the message.
    studentNameList->clear();
    civilNumberList->clear();
    loadError_.clear();
    // Without parts, the whole item text is used as the grade with an empty class, as for the
    // all-classes item.
    const ClassItemText cls =
        classAt(index).value_or(ClassItemText{classItems->itemText(index), {}});
    try {
        const ClassStudents students = loadAttendanceStudents(cls.grade, cls.cls);
        studentNameList->addItems(students.names);
        civilNumberList->addItems(students.civilNumbers);
    } catch (const data::DataError& e) {
        loadError_ = e.userMessage();
        return false;
    }
    return true;
}

void AttendanceWindow::onOpenCalendarClicked() {
    // The calendar disables the window, which loses the keyboard.
    calendarOpener_ = focusWidget();
    dates::CalendarWindow* calendar = dates::loadCalendarWindow(main_.data());
    // Without a calendar window nothing opens, and the saved opener waits for the next return.
    if (calendar)
        calendar->openFor(dates::CalendarRequest::attendanceDay(), this);
}

void AttendanceWindow::onCloseDatePanelClicked() {
    // Checked before hiding, because hiding moves the focus out of the panel.
    const bool hadKeys = datePanel->isAncestorOf(focusWidget());
    datePanel->hide();
    if (hadKeys)
        platform::focusFirstIn(optionsPanel);
}

void AttendanceWindow::onEscapePressed() {
    // Escape first removes the date panel; only a second Escape closes the window.
    if (datePanel->isVisible())
        onCloseDatePanelClicked();
    else
        close();
}

void AttendanceWindow::focusAfterCalendar() {
    QWidget* opener = calendarOpener_.data();
    // Cleared at once so a later return cannot reuse an opener from an earlier request.
    calendarOpener_ = nullptr;
    // Fallbacks: the saved opener if it still takes Tab, else the first control of the visible
    // panel, else the window itself.
    if (opener && platform::isTabStop(opener))
        opener->setFocus(Qt::OtherFocusReason);
    else if (!platform::focusFirstIn(datePanel->isVisible() ? datePanel : optionsPanel))
        setFocus();
}

void AttendanceWindow::onStudentClicked() {
    // Nothing acts on a single student yet.
}

void AttendanceWindow::onOneStudentNoticeClicked() {
    // Both the selection and the current row are cleared, so no student stays chosen.
    studentNameList->clearSelection();
    studentNameList->setCurrentRow(-1);
}

void AttendanceWindow::prepareForMonthSheet() {
    // The window is reshaped for the month sheet alone: the lateness button and the notice check
    // are hidden.
    sheetButton->setText(texts::kMonthSheetName);
    latenessButton->hide();
    oneStudentNoticeCheck->hide();
}

void AttendanceWindow::receiveCalendarDate(const dates::CalendarRequest&,
                                           const dates::PickedDate& date) {
    // The picked date and weekday arrive as standard strings and are converted for the labels.
    chosenDateLabel->setText(QString::fromStdString(date.hijriText));
    weekdayLabel->setText(QString::fromStdString(date.weekday));
    // The request has ended: nothing else may take the next pick for this window.
    appState().AbsenceMonthMode = false;
    // The calendar disabled this window, so it is shown, enabled and activated again before focus
    // is restored.
    show();
    setEnabled(true);
    raise();
    activateWindow();
    focusAfterCalendar();
}

void AttendanceWindow::calendarRequestEnded(const dates::CalendarRequest&) {
    // Asked for by the name-list menu and never shown: nothing to go back to.
    if (!isVisible())
        close();
    else
        focusAfterCalendar();
}

void AttendanceWindow::closeEvent(QCloseEvent* event) {
    // The window stays while a run prints: the run ends as it does.
    if (reports::printRunActive()) {
        // Ignoring the event keeps the window open until the run ends.
        event->ignore();
        return;
    }
    // An accepted close also ends absence-month mode, as receiveCalendarDate does.
    appState().AbsenceMonthMode = false;
    event->accept();
}

} // namespace sijill::attendance
