/*
 * Runs the custom-labels window: it builds its widgets once, reads the stored labels into rows_
 * and shows one at a time in four boxes, then writes adds, edits and deletes through
 * addCustomLabel, updateCustomLabel and deleteCustomLabel by id. The shown state is pos_ (index
 * into rows_, -1 for none) and currentId_ (id of the shown stored row, 0 when none). Add mode is
 * nothing but the add panel being visible, so every path that hides it ends an add. Mouse clicks
 * on QLabel spots and the add panel reach their actions through eventFilter, and keys reach them
 * through operateByKeys. Local rows are patched after a successful write, and only a delete reads
 * the table again.
 */
#include "labels/CustomLabelsWindow.h"

#include "data/DataError.h"
#include "labels/CustomLabelPrint.h"
#include "labels/Texts.h"
#include "platform/Background.h"
#include "platform/Canvas.h"
#include "platform/ChildWindow.h"
#include "platform/FittedLineEdit.h"
#include "platform/Fonts.h"
#include "platform/KeyControls.h"
#include "platform/KeyboardLayout.h"
#include "platform/OneWindow.h"
#include "platform/Presenters.h"
#include "platform/Select.h"
#include "platform/Twips.h"
#include "platform/Wait.h"
#include "platform/WindowDrag.h"
#include "report/LayoutLibrary.h"
#include "report/ReportError.h"
#include "report/ReportOutput.h"
#include "shell/Ask.h"
#include "shell/ChildOfMainForm.h"
#include "shell/ClassList.h"
#include "shell/MainForm.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <algorithm>
#include <utility>

namespace sijill::labels {

using platform::twipsRect;

namespace {

// Colours of the window, the panel, the toolbar, each toolbar spot, the add panel and the hover
// marker.
const QColor kWindowBack(0x3F, 0x4A, 0x43);
const QColor kFrameBack(0xEE, 0xF3, 0xF0);
const QColor kToolbarBack(0xD6, 0xE2, 0xDA);
const QColor kSpotBack(0xFF, 0xFF, 0xFF);
const QColor kPanelBack(0xAF, 0xD4, 0xF0);
const QColor kMarker(0x2E, 0x7D, 0x32);

// Sizes in twips, turned into pixels by platform::twips; kFrameHeight is the panel height set when
// a class is picked.
constexpr double kWindowWidth = 6735;
constexpr double kWindowHeight = 5400;
constexpr double kFrameHeight = 8445;
// The Arabic keyboard, activated whenever a box takes the focus.
const QString kArabicKeyboard = QStringLiteral("00000401");

using platform::windowFont;

// A QLabel used as a clickable spot; the parent owns it, and clicks reach an action only once
// eventFilter or operateByKeys is wired to it.
QLabel* spot(QWidget* parent, const QString& name, const QString& text, const QRect& rect) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setGeometry(rect);
    label->setCursor(Qt::PointingHandCursor);
    return label;
}

// A small printer drawn for the print spot.
QPixmap printerPicture(const QSize& size) {
    // Drawn on a transparent canvas of the button's own size; the body is 1.3 times the height
    // wide and centred, so a height of 28 px gives a 36.4 px body.
    QPixmap pm = platform::canvas(size);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const double w = size.width(), h = size.height();
    const double bodyW = h * 1.3, left = (w - bodyW) / 2;
    p.setPen(QPen(QColor(0x30, 0x30, 0x30), 1.5));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(left + bodyW * 0.22, 2, bodyW * 0.56, h * 0.4)); // paper in
    p.setBrush(QColor(0x60, 0x6A, 0x70));
    p.drawRoundedRect(QRectF(left, h * 0.3, bodyW, h * 0.42), 3, 3); // body
    p.setBrush(Qt::white);
    p.drawRect(QRectF(left + bodyW * 0.22, h * 0.55, bodyW * 0.56, h * 0.4)); // paper out
    return pm;
}

} // namespace

// The open window if one exists, else nullptr, as openWindow's pointer clears when the window is
// deleted.
CustomLabelsWindow* customLabelsWindow() {
    return platform::openWindow<CustomLabelsWindow>().data();
}

