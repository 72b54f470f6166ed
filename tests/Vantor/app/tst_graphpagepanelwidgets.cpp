/*
 * Drives a navigation bar, an image button and an image list on a runtime page with mouse events
 * and tag values, and checks the tag and the painted pixels. init() makes a window whose project
 * holds the tag "Speed", and a page that stands by itself. Each test puts its shape on that page,
 * acts on it and grabs the page as an image. The bar's items are laid out by painting, so a click
 * position can be worked out only after a first grab.
 */
#include "Vantor/app/graphpage.h"
#include "Vantor/app/mainwindow.h"
#include "Vantor/app/runtimeproviders.h"
#include "Vantor/core/lindreltime.h"
#include "kernel/geometry/gvmessagebox.h"
#include "kernel/items/gvpropids.h"
#include "kernel/model/gvpage.h"
#include "shapes/hmi/gvimagebuttonshape.h"
#include "shapes/hmi/hmiimagelistshape.h"
#include "shapes/hmi/hminavbuttonshape.h"
#include "tests/shapes/hmi/hmipanelfixture.h"
#include "projectfixture.h"

#include <QtTest/QtTest>
#include <QtWidgets/QMessageBox>

using namespace Fixture;

// The navigation bar and the image button on a runtime page, driven by
// pointer events as an operator drives them.
class tst_GraphPagePanelWidgets : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void navigationClickWritesTheTag();
    void navigationEqualValueWritesNothing();
    void navigationDisabledWritesNothing();
    void navigationValueSelects_data();
    void navigationValueSelects();
    void imageButtonShowsPressedPicture();
    void runtimePicturesComeFromTheProjectMedia();
    void imageListReadsItsPictureWhenTheTagMovesInItsLine();

private:
    CHMINavButtonShape *addNav();
    // grab() renders the page even when it is not shown. The fixed format lets the tests mask off
    // the top byte and compare plain RGB values.
    QImage grabPage() { return m_page->grab().toImage().convertToFormat(QImage::Format_RGB32); }
    QPoint itemCentre(const CHMINavButtonShape *nav, int i) const;
    void click(const QPoint &p)
    {
        QTest::mousePress(m_page, Qt::LeftButton, Qt::NoModifier, p);
        QTest::mouseRelease(m_page, Qt::LeftButton, Qt::NoModifier, p);
    }

    MainWindow *m_window = nullptr;
    GraphPage *m_page = nullptr;
    // The project tag the page writes a value into.
    CGVParamObj *m_tag = nullptr;
};

void tst_GraphPagePanelWidgets::init()
{
    GVSetMessageBoxHook([](const QString &, int) { return int(QMessageBox::Yes); });
    m_window = new MainWindow;
    m_tag = addTag(m_window->Project(), QStringLiteral("Speed"), Double, 0);
    // Has no parent, so the window does not delete it and cleanup() must.
    m_page = new GraphPage(QRectF(), nullptr);
    m_page->resize(400, 300);
    // Makes a page current, since the tests insert their shapes through GetCurPage().
    m_page->SwitchPage(0);
}

void tst_GraphPagePanelWidgets::cleanup()
{
    delete m_page;
    delete m_window;
    GVSetMessageBoxHook({});
    LindrelTime::m_sProjectPath.clear();
}

CHMINavButtonShape *tst_GraphPagePanelWidgets::addNav()
{
    auto *nav = new CHMINavButtonShape;
    nav->NbcSetLogicRect(GVPRect(50, 50, 250, 250));
    nav->SetChoiceList(QStringLiteral("One\nTwo\nThree"));
    // Lower than the last index, 2, so that a click on the third item is clamped.
    nav->SetMaxValue(1);
    // The part before the semicolon names the tag that a click writes to, the one init() adds.
    nav->SetKeyId3(QStringLiteral("Speed;x"));
    // Both colours of the bar are pure green, the value navigationValueSelects() looks for.
    nav->SetShadowColor(0x00FF00);
    nav->SetShadowPatternColor(0x00FF00);
    m_page->GetCurPage()->InsertObject(nav);
    // The first paint lays the items out.
    grabPage();
    return nav;
}

QPoint tst_GraphPagePanelWidgets::itemCentre(const CHMINavButtonShape *nav, int i) const
{
    // The item rectangles are relative to the shape, whose corner addNav() puts at (50, 50). An
    // item centred at (100, 30) is therefore clicked at (150, 80) on the page.
    const QRectF item = nav->m_lstItems.at(i).second;
    return QPoint(50 + int(item.center().x()), 50 + int(item.center().y()));
}

