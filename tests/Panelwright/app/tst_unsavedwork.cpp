#include "projectfixture.h"

#include "Panelwright/app/mdichild.h"
#include "Panelwright/dialogs/cgvdevicemanagerdlg.h"
#include "Panelwright/dialogs/cgvprojectsetdlg.h"
#include "Panelwright/dialogs/cgvprojsetdlg.h"
#include "Panelwright/dialogs/cgvvarmanagerdlg.h"
#include "Panelwright/dialogs/chmiconditionmanagerdlg.h"
#include "Panelwright/dialogs/chmiexportdlg.h"
#include "Panelwright/dialogs/chmioutputdlg.h"
#include "Panelwright/dialogs/chmiportsetdialog.h"
#include "Panelwright/dialogs/cgvpagesetdlg.h"
#include "Panelwright/dialogs/qhmistatedesigndlg.h"
#include "Panelwright/dialogs/qhmiusermanagerdlg.h"
#include "Panelwright/dialogs/tagiotablemodel.h"
#include "Panelwright/forms/ui_chmioutputdlg.h"
#include "Panelwright/panels/chmicodeeditor.h"
#include "Panelwright/panels/chmiscripteditordlg.h"
#include "Panelwright/panels/colors/colorbutton.h"
#include "Panelwright/panels/diatreewidget.h"
#include "Panelwright/panels/qpropertyeditorwidget.h"
#include "Panelwright/panels/qpropertymodel.h"
#include "Panelwright/panels/property.h"
#include "Vantor/core/deviceinfo.h"
#include "Vantor/core/gvparamobj.h"
#include "Vantor/core/userobj.h"
#include "Vantor/core/workspaceobj.h"
#include "kernel/items/conditionobj.h"
#include "shapes/table/gvxnewtableshape.h"

#include <QtCore/QTimer>
#include <QtWidgets/QInputDialog>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListView>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QTabBar>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QTableView>
#include <QtWidgets/QTextEdit>
#include <QtWidgets/QTableWidget>
#include <QtWidgets/QTreeWidget>

namespace {

QByteArray FileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool WriteBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// The background colour of the first page of a page file, as the runtime's
// reader takes it; -1 when the file cannot be read.
qint64 PageColour(const QString &path)
{
    GV_GLOBAL::SetForm(GV_FORM_LINUX_RUNTIME);
    CGVDataModel model;
    const bool read = model.OpenDocument(path) && model.GetPageCount() > 0;
    const qint64 colour = read ? qint64(quint32(model.GetPage(0)->GetBackgroundColor()) & 0xFFFFFF) : -1;
    GV_GLOBAL::SetForm(GV_FORM_DESIGNER);
    return colour;
}

// The text a shape keeps: the top-left cell's for a table, the caption its
// record stores for the others; a label shape shows it as its edit text.
QString ShownText(CGVDrawShape *shape)
{
    if (auto *table = dynamic_cast<GVXNewTableShape *>(shape))
        return table->cell(0, 0) ? table->cell(0, 0)->m_strText : QString();
    const QString caption = shape->GetObjectCaption();
    const quint16 id = shape->GetObjIdentifier();
    if ((id == 21 || id == 28) && shape->GetEditText() != caption)
        return QStringLiteral("edit text %1, caption %2").arg(shape->GetEditText(), caption);
    return caption;
}

// The text of the shape of that key on the first page of a page file, as
// the runtime's reader takes it; "(unread)" or "(missing)" when it cannot.
QString SavedText(const QString &path, const QString &key)
{
    GV_GLOBAL::SetForm(GV_FORM_LINUX_RUNTIME);
    QString text = QStringLiteral("(unread)");
    {
        CGVDataModel model;
        if (model.OpenDocument(path) && model.GetPageCount() > 0) {
            text = QStringLiteral("(missing)");
            CGVPage *page = model.GetPage(0);
            for (unsigned long i = 0; i < page->count(); ++i)
                if (page->GetObj(i)->GetKeyId1() == key)
                    text = ShownText(page->GetObj(i));
        }
    }
    GV_GLOBAL::SetForm(GV_FORM_DESIGNER);
    return text;
}

// The left edge of the first shape of the first page of a page file, as the
// runtime's reader takes it; -1 when the file cannot be read.
int SavedLeft(const QString &path)
{
    GV_GLOBAL::SetForm(GV_FORM_LINUX_RUNTIME);
    int left = -1;
    {
        CGVDataModel model;
        if (model.OpenDocument(path) && model.GetPageCount() > 0 && model.GetPage(0)->count() > 0)
            left = model.GetPage(0)->GetObj(0)->GetSnapRect().left;
    }
    GV_GLOBAL::SetForm(GV_FORM_DESIGNER);
    return left;
}

// The shapes on the first page of a page file, as the runtime's reader
// takes them; -1 when the file cannot be read.
int SavedCount(const QString &path)
{
    GV_GLOBAL::SetForm(GV_FORM_LINUX_RUNTIME);
    int count = -1;
    {
        CGVDataModel model;
        if (model.OpenDocument(path) && model.GetPageCount() > 0)
            count = int(model.GetPage(0)->count());
    }
    GV_GLOBAL::SetForm(GV_FORM_DESIGNER);
    return count;
}

// Keys as the window system delivers them to the window in front, which
// hands them to its focus widget.
void TypeKeys(const QString &text)
{
    for (const QChar c : text) {
        QWindow *window = QGuiApplication::focusWindow();
        QVERIFY(window);
        const Qt::Key key = c == QLatin1Char(' ') ? Qt::Key_Space : Qt::Key(c.toUpper().unicode());
        QTest::sendKeyEvent(QTest::Click, window, key, QString(c), c.isUpper() ? Qt::ShiftModifier : Qt::NoModifier);
        QCoreApplication::processEvents();
    }
}

} // namespace

// Whatever an engineer changes in the designer is either on disk or asked
// about when the designer closes; nothing is asked about an untouched
// project; a page is saved to the file it came from.
class tst_UnsavedWork : public QObject, public PageWindowFixture
{
    Q_OBJECT

    QString m_dcp;
    QString m_main;
    QByteArray m_dcpBaseline;
    QByteArray m_mainBaseline;

    // The save questions of the messages, without other notes.
    QStringList prompts() const { return m_fx.messages.filter(QStringLiteral("Do you want to save")); }

    bool command(const QString &text)
    {
        QAction *action = ProjectFixture::action(w(), text);
        if (!action || !action->isEnabled())
            return false;
        action->trigger();
        QCoreApplication::processEvents();
        return true;
    }

    // The project's Main.pvg copied as another project's page of the same
    // name; empty when it cannot be made.
    QString otherMain()
    {
        const QString folder = m_fx.dir.filePath(QStringLiteral("Other/pagefiles"));
        const QString other = folder + QStringLiteral("/Main.pvg");
        QFile::remove(other);
        return QDir().mkpath(folder) && QFile::copy(m_main, other) ? other : QString();
    }

    // File > Open with the file dialog answered by path.
    bool openByDialog(const QString &path)
    {
        m_fx.chosenFile = path;
        const bool ran = command(QStringLiteral("&Open..."));
        m_fx.chosenFile.clear();
        return ran;
    }

