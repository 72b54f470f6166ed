#include "tests/Panelwright/app/pagewindow.h"

#include "Panelwright/kernel/designersettings.h"
#include "Panelwright/dialogs/chmiportsetdialog.h"
#include "kernel/items/gvglobal.h"
#include "kernel/shapes/gvlinkshape.h"
#include "kernel/shapes/gvportshape.h"

#include <QtTest/QtTest>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QStyle>
#include <QtWidgets/QStyleOptionButton>

// The new-port dialog as a user drives it, alone and through the designer's
// "New Port..." command on a marked shape: the counts typed, "Aver Space"
// clicked, OK or Cancel; judged by the dialog's boxes the next time, the
// settings file, the ports the shape gets and a connector drawn onto one.
namespace {

QSpinBox *Spin(QDialog &d, const char *name)
{
    return d.findChild<QSpinBox *>(QLatin1String(name));
}

void TypeInto(QDialog &d, const char *name, int value)
{
    QSpinBox *spin = Spin(d, name);
    spin->setFocus();
    spin->selectAll();
    QTest::keyClick(spin, Qt::Key_Delete);
    QTest::keyClicks(spin, QString::number(value));
    QTest::keyClick(spin, Qt::Key_Tab);
}

// On the box itself: the free width of a check box takes no click.
void ClickBox(QDialog &d, const char *name)
{
    auto *box = d.findChild<QCheckBox *>(QLatin1String(name));
    QStyleOptionButton option;
    option.initFrom(box);
    const QRect r = box->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, box);
    QTest::mouseClick(box, Qt::LeftButton, {}, r.center());
}

int Press(QDialog &d, QDialogButtonBox::StandardButton which)
{
    QTest::mouseClick(d.findChild<QDialogButtonBox *>()->button(which), Qt::LeftButton);
    return d.result();
}

bool Shown(QDialog &d)
{
    d.show();
    return QTest::qWaitForWindowExposed(&d);
}

// The four count boxes: left, top, right, bottom.
QList<int> Counts(QDialog &d)
{
    return {Spin(d, "spinLeft")->value(), Spin(d, "spinTop")->value(), Spin(d, "spinRight")->value(),
            Spin(d, "spinBottom")->value()};
}

// What a fresh dialog shows beside the counts.
QString Defaults(QDialog &d)
{
    const auto on = [&d](const char *name) {
        return d.findChild<QCheckBox *>(QLatin1String(name))->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
    };
    return QStringList{on("checkBox"),
                       on("checkAuto"),
                       on("checkLeft"),
                       on("checkRight"),
                       on("checkTop"),
                       on("checkBottom"),
                       QString::number(Spin(d, "spinStart")->value()),
                       QString::number(Spin(d, "spinHight")->value()),
                       QString::number(d.findChild<QComboBox *>(QStringLiteral("comboIn"))->currentIndex()),
                       QString::number(d.findChild<QComboBox *>(QStringLiteral("comboOut"))->currentIndex()),
                       Spin(d, "spinHight")->isEnabled() ? QStringLiteral("gap on") : QStringLiteral("gap off")}
        .join(QLatin1Char(' '));
}

const char kDefaults[] = "1 1 0 1 0 1 10 30 2 2 gap off";

QList<CGVPortShape *> Ports(CGVDrawShape *shape)
{
    QList<CGVPortShape *> out;
    if (CGVPortShapeList *list = shape->GetGluePointList()) {
        for (quint16 i = 0; i < list->GetCount(); ++i)
            out << list->GetObject(i);
    }
    return out;
}

} // namespace

Q_DECLARE_METATYPE(QList<bool>)

class tst_PortSetDialog : public QObject
{
    Q_OBJECT

    ProjectFixture m_fx;

