#include "projectfixture.h"

#include "Panelwright/kernel/designersettings.h"
#include "Panelwright/panels/cgvtoolboxwnd.h"
#include "tests/filebytes.h"

#include <QtCore/QDirIterator>

// The File menu's first entry, "VEVArav example": the demo project the
// build lays out beside the designer, opened from the menu in the user's
// own copy, and a modified project asked about before it is closed. The
// runtime's readers open what was shipped.
class tst_SampleProject : public QObject
{
    Q_OBJECT

    ProjectFixture m_fx;

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void shippedBesideTheDesigner();
    void openFromTheMenu_data();
    void openFromTheMenu();
    void notInstalled();
    void ownCopyIsKept();

private:
    QString shipped() const { return QStringLiteral(GV_DESIGNER_DIR "/VEVArav"); }
    QString own() const { return DesignerSettings::DataFolder() + QStringLiteral("/VEVArav"); }
    static void chooseExample(MainWindow &w) { ProjectFixture::action(w, QStringLiteral("VEVArav example"))->trigger(); }
    static void saveProject(MainWindow &w) { ProjectFixture::action(w, QStringLiteral("Save project"))->trigger(); }
    static QString projectFile(MainWindow &w)
    {
        return QDir::cleanPath(w.ProjectFolder() + w.ProjectName() + QStringLiteral(".dcp"));
    }
};

namespace {

// Every file below the folder with its bytes, by relative path.
QMap<QString, QByteArray> Files(const QString &folder)
{
    QMap<QString, QByteArray> out;
    QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile file(path);
        if (file.open(QIODevice::ReadOnly))
            out.insert(QDir(folder).relativeFilePath(path), file.readAll());
    }
    return out;
}

} // namespace

void tst_SampleProject::initTestCase()
{
    QVERIFY(m_fx.dir.isValid());
    m_fx.setUp();
}

void tst_SampleProject::init()
{
    m_fx.reset();
    CGVToolBoxWnd::SetAppDirForTest(QStringLiteral(GV_DESIGNER_DIR));
    QDir(own()).removeRecursively();
}

void tst_SampleProject::cleanup()
{
    CGVToolBoxWnd::SetAppDirForTest(QString());
}

// The demo project under the name the entry opens: its data file, a
// "main.dat" naming it and the demo's pages, read by the runtime's readers.
void tst_SampleProject::shippedBesideTheDesigner()
{
    const QString dcp = shipped() + QStringLiteral("/VEVArav.dcp");
    QVERIFY2(QFileInfo(dcp).isFile(), qPrintable(dcp));
    QCOMPARE(FileBytes(shipped() + QStringLiteral("/main.dat")), QByteArray("VEVArav.dcp"));
    QCOMPARE(FileBytes(dcp), FileBytes(QStringLiteral(GV_SOURCE_DIR "/demo/demo.dcp")));
    const QStringList pages = QDir(QStringLiteral(GV_SOURCE_DIR "/demo/pagefiles")).entryList({ "*.pvg" }, QDir::Files);
    QVERIFY(!pages.isEmpty());
    QCOMPARE(QDir(shipped() + QStringLiteral("/pagefiles")).entryList({ "*.pvg" }, QDir::Files), pages);
    QVERIFY(QFileInfo(shipped() + QStringLiteral("/resfiles")).isDir());
    GV_GLOBAL::SetForm(GV_FORM_LINUX_RUNTIME);
    CWorkSpaceObj project;
    const bool read = project.OpenDocument(dcp);
    QStringList unread;
    for (const QString &page : pages) {
        CGVDataModel model;
        if (!model.OpenDocument(shipped() + QStringLiteral("/pagefiles/") + page) || !model.GetPage(0))
            unread << page;
    }
    GV_GLOBAL::SetForm(GV_FORM_DESIGNER);
    QVERIFY2(read, qPrintable(project.LastError()));
    QVERIFY2(unread.isEmpty(), qPrintable(unread.join(QLatin1Char(' '))));
}

void tst_SampleProject::openFromTheMenu_data()
{
    QTest::addColumn<bool>("open");     // a project is open
    QTest::addColumn<bool>("modified"); // and changed
    QTest::addColumn<int>("answer");    // to "Do you want to save it?"
    QTest::addColumn<bool>("opened");   // the example is open afterwards
    QTest::addColumn<bool>("saved");    // the change is in the first project's file
    QTest::newRow("no project") << false << false << 0 << true << false;
    QTest::newRow("untouched project, not asked") << true << false << 0 << true << false;
    QTest::newRow("modified, saved") << true << true << int(QMessageBox::Yes) << true << true;
    QTest::newRow("modified, not saved") << true << true << int(QMessageBox::No) << true << false;
    QTest::newRow("modified, cancelled") << true << true << int(QMessageBox::Cancel) << false << false;
}

