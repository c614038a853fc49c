/*
 * Builds the window in which students are added, edited, deleted, moved or copied and classes are
 * added or removed, all over a student list filtered by a class picker. Toolbar click areas, panel
 * closers and captions are plain labels whose mouse releases eventFilter routes to member actions.
 * Each action opens one of five panels that share one place over the toolbar. Every change goes
 * through the store functions; recountClasses then refreshes the main window's counts and relist
 * reads the list again. lines_ holds the rows in the same order as studentList, so a list row
 * indexes straight into it.
 */
#include "students/ClassMaintenanceWindow.h"

#include "data/DataError.h"
#include "platform/Canvas.h"
#include "platform/ChildWindow.h"
#include "platform/Fonts.h"
#include "platform/KeyControls.h"
#include "platform/OneWindow.h"
#include "platform/Presenters.h"
#include "platform/Select.h"
#include "platform/TextFitting.h"
#include "platform/Twips.h"
#include "platform/VbColor.h"
#include "platform/Wait.h"
#include "shell/Ask.h"
#include "shell/ChildOfMainForm.h"
#include "shell/MainForm.h"
#include "students/Artwork.h"
#include "students/ClassChanges.h"
#include "students/StudentLineDelegate.h"
#include "students/StudentsStore.h"
#include "students/Texts.h"
#include "students/TypedEntries.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPointer>
#include <QPushButton>

namespace sijill::students {

using platform::twips;
using platform::twipsRect;

namespace {

const QColor kPanelGreen(0x1B, 0x6E, 0x3C);
constexpr std::uint32_t kPanelColour = 0xC8D0D4;

QFont arabicFont() {
    return platform::windowFont(12);
}
QFont boxFont() {
    return platform::designedFont(QStringLiteral("Tahoma"), 9.75);
}

// Sets the window colour and turns on auto-fill, so the widget paints its own background instead
// of showing its parent's.
void fill(QWidget* w, const QColor& c) {
    QPalette p = w->palette();
    p.setColor(QPalette::Window, c);
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

// The toolbar: a row of student buttons and a row of class buttons, drawn
// where the click areas lie.
QPixmap drawnToolbar() {
    QPixmap pm = platform::canvas(QSize(twips(6435), twips(1170)));
    pm.fill(platform::vbColor(kPanelColour));
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setFont(platform::windowFont(10, 700));
    struct Button {
        int left, top;
        QString caption;
    };
    const Button buttons[] = {
        {3645, 210, QStringLiteral("إضافة")},     {2640, 210, QStringLiteral("حذف")},
        {1635, 210, QStringLiteral("تعديل")},     {645, 210, QStringLiteral("نقل")},
        {3645, 645, QStringLiteral("إضافة فصل")}, {2640, 660, QStringLiteral("حذف فصل")},
    };
    for (const Button& b : buttons) {
        // The class row (tops above 400 twips) gets 8 pt captions and the student row 10 pt.
        p.setFont(platform::windowFont(b.top > 400 ? 8 : 10, 700));
        // Each button uses the same 960 by 360 twips rectangle as its click area in build, inset
        // one pixel for its border.
        const QRectF r = QRectF(twipsRect(b.left, b.top, 960, 360)).adjusted(1, 1, -1, -1);
        QLinearGradient g(r.topLeft(), r.bottomLeft());
        g.setColorAt(0, QColor(0x3A, 0x9D, 0x63));
        g.setColorAt(1, kPanelGreen);
        p.setBrush(g);
        p.setPen(QPen(kPanelGreen.darker(130), 1));
        p.drawRoundedRect(r, 5, 5);
        p.setPen(Qt::white);
        p.drawText(r, Qt::AlignCenter, b.caption);
    }
    p.setFont(platform::windowFont(10, 700));
    p.setPen(kPanelGreen.darker(120));
    // The two row headings sit to the right of the buttons, level with the two rows.
    p.drawText(twipsRect(4700, 210, 1600, 360), Qt::AlignVCenter | Qt::AlignRight,
               QStringLiteral("الطلاب"));
    p.drawText(twipsRect(4700, 650, 1600, 360), Qt::AlignVCenter | Qt::AlignRight,
               QStringLiteral("الفصول"));
    return pm;
}

QLineEdit* makeBox(QWidget* parent, const char* name, int left, int top, int width, int height,
                   const QFont& font) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setGeometry(twipsRect(left, top, width, height));
    box->setFont(font);
    return box;
}

QPushButton* makeButton(QWidget* parent, const char* name, const QString& caption, int left,
                        int top, int width, int height) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setGeometry(twipsRect(left, top, width, height));
    b->setFont(arabicFont());
    b->setAutoDefault(false);
    return b;
}

void systemMessage(const QString& text, const QString& title = {},
                   QMessageBox::Icon icon = QMessageBox::Information) {
    platform::showSystemMessage(
        {title, text, QMessageBox::Ok, icon, platform::YesDoes::NoQuestion});
}

void tellFailure(const data::DataError& e) {
    shell::tell(e.userMessage(), shell::Tone::Alarm);
}

// A class item shows its joined text and keeps its fields beside it, so a
// class is read back by its fields whatever its name holds.
void addClassItem(QComboBox* box, const ClassItem& cls) {
    box->addItem(cls.text(), QStringList{cls.kind, cls.grade, cls.cls});
}

// Items added by addClassItem carry three fields; any other item, such as the all-students entry,
// falls back to parsing its shown text.
ClassItem classItemAt(const QComboBox* box, int index) {
    const QStringList f = box->itemData(index).toStringList();
    if (f.size() == 3)
        return {f[0], f[1], f[2]};
    return ClassItem::parse(box->itemText(index));
}

// ClassCounts must agree with the students as they are: collected again after
// every change of students.
void recountClasses() {
    // With no main window nothing is recounted.
    if (shell::MainForm* m = shell::mainForm())
        m->refreshClassCounts();
}

} // namespace

