#include "designershotkit.h"
#include "runtimepagereader.h"

#include "Vantor/app/graphpage.h"
#include "Vantor/app/mainwindow.h"
#include "kernel/items/fany.h"
#include "kernel/items/gvglobal.h"
#include "kernel/model/gvdatamodel.h"
#include "kernel/model/gvpage.h"
#include "kernel/shape/gvdrawshape.h"
#include "kernel/shapes/gvtextshape.h"
#include "shapes/hmi/gvhmishapes.h"
#include "shapes/table/gvtableshapes.h"
#include "shapes/table/gvxnewtableshape.h"
#include "tests/kernel/view/designerpagekit.h"
#include "tests/peerrequired.h"

#include <QtWidgets/QTextEdit>
#include <QtTest/QtTest>

#include <memory>

// What the designer draws the runtime shows: a page with one shape per
// drawing tool, made with the mouse in the designer's form of the kernel and
// saved, replaces the demo's start page; the Vantor program opens the
// project under an X server and its screenshot shows every shape.
class tst_DesignerPage : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void everyToolReadsBack_data();
    void everyToolReadsBack();
    void designerMembersStayOutOfTheFile();
    void textToolMakesALabel();
    void designerPageInVantor();
    void designerTableInVantor();
};

namespace {

const int kToolIds[] = { 2, 3, 4, 8, 9, 11, 13, 16, 17, 20, 25, 28, 40, 123, 124, 125, 141, 172 };

// Draws each tool with the mouse in a cell of 100 x 80 of an 800 x 600 page.
class DesignerPageMaker : public DesignerDrawing
{
public:
    DesignerPageMaker()
        : DesignerDrawing(800, 600, QStringLiteral("Main"))
    {
    }
    CGVDrawShape* draw(int id, const QRect& cell)
    {
        CGVDrawShape* shape = DesignerDrawing::draw(id, cell);
        if (!shape)
            return nullptr;
        // A strong line to find the shape by in the screenshot.
        shape->SetLineColor(GVPColor(0xC00000));
        shape->SetLineWidth(3);
        // A text frame has neither line nor fill: it shows its text.
        if (id == 16) {
            static_cast<CGVTextShape*>(shape)->NbcSetText(QStringLiteral("Designer text"));
            shape->SetFontColor(GVPColor(0xC00000));
        }
        return shape;
    }
};

// What the designer keeps on a shape while it edits, none of which belongs
// in the page file: name tags shown, layout working values, the rotation at
// an edit's start, a default size, the selected flag.
void TouchDesignerMembers(CGVPage* page)
{
    CGVDrawShape::SetShowNames(true);
    for (unsigned long i = 0; i < page->count(); ++i) {
        CGVDrawShape* shape = page->GetObj(i);
        for (qint32& v : shape->m_aLayoutState)
            v = 1001;
        shape->m_nEditStartRotation = 4500;
        shape->SetDefaultSize(GVPSize(33, 44));
        shape->m_bSelected = 1;
        shape->SetKeyId3(QStringLiteral("shape%1").arg(i));
    }
}

QRect Cell(int i)
{
    return QRect(30 + (i % 6) * 125, 120 + (i / 6) * 140, 100, 80);
}

// The size the designer's new-table dialog is answered with.
bool ThreeByFour(int& rows, int& columns)
{
    rows = 3;
    columns = 4;
    return true;
}

} // namespace

void tst_DesignerPage::initTestCase()
{
    GVInit();
    GVHmiRegisterShapes();
    GVTableRegisterShapes();
}

void tst_DesignerPage::cleanup()
{
    CGVDrawShape::SetShowNames(false);
    GVXNewTableShape::SetSizeDialog(nullptr);
    GV_GLOBAL::SetForm(GV_FORM_LINUX_RUNTIME);
}

void tst_DesignerPage::everyToolReadsBack_data()
{
    QTest::addColumn<int>("id");
    for (int id : kToolIds)
        QTest::newRow(qPrintable(QStringLiteral("tool %1").arg(id))) << id;
}

void tst_DesignerPage::everyToolReadsBack()
{
    QFETCH(int, id);
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("one.pvg"));
    GV_GLOBAL::SetForm(GV_FORM_DESIGNER);
    {
        DesignerPageMaker maker;
        QVERIFY(maker.draw(id, Cell(0)));
        QCOMPARE(maker.host.edited.size(), 1);
        QVERIFY(maker.model.SaveDocument(file));
    }
    GV_GLOBAL::SetForm(GV_FORM_LINUX_RUNTIME);
    CGVDataModel back;
    QVERIFY2(back.OpenDocument(file), qPrintable(back.LoadError()));
    QCOMPARE(back.GetPage(0)->count(), 1u);
}

