/*
 * Draws a push button with simulated mouse input, then checks its start properties, its pressed
 * state and the pixels it paints. Fixture wires model, view and editor together, and its draw
 * makes the single button a test works on. Once the model leaves design mode, TestModeEditor sends
 * left clicks straight to the view's OnLButtonDown and OnLButtonUp instead of the editor's own
 * handling. The form is global: each test sets it before drawing, because the look depends on it,
 * and cleanup leaves the runtime form.
 */
#include "kernel/items/gvglobal.h"
#include "kernel/items/gvpropids.h"
#include "kernel/items/gvvisualproxy.h"
#include "kernel/shapes/gvbuttonshape.h"
#include "kernel/view/gvdrawview.h"
#include "tests/kernel/view/designereditor.h"
#include "tests/kernel/view/viewtestkit.h"

#include <QtTest/QtTest>

#include <memory>

namespace {

// The page editor in test mode: the left button goes to the shape under
// the pointer, as at run time.
class TestModeEditor : public DesignerEditor
{
public:
    using DesignerEditor::DesignerEditor;
    CGVDataModel* model = nullptr;

protected:
    void mousePressEvent(QMouseEvent* e) override
    {
        // The base handler is skipped here, so the view sees the press once. The release below
        // tests the same condition; the mode must not change between the two, or press and release
        // would take different paths.
        if (model && !model->IsDesignMode() && e->button() == Qt::LeftButton) {
            drawView()->OnLButtonDown(0, CPoint(e->pos().x(), e->pos().y()));
            update();
            return;
        }
        DesignerEditor::mousePressEvent(e);
    }
    void mouseReleaseEvent(QMouseEvent* e) override
    {
        if (model && !model->IsDesignMode() && e->button() == Qt::LeftButton) {
            drawView()->OnLButtonUp(0, CPoint(e->pos().x(), e->pos().y()));
            update();
            return;
        }
        DesignerEditor::mouseReleaseEvent(e);
    }
};

// The pressed look's gradient runs from (216, 224, 231) to (241, 243, 246).
bool IsPressedFill(QRgb c)
{
    // A range test on each channel, not an exact match, as the colour depends on the position in
    // the gradient. The resting fill 0xFFC480 fails it: its red, 255, is above 241.
    return qRed(c) >= 216 && qRed(c) <= 241 && qGreen(c) >= 224 && qGreen(c) <= 243 && qBlue(c) >= 231
        && qBlue(c) <= 246;
}

} // namespace

// The designer's push button: the look a newly drawn button starts with,
// and the pressed look on a press, a disabled button's included.
class tst_GVButtonShapeDesign : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void newButtonLook();
    void runtimeDrawingKeepsTheConstructorsLook();
    void pressAndRelease_data();
    void pressAndRelease();

private:
    struct Fixture
    {
        Fixture()
        {
            vm.model->SetDesignMode(1);
            page = vm.addPage(400, 300);
            view = std::make_unique<CGVDrawView>(vm.model.get(), &editor);
            editor.view = view.get();
            editor.model = vm.model.get();
            editor.resize(400, 300);
            view->ShowPage(page, GVPPoint(0, 0));
            view->SetActiveLayer(QStringLiteral("A"));
        }
        // The editor's raw pointer is cleared before the view goes, and the view goes before the
        // editor and the model it was built on.
        ~Fixture()
        {
            editor.view = nullptr;
            view.reset();
        }
        // Returns null unless the page then holds exactly one shape and it is a button, so a
        // fixture can draw just once: a second call would leave two shapes.
        CGVButtonShape* draw()
        {
            view->SetEditMode(GVPEDITMODE_CREATE);
            view->SetCurrentObj(28, 100);
            QTest::mousePress(&editor, Qt::LeftButton, Qt::NoModifier, QPoint(100, 100));
            editor.moveTo(QPoint(200, 130));
            editor.moveTo(QPoint(300, 160));
            QTest::mouseRelease(&editor, Qt::LeftButton, Qt::NoModifier, QPoint(300, 160));
            view->SetEditMode(GVPEDITMODE_EDIT);
            if (page->count() != 1)
                return nullptr;
            return dynamic_cast<CGVButtonShape*>(page->GetObj(0));
        }
        ViewModel vm;
        DesignerHostDouble host;
        TestModeEditor editor;
        CGVPage* page = nullptr;
        std::unique_ptr<CGVDrawView> view;
    };
};

void tst_GVButtonShapeDesign::cleanup()
{
    GV_GLOBAL::SetForm(GV_FORM_LINUX_RUNTIME);
}

