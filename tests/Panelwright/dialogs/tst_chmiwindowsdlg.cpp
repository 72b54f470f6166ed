#include "Panelwright/dialogs/chmiwindowsdlg.h"
#include "kernel/geometry/gvpagefolder.h"

#include <QtTest/QtTest>
#include <QtWidgets/QDialogButtonBox>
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
    void screens_data();
    void screens();
    void preselectedMissingFile();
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
    QCOMPARE(dlg.m_sFolder, m_folder.m_strPath);
    QCOMPARE(dlg.label->text(), QStringLiteral("Window list:"));
    dlg.m_sSelected = select;
    dlg.m_bExclude = exclude ? 1 : 0;
    dlg.m_excluded = QStringList{QStringLiteral("Main.pvg"), QStringLiteral("Tank.pvg")};
    dlg.UpdateData();
    QCOMPARE(dlg.windowTitle(), QStringLiteral("Windows"));
    QCOMPARE(Texts(dlg.listWin), listed);
    QCOMPARE(Selected(dlg.listWin), selected);
    QVERIFY(!dlg.listWin->item(0)->icon().isNull());
}

// Clicks select several entries; OK accepts and Save joins them in the
// order they were selected; Cancel rejects.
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
    QTest::mouseClick(dlg.buttonBox->button(QDialogButtonBox::Ok), Qt::LeftButton);
    QCOMPARE(dlg.result(), int(QDialog::Accepted));
    dlg.Save();
    QCOMPARE(dlg.m_sSelected, QStringLiteral("Tank.pvg|Main.pvg"));

    CHMIWindowsDlg other;
    other.UpdateData();
    other.show();
    QVERIFY(QTest::qWaitForWindowExposed(&other));
    QTest::mouseClick(other.buttonBox->button(QDialogButtonBox::Cancel), Qt::LeftButton);
    QCOMPARE(other.result(), int(QDialog::Rejected));
}

// A double click on an entry saves and accepts.
void tst_CHMIWindowsDlg::doubleClickSavesAndAccepts()
{
    CHMIWindowsDlg dlg;
    dlg.UpdateData();
    dlg.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    dlg.m_sSelected = QStringLiteral("Tank.pvg|Main.pvg|Mixer.pvg");
    const QRect rect = dlg.listWin->visualItemRect(dlg.listWin->item(1));
    QTest::mouseClick(dlg.listWin->viewport(), Qt::LeftButton, {}, rect.center());
    QTest::mouseDClick(dlg.listWin->viewport(), Qt::LeftButton, {}, rect.center());
    QCOMPARE(dlg.result(), int(QDialog::Accepted));
    QVERIFY(dlg.isHidden());
    // Saved at the double click: the list's selection, not the old text.
    QCOMPARE(dlg.m_sSelected, Selected(dlg.listWin).join(QLatin1Char('|')));
    QVERIFY(dlg.m_sSelected != QStringLiteral("Tank.pvg|Main.pvg|Mixer.pvg"));
}

// Without a page folder the list stays empty and OK gives no names.
void tst_CHMIWindowsDlg::missingFolder()
{
    CHMIWindowsDlg dlg;
    dlg.m_sFolder = m_dir.filePath(QStringLiteral("none/"));
    dlg.m_sSelected = QStringLiteral("Main.pvg");
    dlg.UpdateData();
    QCOMPARE(dlg.listWin->count(), 0);
    dlg.Save();
    QCOMPARE(dlg.m_sSelected, QString());
}

void tst_CHMIWindowsDlg::screens_data()
{
    QTest::addColumn<QString>("selected");
    QTest::addColumn<bool>("exclude");
    QTest::addColumn<QStringList>("listed");
    QTest::addColumn<QStringList>("preselected");
    QTest::addColumn<QList<int>>("clicks");
    QTest::addColumn<QString>("result");
    const QStringList abc{QStringLiteral("A.pvg"), QStringLiteral("B.pvg"), QStringLiteral("C.pvg")};
    QTest::newRow("preselected, unchanged") << "A.pvg|C.pvg" << false << abc << QStringList{"A.pvg", "C.pvg"}
                                            << QList<int>() << "A.pvg|C.pvg";
    QTest::newRow("preselection ignores case and blanks")
        << "a.PVG| C.pvg " << false << abc << QStringList{"A.pvg", "C.pvg"} << QList<int>{0, 1} << "C.pvg|B.pvg";
    QTest::newRow("excluded names are not offered")
        << "" << true << QStringList{"B.pvg", "C.pvg"} << QStringList() << QList<int>{0, 1} << "B.pvg|C.pvg";
    QTest::newRow("nothing chosen") << "A.pvg" << false << abc << QStringList{"A.pvg"} << QList<int>{0} << "";
}