void tst_SampleProject::openFromTheMenu()
{
    QFETCH(bool, open);
    QFETCH(bool, modified);
    QFETCH(int, answer);
    QFETCH(bool, opened);
    QFETCH(bool, saved);
    MainWindow w;
    QString first;
    if (open) {
        first = m_fx.newProject(w, QStringLiteral("Plant%1").arg(answer) + (modified ? QStringLiteral("m") : QString()));
        QVERIFY(w.IsProjectOpen());
        saveProject(w);
        w.Project()->m_bModified = false;
        if (modified) {
            w.Project()->m_strStartPages = QStringLiteral("Second.pvg");
            w.Project()->m_bModified = true;
        }
    }
    const QByteArray before = open ? FileBytes(first) : QByteArray();
    const QMap<QString, QByteArray> shippedBefore = Files(shipped());
    m_fx.messages.clear();
    m_fx.answer = answer;
    chooseExample(w);

    QCOMPARE(m_fx.messages.size(), modified ? 1 : 0);
    if (modified)
        QVERIFY2(m_fx.messages.first().contains(QStringLiteral("Do you want to save it?")), qPrintable(m_fx.messages.first()));
    const QString copy = own() + QStringLiteral("/VEVArav.dcp");
    if (opened) {
        QVERIFY(w.IsProjectOpen());
        QCOMPARE(projectFile(w), QDir::cleanPath(copy));
        CWorkSpaceObj demo;
        QVERIFY(demo.OpenDocument(QStringLiteral(GV_SOURCE_DIR "/demo/demo.dcp")));
        QCOMPARE(w.Project()->m_strStartPages, demo.m_strStartPages);
        QVERIFY(QFileInfo(own() + QStringLiteral("/pagefiles/main.pvg")).isFile());
    } else {
        QCOMPARE(projectFile(w), QDir::cleanPath(first));
        QCOMPARE(w.Project()->m_strStartPages, QStringLiteral("Second.pvg"));
        QVERIFY(!QFileInfo::exists(own()));
    }
    if (open) {
        CWorkSpaceObj back;
        QVERIFY(back.OpenDocument(first));
        if (saved)
            QCOMPARE(back.m_strStartPages, QStringLiteral("Second.pvg"));
        else
            QCOMPARE(FileBytes(first), before);
    }
    // Nothing is written beside the program.
    QCOMPARE(Files(shipped()), shippedBefore);
    w.Project()->m_bModified = false;
}

// Without the example beside the program the entry says so and the open
// project stays open, unsaved and unasked.
void tst_SampleProject::notInstalled()
{
    const QString program = m_fx.dir.filePath(QStringLiteral("bare"));
    QVERIFY(QDir().mkpath(program));
    CGVToolBoxWnd::SetAppDirForTest(program);
    MainWindow w;
    const QString first = m_fx.newProject(w, QStringLiteral("Kept"));
    saveProject(w);
    const QByteArray before = FileBytes(first);
    w.Project()->m_bModified = true;
    m_fx.messages.clear();
    chooseExample(w);
    QCOMPARE(m_fx.messages.size(), 1);
    QVERIFY2(m_fx.messages.first().contains(program + QStringLiteral("/VEVArav/VEVArav.dcp")),
             qPrintable(m_fx.messages.first()));
    QCOMPARE(projectFile(w), QDir::cleanPath(first));
    QVERIFY(w.Project()->IsModified());
    QCOMPARE(FileBytes(first), before);
    w.Project()->m_bModified = false;
}

// The user's copy, once made, is what the entry opens again: changes made
// to it stay.
void tst_SampleProject::ownCopyIsKept()
{
    {
        MainWindow w;
        chooseExample(w);
        QVERIFY(w.IsProjectOpen());
        w.Project()->m_strStartPages = QStringLiteral("page2.pvg");
        saveProject(w);
        w.Project()->m_bModified = false;
    }
    MainWindow again;
    chooseExample(again);
    QVERIFY(again.IsProjectOpen());
    QCOMPARE(again.Project()->m_strStartPages, QStringLiteral("page2.pvg"));
    again.Project()->m_bModified = false;
}

QTEST_MAIN(tst_SampleProject)
#include "tst_sampleproject.moc"
