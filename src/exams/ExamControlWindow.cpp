/*
 * Builds and runs the exam control window: a folding editor for one grade's exam schedule, a print
 * menu of exam papers, and small panels for deleting, printing a picked day, showing a grade's
 * schedule and labels. build() creates every widget back to front, and load() then fills the
 * lists, sizes and places them, and shows the first grade choice. Clicks and hovers on plain
 * labels do not use signals: eventFilter looks each watched widget up in onClick_ or onHover_.
 * Keys on clickable labels reach the same onClick_ entries. A date pick goes out to the calendar
 * window and comes back through receiveCalendarDate or calendarRequestEnded, which clear the marks
 * that a print waits on and return focus to the cell that asked.
 */
#include "exams/ExamControlWindow.h"

#include "dates/CalendarWindow.h"
#include "exams/ExamControlArt.h"
#include "exams/ExamControlLayout.h"
#include "exams/GradeLists.h"
#include "exams/LabelsPanel.h"
#include "exams/PickPopup.h"
#include "exams/Texts.h"
#include "platform/Background.h"
#include "platform/ChildWindow.h"
#include "platform/Fonts.h"
#include "platform/KeyControls.h"
#include "platform/LeftClick.h"
#include "platform/OneWindow.h"
#include "platform/Presenters.h"
#include "platform/Select.h"
#include "platform/Twips.h"
#include "platform/Utf8.h"
#include "platform/WindowDrag.h"
#include "platform/WindowScroll.h"
#include "shell/Ask.h"
#include "shell/ChildOfMainForm.h"
#include "shell/MainForm.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>

