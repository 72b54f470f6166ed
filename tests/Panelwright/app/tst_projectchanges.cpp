#include "projectfixture.h"
#include "tests/filebytes.h"

#include "Panelwright/dialogs/cgvtageditdlg.h"
#include "Panelwright/dialogs/cgvvarmanagerdlg.h"
#include "Panelwright/dialogs/chmitagfiltermodel.h"
#include "Vantor/core/gvparamobj.h"
#include "Vantor/core/workspaceobj.h"
#include "kernel/items/gvpropids.h"
#include "kernel/items/gvuserproperties.h"
#include "tests/Panelwright/dialogs/dialogdriver.h"
#include "tests/peerrequired.h"

#include <QtTest/QtTest>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QTableView>

#include <functional>

// What the engineer changes in a project's tags reaches its data file only
// through a save the engineer asked for or agreed to: autosave keeps a copy
// beside the file, and leaving the project asks.
class tst_ProjectChanges : public QObject
{
    Q_OBJECT

    ProjectFixture m_fx;

    // A project made with New Project and saved, in a window of its own.
    QString makeProject(const QString &name)
    {
        MainWindow w;
        const QString dcp = m_fx.newProject(w, name);
        w.SaveProj();
        return dcp;
    }

    // The project tree's "Variable Manager" opened as the engineer opens
    // it, shown and handed to work, then closed; a tag editor it opens is
    // shown and handed to edit, whose answer it gives (cancelled without
    // edit).
    void inVariableManager(MainWindow &w, const std::function<void(CGVVarManagerDlg &)> &work,
                           const std::function<int(CGVTagEditDlg &)> &edit = {})
    {
        m_fx.other = [&](QDialog &dialog) {
            if (auto *editor = qobject_cast<CGVTagEditDlg *>(&dialog)) {
                if (!edit)
                    return int(QDialog::Rejected);
                editor->show();
                if (!QTest::qWaitForWindowExposed(editor))
                    return int(QDialog::Rejected);
                return edit(*editor);
            }
            auto *manager = qobject_cast<CGVVarManagerDlg *>(&dialog);
            if (!manager)
                return int(QDialog::Rejected);
            manager->show();
            if (QTest::qWaitForWindowExposed(manager))
                work(*manager);
            manager->close();
            return int(QDialog::Rejected);
        };
        ProjectFixture::openTreeEntry(w, QStringLiteral("Variable Manager"));
        m_fx.other = nullptr;
    }

    // A new tag added as the engineer adds it: the project tree's
    // "Variable Manager", Edit > New variable..., its name typed (and what
    // more gives), OK.
    bool addTag(MainWindow &w, const QString &name, const std::function<void(CGVTagEditDlg &)> &more = {})
    {
        bool added = false;
        inVariableManager(
            w,
            [&](CGVVarManagerDlg &manager) {
                added = DialogDriver::command(manager, QStringLiteral("Edit"), QStringLiteral("New variable..."));
            },
            [&](CGVTagEditDlg &editor) {
                DialogDriver::type(editor, "editVariableName", name);
                DialogDriver::type(editor, "editBatchNum", QStringLiteral("1"));
                if (more)
                    more(editor);
                return DialogDriver::ok(editor);
            });
        return added && w.Project()->FindParamByName(name);
    }

    // The main window shown and the project opened in it with Open project.
    bool openProject(MainWindow &w, const QString &dcp)
    {
        w.show();
        if (!QTest::qWaitForWindowExposed(&w))
            return false;
        m_fx.chosenFile = dcp;
        w.OpenProj();
        return true;
    }

    // A shape of the kind named on the page, inside r.
    static CGVDrawShape *place(CGVPage *page, quint16 kind, const GVPRect &r, const QString &name)
    {
        CGVDrawShape *shape = PVDraw()->MakeNewObject(100, kind, page, nullptr);
        shape->NbcSetLogicRect(r);
        shape->SetKeyId1(name);
        page->InsertObject(shape);
        return shape;
    }

