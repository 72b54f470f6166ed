/*
 * Opens the whole designer on a project fixture for most cases, works its toolbox with real mouse
 * and key events, and checks the symbols, menus and pixels that result; a few cases build a bare
 * page, symbol or drawer instead. The fixture is shared by all cases: it lists the dialogs that
 * were shown and passes each dialog a case expects to the case's own callback, whose return value
 * is the dialog's result. That callback has to be set before the command that opens the dialog.
 * The per-case reset drops it again, along with the lists and the saved toolbox files. The helper
 * window struct finds the current page and turns a row and a menu text into clicks.
 */
#include "tests/Panelwright/app/pagewindow.h"

#include "Panelwright/dialogs/chmiportsetdialog.h"
#include "Panelwright/dialogs/chmipropeditdlg.h"
#include "Panelwright/kernel/gvshapeclipboard.h"
#include "Panelwright/dialogs/chmitoolboxsetdlg.h"
#include "Panelwright/dialogs/qhmistatedesigndlg.h"
#include "Panelwright/panels/cgvtoolboxitem.h"
#include "Panelwright/panels/cgvtoolboxwnd.h"
#include "Panelwright/panels/drawer.h"
#include "Panelwright/panels/toolboxhost.h"
#include "kernel/geometry/gvpcolor.h"
#include "kernel/items/gvppropertycache.h"
#include "kernel/shapes/gvgroupshape.h"
#include "kernel/shapes/gvportshape.h"

#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QMimeData>
#include <QtCore/QTemporaryFile>
#include <QtGui/QClipboard>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QTabWidget>

// Lets a GVPRect travel in a QVariant, which the test data column "snap" needs. It has to stand
// outside any namespace and before the first use of the type as a column.
Q_DECLARE_METATYPE(GVPRect)

// The symbol toolbox as a user drives it in the designer: the page's
// context menu and its commands, the dialogs answered through the dialog
// runner, shapes copied in a page window pasted as a symbol, the drag
// payload read by an independent decoder, the generated ports, the
// toolbox's own menu and pages, and the page judged by its pixels.
class tst_ToolBoxWnd : public QObject
{
    Q_OBJECT

    ProjectFixture m_fx;

private slots:
    void initTestCase();
    void init();
    void designerShowsTheToolbox();
    void contextMenuFollowsThePress_data();
    void contextMenuFollowsThePress();
    void newElementAppendsASymbol();
    void shapesCopiedOnAPagePasteAsOneSymbol();
    void pasteReadsOnlyThePrivateForm_data();
    void pasteReadsOnlyThePrivateForm();
    void propertiesDialog_data();
    void propertiesDialog();
    void deleteAsks_data();
    void deleteAsks();
    void typeCodeKeptWhole();
    void loadImageAndPropertiesEditor();
    void foreignDragsAreRefused();
    void resizeSortsByTextDescending();
    void dragPayloadDecodes_data();
    void dragPayloadDecodes();
    void dragDataCarriesThePayload();
    void statesThroughTheMenu();
    void statesNeedTwoShapes();
    void portsFor_data();
    void portsFor();
    void portsThroughTheDialog();
    void drawerMenuAndPages();
    void drawerIcons();
    void pageOfSymbolsByPixels();
};

namespace {

// The designer with its toolbox tab shown.
struct ToolBoxWindow
{
    // Opens the window first, since everything below asks it for the toolbox. The page pointer is
    // borrowed from the drawer and holds as long as the window lives and the page is not deleted.
    explicit ToolBoxWindow(ProjectFixture &fx)
        : pw(fx)
    {
        // The toolbox sits somewhere inside a tab widget, so the walk goes up the parents to the
        // nearest one. Without its tab in front the page would be hidden and could not take the
        // mouse.
        QWidget *up = pw.w.ToolBox();
        while (up && !qobject_cast<QTabWidget *>(up))
            up = up->parentWidget();
        if (auto *tabs = qobject_cast<QTabWidget *>(up))
            tabs->setCurrentIndex(tabs->indexOf(pw.w.ToolBox()));
        page = pw.w.ToolBox()->CurrentPage();
        // A known size leaves empty space at the right and bottom edges, where the cases press to
        // miss every symbol. The events run afterwards so that the item positions are laid out
        // before anyone asks for them.
        page->resize(280, 500);
        QCoreApplication::processEvents();
    }
    // Null for a row past the end as well as for an item of another class, so callers that doubt
    // the row check the result.
    CGVToolBoxItem *symbol(int row) const { return dynamic_cast<CGVToolBoxItem *>(page->item(row)); }
    QPoint centreOf(int row) const { return page->visualItemRect(page->item(row)).center(); }
    // A right press and release at the point; the menu it opened.
    QMenu *rightClick(const QPoint &at) const
    {
        // The events go to the viewport, not the page: an item view takes its mouse input there,
        // and visualItemRect gives viewport coordinates. Both calls return while the menu is still
        // open, so this menu does not run modally, unlike the drawer's own.
        QTest::mousePress(page->viewport(), Qt::RightButton, {}, at);
        QTest::mouseRelease(page->viewport(), Qt::RightButton, {}, at);
        QMenu *menu = nullptr;
        // Looks at once, then every 20 ms, up to 100 times: about two seconds before it gives up
        // and returns null.
        for (int i = 0; i < 100 && !menu; ++i) {
            menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
            if (!menu)
                QTest::qWait(20);
        }
        return menu;
    }
    // Chooses the entry of that text with the mouse.
    static bool choose(QMenu *menu, const QString &text)
    {
        // Needs the full text and an enabled entry; a disabled one counts as not found. On false
        // the menu is still open and closing it falls to the caller.
        for (QAction *action : menu->actions()) {
            if (action->text() == text && action->isEnabled()) {
                QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
                // Callers look at the outcome straight after this returns, so whatever the click
                // left in the event queue has to run first, including a dialog the command opens.
                QCoreApplication::processEvents();
                return true;
            }
        }
        return false;
    }
    // Right-clicks the row's symbol, or the empty corner when row is negative, and picks the
    // entry. True means that the entry was clicked; it says nothing of what the command did, which
    // each case checks for itself.
    bool command(int row, const QString &text) const
    {
        QMenu *menu = rightClick(row < 0 ? QPoint(page->viewport()->width() - 5, page->viewport()->height() - 5)
                                         : centreOf(row));
        if (!menu)
            return false;
        const bool chosen = choose(menu, text);
        // A menu left open would stay the active popup and be taken for the new one at the next
        // right click.
        if (!chosen)
            menu->close();
        return chosen;
    }

