#include "projectfixture.h"

#include "Panelwright/app/mdichild.h"
#include "Panelwright/dialogs/chmidupsetdlg.h"
#include "Panelwright/dialogs/chmirotatedupdlg.h"
#include "Panelwright/editor/tview.h"
#include "Panelwright/panels/colors/colorbutton.h"
#include "kernel/items/gvundoaction.h"
#include "kernel/items/gvvisualproxy.h"
#include "kernel/model/gvdatamodel.h"
#include "kernel/model/gvpage.h"
#include "kernel/shape/gvdrawshape.h"
#include "kernel/view/gvdrawview.h"

#include <QtTest/QtTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QMdiArea>
#include <QtWidgets/QMdiSubWindow>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMenuBar>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSpinBox>

#include <memory>

Q_DECLARE_METATYPE(QList<QRect>)
Q_DECLARE_METATYPE(QList<QRgb>)

namespace {

const QRgb kFill = 0x2040D0;
const QRgb kOther = 0x20A040;
// "Same colour at both ends": no ramp.
const QRgb kNoRamp = 0xFFFFFFFF;

QRect ToQRect(const GVPRect &r)
{
    return QRect(QPoint(r.left, r.top), QPoint(r.right, r.bottom));
}

bool Similar(QRgb a, QRgb b, int tolerance = 24)
{
    return PageWindowFixture::similar(a, b, tolerance);
}

} // namespace

// The duplication commands as a user gives them in the designer's main
// window: shapes marked with the mouse, the command from its menu, its
// dialog answered, or a press on a duplicate handle; then the copies'
// places, names and colours, how the page shows them, and the one undo step.
class tst_DupCommands : public QObject, public PageWindowFixture
{
    Q_OBJECT

    // A fresh page of 1000 x 800, shown around (450, 300).
    bool freshPage() { return PageWindowFixture::freshPage(QPointF(450, 300), QSize(1000, 800)); }

    CGVDrawShape *rect(const QRect &r, QRgb fill)
    {
        CGVDrawShape *shape = newShape(40, logical(r), fill);
        shape->SetLineColor(GVPColor(fill));
        shape->SetKeyId1(page()->GetUniqueName(shape));
        page()->InsertObject(shape, 0xFFFF);
        return shape;
    }

    // A click on the shape's middle, Shift for the further ones.
    void clickMark(CGVDrawShape *shape, bool add)
    {
        const GVPPoint c = shape->GetSnapRect().Center();
        const Qt::KeyboardModifiers m = add ? Qt::ShiftModifier : Qt::NoModifier;
        QTest::mousePress(port(), Qt::LeftButton, m, at(c.x, c.y));
        QTest::mouseRelease(port(), Qt::LeftButton, m, at(c.x, c.y));
    }

    // From the menu bar with the mouse, in the last menu that holds it.
    bool fromMenu(const QString &text)
    {
        QAction *action = w().Command(text);
        if (!action || !action->isEnabled())
            return false;
        QMenu *menu = nullptr;
        for (QMenu *m : w().Menus()) {
            if (m->actions().contains(action))
                menu = m;
        }
        if (!menu)
            return false;
        return fromMenuBar(menu, action);
    }

    // Answers the array dialog: rows, columns, column interval, row
    // spacing; the end colour unless kNoRamp, the start colour black when
    // a ramp is asked for. Records the colours it opened with.
    void answerArray(const QList<int> &values, QRgb end, bool accept, QList<QColor> *opened)
    {
        m_fx.other = [=](QDialog &dialog) {
            if (!qobject_cast<CHMIDupSetDlg *>(&dialog))
                return int(QDialog::Rejected);
            auto *start = dialog.findChild<ColorButton *>(QStringLiteral("colorStart"));
            auto *stop = dialog.findChild<ColorButton *>(QStringLiteral("colorEnd"));
            *opened = {start->color(), stop->color()};
            const char *boxes[] = {"boxRows", "boxCols", "boxColSpace", "boxRowSpace"};
            for (int i = 0; i < 4; ++i) {
                auto *box = dialog.findChild<QSpinBox *>(QLatin1String(boxes[i]));
                box->selectAll();
                QTest::keyClicks(box, QString::number(values.at(i)));
            }
            if (end != kNoRamp) {
                start->setColor(QColor(Qt::black));
                stop->setColor(QColor(end));
            }
            return press(dialog, accept ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel);
        };
    }

