// Widgets taken from the toolbox and given their settings by an engineer:
// the binding and range in "HMI settings...", every colour in the property
// editor; copied and pasted, the paste undone and redone, saved. The
// runtime's page reader finds the settings on the widget and its copy, and
// the runtime program draws both in the colour set. The property editor
// shows the marks of the page window in front, into which it writes.
#include "projectfixture.h"

#include "Panelwright/app/shapelib/shapelibrary.h"
#include "Panelwright/dialogs/cgvhmisetdlg.h"
#include "Panelwright/dialogs/chmianimatesetdlg.h"
#include "Panelwright/panels/cgvtoolboxitem.h"
#include "Panelwright/panels/cgvtoolboxwnd.h"
#include "Panelwright/panels/property.h"
#include "Panelwright/panels/qpropertyeditorwidget.h"
#include "Panelwright/panels/qpropertymodel.h"
#include "kernel/items/fany.h"
#include "kernel/items/gvpropids.h"
#include "tests/peerrequired.h"

#include <QtCore/QMimeData>
#include <QtGui/QDragEnterEvent>
#include <QtTest/QtTest>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QTabBar>
#include <QtWidgets/QTabWidget>

#include <functional>

namespace {

const QRgb kGreen = 0x00C000;

QString PropString(const CGVDrawShape *shape, int id)
{
    QString text;
    shape->GetPropStringValue(text, id);
    return text;
}

// What the engineer set that the page file keeps, as one line.
QString Settings(const CGVDrawShape *s, const QList<int> &colours)
{
    QStringList out{s->GetKeyId3(), PropString(s, P_ID_VALUE_CONDITION), QString::number(s->GetMinValue()),
                    QString::number(s->GetMaxValue())};
    for (int id : colours) {
        FANY v;
        s->GetPropValue(v, id);
        out << QStringLiteral("%1=%2").arg(id).arg(QPropertyModel::ValueText(v));
    }
    return out.join(QLatin1Char(' '));
}

QRect Rect(const GVPRect &r)
{
    return QRect(QPoint(r.left, r.top), QPoint(r.right, r.bottom));
}

} // namespace

class tst_WidgetCarry : public QObject, public PageWindowFixture
{
    Q_OBJECT

    QString m_project;
    QMap<int, CGVToolBoxItem *> m_symbols;

public:
    tst_WidgetCarry()
        : PageWindowFixture(true)
    {
    }

private:
    bool openMain()
    {
        closeAll();
        if (!w().OpenPageFile(m_project + QStringLiteral("/pagefiles/Main.pvg")))
            return false;
        w().MdiArea()->setActiveSubWindow(w().MdiArea()->subWindowList().last());
        if (!activePage())
            return false;
        while (page()->count())
            delete page()->RemoveObject(0);
        view()->Redraw();
        return true;
    }