    PageWindow pw;
    CGVToolBoxWnd *page = nullptr;
};

// A shape with nothing but a rectangle set, for the drag payload cases. The caller owns it until
// it hands it to a group with AddShape.
CGVDrawShape *BaseShape(const GVPRect &r)
{
    auto *shape = new CGVDrawShape;
    shape->NbcSetLogicRect(r);
    return shape;
}

// Made with neither page nor model, for use inside a symbol's group. The low byte of rgb is blue:
// 0x0000FF is the value whose fill the paste case finds as QColor(0, 0, 255), and 0xFF0000 is red.
CGVDrawShape *FilledRect(const GVPRect &r, quint32 rgb)
{
    CGVDrawShape *shape = PVDraw()->MakeNewObject(100, 40, nullptr, nullptr);
    shape->NbcSetLogicRect(r);
    shape->SetBrushType(1);
    shape->SetBkColor(GVPColor(rgb));
    return shape;
}

// Has a separate Python script read the payload, so that a mistake shared by the program's own
// writer and reader cannot hide. An empty object means failure; *error then holds the reason, or
// stays empty if the script ended well but printed no JSON object. error must not be null.
QJsonObject Decode(const QByteArray &bytes, QString *error)
{
    QTemporaryFile file;
    if (!file.open()) {
        *error = QStringLiteral("no temporary file");
        return QJsonObject();
    }
    file.write(bytes);
    // The script opens the file by name from another process, so the buffered bytes must be on
    // disk before it starts. The file is removed when this function returns, after the script has
    // finished.
    file.flush();
    QProcess p;
    p.start(QStringLiteral("/usr/bin/python3"),
            { QStringLiteral(GV_SOURCE_DIR "/tests/kernel/model/fixtures/toolbox_drag_decode.py"), file.fileName() });
    // False as well when the interpreter does not start or runs past 60 seconds; the error text
    // may then be empty.
    if (!p.waitForFinished(60000) || p.exitCode() != 0) {
        *error = QString::fromUtf8(p.readAllStandardError());
        return QJsonObject();
    }
    return QJsonDocument::fromJson(p.readAllStandardOutput()).object();
}

// 50 by 50 is the page's icon size, so the picture fills an icon without scaling and any inner
// pixel shows the colour.
QPixmap Solid(const QColor &colour)
{
    QPixmap picture(50, 50);
    picture.fill(colour);
    return picture;
}

} // namespace

// Runs once, ahead of all cases. If the temporary folder could not be made the check fails here
// and QtTest skips the cases, which would otherwise have nowhere to write.
void tst_ToolBoxWnd::initTestCase()
{
    QVERIFY(m_fx.dir.isValid());
    m_fx.setUp();
}

// QtTest runs this before each case and before each row of a data-driven one.
void tst_ToolBoxWnd::init()
{
    // The fixture outlives the cases. A leftover callback would refer to local variables of a case
    // that has returned, and leftover entries in shown would upset the exact comparisons.
    // chosenFile is not reset here, so the case that sets it empties it itself.
    m_fx.shown.clear();
    m_fx.messages.clear();
    m_fx.other = nullptr;
    // Each case starts with the toolbox of a first start: the index and
    // pages a designer wrote at exit stay with the case that wrote them.
    QDir(CGVToolBoxWnd::UserFolder()).removeRecursively();
}

// The designer starts with a toolbox holding a page of symbols, shown in
// its side panel.
void tst_ToolBoxWnd::designerShowsTheToolbox()
{
    ToolBoxWindow tw(m_fx);
    Drawer *drawer = tw.pw.w.ToolBox();
    QVERIFY(drawer);
    // Becoming visible can take a few rounds of the event loop, so this check is repeated until it
    // holds or times out. The ones below are made once.
    QTRY_VERIFY(drawer->isVisible());
    QVERIFY(drawer->count() >= 1);
    QVERIFY(tw.page);
    QVERIFY(tw.page->isVisible());
    QVERIFY(tw.page->count() >= 1);
    QCOMPARE(tw.page->viewMode(), QListView::IconMode);
    QCOMPARE(tw.page->iconSize(), QSize(50, 50));
    QVERIFY(qobject_cast<CVideoScreenShotDelegate *>(tw.page->itemDelegate()));
    QCOMPARE(drawer->sizeHint(), QSize(280, 900));
    // The window itself serves as the host that the page turns to for its dialogs. The cast
    // matters: the ToolBoxHost part of the window may lie at another address than the window.
    QCOMPARE(ToolBoxHost::Get(), static_cast<ToolBoxHost *>(&tw.pw.w));
}

void tst_ToolBoxWnd::contextMenuFollowsThePress_data()
{
    QTest::addColumn<bool>("onSymbol");
    QTest::newRow("on a symbol") << true;
    QTest::newRow("on empty space") << false;
}

// The menu's entries in order; the six symbol commands are enabled only
// over a symbol, which becomes current; empty space clears the current one.
void tst_ToolBoxWnd::contextMenuFollowsThePress()
{
    QFETCH(bool, onSymbol);
    ToolBoxWindow tw(m_fx);
    // Makes a symbol current beforehand, so the empty-space row shows that the press clears it and
    // not just that none was ever set.
    tw.page->setCurrentRow(0);
    QMenu *menu = tw.rightClick(onSymbol ? tw.centreOf(0) : QPoint(tw.page->viewport()->width() - 5, 300));
    QVERIFY(menu);
    QStringList texts;
    for (QAction *action : menu->actions())
        texts << (action->isSeparator() ? QStringLiteral("-") : action->text());
    // The blank symbol holds no shapes, so no state menu.
    QCOMPARE(texts, (QStringList{ "New Element", "-", "Copy", "Paste", "Delete", "Delete all", "-", "-",
                                  "State Designer...", "Properties...", "Port...", "Load image...", "-",
                                  "Properties Editor..." }));
    // The list compares whole texts, so "Delete" does not cover "Delete all". "New Element",
    // "Copy", "Paste" and "Delete all" are therefore expected to be enabled on both rows.
    for (QAction *action : menu->actions()) {
        const bool symbolCommand = QStringList{ "State Designer...", "Properties...", "Port...", "Load image...",
                                                "Properties Editor...", "Delete" }
                                       .contains(action->text());
        if (!action->isSeparator())
            QCOMPARE(action->isEnabled(), symbolCommand ? onSymbol : true);
    }
    QCOMPARE(tw.page->CurrentSymbol(), onSymbol ? tw.symbol(0) : nullptr);
    menu->close();
}

void tst_ToolBoxWnd::newElementAppendsASymbol()
{
    ToolBoxWindow tw(m_fx);
    const int before = tw.page->count();
    // The press on empty space clears the current symbol, so the one found current below was made
    // so by the command.
    QVERIFY(tw.command(-1, QStringLiteral("New Element")));
    QCOMPARE(tw.page->count(), before + 1);
    CGVToolBoxItem *symbol = tw.symbol(before);
    QVERIFY(symbol);
    QCOMPARE(tw.page->CurrentSymbol(), symbol);
    QVERIFY(symbol->isSelected());
    QCOMPARE(symbol->text(), QStringLiteral("New Symbol"));
    QCOMPARE(symbol->sizeHint(), QSize(100, 90));
    // Type 1000 and a group without shapes are what a blank symbol starts with; the properties
    // case relies on the same type.
    QCOMPARE(symbol->m_nType, 1000);
    QCOMPARE(symbol->GetGroupShape()->GetCompCount(), 0UL);
}

