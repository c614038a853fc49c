// The committee window's controls, placed as designed (twips).
#include "committees/CommitteeWindow.h"
#include "committees/Texts.h"
#include "platform/Fonts.h"
#include "platform/KeyControls.h"
#include "platform/Twips.h"
#include "platform/VbColor.h"
#include "shell/ChildOfMainForm.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>

namespace sijill::committees {

using platform::twipsRect;

namespace {

constexpr std::uint32_t kTotalsGround = 0xC0FFFF;
constexpr std::uint32_t kWindowGround = 0xF4EDE4;
constexpr std::uint32_t kStripGround = 0x8B5A2B;

QFont captionFont() {
    return platform::windowFont(12);
}
QFont nameFont() {
    return platform::windowFreeFont(11.25, 500);
}
QFont numberFont() {
    return platform::designedFont(QStringLiteral("MS Sans Serif"), 12, 700);
}

// Without auto-fill a child widget paints nothing of its own, so the palette's Window colour would
// never show and the parent's ground would show through.
void ground(QWidget* w, std::uint32_t colour) {
    w->setAutoFillBackground(true);
    QPalette p = w->palette();
    p.setColor(QPalette::Window, platform::vbColor(colour));
    w->setPalette(p);
}

// Returns a centred label at the given place; callers may rename it, change its alignment or hide
// it.
QLabel* caption(const QString& text, QWidget* parent, const QRect& at) {
    auto* l = new QLabel(text, parent);
    l->setFont(captionFont());
    l->setGeometry(at);
    l->setAlignment(Qt::AlignCenter);
    return l;
}

QLineEdit* numberBox(const QString& name, const QString& text, QWidget* parent, const QRect& at) {
    auto* e = new QLineEdit(text, parent);
    e->setObjectName(name);
    e->setFont(numberFont());
    e->setAlignment(Qt::AlignCenter);
    e->setGeometry(at);
    return e;
}

// The button is placed left of the window's edge as well as hidden, so even a later show() leaves
// it out of sight.
QPushButton* hiddenButton(const char* name, const QString& text, QWidget* parent) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setGeometry(twipsRect(-5000, 0, 1200, 400));
    b->hide();
    return b;
}

} // namespace

// The pixmap is drawn at 22 by 22 from the parent's style. The pointing-hand cursor marks the
// label as something to click, although it is not a button.
static QLabel* makeIcon(QWidget* parent, QStyle::StandardPixmap which, const QString& tip) {
    auto* l = new QLabel(parent);
    l->setPixmap(parent->style()->standardIcon(which).pixmap(22, 22));
    l->setAlignment(Qt::AlignCenter);
    l->setToolTip(tip);
    l->setCursor(Qt::PointingHandCursor);
    // Enter and Space on it reach the window's filter as its click does.
    platform::operateByKeys(l, {});
    return l;
}

// Window flags are set after the main-window parenting and replace any flags already set, so the
// window ends up as a frameless top-level window. The tab order is computed only after all three
// panels exist, so every control takes part, and the close icon is then moved to the end.
void CommitteeWindow::build() {
    setObjectName(QStringLiteral("CommitteeWindow"));
    setWindowTitle(texts::kCaption);
    shell::childOfMainForm(this, this);
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    setLayoutDirection(Qt::RightToLeft);
    ground(this, kWindowGround);
    // Only the size of the rectangle is used: the window is fixed at 6645 by 10520 twips.
    setFixedSize(twipsRect(0, 0, 6645, 10520).size());

    auto* border = new QFrame(this);
    border->setObjectName(QStringLiteral("windowBorder"));
    border->setFrameShape(QFrame::Box);
    // The border is inset 10 twips on each side, so it is 6625 by 10500 twips.
    border->setGeometry(twipsRect(10, 10, 6645 - 20, 10520 - 20));
    // The frame covers the whole window; without this it would take every click and drag meant for
    // the background and the controls beneath it.
    border->setAttribute(Qt::WA_TransparentForMouseEvents);

    closeIcon = makeIcon(this, QStyle::SP_TitleBarCloseButton, {});
    closeIcon->setObjectName(QStringLiteral("closeIcon"));
    closeIcon->setGeometry(twipsRect(75, 45, 390, 375));

    buildSummary();
    buildEditor();
    buildHidden();
    platform::orderTabStopsByReading(this);
    platform::placeLastInTabOrder(closeIcon);
}