// childOfMainForm is given the Escape handler, which closes the open panels one by one before the
// window.
ClassMaintenanceWindow::ClassMaintenanceWindow() : QWidget(nullptr, Qt::Window) {
    setObjectName(QStringLiteral("ClassMaintenanceWindow"));
    setLayoutDirection(Qt::RightToLeft);
    setWindowTitle(texts::kReorderCaption);
    shell::childOfMainForm(this, this, [this] { onEscapePressed(); });
    setFont(arabicFont());
    build();
}

// Captions get object names numbered by their order of creation, and every one reports clicks
// through eventFilter, where any caption opens the add-class panel.
QLabel* ClassMaintenanceWindow::makeCaption(QWidget* parent, const QString& text, int left,
                                            int top) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(QStringLiteral("panelCaption%1").arg(panelCaptions_.size()));
    l->setFont(arabicFont());
    l->adjustSize();
    // The substitute fonts are wider than the designed ones: keep the caption
    // inside its panel.
    const int x = std::min(twips(left), parent->width() - l->width() - 4);
    // Clamped at zero, so a caption wider than its panel starts at the panel's left edge.
    l->move(std::max(0, x), twips(top));
    l->installEventFilter(this);
    panelCaptions_.push_back(l);
    return l;
}

// closer receives the close label made on the title band; each panel starts hidden and is brought
// up only through showPanel.
QWidget* ClassMaintenanceWindow::makePanel(const char* name, const QString& title, int heightTw,
                                           QLabel** closer) {
    // Tab stays among the controls of an open panel: it covers the list.
    auto* panel = new platform::TabLoopFrame(this);
    panel->setObjectName(QString::fromLatin1(name));
    panel->setFrameShape(QFrame::Box);
    panel->resize(twips(6600), twips(heightTw));
    fill(panel, platform::vbColor(kPanelColour));
    auto* band = new QLabel(panel);
    // The band is named after the panel plus Title, which is how prepareMovePanel finds the move
    // panel's band to redraw it.
    band->setObjectName(QString::fromLatin1(name) + QStringLiteral("Title"));
    band->setGeometry(0, 0, twips(6600), twips(420));
    band->setPixmap(drawnTitleBand(band->size(), title, 11));
    *closer = new QLabel(band);
    (*closer)->setGeometry(twips(60), twips(45), twips(330), twips(330));
    (*closer)->setPixmap(drawnCloseButton(twips(330)));
    (*closer)->setCursor(Qt::PointingHandCursor);
    (*closer)->installEventFilter(this);
    platform::operateByKeys(*closer, [this, panel] { closePanel(panel); });
    panel->hide();
    return panel;
}

