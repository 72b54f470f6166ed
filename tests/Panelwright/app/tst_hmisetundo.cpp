// Bindings given in "HMI settings..." of the designer's page window, taken
// back with Ctrl+Z and given again with Ctrl+Y on the page editor; the page
// saved afterwards read back by the runtime's page reader.
#include "projectfixture.h"

#include "Panelwright/dialogs/cgvhmisetdlg.h"
#include "Panelwright/dialogs/chmianimatesetdlg.h"
#include "kernel/items/gvpropids.h"

#include <QtTest/QtTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

namespace {

QString ValueTag(const CGVDrawShape *shape)
{
    QString text;
    shape->GetPropStringValue(text, P_ID_VALUE_CONDITION);
    return text;
}

} // namespace

class tst_HMISetUndo : public QObject, public PageWindowFixture
{
    Q_OBJECT

    CGVDrawShape *rect(const QRect &r, const QString &name) { return namedFrame(r, 0xFFFFFF, name); }

    // HMI settings on the marked shapes: the value page given the tag, OK
    // (or Cancel in the settings dialog when accept is false).
    bool bind(const QString &tag, bool accept = true)
    {
        m_fx.other = [&](QDialog &d) -> int {
            if (qobject_cast<CGVHMISetDlg *>(&d)) {
                QTest::mouseClick(d.findChild<QPushButton *>(QStringLiteral("btnValue")), Qt::LeftButton);
                return accept ? ok(d) : int(QDialog::Rejected);
            }
            if (qobject_cast<CHMIAnimateSetDlg *>(&d)) {
                auto *edit = d.findChild<QLineEdit *>(QStringLiteral("tagEdit"));
                edit->setFocus();
                edit->selectAll();
                QTest::keyClicks(edit, tag);
                return ok(d);
            }
            return int(QDialog::Rejected);
        };
        const bool given = openSettings();
        m_fx.other = {};
        return given;
    }

    // The command from the page's context menu, as the right release opens
    // it where the last shape was marked.
    bool openSettings() { return fromPageMenu(w().Command(QStringLiteral("HMI settings...")), false); }

    void key(Qt::Key k)
    {
        view()->setFocus();
        QTest::keyClick(port(), k, Qt::ControlModifier);
        QCoreApplication::processEvents();
    }

    // The value tags of the shapes as the runtime reads the saved page.
    QStringList savedTags(const QStringList &names)
    {
        const QString file = m_fx.dir.filePath(QStringLiteral("undo.pvg"));
        if (!model()->SaveDocument(file))
            return {QStringLiteral("not saved")};
        QStringList tags;
        QString error;
        if (!readShapes(file, names, [&tags](const QString &name, CGVDrawShape *found) {
                tags << (found ? ValueTag(found) : QStringLiteral("no %1").arg(name));
            }, &error))
            tags << error;
        return tags;
    }

public:
    tst_HMISetUndo()
        : PageWindowFixture(true)
    {
    }

private slots:
    void initTestCase()
    {
        QVERIFY(startWindow());
    }
    void cleanupTestCase()
    {
        endWindow();
    }
    void init() { m_fx.reset(); }

    // Two marked shapes given one tag: one step takes both back, each to
    // its own binding.
    void marksChangeInOneStep()
    {
        QVERIFY(freshPage());
        CGVDrawShape *a = rect(QRect(100, 100, 120, 60), QStringLiteral("A"));
        CGVDrawShape *b = rect(QRect(300, 100, 120, 60), QStringLiteral("B"));
        a->PutPropStringValue(P_ID_VALUE_CONDITION, QStringLiteral("Level"));
        view()->Redraw();
        markAll({a, b});
        QCOMPARE(kernel()->GetMarkedObjCount(), 2U);
        QVERIFY(bind(QStringLiteral("Pump")));
        QCOMPARE(ValueTag(a), QStringLiteral("Pump"));
        QCOMPARE(ValueTag(b), QStringLiteral("Pump"));
        QCOMPARE(model()->GetUndoActionCount(), 1UL);
        key(Qt::Key_Z);
        QCOMPARE(ValueTag(a), QStringLiteral("Level"));
        QCOMPARE(ValueTag(b), QString());
        QCOMPARE(savedTags({QStringLiteral("A"), QStringLiteral("B")}), (QStringList{QStringLiteral("Level"), QString()}));
        key(Qt::Key_Y);
        QCOMPARE(savedTags({QStringLiteral("A"), QStringLiteral("B")}), (QStringList{QStringLiteral("Pump"), QStringLiteral("Pump")}));
    }

