// Shapes moved past the coordinates a page file holds: Ctrl+S in the page
// window saves them at the file's edge and says which shapes were moved;
// the runtime's page reader finds them there.
#include "projectfixture.h"

#include <QtTest/QtTest>

class tst_FarShapeSave : public QObject, public PageWindowFixture
{
    Q_OBJECT

    CGVDrawShape *rect(const QRect &r, const QString &name) { return namedFrame(r, 0x3060C0, name); }

    // Ctrl+S on the page window, the file named in the save dialog.
    bool saveAs(const QString &file)
    {
        m_fx.chosenFile = file;
        QFile::remove(file);
        QTest::keyClick(&w(), Qt::Key_S, Qt::ControlModifier);
        QCoreApplication::processEvents();
        return QFileInfo::exists(file);
    }

    // The snap rectangles of the named shapes as the runtime reads the file.
    QList<QRect> savedRects(const QString &file, const QStringList &names, QString *error)
    {
        QList<QRect> rects;
        readShapes(file, names, [&rects](const QString &, CGVDrawShape *s) {
            const GVPRect r = s ? s->GetSnapRect() : GVPRect(0, 0, -1, -1);
            rects << QRect(QPoint(r.left, r.top), QPoint(r.right, r.bottom));
        }, error);
        return rects;
    }

public:
    tst_FarShapeSave()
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

    // Two shapes moved out, one far right and one far up and left, and an
    // unnamed one beside them: the save names exactly those, and the file
    // holds them at the edge, the others where they are.
    void movedShapesAreNamed()
    {
        QVERIFY(freshPage());
        CGVDrawShape *near = rect(QRect(100, 100, 120, 60), QStringLiteral("Near"));
        CGVDrawShape *far = rect(QRect(300, 100, 120, 60), QStringLiteral("Far"));
        CGVDrawShape *farther = rect(QRect(300, 300, 120, 60), QStringLiteral("Farther"));
        CGVDrawShape *unnamed = rect(QRect(500, 300, 80, 40), QString());
        view()->Redraw();
        click(far, false);
        kernel()->MoveMarkedObj(GVPSize(1500000, 0));
        click(farther, false);
        kernel()->MoveMarkedObj(GVPSize(-1200000, -2000000));
        click(unnamed, false);
        kernel()->MoveMarkedObj(GVPSize(0, 1000000));
        kernel()->UnmarkAllObj(nullptr);
        QCOMPARE(far->GetSnapRect().left, 1500300);
        QCOMPARE(near->GetSnapRect().left, 100);

        const QString file = m_fx.dir.filePath(QStringLiteral("far.pvg"));
        QVERIFY(saveAs(file));
        QCOMPARE(m_fx.messages.size(), 1);
        const QString message = m_fx.messages.first();
        QVERIFY2(message.contains(QStringLiteral("Far,")) || message.endsWith(QStringLiteral("Far")), qPrintable(message));
        QVERIFY2(message.contains(QStringLiteral("Farther")), qPrintable(message));
        QVERIFY2(message.contains(QStringLiteral("(500, 1000300)")), qPrintable(message));
        QVERIFY2(!message.contains(QStringLiteral("Near")), qPrintable(message));
        QVERIFY2(message.contains(QDir::toNativeSeparators(file)), qPrintable(message));

        QString error;
        const QList<QRect> rects = savedRects(file, {QStringLiteral("Near"), QStringLiteral("Far"), QStringLiteral("Farther")}, &error);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QCOMPARE(rects.value(0), QRect(QPoint(100, 100), QPoint(219, 159)));
        QCOMPARE(rects.value(1).left(), 1000000);
        QCOMPARE(rects.value(2).top(), -1000000);
        QCOMPARE(rects.value(2).left(), -1000000);
    }

    // A page within the range saves without a word.
    void pageWithinSavesSilently()
    {
        QVERIFY(freshPage());
        CGVDrawShape *edge = rect(QRect(300, 100, 120, 60), QStringLiteral("Edge"));
        view()->Redraw();
        click(edge, false);
        kernel()->MoveMarkedObj(GVPSize(1000000 - 419, 0));
        kernel()->UnmarkAllObj(nullptr);
        QCOMPARE(edge->GetSnapRect().right, 1000000);
        const QString file = m_fx.dir.filePath(QStringLiteral("within.pvg"));
        QVERIFY(saveAs(file));
        QVERIFY2(m_fx.messages.isEmpty(), qPrintable(m_fx.messages.join(QLatin1Char('\n'))));
        QString error;
        QCOMPARE(savedRects(file, {QStringLiteral("Edge")}, &error).value(0).right(), 1000000);
    }
};

QTEST_MAIN(tst_FarShapeSave)
#include "tst_farshapesave.moc"
