#include "pagewindow.h"

#include "Panelwright/panels/cgvtoolboxitem.h"
#include "Panelwright/panels/cgvtoolboxwnd.h"
#include "kernel/geometry/gvpcolor.h"
#include "kernel/items/gvppropertycache.h"
#include "kernel/items/gvpshapedefaultstyle.h"
#include "kernel/items/gvundoobjlist.h"
#include "kernel/shapes/gvgroupshape.h"

#include <QtCore/QMimeData>
#include <QtGui/QDragEnterEvent>

#include <memory>

// Symbols brought onto a page window from outside its view: dragged from a
// toolbox page (the view's drag events fed as the nested drag loop would
// send them, with the data the toolbox's drag carries), and symbol files
// that follow the mouse until a click places them.
class tst_SymbolDrops : public QObject
{
    Q_OBJECT

    ProjectFixture m_fx;

    enum Kind { OneShape, Group, TypedEmpty };
    enum End { Drop, Leave };

    static CGVDrawShape *rect(const GVPRect &r)
    {
        CGVDrawShape *shape = PVDraw()->MakeNewObject(100, 40, nullptr, nullptr);
        shape->NbcSetLogicRect(r);
        shape->SetBkColor(GVPColor(0x123456));
        return shape;
    }
    // A toolbox symbol of the kind, on a toolbox page.
    static CGVToolBoxItem *symbolOf(CGVToolBoxWnd &box, Kind kind)
    {
        box.AddBlankSymbol();
        auto *symbol = dynamic_cast<CGVToolBoxItem *>(box.item(box.count() - 1));
        switch (kind) {
        case OneShape:
            symbol->GetGroupShape()->AddShape(rect(GVPRect(0, 0, 120, 60)));
            break;
        case Group:
            symbol->GetGroupShape()->AddShape(rect(GVPRect(0, 0, 50, 40)));
            symbol->GetGroupShape()->AddShape(rect(GVPRect(70, 10, 130, 90)));
            break;
        case TypedEmpty:
            // The rectangle's type id.
            symbol->m_nType = 40;
            break;
        }
        return symbol;
    }
    // The drag events of the nested loop, sent to the view's viewport.
    static bool enter(PageWindow &pw, const QMimeData *data, int x, int y)
    {
        QDragEnterEvent e(pw.at(x, y), Qt::CopyAction | Qt::MoveAction, data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(pw.port(), &e);
        return e.isAccepted();
    }
    static void move(PageWindow &pw, const QMimeData *data, int x, int y)
    {
        QDragMoveEvent e(pw.at(x, y), Qt::CopyAction | Qt::MoveAction, data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(pw.port(), &e);
    }
    static void leave(PageWindow &pw)
    {
        QDragLeaveEvent e;
        QApplication::sendEvent(pw.port(), &e);
    }
    static void drop(PageWindow &pw, const QMimeData *data, int x, int y)
    {
        QDropEvent e(QPointF(pw.at(x, y)), Qt::CopyAction | Qt::MoveAction, data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(pw.port(), &e);
    }
    // Some pixel within two of the point differs between the pictures.
    static bool differsNear(const QImage &a, const QImage &b, QPoint at)
    {
        for (int dy = -2; dy <= 2; ++dy)
            for (int dx = -2; dx <= 2; ++dx) {
                const QPoint p = at + QPoint(dx, dy);
                if (a.valid(p) && b.valid(p) && a.pixel(p) != b.pixel(p))
                    return true;
            }
        return false;
    }
    static QPoint centre(const GVPRect &r) { return QPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2); }
    static int width(const GVPRect &r) { return r.right - r.left; }
    static int height(const GVPRect &r) { return r.bottom - r.top; }
    // A step that can be redone, so that a drag that changes nothing is seen
    // to leave the redo list too.
    static void redoable(PageWindow &pw)
    {
        CGVDrawShape *s = pw.add(40, GVPRect(600, 600, 700, 680));
        pw.model->BegUndo(QStringLiteral("Undo Kept"));
        pw.model->AddUndo(new CGVUndoNewObj(*s));
        pw.kernel->EndUndo();
        pw.view->Undo();
        pw.model->SetChanged(0);
    }
    static QString symbolFile(ProjectFixture &fx, PageWindow &pw, const QString &name, int shapes)
    {
        QList<CGVDrawShape *> list;
        for (int i = 0; i < shapes; ++i)
            list << pw.add(40, GVPRect(100 + 100 * i, 100, 180 + 100 * i, 150));
        const QString path = fx.dir.filePath(name);
        if (!pw.model->SaveSymbol(path, list))
            return QString();
        for (CGVDrawShape *s : list) {
            pw.page->RemoveShape(s);
            delete s;
        }
        pw.view->Redraw();
        return path;
    }
    // The symbol the view's command reads from the file the dialog answers.
    void load(PageWindow &pw, const QString &path)
    {
        m_fx.chosenFile = path;
        pw.w.Command(QStringLiteral("Open metafile..."))->trigger();
        m_fx.chosenFile.clear();
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_fx.dir.isValid());
        m_fx.setUp();
    }
    void init()
    {
        m_fx.messages.clear();
        m_fx.shown.clear();
    }
    void toolboxDrag_data();
    void toolboxDrag();
    void outsideDataIsChecked_data();
    void outsideDataIsChecked();
    void foreignDataIgnored();
    void symbolFileFollowsMouse();
    void badSymbolFile_data();
    void badSymbolFile();
};

void tst_SymbolDrops::toolboxDrag_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("end");
    QTest::newRow("one shape, dropped") << int(OneShape) << int(Drop);
    QTest::newRow("one shape, leaves") << int(OneShape) << int(Leave);
    QTest::newRow("group, dropped") << int(Group) << int(Drop);
    QTest::newRow("group, leaves") << int(Group) << int(Leave);
    QTest::newRow("type code only, dropped") << int(TypedEmpty) << int(Drop);
    QTest::newRow("type code only, leaves") << int(TypedEmpty) << int(Leave);
}