// Creates every control once; positions that depend on the main window are set later by formLoad.
void ClassMaintenanceWindow::build() {
    fill(this, platform::vbColor(kPanelColour));
    auto* band = new QLabel(this);
    band->setObjectName(QStringLiteral("TitleBand"));
    band->setGeometry(0, 0, twips(6810), twips(435));
    band->setPixmap(drawnTitleBand(band->size(), texts::kReorderCaption, 11));

    closePicture = new QLabel(this);
    closePicture->setObjectName(QStringLiteral("closePicture"));
    closePicture->setGeometry(twipsRect(75, 45, 390, 375));
    closePicture->setPixmap(drawnCloseButton(twips(345)));
    closePicture->setCursor(Qt::PointingHandCursor);
    closePicture->installEventFilter(this);
    platform::operateByKeys(closePicture, [this] { close(); });

    windowBorder = new QFrame(this);
    windowBorder->setObjectName(QStringLiteral("windowBorder"));
    windowBorder->setFrameShape(QFrame::Box);
    // The border lets mouse events through, so raising it above the panels in formLoad does not
    // block their clicks.
    windowBorder->setAttribute(Qt::WA_TransparentForMouseEvents);

    listPanel = new QWidget(this);
    listPanel->setObjectName(QStringLiteral("listPanel"));
    listPanel->setGeometry(twipsRect(90, 435, 6510, 10000));

    // The captions of the class selector.
    makeCaption(listPanel, QStringLiteral("عرض حسب"), 5130, 540);
    makeCaption(listPanel, texts::kClassCaption, 5070, 75);

    classPicker = new QComboBox(listPanel);
    classPicker->setObjectName(QStringLiteral("classPicker"));
    classPicker->setGeometry(twipsRect(90, 30, 4635, 420));
    classPicker->setFont(arabicFont());
    // activated fires only on a user's choice; choices made in code go through platform::select
    // with onClassChosen passed along.
    connect(classPicker, &QComboBox::activated, this, [this] { onClassChosen(); });

    studentList = new QListWidget(listPanel);
    studentList->setObjectName(QStringLiteral("studentList"));
    studentList->setGeometry(twipsRect(165, 1005, 6315, 7725));
    // Designed at 12 pt; the substitute font at that size cuts the phone
    // number off the end of a line.
    studentList->setFont(platform::windowFreeFont(10, 500));
    // A click picks one line; Ctrl and Shift pick more.
    studentList->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // The delegate draws each line from the kNumberRole and kRestRole data that onClassChosen sets
    // on every item.
    studentList->setItemDelegate(new StudentLineDelegate(studentList));
    connect(studentList, &QListWidget::itemClicked, this, [this] { onListClicked(); });

    toolbarPicture = new QLabel(listPanel);
    toolbarPicture->setObjectName(QStringLiteral("toolbarPicture"));
    toolbarPicture->setGeometry(twipsRect(0, 8775, 6435, 1170));
    toolbarPicture->setPixmap(drawnToolbar());
    // Each area is a transparent label placed over its button in the drawn toolbar; this table
    // must keep the same left and top as drawnToolbar, or clicks land on the wrong picture.
    struct Area {
        int left, top;
        void (ClassMaintenanceWindow::*action)();
    };
    const Area areas[] = {
        {3645, 210, &ClassMaintenanceWindow::openAddStudent},
        {2640, 210, &ClassMaintenanceWindow::openDeleteStudent},
        {1635, 210, &ClassMaintenanceWindow::openEditStudent},
        {3645, 645, &ClassMaintenanceWindow::openAddClass},
        {2640, 660, &ClassMaintenanceWindow::openRemoveClass},
        {645, 210, &ClassMaintenanceWindow::openMoveStudents},
    };
    for (const Area& a : areas) {
        auto* area = new QLabel(toolbarPicture);
        area->setObjectName(QStringLiteral("toolbarButton%1").arg(toolbarAreas_.size()));
        area->setGeometry(twipsRect(a.left, a.top, 960, 360));
        area->setCursor(Qt::PointingHandCursor);
        area->installEventFilter(this);
        // The member pointer is captured by value, so each area's key action calls its own method.
        platform::operateByKeys(area, [this, action = a.action] { (this->*action)(); });
        toolbarAreas_.emplace_back(area, a.action);
    }

    // busyCheck is a hidden flag: while it is checked onClassChosen returns at once, which
    // onSaveClassListClicked uses around its file save.
    busyCheck = new QCheckBox(this);
    busyCheck->setObjectName(QStringLiteral("busyCheck"));
    busyCheck->hide();
    saveClassListButton = new QPushButton(QStringLiteral("Save it"), this);
    saveClassListButton->setObjectName(QStringLiteral("saveClassListButton"));
    saveClassListButton->hide();
    connect(saveClassListButton, &QPushButton::clicked, this, [this] { onSaveClassListClicked(); });

    // Add student.
    addStudentPanel =
        makePanel("addStudentPanel", QStringLiteral("إضافة بيانات طالب"), 2310, &addStudentCloser);
    addNameBox = makeBox(addStudentPanel, "addStudentField0", 75, 495, 5085, 495, arabicFont());
    addCivilBox = makeBox(addStudentPanel, "addStudentField1", 3750, 1080, 1260, 375, boxFont());
    addNumberBox = makeBox(addStudentPanel, "addStudentField2", 4425, 1635, 750, 375, boxFont());
    addPhoneBox = makeBox(addStudentPanel, "addStudentField3", 1875, 1770, 990, 375, boxFont());
    // The phone box starts with a preset text, and addFilled_ records the boxes as filled, so
    // mayStore can tell typed entries from preset ones.
    addPhoneBox->setText(QStringLiteral("123"));
    addFilled_ = addBoxes();
    makeCaption(addStudentPanel, texts::kNameCaption, 5250, 540);
    makeCaption(addStudentPanel, texts::kCivilCaption, 5250, 1080);
    makeCaption(addStudentPanel, texts::kNumberCaption, 5250, 1650);
    makeCaption(addStudentPanel, texts::kGradeCaption, 2940, 1080);
    makeCaption(addStudentPanel, texts::kPhoneCaption, 2940, 1785);
    addStudentClassPicker = new QComboBox(addStudentPanel);
    addStudentClassPicker->setObjectName(QStringLiteral("addStudentClassPicker"));
    addStudentClassPicker->setGeometry(twipsRect(90, 1050, 2805, 480));
    addStudentClassPicker->setFont(arabicFont());
    connect(addStudentClassPicker, &QComboBox::activated, this,
            [this] { onAddStudentClassChosen(); });
    addStudentButton =
        makeButton(addStudentPanel, "addStudentButton", texts::kAddCaption, 135, 1695, 1665, 495);
    connect(addStudentButton, &QPushButton::clicked, this, [this] { onAddStudentClicked(); });

    // Edit name and order.
    editPanel = makePanel("editPanel", QStringLiteral("تعديل الاسم والترتيب"), 2310, &editCloser);
    editNameBox = makeBox(editPanel, "editField4", 105, 615, 4185, 495, arabicFont());
    editNumberBox = makeBox(editPanel, "editField3", 5100, 660, 750, 375, boxFont());
    editCivilBox = makeBox(editPanel, "editField5", 2745, 1245, 1545, 375, boxFont());
    editPhoneBox = makeBox(editPanel, "editField6", 2745, 1695, 1545, 375, boxFont());
    makeCaption(editPanel, texts::kNameCaption, 4350, 660);
    makeCaption(editPanel, texts::kNumberCaption, 5900, 660);
    makeCaption(editPanel, texts::kCivilCaption, 4350, 1245);
    makeCaption(editPanel, texts::kPhoneCaption, 4350, 1695);
    saveEditButton =
        makeButton(editPanel, "saveEditButton", texts::kEditCaption, 105, 1200, 2295, 465);
    renumberButton =
        makeButton(editPanel, "renumberButton", texts::kRenumberCaption, 120, 1755, 2295, 465);
    // Designed at 12 pt; the substitute font needs 11 pt to keep the caption
    // inside the button.
    renumberButton->setFont(platform::windowFreeFont(11, 500));
    connect(saveEditButton, &QPushButton::clicked, this, [this] { onSaveEditClicked(); });
    connect(renumberButton, &QPushButton::clicked, this, [this] { onRenumberClicked(); });

    // Add class.
    addClassPanel = makePanel("addClassPanel", QStringLiteral("إضافة فصل"), 2310, &addClassCloser);
    classKindBox = makeBox(addClassPanel, "editField0", 3420, 720, 2055, 495, arabicFont());
    classGradeBox = makeBox(addClassPanel, "editField2", 3420, 1245, 2055, 495, arabicFont());
    classNumberBox = makeBox(addClassPanel, "editField1", 1875, 1275, 555, 495, arabicFont());
    makeCaption(addClassPanel, texts::kKindCaption, 5550, 765);
    makeCaption(addClassPanel, texts::kGradeCaption, 5550, 1290);
    makeCaption(addClassPanel, texts::kClassBoxCaption, 2500, 1320);
    addClassButton =
        makeButton(addClassPanel, "addClassButton", texts::kAddCaption, 165, 1320, 900, 495);
    connect(addClassButton, &QPushButton::clicked, this, [this] { onAddClassClicked(); });

    // Delete student.
    deletePanel = makePanel("deletePanel", QStringLiteral("حذف بيانات طالب"), 1245, &deleteCloser);
    {
        // The name label is made by makeCaption, so it is clamped and routed through eventFilter
        // like the others, then widened to 4995 twips to hold a student's name.
        deleteNameLabel = makeCaption(deletePanel, texts::kNumberCaption, 1395, 630);
        deleteNameLabel->setGeometry(twipsRect(1395, 630, 4995, 360));
        deleteNameLabel->setAlignment(Qt::AlignAbsolute | Qt::AlignRight | Qt::AlignVCenter);
    }
    deleteStudentButton =
        makeButton(deletePanel, "deleteStudentButton", texts::kDeleteCaption, 165, 615, 1065, 480);
    connect(deleteStudentButton, &QPushButton::clicked, this, [this] { onDeleteStudentClicked(); });

    // Move students, or remove a class.
    movePanel = makePanel("movePanel", QString(), 2310, &moveCloser);
    targetClassPicker = new QComboBox(movePanel);
    targetClassPicker->setObjectName(QStringLiteral("targetClassPicker"));
    targetClassPicker->setGeometry(twipsRect(1815, 1080, 2715, 480));
    targetClassPicker->setFont(arabicFont());
    moveCaption = new QLabel(QStringLiteral("Label1"), movePanel);
    moveCaption->setObjectName(QStringLiteral("moveCaption"));
    moveCaption->setGeometry(twipsRect(1050, 645, 4170, 285));
    moveCaption->setAlignment(Qt::AlignCenter);
    moveButton = makeButton(movePanel, "moveButton", texts::kMoveCaption, 4620, 1095, 1725, 495);
    removeClassButton =
        makeButton(movePanel, "removeClassButton", texts::kDeleteCaption, 495, 1065, 1260, 495);
    connect(moveButton, &QPushButton::clicked, this, [this] { onMoveClicked(); });
    connect(removeClassButton, &QPushButton::clicked, this, [this] { onRemoveClassClicked(); });
    platform::orderTabStopsByReading(this);
    platform::placeLastInTabOrder(closePicture);
}

