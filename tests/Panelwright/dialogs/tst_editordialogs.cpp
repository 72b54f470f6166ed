/*
 * Exercises the editor's dialogs on live widgets and checks what reaches their public members. The
 * usual path is to set members, call UpdateData() to fill the widgets, show the dialog, press keys
 * and click, accept with OK, and call Save() to read the widgets back. Dialogs under test are
 * shown directly; m_driver supplies answers for the further dialogs they open and records message
 * texts. The dialogs that need a page get an Editor of their own. Kernel, temporary directory and
 * picture folders are shared and set up once in initTestCase(), so files written by one test are
 * seen by those after it.
 */
#include "dialogdriver.h"

#include "Panelwright/dialogs/cgvtablesplitdlg.h"
#include "Panelwright/dialogs/chmicompdesigndlg.h"
#include "Panelwright/dialogs/chmidupsetdlg.h"
#include "Panelwright/dialogs/chmiexpresssetdlg.h"
#include "Panelwright/dialogs/chmifinddlg.h"
#include "Panelwright/dialogs/chmihelplinesetdlg.h"
#include "Panelwright/dialogs/chmiimagechoosedlg.h"
#include "Panelwright/dialogs/chmiimageselectdlg.h"
#include "Panelwright/dialogs/chmilistchoicedlg.h"
#include "Panelwright/dialogs/chmimovepathsetdlg.h"
#include "Panelwright/dialogs/chminamesetdlg.h"
#include "Panelwright/dialogs/chmiportsetdialog.h"
#include "Panelwright/dialogs/chmiportsetdlg.h"
#include "Panelwright/dialogs/chmipropeditdlg.h"
#include "Panelwright/dialogs/chmirealtimedlg.h"
#include "Panelwright/dialogs/chmirichtextdlg.h"
#include "Panelwright/dialogs/chmirotatedupdlg.h"
#include "Panelwright/dialogs/chmiscalerefdlg.h"
#include "Panelwright/dialogs/chmisearchdlg.h"
#include "Panelwright/dialogs/chmishapepropdlg.h"
#include "Panelwright/dialogs/chmispacesetdlg.h"
#include "Panelwright/dialogs/qhmistatedesigndlg.h"
#include "Panelwright/editor/diagramscene.h"
#include "Panelwright/editor/tview.h"
#include "Panelwright/panels/colors/colorbutton.h"
#include "Panelwright/panels/xyz_textedit.h"
#include "Panelwright/panels/xyz_texteditor.h"
#include "kernel/geometry/gvpagefolder.h"
#include "kernel/items/gvglobal.h"
#include "kernel/items/gvvisualproxy.h"
#include "kernel/model/gvdatamodel.h"
#include "kernel/model/gvpage.h"
#include "kernel/shape/gvdrawshape.h"
#include "kernel/view/gvdrawview.h"

#include <QtGui/QPainter>
#include <QtTest/QtTest>
#include <QtWidgets/QColorDialog>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QDoubleSpinBox>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QLabel>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSlider>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QTableWidget>
#include <QtWidgets/QTextEdit>
#include <QtWidgets/QTreeWidget>

#include <memory>

// The page editor's dialogs as a user drives them: members into the
// widgets, keys and clicks on the real dialog, OK, and the members back.
namespace {

// The project's folders of the test, for the dialogs that read pictures.
class ProjectFolders : public GVPageFolderProvider
{
public:
    // Must end in a slash, because the two paths below are made by appending to it directly.
    QString root;
    QString GetPvgPath() const override { return root + QStringLiteral("pagefiles/"); }
    QString GetMediaPath() const override { return root + QStringLiteral("resfiles/"); }
    bool IsProjectLoaded() const override { return true; }
};

// Searches the whole tree below w by object name and type. The result is null if either does not
// match, so T has to be the widget's class or a base of it.
template <class T = QWidget>
T *child(QWidget &w, const char *name)
{
    return w.findChild<T *>(QLatin1String(name));
}

// Callers check the result before sending input, as keys and clicks need a window that is really
// on screen.
bool shown(QDialog &d)
{
    d.show();
    return QTest::qWaitForWindowExposed(&d);
}

// Types into a spin box as a user does, leaving it with Tab.
void typeInto(QWidget &w, const char *name, const QString &text)
{
    // Looked up by the common base class, so the same helper serves integer and floating-point
    // boxes.
    auto *spin = child<QAbstractSpinBox>(w, name);
    spin->setFocus();
    spin->selectAll();
    QTest::keyClick(spin, Qt::Key_Delete);
    QTest::keyClicks(spin, text);
    // Leaving the box is what corrects an unfinished or out-of-range entry, so a test of limits
    // depends on this key.
    QTest::keyClick(spin, Qt::Key_Tab);
}

// The OK of the dialog's button box, clicked; the dialog's result.
int pressOk(QDialog &d)
{
    // Finds the box by type, so it suits only dialogs with a QDialogButtonBox; those with a plain
    // "btnOK" button are clicked by name in their tests.
    auto *box = d.findChild<QDialogButtonBox *>();
    QTest::mouseClick(box->button(QDialogButtonBox::Ok), Qt::LeftButton);
    return d.result();
}

// With twice set, a plain click comes before the double click, as it does with a real mouse, so
// the row is already current when the double click arrives.
void clickRow(QListWidget *list, int row, bool twice = false)
{
    const QPoint at = list->visualItemRect(list->item(row)).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
    if (twice)
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
}

// One flat colour, so a pixel read back from a preview tells whether it belongs to the picture.
QImage picture(int w, int h, QColor colour)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

// The shape's serialised form; equal bytes before and after an action show that nothing it writes
// was touched.
QByteArray record(CGVDrawShape *shape)
{
    QByteArray bytes;
    QDataStream s(&bytes, QIODevice::WriteOnly);
    shape->WriteData(s);
    return bytes;
}

} // namespace

Q_DECLARE_METATYPE(QList<int>)

class tst_EditorDialogs : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    DialogDriver m_driver;
    // Registered by pointer for the length of the run, so it has to live as long as the
    // registration does.
    ProjectFolders m_folders;

    // A page editor over a page of its own, for the dialogs that look at it.
    struct Editor
    {
        // Comes before the view, which takes its address on construction and must be destroyed
        // first.
        DiagramScene scene;
        TView view{&scene};
        CGVPage *page() { return view.GetPage(); }
        // The caller picks the key and this does not check that it is unique; searchWindow() uses
        // that to place two keys differing only in case.
        CGVDrawShape *add(quint16 type, const GVPRect &rect, const QString &key)
        {
            CGVDrawShape *shape = PVDraw()->MakeNewObject(100, type, page(), view.GetModel());
            shape->NbcSetLogicRect(rect);
            shape->SetKeyId1(key);
            page()->InsertObject(shape, 0xFFFF);
            return shape;
        }
    };

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();

    void tableSplit_data();
    void tableSplit();
    void choiceLists_data();
    void choiceLists();
    void duplicateArray_data();
    void duplicateArray();
    void rotatedCopies_data();
    void rotatedCopies();
    void shapeSettings_data();
    void shapeSettings();
    void shapeSettingsTransparency();
    void advancedSelection();
    void portSettings();
    void newPortsKeepTheirCounts();
    void richText();
    void expression();
    void linkRanges_data();
    void linkRanges();
    void realTimeLines_data();
    void realTimeLines();
    void optionList_data();
    void optionList();
    void optionListImport();
    void states_data();
    void states();
    void rename_data();
    void rename();
    void imageSelect();
    void imagePreview_data();
    void imagePreview();
    void imageChoose();
    void userData();
    void userDataColour();
    void searchWindow();
};

void tst_EditorDialogs::initTestCase()
{
    QVERIFY(m_dir.isValid());
    m_driver.start(m_dir);
    GV_GLOBAL::SetForm(GV_FORM_DESIGNER);
    GVInit();
    // The trailing slash is part of the contract of ProjectFolders.
    m_folders.root = m_dir.filePath(QStringLiteral("project/"));
    QDir().mkpath(m_folders.GetPvgPath());
    QDir().mkpath(m_folders.GetMediaPath());
    // Has to precede the first CHMIImageSelectDlg, whose default folder is the provider's page
    // path, and follows the creation of both folders.
    GVPageFolderProvider::Register(&m_folders);
}

// The provider is taken out while m_folders still exists, so the kernel is not left with a pointer
// to a destroyed member.
void tst_EditorDialogs::cleanupTestCase()
{
    GVPageFolderProvider::Register(nullptr);
    DialogDriver::stop();
}

void tst_EditorDialogs::init()
{
    m_driver.next();
}

// "given" goes into the member before the dialog opens, "typed" into the box; an empty "typed"
// leaves the box alone.
void tst_EditorDialogs::tableSplit_data()
{
    QTest::addColumn<int>("given");
    QTest::addColumn<bool>("untick");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("horizontal");
    QTest::addColumn<int>("quantity");
    QTest::newRow("unchanged") << 2 << false << QString() << true << 2;
    QTest::newRow("vertical into 7") << 2 << true << QStringLiteral("7") << false << 7;
    // 2 is the least the box takes, so the typed 1 is corrected when Tab leaves it and 2 is saved.
    QTest::newRow("1 typed stays 2") << 2 << false << QStringLiteral("1") << true << 2;
    // The upper limit works on members too: 60 is cut to 50 as UpdateData() fills the box, and OK
    // saves 50 although the user touched nothing.
    QTest::newRow("60 given shows 50") << 60 << false << QString() << true << 50;
}

void tst_EditorDialogs::tableSplit()
{
    QFETCH(int, given);
    QFETCH(bool, untick);
    QFETCH(QString, typed);
    QFETCH(bool, horizontal);
    QFETCH(int, quantity);
    CGVTableSplitDlg dialog;
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Table Split"));
    QCOMPARE(dialog.size(), QSize(400, 145));
    QVERIFY(dialog.m_bHorizontal);
    QCOMPARE(dialog.m_nQuantity, 2);
    dialog.m_nQuantity = given;
    // Members set after construction reach the widgets only through this call.
    dialog.UpdateData();
    QVERIFY(shown(dialog));
    QVERIFY(child<QCheckBox>(dialog, "checkHor")->isChecked());
    // The same limit as in the data: 60 shows as 50, while 2 shows as it is.
    QCOMPARE(child<QSpinBox>(dialog, "spinNumber")->value(), qMin(given, 50));
    if (untick)
        DialogDriver::click(dialog, "checkHor");
    if (!typed.isEmpty())
        typeInto(dialog, "spinNumber", typed);
    QCOMPARE(pressOk(dialog), int(QDialog::Accepted));
    // OK closes the dialog; this separate call carries the widget values into the members checked
    // next.
    dialog.Save();
    QCOMPARE(dialog.m_bHorizontal, horizontal);
    QCOMPARE(dialog.m_nQuantity, quantity);
}

