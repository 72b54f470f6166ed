/*
 * Drives the xml import through the designer's menu and checks the page, the dialogs and the
 * messages afterwards. write() puts a generated library into the fixture's directory,
 * importFromMenu() names it as the chosen file and triggers the command, and the tests then read
 * the page back by index. init() gives every test a fresh white page in one shared window. The
 * last test also saves the page, reads it in the runtime's form, a global setting that is switched
 * back, and counts red pixels in a shot of the runtime.
 */
#include "projectfixture.h"

#include "tests/Panelwright/editor/masterlibraryxml.h"
#include "tests/Vantor/app/designershotkit.h"

#include "kernel/items/gvpropids.h"
#include "kernel/shape/gvdrawshape.h"
#include "tests/peerrequired.h"

#include <QtCore/QSet>
#include <QtTest/QtTest>

using namespace MasterXml;

namespace {

// Line colour 0xC00000, stored blue-green-red, and line width 3.
const QString kProps = Prop(P_ID_LINE_COLOR, 100, 5, QString::number(0x0000C0), QStringLiteral("red"))
    + Prop(P_ID_LINE_WIDTH, 100, 2, QStringLiteral("3"), QStringLiteral("width"));

// A value text over (60, 60)-(200, 100), a polygon at (300, 80)-(420, 180)
// and a composite at (100, 250)-(300, 400) of a curved filled path and a line.
QString Library3()
{
    // The first entry's four zero coordinates leave its place to the path itself, which is why it
    // lands at (60, 60). The polygon's 421 and 181 arrive as 420 and 180, and the first path's 200
    // and 100 as 199 and 99, while the composite's own bounds are kept as given.
    return Library(kProps,
                   Master(2, QStringLiteral("M60 60 L200 60 L200 100 L60 100 Z"), 0, 0, 0, 0, 2,
                          QStringLiteral("0;1;"), QStringLiteral("Tank"))
                       + Master(27, QStringLiteral("M0 0 L10 0 L5 8 Z"), 300, 80, 421, 181, 2, QStringLiteral("0;1;"))
                       + Composite(Master(83, QStringLiteral("M0 0 C40 0 40 30 0 30 Z"), 100, 250, 200, 400, 2,
                                          QStringLiteral("0;1;"), QString(), 1)
                                       + Master(24, QStringLiteral("M0 0 L10 10"), 220, 250, 300, 400, 2,
                                                QStringLiteral("0;1;")),
                                   100, 250, 300, 400));
}

QRect ToQRect(const GVPRect &r)
{
    // A QRect built from two corner points has inclusive edges, so right() gives r.right back
    // unchanged; built from a width it would be one off.
    return QRect(QPoint(r.left, r.top), QPoint(r.right, r.bottom));
}

} // namespace

// "import xml" as a user gives it in the designer's main window: the command
// from the menu, the file chosen in the open dialog, the shapes on the page
// under unique names and without an undo step; bad files reported and the
// page left as it was; and the page saved into a copy of the demo, read back
// by the runtime's page reader byte for byte and shown by the runtime program.
class tst_MasterLibraryImport : public QObject, public PageWindowFixture
{
    Q_OBJECT

    QString write(const QString &name, const QString &xml)
    {
        const QString path = m_fx.dir.filePath(name);
        QFile f(path);
        if (f.open(QIODevice::WriteOnly))
            f.write(xml.toUtf8());
        return path;
    }

    bool importFromMenu(const QString &path)
    {
        // Set before the command runs, because the open dialog is answered while the command is
        // still working. An empty path stands for a cancelled dialog.
        m_fx.chosenFile = path;
        QAction *action = w().Command(QStringLiteral("import xml"));
        if (!action || !action->isEnabled())
            return false;
        QMenu *menu = menuHolding(action);
        return menu && fromMenuBar(menu, action);
    }

    QStringList keys()
    {
        QStringList out;
        for (unsigned long i = 0; i < page()->count(); ++i)
            out << page()->GetObj(i)->GetKeyId1();
        return out;
    }