// Enter, move and drop: one new shape, marked, centred on the release point,
// one step "Insert New" whose undo and redo give the page from before and
// after. Enter, move and leave: the page's bytes, its undo and redo lists
// and its modified flag as before.
void tst_SymbolDrops::toolboxDrag()
{
    QFETCH(int, kind);
    QFETCH(int, end);
    PageWindow pw(m_fx);
    CGVPShapeDefaultStyle style(pw.page->GetDefaultStyle());
    style.m_crBk = QColor(0x20, 0x80, 0xC0);
    pw.page->SetDefaultStyle(style);
    pw.add(40, GVPRect(20, 20, 80, 60));
    redoable(pw);
    const QByteArray before = pw.bytes();
    const unsigned long undoBefore = pw.model->GetUndoActionCount();
    const unsigned long shapesBefore = pw.page->count();

    CGVToolBoxWnd box;
    CGVToolBoxItem *symbol = symbolOf(box, Kind(kind));
    std::unique_ptr<QMimeData> data(box.MakeDragData(symbol));

    const QImage empty = pw.grab();
    QVERIFY(enter(pw, data.get(), 200, 200));
    QCOMPARE(pw.page->count(), shapesBefore + 1);
    CGVDrawShape *shape = pw.page->GetObj(pw.page->count() - 1);
    QCOMPARE(pw.view->DropPreviewShape(), shape);
    QCOMPARE(centre(shape->GetSnapRect()), QPoint(200, 200));
    const GVPRect entered = shape->GetSnapRect();
    QCOMPARE(dynamic_cast<CGVGroupShape *>(shape) != nullptr, kind == Group);
    if (kind == TypedEmpty) {
        const GVPSize size = shape->DefaultSize();
        QCOMPARE(width(entered), size.cx / 2 * 2);
        QCOMPARE(height(entered), size.cy / 2 * 2);
    }
    move(pw, data.get(), 260, 240);
    move(pw, data.get(), 330, 280);
    QCOMPARE(centre(shape->GetSnapRect()), QPoint(330, 280));
    // The preview is painted where the pointer is: its (first member's)
    // left edge.
    auto *group = dynamic_cast<CGVGroupShape *>(shape);
    const GVPRect moved = (group ? group->GetObj(0) : shape)->GetSnapRect();
    QVERIFY(differsNear(empty, pw.grab(), pw.at(moved.left, (moved.top + moved.bottom) / 2)));

    if (end == Leave) {
        leave(pw);
        QCOMPARE(pw.page->count(), shapesBefore);
        QCOMPARE(pw.bytes(), before);
        QCOMPARE(pw.model->GetUndoActionCount(), undoBefore);
        QCOMPARE(pw.model->GetRedoActionCount(), 1UL);
        QCOMPARE(pw.model->IsModified(), 0);
        QVERIFY(!pw.view->DropPreviewShape());
        // Redo and undo touch only the shape of the step kept.
        pw.view->Redo();
        QCOMPARE(pw.page->count(), shapesBefore + 1);
        pw.view->Undo();
        QCOMPARE(pw.bytes(), before);
        return;
    }
    drop(pw, data.get(), 340, 300);
    QCOMPARE(pw.page->count(), shapesBefore + 1);
    QCOMPARE(pw.kernel->GetMarkedObjCount(), 1U);
    QCOMPARE(pw.kernel->GetMarkedObjByIndex(0), shape);
    QCOMPARE(pw.model->GetUndoActionCount(), undoBefore + 1);
    QCOMPARE(pw.undoTitle(), QStringLiteral("Insert New"));
    QCOMPARE(pw.model->GetRedoActionCount(), 0UL);
    const GVPRect placed = shape->GetSnapRect();
    if (kind == Group) {
        QCOMPARE(width(placed), width(entered));
        QCOMPARE(height(placed), height(entered));
    } else {
        QCOMPARE(width(placed), width(entered) + 1);
        QCOMPARE(height(placed), height(entered) + 1);
        QCOMPARE(UToCr(shape->GetBkColor()), QColor(0x20, 0x80, 0xC0));
    }
    QVERIFY(qAbs(centre(placed).x() - 340) <= 1 && qAbs(centre(placed).y() - 300) <= 1);
    const QByteArray after = pw.bytes();
    QVERIFY(after != before);
    pw.view->Undo();
    QCOMPARE(pw.bytes(), before);
    pw.view->Redo();
    QCOMPARE(pw.bytes(), after);
    // The next drag starts afresh; leaving it keeps the dropped shape.
    QVERIFY(enter(pw, data.get(), 600, 400));
    leave(pw);
    QCOMPARE(pw.bytes(), after);
}

