#include "tests/Panelwright/app/projectfixture.h"

#include "Panelwright/dialogs/chmisearchdlg.h"
#include "kernel/shapes/gvgroupshape.h"

#include <QtTest/QtTest>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QTreeWidget>

// The page editor's search window in the designer, opened by its command
// and driven with the keyboard and the mouse, over a page with a group
// that holds a nested group, a connector and two shapes of one key id.
// Judged by the result rows, the marks in the page view and its pixels.
class tst_SearchDlg : public QObject, public PageWindowFixture
{
    Q_OBJECT

public:
    tst_SearchDlg()
        : PageWindowFixture(true)
    {
    }

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void opensFromTheCommand();
    void findIsDisabled_data();
    void findIsDisabled();
    void matchTexts();
    void caseAndWholeWords_data();
    void caseAndWholeWords();
    void findBy_data();
    void findBy();
    void rowsMarkTheirShapes();
    void deletedShapesMarkNothing();

private:
    CHMISearchDlg *search() { return view()->SearchDialog(); }
    QTreeWidget *results() { return search()->findChild<QTreeWidget *>(QStringLiteral("Results")); }
    QLineEdit *field() { return search()->findChild<QLineEdit *>(QStringLiteral("Text")); }
    QPushButton *find() { return search()->findChild<QPushButton *>(QStringLiteral("Find")); }
    void tick(const char *name, bool on)
    {
        auto *box = search()->findChild<QAbstractButton *>(QLatin1String(name));
        if (box->isChecked() != on)
            QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
        QCOMPARE(box->isChecked(), on);
    }
    // Replaces the search text as typed and presses Enter.
    void searchFor(const QString &text)
    {
        field()->setFocus();
        field()->selectAll();
        QTest::keyClick(field(), Qt::Key_Backspace);
        QTest::keyClicks(field(), text);
        QTest::keyClick(field(), Qt::Key_Return);
    }
    // "key|match" of every row, sorted.
    QStringList rows()
    {
        QStringList out;
        for (int i = 0; i < results()->topLevelItemCount(); ++i) {
            const QTreeWidgetItem *row = results()->topLevelItem(i);
            out << row->text(0) + QLatin1Char('|') + row->text(1) + QLatin1Char('|') + row->text(2);
        }
        out.sort();
        return out;
    }
    QStringList keys()
    {
        QStringList out;
        for (int i = 0; i < results()->topLevelItemCount(); ++i)
            out << results()->topLevelItem(i)->text(0);
        out.sort();
        return out;
    }
    QTreeWidgetItem *rowOf(const QString &key)
    {
        for (int i = 0; i < results()->topLevelItemCount(); ++i) {
            if (results()->topLevelItem(i)->text(0) == key)
                return results()->topLevelItem(i);
        }
        return nullptr;
    }
    // A click on the row, with Control when others stay selected.
    void pick(QTreeWidgetItem *row, bool add = false)
    {
        QVERIFY(row);
        results()->scrollToItem(row);
        const QRect r = results()->visualItemRect(row);
        QTest::mouseClick(results()->viewport(), Qt::LeftButton, add ? Qt::ControlModifier : Qt::NoModifier,
                          r.center());
    }
    CGVDrawShape *add(quint16 type, const GVPRect &r, const QString &key, QRgb fill = 0xC0E0F0)
    {
        CGVDrawShape *shape = newShape(type, r, fill);
        shape->SetKeyId1(key);
        page()->InsertObject(shape, 0xFFFF);
        return shape;
    }
    CGVDrawShape *group(const QList<CGVDrawShape *> &members, const QString &key)
    {
        kernel()->UnmarkAllObj(nullptr);
        for (CGVDrawShape *m : members)
            mark(m);
        kernel()->GroupMarked();
        CGVDrawShape *g = kernel()->GetMarkedObjByIndex(0);
        g->SetKeyId1(key);
        kernel()->UnmarkAllObj(nullptr);
        return g;
    }
    // How far the view's pixels over the rectangle (grown by the handles)
    // differ from the earlier grab's.
    int changed(const QImage &before, const QImage &after, const GVPRect &r)
    {
        const QRect area = QRect(at(r.left, r.top), at(r.right, r.bottom)).adjusted(-8, -8, 8, 8);
        int n = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                n += before.pixel(x, y) != after.pixel(x, y);
        return n;
    }

    CGVDrawShape *m_rect1 = nullptr;
    CGVDrawShape *m_rect2 = nullptr;
    CGVDrawShape *m_label = nullptr;
    CGVDrawShape *m_inner = nullptr;
    CGVDrawShape *m_deep = nullptr;
    CGVDrawShape *m_twin = nullptr;
    CGVDrawShape *m_link = nullptr;
    CGVDrawShape *m_outer = nullptr;
};

