// Every widget a page can hold, taken from the shipped toolbox as a user
// takes it: dragged onto the project's page, bound to a tag, saved, read by
// the runtime's page reader and shown by the runtime program. Six of them
// bound to the seconds follow the tag in the runtime.
#include "projectfixture.h"
#include "tests/Vantor/history/pixels.h"

#include "Panelwright/app/shapelib/shapelibrary.h"
#include "Panelwright/dialogs/cgvhmisetdlg.h"
#include "Panelwright/dialogs/chmianimatesetdlg.h"
#include "Panelwright/panels/cgvtoolboxitem.h"
#include "Panelwright/panels/cgvtoolboxwnd.h"
#include "Panelwright/panels/drawer.h"
#include "Panelwright/panels/qpropertyeditorwidget.h"
#include "Panelwright/panels/qpropertymodel.h"
#include "kernel/items/gvpropids.h"
#include "kernel/items/gvpshapedefaultstyle.h"
#include "kernel/items/gvshapefactorytable.h"
#include "tests/peerrequired.h"

#include <QtCore/QDirIterator>
#include <QtCore/QMimeData>
#include <QtCore/QSet>
#include <QtGui/QDragEnterEvent>
#include <QtTest/QtTest>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QTabBar>
#include <QtWidgets/QTabWidget>

#include <functional>

namespace {

// The page the widgets are laid out on, inside the runtime's screen.
const QSize kPage(1000, 740);
// What every widget of the table is bound to: the seconds, kept to the
// values whose line or picture each widget shows at the start (an animated
// text shows its first three lines only).
const QString kBinding = QStringLiteral("xsecond % 3");

// What the runtime draws nothing for: the move path and the two
// references act on other shapes and are seen in the designer only.
bool UnseenInRuntime(int id)
{
    return id == 123 || id == 184 || id == 186;
}

// What the runtime shows only with a picture or a media file of the
// project, which a new widget has not got: the image list, the animated
// picture and the media player.
bool ShownWithMediaOnly(int id)
{
    return id == 179 || id == 199 || id == 200;
}

QRect Rect(const GVPRect &r)
{
    return QRect(QPoint(r.left, r.top), QPoint(r.right, r.bottom));
}

QString PropString(const CGVDrawShape *shape, int id)
{
    QString text;
    shape->GetPropStringValue(text, id);
    return text;
}

} // namespace

class tst_ToolboxWidgets : public QObject, public PageWindowFixture
{
    Q_OBJECT

    // What one widget's way from the toolbox to the runtime gave.
    struct Placed
    {
        int batch = -1;
        QPoint centre;
        int dropped = -1;
        QString name;
        QString stem;
        bool editorShowsIt = false;
        bool startValues = false;
        bool pageStyle = false;
        QString bound;
        int readBack = -1;
        QString boundBack;
        QRect rect;
    };