    // A double click on the project tree's entry, as the user opens it.
    bool openTreeEntry(const QString &text)
    {
        QTreeWidget *tree = w().ProjectTree();
        const QList<QTreeWidgetItem *> items = tree->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
        if (items.isEmpty()) {
            qWarning("no tree entry %s", qPrintable(text));
            return false;
        }
        QTreeWidgetItem *item = items.first();
        for (QTreeWidgetItem *p = item->parent(); p; p = p->parent())
            p->setExpanded(true);
        if (QTabWidget *tabs = sideTabs())
            tabs->setCurrentWidget(tree);
        tree->scrollToItem(item);
        QCoreApplication::processEvents();
        const QRect r = tree->visualItemRect(item);
        if (r.isEmpty()) {
            qWarning("tree entry %s not shown", qPrintable(text));
            return false;
        }
        // The view takes a double click on the entry its press went to.
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, r.center());
        QTest::mouseDClick(tree->viewport(), Qt::LeftButton, {}, r.center());
        QCoreApplication::processEvents();
        if (m_fx.shown.isEmpty())
            qWarning("nothing opened by %s at %d,%d in %dx%d, visible %d", qPrintable(text), r.center().x(),
                     r.center().y(), tree->viewport()->width(), tree->viewport()->height(), int(tree->isVisible()));
        return true;
    }

    QTabWidget *sideTabs()
    {
        for (QWidget *p = w().PropertyEditor()->parentWidget(); p; p = p->parentWidget())
            if (auto *tabs = qobject_cast<QTabWidget *>(p))
                return tabs;
        return nullptr;
    }

    // The shapes of Main.pvg, by what they are.
    CGVDrawShape *shapeAt(int x, int y)
    {
        for (unsigned long i = page()->count(); i-- > 0;) {
            CGVDrawShape *s = page()->GetObj(i);
            const GVPRect &r = s->GetSnapRect();
            if (x >= r.left && x <= r.right && y >= r.top && y <= r.bottom)
                return s;
        }
        return nullptr;
    }
    CGVDrawShape *rectShape() { return shapeAt(160, 140); }
    CGVDrawShape *groupShape() { return shapeAt(320, 120); }
    GVXNewTableShape *tableShape() { return dynamic_cast<GVXNewTableShape *>(shapeAt(150, 330)); }

    // The project and its Main.pvg as they were first saved, opened, the
    // page in its window.
    bool reopen()
    {
        if (w().IsProjectOpen()) {
            forgetChanges();
            if (!command(QStringLiteral("Close the project")))
                return failed("close");
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (!WriteBytes(m_dcp, m_dcpBaseline) || !WriteBytes(m_main, m_mainBaseline))
            return failed("restore");
        // No changes kept by an earlier case's autosave.
        QFile::remove(MdiChild::RecoveryPath(m_main));
        w().show();
        m_fx.chosenFile = m_dcp;
        if (!command(QStringLiteral("Open project...")) || !w().IsProjectOpen())
            return failed("open project");
        m_fx.chosenFile.clear();
        if (!w().OpenPageFile(m_main) || !activeWindow())
            return failed("open page");
        showAround(QPointF(300, 250));
        m_fx.reset();
        return view()->PageFilePath() == m_main;
    }

    bool failed(const char *step)
    {
        qWarning("reopen: %s; %s", step, qPrintable(m_fx.messages.join(QLatin1Char('|'))));
        return false;
    }

    // Closes the designer with every question cancelled; the questions.
    QStringList closeCancelled()
    {
        m_fx.messages.clear();
        m_fx.answer = QMessageBox::Cancel;
        w().close();
        QCoreApplication::processEvents();
        m_fx.answer = QMessageBox::Yes;
        return prompts();
    }

    void dragShape(CGVDrawShape *shape, int dx, int dy)
    {
        const GVPRect &r = shape->GetSnapRect();
        const QPoint from = at((r.left + r.right) / 2, (r.top + r.bottom) / 2);
        const QPoint to = at((r.left + r.right) / 2 + dx, (r.top + r.bottom) / 2 + dy);
        QTest::mousePress(port(), Qt::LeftButton, {}, from);
        for (int i = 1; i <= 6; ++i) {
            const QPoint p = from + (to - from) * i / 6;
            QMouseEvent e(QEvent::MouseMove, QPointF(p), port()->mapToGlobal(p), Qt::NoButton, Qt::LeftButton,
                          Qt::NoModifier);
            QApplication::sendEvent(port(), &e);
        }
        QTest::mouseRelease(port(), Qt::LeftButton, {}, to);
        QCoreApplication::processEvents();
    }

    // The dialog's OK: its button box's, else its own OK button, else
    // accepted as its OK would.
    static int pressOk(QDialog &d)
    {
        if (auto *box = d.findChild<QDialogButtonBox *>()) {
            if (QPushButton *ok = box->button(QDialogButtonBox::Ok)) {
                ok->click();
                return d.result();
            }
        }
        for (const char *name : {"btnOK", "btnOk", "okButton", "pushButtonOK"}) {
            if (auto *ok = d.findChild<QPushButton *>(QLatin1String(name))) {
                ok->click();
                return d.result();
            }
        }
        return int(QDialog::Accepted);
    }

    // The name cell of the tag table set as its editor sets it; whether the
    // table took the name.
    static bool renameInTable(QDialog &manager, const QString &from, const QString &to)
    {
        auto *tags = manager.findChild<TagIOTableModel *>();
        for (int r = 0; tags && r < tags->rowCount(); ++r) {
            if (tags->index(r, 0).data().toString() == from)
                return tags->setData(tags->index(r, 0), to);
        }
        return false;
    }

    // The shape marked with a click, the property editor's tab shown and the
    // value of that property id clicked open; the text typed over it, not
    // yet entered. The editor's line, the value's index in value.
    QLineEdit *typeProperty(CGVDrawShape *shape, int id, const QString &text, QModelIndex &value)
    {
        click(shape, false);
        QTabWidget *tabs = sideTabs();
        QTabBar *bar = tabs->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(3).center());
        QPropertyEditorWidget *e = w().PropertyEditor();
        if (!QTest::qWaitFor([&] { return e->isVisible() && e->Shape() == shape; }, 5000))
            return nullptr;
        QPropertyModel *m = e->PropertyModel();
        const QModelIndex top = m->index(0, 0);
        for (int r = 0; r < m->rowCount(top); ++r) {
            const QModelIndex i = m->index(r, 1, top);
            if (m->RowOf(i)->Id() == id)
                value = i;
        }
        if (!value.isValid())
            return nullptr;
        e->scrollTo(value);
        QTest::mouseClick(e->viewport(), Qt::LeftButton, {}, e->visualRect(value).center());
        QWidget *editor = e->indexWidget(value);
        if (!editor || !QTest::qWaitFor([editor] { return editor->isVisible(); }, 5000))
            return nullptr;
        auto *line = qobject_cast<QLineEdit *>(editor);
        if (!line)
            line = editor->findChild<QLineEdit *>();
        if (!line)
            return nullptr;
        QTest::keyClick(line, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(line, text);
        return line;
    }

    // The project tree's context menu on the entry, as a right click opens
    // it, and the command clicked in it; whether the command was there.
    bool treeCommand(const QString &entry, const QString &command)
    {
        QTreeWidget *tree = w().ProjectTree();
        const QList<QTreeWidgetItem *> items = tree->findItems(entry, Qt::MatchExactly | Qt::MatchRecursive);
        if (items.isEmpty())
            return false;
        if (QTabWidget *tabs = sideTabs())
            tabs->setCurrentWidget(tree);
        tree->scrollToItem(items.first());
        QCoreApplication::processEvents();
        const QPoint p = tree->visualItemRect(items.first()).center();
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, p);
        QContextMenuEvent e(QContextMenuEvent::Mouse, p, tree->viewport()->mapToGlobal(p));
        QApplication::sendEvent(tree->viewport(), &e);
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!menu)
            return false;
        for (QAction *a : menu->actions()) {
            if (a->text() == command) {
                QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(a).center());
                QCoreApplication::processEvents();
                return true;
            }
        }
        menu->close();
        return false;
    }

    // Makes the user's edit of the row in the open project and page.
    bool edit(const QString &what);

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();
    void everyEditAsksOnce_data();
    void everyEditAsksOnce();
    void outsidePageSavedWhereOpened_data();
    void outsidePageSavedWhereOpened();
    void saveProjectSavesItsPages();
    void typingOpenWhenSaved_data();
    void typingOpenWhenSaved();
    void propertyOpenWhenSaved_data();
    void propertyOpenWhenSaved();
    void treeCommandSparesOtherPage_data();
    void treeCommandSparesOtherPage();
    void sameNameOpensItsOwnWindow_data();
    void sameNameOpensItsOwnWindow();
    void savedAsOverOpenPage_data();
    void savedAsOverOpenPage();
    void undoRedoThenSaved_data();
    void undoRedoThenSaved();
    void newPageSparesPageOfItsName_data();
    void newPageSparesPageOfItsName();
    void releaseSavesItsSettings();
    void autosaveZeroIsOff();
    void tagTableRenameChecked_data();
    void tagTableRenameChecked();
    void dxfExportBesidePage();
    void autosaveKeepsACopyBesideThePage();
    void keptChangesOfferedAtOpen_data();
    void keptChangesOfferedAtOpen();
    void titleMarksUnsavedWork();
    void cancelInQuitPromptKeepsEveryWindow_data();
    void cancelInQuitPromptKeepsEveryWindow();
};