// Two filled rectangles marked and copied with Ctrl+C in the page window
// become one symbol through the toolbox's "Paste": its group holds both,
// moved by (10, 10), and its icon shows them.
void tst_ToolBoxWnd::shapesCopiedOnAPagePasteAsOneSymbol()
{
    // The rectangles are left, top, right, bottom, with a gap of 50 between the two squares. The
    // paste has to shift both by the same amount: lefts 100 and 250 become 110 and 260, and the
    // gap stays.
    ToolBoxWindow tw(m_fx);
    CGVDrawShape *a = tw.pw.add(40, GVPRect(100, 100, 200, 200));
    a->SetBrushType(1);
    a->SetBkColor(GVPColor(0x0000FF));
    CGVDrawShape *b = tw.pw.add(40, GVPRect(250, 100, 350, 200));
    b->SetBrushType(1);
    b->SetBkColor(GVPColor(0x0000FF));
    tw.pw.mark(a);
    tw.pw.mark(b);
    tw.pw.view->setFocus();
    QTest::keyClick(tw.pw.view, Qt::Key_C, Qt::ControlModifier);
    // Checked before the paste, so that a copy that put nothing on the clipboard fails here and
    // not as a puzzling empty symbol below.
    QVERIFY(QGuiApplication::clipboard()->mimeData()->hasFormat(QLatin1String(GVShapeClipboard::MimeType())));

    const int before = tw.page->count();
    QVERIFY(tw.command(-1, QStringLiteral("Paste")));
    QCOMPARE(tw.page->count(), before + 1);
    CGVToolBoxItem *symbol = tw.symbol(before);
    QVERIFY(symbol);
    QCOMPARE(tw.page->CurrentSymbol(), symbol);
    CGVGroupShape *group = symbol->GetGroupShape();
    QCOMPARE(group->GetCompCount(), 2UL);
    QCOMPARE(group->GetObj(0)->GetSnapRect(), GVPRect(110, 110, 210, 210));
    QCOMPARE(group->GetObj(1)->GetSnapRect(), GVPRect(260, 110, 360, 210));
    // gfxCache is shared by the whole process. The paste has to leave it empty, or its entries
    // would carry over into the next read or write that uses it.
    QCOMPARE(gfxCache.GetCount(), 0);
    // The page still holds its two shapes.
    QCOMPARE(int(tw.pw.page->count()), 2);
    // The icon shows the blue fill of the shapes.
    const QImage icon = symbol->Icon().pixmap(50, 50).toImage();
    // Counts exact blue only, so blended edge pixels drop out. Two squares across a group 250
    // wide, scaled to fit 50 pixels, would each be about 20 by 20, some 800 together; asking for
    // 100 leaves ample room for margins.
    int blue = 0;
    for (int y = 0; y < icon.height(); ++y)
        for (int x = 0; x < icon.width(); ++x)
            blue += icon.pixelColor(x, y) == QColor(0, 0, 255);
    QVERIFY2(blue > 100, qPrintable(QString::number(blue)));
}

void tst_ToolBoxWnd::pasteReadsOnlyThePrivateForm_data()
{
    QTest::addColumn<QString>("format");
    QTest::newRow("text/csv of another program") << QStringLiteral("text/csv");
    QTest::newRow("plain text") << QStringLiteral("text/plain");
}

// Shape bytes under any type but the designer's own make no shapes: the
// paste adds an empty symbol.
void tst_ToolBoxWnd::pasteReadsOnlyThePrivateForm()
{
    QFETCH(QString, format);
    QByteArray bytes;
    {
        // Model, page and shape end with this block, so the bytes must stand on their own
        // afterwards.
        CGVDataModel model;
        CGVPage *page = model.AllocPage(0);
        model.InsertPage(page);
        CGVDrawShape *a = PVDraw()->MakeNewObject(100, 40, page, &model);
        a->NbcSetLogicRect(GVPRect(0, 0, 40, 30));
        page->InsertObject(a);
        // These are genuine shape bytes, so the type they are offered under is the one thing left
        // that can make the paste ignore them.
        bytes = GVShapeClipboard::Write({ a }, &model);
    }
    QVERIFY(!bytes.isEmpty());
    auto *data = new QMimeData;
    data->setData(format, bytes);
    // The clipboard takes ownership of the data object, which is why it is not deleted here.
    QGuiApplication::clipboard()->setMimeData(data);
    ToolBoxWindow tw(m_fx);
    const int before = tw.page->count();
    // "Paste" stays enabled whatever the clipboard holds, and it appends a symbol even when it
    // finds no shapes; the emptiness shows in the group's count.
    QVERIFY(tw.command(-1, QStringLiteral("Paste")));
    QCOMPARE(tw.page->count(), before + 1);
    QCOMPARE(tw.symbol(before)->GetGroupShape()->GetCompCount(), 0UL);
}

void tst_ToolBoxWnd::propertiesDialog_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<bool>("accept");
    QTest::addColumn<QString>("shown");
    // The shown text has room for 10 characters. A longer caption keeps its first 8 and gets two
    // dots: "Eleven char" has 11 and becomes "Eleven c..", again 10 long. The cancelled row
    // expects the blank symbol's text, untouched.
    QTest::newRow("10 characters whole") << QStringLiteral("Ten chars!") << true << QStringLiteral("Ten chars!");
    QTest::newRow("11 characters shortened") << QStringLiteral("Eleven char") << true << QStringLiteral("Eleven c..");
    QTest::newRow("long caption") << QStringLiteral("Temperature sensor") << true << QStringLiteral("Temperat..");
    QTest::newRow("empty") << QString() << true << QString();
    QTest::newRow("cancelled") << QStringLiteral("Other") << false << QStringLiteral("New Symbol");
}