    // Each accepted change is one step: Ctrl+Z restores the binding before
    // it, Ctrl+Y gives it again, and the page is modified exactly while it
    // differs from the saved one.
    void everyChangeIsOneStep()
    {
        QVERIFY(freshPage());
        CGVDrawShape *tank = rect(QRect(200, 200, 160, 80), QStringLiteral("Tank"));
        view()->Redraw();
        click(tank, false);
        QVERIFY(model()->SaveDocument(m_fx.dir.filePath(QStringLiteral("start.pvg"))));
        QVERIFY(!model()->IsModified());

        QVERIFY(bind(QStringLiteral("Level")));
        QCOMPARE(ValueTag(tank), QStringLiteral("Level"));
        QCOMPARE(model()->GetUndoActionCount(), 1UL);
        QCOMPARE(undoTitle(), QStringLiteral("HMI Settings"));
        QVERIFY(model()->IsModified());
        QVERIFY(bind(QStringLiteral("Temp")));
        QCOMPARE(ValueTag(tank), QStringLiteral("Temp"));
        QCOMPARE(model()->GetUndoActionCount(), 2UL);
        // Cancelled, or accepted without a change: no step.
        QVERIFY(bind(QStringLiteral("Other"), false));
        QVERIFY(bind(QStringLiteral("Temp")));
        QCOMPARE(model()->GetUndoActionCount(), 2UL);

        key(Qt::Key_Z);
        QCOMPARE(ValueTag(tank), QStringLiteral("Level"));
        QVERIFY(model()->IsModified());
        key(Qt::Key_Z);
        QCOMPARE(ValueTag(tank), QString());
        QVERIFY(!model()->IsModified());
        QCOMPARE(savedTags({QStringLiteral("Tank")}), QStringList{QString()});
        key(Qt::Key_Y);
        QCOMPARE(ValueTag(tank), QStringLiteral("Level"));
        QVERIFY(model()->IsModified());
        QCOMPARE(savedTags({QStringLiteral("Tank")}), QStringList{QStringLiteral("Level")});
        QVERIFY(m_fx.messages.isEmpty());
    }

    // The value text takes no entry at run time: its Input is greyed and
    // says why; a rectangle keeps it.
    void inputOnlyWhereTheRuntimeTakesIt_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<bool>("offered");
        QTest::newRow("value text") << 27 << false;
        QTest::newRow("rectangle") << 3 << true;
    }
    void inputOnlyWhereTheRuntimeTakesIt()
    {
        QFETCH(int, type);
        QFETCH(bool, offered);
        QVERIFY(freshPage());
        CGVDrawShape *shape = newShape(quint16(type), logical(QRect(200, 200, 160, 60)), 0xFFFFFF);
        shape->DoInit();
        page()->InsertObject(shape, 0xFFFF);
        view()->Redraw();
        click(shape, false);
        bool box = false, button = false, shown = false;
        QString tip;
        m_fx.other = [&](QDialog &d) -> int {
            if (!qobject_cast<CGVHMISetDlg *>(&d))
                return int(QDialog::Rejected);
            shown = true;
            auto *check = d.findChild<QCheckBox *>(QStringLiteral("checkInput"));
            box = check->isEnabled();
            button = d.findChild<QPushButton *>(QStringLiteral("btnInput"))->isEnabled();
            tip = check->toolTip();
            return int(QDialog::Rejected);
        };
        QVERIFY(openSettings());
        m_fx.other = {};
        QVERIFY(shown);
        QCOMPARE(box, offered);
        QCOMPARE(button, offered);
        QCOMPARE(tip.isEmpty(), offered);
        if (!offered)
            QVERIFY2(tip.contains(QStringLiteral("no input")), qPrintable(tip));
    }
};

QTEST_MAIN(tst_HMISetUndo)
#include "tst_hmisetundo.moc"