void tst_UnsavedWork::initTestCase()
{
    QVERIFY(m_fx.dir.isValid());
    m_fx.setUp();
    m_fx.reset();
    showWindow(1600, 1000);
    QVERIFY(QTest::qWaitForWindowActive(&w()));
    m_dcp = m_fx.newProject(w(), QStringLiteral("Plant"));
    QVERIFY(w().IsProjectOpen());
    m_main = w().GetPvgPath() + QStringLiteral("Main.pvg");

    // What the managers edit: a tag of each name, a user, a condition and a
    // network device.
    CWorkSpaceObj *project = w().Project();
    for (const char *name : {"Flow", "Level"}) {
        auto *tag = new CGVParamObj;
        tag->m_strName = QLatin1String(name);
        tag->m_strTagName = QLatin1String(name);
        tag->m_nKind = CGVParamObj::KindGlobal;
        project->AddParam(tag);
    }
    auto *user = new CUserObj;
    user->m_strName = QStringLiteral("alice");
    user->SetPassword(QStringLiteral("alice"));
    project->AddUser(user);
    auto *condition = new CConditionObj;
    condition->m_strExpression = QStringLiteral("Flow > 1");
    condition->m_strAction = QStringLiteral("Level = 1");
    project->AddCondition(condition);
    auto *device = new NetDevice;
    device->m_strName = QStringLiteral("MODBUSTCP_Plc");
    device->m_strText2 = QStringLiteral("TCP-IP");
    project->Devices().insert(device);
    QVERIFY(command(QStringLiteral("Save project")));

    // Main.pvg: a rectangle, a group with two states and a table.
    QVERIFY(w().OpenPageFile(m_main));
    QVERIFY(activeWindow());
    showAround(QPointF(300, 250));
    while (page()->count())
        delete page()->RemoveObject(0);
    page()->InsertObject(newShape(40, GVPRect(100, 100, 220, 180), 0xC02020), 0xFFFF);
    CGVDrawShape *a = newShape(40, GVPRect(300, 100, 360, 160), 0x20C020);
    CGVDrawShape *b = newShape(40, GVPRect(400, 100, 460, 160), 0x2020C0);
    page()->InsertObject(a, 0xFFFF);
    page()->InsertObject(b, 0xFFFF);
    kernel()->UnmarkAllObj(nullptr);
    mark(a);
    mark(b);
    QVERIFY(command(QStringLiteral("Group")));
    auto *g = dynamic_cast<CGVGroupShape *>(groupShape());
    QVERIFY(g);
    g->SetStateString(QStringLiteral("STOP$a@ON$b"));
    auto *t = dynamic_cast<GVXNewTableShape *>(PVDraw()->MakeNewObject(100, 172, page(), model()));
    t->Create(GVPRect(100, 300, 400, 450), 3, 3, QStringLiteral("T"));
    t->updateTableObject();
    page()->InsertObject(t, 0xFFFF);
    kernel()->UnmarkAllObj(nullptr);
    QTest::keyClick(&w(), Qt::Key_S, Qt::ControlModifier);
    QVERIFY(!model()->IsModified());

    forgetChanges();
    QVERIFY(command(QStringLiteral("Close the project")));
    m_dcpBaseline = FileBytes(m_dcp);
    m_mainBaseline = FileBytes(m_main);
    QVERIFY(!m_dcpBaseline.isEmpty());
    QVERIFY(!m_mainBaseline.isEmpty());
}

void tst_UnsavedWork::init()
{
    m_fx.reset();
    m_fx.chosenFile.clear();
}

void tst_UnsavedWork::cleanupTestCase()
{
    if (m_w) {
        forgetChanges();
        w().close();
    }
    m_w.reset();
}

bool tst_UnsavedWork::edit(const QString &what)
{
    if (what == QLatin1String("untouched"))
        return true;
    if (what == QLatin1String("page settings")) {
        m_fx.other = [](QDialog &d) {
            if (!qobject_cast<CGVPageSetDlg *>(&d))
                return int(QDialog::Rejected);
            d.findChild<QSpinBox *>(QStringLiteral("spinX"))->setValue(37);
            return pressOk(d);
        };
        return command(QStringLiteral("Page Set..."));
    }
    if (what == QLatin1String("page colour, nothing marked")) {
        kernel()->UnmarkAllObj(nullptr);
        w().FillColorButton()->setColor(QColor(0x30, 0x60, 0x90));
        return true;
    }
    if (what == QLatin1String("fill colour, shape marked")) {
        click(rectShape(), false);
        w().FillColorButton()->setColor(QColor(0x90, 0x60, 0x30));
        return kernel()->GetMarkedObjCount() == 1;
    }
    if (what == QLatin1String("tag renamed")) {
        bool renamed = false;
        m_fx.other = [&](QDialog &d) {
            if (qobject_cast<CGVVarManagerDlg *>(&d))
                renamed = renameInTable(d, QStringLiteral("Flow"), QStringLiteral("Flow2"));
            return int(QDialog::Rejected);
        };
        return openTreeEntry(QStringLiteral("Variable Manager")) && renamed;
    }
    if (what == QLatin1String("user copied") || what == QLatin1String("condition copied")) {
        bool copied = false;
        m_fx.other = [&](QDialog &d) {
            if (qobject_cast<QHMIUserManagerDlg *>(&d) || qobject_cast<CHMIConditionManagerDlg *>(&d)) {
                auto *table = d.findChild<QTableView *>();
                if (table && table->model()->rowCount() == 1) {
                    table->setCurrentIndex(table->model()->index(0, 0));
                    QMetaObject::invokeMethod(&d, "VariableRowCopy");
                    copied = table->model()->rowCount() == 2;
                }
            }
            return int(QDialog::Rejected);
        };
        return openTreeEntry(what.startsWith(QLatin1String("user")) ? QStringLiteral("User Manager")
                                                                    : QStringLiteral("Condition Manager"))
               && copied;
    }
    if (what == QLatin1String("device deleted")) {
        bool deleted = false;
        m_fx.other = [&](QDialog &d) {
            if (qobject_cast<CGVDeviceManagerDlg *>(&d)) {
                for (QListView *list : d.findChildren<QListView *>()) {
                    if (!list->model() || list->model()->rowCount() != 2
                        || list->model()->index(1, 0).data().toString() != QLatin1String("MODBUSTCP_Plc"))
                        continue;
                    list->setCurrentIndex(list->model()->index(1, 0));
                    QMetaObject::invokeMethod(&d, "DeleteDevice");
                    deleted = w().Project()->Devices().list().isEmpty();
                }
            }
            return int(QDialog::Rejected);
        };
        return openTreeEntry(QStringLiteral("IO Device Manager")) && deleted;
    }
    if (what == QLatin1String("states designed")) {
        click(groupShape(), false);
        m_fx.other = [](QDialog &d) {
            auto *states = qobject_cast<QHMIStateDesignDlg *>(&d);
            if (!states)
                return int(QDialog::Rejected);
            auto *table = states->findChild<QTableWidget *>(QStringLiteral("condiList"));
            if (!table || table->rowCount() != 2)
                return int(QDialog::Rejected);
            table->item(0, 0)->setText(QStringLiteral("RUN"));
            return pressOk(d);
        };
        return command(QStringLiteral("Multi-State Builder...")) && m_fx.shown.contains("QHMIStateDesignDlg");
    }
    if (what == QLatin1String("ports added")) {
        click(rectShape(), false);
        m_fx.other = [](QDialog &d) {
            if (!qobject_cast<CHMIPortSetDialog *>(&d))
                return int(QDialog::Rejected);
            d.findChild<QSpinBox *>(QStringLiteral("spinLeft"))->setValue(2);
            return pressOk(d);
        };
        return command(QStringLiteral("New Port...")) && m_fx.shown.contains("CHMIPortSetDialog");
    }
    if (what == QLatin1String("project settings, OK")) {
        m_fx.other = [](QDialog &d) {
            if (!qobject_cast<CGVProjectSetDlg *>(&d))
                return int(QDialog::Rejected);
            auto *width = d.findChild<QSpinBox *>(QStringLiteral("boxWidth"));
            width->setValue(width->value() + 16);
            return pressOk(d);
        };
        return openTreeEntry(QStringLiteral("Project Settings"));
    }
    if (what == QLatin1String("project script, Cancel")) {
        m_fx.other = [](QDialog &d) {
            if (auto *script = qobject_cast<CHMIScriptEditorDlg *>(&d)) {
                script->Editor()->setPlainText(QStringLiteral("Level = 2"));
                return int(QDialog::Accepted);
            }
            if (!qobject_cast<CGVProjectSetDlg *>(&d))
                return int(QDialog::Rejected);
            d.findChild<QPushButton *>(QStringLiteral("btnStartScript"))->click();
            return int(QDialog::Rejected);
        };
        return openTreeEntry(QStringLiteral("Project Settings"))
               && w().Project()->m_strStartScript == QLatin1String("Level = 2");
    }
    if (what == QLatin1String("shape moved")) {
        CGVDrawShape *shape = rectShape();
        click(shape, false);
        const GVPRect before = shape->GetSnapRect();
        dragShape(shape, 60, 40);
        return shape->GetSnapRect().left != before.left;
    }
    if (what == QLatin1String("property edited")) {
        QModelIndex value;
        QLineEdit *line = typeProperty(rectShape(), 1002, QStringLiteral("Pump7"), value);
        if (!line)
            return false;
        QPropertyEditorWidget *e = w().PropertyEditor();
        QTest::keyClick(e->indexWidget(value), Qt::Key_Return);
        return QTest::qWaitFor([&] { return !e->indexWidget(value); }, 5000);
    }
    if (what == QLatin1String("font bigger")) {
        click(rectShape(), false);
        return command(QStringLiteral("Big Font"));
    }
    if (what == QLatin1String("table cells merged")) {
        GVXNewTableShape *t = tableShape();
        click(t, false);
        t->ResetAllSelection();
        t->setSelectedGVPCells(GVPCellPos(0, 0), GVPCellPos(1, 0));
        return command(QStringLiteral("Merge cells")) && t->cell(0, 0)->getColumnSpan() == 2;
    }
    return false;
}