void tst_GraphPagePanelWidgets::navigationClickWritesTheTag()
{
    CHMINavButtonShape *nav = addNav();
    QCOMPARE(nav->m_lstItems.size(), 3);
    click(itemCentre(nav, 2));
    // The third item's index, clamped to the maximum 1.
    QCOMPARE(m_tag->m_dCurrentValue, 1.0);
    QCOMPARE(nav->GetCurrentValue(), 1.0);
    // Paints before the selection is read, so that the item shown for the value 1 is checked and
    // not the index 2 that was clicked.
    grabPage();
    QCOMPARE(nav->m_nSelected, 1);
}

void tst_GraphPagePanelWidgets::navigationEqualValueWritesNothing()
{
    CHMINavButtonShape *nav = addNav();
    click(itemCentre(nav, 1));
    QCOMPARE(m_tag->m_dCurrentValue, 1.0);
    // Changes the tag behind the shape's back. The shape still holds 1, so a second click on item
    // 1 is no change and must not write; a comparison with the tag would put 1 over the 5.
    m_tag->m_dCurrentValue = 5.0;
    click(itemCentre(nav, 1));
    QCOMPARE(m_tag->m_dCurrentValue, 5.0);
    QCOMPARE(nav->m_nSelected, 1);
}

void tst_GraphPagePanelWidgets::navigationDisabledWritesNothing()
{
    CHMINavButtonShape *nav = addNav();
    nav->PutPropBoolValue(P_ID_DISABLED, 1);
    // No item has the index -1, so a write from any of them would show.
    m_tag->m_dCurrentValue = -1.0;
    click(itemCentre(nav, 1));
    QCOMPARE(m_tag->m_dCurrentValue, -1.0);
    QCOMPARE(nav->m_nSelected, 0);
}

void tst_GraphPagePanelWidgets::navigationValueSelects_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("selected");
    // The fraction is cut off, not rounded: 1.9 gives 1 and not 2, and -0.5 gives 0, where
    // rounding down would give -1.
    QTest::newRow("1.9 selects item 1") << 1.9 << 1;
    QTest::newRow("-0.5 selects item 0") << -0.5 << 0;
}

void tst_GraphPagePanelWidgets::navigationValueSelects()
{
    QFETCH(double, value);
    QFETCH(int, selected);
    CHMINavButtonShape *nav = addNav();
    // Widens the range first. With the maximum of 1 from addNav(), a clamped 1.9 would select item
    // 1 as well and the row would say nothing about the fraction.
    nav->SetMinValue(-5);
    nav->SetMaxValue(5);
    nav->SetCurrentValue(value);
    const QImage image = grabPage();
    QCOMPARE(nav->m_nSelected, selected);
    for (int i = 0; i < 3; ++i) {
        // The bar under the selected item only, right of its text.
        const QPoint p(200, itemCentre(nav, i).y());
        // Compares two truth values, so the bar must be there for the selected item and absent for
        // the other two.
        QCOMPARE((image.pixel(p) & 0xFFFFFF) == 0x00FF00u, i == selected);
    }
}

void tst_GraphPagePanelWidgets::imageButtonShowsPressedPicture()
{
    MediaFolderFixture media;
    // The file name is appended directly, so GetMediaPath() has to end in a separator.
    QVERIFY(MediaFolderFixture::MakePng(media.GetMediaPath() + QStringLiteral("up.png"), 20, 20, qRgb(255, 0, 0)));
    QVERIFY(MediaFolderFixture::MakePng(media.GetMediaPath() + QStringLiteral("down.png"), 20, 20, qRgb(0, 0, 255)));
    auto *button = new CGVImageButtonShape;
    button->NbcSetLogicRect(GVPRect(100, 100, 160, 140));
    button->LoadImage(QStringLiteral("up.png"));
    button->LoadClickImage(QStringLiteral("down.png"));
    m_page->GetCurPage()->InsertObject(button);
    // The point lies just inside the button's corner at (100, 100). A 20 by 20 picture merely
    // centred in the 60 by 40 button would not reach it.
    QCOMPARE(grabPage().pixel(102, 102) & 0xFFFFFF, 0xFF0000u);
    // Press and release are sent apart, because the second picture shows only between them and
    // click() would leave no moment to grab it.
    QTest::mousePress(m_page, Qt::LeftButton, Qt::NoModifier, QPoint(130, 120));
    QCOMPARE(grabPage().pixel(102, 102) & 0xFFFFFF, 0x0000FFu);
    QTest::mouseRelease(m_page, Qt::LeftButton, Qt::NoModifier, QPoint(130, 120));
    QCOMPARE(grabPage().pixel(102, 102) & 0xFFFFFF, 0xFF0000u);
}