namespace sijill::exams {

using namespace layout;
using platform::twips;
using platform::twipsRect;

namespace {

// Print menu sizes in twips. Items are centred in the panel, so an item starts (5295 - 3300) / 2 =
// 997 twips from the panel's edge. buildPrintMenu raises the item height and pitch when the font
// needs more room.
constexpr int kMenuWidth = 5295;
constexpr int kMenuItemWidth = 3300;
constexpr int kMenuItemHeight = 405;
constexpr int kMenuPitch = 450;
// kMenuBack and kMenuHover are the two fills that onPrintMenuItemHovered swaps between.
// kWindowBack fills the window itself, and kPanelBack fills the editor frame and every panel made
// by panel().
const QColor kMenuBack(0xDE, 0xDE, 0xDE);
const QColor kMenuHover(0xA7, 0xC7, 0xEC);
const QColor kWindowBack(0x3F, 0x4A, 0x43);
const QColor kPanelBack(0xEE, 0xF3, 0xF0);

using platform::windowFont;

// A panel lying over the window keeps Tab among its own controls; the print
// menu, which lies beside the editor, does not.
QFrame* panel(QWidget* parent, const char* name, const QRect& geometry, bool overWindow = true) {
    // A TabLoopFrame for panels over the window, a plain QFrame otherwise. Every panel gets a box
    // border and the shared panel fill.
    auto* f = overWindow ? new platform::TabLoopFrame(parent) : new QFrame(parent);
    f->setObjectName(QString::fromLatin1(name));
    f->setGeometry(geometry);
    f->setFrameShape(QFrame::Box);
    platform::fillBackground(f, kPanelBack);
    return f;
}

// The print menu, top to bottom: each item's caption and the command its
// click runs. The item that picks the day of the correctors and reviewers
// stands above the labels' item, the last one.
struct PrintMenuEntry {
    // The command run on a click. Its integer value also names the item's label.
    ExamCommand command;
    QString caption;
};

// Built once, on first use. buildPrintMenu creates printMenuItems in this order and
// onPrintMenuItemHovered pairs them with these entries by position, so both depend on this one
// sequence.
const std::vector<PrintMenuEntry>& printMenu() {
    static const std::vector<PrintMenuEntry> entries = {
        {ExamCommand::PrintSchoolSchedule, texts::kMenu0},
        {ExamCommand::ShowGradeChooser, texts::kMenu1},
        {ExamCommand::PrintLatenessMinutes, texts::kMenu2},
        {ExamCommand::AskAbsenceMinutes, texts::kMenu3},
        {ExamCommand::AskCheatingMinutes, texts::kMenu4},
        {ExamCommand::AskDayQuestions, texts::kMenu5},
        {ExamCommand::AskSubjectQuestions, texts::kMenu6},
        {ExamCommand::AskHandOver, texts::kMenu7},
        {ExamCommand::AskHandOverChecked, texts::kMenu8},
        {ExamCommand::PrintCheckingSheet, texts::kMenu9},
        {ExamCommand::PrintAllRevisers, texts::kMenu10},
        {ExamCommand::AskDayRevisers, texts::kMenu12},
        {ExamCommand::ShowLabelsPanel, texts::kMenu11},
    };
    return entries;
}

// The two items that show this window's own panels; every other item reads
// the stored schedule, so unsaved edits are settled first.
bool showsOwnPanel(ExamCommand command) {
    // onPrintMenuItemClicked runs these two at once. For every other item it first calls
    // settleUnsavedChanges.
    return command == ExamCommand::ShowGradeChooser || command == ExamCommand::ShowLabelsPanel;
}

} // namespace

// Returns the window that platform::openWindow holds for this type, and creates nothing.
ExamControlWindow* examControlWindow() {
    return platform::openWindow<ExamControlWindow>().data();
}

// Builds the window on the main form through the factory handed to platform::openOnce.
ExamControlWindow* loadExamControlWindow() {
    return platform::openOnce<ExamControlWindow>(
        [] { return new ExamControlWindow(shell::mainForm()); });
}

// A parentless top-level widget tied to the main form by childOfMainWindow, which also routes
// Escape to onEscapePressed. Two commands are defined before build(). Their lambdas use the panels
// only when run, so gradeSheetPanel is not needed yet. load() has to follow build() because it
// fills and places the widgets that build() makes.
ExamControlWindow::ExamControlWindow(shell::MainForm* main) : QWidget(nullptr), main_(main) {
    setObjectName(QStringLiteral("ExamControlWindow"));
    setWindowTitle(texts::kWindowCaption);
    shell::childOfMainWindow(this, main, this, [this] { onEscapePressed(); });
    setWindowFlag(Qt::FramelessWindowHint);
    setLayoutDirection(Qt::RightToLeft);
    // Closing unloads the window; the next opening loads it afresh.
    setAttribute(Qt::WA_DeleteOnClose);
    platform::fillBackground(this, kWindowBack);
    commands_.define(ExamCommand::ShowGradeChooser, this,
                     [this] { platform::openPanel(gradeSheetPanel); });
    commands_.define(ExamCommand::ShowLabelsPanel, this, [this] { showLabelsPanel(); });
    build();
    load();
}

// Tells an open calendar window to withdraw this window, since this object is going away.
ExamControlWindow::~ExamControlWindow() {
    if (dates::CalendarWindow* calendar = dates::calendarWindow())
        calendar->withdraw(this);
}

// Turns a label into a button: a pointing cursor, this window's event filter so that eventFilter
// sees its clicks, and key operation. The key action looks onClick_ up when the key is pressed,
// not here, so callers may insert the action after this returns, as each of them does. The action
// is copied out of the map before it is called, so the call never runs from a map entry it might
// change.
QLabel* ExamControlWindow::clickable(QLabel* label) {
    label->setCursor(Qt::PointingHandCursor);
    label->installEventFilter(this);
    // Enter and Space on it do what its click does.
    platform::operateByKeys(label, [this, label] {
        if (const auto it = onClick_.constFind(label); it != onClick_.constEnd()) {
            const std::function<void()> action = *it;
            action();
        }
    });
    return label;
}

void ExamControlWindow::build() {
    // Created back to front: a later panel covers an earlier one.
    buildPrintMenu();
    // The paperwork panels come before the editor frame, so the frame covers them until a panel is
    // opened.
    buildPaperworkPanels();
    editorFrame = new QFrame(this);
    editorFrame->setObjectName(QStringLiteral("editorFrame"));
    editorFrame->setFrameShape(QFrame::Box);
    platform::fillBackground(editorFrame, kPanelBack);
    editorFrame->installEventFilter(this);
    // A left click on the editor's bare area takes away the pick list's delete mark.
    onClick_.insert(editorFrame, [this] { deletePickItemMark->hide(); });
    buildHeader();
    buildCaptions();
    buildGrid();
    buildPopups();

    titleBar = new QLabel(texts::kWindowCaption, this);
    titleBar->setObjectName(QStringLiteral("titleBar"));
    titleBar->setAlignment(Qt::AlignCenter);
    titleBar->setFont(windowFont(11, 700));
    titleBar->setStyleSheet(QStringLiteral("color: white;"));
    // Dragging the title bar moves this frameless window.
    auto* drag = new platform::WindowDrag(this);
    drag->addSurface(titleBar);

    buildLabelsPanel();
    buildDeleteOptions();
    // Raised again after the labels and delete panels, so the grade sheet lies above every other
    // panel.
    gradeSheetPanel->raise();
    // Runs last, because it chains widgets from every build step.
    orderTabStops();
}

void ExamControlWindow::orderTabStops() {
    // Right to left, then down: the editor's header, the grid day by day,
    // then the print menu below the folded editor.
    std::vector<QWidget*> order = {foldButton, gradePicker, saveButton, deleteOptionsButton};
    for (int k = 0; k < kExamDays; ++k) {
        // Each exam day k owns two grid rows, r0 = 2k and r1 = 2k + 1. Day 2, for example, owns
        // rows 4 and 5, and the day's add-period button falls between its two rows.
        const int r0 = 2 * k, r1 = r0 + 1;
        for (QWidget* w : std::initializer_list<QWidget*>{
                 dateCells[k], subjectCells[r0], timeCells[r0], correctorCells[r0],
                 reviewerCells[r0], deleteRowButtons[r0], addPeriodButtons[k], subjectCells[r1],
                 timeCells[r1], correctorCells[r1], reviewerCells[r1], deleteRowButtons[r1]})
            order.push_back(w);
    }
    order.push_back(newDayButton);
    for (QLabel* item : printMenuItems)
        order.push_back(item);
    order.push_back(closeWindowButton);
    // Chaining neighbour pairs makes the order a single line: foldButton, then gradePicker, and so
    // on through closeWindowButton.
    for (std::size_t i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);
}

void ExamControlWindow::onEscapePressed() {
    // The innermost open thing goes first: a pick list, then the panel on
    // top, then the window (asking about unsaved edits as its close does).
    if (hidePickListsByKey())
        return;
    // The first argument lists the panels that topShownPanel weighs.
    if (QWidget* top = platform::topShownPanel(
            {deleteOptionsPanel, dayPrintPanel, gradeSheetPanel, labelsPanelFrame})) {
        platform::closePanel(top);
        return;
    }
    // With nothing open, Escape closes the window, as a click on the close mark does.
    close();
}

void ExamControlWindow::buildHeader() {
    editorCaption = new QLabel(texts::kEditorCaption, editorFrame);
    editorCaption->setObjectName(QStringLiteral("editorCaption"));
    editorCaption->setGeometry(twipsRect(10035, 360, 2580, 480));
    editorCaption->setAlignment(Qt::AlignCenter);
    editorCaption->setFont(windowFont(12, 700));

    gradePicker = new QComboBox(editorFrame);
    gradePicker->setObjectName(QStringLiteral("gradePicker"));
    gradePicker->setGeometry(twipsRect(6990, 360, 2955, 480));
    gradePicker->setFont(windowFont(11));
    // QComboBox::activated fires only on a choice by the user. load() calls onGradeChosen itself
    // through platform::select.
    connect(gradePicker, &QComboBox::activated, this, [this] { onGradeChosen(); });

    saveButton = new QPushButton(editorFrame);
    saveButton->setObjectName(QStringLiteral("saveButton"));
    saveButton->setGeometry(twipsRect(6390, 330, 585, 525));
    saveButton->setIcon(QIcon(art::saveMark(twips(480), twips(480))));
    saveButton->setIconSize(QSize(twips(420), twips(420)));
    connect(saveButton, &QPushButton::clicked, this, [this] { onSaveClicked(); });

    shownGradeBox = new QLineEdit(editorFrame);
    shownGradeBox->setObjectName(QStringLiteral("shownGradeBox"));
    shownGradeBox->setGeometry(twipsRect(1080, 360, 3135, 510));
    // Display only. The palette gives disabled text a set colour, so the shown grade is not drawn
    // in the greyed default.
    shownGradeBox->setEnabled(false);
    QPalette dim = shownGradeBox->palette();
    dim.setColor(QPalette::Disabled, QPalette::Text, QColor(0x1F, 0x3A, 0x5F));
    shownGradeBox->setPalette(dim);
    shownGradeBox->setAlignment(Qt::AlignCenter);
    shownGradeBox->setFont(windowFont(12, 700));

    deleteOptionsButton = clickable(new QLabel(editorFrame));
    deleteOptionsButton->setObjectName(QStringLiteral("deleteOptionsButton"));
    deleteOptionsButton->setGeometry(twipsRect(165, 330, 480, 480));
    deleteOptionsButton->setPixmap(art::optionsMark(twips(480)));
    onClick_.insert(deleteOptionsButton, [this] { onDeleteOptionsClicked(); });

    foldButton = clickable(new QLabel(editorFrame));
    foldButton->setObjectName(QStringLiteral("foldButton"));
    foldButton->setGeometry(twipsRect(12915, 390, 465, 390));
    foldButton->setPixmap(art::foldMark(twips(465), twips(390)));
    onClick_.insert(foldButton, [this] { onFoldClicked(); });

    for (QWidget* w : {static_cast<QWidget*>(editorCaption), static_cast<QWidget*>(gradePicker),
                       static_cast<QWidget*>(shownGradeBox)})
        art::fitOneLine(w);

    // The opener lies beyond the editor's edge: a grade choice opens it.
    unfoldMark = new QLabel(editorFrame);
    unfoldMark->setObjectName(QStringLiteral("unfoldMark"));
    unfoldMark->setGeometry(twipsRect(16020, 390, 465, 390));
}

void ExamControlWindow::buildCaptions() {
    // The period headings, then the column captions down to the first day's
    // strip; each as high as its font's line.
    const QFont headingFont = windowFont(9, 700);
    // Headings start at a fixed 930 twips and are one font line plus 2 pixels high. The captions
    // fill the rest of the space down to the top of the first day's strip, kStripTops[0].
    const int headingTop = twips(930);
    const int headingHeight = art::lineHeight(headingFont) + 2;
    const int captionTop = headingTop + headingHeight;
    const int captionHeight = twips(kStripTops[0]) - captionTop;
    auto caption = [&](const QString& text, int left, int width, bool heading) {
        auto* l = new QLabel(text, editorFrame);
        // A new label is already one of editorFrame's children, so the count includes it and each
        // caption gets a different number.
        l->setObjectName(QStringLiteral("Caption_%1").arg(editorFrame->children().size()));
        l->setAlignment(Qt::AlignCenter);
        l->setFont(heading ? headingFont : windowFont(9, 700));
        if (heading) {
            l->setGeometry(twips(left), headingTop, twips(width), headingHeight);
            l->setStyleSheet(QStringLiteral("background: #D5E3EF; border: 1px solid #9AB0C8;"));
        } else {
            l->setGeometry(twips(left), captionTop, twips(width), captionHeight);
        }
        // Called after the geometry is set, so the font is fitted to the label's final height.
        art::fitFontToHeight(l);
    };
    const int s = kStripLeft;
    // The first period heading spans from the reviewer column's left edge to the date column's
    // left edge.
    caption(texts::kFirstPeriodHeading, s + kT2Left, kDateLeft - kT2Left, true);
    // The second heading starts at that period's reviewer column and ends at the far edge of its
    // subject column: width kSubj2Left + kSubj2Width - kT22Left.
    caption(texts::kSecondPeriodHeading, s + kPeriod2Left + kT22Left,
            kSubj2Left + kSubj2Width - kT22Left, true);
    caption(texts::kColDay, s + kDayLeft, kDayWidth, false);
    caption(texts::kColDate, s + kDateLeft, kDateWidth, false);
    caption(texts::kColSubject, s + kSubjLeft, kSubjWidth, false);
    caption(texts::kColTime, s + kTimeLeft, kTimeWidth, false);
    caption(texts::kColCorrector, s + kT1Left, kT1Width, false);
    caption(texts::kColReviewer, s + kT2Left, kT2Width, false);
    // The second period's columns use the same kinds of offsets, measured from p = kStripLeft +
    // kPeriod2Left.
    const int p = s + kPeriod2Left;
    caption(texts::kColSubject, p + kSubj2Left, kSubj2Width, false);
    caption(texts::kColTime, p + kTime2Left, kTime2Width, false);
    caption(texts::kColCorrector, p + kT12Left, kT12Width, false);
    caption(texts::kColReviewer, p + kT22Left, kT22Width, false);
}

void ExamControlWindow::buildPopups() {
    subjectsPopup = new PickPopup(PickList::Subjects, editorFrame);
    teachersPopup = new PickPopup(PickList::Teachers, editorFrame);
    timesPopup = new PickPopup(PickList::Times, editorFrame);
    // Each connection captures its list, so a single handler serves all three popups.
    for (PickList list : kPickLists) {
        PickPopup* p = popup(list);
        p->installEventFilter(this);
        connect(p, &PickPopup::closeClicked, this, [this] { onClosePopupClicked(); });
        connect(p, &PickPopup::addClicked, this, [this, list] { addPickItem(list); });
        connect(p, &PickPopup::newItemKeyReleased, this,
                [this, list](int key) { onPickTextKeyReleased(list, key); });
        connect(p, &PickPopup::itemClicked, this,
                [this, list](int index) { onPickItemClicked(list, index); });
        connect(p, &PickPopup::itemHovered, this,
                [this, list](int index) { onPickItemHovered(list, index); });
        // Delete on a list item first marks that item as hovered, so onDeletePickItemClicked acts
        // on the item under the keyboard.
        connect(p, &PickPopup::deleteKeyPressed, this, [this, list](int index) {
            onPickItemHovered(list, index);
            onDeletePickItemClicked();
        });
    }
    // The bare areas of the subject and staff popups take the delete mark away.
    for (PickPopup* p : {subjectsPopup, teachersPopup}) {
        // onHover_ catches mouse moves over the popup widget itself, and boardHovered catches
        // moves over its board.
        onHover_.insert(p, [this] { deletePickItemMark->hide(); });
        connect(p, &PickPopup::boardHovered, this, [this] { deletePickItemMark->hide(); });
    }

    // Created after the popups, so the mark is drawn above them. It starts hidden with only its
    // size set.
    deletePickItemMark = clickable(new QLabel(editorFrame));
    deletePickItemMark->setObjectName(QStringLiteral("deletePickItemMark"));
    deletePickItemMark->resize(twips(180), twips(345));
    deletePickItemMark->setPixmap(art::deleteMark(twips(180), twips(345)));
    deletePickItemMark->hide();
    onClick_.insert(deletePickItemMark, [this] { onDeletePickItemClicked(); });
}

void ExamControlWindow::buildDeleteOptions() {
    deleteOptionsPanel = panel(this, "deleteOptionsPanel", twipsRect(945, 810, 4560, 1110));
    auto option = [this](const char* name, int top, int width) {
        auto* l = clickable(new QLabel(deleteOptionsPanel));
        l->setObjectName(QString::fromLatin1(name));
        l->setGeometry(twipsRect(600, top, width, 420));
        l->setAlignment(Qt::AlignCenter);
        l->setFont(windowFont(10));
        l->setAutoFillBackground(true);
        QPalette p = l->palette();
        p.setColor(QPalette::Window, kMenuBack);
        l->setPalette(p);
        return l;
    };
    // Both options share one look: menu fill, centred text, 420 twips high, 600 twips in from the
    // panel's edge, stacked 500 twips apart.
    eraseGradeOption = option("eraseGradeOption", 60, 3800);
    eraseAllOption = option("eraseAllOption", 560, 3800);
    // Each option reads as its question without the question's first word.
    eraseGradeOption->setText(
        texts::kAskEraseGrade.section(QLatin1Char(' '), 1).remove(QLatin1Char(':')).trimmed());
    eraseAllOption->setText(texts::kAskEraseAll.section(QLatin1Char(' '), 1).trimmed());
    art::fitOneLine(eraseGradeOption);
    art::fitOneLine(eraseAllOption);
    onClick_.insert(eraseGradeOption, [this] { onEraseGradeClicked(); });
    onClick_.insert(eraseAllOption, [this] { onEraseAllClicked(); });
    closeDeleteOptionsButton = clickable(new QLabel(deleteOptionsPanel));
    closeDeleteOptionsButton->setObjectName(QStringLiteral("closeDeleteOptionsButton"));
    closeDeleteOptionsButton->setGeometry(twipsRect(90, 90, 390, 390));
    closeDeleteOptionsButton->setPixmap(art::closeMark(twips(390)));
    onClick_.insert(closeDeleteOptionsButton, [this] { onCloseDeleteOptionsClicked(); });
    deleteOptionsPanel->hide();
}

void ExamControlWindow::buildPrintMenu() {
    // Each item is as high as a line of its font, its dots below included.
    const QFont font = windowFont(12);
    // At least the fixed 405 and 450 twips. With a larger font, the item height grows to a line
    // plus 4 pixels and the pitch keeps at least 3 pixels between items.
    const int itemHeight = std::max(twips(kMenuItemHeight), art::lineHeight(font) + 4);
    const int pitch = std::max(twips(kMenuPitch), itemHeight + 3);
    const int top = twips(150);
    const int closeSize = twips(420);
    const int menuItems = static_cast<int>(printMenu().size());
    // Height: top margin, one pitch per item, then the close mark with 60 twips above and below.
    // When the font needs no more than the fixed sizes, that is the pixels of about 150 + 13 × 450
    // + 420 + 120 = 6540 twips.
    printMenuPanel = panel(this, "printMenuPanel",
                           QRect(0, twips(1530), twips(kMenuWidth),
                                 top + menuItems * pitch + closeSize + 2 * twips(60)),
                           false);
    int slot = 0;
    for (const PrintMenuEntry& entry : printMenu()) {
        auto* l = clickable(new QLabel(entry.caption, printMenuPanel));
        // Named by the item's number, its place in the order of the commands.
        l->setObjectName(QStringLiteral("printMenuItems_%1").arg(static_cast<int>(entry.command)));
        // slot counts items from 0, so the item in place i sits at top + i × pitch.
        l->setGeometry(twips((kMenuWidth - kMenuItemWidth) / 2), top + slot++ * pitch,
                       twips(kMenuItemWidth), itemHeight);
        l->setAlignment(Qt::AlignCenter);
        l->setFont(font);
        l->setAutoFillBackground(true);
        // Without tracking, MouseMove would reach eventFilter only while a button is held, and
        // hover colouring would not follow the pointer.
        l->setMouseTracking(true);
        platform::fillBackground(l, kMenuBack);
        art::fitOneLine(l);
        const ExamCommand command = entry.command;
        onClick_.insert(l, [this, command] { onPrintMenuItemClicked(command); });
        onHover_.insert(l, [this, command] { onPrintMenuItemHovered(command); });
        printMenuItems.push_back(l);
    }
    closeWindowButton = clickable(new QLabel(printMenuPanel));
    closeWindowButton->setObjectName(QStringLiteral("closeWindowButton"));
    // Centred under the last item, 60 twips below it.
    closeWindowButton->setGeometry((printMenuPanel->width() - closeSize) / 2,
                                   top + menuItems * pitch + twips(60), closeSize, closeSize);
    closeWindowButton->setPixmap(art::closeMark(closeSize));
    onClick_.insert(closeWindowButton, [this] { onCloseWindowClicked(); });
}

void ExamControlWindow::buildPaperworkPanels() {
    // The paperwork of a picked day and the schedule of one grade: their
    // buttons run the commands the paperwork defines. The rows are placed
    // from the top down, each as high as its font needs.
    const QFont bannerFont = windowFont(12, 700);
    const QFont listFont = windowFont(11);
    // The banner is one bold line plus 8 pixels high, inset 600 twips on each side like every row
    // below it.
    const int bannerHeight = art::lineHeight(bannerFont) + 8;
    auto image = [this](QWidget* parent, const char* name, const QRect& r) {
        auto* l = clickable(new QLabel(parent));
        l->setObjectName(QString::fromLatin1(name));
        l->setGeometry(r);
        return l;
    };
    auto bannerLabel = [&](QWidget* parent, const char* name, const QString& text) {
        auto* l = new QLabel(parent);
        l->setObjectName(QString::fromLatin1(name));
        l->setGeometry(twips(600), twips(90), parent->width() - twips(1200), bannerHeight);
        l->setPixmap(art::banner(text, l->width(), l->height(), bannerFont));
        // The banner is a drawn pixmap, so its text is also kept in the "banner" property.
        l->setProperty("banner", text);
        return l;
    };
    auto captionOver = [&](QWidget* parent, const QString& text, int top) {
        auto* l = new QLabel(text, parent);
        l->setFont(windowFont(10, 700));
        l->setAlignment(Qt::AlignCenter);
        l->setGeometry(twips(600), top, parent->width() - twips(1200),
                       art::lineHeight(l->font()) + 2);
        return l;
    };
    auto list = [&](QWidget* parent, const char* name, int top) {
        auto* c = new QComboBox(parent);
        c->setObjectName(QString::fromLatin1(name));
        c->setFont(listFont);
        c->setGeometry(twips(600), top, parent->width() - twips(1200), twips(480));
        art::fitOneLine(c);
        return c;
    };
    const int gap = twips(90);

    dayPrintPanel = panel(this, "dayPrintPanel", twipsRect(0, 0, 5355, 4935));
    dayPrintBanner = bannerLabel(dayPrintPanel, "dayPrintBanner", texts::kMenu5);
    // QRect::bottom() is top + height - 1, so + 1 gives the first free pixel below, and gap adds
    // 90 twips.
    int y = dayPrintBanner->geometry().bottom() + 1 + gap;
    dayGradeCaption = captionOver(dayPrintPanel, texts::kColGrade, y);
    y = dayGradeCaption->geometry().bottom() + 1;
    dayGradePicker = list(dayPrintPanel, "dayGradePicker", y);
    y = dayGradePicker->geometry().bottom() + 1 + gap;
    dayPeriodCaption = captionOver(dayPrintPanel, texts::kColPeriod, y);
    y = dayPeriodCaption->geometry().bottom() + 1;
    dayPeriodPicker = list(dayPrintPanel, "dayPeriodPicker", y);
    y = dayPeriodPicker->geometry().bottom() + 1 + 2 * gap;
    // Buttons are at most 600 twips high, less when the panel has less room left above a bottom
    // gap. The same value gives the calendar mark's width, so that mark is square.
    const int buttons = std::min(twips(600), dayPrintPanel->height() - y - gap);
    dayPrintButton =
        image(dayPrintPanel, "dayPrintButton", QRect(twips(2200), y, twips(900), buttons));
    pickDayAgainButton =
        image(dayPrintPanel, "pickDayAgainButton", QRect(twips(600), y, buttons, buttons));
    dayPrintButton->setToolTip(texts::kPrintTip);
    pickDayAgainButton->setToolTip(texts::kPickDayTip);
    dayPrintButton->setPixmap(art::goMark(dayPrintButton->size()));
    pickDayAgainButton->setPixmap(
        art::calendarMark(pickDayAgainButton->width(), pickDayAgainButton->height()));
    // These commands go through commands_. Of the commands this file uses, it defines only
    // ShowGradeChooser and ShowLabelsPanel.
    onClick_.insert(dayPrintButton, [this] { commands_.run(ExamCommand::PrintPanelPaper); });
    onClick_.insert(pickDayAgainButton, [this] { commands_.run(ExamCommand::PickPanelDayAgain); });
    closeDayPanelButton = image(dayPrintPanel, "closeDayPanelButton", twipsRect(90, 90, 390, 390));
    closeDayPanelButton->setPixmap(art::closeMark(twips(390)));
    onClick_.insert(closeDayPanelButton, [this] { onCloseDayPanelClicked(); });
    dayPrintPanel->hide();

    gradeSheetPanel = panel(this, "gradeSheetPanel", twipsRect(0, 0, 4905, 3270));
    gradeSheetBanner = bannerLabel(gradeSheetPanel, "gradeSheetBanner", texts::kGradeSheetBanner);
    y = gradeSheetBanner->geometry().bottom() + 1 + gap;
    sheetGradeCaption = captionOver(gradeSheetPanel, texts::kColGrade, y);
    y = sheetGradeCaption->geometry().bottom() + 1;
    sheetGradePicker = list(gradeSheetPanel, "sheetGradePicker", y);
    y = sheetGradePicker->geometry().bottom() + 1 + 2 * gap;
    sheetShowButton = image(gradeSheetPanel, "sheetShowButton",
                            QRect(twips(2000), y, twips(900),
                                  std::min(twips(600), gradeSheetPanel->height() - y - gap)));
    sheetShowButton->setToolTip(texts::kPrintTip);
    sheetShowButton->setPixmap(art::goMark(sheetShowButton->size()));
    onClick_.insert(sheetShowButton, [this] { commands_.run(ExamCommand::PrintGradeSchedule); });
    closeSheetPanelButton =
        image(gradeSheetPanel, "closeSheetPanelButton", twipsRect(90, 90, 390, 390));
    closeSheetPanelButton->setPixmap(art::closeMark(twips(390)));
    onClick_.insert(closeSheetPanelButton, [this] { onCloseSheetPanelClicked(); });
    gradeSheetPanel->hide();
}

// The paper is kept in panelPaper_. The banner is redrawn with that paper's menu caption, and
// every paper other than Absence, Cheating and SubjectQuestions takes the day-questions caption.
void ExamControlWindow::showPrintPanel(ExamPaper paper) {
    panelPaper_ = paper;
    const QString title = paper == ExamPaper::Absence            ? texts::kMenu3
                          : paper == ExamPaper::Cheating         ? texts::kMenu4
                          : paper == ExamPaper::SubjectQuestions ? texts::kMenu6
                                                                 : texts::kMenu5;
    QLabel* banner = dayPrintBanner;
    banner->setPixmap(art::banner(title, banner->width(), banner->height(), windowFont(12, 700)));
    banner->setProperty("banner", title);
    // Only subject questions ask for a grade. continueWaitingPrint shows the grade picker again
    // for the other prints.
    const bool grade = paper == ExamPaper::SubjectQuestions;
    dayGradePicker->setVisible(grade);
    dayGradeCaption->setVisible(grade);
    platform::openPanel(dayPrintPanel);
}

void ExamControlWindow::buildLabelsPanel() {
    // load() moves this frame to 450 twips from the top.
    labelsPanelFrame = panel(this, "labelsPanelFrame", twipsRect(90, 9720, 16125, 10050));
    // The labels panel builds inside the frame it is given and stays hidden until showLabelsPanel
    // opens it.
    labelsPanel_ = new LabelsPanel(*labelsPanelFrame, this);
    labelsPanelFrame->hide();
}

void ExamControlWindow::showLabelsPanel() {
    platform::openPanel(labelsPanelFrame);
}

QString ExamControlWindow::sheetGrade() const {
    // QComboBox::currentText gives an empty string when the box has no current item.
    return sheetGradePicker->currentText();
}

QString ExamControlWindow::dayPeriod() const {
    return dayPeriodPicker->currentText();
}

QString ExamControlWindow::dayGrade() const {
    return dayGradePicker->currentText();
}

// Trims the kept pick in place, so later reads of pickedDay_.date see the trimmed text as well.
QString ExamControlWindow::pickedDateTrimmed() {
    pickedDay_.date = pickedDay_.date.trimmed();
    return pickedDay_.date;
}

void ExamControlWindow::load() {
    labelsPanel_->numberFromStartNumber();
    // The prompt goes in first, so it stays at index 0 ahead of the grade names that
    // fillGradeLists adds.
    gradePicker->addItem(texts::kGradePrompt);
    // The empty schedule starts out saved, so the save button stays hidden.
    ScheduleSaved = true;
    saveButton->hide();
    // No grade shown yet: nothing to add a day to, by mouse or by Tab.
    newDayButton->hide();
    labelsPanelFrame->move(0, twips(450));
    showGrid(ScheduleGrid());
    reloadPickLists();

    // Without a main form, the height falls back to the main form's designed height in twips.
    const int height = main_ ? main_->designedHeight() : twips(shell::MainForm::kHeightTw);
    resize(twips(kWindowWidth), height);
    if (main_)
        move(main_->x() + (main_->width() - width()) / 2, main_->y());
    titleBar->setGeometry(0, 0, width(),
                          std::max(twips(kTitleHeight), art::lineHeight(titleBar->font()) + 2));
    // The editor starts folded, at kFolded twips high.
    editorFrame->setGeometry(twipsRect(kFrameLeft, kFrameTop, kFrameWidth, kFolded));
    teachersPopup->move(twips(90), twips(4875));
    subjectsPopup->move(twips(90), twips(3570));
    timesPopup->move(twips(135), twips(3525));
    for (QFrame* p : {static_cast<QFrame*>(gradeSheetPanel), static_cast<QFrame*>(dayPrintPanel)})
        p->move((width() - p->width()) / 2, (height - p->height()) / 2);
    printMenuPanel->move((width() - printMenuPanel->width()) / 2, twips(1530));

    fillGradeLists();
    dayPeriodPicker->addItem(texts::kFirstPeriod);
    dayPeriodPicker->addItem(texts::kSecondPeriod);
    // sheetGradePicker and dayGradePicker may be empty when no grades exist. Only boxes that have
    // items get their first item chosen.
    for (QComboBox* box : {sheetGradePicker, dayPeriodPicker, dayGradePicker})
        if (box->count() > 0)
            box->setCurrentIndex(0);
    // Chooses the prompt at index 0 and runs onGradeChosen for it, just as a choice by the user
    // would.
    platform::select(gradePicker, 0, [this] { onGradeChosen(); });
    gradePicker->setFocus();
}

void ExamControlWindow::fillGradeLists() {
    // The class keys are read without moving the main window's selection, so
    // the class chosen there stays chosen.
    QStringList keys;
    if (main_)
        keys = main_->classKeys();
    // The same grade names go into all three grade boxes. The labels panel gets the class keys
    // passed through labelClassKeys instead.
    const QStringList grades = examGradeNames(keys);
    gradePicker->addItems(grades);
    sheetGradePicker->addItems(grades);
    dayGradePicker->addItems(grades);
    labelsPanel_->listClasses(labelClassKeys(keys));
}

// Left releases run the watched widget's onClick_ action and are consumed. Mouse moves run
// onHover_ actions and pass on. Presses in date cells are swallowed. Other enabled line edits
// report presses and keys, and a key is consumed only when cellKeyPressed returns true. Focus
// changes update the focused-date display. Everything not consumed goes on to
// QWidget::eventFilter.
bool ExamControlWindow::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::MouseButtonRelease: {
        if (!platform::isLeftClick(watched, event))
            break;
        if (const auto it = onClick_.constFind(watched); it != onClick_.constEnd()) {
            const std::function<void()> action = *it;
            action();
            // Consuming the release keeps a label from also treating it as its own click.
            return true;
        }
        break;
    }
    case QEvent::MouseMove: {
        if (const auto it = onHover_.constFind(watched); it != onHover_.constEnd()) {
            const std::function<void()> action = *it;
            action();
        }
        break;
    }
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        // A day's date is set from the calendar mark, never by a click in it.
        if (std::find(dateCells.begin(), dateCells.end(), watched) != dateCells.end())
            return true;
        if (auto* edit = qobject_cast<QLineEdit*>(watched); edit && edit->isEnabled())
            onCellPressed(edit);
        break;
    case QEvent::KeyPress:
        if (auto* edit = qobject_cast<QLineEdit*>(watched);
            edit && cellKeyPressed(edit, *static_cast<QKeyEvent*>(event)))
            return true;
        break;
    case QEvent::FocusOut:
        if (auto* edit = qobject_cast<QLineEdit*>(watched))
            showFocusedDate(edit, false);
        break;
    case QEvent::FocusIn: {
        if (auto* edit = qobject_cast<QLineEdit*>(watched))
            showFocusedDate(edit, true);
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        // Coming back to the window is no new choice of a cell.
        if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason)
            break;
        if (auto* edit = qobject_cast<QLineEdit*>(watched))
            onCellFocused(edit);
        break;
    }
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