// "Properties..." shows the symbol's caption, description, type and split
// flag; OK stores what was typed and shows the caption shortened.
void tst_ToolBoxWnd::propertiesDialog()
{
    QFETCH(QString, title);
    QFETCH(bool, accept);
    QFETCH(QString, shown);
    ToolBoxWindow tw(m_fx);
    // A fresh blank symbol gives known starting values, whatever the first-start page holds.
    tw.page->AddBlankSymbol();
    const int row = tw.page->count() - 1;
    CGVToolBoxItem *symbol = tw.symbol(row);
    symbol->m_strDescription = QStringLiteral("old");
    // The starting values are ones the checks below reject, so a dialog that never opened cannot
    // pass for one that showed the right fields.
    QString seenTitle, seenDesc;
    int seenType = -1;
    bool seenSplit = true;
    QString dialogTitle;
    // Runs while the dialog is open, in the user's place, and returns the dialog's result. It
    // captures locals by reference, so it must not be called after this case ends. Every return is
    // wrapped in int because a lambda's returns must agree on one type, and QDialog::Rejected
    // alone is an enum value.
    m_fx.other = [&](QDialog &dialog) {
        auto *dlg = qobject_cast<CHMIToolBoxSetDlg *>(&dialog);
        if (!dlg)
            return int(QDialog::Rejected);
        auto *editTitle = dlg->findChild<QLineEdit *>(QStringLiteral("editTitle"));
        auto *editDesc = dlg->findChild<QLineEdit *>(QStringLiteral("editDesc"));
        auto *spinType = dlg->findChild<QSpinBox *>(QStringLiteral("spinType"));
        auto *checkSplit = dlg->findChild<QCheckBox *>(QStringLiteral("checkSplit"));
        seenTitle = editTitle->text();
        seenDesc = editDesc->text();
        seenType = spinType->value();
        seenSplit = checkSplit->isChecked();
        dialogTitle = dlg->windowTitle();
        // Emptied first, or the typed text would be added to the old caption. For the empty row
        // nothing is typed and the field stays blank.
        editTitle->clear();
        QTest::keyClicks(editTitle, title);
        editDesc->setText(QStringLiteral("A description"));
        spinType->setValue(1234);
        checkSplit->setChecked(true);
        return int(accept ? QDialog::Accepted : QDialog::Rejected);
    };
    QVERIFY(tw.command(row, QStringLiteral("Properties...")));
    // The exact list also proves that no second dialog came up.
    QCOMPARE(m_fx.shown, QStringList{ QStringLiteral("CHMIToolBoxSetDlg") });
    QCOMPARE(dialogTitle, QStringLiteral("ToolBox Setting"));
    QCOMPARE(seenTitle, QStringLiteral("New Symbol"));
    QCOMPARE(seenDesc, QStringLiteral("old"));
    QCOMPARE(seenType, 1000);
    QCOMPARE(seenSplit, false);
    QCOMPARE(symbol->text(), shown);
    // The symbol keeps the caption in full next to the shortened text it shows: "Temperature
    // sensor" stays in m_strCaption while text() reads "Temperat..". After a cancel, what was
    // typed into the fields must not have reached the symbol.
    if (accept) {
        QCOMPARE(symbol->m_strCaption, title);
        QCOMPARE(symbol->m_strDescription, QStringLiteral("A description"));
        QCOMPARE(symbol->m_nType, 1234);
        QCOMPARE(symbol->m_nSplit, 1);
    } else {
        QCOMPARE(symbol->m_strCaption, QStringLiteral("New Symbol"));
        QCOMPARE(symbol->m_nType, 1000);
        QCOMPARE(symbol->m_nSplit, 0);
    }
}

void tst_ToolBoxWnd::deleteAsks_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<int>("answer");
    QTest::addColumn<int>("left");
    // The last number is how many of three symbols remain.
    QTest::newRow("Delete, yes") << QStringLiteral("Delete") << int(QMessageBox::Yes) << 2;
    QTest::newRow("Delete, no") << QStringLiteral("Delete") << int(QMessageBox::No) << 3;
    QTest::newRow("Delete all, yes") << QStringLiteral("Delete all") << int(QMessageBox::Yes) << 0;
    QTest::newRow("Delete all, no") << QStringLiteral("Delete all") << int(QMessageBox::No) << 3;
}

// Both deletions ask first; on Yes the symbol (or all) goes and no symbol
// is current any more.
void tst_ToolBoxWnd::deleteAsks()
{
    QFETCH(QString, command);
    QFETCH(int, answer);
    QFETCH(int, left);
    ToolBoxWindow tw(m_fx);
    // Empties the first-start page, so that exactly three symbols are there and row 1 is the
    // middle one.
    tw.page->clear();
    for (int i = 0; i < 3; ++i)
        tw.page->AddBlankSymbol();
    // Kept for its address alone. After a Yes the item may be gone, so the pointer is compared
    // with the items that are left and not followed.
    CGVToolBoxItem *middle = tw.symbol(1);
    QString asked, boxTitle;
    bool yesIsDefault = false;
    m_fx.other = [&](QDialog &dialog) {
        auto *box = qobject_cast<QMessageBox *>(&dialog);
        if (!box)
            return int(QDialog::Rejected);
        asked = box->text();
        boxTitle = box->windowTitle();
        yesIsDefault = static_cast<QAbstractButton *>(box->defaultButton()) == box->button(QMessageBox::Yes);
        return answer;
    };
    QVERIFY(tw.command(1, command));
    QCOMPARE(boxTitle, QStringLiteral("Orvane"));
    QVERIFY(yesIsDefault);
    QVERIFY(asked.startsWith(QStringLiteral("Do you really need to delete all primitives")));
    // Both questions open with the same words, so this phrase is what tells them apart: it must be
    // there for "Delete all" and missing for "Delete".
    QCOMPARE(asked.contains(QStringLiteral("from the toolbox")), command == QLatin1String("Delete all"));
    QCOMPARE(tw.page->count(), left);
    if (answer == QMessageBox::Yes) {
        QCOMPARE(tw.page->CurrentSymbol(), nullptr);
        for (int i = 0; i < tw.page->count(); ++i)
            QVERIFY(tw.page->item(i) != middle);
    }
}

// A type code beyond the form's spin range passes an OK unchanged.
void tst_ToolBoxWnd::typeCodeKeptWhole()
{
    ToolBoxWindow tw(m_fx);
    CGVToolBoxItem *symbol = tw.symbol(0);
    // A QSpinBox clamps whatever it is given to its range. If OK stored the box's value without
    // more ado, this code would come back as the box's maximum.
    symbol->m_nType = 250000;
    m_fx.other = [](QDialog &dialog) {
        return int(qobject_cast<CHMIToolBoxSetDlg *>(&dialog) ? QDialog::Accepted : QDialog::Rejected);
    };
    QVERIFY(tw.command(0, QStringLiteral("Properties...")));
    QCOMPARE(symbol->m_nType, 250000);
}

// "Load image..." takes the chosen picture as the icon (a cancelled chooser
// leaves it); "Properties Editor..." edits the symbol's group.
void tst_ToolBoxWnd::loadImageAndPropertiesEditor()
{
    ToolBoxWindow tw(m_fx);
    CGVToolBoxItem *symbol = tw.symbol(0);
    const QString picture = m_fx.dir.filePath(QStringLiteral("green.png"));
    QVERIFY(Solid(QColor(0, 160, 0)).save(picture));
    m_fx.chosenFile.clear();
    QVERIFY(tw.command(0, QStringLiteral("Load image...")));
    // The middle pixel is still the white of the symbol's icon before any picture was loaded, so a
    // chooser that returns no file changed nothing.
    QCOMPARE(symbol->Icon().pixmap(50, 50).toImage().pixelColor(25, 25), QColor(Qt::white));
    m_fx.chosenFile = picture;
    QVERIFY(tw.command(0, QStringLiteral("Load image...")));
    // Emptied at once, since the reset between cases leaves this field alone and a later file
    // chooser would be given the picture.
    m_fx.chosenFile.clear();
    QCOMPARE(symbol->Icon().pixmap(50, 50).toImage().pixelColor(25, 25), QColor(0, 160, 0));

    CGVDrawShape *edited = nullptr;
    m_fx.shown.clear();
    m_fx.other = [&](QDialog &dialog) {
        // Notes which shape the editor was given and then rejects, so the symbol itself is not
        // edited.
        if (auto *dlg = qobject_cast<CHMIPropEditDlg *>(&dialog))
            edited = dlg->m_pShape;
        return int(QDialog::Rejected);
    };
    QVERIFY(tw.command(0, QStringLiteral("Properties Editor...")));
    QCOMPARE(m_fx.shown, QStringList{ QStringLiteral("CHMIPropEditDlg") });
    QCOMPARE(edited, static_cast<CGVDrawShape *>(symbol->GetGroupShape()));
}

