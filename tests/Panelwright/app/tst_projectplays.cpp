#include "projectfixture.h"

#include "Vantor/core/workspaceobj.h"
#include "tests/peerrequired.h"

#include <QtTest/QtTest>

// A project made and saved by the designer, played by the runtime program.
class tst_ProjectPlays : public QObject
{
    Q_OBJECT

    ProjectFixture m_fx;

    static QByteArray bytes(const QString &path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_fx.dir.isValid());
        m_fx.setUp();
    }
    void runtimePlaysNewProject();
};

void tst_ProjectPlays::runtimePlaysNewProject()
{
    GV_REQUIRE_PROGRAMS("the run on an X display", "xvfb-run", "xdotool", "import");
    QString dcp;
    {
        MainWindow w;
        dcp = m_fx.newProject(w, QStringLiteral("Plays"));
        ProjectFixture::action(w, QStringLiteral("Save project"))->trigger();
    }
    const QString project = QFileInfo(dcp).absolutePath();

    // The runtime's project object reads the designer's file and writes
    // the same bytes back.
    {
        CWorkSpaceObj runtime;
        QVERIFY2(runtime.OpenDocument(dcp), qPrintable(runtime.LastError()));
        QCOMPARE(runtime.Params().size(), 21);
        QCOMPARE(runtime.StartPages(), QStringList{QStringLiteral("Main.pvg")});
        const QString copy = m_fx.dir.filePath(QStringLiteral("copy.dcp"));
        QVERIFY(runtime.SaveDocument(copy));
        QCOMPARE(bytes(copy), bytes(dcp));
    }

    // A new project has no users: the runtime's maintenance user logs on;
    // the logon box shows its name already, so only the password is typed.
    const QString shot = m_fx.dir.filePath(QStringLiteral("shot"));
    QProcess process;
    m_fx.startRuntime(process, QStringLiteral(VANTOR_EXE),
                      {project, QStringLiteral("shot"), QString(), QStringLiteral("operator"), shot, QStringLiteral("1")});
    QString output;
    const QImage image = ProjectFixture::sessionShot(process, shot, output);
    QVERIFY2(!image.isNull(), qPrintable(output));
    const auto rgb = [&image](int x, int y) { return image.pixel(x, y) & 0xFFFFFF; };
    // The page of 800 x 480 in the colour chosen at New Project ...
    QCOMPARE(rgb(400, 100), 0xFFF0C0u);
    QCOMPARE(rgb(790, 470), 0xFFF0C0u);
    QVERIFY(rgb(900, 100) != 0xFFF0C0u);
    QVERIFY(rgb(400, 500) != 0xFFF0C0u);
    // ... with the circle filling the frame 50, 50 - 200, 300.
    QCOMPARE(rgb(125, 175), 0x9DC4E6u);
    QCOMPARE(rgb(125, 60), 0x9DC4E6u);
    for (const QPoint &edge : {QPoint(50, 175), QPoint(200, 175), QPoint(125, 50), QPoint(125, 300)})
        QCOMPARE(rgb(edge.x(), edge.y()), 0x2F75B5u);
    for (const QPoint &outside : {QPoint(30, 175), QPoint(215, 175), QPoint(125, 35), QPoint(125, 315), QPoint(60, 60)})
        QCOMPARE(rgb(outside.x(), outside.y()), 0xFFF0C0u);
}

QTEST_MAIN(tst_ProjectPlays)
#include "tst_projectplays.moc"
