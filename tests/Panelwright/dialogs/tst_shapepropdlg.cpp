#include "tests/Panelwright/app/projectfixture.h"

#include "Panelwright/dialogs/chmishapepropdlg.h"
#include "kernel/geometry/gvpcolor.h"
#include "kernel/items/gvpropids.h"

#include <QtTest/QtTest>
#include <QtWidgets/QSlider>
#include <QtWidgets/QSpinBox>

// The shape-settings command as a user gives it: the shape marked with a
// click, the command from the menu, values typed into the dialog; judged by
// the shape, the undo record and the page shown.
class tst_ShapePropDlg : public QObject, public PageWindowFixture
{
    Q_OBJECT

    // Replaces the spin box's text by typing.
    static void typeSpin(QDialog &d, const char *name, int value)
    {
        auto *spin = d.findChild<QSpinBox *>(QLatin1String(name));
        spin->setFocus();
        spin->selectAll();
        QTest::keyClicks(spin, QString::number(value));
        QTest::keyClick(spin, Qt::Key_Tab);
    }

    // From the menu bar with the mouse, or else from the page view's
    // context menu opened where the last mark was made.
    bool give(QAction *action)
    {
        if (!action || !action->isEnabled())
            return false;
        QMenu *menu = menuHolding(action);
        if (!menu)
            return fromPageMenu(action, false);
        return fromMenuBar(menu, action);
    }

public:
    tst_ShapePropDlg()
        : PageWindowFixture(true)
    {
    }

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void keepsWhatTheShapeHolds_data();
    void keepsWhatTheShapeHolds();
};

void tst_ShapePropDlg::initTestCase()
{
    QVERIFY(m_fx.dir.isValid());
    m_fx.setUp();
    showWindow(1600, 1000);
    QVERIFY(QTest::qWaitForWindowActive(&w()));
}

void tst_ShapePropDlg::cleanupTestCase()
{
    closeAll();
    m_w.reset();
}

void tst_ShapePropDlg::init()
{
    m_fx.reset();
    QVERIFY(freshPage());
}

void tst_ShapePropDlg::keepsWhatTheShapeHolds_data()
{
    QTest::addColumn<QString>("field"); // the spin box typed into, if any
    QTest::addColumn<int>("value");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QRect>("expected"); // x, y, width, height afterwards
    QTest::addColumn<bool>("step");      // an "Undo Geo" step recorded

    const QRect held(-40, -30, 100, 80);
    QTest::newRow("nothing typed: no step") << QString() << 0 << true << held << false;
    QTest::newRow("the same x typed: no step") << "spinX" << -40 << true << held << false;
    QTest::newRow("x further left") << "spinX" << -120 << true << QRect(-120, -30, 100, 80) << true;
    QTest::newRow("y to the page") << "spinY" << 20 << true << QRect(-40, 20, 100, 80) << true;
    QTest::newRow("taller") << "spinH" << 140 << true << QRect(-40, -30, 100, 140) << true;
    QTest::newRow("cancelled") << "spinW" << 300 << false << held << false;
}

// A shape left of and above the page, with an arrow longer than 99 and a
// stored transparency of -1: the dialog shows them all, and accepting
// without a change leaves the rectangle and the arrow as they were (the
// transparency's low byte, 255, is written). Only a changed rectangle is
// one "Undo Geo" step, which Undo takes back and Redo gives again.
void tst_ShapePropDlg::keepsWhatTheShapeHolds()
{
    QFETCH(QString, field);
    QFETCH(int, value);
    QFETCH(bool, ok);
    QFETCH(QRect, expected);
    QFETCH(bool, step);

    const GVPRect start(-40, -30, 60, 50);
    CGVDrawShape *s = newShape(40, start, 0xC04020);
    s->SetLineColor(GVPColor(0xC04020));
    s->SetKeyId1(QStringLiteral("Plate"));
    s->SetArrowLength(150);
    s->PutPropIntValue(P_ID_TRANSPARENTVALUE, -1);
    s->SetBoundRectDirty();
    page()->InsertObject(s, 0xFFFF);
    model()->ClearUndoBuffer();
    view()->Redraw();
    markAll({s});
    QCOMPARE(int(kernel()->GetMarkedObjCount()), 1);
    const unsigned long undoBefore = model()->GetUndoActionCount();

    QMap<QString, int> seen;
    m_fx.other = [&](QDialog &d) -> int {
        if (!qobject_cast<CHMIShapePropDlg *>(&d))
            return int(QDialog::Rejected);
        // Shown, but no events waited for: the page menu that gave the
        // command is still on the stack.
        d.show();
        for (const char *name : {"spinX", "spinY", "spinW", "spinH", "spinArrow", "spinTrans"})
            seen[QLatin1String(name)] = d.findChild<QSpinBox *>(QLatin1String(name))->value();
        seen[QStringLiteral("sliderTrans")] = d.findChild<QSlider *>(QStringLiteral("sliderTrans"))->value();
        if (!field.isEmpty())
            typeSpin(d, qPrintable(field), value);
        return press(d, ok ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel);
    };
    QVERIFY(give(w().Command(QStringLiteral("Shape Properties..."))));
    QCOMPARE(m_fx.shown, QStringList{QStringLiteral("CHMIShapePropDlg")});
    QCOMPARE(seen.value(QStringLiteral("spinX")), -40);
    QCOMPARE(seen.value(QStringLiteral("spinY")), -30);
    QCOMPARE(seen.value(QStringLiteral("spinW")), 100);
    QCOMPARE(seen.value(QStringLiteral("spinH")), 80);
    QCOMPARE(seen.value(QStringLiteral("spinArrow")), 150);
    QCOMPARE(seen.value(QStringLiteral("spinTrans")), 255);
    QCOMPARE(seen.value(QStringLiteral("sliderTrans")), 255);

    const GVPRect r = s->GetSnapRect();
    QCOMPARE(QRect(r.left, r.top, r.right - r.left, r.bottom - r.top), expected);
    QCOMPARE(s->GetArrowLength(), 150);
    int trans = 0;
    QVERIFY(s->GetPropIntValue(trans, P_ID_TRANSPARENTVALUE));
    QCOMPARE(trans, ok ? 255 : -1);
    QCOMPARE(model()->GetUndoActionCount(), undoBefore + (step ? 1 : 0));
    QCOMPARE(w().UndoAction()->isEnabled(), step);
    if (!step)
        return;
    QCOMPARE(undoTitle(), QStringLiteral("Undo Geo"));
    // The page shows the shape where it now is.
    // Away from the marks' handles.
    const QPoint inside(expected.left() + expected.width() / 2 + 15, expected.bottom() - 12);
    if (inside.x() >= 0 && inside.y() >= 0)
        QVERIFY2(similar(shown(grab(), inside.x(), inside.y()), 0xC04020, 30),
                 qPrintable(QString::number(shown(grab(), inside.x(), inside.y()), 16)));
    w().UndoAction()->trigger();
    QVERIFY(s->GetSnapRect() == start);
    QCOMPARE(s->GetArrowLength(), 150);
    w().RedoAction()->trigger();
    const GVPRect again = s->GetSnapRect();
    QCOMPARE(QRect(again.left, again.top, again.right - again.left, again.bottom - again.top), expected);
}

QTEST_MAIN(tst_ShapePropDlg)
#include "tst_shapepropdlg.moc"