    static void setText(CGVDrawShape *shape, int id, const QString &text)
    {
        FANY value;
        value.nKind = 1;
        value.strVal = text;
        if (!shape->PutPropValue(id, value))
            shape->AddNewPropertyPtr(new CGVUserProperties(quint16(id), value));
    }

    static QString text(const CGVDrawShape *shape, int id)
    {
        QString out;
        shape->GetPropStringValue(out, id);
        return out;
    }

    // A page file of one page built by the function, saved as the designer
    // saves it.
    static bool writePage(const QString &path, const std::function<void(CGVPage *)> &build)
    {
        CGVDataModel model;
        model.SetDesignMode(1);
        CGVPage *page = model.AllocPage(0);
        page->SetName(QStringLiteral("Page0"));
        page->SetSize(GVPSize(800, 480));
        model.InsertPage(page);
        build(page);
        return model.SaveDocument(path);
    }

    // The shapes of a page file's first page by name, as the runtime reads
    // them; empty when it cannot be read.
    struct ReadPage
    {
        CGVDataModel model;
        QHash<QString, CGVDrawShape *> shapes;
        CGVPage *page = nullptr;
        explicit ReadPage(const QString &path)
        {
            GV_GLOBAL::SetForm(GV_FORM_LINUX_RUNTIME);
            if (model.OpenDocument(path) && model.GetPageCount() > 0) {
                page = model.GetPage(0);
                for (unsigned long i = 0; i < page->count(); ++i)
                    shapes.insert(page->GetObj(i)->GetKeyId1(), page->GetObj(i));
            }
            GV_GLOBAL::SetForm(GV_FORM_DESIGNER);
        }
    };

    static QAction *recentEntry(MainWindow &w, const QString &dcp)
    {
        const QString clean = QDir::cleanPath(QFileInfo(dcp).absoluteFilePath());
        for (QAction *a : w.findChildren<QAction *>()) {
            if (a->isVisible() && a->data().toString() == clean)
                return a;
        }
        return nullptr;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_fx.dir.isValid());
        m_fx.setUp();
    }
    void init() { m_fx.reset(); }
    void leavingAsksAboutTagEdits_data();
    void leavingAsksAboutTagEdits();
    void keptChangesOfferedAtOpen_data();
    void keptChangesOfferedAtOpen();
    void deletingAPageNamesItsOpeners_data();
    void deletingAPageNamesItsOpeners();
    void renamedTagFollowsInThePages_data();
    void renamedTagFollowsInThePages();
    void renamedTagPlaysInTheRuntime();
};

void tst_ProjectChanges::leavingAsksAboutTagEdits_data()
{
    QTest::addColumn<QString>("leave");
    QTest::addColumn<int>("answer");
    for (const char *leave : {"quit", "close project", "open recent", "new project"}) {
        QTest::addRow("%s, Save", leave) << QString::fromLatin1(leave) << int(QMessageBox::Save);
        QTest::addRow("%s, Discard", leave) << QString::fromLatin1(leave) << int(QMessageBox::Discard);
        QTest::addRow("%s, Cancel", leave) << QString::fromLatin1(leave) << int(QMessageBox::Cancel);
    }
}