void tst_UnsavedWork::everyEditAsksOnce_data()
{
    QTest::addColumn<QString>("what");
    // "page", "project" or "" for nothing to ask.
    QTest::addColumn<QString>("owner");
    QTest::newRow("opened, untouched") << "untouched" << "";
    QTest::newRow("page settings") << "page settings" << "page";
    QTest::newRow("page colour, nothing marked") << "page colour, nothing marked" << "page";
    QTest::newRow("fill colour, shape marked") << "fill colour, shape marked" << "page";
    QTest::newRow("variable manager") << "tag renamed" << "project";
    QTest::newRow("user manager") << "user copied" << "project";
    QTest::newRow("condition manager") << "condition copied" << "project";
    QTest::newRow("IO device manager") << "device deleted" << "project";
    QTest::newRow("state designer") << "states designed" << "page";
    QTest::newRow("new ports") << "ports added" << "page";
    QTest::newRow("project settings, OK") << "project settings, OK" << "project";
    QTest::newRow("project script, Cancel") << "project script, Cancel" << "project";
    QTest::newRow("shape moved") << "shape moved" << "page";
    QTest::newRow("property edited") << "property edited" << "page";
    QTest::newRow("text bigger") << "font bigger" << "page";
    QTest::newRow("table cells merged") << "table cells merged" << "page";
}

// After each edit closing the designer asks once, for the page or the
// project the edit changed; after that one is saved it asks nothing and the
// file holds the edit.
void tst_UnsavedWork::everyEditAsksOnce()
{
    QFETCH(QString, what);
    QFETCH(QString, owner);
    QVERIFY(reopen());
    QVERIFY2(edit(what), qPrintable(what + QLatin1Char(' ') + m_fx.shown.join(QLatin1Char(','))));
    QCoreApplication::processEvents();

    if (owner.isEmpty()) {
        QCOMPARE(closeCancelled(), QStringList());
        QVERIFY(!w().isVisible());
        QCOMPARE(FileBytes(m_dcp), m_dcpBaseline);
        QCOMPARE(FileBytes(m_main), m_mainBaseline);
        return;
    }
    QCOMPARE(bool(model()->IsModified()), owner == QLatin1String("page"));
    QCOMPARE(w().Project()->IsModified(), owner == QLatin1String("project"));
    const QStringList asked = closeCancelled();
    QCOMPARE(asked.size(), 1);
    QVERIFY2(asked.first().contains(owner == QLatin1String("page") ? QStringLiteral("'Main'")
                                                                   : QStringLiteral("project 'Plant'")),
             qPrintable(asked.first()));
    QVERIFY(w().isVisible());

    if (owner == QLatin1String("page")) {
        QVERIFY(activeWindow());
        QTest::keyClick(&w(), Qt::Key_S, Qt::ControlModifier);
    } else {
        QVERIFY(command(QStringLiteral("Save project")));
    }
    QCOMPARE(closeCancelled(), QStringList());
    QVERIFY(!w().isVisible());
    if (owner == QLatin1String("page")) {
        QVERIFY(FileBytes(m_main) != m_mainBaseline);
        QVERIFY(PageColour(m_main) >= 0);
    } else {
        QVERIFY(FileBytes(m_dcp) != m_dcpBaseline);
        CWorkSpaceObj back;
        QVERIFY2(back.OpenDocument(m_dcp), qPrintable(back.LastError()));
    }
}

void tst_UnsavedWork::outsidePageSavedWhereOpened_data()
{
    QTest::addColumn<QString>("how");
    // A colour of its own per row: the picker reports only a change.
    QTest::addColumn<uint>("colour");
    QTest::newRow("Ctrl+S") << "ctrl+s" << 0x123456u;
    QTest::newRow("Save all") << "save all" << 0x224466u;
    QTest::newRow("autosave") << "autosave" << 0x336699u;
    QTest::newRow("close, Save") << "close" << 0x4477AAu;
}

// Another project's Main.pvg opened with File > Open and saved: the open
// project's Main.pvg stays as it was, the other file holds the edit.
void tst_UnsavedWork::outsidePageSavedWhereOpened()
{
    QFETCH(QString, how);
    QFETCH(uint, colour);
    QVERIFY(reopen());
    const QString other = otherMain();
    QVERIFY(!other.isEmpty());
    closeAll();

    m_fx.chosenFile = other;
    QVERIFY(command(QStringLiteral("&Open...")));
    QVERIFY(activeWindow());
    QCOMPARE(view()->PageFilePath(), other);
    kernel()->UnmarkAllObj(nullptr);
    w().FillColorButton()->setColor(QColor(QRgb(colour)));

    if (how == QLatin1String("ctrl+s")) {
        QTest::keyClick(&w(), Qt::Key_S, Qt::ControlModifier);
    } else if (how == QLatin1String("save all")) {
        QVERIFY(command(QStringLiteral("Save all")));
    } else if (how == QLatin1String("autosave")) {
        QVERIFY(QMetaObject::invokeMethod(&w(), "slotFileAutoSave"));
    } else {
        m_fx.answer = QMessageBox::Save;
        w().activeMdiChild()->close();
        QCoreApplication::processEvents();
        QCOMPARE(prompts().size(), 1);
    }
    QCOMPARE(FileBytes(m_main), m_mainBaseline);
    if (how == QLatin1String("autosave")) {
        // Kept beside the page it was opened from, the page itself as saved.
        QCOMPARE(PageColour(MdiChild::RecoveryPath(other)), qint64(colour));
        QVERIFY(PageColour(other) != qint64(colour));
        QVERIFY(w().activeMdiChild()->IsModified());
        QVERIFY(!QFileInfo::exists(MdiChild::RecoveryPath(m_main)));
        forgetChanges();
        QFile::remove(MdiChild::RecoveryPath(other));
        return;
    }
    QCOMPARE(PageColour(other), qint64(colour));
    QVERIFY(!QFileInfo::exists(MdiChild::RecoveryPath(other)));
    forgetChanges();
}

// "Save project" puts the whole project on disk: a modified page of it too.
void tst_UnsavedWork::saveProjectSavesItsPages()
{
    QVERIFY(reopen());
    kernel()->UnmarkAllObj(nullptr);
    w().FillColorButton()->setColor(QColor(0x65, 0x43, 0x21));
    QVERIFY(command(QStringLiteral("Save project")));
    QCOMPARE(PageColour(m_main), qint64(0x654321));
    QCOMPARE(closeCancelled(), QStringList());
    QVERIFY(!w().isVisible());
}

void tst_UnsavedWork::typingOpenWhenSaved_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("kind"); // "button", "text frame" or "table cell"
    // How the box opens: "typed" on the marked shape, "double-clicked", or
    // the frame "drawn" with the text tool.
    QTest::addColumn<QString>("start");
    QTest::newRow("Ctrl+S, button typed on") << "ctrl+s" << "button" << "typed";
    QTest::newRow("Ctrl+S, button double-clicked") << "ctrl+s" << "button" << "double-clicked";
    QTest::newRow("Ctrl+S, text frame drawn") << "ctrl+s" << "text frame" << "drawn";
    QTest::newRow("Ctrl+S, table cell") << "ctrl+s" << "table cell" << "double-clicked";
    QTest::newRow("Save as") << "save as" << "table cell" << "double-clicked";
    QTest::newRow("Save project") << "save project" << "table cell" << "double-clicked";
    QTest::newRow("Save project, button") << "save project" << "button" << "typed";
    QTest::newRow("autosave") << "autosave" << "table cell" << "double-clicked";
    QTest::newRow("page window closed, Save") << "close page" << "table cell" << "double-clicked";
    QTest::newRow("designer closed, Save") << "close designer" << "table cell" << "double-clicked";
    // Not a save: the question cancelled leaves the typing going on.
    QTest::newRow("designer closed, Cancel") << "close, cancel" << "table cell" << "double-clicked";
}