void tst_SearchDlg::initTestCase()
{
    QVERIFY(m_fx.dir.isValid());
    m_fx.setUp();
    showWindow(1600, 1000);
    QVERIFY(QTest::qWaitForWindowActive(&w()));
}

void tst_SearchDlg::cleanupTestCase()
{
    closeAll();
    m_w.reset();
}

// Page order: Rect1, Rect2, Label, the group RectGroup (RectInner and the
// group RectNest of RectDeep and Other), rect1, the connector RectLink.
void tst_SearchDlg::init()
{
    m_fx.reset();
    QVERIFY(freshPage());
    m_rect1 = add(3, GVPRect(40, 40, 140, 100), QStringLiteral("Rect1"));
    m_rect2 = add(3, GVPRect(200, 40, 300, 100), QStringLiteral("Rect2"));
    m_rect2->SetEditText(QStringLiteral("body"));
    m_rect2->SetObjectCaption(QStringLiteral("Rect caption"));
    m_label = add(3, GVPRect(360, 40, 460, 100), QStringLiteral("Label"));
    m_label->SetEditText(QStringLiteral("Rectangular text"));
    m_label->SetObjectCaption(QString());
    m_inner = add(3, GVPRect(40, 200, 140, 260), QStringLiteral("RectInner"));
    m_deep = add(3, GVPRect(200, 200, 300, 260), QStringLiteral("RectDeep"));
    CGVDrawShape *other = add(3, GVPRect(360, 200, 460, 260), QStringLiteral("Other"));
    CGVDrawShape *nest = group({m_deep, other}, QStringLiteral("RectNest"));
    m_outer = group({m_inner, nest}, QStringLiteral("RectGroup"));
    m_twin = add(3, GVPRect(40, 360, 140, 420), QStringLiteral("rect1"));
    m_link = add(20, GVPRect(200, 360, 400, 420), QStringLiteral("RectLink"));
    QCOMPARE(page()->count(), 6UL);
    kernel()->UnmarkAllObj(nullptr);
    model()->ClearUndoBuffer();
    view()->Redraw();
    view()->FindShape();
    QVERIFY(QTest::qWaitForWindowExposed(search()));
    for (const char *scope : {"NamesScope", "AttrNamesScope", "AttrValuesScope"})
        tick(scope, true);
    tick("CaseSense", false);
    tick("WholeWords", false);
    tick("AnyObject", true);
}

void tst_SearchDlg::cleanup()
{
    if (search()) {
        results()->clear();
        search()->hide();
    }
    // The text field's clear button fades out before its window goes.
    QTest::qWait(300);
}

// "Search..." from the menu bar shows the window, modeless, bound to the
// page window in front, the text ready to be typed over.
void tst_SearchDlg::opensFromTheCommand()
{
    search()->hide();
    QAction *command = w().Command(QStringLiteral("Search..."));
    QVERIFY(command);
    QVERIFY(fromMenuBar(menuHolding(command), command));
    QTRY_VERIFY(search()->isVisible());
    QCOMPARE(search()->parent(), view());
    QCOMPARE(search()->View(), static_cast<QGraphicsView *>(view()));
    QVERIFY(!search()->isModal());
    QCOMPARE(search()->windowTitle(), QStringLiteral("Searching..."));
    QCOMPARE(field()->font().pointSize(), 13);
    QCOMPARE(m_fx.shown, QStringList());
    searchFor(QStringLiteral("Deep"));
    QCOMPARE(keys(), QStringList{QStringLiteral("RectDeep")});
    // Shown again: the last text selected, to be typed over; the rows stay.
    search()->hide();
    QVERIFY(fromMenuBar(menuHolding(command), command));
    QTRY_VERIFY(search()->isVisible());
    QCOMPARE(field()->selectedText(), QStringLiteral("Deep"));
    QCOMPARE(keys(), QStringList{QStringLiteral("RectDeep")});
}

void tst_SearchDlg::findIsDisabled_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("scopes"); // ticked, the others not
    QTest::addColumn<bool>("enabled");
    const QStringList all{"NamesScope", "AttrNamesScope", "AttrValuesScope"};
    QTest::newRow("no text") << QString() << all << false;
    QTest::newRow("no scope") << "Rect" << QStringList() << false;
    QTest::newRow("only names") << "Rect" << QStringList{"NamesScope"} << true;
    QTest::newRow("only captions") << "Rect" << QStringList{"AttrNamesScope"} << true;
    QTest::newRow("only texts") << "Rect" << QStringList{"AttrValuesScope"} << true;
    QTest::newRow("a blank") << " " << all << true;
}