// The summary panel starts at 480 twips, below the close icon, which spans 45 to 420.
void CommitteeWindow::buildSummary() {
    summaryPanel = new QFrame(this);
    summaryPanel->setObjectName(QStringLiteral("summaryPanel"));
    summaryPanel->setFrameShape(QFrame::StyledPanel);
    summaryPanel->setGeometry(twipsRect(40, 480, 6570, 2175));
    ground(summaryPanel, kWindowGround);

    defaultCapacityBox = numberBox(QStringLiteral("defaultCapacityBox"), QStringLiteral("30"),
                                   summaryPanel, twipsRect(930, 225, 675, 390));
    caption(texts::kCapacityCaption, summaryPanel, twipsRect(1680, 225, 2400, 390));
    caption(texts::kCommitteeColon, summaryPanel, twipsRect(4200, 225, 2200, 390));
    resetIcon = makeIcon(summaryPanel, QStyle::SP_BrowserReload, {});
    resetIcon->setObjectName(QStringLiteral("resetIcon"));
    resetIcon->setGeometry(twipsRect(330, 210, 480, 420));

    // There is one line per grade, 450 twips apart. The count boxes are read-only because
    // onCountStudentsClicked fills them from the student database. The name labels start with
    // placeholder text.
    const int tops[3] = {675, 1125, 1575};
    for (int k = 0; k < kGrades; ++k) {
        QLineEdit* count = numberBox(QStringLiteral("gradeCountBox%1").arg(k), QStringLiteral("0"),
                                     summaryPanel, twipsRect(240, tops[k], 600, 435));
        count->setReadOnly(true);
        gradeCountBoxes.push_back(count);
        auto* name =
            caption(QStringLiteral("Label1"), summaryPanel, twipsRect(930, tops[k], 2265, 435));
        name->setObjectName(QStringLiteral("gradeNameLabel%1").arg(k));
        // AlignAbsolute keeps AlignRight on the right even though the window lays out right to
        // left.
        name->setAlignment(Qt::AlignRight | Qt::AlignVCenter | Qt::AlignAbsolute);
        gradeNameLabels.push_back(name);
    }
    openEditorIcon = makeIcon(summaryPanel, QStyle::SP_FileDialogListView, texts::kCommitteeName);
    openEditorIcon->setObjectName(QStringLiteral("openEditorIcon"));
    openEditorIcon->setGeometry(twipsRect(3675, 1695, 2490, 360));
    openEditorIcon->setFrameShape(QFrame::Box);

    // Parked beyond the panel's visible width, as designed.
    studentCountBox =
        numberBox(QStringLiteral("countBox0"), {}, summaryPanel, twipsRect(8520, 300, 900, 390));
    classCountBox =
        numberBox(QStringLiteral("countBox1"), {}, summaryPanel, twipsRect(8520, 800, 900, 390));
    // runShares and onResetClicked split this hidden label's text on '-'; runShares needs at least
    // four parts before it shares any seats.
    gradeSummaryLabel =
        caption(texts::kGradesCaption, summaryPanel, twipsRect(9600, 300, 2000, 390));
    gradeSummaryLabel->setObjectName(QStringLiteral("gradeSummaryLabel"));
    gradeSummaryLabel->hide();
    caption(texts::kClassesCaption, summaryPanel, twipsRect(9600, 800, 2000, 390));
    caption(texts::kStudentsCaption, summaryPanel, twipsRect(9600, 1300, 2000, 390));
}