void tst_SymbolDrops::outsideDataIsChecked_data()
{
    QTest::addColumn<QByteArray>("payload");
    QTest::addColumn<bool>("accepted");
    CGVToolBoxWnd box;
    const QByteArray one = CGVToolBoxWnd::DragPayload(symbolOf(box, OneShape));
    const QByteArray group = CGVToolBoxWnd::DragPayload(symbolOf(box, Group));
    // The offset of the caption: the table, then the type code.
    QByteArray table;
    {
        QDataStream s(&table, QIODevice::WriteOnly);
        gfxCache.ClearAll();
        gfxCache.Serialize(s, 1);
    }
    const auto withTail = [&](const std::function<void(QDataStream &)> &tail) {
        QByteArray bytes = table;
        QDataStream s(&bytes, QIODevice::WriteOnly | QIODevice::Append);
        s << qint32(1000) << QStringLiteral("c") << QStringLiteral("d") << qint32(0);
        tail(s);
        return bytes;
    };
    QTest::newRow("empty") << QByteArray() << false;
    QTest::newRow("cut in the record") << one.left(one.size() - 6) << false;
    QTest::newRow("cut in the group") << group.left(group.size() * 2 / 3) << false;
    QTest::newRow("caption longer than the data") << [&] {
        QByteArray bytes = table;
        QDataStream s(&bytes, QIODevice::WriteOnly | QIODevice::Append);
        s << qint32(1000) << quint32(0x7FFFFFF0);
        return bytes;
    }() << false;
    QTest::newRow("count without a record")
        << withTail([](QDataStream &s) { s << qint32(1); }) << false;
    // Known to the reader but not to the factory: nothing is inserted and
    // the drag is still taken.
    QTest::newRow("unknown type id")
        << withTail([](QDataStream &s) { s << qint32(1) << qint32(9999) << qint32(100) << qint32(0) << qint32(0); })
        << true;
    QTest::newRow("type id wider than 16 bits")
        << withTail([](QDataStream &s) { s << qint32(1) << qint32(0x10028) << qint32(100) << qint32(0) << qint32(0); })
        << true;
}