// A drag from elsewhere is not taken, and a drop changes nothing.
void tst_ToolBoxWnd::foreignDragsAreRefused()
{
    // A page on its own is enough here: no menu is opened and no host is asked for a dialog.
    CGVToolBoxWnd page;
    page.AddBlankSymbol();
    page.AddBlankSymbol();
    page.resize(300, 300);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    QMimeData data;
    // Uses the toolbox's own drag type, so the page cannot refuse merely because the type is
    // unknown to it. No drag is running in this process, so the events have no source widget, as
    // with one from another program.
    data.setData(QStringLiteral("CGVToolBoxWnd/text-icon"), QByteArray(4, '\0'));
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, {});
    QApplication::sendEvent(page.viewport(), &enter);
    QVERIFY(!enter.isAccepted());
    // Sent even though the entry was refused, to see that the page's own drop handling leaves the
    // symbols alone too.
    QDropEvent drop(QPointF(10, 10), Qt::MoveAction, &data, Qt::LeftButton, {});
    QApplication::sendEvent(page.viewport(), &drop);
    QCOMPARE(page.count(), 2);
}

// Every resize orders the symbols by their shown text, descending.
void tst_ToolBoxWnd::resizeSortsByTextDescending()
{
    ToolBoxWindow tw(m_fx);
    tw.page->clear();
    // The captions are added in an order that is neither rising nor falling, so the expected order
    // cannot come about by chance.
    for (const char *caption : { "Beta", "Alpha", "Temperature sensor", "Gamma" }) {
        // MakeBlankSymbol does not put the symbol on the page, which lets the caption be set
        // first; addItem then hands it to the list, which owns it from there on.
        CGVToolBoxItem *symbol = tw.page->MakeBlankSymbol();
        symbol->SetCaption(QLatin1String(caption));
        tw.page->addItem(symbol);
    }
    // The user makes the designer's window lower; the page follows.
    const QSize was = tw.page->size();
    tw.pw.w.resize(tw.pw.w.width(), tw.pw.w.height() - 100);
    // The new height reaches the page through the window's layouts, perhaps some events later. The
    // order is read once the page's size has really changed.
    QTRY_VERIFY(tw.page->size() != was);
    QStringList order;
    for (int i = 0; i < tw.page->count(); ++i)
        order << tw.page->item(i)->text();
    QCOMPARE(order, (QStringList{ "Temperat..", "Gamma", "Beta", "Alpha" }));
}

void tst_ToolBoxWnd::dragPayloadDecodes_data()
{
    QTest::addColumn<int>("members");
    QTest::newRow("empty group") << 0;
    QTest::newRow("one shape") << 1;
    QTest::newRow("three shapes") << 3;
}

// The payload read by the struct decoder: the table, the symbol's fields,
// the count and the member's or the group's record, nothing left over; an
// empty group's payload ends with the count 0.
void tst_ToolBoxWnd::dragPayloadDecodes()
{
    QFETCH(int, members);
    // The symbol belongs to no page: DragPayload needs the symbol alone. Caption, description,
    // type and split all differ from a blank symbol's, so a field left out of the payload shows.
    CGVToolBoxItem symbol(CGVToolBoxItem::BlankIcon(), QStringLiteral("x"));
    symbol.SetCaption(QStringLiteral("Pump station A"));
    symbol.m_strDescription = QStringLiteral("Zwei Pumpen");
    symbol.m_nType = 4711;
    symbol.m_nSplit = 1;
    // Each member has its own place, 10 further right than the one before: the third is (20, 5,
    // 28, 25). A swapped or repeated member would show in the comparison below.
    for (int i = 0; i < members; ++i)
        symbol.GetGroupShape()->AddShape(BaseShape(GVPRect(10 * i, 5, 10 * i + 8, 25)));
    const QByteArray bytes = CGVToolBoxWnd::DragPayload(&symbol);
    // Writing the payload must leave nothing behind in the shared cache, just as a paste must not.
    QCOMPARE(gfxCache.GetCount(), 0);
    QVERIFY(!bytes.isEmpty());
    QString error;
    const QJsonObject out = Decode(bytes, &error);
    QVERIFY2(!out.isEmpty(), qPrintable(error));
    QCOMPARE(out.value("type").toInt(), 4711);
    QCOMPARE(out.value("caption").toString(), QStringLiteral("Pump station A"));
    QCOMPARE(out.value("description").toString(), QStringLiteral("Zwei Pumpen"));
    QCOMPARE(out.value("split").toInt(), 1);
    QCOMPARE(out.value("count").toInt(), members);
    if (members == 0) {
        // The count is the last thing in the payload of an empty group, as four zero bytes, with
        // no record after it.
        QVERIFY(bytes.endsWith(QByteArray::fromHex("00000000")));
        QVERIFY(!out.contains("member") && !out.contains("group"));
    } else if (members == 1) {
        // A single member is written by itself, without a group around it. The record is a list:
        // two numbers, then the object that holds "bound".
        const QJsonArray member = out.value("member").toArray();
        QCOMPARE(member.at(0).toInt(), 0);
        QCOMPARE(member.at(1).toInt(), 100);
        QCOMPARE(member.at(2).toObject().value("bound").toArray(), (QJsonArray{ 0, 5, 8, 25 }));
    } else {
        // From two members on the payload holds one group record, and the members sit inside it in
        // the order they were added.
        const QJsonArray list = out.value("group").toObject().value("members").toArray();
        QCOMPARE(list.size(), members);
        for (int i = 0; i < members; ++i)
            QCOMPARE(list.at(i).toArray().at(2).toObject().value("bound").toArray(),
                     (QJsonArray{ 10 * i, 5, 10 * i + 8, 25 }));
    }
}

void tst_ToolBoxWnd::dragDataCarriesThePayload()
{
    CGVToolBoxWnd page;
    page.AddBlankSymbol();
    auto *symbol = dynamic_cast<CGVToolBoxItem *>(page.item(0));
    symbol->GetGroupShape()->AddShape(BaseShape(GVPRect(0, 0, 10, 10)));
    // MakeDragData leaves ownership with the caller. No drag is started here to take the object
    // over, so the case has to free it.
    std::unique_ptr<QMimeData> data(page.MakeDragData(symbol));
    // The private type is the sole one on offer, so a drop target that looks for text or a picture
    // finds nothing to take.
    QCOMPARE(data->formats(), QStringList{ QStringLiteral("CGVToolBoxWnd/text-icon") });
    // The payload is built a second time for this comparison, so the same symbol also has to give
    // the same bytes on each call.
    QCOMPARE(data->data(QStringLiteral("CGVToolBoxWnd/text-icon")), CGVToolBoxWnd::DragPayload(symbol));
}

