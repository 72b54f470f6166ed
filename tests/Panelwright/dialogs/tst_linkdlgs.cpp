#include "tests/Panelwright/app/projectfixture.h"

#include "Panelwright/dialogs/chmiimagechoosedlg.h"
#include "Panelwright/dialogs/chmiimageselectdlg.h"
#include "Panelwright/dialogs/chmimovepathsetdlg.h"
#include "Panelwright/dialogs/chmiscalerefdlg.h"
#include "kernel/geometry/gvpagefolder.h"
#include "kernel/geometry/gvpcolor.h"
#include "kernel/items/gvpropids.h"
#include "shapes/hmi/gvimagebuttonshape.h"
#include "shapes/hmi/gvpmovepathshape.h"
#include "shapes/hmi/gvpscalerefshape.h"

#include <QtCore/QFile>
#include <QtTest/QtTest>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDoubleSpinBox>
#include <QtWidgets/QLineEdit>

// The link dialogs of move paths and scale references and the two-picture
// dialog of image buttons, opened by a double click on the shape in a
// project's page window and answered as a user answers them: judged by what
// the shapes hold and where they stand afterwards.
class tst_LinkDlgs : public QObject, public PageWindowFixture
{
    Q_OBJECT

    QString m_media;

    CGVDrawShape *plain(const QRect &r, QRgb fill)
    {
        CGVDrawShape *shape = newShape(40, logical(QRect(r.x(), r.y(), r.width() + 1, r.height() + 1)), fill);
        shape->SetLineColor(GVPColor(fill));
        shape->SetBoundRectDirty();
        page()->InsertObject(shape, 0xFFFF);
        return shape;
    }

    static void typeLine(QDialog &d, const char *name, const QString &text)
    {
        auto *edit = d.findChild<QLineEdit *>(QLatin1String(name));
        edit->setFocus();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        QTest::keyClicks(edit, text);
    }

    // Steps the combo with the arrow keys to the entry; false when it has none.
    static bool choose(QDialog &d, const char *name, const QString &text)
    {
        auto *box = d.findChild<QComboBox *>(QLatin1String(name));
        box->setFocus();
        QTest::keyClick(box, Qt::Key_Home);
        for (int i = 0; i <= box->count() && box->currentText() != text; ++i)
            QTest::keyClick(box, Qt::Key_Down);
        return box->currentText() == text;
    }

    static bool showDialog(QDialog &d)
    {
        d.show();
        return QTest::qWaitForWindowExposed(&d);
    }

    // A double click on the scene point, away from any click before it.
    void doubleClick(const QPoint &p)
    {
        QTest::qWait(QApplication::doubleClickInterval() + 50);
        QTest::mouseDClick(port(), Qt::LeftButton, Qt::NoModifier, at(p.x(), p.y()));
        QCoreApplication::processEvents();
    }

    static QString link(CGVDrawShape *shape)
    {
        QString name;
        shape->GetPropStringValue(name, P_ID_LINK_MOVE_PATH_SHAPE);
        return name;
    }

public:
    tst_LinkDlgs()
        : PageWindowFixture(true)
    {
    }

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void links_data();
    void links();
    void imageButtonPictures();
    void typedPictureNames_data();
    void typedPictureNames();
    void movePathRanges();
};

void tst_LinkDlgs::initTestCase()
{
    QVERIFY(m_fx.dir.isValid());
    m_fx.setUp();
    showWindow(1600, 1000);
    QVERIFY(QTest::qWaitForWindowActive(&w()));
    // The project's folders come from the main window, as the program has it.
    GVPageFolderProvider::Register(m_w.get());
    m_fx.newProject(w(), QStringLiteral("Links"));
    QVERIFY2(w().IsProjectOpen(), qPrintable(m_fx.messages.join(';')));
    m_media = GVPageFolderProvider::Get()->GetMediaPath();
    QVERIFY(QDir(m_media).exists());
}

void tst_LinkDlgs::cleanupTestCase()
{
    GVPageFolderProvider::Register(nullptr);
    closeAll();
    m_w.reset();
}