void ClassMaintenanceWindow::formLoad() {
    // Reading the main window's classes leaves its list on the last one.
    QStringList keys;
    if (shell::MainForm* m = shell::mainForm()) {
        keys = m->classKeys();
        m->chooseLastClass();
    }
    formLoad(keys);
}

// Placed 1800 twips right of the main window's left edge, level with its top and at its designed
// height; without a main window it takes the design height.
void ClassMaintenanceWindow::formLoad(const QStringList& classKeys) {
    if (shell::MainForm* m = shell::mainForm()) {
        const QRect g = m->geometry();
        setGeometry(g.x() + twips(1800), g.y(), twips(6810), m->designedHeight());
    } else {
        resize(twips(6810), twips(shell::MainForm::kHeightTw));
    }
    windowBorder->setGeometry(0, 0, width(), height());
    listPanel->setGeometry(twipsRect(90, 435, 6510, 10000));
    // The delete panel is 1245 twips tall and the others 2310, so tops of 9150 and 8085 make all
    // five end at the same bottom, 10395 twips.
    deletePanel->move(twips(45), twips(9150));
    for (QWidget* p : {movePanel, addStudentPanel, editPanel, addClassPanel})
        p->move(twips(45), twips(8085));
    // The panels are raised above the list panel and the border above all of them, in that order.
    for (QWidget* p : {deletePanel, movePanel, addStudentPanel, editPanel, addClassPanel})
        p->raise();
    windowBorder->raise();
    fillClassSelectors(classKeys);
    // Index 0 lists all students; the target picker starts on its first class.
    platform::select(classPicker, 0, [this] { onClassChosen(); });
    platform::select(targetClassPicker, 0);
}

// The class picker's index 0 is the all-students entry, so a class at index i in targetClassPicker
// is at i + 1 in classPicker; several methods below rely on that offset.
void ClassMaintenanceWindow::fillClassSelectors(const QStringList& classKeys) {
    classPicker->clear();
    targetClassPicker->clear();
    classPicker->addItem(texts::kAllStudents);
    for (const QString& key : classKeys) {
        const ClassItem item = ClassItem::fromClassKey(key);
        addClassItem(classPicker, item);
        addClassItem(targetClassPicker, item);
    }
}