// Heights run from 5495 down to 995 twips in steps of 50, which gives 91 resizes. processEvents
// paints each step, and the frame then lands on kFolded exactly.
void ExamControlWindow::onFoldClicked() {
    foldButton->hide();
    unfoldMark->show();
    // The fold is a visible animation; the window stays responsive meanwhile.
    for (int h = 5495; h >= 995; h -= 50) {
        editorFrame->resize(editorFrame->width(), twips(h));
        QCoreApplication::processEvents();
    }
    editorFrame->resize(editorFrame->width(), twips(kFolded));
    hidePopups();
    printMenuPanel->show();
}

// Ends in the same state as onFoldClicked, without the animation.
void ExamControlWindow::foldEditor() {
    foldButton->hide();
    unfoldMark->show();
    editorFrame->resize(editorFrame->width(), twips(kFolded));
    hidePopups();
    printMenuPanel->show();
}

// Focus goes back to the pick cell before the popups hide, since hiding the focused popup would
// hand focus to the next widget in the chain.
void ExamControlWindow::hidePopups() {
    // The keyboard leaves a closing list for its cell, not for whatever
    // follows the list.
    for (PickList list : kPickLists)
        if (popup(list)->isAncestorOf(focusWidget()))
            returnToPickCell();
    teachersPopup->hide();
    subjectsPopup->hide();
    timesPopup->hide();
    deletePickItemMark->hide();
}