void tst_LinkDlgs::init()
{
    m_fx.reset();
    QVERIFY(freshPage());
}

void tst_LinkDlgs::links_data()
{
    QTest::addColumn<bool>("scale");
    QTest::addColumn<QString>("stored");  // the link before
    QTest::addColumn<QString>("offered"); // the combo's entry on opening
    QTest::addColumn<QString>("pick");    // the entry chosen; "*" keeps it
    QTest::addColumn<QString>("linked");  // the link afterwards
    QTest::addColumn<QString>("target");  // the shape linked and moved, if any

    for (const bool scale : {false, true}) {
        const QString kind = scale ? QStringLiteral("scale reference: ") : QStringLiteral("move path: ");
        // The name lives while its row is made.
        auto row = [&kind](const char *name) { return (kind + QLatin1String(name)).toLocal8Bit(); };
        QTest::newRow(row("linked")) << scale << "" << "" << "Lamp1" << "Lamp1" << "Lamp1";
        QTest::newRow(row("the empty entry unlinks, nothing moves"))
            << scale << "Lamp1" << "Lamp1" << "" << "" << "";
        QTest::newRow(row("a stale name stays, nothing moves")) << scale << "Gone" << "Gone" << "*" << "Gone" << "";
        QTest::newRow(row("a case-different name: the first in page order"))
            << scale << "" << "" << "TANK" << "TANK" << "Tank";
        QTest::newRow(row("stored in another case: the page's spelling"))
            << scale << " lamp1" << "Lamp1" << "*" << "Lamp1" << "Lamp1";
    }
}