void CommitteeWindow::buildEditor() {
    editorView = new QWidget(this);
    editorView->setObjectName(QStringLiteral("editorView"));
    // The view starts 30 twips down and runs to the window's foot (10490 twips tall); rows
    // scrolled above its top are clipped.
    editorView->setGeometry(twipsRect(40, 30, 6570, 10520 - 30));
    editorView->hide();
    editorPanel = new QFrame(editorView);
    editorPanel->setObjectName(QStringLiteral("editorPanel"));
    ground(editorPanel, kWindowGround);
    editorPanel->setFrameShape(QFrame::StyledPanel);
    // Subtracting the view's position turns window coordinates into the view's own, so the panel
    // starts at the view's corner. At 10770 twips it is taller than the window, which is why it
    // scrolls.
    editorPanel->setGeometry(twipsRect(40, 30, 6570, 10770).translated(-editorView->pos()));
    editorPanel->hide();

    auto* nameHeading =
        caption(texts::kCommitteeName, editorPanel, twipsRect(3720, 780, 2550, 360));
    nameHeading->setObjectName(QStringLiteral("nameHeading"));
    // These lefts match the seat columns addRow gives grades 1 to 3 (3165, 2595 and 2040), so each
    // total heads its column.
    const int lefts[3] = {3150, 2595, 2040};
    for (int k = 0; k < kGrades; ++k) {
        // The label shows its grade number until runShares writes that grade's total into it.
        auto* t = caption(QString::number(k + 1), editorPanel, twipsRect(lefts[k], 795, 495, 390));
        t->setObjectName(QStringLiteral("gradeTotalLabel%1").arg(k));
        t->setFont(numberFont());
        ground(t, kTotalsGround);
        gradeTotalLabels.push_back(t);
    }
    // The remaining label sits at the same left as the capacity boxes in addRow, past the panel's
    // 6570-twip width.
    remainingLabel = caption({}, editorPanel, twipsRect(7300, 795, 900, 390));
    remainingLabel->setObjectName(QStringLiteral("remainingLabel"));
    caption(texts::kDeskRows, editorPanel, twipsRect(9870, 300, 1200, 390));
    caption(texts::kCapacity, editorPanel, twipsRect(7290, 300, 1200, 390));

    gradePicker = new QComboBox(editorPanel);
    gradePicker->setObjectName(QStringLiteral("gradePicker"));
    gradePicker->setFont(platform::windowFreeFont(12, 500));
    // In the header beside the grade totals, clear of every committee row
    // (at 4275 it covered the eighth row's seats) and of the scroll strip.
    gradePicker->setGeometry(twipsRect(660, 795, 1350, 390));

    distributeButton = new QPushButton(texts::kDistribute, editorPanel);
    distributeButton->setObjectName(QStringLiteral("distributeButton"));
    distributeButton->setFont(captionFont());
    distributeButton->setGeometry(twipsRect(0, 1700, 6570, 480));

    // Under the title strip, clear of the scroll strip at the left.
    seatingNote = new QLabel(editorPanel);
    seatingNote->setObjectName(QStringLiteral("seatingNote"));
    seatingNote->setFont(platform::designedFont(QStringLiteral("Tahoma"), 9));
    seatingNote->setStyleSheet(QStringLiteral("color: #b00000"));
    seatingNote->setAlignment(Qt::AlignCenter);
    seatingNote->setWordWrap(true);
    seatingNote->setGeometry(twipsRect(660, 440, 5850, 345));
    seatingNote->hide();

    // The strip is a child of the window, not the panel, so it stays put while the panel scrolls
    // beneath it. Being created after the view, it is drawn above it.
    titleStrip = new QFrame(this);
    titleStrip->setObjectName(QStringLiteral("titleStrip"));
    ground(titleStrip, kStripGround);
    titleStrip->setGeometry(twipsRect(30, 30, 6570, 435));
    titleStrip->hide();
    auto* title = new QLabel(texts::kCaption, titleStrip);
    title->setFont(captionFont());
    title->setStyleSheet(QStringLiteral("color: white"));
    title->setGeometry(twipsRect(1560, 30, 4840, 375));
    title->setAlignment(Qt::AlignCenter);
    editorSaveIcon = makeIcon(titleStrip, QStyle::SP_DialogSaveButton, {});
    editorSaveIcon->setObjectName(QStringLiteral("editorSaveIcon"));
    editorSaveIcon->setGeometry(twipsRect(60, 30, 390, 375));

    // The scroll buttons stand side by side in the title strip, beside its
    // save icon: the rows pass under the strip as they scroll, so no row's
    // icon ever lies beneath a button.
    scrollStrip = new QFrame(this);
    scrollStrip->setObjectName(QStringLiteral("scrollStrip"));
    scrollStrip->setGeometry(twipsRect(540, 45, 960, 405));
    scrollStrip->hide();
    // Drawn arrows: a slash and a backslash are neutral marks that a
    // right-to-left button shows in mirrored order, the upper one as a "V".
    scrollUpButton = new QPushButton(QStringLiteral("▲"), scrollStrip);
    scrollUpButton->setObjectName(QStringLiteral("scrollUpButton"));
    scrollUpButton->setGeometry(twipsRect(495, 22, 435, 360));
    scrollDownButton = new QPushButton(QStringLiteral("▼"), scrollStrip);
    scrollDownButton->setObjectName(QStringLiteral("scrollDownButton"));
    scrollDownButton->setGeometry(twipsRect(30, 22, 435, 360));
}

// The seat-students button is parented to the work panel, which is parked 9000 twips left and
// hidden. The other buttons belong to the window itself; only the add and update buttons carry
// text.
void CommitteeWindow::buildHidden() {
    workPanel = new QFrame(this);
    workPanel->setObjectName(QStringLiteral("workPanel"));
    workPanel->setGeometry(twipsRect(-9000, 0, 3000, 3000));
    workPanel->hide();
    seatStudentsButton = hiddenButton("seatStudentsButton", {}, workPanel);
    countStudentsButton = hiddenButton("countStudentsButton", {}, this);
    createCommitteesButton = hiddenButton("createCommitteesButton", {}, this);
    shareSeatsButton = hiddenButton("shareSeatsButton", {}, this);
    addCommitteeButton = hiddenButton("addCommitteeButton", texts::kAdd, this);
    updateCommitteeButton = hiddenButton("updateCommitteeButton", texts::kUpdate, this);
    clearSeatingButton = hiddenButton("clearSeatingButton", {}, this);
    readSubjectsButton = hiddenButton("readSubjectsButton", {}, this);
    readSheetRowsButton = hiddenButton("readSheetRowsButton", {}, this);
}