// An already open window gets the new return target before openOnce, which builds a window only
// when none is open, so reopening from another place still returns there.
void openCustomLabels(QWidget* returnTo) {
    platform::holdMainWindow(shell::mainForm());
    CustomLabelsWindow* open = customLabelsWindow();
    if (open && returnTo)
        open->setReturnTo(returnTo);
    CustomLabelsWindow* w = platform::openOnce<CustomLabelsWindow>(
        [returnTo] { return new CustomLabelsWindow(returnTo); });
    platform::ChildWindow::of(w)->open(returnTo);
}

CustomLabelsWindow::CustomLabelsWindow(QWidget* returnTo) : QWidget(nullptr), returnTo_(returnTo) {
    setObjectName(QStringLiteral("CustomLabelsWindow"));
    setWindowTitle(texts::kWindowCaption);
    // Escape is routed to onEscapePressed, which cancels an add before it closes anything.
    shell::childOfMainForm(this, this, [this] { onEscapePressed(); });
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    setLayoutDirection(Qt::RightToLeft);
    // Closing the window unloads it; the next opening loads it afresh.
    setAttribute(Qt::WA_DeleteOnClose);
    platform::fillBackground(this, kWindowBack);
    // build creates every widget the handlers touch, so it must run before loadWindow, which sets
    // the width and reads the rows.
    build();
    loadWindow();
    // Once the window has its width: the buttons beyond its edge leave the
    // Tab order to the toolbar's spots.
    platform::orderTabStopsByReading(this);
    platform::placeLastInTabOrder(closeButton_);
}

// Add mode is exactly the add panel's visibility: rowLoad, endAdd and a successful store all end
// it by hiding the panel.
bool CustomLabelsWindow::adding() const {
    return !storeNewPanel_->isHidden();
}

void CustomLabelsWindow::build() {
    // Only the height is fixed here; the width is fixed in loadWindow.
    setFixedHeight(platform::twips(kWindowHeight));

    titleLabel_ = new QLabel(texts::kWindowCaption, this);
    titleLabel_->setObjectName(QStringLiteral("titleLabel"));
    titleLabel_->setAlignment(Qt::AlignCenter);
    titleLabel_->setFont(windowFont(12, 700));
    titleLabel_->setStyleSheet(QStringLiteral("color: white;"));
    titleLabel_->setGeometry(twipsRect(0, 0, kWindowWidth, 435));
    // The title label is the surface the frameless window is dragged by.
    auto* drag = new platform::WindowDrag(this);
    drag->addSurface(titleLabel_);

    panel_ = new QFrame(this);
    panel_->setObjectName(QStringLiteral("panel"));
    panel_->setGeometry(twipsRect(105, 480, kWindowWidth - 210, 4850));
    platform::fillBackground(panel_, kFrameBack);

    classPicker_ = new QComboBox(panel_);
    classPicker_->setObjectName(QStringLiteral("classPicker"));
    classPicker_->setEditable(false);
    classPicker_->setFont(windowFont(12));
    classPicker_->setGeometry(twipsRect(660, 360, 4065, 450));
    // activated fires on the user's picks; the pick made at load goes through platform::select
    // with the same handler.
    connect(classPicker_, &QComboBox::activated, this, [this] { onClassPicked(); });

    closeButton_ = spot(panel_, QStringLiteral("closeButton"), QStringLiteral("✕"),
                        twipsRect(135, 390, 390, 375));
    closeButton_->setAlignment(Qt::AlignCenter);
    closeButton_->setFont(windowFont(12, 700));
    closeButton_->setStyleSheet(QStringLiteral("color: #B03030;"));
    // A mouse press on the close spot is handled in eventFilter, and keys are handled through
    // operateByKeys.
    closeButton_->installEventFilter(this);
    platform::operateByKeys(closeButton_, [this] { onCloseClicked(); });

    buildBoxes();
    buildToolbar();

    // The actions' buttons lie beyond the window's width; the toolbar runs
    // the same actions.
    struct Action {
        const QString& caption;
        const char* name;
        void (CustomLabelsWindow::*run)();
    };
    // Each button sits at 7305 twips, stacked 600 twips apart: row 0 at 360, row 4 (save) at 2760.
    const Action actions[] = {
        {texts::kBack, "backButton", &CustomLabelsWindow::onBackClicked},
        {texts::kForward, "forwardButton", &CustomLabelsWindow::onForwardClicked},
        {texts::kAdd, "addButton", &CustomLabelsWindow::onAddClicked},
        {texts::kRemove, "removeButton", &CustomLabelsWindow::onRemoveClicked},
        {texts::kSave, "saveButton", &CustomLabelsWindow::onSaveClicked}};
    int row = 0;
    for (const Action& action : actions) {
        auto* button = new QPushButton(action.caption, panel_);
        button->setObjectName(QString::fromLatin1(action.name));
        button->setGeometry(twipsRect(7305, 360 + row++ * 600, 1200, 495));
        // The member-function pointer is captured by value, so each button keeps its own action
        // after the loop moves on.
        connect(button, &QPushButton::clicked, this, [this, run = action.run] { (this->*run)(); });
    }
}