    QString m_project;
    QString m_program;
    QList<int> m_widgetIds;
    QMap<int, CGVToolBoxItem *> m_symbols;
    QMap<int, Placed> m_placed;
    QMap<int, QImage> m_shots;
    QString m_sessionOutput;
    QImage m_empty;
    int m_played = 0;

public:
    tst_ToolboxWidgets()
        : PageWindowFixture(true)
    {
    }

private:
    bool openMain()
    {
        if (!openPageWindow(m_project + QStringLiteral("/pagefiles/Main.pvg")))
            return false;
        showAround(QPointF(kPage.width() / 2, kPage.height() / 2));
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
        const QPoint from = at(centre.x() - 40, centre.y() - 30);
        QDragEnterEvent enter(from, Qt::CopyAction | Qt::MoveAction, data.get(), Qt::LeftButton, Qt::NoModifier);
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

    bool save()
    {
        kernel()->UnmarkAllObj(nullptr);
        // The dialogs run may have taken the activation.
        if (!activeWindow())
            return false;
        QTest::keyClick(&w(), Qt::Key_S, Qt::ControlModifier);
        if (model()->IsModified())
            return false;
        ProjectFixture::action(w(), QStringLiteral("Save project"))->trigger();
        return true;
    }

    // The runtime's page reader on the saved page: its shapes' type ids and
    // value expressions by their key and caption.
    QMap<QString, QPair<int, QString>> readBack()
    {
        QMap<QString, QPair<int, QString>> out;
        GV_GLOBAL::SetForm(GV_FORM_LINUX_RUNTIME);
        {
            CGVDataModel read;
            if (read.OpenDocument(m_project + QStringLiteral("/pagefiles/Main.pvg"))) {
                CGVPage *p = read.GetPage(0);
                for (unsigned long i = 0; p && i < p->count(); ++i)
                    out.insert(p->GetObj(i)->GetKeyId1() + QLatin1Char('|') + p->GetObj(i)->GetObjectCaption(),
                               { p->GetObj(i)->GetObjIdentifier(), PropString(p->GetObj(i), P_ID_VALUE_CONDITION) });
            }
        }
        GV_GLOBAL::SetForm(GV_FORM_DESIGNER);
        return out;
    }

    // The runtime on a copy of the saved project, so that what it writes
    // there never reaches the designer's project; the shots at the seconds
    // after the logon.
    QList<QImage> play(const QStringList &seconds)
    {
        const QString shot = m_fx.dir.filePath(QStringLiteral("shot"));
        const QString copy = m_fx.dir.filePath(QStringLiteral("played%1").arg(++m_played));
        QDirIterator it(m_project, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString from = it.next();
            const QString to = copy + QLatin1Char('/') + QDir(m_project).relativeFilePath(from);
            QDir().mkpath(QFileInfo(to).absolutePath());
            QFile::copy(from, to);
        }
        QProcess process;
        m_fx.startRuntime(process, QStringLiteral(VANTOR_EXE),
                          QStringList{copy, QStringLiteral("shot"), QString(), QStringLiteral("operator"), shot}
                              + seconds);
        for (const QString &at : seconds)
            QFile::remove(shot + QLatin1Char('-') + at + QStringLiteral(".png"));
        ProjectFixture::sessionShot(process, shot, m_sessionOutput);
        QList<QImage> images;
        if (!m_sessionOutput.contains(QStringLiteral("exit=0")))
            return images;
        for (const QString &at : seconds) {
            const QImage image(shot + QLatin1Char('-') + at + QStringLiteral(".png"));
            if (image.isNull())
                return QList<QImage>();
            images << image.convertToFormat(QImage::Format_RGB32);
        }
        return images;
    }

    // The answers of a user binding the marked widget to the expression:
    // the value page of "HMI settings...", or a new line of a trend's line
    // list; the dialogs' class names go to shown.
    static std::function<int(QDialog &)> bindTo(const QString &expression, QStringList *shown)
    {
        return [expression, shown](QDialog &d) -> int {
            const QString kind = QLatin1String(d.metaObject()->className());
            if (shown)
                *shown << kind;
            const auto ok = [&d] {
                QTest::mouseClick(d.findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok), Qt::LeftButton);
                return d.isVisible() ? int(QDialog::Rejected) : d.result();
            };
            if (qobject_cast<CGVHMISetDlg *>(&d)) {
                QTest::mouseClick(d.findChild<QPushButton *>(QStringLiteral("btnValue")), Qt::LeftButton);
                return ok();
            }
            if (kind == QLatin1String("CHMIRealTimeDlg")) {
                QTest::mouseClick(d.findChild<QPushButton *>(QStringLiteral("btnNew")), Qt::LeftButton);
                return ok();
            }
            if (qobject_cast<CHMIAnimateSetDlg *>(&d) || kind == QLatin1String("CHMIRealLineSetDlg")) {
                auto *edit = d.findChild<QLineEdit *>(QStringLiteral("tagEdit"));
                edit->setFocus();
                edit->selectAll();
                QTest::keyClicks(edit, expression);
                return ok();
            }
            return int(QDialog::Rejected);
        };
    }

    static bool haveRuntimeTools() { return ProjectFixture::haveTools({"xvfb-run", "xdotool", "import"}); }

