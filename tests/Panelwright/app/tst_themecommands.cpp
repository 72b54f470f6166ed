#include "pagewindow.h"

#include "Panelwright/dialogs/chmicolorthemedlg.h"
#include "Panelwright/dialogs/chmistyledefdlg.h"
#include "Panelwright/panels/colors/colorbutton.h"
#include "kernel/items/gvglobal.h"
#include "kernel/items/gvpshapedefaultstyle.h"
#include "tests/peerrequired.h"

#include <QtTest/QtTest>
#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMenuBar>
#include <QtWidgets/QPushButton>

#include <memory>

// The page's colour theme and the style table as a user gives them in the
// running designer: the command from its menu, the style dialog's list
// clicked, its buttons pressed, the editor answered; judged by the page's
// colour and default style, a shape drawn afterwards, the table, the
// painted list and the page shown; the page saved is read back by the
// runtime's page reader and played by the runtime program.
namespace {

bool Similar(QRgb a, QRgb b, int tolerance = 24)
{
    return qAbs(qRed(a) - qRed(b)) <= tolerance && qAbs(qGreen(a) - qGreen(b)) <= tolerance
           && qAbs(qBlue(a) - qBlue(b)) <= tolerance;
}

QString Hex(QRgb c)
{
    return QString::number(c & 0xFFFFFF, 16);
}

quint32 Rgb(const QColor &c)
{
    return quint32(c.rgb()) & 0xFFFFFF;
}

// Three styles of distinct page, fill and line colours.
QList<CGVPShapeDefaultStyle *> ThreeStyles()
{
    const struct
    {
        const char *name;
        QRgb canvas, fill, line;
        int width;
    } rows[] = {
        {"Sand", 0xF4E4B0, 0x2080C0, 0x102060, 2},
        {"Night", 0x203048, 0xE0A020, 0xF0F0F0, 4},
        {"Mint", 0xC0F0D0, 0xC02050, 0x406000, 6},
    };
    QList<CGVPShapeDefaultStyle *> out;
    for (const auto &r : rows) {
        auto *s = new CGVPShapeDefaultStyle;
        s->m_strStyleName = QLatin1String(r.name);
        s->m_crPreviewBk = QColor(r.canvas);
        s->m_crBk = QColor(r.fill);
        s->m_crLine = QColor(r.line);
        s->m_nLineWidth = r.width;
        out << s;
    }
    return out;
}

QMenu *MenuHolding(MainWindow &w, QAction *action)
{
    for (QMenu *menu : w.Menus()) {
        if (menu->actions().contains(action))
            return menu;
    }
    return nullptr;
}

// From the menu bar with the mouse.
bool FromMenu(MainWindow &w, const QString &text)
{
    QAction *action = w.Command(text);
    QMenu *menu = action ? MenuHolding(w, action) : nullptr;
    if (!menu || !action->isEnabled())
        return false;
    QMenuBar *bar = w.menuBar();
    QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->actionGeometry(menu->menuAction()).center());
    if (!QTest::qWaitFor([menu] { return menu->isVisible(); }, 5000))
        return false;
    QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, menu->actionGeometry(action).center());
    if (menu->isVisible())
        menu->close();
    w.activateWindow();
    return QTest::qWaitForWindowActive(&w);
}

QListWidget *List(QDialog &d)
{
    return d.findChild<QListWidget *>(QStringLiteral("listStyle"));
}

QPoint RowCentre(QListWidget *list, int row)
{
    return list->visualItemRect(list->item(row)).center();
}

void ClickRow(QListWidget *list, int row)
{
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, RowCentre(list, row));
}

void Press(QDialog &d, const char *name)
{
    QTest::mouseClick(d.findChild<QPushButton *>(QLatin1String(name)), Qt::LeftButton);
}

// The colour theme editor: a name typed, a canvas and fill colour given, OK.
int AnswerEditor(QDialog &d, const QString &name, QColor canvas, QColor fill)
{
    auto *edit = d.findChild<QLineEdit *>(QStringLiteral("editName"));
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, name);
    d.findChild<ColorButton *>(QStringLiteral("btnCanvasColor"))->setColor(canvas);
    d.findChild<ColorButton *>(QStringLiteral("btnBackColor"))->setColor(fill);
    d.findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok)->click();
    return d.result();
}

// The page colour each entry of the list is painted in, at its top left.
QList<QRgb> PaintedPageColours(QListWidget *list)
{
    QCoreApplication::processEvents();
    const QImage shot = list->viewport()->grab().toImage();
    QList<QRgb> out;
    for (int i = 0; i < list->count(); ++i) {
        const QRect r = list->visualItemRect(list->item(i)).adjusted(2, 2, -2, -2);
        out << (shot.pixel(r.left() + 3, r.top() + 3) & 0xFFFFFF);
    }
    return out;
}

} // namespace