void CustomLabelsWindow::onEscapePressed() {
    // A row being added is cancelled first, then the window closes.
    if (adding())
        onCancelAddClicked();
    else
        close();
}

// Called from eventFilter on the panel's Show and Hide events; the focus is read before the
// policies change, so the moves below act on where it was.
void CustomLabelsWindow::onStorePanelShown(bool shown) {
    // The add panel lies wholly over the add and save spots: Tab skips them
    // while it is shown, and the keyboard moves onto it and back off it.
    QLabel* add = toolbarSpots_[2].label;
    QLabel* save = toolbarSpots_[4].label;
    const bool onSpot = add->hasFocus() || save->hasFocus();
    const bool onPanel = storeNewPanel_->isAncestorOf(focusWidget());
    for (QLabel* covered : {add, save})
        covered->setFocusPolicy(shown ? Qt::NoFocus : Qt::TabFocus);
    if (shown && onSpot)
        storeNewCaption_->setFocus(Qt::TabFocusReason);
    else if (!shown && onPanel)
        add->setFocus(Qt::TabFocusReason);
}

void CustomLabelsWindow::buildBoxes() {
    struct Caption {
        const QString& text;
        double top;
        bool shown;
    };
    // Number, committee, the year (kept hidden), class, name.
    const Caption captions[] = {{texts::kNumberCaption, 2115, true},
                                {texts::kCommitteeCaption, 2670, true},
                                {texts::kYearCaption, 360, false},
                                {texts::kClassCaption, 1020, true},
                                {texts::kNameCaption, 1545, true}};
    // Captions are named caption0 to caption4 in table order; the year caption is built but left
    // hidden.
    for (int i = 0; i < 5; ++i) {
        auto* label = new QLabel(captions[i].text, panel_);
        label->setObjectName(QStringLiteral("caption%1").arg(i));
        label->setFont(windowFont(12, 700));
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        label->setGeometry(twipsRect(4740, captions[i].top, 1140, 510));
        label->setHidden(!captions[i].shown);
    }

    struct Box {
        QLineEdit* CustomLabelsWindow::*member;
        double left, top, width;
    };
    const Box boxes[] = {{&CustomLabelsWindow::classBox_, 660, 1020, 4035},
                         {&CustomLabelsWindow::nameBox_, 660, 1545, 4035},
                         {&CustomLabelsWindow::numberBox_, 3270, 2115, 1425},
                         {&CustomLabelsWindow::committeeBox_, 690, 2670, 4005}};
    // The table holds four boxes in the order of fieldBoxes, so it must match kLabelFields.
    for (int i = 0; i < kLabelFields; ++i) {
        // A text longer than its box ends in "…" inside the box's border.
        auto* box = new platform::FittedLineEdit(panel_);
        box->setObjectName(QStringLiteral("fieldBox%1").arg(i));
        box->setFont(windowFont(12));
        // Physical right, as every other field: a logical AlignRight would be
        // mirrored to the left edge in this right-to-left window.
        box->setAlignment(Qt::AlignAbsolute | Qt::AlignRight | Qt::AlignVCenter);
        box->setGeometry(twipsRect(boxes[i].left, boxes[i].top, boxes[i].width, 510));
        // The filter's FocusIn case switches to the Arabic keyboard for these boxes.
        box->installEventFilter(this);
        // The pointer to member stores the box in its own field, so fieldBoxes returns it in the
        // right slot.
        this->*boxes[i].member = box;
    }
}

