/*
 * Exercises the platform helpers one test at a time: twip-to-pixel conversion, high-density
 * canvases, colour values with system colour codes, the event-pumping Wait, the per-folder single
 * instance lock, window dragging and placement, and the after-each-test check for windows left on
 * view. Wait's scale is process-wide state, so its test saves it first and restores it at the end.
 * The windows-left-open check is run here under an intercepting reporter, so the failures it
 * reports are read as data instead of failing this test.
 */
#include "platform/Canvas.h"
#include "platform/SingleInstance.h"
#include "platform/Twips.h"
#include "platform/VbColor.h"
#include "platform/Wait.h"
#include "platform/WindowDrag.h"
#include "platform/WindowPlacement.h"
#include "platform/WindowScroll.h"
#include "support/WindowsLeftOpen.h"

#include <QApplication>
#include <QCloseEvent>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

using namespace sijill::platform;

TEST(Twips, FifteenTwipsToAPixel) {
    // Each value is divided by 15 and rounded to the nearest pixel: 15390/15 is 1026 exactly,
    // while 7/15 (about 0.47) gives 0 and 8/15 (about 0.53) gives 1.
    EXPECT_EQ(twips(15390), 1026);
    EXPECT_EQ(twips(345), 23);
    EXPECT_EQ(twips(7), 0);
    EXPECT_EQ(twips(8), 1);
    // Each of the four values is converted on its own: 670/15 is about 44.7, giving 45, and
    // 8000/15 is about 533.3, giving 533.
    EXPECT_EQ(twipsRect(225, 670, 8070, 8000), QRect(15, 45, 538, 533));
}

TEST(Canvas, HoldsTheAskedLogicalSizeAndPaintingItsLogicalRectCoversEveryDevicePixel) {
    struct Case {
        qreal ratio;
        QSize logical, device;
    };
    const Case cases[] = {{1.0, {23, 17}, {23, 17}},
                          {1.5, {40, 22}, {60, 33}},
                          {2.0, {23, 17}, {46, 34}},
                          {0.0, {23, 17}, {23, 17}}}; // no ratio known: one to one
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ratio);
        QPixmap pm = sijill::platform::canvas(c.logical, c.ratio);
        EXPECT_EQ(pm.size(), c.device);
        EXPECT_EQ(pm.deviceIndependentSize().toSize(), c.logical);
        pm.fill(Qt::transparent);
        {
            QPainter p(&pm);
            p.fillRect(QRect(QPoint(0, 0), c.logical), Qt::white);
        }
        const QImage img = pm.toImage();
        // The bottom-right device pixel turning white shows that filling the logical rect reached
        // the last device row and column.
        EXPECT_EQ(img.pixelColor(c.device.width() - 1, c.device.height() - 1), QColor(Qt::white));
    }
    // Without a widget the application's ratio is taken.
    EXPECT_EQ(sijill::platform::canvas(QSize(10, 10)).devicePixelRatio(), qApp->devicePixelRatio());
}

TEST(VbColor, BlueIsTheHighByteAndSystemColoursComeFromThePalette) {
    // The low byte is red, so 0x49523C gives red 0x3C, green 0x52 and blue 0x49.
    EXPECT_EQ(vbColor(0x49523C), QColor(0x3C, 0x52, 0x49));
    EXPECT_EQ(vbColor(0x4E47F1), QColor(0xF1, 0x47, 0x4E));
    EXPECT_EQ(vbColor(0xFF0000), QColor(0, 0, 0xFF));
    // A value with the high bit set names a system colour; its low part, 0x0D here, picks the
    // palette role.
    EXPECT_EQ(systemColorRole(0x8000000D), QPalette::Highlight);
    EXPECT_EQ(vbColor(0x8000000F), QApplication::palette().color(QPalette::Button));
}

TEST(Wait, RunsEventsAndHonoursTheScale) {
    const double saved = waitScale();
    setWaitScale(1.0);
    bool ran = false;
    QTimer::singleShot(20, [&] { ran = true; });
    QElapsedTimer t;
    t.start();
    // The 20 ms timer falls inside this 0.2 s wait, so it fires only if Wait processes events
    // while it waits.
    Wait(0.2);
    EXPECT_GE(t.elapsed(), 200);
    EXPECT_TRUE(ran) << "an event due during the wait ran inside it";

    t.restart();
    Wait(0.0);
    Wait(-3.0);
    Wait(QVariant(QStringLiteral("not a number")));
    // Zero, negative and non-numeric waits all return at once.
    EXPECT_LT(t.elapsed(), 50);

    setWaitScale(0.0);
    bool posted = false;
    QMetaObject::invokeMethod(
        qApp, [&] { posted = true; }, Qt::QueuedConnection);
    t.restart();
    // With the scale at 0 a 2.5 s wait takes almost no time, yet the queued call must still run.
    Wait(2.5);
    EXPECT_LT(t.elapsed(), 100);
    EXPECT_TRUE(posted) << "a scaled-away wait still lets pending events run";
    setWaitScale(saved);
}