    // The batch's widgets dropped on the emptied page, saved, read back and
    // played, once for all its rows.
    void playBatch(int batch)
    {
        if (m_shots.contains(batch))
            return;
        m_shots.insert(batch, QImage());
        if (m_empty.isNull() && haveRuntimeTools()) {
            if (!openMain() || !save())
                return;
            const QList<QImage> empty = play({QStringLiteral("1")});
            if (!empty.isEmpty())
                m_empty = empty.first();
        }
        if (!openMain())
            return;
        QMap<QString, int> names;
        for (auto it = m_placed.begin(); it != m_placed.end(); ++it) {
            if (it->batch != batch)
                continue;
            CGVDrawShape *shape = dropAt(m_symbols.value(it.key()), it->centre);
            if (!shape)
                continue;
            it->dropped = shape->GetObjIdentifier();
            it->name = shape->GetObjectCaption();
            it->stem = shape->GetBaseName();
            it->rect = Rect(shape->GetSnapRect());
            // The symbol's widget's start values, and the page's style.
            const CGVDrawShape *start = m_symbols.value(it.key())->GetGroupShape()->GetObj(0);
            it->startValues = shape->GetStateString() == start->GetStateString()
                              && shape->GetStateType() == start->GetStateType()
                              && shape->GetChoiceList() == start->GetChoiceList();
            const CGVPShapeDefaultStyle &style = page()->GetDefaultStyle();
            it->pageStyle = shape->GetFaceName() == style.m_strFaceName && shape->GetPointSize() == style.m_nPointSize
                            && UToCr(shape->GetBkColor()).rgb() == style.m_crBk.rgb();
            it->editorShowsIt = w().PropertyEditor()->Shape() == shape
                                && w().PropertyEditor()->PropertyModel()->rowCount(
                                       w().PropertyEditor()->PropertyModel()->index(0, 0))
                                       > 0;
            // Bound to the seconds through the value page of "HMI
            // settings...", with the widget marked as the drop left it.
            m_fx.other = bindTo(kBinding, nullptr);
            if (kernel()->GetMarkedObjCount() == 1 && kernel()->GetMarkedObjByIndex(0) == shape)
                w().Command(QStringLiteral("HMI settings..."))->trigger();
            m_fx.other = {};
            it->bound = PropString(shape, P_ID_VALUE_CONDITION);
            // Keyed as the runtime reads it back.
            shape->SetKeyId1(QStringLiteral("w%1").arg(it.key()));
            names.insert(shape->GetKeyId1() + QLatin1Char('|') + it->name, it.key());
        }
        view()->Redraw();
        if (!save())
            return;
        const QMap<QString, QPair<int, QString>> back = readBack();
        for (auto it = names.begin(); it != names.end(); ++it) {
            m_placed[it.value()].readBack = back.value(it.key(), { -1, QString() }).first;
            m_placed[it.value()].boundBack = back.value(it.key()).second;
        }
        if (!haveRuntimeTools())
            return;
        const QList<QImage> shots = play({QStringLiteral("1")});
        if (!shots.isEmpty())
            m_shots[batch] = shots.first();
        if (qEnvironmentVariableIsSet("GV_KEEP_SHOT") && !shots.isEmpty()) {
            const QString keep = QString::fromLocal8Bit(qgetenv("GV_KEEP_SHOT"));
            m_empty.save(keep + QStringLiteral("-empty.png"));
            shots.first().save(keep + QStringLiteral("-%1.png").arg(batch));
        }
    }

private slots:
    void initTestCase();
    void cleanupTestCase();
    void everyWidgetFromTheToolbox_data();
    void everyWidgetFromTheToolbox();
    void boundWidgetsFollowTheTag();
};