// Index f is the same field as LabelTexts[f] and CustomLabel::text(f); index 1, the name, is what
// the delete question quotes.
std::array<QLineEdit*, kLabelFields> CustomLabelsWindow::fieldBoxes() const {
    return {classBox_, nameBox_, numberBox_, committeeBox_};
}

void CustomLabelsWindow::buildToolbar() {
    toolbar_ = new QFrame(panel_);
    toolbar_->setObjectName(QStringLiteral("toolbar"));
    toolbar_->setGeometry(twipsRect(120, 3435, 6165, 1335));
    toolbar_->setFrameShape(QFrame::StyledPanel);
    platform::fillBackground(toolbar_, kToolbarBack);

    struct Spot {
        double left, width;
        QString drawing;
        void (CustomLabelsWindow::*action)();
    };
    // Previous, next, add, delete, save, first, last: toolbarSpot0 to
    // toolbarSpot6. Arrows point the way of the row order, which runs from
    // right to left.
    const Spot spots[] = {
        {4815, 465, QStringLiteral("▶"), &CustomLabelsWindow::onBackClicked},
        {4275, 450, QStringLiteral("◀"), &CustomLabelsWindow::onForwardClicked},
        {2145, 900, texts::kAdd, &CustomLabelsWindow::onAddClicked},
        {105, 885, texts::kRemove, &CustomLabelsWindow::onRemoveClicked},
        {1050, 960, texts::kSave, &CustomLabelsWindow::onSaveClicked},
        {5325, 510, QStringLiteral("▶▶"), &CustomLabelsWindow::showFirstRow},
        {3720, 480, QStringLiteral("◀◀"), &CustomLabelsWindow::showLastRow},
    };
    // Spots 0, 1, 5 and 6 are arrows, and 5 and 6 are the double arrows; 2, 3 and 4 carry
    // captions.
    for (int i = 0; i < 7; ++i) {
        QLabel* s = spot(toolbar_, QStringLiteral("toolbarSpot%1").arg(i), spots[i].drawing,
                         twipsRect(spots[i].left, 60, spots[i].width, 420));
        const bool arrow = i < 2 || i > 4;
        // The marker covers a spot's right end: arrows keep to its left.
        s->setAlignment(arrow ? Qt::AlignAbsolute | Qt::AlignLeft | Qt::AlignVCenter
                              : Qt::AlignCenter);
        s->setIndent(arrow ? 3 : 0);
        // A caption is centred in the part the marker leaves free.
        if (!arrow)
            s->setContentsMargins(0, 0, platform::twips(210), 0);
        const bool doubleArrow = i > 4;
        s->setFont(arrow ? QFont(QStringLiteral("DejaVu Sans"), doubleArrow ? 6 : 8)
                         : windowFont(11, 700));
        s->setAutoFillBackground(true);
        QPalette p = s->palette();
        p.setColor(QPalette::Window, kSpotBack);
        s->setPalette(p);
        s->setMouseTracking(true);
        s->installEventFilter(this);
        // Keys run the same path as a click, through onToolbarSpotClicked with the spot's index.
        platform::operateByKeys(s, [this, i] { onToolbarSpotClicked(i); });
        // The vector index equals the spots index, which onStorePanelShown and eventFilter depend
        // on.
        toolbarSpots_.push_back({s, spots[i].action});
    }

    spotMarker_ = new QFrame(toolbar_);
    spotMarker_->setObjectName(QStringLiteral("spotMarker"));
    // The marker starts at the first-row spot's right end, 5325 + 510 - 210 = 5625 twips;
    // eventFilter later moves only its x.
    spotMarker_->setGeometry(twipsRect(5325 + 510 - 210, 90 + 60, 165, 255));
    spotMarker_->setStyleSheet(
        QStringLiteral("background: %1; border: none; border-radius: 5px;").arg(kMarker.name()));
    // Mouse events pass through the marker, so the spot beneath still gets Enter, MouseMove and
    // presses.
    spotMarker_->setAttribute(Qt::WA_TransparentForMouseEvents);

    printButton_ = new QLabel(toolbar_);
    printButton_->setObjectName(QStringLiteral("printButton"));
    printButton_->setGeometry(twipsRect(2790, 585, 675, 420));
    // The pixmap takes the label's size, so the geometry must be set first.
    printButton_->setPixmap(printerPicture(printButton_->size()));
    printButton_->setCursor(Qt::PointingHandCursor);
    printButton_->installEventFilter(this);
    platform::operateByKeys(printButton_, [this] { onPrintClicked(); });

    storeNewPanel_ = new QFrame(toolbar_);
    storeNewPanel_->setObjectName(QStringLiteral("storeNewPanel"));
    storeNewPanel_->setFrameShape(QFrame::Box);
    storeNewPanel_->setCursor(Qt::PointingHandCursor);
    platform::fillBackground(storeNewPanel_, kPanelBack);
    storeNewPanel_->installEventFilter(this);
    storeNewCaption_ = new QLabel(texts::kSave, storeNewPanel_);
    storeNewCaption_->setObjectName(QStringLiteral("storeNewCaption"));
    storeNewCaption_->setFont(windowFont(11, 700));
    storeNewCaption_->setAlignment(Qt::AlignCenter);
    // The caption spans 345 to 2025 twips, to the right of the cancel spot that covers 0 to 345.
    storeNewCaption_->setGeometry(twipsRect(345, 0, 2025 - 345, 420));
    platform::operateByKeys(storeNewCaption_, [this] { onStoreNewClicked(); });
    cancelAddButton_ = spot(storeNewPanel_, QStringLiteral("cancelAddButton"), QStringLiteral("✕"),
                            twipsRect(0, 0, 345, 435));
    cancelAddButton_->setAlignment(Qt::AlignCenter);
    cancelAddButton_->setStyleSheet(QStringLiteral("color: #B03030;"));
    cancelAddButton_->installEventFilter(this);
    platform::operateByKeys(cancelAddButton_, [this] { onCancelAddClicked(); });
    // Wholly over the add and save spots it stands for while a row is added.
    storeNewPanel_->setGeometry(twipsRect(1050, 50, 2025, 435));
    // Hidden at start, so adding() is false until onAddClicked; the panel is raised over the spots
    // and the marker over the panel.
    storeNewPanel_->hide();
    storeNewPanel_->raise();
    spotMarker_->raise();
}