    // Pixels of the line colour inside the rectangle, widened by 4.
    static int redIn(const QImage &image, const QRect &r)
    {
        // The margin of 4 takes in the part of a 3 wide line that falls outside the snap
        // rectangle. Clipping to the image keeps pixel() in range; an area wholly outside, or a
        // null image, gives an empty rectangle and the count 0.
        int n = 0;
        const QRect area = r.adjusted(-4, -4, 4, 4).intersected(image.rect());
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                n += IsLineRed(image.pixel(x, y));
        return n;
    }

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void importsTwiceWithUniqueNames();
    void refusedFiles_data();
    void refusedFiles();
    void savedIntoDemoReadBackAndShown();
};

void tst_MasterLibraryImport::initTestCase()
{
    QVERIFY(m_fx.dir.isValid());
    m_fx.setUp();
    showWindow(1400, 900);
    QVERIFY(QTest::qWaitForWindowActive(&w()));
}

void tst_MasterLibraryImport::cleanupTestCase()
{
    forgetChanges();
    m_w.reset();
}

void tst_MasterLibraryImport::init()
{
    m_fx.reset();
    m_fx.chosenFile.clear();
    QVERIFY(freshPage(QPointF(400, 300), QSize(1000, 700)));
    page()->SetBackColor(GVPColor(0xFFFFFF));
}

void tst_MasterLibraryImport::importsTwiceWithUniqueNames()
{
    const QString path = write(QStringLiteral("three.xml"), Library3());
    QVERIFY(importFromMenu(path));
    QCOMPARE(m_fx.shown, QStringList{QStringLiteral("QFileDialog")});
    QCOMPARE(page()->count(), 3u);
    // These are the page's shape identifiers, not the library's numbers: the entry made with
    // Master(2, ...) becomes a 27, the one made with Master(27, ...) an 8 and the composite a 1.
    QCOMPARE(int(page()->GetObj(0)->GetObjIdentifier()), 27);
    QCOMPARE(page()->GetObj(0)->GetObjectCaption(), QStringLiteral("Tank"));
    QCOMPARE(ToQRect(page()->GetObj(0)->GetSnapRect()), QRect(QPoint(60, 60), QPoint(199, 99)));
    QCOMPARE(ToQRect(page()->GetObj(1)->GetSnapRect()), QRect(QPoint(300, 80), QPoint(420, 180)));
    QCOMPARE(int(page()->GetObj(1)->GetLineColor()), 0xC00000);
    QCOMPARE(page()->GetObj(1)->GetLineWidth(), 3);
    QCOMPARE(int(page()->GetObj(2)->GetObjIdentifier()), 1);
    QCOMPARE(ToQRect(page()->GetObj(2)->GetSnapRect()), QRect(QPoint(100, 250), QPoint(300, 400)));
    // No undo step: nothing to undo on the fresh page.
    QVERIFY(!model()->GetUndoAction(0));
    QVERIFY(m_fx.messages.isEmpty());

    // The page shows the polygon's red outline and the composite's.
    const QImage shot = grab();
    int red = 0;
    // The polygon's corners on the page: its path is 10 wide and 8 high and is stretched over 120
    // by 100, so (5, 8) lands on (300 + 60, 80 + 100) = (360, 180). A 7 by 7 window around each
    // corner, 147 pixels in total, allows for rounding and smoothed edges.
    for (const QPoint &p : {QPoint(300, 80), QPoint(360, 180), QPoint(420, 80)}) {
        const QPoint v = at(p.x(), p.y());
        for (int dy = -3; dy <= 3; ++dy)
            for (int dx = -3; dx <= 3; ++dx)
                red += IsLineRed(shot.pixel(v + QPoint(dx, dy)));
    }
    QVERIFY2(red >= 6, qPrintable(QString::number(red)));
    QCOMPARE(shot.pixel(at(600, 300)) & 0xFFFFFF, 0xFFFFFFu);

    // A second import is a second set, every name still unique.
    m_fx.shown.clear();
    QVERIFY(importFromMenu(path));
    QCOMPARE(page()->count(), 6u);
    const QStringList names = keys();
    // A repeated name would collapse in the set and make it smaller than 6. One empty name would
    // still count as distinct, so emptiness is tested separately.
    QCOMPARE(QSet<QString>(names.begin(), names.end()).size(), 6);
    for (const QString &name : names)
        QVERIFY2(!name.isEmpty(), qPrintable(names.join(QLatin1Char(','))));
    // Index 4 is the polygon of the second set, after three shapes of the first and one of its
    // own; it lies exactly over the first polygon.
    QCOMPARE(ToQRect(page()->GetObj(4)->GetSnapRect()), QRect(QPoint(300, 80), QPoint(420, 180)));
    QVERIFY(!model()->GetUndoAction(0));
}