// Row i of every row array; new rows start hidden, as the arrays' new elements.
void CommitteeWindow::addRow() {
    // The current count is the new row's index. Rows are 440 twips apart, so row 0's name box sits
    // at 1200 and row 2's at 2080.
    const int r = rowCount();
    const double dy = 440.0 * r;
    // Every control of a new row starts hidden. createCommittees and onAddCommitteeClicked then
    // show the new row's name and capacity boxes, and the icons and seats of the row before it.
    auto place = [dy](QWidget* w, double left, double top, double width) {
        w->setGeometry(twipsRect(left, top + dy, width, 390));
        w->hide();
    };
    auto* name = new QLineEdit(editorPanel);
    name->setObjectName(QStringLiteral("nameBox%1").arg(r));
    name->setFont(nameFont());
    name->setStyleSheet(QStringLiteral("background: white; color: black"));
    place(name, 3720, 1200, 2250);
    // The filter lets the window's eventFilter see this box's events.
    name->installEventFilter(this);
    nameBoxes.push_back(name);

    // The empty rectangle is replaced at once by place.
    auto* cap = numberBox(QStringLiteral("capacityBox%1").arg(r), {}, editorPanel, {});
    place(cap, 7290, 1095, 660);
    capacityBoxes.push_back(cap);
    auto* rows = numberBox(QStringLiteral("deskRowBox%1").arg(r), {}, editorPanel, {});
    place(rows, 9870, 615, 540);
    deskRowBoxes.push_back(rows);

    auto icon = [&](std::vector<QLabel*>& array, const char* base, QStyle::StandardPixmap which,
                    const QString& tip, double left, double top, double width) {
        QLabel* l = makeIcon(editorPanel, which, tip);
        l->setObjectName(QString::fromLatin1(base) + QString::number(r));
        place(l, left, top, width);
        l->installEventFilter(this);
        array.push_back(l);
    };
    icon(previewIcons, "previewIcon", QStyle::SP_FileDialogContentsView, texts::kPreviewTip, 6075,
         1185, 465);
    icon(saveIcons, "saveIcon", QStyle::SP_DialogSaveButton, texts::kSaveTip, 990, 1215, 465);
    icon(sheetIcons, "sheetIcon", QStyle::SP_FileDialogDetailedView, texts::kSheetTip, 480, 1215,
         465);
    icon(labelsIcons, "labelsIcon", QStyle::SP_FileIcon, texts::kLabelsTip, -15, 1215, 480);

    // Accepting drops and tracking the mouse without a button pressed let the window's filter
    // receive the hover and drop events on each seat label.
    auto seat = [&](std::vector<QLabel*>& array, const char* base, double left) {
        auto* l = new QLabel(QStringLiteral("0"), editorPanel);
        l->setObjectName(QString::fromLatin1(base) + QString::number(r));
        l->setFont(numberFont());
        l->setAlignment(Qt::AlignCenter);
        l->setAcceptDrops(true);
        l->setMouseTracking(true);
        l->installEventFilter(this);
        place(l, left, 1200, 495);
        array.push_back(l);
    };
    seat(firstGradeSeats, "firstGradeSeat", 3165);
    seat(secondGradeSeats, "secondGradeSeat", 2595);
    seat(thirdGradeSeats, "thirdGradeSeat", 2040);
    // The total shows "00" until recomputeTotal writes the row's sum.
    auto* total = new QLabel(QStringLiteral("00"), editorPanel);
    total->setObjectName(QStringLiteral("seatTotalLabel%1").arg(r));
    total->setFont(numberFont());
    total->setAlignment(Qt::AlignCenter);
    place(total, 1515, 1200, 495);
    seatTotalLabels.push_back(total);

    // The row index is captured by value, so each box reports its own row. onCapacityTyped may
    // rewrite the text, which emits this signal once more.
    connect(cap, &QLineEdit::textChanged, this, [this, r] { onCapacityTyped(r); });
    // An edited name changes whether the row differs from the stored table, so the save icons are
    // worked out again.
    connect(name, &QLineEdit::textChanged, this, [this] { refreshSaveIcons(); });
    // Enter in the entry row's boxes adds the committee typed there.
    for (QLineEdit* box : {name, cap})
        connect(box, &QLineEdit::returnPressed, this, [this, r] {
            // The check runs at the moment Enter is pressed. With 4 rows, row 3 is the entry row;
            // after an add there are 5 rows, and Enter in row 3 no longer adds anything.
            if (r == rowCount() - 1)
                onAddCommitteeClicked();
        });
    // Reading order is recomputed for each new row so its boxes join the tab chain.
    platform::orderTabStopsByReading(this);
}

} // namespace sijill::committees