// "start" is the row current on entry and "downs" the distance to the chosen row, covered by arrow
// keys or by one double click.
void tst_EditorDialogs::choiceLists_data()
{
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<int>("start");
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<int>("downs");
    QTest::addColumn<bool>("doubleClick");
    QTest::addColumn<int>("chosen");
    const QStringList styles{QStringLiteral("None"), QStringLiteral("Button style"), QStringLiteral("Led style"),
                             QStringLiteral("Loop animation")};
    const QStringList lines{QStringLiteral("Point"), QStringLiteral("Vertical guideline"),
                            QStringLiteral("Horizontal guideline")};
    // Row 2 is current, one step down gives row 3.
    QTest::newRow("composite: led style one down") << "comp" << 2 << styles << 1 << false << 3;
    QTest::newRow("composite: double click accepts") << "comp" << 0 << styles << 1 << true << 1;
    QTest::newRow("guide line: point, two down") << "help" << 0 << lines << 2 << false << 2;
    QTest::newRow("guide line: double click accepts") << "help" << 0 << lines << 1 << true << 1;
    QTest::newRow("spacing: none opens") << "space" << 0
                                         << QStringList{QStringLiteral("None"), QStringLiteral("Left-aligned"),
                                                        QStringLiteral("Center"), QStringLiteral("Interval"),
                                                        QStringLiteral("Right alignment")}
                                         << 3 << false << 3;
}

// One list of choices: the member's row current on entry, arrow keys or a
// double click, and the row back after OK.
void tst_EditorDialogs::choiceLists()
{
    QFETCH(QString, dialog);
    QFETCH(int, start);
    QFETCH(QStringList, rows);
    QFETCH(int, downs);
    QFETCH(bool, doubleClick);
    QFETCH(int, chosen);
    // Owns whichever dialog is built below. The lambdas keep raw pointers into it, so it must
    // outlive the last call of result().
    std::unique_ptr<QDialog> d;
    QListWidget *list = nullptr;
    // Hides which class and member hold the answer, so the steps after the branches are the same
    // for the three dialogs.
    std::function<int()> result;
    if (dialog == QLatin1String("comp")) {
        auto *c = new CHMICompDesignDlg;
        d.reset(c);
        c->m_nStyle = start;
        c->UpdateData();
        QCOMPARE(c->windowTitle(), QStringLiteral("Composite Design"));
        result = [c] { return c->m_nStyle; };
    } else if (dialog == QLatin1String("help")) {
        auto *h = new CHMIHelpLineSetDlg;
        d.reset(h);
        h->m_nSel = start;
        h->UpdateData();
        QCOMPARE(h->windowTitle(), QStringLiteral("Help Line"));
        result = [h] { return h->m_nSel; };
    } else {
        auto *s = new CHMISpaceSetDlg;
        d.reset(s);
        s->UpdateData();
        QCOMPARE(s->windowTitle(), QStringLiteral("Space Setting..."));
        QCOMPARE(child<QListWidget>(*s, "listVert")->currentRow(), 0);
        QCOMPARE(child<QListWidget>(*s, "listVert")->item(4)->text(), QStringLiteral("Align Bottom"));
        // Packs both lists into one number. Row 3 across with the vertical list left at 0 gives
        // 30, so an unwanted change in the second list shows as well.
        result = [s] { return s->m_nHorz * 10 + s->m_nVert; };
        // Brings the expected row to the same scale.
        chosen *= 10;
    }
    // The spacing dialog holds two lists and needs the name; the other two are searched by type
    // alone.
    list = d->findChild<QListWidget *>(dialog == QLatin1String("space") ? QStringLiteral("listHorz") : QString());
    QVERIFY(list);
    QVERIFY(shown(*d));
    QStringList texts;
    for (int i = 0; i < list->count(); ++i)
        texts << list->item(i)->text();
    QCOMPARE(texts, rows);
    QCOMPARE(list->currentRow(), start);
    list->setFocus();
    // No arrow keys for the double-click rows, since the click itself has to move from "start" to
    // the target.
    for (int i = 0; i < (doubleClick ? 0 : downs); ++i)
        QTest::keyClick(list, Qt::Key_Down);
    if (doubleClick) {
        // The double click alone must close and accept the dialog; OK is not pressed on this path.
        clickRow(list, start + downs, true);
        QVERIFY(!d->isVisible());
        QCOMPARE(d->result(), int(QDialog::Accepted));
    } else {
        QCOMPARE(pressOk(*d), int(QDialog::Accepted));
    }
    // Only the spacing dialog is saved here. The members of the other two are read as they stand,
    // so they have to follow the selection by the time the dialog is accepted.
    if (auto *s = qobject_cast<CHMISpaceSetDlg *>(d.get()))
        s->Save();
    QCOMPARE(result(), chosen);
}

void tst_EditorDialogs::duplicateArray_data()
{
    // Rows, columns, row gap, column gap: given, typed (empty: not typed), saved.
    QTest::addColumn<QList<int>>("given");
    // An empty string means that box is left untouched.
    QTest::addColumn<QStringList>("typed");
    QTest::addColumn<QList<int>>("saved");
    QTest::newRow("three by two, gaps 20 and 40") << QList<int>{1, 1, 0, 0} << QStringList{"3", "2", "20", "40"}
                                                  << QList<int>{3, 2, 20, 40};
    // A typed 0 is below the least count and ends as 1; the untouched gaps stay 0.
    QTest::newRow("no fewer than one of each") << QList<int>{1, 1, 0, 0} << QStringList{"0", "0", "", ""}
                                               << QList<int>{1, 1, 0, 0};
    // Members outside the limits are cut while the widgets are filled: 0 to 1 and 150 to 99 for
    // the counts, 500 to 399 and -3 to 0 for the gaps.
    QTest::newRow("given values held to the ranges") << QList<int>{0, 150, 500, -3} << QStringList{"", "", "", ""}
                                                     << QList<int>{1, 99, 399, 0};
}

void tst_EditorDialogs::duplicateArray()
{
    QFETCH(QList<int>, given);
    QFETCH(QStringList, typed);
    QFETCH(QList<int>, saved);
    CHMIDupSetDlg dialog;
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Dup"));
    QCOMPARE(dialog.m_nRows, 1);
    QCOMPARE(dialog.m_nCols, 1);
    dialog.m_nRows = given.at(0);
    dialog.m_nCols = given.at(1);
    dialog.m_nRowSpace = given.at(2);
    dialog.m_nColSpace = given.at(3);
    // The caller sets both ends to the shape's fill.
    dialog.m_colorStart = dialog.m_colorEnd = QColor(0x9D, 0xC4, 0xE6);
    dialog.UpdateData();
    QCOMPARE(child<ColorButton>(dialog, "colorStart")->color(), QColor(0x9D, 0xC4, 0xE6));
    QCOMPARE(child<ColorButton>(dialog, "colorEnd")->color(), QColor(0x9D, 0xC4, 0xE6));
    QVERIFY(shown(dialog));
    // The same order as the lists in the data, which are indexed alongside; changing one means
    // changing both.
    const char *boxes[] = {"boxRows", "boxCols", "boxRowSpace", "boxColSpace"};
    for (int i = 0; i < 4; ++i) {
        if (!typed.at(i).isEmpty())
            typeInto(dialog, boxes[i], typed.at(i));
    }
    // Only the end colour changes, so a mix-up of the two buttons would show in both comparisons
    // below.
    child<ColorButton>(dialog, "colorEnd")->setColor(QColor(Qt::red));
    QCOMPARE(pressOk(dialog), int(QDialog::Accepted));
    dialog.Save();
    QCOMPARE((QList<int>{dialog.m_nRows, dialog.m_nCols, dialog.m_nRowSpace, dialog.m_nColSpace}), saved);
    QCOMPARE(dialog.m_colorStart, QColor(0x9D, 0xC4, 0xE6));
    QCOMPARE(dialog.m_colorEnd, QColor(Qt::red));
}

void tst_EditorDialogs::rotatedCopies_data()
{
    QTest::addColumn<QString>("center");
    QTest::addColumn<QString>("shownCenter");
    QTest::addColumn<int>("givenAngle");
    QTest::addColumn<QString>("typedAngle");
    QTest::addColumn<int>("angle");
    // The typed 18000 replaces the given 36000.
    QTest::newRow("a centre among the names") << "Pivot" << "Pivot" << 36000 << "18000" << 18000;
    // 40000 is above the limit and is held at 36000 without any typing.
    QTest::newRow("a centre no shape has, too large an angle") << "Gone" << "" << 40000 << "" << 36000;
}

void tst_EditorDialogs::rotatedCopies()
{
    QFETCH(QString, center);
    QFETCH(QString, shownCenter);
    QFETCH(int, givenAngle);
    QFETCH(QString, typedAngle);
    QFETCH(int, angle);
    CHMIRotateDupDlg dialog;
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Rotate Dup"));
    // The constructor's defaults, checked before the test overwrites any of them.
    QCOMPARE(dialog.m_nCount, 6);
    QCOMPARE(dialog.m_nAngle, 36000);
    QVERIFY(dialog.m_bTextFixed);
    // The list of names has to be set before UpdateData(), which builds the combo box from it.
    dialog.m_listNames = QStringList{QStringLiteral("Rect1"), QStringLiteral("Pivot")};
    dialog.m_strCenter = center;
    dialog.m_nAngle = givenAngle;
    dialog.m_crStart = dialog.m_crEnd = QColor(Qt::green);
    dialog.UpdateData();
    auto *combo = child<QComboBox>(dialog, "comboShapes");
    // Two names plus the empty first entry, so "Pivot" is at index 2.
    QCOMPARE(combo->count(), 3);
    QCOMPARE(combo->itemText(0), QString());
    QVERIFY(!combo->itemIcon(2).isNull());
    QCOMPARE(combo->currentText(), shownCenter);
    QCOMPARE(child<QSpinBox>(dialog, "spinNum")->value(), 6);
    QVERIFY(shown(dialog));
    typeInto(dialog, "spinNum", QStringLiteral("4"));
    if (!typedAngle.isEmpty())
        typeInto(dialog, "spinAngle", typedAngle);
    // The box starts ticked from m_bTextFixed, so one click clears it.
    DialogDriver::click(dialog, "checkBox");
    QCOMPARE(pressOk(dialog), int(QDialog::Accepted));
    dialog.Save();
    QCOMPARE(dialog.m_nCount, 4);
    QCOMPARE(dialog.m_nAngle, angle);
    QVERIFY(!dialog.m_bTextFixed);
    // What is saved is what was shown. A centre that is not among the names falls back to the
    // empty entry and is lost on OK, unlike the stale link in linkRanges().
    QCOMPARE(dialog.m_strCenter, shownCenter);
    QCOMPARE(dialog.m_crStart, QColor(Qt::green));
}

