#include "projectfixture.h"

#include "Panelwright/app/mdichild.h"
#include "Panelwright/editor/tview.h"
#include "kernel/items/gvundoobj.h"
#include "kernel/items/gvvisualproxy.h"
#include "kernel/model/gvdatamodel.h"
#include "kernel/model/gvpage.h"
#include "kernel/shapes/gvlinkshape.h"
#include "kernel/view/gvdrawview.h"
#include "Vantor/core/workspaceobj.h"
#include "tests/peerrequired.h"

#include <QtTest/QtTest>
#include <QtWidgets/QMdiArea>
#include <QtWidgets/QMdiSubWindow>
#include <QtWidgets/QMenu>

namespace {

// Fill colours of the six shapes.
const QRgb kColours[] = {0xD02020, 0x20A040, 0x2040D0, 0xC0A000, 0x10A0A0, 0xA020A0};

QRect ToQRect(const GVPRect &r)
{
    return QRect(QPoint(r.left, r.top), QPoint(r.right, r.bottom));
}

bool Similar(QRgb a, QRgb b, int tolerance = 40)
{
    return qAbs(qRed(a) - qRed(b)) <= tolerance && qAbs(qGreen(a) - qGreen(b)) <= tolerance
           && qAbs(qBlue(a) - qBlue(b)) <= tolerance;
}

// Five 100 x 50 shapes and one 150 x 80 on an 800 x 600 page, laid out as a
// table and shifted to begin at (40, 40).
QList<QRect> TablePlaces()
{
    const QList<QPoint> corners{{25, 0}, {160, 0}, {270, 0}, {380, 0}, {490, 0}, {0, 60}};
    QList<QRect> out;
    for (int i = 0; i < corners.size(); ++i)
        out << QRect(corners.at(i) + QPoint(40, 40), i < 5 ? QSize(101, 51) : QSize(151, 81));
    return out;
}

} // namespace

// The page editor's automatic layouts as a user gives them from the Format
// menu: where every shape of the page ends up, the one undo step, the page
// record after Undo and Redo, the page as shown, and the saved page played
// by the runtime program.
class tst_LayoutCommands : public QObject, public PageWindowFixture
{
    Q_OBJECT

    CGVDrawShape *rect(const QRect &r, QRgb fill)
    {
        CGVDrawShape *shape = newShape(40, logical(r), fill);
        shape->SetLineColor(GVPColor(fill));
        page()->InsertObject(shape, 0xFFFF);
        return shape;
    }

    CGVLinkShape *connector(CGVDrawShape *from, CGVDrawShape *to)
    {
        auto *link = static_cast<CGVLinkShape *>(PVDraw()->MakeNewObject(100, 20, page(), model()));
        link->SetModel(model());
        page()->InsertObject(link, 0xFFFF);
        link->ConnectToNode(1, from);
        link->ConnectToNode(0, to);
        link->SetRectsDirty();
        return link;
    }

    // The six shapes scattered over the page, the tall one in the middle of
    // the page order's end, with a connector from the first to the last.
    QList<CGVDrawShape *> six()
    {
        const QList<QRect> places{QRect(500, 400, 101, 51), QRect(90, 300, 101, 51),  QRect(620, 120, 101, 51),
                                  QRect(300, 470, 101, 51), QRect(120, 160, 101, 51), QRect(420, 220, 151, 81)};
        QList<CGVDrawShape *> shapes;
        for (int i = 0; i < places.size(); ++i)
            shapes << rect(places.at(i), kColours[i]);
        connector(shapes.first(), shapes.last());
        return shapes;
    }

    // Six shapes joined A->B, A->C, B->D, C->D, D->E, with F on its own,
    // scattered against the order the layers give them.
    QList<CGVDrawShape *> graph(QList<QPair<int, int>> *links = nullptr)
    {
        const QList<QRect> places{QRect(520, 430, 101, 51), QRect(90, 300, 101, 51), QRect(620, 120, 101, 51),
                                  QRect(300, 470, 101, 51), QRect(120, 40, 101, 51), QRect(420, 220, 151, 81)};
        QList<CGVDrawShape *> shapes;
        for (int i = 0; i < places.size(); ++i)
            shapes << rect(places.at(i), kColours[i]);
        const QList<QPair<int, int>> joins{{0, 1}, {0, 2}, {1, 3}, {2, 3}, {3, 4}};
        for (const auto &j : joins)
            connector(shapes.at(j.first), shapes.at(j.second));
        if (links)
            *links = joins;
        return shapes;
    }