void tst_DesignerPage::designerMembersStayOutOfTheFile()
{
    QTemporaryDir dir;
    const QString plain = dir.filePath(QStringLiteral("plain.pvg"));
    const QString touched = dir.filePath(QStringLiteral("touched.pvg"));
    const QString rewritten = dir.filePath(QStringLiteral("rewritten.pvg"));
    GV_GLOBAL::SetForm(GV_FORM_DESIGNER);
    {
        DesignerPageMaker maker;
        for (int id : kToolIds)
            QVERIFY2(maker.draw(id, Cell(maker.page->count())), qPrintable(QString::number(id)));
        for (unsigned long i = 0; i < maker.page->count(); ++i)
            maker.page->GetObj(i)->SetKeyId3(QStringLiteral("shape%1").arg(i));
        QVERIFY(maker.model.SaveDocument(plain));
        TouchDesignerMembers(maker.page);
        FANY value;
        for (unsigned long i = 0; i < maker.page->count(); ++i)
            QVERIFY(maker.page->GetObj(i)->GetPropValue(value, 992));
        QVERIFY(maker.model.SaveDocument(touched));
    }
    QCOMPARE(FileBytes(touched), FileBytes(plain));
    // The runtime's page reader takes the designer's file and writes it back
    // byte for byte.
    GV_GLOBAL::SetForm(GV_FORM_LINUX_RUNTIME);
    CGVDataModel back;
    QVERIFY2(back.OpenDocument(touched), qPrintable(back.LoadError()));
    QCOMPARE(back.GetPage(0)->count(), unsigned(sizeof kToolIds / sizeof kToolIds[0]));
    QVERIFY(back.SaveDocument(rewritten));
    const QByteArray designer = FileBytes(touched);
    QVERIFY(!designer.isEmpty());
    QCOMPARE(FileBytes(rewritten), designer);
}

// The text tool drags out a frame that reads "Label"; saved, the runtime's
// page shows the word in it.
void tst_DesignerPage::textToolMakesALabel()
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("label.pvg"));
    const QRect cell(100, 100, 160, 60);
    GV_GLOBAL::SetForm(GV_FORM_DESIGNER);
    {
        DesignerDrawing maker(800, 600, QStringLiteral("Main"));
        auto* text = dynamic_cast<CGVTextShape*>(maker.draw(16, cell));
        QVERIFY(text);
        QCOMPARE(text->m_strCaption, QStringLiteral("Label"));
        QVERIFY(maker.model.SaveDocument(file));
    }
    GV_GLOBAL::SetForm(GV_FORM_LINUX_RUNTIME);
    RuntimePageReader reader;
    QVERIFY(reader.open(file));
    GraphPage &runtime = reader.page();
    auto* read = dynamic_cast<CGVTextShape*>(runtime.GetCurPage()->GetObj(0));
    QVERIFY(read);
    QCOMPARE(read->m_strCaption, QStringLiteral("Label"));
    const QImage got = runtime.grab().toImage().convertToFormat(QImage::Format_RGB32);
    int dark = 0;
    for (int y = cell.top(); y <= cell.bottom(); ++y)
        for (int x = cell.left(); x <= cell.right(); ++x)
            dark += qGray(got.pixel(x, y)) < 100;
    QVERIFY2(dark >= 20, qPrintable(QString::number(dark)));
}

void tst_DesignerPage::designerPageInVantor()
{
    GV_REQUIRE_PROGRAMS("the run on an X display", "xvfb-run", "xdotool", "import");
    QTemporaryDir dir;
    const QString project = DemoCopy(dir);

    // ---- the designer draws the page ----
    GV_GLOBAL::SetForm(GV_FORM_DESIGNER);
    QList<QPair<int, QRect>> drawn;
    {
        DesignerPageMaker maker;
        for (int id : kToolIds) {
            const QRect cell = Cell(drawn.size());
            QVERIFY2(maker.draw(id, cell), qPrintable(QString::number(id)));
            drawn.append({ id, cell });
        }
        QCOMPARE(maker.host.edited.size(), drawn.size());
        TouchDesignerMembers(maker.page);
        QVERIFY(maker.model.SaveDocument(project + QStringLiteral("/pagefiles/main.pvg")));
    }
    GV_GLOBAL::SetForm(GV_FORM_LINUX_RUNTIME);

    // ---- the runtime shows it ----
    QString output;
    const QImage image = VantorShot(dir, project, output);
    QVERIFY2(!image.isNull(), qPrintable(output));

    // Every cell shows its shape's line; the gaps between cells stay white.
    for (const auto& d : qAsConst(drawn)) {
        int line = 0;
        // The dimension line stands off above the points it measures.
        const QRect area = d.second.adjusted(-8, d.first == 25 ? -80 : -8, 8, 8);
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                if (IsLineRed(image.pixel(x, y)))
                    ++line;
        const QString what = QStringLiteral("tool %1: %2 line pixels").arg(d.first).arg(line);
        // A move path is the route another shape follows: the runtime never draws it.
        if (d.first == 123)
            QVERIFY2(line == 0, qPrintable(what));
        else
            QVERIFY2(line >= (d.first == 16 ? 20 : 40), qPrintable(what));
    }
    QCOMPARE(image.pixel(20, 300) & 0xFFFFFF, 0xFFFFFFu);
    QCOMPARE(image.pixel(145, 240) & 0xFFFFFF, 0xFFFFFFu);
}