    // Answers the rotation dialog: copy count, total angle, centre name,
    // "Text does not rotate" ticked or not (ticked, the copies stay upright); the
    // ramp as above. Records the centre names offered.
    void answerRotate(int count, int angle, const QString &centre, bool textFixed, QRgb end, QStringList *offered)
    {
        m_fx.other = [=](QDialog &dialog) {
            if (!qobject_cast<CHMIRotateDupDlg *>(&dialog))
                return int(QDialog::Rejected);
            auto *num = dialog.findChild<QSpinBox *>(QStringLiteral("spinNum"));
            num->selectAll();
            QTest::keyClicks(num, QString::number(count));
            auto *range = dialog.findChild<QSpinBox *>(QStringLiteral("spinAngle"));
            range->selectAll();
            QTest::keyClicks(range, QString::number(angle));
            auto *names = dialog.findChild<QComboBox *>(QStringLiteral("comboShapes"));
            offered->clear();
            for (int i = 0; i < names->count(); ++i)
                *offered << names->itemText(i);
            names->setCurrentIndex(names->findText(centre));
            check(dialog, "checkBox", textFixed);
            if (end != kNoRamp) {
                dialog.findChild<ColorButton *>(QStringLiteral("colorStart"))->setColor(QColor(Qt::black));
                dialog.findChild<ColorButton *>(QStringLiteral("colorEnd"))->setColor(QColor(end));
            }
            return press(dialog, QDialogButtonBox::Ok);
        };
    }

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void commands_data();
    void commands();
    void sideCopyKeepsMarks();
    void savedPageReadByRuntime();
};

void tst_DupCommands::initTestCase()
{
    QVERIFY(m_fx.dir.isValid());
    m_fx.setUp();
    showWindow(1900, 1100);
    QVERIFY(QTest::qWaitForWindowActive(&w()));
}

void tst_DupCommands::cleanupTestCase()
{
    forgetChanges();
    m_w.reset();
}

void tst_DupCommands::init()
{
    m_fx.reset();
    QVERIFY(freshPage());
}

