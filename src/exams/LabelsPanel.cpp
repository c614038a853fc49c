/*
 * Builds and runs the labels panel on the exam-control window's frame: a class picker, two
 * numbering check boxes that exclude each other, boxes for the start number, committee name and
 * class text, and four menu rows. build places each control in twips, fitToFont then grows the
 * controls to their fonts and pushes lower ones down, and orderTabStops sets the keyboard order.
 * The event filter turns mouse moves over a row into a highlight and left clicks into a row action
 * or closing the panel; keys reach the same handlers through operateByKeys. A row action hands the
 * texts to the main window's seat-labels print, then either opens the custom labels or prints the
 * chosen class in that row's mode.
 */
#include "exams/LabelsPanel.h"

#include "exams/ExamControlArt.h"
#include "exams/SeatLabelsPrint.h"
#include "exams/Texts.h"
#include "labels/CustomLabelsWindow.h"
#include "labels/SeatTexts.h"
#include "platform/Background.h"
#include "platform/Fonts.h"
#include "platform/KeyControls.h"
#include "platform/LeftClick.h"
#include "platform/Select.h"
#include "platform/Twips.h"
#include "shell/Ask.h"
#include "shell/MainForm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <algorithm>

namespace sijill::exams {

namespace t = labels::seat_texts;
using platform::twipsRect;

namespace {

// The panel's menu, top to bottom: each row's caption, its top in twips and
// the sheet it prints (CommitteePrintMode: 0 class labels, 1 distribution
// list, 2 signature sheet), or -1 for the row that opens the custom labels.
struct MenuRow {
    QString caption;
    int top;
    int printMode;
};

// Built once, on the first call. A row's position in this list is its index in menuRows_ and in
// printModeOfRow, so the order must match the tops, which run downward.
const std::vector<MenuRow>& menu() {
    static const std::vector<MenuRow> rows = {{t::kRowClassLabels, 3510, 0},
                                              {t::kRowCustomLabels, 3945, -1},
                                              {t::kRowDistribution, 4380, 1},
                                              {t::kRowSignatures, 4830, 2}};
    return rows;
}

// The same -1 that the custom-labels row carries, and the value printModeOfRow returns for an
// index out of range.
constexpr int kCustomLabels = -1;
const QColor kRowBack(0xDE, 0xDE, 0xDE);
const QColor kRowHover(0xA7, 0xC7, 0xEC);

QFont panelFont() {
    return platform::windowFont(12);
}

// A centred line edit in the panel font; the caller passes a rectangle already converted from
// twips.
QLineEdit* box(QWidget* parent, const char* name, const QString& text, const QRect& geometry) {
    auto* e = new QLineEdit(text, parent);
    e->setObjectName(QString::fromLatin1(name));
    e->setGeometry(geometry);
    e->setFont(panelFont());
    e->setAlignment(Qt::AlignCenter);
    return e;
}

} // namespace

LabelsPanel::LabelsPanel(QFrame& frame, QWidget* window)
    : QObject(window), frame_(frame), window_(window) {
    setObjectName(QStringLiteral("LabelsPanel"));
    build();
}

void LabelsPanel::build() {
    QFrame* panel = &frame_;
    classPicker_ = new QComboBox(panel);
    classPicker_->setObjectName(QStringLiteral("labelsClassPicker"));
    classPicker_->setGeometry(twipsRect(4305, 1095, 5355, 480));
    classPicker_->setFont(platform::windowFont(11));
    // activated is sent only for a user's choice; listClasses passes the same handler to
    // platform::select for a choice made in code.
    connect(classPicker_, &QComboBox::activated, this, [this] { onClassChosen(); });
    classSeriesBox_ = new QCheckBox(panel);
    classSeriesBox_->setObjectName(QStringLiteral("classSeriesBox"));
    classSeriesBox_->setGeometry(twipsRect(6930, 1890, 2685, 360));
    allSeriesBox_ = new QCheckBox(panel);
    allSeriesBox_->setObjectName(QStringLiteral("allSeriesBox"));
    allSeriesBox_->setGeometry(twipsRect(6330, 1920, 375, 360));
    // The two numbering boxes exclude each other through their clicked handlers. clicked is not
    // sent by setChecked, so clearing the other box does not call back into these handlers.
    connect(allSeriesBox_, &QCheckBox::clicked, this, [this] { onAllSeriesClicked(); });
    classTextBox_ = new QLineEdit(panel);
    classTextBox_->setObjectName(QStringLiteral("labelsClassText"));
    classTextBox_->setGeometry(twipsRect(5115, 2880, 3330, 420));
    classTextBox_->setFont(platform::windowFont(11));
    closeButton_ = new QLabel(panel);
    closeButton_->setObjectName(QStringLiteral("labelsPanelButtons_2"));
    closeButton_->setGeometry(twipsRect(150, 150, 420, 420));
    closeButton_->setPixmap(art::closeMark(platform::twips(420)));
    closeButton_->setCursor(Qt::PointingHandCursor);
    closeButton_->installEventFilter(this);
    // The keyboard route closes the panel just as a left click does in eventFilter.
    platform::operateByKeys(closeButton_, [this] { platform::closePanel(&frame_); });

    classSeriesBox_->setText(t::kClassSeries);
    classSeriesBox_->setFont(panelFont());
    connect(classSeriesBox_, &QCheckBox::clicked, this, [this] { onClassSeriesClicked(); });
    classTextBox_->setFont(panelFont());
    classTextBox_->setAlignment(Qt::AlignCenter);

    startFromLabel_ = new QLabel(t::kStartFrom, panel);
    startFromLabel_->setObjectName(QStringLiteral("startFromLabel"));
    // Wider than designed: the substitute font is wider; it keeps to the
    // designed right edge, beside allSeriesBox.
    startFromLabel_->setGeometry(twipsRect(5040, 1890, 1020, 360));
    startFromLabel_->setAlignment(Qt::AlignRight | Qt::AlignAbsolute | Qt::AlignVCenter);
    startFromLabel_->setFont(panelFont());
    startNumberBox_ =
        box(panel, "startNumberBox", t::kStartDesign, twipsRect(4335, 1875, 660, 390));
    committeeNameBox_ =
        box(panel, "committeeNameBox", t::kCommitteeDesign, twipsRect(5115, 2430, 3330, 420));

    for (const MenuRow& entry : menu()) {
        auto* row = new QLabel(entry.caption, panel);
        // Named from the count so far, so the rows become menuRow0 to menuRow3 in menu order.
        row->setObjectName(QStringLiteral("menuRow%1").arg(menuRows_.size()));
        row->setGeometry(twipsRect(5220, entry.top, 2970, 390));
        row->setAlignment(Qt::AlignCenter);
        row->setFont(panelFont());
        row->setCursor(Qt::PointingHandCursor);
        row->setMouseTracking(true);
        row->installEventFilter(this);
        platform::fillBackground(row, kRowBack);
        // Taken before push_back, so it equals the row's own position in menuRows_.
        const int index = static_cast<int>(menuRows_.size());
        platform::operateByKeys(row, [this, index] { onMenuRowClicked(index); });
        menuRows_.push_back(row);
    }
    // Runs once every control exists, because it moves the lower controls and the rows.
    fitToFont();
    orderTabStops();
}

void LabelsPanel::orderTabStops() {
    // Right to left, then down; the close mark, at the top's far end, last.
    std::vector<QWidget*> order = {classPicker_,    classSeriesBox_,   allSeriesBox_,
                                   startNumberBox_, committeeNameBox_, classTextBox_};
    order.insert(order.end(), menuRows_.begin(), menuRows_.end());
    order.push_back(closeButton_);
    for (std::size_t i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
}

// setChecked sends no clicked signal, so the handler is called directly to uncheck the per-class
// box.
void LabelsPanel::numberFromStartNumber() {
    allSeriesBox_->setChecked(true);
    onAllSeriesClicked();
}

void LabelsPanel::listClasses(const QStringList& keys) {
    classPicker_->clear();
    classPicker_->addItem(texts::kGradePrompt);
    classPicker_->addItems(keys);
    // The prompt sits at index 0, so classChosen stays false until a real class is picked.
    platform::select(classPicker_, 0, [this] { onClassChosen(); });
}

QString LabelsPanel::chosenClass() const {
    return classPicker_->currentText();
}

bool LabelsPanel::classChosen() const {
    return classPicker_->currentIndex() != 0;
}

QString LabelsPanel::classText() const {
    return classTextBox_->text();
}

QString LabelsPanel::committeeName() const {
    return committeeNameBox_->text();
}

QString LabelsPanel::startNumberText() const {
    return startNumberBox_->text();
}

bool LabelsPanel::numbersFollowOn() const {
    return allSeriesBox_->isChecked();
}

bool LabelsPanel::numbersByClass() const {
    return classSeriesBox_->isChecked();
}

void LabelsPanel::onClassChosen() {
    classTextBox_->setText(classPicker_->currentText());
}

void LabelsPanel::onAllSeriesClicked() {
    classSeriesBox_->setChecked(false);
}

void LabelsPanel::fitToFont() {
    // Every control as high as a line of its font (its dots below included);
    // a row that grows pushes the rows under it down.
    for (QWidget* w :
         {static_cast<QWidget*>(classPicker_), static_cast<QWidget*>(classSeriesBox_),
          static_cast<QWidget*>(startFromLabel_), static_cast<QWidget*>(startNumberBox_),
          static_cast<QWidget*>(committeeNameBox_), static_cast<QWidget*>(classTextBox_)})
        art::fitOneLine(w);
    // Moves a control down to top when it sits higher and never moves it up, then returns its
    // bottom plus a 60-twip gap as the next top. Example in pixels: a control at y 162 with top
    // 170 moves to 170; with top 150 it stays at 162.
    auto below = [](QWidget* w, int top) {
        w->move(w->x(), std::max(w->y(), top));
        return w->geometry().bottom() + platform::twips(60);
    };
    // The first top lies under the lowest of the three controls on the start-number line, so the
    // committee box clears whichever of them grew most.
    int top = 0;
    for (QWidget* w :
         {static_cast<QWidget*>(classSeriesBox_), static_cast<QWidget*>(startFromLabel_),
          static_cast<QWidget*>(startNumberBox_)})
        top = std::max(top, w->geometry().bottom() + platform::twips(60));
    top = below(committeeNameBox_, top);
    top = below(classTextBox_, top);
    for (QLabel* row : menuRows_) {
        art::fitOneLine(row);
        top = below(row, top);
    }
}

int LabelsPanel::printModeOfRow(int index) {
    // Any index outside the menu counts as the custom-labels row.
    if (index < 0 || index >= static_cast<int>(menu().size()))
        return kCustomLabels;
    return menu()[static_cast<std::size_t>(index)].printMode;
}

void LabelsPanel::onClassSeriesClicked() {
    // Acts only when the box becomes checked. Unchecking it leaves the other box alone, so both
    // boxes can end up unchecked.
    if (classSeriesBox_->isChecked())
        allSeriesBox_->setChecked(false);
}

void LabelsPanel::onMenuRowClicked(int index) {
    shell::MainForm* main = shell::mainForm();
    // Nothing happens when there is no main window or the row index is out of range.
    if (!main || index < 0 || index >= static_cast<int>(menu().size()))
        return;
    // The committee name and the class text go with the main window's seat
    // labels print, which keeps them for its sheets.
    SeatLabelsPrint* print = installSeatLabels(*main);
    // The texts are handed over before the mode is looked at, so the custom-labels row passes them
    // on too.
    print->keepTexts({committeeName(), classText()});
    main->chooseClass(0);
    const int printMode = printModeOfRow(index);
    if (printMode == kCustomLabels) {
        labels::openCustomLabels(window_);
        return;
    }
    // Only the printing rows need a class; while the prompt is still chosen, the user gets an
    // alarm and nothing prints.
    if (!classChosen()) {
        shell::tell(t::kChooseClass + QStringLiteral("\r\n"), shell::Tone::Alarm);
        return;
    }
    // The mode must be set before printChosenClass, which receives the class, the start-number
    // text and both numbering flags.
    print->CommitteePrintMode = printMode;
    print->printChosenClass(
        {chosenClass(), startNumberText(), numbersFollowOn(), numbersByClass()});
}

void LabelsPanel::highlightMenuRow(int index) {
    // Repaints every row so that only the hovered one shows kRowHover; an index outside the rows,
    // such as -1, resets them all.
    for (std::size_t i = 0; i < menuRows_.size(); ++i)
        platform::fillBackground(menuRows_[i], static_cast<int>(i) == index ? kRowHover : kRowBack);
}

bool LabelsPanel::eventFilter(QObject* watched, QEvent* event) {
    // A left click on the close mark is consumed here and goes no further.
    if (watched == closeButton_ && platform::isLeftClick(watched, event)) {
        platform::closePanel(&frame_);
        return true;
    }
    const auto it = std::find(menuRows_.begin(), menuRows_.end(), watched);
    if (it == menuRows_.end())
        return QObject::eventFilter(watched, event);
    const int index = static_cast<int>(it - menuRows_.begin());
    // Moves arrive without a pressed button only because build turned on mouse tracking for each
    // row.
    if (event->type() == QEvent::MouseMove) {
        highlightMenuRow(index);
    } else if (platform::isLeftClick(watched, event)) {
        onMenuRowClicked(index);
        return true;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace sijill::exams