void tst_ToolboxWidgets::initTestCase()
{
    QVERIFY(m_fx.dir.isValid());
    // The factory's rows before and after the widget libraries add theirs:
    // the widget type ids a page can hold. The table is the drawing
    // palette's, not a widget library's.
    GVTableRegisterShapes();
    QSet<int> kernelIds;
    int count = 0;
    const GVShapeFactoryRow *rows = GVShapeFactoryRows(count);
    for (int i = 0; i < count; ++i)
        kernelIds.insert(rows[i].nIdentifier);
    m_fx.setUp();
    m_fx.reset();
    rows = GVShapeFactoryRows(count);
    for (int i = 0; i < count; ++i)
        if (!kernelIds.contains(rows[i].nIdentifier))
            m_widgetIds << rows[i].nIdentifier;
    QVERIFY(m_widgetIds.size() > 60);

    // The toolbox the build writes, in the program's folder.
    m_program = m_fx.dir.filePath(QStringLiteral("program"));
    QString why;
    QVERIFY2(WriteShippedShapes(m_program + QStringLiteral("/Shapes"), why), qPrintable(why));
    CGVToolBoxWnd::SetAppDirForTest(m_program);
    m_fx.newWidth = kPage.width();
    m_fx.newHeight = kPage.height();
    showWindow(1400, 1000);
    const QString dcp = m_fx.newProject(w(), QStringLiteral("Widgets"));
    QVERIFY2(QFileInfo::exists(dcp), qPrintable(dcp));
    m_project = QFileInfo(dcp).absolutePath();
    // The property editor's tab in front, so that it follows the marks.
    for (QTabWidget *tabs : w().findChildren<QTabWidget *>()) {
        if (tabs->indexOf(w().PropertyEditor()) < 0 && !tabs->isAncestorOf(w().PropertyEditor()))
            continue;
        QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(3).center());
    }

    // The README's picture of the toolbox, when asked for.
    if (qEnvironmentVariableIsSet("GV_KEEP_TOOLBOX")) {
        if (auto *drawer = w().findChild<Drawer *>()) {
            drawer->setCurrentIndex(0);
            drawer->resize(440, 760);
            QCoreApplication::processEvents();
            drawer->grab().save(QString::fromLocal8Bit(qgetenv("GV_KEEP_TOOLBOX")));
        }
    }
    // The symbols of the pages the designer loaded, by their widget's type.
    QStringList titles;
    for (CGVToolBoxWnd *box : w().ToolBoxPages())
        for (int i = 0; i < box->count(); ++i) {
            auto *symbol = dynamic_cast<CGVToolBoxItem *>(box->item(i));
            CGVGroupShape *group = symbol ? symbol->GetGroupShape() : nullptr;
            if (group && group->GetCompCount() == 1 && !m_symbols.contains(group->GetObj(0)->GetObjIdentifier()))
                m_symbols.insert(group->GetObj(0)->GetObjIdentifier(), symbol);
        }
    // Laid out in rows on pages of the runtime's screen, one batch a page.
    int x = 10, y = 10, rowHeight = 0, batch = 0;
    for (int id : qAsConst(m_widgetIds)) {
        CGVToolBoxItem *symbol = m_symbols.value(id);
        if (!symbol)
            continue;
        const GVPRect r = symbol->GetGroupShape()->GetObj(0)->GetBoundRect();
        const int width = r.right - r.left + 4, height = r.bottom - r.top + 4;
        if (x + width > kPage.width() - 10) {
            x = 10;
            y += rowHeight + 14;
            rowHeight = 0;
        }
        if (y + height > kPage.height() - 10) {
            ++batch;
            x = 10;
            y = 10;
            rowHeight = 0;
        }
        Placed placed;
        placed.batch = batch;
        placed.centre = QPoint(x + width / 2, y + height / 2);
        m_placed.insert(id, placed);
        x += width + 14;
        rowHeight = qMax(rowHeight, height);
    }
}

void tst_ToolboxWidgets::cleanupTestCase()
{
    closeAll();
    m_w.reset();
    CGVToolBoxWnd::SetAppDirForTest(QString());
    SetHMIDialogHook({});
    GVSetMessageBoxHook({});
}

void tst_ToolboxWidgets::everyWidgetFromTheToolbox_data()
{
    QTest::addColumn<int>("id");
    for (int id : qAsConst(m_widgetIds)) {
        CGVToolBoxItem *symbol = m_symbols.value(id);
        const QString caption = symbol ? symbol->m_strCaption : QStringLiteral("not offered");
        QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(id).arg(caption))) << id;
    }
}

// Offered by a shipped page; dropped, a widget of its type with a fresh name
// from its class's stem, shown by the property editor and bound to the
// seconds by "HMI settings..."; saved and read back by the runtime's reader
// as that type with that tag; shown by the runtime in its place.
void tst_ToolboxWidgets::everyWidgetFromTheToolbox()
{
    QFETCH(int, id);
    QVERIFY2(m_symbols.contains(id), "no symbol of the toolbox makes it");
    const Placed &placed = m_placed[id];
    playBatch(placed.batch);
    QCOMPARE(placed.dropped, id);
    QVERIFY2(placed.name.startsWith(placed.stem) && placed.name.size() > placed.stem.size(), qPrintable(placed.name));
    QVERIFY(placed.startValues);
    QVERIFY(placed.pageStyle);
    QVERIFY(placed.editorShowsIt);
    QCOMPARE(placed.bound, kBinding);
    QCOMPARE(placed.readBack, id);
    QCOMPARE(placed.boundBack, kBinding);
    GV_REQUIRE_PROGRAMS("the run on an X display", "xvfb-run", "xdotool", "import");
    const QImage shot = m_shots.value(placed.batch);
    QVERIFY2(!m_empty.isNull() && !shot.isNull(), qPrintable(m_sessionOutput));
    const int differing = Pixels::differing(m_empty, shot, placed.rect);
    if (ShownWithMediaOnly(id))
        return;
    if (UnseenInRuntime(id))
        QCOMPARE(differing, 0);
    else
        QVERIFY2(differing >= 30, qPrintable(QString::number(differing)));
}

