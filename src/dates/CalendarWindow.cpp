/*
 * The window that lets the user pick a Hijri day for whichever window asks for one. It builds a
 * hidden row of store controls: the month and year lists, labels for today's indices, labels for
 * the month facts, and a Gregorian twin for each cell. It also builds the visible surface:
 * markers, day cells, month labels, the note, the preview band, the OK button and the close
 * picture. Mouse and key events reach the onDay/onMonth handlers through eventFilter and
 * keyPressEvent; each handler changes the CalendarModel, then mirrors it with showGrid and
 * showPreview. A request opened by openFor disables the requester's window until onOkClicked hands
 * the date over or endRequest ends the request.
 */
#include "dates/CalendarWindow.h"

#include "dates/CalendarArtwork.h"
#include "dates/CalendarRequester.h"
#include "dates/CalendarTexts.h"
#include "dates/CalendarYear.h"
#include "dates/DateText.h"
#include "platform/AppState.h"
#include "platform/ChildWindow.h"
#include "platform/Clock.h"
#include "platform/Fonts.h"
#include "platform/KeyControls.h"
#include "platform/OneWindow.h"
#include "platform/Presenters.h"
#include "platform/TopMost.h"
#include "platform/Twips.h"
#include "platform/Utf8.h"
#include "platform/VbColor.h"
#include "platform/WindowDrag.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QSignalBlocker>

namespace sijill::dates {

using platform::twips;
using platform::twipsRect;
using platform::vbColor;

namespace {

constexpr std::uint32_t kButtonFace = 0x8000000F;
constexpr std::uint32_t kBandColour = 0xD7E5E4;
// The background of the coloured (just picked) cell in showGrid.
constexpr std::uint32_t kPickedBack = 0x00FF00;

QLabel* storeLabel(QWidget* parent, const char* name) {
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    return label;
}

// The style sheet is scoped by object name so it never reaches other frames. When filled is false,
// only the border shows. The marker ignores the mouse, so it never takes a hover or a click.
QFrame* marker(QWidget* parent, const QString& name, std::uint32_t fill, std::uint32_t border,
               bool filled) {
    auto* frame = new QFrame(parent);
    frame->setObjectName(name);
    frame->setStyleSheet(QStringLiteral("QFrame#%1 { background: %2; border: 2px solid %3; }")
                             .arg(name,
                                  filled ? vbColor(fill).name() : QStringLiteral("transparent"),
                                  vbColor(border).name()));
    frame->setAttribute(Qt::WA_TransparentForMouseEvents);
    return frame;
}

// The substitute fonts run wider than the designed ones: shrink a label's font
// until its text fits rather than cut it.
void setFittedText(QLabel* label, const QString& text, double designedPoints) {
    QFont f = label->font();
    f.setPointSizeF(designedPoints);
    // Four pixels are kept as margin. The size then drops by half a point while the text is too
    // wide and the size is above 7. Starting from 15.75 or 14.25, the smallest size reached is
    // 6.75, and the text is set at that size even if it still overflows.
    const int room = label->width() - 4;
    while (f.pointSizeF() > 7.0 && QFontMetrics(f).horizontalAdvance(text) > room)
        f.setPointSizeF(f.pointSizeF() - 0.5);
    label->setFont(f);
    label->setText(text);
}

} // namespace

// Returns the open calendar, or null. It never creates one.
CalendarWindow* calendarWindow() {
    return platform::openWindow<CalendarWindow>().data();
}

CalendarWindow* loadCalendarWindow(QWidget* mainWindow) {
    // A calendar serves one main window: another main window is another run.
    QPointer<CalendarWindow>& open = platform::openWindow<CalendarWindow>();
    // Deleting the window clears the tracked pointer, so a new window is built for the new main
    // window.
    if (open && mainWindow && open->mainWindow() != mainWindow)
        delete open.data();
    if (!open) {
        open = new CalendarWindow(mainWindow);
        // formLoad needs the constructed controls, so it runs right after construction and only
        // for a new window.
        open->formLoad();
    }
    return open.data();
}

CalendarWindow::CalendarWindow(QWidget* mainWindow)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint), mainWindow_(mainWindow) {
    setObjectName(QStringLiteral("CalendarWindow"));
    setWindowTitle(platform::fromUtf8(kCalendarCaption));
    // The main window is looked up at the time it is needed. Escape acts like the close picture.
    new platform::ChildWindow(this, {.mainWindow = [this] { return mainWindow_.data(); },
                                     .escape = [this] { onCloseClicked(); }});
    setLayoutDirection(Qt::RightToLeft);
    // Closing through the system unloads the window; the next use loads it again.
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(twips(kCalendarWidth), twips(kCalendarHeight));
    QPalette pal = palette();
    pal.setColor(QPalette::Window, vbColor(kButtonFace));
    setPalette(pal);
    setAutoFillBackground(true);
    buildStores();
    buildSurface();
    // A press on a day cell or a month label is consumed in eventFilter, so it never starts a
    // drag.
    auto* drag = new platform::WindowDrag(this);
    drag->addSurface(this);
}

