/*
 * Sends mouse events to a page holding one push button and checks the button's press state, its
 * repaint count and a rendered pixel after the steps. A fresh window and page are built before
 * each test function and deleted after it, so no button state carries over. Each test inserts its
 * own button first, then presses, drags off, drags back and releases.
 */
#include "Vantor/app/graphpage.h"
#include "Vantor/app/mainwindow.h"
#include "kernel/geometry/gvmessagebox.h"
#include "kernel/items/gvpropids.h"
#include "kernel/model/gvpage.h"
#include "kernel/shapes/gvbuttonshape.h"
#include "kernel/view/gvdrawview.h"

#include <QtTest/QtTest>
#include <QtWidgets/QMessageBox>

namespace {

// A push button that counts the repaints it asks the page for.
class CountingButton : public CGVButtonShape
{
public:
    void UpdateControl() override
    {
        ++repaints;
        CGVButtonShape::UpdateControl();
    }
    int repaints = 0;
};

// A pointer move as the window system delivers it, held buttons included.
void move(QWidget *w, const QPoint &p, Qt::MouseButtons held)
{
    // The changed button is NoButton because a move presses nothing; the held ones go in the
    // separate buttons argument. sendEvent delivers synchronously, so callers can check the result
    // on the next line.
    QMouseEvent event(QEvent::MouseMove, p, w->mapToGlobal(p), Qt::NoButton, held, Qt::NoModifier);
    QApplication::sendEvent(w, &event);
}

// The pressed look's gradient runs from (216, 224, 231) to (241, 243, 246).
bool pressedFill(QRgb c)
{
    // Channels are tested separately, so any colour inside the box passes. The idle fill 0xFF0000
    // fails at once, as its red of 255 exceeds 241.
    return qRed(c) >= 216 && qRed(c) <= 241 && qGreen(c) >= 224 && qGreen(c) <= 243 && qBlue(c) >= 231
        && qBlue(c) <= 246;
}

} // namespace

// The push button's press feedback on a runtime page, driven by the pointer
// as an operator drives it and judged by what the page shows.
class tst_GraphPageButton : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void pressedFollowsThePointer();
    void disabledButtonShowsNoPressedLook();

private:
    CountingButton *addButton();
    QRgb bodyPixel();

    MainWindow *m_window = nullptr;
    GraphPage *m_page = nullptr;
};

void tst_GraphPageButton::init()
{
    // Answers Yes to every message box routed through the hook, so the test needs no user;
    // cleanup() resets it.
    GVSetMessageBoxHook([](const QString &, int) { return int(QMessageBox::Yes); });
    m_window = new MainWindow;
    m_page = new GraphPage(QRectF(), nullptr);
    m_page->resize(400, 300);
    m_page->SwitchPage(0);
}

void tst_GraphPageButton::cleanup()
{
    delete m_page;
    delete m_window;
    GVSetMessageBoxHook({});
}

CountingButton *tst_GraphPageButton::addButton()
{
    auto *b = new CountingButton;
    // The points (100, 90) and (120, 100) used by the tests fall inside this rectangle, while
    // (350, 250) is outside it but still on the 400 by 300 page.
    b->NbcSetLogicRect(GVPRect(50, 50, 250, 130));
    b->SetBkColor(GVPColor(0xFF0000));
    b->SetBrushType(1);
    b->SetEditText(QString());
    m_page->GetCurPage()->InsertObject(b);
    return b;
}

QRgb tst_GraphPageButton::bodyPixel()
{
    // The mask drops alpha: an opaque red pixel reads 0xFFFF0000 and becomes 0xFF0000, which the
    // tests compare against.
    return m_page->grab().toImage().pixel(80, 90) & 0xFFFFFF;
}

void tst_GraphPageButton::pressedFollowsThePointer()
{
    CountingButton *b = addButton();
    QCOMPARE(bodyPixel(), QRgb(0xFF0000));
    QTest::mousePress(m_page, Qt::LeftButton, {}, QPoint(100, 90));
    QCOMPARE(b->m_bPressed, 1);
    QCOMPARE(int(b->m_bTracking), 1);
    QVERIFY(pressedFill(bodyPixel()));
    int repaints = b->repaints;

    // Dragging off with the button held clears the pressed state but keeps tracking, which lets
    // the later move back press it again without a new click.
    move(m_page, QPoint(350, 250), Qt::LeftButton);
    QCOMPARE(b->m_bPressed, 0);
    QCOMPARE(int(b->m_bTracking), 1);
    QVERIFY(b->repaints > repaints);
    QCOMPARE(bodyPixel(), QRgb(0xFF0000));
    repaints = b->repaints;

    move(m_page, QPoint(120, 100), Qt::LeftButton);
    QCOMPARE(b->m_bPressed, 1);
    QVERIFY(b->repaints > repaints);
    QVERIFY(pressedFill(bodyPixel()));

    QTest::mouseRelease(m_page, Qt::LeftButton, {}, QPoint(120, 100));
    QCOMPARE(b->m_bPressed, 0);
    QCOMPARE(int(b->m_bTracking), 0);
    QCOMPARE(bodyPixel(), QRgb(0xFF0000));
}

void tst_GraphPageButton::disabledButtonShowsNoPressedLook()
{
    CountingButton *b = addButton();
    b->PutPropBoolValue(P_ID_DISABLED, 1);
    QTest::mousePress(m_page, Qt::LeftButton, {}, QPoint(100, 90));
    QCOMPARE(b->m_bPressed, 0);
    QCOMPARE(bodyPixel(), QRgb(0xFF0000));
    // Leaving and re-entering is the path that restores the pressed look on an enabled button, so
    // it is repeated here.
    move(m_page, QPoint(350, 250), Qt::LeftButton);
    move(m_page, QPoint(120, 100), Qt::LeftButton);
    QCOMPARE(b->m_bPressed, 0);
    QCOMPARE(bodyPixel(), QRgb(0xFF0000));
    QTest::mouseRelease(m_page, Qt::LeftButton, {}, QPoint(120, 100));
    QCOMPARE(int(b->m_bTracking), 0);
}

QTEST_MAIN(tst_GraphPageButton)
#include "tst_graphpagebutton.moc"
