/*
 * Checks the start values that GV_GLOBAL::SetForm gives to the global gfxData, to the painters and
 * to a newly built draw view. The form is process-wide state, so cleanup() puts the Linux runtime
 * form back after each test and each data row. Views are built after SetForm and read before any
 * setter is called on them.
 */
#include "kernel/items/gvglobal.h"
#include "kernel/painter/yplcorepainter.h"
#include "kernel/view/gvdrawview.h"
#include "viewtestkit.h"

#include <QtTest/QtTest>
#include <QtWidgets/QWidget>

// Lets the enumeration be a column type of the data table.
Q_DECLARE_METATYPE(GVKernelForm)

// The start values that differ by program form, one row per form.
class tst_GVKernelForm : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { GV_GLOBAL::SetForm(GV_FORM_LINUX_RUNTIME); }
    // Has to stay the first test: QTestLib runs the slots in declaration order, and after any
    // other one cleanup() would have set the form, so the untouched start state could no longer be
    // seen.
    void linuxFormByDefault();
    void startValues_data();
    void startValues();
    void optionFieldsResetWithForm();
};

void tst_GVKernelForm::linuxFormByDefault()
{
    // Nothing set the form: the runtime's tests run in the Linux form.
    QCOMPARE(GV_GLOBAL::Form(), GV_FORM_LINUX_RUNTIME);
    QCOMPARE(gfxData.m_nPortMarkWidth, 25u);
    QVERIFY(!GV_GLOBAL::IsWindowsForm());
}

void tst_GVKernelForm::startValues_data()
{
    QTest::addColumn<GVKernelForm>("form");
    // Expected for both the width and the height of the mark. The fields are unsigned, the column
    // is int, hence the casts in the test.
    QTest::addColumn<int>("portMark");
    QTest::addColumn<int>("grid");
    QTest::addColumn<int>("snapGrid");
    QTest::addColumn<int>("snapStep");
    QTest::addColumn<int>("catch1");
    QTest::addColumn<bool>("gridSnap");
    QTest::addColumn<bool>("pointSnap");
    QTest::addColumn<bool>("windows");

    QTest::newRow("linux runtime") << GV_FORM_LINUX_RUNTIME << 25 << 30 << 30 << 10 << 40 << true << false << false;
    QTest::newRow("windows runtime") << GV_FORM_WINDOWS_RUNTIME << 12 << 30 << 30 << 10 << 40 << true << false
                                     << true;
    // The designer counts as a Windows form, yet has values of its own: grid and snap grid differ
    // (32 and 16), and point snap replaces grid snap.
    QTest::newRow("designer") << GV_FORM_DESIGNER << 10 << 32 << 16 << 16 << 10 << false << true << true;
}

void tst_GVKernelForm::startValues()
{
    QFETCH(GVKernelForm, form);
    QFETCH(int, portMark);
    QFETCH(int, grid);
    QFETCH(int, snapGrid);
    QFETCH(int, snapStep);
    QFETCH(int, catch1);
    QFETCH(bool, gridSnap);
    QFETCH(bool, pointSnap);
    QFETCH(bool, windows);

    GV_GLOBAL::SetForm(form);
    QCOMPARE(GV_GLOBAL::IsWindowsForm(), windows);
    // The painters follow: Qt primitives in the Windows forms.
    QCOMPARE(YPLCorePainter::IsWindowsForm(), windows);
    QCOMPARE(int(gfxData.m_nPortMarkWidth), portMark);
    QCOMPARE(int(gfxData.m_nPortMarkHeight), portMark);
    QCOMPARE(gfxData.m_nPortMarkStyle, 6u);

    // The declaration order matters: the view uses the model and the host widget, and locals are
    // destroyed in reverse, so the view goes first.
    ViewModel vm;
    QWidget host;
    CGVDrawView view(vm.model.get(), &host);
    QCOMPARE(view.GetGridSize(), GVPSize(grid, grid));
    QVERIFY(view.GetGridWidthX() == YPLFraction(grid, 1));
    QVERIFY(view.GetGridWidthY() == YPLFraction(grid, 1));
    QCOMPARE(view.GetSnapGridSize(), GVPSize(snapGrid, snapGrid));
    QVERIFY(view.GetSnapGridWidthX() == YPLFraction(snapStep, 1));
    QVERIFY(view.GetSnapGridWidthY() == YPLFraction(snapStep, 1));
    QCOMPARE(view.GetSnapDist(), GVPSize(catch1, catch1));
    QCOMPARE(bool(view.IsGridSnap()), gridSnap);
    QCOMPARE(bool(view.IsOPntSnap()), pointSnap);
    // The same in every form.
    QVERIFY(view.IsSnapEnabled());
    QVERIFY(view.IsBordSnap());
    QVERIFY(view.IsHlplSnap());
    QVERIFY(view.IsOFrmSnap());
    QVERIFY(view.IsSnapCentreLines());
    QVERIFY(!view.IsAngleSnapEnabled());
    QVERIFY(!view.IsOrtho());
    QVERIFY(view.IsBigOrtho());
}

void tst_GVKernelForm::optionFieldsResetWithForm()
{
    GV_GLOBAL::SetForm(GV_FORM_DESIGNER);
    // Three fields are moved away from their start values, so the second SetForm has something to
    // undo. It names the form already in force and still has to reset them; skipping an unchanged
    // form would leave 40, 0 and 3.
    gfxData.m_nPortMarkWidth = 40;
    gfxData.m_nAutoLink = 0;
    gfxData.m_nPickDistance = 3;
    GV_GLOBAL::SetForm(GV_FORM_DESIGNER);
    QCOMPARE(gfxData.m_nPortMarkWidth, 10u);
    QCOMPARE(gfxData.m_nAutoLink, 1);
    QCOMPARE(gfxData.m_nPickDistance, 10);
    QCOMPARE(gfxData.m_nTagNameDisplay, 1);
    QCOMPARE(gfxData.m_nFourthConst, 30u);
    QCOMPARE(gfxData.m_nMarkPenWidth, 2);
    QCOMPARE(gfxData.m_clrDragOutline, QColor(0, 79, 12));
    QCOMPARE(gfxData.m_nPortCreateSize, 30);
    QCOMPARE(gfxData.m_nHitIndexMargin, 10);
    QCOMPARE(gfxData.m_nHitIndexCellCap, 150);
    QVERIFY(!gfxData.IsSplashVisible());
}

QTEST_MAIN(tst_GVKernelForm)
#include "tst_gvkernelform.moc"