// A tag added and not saved: autosave leaves the data file as saved and
// keeps the edit in a copy beside it; quitting, closing the project,
// opening another from the recent list or making a new one asks once;
// Save writes the file, Discard leaves it, Cancel keeps the project open
// with its edit.
void tst_ProjectChanges::leavingAsksAboutTagEdits()
{
    QFETCH(QString, leave);
    QFETCH(int, answer);
    static int round = 0;
    ++round;
    const QString other = makeProject(QStringLiteral("Other%1").arg(round));
    const QString dcp = makeProject(QStringLiteral("Plant%1").arg(round));
    const QString copy = dcp + QStringLiteral(".autosave");
    MainWindow w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    m_fx.chosenFile = dcp;
    ProjectFixture::action(w, QStringLiteral("Open project..."))->trigger();
    QCOMPARE(w.ProjectName(), QStringLiteral("Plant%1").arg(round));
    const QByteArray saved = FileBytes(dcp);
    QVERIFY(!ProjectFixture::tagNames(dcp).contains(QStringLiteral("Temp")));

    QVERIFY(addTag(w, QStringLiteral("Temp")));
    QVERIFY(QMetaObject::invokeMethod(w.AutoSaveTimer(), "timeout", Qt::DirectConnection));
    QCOMPARE(FileBytes(dcp), saved);
    QVERIFY(ProjectFixture::tagNames(copy).contains(QStringLiteral("Temp")));

    m_fx.messages.clear();
    m_fx.answer = answer;
    if (leave == QLatin1String("quit")) {
        QCOMPARE(w.close(), answer != QMessageBox::Cancel);
    } else if (leave == QLatin1String("close project")) {
        ProjectFixture::action(w, QStringLiteral("Close the project"))->trigger();
    } else if (leave == QLatin1String("open recent")) {
        QAction *entry = recentEntry(w, other);
        QVERIFY(entry);
        entry->trigger();
    } else {
        m_fx.newProject(w, QStringLiteral("Next%1").arg(round));
    }
    QCOMPARE(m_fx.messages.filter(QStringLiteral("has been modified")).size(), 1);
    QVERIFY2(m_fx.messages.first().contains(QStringLiteral("Plant%1").arg(round)), qPrintable(m_fx.messages.first()));

    const bool stays = answer == QMessageBox::Cancel;
    const bool inFile = answer == QMessageBox::Save;
    QCOMPARE(ProjectFixture::tagNames(dcp).contains(QStringLiteral("Temp")), inFile);
    if (!inFile)
        QCOMPARE(FileBytes(dcp), saved);
    // The copy lasts exactly as long as its unsaved changes.
    QCOMPARE(QFileInfo::exists(copy), stays);
    if (stays) {
        QCOMPARE(w.ProjectName(), QStringLiteral("Plant%1").arg(round));
        QVERIFY(w.Project()->FindParamByName(QStringLiteral("Temp")));
        QVERIFY(w.Project()->IsModified());
    } else if (leave != QLatin1String("quit")) {
        QVERIFY(w.ProjectName() != QStringLiteral("Plant%1").arg(round));
    }
    m_fx.answer = QMessageBox::Discard;
}

void tst_ProjectChanges::keptChangesOfferedAtOpen_data()
{
    QTest::addColumn<int>("answer");
    QTest::newRow("taken") << int(QMessageBox::Yes);
    QTest::newRow("refused") << int(QMessageBox::No);
}

// The designer ended without a question after an autosave (a crash): the
// next open offers the kept changes; taken, they are the project's unsaved
// changes, and quitting asks about them; refused, the copy goes.
void tst_ProjectChanges::keptChangesOfferedAtOpen()
{
    QFETCH(int, answer);
    const QString dcp = makeProject(QStringLiteral("Kept%1").arg(answer));
    const QString copy = dcp + QStringLiteral(".autosave");
    const QByteArray saved = FileBytes(dcp);
    {
        MainWindow w;
        QVERIFY(openProject(w, dcp));
        QVERIFY(addTag(w, QStringLiteral("Level")));
        QVERIFY(QMetaObject::invokeMethod(w.AutoSaveTimer(), "timeout", Qt::DirectConnection));
        QVERIFY(QFileInfo::exists(copy));
    }
    // The copy must be newer than the file to be offered.
    QFile file(dcp);
    QVERIFY(file.open(QIODevice::ReadWrite));
    QVERIFY(file.setFileTime(QFileInfo(copy).lastModified().addSecs(-60), QFileDevice::FileModificationTime));
    file.close();
    QCOMPARE(FileBytes(dcp), saved);

    MainWindow w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    m_fx.messages.clear();
    m_fx.answer = answer;
    m_fx.chosenFile = dcp;
    ProjectFixture::action(w, QStringLiteral("Open project..."))->trigger();
    QCOMPARE(m_fx.messages.filter(QStringLiteral("Autosave kept changes to the project")).size(), 1);
    const bool taken = answer == QMessageBox::Yes;
    QCOMPARE(bool(w.Project()->FindParamByName(QStringLiteral("Level"))), taken);
    QCOMPARE(w.Project()->IsModified(), taken);
    QCOMPARE(QFileInfo::exists(copy), taken);
    QCOMPARE(FileBytes(dcp), saved);
    m_fx.messages.clear();
    m_fx.answer = QMessageBox::Save;
    QVERIFY(w.close());
    QCOMPARE(m_fx.messages.filter(QStringLiteral("has been modified")).size(), taken ? 1 : 0);
    QCOMPARE(ProjectFixture::tagNames(dcp).contains(QStringLiteral("Level")), taken);
    QVERIFY(!QFileInfo::exists(copy));
}