// A table drawn with the table tool and filled in through its cell editor
// plays in the runtime with every text in its cell.
void tst_DesignerPage::designerTableInVantor()
{
    GV_REQUIRE_PROGRAMS("the run on an X display", "xvfb-run", "xdotool", "import");
    QTemporaryDir dir;
    const QString project = DemoCopy(dir);

    // ---- the designer draws and fills the table ----
    GV_GLOBAL::SetForm(GV_FORM_DESIGNER);
    GVXNewTableShape::SetSizeDialog(&ThreeByFour);
    struct Filled
    {
        QRect cell;
        bool text;
    };
    QList<Filled> cells;
    {
        DesignerPageMaker maker;
        maker.editor.show();
        maker.view->SetCurrentObj(172, 100);
        const QPoint from(60, 120), to(660, 420);
        QTest::mousePress(&maker.editor, Qt::LeftButton, Qt::NoModifier, from);
        maker.editor.moveTo((from + to) / 2);
        maker.editor.moveTo(to);
        QTest::mouseRelease(&maker.editor, Qt::LeftButton, Qt::NoModifier, to);
        QCOMPARE(maker.page->count(), 1u);
        auto* table = dynamic_cast<GVXNewTableShape*>(maker.page->GetObj(0));
        QVERIFY(table);
        QCOMPARE(table->GetRows(), 3);
        QCOMPARE(table->GetColumns(), 4);
        for (int r = 0; r < 3; ++r) {
            for (int c = 0; c < 4; ++c) {
                const GVPRect b = table->cell(r, c)->GetCurrentBoundRect();
                const bool text = (r + c) % 2 == 0;
                cells.append({ QRect(QPoint(b.left, b.top), QPoint(b.right, b.bottom)), text });
                if (!text)
                    continue;
                // The page editor's double-click: the cell editor opens, the
                // user types and presses Enter.
                table->SetParentWnd(&maker.editor);
                QVERIFY(table->DoHitEditLabel(GVPPoint((b.left + b.right) / 2, (b.top + b.bottom) / 2), &maker.editor));
                auto* box = maker.editor.findChild<QTextEdit*>();
                QVERIFY(box);
                QTest::keyClicks(box, QStringLiteral("W%1%2").arg(r).arg(c));
                QTest::keyClick(box, Qt::Key_Return);
                QTRY_VERIFY(!maker.editor.findChild<QTextEdit*>());
                QCOMPARE(table->cell(r, c)->m_strText, QStringLiteral("W%1%2").arg(r).arg(c));
            }
        }
        QVERIFY(maker.model.SaveDocument(project + QStringLiteral("/pagefiles/main.pvg")));
    }
    GVXNewTableShape::SetSizeDialog(nullptr);
    GV_GLOBAL::SetForm(GV_FORM_LINUX_RUNTIME);

    // ---- the runtime shows it ----
    QString output;
    const QImage image = VantorShot(dir, project, output);
    QVERIFY2(!image.isNull(), qPrintable(output));
    for (const Filled& f : qAsConst(cells)) {
        // Inside the cell lines: the text stands out of the cell's fill (the
        // table's start style colours the rows), in the middle of its cell.
        const QRect inside = f.cell.adjusted(3, 3, -3, -3);
        QHash<QRgb, int> seen;
        for (int y = inside.top(); y <= inside.bottom(); ++y)
            for (int x = inside.left(); x <= inside.right(); ++x)
                ++seen[image.pixel(x, y) & 0xFFFFFF];
        QRgb fill = 0;
        for (auto it = seen.cbegin(); it != seen.cend(); ++it)
            if (it.value() > seen.value(fill))
                fill = it.key();
        int dark = 0;
        qint64 sx = 0, sy = 0;
        for (int y = inside.top(); y <= inside.bottom(); ++y)
            for (int x = inside.left(); x <= inside.right(); ++x)
                if (qAbs(qGray(image.pixel(x, y)) - qGray(fill)) > 80) {
                    ++dark;
                    sx += x;
                    sy += y;
                }
        const QString what = QStringLiteral("cell at (%1, %2): %3 text pixels")
                                 .arg(f.cell.left()).arg(f.cell.top()).arg(dark);
        if (!f.text) {
            QVERIFY2(dark == 0, qPrintable(what));
            continue;
        }
        QVERIFY2(dark >= 20, qPrintable(what));
        const QPoint centre(int(sx / dark), int(sy / dark));
        QVERIFY2(qAbs(centre.x() - f.cell.center().x()) < 15 && qAbs(centre.y() - f.cell.center().y()) < 15,
                 qPrintable(what));
    }
}

QTEST_MAIN(tst_DesignerPage)
#include "tst_designerpage.moc"