CalendarWindow::~CalendarWindow() {
    // A request still open at destruction ends as if closed, which also gives the main window
    // back.
    if (requester_)
        endRequest(true);
}

void CalendarWindow::buildStores() {
    stores_ = new QWidget(this);
    stores_->setObjectName(QStringLiteral("stores"));
    // The stores lie below the window's height and stay hidden. They only hold values.
    stores_->setGeometry(twipsRect(0, kCalendarHeight + 100, kCalendarWidth, 600));
    stores_->hide();

    monthStore_ = new QComboBox(stores_);
    monthStore_->setObjectName(QStringLiteral("monthStore"));
    for (std::size_t k = 0; k < kCalendarMonthEntries.size(); ++k)
        monthStore_->addItem(platform::fromUtf8(kCalendarMonthEntries[k]), static_cast<int>(k) + 1);
    yearStore_ = new QComboBox(stores_);
    yearStore_->setObjectName(QStringLiteral("yearStore"));
    for (int y = kCalendarFirstYear; y <= kCalendarLastYear; ++y)
        yearStore_->addItem(QString::number(y));

    todayButton_ = new QPushButton(platform::fromUtf8(kCalendarTodayCaption), stores_);
    todayButton_->setObjectName(QStringLiteral("todayButton"));
    connect(todayButton_, &QPushButton::clicked, this, [this] { onTodayClicked(); });

    shownHijriYear_ = storeLabel(stores_, "shownHijriYear");
    todayHijriDay_ = storeLabel(stores_, "todayHijriDay");
    todayMonthIndex_ = storeLabel(stores_, "todayMonthIndex");
    todayYearIndex_ = storeLabel(stores_, "todayYearIndex");
    monthFirstDay_ = storeLabel(stores_, "monthFirstDay");
    monthFirstWeekday_ = storeLabel(stores_, "monthFirstWeekday");
    monthFirstWeekdayName_ = storeLabel(stores_, "monthFirstWeekdayName");
    monthLastDay_ = storeLabel(stores_, "monthLastDay");
    // There is one Gregorian twin per day cell, numbered like the cell.
    for (int k = 0; k < kGridCells; ++k) {
        QLabel* twin = storeLabel(stores_, "gregorianCell");
        twin->setObjectName(QStringLiteral("gregorianCells%1").arg(k));
        twin->setText(QString::number(k));
        gregorianCells_.push_back(twin);
    }
}

