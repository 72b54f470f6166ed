/*
 * Checks the splash screen with its scaling and message text, the waiting helper, and the designer
 * options kept in an ini file. The tests work on the one global gfxData, so those that need the
 * designer form select it through SetForm, which also puts the option defaults back.
 * initTestCase() redirects the settings before any test runs, and cleanup() returns to the Linux
 * runtime form after each.
 */
#include "kernel/items/gvglobal.h"
#include "kernel/items/scsplashscreen.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QSettings>
#include <QtCore/QStandardPaths>
#include <QtCore/QTemporaryDir>
#include <QtGui/QImage>
#include <QtTest/QtTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QSplashScreen>

// The splash of the Windows forms and the designer's stored options.
class tst_GVSplash : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void showSplashFalseReturnsAtOnce();
    void showSplashWaitsAndKeepsNothing();
    void splashScaling_data();
    void splashScaling();
    void showMessage_data();
    void showMessage();
    void splashFontAndMessageLook();
    void waitEventLoopProcessesEvents();
    void designerOptionsRoundTrip();
    void designerOptionsOutOfRangeKeepDefaults();

private:
    // Lives as long as the test object and removes its folder at the end. The tests share it, so
    // an ini file written by one is still there for the next.
    QTemporaryDir m_config;
};

void tst_GVSplash::initTestCase()
{
    // When initTestCase() fails, QtTest runs none of the tests, so without a valid folder no
    // options are written to the user's own settings.
    QVERIFY(m_config.isValid());
    // The settings of organisation "OrvaneDraw" go to a folder of the test's own.
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_config.path());
}

void tst_GVSplash::cleanup()
{
    GV_GLOBAL::SetForm(GV_FORM_LINUX_RUNTIME);
}

void tst_GVSplash::showSplashFalseReturnsAtOnce()
{
    QElapsedTimer clock;
    clock.start();
    gfxData.ShowSplash(false);
    // The limit of 1000 ms tells an immediate return from a shown splash, which blocks for at
    // least 4000 ms.
    QVERIFY(clock.elapsed() < 1000);
    QVERIFY(!gfxData.m_pSplash);
    QVERIFY(QApplication::topLevelWidgets().isEmpty());
}

void tst_GVSplash::showSplashWaitsAndKeepsNothing()
{
    GV_GLOBAL::SetForm(GV_FORM_DESIGNER);
    // A timer due during the wait fires only afterwards: the wait handles no
    // events (showing the splash itself may process those already due).
    bool fired = false;
    QTimer::singleShot(1500, [&fired] { fired = true; });
    QElapsedTimer clock;
    clock.start();
    gfxData.ShowSplash(true);
    const qint64 waited = clock.elapsed();
    QVERIFY2(waited >= 4000, qPrintable(QString::number(waited)));
    QVERIFY(!fired);
    // gfxData forgetting its pointer would not prove that the window is gone, so the application's
    // own widget list is searched as well.
    for (QWidget* w : QApplication::topLevelWidgets())
        QVERIFY2(!qobject_cast<QSplashScreen*>(w) || !w->isVisible(), "splash still shown");
    QVERIFY(!gfxData.m_pSplash);
    QVERIFY(!gfxData.IsSplashVisible());
    gfxData.CloseSplash();
    // With no splash object there is nothing to show, so the request leaves IsSplashVisible()
    // false.
    gfxData.SetSplashVisible(true);
    QVERIFY(!gfxData.IsSplashVisible());
    // QTRY_VERIFY runs the event loop while it polls, which lets the overdue timer fire at last.
    // It has to fire before this function ends, as the lambda refers to the local variable.
    QTRY_VERIFY(fired);
}

void tst_GVSplash::splashScaling_data()
{
    QTest::addColumn<qreal>("ratio");
    QTest::addColumn<bool>("smooth");
    QTest::newRow("1") << 1.0 << false;
    // Whole ratios can repeat each source pixel equally often. At 1.5 that does not work out, so
    // smooth scaling is expected, and 480 by 300 becomes 720 by 450.
    QTest::newRow("1.5") << 1.5 << true;
    QTest::newRow("2") << 2.0 << false;
}

// Colours of a row that neither of two neighbouring source pixels has.
static int blendedPixels(const QImage& scaled, const QImage& source, int row)
{
    // The mask drops the alpha byte, so only the colour decides whether a pixel matches.
    QSet<QRgb> palette;
    for (int x = 0; x < source.width(); ++x)
        palette.insert(source.pixel(x, row) & 0xFFFFFF);
    int blended = 0;
    // Maps the source row into the scaled image, rounding down: row 95 at ratio 1.5 becomes 95 *
    // 450 / 300 = 142.
    const int y = int(row * scaled.height() / source.height());
    for (int x = 0; x < scaled.width(); ++x)
        if (!palette.contains(scaled.pixel(x, y) & 0xFFFFFF))
            ++blended;
    return blended;
}

void tst_GVSplash::splashScaling()
{
    QFETCH(qreal, ratio);
    QFETCH(bool, smooth);
    const QPixmap base = GV_GLOBAL::SplashPixmap(1.0);
    QVERIFY(!base.isNull());
    QCOMPARE(base.size(), QSize(480, 300));
    const QPixmap pm = GV_GLOBAL::SplashPixmap(ratio);
    QCOMPARE(pm.width(), qRound(base.width() * ratio));
    QCOMPARE(pm.height(), qRound(base.height() * ratio));
    QCOMPARE(pm.devicePixelRatio(), ratio);
    // Fast scaling only repeats source pixels; smooth scaling mixes them.
    const QImage source = base.toImage();
    const QImage scaled = pm.toImage();
    const int row = 95; // across the title's letters
    if (smooth)
        QVERIFY(blendedPixels(scaled, source, row) > 10);
    else
        QCOMPARE(blendedPixels(scaled, source, row), 0);
}