// "State Designer..." on a symbol of two shapes: the dialog gets the group's
// states and title, OK stores them and selects the first; the state menu
// then lists them, the current one checked, and choosing one switches it.
void tst_ToolBoxWnd::statesThroughTheMenu()
{
    ToolBoxWindow tw(m_fx);
    tw.page->AddBlankSymbol();
    const int row = tw.page->count() - 1;
    CGVToolBoxItem *symbol = tw.symbol(row);
    CGVGroupShape *group = symbol->GetGroupShape();
    // Two shapes are the least with which "State Designer..." opens; the next case shows that one
    // is not enough.
    group->AddShape(FilledRect(GVPRect(0, 0, 40, 40), 0x0000FF));
    group->AddShape(FilledRect(GVPRect(50, 0, 90, 40), 0xFF0000));
    // States are separated by "@", and in each the name comes before "$" with its command after
    // it. This string therefore yields the names "On" and "Off" that the menu lists below.
    const QString states = QStringLiteral("On$SetVisible(1)@Off$SetVisible(0)");
    group->SetStateString(states);
    QString title, given;
    CGVDrawShape *shapeGiven = nullptr;
    m_fx.other = [&](QDialog &dialog) {
        auto *dlg = qobject_cast<QHMIStateDesignDlg *>(&dialog);
        if (!dlg)
            return int(QDialog::Rejected);
        title = dlg->m_sTitle;
        given = dlg->m_sStates;
        shapeGiven = dlg->m_pShape;
        // Calls the dialog's own accept() before giving the result, so that whatever the dialog
        // does on OK has been done when the page reads it.
        dlg->accept();
        return int(QDialog::Accepted);
    };
    QVERIFY(tw.command(row, QStringLiteral("State Designer...")));
    QCOMPARE(shapeGiven, static_cast<CGVDrawShape *>(group));
    QCOMPARE(title, QStringLiteral("State Design"));
    QCOMPARE(given, states);
    QCOMPARE(group->GetStateString(), states);
    QCOMPARE(group->GetStateType(), QStringLiteral("On"));

    QMenu *menu = tw.rightClick(tw.centreOf(row));
    QVERIFY(menu);
    // value() gives null for an empty menu where at() would fail an assertion, so the check below
    // can report it.
    QAction *status = menu->actions().value(0);
    QVERIFY(status && status->menu());
    QCOMPARE(status->text(), QStringLiteral("Status"));
    QVERIFY(menu->actions().value(1)->isSeparator());
    // A star marks a checked entry, so one comparison covers the names, their order and which
    // state is current.
    QStringList names;
    for (QAction *entry : status->menu()->actions())
        names << entry->text() + (entry->isChecked() ? QStringLiteral("*") : QString());
    QCOMPARE(names, (QStringList{ "On*", "Off" }));
    const QImage before = symbol->Icon().pixmap(50, 50).toImage();
    // Triggered directly because the submenu has not been opened and so has no place to click.
    // "Off" carries SetVisible(0), so the icon drawn after it has to differ from the picture taken
    // just before.
    status->menu()->actions().at(1)->trigger();
    menu->close();
    QCOMPARE(group->GetStateType(), QStringLiteral("Off"));
    QVERIFY(symbol->Icon().pixmap(50, 50).toImage() != before);
}

void tst_ToolBoxWnd::statesNeedTwoShapes()
{
    // What the menu offers grows with the group: a symbol without shapes has no "Status" entry,
    // one shape brings the entry, and two are needed for the designer dialog.
    ToolBoxWindow tw(m_fx);
    tw.page->AddBlankSymbol();
    const int row = tw.page->count() - 1;
    tw.symbol(row)->GetGroupShape()->AddShape(FilledRect(GVPRect(0, 0, 40, 40), 0x0000FF));
    // Would accept any dialog at all; that none was shown is what the case is about. command()
    // still returns true, since the entry is enabled and was clicked.
    m_fx.other = [](QDialog &) { return int(QDialog::Accepted); };
    QVERIFY(tw.command(row, QStringLiteral("State Designer...")));
    QVERIFY(m_fx.shown.isEmpty());
    // With one shape the state menu is there, empty without states.
    QMenu *menu = tw.rightClick(tw.centreOf(row));
    QVERIFY(menu);
    QCOMPARE(menu->actions().value(0)->text(), QStringLiteral("Status"));
    QVERIFY(menu->actions().value(0)->menu()->actions().isEmpty());
    menu->close();
}

void tst_ToolBoxWnd::portsFor_data()
{
    QTest::addColumn<GVPRect>("snap");
    QTest::addColumn<QVector<int>>("counts"); // left, top, right, bottom
    QTest::addColumn<bool>("even");
    QTest::addColumn<int>("spacing");
    QTest::addColumn<QVector<int>>("outs"); // left, top, right, bottom checked
    // x, y, type, direction, side per port
    QTest::addColumn<QVector<int>>("expected");
    // 200 wide and 100 high, so the middles of its sides are (100, 250), (300, 250), (200, 200)
    // and (200, 300). In the expected lists an incoming port has type 3 and direction 2, an
    // outgoing one 7 and 1; the sides are 1 left, 2 right, 4 top and 8 bottom.
    const GVPRect r(100, 200, 300, 300);
    QTest::newRow("one per side, middles") << r << QVector<int>{ 1, 1, 1, 1 } << true << 30 << QVector<int>{ 0, 0, 1, 1 }
                                           << QVector<int>{ 100, 250, 3, 2, 1, 300, 250, 7, 1, 2,
                                                            200, 200, 3, 2, 4, 200, 300, 7, 1, 8 };
    // Several ports on a side are set 2 units in from the edge, hence x = 2, while a single port
    // lies on the edge itself. Even spacing divides the side by one less than the count: 100 / 1
    // puts them at 0 and 100.
    QTest::newRow("two on the left, even: the corners 2 inwards")
        << GVPRect(0, 0, 50, 100) << QVector<int>{ 2, 0, 0, 0 } << true << 30 << QVector<int>{ 0, 0, 0, 0 }
        << QVector<int>{ 2, 0, 3, 2, 1, 2, 100, 3, 2, 1 };
    // The step is 200 / 2 = 100, giving x = 100, 200 and 300, with y = 300 - 2 = 298.
    QTest::newRow("three on the bottom, even") << r << QVector<int>{ 0, 0, 0, 3 } << true << 30
                                               << QVector<int>{ 0, 0, 0, 1 }
                                               << QVector<int>{ 100, 298, 7, 1, 8, 200, 298, 7, 1, 8, 300, 298, 7, 1, 8 };
    // 101 / 2 is cut to 50, so the ports stand at 0, 50 and 100, and the last one ends 1 short of
    // the corner.
    QTest::newRow("three on the top, even, truncated step") << GVPRect(0, 0, 101, 50) << QVector<int>{ 0, 3, 0, 0 }
                                                            << true << 30 << QVector<int>{ 0, 0, 0, 0 }
                                                            << QVector<int>{ 0, 2, 3, 2, 4, 50, 2, 3, 2, 4, 100, 2, 3, 2, 4 };
    // Without even spacing the ports start at the side's top and follow at the given distance, 200
    // and then 230, whatever the side's length.
    QTest::newRow("two on the right, fixed spacing") << r << QVector<int>{ 0, 0, 2, 0 } << false << 30
                                                     << QVector<int>{ 0, 0, 0, 0 }
                                                     << QVector<int>{ 298, 200, 3, 2, 2, 298, 230, 3, 2, 2 };
    // The counts are given as left, top, right, bottom, but the ports come out with the right side
    // before the top.
    QTest::newRow("sides in the order left, right, top, bottom")
        << r << QVector<int>{ 1, 1, 1, 1 } << true << 30 << QVector<int>{ 0, 0, 0, 0 }
        << QVector<int>{ 100, 250, 3, 2, 1, 300, 250, 3, 2, 2, 200, 200, 3, 2, 4, 200, 300, 3, 2, 8 };
    // A rectangle whose right and bottom are marked empty has no width or height to halve, so both
    // ports fall on its corner (40, 60) and not on a position worked out from the marker value.
    QTest::newRow("empty rectangle: at its corner") << GVPRect(40, 60, GVP_RECT_EMPTY, GVP_RECT_EMPTY)
                                                    << QVector<int>{ 1, 1, 0, 0 } << true << 30 << QVector<int>{ 0, 0, 0, 0 }
                                                    << QVector<int>{ 40, 60, 3, 2, 1, 40, 60, 3, 2, 4 };
    // Checking a side as outgoing adds no port by itself; the count alone decides.
    QTest::newRow("no ports") << r << QVector<int>{ 0, 0, 0, 0 } << true << 30 << QVector<int>{ 1, 1, 1, 1 }
                              << QVector<int>{};
}