// "clicks" names the boxes to toggle, so a box that opens ticked is cleared by being listed.
void tst_EditorDialogs::shapeSettings_data()
{
    QTest::addColumn<int>("flags");
    QTest::addColumn<QStringList>("clicks");
    QTest::addColumn<int>("saved");
    // Bit 0 move, 1 resize, 2 rotation, 3 selection protection; 4 to 7 pass through.
    QTest::newRow("none, move and rotation ticked") << 0x00 << QStringList{"checkMove", "checkRotate"} << 0x05;
    // Clearing bit 3 of 0x0F leaves 0x07.
    QTest::newRow("all, selection unticked") << 0x0F << QStringList{"checkMark"} << 0x07;
    // 0xF2 has bit 1 set and bit 3 clear. Toggling both gives a low half of 8, and the high half
    // F, which has no box here, must come back: 0xF8.
    QTest::newRow("high bits kept") << 0xF2 << QStringList{"checkResize", "checkMark"} << 0xF8;
}

void tst_EditorDialogs::shapeSettings()
{
    QFETCH(int, flags);
    QFETCH(QStringList, clicks);
    QFETCH(int, saved);
    CHMIShapePropDlg dialog;
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Shape Setting"));
    QCOMPARE(dialog.m_nWidth, 9999);
    // Set before UpdateData() so that the four boxes open from its low bits.
    dialog.m_nFlag = quint8(flags);
    dialog.m_nTrans = 255;
    dialog.m_nX = -40;
    dialog.m_nY = 30;
    dialog.m_nWidth = 200;
    dialog.m_nHeight = 100;
    dialog.m_nArrowSize = 150;
    dialog.UpdateData();
    QCOMPARE(child<QCheckBox>(dialog, "checkMove")->isChecked(), bool(flags & 1));
    QCOMPARE(child<QCheckBox>(dialog, "checkResize")->isChecked(), bool(flags & 2));
    QCOMPARE(child<QCheckBox>(dialog, "checkRotate")->isChecked(), bool(flags & 4));
    QCOMPARE(child<QCheckBox>(dialog, "checkMark")->isChecked(), bool(flags & 8));
    // What a shape holds survives the dialog: a negative edge, a long arrow.
    QCOMPARE(child<QSpinBox>(dialog, "spinX")->value(), -40);
    QCOMPARE(child<QSpinBox>(dialog, "spinArrow")->value(), 150);
    QCOMPARE(child<QSpinBox>(dialog, "spinTrans")->value(), 255);
    QVERIFY(shown(dialog));
    for (const QString &name : clicks)
        DialogDriver::click(dialog, qPrintable(name));
    // The one number changed by hand; the others have to return exactly as given, which shows that
    // the box ranges cut nothing.
    typeInto(dialog, "spinW", QStringLiteral("240"));
    QCOMPARE(pressOk(dialog), int(QDialog::Accepted));
    dialog.Save();
    // Widened to int to match the data column and to print as a number on failure.
    QCOMPARE(int(dialog.m_nFlag), saved);
    QCOMPARE(dialog.m_nX, -40);
    QCOMPARE(dialog.m_nY, 30);
    QCOMPARE(dialog.m_nWidth, 240);
    QCOMPARE(dialog.m_nHeight, 100);
    QCOMPARE(dialog.m_nArrowSize, 150);
    QCOMPARE(dialog.m_nTrans, 255);
}

// The slider's value is kept; its box follows it, and a value typed into
// the box moves it.
void tst_EditorDialogs::shapeSettingsTransparency()
{
    CHMIShapePropDlg dialog;
    dialog.m_nTrans = 100;
    dialog.UpdateData();
    QVERIFY(shown(dialog));
    auto *slider = child<QSlider>(dialog, "sliderTrans");
    auto *box = child<QSpinBox>(dialog, "spinTrans");
    // Arrow and End keys go to the widget with the focus.
    slider->setFocus();
    QTest::keyClick(slider, Qt::Key_Right);
    // One arrow key is one step: 100 becomes 101, and the box has to follow at once.
    QCOMPARE(slider->value(), 101);
    QCOMPARE(box->value(), 101);
    QTest::keyClick(slider, Qt::Key_End);
    // End jumps to the top of the range, which is 255 here.
    QCOMPARE(box->value(), 255);
    typeInto(dialog, "spinTrans", QStringLiteral("17"));
    // The link works in the other direction too: the slider has already moved before OK is
    // pressed.
    QCOMPARE(slider->value(), 17);
    QCOMPARE(pressOk(dialog), int(QDialog::Accepted));
    dialog.Save();
    QCOMPARE(dialog.m_nTrans, 17);
}

void tst_EditorDialogs::advancedSelection()
{
    CHMIFindDlg dialog;
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Advance Searching"));
    // No member is set beforehand, so the checks that follow read the dialog's defaults.
    dialog.UpdateData();
    QVERIFY(child<QCheckBox>(dialog, "checkType")->isChecked());
    QVERIFY(!child<QCheckBox>(dialog, "checkBack")->isChecked());
    QCOMPARE(child<QSpinBox>(dialog, "spinType")->value(), 16);
    QCOMPARE(child<ColorButton>(dialog, "colorBack")->color(), QColor(255, 255, 255));
    QCOMPARE(child<ColorButton>(dialog, "colorLine")->color(), QColor(0, 0, 0));
    QVERIFY(shown(dialog));
    // Each click flips its default: type goes off, background and link go on. The line box is left
    // alone, so m_bLine has to stay false.
    DialogDriver::click(dialog, "checkType");
    DialogDriver::click(dialog, "checkBack");
    DialogDriver::click(dialog, "checkLink");
    typeInto(dialog, "spinType", QStringLiteral("40"));
    child<ColorButton>(dialog, "colorBack")->setColor(QColor(0x10, 0x20, 0x30));
    QCOMPARE(pressOk(dialog), int(QDialog::Accepted));
    dialog.Save();
    QVERIFY(!dialog.m_bType);
    QVERIFY(dialog.m_bBack);
    QVERIFY(!dialog.m_bLine);
    QVERIFY(dialog.m_bLink);
    QCOMPARE(dialog.m_nType, 40);
    // The chosen background comes back, while the untouched line colour keeps its black default.
    QCOMPARE(dialog.m_crBack, QColor(0x10, 0x20, 0x30));
    QCOMPARE(dialog.m_crLine, QColor(0, 0, 0));
}

// A port that connects (value 0 or 2) opens ticked; the figure by its index.
void tst_EditorDialogs::portSettings()
{
    CHMIPortSetDlg dialog;
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Port Setting"));
    QVERIFY(dialog.m_bInOut);
    QCOMPARE(dialog.m_nType, 1);
    // The figure is the combo box index: 2 shows "Diamond", and choosing "Matlab In" below saves
    // 9.
    dialog.m_nType = 2;
    dialog.UpdateData();
    QVERIFY(child<QCheckBox>(dialog, "checkBottom")->isChecked());
    QCOMPARE(child<QComboBox>(dialog, "comboIn")->currentText(), QStringLiteral("Diamond"));
    QVERIFY(shown(dialog));
    QVERIFY(DialogDriver::choose(dialog, "comboIn", QStringLiteral("Matlab In")));
    // Opened ticked because m_bInOut defaults to true, so this click turns it off.
    DialogDriver::click(dialog, "checkBottom");
    QCOMPARE(pressOk(dialog), int(QDialog::Accepted));
    dialog.Save();
    QCOMPARE(dialog.m_nType, 9);
    QVERIFY(!dialog.m_bInOut);
}

// The four counts come back the next time; the rest starts from its
// defaults; Cancel stores nothing; "Aver Space" switches the gap box.
void tst_EditorDialogs::newPortsKeepTheirCounts()
{
    {
        // This dialog is gone before the second one is built, so counts that reappear there can
        // come only from the stored settings.
        CHMIPortSetDialog dialog;
        QCOMPARE(dialog.windowTitle(), QStringLiteral("New Port"));
        dialog.UpdateData();
        for (const char *box : {"spinLeft", "spinTop", "spinRight", "spinBottom"})
            QCOMPARE(child<QSpinBox>(dialog, box)->value(), 0);
        QVERIFY(child<QCheckBox>(dialog, "checkBox")->isChecked());
        QVERIFY(child<QCheckBox>(dialog, "checkAuto")->isChecked());
        QVERIFY(!child<QCheckBox>(dialog, "checkLeft")->isChecked());
        QVERIFY(!child<QCheckBox>(dialog, "checkTop")->isChecked());
        QVERIFY(child<QCheckBox>(dialog, "checkRight")->isChecked());
        QVERIFY(child<QCheckBox>(dialog, "checkBottom")->isChecked());
        // Both port figures start at index 2; the second dialog must show this again although
        // "Triangle" was chosen here.
        QCOMPARE(child<QComboBox>(dialog, "comboIn")->currentIndex(), 2);
        QCOMPARE(child<QComboBox>(dialog, "comboOut")->currentIndex(), 2);
        QCOMPARE(child<QSpinBox>(dialog, "spinHight")->value(), 30);
        QCOMPARE(child<QSpinBox>(dialog, "spinStart")->value(), 10);
        QVERIFY(shown(dialog));
        // The gap box is locked as long as "checkAuto" is ticked; it has to be freed before the 45
        // can be typed.
        QVERIFY(!child<QSpinBox>(dialog, "spinHight")->isEnabled());
        DialogDriver::click(dialog, "checkAuto");
        QVERIFY(child<QSpinBox>(dialog, "spinHight")->isEnabled());
        // This member follows the click immediately, before Save().
        QVERIFY(!dialog.m_bAutoSpace);
        typeInto(dialog, "spinHight", QStringLiteral("45"));
        typeInto(dialog, "spinLeft", QStringLiteral("2"));
        typeInto(dialog, "spinBottom", QStringLiteral("3"));
        DialogDriver::click(dialog, "checkLeft");
        QVERIFY(DialogDriver::choose(dialog, "comboOut", QStringLiteral("Triangle")));
        QCOMPARE(pressOk(dialog), int(QDialog::Accepted));
        dialog.Save();
        // Four counts are packed into two points: left and top into the first, right and bottom
        // into the second. Left 2 and bottom 3 give (2, 0) and (0, 3).
        QCOMPARE(dialog.m_ptTopLeft, QPoint(2, 0));
        QCOMPARE(dialog.m_ptBottomRight, QPoint(0, 3));
        QCOMPARE(dialog.m_nSpace, 45);
        QVERIFY(dialog.m_bLeftInOut);
        QCOMPARE(dialog.m_nOutType, 7);
    }
    // Reads the settings directly, so the check does not depend on the dialog reading them back.
    QCOMPARE(DialogDriver::stored("porttopleft").toPoint(), QPoint(2, 0));
    QCOMPARE(DialogDriver::stored("portbottomright").toPoint(), QPoint(0, 3));
    {
        CHMIPortSetDialog dialog;
        dialog.UpdateData();
        QCOMPARE(child<QSpinBox>(dialog, "spinLeft")->value(), 2);
        QCOMPARE(child<QSpinBox>(dialog, "spinBottom")->value(), 3);
        // The gap was saved as 45 in the first dialog yet opens at 30, because only the counts are
        // remembered.
        QCOMPARE(child<QSpinBox>(dialog, "spinHight")->value(), 30);
        QVERIFY(!child<QCheckBox>(dialog, "checkLeft")->isChecked());
        QCOMPARE(child<QComboBox>(dialog, "comboOut")->currentIndex(), 2);
        QVERIFY(shown(dialog));
        // A change that would store (2, 5) if Cancel wrote anything; the last check still finds
        // (2, 0).
        typeInto(dialog, "spinTop", QStringLiteral("5"));
        QTest::mouseClick(dialog.findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Cancel), Qt::LeftButton);
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
    }
    QCOMPARE(DialogDriver::stored("porttopleft").toPoint(), QPoint(2, 0));
}