// Find follows the text and the scopes; Enter while it is disabled starts
// no search.
void tst_SearchDlg::findIsDisabled()
{
    QFETCH(QString, text);
    QFETCH(QStringList, scopes);
    QFETCH(bool, enabled);
    for (const char *scope : {"NamesScope", "AttrNamesScope", "AttrValuesScope"})
        tick(scope, scopes.contains(QLatin1String(scope)));
    searchFor(text);
    QCOMPARE(find()->isEnabled(), enabled);
    if (!enabled)
        QCOMPARE(results()->topLevelItemCount(), 0);
    // Ticking every scope again brings Find back with a text.
    for (const char *scope : {"NamesScope", "AttrNamesScope", "AttrValuesScope"})
        tick(scope, true);
    QCOMPARE(find()->isEnabled(), !text.isEmpty());
}

// "Rect" lists every key id holding it, group members at any depth, never a
// group; the key id under "type", the caption under "ID" and the match
// texts built from the key id, the caption and the text.
void tst_SearchDlg::matchTexts()
{
    tick("AttrNamesScope", false);
    tick("AttrValuesScope", false);
    searchFor(QStringLiteral("Rect"));
    QCOMPARE(keys(), (QStringList{"Rect1", "Rect2", "RectDeep", "RectInner", "RectLink", "rect1"}));
    for (int i = 0; i < results()->topLevelItemCount(); ++i) {
        const QTreeWidgetItem *row = results()->topLevelItem(i);
        QCOMPARE(row->text(2), QStringLiteral("ID:") + row->text(0));
    }
    QCOMPARE(rowOf(QStringLiteral("Rect2"))->text(1), QStringLiteral("Rect caption"));
    QCOMPARE(results()->headerItem()->text(0), QStringLiteral("type"));
    QCOMPARE(results()->headerItem()->text(1), QStringLiteral("ID"));
    QCOMPARE(results()->headerItem()->text(2), QStringLiteral("Results"));

    tick("AttrNamesScope", true);
    tick("AttrValuesScope", true);
    QTest::mouseClick(find(), Qt::LeftButton);
    QVERIFY(rows().contains(QStringLiteral("Rect2|Rect caption|ID:Rect2 | Rect caption: body")));
    QVERIFY(rows().contains(QStringLiteral("Label||: Rectangular text")));
    QCOMPARE(results()->topLevelItemCount(), 7);

    // Texts only: the key id no longer counts.
    tick("NamesScope", false);
    tick("AttrNamesScope", false);
    searchFor(QStringLiteral("body"));
    QCOMPARE(rows(), QStringList{QStringLiteral("Rect2|Rect caption|Rect caption: body")});
    // Nothing found: an empty list and no message.
    searchFor(QStringLiteral("zzz"));
    QCOMPARE(results()->topLevelItemCount(), 0);
    QVERIFY(m_fx.messages.isEmpty());
}

void tst_SearchDlg::caseAndWholeWords_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("caseSensitive");
    QTest::addColumn<bool>("wholeWords");
    QTest::addColumn<QStringList>("found");
    QTest::newRow("part, any case") << "rect" << false << false
                                    << QStringList{"Rect1", "Rect2", "RectDeep", "RectInner", "RectLink", "rect1"};
    QTest::newRow("part, case") << "Rect" << true << false
                                << QStringList{"Rect1", "Rect2", "RectDeep", "RectInner", "RectLink"};
    QTest::newRow("part, case, lower") << "rect" << true << false << QStringList{"rect1"};
    QTest::newRow("whole, any case") << "RECT1" << false << true << QStringList{"Rect1", "rect1"};
    QTest::newRow("whole, case") << "rect1" << true << true << QStringList{"rect1"};
    QTest::newRow("whole, a part only") << "Rect" << false << true << QStringList();
    QTest::newRow("blanks as typed") << " Rect1" << false << false << QStringList();
    QTest::newRow("inside a nested group") << "deep" << false << false << QStringList{"RectDeep"};
    QTest::newRow("a group's own key") << "RectGroup" << false << true << QStringList();
}

void tst_SearchDlg::caseAndWholeWords()
{
    QFETCH(QString, text);
    QFETCH(bool, caseSensitive);
    QFETCH(bool, wholeWords);
    QFETCH(QStringList, found);
    tick("AttrNamesScope", false);
    tick("AttrValuesScope", false);
    tick("CaseSense", caseSensitive);
    tick("WholeWords", wholeWords);
    searchFor(text);
    QCOMPARE(keys(), found);
}

void tst_SearchDlg::findBy_data()
{
    QTest::addColumn<QString>("radio");
    QTest::addColumn<QStringList>("found");
    QTest::newRow("any") << "AnyObject"
                         << QStringList{"Rect1", "Rect2", "RectDeep", "RectInner", "RectLink", "rect1"};
    QTest::newRow("connectors") << "EdgesOnly" << QStringList{"RectLink"};
    QTest::newRow("other shapes") << "NodesOnly"
                                  << QStringList{"Rect1", "Rect2", "RectDeep", "RectInner", "rect1"};
}