// Cancelled, another root, no XML, unreadable: nothing placed; a fault part
// way: the shapes before it placed. Every fault is reported.
void tst_MasterLibraryImport::refusedFiles_data()
{
    QTest::addColumn<QString>("xml");
    QTest::addColumn<bool>("choose");
    QTest::addColumn<int>("placed");
    QTest::addColumn<QString>("message");
    QTest::newRow("cancelled") << Library3() << false << 0 << QString();
    QTest::newRow("another root") << Library(kProps, Master(27, QStringLiteral("M0 0 L9 9 L0 9 Z"), 0, 0, 50, 50),
                                             false, QStringLiteral("Library"))
                                  << true << 0 << QStringLiteral("\"Library\"");
    QTest::newRow("no XML") << QStringLiteral("Configuration") << true << 0 << QStringLiteral("no XML");
    // The second entry claims 100000 properties, over the limit of 4096 named in the message. The
    // third is formed like the first, so placed = 1 shows that reading ends at the fault instead
    // of skipping it.
    QTest::newRow("a huge PropCount part way")
        << Library(kProps, Master(27, QStringLiteral("M0 0 L9 9 L0 9 Z"), 0, 0, 50, 50)
                               + Master(27, QStringLiteral("M0 0 L9 9 L0 9 Z"), 0, 0, 50, 50, 100000,
                                        QStringLiteral("0;"))
                               + Master(27, QStringLiteral("M0 0 L9 9 L0 9 Z"), 60, 0, 90, 50))
        << true << 1 << QStringLiteral("more than 4096");
}

void tst_MasterLibraryImport::refusedFiles()
{
    QFETCH(QString, xml);
    QFETCH(bool, choose);
    QFETCH(int, placed);
    QFETCH(QString, message);
    // One shape is on the page beforehand, and the modified flag is cleared, so that an import
    // which cleared, changed or merely touched the page would show.
    CGVDrawShape *kept = newShape(40, GVPRect(500, 400, 600, 450), 0x20A040);
    kept->SetKeyId1(page()->GetUniqueName(kept));
    page()->InsertObject(kept, 0xFFFF);
    model()->SetChanged(0);
    const QByteArray before = pageBytes();
    const QString path = write(QStringLiteral("refused.xml"), xml);
    QVERIFY(importFromMenu(choose ? path : QString()));
    QCOMPARE(m_fx.shown, QStringList{QStringLiteral("QFileDialog")});
    QCOMPARE(int(page()->count()), 1 + placed);
    if (placed == 0) {
        QCOMPARE(pageBytes(), before);
        QVERIFY(!model()->IsModified());
    }
    if (message.isEmpty()) {
        QVERIFY(m_fx.messages.isEmpty());
        return;
    }
    QCOMPARE(m_fx.messages.size(), 1);
    QVERIFY2(m_fx.messages.first().contains(message), qPrintable(m_fx.messages.first()));
    QVERIFY2(m_fx.messages.first().contains(QDir::toNativeSeparators(path)), qPrintable(m_fx.messages.first()));
}

