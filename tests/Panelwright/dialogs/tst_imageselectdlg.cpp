#include "../app/projectfixture.h"

#include "Panelwright/dialogs/chmiimageselectdlg.h"
#include "Panelwright/panels/diatreewidget.h"
#include "kernel/geometry/gvpagefolder.h"

#include <QtCore/QProcess>
#include <QtGui/QPainter>
#include <QtTest/QtTest>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTreeWidget>

#include <algorithm>
#include <memory>

// The picture dialog over the designer's main window and a project it made:
// pictures made by Pillow in the project's resource folder, the dialog
// driven with the mouse, its preview judged by the pixels of a grab, Import
// through the main window's resource import with its file chooser answered.
class tst_ImageSelectDlg : public QObject
{
    Q_OBJECT

    ProjectFixture m_fx;
    std::unique_ptr<MainWindow> m_w;
    QString m_res;
    QString m_outside;

    // Pictures made by Pillow: (name, width, height, "#rrggbb", dpi or 0).
    bool makePictures(const QString &folder, const QList<QStringList> &pictures)
    {
        static const char kScript[] =
            "import sys, os\n"
            "from PIL import Image\n"
            "folder = sys.argv[1]\n"
            "for spec in sys.argv[2:]:\n"
            "    name, w, h, colour, dpi = spec.split(',')\n"
            "    path = os.path.join(folder, name)\n"
            "    os.makedirs(os.path.dirname(path), exist_ok=True)\n"
            "    image = Image.new('RGB', (int(w), int(h)), colour)\n"
            "    fmt = 'GIF' if name.lower().endswith('.gif') else 'PNG'\n"
            "    if int(dpi):\n"
            "        image.save(path, fmt, dpi=(int(dpi), int(dpi) // 2))\n"
            "    else:\n"
            "        image.save(path, fmt)\n";
        QStringList args{QStringLiteral("-c"), QString::fromLatin1(kScript), folder};
        for (const QStringList &p : pictures)
            args << p.join(QLatin1Char(','));
        QProcess python;
        python.setProcessChannelMode(QProcess::MergedChannels);
        python.start(QStringLiteral("/usr/bin/python3"), args);
        if (!python.waitForFinished(60000) || python.exitCode() != 0) {
            qWarning("%s", python.readAll().constData());
            return false;
        }
        return true;
    }

    static QListWidget *list(QDialog &d) { return d.findChild<QListWidget *>(QStringLiteral("listWin")); }
    static QStringList texts(QListWidget *l)
    {
        QStringList out;
        for (int i = 0; i < l->count(); ++i)
            out << l->item(i)->text();
        return out;
    }
    static void clickRow(QListWidget *l, int row, bool twice = false)
    {
        const QPoint at = l->visualItemRect(l->item(row)).center();
        QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, at);
        if (twice)
            QTest::mouseDClick(l->viewport(), Qt::LeftButton, {}, at);
    }
    static void pressOk(QDialog &d)
    {
        QTest::mouseClick(d.findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok), Qt::LeftButton);
    }
    // The 200 x 200 preview as the label shows it, cut out of a grab.
    static QImage preview(QDialog &d)
    {
        auto *label = d.findChild<QLabel *>(QStringLiteral("previewLabel"));
        const QImage grab = label->grab().toImage();
        const QRect inside = label->contentsRect();
        const QPoint origin(inside.x() + (inside.width() - 200) / 2, inside.y() + (inside.height() - 200) / 2);
        return grab.copy(QRect(origin, QSize(200, 200)));
    }
    // The dialog as the callers set it up, shown.
    std::unique_ptr<CHMIImageSelectDlg> dialog(const QString &value,
                                               const QStringList &filters = {"*.png", "*.jpg", "*.bmp", "*.gif",
                                                                             "*.jpeg"})
    {
        auto d = std::make_unique<CHMIImageSelectDlg>(m_w.get());
        d->m_strTitle = QStringLiteral("Image File");
        d->m_strFolder = m_res;
        d->m_listFilters = filters;
        d->m_strValue = value;
        d->UpdateData();
        d->show();
        if (!QTest::qWaitForWindowExposed(d.get()))
            return nullptr;
        return d;
    }

    bool morePictures();

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();

    void listsAndPreselects();
    void previewFits_data();
    void previewFits();
    void names_data();
    void names();
    void refusedEntry();
    void importThenCancel_data();
    void importThenCancel();
    void importWithoutProject();
    void importFailureReported();
};

