#include "projectfixture.h"

#include "Panelwright/dialogs/cgvtageditdlg.h"
#include "Panelwright/dialogs/cgvvarmanagerdlg.h"
#include "Vantor/core/gvparamobj.h"
#include "Vantor/core/workspaceobj.h"
#include "tests/Panelwright/dialogs/dialogdriver.h"

#include <QtTest/QtTest>

// What the engineer changes in a project's tags reaches its data file only
// through a save the engineer asked for or agreed to: autosave keeps a copy
// beside the file, and leaving the project asks.
class tst_ProjectChanges : public QObject
{
    Q_OBJECT

    ProjectFixture m_fx;

    static QByteArray bytes(const QString &path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // The tag names of a data file as the runtime reads it.
    static QStringList tagNames(const QString &dcp)
    {
        CWorkSpaceObj project;
        QStringList names;
        if (project.OpenDocument(dcp)) {
            for (CGVParamObj *tag : project.Params())
                names << tag->m_strName;
        }
        return names;
    }

    // A project made with New Project and saved, in a window of its own.
    QString makeProject(const QString &name)
    {
        MainWindow w;
        const QString dcp = m_fx.newProject(w, name);
        w.SaveProj();
        return dcp;
    }

    // A new tag added as the engineer adds it: the project tree's
    // "Variable Manager", Edit > New variable..., its name typed, OK.
    bool addTag(MainWindow &w, const QString &name)
    {
        bool added = false;
        m_fx.other = [&](QDialog &dialog) {
            if (auto *editor = qobject_cast<CGVTagEditDlg *>(&dialog)) {
                editor->show();
                if (!QTest::qWaitForWindowExposed(editor))
                    return int(QDialog::Rejected);
                DialogDriver::type(*editor, "editVariableName", name);
                DialogDriver::type(*editor, "editBatchNum", QStringLiteral("1"));
                return DialogDriver::ok(*editor);
            }
            auto *manager = qobject_cast<CGVVarManagerDlg *>(&dialog);
            if (!manager)
                return int(QDialog::Rejected);
            manager->show();
            if (!QTest::qWaitForWindowExposed(manager))
                return int(QDialog::Rejected);
            added = DialogDriver::command(*manager, QStringLiteral("Edit"), QStringLiteral("New variable..."));
            manager->close();
            return int(QDialog::Rejected);
        };
        ProjectFixture::openTreeEntry(w, QStringLiteral("Variable Manager"));
        m_fx.other = nullptr;
        return added && w.Project()->FindParamByName(name);
    }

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
    const QByteArray saved = bytes(dcp);
    QVERIFY(!tagNames(dcp).contains(QStringLiteral("Temp")));

    QVERIFY(addTag(w, QStringLiteral("Temp")));
    QVERIFY(QMetaObject::invokeMethod(w.AutoSaveTimer(), "timeout", Qt::DirectConnection));
    QCOMPARE(bytes(dcp), saved);
    QVERIFY(tagNames(copy).contains(QStringLiteral("Temp")));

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
    QCOMPARE(tagNames(dcp).contains(QStringLiteral("Temp")), inFile);
    if (!inFile)
        QCOMPARE(bytes(dcp), saved);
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
    const QByteArray saved = bytes(dcp);
    {
        MainWindow w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        m_fx.chosenFile = dcp;
        w.OpenProj();
        QVERIFY(addTag(w, QStringLiteral("Level")));
        QVERIFY(QMetaObject::invokeMethod(w.AutoSaveTimer(), "timeout", Qt::DirectConnection));
        QVERIFY(QFileInfo::exists(copy));
    }
    // The copy must be newer than the file to be offered.
    QFile file(dcp);
    QVERIFY(file.open(QIODevice::ReadWrite));
    QVERIFY(file.setFileTime(QFileInfo(copy).lastModified().addSecs(-60), QFileDevice::FileModificationTime));
    file.close();
    QCOMPARE(bytes(dcp), saved);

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
    QCOMPARE(bytes(dcp), saved);
    m_fx.messages.clear();
    m_fx.answer = QMessageBox::Save;
    QVERIFY(w.close());
    QCOMPARE(m_fx.messages.filter(QStringLiteral("has been modified")).size(), taken ? 1 : 0);
    QCOMPARE(tagNames(dcp).contains(QStringLiteral("Level")), taken);
    QVERIFY(!QFileInfo::exists(copy));
}

QTEST_MAIN(tst_ProjectChanges)
#include "tst_projectchanges.moc"
