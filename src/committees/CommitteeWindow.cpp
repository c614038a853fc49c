/*
 * Runs the committee window. Each committee is one row of widgets kept in parallel vectors: name,
 * capacity and desk-row boxes, a seat label per grade, a total, and per-row icons. The last row is
 * always the entry row for a new committee. formLoad fills the grade names and the rows from the
 * student and schedule databases. The editor panel scrolls by moving inside its view in twips.
 * Seat counts move one at a time between rows of a grade by dragging one seat label onto another.
 * A single event filter routes drags, focus, clicks and activation keys on labels to the handlers.
 */
#include "committees/CommitteeWindow.h"
#include "committees/Texts.h"
#include "data/Connection.h"
#include "data/DataError.h"
#include "platform/ChildWindow.h"
#include "platform/KeyControls.h"
#include "platform/OneWindow.h"
#include "platform/Twips.h"
#include "platform/WindowDrag.h"
#include "shell/Ask.h"
#include "shell/MainForm.h"

#include <QApplication>
#include <QComboBox>
#include <QDrag>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QSignalBlocker>

namespace sijill::committees {

namespace {

// The dragged label's object name travels under this type. A drop only checks that the type is
// present and takes the source row from CurRow.
const QString kSeatMime = QStringLiteral("application/x-sijill-seat");
// The scroll strip appears only when more than this many committee rows exist, the entry row not
// counted.
constexpr int kRowsWithoutScroll = 18;
// The row the panel opens with: it stays while the window lives.
constexpr std::size_t kFirstRow = 0;

// A linear search by pointer that returns -1 when `o` is in none of the slots. Seat labels and
// icons are looked up this way.
int indexIn(const std::vector<QLabel*>& array, QObject* o) {
    for (std::size_t i = 0; i < array.size(); ++i) {
        if (array[i] == o)
            return static_cast<int>(i);
    }
    return -1;
}

} // namespace

CommitteeWindow::CommitteeWindow() {
    setAttribute(Qt::WA_DeleteOnClose);
    build();
    // Row 0 must exist before formLoad fills it and before the shows below index it.
    addRow();
    // The first row, the entry row until committees come, as designed: its
    // seat labels and preview icon stand, its print icons wait for a committee.
    const auto entry = static_cast<std::size_t>(entryRow());
    // Only these are shown, so the entry row's save, sheet and labels icons stay hidden.
    for (QWidget* w : std::initializer_list<QWidget*>{
             nameBoxes[entry], capacityBoxes[entry], previewIcons[entry], firstGradeSeats[entry],
             secondGradeSeats[entry], thirdGradeSeats[entry], seatTotalLabels[entry]})
        w->show();

    // Pressing on the window or its editor panel and dragging moves the whole window.
    auto* drag = new platform::WindowDrag(this);
    drag->addSurface(this);
    drag->addSurface(editorPanel);

    connect(scrollUpButton, &QPushButton::clicked, this, [this] { onScrollUpClicked(); });
    connect(scrollDownButton, &QPushButton::clicked, this, [this] { onScrollDownClicked(); });
    connect(defaultCapacityBox, &QLineEdit::textChanged, this,
            [this] { onDefaultCapacityTyped(); });
    connect(gradePicker, &QComboBox::activated, this, [this] { onGradeChosen(); });
    connect(distributeButton, &QPushButton::clicked, this, [this] { onDistributeClicked(); });
    connect(countStudentsButton, &QPushButton::clicked, this, [this] { onCountStudentsClicked(); });
    connect(createCommitteesButton, &QPushButton::clicked, this,
            [this] { onCreateCommitteesClicked(); });
    connect(shareSeatsButton, &QPushButton::clicked, this, [this] { onShareSeatsClicked(); });
    connect(addCommitteeButton, &QPushButton::clicked, this, [this] { onAddCommitteeClicked(); });
    connect(updateCommitteeButton, &QPushButton::clicked, this,
            [this] { onUpdateCommitteeClicked(); });
    connect(clearSeatingButton, &QPushButton::clicked, this, [this] { onClearSeatingClicked(); });
    connect(readSubjectsButton, &QPushButton::clicked, this, [this] { onReadSubjectsClicked(); });
    connect(seatStudentsButton, &QPushButton::clicked, this, [this] { onSeatStudentsClicked(); });
    connect(readSheetRowsButton, &QPushButton::clicked, this, [this] { onReadSheetRowsClicked(); });
    // These icons are labels with no click signal, so they react through eventFilter.
    for (QLabel* icon : {closeIcon, resetIcon, editorSaveIcon, openEditorIcon})
        icon->installEventFilter(this);
    // Loading runs last, after every control exists and is connected.
    formLoad();
}

CommitteeWindow::~CommitteeWindow() = default;

// Grade 1 and grade 2 pick their own vectors, and any other value picks the third grade. A row out
// of range gives nullptr, for example seatLabel(3, -1).
QLabel* CommitteeWindow::seatLabel(int grade, int row) const {
    const std::vector<QLabel*>& a = grade == 1   ? firstGradeSeats
                                    : grade == 2 ? secondGradeSeats
                                                 : thirdGradeSeats;
    return row >= 0 && row < static_cast<int>(a.size()) ? a[static_cast<std::size_t>(row)]
                                                        : nullptr;
}

void CommitteeWindow::formLoad() {
    gradeSummaryLabel->setText({});
    // BatchMode is held at -1 while loading and set to 0 at the end.
    BatchMode = -1;
    scrollStrip->hide();
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect s = screen->geometry();
        // Centres the window on the primary screen. Without a screen it stays where it is.
        move(s.width() / 2 - width() / 2, s.height() / 2 - height() / 2);
    }
    editorTop_ = 30;
    placeEditorPanel();

