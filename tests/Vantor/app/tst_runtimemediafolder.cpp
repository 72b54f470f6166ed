/*
 * Checks where CGVImageShape finds the picture it is given by name, with and without an open
 * project. init builds a MainWindow and registers a RuntimePageFolder, through which the shape
 * code learns the media folder. The first case opens a small project on disk and tries names
 * inside and outside resfiles; the second has no project and relies on the current folder. Both
 * share m_dir, and cleanup resets the global state between them.
 */
#include "Vantor/app/mainwindow.h"
#include "Vantor/app/runtimeproviders.h"
#include "Vantor/core/lindreltime.h"
#include "kernel/geometry/gvmessagebox.h"
#include "kernel/shapes/gvimageshape.h"

#include <QtCore/QDir>
#include <QtCore/QTemporaryDir>
#include <QtGui/QImage>
#include <QtTest/QtTest>
#include <QtWidgets/QMessageBox>

// Pictures named by page shapes come from the open project's media folder
// at run time, and from nowhere outside it.
class tst_RuntimeMediaFolder : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void picturesComeFromResfiles();
    void noProjectMeansCurrentFolder();

private:
    MainWindow *m_window = nullptr;
    RuntimePageFolder m_folder;
    QTemporaryDir m_dir;
};

void tst_RuntimeMediaFolder::init()
{
    // Answers each message box with Yes, so that none waits for a user. It is set before the
    // window is built, so it also covers boxes raised during construction.
    GVSetMessageBoxHook([](const QString &, int) { return int(QMessageBox::Yes); });
    m_window = new MainWindow;
    GVPageFolderProvider::Register(&m_folder);
}

void tst_RuntimeMediaFolder::cleanup()
{
    GVPageFolderProvider::Register(nullptr);
    delete m_window;
    // This path is static and outlives the window; left set, it would still name the first case's
    // project in the next one.
    LindrelTime::m_sProjectPath.clear();
    GVSetMessageBoxHook({});
}

void tst_RuntimeMediaFolder::picturesComeFromResfiles()
{
    QDir dir(m_dir.path());
    QVERIFY(dir.mkpath(QStringLiteral("resfiles")));
    QFile main(dir.filePath(QStringLiteral("main.dat")));
    QVERIFY(main.open(QIODevice::WriteOnly));
    main.write("demo.dcp\n");
    main.close();
    // The two pictures differ in size, 4 by 3 and 5 by 5, so the size tells which file was loaded.
    QImage inside(4, 3, QImage::Format_RGB32);
    inside.fill(Qt::green);
    QVERIFY(inside.save(dir.filePath(QStringLiteral("resfiles/pump.png"))));
    QImage outside(5, 5, QImage::Format_RGB32);
    outside.fill(Qt::red);
    QVERIFY(outside.save(dir.filePath(QStringLiteral("secret.png"))));

    LindrelTime::m_sProjectPath = m_dir.path();
    // The project path has to be set before this call, and LoadMainData comes after both.
    m_window->GetAppPath();
    QVERIFY(m_window->LoadMainData());
    QVERIFY(m_folder.IsProjectLoaded());
    QCOMPARE(m_folder.GetMediaPath(), m_window->GetMediaPath());

    CGVImageShape s;
    s.SetFileName(QStringLiteral("pump.png"));
    QCOMPARE(s.GetImageSize(), GVPSize(4, 3));
    // From resfiles this leads to secret.png, which exists and can be read, so an empty graphic
    // means the name was refused and not that the file was missing. The absolute path below names
    // the same file.
    s.SetFileName(QStringLiteral("../secret.png"));
    QVERIFY(s.GetGraphic().isNull());
    s.SetFileName(dir.filePath(QStringLiteral("secret.png")));
    QVERIFY(s.GetGraphic().isNull());
}

void tst_RuntimeMediaFolder::noProjectMeansCurrentFolder()
{
    QVERIFY(!m_folder.IsProjectLoaded());
    QImage here(2, 2, QImage::Format_RGB32);
    here.fill(Qt::blue);
    QVERIFY(here.save(m_dir.filePath(QStringLiteral("here.png"))));
    const QString old = QDir::currentPath();
    QDir::setCurrent(m_dir.path());
    CGVImageShape s;
    s.SetFileName(QStringLiteral("here.png"));
    // Put back before the comparison, which leaves the function when it fails. It also means that
    // SetFileName itself has to resolve the name, since here.png is no longer in the current
    // folder.
    QDir::setCurrent(old);
    QCOMPARE(s.GetImageSize(), GVPSize(2, 2));
}

QTEST_MAIN(tst_RuntimeMediaFolder)
#include "tst_runtimemediafolder.moc"