void ClassMaintenanceWindow::showPanel(QWidget* panel) {
    // Panels share one place; the one opened last lies on top and takes
    // the keyboard.
    platform::openPanel(panel);
}

void ClassMaintenanceWindow::closePanel(QWidget* panel) {
    // The list waits while the delete or move panel is open.
    if (panel == deletePanel || panel == movePanel)
        studentList->setEnabled(true);
    platform::closePanel(panel);
}

void ClassMaintenanceWindow::onEscapePressed() {
    // The panel on top closes first, then the window. Edits typed in the
    // edit panel are asked about first, as the window's close asks.
    QWidget* top = platform::topShownPanel(
        {addStudentPanel, editPanel, addClassPanel, deletePanel, movePanel});
    if (!top) {
        close();
        return;
    }
    // With the edit panel on top, a declined settle (Cancel, or a failed save) keeps the panel
    // open.
    if (top == editPanel && !platform::ChildWindow::of(this)->settleTypedEdits())
        return;
    closePanel(top);
}

void ClassMaintenanceWindow::relist() {
    onClassChosen();
}

void ClassMaintenanceWindow::onClassChosen() {
    // Returns at once while busyCheck is checked, leaving the list as it is.
    if (busyCheck->isChecked())
        return;
    std::optional<ClassItem> cls;
    // Index 0, or an item whose text equals the all-students caption, leaves cls empty, which
    // lists every student.
    if (classPicker->currentIndex() > 0 && classPicker->currentText() != texts::kAllStudents)
        cls = classItemAt(classPicker, classPicker->currentIndex());
    studentList->clear();
    // lines_ is cleared before the read, so after a failed read the list and lines_ are empty
    // together.
    lines_.clear();
    try {
        lines_ = listStudents(cls);
    } catch (const data::DataError& e) {
        tellFailure(e);
        return;
    }
    for (const StudentLine& l : lines_) {
        auto* item = new QListWidgetItem(l.text());
        item->setData(StudentLineDelegate::kNumberRole, l.number);
        item->setData(StudentLineDelegate::kRestRole, StudentLineDelegate::restOf(l));
        studentList->addItem(item);
    }
    // Clearing the selection model also clears the current line, so delete, edit and move ask for
    // a student until one is clicked.
    studentList->selectionModel()->clear();
}

const StudentLine* ClassMaintenanceWindow::currentLine() const {
    const int row = studentList->currentRow();
    // Checked against lines_, so a row with no read line returns null.
    if (row < 0 || row >= static_cast<int>(lines_.size()))
        return nullptr;
    return &lines_[row];
}

std::vector<StudentLine> ClassMaintenanceWindow::selectedLines() const {
    std::vector<StudentLine> out;
    // Walks rows up to the shorter of the list and lines_, keeping list order.
    for (int row = 0; row < studentList->count() && row < static_cast<int>(lines_.size()); ++row)
        if (studentList->item(row)->isSelected())
            out.push_back(lines_[row]);
    return out;
}

void ClassMaintenanceWindow::onAddStudentClassChosen() {
    // Mirrors the add panel's choice in the main picker, shifted by one for the all-students
    // entry: add index 2 selects classPicker index 3.
    platform::select(classPicker, addStudentClassPicker->currentIndex() + 1,
                     [this] { onClassChosen(); });
}

void ClassMaintenanceWindow::onListClicked() {
    // A click on the list hides the edit panel straight away, without going through closePanel or
    // the typed-edits question.
    editPanel->hide();
}

void ClassMaintenanceWindow::onCaptionClicked() {
    showPanel(addClassPanel);
}

void ClassMaintenanceWindow::openAddStudent() {
    showPanel(addStudentPanel);
    // The add panel's classes are copied from targetClassPicker with their fields; the target
    // picker is then left on its last class.
    addStudentClassPicker->clear();
    for (int i = 0; i < targetClassPicker->count(); ++i)
        addClassItem(addStudentClassPicker, classItemAt(targetClassPicker, i));
    if (targetClassPicker->count() > 0)
        targetClassPicker->setCurrentIndex(targetClassPicker->count() - 1);
    // Choosing the first class also runs onAddStudentClassChosen, so the list shows that class
    // while adding.
    platform::select(addStudentClassPicker, 0, [this] { onAddStudentClassChosen(); });
}

const StudentLine* ClassMaintenanceWindow::chosenLineOrSay() const {
    const StudentLine* line = currentLine();
    if (!line)
        shell::tell(texts::kChooseStudentFirst);
    return line;
}

void ClassMaintenanceWindow::openDeleteStudent() {
    const StudentLine* line = chosenLineOrSay();
    if (!line)
        return;
    // The list is disabled while the delete panel names the chosen student, so the chosen line
    // cannot change under it; closePanel enables it again.
    studentList->setEnabled(false);
    deleteNameLabel->setText(QLatin1Char(' ') + line->name + QLatin1Char(' '));
    platform::select(targetClassPicker, 0);
    showPanel(deletePanel);
}

void ClassMaintenanceWindow::openEditStudent() {
    const StudentLine* line = chosenLineOrSay();
    if (!line)
        return;
    // editId_ marks the row the panel edits; editFilled_ records the boxes as filled, so
    // hasTypedEdits sees only the user's changes.
    editId_ = line->id;
    editNumberBox->setText(line->number.trimmed());
    editNameBox->setText(line->name.trimmed());
    editCivilBox->setText(line->civil.trimmed());
    editPhoneBox->setText(line->phone.trimmed());
    editFilled_ = editTexts();
    showPanel(editPanel);
}

