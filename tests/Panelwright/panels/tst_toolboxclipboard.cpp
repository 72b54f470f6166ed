#include "Panelwright/kernel/gvshapeclipboard.h"
#include "Panelwright/panels/cgvtoolboxitem.h"
#include "Panelwright/panels/cgvtoolboxwnd.h"
#include "kernel/items/gvglobal.h"
#include "kernel/items/gvppropertycache.h"
#include "kernel/items/gvvisualproxy.h"
#include "kernel/model/gvdatamodel.h"
#include "kernel/model/gvpage.h"
#include "kernel/shape/gvdrawshape.h"
#include "kernel/shapes/gvgroupshape.h"
#include "kernel/shapes/gvlinkshape.h"

#include <QtCore/QMimeData>
#include <QtGui/QClipboard>
#include <QtTest/QtTest>

// The symbol toolbox page's Copy and Paste read and write what the page
// editor's do: shapes copied on a page become a new symbol, a picture
// becomes the current symbol's icon, and the icon copies as a picture.
class tst_ToolBoxClipboard : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void shapesBecomeASymbol();
    void pictureBecomesTheIcon();
    void iconCopiesAsPicture();
    void foreignBytesGiveAnEmptySymbol();
};

void tst_ToolBoxClipboard::initTestCase()
{
    GV_GLOBAL::SetForm(GV_FORM_DESIGNER);
    GVInit();
}

// Two frames and the connector between them, copied from a page: one new
// symbol at the end, current, holding the three moved by (10, 10), the
// connector still joining the two frames.
void tst_ToolBoxClipboard::shapesBecomeASymbol()
{
    QByteArray bytes;
    {
        CGVDataModel model;
        CGVPage *page = model.AllocPage(0);
        model.InsertPage(page);
        CGVDrawShape *a = PVDraw()->MakeNewObject(100, 40, page, &model);
        a->NbcSetLogicRect(GVPRect(0, 0, 40, 30));
        page->InsertObject(a);
        CGVDrawShape *b = PVDraw()->MakeNewObject(100, 4, page, &model);
        b->NbcSetLogicRect(GVPRect(100, 0, 140, 30));
        page->InsertObject(b);
        auto *link = static_cast<CGVLinkShape *>(PVDraw()->MakeNewObject(100, 20, page, &model));
        page->InsertObject(link);
        link->SetPoints({GVPPoint(20, 15), GVPPoint(120, 15)});
        link->ConnectToNode(1, a);
        link->ConnectToNode(0, b);
        bytes = GVShapeClipboard::Write({a, b, link}, &model);
    }
    QVERIFY(!bytes.isEmpty());
    auto *data = new QMimeData;
    data->setData(QLatin1String(GVShapeClipboard::MimeType()), bytes);
    QGuiApplication::clipboard()->setMimeData(data);

    CGVToolBoxWnd box;
    box.AddBlankSymbol();
    box.Paste();
    QCOMPARE(box.count(), 2);
    auto *symbol = dynamic_cast<CGVToolBoxItem *>(box.item(1));
    QVERIFY(symbol);
    QCOMPARE(box.currentItem(), symbol);
    QCOMPARE(symbol->text(), QStringLiteral("New Symbol"));
    QCOMPARE(symbol->sizeHint(), QSize(100, 90));
    GVPObjList *members = symbol->GetGroupShape()->GetSubList();
    QCOMPARE(members->count(), 3UL);
    QCOMPARE(members->GetObj(0)->GetSnapRect(), GVPRect(10, 10, 50, 40));
    QCOMPARE(members->GetObj(1)->GetSnapRect(), GVPRect(110, 10, 150, 40));
    auto *link = dynamic_cast<CGVLinkShape *>(members->GetObj(2));
    QVERIFY(link);
    QCOMPARE(link->GetConnectedNode(1), members->GetObj(0));
    QCOMPARE(link->GetConnectedNode(0), members->GetObj(1));
    for (unsigned long i = 0; i < members->count(); ++i)
        QVERIFY(!members->GetObj(i)->GetModel());
    QCOMPARE(gfxCache.GetCount(), 0);
    QVERIFY(!symbol->icon().isNull());
}

// A picture on the clipboard, even beside shapes, becomes the icon of the
// current symbol and makes no symbol.
void tst_ToolBoxClipboard::pictureBecomesTheIcon()
{
    QImage picture(20, 20, QImage::Format_RGB32);
    picture.fill(QColor(0x30, 0x60, 0xC0));
    auto *data = new QMimeData;
    data->setImageData(picture);
    data->setData(QLatin1String(GVShapeClipboard::MimeType()), QByteArray("x"));
    QGuiApplication::clipboard()->setMimeData(data);
    CGVToolBoxWnd box;
    box.AddBlankSymbol();
    box.setCurrentRow(0);
    box.Paste();
    QCOMPARE(box.count(), 1);
    const QImage icon = box.item(0)->icon().pixmap(20, 20).toImage();
    QCOMPARE(icon.pixelColor(10, 10), QColor(0x30, 0x60, 0xC0));
    // Without a current symbol nothing happens.
    box.setCurrentItem(nullptr);
    box.Paste();
    QCOMPARE(box.count(), 1);
}

void tst_ToolBoxClipboard::iconCopiesAsPicture()
{
    CGVToolBoxWnd box;
    box.AddBlankSymbol();
    QGuiApplication::clipboard()->clear();
    box.Copy();
    QVERIFY(QGuiApplication::clipboard()->image().isNull());
    box.setCurrentRow(0);
    box.Copy();
    const QImage copied = QGuiApplication::clipboard()->image();
    QVERIFY(!copied.isNull());
    QCOMPARE(copied.pixelColor(copied.width() / 2, copied.height() / 2), QColor(Qt::white));
}

// Bytes that are no payload: a symbol with an empty group, the table empty.
void tst_ToolBoxClipboard::foreignBytesGiveAnEmptySymbol()
{
    auto *data = new QMimeData;
    data->setData(QLatin1String(GVShapeClipboard::MimeType()), QByteArray("1;2;3\n4;5;6\n"));
    QGuiApplication::clipboard()->setMimeData(data);
    CGVToolBoxWnd box;
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^Toolbox paste: ")));
    box.Paste();
    QCOMPARE(box.count(), 1);
    auto *symbol = dynamic_cast<CGVToolBoxItem *>(box.item(0));
    QVERIFY(symbol);
    QCOMPARE(symbol->GetGroupShape()->GetSubList()->count(), 0UL);
    QCOMPARE(gfxCache.GetCount(), 0);
}

QTEST_MAIN(tst_ToolBoxClipboard)
#include "tst_toolboxclipboard.moc"