void tst_ProjectChanges::deletingAPageNamesItsOpeners_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<int>("answer");
    QTest::addColumn<QStringList>("openers");
    const QStringList trends{"Main.pvg: NavTrends", "Main.pvg: Back", "Alarms.pvg: ToTrends"};
    QTest::newRow("opened page, No keeps it") << "Trends.pvg" << int(QMessageBox::No) << trends;
    QTest::newRow("opened page, Yes deletes it") << "Trends.pvg" << int(QMessageBox::Yes) << trends;
    QTest::newRow("opened from one page") << "Main.pvg" << int(QMessageBox::Yes)
                                          << QStringList{"Alarms.pvg: ToTrends"};
    QTest::newRow("opened by none") << "Spare.pvg" << int(QMessageBox::Yes) << QStringList{};
}

// Delete on the project tree's page entry names the shapes of the other
// pages that open it and asks; No keeps the file, Yes deletes it. A page
// nobody opens gets the plain question.
void tst_ProjectChanges::deletingAPageNamesItsOpeners()
{
    QFETCH(QString, page);
    QFETCH(int, answer);
    QFETCH(QStringList, openers);
    static int round = 0;
    const QString dcp = makeProject(QStringLiteral("Pages%1").arg(++round));
    const QString folder = QFileInfo(dcp).absolutePath() + QStringLiteral("/pagefiles/");
    QVERIFY(writePage(folder + QStringLiteral("Main.pvg"), [](CGVPage *p) {
        setText(place(p, 3, GVPRect(10, 10, 110, 50), QStringLiteral("NavTrends")), P_SHAPE_ONUP_EXP,
                QStringLiteral("12,Trends.pvg"));
        setText(place(p, 3, GVPRect(10, 60, 110, 100), QStringLiteral("Back")), P_SHAPE_ONUP_EXP,
                QStringLiteral("14,Trends.pvg"));
        // Opens itself only: no reference to another page.
        setText(place(p, 3, GVPRect(10, 110, 110, 150), QStringLiteral("Home")), P_SHAPE_ONUP_EXP,
                QStringLiteral("12,Main.pvg"));
    }));
    QVERIFY(writePage(folder + QStringLiteral("Alarms.pvg"), [](CGVPage *p) {
        setText(place(p, 3, GVPRect(10, 10, 110, 50), QStringLiteral("ToTrends")), P_SHAPE_ONUP_EXP,
                QStringLiteral("12,Main.pvg|Trends.pvg"));
    }));
    QVERIFY(writePage(folder + QStringLiteral("Trends.pvg"), [](CGVPage *) {}));
    QVERIFY(writePage(folder + QStringLiteral("Spare.pvg"), [](CGVPage *) {}));

    MainWindow w;
    QVERIFY(openProject(w, dcp));
    QTreeWidget *tree = w.ProjectTree();
    QTreeWidgetItem *entry = ProjectFixture::treeItem(w, page);
    QVERIFY(entry);
    tree->scrollToItem(entry);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(entry).center());
    QCOMPARE(tree->currentItem(), entry);
    m_fx.messages.clear();
    m_fx.answer = answer;
    w.ProjectTree()->DeleteAction()->trigger();
    QCOMPARE(m_fx.messages.size(), 1);
    const QString asked = m_fx.messages.first();
    for (const QString &opener : openers)
        QVERIFY2(asked.contains(opener), qPrintable(asked));
    QCOMPARE(asked.contains(QStringLiteral("is opened by")), !openers.isEmpty());
    QVERIFY2(!asked.contains(QStringLiteral("Home")), qPrintable(asked));
    QCOMPARE(QFileInfo::exists(folder + page), answer != QMessageBox::Yes);
    QCOMPARE(bool(ProjectFixture::treeItem(w, page)), answer != QMessageBox::Yes);
}