void ClassMaintenanceWindow::openAddClass() {
    showPanel(addClassPanel);
    // Selects the first real class when the picker holds one besides the all-students entry.
    if (classPicker->count() > 1)
        platform::select(classPicker, 1, [this] { onClassChosen(); });
    addNumberBox->setText(classItemAt(targetClassPicker, targetClassPicker->currentIndex()).kind);
    addFilled_.number = addBoxes().number;
}

void ClassMaintenanceWindow::prepareMovePanel(const QString& title, bool moving) {
    // Finds the band that makePanel named movePanelTitle and redraws it with this use's title.
    movePanel->findChild<QLabel*>(QStringLiteral("movePanelTitle"))
        ->setPixmap(drawnTitleBand(QSize(twips(6600), twips(420)), title, 11));
    removeClassButton->setVisible(!moving);
    moveCaption->setVisible(moving);
    moveButton->setVisible(moving);
    // The list is disabled for both uses and enabled again by closePanel.
    studentList->setEnabled(false);
}

void ClassMaintenanceWindow::openRemoveClass() {
    prepareMovePanel(QStringLiteral("حذف بيانات فصل"), false);
    showPanel(movePanel);
}

void ClassMaintenanceWindow::openMoveStudents() {
    // Needs both a current line and at least one selected line.
    if (!currentLine() || selectedLines().empty()) {
        shell::tell(texts::kChooseStudentFirst);
        return;
    }
    prepareMovePanel(QStringLiteral("نقل الطلاب"), true);
    // The names are fitted afresh each time: from the window's font, lowered
    // as far as they need, else shortened at their end with the whole list in
    // the tooltip, never cut at both ends by the centred caption.
    moveCaption->setFont(QFont());
    moveCaption->setText(studentsNamed(selectedLines()));
    platform::select(targetClassPicker, 0);
    showPanel(movePanel);
    platform::shrinkToFit(moveCaption);
}

void ClassMaintenanceWindow::onRenumberClicked() {
    // Renumbering needs one class: index 0 is all students, so it is refused with a message and
    // the window is activated again after the box.
    if (classPicker->currentIndex() <= 0) {
        systemMessage(texts::kNoSchoolRenumber);
        activateWindow();
        return;
    }
    editPanel->hide();
    std::vector<qint64> ids;
    // The ids are taken in list order, so the new numbers follow the order shown.
    for (const StudentLine& l : lines_)
        ids.push_back(l.id);
    try {
        renumberStudents(ids);
    } catch (const data::DataError& e) {
        tellFailure(e);
        return;
    }
    recountClasses();
    relist();
    systemMessage(texts::kRenumbered);
}

void ClassMaintenanceWindow::onAddStudentClicked() {
    // A negative index means the add panel has no class to add to.
    if (addStudentClassPicker->currentIndex() < 0)
        return;
    const NewStudent typed = addBoxes();
    if (!mayStore(typed, addFilled_))
        return;
    const ClassItem target =
        classItemAt(addStudentClassPicker, addStudentClassPicker->currentIndex());
    try {
        addStudent(typed, target);
    } catch (const data::DataError& e) {
        tellFailure(e);
        return;
    }
    recountClasses();
    systemMessage(texts::kAdded);
    // After the add the list is read again and renumbered; onRenumberClicked refuses when
    // classPicker shows all students.
    platform::Wait(0.5);
    relist();
    onRenumberClicked();
}

void ClassMaintenanceWindow::onSaveEditClicked() {
    saveEdit();
}

QStringList ClassMaintenanceWindow::editTexts() const {
    return {editNumberBox->text(), editNameBox->text(), editCivilBox->text(), editPhoneBox->text()};
}

NewStudent ClassMaintenanceWindow::addBoxes() const {
    return typedStudent(
        {addNameBox->text(), addCivilBox->text(), addNumberBox->text(), addPhoneBox->text()});
}

NewStudent ClassMaintenanceWindow::editBoxes(const QStringList& texts) {
    // editTexts gives number, name, civil, phone; they are passed on as name, civil, number,
    // phone.
    return typedStudent({texts[1], texts[2], texts[0], texts[3]});
}

bool ClassMaintenanceWindow::mayStore(const NewStudent& typed, const NewStudent& filled) {
    // An entry problem stops the store outright; the civil-number question, when there is one,
    // lets the user store anyway.
    if (const QString problem = studentEntryProblem(typed, filled); !problem.isEmpty()) {
        shell::tell(problem, shell::Tone::Alarm);
        return false;
    }
    if (const QString question = civilNumberQuestion(typed, filled); !question.isEmpty()) {
        // Only yes stores: No, or the box closed without an answer, leaves
        // the typed number in its box to correct.
        return shell::ask({question, shell::Buttons::YesNo, shell::YesEffect::Keeps}) ==
               shell::Answer::Yes;
    }
    return true;
}

bool ClassMaintenanceWindow::hasTypedEdits() const {
    // Counts only an open edit panel with a student loaded, and only when a box differs from what
    // openEditStudent or the last save put there.
    return !editPanel->isHidden() && editId_ != 0 && editTexts() != editFilled_;
}

bool ClassMaintenanceWindow::saveTypedEdits() {
    return saveEdit();
}

QString ClassMaintenanceWindow::typedEditsQuestion() const {
    return texts::kAskSaveEditOnClose;
}