    // The symbol dragged from its toolbox page and dropped with its centre
    // at the point, as the nested drag loop sends the events.
    CGVDrawShape *dropAt(CGVToolBoxItem *symbol, const QPoint &centre)
    {
        auto *box = qobject_cast<CGVToolBoxWnd *>(symbol->listWidget());
        if (!box)
            return nullptr;
        std::unique_ptr<QMimeData> data(box->MakeDragData(symbol));
        const unsigned long before = page()->count();
        QDragEnterEvent enter(at(centre.x() - 40, centre.y() - 30), Qt::CopyAction | Qt::MoveAction, data.get(),
                              Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(port(), &enter);
        if (!enter.isAccepted())
            return nullptr;
        QDragMoveEvent move(at(centre.x(), centre.y()), Qt::CopyAction | Qt::MoveAction, data.get(), Qt::LeftButton,
                            Qt::NoModifier);
        QApplication::sendEvent(port(), &move);
        QDropEvent drop(QPointF(at(centre.x(), centre.y())), Qt::CopyAction | Qt::MoveAction, data.get(),
                        Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(port(), &drop);
        QCoreApplication::processEvents();
        return page()->count() == before + 1 ? page()->GetObj(page()->count() - 1) : nullptr;
    }

    // The answers of an engineer giving the marked widget an input tag, a
    // value expression and a range in "HMI settings...".
    static std::function<int(QDialog &)> settle(const QString &input, const QString &value, const QString &min,
                                                const QString &max)
    {
        return [=](QDialog &d) -> int {
            const auto ok = [&d] {
                QTest::mouseClick(d.findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok), Qt::LeftButton);
                return d.isVisible() ? int(QDialog::Rejected) : d.result();
            };
            const auto type = [&d](const char *name, const QString &text) {
                if (auto *edit = d.findChild<QLineEdit *>(QLatin1String(name))) {
                    edit->setFocus();
                    edit->selectAll();
                    QTest::keyClick(edit, Qt::Key_Delete);
                    QTest::keyClicks(edit, text);
                }
            };
            if (qobject_cast<CGVHMISetDlg *>(&d)) {
                type("editMin", min);
                type("editMax", max);
                QTest::mouseClick(d.findChild<QPushButton *>(QStringLiteral("btnValue")), Qt::LeftButton);
                QTest::mouseClick(d.findChild<QPushButton *>(QStringLiteral("btnInput")), Qt::LeftButton);
                return ok();
            }
            if (qobject_cast<CHMIAnimateSetDlg *>(&d)) {
                type("tagEdit", value);
                return ok();
            }
            if (QLatin1String(d.metaObject()->className()) == QLatin1String("CHMITagInputDlg")) {
                type("inputTag", input);
                return ok();
            }
            return int(QDialog::Rejected);
        };
    }

    // The value typed into the property editor's row of the property, as
    // its editor gives it; false when the editor shows no such row.
    bool editRow(int id, const QString &text)
    {
        QPropertyModel *m = w().PropertyEditor()->PropertyModel();
        const QModelIndex top = m->index(0, 0);
        for (int r = 0; r < m->rowCount(top); ++r) {
            const QModelIndex i = m->index(r, 1, top);
            if (m->RowOf(i)->Id() == id)
                return m->setData(i, text, Qt::EditRole);
        }
        return false;
    }

    static QRgb background(const CGVDrawShape *shape) { return UToCr(shape->GetBkColor()).rgb() & 0xFFFFFF; }

    // Pixels of the colour, within a tolerance, inside the rectangle.
    static int coloured(const QImage &image, const QRect &r, QRgb colour)
    {
        int count = 0;
        const QRect inside = r.intersected(image.rect());
        for (int y = inside.top(); y <= inside.bottom(); ++y)
            for (int x = inside.left(); x <= inside.right(); ++x)
                count += similar(image.pixel(x, y), colour, 40);
        return count;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_fx.dir.isValid());
        m_fx.setUp();
        m_fx.reset();
        // The toolbox the build writes, in the program's folder.
        const QString program = m_fx.dir.filePath(QStringLiteral("program"));
        QString why;
        QVERIFY2(WriteShippedShapes(program + QStringLiteral("/Shapes"), why), qPrintable(why));
        CGVToolBoxWnd::SetAppDirForTest(program);
        showWindow(1280, 900);
        const QString dcp = m_fx.newProject(w(), QStringLiteral("Carry"));
        QVERIFY2(QFileInfo::exists(dcp), qPrintable(dcp));
        m_project = QFileInfo(dcp).absolutePath();
        // The property editor's tab in front, so that it follows the marks.
        for (QTabWidget *tabs : w().findChildren<QTabWidget *>()) {
            if (tabs->indexOf(w().PropertyEditor()) >= 0 || tabs->isAncestorOf(w().PropertyEditor()))
                QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(3).center());
        }
        for (CGVToolBoxWnd *box : w().ToolBoxPages())
            for (int i = 0; i < box->count(); ++i) {
                auto *symbol = dynamic_cast<CGVToolBoxItem *>(box->item(i));
                CGVGroupShape *group = symbol ? symbol->GetGroupShape() : nullptr;
                if (group && group->GetCompCount() == 1 && !m_symbols.contains(group->GetObj(0)->GetObjIdentifier()))
                    m_symbols.insert(group->GetObj(0)->GetObjIdentifier(), symbol);
            }
    }
    void cleanupTestCase()
    {
        closeAll();
        m_w.reset();
        CGVToolBoxWnd::SetAppDirForTest(QString());
        SetHMIDialogHook({});
        GVSetMessageBoxHook({});
    }
    void settingsCarried_data();
    void settingsCarried();
    void editorFollowsTheWindow_data();
    void editorFollowsTheWindow();
};