    QList<QRect> rects(const QList<CGVDrawShape *> &shapes)
    {
        QList<QRect> out;
        for (CGVDrawShape *shape : shapes)
            out << ToQRect(shape->GetSnapRect());
        return out;
    }

    // The share of pixels inside the rectangle (shrunk by 4) that show the
    // colour.
    double share(const QImage &image, const QRect &r, QRgb colour)
    {
        const QRect inner(at(r.left() + 4, r.top() + 4), at(r.right() - 4, r.bottom() - 4));
        int hit = 0, all = 0;
        for (int y = inner.top(); y <= inner.bottom(); ++y) {
            for (int x = inner.left(); x <= inner.right(); ++x) {
                ++all;
                if (Similar(image.pixel(x, y), colour))
                    ++hit;
            }
        }
        return all ? double(hit) / all : 0.0;
    }

    bool fromFormatMenu(const QString &text)
    {
        QAction *action = w().Command(text);
        if (!action || !action->isEnabled())
            return false;
        QMenu *menu = menuHolding(action);
        return menu && fromMenuBar(menu, action);
    }

public:
    tst_LayoutCommands()
        : PageWindowFixture(true)
    {
    }

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void tableLayoutFromMenu();
    void tableLayoutOfEmptyPage();
    void graphLayoutFromMenu();
    void savedLayoutPlaysInRuntime_data();
    void savedLayoutPlaysInRuntime();
};

void tst_LayoutCommands::initTestCase()
{
    QVERIFY(m_fx.dir.isValid());
    m_fx.setUp();
    showWindow(1600, 1000);
    QVERIFY(QTest::qWaitForWindowActive(&w()));
}

void tst_LayoutCommands::cleanupTestCase()
{
    closeAll();
    m_w.reset();
}

void tst_LayoutCommands::init()
{
    m_fx.reset();
    QVERIFY(freshPage(QPointF(400, 300), QSize(800, 600)));
}

void tst_LayoutCommands::tableLayoutFromMenu()
{
    const QList<CGVDrawShape *> shapes = six();
    auto *link = static_cast<CGVLinkShape *>(page()->GetObj(page()->count() - 1));
    // Marks do not matter: every shape of the page is laid out, and nothing
    // stays marked.
    mark(shapes.at(2));
    view()->Redraw();
    const QList<QRect> before = rects(shapes);
    const QByteArray recordBefore = pageBytes();

    QVERIFY(fromFormatMenu(QStringLiteral("Table Layout")));
    const QList<QRect> places = TablePlaces();
    QCOMPARE(rects(shapes), places);
    QCOMPARE(kernel()->GetMarkedObjCount(), 0U);
    QCOMPARE(model()->GetUndoActionCount(), 1UL);
    QCOMPARE(undoTitle(), QStringLiteral("Undo Layout"));
    QVERIFY(m_fx.messages.isEmpty());
    // The connector is not a cell: it follows its two ends.
    const GVPRect lr = link->GetCurrentBoundRect();
    QVERIFY2(QRect(QPoint(lr.left, lr.top), QPoint(lr.right, lr.bottom)).intersects(places.first())
                 && QRect(QPoint(lr.left, lr.top), QPoint(lr.right, lr.bottom)).intersects(places.last()),
             qPrintable(QStringLiteral("%1 %2 %3 %4").arg(lr.left).arg(lr.top).arg(lr.right).arg(lr.bottom)));

    // Each shape shows in its colour at its new place, and no more at its old.
    const QImage shot = grab();
    if (qEnvironmentVariableIsSet("GV_KEEP_SHOT"))
        shot.save(QString::fromLocal8Bit(qgetenv("GV_KEEP_SHOT")) + QStringLiteral("-layout.png"));
    for (int i = 0; i < shapes.size(); ++i) {
        QVERIFY2(share(shot, places.at(i), kColours[i]) > 0.9, qPrintable(QString::number(i)));
        QVERIFY2(share(shot, before.at(i), kColours[i]) < 0.05, qPrintable(QString::number(i)));
    }

    const QByteArray recordAfter = pageBytes();
    QVERIFY(recordAfter != recordBefore);
    QVERIFY(w().UndoAction()->isEnabled());
    QTest::keySequence(&w(), w().UndoAction()->shortcut());
    QCOMPARE(rects(shapes), before);
    QCOMPARE(pageBytes(), recordBefore);
    QVERIFY(w().RedoAction()->isEnabled());
    QTest::keySequence(&w(), w().RedoAction()->shortcut());
    QCOMPARE(rects(shapes), places);
    QCOMPARE(pageBytes(), recordAfter);
}