bool ClassMaintenanceWindow::saveEdit() {
    // Returns false when no student is loaded, a check fails or the store throws; the boxes then
    // keep what was typed.
    if (editId_ == 0)
        return false;
    const NewStudent typed = editBoxes(editTexts());
    if (!mayStore(typed, editBoxes(editFilled_)))
        return false;
    try {
        editStudent(editId_, typed.number, typed.name, typed.civil, typed.phone);
    } catch (const data::DataError& e) {
        tellFailure(e);
        return false;
    }
    // The boxes show what was stored: a number of one digit with its "0".
    editNumberBox->setText(paddedNumber(typed.number));
    editNameBox->setText(typed.name);
    editCivilBox->setText(typed.civil);
    editPhoneBox->setText(typed.phone);
    editFilled_ = editTexts();
    recountClasses();
    // The list is hidden, switched to all students and, after half a second, back to the chosen
    // class, so the edited line is read again in its class.
    const int chosen = classPicker->currentIndex();
    studentList->hide();
    platform::select(classPicker, 0, [this] { onClassChosen(); });
    platform::Wait(0.5);
    platform::select(classPicker, chosen, [this] { onClassChosen(); });
    studentList->show();
    shell::tell(texts::kEdited);
    return true;
}

void ClassMaintenanceWindow::onDeleteStudentClicked() {
    const StudentLine* line = currentLine();
    // Nothing happens with an empty list or no current line.
    if (studentList->count() == 0 || !line)
        return;
    // Name and id are copied out of the line before the question, so nothing after it reads
    // through the pointer.
    const QString name = QLatin1Char(' ') + line->name + QLatin1Char(' ');
    const qint64 id = line->id;
    // Only Yes deletes; No, or the box closed without an answer, leaves the student.
    if (shell::ask({texts::kDeleteQuestion + name, shell::Buttons::YesNo,
                    shell::YesEffect::Destroys,
                    shell::QtBox{programTitle(), QMessageBox::Question}}) != shell::Answer::Yes)
        return;
    try {
        deleteStudent(id);
    } catch (const data::DataError& e) {
        tellFailure(e);
        return;
    }
    recountClasses();
    // The edit panel must not outlive its row: a new row may take its id.
    if (id == editId_) {
        editPanel->hide();
        editId_ = 0;
    }
    // The panel named the student who has gone: it closes with the list
    // given back, so no button is left acting on nobody.
    closePanel(deletePanel);
    relist();
    systemMessage(texts::kDeleted + name);
}

void ClassMaintenanceWindow::onMoveClicked() {
    const std::vector<StudentLine> chosen = selectedLines();
    if (chosen.empty() || targetClassPicker->currentIndex() < 0)
        return;
    const ClassItem target = classItemAt(targetClassPicker, targetClassPicker->currentIndex());
    // Any chosen student already in the target class stops the whole move, and those students are
    // named in the alarm.
    if (const std::vector<StudentLine> own = alreadyInClass(chosen, target); !own.empty()) {
        shell::tell(QStringLiteral("لا يمكن نقل الطالب أو نسخه إلى فصله نفسه:\r\n%1")
                        .arg(studentsNamed(own)),
                    shell::Tone::Alarm);
        return;
    }
    const QString question = studentsNamed(chosen) + QStringLiteral("\r\n") +
                             texts::kCopyQuestion1 + QStringLiteral("\r\n \r\n") +
                             texts::kCopyQuestion3a + texts::kCopyQuestion3b +
                             QStringLiteral("\r\n") + texts::kCopyQuestion4;
    const shell::Answer answer = shell::ask(
        {question, shell::Buttons::YesNoCancel, shell::YesEffect::Keeps, shell::Tone::Alarm});
    if (answer == shell::Answer::Cancel) {
        closePanel(movePanel);
        return;
    }
    if (answer != shell::Answer::Yes && answer != shell::Answer::No)
        return; // closed without an answer: nothing moves
    // Yes copies and No moves; Cancel has already closed the panel.
    const bool copy = answer == shell::Answer::Yes;
    try {
        if (copy) {
            copyStudents(chosen, target);
        } else {
            // A move passes only the ids; a copy passes whole lines.
            std::vector<qint64> ids;
            for (const StudentLine& l : chosen)
                ids.push_back(l.id);
            moveStudents(ids, target);
        }
    } catch (const data::DataError& e) {
        tellFailure(e);
        return;
    }
    recountClasses();
    // The students moved are no longer chosen: the panel closes with the
    // list given back for the next choice.
    closePanel(movePanel);
    relist();
    systemMessage(texts::kMoved);
}

void ClassMaintenanceWindow::onAddClassClicked() {
    // chosen is kept so the list returns to the same class after the new item is appended.
    const int chosen = classPicker->currentIndex();
    const ClassItem cls =
        typedClass(classKindBox->text(), classGradeBox->text(), classNumberBox->text());
    if (const QString problem = classEntryProblem(cls); !problem.isEmpty()) {
        shell::tell(problem, shell::Tone::Alarm);
        return;
    }
    AddClassResult result;
    try {
        result = addClass(cls);
    } catch (const data::DataError& e) {
        tellFailure(e);
        return;
    }
    if (result == AddClassResult::AlreadyThere) {
        shell::tell(QStringLiteral("هذا الفصل موجود في قائمة الفصول: ") + cls.grade +
                        QStringLiteral(" - ") + cls.cls,
                    shell::Tone::Alarm);
        return;
    }
    // Any result other than Added or AlreadyThere ends here without a message.
    if (result != AddClassResult::Added)
        return;
    // The new class is appended at the end of both pickers rather than in its sorted place.
    addClassItem(classPicker, cls);
    addClassItem(targetClassPicker, cls);
    systemMessage(texts::kAdded);
    platform::select(classPicker, chosen, [this] { onClassChosen(); });
}