void tst_EditorDialogs::richText()
{
    CHMIRichTextDlg dialog;
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Rich Text Editor"));
    QCOMPARE(dialog.size(), QSize(836, 715));
    // The bold word is there to show later that formatting survives the trip, not only the text.
    dialog.m_strHtml = QStringLiteral("<p>Tank <b>level</b></p>");
    dialog.UpdateData();
    // The dialog hosts the rich-text editor; the HTML goes through its text area.
    auto *editor = child<XYZ_TextEditor>(dialog, "textEditRich");
    QVERIFY(editor);
    QTextEdit *edit = editor->textEdit;
    QCOMPARE(child<QTextEdit>(*editor, "textEdit"), edit);
    QCOMPARE(edit->toPlainText(), QStringLiteral("Tank level"));
    QVERIFY(shown(dialog));
    edit->setFocus();
    // Moves the cursor behind the last word, so the typed text is appended and not put in front.
    edit->moveCursor(QTextCursor::End);
    QTest::keyClicks(edit, QStringLiteral(" high"));
    // This dialog has its own OK button instead of a button box, so pressOk() does not apply.
    QTest::mouseClick(child<QPushButton>(dialog, "btnOK"), Qt::LeftButton);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    dialog.Save();
    // Qt writes a whole document with styles of its own, so the HTML is not compared as a string;
    // it is loaded again and compared as plain text.
    QTextDocument back;
    back.setHtml(dialog.m_strHtml);
    QCOMPARE(back.toPlainText(), QStringLiteral("Tank level high"));
    // The bold word comes back as a font-weight style, not as the original tag.
    QVERIFY(dialog.m_strHtml.contains(QStringLiteral("font-weight")));
    // Cancel rejects.
    CHMIRichTextDlg other;
    QVERIFY(shown(other));
    QTest::mouseClick(child<QPushButton>(other, "btnCancel"), Qt::LeftButton);
    QCOMPARE(other.result(), int(QDialog::Rejected));
}

void tst_EditorDialogs::expression()
{
    CHMIExpressSetDlg dialog;
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Expression Setting"));
    // Title and hint have defaults that a caller may replace. The window keeps its own title until
    // UpdateData() applies m_sTitle.
    QCOMPARE(dialog.m_sTitle, QStringLiteral("Value Animate"));
    QCOMPARE(dialog.m_sTips, QStringLiteral("Value Change Animate"));
    dialog.m_sTag = QStringLiteral("Level > 5");
    dialog.m_sTitle = QStringLiteral("Table Cell");
    dialog.m_sTips = QStringLiteral("Math Expression.");
    dialog.UpdateData();
    QVERIFY(shown(dialog));
    auto *edit = child<QLineEdit>(dialog, "tagEdit");
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Table Cell"));
    QCOMPARE(child<QLabel>(dialog, "labelTips")->text(), QStringLiteral("Math Expression."));
    QCOMPARE(edit->text(), QStringLiteral("Level > 5"));
    QCOMPARE(edit->font().pointSize(), 13);
    // Focus arrives through the event loop some time after the window is shown, so the check is
    // repeated until it holds or times out.
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(edit));
    // Drops any selection and goes to the end, so the next keys extend the expression and do not
    // replace it.
    QTest::keyClick(edit, Qt::Key_End);
    // "..." beside the field picks a tag.
    QVERIFY(child<QPushButton>(dialog, "btnSelect")->isEnabled());
    QTest::keyClicks(edit, QStringLiteral(" + 1"));
    QCOMPARE(pressOk(dialog), int(QDialog::Accepted));
    dialog.Save();
    QCOMPARE(dialog.m_sTag, QStringLiteral("Level > 5 + 1"));
}

// "linked" is the name the shape holds, "shownLink" the one expected in the combo box and after
// saving.
void tst_EditorDialogs::linkRanges_data()
{
    QTest::addColumn<bool>("resizing");
    QTest::addColumn<double>("minimum");
    QTest::addColumn<double>("maximum");
    QTest::addColumn<QString>("linked");
    QTest::addColumn<QString>("shownLink");
    // The same three cases run against both dialogs; the prefix keeps the row names distinct.
    for (bool resizing : {false, true}) {
        const QString kind = resizing ? QStringLiteral("resizing") : QStringLiteral("move path");
        // A plain QDoubleSpinBox runs from 0 to 99.99, so 150 here, like -5 and 1000 in the next
        // row, survives only if the dialog widens the range.
        QTest::newRow(qPrintable(kind + QStringLiteral(": fractions and large values kept")))
            << resizing << 2.7 << 150.0 << "Cart" << "Cart";
        QTest::newRow(qPrintable(kind + QStringLiteral(": a negative minimum kept")))
            << resizing << -5.0 << 1000.0 << "" << "";
        QTest::newRow(qPrintable(kind + QStringLiteral(": a name no longer there stays linked")))
            << resizing << 0.0 << 1.0 << "Gone" << "Gone";
    }
}

// The linked shape among the page's names, with an empty first choice, and
// the value range; the range keeps what the shape holds.
void tst_EditorDialogs::linkRanges()
{
    QFETCH(bool, resizing);
    QFETCH(double, minimum);
    QFETCH(double, maximum);
    QFETCH(QString, linked);
    QFETCH(QString, shownLink);
    const QStringList names{QStringLiteral("Tank"), QStringLiteral("Cart")};
    // Holds either dialog, so the common part below can work through the base class.
    std::unique_ptr<QDialog> d;
    if (resizing) {
        auto *r = new CHMIScaleRefDlg;
        d.reset(r);
        QCOMPARE(r->windowTitle(), QStringLiteral("Resizing"));
        QCOMPARE(r->m_nScaleType, 1);
        QCOMPARE(r->m_nScaleOrigin, 0);
        r->m_dMin = minimum;
        r->m_dMax = maximum;
        r->m_listNames = names;
        r->m_strTarget = linked;
        // Index 2 is "Center", while the scale type stays at its default 1, "Width Only".
        r->m_nScaleOrigin = 2;
        r->UpdateData();
        QCOMPARE(child<QComboBox>(*r, "comboType")->currentText(), QStringLiteral("Width Only"));
        QCOMPARE(child<QComboBox>(*r, "comboOrigin")->currentText(), QStringLiteral("Center"));
    } else {
        auto *m = new CHMIMovePathSetDlg;
        d.reset(m);
        QCOMPARE(m->windowTitle(), QStringLiteral("Move Path"));
        // The two dialogs share the range and name members but call the link differently:
        // m_strLinkShape here, m_strTarget above.
        m->m_dMin = minimum;
        m->m_dMax = maximum;
        m->m_listNames = names;
        m->m_strLinkShape = linked;
        m->UpdateData();
    }
    // "Tank" and "Cart" with the empty first entry make 3. "Gone" is in neither place and is
    // added, making 4, while an empty link uses the first entry and adds nothing.
    auto *combo = child<QComboBox>(*d, "comboShapes");
    // A stale name is an entry of its own after the page's names.
    QCOMPARE(combo->count(), names.contains(linked) || linked.isEmpty() ? 3 : 4);
    QCOMPARE(combo->itemText(0), QString());
    QCOMPARE(combo->itemText(2), QStringLiteral("Cart"));
    QCOMPARE(combo->currentText(), shownLink);
    // Exact comparison is intended: the box must neither cut nor round what the shape holds.
    QCOMPARE(child<QDoubleSpinBox>(*d, "spinMin")->value(), minimum);
    QCOMPARE(child<QDoubleSpinBox>(*d, "spinMax")->value(), maximum);
    QVERIFY(shown(*d));
    // The move path dialog has no such choice. "Width + Height" is index 2, as checked after
    // saving.
    if (resizing)
        QVERIFY(DialogDriver::choose(*d, "comboType", QStringLiteral("Width + Height")));
    QCOMPARE(pressOk(*d), int(QDialog::Accepted));
    if (auto *r = qobject_cast<CHMIScaleRefDlg *>(d.get())) {
        r->Save();
        QCOMPARE(r->m_dMin, minimum);
        QCOMPARE(r->m_dMax, maximum);
        // A stale name is written back too, so opening the dialog and pressing OK does not break
        // the link.
        QCOMPARE(r->m_strTarget, shownLink);
        QCOMPARE(r->m_nScaleType, 2);
        QCOMPARE(r->m_nScaleOrigin, 2);
    } else {
        auto *m = qobject_cast<CHMIMovePathSetDlg *>(d.get());
        m->Save();
        QCOMPARE(m->m_dMin, minimum);
        QCOMPARE(m->m_dMax, maximum);
        QCOMPARE(m->m_strLinkShape, shownLink);
    }
}

// "cells" lists the table row by row, two entries a line; "saved" is the text after OK with
// nothing edited.
void tst_EditorDialogs::realTimeLines_data()
{
    QTest::addColumn<QString>("lines");
    QTest::addColumn<QStringList>("cells");
    QTest::addColumn<QString>("saved");
    QTest::newRow("no lines") << "" << QStringList() << "";
    // Lines are parted by "@", and inside a line the first "$" parts the colour from the
    // expression.
    QTest::newRow("two lines") << "ffff0000$Tag1+1@ff0000ff$Tag2"
                               << QStringList{"ffff0000", "Tag1+1", "ff0000ff", "Tag2"}
                               << "ffff0000$Tag1+1@ff0000ff$Tag2";
    // Only the first dollar separates, so "a$b" stays in one piece and is written back unchanged.
    QTest::newRow("a dollar in the expression") << "ffff0000$a$b" << QStringList{"ffff0000", "a$b"}
                                                << "ffff0000$a$b";
    // Without a dollar the whole entry fills both cells, so saving turns "abc" into "abc$abc".
    QTest::newRow("an entry without a dollar") << "abc" << QStringList{"abc", "abc"} << "abc$abc";
    // Empty entries make no rows, and the surplus separators are gone from the saved text.
    QTest::newRow("empty entries") << "@@ffff0000$x@" << QStringList{"ffff0000", "x"} << "ffff0000$x";
}