void tst_ImageSelectDlg::initTestCase()
{
    QVERIFY(m_fx.dir.isValid());
    m_fx.setUp();
    m_w = std::make_unique<MainWindow>();
    GVPageFolderProvider::Register(m_w.get());
    m_fx.newProject(*m_w, QStringLiteral("Pics"));
    QVERIFY(m_w->IsProjectOpen());
    m_res = m_w->GetMediaPath();
    QVERIFY(QFileInfo(m_res).isDir());
    m_outside = m_fx.dir.filePath(QStringLiteral("outside"));
    QVERIFY(makePictures(m_res, {{"A.png", "20", "20", "#ff0000", "0"},
                                 {"b.PNG", "20", "20", "#00a000", "0"},
                                 {"c.gif", "20", "20", "#0000ff", "0"}}));
}

// The pictures of the later cases, beside the first three.
bool tst_ImageSelectDlg::morePictures()
{
    if (QFileInfo::exists(m_res + QStringLiteral("wide.png")))
        return true;
    if (!makePictures(m_res, {{"wide.png", "100", "40", "#00a000", "96"},
                              {"tall.png", "300", "600", "#2040c0", "300"},
                              {"huge.png", "9000", "4", "#00a000", "0"},
                              {"pump.png", "30", "30", "#00a000", "0"},
                              {"sub/pump.png", "30", "30", "#00a000", "0"}})
        || !makePictures(m_outside, {{"x.png", "30", "30", "#00a000", "0"},
                                     {"pump.png", "30", "30", "#c0c000", "0"},
                                     {"A.png", "30", "30", "#c0c000", "0"}}))
        return false;
    // One level above the resource folder, and a link from inside to outside.
    if (!QFile::copy(m_outside + QStringLiteral("/x.png"), m_w->ProjectFolder() + QStringLiteral("x.png"))
        || !QFile::link(m_outside + QStringLiteral("/x.png"), m_res + QStringLiteral("out.png")))
        return false;
    // The file put into the watched project folder is an outside change: its
    // warning comes half a second after the notice, and would land in
    // whichever later case is running then. It is waited for here and
    // forgotten.
    const auto warned = [this] {
        return std::any_of(m_fx.messages.cbegin(), m_fx.messages.cend(),
                           [](const QString &m) { return m.contains(QLatin1String("modified externally")); });
    };
    if (!QTest::qWaitFor(warned, 30000)) {
        qWarning("No warning about the project folder's outside change within 30 s; messages: %s",
                 qPrintable(m_fx.messages.join(QLatin1String(" | "))));
        return false;
    }
    m_fx.messages.clear();
    return true;
}

void tst_ImageSelectDlg::cleanupTestCase()
{
    GVPageFolderProvider::Register(nullptr);
    m_w.reset();
    SetHMIDialogHook({});
    GVSetMessageBoxHook({});
}

void tst_ImageSelectDlg::init()
{
    m_fx.reset();
}

// Folder entries matching the filters, sorted by name without regard to
// case; the value's name selected even in another letter case, and the
// preview showing that listed file.
void tst_ImageSelectDlg::listsAndPreselects()
{
    auto d = dialog(QStringLiteral("b.png"), {QStringLiteral("*.png"), QStringLiteral("*.gif")});
    QVERIFY(d);
    QCOMPARE(d->windowTitle(), QStringLiteral("Image File"));
    QCOMPARE(texts(list(*d)), (QStringList{"A.png", "b.PNG", "c.gif"}));
    QVERIFY(!list(*d)->item(0)->icon().isNull());
    QCOMPARE(list(*d)->selectedItems().size(), 1);
    QCOMPARE(list(*d)->selectedItems().first()->text(), QStringLiteral("b.PNG"));
    QCOMPARE(preview(*d).pixel(100, 78) & 0xFFFFFF, 0x00A000u);
    // A click on another entry shows that one; OK gives its bare name.
    clickRow(list(*d), 2);
    QCOMPARE(preview(*d).pixel(100, 78) & 0xFFFFFF, 0x0000FFu);
    pressOk(*d);
    QCOMPARE(d->result(), int(QDialog::Accepted));
    d->Save();
    QCOMPARE(d->m_strValue, QStringLiteral("c.gif"));
    QVERIFY2(m_fx.messages.isEmpty(), qPrintable(m_fx.messages.join(QLatin1String(" | "))));
}

