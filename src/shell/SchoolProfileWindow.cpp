/*
 * Keeps a single frameless window whose eight text boxes and boys/girls choice hold the school's
 * profile, and through which the rest of the program reads it. schoolProfileWindow creates the
 * window on first use and runs formLoad to fill the boxes from loadSchoolProfile. The window stays
 * in a function-local pointer until closeEvent or unloadSchoolProfileWindow clears it. showProfile
 * and saveBoxes both record the boxes in shown_, so hasTypedEdits compares what is typed with what
 * was last loaded or saved. formLoad shows the window by itself only when the administration box
 * still holds the unset text; otherwise the window stays hidden as the profile's holder.
 */
#include "shell/SchoolProfileWindow.h"

#include "data/DataError.h"
#include "platform/Canvas.h"
#include "platform/Fonts.h"
#include "platform/KeyControls.h"
#include "platform/TopMost.h"
#include "platform/Twips.h"
#include "platform/VbColor.h"
#include "platform/WindowDrag.h"
#include "shell/Ask.h"
#include "shell/ChildOfMainForm.h"
#include "shell/MainCommands.h"
#include "shell/SchoolStore.h"
#include "shell/Texts.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>

namespace sijill::shell {

using platform::twips;
using platform::twipsRect;

namespace {

constexpr std::uint32_t kBackground = 0xC8D0D4;
constexpr int kWidthTw = 7590;
constexpr int kHeightTw = 6780;

// One pointer shared by every entry point below; null means no window is loaded. It is returned by
// reference so callers can both read it and reset it.
SchoolProfileWindow*& current() {
    static SchoolProfileWindow* form = nullptr;
    return form;
}

QFont boxFont() {
    return platform::windowFont(12.75);
}

// The panel that holds the visible controls, with its background artwork.
class ProfilePanel : public QWidget {
public:
    using QWidget::QWidget;

protected:
    // Paints a vertical gradient over the whole panel, then a solid band across the top 450 twips
    // behind the title label, which sits at top 45 with height 360 and so fits inside the band.
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        QLinearGradient g(0, 0, 0, height());
        g.setColorAt(0, platform::vbColor(kBackground).lighter(108));
        g.setColorAt(1, platform::vbColor(kBackground).darker(106));
        p.fillRect(rect(), g);
        p.fillRect(QRect(0, 0, width(), twips(450)), QColor(0x3C, 0x52, 0x49));
    }
};

// Draws a white X inset 6 pixels on a transparent canvas the size of the close icon label (345 by
// 330 twips), so the panel's dark band shows through around the strokes.
QPixmap closePicture() {
    const QRect area(0, 0, twips(345), twips(330));
    QPixmap pm = platform::canvas(area.size());
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::white, 2));
    const QRect r = area.adjusted(6, 6, -6, -6);
    p.drawLine(r.topLeft(), r.bottomRight());
    p.drawLine(r.topRight(), r.bottomLeft());
    return pm;
}

} // namespace

// Builds a frameless top-level window at once but leaves it hidden until formLoad decides whether
// to show it; life_ is kept so formLoad can hold the main window.
SchoolProfileWindow::SchoolProfileWindow()
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("SchoolProfileWindow"));
    setLayoutDirection(Qt::RightToLeft);
    setWindowTitle(QStringLiteral("البيانات الأساسية"));
    life_ = childOfMainForm(this, this);
    build();
}