void CustomLabelsWindow::loadWindow() {
    setFixedWidth(platform::twips(kWindowWidth));
    // The class picker lists the main window's classes as "grade class"; the
    // main list is left on its last class, as walking through it leaves it.
    if (shell::MainForm* main = shell::mainForm()) {
        for (const QString& key : main->classKeys()) {
            // A key that does not split shows as the whole key followed by a space, as its class
            // part is empty.
            const shell::ClassKey k =
                shell::ClassKey::parts(key).value_or(shell::ClassKey{key, QString()});
            classPicker_->addItem(k.grade + QLatin1Char(' ') + k.cls);
        }
        main->chooseLastClass();
    }
    // With no class there is nothing to pick and the class box stays empty.
    if (classPicker_->count() > 0)
        platform::select(classPicker_, 0, [this] { onClassPicked(); });

    // On a read failure the window still opens: rows_ is emptied, add mode starts and the data
    // error is shown.
    try {
        reopenView();
    } catch (const data::DataError& e) {
        rows_.clear();
        onAddClicked();
        tell(e.userMessage(), QString());
        return;
    }
    if (!rows_.empty()) {
        pos_ = 0;
        rowLoad();
        return;
    }
    // An empty table opens straight into add mode, with the no-data message.
    onAddClicked();
    tell(texts::kNoData, QString());
}

void CustomLabelsWindow::reopenView() {
    // If readCustomLabels throws, rows_ and pos_ keep their old values, so callers clear rows_
    // themselves.
    rows_ = readCustomLabels();
    pos_ = rows_.empty() ? -1 : 0;
}