void tst_LayoutCommands::tableLayoutOfEmptyPage()
{
    // Nothing to lay out: the step holds no change, the page stays empty.
    QVERIFY(fromFormatMenu(QStringLiteral("Table Layout")));
    QCOMPARE(page()->count(), 0UL);
    QVERIFY(m_fx.messages.isEmpty());
}

void tst_LayoutCommands::graphLayoutFromMenu()
{
    // Four layers 60 apart at least, so that all of them stay on the page.
    page()->SetSize(GVPSize(800, 760));
    view()->UpdateSceneRect();
    QList<QPair<int, int>> links;
    const QList<CGVDrawShape *> shapes = graph(&links);
    mark(shapes.at(3));
    view()->Redraw();
    const QList<QRect> before = rects(shapes);
    const QByteArray recordBefore = pageBytes();

    QVERIFY(fromFormatMenu(QStringLiteral("Layered layout")));
    const QList<QRect> after = rects(shapes);
    QCOMPARE(kernel()->GetMarkedObjCount(), 0U);
    QCOMPARE(model()->GetUndoActionCount(), 1UL);
    QCOMPARE(undoTitle(), QStringLiteral("Undo Layout"));
    QVERIFY(m_fx.messages.isEmpty());
    // Sizes stay, the drawing begins at (40, 40), and every connector runs
    // downwards from a shape above its end: A on top, E at the bottom.
    QRect bounds;
    for (int i = 0; i < shapes.size(); ++i) {
        QCOMPARE(after.at(i).size(), before.at(i).size());
        bounds |= after.at(i);
    }
    QCOMPARE(bounds.topLeft(), QPoint(40, 40));
    for (const auto &l : links)
        QVERIFY2(after.at(l.first).bottom() < after.at(l.second).top(),
                 qPrintable(QStringLiteral("%1 -> %2").arg(l.first).arg(l.second)));
    // No two shapes overlap.
    for (int i = 0; i < shapes.size(); ++i)
        for (int j = i + 1; j < shapes.size(); ++j)
            QVERIFY2(!after.at(i).intersects(after.at(j)), qPrintable(QStringLiteral("%1 %2").arg(i).arg(j)));

    const QImage shot = grab();
    if (qEnvironmentVariableIsSet("GV_KEEP_SHOT"))
        shot.save(QString::fromLocal8Bit(qgetenv("GV_KEEP_SHOT")) + QStringLiteral("-graph.png"));
    for (int i = 0; i < shapes.size(); ++i) {
        // Connectors cross the shapes' edges: judge the inside.
        QVERIFY2(share(shot, after.at(i).adjusted(6, 6, -6, -6), kColours[i]) > 0.8, qPrintable(QString::number(i)));
        if (!before.at(i).intersects(after.at(i)))
            QVERIFY2(share(shot, before.at(i), kColours[i]) < 0.05, qPrintable(QString::number(i)));
    }

    const QByteArray recordAfter = pageBytes();
    QVERIFY(recordAfter != recordBefore);
    QTest::keySequence(&w(), w().UndoAction()->shortcut());
    QCOMPARE(rects(shapes), before);
    QCOMPARE(pageBytes(), recordBefore);
    QTest::keySequence(&w(), w().RedoAction()->shortcut());
    QCOMPARE(rects(shapes), after);
    QCOMPARE(pageBytes(), recordAfter);
}