void SchoolProfileWindow::build() {
    // Sized to the design and centred on the primary screen's available area; with no primary
    // screen it keeps its default position.
    resize(twips(kWidthTw), twips(kHeightTw));
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect placed(QPoint(0, 0), size());
        placed.moveCenter(screen->availableGeometry().center());
        move(placed.topLeft());
    }
    QPalette pal = palette();
    pal.setColor(QPalette::Window, platform::vbColor(kBackground));
    setPalette(pal);
    setAutoFillBackground(true);

    // The panel covers the whole window and every visible control is its child, so the panel's
    // painting is the window's background.
    profilePanel = new ProfilePanel(this);
    profilePanel->setObjectName(QStringLiteral("profilePanel"));
    profilePanel->setGeometry(twipsRect(0, 0, kWidthTw, kHeightTw));

    titleLabel = new QLabel(QStringLiteral("البيانات الأساسية"), profilePanel);
    titleLabel->setObjectName(QStringLiteral("titleLabel"));
    titleLabel->setGeometry(twipsRect(525, 45, 6660, 360));
    titleLabel->setAlignment(Qt::AlignCenter);
    titleLabel->setFont(platform::designedFont(QStringLiteral("Al OnWan"), 12, 700));
    titleLabel->setStyleSheet(QStringLiteral("color: white;"));

    closeIcon = new QLabel(profilePanel);
    closeIcon->setObjectName(QStringLiteral("closeIcon"));
    closeIcon->setGeometry(twipsRect(135, 45, 345, 330));
    closeIcon->setPixmap(closePicture());
    closeIcon->setCursor(Qt::PointingHandCursor);
    // A QLabel has no clicked signal: eventFilter turns a left-button release into the close, and
    // operateByKeys gives the keyboard the same action.
    closeIcon->installEventFilter(this);
    platform::operateByKeys(closeIcon, [this] { onCloseClicked(); });

    // Each box starts with the design text, so a window whose load fails still shows the unset
    // profile rather than empty boxes.
    const SchoolProfile design = designSchoolProfile();
    struct Row {
        QLineEdit** box;
        const char* name;
        int left;
        int top;
        QString caption;
        QString text;
    };
    // Each row gives the member to fill, its object name, its left and top in twips, its caption
    // and its starting text.
    const Row rows[] = {
        {&administrationBox, "administrationBox", 225, 530, QStringLiteral("الإدارة"),
         design.Admin},
        {&schoolBox, "schoolBox", 225, 1080, QStringLiteral("المدرسة"), design.School},
        {&yearBox, "yearBox", 225, 1635, QStringLiteral("العام الدراسي"), design.ThisYear},
        {&semesterBox, "semesterBox", 225, 2190, QStringLiteral("الفصل الدراسي"),
         design.ThisSemester},
        {&jobTitleBox, "jobTitleBox", 180, 2910, QStringLiteral("مسمى الوظيفة"), design.Job},
        {&principalBox, "principalBox", 180, 3450, QStringLiteral("الاسم"), design.ThisName},
        {&firstPreparerBox, "firstPreparerBox", 180, 4005, QStringLiteral("المعد الأول"),
         design.name_2},
        {&secondPreparerBox, "secondPreparerBox", 180, 4560, QStringLiteral("المعد الثاني"),
         design.name_3},
    };
    // Places a caption to the right of the box column with the same top and height as its box, so
    // each caption lines up with its box.
    auto caption = [this](const QString& text, int top) {
        auto* label = new QLabel(text, profilePanel);
        label->setGeometry(twipsRect(4770, top, 2640, 510));
        label->setAlignment(Qt::AlignAbsolute | Qt::AlignRight | Qt::AlignVCenter);
        label->setFont(boxFont());
        return label;
    };
    for (const Row& r : rows) {
        auto* box = new QLineEdit(r.text, profilePanel);
        box->setObjectName(QString::fromLatin1(r.name));
        box->setGeometry(twipsRect(r.left, r.top, 4485, 510));
        box->setFont(boxFont());
        box->setAlignment(Qt::AlignAbsolute | Qt::AlignRight | Qt::AlignVCenter);
        *r.box = box;
        caption(r.caption, r.top);
    }

    // Both options share genderPanel as parent, so Qt's auto-exclusive radio buttons make them one
    // choice; boys is checked first, so profile() reads 1 until a load says 2.
    genderPanel = new QWidget(profilePanel);
    genderPanel->setObjectName(QStringLiteral("genderPanel"));
    genderPanel->setGeometry(twipsRect(135, 5190, 4485, 495));
    boysOption = new QRadioButton(QStringLiteral("بنين"), genderPanel);
    boysOption->setGeometry(twipsRect(2400, 0, 1900, 495));
    boysOption->setObjectName(QStringLiteral("genderOption1"));
    girlsOption = new QRadioButton(QStringLiteral("بنات"), genderPanel);
    girlsOption->setGeometry(twipsRect(200, 0, 1900, 495));
    girlsOption->setObjectName(QStringLiteral("genderOption2"));
    for (QRadioButton* option : {boysOption, girlsOption})
        option->setFont(boxFont());
    boysOption->setChecked(true);
    caption(QStringLiteral("نوع التعليم"), 5190);

    saveButton = new QPushButton(QStringLiteral("حفظ البيانات"), profilePanel);
    saveButton->setObjectName(QStringLiteral("saveButton"));
    saveButton->setGeometry(twipsRect(165, 5820, 4485, 495));
    saveButton->setFont(boxFont());

    // Working controls beyond the visible width.
    loadButton = new QPushButton(this);
    loadButton->setObjectName(QStringLiteral("loadButton"));
    // Parented to the window, not the panel, and hidden: it is reached only through a click in
    // code, which runs onLoadClicked.
    loadButton->setGeometry(twipsRect(kWidthTw + 300, 600, 1200, 400));
    loadButton->hide();

    connect(loadButton, &QPushButton::clicked, this, [this] { onLoadClicked(); });
    connect(saveButton, &QPushButton::clicked, this, [this] { onSaveClicked(); });

    // Dragging the title or the panel moves the frameless window; after tab stops are sorted by
    // reading order the close icon is moved to the end.
    auto* drag = new platform::WindowDrag(this);
    drag->addSurface(titleLabel);
    drag->addSurface(profilePanel);
    platform::orderTabStopsByReading(this);
    platform::placeLastInTabOrder(closeIcon);
}