// The command, the shapes marked in that order (fill kFill for the first,
// kOther for the rest), a centre square at (390, 390)-(410, 410) when a
// rotation names "centre", the dialog's values, the ramp's end, and what
// must come out: the copies' rectangles and fill colours in list order
// (after the shapes), their rotation angles, the first-marked shape's fill.
void tst_DupCommands::commands_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QList<QRect>>("marked");
    QTest::addColumn<QList<int>>("values");
    QTest::addColumn<QString>("centre");
    QTest::addColumn<QRgb>("end");
    QTest::addColumn<bool>("accept");
    QTest::addColumn<QList<QRect>>("copies");
    QTest::addColumn<QList<QRgb>>("colours");
    QTest::addColumn<QList<int>>("angles");
    QTest::addColumn<QRgb>("firstFill");

    const QString array = QStringLiteral("Multiple clones...");
    const QString rotate = QStringLiteral("Multiple rotation clone...");
    const QList<QRect> one{QRect(QPoint(100, 100), QPoint(140, 120))};

    // 2 rows of 3, both gaps 10, on a 40 x 20 shape.
    QTest::newRow("array 2 x 3")
        << array << one << QList<int>{2, 3, 10, 10} << QString() << kNoRamp << true
        << QList<QRect>{QRect(QPoint(150, 100), QPoint(190, 120)), QRect(QPoint(200, 100), QPoint(240, 120)),
                        QRect(QPoint(100, 130), QPoint(140, 150)), QRect(QPoint(150, 130), QPoint(190, 150)),
                        QRect(QPoint(200, 130), QPoint(240, 150))}
        << QList<QRgb>{kFill, kFill, kFill, kFill, kFill} << QList<int>() << kFill;
    // Black to (240, 0, 0) over 2 x 2: the shape black, the copies 60, 120, 180.
    QTest::newRow("array ramp 2 x 2")
        << array << one << QList<int>{2, 2, 20, 5} << QString() << QRgb(0xF00000) << true
        << QList<QRect>{QRect(QPoint(160, 100), QPoint(200, 120)), QRect(QPoint(100, 125), QPoint(140, 145)),
                        QRect(QPoint(160, 125), QPoint(200, 145))}
        << QList<QRgb>{0x3C0000, 0x780000, 0xB40000} << QList<int>() << QRgb(0x000000);
    // Two shapes: the array steps by the marked area, copies last-marked first.
    QTest::newRow("array of two, 1 x 2")
        << array
        << QList<QRect>{QRect(QPoint(100, 100), QPoint(140, 120)), QRect(QPoint(160, 140), QPoint(200, 180))}
        << QList<int>{1, 2, 0, 0} << QString() << kNoRamp << true
        << QList<QRect>{QRect(QPoint(260, 140), QPoint(300, 180)), QRect(QPoint(200, 100), QPoint(240, 120))}
        << QList<QRgb>{kOther, kFill} << QList<int>() << kFill;
    QTest::newRow("array cancelled")
        << array << one << QList<int>{3, 3, 10, 10} << QString() << QRgb(0xF00000) << false << QList<QRect>()
        << QList<QRgb>() << QList<int>() << kFill;
    // Four over a full turn around the centre square: the shape is the
    // first, three copies at 90, 180 and 270 degrees.
    const QList<QRect> east{QRect(QPoint(480, 390), QPoint(520, 410))};
    QTest::newRow("rotate 4 over 36000")
        << rotate << east << QList<int>{4, 36000, 0} << QStringLiteral("centre") << kNoRamp << true
        << QList<QRect>{QRect(QPoint(390, 280), QPoint(410, 320)), QRect(QPoint(280, 390), QPoint(320, 410)),
                        QRect(QPoint(390, 480), QPoint(410, 520))}
        << QList<QRgb>{kFill, kFill, kFill} << QList<int>{9000, 18000, 27000} << kFill;
    // Steps of 3333.33: the copies turn by 3333 and 6667.
    QTest::newRow("rotate 3 over 10000")
        << rotate << east << QList<int>{3, 10000, 0} << QStringLiteral("centre") << kNoRamp << true << QList<QRect>()
        << QList<QRgb>{kFill, kFill} << QList<int>{3333, 6667} << kFill;
    // "Text does not rotate" ticked: the copies move round but do not turn.
    QTest::newRow("rotate upright, ramp")
        << rotate << east << QList<int>{4, 36000, 1} << QStringLiteral("centre") << QRgb(0x00F000) << true
        << QList<QRect>{QRect(QPoint(380, 290), QPoint(420, 310)), QRect(QPoint(280, 390), QPoint(320, 410)),
                        QRect(QPoint(380, 490), QPoint(420, 510))}
        << QList<QRgb>{0x003C00, 0x007800, 0x00B400} << QList<int>{0, 0, 0} << QRgb(0x000000);
    QTest::newRow("rotate without centre")
        << rotate << east << QList<int>{4, 36000, 0} << QString() << QRgb(0xF00000) << true << QList<QRect>()
        << QList<QRgb>() << QList<int>() << kFill;
    QTest::newRow("rotate 0 copies refused")
        << rotate << east << QList<int>{0, 36000, 0} << QStringLiteral("centre") << kNoRamp << true
        << QList<QRect>() << QList<QRgb>() << QList<int>() << kFill;
    // A press on a duplicate handle of a 100 x 50 shape: 20 apart.
    const QList<QRect> wide{QRect(QPoint(300, 300), QPoint(400, 350))};
    QTest::newRow("side 1, left") << QStringLiteral("side 1") << wide << QList<int>() << QString() << kNoRamp
                                  << true << QList<QRect>{QRect(QPoint(180, 300), QPoint(280, 350))}
                                  << QList<QRgb>{kFill} << QList<int>() << kFill;
    QTest::newRow("side 2, above") << QStringLiteral("side 2") << wide << QList<int>() << QString() << kNoRamp
                                   << true << QList<QRect>{QRect(QPoint(300, 230), QPoint(400, 280))}
                                   << QList<QRgb>{kFill} << QList<int>() << kFill;
    QTest::newRow("side 3, right") << QStringLiteral("side 3") << wide << QList<int>() << QString() << kNoRamp
                                   << true << QList<QRect>{QRect(QPoint(420, 300), QPoint(520, 350))}
                                   << QList<QRgb>{kFill} << QList<int>() << kFill;
    QTest::newRow("side 4, below") << QStringLiteral("side 4") << wide << QList<int>() << QString() << kNoRamp
                                   << true << QList<QRect>{QRect(QPoint(300, 370), QPoint(400, 420))}
                                   << QList<QRgb>{kFill} << QList<int>() << kFill;
}