TEST(SingleInstance, SecondCopyOnTheSameFolderIsRefusedOthersAreNot) {
    QTemporaryDir a, b;
    SingleInstance first(a.path());
    EXPECT_FALSE(first.anotherIsRunning());
    {
        SingleInstance second(a.path());
        // The lock is per folder, so only a copy on the same folder sees the first one.
        EXPECT_TRUE(second.anotherIsRunning());
        SingleInstance elsewhere(b.path());
        EXPECT_FALSE(elsewhere.anotherIsRunning());
    }
    SingleInstance again(a.path());
    // The refused copy went out of scope above; the first copy still holds the lock, so a new one
    // is refused again.
    EXPECT_TRUE(again.anotherIsRunning()) << "the first copy still runs";
}

TEST(WindowDrag, LeftButtonMovesByThePointerDisplacementOtherButtonsDoNot) {
    QWidget window;
    window.setGeometry(100, 100, 300, 200);
    WindowDrag drag(&window);
    drag.addSurface(&window);
    auto send = [&](QEvent::Type type, QPointF at, Qt::MouseButtons buttons) {
        QMouseEvent e(type, at, window.mapToGlobal(at), Qt::NoButton, buttons, Qt::NoModifier);
        QApplication::sendEvent(&window, &e);
    };
    send(QEvent::MouseButtonPress, {50, 50}, Qt::LeftButton);
    send(QEvent::MouseMove, {57, 53}, Qt::LeftButton); // 100 twips right, 50 down
    EXPECT_EQ(window.pos(), QPoint(107, 103));
    // A right-button press and moves, also with both buttons held, must leave the window where the
    // left drag put it.
    send(QEvent::MouseButtonPress, {50, 50}, Qt::RightButton);
    send(QEvent::MouseMove, {80, 80}, Qt::RightButton);
    send(QEvent::MouseMove, {80, 80}, Qt::LeftButton | Qt::RightButton);
    EXPECT_EQ(window.pos(), QPoint(107, 103));
}

// A window too high for the screen scrolls, with room beside its page for the
// scroll bar; placed again while still too high (as when its frame becomes
// known after it is shown) it keeps that width rather than adding the room
// once more.
TEST(WindowPlacement, AWindowTooHighScrollsAndKeepsItsWidthWhenPlacedAgain) {
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    QWidget window;
    auto* button = new QPushButton(QStringLiteral("حفظ"), &window);
    // Placing the button below the screen's available height makes the content taller than the
    // screen.
    button->setGeometry(10, area.height() + 100, 80, 30);
    window.setGeometry(area.left(), area.top(), 300, area.height() + 200);
    keepOnScreen(&window);
    ASSERT_NE(windowContent(&window), &window);
    // The content keeps its designed size inside the scroll area while the window itself is
    // clamped to the screen's height.
    EXPECT_EQ(windowContent(&window)->size(), QSize(300, area.height() + 200));
    EXPECT_EQ(window.height(), area.height());
    const int width = window.width();
    EXPECT_GT(width, 300);
    // Two rounds show that repeated placement does not widen the window by the scroll bar room
    // each time.
    for (int again = 0; again < 2; ++again) {
        window.resize(window.width(), area.height() + 50);
        keepOnScreen(&window);
        EXPECT_EQ(window.width(), width);
        EXPECT_EQ(window.height(), area.height());
    }
}

namespace {
// A window whose close is refused, as one with unsaved edits may refuse it.
class StubbornWindow : public QWidget {
protected:
    // Ignoring the event leaves the window open after close(), so the check must hide it some
    // other way.
    void closeEvent(QCloseEvent* event) override { event->ignore(); }
};

// The failures `check` adds to the running test.
std::vector<std::string> failuresOf(void (*check)()) {
    ::testing::TestPartResultArray results;
    {
        ::testing::ScopedFakeTestPartResultReporter catcher(
            ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &results);
        // The fake reporter collects failures only from this thread, and only while it is in
        // scope, so they do not count against the running test.
        check();
    }
    std::vector<std::string> out;
    for (int i = 0; i < results.size(); ++i)
        out.push_back(results.GetTestPartResult(i).message());
    return out;
}
} // namespace

// The check every test executable runs after each test: a window left on view
// fails the test, named, and is gone before the next test, also one that
// refuses to close.
TEST(WindowsLeftOpen, AWindowLeftOnViewFailsTheTestByNameAndNoneStaysOnView) {
    QPointer<QWidget> plain = new QWidget;
    // Deleting on close lets the QPointer turn null once the check closes the window.
    plain->setAttribute(Qt::WA_DeleteOnClose);
    plain->setObjectName("LeftOpen");
    plain->setWindowTitle(QStringLiteral("بيانات"));
    plain->show();
    StubbornWindow stubborn;
    stubborn.setObjectName("RefusesToClose");
    stubborn.show();
    // A widget that was never shown adds no failure, which is why exactly two are expected.
    QWidget hidden; // never shown: not on view

    const std::vector<std::string> failures = failuresOf(sijill::test::failOnWindowsLeftOpen);
    ASSERT_EQ(failures.size(), 2u);
    const std::string both = failures[0] + failures[1];
    EXPECT_NE(both.find("QWidget \"LeftOpen\" titled \"بيانات\""), std::string::npos) << both;
    EXPECT_NE(both.find("\"RefusesToClose\""), std::string::npos) << both;
    EXPECT_TRUE(plain.isNull());
    EXPECT_FALSE(stubborn.isVisible());
    EXPECT_TRUE(sijill::test::windowsOnView().empty());
    // A second run finds nothing, as every window was taken off view by the first.
    EXPECT_TRUE(failuresOf(sijill::test::failOnWindowsLeftOpen).empty());
}