void tst_SearchDlg::findBy()
{
    QFETCH(QString, radio);
    QFETCH(QStringList, found);
    tick("AttrNamesScope", false);
    tick("AttrValuesScope", false);
    tick(qPrintable(radio), true);
    searchFor(QStringLiteral("Rect"));
    QCOMPARE(keys(), found);
}

// Clicked rows mark their shapes in the view (the handles show), a group
// member's row the member; the row of the second of two top-level shapes
// of one key id marks the first; a click beside the rows unmarks all.
void tst_SearchDlg::rowsMarkTheirShapes()
{
    tick("AttrNamesScope", false);
    tick("AttrValuesScope", false);
    const QImage plain = grab();
    searchFor(QStringLiteral("Rect"));
    QCOMPARE(kernel()->GetMarkedObjCount(), 0u);

    pick(rowOf(QStringLiteral("Rect2")));
    QCOMPARE(marked(), QList<CGVDrawShape *>{m_rect2});
    const QImage one = grab();
    QVERIFY(changed(plain, one, m_rect2->GetSnapRect()) > 0);
    QCOMPARE(changed(plain, one, m_rect1->GetSnapRect()), 0);

    pick(rowOf(QStringLiteral("RectDeep")), true);
    QCOMPARE(kernel()->GetMarkedObjCount(), 2u);
    QVERIFY(marked().contains(m_rect2));
    QVERIFY(marked().contains(m_deep));
    QVERIFY(changed(plain, grab(), m_deep->GetSnapRect()) > 0);

    // A member alone, one level down.
    pick(rowOf(QStringLiteral("RectInner")));
    QCOMPARE(marked(), QList<CGVDrawShape *>{m_inner});

    pick(rowOf(QStringLiteral("rect1")));
    QCOMPARE(marked(), QList<CGVDrawShape *>{m_rect1});
    pick(rowOf(QStringLiteral("Rect1")));
    QCOMPARE(marked(), QList<CGVDrawShape *>{m_rect1});

    // Below the last row: the selection and the marks go.
    const QRect last = results()->visualItemRect(results()->topLevelItem(results()->topLevelItemCount() - 1));
    QVERIFY(last.bottom() + 10 < results()->viewport()->height());
    QTest::mouseClick(results()->viewport(), Qt::LeftButton, {}, QPoint(last.center().x(), last.bottom() + 10));
    QVERIFY(results()->selectedItems().isEmpty());
    QCOMPARE(kernel()->GetMarkedObjCount(), 0u);
    QCOMPARE(changed(plain, grab(), m_rect1->GetSnapRect()), 0);
    QCOMPARE(changed(plain, grab(), m_rect2->GetSnapRect()), 0);
}

// A shape deleted since the search, on the page or out of its group, is
// marked by no row; after Undo brings it back its row marks it again.
void tst_SearchDlg::deletedShapesMarkNothing()
{
    tick("AttrNamesScope", false);
    tick("AttrValuesScope", false);
    searchFor(QStringLiteral("Rect"));
    pick(rowOf(QStringLiteral("Rect2")));
    QCOMPARE(marked(), QList<CGVDrawShape *>{m_rect2});
    view()->setFocus();
    QTest::keyClick(view(), Qt::Key_Delete);
    QCOMPARE(page()->count(), 5UL);
    pick(rowOf(QStringLiteral("Rect1")));
    pick(rowOf(QStringLiteral("Rect2")));
    QCOMPARE(kernel()->GetMarkedObjCount(), 0u);
    view()->Undo();
    QCOMPARE(page()->count(), 6UL);
    pick(rowOf(QStringLiteral("Rect1")));
    pick(rowOf(QStringLiteral("Rect2")));
    QCOMPARE(marked(), QList<CGVDrawShape *>{page()->FindShapeWithKey1(QStringLiteral("Rect2"))});

    // The member taken out of its group and gone.
    GVPObjList *members = m_outer->GetSubList();
    QVERIFY(members);
    std::unique_ptr<CGVDrawShape> gone(members->RemoveObject(0));
    QCOMPARE(gone.get(), m_inner);
    pick(rowOf(QStringLiteral("RectInner")));
    QCOMPARE(kernel()->GetMarkedObjCount(), 0u);
    pick(rowOf(QStringLiteral("RectDeep")));
    QCOMPARE(marked(), QList<CGVDrawShape *>{m_deep});
    kernel()->UnmarkAllObj(nullptr);
}

QTEST_MAIN(tst_SearchDlg)
#include "tst_searchdlg.moc"