void tst_EditorDialogs::realTimeLines()
{
    QFETCH(QString, lines);
    QFETCH(QStringList, cells);
    QFETCH(QString, saved);
    CHMIRealTimeDlg dialog;
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Real-time curve"));
    dialog.m_strLines = lines;
    dialog.UpdateData();
    // The title changes during UpdateData(), which is why it is checked once before and once
    // after.
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Real Time Chart"));
    auto *table = child<QTableWidget>(dialog, "condiList");
    QCOMPARE(table->horizontalHeaderItem(0)->text(), QStringLiteral("name"));
    QCOMPARE(table->horizontalHeaderItem(1)->text(), QStringLiteral("connection value"));
    // Flattened in the same order as the data, so one comparison covers both the row count and the
    // contents.
    QStringList shownCells;
    for (int r = 0; r < table->rowCount(); ++r)
        shownCells << table->item(r, 0)->text() << table->item(r, 1)->text();
    QCOMPARE(shownCells, cells);
    QVERIFY(shown(dialog));
    QCOMPARE(pressOk(dialog), int(QDialog::Accepted));
    dialog.Save();
    QCOMPARE(dialog.m_strLines, saved);
    // Only the data row with two lines goes on, since the deletion below expects exactly its
    // second line to remain.
    if (table->rowCount() < 2)
        return;
    // Delete takes the current row, Delete all the rest.
    table->setCurrentCell(0, 0);
    // Row 0 was made current just before, so the red line goes and the blue one is left.
    QTest::mouseClick(child<QPushButton>(dialog, "btnDel"), Qt::LeftButton);
    dialog.Save();
    QCOMPARE(dialog.m_strLines, QStringLiteral("ff0000ff$Tag2"));
    // With the table empty, the saved text is empty as well, with no separator left over.
    QTest::mouseClick(child<QPushButton>(dialog, "btnDelAll"), Qt::LeftButton);
    dialog.Save();
    QCOMPARE(dialog.m_strLines, QString());
}

// "current" is the row expected on opening, "downs" the arrow keys pressed after it, and the last
// two columns hold what is saved.
void tst_EditorDialogs::optionList_data()
{
    QTest::addColumn<QString>("styles");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<int>("current");
    QTest::addColumn<int>("downs");
    QTest::addColumn<QString>("savedName");
    QTest::addColumn<int>("savedRow");
    // Only the part before "$" is shown; "Raised" is found at row 1 and stays selected.
    QTest::newRow("values after the names") << "Flat$1@Raised$2@Sunken$3" << "Raised"
                                            << QStringList{"Flat", "Raised", "Sunken"} << 1 << 0 << "Raised" << 1;
    QTest::newRow("one down") << "Flat$1@Raised$2@Sunken$3" << "Raised" << QStringList{"Flat", "Raised", "Sunken"}
                              << 1 << 1 << "Sunken" << 2;
    // "A" fits rows 0 and 2, and the later one is taken.
    QTest::newRow("the later of two equal names") << "A@B@A" << "A" << QStringList{"A", "B", "A"} << 2 << 0 << "A"
                                                  << 2;
    // Splitting an empty text still yields one entry, and the empty name matches it, so row 0 is
    // current.
    QTest::newRow("an empty list has one empty entry") << "" << "" << QStringList{""} << 0 << 0 << "" << 0;
    // The separator at the end adds an empty row. "Z" matches neither row, so none is current, and
    // both the name and -1 must survive saving.
    QTest::newRow("a trailing separator") << "A@" << "Z" << QStringList{"A", ""} << -1 << 0 << "Z" << -1;
}

// The styles by name with the current one, and the options text.
void tst_EditorDialogs::optionList()
{
    QFETCH(QString, styles);
    QFETCH(QString, name);
    QFETCH(QStringList, rows);
    QFETCH(int, current);
    QFETCH(int, downs);
    QFETCH(QString, savedName);
    QFETCH(int, savedRow);
    CHMIListChoiceDlg dialog;
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Options"));
    // Given with CR LF on purpose: the text box knows only line ends of its own and reports them
    // as LF below.
    dialog.m_strOptions = QStringLiteral("Off\r\nOn");
    dialog.m_strStyles = styles;
    dialog.m_strStyleName = name;
    dialog.UpdateData();
    auto *list = child<QListWidget>(dialog, "listOpt");
    QStringList texts;
    for (int i = 0; i < list->count(); ++i)
        texts << list->item(i)->text();
    QCOMPARE(texts, rows);
    QCOMPARE(list->currentRow(), current);
    auto *text = child<QTextEdit>(dialog, "textChoice");
    // The focus is set before the window opens and moved to the list only when a row has to
    // change, so opening alone must not alter the current row.
    text->setFocus();
    QVERIFY(shown(dialog));
    if (downs) {
        list->setFocus();
        for (int i = 0; i < downs; ++i)
            QTest::keyClick(list, Qt::Key_Down);
    }
    QCOMPARE(text->toPlainText(), QStringLiteral("Off\nOn"));
    text->setFocus();
    // Return would otherwise split the text at the cursor instead of adding a line at the end.
    text->moveCursor(QTextCursor::End);
    QTest::keyClick(text, Qt::Key_Return);
    QTest::keyClicks(text, QStringLiteral("Auto"));
    QCOMPARE(pressOk(dialog), int(QDialog::Accepted));
    dialog.Save();
    // The saved text has LF throughout; the CR given at the start is not restored.
    QCOMPARE(dialog.m_strOptions, QStringLiteral("Off\nOn\nAuto"));
    QCOMPARE(dialog.m_strStyleName, savedName);
    QCOMPARE(dialog.m_nStyleRow, savedRow);

    // A double click takes its row and accepts.
    if (rows.size() > 1) {
        CHMIListChoiceDlg again;
        // No style name is given, so the row and the name read at the end can only come from the
        // double click.
        again.m_strStyles = styles;
        again.UpdateData();
        QVERIFY(shown(again));
        clickRow(child<QListWidget>(again, "listOpt"), 0, true);
        QVERIFY(!again.isVisible());
        QCOMPARE(again.result(), int(QDialog::Accepted));
        // Read without Save(): accepting by double click already fills the row and the name.
        QCOMPARE(again.m_nStyleRow, 0);
        QCOMPARE(again.m_strStyleName, rows.first());
    }
}

// Import reads a UTF-8 file line by line, empty lines left out, joined with
// CR LF; a cancelled choice keeps the text.
void tst_EditorDialogs::optionListImport()
{
    const QString path = m_dir.filePath(QStringLiteral("options.txt"));
    {
        // The inner block closes the file, so its contents are on disk before the dialog reads
        // them.
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // Two empty lines are to be dropped, the line of two blanks is to stay, and the last line
        // has a two-byte UTF-8 letter and a CR that must not reach the text.
        file.write("a\n\n  \nb\xc3\xa4\r\n\n");
    }
    CHMIListChoiceDlg dialog;
    dialog.m_strOptions = QStringLiteral("kept");
    dialog.UpdateData();
    QVERIFY(shown(dialog));
    // Queued before the click, because the click returns only after the file dialog has been
    // answered.
    m_driver.answers << [](QDialog &) { return int(QDialog::Rejected); };
    QTest::mouseClick(child<QPushButton>(dialog, "btnImport"), Qt::LeftButton);
    QCOMPARE(m_driver.shown, QStringList{QStringLiteral("QFileDialog")});
    QCOMPARE(child<QTextEdit>(dialog, "textChoice")->toPlainText(), QStringLiteral("kept"));
    m_driver.answers << [&](QDialog &d) {
        auto *files = qobject_cast<QFileDialog *>(&d);
        // Title and filter are checked inside the answer; if either is wrong the choice is
        // refused, and the text stays "kept", which fails the comparison at the end.
        if (!files || files->windowTitle() != QLatin1String("Open Text Or data")
            || !files->nameFilters().contains(QStringLiteral("Data Files (*.txt *.dat)")))
            return int(QDialog::Rejected);
        files->selectFile(path);
        return int(QDialog::Accepted);
    };
    QTest::mouseClick(child<QPushButton>(dialog, "btnImport"), Qt::LeftButton);
    dialog.Save();
    // The text box keeps the lines; its plain text ends each with a line feed.
    QCOMPARE(child<QTextEdit>(dialog, "textChoice")->document()->blockCount(), 3);
    // Of five lines read, three remain: "a", the two blanks, and the last line without its CR.
    QCOMPARE(dialog.m_strOptions, QString::fromUtf8("a\n  \nb\xc3\xa4"));
}

// "cells" holds two entries per state, name and settings; "saved" is the text after OK with
// nothing edited.
void tst_EditorDialogs::states_data()
{
    QTest::addColumn<QString>("states");
    QTest::addColumn<QStringList>("cells");
    QTest::addColumn<QString>("saved");
    // States are parted by "@" and a name from its settings by the first "$"; the "#" and the
    // commas belong to the settings and are not split here.
    QTest::newRow("two states") << "STATE_0$C_C,Lamp,ffff0000#H_H,Label1,Label2@STATE_1$L_F,Label1,ff00ff00"
                                << QStringList{"STATE_0", "C_C,Lamp,ffff0000#H_H,Label1,Label2", "STATE_1",
                                               "L_F,Label1,ff00ff00"}
                                << "STATE_0$C_C,Lamp,ffff0000#H_H,Label1,Label2@STATE_1$L_F,Label1,ff00ff00";
    QTest::newRow("nothing") << "" << QStringList() << "";
    // Nothing but separators makes no state, and the saved text shrinks to nothing.
    QTest::newRow("only separators") << "@@@" << QStringList() << "";
    // Kept as read (with a word) rather than lost on OK.
    QTest::newRow("one and three fields kept") << "A@B$x$y@C$z" << QStringList{"A", "", "B", "x$y", "C", "z"}
                                               << "A@B$x$y@C$z";
    // The settings cell is empty, as it is for the "A" of the row before, yet here the dollar is
    // written back and there it is not. The cell texts alone therefore do not decide what is
    // saved.
    QTest::newRow("empty settings kept") << "Off$" << QStringList{"Off", ""} << "Off$";
}

// The states of a group, one row each, back into the state text on OK;
// Cancel leaves the text.
void tst_EditorDialogs::states()
{
    QFETCH(QString, states);
    QFETCH(QStringList, cells);
    QFETCH(QString, saved);
    QHMIStateDesignDlg dialog;
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Status setting"));
    dialog.m_sTitle = QStringLiteral("Shape State Designer");
    dialog.m_sStates = states;
    dialog.UpdateData();
    // The title given by the caller replaces the default one during UpdateData().
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Shape State Designer"));
    auto *table = child<QTableWidget>(dialog, "condiList");
    QCOMPARE(table->columnCount(), 2);
    QCOMPARE(table->horizontalHeaderItem(1)->text(), QStringLiteral("status parameter"));
    QCOMPARE(table->columnWidth(0), 120);
    QStringList shownCells;
    for (int r = 0; r < table->rowCount(); ++r)
        shownCells << table->item(r, 0)->text() << table->item(r, 1)->text();
    QCOMPARE(shownCells, cells);
    QVERIFY(shown(dialog));
    // The same dialog is used twice: cancelled first, to show that the state text is left alone,
    // then shown again and accepted.
    QTest::mouseClick(dialog.findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Cancel), Qt::LeftButton);
    QCOMPARE(dialog.m_sStates, states);
    QVERIFY(shown(dialog));
    QCOMPARE(pressOk(dialog), int(QDialog::Accepted));
    dialog.Save();
    QCOMPARE(dialog.m_sStates, saved);
    QStringList names;
    dialog.GetStateNames(names);
    // Two cells make one state, so half their number is the count of names.
    QCOMPARE(names.size(), cells.size() / 2);
}