// Drag data from outside the program under the toolbox's type: damaged data
// is ignored, a type no factory makes inserts nothing; the page, its undo
// list and the property table stay as they were.
void tst_SymbolDrops::outsideDataIsChecked()
{
    QFETCH(QByteArray, payload);
    QFETCH(bool, accepted);
    PageWindow pw(m_fx);
    pw.add(40, GVPRect(20, 20, 80, 60));
    const QByteArray before = pw.bytes();
    QMimeData data;
    data.setData(QLatin1String(CGVToolBoxWnd::DragMimeType()), payload);
    QCOMPARE(enter(pw, &data, 200, 200), accepted);
    QCOMPARE(gfxCache.GetCount(), 0);
    QVERIFY(!pw.view->DropPreviewShape());
    if (accepted) {
        move(pw, &data, 300, 300);
        drop(pw, &data, 300, 300);
    }
    QCOMPARE(pw.bytes(), before);
    QCOMPARE(pw.model->GetUndoActionCount(), 0UL);
    QCOMPARE(pw.kernel->GetMarkedObjCount(), 0U);
}

// Data of another type is not the view's.
void tst_SymbolDrops::foreignDataIgnored()
{
    PageWindow pw(m_fx);
    const QByteArray before = pw.bytes();
    QMimeData data;
    data.setText(QStringLiteral("Pump"));
    QVERIFY(!enter(pw, &data, 200, 200));
    QCOMPARE(pw.bytes(), before);
}

// "Open metafile...": the file's shapes follow the mouse as one symbol; each
// left click places a copy (one step "Undo Dup"); a right click ends the
// placing. Loading a second file replaces the symbol pending.
void tst_SymbolDrops::symbolFileFollowsMouse()
{
    PageWindow pw(m_fx);
    const QString two = symbolFile(m_fx, pw, QStringLiteral("two.sym"), 2);
    const QString one = symbolFile(m_fx, pw, QStringLiteral("one.sym"), 1);
    QVERIFY(!two.isEmpty() && !one.isEmpty());
    QCOMPARE(pw.page->count(), 0UL);
    pw.model->ClearUndoBuffer();

    load(pw, one);
    QVERIFY(pw.view->FloatingSymbol());
    QCOMPARE(pw.view->FloatingSymbol()->GetCompCount(), 1UL);
    load(pw, two);
    CGVGroupShape *symbol = pw.view->FloatingSymbol();
    QVERIFY(symbol);
    QCOMPARE(symbol->GetCompCount(), 2UL);
    QCOMPARE(pw.view->Gesture(), 6);
    QCOMPARE(pw.page->count(), 0UL);

    const QImage empty = pw.grab();
    QTest::mouseMove(pw.port(), pw.at(300, 250));
    QTRY_COMPARE(centre(symbol->GetSnapRect()), QPoint(300, 250));
    QTest::mouseMove(pw.port(), pw.at(420, 330));
    QTRY_COMPARE(centre(symbol->GetSnapRect()), QPoint(420, 330));
    const GVPRect shown = symbol->GetSnapRect();
    // Painted under the pointer before it is placed: its left edge.
    QVERIFY(differsNear(empty, pw.grab(), pw.at(shown.left, (shown.top + shown.bottom) / 2)));

    pw.click(420, 330);
    QCOMPARE(pw.page->count(), 1UL);
    QCOMPARE(pw.page->GetObj(0)->GetSnapRect(), shown);
    QCOMPARE(pw.undoTitle(), QStringLiteral("Undo Dup"));
    QTest::mouseMove(pw.port(), pw.at(520, 500));
    QTRY_COMPARE(centre(symbol->GetSnapRect()), QPoint(520, 500));
    pw.click(520, 500);
    QCOMPARE(pw.page->count(), 2UL);
    QCOMPARE(pw.model->GetUndoActionCount(), 2UL);

    pw.press(520, 500, Qt::NoModifier, Qt::RightButton);
    pw.release(520, 500);
    QVERIFY(!pw.view->FloatingSymbol());
    QCOMPARE(pw.view->Gesture(), 0);
    pw.click(600, 600);
    QCOMPARE(pw.page->count(), 2UL);
    QVERIFY(m_fx.messages.isEmpty());
}