void tst_GraphPagePanelWidgets::runtimePicturesComeFromTheProjectMedia()
{
    QTemporaryDir dir;
    QDir(dir.path()).mkpath(QStringLiteral("resfiles"));
    QVERIFY(MediaFolderFixture::MakePng(dir.path() + QStringLiteral("/resfiles/a.png"), 4, 4, qRgb(0, 255, 0)));
    // Lies one level above the media folder, exactly where "../outside.png" leads.
    QVERIFY(MediaFolderFixture::MakePng(dir.path() + QStringLiteral("/outside.png"), 4, 4, qRgb(0, 0, 255)));
    RuntimePageFolder folder;
    GVPageFolderProvider::Register(&folder);
    LindrelTime::m_sProjectPath = dir.path();
    m_window->GetAppPath();
    // No project data file read yet: no project is open.
    QVERIFY(!folder.IsProjectLoaded());
    QFile dat(dir.path() + QStringLiteral("/main.dat"));
    QVERIFY(dat.open(QIODevice::WriteOnly));
    dat.write("demo.dcp\n");
    // Closes the file so that its content is on disk before LoadMainData() reads it.
    dat.close();
    QVERIFY(m_window->LoadMainData());
    QVERIFY(folder.IsProjectLoaded());
    QCOMPARE(folder.GetMediaPath(), m_window->GetMediaPath());

    auto *list = new CHMIImageListShape;
    list->NbcSetLogicRect(GVPRect(100, 100, 140, 140));
    m_page->GetCurPage()->InsertObject(list);
    list->SetChoiceList(QStringLiteral("../outside.png\na.png"));
    // Lines count from 0, so 1 picks "a.png", the green picture inside the media folder.
    list->SetCurrentValue(1);
    QCOMPARE(grabPage().pixel(120, 120) & 0xFFFFFF, 0x00FF00u);
    list->SetCurrentValue(0);
    // The blue file exists, yet a name that leads out of the media folder yields an empty image,
    // and nothing blue is painted.
    QVERIFY(list->m_pImage && list->m_pImage->isNull());
    QVERIFY((grabPage().pixel(120, 120) & 0xFFFFFF) != 0x0000FFu);
    // The provider is a local object, so it must be unregistered before it goes out of scope.
    GVPageFolderProvider::Register(nullptr);
}

// The image list bound to a tag: the page's redraw tick gives it the
// tag's value, and a move within the same line shows the picture the file
// holds now.
void tst_GraphPagePanelWidgets::imageListReadsItsPictureWhenTheTagMovesInItsLine()
{
    MediaFolderFixture media;
    const QString file = media.GetMediaPath() + QStringLiteral("state.png");
    QVERIFY(MediaFolderFixture::MakePng(media.GetMediaPath() + QStringLiteral("off.png"), 20, 20, qRgb(0, 0, 0)));
    QVERIFY(MediaFolderFixture::MakePng(file, 20, 20, qRgb(255, 0, 0)));
    m_window->InitParser();
    auto *list = new CHMIImageListShape;
    list->NbcSetLogicRect(GVPRect(100, 100, 140, 140));
    list->SetChoiceList(QStringLiteral("off.png\nstate.png"));
    // Ties the list to the tag, so that UpdateParamData() below can hand it the tag's value.
    list->PutPropStringValue(P_ID_VALUE_CONDITION, QStringLiteral("Speed"));
    m_page->GetCurPage()->InsertObject(list);
    m_page->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_page));

    m_tag->m_dCurrentValue = 1.2;
    m_page->UpdateParamData(m_page->GetCurPage());
    QCOMPARE(list->GetCurrentValue(), 1.2);
    QCOMPARE(grabPage().pixel(120, 120) & 0xFFFFFF, 0xFF0000u);

    // The picture of the line is replaced while the page plays.
    QVERIFY(QFile::remove(file));
    QVERIFY(MediaFolderFixture::MakePng(file, 20, 20, qRgb(0, 255, 0)));
    m_tag->m_dCurrentValue = 1.7;
    m_page->UpdateParamData(m_page->GetCurPage());
    QCOMPARE(list->GetCurrentValue(), 1.7);
    QCOMPARE(grabPage().pixel(120, 120) & 0xFFFFFF, 0x00FF00u);

    m_tag->m_dCurrentValue = 0;
    m_page->UpdateParamData(m_page->GetCurPage());
    QCOMPARE(grabPage().pixel(120, 120) & 0xFFFFFF, 0x000000u);
}

QTEST_MAIN(tst_GraphPagePanelWidgets)
#include "tst_graphpagepanelwidgets.moc"