void CustomLabelsWindow::rowLoad() {
    // at() throws when pos_ is out of range; every caller sets pos_ within rows_ first.
    const CustomLabel& row = rows_.at(pos_);
    // Showing a stored row ends an add: the shown row is the current one.
    storeNewPanel_->hide();
    currentId_ = row.id;
    // A Null column shows empty, never the text of the row shown before.
    for (int f = 0; f < kLabelFields; ++f)
        fieldBoxes()[f]->setText(row.text(f));
}

// The dashes are placeholders; with currentId_ 0, save finds no row and hasTypedEdits reports
// nothing.
void CustomLabelsWindow::showEmptyTable() {
    currentId_ = 0;
    pos_ = -1;
    for (QLineEdit* box : fieldBoxes())
        box->setText(QStringLiteral("-"));
}

LabelTexts CustomLabelsWindow::boxTexts() const {
    LabelTexts t;
    for (int f = 0; f < kLabelFields; ++f)
        t[f] = fieldBoxes()[f]->text();
    return t;
}

// The row is found by id rather than pos_, so it stays right after rows are appended or reread;
// returns null for 0 or an id not in rows_.
const CustomLabel* CustomLabelsWindow::currentRow() const {
    if (currentId_ == 0)
        return nullptr;
    for (const CustomLabel& row : rows_)
        if (row.id == currentId_)
            return &row;
    return nullptr;
}

CustomLabel* CustomLabelsWindow::currentRow() {
    // The non-const overload reuses the const search.
    return const_cast<CustomLabel*>(std::as_const(*this).currentRow());
}

void CustomLabelsWindow::onClassPicked() {
    classBox_->setText(classPicker_->currentText());
    // Picking a class also gives the panel its full height in kFrameHeight.
    panel_->resize(panel_->width(), platform::twips(kFrameHeight));
}

void CustomLabelsWindow::onBackClicked() {
    // Stops at the first row, and does nothing when no row is shown (pos_ -1).
    if (pos_ <= 0)
        return;
    --pos_;
    rowLoad();
}

void CustomLabelsWindow::onForwardClicked() {
    // Stops at the last row, and does nothing when no row is shown.
    if (pos_ < 0 || pos_ + 1 >= static_cast<int>(rows_.size()))
        return;
    ++pos_;
    rowLoad();
}

void CustomLabelsWindow::onToolbarSpotClicked(int index) {
    // An index outside the spots is ignored.
    if (index >= 0 && index < static_cast<int>(toolbarSpots_.size()))
        (this->*toolbarSpots_[static_cast<std::size_t>(index)].action)();
}

void CustomLabelsWindow::showFirstRow() {
    if (!rows_.empty()) {
        pos_ = 0;
        rowLoad();
    }
}

void CustomLabelsWindow::showLastRow() {
    if (!rows_.empty()) {
        pos_ = static_cast<int>(rows_.size()) - 1;
        rowLoad();
    }
}

// posBeforeAdd_ is recorded only on the first Add, so pressing Add again keeps the row to return
// to.
void CustomLabelsWindow::onAddClicked() {
    // The new record is the current one until it is stored or cancelled:
    // nothing stored is current meanwhile, so no save or delete reaches one.
    if (!adding())
        posBeforeAdd_ = pos_;
    currentId_ = 0;
    for (QLineEdit* box : fieldBoxes())
        box->clear();
    storeNewPanel_->show();
}

void CustomLabelsWindow::endAdd() {
    storeNewPanel_->hide();
    // The row from before the add comes back only if it still exists: with posBeforeAdd_ 3 and two
    // rows left, pos_ becomes -1 and the boxes empty.
    pos_ =
        posBeforeAdd_ >= 0 && posBeforeAdd_ < static_cast<int>(rows_.size()) ? posBeforeAdd_ : -1;
    posBeforeAdd_ = -1;
    if (pos_ >= 0) {
        rowLoad();
        return;
    }
    currentId_ = 0;
    for (QLineEdit* box : fieldBoxes())
        box->clear();
}