void tst_DupCommands::commands()
{
    QFETCH(QString, command);
    QFETCH(QList<QRect>, marked);
    QFETCH(QList<int>, values);
    QFETCH(QString, centre);
    QFETCH(QRgb, end);
    QFETCH(bool, accept);
    QFETCH(QList<QRect>, copies);
    QFETCH(QList<QRgb>, colours);
    QFETCH(QList<int>, angles);
    QFETCH(QRgb, firstFill);

    QList<CGVDrawShape *> shapes;
    for (int i = 0; i < marked.size(); ++i)
        shapes << rect(marked.at(i), i ? kOther : kFill);
    CGVDrawShape *hub = nullptr;
    if (command.startsWith(QLatin1String("Multiple rotation"))) {
        hub = rect(QRect(QPoint(390, 390), QPoint(410, 410)), 0x808080);
        hub->SetKeyId1(QStringLiteral("centre"));
    }
    model()->ClearUndoBuffer();
    grab();
    for (int i = 0; i < shapes.size(); ++i)
        clickMark(shapes.at(i), i > 0);
    QCOMPARE(int(kernel()->GetMarkedObjCount()), shapes.size());
    const unsigned long before = page()->count();
    const QByteArray recordBefore = pageBytes();

    QList<QColor> opened;
    QStringList offered;
    if (command == QLatin1String("Multiple clones...")) {
        answerArray(values, end, accept, &opened);
        QVERIFY(fromMenu(command));
        QCOMPARE(m_fx.shown, QStringList{QStringLiteral("CHMIDupSetDlg")});
        // Both ends start at the fill of the shape marked first.
        QCOMPARE(opened, (QList<QColor>{QColor(kFill), QColor(kFill)}));
    } else if (command.startsWith(QLatin1String("Multiple rotation"))) {
        answerRotate(values.at(0), values.at(1), centre, values.at(2), end, &offered);
        QVERIFY(fromMenu(command));
        QCOMPARE(m_fx.shown, QStringList{QStringLiteral("CHMIRotateDupDlg")});
        QVERIFY2(offered.contains(QStringLiteral("centre")) && offered.contains(shapes.first()->GetKeyId1()),
                 qPrintable(offered.join(QLatin1Char(','))));
        // No clones: OK is refused with a message, the dialog left unaccepted.
        QCOMPARE(m_fx.messages, values.at(0) < 1 ? QStringList{QStringLiteral("The number of clones must be at least 1!")}
                                                 : QStringList());
    } else {
        const int side = command.rightRef(1).toInt();
        grab();
        const GVPPoint handle = kernel()->GetRotateHandleRect(side).Center();
        QTest::mousePress(port(), Qt::LeftButton, Qt::NoModifier, at(handle.x, handle.y));
        QTest::mouseRelease(port(), Qt::LeftButton, Qt::NoModifier, at(handle.x, handle.y));
        QVERIFY(m_fx.shown.isEmpty());
    }

    const unsigned long made = page()->count() - before;
    QCOMPARE(int(made), colours.size());
    QCOMPARE(shapes.first()->GetBkColor(), GVPColor(firstFill));
    // The shapes stay where they were, marked; the copies are not.
    for (int i = 0; i < shapes.size(); ++i) {
        QCOMPARE(ToQRect(shapes.at(i)->GetSnapRect()), marked.at(i));
        QVERIFY(kernel()->IsObjMarked(shapes.at(i)));
    }
    QCOMPARE(int(kernel()->GetMarkedObjCount()), shapes.size());
    QList<CGVDrawShape *> added;
    for (unsigned long i = before; i < page()->count(); ++i)
        added << page()->GetObj(i);
    for (int i = 0; i < added.size(); ++i) {
        if (!copies.isEmpty())
            QCOMPARE(ToQRect(added.at(i)->GetSnapRect()), copies.at(i));
        QCOMPARE(QString::number(quint32(added.at(i)->GetBkColor()), 16),
                 QString::number(quint32(colours.at(i)), 16));
        if (!angles.isEmpty())
            QCOMPARE(int(added.at(i)->GetRotateAngle()), angles.at(i));
        QVERIFY(!kernel()->IsObjMarked(added.at(i)));
    }
    // Every shape of the page has a name of its own.
    QSet<QString> names;
    for (unsigned long i = 0; i < page()->count(); ++i) {
        const QString name = page()->GetObj(i)->GetKeyId1();
        QVERIFY(!name.isEmpty());
        names.insert(name);
    }
    QCOMPARE(int(names.size()), int(page()->count()));

    if (made == 0) {
        // Cancelled, without a centre or with no copies to make: nothing
        // is recorded (an empty step is not kept).
        QCOMPARE(model()->GetUndoActionCount(), 0UL);
        QVERIFY(!w().UndoAction()->isEnabled());
        QCOMPARE(pageBytes(), recordBefore);
        return;
    }

    // The page shows the copies at their places in their colours (without
    // the marks' handles over them).
    kernel()->UnmarkAllObj(nullptr);
    const QImage shot = grab();
    for (int i = 0; i < added.size(); ++i) {
        const GVPPoint c = added.at(i)->GetSnapRect().Center();
        QVERIFY2(Similar(shown(shot, c.x, c.y), colours.at(i)),
                 qPrintable(QStringLiteral("copy %1 at %2 %3: %4").arg(i).arg(c.x).arg(c.y)
                                .arg(shown(shot, c.x, c.y), 0, 16)));
    }
    const GVPPoint first = shapes.first()->GetSnapRect().Center();
    QVERIFY(Similar(shown(shot, first.x, first.y), firstFill));

    // One step; Undo gives the page back as it was, Redo the copies again.
    QCOMPARE(model()->GetUndoActionCount(), 1UL);
    QCOMPARE(undoTitle(), QStringLiteral("Undo Dup"));
    const QByteArray recordAfter = pageBytes();
    QVERIFY(recordAfter != recordBefore);
    QVERIFY(w().UndoAction()->isEnabled());
    w().UndoAction()->trigger();
    QCOMPARE(page()->count(), before);
    QCOMPARE(pageBytes(), recordBefore);
    const QImage undone = grab();
    QVERIFY(w().RedoAction()->isEnabled());
    w().RedoAction()->trigger();
    QCOMPARE(page()->count(), before + made);
    QCOMPARE(pageBytes(), recordAfter);
    // Undone, the first copy's place shows the page, not the copy.
    if (!copies.isEmpty()) {
        const QPoint c = copies.first().center();
        QVERIFY(!Similar(shown(undone, c.x(), c.y()), colours.first()));
    }
}