void ExamControlWindow::onDeleteOptionsClicked() {
    platform::openPanel(deleteOptionsPanel);
}

void ExamControlWindow::onCloseDeleteOptionsClicked() {
    platform::closePanel(deleteOptionsPanel);
}

void ExamControlWindow::onCloseWindowClicked() {
    close();
}

void ExamControlWindow::onCloseSheetPanelClicked() {
    platform::closePanel(gradeSheetPanel);
}

void ExamControlWindow::onCloseDayPanelClicked() {
    platform::closePanel(dayPrintPanel);
}

// Clicks do nothing while the grade sheet panel is shown. When settleUnsavedChanges returns false,
// nothing runs. An item whose command is not defined runs nothing and does not ask.
void ExamControlWindow::onPrintMenuItemClicked(ExamCommand item) {
    if (gradeSheetPanel->isVisible())
        return;
    // A paper reads the stored schedule: unsaved edits are settled first.
    if (showsOwnPanel(item))
        commands_.run(item);
    else if (commands_.isDefined(item) && settleUnsavedChanges())
        commands_.run(item);
}

void ExamControlWindow::onPrintMenuItemHovered(ExamCommand item) {
    if (gradeSheetPanel->isVisible())
        return;
    const std::vector<PrintMenuEntry>& entries = printMenu();
    // Indexes printMenuItems by position in printMenu(), which holds because buildPrintMenu filled
    // it in that order. Every item is repainted, so only the hovered one keeps the hover fill.
    for (std::size_t i = 0; i < entries.size(); ++i)
        platform::fillBackground(printMenuItems[i],
                                 entries[i].command == item ? kMenuHover : kMenuBack);
}