void CalendarWindow::buildSurface() {
    // Markers first: the day cells and month buttons lie over them.
    sixthRowFrame_ = new QLabel(this);
    sixthRowFrame_->setObjectName(QStringLiteral("sixthRowFrame"));
    // This has the same 750 by 675-twip size as the picture from framedCell. showGrid shows it
    // only when the grid uses the sixth row.
    sixthRowFrame_->setGeometry(twipsRect(4005, 4515, 750, 675));
    sixthRowFrame_->setPixmap(framedCell());
    sixthRowFrame_->hide();

    // A 150-twip strip at the left of the month entries. showGrid moves it to the shown month's
    // row.
    shownMonthMark_ = marker(this, QStringLiteral("shownMonthMark"), 0x00C000, 0x00C000, true);
    shownMonthMark_->setGeometry(twipsRect(kMonthButtonLeft, kMonthButtonTop, 150, 280));
    hoverMonthMark_ = marker(this, QStringLiteral("hoverMonthMark"), 0, 0x0089FF, false);
    // Right-aligned with the month entries, 1455 twips wide, and moved to the row under the mouse.
    hoverMonthMark_->setGeometry(twipsRect(kMonthButtonLeft + kMonthButtonWidth - 1455,
                                           kMonthButtonTop, 1455, kMonthButtonHeight - 15));

    hoverDayMark_ = marker(this, QStringLiteral("dayMark0"), 0x80C0FF, 0x80C0FF, true);
    todayDayMark_ = marker(this, QStringLiteral("dayMark1"), 0xF0CAA6, 0x000000, true);
    pickedDayMark_ = marker(this, QStringLiteral("dayMark2"), 0xE9DEC7, 0xC6A463, true);
    for (QFrame* shape : {hoverDayMark_, todayDayMark_, pickedDayMark_})
        shape->setGeometry(twipsRect(-1000, -1000, kGridCellSize, kGridCellSize));
    // The today marker stays hidden until showGrid finds today in the shown month.
    todayDayMark_->hide();

    const QFont dayFont = platform::windowFont(18);
    for (int k = 0; k < kGridCells; ++k) {
        // The text is a placeholder until showGrid writes the month's captions.
        auto* cell = new QLabel(QString::number(k), this);
        cell->setObjectName(QStringLiteral("dayCell%1").arg(k));
        cell->setGeometry(twipsRect(gridCellLeft(k), gridCellTop(k), kGridCellSize, kGridCellSize));
        cell->setAlignment(Qt::AlignCenter);
        cell->setFont(dayFont);
        // Mouse tracking delivers moves without a button held, which drives the hover marker.
        cell->setMouseTracking(true);
        cell->setCursor(Qt::PointingHandCursor);
        cell->installEventFilter(this);
        dayCells_.push_back(cell);
    }

    for (int k = 0; k < 12; ++k) {
        // The labels have no text: the artwork paints each month under them.
        auto* button = new QLabel(this);
        button->setObjectName(QStringLiteral("monthButton%1").arg(k));
        button->setGeometry(monthButtonRect(k));
        button->setMouseTracking(true);
        button->setCursor(Qt::PointingHandCursor);
        button->installEventFilter(this);
        monthButtons_.push_back(button);
    }

    instructionNote_ = new QLabel(this);
    instructionNote_->setObjectName(QStringLiteral("instructionNote"));
    instructionNote_->setGeometry(twipsRect(210, 450, 4350, 495));
    instructionNote_->setAlignment(Qt::AlignCenter);
    instructionNote_->setWordWrap(true);
    instructionNote_->setFont(platform::designedFont(QStringLiteral("Tahoma"), 9.75));
    instructionNote_->setAutoFillBackground(true);
    QPalette notePal = instructionNote_->palette();
    notePal.setColor(QPalette::Window, vbColor(0xC0FFFF));
    instructionNote_->setPalette(notePal);
    instructionNote_->hide();

    // The picked-date band: weekday, Hijri date, Gregorian date.
    auto bandLabel = [this](const char* name, const QRect& r, double points) {
        QLabel* label = storeLabel(this, name);
        label->setGeometry(r);
        label->setAlignment(Qt::AlignCenter);
        label->setFont(platform::windowFont(points));
        label->setAutoFillBackground(true);
        QPalette pal = label->palette();
        pal.setColor(QPalette::Window, vbColor(kBandColour));
        pal.setColor(QPalette::WindowText, vbColor(0x80000008));
        label->setPalette(pal);
        return label;
    };
    previewWeekday_ = bandLabel("previewWeekday", twipsRect(3090, 4590, 900, 435), 14.25);
    // This design text stays until a preview with a weekday arrives, since showPreview keeps the
    // old weekday when the new one is empty.
    previewWeekday_->setText(platform::fromUtf8(kCalendarWeekdayDesign));
    // The two dates share the band's width evenly: either holds ten figures.
    previewHijriDate_ = bandLabel("previewHijriDate", twipsRect(1680, 4590, 1365, 480), 15.75);
    previewGregorianDate_ =
        bandLabel("previewGregorianDate", twipsRect(270, 4590, 1365, 480), 15.75);

    okButton_ = new QPushButton(platform::fromUtf8(kCalendarOkCaption), this);
    okButton_->setObjectName(QStringLiteral("okButton"));
    okButton_->setGeometry(twipsRect(795, 5205, 3270, 525));
    okButton_->setFont(platform::windowFont(12));
    connect(okButton_, &QPushButton::clicked, this, [this] { onOkClicked(); });
    // The arrows pick a day even while the OK button holds the focus.
    okButton_->installEventFilter(this);

    closePicture_ = new QLabel(this);
    closePicture_->setObjectName(QStringLiteral("closePicture"));
    closePicture_->setGeometry(twipsRect(30, 15, 465, 285));
    closePicture_->setAlignment(Qt::AlignCenter);
    closePicture_->setText(QStringLiteral("×"));
    closePicture_->setFont(platform::designedFont(QStringLiteral("Tahoma"), 12, 700));
    closePicture_->setStyleSheet(QStringLiteral("color: white;"));
    closePicture_->setCursor(Qt::PointingHandCursor);
    closePicture_->installEventFilter(this);
    // After the OK button in the Tab order; the arrows still pick a day.
    platform::operateByKeys(closePicture_, [this] { onCloseClicked(); });
}