void tst_WidgetCarry::settingsCarried_data()
{
    QTest::addColumn<int>("id");
    QTest::newRow("spin box") << 105;
    QTest::newRow("edit box") << 102;
    QTest::newRow("switch") << 100;
    QTest::newRow("ruler bar") << 128;
    QTest::newRow("thermometer") << 129;
    QTest::newRow("slider") << 185;
}

void tst_WidgetCarry::settingsCarried()
{
    QFETCH(int, id);
    QVERIFY2(m_symbols.contains(id), "no symbol of the toolbox makes it");
    QVERIFY(openMain());
    CGVDrawShape *shape = dropAt(m_symbols.value(id), QPoint(250, 200));
    QVERIFY(shape);
    kernel()->UnmarkAllObj(nullptr);
    click(shape, false);
    QCOMPARE(int(kernel()->GetMarkedObjCount()), 1);
    m_fx.other = settle(QStringLiteral("xsecond"), QStringLiteral("xsecond % 7"), QStringLiteral("5"),
                        QStringLiteral("50"));
    QVERIFY(w().Command(QStringLiteral("HMI settings..."))->isEnabled());
    w().Command(QStringLiteral("HMI settings..."))->trigger();
    m_fx.other = {};
    QCOMPARE(shape->GetKeyId3(), QStringLiteral("xsecond"));
    QCOMPARE(PropString(shape, P_ID_VALUE_CONDITION), QStringLiteral("xsecond % 7"));
    QCOMPARE(shape->GetMinValue(), 5.0);
    QCOMPARE(shape->GetMaxValue(), 50.0);

    // Every colour row of the property editor given green, one step each.
    QPropertyEditorWidget *e = w().PropertyEditor();
    QTRY_COMPARE(e->Shape(), shape);
    QPropertyModel *m = e->PropertyModel();
    const QModelIndex top = m->index(0, 0);
    QList<int> colours;
    for (int r = 0; r < m->rowCount(top); ++r) {
        const QModelIndex i = m->index(r, 1, top);
        FANY v;
        shape->GetPropValue(v, m->RowOf(i)->Id());
        if (v.nKind != 5 || !(m->flags(i) & Qt::ItemIsEditable))
            continue;
        colours << m->RowOf(i)->Id();
        QVERIFY(m->setData(i, QStringLiteral("ff00c000"), Qt::EditRole));
    }
    QVERIFY(colours.contains(P_ID_BK_COLOR));
    QCOMPARE(background(shape), kGreen);
    const QString set = Settings(shape, colours);

    // Copied, pasted where the page is clicked, the paste undone and redone.
    QTest::keyClick(view(), Qt::Key_C, Qt::ControlModifier);
    QTest::mouseClick(port(), Qt::LeftButton, Qt::NoModifier, at(600, 400));
    QTest::keyClick(view(), Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(int(page()->count()), 2);
    QTest::keyClick(view(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(int(page()->count()), 1);
    QTest::keyClick(view(), Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(int(page()->count()), 2);
    CGVDrawShape *copy = page()->GetObj(1);
    QCOMPARE(Settings(copy, colours), set);
    QCOMPARE(Settings(shape, colours), set);
    const QRect original = Rect(shape->GetSnapRect());
    const QRect pasted = Rect(copy->GetSnapRect());
    QVERIFY(!pasted.intersects(original));
    kernel()->UnmarkAllObj(nullptr);
    QTest::keyClick(&w(), Qt::Key_S, Qt::ControlModifier);
    QVERIFY(!model()->IsModified());

    // The runtime's page reader finds both as set.
    GV_GLOBAL::SetForm(GV_FORM_LINUX_RUNTIME);
    QStringList read;
    {
        CGVDataModel back;
        if (back.OpenDocument(m_project + QStringLiteral("/pagefiles/Main.pvg")))
            for (unsigned long i = 0; i < back.GetPage(0)->count(); ++i)
                read << Settings(back.GetPage(0)->GetObj(i), colours);
    }
    GV_GLOBAL::SetForm(GV_FORM_DESIGNER);
    QCOMPARE(read, (QStringList{set, set}));

    GV_REQUIRE_PROGRAMS("the run on an X display", "xvfb-run", "xdotool", "import");
    QString output;
    const QImage shot = m_fx.operatorShot(QStringLiteral(VANTOR_EXE), m_project, output);
    QVERIFY2(!shot.isNull(), qPrintable(output));
    const int area = original.width() * original.height();
    for (const QRect &r : {original, pasted}) {
        const int green = coloured(shot, r, kGreen);
        QVERIFY2(green * 4 >= area, qPrintable(QStringLiteral("%1 of %2").arg(green).arg(area)));
    }
}

void tst_WidgetCarry::editorFollowsTheWindow_data()
{
    QTest::addColumn<bool>("marked");
    QTest::newRow("a widget marked there") << true;
    QTest::newRow("nothing marked there") << false;
}

// A spin box on the project's page and a ruler bar on a second page window,
// each from the toolbox. With the ruler bar marked in the property editor,
// "Next" of the Window menu brings the first page back: the editor shows
// what is marked there, so that its edit lands on the shape it shows, and
// the ruler bar keeps its colour through the save.
void tst_WidgetCarry::editorFollowsTheWindow()
{
    QFETCH(bool, marked);
    QVERIFY(openMain());
    CGVDrawShape *spin = dropAt(m_symbols.value(105), QPoint(250, 200));
    QVERIFY(spin);
    kernel()->UnmarkAllObj(nullptr);
    if (marked)
        click(spin, false);
    const QRgb spinBefore = background(spin);

    const QString second = QStringLiteral("Ruler%1.pvg").arg(int(marked));
    ProjectFixture::action(w(), QStringLiteral("New(&N)"))->trigger();
    QVERIFY(activePage());
    CGVDrawShape *ruler = dropAt(m_symbols.value(128), QPoint(400, 420));
    QVERIFY(ruler);
    kernel()->UnmarkAllObj(nullptr);
    click(ruler, false);
    QPropertyEditorWidget *e = w().PropertyEditor();
    QTRY_COMPARE(e->Shape(), ruler);
    const QRgb rulerBefore = background(ruler);
    QVERIFY(rulerBefore != kGreen);
    m_fx.chosenFile = m_project + QStringLiteral("/pagefiles/") + second;
    ProjectFixture::action(w(), QStringLiteral("Save As&..."))->trigger();
    m_fx.chosenFile.clear();
    QVERIFY(QFileInfo::exists(m_project + QStringLiteral("/pagefiles/") + second));

    QAction *next = w().Command(QStringLiteral("Next"));
    QVERIFY(next && menuHolding(next));
    QVERIFY(fromMenuBar(menuHolding(next), next));
    QCOMPARE(model(), spin->GetModel());
    QCOMPARE(e->Shape(), marked ? spin : nullptr);
    QCOMPARE(editRow(P_ID_BK_COLOR, QStringLiteral("ff00c000")), marked);
    QCOMPARE(background(spin), marked ? kGreen : spinBefore);
    QCOMPARE(background(ruler), rulerBefore);
    if (marked)
        QCOMPARE(e->Shape(), spin);

    // Both pages saved; the runtime's reader finds each as shown.
    ProjectFixture::action(w(), QStringLiteral("Save project"))->trigger();
    GV_GLOBAL::SetForm(GV_FORM_LINUX_RUNTIME);
    QList<QRgb> read;
    for (const QString &file : {QStringLiteral("Main.pvg"), second}) {
        CGVDataModel back;
        if (!back.OpenDocument(m_project + QStringLiteral("/pagefiles/") + file))
            continue;
        for (unsigned long i = 0; i < back.GetPage(0)->count(); ++i) {
            const CGVDrawShape *s = back.GetPage(0)->GetObj(i);
            if (s->GetObjIdentifier() == 105 || s->GetObjIdentifier() == 128)
                read << background(s);
        }
    }
    GV_GLOBAL::SetForm(GV_FORM_DESIGNER);
    QCOMPARE(read, (QList<QRgb>{marked ? kGreen : spinBefore, rulerBefore}));

    // The runtime shows the first page's spin box in the colour it was given.
    GV_REQUIRE_PROGRAMS("the run on an X display", "xvfb-run", "xdotool", "import");
    QString output;
    const QImage shot = m_fx.operatorShot(QStringLiteral(VANTOR_EXE), m_project, output);
    QVERIFY2(!shot.isNull(), qPrintable(output));
    const QRect box = Rect(spin->GetSnapRect());
    const int green = coloured(shot, box, kGreen);
    QVERIFY2(marked ? green * 2 >= box.width() * box.height() : green == 0, qPrintable(QString::number(green)));
}

QTEST_MAIN(tst_WidgetCarry)
#include "tst_widgetcarry.moc"