void tst_ImageSelectDlg::previewFits_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("drawn");
    QTest::addColumn<QRgb>("colour");
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("100 x 40 enlarged") << "wide.png" << QRect(2, 39, 195, 78) << QRgb(0x00A000)
                                       << QStringList{"Size: 100 x 40", "Resolution: 96 x 48 DPI", "Colorspace: "};
    QTest::newRow("300 x 600 reduced") << "tall.png" << QRect(61, 0, 78, 156) << QRgb(0x2040C0)
                                       << QStringList{"Size: 300 x 600", "Resolution: 300 x 150 DPI",
                                                      "Colorspace: "};
}

// The picture fitted into 195 x 156 over grey and centred; white below it
// with the size, the picture's own resolution and the colour space.
void tst_ImageSelectDlg::previewFits()
{
    QVERIFY(morePictures());
    QFETCH(QString, name);
    QFETCH(QRect, drawn);
    QFETCH(QRgb, colour);
    QFETCH(QStringList, lines);
    auto d = dialog(name, {name});
    QVERIFY(d);
    const QImage shown = preview(*d);
    const auto rgb = [&](int x, int y) { return shown.pixel(x, y) & 0xFFFFFF; };
    // Every pixel of the drawn rectangle has the picture's colour, the
    // pixels around it the grey of the frame.
    int wrong = 0;
    for (int y = drawn.top(); y <= drawn.bottom(); ++y)
        for (int x = drawn.left(); x <= drawn.right(); ++x)
            wrong += rgb(x, y) != colour;
    QCOMPARE(wrong, 0);
    if (drawn.left() > 0) {
        QCOMPARE(rgb(drawn.left() - 1, drawn.center().y()), 0xCDCDCDu);
        QCOMPARE(rgb(drawn.right() + 1, drawn.center().y()), 0xCDCDCDu);
    }
    if (drawn.top() > 0) {
        QCOMPARE(rgb(drawn.center().x(), drawn.top() - 1), 0xCDCDCDu);
        QCOMPARE(rgb(drawn.center().x(), drawn.bottom() + 1), 0xCDCDCDu);
    }
    QCOMPARE(rgb(0, 0), 0xCDCDCDu);
    QCOMPARE(rgb(199, 155), 0xCDCDCDu);
    // The text band, line by line, as the default font writes those lines.
    QImage expected(200, 44, QImage::Format_ARGB32_Premultiplied);
    expected.fill(Qt::white);
    {
        QPainter p(&expected);
        for (int i = 0; i < lines.size(); ++i)
            p.drawText(2, 171 + 12 * i - 156, lines.at(i));
    }
    QCOMPARE(shown.copy(0, 156, 200, 44).convertToFormat(QImage::Format_RGB32),
             expected.convertToFormat(QImage::Format_RGB32));
}

void tst_ImageSelectDlg::names_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("drawn");
    QTest::newRow("in the folder") << "pump.png" << true;
    QTest::newRow("in a sub-folder") << "sub/pump.png" << true;
    QTest::newRow("one level up") << "../x.png" << false;
    QTest::newRow("absolute") << "/etc/passwd" << false;
    QTest::newRow("absolute, a picture") << "OUTSIDE/x.png" << false;
    QTest::newRow("a link leading out") << "out.png" << false;
    QTest::newRow("missing") << "none.png" << false;
    QTest::newRow("over 8192 on a side") << "huge.png" << false;
}