// Only a left-button release on the close icon is consumed; every other event goes on as usual, so
// a press or another button does nothing here.
bool SchoolProfileWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == closeIcon && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        onCloseClicked();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void SchoolProfileWindow::formLoad(QString* problem) {
    // Resets the width to the design width but keeps whatever height the window has.
    resize(twips(kWidthTw), height());

    QString error;
    // On failure the message goes into problem when the caller gave one, otherwise into an alarm
    // box, and the window stays hidden.
    if (!loadProfile(&error)) {
        if (problem)
            *problem = error;
        else
            tell(error, Tone::Alarm);
        return;
    }
    // A filled-in profile returns here with the window hidden: it then serves only as the holder
    // that readers query.
    if (!isUnfinished(administrationBox->text()))
        return;
    // The main window is held before the warning, then this window is pinned on top, shown and
    // activated, so the user is led to finish the profile first.
    life_->holdMainWindow();
    tell(QStringLiteral(" لم يتم اكمال كتابة بيانات المدرسة "), Tone::Alarm);
    platform::SetTopMost(this);
    show();
    raise();
    activateWindow();
}

bool SchoolProfileWindow::loadProfile(QString* error) {
    // Only data::DataError is caught; its user message is appended after the caption. On failure
    // showProfile is never reached, so the boxes and shown_ keep what they had.
    try {
        showProfile(loadSchoolProfile());
        return true;
    } catch (const data::DataError& e) {
        *error = QStringLiteral("تعذر قراءة بيانات المدرسة:\r%1").arg(e.userMessage());
        return false;
    }
}