void CustomLabelsWindow::onStoreNewClicked() {
    const LabelTexts t = boxTexts();
    // Any empty field refuses the store; firstEmptyText gives -1 only when all are filled.
    if (firstEmptyText(t) >= 0) {
        tell(texts::kIncomplete, QString());
        return;
    }
    qint64 id = 0;
    try {
        // A failing insert gets the same incomplete message as an empty field.
        id = addCustomLabel(t);
    } catch (const data::DataError&) {
        tell(texts::kIncomplete, QString());
        return;
    }
    // The new row is appended locally with the stored id, so the table is not read again.
    CustomLabel row;
    row.id = id;
    for (int f = 0; f < kLabelFields; ++f)
        row.fields[f] = t[f];
    rows_.push_back(row);
    // The stored row is the one shown, so a delete now removes it.
    pos_ = static_cast<int>(rows_.size()) - 1;
    currentId_ = id;
    posBeforeAdd_ = -1;
    tell(texts::kAdded, programTitle());
    // The panel is hidden last, after the row is current, so add mode ends on a row that saves and
    // deletes can reach.
    storeNewPanel_->hide();
}

void CustomLabelsWindow::onCancelAddClicked() {
    endAdd();
}

void CustomLabelsWindow::onSaveClicked() {
    saveShownRow(true);
}

// The same emptiness check as a store; with `confirm` false, as on close, no question is asked.
bool CustomLabelsWindow::saveShownRow(bool confirm) {
    const LabelTexts t = boxTexts();
    if (firstEmptyText(t) >= 0) {
        tell(texts::kIncomplete, QString());
        return false;
    }
    if (confirm) {
        if (shell::ask({texts::kSaveQuestion, shell::Buttons::OkCancel, shell::YesEffect::Keeps,
                        shell::QtBox{texts::kSaveQuestionTitle, QMessageBox::Question}}) !=
            shell::Answer::Ok)
            return false;
    }
    // During an add or on an empty table there is no current row, so nothing is written and the
    // incomplete message shows.
    CustomLabel* row = currentRow();
    bool written = false;
    try {
        // updateCustomLabel runs only when a row exists; false or a data error both count as not
        // written.
        written = row && updateCustomLabel(row->id, t);
    } catch (const data::DataError&) {
        written = false;
    }
    if (!written) {
        tell(texts::kIncomplete, QString());
        return false;
    }
    // The local copy changes only after a successful write, so hasTypedEdits compares the boxes
    // with the stored texts.
    for (int f = 0; f < kLabelFields; ++f)
        row->fields[f] = t[f];
    tell(texts::kSaved, programTitle());
    return true;
}

QString CustomLabelsWindow::typedEditsQuestion() const {
    return texts::kAskSaveOnClose;
}

// In add mode any non-empty box counts as an edit; otherwise each box is compared with the shown
// row's text, and no row means no edits.
bool CustomLabelsWindow::hasTypedEdits() const {
    const LabelTexts t = boxTexts();
    if (adding())
        return std::any_of(t.begin(), t.end(), [](const QString& s) { return !s.isEmpty(); });
    const CustomLabel* row = currentRow();
    if (!row)
        return false;
    for (int f = 0; f < kLabelFields; ++f)
        if (t[f] != row->text(f))
            return true;
    return false;
}

// A store's success shows only as the panel being hidden afterwards, since onStoreNewClicked hides
// it only after the insert.
bool CustomLabelsWindow::saveTypedEdits() {
    if (!adding())
        return saveShownRow(false);
    onStoreNewClicked();
    return !adding();
}

void CustomLabelsWindow::onRemoveClicked() {
    // Deleting the new record not yet stored drops it, as a cancel does.
    if (adding() && currentId_ == 0) {
        endAdd();
        return;
    }
    // With no current row there is no question and no delete, but the table is still read again
    // below.
    if (const CustomLabel* row = currentRow()) {
        // The question quotes the label's name, field 1.
        if (shell::ask({texts::kDeleteQuestion + QLatin1Char('\n') + row->text(1),
                        shell::Buttons::YesNo, shell::YesEffect::Destroys,
                        shell::QtBox{programTitle(), QMessageBox::Question}}) != shell::Answer::Yes)
            return;
        try {
            deleteCustomLabel(row->id);
        } catch (const data::DataError& e) {
            tell(e.userMessage(), programTitle());
            return;
        }
    }
    // A short platform::Wait runs before the table is read again.
    platform::Wait(0.2);
    try {
        // reopenView sets pos_ to 0, so the first row is shown after a delete.
        reopenView();
    } catch (const data::DataError& e) {
        rows_.clear();
        showEmptyTable();
        tell(e.userMessage(), programTitle());
        return;
    }
    // No rows left: the boxes show dashes and nothing is current.
    if (rows_.empty()) {
        showEmptyTable();
        return;
    }
    rowLoad();
}