class tst_ThemeCommands : public QObject
{
    Q_OBJECT

    ProjectFixture m_fx;

    void setTable(MainWindow &w, const QList<CGVPShapeDefaultStyle *> &styles)
    {
        qDeleteAll(w.ShapeDefaultStyles());
        w.ShapeDefaultStyles() = styles;
    }

private slots:
    void initTestCase();
    void init();
    void colourTheme_data();
    void colourTheme();
    void noPageNoTheme();
    void styleLibrary();
    void themedPagePlaysInRuntime();
};

void tst_ThemeCommands::initTestCase()
{
    QVERIFY(m_fx.dir.isValid());
    m_fx.setUp();
}

void tst_ThemeCommands::init()
{
    m_fx.messages.clear();
    m_fx.shown.clear();
    m_fx.answer = QMessageBox::Yes;
    m_fx.other = [](QDialog &) { return int(QDialog::Rejected); };
}

void tst_ThemeCommands::colourTheme_data()
{
    QTest::addColumn<int>("tableSize");
    QTest::addColumn<QString>("how"); // "click", "double", "ok" (the preselected row), "cancel"
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("chosen"); // the table's style the page takes; -1 its own

    QTest::newRow("click an entry, OK") << 3 << "click" << 1 << 1;
    QTest::newRow("double-click an entry") << 3 << "double" << 2 << 2;
    QTest::newRow("OK on the first row") << 3 << "ok" << -1 << 0;
    QTest::newRow("cancel changes nothing") << 3 << "cancel" << 1 << -1;
    QTest::newRow("empty table: the page's own style") << 0 << "ok" << -1 << -1;
}

// "Color Configuration" from the Project menu: the style picked becomes the
// page's default style and its page colour the page's; the marked shape
// keeps its look, a rectangle drawn afterwards takes the style; nothing is
// recorded for undo. Cancel changes nothing.
void tst_ThemeCommands::colourTheme()
{
    QFETCH(int, tableSize);
    QFETCH(QString, how);
    QFETCH(int, row);
    QFETCH(int, chosen);

    PageWindow pw(m_fx);
    setTable(pw.w, tableSize ? ThreeStyles() : QList<CGVPShapeDefaultStyle *>());
    const QList<CGVPShapeDefaultStyle *> table = pw.w.ShapeDefaultStyles();
    const CGVPShapeDefaultStyle before = pw.page->GetDefaultStyle();
    const GVPColor colourBefore = pw.page->GetBackgroundColor();
    CGVDrawShape *old = pw.add(3, GVPRect(100, 100, 200, 180));
    old->SetBkColor(GVPColor(0x808080));
    old->SetBrushType(1);
    pw.mark(old);
    pw.model->SetChanged(0);
    const QByteArray bytesBefore = pw.bytes();

    int preselected = -2;
    QList<QRgb> painted;
    m_fx.other = [&](QDialog &d) -> int {
        auto *styles = qobject_cast<CHMIStyleDefDlg *>(&d);
        if (!styles)
            return int(QDialog::Rejected);
        QListWidget *list = List(d);
        preselected = list->currentRow();
        painted = PaintedPageColours(list);
        if (how == QLatin1String("click")) {
            ClickRow(list, row);
            Press(d, "btnOK");
        } else if (how == QLatin1String("double")) {
            QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, RowCentre(list, row));
            QTest::mouseDClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, RowCentre(list, row));
        } else if (how == QLatin1String("ok")) {
            Press(d, "btnOK");
        } else {
            ClickRow(list, row);
            Press(d, "btnCancel");
        }
        return d.result();
    };
    QVERIFY(FromMenu(pw.w, QStringLiteral("Color Configuration")));
    QCOMPARE(m_fx.shown, QStringList{QStringLiteral("CHMIStyleDefDlg")});
    // The page's style equals no entry: the first row is current.
    QCOMPARE(preselected, tableSize ? 0 : -1);
    QList<QRgb> expectedPaint;
    for (const CGVPShapeDefaultStyle *s : table)
        expectedPaint << Rgb(s->m_crPreviewBk);
    QCOMPARE(painted.size(), expectedPaint.size());
    for (int i = 0; i < painted.size(); ++i)
        QVERIFY2(Similar(painted.at(i), expectedPaint.at(i), 8), qPrintable(Hex(painted.at(i))));

    // Marks and marked shapes stay; no undo step.
    QCOMPARE(pw.kernel->GetMarkedObjCount(), 1u);
    QCOMPARE(quint32(old->GetBkColor()) & 0xFFFFFF, 0x808080u);
    QCOMPARE(pw.model->GetUndoActionCount(), 0UL);
    if (how == QLatin1String("cancel")) {
        QCOMPARE(pw.page->GetDefaultStyle(), before);
        QCOMPARE(quint32(pw.page->GetBackgroundColor()), quint32(colourBefore));
        QCOMPARE(pw.bytes(), bytesBefore);
        QVERIFY(!pw.model->IsModified());
        return;
    }
    const CGVPShapeDefaultStyle expected = chosen >= 0 ? *table.at(chosen) : before;
    QCOMPARE(pw.page->GetDefaultStyle(), expected);
    QCOMPARE(quint32(pw.page->GetBackgroundColor()) & 0xFFFFFF, Rgb(expected.m_crPreviewBk));
    QVERIFY(pw.model->IsModified());

    // A grab shows the new page colour on free page space.
    const QImage shot = pw.grab();
    const QRgb free = shot.pixel(pw.at(600, 500));
    QVERIFY2(Similar(free, Rgb(expected.m_crPreviewBk), 8), qPrintable(Hex(free)));

    // A rectangle drawn with the palette takes the style.
    pw.w.ToolGroup()->button(3)->click();
    pw.drag(QPoint(400, 300), QPoint(560, 420));
    QCOMPARE(pw.page->count(), 2UL);
    CGVDrawShape *drawn = pw.page->GetObj(1);
    QCOMPARE(quint32(drawn->GetBkColor()) & 0xFFFFFF, Rgb(expected.m_crBk));
    QCOMPARE(quint32(drawn->GetLineColor()) & 0xFFFFFF, Rgb(expected.m_crLine));
    QCOMPARE(int(drawn->GetLineWidth()), expected.m_nLineWidth);
    pw.kernel->UnmarkAllObj(nullptr);
    const QImage drawnShot = pw.grab();
    const QRgb inside = drawnShot.pixel(pw.at(480, 360));
    QVERIFY2(Similar(inside, Rgb(expected.m_crBk), 8), qPrintable(Hex(inside)));

    // Opened again, the page's style is the current row.
    if (chosen >= 0) {
        m_fx.shown.clear();
        preselected = -2;
        m_fx.other = [&](QDialog &d) -> int {
            preselected = List(d)->currentRow();
            Press(d, "btnCancel");
            return d.result();
        };
        QVERIFY(FromMenu(pw.w, QStringLiteral("Color Configuration")));
        QCOMPARE(preselected, chosen);
    }
}