void tst_ProjectChanges::renamedTagFollowsInThePages_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("openWindow");
    QTest::addColumn<int>("answer");
    QTest::newRow("name cell, carried") << "cell" << false << int(QMessageBox::Yes);
    QTest::newRow("tag editor, carried") << "editor" << false << int(QMessageBox::Yes);
    QTest::newRow("page open in a window, carried") << "cell" << true << int(QMessageBox::Yes);
    QTest::newRow("not carried") << "cell" << false << int(QMessageBox::No);
}

// A tag renamed in the variable manager, in its name cell or its editor:
// the question lists the shapes and page texts that name it; Yes carries
// the new name into every binding, expression and script of the project's
// pages (a page open in a window changes there, unsaved, the others in
// their files), a longer name that starts alike and a caption stay as they
// were; No leaves the pages naming the old tag.
void tst_ProjectChanges::renamedTagFollowsInThePages()
{
    QFETCH(QString, how);
    QFETCH(bool, openWindow);
    QFETCH(int, answer);
    static int round = 0;
    const QString dcp = makeProject(QStringLiteral("Rename%1").arg(++round));
    const QString folder = QFileInfo(dcp).absolutePath() + QStringLiteral("/pagefiles/");
    const QString main = folder + QStringLiteral("Main.pvg");
    QVERIFY(writePage(main, [](CGVPage *p) {
        place(p, 185, GVPRect(20, 20, 320, 80), QStringLiteral("Slider1"))->SetKeyId3(QStringLiteral("Setpoint"));
        CGVDrawShape *value = place(p, 27, GVPRect(20, 100, 200, 140), QStringLiteral("Value1"));
        setText(value, P_ID_VALUE_CONDITION, QStringLiteral("Setpoint * 2 + Setpoint2"));
        CGVDrawShape *other = place(p, 185, GVPRect(20, 160, 320, 220), QStringLiteral("Slider2"));
        other->SetKeyId3(QStringLiteral("Setpoint2"));
        CGVDrawShape *label = place(p, 3, GVPRect(20, 240, 200, 280), QStringLiteral("Label1"));
        label->m_strCaption = QStringLiteral("Setpoint");
        p->m_strOpenScript = QStringLiteral("app.WriteVar(\"Setpoint\", 62);");
    }));
    const QString other = folder + QStringLiteral("Other.pvg");
    QVERIFY(writePage(other, [](CGVPage *p) {
        place(p, 185, GVPRect(20, 20, 320, 80), QStringLiteral("Slider3"))->SetKeyId3(QStringLiteral("Setpoint"));
    }));

    MainWindow w;
    QVERIFY(openProject(w, dcp));
    QVERIFY(addTag(w, QStringLiteral("Setpoint")));
    QVERIFY(addTag(w, QStringLiteral("Setpoint2")));
    if (openWindow)
        QVERIFY(w.OpenPageFile(main));
    const QByteArray before = FileBytes(main);
    w.Project()->m_strTimerScript = QStringLiteral("app.WriteVar(\"Setpoint\", Setpoint2 + 1);");

    m_fx.messages.clear();
    m_fx.answer = answer;
    inVariableManager(
        w,
        [&](CGVVarManagerDlg &manager) {
            auto *table = manager.findChild<QTableView *>(QStringLiteral("listVars"));
            int row = -1;
            for (int r = 0; r < manager.Filter()->rowCount(); ++r) {
                if (manager.Filter()->index(r, 0).data().toString() == QLatin1String("Setpoint"))
                    row = r;
            }
            if (row < 0)
                return;
            // The name cell, or the kind cell whose double click opens the editor.
            const QModelIndex index = manager.Filter()->index(row, how == QLatin1String("cell") ? 0 : 1);
            table->scrollTo(index);
            const QPoint at = table->visualRect(index).center();
            QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, at);
            QTest::mouseDClick(table->viewport(), Qt::LeftButton, {}, at);
            if (how == QLatin1String("cell")) {
                QLineEdit *edit = nullptr;
                for (QLineEdit *e : table->viewport()->findChildren<QLineEdit *>()) {
                    if (e->isVisible())
                        edit = e;
                }
                if (!edit)
                    return;
                DialogDriver::retype(edit, QStringLiteral("SP1"));
                QTest::keyClick(edit, Qt::Key_Return);
                QTest::qWaitFor([&] { return w.Project()->FindParamByName(QStringLiteral("SP1")); }, 5000);
            }
        },
        [](CGVTagEditDlg &editor) {
            DialogDriver::type(editor, "editVariableName", QStringLiteral("SP1"));
            return DialogDriver::ok(editor);
        });
    QVERIFY(w.Project()->FindParamByName(QStringLiteral("SP1")));
    QVERIFY(!w.Project()->FindParamByName(QStringLiteral("Setpoint")));

    const QStringList asked = m_fx.messages.filter(QStringLiteral("'Setpoint' is now 'SP1'"));
    QVERIFY2(asked.size() == 1, qPrintable(m_fx.messages.join('\n')));
    for (const char *named : {"timer Script", "Main.pvg: Slider1", "Main.pvg: Value1", "Other.pvg: Slider3"})
        QVERIFY2(asked.first().contains(QLatin1String(named)), qPrintable(asked.first()));
    QVERIFY2(!asked.first().contains(QStringLiteral("Slider2")) && !asked.first().contains(QStringLiteral("Label1")),
             qPrintable(asked.first()));

    const bool carried = answer == QMessageBox::Yes;
    const QString now = carried ? QStringLiteral("SP1") : QStringLiteral("Setpoint");
    QCOMPARE(w.Project()->m_strTimerScript, QStringLiteral("app.WriteVar(\"%1\", Setpoint2 + 1);").arg(now));
    QVERIFY(w.Project()->FindParamByName(QStringLiteral("Setpoint2")));
    // A page not open follows in its file.
    QCOMPARE(ReadPage(other).shapes.value(QStringLiteral("Slider3"))->GetKeyId3(), now);
    if (openWindow) {
        // The window's page follows, unsaved: the file waits for Save.
        QCOMPARE(FileBytes(main), before);
        MdiChild *child = w.activeMdiChild();
        QVERIFY(child);
        QVERIFY(child->IsModified());
        QVERIFY(child->save());
    }
    ReadPage read(main);
    QVERIFY(read.page);
    QCOMPARE(read.shapes.value(QStringLiteral("Slider1"))->GetKeyId3(), now);
    QCOMPARE(read.shapes.value(QStringLiteral("Slider2"))->GetKeyId3(), QStringLiteral("Setpoint2"));
    QCOMPARE(text(read.shapes.value(QStringLiteral("Value1")), P_ID_VALUE_CONDITION),
             now + QStringLiteral(" * 2 + Setpoint2"));
    QCOMPARE(read.shapes.value(QStringLiteral("Label1"))->m_strCaption, QStringLiteral("Setpoint"));
    QCOMPARE(read.page->m_strOpenScript, QStringLiteral("app.WriteVar(\"%1\", 62);").arg(now));
    if (!carried)
        QCOMPARE(FileBytes(main), before);
}