    std::vector<CommitteeRecord> stored;
    // The first DataError skips the rest of the try block. If it happens before loadCommittees,
    // `stored` stays empty and only the entry row is shown. Its text is kept in loadError_ for
    // openCommittees to show.
    try {
        data::Connection students(data::Database::Students);
        const QStringList grades = seatedGrades(students);
        gradePicker->clear();
        gradePicker->addItems(grades);
        // Only the first kGrades grades name the grade columns. With fewer grades, value(k) leaves
        // the rest of the labels blank.
        subjectGrades_ = grades.mid(0, kGrades);
        for (int k = 0; k < kGrades; ++k)
            gradeNameLabels[static_cast<std::size_t>(k)]->setText(grades.value(k));
        // -1 leaves the picker with nothing chosen when no grade was found.
        gradePicker->setCurrentIndex(grades.isEmpty() ? -1 : 0);
        onCountStudentsClicked();
        gradeSummaryLabel->setText(GradeSummary);
        data::Connection schedual(data::Database::Schedule);
        stored = loadCommittees(schedual);
    } catch (const data::DataError& e) {
        loadError_ = userMessageOf(e);
    }

    // What the table holds is saved: no row is marked as holding changes.
    stored_ = stored;
    if (!stored.empty())
        showEditorPanel(true);
    // Each stored committee fills the current entry row and addRow appends a new entry row. For
    // example, with two committees, row 0 is filled and row 1 added, then row 1 is filled and row
    // 2 added, leaving row 2 as the entry row.
    for (std::size_t r = 0; r < stored.size(); ++r) {
        fillRow(static_cast<int>(r), stored[r]);
        addRow();
        const int n = rowCount() - 1;
        for (QWidget* w :
             std::initializer_list<QWidget*>{nameBoxes[n], capacityBoxes[n], previewIcons[n]})
            w->show();
        // Index n - 1 is the row just filled, which gets its print icons, seat labels and total.
        for (auto* a : {&sheetIcons, &labelsIcons, &firstGradeSeats, &secondGradeSeats,
                        &thirdGradeSeats, &seatTotalLabels})
            (*a)[static_cast<std::size_t>(n - 1)]->show();
    }
    placeDistributeButton();
    const int m = rowCount() - 1;
    updateScrollStrip();
    // With committees loaded, the entry row shows only its boxes. Its icons and seat labels are
    // hidden until it holds a committee.
    if (m > 0) {
        for (auto* a : {&previewIcons, &saveIcons, &sheetIcons, &labelsIcons, &firstGradeSeats,
                        &secondGradeSeats, &thirdGradeSeats, &seatTotalLabels})
            (*a)[static_cast<std::size_t>(m)]->hide();
    }
    // The entry row is recomputed too, so its total agrees with its seat labels.
    for (int i = 0; i < rowCount(); ++i)
        recomputeTotal(i);
    refreshSaveIcons();
    checkSeating();
    BatchMode = 0;
}

void CommitteeWindow::updateScrollStrip() {
    // For example, 20 rows mean 19 committees, which is above 18, so the strip is shown.
    scrollStrip->setVisible(rowCount() - 1 > kRowsWithoutScroll);
}

void CommitteeWindow::fillRow(int row, const CommitteeRecord& c) {
    const auto r = static_cast<std::size_t>(row);
    nameBoxes[r]->setText(c.name);
    capacityBoxes[r]->setText(c.num);
    deskRowBoxes[r]->setText(c.col);
    for (int g = 1; g <= kGrades; ++g) {
        const std::optional<int>& seat = c.seats[static_cast<std::size_t>(g - 1)];
        // A seat never stored is shown as "0".
        seatLabel(g, row)->setText(seat ? QString::number(*seat) : QStringLiteral("0"));
    }
}