void tst_MasterLibraryImport::savedIntoDemoReadBackAndShown()
{
    QTemporaryDir dir;
    const QString project = DemoCopy(dir);
    page()->SetSize(GVPSize(800, 600));
    view()->UpdateSceneRect();
    QVERIFY(importFromMenu(write(QStringLiteral("demo.xml"), Library3())));
    QCOMPARE(page()->count(), 3u);
    QList<QRect> rects;
    for (unsigned long i = 0; i < page()->count(); ++i)
        rects << ToQRect(page()->GetObj(i)->GetSnapRect());
    const QString pagePath = project + QStringLiteral("/pagefiles/main.pvg");
    QVERIFY(model()->SaveDocument(pagePath));

    // The runtime's page reader takes the page and writes it back byte for byte.
    GV_GLOBAL::SetForm(GV_FORM_LINUX_RUNTIME);
    {
        // The form is global, and a failing QVERIFY or QCOMPARE leaves the function at once.
        // Results are therefore gathered in locals first and compared only after the form is the
        // designer's again.
        CGVDataModel back;
        const bool opened = back.OpenDocument(pagePath);
        const QString why = back.LoadError();
        const unsigned long count = opened ? back.GetPage(0)->count() : 0;
        QStringList read;
        for (unsigned long i = 0; i < count; ++i)
            read << QStringLiteral("%1 %2").arg(back.GetPage(0)->GetObj(i)->GetObjIdentifier())
                        .arg(back.GetPage(0)->GetObj(i)->GetKeyId1());
        const QString again = dir.filePath(QStringLiteral("again.pvg"));
        const bool saved = opened && back.SaveDocument(again);
        GV_GLOBAL::SetForm(GV_FORM_DESIGNER);
        QVERIFY2(opened, qPrintable(why));
        QCOMPARE(read, (QStringList{QStringLiteral("27 ") + page()->GetObj(0)->GetKeyId1(),
                                    QStringLiteral("8 ") + page()->GetObj(1)->GetKeyId1(),
                                    QStringLiteral("1 ") + page()->GetObj(2)->GetKeyId1()}));
        QVERIFY(saved);
        // Two files that cannot be read would compare equal, so emptiness is ruled out first.
        QVERIFY(!FileBytes(pagePath).isEmpty());
        const QByteArray a = FileBytes(again), b = FileBytes(pagePath);
        // Finds the first differing byte for the message only. A difference at byte 100 prints
        // bytes 84 to 131 of both files in hex.
        int at = 0;
        while (at < a.size() && at < b.size() && a.at(at) == b.at(at))
            ++at;
        QVERIFY2(a == b, qPrintable(QStringLiteral("sizes %1 and %2, first difference at %3: %4 / %5")
                                        .arg(a.size()).arg(b.size()).arg(at)
                                        .arg(QString::fromLatin1(a.mid(at - 16, 48).toHex()))
                                        .arg(QString::fromLatin1(b.mid(at - 16, 48).toHex()))));
    }

    GV_REQUIRE_PROGRAMS("the run on an X display", "xvfb-run", "xdotool", "import");
    QString output;
    const QImage image = VantorShot(dir, project, output);
    QVERIFY2(!image.isNull(), qPrintable(output));
    // The polygon's and the composite's red outlines; the value text shows
    // something in its frame; the page between them stays white.
    const int polygon = redIn(image, rects.at(1));
    const int composite = redIn(image, rects.at(2));
    QVERIFY2(polygon >= 100 && composite >= 100, qPrintable(QStringLiteral("%1 %2").arg(polygon).arg(composite)));
    int inked = 0;
    // The frame's own line must not count as text. For (60, 60)-(199, 99) the loops cover x 62 to
    // 197 and y 62 to 97, past a 3 wide line centred on the edge.
    for (int y = rects.at(0).top() + 2; y < rects.at(0).bottom() - 1; ++y)
        for (int x = rects.at(0).left() + 2; x < rects.at(0).right() - 1; ++x)
            inked += (image.pixel(x, y) & 0xFFFFFF) != 0xFFFFFFu;
    QVERIFY2(inked >= 50 && redIn(image, rects.at(0)) >= 100, qPrintable(QString::number(inked)));
    QCOMPARE(redIn(image, QRect(600, 450, 60, 60)), 0);
    QCOMPARE(image.pixel(600, 300) & 0xFFFFFF, 0xFFFFFFu);
}

QTEST_MAIN(tst_MasterLibraryImport)
#include "tst_masterlibraryimport.moc"