void tst_LayoutCommands::savedLayoutPlaysInRuntime_data()
{
    QTest::addColumn<QString>("command");
    QTest::newRow("table") << QStringLiteral("Table Layout");
    QTest::newRow("layered") << QStringLiteral("Layered layout");
}

// A copy of the demo project: the main page's shapes replaced by six, laid
// out by the command and saved with Ctrl+S. The saved page reads back and
// writes again byte for byte, and the runtime program shows the shapes
// where the layout put them.
void tst_LayoutCommands::savedLayoutPlaysInRuntime()
{
    QFETCH(QString, command);
    const bool table = command == QLatin1String("Table Layout");
    const QString project = m_fx.copyDemo();
    QVERIFY(!project.isEmpty());
    closeAll();
    m_fx.chosenFile = project + QStringLiteral("/demo.dcp");
    w().OpenProj();
    m_fx.chosenFile.clear();
    QVERIFY(w().IsProjectOpen());
    const QString pagePath = project + QStringLiteral("/pagefiles/main.pvg");
    QVERIFY(w().OpenPageFile(pagePath));
    w().MdiArea()->setActiveSubWindow(w().MdiArea()->subWindowList().last());
    QVERIFY(activePage());
    QCOMPARE(view()->PageFilePath(), pagePath);
    while (page()->count())
        delete page()->RemoveObject(0);
    // The table is as wide as the page: the worked places need 800. The
    // layers need a page higher than 720, within the runtime's screen.
    page()->SetSize(GVPSize(800, table ? 600 : 760));
    const QList<CGVDrawShape *> shapes = table ? six() : graph();
    const unsigned long count = page()->count();
    model()->ClearUndoBuffer();
    QVERIFY(fromFormatMenu(command));
    const QList<QRect> places = rects(shapes);
    if (table)
        QCOMPARE(places, TablePlaces());
    QTest::keyClick(&w(), Qt::Key_S, Qt::ControlModifier);
    QVERIFY(!model()->IsModified());
    QVERIFY2(m_fx.messages.isEmpty(), qPrintable(m_fx.messages.join(';')));

    GV_GLOBAL::SetForm(GV_FORM_LINUX_RUNTIME);
    {
        CGVDataModel back;
        QVERIFY2(back.OpenDocument(pagePath), qPrintable(back.LoadError()));
        CGVPage *read = back.GetPage(0);
        QCOMPARE(read->count(), count);
        for (int i = 0; i < shapes.size(); ++i)
            QCOMPARE(ToQRect(read->GetObj(i)->GetSnapRect()), places.at(i));
        QFile file(pagePath);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray saved = file.readAll();
        const QString again = m_fx.dir.filePath(QStringLiteral("again.pvg"));
        QVERIFY(back.SaveDocument(again));
        QFile second(again);
        QVERIFY(second.open(QIODevice::ReadOnly));
        QCOMPARE(second.readAll().toHex(), saved.toHex());
    }
    GV_GLOBAL::SetForm(GV_FORM_DESIGNER);

    GV_REQUIRE_PROGRAMS("the run on an X display", "xvfb-run", "xdotool", "import");
    QString output;
    const QImage image = m_fx.operatorShot(QStringLiteral(VANTOR_EXE), project, output);
    QVERIFY2(!image.isNull(), qPrintable(output));
    for (int i = 0; i < shapes.size(); ++i) {
        const QRect r = places.at(i).adjusted(8, 8, -8, -8);
        for (const QPoint &p : {r.topLeft(), r.bottomRight(), r.center()})
            QVERIFY2(Similar(image.pixel(p), kColours[i], 10),
                     qPrintable(QStringLiteral("%1 at %2,%3: %4").arg(i).arg(p.x()).arg(p.y())
                                    .arg(image.pixel(p), 0, 16)));
    }
}

QTEST_MAIN(tst_LayoutCommands)
#include "tst_layoutcommands.moc"