// Move paths link by key id, scale references by caption. The linked shape
// names the link's owner in its property 1933 (the path's key id, the scale
// reference's caption) and is centred on the path's first point or on the
// reference's centre; no other shape is touched.
void tst_LinkDlgs::links()
{
    QFETCH(bool, scale);
    QFETCH(QString, stored);
    QFETCH(QString, offered);
    QFETCH(QString, pick);
    QFETCH(QString, linked);
    QFETCH(QString, target);

    // A move path lists key ids, a scale reference captions: each kind's
    // names are set in the one it lists, the other one told apart.
    int serial = 0;
    QMap<QString, CGVDrawShape *> shapes;
    auto named = [&](const QString &name, const QRect &r) {
        CGVDrawShape *shape = plain(r, 0x3060C0);
        shape->SetKeyId1(scale ? QStringLiteral("k%1").arg(++serial) : name);
        shape->SetObjectCaption(scale ? name : QString());
        shapes.insert(name, shape);
        return shape;
    };
    // The first shape without a name: the empty entry must not link it.
    named(QString(), QRect(60, 420, 40, 40));
    named(QStringLiteral("Tank"), QRect(60, 300, 40, 40));
    named(QStringLiteral("Lamp1"), QRect(600, 60, 40, 40));
    named(QStringLiteral("TANK"), QRect(700, 300, 40, 40));
    CGVDrawShape *ref = nullptr;
    GVPPoint centre;
    QPoint hit;
    QString owner;
    if (scale) {
        auto *s = new CGVPScaleRefShape();
        s->NbcSetLogicRect(GVPRect(200, 160, 360, 280));
        s->SetModel(model());
        s->SetKeyId1(QStringLiteral("k9"));
        s->SetObjectCaption(QStringLiteral("Scaler"));
        s->SetLinkPathShape(stored);
        page()->InsertObject(s, 0xFFFF);
        ref = s;
        centre = GVPPoint(280, 220);
        hit = QPoint(280, 220);
        owner = QStringLiteral("Scaler");
    } else {
        GVPPoint points[3] = {GVPPoint(300, 120), GVPPoint(500, 200), GVPPoint(600, 400)};
        auto *path = new CGVPMovePathShape(CGVPMovePathShape::kPathKind, points, 3, 0);
        path->SetModel(model());
        path->SetKeyId1(QStringLiteral("Track"));
        path->SetLinkPathShape(stored);
        page()->InsertObject(path, 0xFFFF);
        ref = path;
        centre = GVPPoint(300, 120);
        hit = QPoint(400, 160);
        owner = QStringLiteral("Track");
    }
    QCOMPARE(shapes.value(QString())->GetKeyId1().isEmpty(), !scale);
    QMap<QString, GVPRect> before;
    for (auto it = shapes.cbegin(); it != shapes.cend(); ++it)
        before.insert(it.key(), it.value()->GetSnapRect());
    view()->Redraw();

    QString shownFirst;
    QStringList entries;
    m_fx.other = [&](QDialog &d) -> int {
        const bool right = scale ? qobject_cast<CHMIScaleRefDlg *>(&d) != nullptr
                                 : qobject_cast<CHMIMovePathSetDlg *>(&d) != nullptr;
        if (!right || !showDialog(d))
            return int(QDialog::Rejected);
        auto *combo = d.findChild<QComboBox *>(QStringLiteral("comboShapes"));
        shownFirst = combo->currentText();
        for (int i = 0; i < combo->count(); ++i)
            entries << combo->itemText(i);
        if (pick != QLatin1String("*") && !choose(d, "comboShapes", pick))
            return int(QDialog::Rejected);
        return press(d, QDialogButtonBox::Ok);
    };
    doubleClick(hit);
    QTRY_COMPARE(m_fx.shown.size(), 1);
    QCOMPARE(m_fx.shown.first(), QLatin1String(scale ? "CHMIScaleRefDlg" : "CHMIMovePathSetDlg"));
    QCOMPARE(shownFirst, offered);
    // The empty entry, then the page's names in page order (the owner's own
    // too), and a stale name last.
    QStringList expected{QString(), QString(), QStringLiteral("Tank"), QStringLiteral("Lamp1"), QStringLiteral("TANK"),
                         owner};
    if (stored == QLatin1String("Gone"))
        expected << stored;
    QCOMPARE(entries, expected);

    const QString now = scale ? static_cast<CGVPScaleRefShape *>(ref)->GetLinkPathShape()
                              : static_cast<CGVPMovePathShape *>(ref)->GetLinkPathShape();
    QCOMPARE(now, linked);
    for (auto it = shapes.cbegin(); it != shapes.cend(); ++it) {
        const GVPRect r = it.value()->GetSnapRect();
        if (it.key() == target && !target.isEmpty()) {
            QCOMPARE(link(it.value()), owner);
            QVERIFY2(r.Center() == centre, qPrintable(QStringLiteral("%1: %2,%3").arg(it.key())
                                                          .arg(r.Center().x).arg(r.Center().y)));
            QCOMPARE(r.right - r.left, before.value(it.key()).right - before.value(it.key()).left);
        } else {
            QVERIFY2(link(it.value()).isEmpty(), qPrintable(it.key()));
            QVERIFY2(r == before.value(it.key()), qPrintable(it.key()));
        }
    }
    // The page shows the linked shape where it went (the owner's own
    // drawing crosses it in places).
    if (!target.isEmpty()) {
        const QImage image = grab();
        int fill = 0;
        for (int dy = -10; dy <= 10; dy += 2)
            for (int dx = -10; dx <= 10; dx += 2)
                fill += similar(shown(image, centre.x + dx, centre.y + dy), 0x3060C0, 30) ? 1 : 0;
        QVERIFY2(fill > 80, qPrintable(QString::number(fill)));
    }
}