// The copy from a handle leaves the marking as it was: a second press on
// the same handle puts a second copy further out.
void tst_DupCommands::sideCopyKeepsMarks()
{
    CGVDrawShape *shape = rect(QRect(QPoint(300, 300), QPoint(400, 350)), kFill);
    grab();
    clickMark(shape, false);
    QCOMPARE(int(kernel()->GetMarkedObjCount()), 1);
    for (int n = 1; n <= 2; ++n) {
        grab();
        const GVPPoint handle = kernel()->GetRotateHandleRect(3).Center();
        QTest::mousePress(port(), Qt::LeftButton, Qt::NoModifier, at(handle.x, handle.y));
        QTest::mouseRelease(port(), Qt::LeftButton, Qt::NoModifier, at(handle.x, handle.y));
        QCOMPARE(page()->count(), 1UL + n);
        QCOMPARE(kernel()->GetMarkedObjCount(), 1u);
        QCOMPARE(kernel()->GetMarkedObjByIndex(0), shape);
        QCOMPARE(model()->GetUndoActionCount(), ulong(n));
    }
    // Both copies at 120 to the right of the shape (the marks stayed put).
    QCOMPARE(ToQRect(page()->GetObj(1)->GetSnapRect()), QRect(QPoint(420, 300), QPoint(520, 350)));
    QCOMPARE(ToQRect(page()->GetObj(2)->GetSnapRect()), QRect(QPoint(420, 300), QPoint(520, 350)));
    QVERIFY(page()->GetObj(1)->GetKeyId1() != page()->GetObj(2)->GetKeyId1());
    // Two marked: no duplicate handles, a press where one was marks, copies nothing.
    CGVDrawShape *other = rect(QRect(QPoint(600, 500), QPoint(640, 540)), kOther);
    grab();
    const GVPPoint handle = kernel()->GetRotateHandleRect(3).Center();
    clickMark(other, true);
    QCOMPARE(kernel()->GetMarkedObjCount(), 2u);
    grab();
    const unsigned long count = page()->count();
    QTest::mousePress(port(), Qt::LeftButton, Qt::NoModifier, at(handle.x, handle.y));
    QTest::mouseRelease(port(), Qt::LeftButton, Qt::NoModifier, at(handle.x, handle.y));
    QCOMPARE(page()->count(), count);
    QCOMPARE(model()->GetUndoActionCount(), 2UL);
}