// Text typed into a shape and saved while its box is still open: the file
// read back holds the typed text, the typing is one undo step, the keys
// typed after the save no longer reach the text, and closing with the box
// open asks about the typing.
void tst_UnsavedWork::typingOpenWhenSaved()
{
    QFETCH(QString, how);
    QFETCH(QString, kind);
    QFETCH(QString, start);
    QVERIFY(reopen());
    QVERIFY(activeWindow());
    const QString before = ShownText(tableShape());
    const QString key = QStringLiteral("Typed");
    const QString typed = QStringLiteral("Tank 7 level");
    const bool table = kind == QLatin1String("table cell");
    // The top-left cell of the table, the middle of the other shapes.
    const QPoint hit = table ? QPoint(150, 325) : QPoint(610, 280);
    CGVDrawShape *shape = nullptr;
    if (start == QLatin1String("drawn")) {
        view()->DoDrawText();
        QTest::mousePress(port(), Qt::LeftButton, {}, at(520, 250));
        for (int i = 1; i <= 6; ++i) {
            const QPoint p = at(520 + 30 * i, 250 + 10 * i);
            QMouseEvent e(QEvent::MouseMove, QPointF(p), port()->mapToGlobal(p), Qt::NoButton, Qt::LeftButton,
                          Qt::NoModifier);
            QApplication::sendEvent(port(), &e);
        }
        QTest::mouseRelease(port(), Qt::LeftButton, {}, at(700, 310));
        QCoreApplication::processEvents();
        shape = shapeAt(hit.x(), hit.y());
        QVERIFY(shape && shape->GetObjIdentifier() == 16);
        shape->SetKeyId1(key);
    } else {
        if (table) {
            shape = tableShape();
        } else {
            shape = PVDraw()->MakeNewObject(100, kind == QLatin1String("button") ? 28 : 16, page(), model());
            shape->NbcSetLogicRect(GVPRect(520, 250, 700, 310));
            shape->SetModel(model());
            page()->InsertObject(shape, 0xFFFF);
            view()->Redraw();
        }
        QVERIFY(shape);
        shape->SetKeyId1(key);
        if (start == QLatin1String("typed")) {
            QTest::mouseClick(port(), Qt::LeftButton, {}, at(hit.x(), hit.y()));
            QCoreApplication::processEvents();
            QCOMPARE(kernel()->GetMarkedObjCount(), 1U);
        }
        // The page saved as it is: only the typing is unsaved.
        QTest::keyClick(QGuiApplication::focusWindow(), Qt::Key_S, Qt::ControlModifier);
        QVERIFY(!model()->IsModified());
        QCOMPARE(SavedText(m_main, key), ShownText(shape));
        if (start == QLatin1String("double-clicked")) {
            QTest::mouseDClick(port(), Qt::LeftButton, {}, at(hit.x(), hit.y()));
            QTRY_VERIFY(shape->m_pEditBox && shape->m_pEditBox->isVisible());
            // Whatever the box starts with goes.
            QTest::keyClick(QGuiApplication::focusWindow(), Qt::Key_A, Qt::ControlModifier);
            QTest::keyClick(QGuiApplication::focusWindow(), Qt::Key_Delete);
        }
    }
    const unsigned long steps = model()->GetUndoActionCount();
    TypeKeys(typed);
    QVERIFY(shape->m_pEditBox && shape->m_pEditBox->isVisible());
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(shape->m_pEditBox));
    const QString wanted = shape->m_pEditBox->toPlainText();
    QVERIFY2(wanted.endsWith(typed), qPrintable(wanted));
    QVERIFY(ShownText(shape) != wanted);
    // The open typing is a change of the page.
    QVERIFY(w().activeMdiChild()->IsModified());
    const QPointer<QTextEdit> box = shape->m_pEditBox;

    QString file = m_main;
    m_fx.messages.clear();
    if (how == QLatin1String("ctrl+s")) {
        QTest::keyClick(QGuiApplication::focusWindow(), Qt::Key_S, Qt::ControlModifier);
    } else if (how == QLatin1String("save as")) {
        file = m_fx.dir.filePath(QStringLiteral("Typed.pvg"));
        QFile::remove(file);
        m_fx.chosenFile = file;
        QVERIFY(command(QStringLiteral("Save As&...")));
    } else if (how == QLatin1String("save project")) {
        QVERIFY(command(QStringLiteral("Save project")));
    } else if (how == QLatin1String("autosave")) {
        // One real tick of the autosave timer, which then starts its period again.
        auto *timer = w().findChild<QTimer *>(QStringLiteral("autosave"));
        QVERIFY(timer && timer->isActive());
        const int period = timer->interval();
        timer->start(1);
        QTRY_COMPARE(timer->interval(), period);
    } else if (how == QLatin1String("close, cancel")) {
        QCOMPARE(closeCancelled().size(), 1);
        QVERIFY(w().isVisible());
        QVERIFY(box && box->isVisible());
        QCOMPARE(box->toPlainText(), wanted);
        QCOMPARE(SavedText(file, key), before);
        TypeKeys(QStringLiteral("!"));
        QCOMPARE(box->toPlainText(), wanted + QLatin1Char('!'));
        QTest::keyClick(QGuiApplication::focusWindow(), Qt::Key_Escape);
        QVERIFY(!box);
        QCOMPARE(ShownText(shape), wanted + QLatin1Char('!'));
        forgetChanges();
        return;
    } else {
        // Closing asks about the typing, once, and saves it.
        m_fx.answer = QMessageBox::Save;
        if (how == QLatin1String("close page"))
            w().activeMdiChild()->close();
        else
            w().close();
        QCoreApplication::processEvents();
        m_fx.answer = QMessageBox::Yes;
        QCOMPARE(prompts().size(), 1);
        QVERIFY2(prompts().first().contains(QStringLiteral("'Main'")), qPrintable(prompts().first()));
        QCOMPARE(w().isVisible(), how == QLatin1String("close page"));
        QCOMPARE(SavedText(file, key), wanted);
        return;
    }
    QCoreApplication::processEvents();
    // Autosave keeps the typing in the recovery copy and leaves the page
    // file and its mark alone.
    const bool autosave = how == QLatin1String("autosave");
    if (autosave) {
        QCOMPARE(SavedText(file, key), before);
        file = MdiChild::RecoveryPath(file);
    }
    QCOMPARE(SavedText(file, key), wanted);
    QVERIFY(m_fx.messages.isEmpty());
    QVERIFY(!shape->m_pEditBox);
    QCOMPARE(ShownText(shape), wanted);
    QCOMPARE(bool(model()->IsModified()), autosave);
    QCOMPARE(w().activeMdiChild()->IsModified(), autosave);
    QCOMPARE(model()->GetUndoActionCount(), steps + 1);

    // The keyboard is the page's again: the box is gone and what is typed
    // next does not reach the saved text.
    QVERIFY(!box);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(view()));
    TypeKeys(QStringLiteral("zz"));
    QCOMPARE(ShownText(shape), wanted);
    // A marked shape takes those keys into an edit of its own.
    QTest::keyClick(QGuiApplication::focusWindow(), Qt::Key_Escape);
    forgetChanges();
}

void tst_UnsavedWork::propertyOpenWhenSaved_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("Ctrl+S") << "ctrl+s";
    QTest::newRow("Save project") << "save project";
    QTest::newRow("Save all") << "save all";
    QTest::newRow("autosave") << "autosave";
    QTest::newRow("page window closed, Save") << "close page";
    QTest::newRow("designer closed, Save") << "close designer";
}

// A value typed into the property editor and saved before it is entered:
// the file read back holds it.
void tst_UnsavedWork::propertyOpenWhenSaved()
{
    QFETCH(QString, how);
    QVERIFY(reopen());
    QVERIFY(activeWindow());
    QModelIndex value;
    QLineEdit *line = typeProperty(rectShape(), 1002, QStringLiteral("Pump8"), value);
    QVERIFY(line);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(line));
    m_fx.messages.clear();
    if (how == QLatin1String("ctrl+s")) {
        QTest::keyClick(QGuiApplication::focusWindow(), Qt::Key_S, Qt::ControlModifier);
    } else if (how == QLatin1String("save project")) {
        QVERIFY(command(QStringLiteral("Save project")));
    } else if (how == QLatin1String("save all")) {
        QVERIFY(command(QStringLiteral("Save all")));
    } else if (how == QLatin1String("autosave")) {
        QVERIFY(QMetaObject::invokeMethod(&w(), "slotFileAutoSave"));
    } else {
        m_fx.answer = QMessageBox::Save;
        if (how == QLatin1String("close page"))
            w().activeMdiChild()->close();
        else
            w().close();
        QCoreApplication::processEvents();
        m_fx.answer = QMessageBox::Yes;
        QCOMPARE(prompts().size(), 1);
    }
    QCoreApplication::processEvents();
    const QString file = how == QLatin1String("autosave") ? MdiChild::RecoveryPath(m_main) : m_main;
    QVERIFY2(SavedText(file, QStringLiteral("Pump8")) != QLatin1String("(missing)"),
             qPrintable(m_fx.messages.join(QLatin1Char('|'))));
    if (how == QLatin1String("autosave"))
        QCOMPARE(FileBytes(m_main), m_mainBaseline);
    if (w().isVisible())
        forgetChanges();
}

void tst_UnsavedWork::treeCommandSparesOtherPage_data()
{
    QTest::addColumn<QString>("entryCommand");
    // A colour of its own per row: the picker reports only a change.
    QTest::addColumn<uint>("colour");
    QTest::newRow("Rename") << "Rename" << 0x117733u;
    QTest::newRow("delete") << "delete" << 0x227744u;
    QTest::newRow("Close") << "Close" << 0x337755u;
}