void tst_GVButtonShapeDesign::newButtonLook()
{
    GV_GLOBAL::SetForm(GV_FORM_DESIGNER);
    Fixture f;
    CGVButtonShape* b = f.draw();
    QVERIFY(b);
    QString text;
    QVERIFY(b->GetPropStringValue(text, P_ID_STATE_STRING));
    QCOMPARE(text, QStringLiteral("Style1@Style2@Style3@Style4@Style5@Style6@Style7"));
    QVERIFY(b->GetPropStringValue(text, P_ID_STATE_VALUE));
    QCOMPARE(text, QStringLiteral("Style1"));
    GVPColor colour;
    QVERIFY(b->GetPropColorValue(colour, P_ID_BK_COLOR));
    QCOMPARE(quint32(colour), 0xFFC480u);
    QVERIFY(b->GetPropColorValue(colour, P_ID_LINE_COLOR));
    QCOMPARE(quint32(colour), 0xADB7BCu);
    int value = -1;
    QVERIFY(b->GetPropIntValue(value, P_ID_BURSHTYPE));
    QCOMPARE(value, 1);
    QVERIFY(b->GetPropIntValue(value, P_ID_LINE_WIDTH));
    QCOMPARE(value, 1);
    // The drawn button shows the orange fill.
    const QImage shot = f.editor.shot();
    // The point lies 12 right of the button's left edge and 15 above its bottom edge, clear of the
    // 1 wide border.
    QCOMPARE(ViewHost::at(shot, 112, 145), QRgb(0xFFC480));
}

void tst_GVButtonShapeDesign::runtimeDrawingKeepsTheConstructorsLook()
{
    GV_GLOBAL::SetForm(GV_FORM_LINUX_RUNTIME);
    Fixture f;
    CGVButtonShape* b = f.draw();
    QVERIFY(b);
    QVERIFY(b->GetStateString().isEmpty());
    QVERIFY(quint32(b->GetBkColor()) != 0xFFC480u);
}

void tst_GVButtonShapeDesign::pressAndRelease_data()
{
    QTest::addColumn<int>("form");
    QTest::addColumn<bool>("disabled");
    QTest::addColumn<bool>("pressedLook");
    QTest::newRow("designer") << int(GV_FORM_DESIGNER) << false << true;
    QTest::newRow("designer, disabled") << int(GV_FORM_DESIGNER) << true << true;
    QTest::newRow("runtime") << int(GV_FORM_LINUX_RUNTIME) << false << true;
    // The one case that refuses the press: disabled counts at run time but not in the designer
    // form.
    QTest::newRow("runtime, disabled") << int(GV_FORM_LINUX_RUNTIME) << true << false;
}

void tst_GVButtonShapeDesign::pressAndRelease()
{
    QFETCH(int, form);
    QFETCH(bool, disabled);
    QFETCH(bool, pressedLook);
    // The button is drawn in the designer form in each row, so it starts with the orange fill; the
    // form under test is set only afterwards.
    GV_GLOBAL::SetForm(GV_FORM_DESIGNER);
    Fixture f;
    CGVButtonShape* b = f.draw();
    QVERIFY(b);
    b->PutPropBoolValue(P_ID_DISABLED, disabled);
    GV_GLOBAL::SetForm(GVKernelForm(form));
    // Test mode: the page behaves as at run time.
    f.vm.model->SetDesignMode(0);
    const QPoint body(112, 145);
    QCOMPARE(ViewHost::at(f.editor.shot(), body.x(), body.y()), QRgb(0xFFC480));
    QTest::mousePress(&f.editor, Qt::LeftButton, Qt::NoModifier, QPoint(200, 130));
    QCOMPARE(b->m_bPressed, pressedLook ? 1 : 0);
    QCOMPARE(int(b->m_bTracking), pressedLook ? 1 : 0);
    const QRgb down = ViewHost::at(f.editor.shot(), body.x(), body.y());
    // Checks both directions: the disabled runtime button must not show the pressed fill.
    QVERIFY2(IsPressedFill(down) == pressedLook, qPrintable(QString::number(down, 16)));
    QTest::mouseRelease(&f.editor, Qt::LeftButton, Qt::NoModifier, QPoint(200, 130));
    QCOMPARE(b->m_bPressed, 0);
    QCOMPARE(ViewHost::at(f.editor.shot(), body.x(), body.y()), QRgb(0xFFC480));
}

QTEST_MAIN(tst_GVButtonShapeDesign)
#include "tst_gvbuttonshapedesign.moc"