// A project page with copies from every command, saved with Ctrl+S: the
// runtime's page reader finds the copies with their places and colours,
// and writes the page back byte for byte.
void tst_DupCommands::savedPageReadByRuntime()
{
    model()->SetChanged(0);
    const QString dcp = m_fx.newProject(w(), QStringLiteral("Dup"));
    QVERIFY(w().IsProjectOpen());
    const QString pagePath = QFileInfo(dcp).absolutePath() + QStringLiteral("/pagefiles/Main.pvg");
    QVERIFY(w().OpenPageFile(pagePath));
    w().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w()));
    w().MdiArea()->setActiveSubWindow(w().MdiArea()->subWindowList().last());
    QVERIFY(w().activeMdiChild());
    QCOMPARE(view()->PageFilePath(), pagePath);
    view()->SetScale(1);
    view()->centerOn(QPointF(400, 240));
    const unsigned long base = page()->count();

    CGVDrawShape *shape = rect(QRect(QPoint(60, 60), QPoint(100, 90)), kFill);
    CGVDrawShape *hub = rect(QRect(QPoint(390, 290), QPoint(410, 310)), 0x808080);
    hub->SetKeyId1(QStringLiteral("hub"));
    grab();
    clickMark(shape, false);
    QList<QColor> opened;
    answerArray({1, 3, 10, 0}, 0x0000F0, true, &opened);
    QVERIFY(fromMenu(QStringLiteral("Multiple clones...")));
    kernel()->UnmarkAllObj(nullptr);
    CGVDrawShape *spoke = rect(QRect(QPoint(480, 290), QPoint(520, 310)), kOther);
    grab();
    clickMark(spoke, false);
    QStringList offered;
    answerRotate(2, 36000, QStringLiteral("hub"), false, kNoRamp, &offered);
    QVERIFY(fromMenu(QStringLiteral("Multiple rotation clone...")));
    grab();
    const GVPPoint handle = kernel()->GetRotateHandleRect(4).Center();
    QTest::mousePress(port(), Qt::LeftButton, Qt::NoModifier, at(handle.x, handle.y));
    QTest::mouseRelease(port(), Qt::LeftButton, Qt::NoModifier, at(handle.x, handle.y));
    QCOMPARE(page()->count(), base + 3 + 2 + 1 + 1);
    kernel()->UnmarkAllObj(nullptr);
    QTest::keyClick(&w(), Qt::Key_S, Qt::ControlModifier);
    QVERIFY(!model()->IsModified());
    QVERIFY(m_fx.messages.isEmpty());

    struct Seen
    {
        QRect rect;
        quint32 fill;
        int angle;
    };
    QList<Seen> designed;
    for (unsigned long i = base; i < page()->count(); ++i) {
        CGVDrawShape *s = page()->GetObj(i);
        designed.append({ToQRect(s->GetSnapRect()), quint32(s->GetBkColor()), int(s->GetRotateAngle())});
    }
    // The array's copies in the blue ramp, the turned copy, the side copy.
    QCOMPARE(designed.at(2).rect, QRect(QPoint(110, 60), QPoint(150, 90)));
    QCOMPARE(designed.at(2).fill, 0x000050u);
    QCOMPARE(designed.at(3).rect, QRect(QPoint(160, 60), QPoint(200, 90)));
    QCOMPARE(designed.at(3).fill, 0x0000A0u);
    QCOMPARE(designed.at(5).angle, 18000);
    QCOMPARE(designed.at(5).rect.center(), QPoint(300, 300));
    QCOMPARE(designed.at(6).rect, QRect(QPoint(480, 330), QPoint(520, 350)));

    GV_GLOBAL::SetForm(GV_FORM_LINUX_RUNTIME);
    {
        CGVDataModel back;
        QVERIFY2(back.OpenDocument(pagePath), qPrintable(back.LoadError()));
        CGVPage *read = back.GetPage(0);
        QCOMPARE(read->count(), page()->count());
        for (int i = 0; i < designed.size(); ++i) {
            CGVDrawShape *s = read->GetObj(base + i);
            QCOMPARE(ToQRect(s->GetSnapRect()), designed.at(i).rect);
            QCOMPARE(quint32(s->GetBkColor()), designed.at(i).fill);
            QCOMPARE(int(s->GetRotateAngle()), designed.at(i).angle);
            QCOMPARE(s->GetKeyId1(), page()->GetObj(base + i)->GetKeyId1());
        }
        QFile file(pagePath);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray saved = file.readAll();
        const QString again = m_fx.dir.filePath(QStringLiteral("again.pvg"));
        QVERIFY(back.SaveDocument(again));
        QFile second(again);
        QVERIFY(second.open(QIODevice::ReadOnly));
        QCOMPARE(second.readAll(), saved);
    }
    GV_GLOBAL::SetForm(GV_FORM_DESIGNER);
}

QTEST_MAIN(tst_DupCommands)
#include "tst_dupcommands.moc"