// A slider and a value text bound to a memory tag of 62, played by the
// runtime program: after the tag is renamed and the name carried they show
// the same as before; a rename not carried leaves them on a tag the
// runtime does not have, showing something else.
void tst_ProjectChanges::renamedTagPlaysInTheRuntime()
{
    GV_REQUIRE_PROGRAMS("the runtime played on an X display", "xvfb-run", "xdotool", "import");
    const QString dcp = makeProject(QStringLiteral("RenamePlays"));
    const QString project = QFileInfo(dcp).absolutePath();
    const QString main = project + QStringLiteral("/pagefiles/Main.pvg");
    const GVPRect sliderRect(20, 20, 420, 100);
    const GVPRect valueRect(20, 140, 260, 200);
    QVERIFY(writePage(main, [&](CGVPage *p) {
        place(p, 185, sliderRect, QStringLiteral("Slider1"))->SetKeyId3(QStringLiteral("Setpoint"));
        setText(place(p, 27, valueRect, QStringLiteral("Value1")), P_ID_VALUE_CONDITION, QStringLiteral("Setpoint"));
    }));
    MainWindow w;
    QVERIFY(openProject(w, dcp));
    // A memory tag of 62, added and saved as the engineer does.
    addTag(w, QStringLiteral("Setpoint"), [](CGVTagEditDlg &editor) {
        DialogDriver::choose(editor, "comboBox", QStringLiteral("double"));
        DialogDriver::type(editor, "lineEditInit", QStringLiteral("62"));
        auto *pages = DialogDriver::child<QTabWidget>(editor, "tabWidget");
        for (int i = 0; i < pages->count(); ++i) {
            if (pages->tabText(i) == QLatin1String("IO interface"))
                pages->setCurrentIndex(i);
        }
        DialogDriver::click(editor, "chkIsSelfVariable");
    });
    QVERIFY(w.Project()->FindParamByName(QStringLiteral("Setpoint")));
    ProjectFixture::action(w, QStringLiteral("Save project"))->trigger();

    // The widgets' faces in a shot of the operator's first screen.
    auto faces = [&](const QString &what) {
        QString output;
        const QImage shot = m_fx.operatorShot(QStringLiteral(VANTOR_EXE), project, output);
        if (shot.isNull())
            qWarning("%s: no shot: %s", qPrintable(what), qPrintable(output));
        QList<QImage> out;
        for (const GVPRect &r : {sliderRect, valueRect})
            out << (shot.isNull() ? QImage()
                                  : shot.copy(QRect(r.left, r.top, r.right - r.left, r.bottom - r.top))
                                        .convertToFormat(QImage::Format_RGB32));
        return out;
    };
    const QList<QImage> bound = faces(QStringLiteral("bound"));
    QVERIFY(!bound.first().isNull());

    // Renamed in its name cell; the question answered as given.
    auto rename = [&](const QString &from, const QString &to, int answer) {
        m_fx.answer = answer;
        inVariableManager(w, [&](CGVVarManagerDlg &manager) {
            auto *table = manager.findChild<QTableView *>(QStringLiteral("listVars"));
            for (int r = 0; r < manager.Filter()->rowCount(); ++r) {
                const QModelIndex index = manager.Filter()->index(r, 0);
                if (index.data().toString() != from)
                    continue;
                table->scrollTo(index);
                const QPoint at = table->visualRect(index).center();
                QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, at);
                QTest::mouseDClick(table->viewport(), Qt::LeftButton, {}, at);
                for (QLineEdit *e : table->viewport()->findChildren<QLineEdit *>()) {
                    if (!e->isVisible())
                        continue;
                    DialogDriver::retype(e, to);
                    QTest::keyClick(e, Qt::Key_Return);
                    QTest::qWaitFor([&] { return w.Project()->FindParamByName(to); }, 5000);
                    break;
                }
            }
        });
        ProjectFixture::action(w, QStringLiteral("Save project"))->trigger();
        return bool(w.Project()->FindParamByName(to));
    };

    QVERIFY(rename(QStringLiteral("Setpoint"), QStringLiteral("SP1"), QMessageBox::Yes));
    const QList<QImage> carried = faces(QStringLiteral("carried"));
    QVERIFY(!carried.first().isNull());
    QVERIFY2(carried.at(0) == bound.at(0), "the slider shows another value after the carried rename");
    QVERIFY2(carried.at(1) == bound.at(1), "the value text shows another value after the carried rename");

    QVERIFY(rename(QStringLiteral("SP1"), QStringLiteral("SP2"), QMessageBox::No));
    const QList<QImage> lost = faces(QStringLiteral("not carried"));
    QVERIFY(!lost.first().isNull());
    QVERIFY2(lost.at(0) != bound.at(0) || lost.at(1) != bound.at(1),
             "the widgets show the tag's value though the pages name a tag the project lacks");
}

QTEST_MAIN(tst_ProjectChanges)
#include "tst_projectchanges.moc"
