#include "Panelwright/dialogs/chmiwindowsdlg.h"
#include "kernel/geometry/gvpagefolder.h"

#include <QtTest/QtTest>
#include <QtWidgets/QLabel>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>

namespace {

// The page folder of a project in a temporary place.
class PageFolder : public GVPageFolderProvider
{
public:
    QString m_strPath;
    QString GetPvgPath() const override { return m_strPath; }
};

QStringList Texts(const QListWidget *list)
{
    QStringList texts;
    for (int i = 0; i < list->count(); ++i)
        texts << list->item(i)->text();
    return texts;
}

QStringList Selected(const QListWidget *list)
{
    QStringList texts;
    for (int i = 0; i < list->count(); ++i) {
        if (list->item(i)->isSelected())
            texts << list->item(i)->text();
    }
    return texts;
}

} // namespace

// The page chooser over a page folder as its user drives it: entries
// listed, clicked, OK or a double click, and the choice read back.
class tst_CHMIWindowsDlg : public QObject
{
    Q_OBJECT
    QTemporaryDir m_dir;
    PageFolder m_folder;

private slots:
    void initTestCase();
    void cleanupTestCase() { GVPageFolderProvider::Register(nullptr); }
    void filling_data();
    void filling();
    void clicksAndOk();
    void doubleClickSavesAndAccepts();
    void missingFolder();
};

void tst_CHMIWindowsDlg::initTestCase()
{
    QVERIFY(m_dir.isValid());
    m_folder.m_strPath = m_dir.filePath(QStringLiteral("pagefiles")) + QLatin1Char('/');
    QVERIFY(QDir().mkpath(m_folder.m_strPath));
    for (const char *name : {"Main.pvg", "Tank.pvg", "Mixer.pvg", "notes.txt", "Old.pvg.bak"}) {
        QFile file(m_folder.m_strPath + QLatin1String(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    QVERIFY(QDir().mkpath(m_folder.m_strPath + QStringLiteral("Folder.pvg")));
    GVPageFolderProvider::Register(&m_folder);
}

void tst_CHMIWindowsDlg::filling_data()
{
    QTest::addColumn<QString>("select");
    QTest::addColumn<bool>("exclude");
    QTest::addColumn<QStringList>("listed");
    QTest::addColumn<QStringList>("selected");
    const QStringList all{QStringLiteral("Main.pvg"), QStringLiteral("Mixer.pvg"), QStringLiteral("Tank.pvg")};
    QTest::newRow("nothing chosen") << QString() << false << all << QStringList();
    QTest::newRow("two chosen") << QStringLiteral("Tank.pvg|Main.pvg") << false << all
                                << QStringList{QStringLiteral("Main.pvg"), QStringLiteral("Tank.pvg")};
    QTest::newRow("unknown name chosen") << QStringLiteral("Gone.pvg|Mixer.pvg") << false << all
                                         << QStringList{QStringLiteral("Mixer.pvg")};
    QTest::newRow("leave out") << QStringLiteral("Main.pvg") << true
                               << QStringList{QStringLiteral("Mixer.pvg")} << QStringList();
}

// Only the page files are listed, with their icon; the chosen names come
// selected, and in leave-out mode the left-out ones are missing.
void tst_CHMIWindowsDlg::filling()
{
    QFETCH(QString, select);
    QFETCH(bool, exclude);
    QFETCH(QStringList, listed);
    QFETCH(QStringList, selected);
    CHMIWindowsDlg dlg;
    QCOMPARE(dlg.m_strFolder, m_folder.m_strPath);
    QCOMPARE(dlg.label->text(), QStringLiteral("Window list:"));
    dlg.m_strSelect = select;
    dlg.m_bExclude = exclude;
    dlg.m_lstExclude = QStringList{QStringLiteral("Main.pvg"), QStringLiteral("Tank.pvg")};
    dlg.UpdateData();
    QCOMPARE(dlg.windowTitle(), QStringLiteral("Windows"));
    QCOMPARE(Texts(dlg.listWin), listed);
    QCOMPARE(Selected(dlg.listWin), selected);
    QVERIFY(!dlg.listWin->item(0)->icon().isNull());
}

// Clicks select several entries; OK accepts and Save joins them in list
// order; Cancel rejects.
void tst_CHMIWindowsDlg::clicksAndOk()
{
    CHMIWindowsDlg dlg;
    dlg.UpdateData();
    dlg.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    for (int row : {2, 0}) {
        const QRect rect = dlg.listWin->visualItemRect(dlg.listWin->item(row));
        QTest::mouseClick(dlg.listWin->viewport(), Qt::LeftButton, {}, rect.center());
    }
    QTest::mouseClick(dlg.btnOk, Qt::LeftButton);
    QCOMPARE(dlg.result(), int(QDialog::Accepted));
    dlg.Save();
    QCOMPARE(dlg.m_strSelect, QStringLiteral("Main.pvg|Tank.pvg"));

    CHMIWindowsDlg other;
    other.UpdateData();
    other.show();
    QVERIFY(QTest::qWaitForWindowExposed(&other));
    QTest::mouseClick(other.btnCancel, Qt::LeftButton);
    QCOMPARE(other.result(), int(QDialog::Rejected));
}

// A double click on an entry saves and accepts.
void tst_CHMIWindowsDlg::doubleClickSavesAndAccepts()
{
    CHMIWindowsDlg dlg;
    dlg.UpdateData();
    dlg.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    dlg.m_strSelect = QStringLiteral("Tank.pvg|Main.pvg|Mixer.pvg");
    const QRect rect = dlg.listWin->visualItemRect(dlg.listWin->item(1));
    QTest::mouseClick(dlg.listWin->viewport(), Qt::LeftButton, {}, rect.center());
    QTest::mouseDClick(dlg.listWin->viewport(), Qt::LeftButton, {}, rect.center());
    QCOMPARE(dlg.result(), int(QDialog::Accepted));
    QVERIFY(dlg.isHidden());
    // Saved at the double click: the list's selection, not the old text.
    QCOMPARE(dlg.m_strSelect, Selected(dlg.listWin).join(QLatin1Char('|')));
    QVERIFY(dlg.m_strSelect != QStringLiteral("Tank.pvg|Main.pvg|Mixer.pvg"));
}

// Without a page folder the list stays empty and OK gives no names.
void tst_CHMIWindowsDlg::missingFolder()
{
    CHMIWindowsDlg dlg;
    dlg.m_strFolder = m_dir.filePath(QStringLiteral("none/"));
    dlg.m_strSelect = QStringLiteral("Main.pvg");
    dlg.UpdateData();
    QCOMPARE(dlg.listWin->count(), 0);
    dlg.Save();
    QCOMPARE(dlg.m_strSelect, QString());
}

QTEST_MAIN(tst_CHMIWindowsDlg)
#include "tst_chmiwindowsdlg.moc"