// Only a name whose file, links resolved, lies inside the resource folder
// is read for the preview; nothing else is drawn.
void tst_ImageSelectDlg::names()
{
    QVERIFY(morePictures());
    QFETCH(QString, name);
    QFETCH(bool, drawn);
    name.replace(QStringLiteral("OUTSIDE"), m_outside);
    // Listed under no filter: the preview of the value.
    auto d = dialog(name, {QStringLiteral("*.none")});
    QVERIFY(d);
    QCOMPARE(list(*d)->count(), 0);
    d->UpdatePreview();
    const QImage shown = preview(*d);
    const QRgb corner = shown.pixel(0, 0) & 0xFFFFFF;
    const QRgb middle = shown.pixel(100, 78) & 0xFFFFFF;
    if (drawn) {
        QCOMPARE(corner, 0xCDCDCDu);
        QCOMPARE(middle, 0x00A000u);
    } else {
        // The label's own background: neither the frame's grey nor a picture.
        QVERIFY(corner != 0xCDCDCDu);
        QVERIFY(middle != 0x00A000u && middle != 0xC0C000u);
    }
}

// A listed entry that leads out of the folder: OK and a double click are
// refused with a message and the dialog stays open; another entry is taken.
void tst_ImageSelectDlg::refusedEntry()
{
    QVERIFY(morePictures());
    auto d = dialog(QString(), {QStringLiteral("out.png"), QStringLiteral("pump.png")});
    QVERIFY(d);
    QCOMPARE(texts(list(*d)), (QStringList{"out.png", "pump.png"}));
    clickRow(list(*d), 0);
    QVERIFY((preview(*d).pixel(0, 0) & 0xFFFFFF) != 0xCDCDCDu);
    pressOk(*d);
    QCOMPARE(m_fx.messages.size(), 1);
    QVERIFY(m_fx.messages.first().contains(QStringLiteral("out.png")));
    QVERIFY(d->isVisible());
    clickRow(list(*d), 0, true);
    QCOMPARE(m_fx.messages.size(), 2);
    QVERIFY(d->isVisible());
    QCOMPARE(d->m_strValue, QString());
    clickRow(list(*d), 1, true);
    QVERIFY(!d->isVisible());
    QCOMPARE(d->result(), int(QDialog::Accepted));
    QCOMPARE(d->m_strValue, QStringLiteral("pump.png"));
    QCOMPARE(m_fx.messages.size(), 2);
}

void tst_ImageSelectDlg::importThenCancel_data()
{
    QTest::addColumn<bool>("chosen");
    QTest::newRow("two files chosen") << true;
    QTest::newRow("chooser cancelled") << false;
}