// Any day outside 0 to kExamDays - 1 is ignored.
void ExamControlWindow::onDateKeyPressed(int day) {
    if (day < 0 || day >= kExamDays)
        return;
    // The calendar writes into the hovered day: the mark goes beside this one.
    onDayHovered(day);
    // receiveCalendarDate or calendarRequestEnded gives focus back to this cell.
    focusAfterCalendar_ = dateCells[day];
    onPickDateClicked();
}

void ExamControlWindow::onPickDateClicked() {
    // The day comes from hoveredDay's text. Text that is not a number reads as 0, and values out
    // of range are clamped, so "abc" gives day 0.
    const int day = std::clamp(hoveredDay->text().toInt(), 0, kExamDays - 1);
    // The true argument is passed as it stands to CalendarRequest::examDayDate.
    if (dates::CalendarWindow* calendar = dates::loadCalendarWindow(main_.data()))
        calendar->openFor(dates::CalendarRequest::examDayDate(day, true), this);
    // Also when the calendar is then closed without a date.
    ScheduleSaved = false;
}

void ExamControlWindow::receiveCalendarDate(const dates::CalendarRequest& request,
                                            const dates::PickedDate& date) {
    const QString weekday = platform::fromUtf8(date.weekday);
    const QString text = platform::fromUtf8(date.hijriText);
    // The pick is kept for every request, so prints and minutes can read the day later.
    pickedDay_ = {weekday, text};
    // Only a request for an exam day's date writes into the grid; a print or
    // a student's minutes take their day from the kept pick.
    if (const std::optional<int> day = dates::examDayToWrite(request)) {
        weekdayCells[*day]->setText(weekday);
        dateCells[*day]->setText(text);
    }
    // The window is shown, enabled and raised again before focus moves back and before any waiting
    // print continues.
    show();
    setEnabled(true);
    raise();
    activateWindow();
    // The keyboard goes on from the date box that asked.
    if (const QPointer<QLineEdit> asked = std::exchange(focusAfterCalendar_, nullptr))
        asked->setFocus(Qt::OtherFocusReason);
    continueWaitingPrint(request);
}