    QString storeText()
    {
        QFile file(DesignerSettings::UserStorePath());
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

private slots:
    void initTestCase();
    void init();
    void averSpace_data();
    void averSpace();
    void portsOnTheShape();
};

void tst_PortSetDialog::initTestCase()
{
    QVERIFY(m_fx.dir.isValid());
    m_fx.setUp();
}

void tst_PortSetDialog::init()
{
    m_fx.reset();
    QFile::remove(DesignerSettings::UserStorePath());
}

void tst_PortSetDialog::averSpace_data()
{
    QTest::addColumn<int>("clicks");
    QTest::addColumn<bool>("gapOn");
    QTest::newRow("opened: gap box off") << 0 << false;
    QTest::newRow("unticked: gap box on") << 1 << true;
    QTest::newRow("ticked again: off") << 2 << false;
    QTest::newRow("unticked once more: on") << 3 << true;
}

// Each click on "Aver Space" switches the gap box; OK keeps the state for
// the command, while the next dialog starts ticked again.
void tst_PortSetDialog::averSpace()
{
    QFETCH(int, clicks);
    QFETCH(bool, gapOn);
    {
        CHMIPortSetDialog dlg;
        dlg.UpdateData();
        QVERIFY(Shown(dlg));
        for (int i = 0; i < clicks; ++i)
            ClickBox(dlg, "checkAuto");
        QCOMPARE(Spin(dlg, "spinHight")->isEnabled(), gapOn);
        QCOMPARE(dlg.m_bAutoSpace, !gapOn);
        if (gapOn)
            TypeInto(dlg, "spinHight", 44);
        QCOMPARE(Press(dlg, QDialogButtonBox::Ok), int(QDialog::Accepted));
        dlg.Save();
        QCOMPARE(dlg.m_bAutoSpace, !gapOn);
        QCOMPARE(dlg.m_nSpace, gapOn ? 44 : 30);
    }
    CHMIPortSetDialog again;
    again.UpdateData();
    QCOMPARE(Defaults(again), QLatin1String(kDefaults));
}

// "New Port..." on a marked 200 x 100 rectangle: the first dialog shows 0
// everywhere; left 2 and bottom 3 give two kind-2 ports on the left side
// and three kind-1 ports on the bottom, evenly spread, and are stored as
// points; the next dialog shows 2 and 3 with the rest at its defaults;
// Cancel stores nothing and adds nothing. A connector drawn with the mouse
// from a bottom port of one shape to a left port of another attaches to
// both.
void tst_PortSetDialog::portsOnTheShape()
{
    PageWindow pw(m_fx);
    CGVDrawShape *a = pw.add(40, GVPRect(200, 100, 400, 200));
    CGVDrawShape *b = pw.add(40, GVPRect(600, 300, 800, 400));
    QAction *command = ProjectFixture::action(pw.w, QStringLiteral("New Port..."));
    QVERIFY(command);

    QList<int> opened;
    QString openedDefaults;
    const auto answer = [&](QList<int> typed, QDialogButtonBox::StandardButton button) {
        m_fx.other = [&, typed, button](QDialog &d) {
            if (!qobject_cast<CHMIPortSetDialog *>(&d) || !Shown(d))
                return int(QDialog::Rejected);
            opened = Counts(d);
            openedDefaults = Defaults(d);
            const char *boxes[] = {"spinLeft", "spinTop", "spinRight", "spinBottom"};
            for (int i = 0; i < 4; ++i) {
                if (typed.at(i) >= 0)
                    TypeInto(d, boxes[i], typed.at(i));
            }
            return Press(d, button);
        };
    };

    pw.kernel->UnmarkAllObj(nullptr);
    pw.mark(a);
    answer({2, -1, -1, 3}, QDialogButtonBox::Ok);
    command->trigger();
    QCOMPARE(m_fx.shown, QStringList{QStringLiteral("CHMIPortSetDialog")});
    QCOMPARE(opened, (QList<int>{0, 0, 0, 0}));
    QCOMPARE(openedDefaults, QLatin1String(kDefaults));
    // The designer's settings file in the user's config folder.
    QVERIFY(DesignerSettings::UserStorePath().startsWith(m_fx.dir.filePath(QStringLiteral("config/OrvaneDraw/"))));
    const QString stored = storeText();
    QVERIFY2(stored.contains(QLatin1String("porttopleft=@Point(2 0)"))
                 && stored.contains(QLatin1String("portbottomright=@Point(0 3)")),
             qPrintable(stored));

    const QList<CGVPortShape *> ports = Ports(a);
    QList<GVPPoint> left, bottom;
    for (CGVPortShape *port : ports) {
        const GVPPoint p = port->GetAbsolutePos(a);
        if (p.x <= 202) {
            QCOMPARE(port->GetPortKind(), 2);
            QCOMPARE(port->GetPortStyle(), 2);
            left << p;
        } else if (p.y >= 198) {
            QCOMPARE(port->GetPortKind(), 1);
            QCOMPARE(port->GetPortStyle(), 2);
            bottom << p;
        } else {
            QFAIL(qPrintable(QStringLiteral("a port at %1, %2").arg(p.x).arg(p.y)));
        }
    }
    QCOMPARE(left.size(), 2);
    QCOMPARE(bottom.size(), 3);
    std::sort(left.begin(), left.end(), [](const GVPPoint &p, const GVPPoint &q) { return p.y < q.y; });
    std::sort(bottom.begin(), bottom.end(), [](const GVPPoint &p, const GVPPoint &q) { return p.x < q.x; });
    // Evenly spread: as far from one end as from the other, equal steps.
    QVERIFY2(qAbs((left[0].y - 100) - (200 - left[1].y)) <= 2,
             qPrintable(QStringLiteral("left at %1 and %2").arg(left[0].y).arg(left[1].y)));
    QVERIFY(left[1].y - left[0].y >= 20);
    QVERIFY2(qAbs((bottom[1].x - bottom[0].x) - (bottom[2].x - bottom[1].x)) <= 1
                 && qAbs((bottom[0].x - 200) - (400 - bottom[2].x)) <= 2,
             qPrintable(QStringLiteral("bottom at %1 %2 %3").arg(bottom[0].x).arg(bottom[1].x).arg(bottom[2].x)));
    QVERIFY(bottom[1].x - bottom[0].x >= 20);

    // The next time: the counts come back; Cancel stores and adds nothing.
    pw.kernel->UnmarkAllObj(nullptr);
    pw.mark(b);
    m_fx.shown.clear();
    const QByteArray beforeCancel = pw.bytes();
    answer({5, 1, -1, -1}, QDialogButtonBox::Cancel);
    command->trigger();
    QCOMPARE(m_fx.shown, QStringList{QStringLiteral("CHMIPortSetDialog")});
    QCOMPARE(opened, (QList<int>{2, 0, 0, 3}));
    QCOMPARE(openedDefaults, QLatin1String(kDefaults));
    QCOMPARE(storeText(), stored);
    QCOMPARE(pw.bytes(), beforeCancel);

    // Again on the second shape, of the same size: the counts as shown and
    // a start offset of 999, which moves no port.
    answer({-1, -1, -1, -1}, QDialogButtonBox::Ok);
    m_fx.other = [&, inner = m_fx.other](QDialog &d) {
        if (qobject_cast<CHMIPortSetDialog *>(&d)) {
            if (!Shown(d))
                return int(QDialog::Rejected);
            TypeInto(d, "spinStart", 9990);
            if (Spin(d, "spinStart")->value() != 999)
                return int(QDialog::Rejected);
        }
        return inner(d);
    };
    command->trigger();
    QCOMPARE(Ports(b).size(), 5);
    QList<QPoint> offsetsA, offsetsB;
    for (CGVPortShape *port : ports) {
        const GVPPoint p = port->GetAbsolutePos(a);
        offsetsA << QPoint(p.x - 200, p.y - 100);
    }
    for (CGVPortShape *port : Ports(b)) {
        const GVPPoint p = port->GetAbsolutePos(b);
        offsetsB << QPoint(p.x - 600, p.y - 300);
    }
    QCOMPARE(offsetsB, offsetsA);
    CGVPortShape *to = nullptr;
    for (CGVPortShape *port : Ports(b)) {
        const GVPPoint p = port->GetAbsolutePos(b);
        if (p.x <= 602 && (!to || p.y < to->GetAbsolutePos(b).y))
            to = port;
    }
    QVERIFY(to);
    CGVPortShape *from = nullptr;
    for (CGVPortShape *port : ports) {
        if (port->GetAbsolutePos(a) == bottom[1])
            from = port;
    }
    QVERIFY(from);

    pw.kernel->UnmarkAllObj(nullptr);
    pw.view->setShapeCreateType(20);
    pw.view->Redraw();
    QCoreApplication::processEvents();
    const GVPPoint fromAt = from->GetAbsolutePos(a);
    const GVPPoint toAt = to->GetAbsolutePos(b);
    pw.drag(QPoint(fromAt.x, fromAt.y + 1), QPoint(toAt.x - 1, toAt.y));
    QTRY_COMPARE(pw.page->count(), 3ul);
    auto *link = dynamic_cast<CGVLinkShape *>(pw.page->GetObj(2));
    QVERIFY(link);
    QCOMPARE(link->GetConnectedNode(1), a);
    QCOMPARE(link->GetConnectedNode(0), b);
    CGVPortShape got;
    QVERIFY(link->FromPort(got));
    QCOMPARE(got.GetAbsolutePos(a), fromAt);
    QVERIFY(link->ToPort(got));
    QCOMPARE(got.GetAbsolutePos(b), toAt);
    QCOMPARE(from->GetLinkCount(a), 1);
    QVERIFY(m_fx.messages.isEmpty());
}

QTEST_MAIN(tst_PortSetDialog)
#include "tst_portsetdialog.moc"