// Without a page window the command is off; forwarded anyway, it opens
// nothing. A view that shows no page opens nothing either.
void tst_ThemeCommands::noPageNoTheme()
{
    PageWindow pw(m_fx);
    setTable(pw.w, ThreeStyles());
    QAction *theme = pw.w.Command(QStringLiteral("Color Configuration"));
    QVERIFY(theme && theme->isEnabled());
    pw.model->SetChanged(0);
    pw.w.MdiArea()->closeAllSubWindows();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QTRY_VERIFY(!pw.w.activeMdiChild());
    QVERIFY(!theme->isEnabled());
    pw.w.ColorTheme();
    QVERIFY(m_fx.shown.isEmpty());

    auto *scene = new DiagramScene;
    {
        TView bare(scene);
        CGVDataModel *model = bare.GetModel();
        while (model->GetPageCount())
            model->DeletePage(0);
        QVERIFY(!bare.GetPage());
        bare.ColorTheme();
        QVERIFY(m_fx.shown.isEmpty());
    }
    delete scene;
}

// "Styles..." from the Project menu edits the designer's table in place:
// the list shows every style painted in its page colour; Add, Edit and
// Delete change the table at once, a double click opens the editor, and the
// table reaches the designer's settings as edited.
void tst_ThemeCommands::styleLibrary()
{
    PageWindow pw(m_fx);
    setTable(pw.w, ThreeStyles());
    CGVPShapeDefaultStyle *night = pw.w.ShapeDefaultStyles().at(1);
    QList<QRgb> painted;
    QStringList offered;
    m_fx.other = [&](QDialog &d) -> int {
        if (auto *editor = qobject_cast<CHMIColorThemeDlg *>(&d)) {
            offered << editor->findChild<QLineEdit *>(QStringLiteral("editName"))->text();
            if (offered.size() == 1)
                return AnswerEditor(d, QStringLiteral("Dawn"), QColor(0xFFD0A0), QColor(0x804000));
            if (offered.size() == 2)
                return AnswerEditor(d, QStringLiteral("Dusk"), QColor(0x402040), QColor(0x30A030));
            d.findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Cancel)->click();
            return d.result();
        }
        if (!qobject_cast<CHMIStyleDefDlg *>(&d))
            return int(QDialog::Rejected);
        QListWidget *list = List(d);
        // Add: the editor offers the first free "Style" number.
        Press(d, "btnAdd");
        // Edit the second entry.
        ClickRow(list, 1);
        Press(d, "btnEdit");
        // Double-clicked, the third entry opens the editor (cancelled).
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, RowCentre(list, 2));
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, RowCentre(list, 2));
        if (!d.isVisible())
            return d.result();
        // Delete the first entry, after Yes to the question.
        ClickRow(list, 0);
        Press(d, "btnDel");
        painted = PaintedPageColours(list);
        Press(d, "btnCancel");
        return d.result();
    };
    QVERIFY(FromMenu(pw.w, QStringLiteral("Styles...")));
    QCOMPARE(m_fx.shown, (QStringList{QStringLiteral("CHMIStyleDefDlg"), QStringLiteral("CHMIColorThemeDlg"),
                                      QStringLiteral("CHMIColorThemeDlg"), QStringLiteral("CHMIColorThemeDlg")}));
    QCOMPARE(offered, (QStringList{QStringLiteral("Style1"), QStringLiteral("Night"), QStringLiteral("Mint")}));
    QCOMPARE(m_fx.messages.size(), 1);
    const QList<CGVPShapeDefaultStyle *> &table = pw.w.ShapeDefaultStyles();
    QStringList names;
    for (const CGVPShapeDefaultStyle *s : table)
        names << s->m_strStyleName;
    QCOMPARE(names, (QStringList{QStringLiteral("Dusk"), QStringLiteral("Mint"), QStringLiteral("Dawn")}));
    // Edited in place: the same entry.
    QCOMPARE(table.at(0), night);
    QCOMPARE(Rgb(night->m_crPreviewBk), 0x402040u);
    QCOMPARE(Rgb(night->m_crBk), 0x30A030u);
    QCOMPARE(Rgb(table.at(2)->m_crPreviewBk), 0xFFD0A0u);
    QCOMPARE(painted.size(), 3);
    const QList<QRgb> expected{0x402040, 0xC0F0D0, 0xFFD0A0};
    for (int i = 0; i < 3; ++i)
        QVERIFY2(Similar(painted.at(i), expected.at(i), 8), qPrintable(Hex(painted.at(i))));
    // The page is not touched.
    QCOMPARE(pw.page->GetDefaultStyle(), CGVPShapeDefaultStyle(gfxData.m_DefaultStyle));
    QCOMPARE(pw.model->GetUndoActionCount(), 0UL);

    // What the designer writes into its settings holds the edited table.
    QByteArray bytes;
    {
        QDataStream out(&bytes, QIODevice::WriteOnly);
        pw.w.WriteAppSet(out);
    }
    setTable(pw.w, {});
    QDataStream in(bytes);
    pw.w.ReadAppSet(in);
    names.clear();
    for (const CGVPShapeDefaultStyle *s : pw.w.ShapeDefaultStyles())
        names << s->m_strStyleName;
    QCOMPARE(names, (QStringList{QStringLiteral("Dusk"), QStringLiteral("Mint"), QStringLiteral("Dawn")}));
    QCOMPARE(Rgb(pw.w.ShapeDefaultStyles().at(0)->m_crBk), 0x30A030u);
}