// "message" is the expected refusal, empty for none, and "name" is what the member holds
// afterwards.
void tst_EditorDialogs::rename_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QString>("name");
    QTest::newRow("a new name") << "Pump2" << "" << true << "Pump2";
    QTest::newRow("empty") << "" << "The name can not be empty, please try again!" << false << "Pump1";
    // Blanks around the name are ignored and case does not count, so this is the shape's own name:
    // accepted without a message, and "Pump1" keeps its spelling.
    QTest::newRow("the same in other letters") << " PUMP1 " << "" << true << "Pump1";
    // Compared without regard to case, so "valve" collides with "Valve".
    QTest::newRow("another shape's name") << "valve" << "The name is already used, please try again!" << false
                                          << "Pump1";
    // The check has to look inside groups, because "Inner" is no longer an object of the page
    // itself.
    QTest::newRow("a name inside a group") << "Inner" << "The name is already used, please try again!" << false
                                           << "Pump1";
}

// The key name of the shape, checked against the page of the editor it was
// opened over.
void tst_EditorDialogs::rename()
{
    QFETCH(QString, typed);
    QFETCH(QString, message);
    QFETCH(bool, accepted);
    QFETCH(QString, name);
    Editor editor;
    editor.add(3, GVPRect(10, 10, 60, 60), QStringLiteral("Pump1"));
    editor.add(3, GVPRect(100, 10, 160, 60), QStringLiteral("Valve"));
    CGVDrawShape *a = editor.add(3, GVPRect(10, 100, 60, 160), QStringLiteral("Inner"));
    CGVDrawShape *b = editor.add(3, GVPRect(100, 100, 160, 160), QStringLiteral("Other"));
    CGVDrawView *kernel = editor.view.GetDrawView();
    kernel->MarkObj(a, kernel->GetPageViewPvNum(0));
    kernel->MarkObj(b, kernel->GetPageViewPvNum(0));
    // Grouping replaces the two marked shapes by one group, so four shapes become three objects on
    // the page.
    kernel->GroupMarked();
    QCOMPARE(editor.page()->count(), 3UL);

    // The view tells the dialog which page to check names against.
    CHMINameSetDlg dialog(&editor.view);
    QCOMPARE(dialog.m_strTitle, QStringLiteral("Rename"));
    // The dialog knows its shape only by this name, which it has to leave out when it looks for
    // duplicates.
    dialog.m_strName = QStringLiteral("Pump1");
    dialog.UpdateData();
    auto *edit = child<QLineEdit>(dialog, "editName");
    QCOMPARE(edit->text(), QStringLiteral("Pump1"));
    QCOMPARE(edit->font().pointSize(), 13);
    QVERIFY(shown(dialog));
    DialogDriver::type(dialog, "editName", typed);
    QTest::mouseClick(child<QPushButton>(dialog, "btnOK"), Qt::LeftButton);
    // The refusal text is recorded by the driver, and an accepted name must give no message at
    // all.
    QCOMPARE(m_driver.messages, message.isEmpty() ? QStringList() : QStringList{message});
    QCOMPARE(dialog.isVisible(), !accepted);
    // A refused name leaves the result at Rejected while the window is still open, so visibility
    // is checked separately above.
    QCOMPARE(dialog.result(), accepted ? int(QDialog::Accepted) : int(QDialog::Rejected));
    QCOMPARE(dialog.m_strName, name);
    if (!accepted) {
        // The typed text stays; the frame's close ends it unaccepted.
        QCOMPARE(edit->text(), typed);
        // Closing the window must not take over the refused text.
        dialog.close();
        QVERIFY(!dialog.isVisible());
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
    }
}

// The folder's entries that match the filters, sorted by name; the value's
// names preselected; the selection back into the value.
void tst_EditorDialogs::imageSelect()
{
    const QString folder = m_folders.GetMediaPath();
    // PNG is named as the format since the suffix would otherwise decide it. "d.txt" holds a real
    // picture, so it can be left out only because of its name.
    for (const char *name : {"A.png", "b.PNG", "c.gif", "d.txt"})
        QVERIFY(picture(20, 20, Qt::blue).save(folder + QLatin1String(name), "PNG"));
    CHMIImageSelectDlg dialog;
    QCOMPARE(dialog.m_strTitle, QStringLiteral("Windows"));
    // The defaults suit choosing pages: the provider's page folder and "*.pvg". A caller who wants
    // pictures has to replace the folder and the filters.
    QCOMPARE(dialog.m_strFolder, m_folders.GetPvgPath());
    QCOMPARE(dialog.m_listFilters, QStringList{QStringLiteral("*.pvg")});
    // In lower case, while the file is "b.PNG": the preselection must ignore case.
    dialog.m_strValue = QStringLiteral("b.png");
    dialog.m_strTitle = QStringLiteral("Image File");
    dialog.m_strFolder = folder;
    dialog.m_listFilters = QStringList{QStringLiteral("*.png"), QStringLiteral("*.gif")};
    dialog.UpdateData();
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Image File"));
    auto *list = child<QListWidget>(dialog, "listWin");
    QStringList texts;
    for (int i = 0; i < list->count(); ++i)
        texts << list->item(i)->text();
    // The whole list is compared, so no earlier test may leave pictures in this folder.
    // imagePreview() and imageChoose() do add some and are declared later, and Qt Test runs the
    // slots in that order.
    QCOMPARE(texts, (QStringList{"A.png", "b.PNG", "c.gif"}));
    QCOMPARE(list->selectedItems().size(), 1);
    QVERIFY(list->item(1)->isSelected());
    QVERIFY(!list->item(0)->icon().isNull());
    // The preselected picture is already in the preview, before any click.
    QVERIFY(!child<QLabel>(dialog, "previewLabel")->pixmap()->isNull());
    // Import runs the shell's resource import.
    QVERIFY(child<QPushButton>(dialog, "btnImport")->isEnabled());
    QVERIFY(shown(dialog));
    // The plain click replaces the selection, so only "c.gif" is saved and "b.PNG" drops out.
    clickRow(list, 2);
    QCOMPARE(pressOk(dialog), int(QDialog::Accepted));
    dialog.Save();
    QCOMPARE(dialog.m_strValue, QStringLiteral("c.gif"));
    // Nothing selected gives an empty value; a missing folder an empty list.
    list->clearSelection();
    // The dialog is closed by now, but its widgets still exist and can be read again.
    dialog.Save();
    QCOMPARE(dialog.m_strValue, QString());
    CHMIImageSelectDlg missing;
    missing.m_strFolder = m_dir.filePath(QStringLiteral("nowhere"));
    missing.UpdateData();
    QCOMPARE(child<QListWidget>(missing, "listWin")->count(), 0);
    // A double click takes its entry and accepts.
    CHMIImageSelectDlg twice;
    twice.m_strFolder = folder;
    twice.m_listFilters = QStringList{QStringLiteral("*.png")};
    twice.UpdateData();
    QVERIFY(shown(twice));
    // Row 0 is "A.png", the first name in sorted order; its value is read without a call of
    // Save().
    clickRow(child<QListWidget>(twice, "listWin"), 0, true);
    QCOMPARE(twice.result(), int(QDialog::Accepted));
    QCOMPARE(twice.m_strValue, QStringLiteral("A.png"));
}

void tst_EditorDialogs::imagePreview_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QRect>("drawn");
    // Scale is the smaller of 195 / 100 and 156 / 40, so 1.95: 195 x 78. Centred in the height of
    // 156, the top is (156 - 78) / 2 = 39.
    QTest::newRow("a wide picture enlarged") << QSize(100, 40) << QRect(2, 39, 195, 78);
    // Here the height decides, 156 / 600 = 0.26, giving 78 x 156. Centred in the full 200 pixels,
    // the left edge is (200 - 78) / 2 = 61.
    QTest::newRow("a tall picture reduced") << QSize(300, 600) << QRect(61, 0, 78, 156);
}

// The picture fitted into 195 x 156 over grey, centred, its size below.
void tst_EditorDialogs::imagePreview()
{
    QFETCH(QSize, size);
    QFETCH(QRect, drawn);
    // The size in the name gives the two data rows different files.
    const QString name = QStringLiteral("p%1x%2.png").arg(size.width()).arg(size.height());
    QVERIFY(picture(size.width(), size.height(), QColor(0, 160, 0)).save(m_folders.GetMediaPath() + name));
    CHMIImageSelectDlg dialog;
    dialog.m_strFolder = m_folders.GetMediaPath();
    // The filter is the exact file name, so pictures left in the folder by other tests are not
    // listed.
    dialog.m_listFilters = QStringList{name};
    dialog.m_strValue = name;
    dialog.UpdateData();
    const QImage preview = child<QLabel>(dialog, "previewLabel")->pixmap()->toImage();
    QCOMPARE(preview.size(), QSize(200, 200));
    // The alpha byte is cut off so that a pixel compares with a plain RGB number.
    const auto at = [&](int x, int y) { return preview.pixelColor(x, y).rgb() & 0xFFFFFF; };
    QCOMPARE(at(drawn.center().x(), drawn.center().y()), 0x00A000u);
    // One pixel inside the corner, which leaves room for a rounding difference at the edge.
    QCOMPARE(at(drawn.left() + 1, drawn.top() + 1), 0x00A000u);
    QCOMPARE(at(drawn.right() - 1, drawn.bottom() - 1), 0x00A000u);
    // Grey is looked for where there is some: left of the tall picture, at x = 59, and above the
    // wide one, at y = 37, since that one fills the whole width.
    if (drawn.left() > 2)
        QCOMPARE(at(drawn.left() - 2, drawn.center().y()), 0xCDCDCDu);
    else
        QCOMPARE(at(drawn.center().x(), drawn.top() - 2), 0xCDCDCDu);
    // Outside the grey area, near the lower right corner, the preview stays white.
    QCOMPARE(at(198, 198), 0xFFFFFFu);
    // Text in the white band below the picture.
    int ink = 0;
    // Counts pixels that are not white in the lower left band. Asking for more than 20 shows that
    // something was written there without depending on the font.
    for (int y = 160; y < 200; ++y)
        for (int x = 2; x < 120; ++x)
            ink += at(x, y) != 0xFFFFFFu;
    QVERIFY(ink > 20);
}