// A gauge, a ruler bar and a thermometer given the seconds, a switch and its
// lamp (a light button) their parity, through the value page of "HMI
// settings...", and a trend given a line of the seconds through its line
// dialogs: each shows another picture a second or two later.
void tst_ToolboxWidgets::boundWidgetsFollowTheTag()
{
    QVERIFY(openMain());
    // The switch and its lamp follow the seconds' parity; the others the
    // seconds themselves.
    const QList<QPair<int, QPoint>> widgets = { { 134, QPoint(120, 120) }, { 128, QPoint(400, 80) },
                                                { 129, QPoint(620, 170) }, { 100, QPoint(800, 80) },
                                                { 140, QPoint(800, 220) }, { 173, QPoint(300, 420) } };
    const int trendAt = widgets.size() - 1;
    QList<CGVDrawShape *> shapes;
    for (const auto &widget : widgets) {
        QVERIFY(m_symbols.contains(widget.first));
        CGVDrawShape *shape = dropAt(m_symbols.value(widget.first), widget.second);
        QVERIFY(shape);
        shapes << shape;
    }
    QStringList shown;
    const auto parity = [&widgets](int i) { return widgets.at(i).first == 100 || widgets.at(i).first == 140; };
    for (int i = 0; i < trendAt; ++i) {
        kernel()->UnmarkAllObj(nullptr);
        click(shapes.at(i), false);
        QCOMPARE(int(kernel()->GetMarkedObjCount()), 1);
        const QString expression = parity(i) ? QStringLiteral("xsecond % 2") : QStringLiteral("xsecond");
        m_fx.other = bindTo(expression, &shown);
        w().Command(QStringLiteral("HMI settings..."))->trigger();
        QCOMPARE(PropString(shapes.at(i), P_ID_VALUE_CONDITION), expression);
    }
    kernel()->UnmarkAllObj(nullptr);
    click(shapes.at(trendAt), false);
    m_fx.other = bindTo(QStringLiteral("xsecond"), &shown);
    const GVPRect trend = shapes.at(trendAt)->GetSnapRect();
    QTest::mouseDClick(port(), Qt::LeftButton, Qt::NoModifier,
                       at((trend.left + trend.right) / 2, (trend.top + trend.bottom) / 2));
    QCoreApplication::processEvents();
    m_fx.other = {};
    QVERIFY2(shapes.at(trendAt)->GetChoiceList().contains(QStringLiteral("xsecond")), qPrintable(shown.join(' ')));
    QList<QRect> rects;
    for (CGVDrawShape *shape : qAsConst(shapes))
        rects << Rect(shape->GetSnapRect());
    QVERIFY(save());
    QVERIFY2(m_fx.messages.isEmpty(), qPrintable(m_fx.messages.join(';')));

    GV_REQUIRE_PROGRAMS("the run on an X display", "xvfb-run", "xdotool", "import");
    // Shots a second apart: the seconds differ between the first and the
    // last, their parity between two of them.
    const QList<QImage> shots = play({ QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4") });
    QVERIFY2(shots.size() == 3, qPrintable(m_sessionOutput));
    if (qEnvironmentVariableIsSet("GV_KEEP_SHOT")) {
        const QString keep = QString::fromLocal8Bit(qgetenv("GV_KEEP_SHOT"));
        for (int i = 0; i < shots.size(); ++i)
            shots.at(i).save(keep + QStringLiteral("-bound-%1.png").arg(i));
    }
    for (int i = 0; i < rects.size(); ++i) {
        const bool moved = parity(i) ? Pixels::differing(shots.at(0), shots.at(1), rects.at(i)) > 0
                                           || Pixels::differing(shots.at(1), shots.at(2), rects.at(i)) > 0
                                     : Pixels::differing(shots.at(0), shots.at(2), rects.at(i)) > 0;
        QVERIFY2(moved, qPrintable(QString::number(widgets.at(i).first)));
    }
}

QTEST_MAIN(tst_ToolboxWidgets)
#include "tst_toolboxwidgets.moc"