void tst_SymbolDrops::badSymbolFile_data()
{
    QTest::addColumn<int>("damage");
    QTest::newRow("not a symbol file") << 0;
    QTest::newRow("cut short") << 1;
    QTest::newRow("unknown type after a good shape") << 2;
    QTest::newRow("missing") << 3;
}

// A file not read whole: a message, and the pending symbol, the page and
// its undo list stay as they were.
void tst_SymbolDrops::badSymbolFile()
{
    QFETCH(int, damage);
    PageWindow pw(m_fx);
    const QString good = symbolFile(m_fx, pw, QStringLiteral("good.sym"), 2);
    QVERIFY(!good.isEmpty());
    QFile in(good);
    QVERIFY(in.open(QIODevice::ReadOnly));
    const QByteArray bytes = in.readAll();
    in.close();
    QByteArray bad;
    switch (damage) {
    case 0:
        bad = QByteArray("this is not a symbol file at all, only text\n");
        break;
    case 1:
        bad = bytes.left(bytes.size() - 10);
        break;
    case 2: {
        // The second entry's type id made unknown: the table, the count,
        // then the first entry whose record ends where the second begins.
        bad = bytes;
        const QByteArray id = QByteArray::fromHex("00000064" "00000028");
        const int second = bad.lastIndexOf(id);
        QVERIFY(second > bad.indexOf(id));
        bad.replace(second + 4, 4, QByteArray::fromHex("0000270f"));
        break;
    }
    default:
        break;
    }
    const QString path = m_fx.dir.filePath(QStringLiteral("bad.sym"));
    QFile::remove(path);
    if (damage != 3) {
        QFile out(path);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(bad);
    }
    load(pw, good);
    CGVGroupShape *pending = pw.view->FloatingSymbol();
    QVERIFY(pending);
    m_fx.messages.clear();
    const QByteArray before = pw.bytes();

    load(pw, path);
    QCOMPARE(m_fx.messages.size(), 1);
    QVERIFY2(m_fx.messages.first().contains(QStringLiteral("bad.sym")), qPrintable(m_fx.messages.first()));
    QCOMPARE(pw.view->FloatingSymbol(), pending);
    QCOMPARE(pending->GetCompCount(), 2UL);
    QCOMPARE(pw.view->Gesture(), 6);
    QCOMPARE(pw.bytes(), before);
    QCOMPARE(pw.model->GetUndoActionCount(), 0UL);
    QCOMPARE(gfxCache.GetCount(), 0);
}

QTEST_MAIN(tst_SymbolDrops)
#include "tst_symboldrops.moc"