void CustomLabelsWindow::onPrintClicked() {
    std::vector<CustomLabel> labels;
    try {
        // The print reads the table afresh, so unsaved edits and a new row not yet stored are not
        // printed.
        labels = readCustomLabels();
    } catch (const data::DataError& e) {
        tell(e.userMessage(), programTitle());
        return;
    }
    // An empty table prints nothing and asks for a save first, through shell::tell rather than the
    // window's tell.
    if (labels.empty()) {
        shell::tell(texts::kSaveBeforePrint + QLatin1Char('\r'));
        return;
    }
    try {
        // designOf loads the layout, fillCustomLabelLayout puts it back to design with the labels
        // as rows, and the preview opens; a ReportError from any step is shown.
        report::ReportLayout layout = report::designOf(QString::fromLatin1(kCustomLabelLayout));
        fillCustomLabelLayout(layout, labels);
        report::showPreview(layout, texts::kWindowCaption);
    } catch (const report::ReportError& e) {
        tell(e.message(), programTitle());
    }
}

void CustomLabelsWindow::onCloseClicked() {
    close();
}

void CustomLabelsWindow::closeEvent(QCloseEvent* event) {
    // The exam window that opened the labels shows again, unless it has
    // gone; the main window comes back only when nothing else stays open.
    if (returnTo_) {
        returnTo_->show();
        returnTo_->raise();
        returnTo_->activateWindow();
    }
    // The close is always accepted here.
    event->accept();
}

bool CustomLabelsWindow::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    // The panel's Show and Hide events pass on after the Tab and focus update.
    if (watched == storeNewPanel_ && (type == QEvent::Show || type == QEvent::Hide)) {
        onStorePanelShown(type == QEvent::Show);
        return false;
    }
    // Every FocusIn passes on; only the four field boxes switch the keyboard.
    if (type == QEvent::FocusIn) {
        for (QLineEdit* box : fieldBoxes())
            if (watched == box)
                platform::activateKeyboardLayout(kArabicKeyboard);
        return false;
    }
    for (int i = 0; i < static_cast<int>(toolbarSpots_.size()); ++i) {
        QLabel* spotLabel = toolbarSpots_[static_cast<std::size_t>(i)].label;
        if (watched != spotLabel)
            continue;
        if (type == QEvent::Enter || type == QEvent::MouseMove) {
            const QRect r = spotLabel->geometry();
            // The marker's x goes to the spot's right end less 210 twips: the add spot at 2145
            // with width 900 puts it at 2835.
            spotMarker_->move(r.x() + r.width() - platform::twips(210), spotMarker_->y());
        } else if (type == QEvent::MouseButtonPress) {
            onToolbarSpotClicked(i);
            // The press is consumed, so the spot's label does nothing more with it.
            return true;
        }
        return false;
    }
    // Beyond the spots, only presses on the four widgets below are handled and consumed.
    if (type != QEvent::MouseButtonPress)
        return false;
    if (watched == cancelAddButton_)
        onCancelAddClicked();
    else if (watched == storeNewPanel_)
        onStoreNewClicked();
    else if (watched == printButton_)
        onPrintClicked();
    else if (watched == closeButton_)
        onCloseClicked();
    else
        return false;
    return true;
}

// An information box with a single OK; callers often pass an empty title.
void CustomLabelsWindow::tell(const QString& text, const QString& title) const {
    platform::showSystemMessage(
        {title, text, QMessageBox::Ok, QMessageBox::Information, platform::YesDoes::NoQuestion});
}

// The main window's title, or the application's display name when there is no main window.
QString CustomLabelsWindow::programTitle() const {
    if (shell::MainForm* main = shell::mainForm())
        return main->windowTitle();
    return QApplication::applicationDisplayName();
}

} // namespace sijill::labels