// The two picture names: by hand, or chosen from the resource folder, where
// a cancelled or empty choice keeps the name.
void tst_EditorDialogs::imageChoose()
{
    const QString folder = m_folders.GetMediaPath();
    QVERIFY(picture(10, 10, Qt::red).save(folder + QStringLiteral("pressed.png")));
    // A name typed by hand names a picture of the folder.
    QVERIFY(picture(10, 10, Qt::blue).save(folder + QStringLiteral("typed.png")));
    CHMIImageChooseDlg dialog;
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Image Select..."));
    dialog.m_strNormal = QStringLiteral("up.png");
    dialog.m_strClick = QStringLiteral("down.png");
    dialog.UpdateData();
    QCOMPARE(child<QLineEdit>(dialog, "editNormal")->text(), QStringLiteral("up.png"));
    QVERIFY(shown(dialog));
    // Cancelled, then accepted with nothing selected: both keep the name.
    m_driver.answers << [](QDialog &) { return int(QDialog::Rejected); };
    // The second answer accepts, but with the selection removed, so the chosen value is empty and
    // must not replace the name.
    m_driver.answers << [](QDialog &d) {
        d.findChild<QListWidget *>()->clearSelection();
        return int(QDialog::Accepted);
    };
    // One click uses up one queued answer: this one is cancelled and the next is accepted empty.
    QTest::mouseClick(child<QPushButton>(dialog, "btnSel2"), Qt::LeftButton);
    QTest::mouseClick(child<QPushButton>(dialog, "btnSel2"), Qt::LeftButton);
    QCOMPARE(child<QLineEdit>(dialog, "editClick")->text(), QStringLiteral("down.png"));
    QCOMPARE(dialog.m_strClick, QStringLiteral("down.png"));
    // Chosen in the list: the bare name.
    QString title;
    QStringList filters;
    m_driver.answers << [&](QDialog &d) {
        auto *select = qobject_cast<CHMIImageSelectDlg *>(&d);
        title = d.windowTitle();
        // A dialog of another class leaves the filters empty, which fails the comparison after the
        // click.
        filters = select ? select->m_listFilters : QStringList();
        auto *list = d.findChild<QListWidget *>();
        const QList<QListWidgetItem *> found = list->findItems(QStringLiteral("pressed.png"), Qt::MatchExactly);
        // Rejecting when the file is not listed avoids clicking a missing item; the name then
        // stays "down.png" and the test fails there.
        if (found.isEmpty())
            return int(QDialog::Rejected);
        clickRow(list, list->row(found.first()));
        return int(QDialog::Accepted);
    };
    QTest::mouseClick(child<QPushButton>(dialog, "btnSel2"), Qt::LeftButton);
    // Counts the two earlier attempts as well as this one.
    QCOMPARE(m_driver.shown.size(), 3);
    QCOMPARE(title, QStringLiteral("Image File"));
    QCOMPARE(filters, (QStringList{"*.png", "*.jpg", "*.bmp", "*.gif", "*.jpeg"}));
    QCOMPARE(child<QLineEdit>(dialog, "editClick")->text(), QStringLiteral("pressed.png"));
    DialogDriver::type(dialog, "editNormal", QStringLiteral("typed.png"));
    QCOMPARE(pressOk(dialog), int(QDialog::Accepted));
    dialog.Save();
    QCOMPARE(dialog.m_strNormal, QStringLiteral("typed.png"));
    // The chosen picture is saved without its folder, in the same form as a name typed by hand.
    QCOMPARE(dialog.m_strClick, QStringLiteral("pressed.png"));
}

// The shape's properties as a list; a value written when it is applied and
// only when it changed; what was applied stays after Cancel.
void tst_EditorDialogs::userData()
{
    Editor editor;
    CGVDrawShape *shape = editor.add(3, GVPRect(10, 10, 60, 60), QStringLiteral("Pump1"));
    // One property for each number type, because an integer, a float and a double are shown and
    // read back in different ways.
    shape->AddIntUserProperty(9001, 5, QStringLiteral("Count"));
    shape->AddFloatUserProperty(9002, 0.1f, QStringLiteral("Ratio"));
    shape->AddDoubleUserProperty(9003, 1.0 / 3, QStringLiteral("Third"));
    CHMIPropEditDlg dialog(&editor.view);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("User Data Editor"));
    QCOMPARE(dialog.m_nCurID, -1);
    // The shape has to be set before UpdateData(), which builds the list from its properties.
    dialog.m_pShape = shape;
    dialog.UpdateData();
    auto *list = child<QListWidget>(dialog, "listProp");
    QList<int> ids;
    for (int i = 0; i < list->count(); ++i)
        ids << list->item(i)->data(Qt::UserRole).toInt();
    // The properties just added come first, in the order they were added, followed by those the
    // shape has anyway.
    QCOMPARE(ids, (QList<int>{9001, 9002, 9003, 1002, 1003, 1004, 1100, 1712}));
    QCOMPARE(list->item(0)->text(), QStringLiteral("Count"));
    // Unnamed ones show the middle of their description, blanks and all.
    QCOMPARE(list->item(3)->text(), dialog.PropLabel(1002));
    QVERIFY(!list->item(3)->text().isEmpty());
    // This button is for colour values only and stays off until such a property is chosen.
    QVERIFY(!child<QPushButton>(dialog, "btnSelect")->isEnabled());
    QVERIFY(child<QPushButton>(dialog, "btnNew")->isEnabled());
    QVERIFY(shown(dialog));

    // Walking through every property without typing writes nothing.
    const QByteArray untouched = record(shape);
    // Moving to another row is where a pending edit is written, so merely visiting the rows must
    // not count as an edit.
    for (int i = 0; i < list->count(); ++i)
        clickRow(list, i);
    QTest::mouseClick(child<QPushButton>(dialog, "btnOK"), Qt::LeftButton);
    dialog.Save();
    // Covers OK and Save() too: neither may write a value that was only displayed.
    QCOMPARE(record(shape), untouched);

    // Typed and Enter: written at once.
    QVERIFY(shown(dialog));
    clickRow(list, 0);
    QCOMPARE(child<QLineEdit>(dialog, "editID")->text(), QStringLiteral("9001"));
    QCOMPARE(child<QLineEdit>(dialog, "editName")->text(), QStringLiteral("Count"));
    QCOMPARE(child<QLineEdit>(dialog, "editValue")->text(), QStringLiteral("5"));
    DialogDriver::type(dialog, "editValue", QStringLiteral("12"));
    // Return in the value field applies it; the shape is read right after, before OK or Save().
    QTest::keyClick(child<QLineEdit>(dialog, "editValue"), Qt::Key_Return);
    FANY value;
    QVERIFY(shape->GetPropValue(value, 9001));
    QCOMPARE(value.nVal, 12);
    // Typed and another property clicked: written too; letters are refused
    // with a message and write nothing.
    DialogDriver::type(dialog, "editValue", QStringLiteral("abc"));
    // Leaving the row tries to write "abc" to an integer. The 12 has to remain, with exactly one
    // message.
    clickRow(list, 2);
    QVERIFY(shape->GetPropValue(value, 9001));
    QCOMPARE(value.nVal, 12);
    QCOMPARE(m_driver.messages.size(), 1);
    m_driver.messages.clear();
    clickRow(list, 0);
    // Zero is a valid new value and must not be mistaken for no value or for a failed conversion.
    DialogDriver::type(dialog, "editValue", QStringLiteral("0"));
    clickRow(list, 2);
    QVERIFY(shape->GetPropValue(value, 9001));
    QCOMPARE(value.nVal, 0);
    // The text must carry enough digits to read back as exactly the same double.
    QCOMPARE(child<QLineEdit>(dialog, "editValue")->text().toDouble(), 1.0 / 3);
    // A pending change goes in with OK.
    DialogDriver::type(dialog, "editValue", QStringLiteral("2.5"));
    // Neither Return nor a change of row came before this, so OK has to pick up the waiting 2.5.
    QTest::mouseClick(child<QPushButton>(dialog, "btnOK"), Qt::LeftButton);
    dialog.Save();
    QVERIFY(shape->GetPropValue(value, 9003));
    QCOMPARE(value.dVal, 2.5);
    // By id: a string property; an id the shape has no value for changes
    // nothing shown and writes nothing.
    QVERIFY(shown(dialog));
    DialogDriver::type(dialog, "editID", QStringLiteral("1002"));
    // Return in the id field looks the property up by number; 1002 gives the shape's key name.
    QTest::keyClick(child<QLineEdit>(dialog, "editID"), Qt::Key_Return);
    QCOMPARE(child<QLineEdit>(dialog, "editValue")->text(), QStringLiteral("Pump1"));
    DialogDriver::type(dialog, "editValue", QStringLiteral("Pump9"));
    // The edit button is a third way to apply a value, beside Return and a change of row.
    QTest::mouseClick(child<QPushButton>(dialog, "btnEdit"), Qt::LeftButton);
    QCOMPARE(shape->GetKeyId1(), QStringLiteral("Pump9"));
    const QByteArray before = record(shape);
    DialogDriver::type(dialog, "editID", QStringLiteral("4242"));
    QTest::keyClick(child<QLineEdit>(dialog, "editID"), Qt::Key_Return);
    QCOMPARE(child<QLineEdit>(dialog, "editValue")->text(), QStringLiteral("Pump9"));
    DialogDriver::type(dialog, "editValue", QStringLiteral("lost"));
    // After the failed lookup the value field still shows the old property's text. Applying "lost"
    // must reach neither id 4242 nor the key name shown before.
    QTest::keyClick(child<QLineEdit>(dialog, "editValue"), Qt::Key_Return);
    QCOMPARE(record(shape), before);
    // The float shows in a form that reads back to the same float.
    clickRow(list, 1);
    // Widened to double, 0.1f would read 0.10000000149...; the short form is shown because it
    // converts back to the same float.
    QCOMPARE(child<QLineEdit>(dialog, "editValue")->text(), QStringLiteral("0.1"));
    // Cancel keeps what was applied.
    QTest::mouseClick(child<QPushButton>(dialog, "btnCancel"), Qt::LeftButton);
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QCOMPARE(shape->GetKeyId1(), QStringLiteral("Pump9"));
}