void CalendarWindow::paintEvent(QPaintEvent* event) {
    // The artwork is painted over the filled window background on every paint.
    QWidget::paintEvent(event);
    QPainter p(this);
    paintCalendarArtwork(p);
}

bool CalendarWindow::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    // Only unmodified keys that pickByKey handles are taken from the OK button. Enter and Space
    // still reach the button.
    if (type == QEvent::KeyPress && watched == okButton_ &&
        static_cast<QKeyEvent*>(event)->modifiers() == Qt::NoModifier &&
        pickByKey(static_cast<QKeyEvent*>(event)->key()))
        return true;
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease &&
        type != QEvent::MouseMove)
        return QWidget::eventFilter(watched, event);
    const bool leftRelease = type == QEvent::MouseButtonRelease &&
                             static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton;
    if (watched == closePicture_) {
        if (leftRelease)
            onCloseClicked();
        // Presses and releases on the close picture are consumed. Moves pass on.
        return type != QEvent::MouseMove;
    }
    for (int k = 0; k < kGridCells; ++k) {
        if (watched != dayCells_[static_cast<std::size_t>(k)])
            continue;
        if (type == QEvent::MouseMove)
            onDayHovered(k);
        else if (leftRelease)
            onDayClicked(k);
        // Moves, presses and releases of other buttons all stop here.
        return true; // a press on a cell starts no drag
    }
    for (int k = 0; k < 12; ++k) {
        if (watched != monthButtons_[static_cast<std::size_t>(k)])
            continue;
        if (type == QEvent::MouseMove)
            onMonthHovered(k);
        else if (leftRelease)
            onMonthClicked(k);
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

bool CalendarWindow::event(QEvent* event) {
    // The window is placed again each time it is shown or activated, so it follows the main
    // window.
    if (event->type() == QEvent::WindowActivate || event->type() == QEvent::Show)
        placeOverMainWindow();
    return QWidget::event(event);
}

void CalendarWindow::closeEvent(QCloseEvent* event) {
    // Closed through the system: a beep, and the window unloads. The request
    // it served ends as if closed with its own button.
    QApplication::beep();
    endRequest(true);
    event->accept();
}

void CalendarWindow::keyPressEvent(QKeyEvent* event) {
    // Enter is the window's OK.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->accept();
        onOkClicked();
        return;
    }
    if (pickByKey(event->key())) {
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

bool CalendarWindow::pickByKey(int key) {
    // The arrows move the pick a day or a week (later days stand to the
    // left); Page Up and Page Down show the month before or after.
    int step = 0;
    switch (key) {
    case Qt::Key_Left:
        step = 1;
        break;
    case Qt::Key_Right:
        step = -1;
        break;
    case Qt::Key_Down:
        step = 7;
        break;
    case Qt::Key_Up:
        step = -7;
        break;
    case Qt::Key_PageUp:
    case Qt::Key_PageDown: {
        // Page Up goes to the previous month and does not wrap at either end of the year. The key
        // is consumed even when nothing changes.
        const int month = model_.monthIndex() + (key == Qt::Key_PageUp ? -1 : 1);
        if (model_.monthIndex() >= 0 && month >= 0 && month < 12)
            onMonthClicked(month);
        return true;
    }
    default:
        return false;
    }
    const MonthGrid& grid = model_.grid();
    // The move starts from the picked cell, otherwise from today's cell. If that start holds no
    // day, the first cell that holds one is used instead. When no cell holds a day, nothing is
    // picked.
    int from = model_.pickedCell().value_or(model_.todayCell());
    if (!grid.holdsDay(from))
        for (from = 0; from < kGridCells && !grid.holdsDay(from); ++from) {
        }
    if (grid.holdsDay(from + step))
        onDayClicked(from + step);
    else if (grid.holdsDay(from))
        onDayClicked(from);
    return true;
}

void CalendarWindow::placeOverMainWindow() {
    if (!mainWindow_)
        return;
    const QRect main = mainWindow_->geometry();
    // The window is centred horizontally over the main window and placed 600 twips below its top.
    move(main.x() + main.width() / 2 - width() / 2, main.y() + twips(600));
}

void CalendarWindow::formLoad() {
    platform::SetTopMost(this);
    const QDate today = platform::Clock::today();
    // A date the conversion rejects opens the model with serial 0.
    const auto serial = gregorianToSerial(today.day(), today.month(), today.year());
    model_.open(serial.value_or(0));

    todayHijriDay_->setText(QString::number(model_.today().day));
    // The store labels record the month and year indices that open chose for today.
    todayMonthIndex_->setText(QString::number(model_.monthIndex()));
    todayYearIndex_->setText(QString::number(model_.yearIndex()));
    showGrid();
    if (model_.todayCell() >= 0)
        moveMarker(hoverDayMark_, model_.todayCell());
    showPreview();
    showFacts();
    // Before any month is shown, the hover mark goes to the first month.
    const int month = model_.monthIndex() < 0 ? 0 : model_.monthIndex();
    hoverMonthMark_->move(hoverMonthMark_->x(),
                          monthButtons_[static_cast<std::size_t>(month)]->y());
}

void CalendarWindow::showGrid() {
    const MonthGrid& grid = model_.grid();
    const std::optional<int> coloured = model_.colouredCell();
    for (int k = 0; k < kGridCells; ++k) {
        const auto i = static_cast<std::size_t>(k);
        QLabel* cell = dayCells_[i];
        // Every cell mirrors its grid caption and visibility, and its Gregorian twin does the
        // same.
        cell->setText(platform::fromUtf8(grid.dayCaption[i]));
        cell->setVisible(grid.visible[i]);
        gregorianCells_[i]->setText(platform::fromUtf8(grid.gregorianCaption[i]));
        gregorianCells_[i]->setVisible(grid.visible[i]);
        // Only the coloured cell fills its background. The other cells turn fill off, so their
        // palettes are not shown.
        const bool green = coloured && *coloured == k;
        cell->setAutoFillBackground(green);
        if (green) {
            QPalette pal = cell->palette();
            pal.setColor(QPalette::Window, vbColor(kPickedBack));
            cell->setPalette(pal);
        }
    }
    sixthRowFrame_->setVisible(grid.usesSixthRow());
    shownHijriYear_->setText(grid.year > 0 ? platform::fromUtf8(zeroPadded(grid.year, 4))
                                           : QString());
    {
        // Blocking signals keeps these updates from raising the lists' change signals. An index of
        // -1 clears a list's selection.
        const QSignalBlocker blockMonth(monthStore_);
        const QSignalBlocker blockYear(yearStore_);
        monthStore_->setCurrentIndex(model_.monthIndex());
        yearStore_->setCurrentIndex(model_.yearIndex());
    }
    if (model_.monthIndex() >= 0)
        shownMonthMark_->move(shownMonthMark_->x(),
                              monthButtons_[static_cast<std::size_t>(model_.monthIndex())]->y());

    const int todayCell = model_.todayCell();
    todayDayMark_->setVisible(todayCell >= 0);
    if (todayCell >= 0)
        moveMarker(todayDayMark_, todayCell);
    // The pick marker stands on the picked position while it holds a day.
    const std::optional<int> picked = model_.pickedCell();
    // After a month change the picked position may hold no day. The marker is hidden until it
    // holds one again.
    pickedDayMark_->setVisible(picked && grid.holdsDay(*picked));
    if (picked && grid.holdsDay(*picked))
        moveMarker(pickedDayMark_, *picked);
}

void CalendarWindow::showPreview() {
    const PickedDate& preview = model_.preview();
    previewHijriDate_->show();
    previewGregorianDate_->show();
    setFittedText(previewHijriDate_, platform::fromUtf8(preview.hijriText), 15.75);
    setFittedText(previewGregorianDate_, platform::fromUtf8(preview.gregorianText), 15.75);
    if (!preview.weekday.empty())
        setFittedText(previewWeekday_, platform::fromUtf8(preview.weekday), 14.25);
}

void CalendarWindow::showFacts() {
    const MonthFacts& facts = model_.facts();
    monthFirstDay_->setText(platform::fromUtf8(facts.firstDay));
    monthFirstWeekday_->setText(platform::fromUtf8(facts.firstWeekday));
    monthFirstWeekdayName_->setText(platform::fromUtf8(facts.firstWeekdayName));
    monthLastDay_->setText(platform::fromUtf8(facts.lastDay));
}

void CalendarWindow::moveMarker(QWidget* marker, int cell) {
    marker->setGeometry(
        twipsRect(gridCellLeft(cell), gridCellTop(cell), kGridCellSize, kGridCellSize));
}

void CalendarWindow::showNote(const std::string& note) {
    if (note.empty()) {
        instructionNote_->hide();
    } else {
        // Spaces at either end of the text are trimmed before it is shown.
        instructionNote_->setText(platform::fromUtf8(note).trimmed());
        instructionNote_->show();
    }
}

void CalendarWindow::onDayClicked(int index) {
    if (!model_.pick(index))
        return;
    // A day is picked now: the request's own instruction replaces the
    // reminder an OK without a pick left.
    if (requester_)
        showNote(request_.note);
    showGrid();
    moveMarker(pickedDayMark_, index);
    showPreview();
}

void CalendarWindow::onDayHovered(int index) {
    // Hovering over a day brings the month hover mark back to the shown month.
    if (model_.monthIndex() >= 0)
        hoverMonthMark_->move(hoverMonthMark_->x(),
                              monthButtons_[static_cast<std::size_t>(model_.monthIndex())]->y());
    moveMarker(hoverDayMark_, index);
}

void CalendarWindow::onMonthClicked(int index) {
    // showMonthByButton ignores an index outside 0 to 11. The grid and preview are still redrawn
    // from the unchanged model.
    model_.showMonthByButton(index);
    showGrid();
    showPreview();
}

void CalendarWindow::onMonthHovered(int index) {
    hoverMonthMark_->move(hoverMonthMark_->x(),
                          monthButtons_[static_cast<std::size_t>(index)]->y());
}

void CalendarWindow::onTodayClicked() {
    model_.showToday();
    showGrid();
    const int todayCell = model_.todayCell();
    if (todayCell >= 0)
        moveMarker(hoverDayMark_, todayCell);
    showPreview();
}

void CalendarWindow::openFor(const CalendarRequest& request, CalendarRequester* requester) {
    // A different requester, or one whose window is gone, has its request ended through
    // calendarRequestEnded. The main window is not given back, because the calendar stays in use.
    if (requester_ && liveRequester() != requester) {
        endRequest(false);
    } else if (requester_) {
        // The same window asks again: it has already set up what waits for
        // the new request, so the old one is dropped without telling it.
        appState().AbsenceMonthMode = false;
        requester_ = nullptr;
        requesterWindow_ = nullptr;
        request_ = {};
    }
    // showGrid right after forgetPick hides the old pick's marker.
    model_.forgetPick();
    showGrid();
    request_ = request;
    requester_ = requester;
    requesterWindow_ = requester ? requester->requesterWindow() : nullptr;
    // The flag lets liveRequester tell a requester whose window was destroyed from one that never
    // had a window.
    requesterHadWindow_ = requesterWindow_ != nullptr;
    if (request.isAttendance())
        appState().AbsenceMonthMode = true;
    showNote(request.note);
    // The asking window stays disabled until onOkClicked or endRequest enables it again.
    if (requesterWindow_)
        requesterWindow_->setEnabled(false);
    // Above the window that asked; one not on view (the monthly sheet's)
    // leaves the calendar with the main window.
    QWidget* owner = requesterWindow_ && requesterWindow_->isVisible() ? requesterWindow_.data()
                                                                       : mainWindow_.data();
    platform::ChildWindow::of(this)->showAbove(owner);
}

void CalendarWindow::withdraw(CalendarRequester* requester) {
    if (requester && requester == requester_) {
        requester_ = nullptr;
        requesterWindow_ = nullptr;
        request_ = {};
    }
}

void CalendarWindow::onOkClicked() {
    // confirm refreshes the model's facts, so the fact labels are updated even when the OK is
    // refused.
    const std::optional<PickedDate> picked = model_.confirm();
    showFacts();
    if (!picked) {
        // Nothing picked for this request: the calendar stays open and says so.
        showNote(std::string(kNoteNoDayPicked));
        return;
    }
    const PickedDate& date = *picked;
    showPreview();
    // The calendar hides before any weekend notice is shown, and the notice comes before the
    // requester receives the date.
    hide();
    if (date.isWeekend()) {
        platform::showSystemMessage(
            {platform::fromUtf8(kWeekendNoticeTitle),
             platform::fromUtf8(kWeekendNoticeText) + platform::fromUtf8(date.weekday),
             QMessageBox::Ok, QMessageBox::NoIcon, platform::YesDoes::NoQuestion});
    }
    // An OK with no requester ends like a close, which gives the main window back.
    if (!requester_) {
        endRequest(true);
        return;
    }
    // The request ends before the requester runs: it may ask again at once.
    CalendarRequester* requester = liveRequester();
    const CalendarRequest request = request_;
    const QPointer<QWidget> window = requesterWindow_;
    requester_ = nullptr;
    requesterWindow_ = nullptr;
    request_ = {};
    // Unlike endRequest, this path leaves AbsenceMonthMode and the main window as they are before
    // handing over the date.
    if (window)
        window->setEnabled(true);
    if (requester)
        requester->receiveCalendarDate(request, date);
}

void CalendarWindow::onCloseClicked() {
    hide();
    endRequest(true);
}

CalendarRequester* CalendarWindow::liveRequester() const {
    // A requester whose window is gone has gone with it.
    return requesterHadWindow_ && !requesterWindow_ ? nullptr : requester_;
}

void CalendarWindow::endRequest(bool enableMainWindow) {
    // The state is cleared before the callback, so the requester can open a new request from
    // inside calendarRequestEnded.
    CalendarRequester* requester = liveRequester();
    const CalendarRequest request = request_;
    const QPointer<QWidget> window = requesterWindow_;
    requester_ = nullptr;
    requesterWindow_ = nullptr;
    request_ = {};
    appState().AbsenceMonthMode = false;
    if (window)
        window->setEnabled(true);
    if (requester)
        requester->calendarRequestEnded(request);
    if (enableMainWindow)
        platform::ChildWindow::of(this)->giveMainWindowBack();
}

} // namespace sijill::dates