// Import copies the chosen files into the resource folder (a name already
// there keeps its file), the list and the project tree show them, the
// value's name stays selected; Cancel then leaves the caller's value.
void tst_ImageSelectDlg::importThenCancel()
{
    QVERIFY(morePictures());
    QFETCH(bool, chosen);
    QFile::remove(m_res + QStringLiteral("new.png"));
    QFile::remove(m_outside + QStringLiteral("/new.png"));
    QVERIFY(QFile::copy(m_outside + QStringLiteral("/pump.png"), m_outside + QStringLiteral("/new.png")));
    QFile keptFile(m_res + QStringLiteral("A.png"));
    QVERIFY(keptFile.open(QIODevice::ReadOnly));
    const QByteArray kept = keptFile.readAll();
    keptFile.close();

    auto d = dialog(QStringLiteral("A.png"));
    QVERIFY(d);
    const QStringList before = texts(list(*d));
    const auto treeLists = [this](const QString &name) {
        return m_w->ProjectTree()->findItems(name, Qt::MatchExactly | Qt::MatchRecursive).size();
    };
    const int treeBefore = treeLists(QStringLiteral("new.png"));
    QFileDialog::FileMode mode = QFileDialog::AnyFile;
    QString filter;
    SetHMIDialogHook([&](QDialog &shown) {
        m_fx.shown << QLatin1String(shown.metaObject()->className());
        auto *files = qobject_cast<QFileDialog *>(&shown);
        if (!files || !chosen)
            return int(QDialog::Rejected);
        mode = files->fileMode();
        filter = files->nameFilters().join(QLatin1Char(';'));
        files->setDirectory(m_outside);
        files->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"))->setText(QStringLiteral("\"new.png\" \"A.png\""));
        return int(QDialog::Accepted);
    });
    QTest::mouseClick(d->findChild<QPushButton *>(QStringLiteral("btnImport")), Qt::LeftButton);
    QCOMPARE(m_fx.shown, QStringList{"QFileDialog"});
    QVERIFY2(m_fx.messages.isEmpty(), qPrintable(m_fx.messages.join(QLatin1String(" | "))));
    QStringList after = before;
    if (chosen) {
        QCOMPARE(mode, QFileDialog::ExistingFiles);
        QVERIFY(filter.startsWith(QStringLiteral("Images (*.png *.avi *.jpg")));
        after << QStringLiteral("new.png");
        std::sort(after.begin(), after.end(),
                  [](const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    }
    QCOMPARE(texts(list(*d)), after);
    QCOMPARE(QFileInfo::exists(m_res + QStringLiteral("new.png")), chosen);
    QVERIFY(keptFile.open(QIODevice::ReadOnly));
    QCOMPARE(keptFile.readAll(), kept);
    keptFile.close();
    QCOMPARE(list(*d)->selectedItems().size(), 1);
    QCOMPARE(list(*d)->selectedItems().first()->text(), QStringLiteral("A.png"));
    // The project tree's resource branch lists the new file; a cancelled
    // chooser leaves it as it was.
    QCOMPARE(treeLists(QStringLiteral("new.png")), chosen ? 1 : treeBefore);
    QCOMPARE(treeLists(QStringLiteral("A.png")), 1);

    QTest::mouseClick(d->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Cancel), Qt::LeftButton);
    QCOMPARE(d->result(), int(QDialog::Rejected));
    QCOMPARE(d->m_strValue, QStringLiteral("A.png"));
    QFile::remove(m_outside + QStringLiteral("/new.png"));
    QFile::remove(m_res + QStringLiteral("new.png"));
}

// Without an open project Import copies nothing anywhere and says so.
void tst_ImageSelectDlg::importWithoutProject()
{
    const QStringList before = QDir(m_res).entryList(QDir::Files);
    {
        MainWindow bare;
        QVERIFY(!bare.IsProjectOpen());
        CHMIImageSelectDlg d(&bare);
        d.m_strFolder = m_res;
        d.m_listFilters = QStringList{QStringLiteral("*.png")};
        d.UpdateData();
        QTest::mouseClick(d.findChild<QPushButton *>(QStringLiteral("btnImport")), Qt::LeftButton);
    }
    QCOMPARE(m_fx.shown, QStringList());
    QCOMPARE(m_fx.messages.size(), 1);
    QCOMPARE(QDir(m_res).entryList(QDir::Files), before);
    QVERIFY(!QFileInfo::exists(QStringLiteral("resfiles")));
}

// A resource folder that cannot take the files: each file not copied is
// named in one message, nothing is claimed.
void tst_ImageSelectDlg::importFailureReported()
{
    CHMIImageSelectDlg::SetImportHook([this] { m_w->ImportResourceFiles(); });
    const QString folder = QDir::cleanPath(m_res);
    const QString aside = folder + QStringLiteral("-aside");
    QVERIFY(QDir().rename(folder, aside));
    QFile blocker(folder);
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    SetHMIDialogHook([this](QDialog &shown) {
        m_fx.shown << QLatin1String(shown.metaObject()->className());
        auto *files = qobject_cast<QFileDialog *>(&shown);
        if (!files)
            return int(QDialog::Rejected);
        files->setDirectory(m_outside);
        files->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"))->setText(QStringLiteral("\"x.png\""));
        return int(QDialog::Accepted);
    });
    m_w->ImportResourceFiles();
    const QStringList messages = m_fx.messages;
    QVERIFY(QFile::remove(folder));
    QVERIFY(QDir().rename(aside, folder));
    QCOMPARE(m_fx.shown, QStringList{"QFileDialog"});
    QCOMPARE(messages.size(), 1);
    QVERIFY2(messages.first().contains(QStringLiteral("x.png")), qPrintable(messages.first()));
}

QTEST_MAIN(tst_ImageSelectDlg)
#include "tst_imageselectdlg.moc"