// The generated ports as a table: position, kind, direction and side.
void tst_ToolBoxWnd::portsFor()
{
    QFETCH(GVPRect, snap);
    QFETCH(QVector<int>, counts);
    QFETCH(bool, even);
    QFETCH(int, spacing);
    QFETCH(QVector<int>, outs);
    QFETCH(QVector<int>, expected);
    ToolBoxPortRequest request;
    request.nLeft = counts[0];
    request.nTop = counts[1];
    request.nRight = counts[2];
    request.nBottom = counts[3];
    request.bEvenSpacing = even;
    request.nSpacing = spacing;
    request.bLeftOut = outs[0];
    request.bTopOut = outs[1];
    request.bRightOut = outs[2];
    request.bBottomOut = outs[3];
    // 3 and 7 differ from each other and from every direction and side code, so values in the
    // wrong column cannot match by accident.
    request.nInType = 3;
    request.nOutType = 7;
    QVector<int> got;
    // Flattened to five numbers per port, so a single comparison also catches a port that is
    // missing, extra or out of order.
    for (const CGVToolBoxWnd::PortSpec &spec : CGVToolBoxWnd::PortsFor(snap, request))
        got << spec.pos.x() << spec.pos.y() << spec.type << spec.direction << spec.side;
    QCOMPARE(got, expected);
}

// "Port..." with the dialog's answers: the defaults removed, the ports on
// the symbol's one shape with their kinds, directions and marker styles.
void tst_ToolBoxWnd::portsThroughTheDialog()
{
    ToolBoxWindow tw(m_fx);
    tw.page->AddBlankSymbol();
    const int row = tw.page->count() - 1;
    CGVDrawShape *shape = FilledRect(GVPRect(0, 0, 60, 100), 0x0000FF);
    // A port that is there beforehand, in the middle of the shape, which the dialog's "checkBox"
    // is to remove. If it stayed, the count below would be 4 and not 3.
    shape->AddNewPort(GVPPoint(30, 50), 0);
    tw.symbol(row)->GetGroupShape()->AddShape(shape);
    m_fx.other = [](QDialog &dialog) {
        auto *dlg = qobject_cast<CHMIPortSetDialog *>(&dialog);
        if (!dlg)
            return int(QDialog::Rejected);
        dlg->findChild<QSpinBox *>(QStringLiteral("spinLeft"))->setValue(2);
        dlg->findChild<QSpinBox *>(QStringLiteral("spinRight"))->setValue(1);
        dlg->findChild<QSpinBox *>(QStringLiteral("spinTop"))->setValue(0);
        dlg->findChild<QSpinBox *>(QStringLiteral("spinBottom"))->setValue(0);
        dlg->findChild<QCheckBox *>(QStringLiteral("checkBox"))->setChecked(true);
        dlg->findChild<QCheckBox *>(QStringLiteral("checkAuto"))->setChecked(true);
        dlg->findChild<QCheckBox *>(QStringLiteral("checkLeft"))->setChecked(false);
        dlg->findChild<QCheckBox *>(QStringLiteral("checkRight"))->setChecked(true);
        // The index picked in a combo box comes back as the marker style of the ports: 4 for the
        // incoming ones on the left, 9 for the outgoing one on the right.
        dlg->findChild<QComboBox *>(QStringLiteral("comboIn"))->setCurrentIndex(4);
        dlg->findChild<QComboBox *>(QStringLiteral("comboOut"))->setCurrentIndex(9);
        return int(QDialog::Accepted);
    };
    QVERIFY(tw.command(row, QStringLiteral("Port...")));
    QCOMPARE(m_fx.shown, QStringList{ QStringLiteral("CHMIPortSetDialog") });
    CGVPortShapeList *ports = shape->GetGluePointList();
    QVERIFY(ports);
    QCOMPARE(int(ports->GetCount()), 3);
    struct Want
    {
        GVPPoint pos;
        int style, kind, esc;
    };
    // The shape is 60 by 100. Two ports on the left, evenly spaced, stand 2 units in at y = 0 and
    // 100; the single one on the right stays on the edge at half height, (60, 50). The last two
    // numbers are the direction (2 in, 1 out) and the side (1 left, 2 right).
    const Want want[] = { { GVPPoint(2, 0), 4, 2, 1 }, { GVPPoint(2, 100), 4, 2, 1 }, { GVPPoint(60, 50), 9, 1, 2 } };
    for (int i = 0; i < 3; ++i) {
        CGVPortShape *port = ports->GetObject(quint16(i));
        // Ports keep their place relative to the shape, to a unit.
        const GVPPoint at = port->GetAbsolutePos(shape);
        QVERIFY2(qAbs(at.x - want[i].pos.x) <= 1 && qAbs(at.y - want[i].pos.y) <= 1,
                 qPrintable(QStringLiteral("port %1 at %2, %3").arg(i).arg(at.x).arg(at.y)));
        QCOMPARE(port->GetPortStyle(), want[i].style);
        QCOMPARE(port->GetPortKind(), want[i].kind);
        QCOMPARE(int(port->m_nEscDir), want[i].esc);
    }
    // Cancelled: nothing changes.
    m_fx.other = [](QDialog &) { return int(QDialog::Rejected); };
    // Run again on a shape that now has ports, so a command that removed them before it looked at
    // the answer would show in the count.
    QVERIFY(tw.command(row, QStringLiteral("Port...")));
    QCOMPARE(int(ports->GetCount()), 3);
}