void ClassMaintenanceWindow::onRemoveClassClicked() {
    // Refused while the target picker holds fewer than two classes, so the last class cannot be
    // removed.
    if (targetClassPicker->count() < 2) {
        shell::tell(texts::kLastClass);
        return;
    }
    const int index = targetClassPicker->currentIndex();
    if (index < 0)
        return;
    const QString item = targetClassPicker->currentText();
    const ClassItem cls = classItemAt(targetClassPicker, index);
    // A class whose class field is * is refused with its own message.
    if (cls.cls == QStringLiteral("*")) {
        shell::tell(texts::kAllNamesGroup);
        return;
    }
    if (shell::ask({texts::kRemoveClassQuestion + item, shell::Buttons::OkCancel,
                    shell::YesEffect::Destroys}) != shell::Answer::Ok)
        return; // Cancel, or closed without an answer
    // The class-list file is written with the removal, not after it, so a
    // file that cannot be written stops the removal before it deletes.
    QStringList remaining;
    // remaining skips the all-students entry at 0 and the removed class at index + 1; it is the
    // list written to the class-list file.
    for (int i = 1; i < classPicker->count(); ++i)
        if (i != index + 1)
            remaining << classPicker->itemText(i);
    const ClassRemoval removal = removeClassAndSaveList(cls, remaining);
    if (!removal.deleted) {
        shell::tell(removal.message, shell::Tone::Alarm);
        return;
    }
    recountClasses();
    closePanel(movePanel);
    // Removed by index from both pickers, with the +1 offset for the all-students entry, then both
    // pickers go back to their first item.
    classPicker->removeItem(index + 1);
    targetClassPicker->removeItem(index);
    platform::select(targetClassPicker, 0);
    platform::select(classPicker, 0, [this] { onClassChosen(); });
    // A message that comes with a successful deletion is told as well.
    if (!removal.message.isEmpty())
        shell::tell(removal.message, shell::Tone::Alarm);
    reloadMainClassList();
}

void ClassMaintenanceWindow::onSaveClassListClicked() {
    // busyCheck keeps onClassChosen from running during the file write.
    busyCheck->setChecked(true);
    QStringList items;
    for (int i = 1; i < classPicker->count(); ++i)
        items << classPicker->itemText(i);
    const std::optional<QString> failure = saveClassListFile(items);
    busyCheck->setChecked(false);
    if (failure)
        shell::tell(*failure, shell::Tone::Alarm);
    // The main list is reloaded whether or not the file was written.
    reloadMainClassList();
}

void ClassMaintenanceWindow::reloadMainClassList() {
    try {
        // A failure of the reload comes back here.
        shell::runMainCommand(shell::MainCommand::ReloadClassList);
    } catch (const data::DataError& e) {
        tellFailure(e);
    }
}

QString ClassMaintenanceWindow::programTitle() const {
    if (shell::MainForm* m = shell::mainForm())
        return m->windowTitle();
    return QString();
}

bool ClassMaintenanceWindow::eventFilter(QObject* watched, QEvent* event) {
    // Mouse releases of any button are routed in order: the window's close picture, a panel
    // closer, a toolbar area, then a caption; other events pass on.
    if (event->type() != QEvent::MouseButtonRelease)
        return QWidget::eventFilter(watched, event);
    if (watched == closePicture) {
        close();
        return true;
    }
    for (const auto& [closer, panel] : {std::pair{addStudentCloser, addStudentPanel},
                                        {editCloser, editPanel},
                                        {addClassCloser, addClassPanel},
                                        {deleteCloser, deletePanel},
                                        {moveCloser, movePanel}}) {
        if (watched == closer) {
            closePanel(panel);
            return true;
        }
    }
    for (const auto& [area, action] : toolbarAreas_) {
        if (watched == area) {
            (this->*action)();
            return true;
        }
    }
    for (const QLabel* caption : panelCaptions_) {
        if (watched == caption) {
            onCaptionClicked();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void ClassMaintenanceWindow::closeEvent(QCloseEvent* event) {
    // A class added here must be in the main window's list for every print.
    reloadMainClassList();
    event->accept();
}

ClassMaintenanceWindow* openClassMaintenance() {
    shell::MainForm* m = shell::mainForm();
    // Holds the main window first, then reuses the open window or makes one that deletes itself on
    // close and runs its loading once.
    platform::holdMainWindow(m);
    QPointer<ClassMaintenanceWindow>& open = platform::openWindow<ClassMaintenanceWindow>();
    if (!open) {
        open = new ClassMaintenanceWindow;
        open->setAttribute(Qt::WA_DeleteOnClose);
        open->formLoad();
    }
    ClassMaintenanceWindow* w = open;
    platform::ChildWindow::of(w)->open(m);
    if (!m || !!m->classKeys().isEmpty()) {
        shell::tell(texts::kNoClasses);
        w->close();
        return nullptr;
    }
    return w;
}

ClassMaintenanceWindow* loadedClassMaintenance() {
    // Returns null once the window has closed and been deleted, since the QPointer is then
    // cleared.
    return platform::openWindow<ClassMaintenanceWindow>().data();
}

} // namespace sijill::students