void CommitteeWindow::recomputeTotal(int row) {
    const auto r = static_cast<std::size_t>(row);
    // For example, seat labels "12", "10" and "0" give a total of "22".
    seatTotalLabels[r]->setText(QString::number(leadingNumber(firstGradeSeats[r]->text()) +
                                                leadingNumber(secondGradeSeats[r]->text()) +
                                                leadingNumber(thirdGradeSeats[r]->text())));
}

void CommitteeWindow::placeDistributeButton() {
    const QLineEdit* last = nameBoxes[static_cast<std::size_t>(entryRow())];
    // The button follows the entry row, 500 twips below its name box, so it moves as rows are
    // added or cleared.
    distributeButton->move(distributeButton->x(), last->y() + platform::twips(500));
}

void CommitteeWindow::showEditorPanel(bool on) {
    // Focus is read before anything is hidden, since hiding would move it.
    const bool keysInEditor =
        editorPanel->isAncestorOf(focusWidget()) || titleStrip->isAncestorOf(focusWidget());
    editorView->setVisible(on);
    editorPanel->setVisible(on);
    titleStrip->setVisible(on);
    // The editor lies over the summary and the close mark: Tab skips them
    // while it is open.
    summaryPanel->setEnabled(!on);
    closeIcon->setEnabled(!on);
    if (on) {
        editorView->raise();
        titleStrip->raise();
        scrollStrip->raise();
        // Focus is moved only in an active window and only if it is not already inside the editor.
        if (isActiveWindow() && !keysInEditor)
            platform::focusFirstIn(editorPanel);
    } else if (keysInEditor) {
        openEditorIcon->setFocus(Qt::OtherFocusReason);
    }
}

void CommitteeWindow::placeEditorPanel() {
    // Placed in the window's twips, as designed, and shown through its view.
    editorPanel->setGeometry(
        platform::twipsRect(40, editorTop_, 6570, editorHeight_).translated(-editorView->pos()));
}

// Removes every row but row 0, whose controls keep their texts.
void CommitteeWindow::clearRows() {
    // Rows are removed from the back, each widget deleted and its slot popped, until only row 0
    // remains.
    while (rowCount() > 1) {
        const auto last = static_cast<std::size_t>(entryRow());
        for (auto* a : {&previewIcons, &saveIcons, &sheetIcons, &labelsIcons, &firstGradeSeats,
                        &secondGradeSeats, &thirdGradeSeats, &seatTotalLabels}) {
            delete (*a)[last];
            a->pop_back();
        }
        for (auto* a : {&nameBoxes, &capacityBoxes, &deskRowBoxes}) {
            delete (*a)[last];
            a->pop_back();
        }
    }
    // The row left is the entry row again.
    const auto entry = static_cast<std::size_t>(entryRow());
    // The entry row keeps its boxes and seat labels shown, and only its icons are hidden.
    for (QLabel* l : {saveIcons[entry], previewIcons[entry], sheetIcons[entry], labelsIcons[entry]})
        l->hide();
}

void CommitteeWindow::onCloseClicked() {
    close();
}

bool CommitteeWindow::hasTypedEdits() const {
    return hasUnsavedRows();
}

bool CommitteeWindow::saveTypedEdits() {
    return saveAllRows();
}

QString CommitteeWindow::typedEditsQuestion() const {
    return texts::kAskSaveOnClose;
}

void CommitteeWindow::onScrollDownClicked() {
    // The top moves up 500 twips and the height grows 500, so the bottom edge stays put. For
    // example, top 30 and height H become top -470 and height H + 500.
    editorTop_ -= 500;
    editorHeight_ += 500;
    placeEditorPanel();
}

void CommitteeWindow::onScrollUpClicked() {
    // Works only after a scroll down has moved the top below 25. From 30 it does nothing, and from
    // -470 it returns to 30. The height is left as it is.
    if (editorTop_ < 25) {
        editorTop_ += 500;
        placeEditorPanel();
    }
}

void CommitteeWindow::onDefaultCapacityTyped() {
    // The first row's desk-row box is set to "0" unless its trimmed text reads as a number. Empty
    // text also becomes "0".
    bool numeric = false;
    QLineEdit* firstDeskRows = deskRowBoxes[kFirstRow];
    firstDeskRows->text().trimmed().toDouble(&numeric);
    if (!numeric)
        firstDeskRows->setText(QStringLiteral("0"));
}

void CommitteeWindow::onNameBoxFocused(int index) {
    CurRow = index;
}

void CommitteeWindow::onSeatHovered(int grade, int row) {
    // A hover records the row and grade before a press starts the drag. The drop reads them as the
    // source.
    CurRow = row;
    DragGrade = grade;
}