// A colour property: both colour buttons on, the colour shown; a colour
// chosen is written as the value; a cancelled choice changes nothing.
void tst_EditorDialogs::userDataColour()
{
    Editor editor;
    CGVDrawShape *shape = editor.add(3, GVPRect(10, 10, 60, 60), QStringLiteral("Pump1"));
    // Set before UpdateData(), so the dialog has this colour to show.
    shape->SetBkColor(GVPColor(0x112233));
    CHMIPropEditDlg dialog(&editor.view);
    dialog.m_pShape = shape;
    dialog.UpdateData();
    QVERIFY(shown(dialog));
    auto *list = child<QListWidget>(dialog, "listProp");
    int colourRow = -1;
    for (int i = 0; i < list->count(); ++i) {
        // Searched by id, so the test does not depend on where the background colour stands in the
        // list.
        if (list->item(i)->data(Qt::UserRole).toInt() == 1712)
            colourRow = i;
    }
    QVERIFY(colourRow >= 0);
    clickRow(list, colourRow);
    // The value is shown as eight hex digits: ff in front for the alpha, then the colour.
    QCOMPARE(child<QLineEdit>(dialog, "editValue")->text(), QStringLiteral("ff112233"));
    QVERIFY(child<QPushButton>(dialog, "btnSelect")->isEnabled());
    QVERIFY(child<ColorButton>(dialog, "btnColor")->isEnabled());
    QCOMPARE(child<ColorButton>(dialog, "btnColor")->color(), QColor(0x11, 0x22, 0x33));
    // The first choice is cancelled, and the text must stay as it was.
    m_driver.answers << [](QDialog &) { return int(QDialog::Rejected); };
    QTest::mouseClick(child<QPushButton>(dialog, "btnSelect"), Qt::LeftButton);
    QCOMPARE(child<QLineEdit>(dialog, "editValue")->text(), QStringLiteral("ff112233"));
    m_driver.answers << [](QDialog &d) {
        auto *colours = qobject_cast<QColorDialog *>(&d);
        // The colour dialog has to open on the shape's present colour; otherwise the answer is a
        // refusal and the new value never appears.
        if (!colours || d.windowTitle() != QLatin1String("Color")
            || colours->currentColor() != QColor(0x11, 0x22, 0x33))
            return int(QDialog::Rejected);
        colours->setCurrentColor(QColor(0xAA, 0xBB, 0xCC));
        return int(QDialog::Accepted);
    };
    QTest::mouseClick(child<QPushButton>(dialog, "btnSelect"), Qt::LeftButton);
    QCOMPARE(child<QLineEdit>(dialog, "editValue")->text(), QStringLiteral("ffaabbcc"));
    QTest::mouseClick(child<QPushButton>(dialog, "btnOK"), Qt::LeftButton);
    dialog.Save();
    // The alpha digits seen in the field are not part of what the shape holds.
    QCOMPARE(quint32(shape->GetBkColor()), 0xAABBCCu);
    // Any other property switches the colour buttons off again.
    QVERIFY(shown(dialog));
    // Picks a row that is certainly a different one, wherever the colour row stands.
    clickRow(list, colourRow == 0 ? 1 : 0);
    QVERIFY(!child<QPushButton>(dialog, "btnSelect")->isEnabled());
    QVERIFY(!child<ColorButton>(dialog, "btnColor")->isEnabled());
}

// The page editor's modeless search: by key ids, captions and texts, group
// members searched and groups not listed; the selected rows mark their
// shapes.
void tst_EditorDialogs::searchWindow()
{
    Editor editor;
    editor.view.resize(800, 600);
    CGVDrawShape *r1 = editor.add(3, GVPRect(10, 10, 60, 60), QStringLiteral("Rect1"));
    CGVDrawShape *r2 = editor.add(3, GVPRect(100, 10, 160, 60), QStringLiteral("Rect2"));
    // A text shape's typed text becomes its caption; the caption set after it
    // stands apart from the text.
    r2->SetEditText(QStringLiteral("body"));
    // Key, caption and text of this shape now differ, so its result row shows which part is
    // printed where.
    r2->SetObjectCaption(QStringLiteral("Rect caption"));
    CGVDrawShape *text = editor.add(3, GVPRect(200, 10, 260, 60), QStringLiteral("Label"));
    text->SetEditText(QStringLiteral("Rectangular text"));
    // Cleared after the text is set, since setting the text fills the caption. This gives a shape
    // found by its text alone.
    text->SetObjectCaption(QString());
    CGVDrawShape *a = editor.add(3, GVPRect(10, 100, 60, 160), QStringLiteral("RectInner"));
    CGVDrawShape *b = editor.add(3, GVPRect(100, 100, 160, 160), QStringLiteral("Other"));
    CGVDrawView *kernel = editor.view.GetDrawView();
    kernel->MarkObj(a, kernel->GetPageViewPvNum(0));
    kernel->MarkObj(b, kernel->GetPageViewPvNum(0));
    kernel->GroupMarked();
    // Grouping leaves the new group marked, so it is the object at index 0. Its key contains
    // "Rect", and it must still be missing from the results.
    kernel->GetMarkedObjByIndex(0)->SetKeyId1(QStringLiteral("RectGroup"));
    // Starts the later counts of marked shapes from none.
    kernel->UnmarkAllObj(nullptr);
    // The same key as the first shape but for case, and placed after it on the page, which matters
    // when its row is selected below.
    CGVDrawShape *twin = editor.add(3, GVPRect(300, 10, 360, 60), QStringLiteral("rect1"));
    Q_UNUSED(twin);

    CHMISearchDlg *search = editor.view.SearchDialog();
    QVERIFY(search);
    // As a child of the view, the window is destroyed together with it.
    QCOMPARE(search->parent(), &editor.view);
    QCOMPARE(search->windowTitle(), QStringLiteral("Searching..."));
    auto *find = child<QPushButton>(*search, "Find");
    auto *field = child<QLineEdit>(*search, "Text");
    QCOMPARE(field->font().pointSize(), 13);
    // This exec() returns at once and leaves the window open, so the test goes on beside it.
    search->exec(editor.view);
    QVERIFY(search->isVisible());
    QCOMPARE(search->View(), &editor.view);
    QVERIFY(QTest::qWaitForWindowExposed(search));
    QVERIFY(!find->isEnabled());
    QTest::keyClicks(field, QStringLiteral("Rect"));
    QVERIFY(find->isEnabled());
    // Switching off the three places to search leaves nothing to look in, and Find has to go off
    // although there is text.
    for (const char *scope : {"NamesScope", "AttrNamesScope", "AttrValuesScope"})
        DialogDriver::click(*search, scope);
    QVERIFY(!find->isEnabled());
    DialogDriver::click(*search, "NamesScope");
    QVERIFY(find->isEnabled());

    auto *results = child<QTreeWidget>(*search, "Results");
    // Joins the key and the details column and sorts them, so the order of the tree does not
    // matter. The sort is by character code, which puts "rect1" after the capitals.
    const auto rows = [results] {
        QStringList out;
        for (int i = 0; i < results->topLevelItemCount(); ++i)
            out << results->topLevelItem(i)->text(0) + QLatin1Char('|') + results->topLevelItem(i)->text(2);
        out.sort();
        return out;
    };
    // Only names are searched at this point, so "Label" is absent in spite of its text, while
    // "RectInner" is found inside its group.
    QTest::mouseClick(find, Qt::LeftButton);
    QCOMPARE(rows(), (QStringList{"Rect1|ID:Rect1", "Rect2|ID:Rect2", "RectInner|ID:RectInner", "rect1|ID:rect1"}));
    // Case and whole words.
    DialogDriver::click(*search, "CaseSense");
    // With case respected, "rect1" drops out and three of the four rows remain.
    QTest::mouseClick(find, Qt::LeftButton);
    QCOMPARE(rows().size(), 3);
    DialogDriver::click(*search, "CaseSense");
    DialogDriver::click(*search, "WholeWords");
    DialogDriver::type(*search, "Text", QStringLiteral("RECT1"));
    QTest::mouseClick(find, Qt::LeftButton);
    // Case is ignored again, so "RECT1" finds both spellings, and as a whole word it matches
    // nothing longer.
    QCOMPARE(rows(), (QStringList{"Rect1|ID:Rect1", "rect1|ID:rect1"}));
    DialogDriver::click(*search, "WholeWords");
    // Captions and texts: key and caption both matching, an empty caption.
    DialogDriver::click(*search, "AttrNamesScope");
    DialogDriver::click(*search, "AttrValuesScope");
    // Back to the short text after whole words were switched off; "Rectangular" would not match
    // otherwise.
    DialogDriver::type(*search, "Text", QStringLiteral("Rect"));
    QTest::mouseClick(find, Qt::LeftButton);
    QVERIFY(rows().contains(QStringLiteral("Rect2|ID:Rect2 | Rect caption: body")));
    QVERIFY(rows().contains(QStringLiteral("Label|: Rectangular text")));
    // The four rows found by key and "Label", found by its text. A shape that matches in several
    // places still has one row.
    QCOMPARE(rows().size(), 5);

    // Selecting rows marks their shapes, a group member's row the member.
    const auto rowOf = [results](const QString &key) {
        // Compares keys exactly, so "Rect1" and "rect1" are told apart; returns null if there is
        // no such row.
        for (int i = 0; i < results->topLevelItemCount(); ++i)
            if (results->topLevelItem(i)->text(0) == key)
                return results->topLevelItem(i);
        return static_cast<QTreeWidgetItem *>(nullptr);
    };
    // Making a row current also selects it alone, so the marks are replaced; setSelected() further
    // down adds to them.
    results->setCurrentItem(rowOf(QStringLiteral("Rect2")));
    QCOMPARE(kernel->GetMarkedObjCount(), 1u);
    QCOMPARE(kernel->GetMarkedObjByIndex(0), r2);
    rowOf(QStringLiteral("Label"))->setSelected(true);
    QCOMPARE(kernel->GetMarkedObjCount(), 2u);
    results->setCurrentItem(rowOf(QStringLiteral("RectInner")));
    QCOMPARE(kernel->GetMarkedObjCount(), 1u);
    // The member itself is marked and not the group that holds it.
    QCOMPARE(kernel->GetMarkedObjByIndex(0), a);
    // Two shapes with one key: the first top-level one is marked.
    results->setCurrentItem(rowOf(QStringLiteral("rect1")));
    QCOMPARE(kernel->GetMarkedObjCount(), 1u);
    // The row was "rect1", yet the shape marked is "Rect1": the key is looked up without regard to
    // case, and this one comes first on the page.
    QCOMPARE(kernel->GetMarkedObjByIndex(0), r1);
    // Marks follow the selection down to nothing as well.
    results->clearSelection();
    QCOMPARE(kernel->GetMarkedObjCount(), 0u);
    // Nothing found: an empty list, no message.
    DialogDriver::type(*search, "Text", QStringLiteral("zzz"));
    // An unsuccessful search also has to remove the rows of the search before it.
    QTest::mouseClick(find, Qt::LeftButton);
    QCOMPARE(results->topLevelItemCount(), 0);
    QVERIFY(m_driver.messages.isEmpty());
    search->hide();
    // The text field's clear button fades; its animation ends before the
    // window goes with its view.
    QTest::qWait(400);
}

// The test class is declared in this source file, so its moc output is included here as well.
QTEST_MAIN(tst_EditorDialogs)
#include "tst_editordialogs.moc"