namespace {

// Whether a request is of the prints that wait on a mark: a student's
// minutes, or the opening of the questions of a day or of a subject.
enum class Mark { None, StudentMinutes, DayPrint };

// StudentMinutes for any student minutes request, DayPrint only for the two question-opening
// prints, None otherwise.
Mark requestMark(const dates::CalendarRequest& request) {
    if (request.purpose == dates::CalendarPurpose::StudentMinutes)
        return Mark::StudentMinutes;
    if (request.purpose == dates::CalendarPurpose::ExamPrint &&
        (request.print == dates::ExamPrintKind::QuestionsOpeningOfDay ||
         request.print == dates::ExamPrintKind::QuestionsOpeningOfSubject))
        return Mark::DayPrint;
    return Mark::None;
}

// Clears the request's mark; false when the request has none.
bool clearMark(ExamControlWindow& w, const dates::CalendarRequest& request) {
    switch (requestMark(request)) {
    case Mark::StudentMinutes:
        w.setStudentMinutesWait(false);
        return true;
    case Mark::DayPrint:
        w.setDayPrintWaits(false);
        return true;
    case Mark::None:
        break;
    }
    return false;
}

} // namespace

// Runs only for requests that have a mark. Cheating minutes give the cheating paper and any other
// minutes give the absence paper. Among exam prints, the subject opening gives subject questions
// and the day opening gives day questions.
bool showMinutesPanel(ExamControlWindow& w, const dates::CalendarRequest& request) {
    if (!clearMark(w, request))
        return false;
    w.setEnabled(true);
    ExamPaper paper = ExamPaper::DayQuestions;
    if (request.purpose == dates::CalendarPurpose::StudentMinutes)
        paper = request.minutes == dates::MinutesKind::Cheating ? ExamPaper::Cheating
                                                                : ExamPaper::Absence;
    else if (request.print == dates::ExamPrintKind::QuestionsOpeningOfSubject)
        paper = ExamPaper::SubjectQuestions;
    w.showPrintPanel(paper);
    return true;
}