void CommitteeWindow::onSeatDropped(int grade, int row) {
    // A drop onto another grade's column is ignored.
    if (DragGrade != grade)
        return;
    const int s = CurRow;
    QLabel* source = seatLabel(grade, s);
    QLabel* target = seatLabel(grade, row);
    // Nothing moves when the source has fewer than one seat, for example a label reading "0".
    if (!source || !target || leadingNumber(source->text()) < 1)
        return;
    // One seat moves per drop: source 5 and target 3 become 4 and 4. A drop onto its own label
    // adds one and takes one from the same text, so it ends unchanged.
    target->setText(QString::number(leadingNumber(target->text()) + 1));
    source->setText(QString::number(leadingNumber(source->text()) - 1));
    recomputeTotal(s);
    recomputeTotal(row);
    refreshSaveIcons();
    // Only first-grade targets get a box frame.
    if (grade == 1)
        target->setFrameShape(QFrame::Box);
}

void CommitteeWindow::startSeatDrag(QLabel* label) {
    auto* drag = new QDrag(label);
    auto* mime = new QMimeData;
    mime->setData(kSeatMime, label->objectName().toUtf8());
    drag->setMimeData(mime);
    drag->setPixmap(label->grab());
    // exec runs until the drop ends. The QDrag is parented to the label.
    drag->exec(Qt::MoveAction);
}

bool CommitteeWindow::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    // Seat labels are matched first, and a match ends the search whatever the event.
    for (int g = 1; g <= kGrades; ++g) {
        const int row = indexIn(g == 1   ? firstGradeSeats
                                : g == 2 ? secondGradeSeats
                                         : thirdGradeSeats,
                                watched);
        if (row < 0)
            continue;
        if (type == QEvent::MouseMove) {
            onSeatHovered(g, row);
        } else if (type == QEvent::MouseButtonPress &&
                   static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
            // The press is consumed once the drag has started.
            startSeatDrag(static_cast<QLabel*>(watched));
            return true;
        } else if (type == QEvent::DragEnter || type == QEvent::DragMove) {
            auto* e = static_cast<QDropEvent*>(event);
            if (e->mimeData()->hasFormat(kSeatMime))
                e->acceptProposedAction();
            // Enter and move are consumed either way, but the action is accepted only for the seat
            // type.
            return true;
        } else if (type == QEvent::Drop) {
            auto* e = static_cast<QDropEvent*>(event);
            if (e->mimeData()->hasFormat(kSeatMime)) {
                e->acceptProposedAction();
                onSeatDropped(g, row);
            }
            return true;
        }
        return false;
    }
    // Entering a name box records its row as CurRow. The event still passes on.
    if (type == QEvent::FocusIn) {
        for (int i = 0; i < rowCount(); ++i) {
            if (nameBoxes[static_cast<std::size_t>(i)] == watched)
                onNameBoxFocused(i);
        }
        return false;
    }
    // A left-button release or an activation key counts as a click, and anything else passes on.
    const bool click = type == QEvent::MouseButtonRelease &&
                       static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton;
    if (!click && !platform::isActivationKey(event))
        return false;
    if (watched == closeIcon)
        onCloseClicked();
    else if (watched == resetIcon)
        onResetClicked();
    else if (watched == editorSaveIcon)
        onEditorSaveClicked();
    else if (watched == openEditorIcon)
        onOpenEditorClicked();
    else if (int i = indexIn(saveIcons, watched); i >= 0)
        onRowSaveClicked(i);
    else if (int j = indexIn(sheetIcons, watched); j >= 0)
        onSheetClicked(j);
    else if (int k = indexIn(labelsIcons, watched); k >= 0)
        onLabelsClicked(k);
    else
        return false;
    return true;
}

void CommitteeWindow::reportFailure(const QString& message) {
    shell::tell(message, shell::Tone::Alarm);
}

CommitteeWindow* committeeWindow() {
    // The lambda builds the window whenever openOnce needs a new one.
    return platform::openOnce<CommitteeWindow>([] { return new CommitteeWindow; });
}

void openCommittees() {
    shell::MainForm* main = shell::mainForm();
    platform::holdMainWindow(main);
    CommitteeWindow* w = committeeWindow();
    platform::ChildWindow::of(w)->open(main);
    // A load failure is shown only after the window has been opened beside the main window.
    if (!w->loadError().isEmpty())
        shell::tell(w->loadError(), shell::Tone::Alarm);
}

void installCommittees(shell::MainForm& main) {
    main.commands().define(shell::MainCommand::OpenCommittees, &main, [] { openCommittees(); });
}

} // namespace sijill::committees