// The toolbox's own menu: its entries in order, "New Page" adds a current
// page with a blank symbol, "Close" takes the current page out while
// another is left.
void tst_ToolBoxWnd::drawerMenuAndPages()
{
    ToolBoxWindow tw(m_fx);
    Drawer *drawer = tw.pw.w.ToolBox();
    // Also the index the new page will get, since pages are appended.
    const int before = drawer->count();
    QStringList texts;
    // The toolbox's menu runs modally; the timer answers it.
    QTimer::singleShot(50, [&] {
        // Runs inside the menu's own event loop. The timer has to be started before the mouse
        // press, because the press does not return until the menu has closed.
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!menu)
            return;
        for (QAction *action : menu->actions())
            texts << (action->isSeparator() ? QStringLiteral("-") : action->text());
        // The menu must close in either case, or the press below would never return.
        if (!ToolBoxWindow::choose(menu, QStringLiteral("New Page")))
            menu->close();
    });
    // The page buttons leave the right button to the toolbox.
    QTest::mousePress(drawer, Qt::RightButton, {}, QPoint(drawer->width() / 2, 5));
    QTRY_COMPARE(drawer->count(), before + 1);
    QCOMPARE(texts, (QStringList{ "New Page", "-", "Page list...", "Open TRS file...", "-", "Save", "Save as...", "-",
                                  "Close" }));
    QCOMPARE(drawer->currentIndex(), before);
    QCOMPARE(drawer->itemText(before), QStringLiteral("New Page"));
    auto *fresh = qobject_cast<CGVToolBoxWnd *>(drawer->currentWidget());
    QVERIFY(fresh);
    QCOMPARE(fresh->count(), 1);
    QCOMPARE(fresh->spacing(), 15);
    QCOMPARE(fresh->dragDropMode(), QAbstractItemView::InternalMove);
    QVERIFY(tw.pw.w.ToolBoxPages().contains(fresh));

    drawer->m_pClose->trigger();
    QCOMPARE(drawer->count(), before);
    // Closing takes the page out of the drawer but does not delete it; it still has a parent to
    // own it.
    QVERIFY(fresh->parent());
    // The last page stays.
    while (drawer->count() > 1)
        drawer->m_pClose->trigger();
    // Once more with a single page left: the action must do nothing now.
    drawer->m_pClose->trigger();
    QCOMPARE(drawer->count(), 1);
}

// The current page shows the first icon, the page left the second.
void tst_ToolBoxWnd::drawerIcons()
{
    const QIcon current(Solid(Qt::red));
    const QIcon other(Solid(Qt::blue));
    Drawer drawer(current, other);
    drawer.addItem(new CGVToolBoxWnd, QStringLiteral("A"));
    drawer.addItem(new CGVToolBoxWnd, QStringLiteral("B"));
    drawer.addItem(new CGVToolBoxWnd, QStringLiteral("C"));
    // Moving from page 1 to page 2 shows both halves of the rule: the page arrived at turns red
    // and the one just left turns blue.
    drawer.setCurrentIndex(1);
    auto colourOf = [&](int i) { return drawer.itemIcon(i).pixmap(16, 16).toImage().pixelColor(8, 8); };
    QCOMPARE(colourOf(1), QColor(Qt::red));
    drawer.setCurrentIndex(2);
    QCOMPARE(colourOf(2), QColor(Qt::red));
    QCOMPARE(colourOf(1), QColor(Qt::blue));
    QSignalSpy clicks(&drawer, &Drawer::sig_click);
    // Calls the slot by its name. Caller and drawer share a thread, so it runs at once and the
    // signal can be counted on the next line. Index 4 lies beyond the three pages, and the signal
    // is sent once all the same.
    QMetaObject::invokeMethod(&drawer, "slt_elemClick", Q_ARG(int, 4));
    QCOMPARE(clicks.count(), 1);
}

// A page of two symbols by its pixels: each icon in its colour at its
// place, each caption drawn below it, the page's colour around them.
void tst_ToolBoxWnd::pageOfSymbolsByPixels()
{
    ToolBoxWindow tw(m_fx);
    tw.page->clear();
    const QColor colours[] = { QColor(220, 0, 0), QColor(0, 0, 220) };
    for (int i = 0; i < 2; ++i) {
        CGVToolBoxItem *symbol = tw.page->MakeBlankSymbol();
        symbol->setIcon(QIcon(Solid(colours[i])));
        symbol->SetCaption(i ? QStringLiteral("Temperature sensor") : QStringLiteral("Valve"));
        tw.page->addItem(symbol);
    }
    QCoreApplication::processEvents();
    const QImage shot = tw.page->viewport()->grab().toImage();
    const qreal dpr = shot.devicePixelRatio();
    // A pixel near the lower right corner, well away from two symbols, has to show the page's own
    // background.
    QCOMPARE(shot.pixelColor(shot.width() - 3, shot.height() - 3), QColor(102, 205, 170));
    for (int i = 0; i < 2; ++i) {
        const QRect r = tw.page->visualItemRect(tw.page->item(i));
        int icon = 0, dark = 0;
        for (int y = r.top(); y <= r.bottom(); ++y) {
            for (int x = r.left(); x <= r.right(); ++x) {
                // Item rectangles are in logical pixels, the grabbed image in device pixels. At a
                // ratio of 2 the point (10, 20) is read at (20, 40); one pixel is read per logical
                // point, so the counts do not grow with the ratio.
                const QColor c = shot.pixelColor(int(x * dpr), int(y * dpr));
                // Neither icon colour nor background counts as dark: each icon colour has a
                // channel at 220, and the background's lowest one, 102, is still above the limit
                // of 90. What remains below the icon's 50 rows is caption text.
                icon += c == colours[i];
                // Caption text: dark, below the icon.
                dark += y > r.top() + 50 && c.red() < 90 && c.green() < 90 && c.blue() < 90;
            }
        }
        // The full icon has 2500 pixels; 1600 allows for a border that is covered or blended.
        QVERIFY2(icon >= 40 * 40, qPrintable(QStringLiteral("symbol %1: %2 icon pixels").arg(i).arg(icon)));
        QVERIFY2(dark > 10, qPrintable(QStringLiteral("symbol %1: %2 caption pixels").arg(i).arg(dark)));
    }
    QCOMPARE(tw.page->item(1)->text(), QStringLiteral("Temperat.."));
}

// Supplies main() with a QApplication, which the widgets need.
QTEST_MAIN(tst_ToolBoxWnd)
#include "tst_toolboxwnd.moc"