// Another project's Main.pvg open and changed while the project tree's
// command works on the project's own Main.pvg: the project's page keeps its
// own content (under its new name after a rename), the other page's window
// stays open with its change, and the other file is not written.
void tst_UnsavedWork::treeCommandSparesOtherPage()
{
    QFETCH(QString, entryCommand);
    QFETCH(uint, colour);
    QVERIFY(reopen());
    const qint64 own = PageColour(m_main);
    const QString other = otherMain();
    QVERIFY(!other.isEmpty());
    const QByteArray otherBytes = FileBytes(other);
    closeAll();
    QVERIFY(openByDialog(other));
    QVERIFY(activeWindow());
    QCOMPARE(view()->PageFilePath(), other);
    kernel()->UnmarkAllObj(nullptr);
    w().FillColorButton()->setColor(QColor(QRgb(colour)));
    QVERIFY(model()->IsModified());

    m_fx.other = [](QDialog &d) {
        auto *name = qobject_cast<QInputDialog *>(&d);
        if (!name)
            return int(QDialog::Rejected);
        name->setTextValue(QStringLiteral("Start"));
        return int(QDialog::Accepted);
    };
    QVERIFY(treeCommand(QStringLiteral("Main.pvg"), entryCommand));
    QCOMPARE(m_fx.messages.filter(QStringLiteral("was not")), QStringList());
    const QString renamed = w().GetPvgPath() + QStringLiteral("Start.pvg");
    if (entryCommand == QLatin1String("Rename")) {
        QVERIFY(!QFileInfo::exists(m_main));
        QCOMPARE(PageColour(renamed), own);
    } else if (entryCommand == QLatin1String("delete")) {
        QVERIFY(!QFileInfo::exists(m_main));
    } else {
        QCOMPARE(FileBytes(m_main), m_mainBaseline);
    }
    QCOMPARE(FileBytes(other), otherBytes);
    QCOMPARE(w().MdiArea()->subWindowList().size(), 1);
    QVERIFY(w().activeMdiChild());
    QCOMPARE(view()->PageFilePath(), other);
    QVERIFY(model()->IsModified());

    // Its change goes to its own file; the project saved and opened again
    // shows its pages as the command left them.
    // The menu's window gives the keyboard back to the designer's.
    QVERIFY(activeWindow());
    QTest::keyClick(QGuiApplication::focusWindow(), Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(PageColour(other), qint64(colour));
    QVERIFY(command(QStringLiteral("Save project")));
    closeAll();
    QVERIFY(command(QStringLiteral("Close the project")));
    m_fx.chosenFile = m_dcp;
    QVERIFY(command(QStringLiteral("Open project...")));
    m_fx.chosenFile.clear();
    QTreeWidget *tree = w().ProjectTree();
    const bool hasMain = !tree->findItems(QStringLiteral("Main.pvg"), Qt::MatchExactly | Qt::MatchRecursive).isEmpty();
    const bool hasStart = !tree->findItems(QStringLiteral("Start.pvg"), Qt::MatchExactly | Qt::MatchRecursive).isEmpty();
    QCOMPARE(hasMain, entryCommand == QLatin1String("Close"));
    QCOMPARE(hasStart, entryCommand == QLatin1String("Rename"));
    QFile::remove(renamed);
    forgetChanges();
}

void tst_UnsavedWork::sameNameOpensItsOwnWindow_data()
{
    QTest::addColumn<QString>("first");
    QTest::addColumn<uint>("colour");
    QTest::newRow("other page open, project page from the tree") << "other" << 0x446688u;
    QTest::newRow("project page open, other page with Open") << "project" << 0x5577AAu;
}

// Two pages of one name from two folders each open in a window of their
// own; what is changed and saved in the window opened second lands in its
// file, the other file stays as it was.
void tst_UnsavedWork::sameNameOpensItsOwnWindow()
{
    QFETCH(QString, first);
    QFETCH(uint, colour);
    QVERIFY(reopen());
    const QString other = otherMain();
    QVERIFY(!other.isEmpty());
    const QByteArray otherBytes = FileBytes(other);
    QString second = other;
    if (first == QLatin1String("other")) {
        closeAll();
        QVERIFY(openByDialog(other));
        QVERIFY(activeWindow());
        QCOMPARE(view()->PageFilePath(), other);
        second = m_main;
        QVERIFY(openTreeEntry(QStringLiteral("Main.pvg")));
    } else {
        QVERIFY(openByDialog(other));
    }
    QCOMPARE(w().MdiArea()->subWindowList().size(), 2);
    QVERIFY(activeWindow());
    QCOMPARE(view()->PageFilePath(), second);
    kernel()->UnmarkAllObj(nullptr);
    w().FillColorButton()->setColor(QColor(QRgb(colour)));
    QTest::keyClick(QGuiApplication::focusWindow(), Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(PageColour(second), qint64(colour));
    QCOMPARE(FileBytes(second == other ? m_main : other), second == other ? m_mainBaseline : otherBytes);
    forgetChanges();
}

void tst_UnsavedWork::savedAsOverOpenPage_data()
{
    QTest::addColumn<QString>("target"); // "project page" or "other project's page"
    QTest::addColumn<QString>("how");
    QTest::addColumn<uint>("colour");
    QTest::newRow("project page, autosave") << "project page" << "autosave" << 0x6688AAu;
    QTest::newRow("project page, Save all") << "project page" << "save all" << 0x7799BBu;
    QTest::newRow("other project's page, autosave") << "other project's page" << "autosave" << 0x88AACCu;
    QTest::newRow("other project's page, Save all") << "other project's page" << "save all" << 0x99BBDDu;
}

// A page saved as the file another, unchanged page window shows: the saves
// that follow leave the newer file as it is.
void tst_UnsavedWork::savedAsOverOpenPage()
{
    QFETCH(QString, target);
    QFETCH(QString, how);
    QFETCH(uint, colour);
    QVERIFY(reopen());
    QString file = m_main;
    if (target != QLatin1String("project page")) {
        file = otherMain();
        QVERIFY(!file.isEmpty());
        closeAll();
        QVERIFY(openByDialog(file));
    }
    const QString page2 = w().GetPvgPath() + QStringLiteral("Page2.pvg");
    QFile::remove(page2);
    QVERIFY(QFile::copy(m_main, page2));
    QVERIFY(w().OpenPageFile(page2));
    QCOMPARE(w().MdiArea()->subWindowList().size(), 2);
    QVERIFY(activeWindow());
    QCOMPARE(view()->PageFilePath(), page2);
    kernel()->UnmarkAllObj(nullptr);
    w().FillColorButton()->setColor(QColor(QRgb(colour)));
    m_fx.chosenFile = file;
    QVERIFY(command(QStringLiteral("Save As&...")));
    m_fx.chosenFile.clear();
    QCOMPARE(PageColour(file), qint64(colour));

    if (how == QLatin1String("autosave"))
        QVERIFY(QMetaObject::invokeMethod(&w(), "slotFileAutoSave"));
    else
        QVERIFY(command(QStringLiteral("Save all")));
    QCOMPARE(PageColour(file), qint64(colour));
    QFile::remove(page2);
    forgetChanges();
}

void tst_UnsavedWork::undoRedoThenSaved_data()
{
    QTest::addColumn<QString>("steps");
    // Where the rectangle is in the file at the end: moved or not.
    QTest::addColumn<bool>("moved");
    QTest::newRow("moved, saved, undone") << "move save undo" << false;
    QTest::newRow("moved, undone, saved, redone") << "move undo save redo" << true;
    QTest::newRow("moved twice, saved, undone once") << "move move save undo" << true;
    QTest::newRow("moved, saved, undone, redone") << "move save undo redo" << true;
}

// Undo and Redo after a save are changes of the page: closing asks about
// them and the save that follows puts the page as it is shown on disk.
void tst_UnsavedWork::undoRedoThenSaved()
{
    QFETCH(QString, steps);
    QFETCH(bool, moved);
    QVERIFY(reopen());
    QVERIFY(activeWindow());
    const int left = rectShape()->GetSnapRect().left;
    CGVDrawShape *shape = rectShape();
    int shown = left;
    for (const QString &step : steps.split(QLatin1Char(' '))) {
        if (step == QLatin1String("move")) {
            click(shape, false);
            dragShape(shape, 60, 40);
            QVERIFY(shape->GetSnapRect().left != shown);
        } else if (step == QLatin1String("save")) {
            QTest::keyClick(QGuiApplication::focusWindow(), Qt::Key_S, Qt::ControlModifier);
            QVERIFY(!w().activeMdiChild()->IsModified());
        } else {
            const QKeySequence keys(step == QLatin1String("undo") ? QKeySequence::Undo : QKeySequence::Redo);
            QTest::keySequence(QGuiApplication::focusWindow(), keys);
            QCoreApplication::processEvents();
            QVERIFY2(shape->GetSnapRect().left != shown, qPrintable(step));
        }
        shown = shape->GetSnapRect().left;
    }
    QCOMPARE(shown != left, moved);
    QVERIFY(w().activeMdiChild()->IsModified());
    QCOMPARE(closeCancelled().size(), 1);
    QVERIFY(w().isVisible());
    QVERIFY(activeWindow());
    QTest::keyClick(QGuiApplication::focusWindow(), Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(SavedLeft(m_main), shown);
    QCOMPARE(closeCancelled(), QStringList());
}

void tst_UnsavedWork::newPageSparesPageOfItsName_data()
{
    QTest::addColumn<QString>("how");
    // The file the Save As dialog is answered with; none is a cancel.
    QTest::addColumn<bool>("chosen");
    QTest::newRow("page window closed, name chosen") << "close page" << true;
    QTest::newRow("page window closed, cancelled") << "close page" << false;
    QTest::newRow("designer closed, name chosen") << "close designer" << true;
    QTest::newRow("designer closed, cancelled") << "close designer" << false;
    QTest::newRow("project closed, name chosen") << "close project" << true;
    QTest::newRow("project closed, cancelled") << "close project" << false;
}

// A new page window (Ctrl+N) saved from the close question while the
// project already has a page of the window's name: the name is asked for,
// the project's page stays as it was, and a cancel keeps the window open.
void tst_UnsavedWork::newPageSparesPageOfItsName()
{
    QFETCH(QString, how);
    QFETCH(bool, chosen);
    QVERIFY(reopen());
    QTest::keyClick(QGuiApplication::focusWindow(), Qt::Key_N, Qt::ControlModifier);
    QVERIFY(activeWindow());
    QPointer<MdiChild> child = w().activeMdiChild();
    QVERIFY(child->FilePath().isEmpty());
    // A page of that name, say from an earlier session's new page.
    const QString existing = w().GetPvgPath() + child->m_strPageName + QStringLiteral(".pvg");
    QFile::remove(existing);
    QVERIFY(QFile::copy(m_main, existing));
    const QString file = m_fx.dir.filePath(QStringLiteral("NewPage.pvg"));
    QFile::remove(file);
    // A colour of its own per row: the picker reports only a change.
    static quint32 colour = 0x223300;
    ++colour;
    kernel()->UnmarkAllObj(nullptr);
    w().FillColorButton()->setColor(QColor(QRgb(colour)));
    QVERIFY(child->IsModified());

    m_fx.shown.clear();
    m_fx.answer = QMessageBox::Save;
    if (chosen)
        m_fx.chosenFile = file;
    if (how == QLatin1String("close page"))
        child->close();
    else if (how == QLatin1String("close designer"))
        w().close();
    else
        QVERIFY(command(QStringLiteral("Close the project")));
    QCoreApplication::processEvents();
    m_fx.answer = QMessageBox::Yes;
    m_fx.chosenFile.clear();
    QCOMPARE(prompts().size(), 1);
    QCOMPARE(m_fx.shown, QStringList{QStringLiteral("QFileDialog")});
    QCOMPARE(FileBytes(existing), m_mainBaseline);
    if (chosen) {
        QCOMPARE(PageColour(file), qint64(colour));
    } else {
        QVERIFY(!QFileInfo::exists(file));
        QVERIFY(child && child->isVisible());
        QVERIFY(w().isVisible());
        QVERIFY(w().IsProjectOpen());
    }
    QFile::remove(existing);
    if (w().isVisible())
        forgetChanges();
}

// The release dialog's station settings are saved into the data file it
// releases, and nothing of them waits for a save.
void tst_UnsavedWork::releaseSavesItsSettings()
{
    QVERIFY(reopen());
    const QString out = m_fx.dir.filePath(QStringLiteral("release/"));
    m_fx.other = [&](QDialog &d) {
        auto *dlg = qobject_cast<CHMIOutputDlg *>(&d);
        if (!dlg)
            return int(QDialog::Rejected);
        Ui_CHMIOutputDlg *ui = dlg->Form();
        ui->editPath->setText(out);
        ui->editMainName->setText(QStringLiteral("10.0.0.7"));
        ui->spinMainPort->setValue(5020);
        return int(QDialog::Accepted);
    };
    QVERIFY(command(QStringLiteral("Output")));
    QVERIFY(m_fx.shown.contains(QStringLiteral("CHMIOutputDlg")));
    CWorkSpaceObj back;
    QVERIFY2(back.OpenDocument(m_dcp), qPrintable(back.LastError()));
    QCOMPARE(back.m_strServerAddress, QStringLiteral("10.0.0.7"));
    QCOMPARE(back.m_nServerPort, 5020);
    QVERIFY(!w().Project()->IsModified());
    QCOMPARE(closeCancelled(), QStringList());
}

// An autosave period of 0 minutes is autosave off: no timer runs at 0 ms.
void tst_UnsavedWork::autosaveZeroIsOff()
{
    QVERIFY(reopen());
    auto *timer = w().findChild<QTimer *>(QStringLiteral("autosave"));
    QVERIFY(timer && timer->isActive());
    m_fx.other = [](QDialog &d) {
        if (!qobject_cast<CGVProjSetDlg *>(&d))
            return int(QDialog::Rejected);
        d.findChild<QSpinBox *>(QStringLiteral("autoTime"))->setValue(0);
        return pressOk(d);
    };
    QAction *options = nullptr;
    for (QAction *a : w().findChildren<QAction *>()) {
        if (a->text().startsWith(QLatin1String("Option")))
            options = a;
    }
    QVERIFY(options);
    options->trigger();
    QCOMPARE(w().AutoSaveMinutes(), 0);
    QVERIFY(!timer->isActive());
    QVERIFY(QMetaObject::invokeMethod(&w(), "slotFileAutoSave"));
    QVERIFY(!timer->isActive());
    QVERIFY(command(QStringLiteral("Save all")));
    QVERIFY(!timer->isActive());

    m_fx.other = [](QDialog &d) {
        if (!qobject_cast<CGVProjSetDlg *>(&d))
            return int(QDialog::Rejected);
        d.findChild<QSpinBox *>(QStringLiteral("autoTime"))->setValue(3);
        return pressOk(d);
    };
    options->trigger();
    QVERIFY(timer->isActive());
    QCOMPARE(timer->interval(), 180000);
    forgetChanges();
}

void tst_UnsavedWork::tagTableRenameChecked_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("taken");
    QTest::newRow("empty") << "" << false;
    QTest::newRow("blank") << "  " << false;
    QTest::newRow("another tag's") << "Level" << false;
    QTest::newRow("another tag's, other case") << "level" << false;
    QTest::newRow("not a letter first") << "1Flow" << false;
    QTest::newRow("new name") << "Flow2" << true;
    QTest::newRow("own name, other case") << "FLOW" << true;
}

// Renaming in the tag table is held to the tag editor's rules.
void tst_UnsavedWork::tagTableRenameChecked()
{
    QFETCH(QString, name);
    QFETCH(bool, taken);
    QVERIFY(reopen());
    bool accepted = !taken;
    m_fx.other = [&](QDialog &d) {
        if (qobject_cast<CGVVarManagerDlg *>(&d))
            accepted = renameInTable(d, QStringLiteral("Flow"), name);
        return int(QDialog::Rejected);
    };
    QVERIFY(openTreeEntry(QStringLiteral("Variable Manager")));
    QCOMPARE(accepted, taken);
    CWorkSpaceObj *project = w().Project();
    if (taken) {
        QVERIFY(m_fx.messages.isEmpty());
        QCOMPARE(project->FindParamByName(name) ? project->FindParamByName(name)->m_strTagName : QString(), name);
    } else {
        QCOMPARE(m_fx.messages.size(), 1);
        QVERIFY(project->FindParamByName(QStringLiteral("Flow")));
        QVERIFY(project->FindParamByName(QStringLiteral("Level")));
        QCOMPARE(project->FindParamByName(QStringLiteral("Level"))->m_strTagName, QStringLiteral("Level"));
        QVERIFY(!project->IsModified());
    }
    forgetChanges();
}

// Accepting "Export DXF" as it opens writes beside the page file.
void tst_UnsavedWork::dxfExportBesidePage()
{
    QVERIFY(reopen());
    QString shownFolder;
    m_fx.other = [&](QDialog &d) {
        if (!qobject_cast<CHMIExportDlg *>(&d))
            return int(QDialog::Rejected);
        shownFolder = d.findChild<QLineEdit *>(QStringLiteral("txtPath"))->text();
        return int(QDialog::Accepted);
    };
    const QString dxf = w().GetPvgPath() + QStringLiteral("Sample.dxf");
    QFile::remove(dxf);
    QVERIFY(command(QStringLiteral("Export as DXF...")));
    QCOMPARE(shownFolder, w().GetPvgPath());
    QVERIFY(QFileInfo(dxf).isFile());
    QVERIFY(FileBytes(dxf).contains("EOF"));
    QFile::remove(dxf);
    forgetChanges();
}

// A deletion never saved, then the autosave timer's tick: the page file is
// as it was saved and the window still has its changes, written beside the
// file; closing without saving undoes the deletion and removes the copy.
void tst_UnsavedWork::autosaveKeepsACopyBesideThePage()
{
    QVERIFY(reopen());
    QVERIFY(activeWindow());
    const int shapes = int(page()->count());
    QCOMPARE(SavedCount(m_main), shapes);
    click(rectShape(), false);
    QCOMPARE(kernel()->GetMarkedObjCount(), 1U);
    QTest::keyClick(QGuiApplication::focusWindow(), Qt::Key_Delete);
    QCOMPARE(int(page()->count()), shapes - 1);

    auto *timer = w().findChild<QTimer *>(QStringLiteral("autosave"));
    QVERIFY(timer && timer->isActive());
    const int period = timer->interval();
    timer->start(1);
    QTRY_COMPARE(timer->interval(), period);
    const QString copy = MdiChild::RecoveryPath(m_main);
    QTRY_VERIFY(QFileInfo::exists(copy));
    QCOMPARE(FileBytes(m_main), m_mainBaseline);
    QCOMPARE(SavedCount(copy), shapes - 1);
    QVERIFY(w().activeMdiChild()->IsModified());
    QVERIFY(w().activeMdiChild()->isWindowModified());
    QVERIFY(m_fx.messages.isEmpty());

    // Quitting still asks; Discard leaves the saved page and no copy.
    m_fx.answer = QMessageBox::Discard;
    w().close();
    QCoreApplication::processEvents();
    m_fx.answer = QMessageBox::Yes;
    QCOMPARE(prompts().size(), 1);
    QVERIFY(!w().isVisible());
    QCOMPARE(FileBytes(m_main), m_mainBaseline);
    QCOMPARE(SavedCount(m_main), shapes);
    QVERIFY(!QFileInfo::exists(copy));
}

void tst_UnsavedWork::keptChangesOfferedAtOpen_data()
{
    QTest::addColumn<QString>("copy");  // "newer" or "older" than the page
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("offered");
    QTest::newRow("newer copy taken") << "newer" << int(QMessageBox::Yes) << true;
    QTest::newRow("newer copy declined") << "newer" << int(QMessageBox::No) << true;
    QTest::newRow("older copy") << "older" << int(QMessageBox::Yes) << false;
}

// What autosave kept of a page when the designer went down (the copy left
// beside the file) is offered when the page is opened again: taken, the
// window shows it as unsaved work and Save puts it in the file; declined or
// older than the page, the saved page opens and the copy goes.
void tst_UnsavedWork::keptChangesOfferedAtOpen()
{
    QFETCH(QString, copy);
    QFETCH(int, answer);
    QFETCH(bool, offered);
    QVERIFY(reopen());
    QVERIFY(activeWindow());
    const int shapes = int(page()->count());
    click(rectShape(), false);
    QTest::keyClick(QGuiApplication::focusWindow(), Qt::Key_Delete);
    QVERIFY(QMetaObject::invokeMethod(&w(), "slotFileAutoSave"));
    const QString kept = MdiChild::RecoveryPath(m_main);
    QVERIFY(QFileInfo::exists(kept));
    // What a designer that went down leaves: the copy, the page as saved.
    const QByteArray keptBytes = FileBytes(kept);
    closeAll();
    QVERIFY(WriteBytes(kept, keptBytes));
    QFile file(kept);
    QVERIFY(file.open(QIODevice::ReadWrite));
    const QDateTime saved = QFileInfo(m_main).lastModified();
    QVERIFY(file.setFileTime(copy == QLatin1String("newer") ? saved.addSecs(60) : saved.addSecs(-60),
                             QFileDevice::FileModificationTime));
    file.close();

    m_fx.messages.clear();
    m_fx.answer = answer;
    QVERIFY(openTreeEntry(QStringLiteral("Main.pvg")));
    m_fx.answer = QMessageBox::Yes;
    QVERIFY(activeWindow());
    const QStringList offers = m_fx.messages.filter(QStringLiteral("Autosave kept changes to 'Main.pvg'"));
    QCOMPARE(offers.size(), offered ? 1 : 0);
    QCOMPARE(view()->PageFilePath(), m_main);
    QCOMPARE(FileBytes(m_main), m_mainBaseline);
    const bool taken = offered && answer == QMessageBox::Yes;
    QCOMPARE(int(page()->count()), taken ? shapes - 1 : shapes);
    QCOMPARE(w().activeMdiChild()->IsModified(), taken);
    QCOMPARE(w().activeMdiChild()->isWindowModified(), taken);
    QCOMPARE(QFileInfo::exists(kept), taken);
    if (taken) {
        QTest::keyClick(QGuiApplication::focusWindow(), Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(SavedCount(m_main), shapes - 1);
        QVERIFY(!QFileInfo::exists(kept));
        QVERIFY(!w().activeMdiChild()->isWindowModified());
    }
    forgetChanges();
}

// A page of the project shows in its title whether it has unsaved work, as
// the close prompt sees it: on after an edit, off after a save, on again
// after an undo of the saved edit.
void tst_UnsavedWork::titleMarksUnsavedWork()
{
    QVERIFY(reopen());
    QVERIFY(activeWindow());
    MdiChild *child = w().activeMdiChild();
    QCOMPARE(child->windowTitle(), QStringLiteral("Main.pvg[*]"));
    QCOMPARE(child->PageTitle(), QStringLiteral("Main.pvg"));
    QVERIFY(!child->isWindowModified());
    CGVDrawShape *shape = rectShape();
    const int left = shape->GetSnapRect().left;
    click(shape, false);
    dragShape(shape, 60, 40);
    QTRY_VERIFY(child->isWindowModified());
    QTest::keyClick(QGuiApplication::focusWindow(), Qt::Key_S, Qt::ControlModifier);
    QVERIFY(!child->isWindowModified());
    QVERIFY(SavedLeft(m_main) != left);
    QTest::keySequence(QGuiApplication::focusWindow(), QKeySequence::Undo);
    QCOMPARE(shape->GetSnapRect().left, left);
    QTRY_VERIFY(child->isWindowModified());
    QCOMPARE(child->IsModified(), true);
    forgetChanges();
}

void tst_UnsavedWork::cancelInQuitPromptKeepsEveryWindow_data()
{
    QTest::addColumn<QString>("what"); // "designer", "project" or "Close all"
    QTest::addColumn<QList<int>>("answers");
    QTest::newRow("quit, Cancel") << "designer" << QList<int>{int(QMessageBox::Cancel)};
    QTest::newRow("quit, Save then Cancel")
        << "designer" << QList<int>{int(QMessageBox::Save), int(QMessageBox::Cancel)};
    QTest::newRow("quit, Discard then Cancel")
        << "designer" << QList<int>{int(QMessageBox::Discard), int(QMessageBox::Cancel)};
    QTest::newRow("close the project, Cancel") << "project" << QList<int>{int(QMessageBox::Cancel)};
    QTest::newRow("Close all, Cancel") << "Close all" << QList<int>{int(QMessageBox::Cancel)};
}

// Cancel in the quit prompt leaves every window as it was: the saved pages
// asked nothing and stay open, the unsaved ones keep their changes, and no
// file is written.
void tst_UnsavedWork::cancelInQuitPromptKeepsEveryWindow()
{
    QFETCH(QString, what);
    QFETCH(QList<int>, answers);
    QVERIFY(reopen());
    // A saved page opened first, then two pages with changes.
    const QString clean = w().GetPvgPath() + QStringLiteral("Clean.pvg");
    const QString second = w().GetPvgPath() + QStringLiteral("Second.pvg");
    for (const QString &path : {clean, second}) {
        QFile::remove(path);
        QVERIFY(QFile::copy(m_main, path));
    }
    closeAll();
    for (const QString &path : {clean, m_main, second})
        QVERIFY(w().OpenPageFile(path));
    QCOMPARE(w().MdiArea()->subWindowList().size(), 3);
    QList<QPointer<MdiChild>> windows;
    for (QMdiSubWindow *window : w().MdiArea()->subWindowList())
        windows << qobject_cast<MdiChild *>(window);
    for (int i = 1; i < 3; ++i) {
        w().MdiArea()->setActiveSubWindow(windows.at(i));
        QVERIFY(activeWindow());
        kernel()->UnmarkAllObj(nullptr);
        w().FillColorButton()->setColor(QColor(0x10 * i, 0x44, 0x88));
        QVERIFY(windows.at(i)->IsModified());
    }
    const QByteArray secondBytes = FileBytes(second);

    QList<int> queue = answers;
    GVSetMessageBoxHook([&](const QString &text, int) {
        m_fx.messages << text;
        return queue.isEmpty() ? int(QMessageBox::Cancel) : queue.takeFirst();
    });
    m_fx.messages.clear();
    if (what == QLatin1String("designer"))
        w().close();
    else if (what == QLatin1String("project"))
        QVERIFY(command(QStringLiteral("Close the project")));
    else
        QVERIFY(command(QStringLiteral("Close all")));
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    GVSetMessageBoxHook([this](const QString &text, int) {
        m_fx.messages << text;
        return m_fx.answer;
    });

    QCOMPARE(prompts().size(), answers.size());
    QVERIFY(w().isVisible());
    QVERIFY(w().IsProjectOpen());
    for (const QPointer<MdiChild> &window : windows) {
        QVERIFY(window);
        QVERIFY(!window->isHidden());
    }
    QVERIFY(windows.at(1)->IsModified());
    QVERIFY(windows.at(2)->IsModified());
    QCOMPARE(FileBytes(m_main), m_mainBaseline);
    QCOMPARE(FileBytes(second), secondBytes);
    closeAll();
    QFile::remove(clean);
    QFile::remove(second);
}

QTEST_MAIN(tst_UnsavedWork)
#include "tst_unsavedwork.moc"