// Clears the request's mark without showing anything, and returns false when there was none.
bool dropMinutesRequest(ExamControlWindow& w, const dates::CalendarRequest& request) {
    return clearMark(w, request);
}

void ExamControlWindow::continueWaitingPrint(const dates::CalendarRequest& request) {
    // The minutes and the opening of the questions show the print panel,
    // where the user picks the period and prints.
    if (showMinutesPanel(*this, request))
        return;
    // Every other purpose, an exam day's date among them, ends here.
    if (request.purpose != dates::CalendarPurpose::ExamPrint)
        return;
    dayPrintWaits_ = false;
    // Undoes any hiding left by showPrintPanel for a paper that needs no grade.
    dayGradePicker->show();
    switch (request.print) {
    // Both hand-over kinds print the same statement.
    case dates::ExamPrintKind::HandOver:
    case dates::ExamPrintKind::HandOverWithChecking:
        commands_.run(ExamCommand::PrintHandOverStatement);
        break;
    case dates::ExamPrintKind::CorrectorsAndReviewers:
        commands_.run(ExamCommand::PrintRevisersOfPick);
        break;
    // Other print kinds only clear the wait.
    default:
        break;
    }
}

// Runs when the calendar closes with no date. No date is written, and focus still goes back to the
// cell that asked.
void ExamControlWindow::calendarRequestEnded(const dates::CalendarRequest& request) {
    // Closed without a date: nothing waits any more (the calendar has
    // enabled this window again).
    dropMinutesRequest(*this, request);
    if (request.purpose == dates::CalendarPurpose::ExamPrint)
        dayPrintWaits_ = false;
    if (const QPointer<QLineEdit> asked = std::exchange(focusAfterCalendar_, nullptr))
        asked->setFocus(Qt::OtherFocusReason);
}

void ExamControlWindow::reportFailure(const QString& what, const QString& why) {
    // What failed and why go on separate lines, joined by CR LF, with the alarm tone.
    shell::tell(what + QStringLiteral("\r\n") + why, shell::Tone::Alarm);
}

PickPopup* ExamControlWindow::popup(PickList list) const {
    switch (list) {
    case PickList::Subjects:
        return subjectsPopup;
    case PickList::Teachers:
        return teachersPopup;
    case PickList::Times:
        break;
    }
    // PickList::Times, and any value not handled above, gives the times popup.
    return timesPopup;
}

} // namespace sijill::exams