void tst_GVSplash::showMessage_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown");
    // Each ampersand is dropped, a doubled one too, while the spaces around it stay. That is why
    // "&&" between two spaces leaves two spaces.
    QTest::newRow("mnemonics and doubled pair") << "&File && &Edit" << "File  Edit";
    QTest::newRow("plain") << "Loading project" << "Loading project";
    QTest::newRow("ampersand alone") << "A & B" << "A  B";
    QTest::newRow("run of ampersands") << "&&&x" << "x";
    QTest::newRow("trailing") << "End&" << "End";
    QTest::newRow("empty") << "" << "";
}

void tst_GVSplash::showMessage()
{
    QFETCH(QString, text);
    QFETCH(QString, shown);
    QCOMPARE(ScSplashScreen::StripAmpersands(text), shown);
    ScSplashScreen splash(QPixmap(40, 20));
    splash.showMessage(text);
    QCOMPARE(splash.message(), shown);
}

void tst_GVSplash::splashFontAndMessageLook()
{
    QPixmap black(200, 60);
    // On a black ground any bright pixel must come from the message text.
    black.fill(Qt::black);
    ScSplashScreen splash(black);
    QCOMPARE(splash.font().family(), QStringLiteral("Lucida Sans Unicode"));
    QCOMPARE(splash.font().pointSize(), 9);
    splash.showMessage(QStringLiteral("&Ready"));
    const QImage shot = splash.grab().toImage();
    // White text in the bottom right corner only.
    int whiteRight = 0, whiteLeft = 0;
    // whiteLeft gathers the bright pixels of all three other quarters, so text in the top right
    // corner counts there too.
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x)
            if (qGray(shot.pixel(x, y)) > 200)
                (x >= shot.width() / 2 && y >= shot.height() / 2 ? whiteRight : whiteLeft) += 1;
    QVERIFY(whiteRight > 5);
    QCOMPARE(whiteLeft, 0);
}

void tst_GVSplash::waitEventLoopProcessesEvents()
{
    bool fired = false;
    // Due well within the 100 ms wait, so it can have fired only if WaitEventLoop() handles events
    // while it waits.
    QTimer::singleShot(10, [&fired] { fired = true; });
    QElapsedTimer clock;
    clock.start();
    WaitEventLoop(100);
    QVERIFY(fired);
    QVERIFY(clock.elapsed() >= 90);
}

void tst_GVSplash::designerOptionsRoundTrip()
{
    GV_GLOBAL::SetForm(GV_FORM_DESIGNER);
    gfxData.m_nPortMarkStyle = 3;
    gfxData.m_nPortMarkWidth = 14;
    gfxData.m_nPortMarkHeight = 15;
    gfxData.m_nAutoLink = 0;
    gfxData.SaveDesignerOptions();
    QVERIFY(QFile::exists(m_config.path() + "/OrvaneDraw/OrvaneDraw.ini"));

    // Selecting the form again restores the defaults, as the width of 10 shows. The values seen
    // after GVInit() must therefore come from the file.
    GV_GLOBAL::SetForm(GV_FORM_DESIGNER);
    QCOMPARE(gfxData.m_nPortMarkWidth, 10u);
    GVInit();
    QCOMPARE(gfxData.m_nPortMarkStyle, 3u);
    QCOMPARE(gfxData.m_nPortMarkWidth, 14u);
    QCOMPARE(gfxData.m_nPortMarkHeight, 15u);
    QCOMPARE(gfxData.m_nAutoLink, 0);

    // The runtime never reads the designer's options.
    GV_GLOBAL::SetForm(GV_FORM_LINUX_RUNTIME);
    GVInit();
    // The file still holds 14 and 3 at this point; 25 and 6 are the runtime form's own defaults.
    QCOMPARE(gfxData.m_nPortMarkWidth, 25u);
    QCOMPARE(gfxData.m_nPortMarkStyle, 6u);
}

void tst_GVSplash::designerOptionsOutOfRangeKeepDefaults()
{
    {
        // The inner block destroys this object before the options are loaded, which flushes its
        // values to the file. All four keys are overwritten because the round trip test may have
        // left valid ones there.
        QSettings s(QSettings::IniFormat, QSettings::UserScope, "OrvaneDraw", "OrvaneDraw");
        s.setValue("options/portStyle", 1000);
        s.setValue("options/portWidth", "wide");
        s.setValue("options/portHeight", -1);
        s.setValue("options/autoConnect", 7);
    }
    GV_GLOBAL::SetForm(GV_FORM_DESIGNER);
    // Called after SetForm, so the defaults are in place and each rejected value leaves its field
    // as it was: too large, not a number, negative, and 7 for an on/off option.
    gfxData.LoadDesignerOptions();
    QCOMPARE(gfxData.m_nPortMarkStyle, 6u);
    QCOMPARE(gfxData.m_nPortMarkWidth, 10u);
    QCOMPARE(gfxData.m_nPortMarkHeight, 10u);
    QCOMPARE(gfxData.m_nAutoLink, 1);
}

QTEST_MAIN(tst_GVSplash)
#include "tst_gvsplash.moc"