// A project page given a colour theme and a rectangle drawn in it is saved;
// the runtime's page reader finds the page colour and the rectangle's look
// and writes the page back byte for byte, and the runtime program shows
// the page in its new colour.
void tst_ThemeCommands::themedPagePlaysInRuntime()
{
    QString dcp;
    QString pagePath;
    CGVPShapeDefaultStyle night;
    {
        const QList<CGVPShapeDefaultStyle *> three = ThreeStyles();
        night = *three.at(1);
        qDeleteAll(three);
    }
    {
        MainWindow w;
        w.setWindowState(Qt::WindowNoState);
        w.resize(1600, 1000);
        w.show();
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        dcp = m_fx.newProject(w, QStringLiteral("Theme"));
        QVERIFY2(w.IsProjectOpen(), qPrintable(m_fx.messages.join(';')));
        setTable(w, ThreeStyles());
        pagePath = QFileInfo(dcp).absolutePath() + QStringLiteral("/pagefiles/Main.pvg");
        QVERIFY(w.OpenPageFile(pagePath));
        w.MdiArea()->setActiveSubWindow(w.MdiArea()->subWindowList().last());
        QTRY_VERIFY(w.activeMdiChild());
        w.activeMdiChild()->showMaximized();
        TView *view = w.activeMdiChild()->GetView();
        view->SetScale(1);
        view->centerOn(QPointF(350, 250));
        QCoreApplication::processEvents();
        m_fx.other = [](QDialog &d) -> int {
            if (!qobject_cast<CHMIStyleDefDlg *>(&d))
                return int(QDialog::Rejected);
            ClickRow(List(d), 1);
            Press(d, "btnOK");
            return d.result();
        };
        QVERIFY(FromMenu(w, QStringLiteral("Color Configuration")));
        QCOMPARE(quint32(view->GetPage()->GetBackgroundColor()) & 0xFFFFFF, Rgb(night.m_crPreviewBk));
        const unsigned long shapes = view->GetPage()->count();
        w.ToolGroup()->button(3)->click();
        QWidget *port = view->viewport();
        const QPoint a = view->mapFromScene(QPointF(300, 100)), b = view->mapFromScene(QPointF(500, 300));
        QTest::mousePress(port, Qt::LeftButton, Qt::NoModifier, a);
        for (int i = 1; i <= 6; ++i) {
            const QPoint p = a + (b - a) * i / 6;
            QMouseEvent e(QEvent::MouseMove, QPointF(p), port->mapToGlobal(p), Qt::NoButton, Qt::LeftButton,
                          Qt::NoModifier);
            QApplication::sendEvent(port, &e);
        }
        QTest::mouseRelease(port, Qt::LeftButton, Qt::NoModifier, b);
        QCOMPARE(view->GetPage()->count(), shapes + 1);
        view->GetDrawView()->UnmarkAllObj(nullptr);
        QVERIFY(FromMenu(w, QStringLiteral("&Save")));
        QTRY_VERIFY2(!view->GetModel()->IsModified(), qPrintable(m_fx.messages.join(';') + m_fx.shown.join(';')));
        QVERIFY2(m_fx.messages.isEmpty(), qPrintable(m_fx.messages.join(';')));
        w.SaveProj();
    }

    GV_GLOBAL::SetForm(GV_FORM_LINUX_RUNTIME);
    GVPRect placed;
    {
        CGVDataModel back;
        QVERIFY2(back.OpenDocument(pagePath), qPrintable(back.LoadError()));
        CGVPage *read = back.GetPage(0);
        QCOMPARE(quint32(read->GetBackgroundColor()) & 0xFFFFFF, Rgb(night.m_crPreviewBk));
        QVERIFY(read->count() >= 1);
        CGVDrawShape *shape = read->GetObj(read->count() - 1);
        placed = shape->GetSnapRect();
        QCOMPARE(quint32(shape->GetBkColor()) & 0xFFFFFF, Rgb(night.m_crBk));
        QCOMPARE(quint32(shape->GetLineColor()) & 0xFFFFFF, Rgb(night.m_crLine));
        QFile file(pagePath);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray saved = file.readAll();
        const QString again = m_fx.dir.filePath(QStringLiteral("again.pvg"));
        QVERIFY(back.SaveDocument(again));
        QFile second(again);
        QVERIFY(second.open(QIODevice::ReadOnly));
        QVERIFY(second.readAll() == saved);
    }
    GV_GLOBAL::SetForm(GV_FORM_DESIGNER);

    GV_REQUIRE_PROGRAMS("the run on an X display", "xvfb-run", "xdotool", "import");
    QString output;
    const QImage image = m_fx.operatorShot(QStringLiteral(VANTOR_EXE), QFileInfo(dcp).absolutePath(), output);
    QVERIFY2(!image.isNull(), qPrintable(output));
    const auto rgb = [&image](int x, int y) { return image.pixel(x, y) & 0xFFFFFF; };
    const QPoint centre((placed.left + placed.right) / 2, (placed.top + placed.bottom) / 2);
    QVERIFY2(Similar(rgb(centre.x(), centre.y()), Rgb(night.m_crBk), 8), qPrintable(Hex(rgb(centre.x(), centre.y()))));
    for (const QPoint &free : {QPoint(100, 400), QPoint(700, 60), QPoint(650, 420)})
        QVERIFY2(Similar(rgb(free.x(), free.y()), Rgb(night.m_crPreviewBk), 8),
                 qPrintable(Hex(rgb(free.x(), free.y()))));
}

QTEST_MAIN(tst_ThemeCommands)
#include "tst_themecommands.moc"