void SchoolProfileWindow::showProfile(const SchoolProfile& p) {
    administrationBox->setText(p.Admin);
    schoolBox->setText(p.School);
    yearBox->setText(p.ThisYear);
    semesterBox->setText(p.ThisSemester);
    jobTitleBox->setText(p.Job);
    principalBox->setText(p.ThisName);
    firstPreparerBox->setText(p.name_2);
    secondPreparerBox->setText(p.name_3);
    // Any other stored value leaves the choice as it is.
    if (p.Gender == 1 || p.Gender == 2)
        (p.Gender == 2 ? girlsOption : boysOption)->setChecked(true);
    // shown_ is read back from the boxes rather than copied from p, so a stored Gender of 0
    // records whichever option is checked and hasTypedEdits starts false.
    shown_ = profile();
}

SchoolProfile SchoolProfileWindow::profile() const {
    SchoolProfile p;
    p.Admin = administrationBox->text();
    p.School = schoolBox->text();
    p.ThisYear = yearBox->text();
    p.ThisSemester = semesterBox->text();
    p.Job = jobTitleBox->text();
    p.ThisName = principalBox->text();
    p.name_2 = firstPreparerBox->text();
    p.name_3 = secondPreparerBox->text();
    // Gender here is 1 or 2 only: girls checked gives 2, anything else 1.
    p.Gender = girlsOption->isChecked() ? 2 : 1;
    return p;
}

void SchoolProfileWindow::onLoadClicked() {
    QString error;
    if (!loadProfile(&error))
        tell(error, Tone::Alarm);
}

// A hidden window never reports edits, even when its boxes differ. Example: after a load, typing
// in schoolBox makes profile().School differ from shown_.School, so this is true until a save or a
// reload.
bool SchoolProfileWindow::hasTypedEdits() const {
    return isVisible() && !(profile() == shown_);
}

// Returns the save's result, so a failed save keeps the window's edits unsettled.
bool SchoolProfileWindow::saveTypedEdits() {
    return saveBoxes();
}

QString SchoolProfileWindow::typedEditsQuestion() const {
    return texts::kAskSaveProfileOnClose;
}

bool SchoolProfileWindow::saveBoxes() {
    // The typed profile is taken before the save and copied into shown_ only after it succeeds, so
    // a failed save keeps hasTypedEdits true.
    const SchoolProfile typed = profile();
    try {
        saveSchoolProfile(typed);
    } catch (const data::DataError& e) {
        tell(QStringLiteral("لم يتم حفظ بيانات المدرسة:\r%1").arg(e.userMessage()), Tone::Alarm);
        return false;
    }
    shown_ = typed;
    return true;
}

// The confirmation is told only after a successful save; saveBoxes has already told a failure.
void SchoolProfileWindow::onSaveClicked() {
    if (!saveBoxes())
        return;
    tell(QStringLiteral(" تم حفظ التغييرات "));
}

void SchoolProfileWindow::onCloseClicked() {
    // close() runs closeEvent, which unregisters and unloads the window.
    close();
}

void SchoolProfileWindow::closeEvent(QCloseEvent* event) {
    // Closing unloads the window: the next read of the profile loads it again.
    event->accept();
    // Only the registered window clears current() and deletes itself; deleteLater waits until the
    // close event has been handled.
    if (current() == this) {
        current() = nullptr;
        deleteLater();
    }
}

SchoolProfileWindow* loadedSchoolProfileWindow() {
    return current();
}

// Creates and loads the window once; later calls return the same window, and problem is written
// only on the call that loads.
SchoolProfileWindow* schoolProfileWindow(QString* problem) {
    if (!current()) {
        current() = new SchoolProfileWindow;
        current()->formLoad(problem);
    }
    return current();
}

SchoolProfile schoolProfile() {
    // Reads the boxes, not the table, so unsaved typed edits are included; a closed window is
    // loaded first.
    return schoolProfileWindow()->profile();
}

void unloadSchoolProfileWindow() {
    // Deletes at once rather than through deleteLater; deleting a null pointer does nothing, so
    // this also works when nothing is loaded.
    delete current();
    current() = nullptr;
}

} // namespace sijill::shell