// A project's page folder with A, B and C: the chooser lists its page files
// under the screen icon, preselects or leaves out the names given, and
// gives back what the user's clicks chose, in the order chosen.
void tst_CHMIWindowsDlg::screens()
{
    QFETCH(QString, selected);
    QFETCH(bool, exclude);
    QFETCH(QStringList, listed);
    QFETCH(QStringList, preselected);
    QFETCH(QList<int>, clicks);
    QFETCH(QString, result);
    QTemporaryDir project;
    const QString pages = project.filePath(QStringLiteral("pagefiles")) + QLatin1Char('/');
    QVERIFY(QDir().mkpath(pages));
    for (const char *name : {"C.pvg", "A.pvg", "B.pvg", "A.pvg.bak"}) {
        QFile file(pages + QLatin1String(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    CHMIWindowsDlg dlg;
    QCOMPARE(dlg.objectName(), QStringLiteral("CHMIWindowsDlg"));
    QCOMPARE(dlg.size(), QSize(404, 448));
    QCOMPARE(dlg.m_nameFilters, QStringList{QStringLiteral("*.pvg")});
    dlg.m_sFolder = pages;
    dlg.m_sSelected = selected;
    dlg.m_bExclude = exclude ? 1 : 0;
    dlg.m_excluded = QStringList{QStringLiteral("a.pvg")};
    dlg.m_sTitle = QStringLiteral("Start Screens");
    dlg.UpdateData();
    QCOMPARE(dlg.windowTitle(), QStringLiteral("Start Screens"));
    QCOMPARE(Texts(dlg.listWin), listed);
    QCOMPARE(Selected(dlg.listWin), preselected);
    const QImage mark = QIcon(QStringLiteral(":/images/pj_var.png")).pixmap(16, 16).toImage();
    QVERIFY(!mark.isNull());
    for (int i = 0; i < dlg.listWin->count(); ++i)
        QCOMPARE(dlg.listWin->item(i)->icon().pixmap(16, 16).toImage(), mark);
    dlg.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    // The icon is what the list shows beside each name: on the first entry
    // not selected (a selected one is drawn tinted), the mark's opaque
    // pixels appear as they are.
    const QImage shot = dlg.listWin->viewport()->grab().toImage();
    int plain = 0;
    while (dlg.listWin->item(plain)->isSelected())
        ++plain;
    const QRect entry = dlg.listWin->visualItemRect(dlg.listWin->item(plain));
    bool markShown = false;
    for (int dx = 0; dx + 16 <= 32 && !markShown; ++dx) {
        for (int dy = 0; dy + 16 <= entry.height() && !markShown; ++dy) {
            bool same = true;
            for (int x = 0; x < 16 && same; ++x) {
                for (int y = 0; y < 16 && same; ++y) {
                    const QColor m = mark.pixelColor(x, y);
                    if (m.alpha() == 255)
                        same = shot.pixelColor(entry.left() + dx + x, entry.top() + dy + y) == m;
                }
            }
            markShown = same;
        }
    }
    QVERIFY(markShown);
    for (int row : clicks) {
        const QRect rect = dlg.listWin->visualItemRect(dlg.listWin->item(row));
        QTest::mouseClick(dlg.listWin->viewport(), Qt::LeftButton, {}, rect.center());
    }
    QTest::mouseClick(dlg.buttonBox->button(QDialogButtonBox::Ok), Qt::LeftButton);
    QCOMPARE(dlg.result(), int(QDialog::Accepted));
    dlg.Save();
    QCOMPARE(dlg.m_sSelected, result);
}

// A preselected name whose file is gone is not given back on OK.
void tst_CHMIWindowsDlg::preselectedMissingFile()
{
    CHMIWindowsDlg dlg;
    dlg.m_sSelected = QStringLiteral("Gone.pvg|Tank.pvg");
    dlg.UpdateData();
    dlg.Save();
    QCOMPARE(dlg.m_sSelected, QStringLiteral("Tank.pvg"));
}

QTEST_MAIN(tst_CHMIWindowsDlg)
#include "tst_chmiwindowsdlg.moc"