// Both pictures of an image button: the first chosen in the picture dialog
// (title, folder and filters as given), the second's choice cancelled, then
// a typed name leaving the resource folder refused and a good one taken.
// The button shows its new normal picture.
void tst_LinkDlgs::imageButtonPictures()
{
    QImage up(40, 30, QImage::Format_RGB32);
    up.fill(QColor(0xE0, 0x20, 0x20));
    QVERIFY(up.save(m_media + QStringLiteral("up.png")));
    QImage down(40, 30, QImage::Format_RGB32);
    down.fill(QColor(0x20, 0x20, 0xE0));
    QVERIFY(down.save(m_media + QStringLiteral("down.png")));
    // Outside the project, where its folder watcher does not look.
    QVERIFY(down.save(m_media + QStringLiteral("../../outside.png")));

    auto *button = new CGVImageButtonShape();
    button->NbcSetLogicRect(GVPRect(200, 160, 360, 280));
    button->SetModel(model());
    button->SetKeyId1(QStringLiteral("Button1"));
    button->m_pictures.m_strSecond = QStringLiteral("old.png");
    page()->InsertObject(button, 0xFFFF);
    view()->Redraw();

    QString title, folder;
    QStringList filters, offered;
    bool refusedStaysOpen = false;
    QString clickAfterCancel;
    m_fx.other = [&](QDialog &d) -> int {
        if (auto *select = qobject_cast<CHMIImageSelectDlg *>(&d)) {
            title = d.windowTitle();
            folder = select->m_strFolder;
            filters = select->m_listFilters;
            // The second choice is cancelled.
            if (!offered.isEmpty())
                return int(QDialog::Rejected);
            auto *list = d.findChild<QListWidget *>(QStringLiteral("listWin"));
            for (int i = 0; i < list->count(); ++i)
                offered << list->item(i)->text();
            const QList<QListWidgetItem *> found = list->findItems(QStringLiteral("up.png"), Qt::MatchExactly);
            if (found.isEmpty() || !showDialog(d))
                return int(QDialog::Rejected);
            pickRow(list, list->row(found.first()));
            return press(d, QDialogButtonBox::Ok);
        }
        if (!qobject_cast<CHMIImageChooseDlg *>(&d) || !showDialog(d))
            return int(QDialog::Rejected);
        QTest::mouseClick(d.findChild<QPushButton *>(QStringLiteral("btnSel1")), Qt::LeftButton);
        QTest::mouseClick(d.findChild<QPushButton *>(QStringLiteral("btnSel2")), Qt::LeftButton);
        clickAfterCancel = d.findChild<QLineEdit *>(QStringLiteral("editClick"))->text();
        typeLine(d, "editClick", QStringLiteral("../../outside.png"));
        press(d, QDialogButtonBox::Ok);
        refusedStaysOpen = d.isVisible() && d.result() != QDialog::Accepted;
        typeLine(d, "editClick", QStringLiteral("down.png"));
        return press(d, QDialogButtonBox::Ok);
    };
    doubleClick(QPoint(280, 220));
    QTRY_VERIFY(!m_fx.shown.isEmpty());
    QCOMPARE(m_fx.shown, (QStringList{"CHMIImageChooseDlg", "CHMIImageSelectDlg", "CHMIImageSelectDlg"}));
    QCOMPARE(title, QStringLiteral("Image File"));
    QCOMPARE(QFileInfo(folder).canonicalFilePath(), QFileInfo(m_media).canonicalFilePath());
    QCOMPARE(filters, (QStringList{"*.png", "*.jpg", "*.bmp", "*.gif", "*.jpeg"}));
    QCOMPARE(offered, (QStringList{"down.png", "up.png"}));
    QCOMPARE(clickAfterCancel, QStringLiteral("old.png"));
    QVERIFY(refusedStaysOpen);
    // (The folder watcher may tell of the files this test wrote.)
    QVERIFY2(m_fx.messages.filter(QStringLiteral("resource folder")).size() == 1, qPrintable(m_fx.messages.join(';')));
    QVERIFY2(m_fx.messages.filter(QStringLiteral("resource folder")).first().contains(QStringLiteral("../../outside.png")),
             qPrintable(m_fx.messages.join(';')));
    // Bare names, as the shapes look them up in the resource folder.
    QCOMPARE(button->m_pictures.m_strFirst, QStringLiteral("up.png"));
    QCOMPARE(button->m_pictures.m_strSecond, QStringLiteral("down.png"));
    // The normal picture, 40 x 30, drawn at its size from the shape's corner.
    const GVPRect r = button->GetSnapRect();
    const QRgb shownColour = shown(grab(), r.left + 20, r.top + 15);
    QVERIFY2(similar(shownColour, 0xE02020, 30), qPrintable(QString::number(shownColour, 16)));
}

void tst_LinkDlgs::typedPictureNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("taken");
    QTest::newRow("a picture of the folder") << "pump.png" << true;
    QTest::newRow("in a sub-folder") << "sub/pump.png" << true;
    QTest::newRow("out and back in") << "sub/../pump.png" << true;
    QTest::newRow("the name the shape held, untouched") << "held.png" << true;
    QTest::newRow("up out of the folder") << "../../x.png" << false;
    QTest::newRow("absolute") << "/etc/passwd" << false;
    QTest::newRow("a link leading out") << "link.png" << false;
    QTest::newRow("missing") << "nothere.png" << false;
}

// A name typed by hand is taken only when it names a picture inside the
// resource folder; a refused one leaves the dialog open with a message.
void tst_LinkDlgs::typedPictureNames()
{
    QFETCH(QString, name);
    QFETCH(bool, taken);
    QImage picture(8, 8, QImage::Format_RGB32);
    picture.fill(Qt::green);
    QDir(m_media).mkpath(QStringLiteral("sub"));
    QVERIFY(picture.save(m_media + QStringLiteral("pump.png")));
    QVERIFY(picture.save(m_media + QStringLiteral("sub/pump.png")));
    QVERIFY(picture.save(m_media + QStringLiteral("../../x.png")));
    QFile::remove(m_media + QStringLiteral("link.png"));
    QVERIFY(QFile::link(m_media + QStringLiteral("../../x.png"), m_media + QStringLiteral("link.png")));

    CHMIImageChooseDlg dialog(&w());
    dialog.m_strNormal = QStringLiteral("held.png");
    dialog.m_strClick = QStringLiteral("pump.png");
    dialog.UpdateData();
    QVERIFY(showDialog(dialog));
    typeLine(dialog, "editNormal", name);
    const int result = press(dialog, QDialogButtonBox::Ok);
    QCOMPARE(result == QDialog::Accepted, taken);
    QCOMPARE(dialog.isVisible(), !taken);
    QCOMPARE(m_fx.messages.filter(QStringLiteral("resource folder")).size(), taken ? 0 : 1);
    if (!taken) {
        QCOMPARE(dialog.focusWidget(), dialog.findChild<QLineEdit *>(QStringLiteral("editNormal")));
        dialog.reject();
        return;
    }
    dialog.Save();
    QCOMPARE(dialog.m_strNormal, name);
    QCOMPARE(dialog.m_strClick, QStringLiteral("pump.png"));
}

// The move path's range boxes take what a shape may hold: fractions to
// three places, negative and large values, typed by hand.
void tst_LinkDlgs::movePathRanges()
{
    CHMIMovePathSetDlg dialog(&w());
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Move Path"));
    QCOMPARE(dialog.objectName(), QStringLiteral("CHMIMovePathSetDlg"));
    dialog.m_dMin = 2.7;
    dialog.m_dMax = 150;
    dialog.UpdateData();
    QVERIFY(showDialog(dialog));
    auto *low = dialog.findChild<QDoubleSpinBox *>(QStringLiteral("spinMin"));
    auto *high = dialog.findChild<QDoubleSpinBox *>(QStringLiteral("spinMax"));
    QCOMPARE(low->value(), 2.7);
    QCOMPARE(high->value(), 150.0);
    for (auto [box, text] : {std::pair<QDoubleSpinBox *, QString>{low, QStringLiteral("-5.125")},
                             std::pair<QDoubleSpinBox *, QString>{high, QStringLiteral("999999999.5")}}) {
        box->setFocus();
        box->selectAll();
        QTest::keyClicks(box, text);
    }
    QCOMPARE(press(dialog, QDialogButtonBox::Ok), int(QDialog::Accepted));
    dialog.Save();
    QCOMPARE(dialog.m_dMin, -5.125);
    QCOMPARE(dialog.m_dMax, 999999999.5);
    QCOMPARE(dialog.m_strLinkShape, QString());
}

QTEST_MAIN(tst_LinkDlgs)
#include "tst_linkdlgs.moc"
