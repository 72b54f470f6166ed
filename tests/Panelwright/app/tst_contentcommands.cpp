/*
 * Drives a main window with simulated mouse and keyboard input, answers the text and content
 * editors it opens, and compares the shapes, saved bytes, undo state and sometimes the screen with
 * what was entered. One window and one project serve the whole run, and init gives each test a
 * fresh page. Dialogs reach the test through the callback m_fx.other, so a test installs its own
 * answer there before it gives a command. For the editor tests makeKind comes first, because it
 * sets m_hit and m_lamp; openEditor, answerEditor and checkEdited then work with the same kind
 * string. Several tests also save the page and load it again with the runtime form set.
 */
#include "projectfixture.h"

#include "Panelwright/app/mdichild.h"
#include "Panelwright/dialogs/cgvhmisetdlg.h"
#include "Panelwright/dialogs/chmiimagechoosedlg.h"
#include "Panelwright/dialogs/chmiimageselectdlg.h"
#include "Panelwright/dialogs/chmilistchoicedlg.h"
#include "Panelwright/dialogs/chmimovepathsetdlg.h"
#include "Panelwright/dialogs/chmirealtimedlg.h"
#include "Panelwright/editor/tview.h"
#include "Panelwright/panels/diatreewidget.h"
#include "kernel/geometry/gvpagefolder.h"
#include "kernel/geometry/gvpcolor.h"
#include "kernel/items/gvglobal.h"
#include "kernel/items/gvpropids.h"
#include "kernel/items/gvundoaction.h"
#include "kernel/items/gvundoobj.h"
#include "kernel/items/gvvisualproxy.h"
#include "kernel/model/gvdatamodel.h"
#include "kernel/model/gvpage.h"
#include "kernel/shapes/gvimageshape.h"
#include "kernel/view/gvdrawview.h"
#include "shapes/controls/gvreportshape.h"
#include "shapes/hmi/gvimagebuttonshape.h"
#include "shapes/hmi/gvpmovepathshape.h"
#include "shapes/hmi/gvrealtimechartshape.h"
#include "shapes/hmi/gvpscalerefshape.h"
#include "shapes/hmi/hmiimageledshape.h"
#include "shapes/hmi/hmirichtextshape.h"
#include "shapes/hmi/hmirotaterefshape.h"
#include "shapes/table/gvpcell.h"
#include "shapes/table/gvxnewtableshape.h"

#include <QtGui/QTextDocument>
#include <QtTest/QtTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QMdiArea>
#include <QtWidgets/QMdiSubWindow>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMenuBar>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QTextEdit>
#include <QtWidgets/QTableWidget>
#include <QtWidgets/QTreeWidgetItemIterator>

#include <memory>

// The change-text and content-editor commands as a user gives them: shapes
// marked with the mouse, the command from its menu or a double click on the
// shape, the dialog answered; judged by what the shapes hold afterwards.
class tst_ContentCommands : public QObject, public PageWindowFixture
{
    Q_OBJECT

    QString m_project;

    // The rectangle, model and name are set before the shape goes into the page. QRect's right()
    // and bottom() are the last coordinates inside it, so QRect(100, 100, 40, 30) becomes the
    // logic rect 100, 100, 139, 129, one unit short of the nominal size in each direction. The
    // same pointer is returned so that a call can be nested around new.
    CGVDrawShape *place(CGVDrawShape *shape, const QRect &r, const QString &name)
    {
        shape->NbcSetLogicRect(GVPRect(r.left(), r.top(), r.right(), r.bottom()));
        shape->SetModel(model());
        shape->SetKeyId1(name);
        page()->InsertObject(shape, 0xFFFF);
        return shape;
    }

    // Makes the plain shape, type 40, used for the option list, for Lamp1 and wherever a test just
    // needs something to mark. The second argument of MakeNewObject is the type that
    // GetObjIdentifier later reports.
    CGVDrawShape *rect(const QRect &r, const QString &name)
    {
        CGVDrawShape *shape = PVDraw()->MakeNewObject(100, 40, page(), model());
        shape->SetBkColor(GVPColor(0x3060C0));
        shape->SetBrushType(1);
        shape->SetBoundRectDirty();
        return place(shape, r, name);
    }

    // Takes the middle in page coordinates and lets at() turn it into a position in the viewport,
    // which is what the mouse functions need. A snap rect of 150 to 309 by 150 to 269 gives (229,
    // 209), as the division drops the half.
    QPoint centre(CGVDrawShape *shape)
    {
        const GVPRect &r = shape->GetSnapRect();
        return at((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    }

    // The click position is remembered in scene coordinates before the mouse event is sent, and
    // give falls back on it when a command has to come from the page's context menu. With add the
    // click carries Shift, which extends the marks; without it the shape is marked alone.
    void clickAt(const QPoint &p, bool add)
    {
        m_lastClick = view()->mapToScene(p).toPoint();
        QTest::mouseClick(port(), Qt::LeftButton, add ? Qt::ShiftModifier : Qt::NoModifier, p);
        QCoreApplication::processEvents();
    }

    // From the menu bar with the mouse, or else from the page view's
    // context menu opened by a right click on the last shape clicked.
    bool give(const QString &text)
    {
        // An unknown text yields false straight away, so a renamed command shows up as a failed
        // QVERIFY(give(...)) in the calling test and not as a null pointer.
        QAction *action = w().Command(text);
        if (!action)
            return false;
        QMenu *menu = menuHolding(action);
        if (!menu)
            return fromPageMenu(action, true);
        // The enabled state is tested before the mouse goes to the menu bar, so a true result also
        // tells that the current marks had enabled the command.
        return action->isEnabled() && fromMenuBar(menu, action);
    }

    // The whole document record: shape values live in its property table.
    QByteArray docBytes()
    {
        // The stream fills the local array, so the result is a snapshot that later edits cannot
        // change. The tests take two snapshots and compare them: equal bytes mean a cancelled
        // editor left nothing behind, different bytes mean an accepted one did. This relies on
        // WriteData giving the same bytes for the same state.
        QByteArray bytes;
        QDataStream s(&bytes, QIODevice::WriteOnly);
        model()->WriteData(s);
        return bytes;
    }

    // The class of the last dialog the runner was given.
    QString m_opened;

    // ---- one shape of each kind with a content editor ----

    CGVDrawShape *m_lamp = nullptr;
    // Scene point a double click on the shape goes to.
    QPoint m_hit;

    // Does not go through place, because Create already takes the rectangle. The caller reads a
    // cell's bounds right after this returns, so the table has to be fully laid out here.
    GVXNewTableShape *table(const QRect &r)
    {
        auto *t = new GVXNewTableShape;
        t->Create(GVPRect(r.left(), r.top(), r.right(), r.bottom()), 3, 2, QString());
        t->updateTableObject();
        t->SetModel(model());
        t->SetKeyId1(QStringLiteral("Table1"));
        page()->InsertObject(t, 0xFFFF);
        return t;
    }

    // Builds the shape for a kind on the current page and sets m_hit to a point where a click
    // meets it. A kind without a branch, such as "options", gets a plain rectangle. m_lamp is
    // cleared first, since it may still point at a shape on the page of an earlier test.
    CGVDrawShape *makeKind(const QString &kind)
    {
        m_lamp = nullptr;
        CGVDrawShape *shape = nullptr;
        const QRect box(200, 160, 160, 120);
        // Default target: the box covers 200 to 359 by 160 to 279, so (280, 220) lies at its
        // middle. The picture, move path and table branches replace it, as their shapes lie
        // elsewhere.
        m_hit = QPoint(280, 220);
        if (kind == QLatin1String("picture")) {
            auto *picture = new CGVImageShape();
            place(picture, QRect(100, 100, 40, 30), QStringLiteral("Pic"));
            picture->SetFileName(QStringLiteral("small.png"));
            // The file name has to be set before the true size can be asked for. small.png is 40
            // by 30, so the rect grows from 139, 129 to 140, 130 at the lower right. Without this
            // step the picture would be off its file's size, and the first double click would fit
            // it instead of opening the editor.
            picture->SetLogicRect(picture->GetTrueImageRect());
            m_hit = QPoint(120, 115);
            shape = picture;
        } else if (kind == QLatin1String("button")) {
            shape = place(new CGVImageButtonShape(), box, QStringLiteral("Button1"));
        } else if (kind == QLatin1String("lamp")) {
            shape = place(new CHMIImageLedShape(), box, QStringLiteral("Led1"));
        } else if (kind == QLatin1String("movepath")) {
            GVPPoint points[3] = {GVPPoint(300, 120), GVPPoint(500, 200), GVPPoint(600, 400)};
            auto *path = new CGVPMovePathShape(CGVPMovePathShape::kPathKind, points, 3, 0);
            path->SetModel(model());
            path->SetKeyId1(QStringLiteral("Track"));
            page()->InsertObject(path, 0xFFFF);
            // The click has to meet the line itself: the first segment runs from (300, 120) to
            // (500, 200), and its midpoint is (400, 160).
            m_hit = QPoint(400, 160);
            shape = path;
        } else if (kind == QLatin1String("rotate")) {
            shape = place(new CHMIRotateRefShape(), box, QStringLiteral("Pivot"));
        } else if (kind == QLatin1String("scale")) {
            shape = place(new CGVPScaleRefShape(), box, QStringLiteral("Scaler"));
        } else if (kind == QLatin1String("table")) {
            shape = table(QRect(150, 150, 300, 100));
            // The hit point is the middle of cell (0, 1), the cell whose text and expression
            // checkEdited reads. It is taken from the laid-out cell, so it follows the table if
            // the size or the number of cells changes.
            const GVPRect cell = static_cast<GVXNewTableShape *>(shape)->cell(0, 1)->GetCurrentBoundRect();
            m_hit = QPoint((cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2);
        } else if (kind == QLatin1String("chart")) {
            shape = place(new CGVRealTimeChartShape(), box, QStringLiteral("Trend"));
            // Two chart lines separated by @, each a colour and a name joined by $. answerEditor
            // deletes the first, which must leave exactly 00ff00$Level.
            shape->SetChoiceList(QStringLiteral("ff0000$Temp@00ff00$Level"));
        } else if (kind == QLatin1String("report")) {
            shape = place(new CHMIReportShape(), box, QStringLiteral("Report1"));
        } else if (kind == QLatin1String("richtext")) {
            shape = place(new CHMIRichTextShape(), box, QStringLiteral("Rich1"));
            // The rich text is kept as HTML in the property P_ID_EXT_CHOICELIST, and checkEdited
            // reads the edited text back from the same property.
            shape->PutPropStringValue(P_ID_EXT_CHOICELIST, QStringLiteral("<p>Old</p>"));
        } else {
            shape = rect(box, QStringLiteral("Plain"));
        }
        // The three linking kinds need a shape to link to. An existing Lamp1 is reused, because
        // savedPageReadByRuntime builds a move path and a scale reference on one page, and a
        // second shape of that name would make the choice by name in the dialog ambiguous.
        if (kind == QLatin1String("movepath") || kind == QLatin1String("rotate") || kind == QLatin1String("scale")) {
            for (unsigned long i = 0; i < page()->count() && !m_lamp; ++i) {
                if (page()->GetObj(i)->GetKeyId1() == QLatin1String("Lamp1"))
                    m_lamp = page()->GetObj(i);
            }
            if (!m_lamp)
                m_lamp = rect(QRect(600, 60, 40, 40), QStringLiteral("Lamp1"));
        }
        // A scale reference links by caption.
        if (kind == QLatin1String("scale")) {
            // Both captions equal the key names, so the checks in checkEdited can expect the same
            // strings whichever of the two a link is stored by.
            shape->SetObjectCaption(QStringLiteral("Scaler"));
            m_lamp->SetObjectCaption(QStringLiteral("Lamp1"));
        }
        return shape;
    }

    // The editor of the kind answered as a user would: something changed, OK.
    int answerEditor(const QString &kind, QDialog &d)
    {
        // Selecting the old text first makes the typing replace it. A field that is not found is
        // passed over without a message here; the missing value then shows up in checkEdited.
        auto line = [&d](const char *name, const QString &text) {
            auto *edit = d.findChild<QLineEdit *>(QLatin1String(name));
            if (!edit)
                return;
            edit->selectAll();
            QTest::keyClicks(edit, text);
        };
        // findText gives -1 for a text that is not offered, and index -1 leaves the combo box with
        // no current item. The dialog is still accepted then, and the missing link fails in
        // checkEdited.
        auto pick = [&d](const char *name, const QString &text) {
            if (auto *combo = d.findChild<QComboBox *>(QLatin1String(name)))
                combo->setCurrentIndex(combo->findText(text));
        };
        if (kind == QLatin1String("picture")) {
            auto *list = d.findChild<QListWidget *>(QStringLiteral("listWin"));
            const QList<QListWidgetItem *> big = list->findItems(QStringLiteral("big.png"), Qt::MatchExactly);
            if (big.isEmpty())
                return int(QDialog::Rejected);
            // In a list that allows several selected items, setSelected adds to the selection.
            // Clearing it first leaves big.png as the single choice, even if the dialog opened
            // with the current file selected.
            list->clearSelection();
            big.first()->setSelected(true);
        } else if (kind == QLatin1String("button") || kind == QLatin1String("lamp")) {
            line("editNormal", QStringLiteral("small.png"));
            line("editClick", QStringLiteral("big.png"));
        } else if (kind == QLatin1String("movepath") || kind == QLatin1String("rotate")) {
            pick("comboShapes", QStringLiteral("Lamp1"));
        } else if (kind == QLatin1String("scale")) {
            pick("comboShapes", QStringLiteral("Lamp1"));
            d.findChild<QComboBox *>(QStringLiteral("comboType"))->setCurrentIndex(1);
            d.findChild<QComboBox *>(QStringLiteral("comboOrigin"))->setCurrentIndex(2);
        } else if (kind == QLatin1String("table")) {
            line("tagEdit", QStringLiteral("Tank1*2"));
        } else if (kind == QLatin1String("chart")) {
            auto *lines = d.findChild<QTableWidget *>(QStringLiteral("condiList"));
            // The delete button works on the current row, so row 0, the Temp line, is made current
            // before the click. Level is the line that must survive.
            lines->setCurrentCell(0, 0);
            QTest::mouseClick(d.findChild<QPushButton *>(QStringLiteral("btnDel")), Qt::LeftButton);
        } else if (kind == QLatin1String("report")) {
            QTest::mouseClick(d.findChild<QRadioButton *>(QStringLiteral("radioMonth")), Qt::LeftButton);
            QTest::mouseClick(d.findChild<QCheckBox *>(QStringLiteral("checkShowMax")), Qt::LeftButton);
            // Each typed line is tag, title and format, separated by commas. Return is pressed
            // between the two lines but not after the second, so exactly two column records are
            // expected, the second with title Level and format #.##.
            auto *tags = d.findChild<QTextEdit *>(QStringLiteral("textTags"));
            tags->setFocus();
            QTest::keyClicks(tags, QStringLiteral("T1,Temp,##.#"));
            QTest::keyClick(tags, Qt::Key_Return);
            QTest::keyClicks(tags, QStringLiteral("T2,Level,#.##"));
        } else if (kind == QLatin1String("richtext")) {
            // value(0) yields a null pointer for an empty list, so a dialog without a text editor
            // is rejected here and not dereferenced.
            QTextEdit *edit = d.findChildren<QTextEdit *>().value(0);
            if (!edit)
                return int(QDialog::Rejected);
            edit->selectAll();
            QTest::keyClicks(edit, QStringLiteral("Hello rich"));
            // This dialog is closed by its own btnOK and not by a standard button box, so the
            // shared press at the end is bypassed. The click has already ended the dialog, and its
            // result is handed on as it stands.
            QTest::mouseClick(d.findChild<QPushButton *>(QStringLiteral("btnOK")), Qt::LeftButton);
            return d.result();
        } else {
            // Return puts a line break between the two options, which checkEdited expects back as
            // "Open\nClosed".
            auto *choice = d.findChild<QTextEdit *>(QStringLiteral("textChoice"));
            choice->selectAll();
            QTest::keyClicks(choice, QStringLiteral("Open"));
            QTest::keyClick(choice, Qt::Key_Return);
            QTest::keyClicks(choice, QStringLiteral("Closed"));
        }
        return press(d, QDialogButtonBox::Ok);
    }

    // Allows one unit of rounding on each axis. A lamp 39 units across has no whole-number middle:
    // from 280 to 319 the division gives 299, from 281 to 320 it gives 300, and both count as
    // centred on 300.
    static bool near(const GVPRect &r, int x, int y)
    {
        return qAbs((r.left + r.right) / 2 - x) <= 1 && qAbs((r.top + r.bottom) / 2 - y) <= 1;
    }

    // Reads the lamp's half of a link. The reference shape names Lamp1 and Lamp1 names the
    // reference shape in this property, so the checks look at both ends. makeKind must have set
    // m_lamp before this is called.
    QString linkOfLamp()
    {
        QString link;
        m_lamp->GetPropStringValue(link, P_ID_LINK_MOVE_PATH_SHAPE);
        return link;
    }

    // What the answered editor left on the shape.
    void checkEdited(const QString &kind, CGVDrawShape *shape)
    {
        // The casts below are static, so kind must be the string the shape was made with. A
        // failing QCOMPARE leaves just this helper, not the test that called it; callers therefore
        // have to ask QTest::currentTestFailed() before they go on.
        if (kind == QLatin1String("picture")) {
            auto *picture = static_cast<CGVImageShape *>(shape);
            QCOMPARE(picture->GetFileName(), QStringLiteral("big.png"));
            QCOMPARE(picture->GetLogicRect().right - picture->GetLogicRect().left, 200);
            QCOMPARE(picture->GetLogicRect().bottom - picture->GetLogicRect().top, 150);
        } else if (kind == QLatin1String("button")) {
            auto *button = static_cast<CGVImageButtonShape *>(shape);
            QCOMPARE(button->m_pictures.m_strFirst, QStringLiteral("small.png"));
            QCOMPARE(button->m_pictures.m_strSecond, QStringLiteral("big.png"));
            // Reloaded from the media folder: the normal picture's size.
            const GVPRect design = button->GetDesignRect();
            QCOMPARE(design.right - design.left, 40);
        } else if (kind == QLatin1String("lamp")) {
            auto *lamp = static_cast<CHMIImageLedShape *>(shape);
            QCOMPARE(lamp->m_pictures.m_strFirst, QStringLiteral("small.png"));
            QCOMPARE(lamp->m_pictures.m_strSecond, QStringLiteral("big.png"));
            const GVPRect design = lamp->GetDesignRect();
            QCOMPARE(design.right - design.left, 40);
        } else if (kind == QLatin1String("movepath")) {
            QCOMPARE(static_cast<CGVPMovePathShape *>(shape)->GetLinkPathShape(), QStringLiteral("Lamp1"));
            QCOMPARE(linkOfLamp(), QStringLiteral("Track"));
            // The lamp is made around (619, 79), far from the path's first point (300, 120), so a
            // centre found here means that accepting the dialog moved it.
            QVERIFY(near(m_lamp->GetLogicRect(), 300, 120));
        } else if (kind == QLatin1String("rotate")) {
            QCOMPARE(static_cast<CHMIRotateRefShape *>(shape)->GetLinkPathShape(), QStringLiteral("Lamp1"));
            QCOMPARE(linkOfLamp(), QStringLiteral("Pivot"));
            // The target is now the middle of the reference shape's own box, (280, 220), where for
            // a move path it is the first point of the line.
            QVERIFY(near(m_lamp->GetLogicRect(), 280, 220));
        } else if (kind == QLatin1String("scale")) {
            QCOMPARE(static_cast<CGVPScaleRefShape *>(shape)->GetLinkPathShape(), QStringLiteral("Lamp1"));
            QCOMPARE(linkOfLamp(), QStringLiteral("Scaler"));
            // Both start at -1, which matches neither expected value, so a property that is
            // missing cannot pass by accident. 1 and 2 are the combo box indexes chosen in
            // answerEditor.
            int type = -1, origin = -1;
            shape->GetPropIntValue(type, P_ID_SCALE_TYPE);
            shape->GetPropIntValue(origin, P_ID_SCALE_ORIGIN);
            QCOMPARE(type, 1);
            QCOMPARE(origin, 2);
            QVERIFY(near(m_lamp->GetLogicRect(), 280, 220));
        } else if (kind == QLatin1String("table")) {
            GVPCell *cell = static_cast<GVXNewTableShape *>(shape)->cell(0, 1);
            // The entry is expected three times over: as the text shown in the cell, as its
            // expression, and as the flag that marks the cell as holding one.
            QCOMPARE(cell->m_strText, QStringLiteral("Tank1*2"));
            QCOMPARE(cell->m_strExpression, QStringLiteral("Tank1*2"));
            QCOMPARE(cell->m_bExpression, 1);
            // The other cells keep their text.
            QVERIFY(static_cast<GVXNewTableShape *>(shape)->cell(0, 0)->m_strText.isEmpty());
        } else if (kind == QLatin1String("chart")) {
            QCOMPARE(shape->GetChoiceList(), QStringLiteral("00ff00$Level"));
        } else if (kind == QLatin1String("report")) {
            auto *report = static_cast<CHMIReportShape *>(shape);
            QCOMPARE(int(report->reportType), 1);
            QCOMPARE(int(report->showMax), 1);
            // answerEditor does not click anything for showFixed, so this checks that accepting
            // the dialog leaves it at 1 while the other settings change.
            QCOMPARE(int(report->showFixed), 1);
            QCOMPARE(report->ColumnText(), QStringLiteral("T1,Temp,##.#\r\nT2,Level,#.##"));
            QCOMPARE(report->columnRecords.size(), 2);
            QCOMPARE(report->columnRecords.at(1)->title, QStringLiteral("Level"));
            QCOMPARE(report->columnRecords.at(1)->format, QStringLiteral("#.##"));
        } else if (kind == QLatin1String("richtext")) {
            QString html;
            shape->GetPropStringValue(html, P_ID_EXT_CHOICELIST);
            // The stored HTML also carries markup and styles written by the text editor, so it is
            // turned into plain text and just the words are compared.
            QTextDocument doc;
            doc.setHtml(html);
            QCOMPARE(doc.toPlainText(), QStringLiteral("Hello rich"));
        } else {
            QCOMPARE(shape->GetChoiceList(), QStringLiteral("Open\nClosed"));
        }
    }

    // The editor asked for as the user does: a double click on the shape,
    // or the graphic-state command on the marked shape.
    bool openEditor(const QString &kind, CGVDrawShape *shape, bool byCommand)
    {
        // No click of an earlier step taken for half of a double click.
        QTest::qWait(QApplication::doubleClickInterval() + 50);
        // The click marks the shape and also sets the place for a right click, should the command
        // be found in the page's context menu. The result of give is passed on, so a command that
        // is missing or disabled fails the caller's QVERIFY.
        if (byCommand) {
            Q_UNUSED(shape);
            clickAt(at(m_hit.x(), m_hit.y()), false);
            return give(QStringLiteral("Graphic state..."));
        }
        if (kind == QLatin1String("table")) {
            // Marked first; the second click selects the cell.
            clickAt(at(m_hit.x(), m_hit.y()), false);
            // Each pause lasts longer than the double-click interval, so the single clicks stay
            // single. The cell has to be selected before the double click: on an unmarked table a
            // double click opens the cell for typing in place and no dialog appears.
            QTest::qWait(QApplication::doubleClickInterval() + 50);
            clickAt(at(m_hit.x(), m_hit.y()), false);
            QTest::qWait(QApplication::doubleClickInterval() + 50);
        }
        QTest::mouseDClick(port(), Qt::LeftButton, Qt::NoModifier, at(m_hit.x(), m_hit.y()));
        QCoreApplication::processEvents();
        // True here just says that the events were sent. Whether an editor opened is for the
        // caller to check through m_opened.
        return true;
    }

    // Counts the pixels whose three channel differences add up to less than 40. Against pure
    // green, (10, 240, 10) differs by 35 and counts, while white differs by 510 and does not. Both
    // edges of area are included, so a full match equals width times height. Area is in image
    // pixels; positions from at() fit a grab whose device pixel ratio is 1.
    int countColour(const QImage &image, const QRect &area, const QColor &colour)
    {
        int n = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x) {
                const QColor c = image.pixelColor(x, y);
                if (qAbs(c.red() - colour.red()) + qAbs(c.green() - colour.green())
                        + qAbs(c.blue() - colour.blue()) < 40)
                    ++n;
            }
        return n;
    }

public:
    tst_ContentCommands()
        : PageWindowFixture(true)
    {
    }

private slots:
    // QtTest runs these slots in the order declared: initTestCase once, init before each test
    // function and each of its data rows, and a slot ending in _data to supply those rows. The
    // project is made once, so files a test adds to the media folder are still there for the tests
    // after it.
    void initTestCase();
    void cleanupTestCase();
    void init();
    void changeText_data();
    void changeText();
    void changeTextCancelled();
    void pictureResizedUndone();
    void doubleClickOpensEditor_data();
    void doubleClickOpensEditor();
    void movePathLinks();
    void contentEditors_data();
    void contentEditors();
    void pictureOffSizeFitsFirst();
    void pictureUnreadableKeepsSize();
    void tableDoubleClickEditsInPlace();
    void tableWithoutOneCell_data();
    void tableWithoutOneCell();
    void insertImageFile_data();
    void insertImageFile();
    void titleIsTheShownText_data();
    void titleIsTheShownText();
    void pictureFromProjectTree_data();
    void pictureFromProjectTree();
    void savedPageReadByRuntime();
};

// The order matters: the fixture is set up before the window is made, and the project is open
// before GetMediaPath is used to store the pictures. The window must be active, as key presses go
// to widgets that hold the focus.
void tst_ContentCommands::initTestCase()
{
    QVERIFY(m_fx.dir.isValid());
    m_fx.setUp();
    m_w = std::make_unique<MainWindow>();
    GVPageFolderProvider::Register(m_w.get());
    w().setWindowState(Qt::WindowNoState);
    w().resize(1600, 1000);
    w().show();
    w().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w()));
    m_fx.newProject(w(), QStringLiteral("Content"));
    QVERIFY(w().IsProjectOpen());
    m_project = m_fx.dir.filePath(QStringLiteral("Content"));
    QDir().mkpath(w().GetMediaPath());
    // The two sizes are the numbers the tests measure: 40 by 30 for small.png, 200 by 150 for
    // big.png. The colours differ, so a grab of the screen can tell which picture is shown.
    QImage small(40, 30, QImage::Format_RGB32);
    small.fill(Qt::red);
    QVERIFY(small.save(w().GetMediaPath() + QStringLiteral("small.png")));
    QImage big(200, 150, QImage::Format_RGB32);
    big.fill(Qt::green);
    QVERIFY(big.save(w().GetMediaPath() + QStringLiteral("big.png")));
}

void tst_ContentCommands::cleanupTestCase()
{
    closeAll();
    // The provider was given a plain pointer to the window, so it is withdrawn before the window
    // is destroyed.
    GVPageFolderProvider::Register(nullptr);
    m_w.reset();
}

void tst_ContentCommands::init()
{
    m_fx.messages.clear();
    m_opened.clear();
    // The default answer notes the dialog's class and rejects it, which is enough for tests that
    // merely ask which editor opens. Setting it again each time is needed as well because a test's
    // own callback often captures its local variables by reference, and those are gone once the
    // test returns. It is in place before freshPage runs.
    m_fx.other = [this](QDialog &d) {
        m_opened = QString::fromLatin1(d.metaObject()->className());
        return int(QDialog::Rejected);
    };
    QVERIFY(freshPage());
}

// The number of marked shapes decides about the name: a single shape takes the name typed in the
// dialog, whereas three shapes must keep Shape0, Shape1 and Shape2.
void tst_ContentCommands::changeText_data()
{
    QTest::addColumn<int>("count");
    QTest::newRow("one shape, renamed") << 1;
    QTest::newRow("three shapes keep their names") << 3;
}

// The first marked shape's settings are shown and, changed, copied to every
// marked shape; a minimum of 10 is shown with five decimals, the blink
// colour as eight hexadecimal digits.
void tst_ContentCommands::changeText()
{
    QFETCH(int, count);
    QList<CGVDrawShape *> shapes;
    for (int i = 0; i < count; ++i)
        shapes << rect(QRect(80 + i * 160, 120, 100, 60), QStringLiteral("Shape%1").arg(i));
    // These values go to the first shape alone. When the other shapes later hold 250.5, 1800 and
    // the script a=1 too, they can have got them just through the dialog.
    shapes.first()->SetMinValue(10);
    shapes.first()->SetMaxValue(250.5);
    shapes.first()->PutPropColorValue(P_ID_BLINK_COLOR, GVPColor(0x00FF8000));
    shapes.first()->PutPropIntValue(2183, 1800);
    shapes.first()->m_strLDownScript = QStringLiteral("a=1");
    // The first click is made without Shift and so starts a new set of marks; the others add to
    // it. This makes shapes.first() the first marked shape, whose settings the dialog shows.
    for (int i = 0; i < count; ++i)
        click(shapes.at(i), i > 0);
    QCOMPARE(int(kernel()->GetMarkedObjCount()), count);

    QString shownMin, shownMax, shownColour, shown2183;
    m_fx.other = [&](QDialog &d) -> int {
        auto *dlg = qobject_cast<CGVHMISetDlg *>(&d);
        if (!dlg)
            return int(QDialog::Rejected);
        auto *min = d.findChild<QLineEdit *>(QStringLiteral("editMin"));
        // The shown texts are read before anything is typed, because the minimum is overwritten
        // with 5 further down.
        shownMin = min->text();
        shownMax = d.findChild<QLineEdit *>(QStringLiteral("editMax"))->text();
        shownColour = dlg->m_sBlinkColor;
        // The dialog carries property 2183 as text in m_sEndAngle. The 1800 put on the shape is
        // expected here as "1800", without scaling.
        shown2183 = dlg->m_sEndAngle;
        auto *label = d.findChild<QLineEdit *>(QStringLiteral("editLabel"));
        label->selectAll();
        QTest::keyClicks(label, QStringLiteral("Pump"));
        // The name is typed in both data rows. With several shapes marked it must be ignored,
        // since the names have to stay distinct.
        auto *name = d.findChild<QLineEdit *>(QStringLiteral("editName"));
        name->selectAll();
        QTest::keyClicks(name, QStringLiteral("Renamed"));
        min->selectAll();
        QTest::keyClicks(min, QStringLiteral("5"));
        return press(d, QDialogButtonBox::Ok);
    };
    const QString undoBefore = undoTitle();
    QVERIFY(give(QStringLiteral("HMI settings...")));
    QCOMPARE(shownMin, QStringLiteral("10.00000"));
    QCOMPARE(shownMax, QStringLiteral("250.50000"));
    // The shape holds 0x00FF8000 and the dialog shows it with ff in front of the six colour
    // digits. The check further down expects 0x00FF8000 again after OK, so the leading ff must not
    // end up in the stored value.
    QCOMPARE(shownColour, QStringLiteral("ffff8000"));
    QCOMPARE(shown2183, QStringLiteral("1800"));
    for (int i = 0; i < count; ++i) {
        CGVDrawShape *shape = shapes.at(i);
        QCOMPARE(shape->GetObjectCaption(), QStringLiteral("Pump"));
        QCOMPARE(shape->GetMinValue(), 5.0);
        QCOMPARE(shape->GetMaxValue(), 250.5);
        GVPColor blink;
        shape->GetPropColorValue(blink, P_ID_BLINK_COLOR);
        QCOMPARE(quint32(blink), quint32(0x00FF8000));
        int v = 0;
        shape->GetPropIntValue(v, 2183);
        QCOMPARE(v, 1800);
        QCOMPARE(shape->m_strLDownScript, QStringLiteral("a=1"));
        QCOMPARE(shape->GetKeyId1(), count == 1 ? QStringLiteral("Renamed") : QStringLiteral("Shape%1").arg(i));
    }
    // One undo step for the change of every marked shape.
    QCOMPARE(undoTitle(), QStringLiteral("HMI Settings"));
    QVERIFY(undoTitle() != undoBefore);
    QVERIFY(model()->IsModified());
}

// Text is typed into the title before Cancel is pressed, so there is something to throw away.
// Equal page bytes then show that typing alone does not reach the shape.
void tst_ContentCommands::changeTextCancelled()
{
    CGVDrawShape *shape = rect(QRect(100, 100, 100, 60), QStringLiteral("Keep"));
    click(shape, false);
    const QByteArray before = pageBytes();
    m_fx.other = [](QDialog &d) -> int {
        auto *label = d.findChild<QLineEdit *>(QStringLiteral("editLabel"));
        if (label)
            QTest::keyClicks(label, QStringLiteral("lost"));
        return press(d, QDialogButtonBox::Cancel);
    };
    QVERIFY(give(QStringLiteral("HMI settings...")));
    QCOMPARE(pageBytes(), before);
    // Without marks the command is not offered.
    kernel()->UnmarkAllObj(nullptr);
    QCoreApplication::processEvents();
    m_opened.clear();
    view()->ChangeText();
    QVERIFY(m_opened.isEmpty());
}

// A picture given a larger file takes the file's size; one undo restores
// the old size and the file name stays.
void tst_ContentCommands::pictureResizedUndone()
{
    auto *picture = new CGVImageShape();
    place(picture, QRect(100, 100, 40, 30), QStringLiteral("Pic"));
    picture->SetFileName(QStringLiteral("small.png"));
    picture->SetLogicRect(picture->GetTrueImageRect());
    // Emptied after the picture is set up, so that the undo step found later can be none other
    // than the one from changing the file.
    model()->ClearUndoBuffer();
    view()->Redraw();
    const GVPRect oldRect = picture->GetLogicRect();
    const QByteArray before = pageBytes();

    QStringList listed;
    m_fx.other = [&](QDialog &d) -> int {
        auto *dlg = qobject_cast<CHMIImageSelectDlg *>(&d);
        if (!dlg)
            return int(QDialog::Rejected);
        m_opened = d.windowTitle();
        auto *list = d.findChild<QListWidget *>(QStringLiteral("listWin"));
        for (int i = 0; i < list->count(); ++i)
            listed << list->item(i)->text();
        const QList<QListWidgetItem *> big = list->findItems(QStringLiteral("big.png"), Qt::MatchExactly);
        if (big.isEmpty())
            return int(QDialog::Rejected);
        list->clearSelection();
        big.first()->setSelected(true);
        return press(d, QDialogButtonBox::Ok);
    };
    click(picture, false);
    // The page view does not offer the command on a picture yet.
    view()->ChangeImage();
    // Brings the state of the Undo and Redo actions up to date after the direct call. This matters
    // because triggering a disabled QAction does nothing, and the undo below would then be skipped
    // silently.
    view()->UpdateUndoActions();
    QTRY_COMPARE(m_opened, QStringLiteral("Image File"));
    QVERIFY2(listed.contains(QStringLiteral("small.png")), qPrintable(listed.join(',')));
    QCOMPARE(picture->GetFileName(), QStringLiteral("big.png"));
    QCOMPARE(picture->GetLogicRect().right - picture->GetLogicRect().left, 200);
    QCOMPARE(picture->GetLogicRect().bottom - picture->GetLogicRect().top, 150);
    QCOMPARE(undoTitle(), QStringLiteral("Undo Geo"));
    const QByteArray after = pageBytes();

    QVERIFY(w().UndoAction()->isEnabled());
    w().UndoAction()->trigger();
    QVERIFY(picture->GetLogicRect() == oldRect);
    QCOMPARE(picture->GetFileName(), QStringLiteral("big.png"));
    // The kept file name still sets the page apart from its first state, so a match with the old
    // bytes cannot be expected after Undo. Redo, on the other hand, has to give the bytes of the
    // changed page exactly.
    QVERIFY(pageBytes() != before);
    w().RedoAction()->trigger();
    QCOMPARE(pageBytes(), after);
}

void tst_ContentCommands::doubleClickOpensEditor_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("dialog");
    QTest::newRow("rotation reference") << "rotate" << "CHMIMovePathSetDlg";
    QTest::newRow("real-time chart") << "chart" << "CHMIRealTimeDlg";
}

// A double click on the shape opens the editor of its kind; a cancelled
// editor changes nothing.
void tst_ContentCommands::doubleClickOpensEditor()
{
    QFETCH(QString, kind);
    QFETCH(QString, dialog);
    CGVDrawShape *shape = nullptr;
    if (kind == QLatin1String("button"))
        shape = new CGVImageButtonShape();
    else if (kind == QLatin1String("rotate"))
        shape = new CHMIRotateRefShape();
    else
        shape = new CGVRealTimeChartShape();
    place(shape, QRect(150, 150, 160, 120), QStringLiteral("Target"));
    view()->Redraw();
    const QByteArray before = pageBytes();
    QTest::mouseDClick(port(), Qt::LeftButton, Qt::NoModifier, centre(shape));
    // The callback from init fills m_opened and rejects the dialog. QTRY_COMPARE keeps processing
    // events for a while, so the test also holds if the editor opens after the mouse event has
    // been handled.
    QTRY_COMPARE(m_opened, dialog);
    QCOMPARE(pageBytes(), before);
}

// Linking a move path to Lamp1 names the path in Lamp1's 1933 and centres
// Lamp1 on the path's first point; the chart's lines are stored.
void tst_ContentCommands::movePathLinks()
{
    GVPPoint points[3] = {GVPPoint(300, 120), GVPPoint(500, 200), GVPPoint(600, 400)};
    auto *path = new CGVPMovePathShape(CGVPMovePathShape::kPathKind, points, 3, 0);
    path->SetModel(model());
    path->SetKeyId1(QStringLiteral("Track"));
    page()->InsertObject(path, 0xFFFF);
    // The lamp starts around (79, 319), well away from the path's first point at (300, 120), so
    // its final place shows that it was moved.
    CGVDrawShape *lamp = rect(QRect(60, 300, 40, 40), QStringLiteral("Lamp1"));
    view()->Redraw();
    QStringList offered;
    m_fx.other = [&](QDialog &d) -> int {
        if (!qobject_cast<CHMIMovePathSetDlg *>(&d))
            return int(QDialog::Rejected);
        auto *combo = d.findChild<QComboBox *>(QStringLiteral("comboShapes"));
        for (int i = 0; i < combo->count(); ++i)
            offered << combo->itemText(i);
        combo->setCurrentIndex(combo->findText(QStringLiteral("Lamp1")));
        return press(d, QDialogButtonBox::Ok);
    };
    // (400, 160) is the midpoint of the path's first segment. The count of marks that follows
    // confirms that the click met the line before the command is given.
    clickAt(at(400, 160), false);
    QCOMPARE(int(kernel()->GetMarkedObjCount()), 1);
    QVERIFY(give(QStringLiteral("Graphic state...")));
    QVERIFY2(offered.contains(QStringLiteral("Lamp1")), qPrintable(offered.join(',')));
    QCOMPARE(path->GetLinkPathShape(), QStringLiteral("Lamp1"));
    QString link;
    lamp->GetPropStringValue(link, P_ID_LINK_MOVE_PATH_SHAPE);
    QCOMPARE(link, QStringLiteral("Track"));
    const GVPRect &r = lamp->GetLogicRect();
    QVERIFY2(qAbs((r.left + r.right) / 2 - 300) <= 1 && qAbs((r.top + r.bottom) / 2 - 120) <= 1,
             qPrintable(QStringLiteral("%1,%2").arg((r.left + r.right) / 2).arg((r.top + r.bottom) / 2)));
}

// The dialog column holds class names as the meta object reports them, the form in which the
// callback stores them in m_opened. byCommand chooses between a double click and the "Graphic
// state..." command; move path and report are tried both ways, the option list through the command
// alone.
void tst_ContentCommands::contentEditors_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<bool>("byCommand");
    QTest::newRow("picture") << "picture" << "CHMIImageSelectDlg" << false;
    QTest::newRow("image button") << "button" << "CHMIImageChooseDlg" << false;
    QTest::newRow("image lamp") << "lamp" << "CHMIImageChooseDlg" << false;
    QTest::newRow("move path") << "movepath" << "CHMIMovePathSetDlg" << false;
    QTest::newRow("rotation reference") << "rotate" << "CHMIMovePathSetDlg" << false;
    QTest::newRow("resizing reference") << "scale" << "CHMIScaleRefDlg" << false;
    QTest::newRow("table cell") << "table" << "CHMIExpressSetDlg" << false;
    QTest::newRow("real-time chart lines") << "chart" << "CHMIRealTimeDlg" << false;
    QTest::newRow("report") << "report" << "CHMReportDlg" << false;
    QTest::newRow("rich text") << "richtext" << "CHMIRichTextDlg" << false;
    QTest::newRow("option list") << "options" << "CHMIListChoiceDlg" << true;
    QTest::newRow("move path by command") << "movepath" << "CHMIMovePathSetDlg" << true;
    QTest::newRow("report by command") << "report" << "CHMReportDlg" << true;
}

// Each kind opens its own editor; cancelled it changes nothing, answered
// the shape holds what was entered. Only the picture records an undo
// step, which Undo and Redo take back and give again byte for byte.
void tst_ContentCommands::contentEditors()
{
    QFETCH(QString, kind);
    QFETCH(QString, dialog);
    QFETCH(bool, byCommand);
    CGVDrawShape *shape = makeKind(kind);
    // Building the shape may itself have left undo steps or the modified flag, so both are cleared
    // before the reference bytes and the undo count are taken.
    model()->ClearUndoBuffer();
    model()->SetModifiedFlag(0);
    view()->Redraw();
    QCoreApplication::processEvents();
    const QByteArray before = docBytes();
    const unsigned long undo = model()->GetUndoActionCount();

    QVERIFY(openEditor(kind, shape, byCommand));
    QTRY_COMPARE(m_opened, dialog);
    QCOMPARE(docBytes(), before);
    QCOMPARE(model()->GetUndoActionCount(), undo);
    // Rejecting the expression editor must not leave the cell open for typing in place.
    if (kind == QLatin1String("table"))
        QVERIFY(!static_cast<GVXNewTableShape *>(shape)->GetEditCell());

    // The cancelled round left the same class name here. Without clearing it the next QTRY_COMPARE
    // would succeed at once, even if no second dialog came up.
    m_opened.clear();
    QString title;
    m_fx.other = [&](QDialog &d) -> int {
        m_opened = QString::fromLatin1(d.metaObject()->className());
        title = d.windowTitle();
        // Any other dialog is rejected, because answerEditor looks up fields by name and would use
        // null pointers in a dialog that lacks them.
        if (m_opened != dialog)
            return int(QDialog::Rejected);
        return answerEditor(kind, d);
    };
    const QImage grabBefore = port()->grab().toImage();
    QVERIFY(openEditor(kind, shape, byCommand));
    QTRY_COMPARE(m_opened, dialog);
    if (kind == QLatin1String("picture"))
        QCOMPARE(title, QStringLiteral("Image File"));
    if (kind == QLatin1String("table"))
        QCOMPARE(title, QStringLiteral("Table Cell"));
    checkEdited(kind, shape);
    // A failed check inside checkEdited ends just that helper, so the test has to stop itself here
    // before it compares bytes and undo steps.
    if (QTest::currentTestFailed())
        return;
    QVERIFY(docBytes() != before);
    QVERIFY(model()->IsModified());
    QVERIFY(m_fx.messages.isEmpty());
    // For the other kinds the test ends here: the document has changed and is flagged as modified,
    // but the undo count is the same as before.
    if (kind != QLatin1String("picture")) {
        QCOMPARE(model()->GetUndoActionCount(), undo);
        return;
    }

    // The picture shown at its new size: the larger file's green where
    // the page was white.
    view()->Redraw();
    QCoreApplication::processEvents();
    // The area from (150, 140) to (290, 240) lies outside the small picture, which ends at (140,
    // 130), and inside the large one, which reaches (300, 250). Green there can come from the
    // larger file alone, so none is expected before the change and none after Undo.
    const QRect beyond(at(150, 140), at(290, 240));
    QCOMPARE(countColour(grabBefore, beyond, Qt::green), 0);
    QImage grabAfter = port()->grab().toImage();
    // More than half of the pixels must be green. That leaves room for anything drawn over the
    // picture, such as the handles of a marked shape.
    QVERIFY2(countColour(grabAfter, beyond, Qt::green) > beyond.width() * beyond.height() / 2,
             qPrintable(QString::number(countColour(grabAfter, beyond, Qt::green))));
    QCOMPARE(model()->GetUndoActionCount(), undo + 1);
    QCOMPARE(undoTitle(), QStringLiteral("Undo Geo"));
    const QByteArray after = docBytes();
    view()->UpdateUndoActions();
    QVERIFY(w().UndoAction()->isEnabled());
    w().UndoAction()->trigger();
    QCOMPARE(shape->GetLogicRect().right - shape->GetLogicRect().left, 40);
    QCOMPARE(static_cast<CGVImageShape *>(shape)->GetFileName(), QStringLiteral("big.png"));
    view()->Redraw();
    QCoreApplication::processEvents();
    QCOMPARE(countColour(port()->grab().toImage(), beyond, Qt::green), 0);
    w().RedoAction()->trigger();
    QCOMPARE(docBytes(), after);
}

// A picture drawn off its file's size takes that size on the first double
// click, as one undo step, and opens its editor only on the next.
void tst_ContentCommands::pictureOffSizeFitsFirst()
{
    CGVDrawShape *picture = makeKind(QStringLiteral("picture"));
    // 200 by 160 does not match the 40 by 30 of small.png, which is the state this test needs. The
    // snap rect is checked too, to be sure the shape really covers the click at (200, 180).
    picture->SetLogicRect(GVPRect(100, 100, 300, 260));
    model()->ClearUndoBuffer();
    view()->Redraw();
    QVERIFY(picture->GetSnapRect() == GVPRect(100, 100, 300, 260));
    QTest::qWait(QApplication::doubleClickInterval() + 50);
    // Press and release, then the second press that makes it a double click.
    QTest::mouseClick(port(), Qt::LeftButton, Qt::NoModifier, at(200, 180));
    QTest::mouseDClick(port(), Qt::LeftButton, Qt::NoModifier, at(200, 180));
    QTest::mouseRelease(port(), Qt::LeftButton, Qt::NoModifier, at(200, 180));
    QCoreApplication::processEvents();
    QVERIFY2(m_opened.isEmpty(), qPrintable(m_opened));
    QVERIFY(picture->GetLogicRect() == GVPRect(100, 100, 140, 130));
    QCOMPARE(model()->GetUndoActionCount(), 1ul);
    QCOMPARE(undoTitle(), QStringLiteral("Undo Geo"));
    QTest::qWait(QApplication::doubleClickInterval() + 50);
    // The picture now ends at (140, 130), so (200, 180) would miss it. The second double click
    // goes to its new middle, and the default callback cancels the editor, which keeps the undo
    // count at 1.
    QTest::mouseDClick(port(), Qt::LeftButton, Qt::NoModifier, at(120, 115));
    QTRY_COMPARE(m_opened, QStringLiteral("CHMIImageSelectDlg"));
    QCOMPARE(model()->GetUndoActionCount(), 1ul);
}

// A file that cannot be read leaves an empty picture at the shape's size,
// still there to be clicked, and no undo step.
void tst_ContentCommands::pictureUnreadableKeepsSize()
{
    {
        // The inner block closes the file, and so writes out its contents, before the dialog can
        // list or read it.
        QFile broken(w().GetMediaPath() + QStringLiteral("broken.png"));
        QVERIFY(broken.open(QIODevice::WriteOnly));
        broken.write("not a picture");
    }
    auto *picture = static_cast<CGVImageShape *>(makeKind(QStringLiteral("picture")));
    model()->ClearUndoBuffer();
    view()->Redraw();
    m_fx.other = [this](QDialog &d) -> int {
        m_opened = QString::fromLatin1(d.metaObject()->className());
        auto *list = d.findChild<QListWidget *>(QStringLiteral("listWin"));
        const QList<QListWidgetItem *> broken = list->findItems(QStringLiteral("broken.png"), Qt::MatchExactly);
        if (broken.isEmpty())
            return int(QDialog::Rejected);
        list->clearSelection();
        broken.first()->setSelected(true);
        return press(d, QDialogButtonBox::Ok);
    };
    QTest::qWait(QApplication::doubleClickInterval() + 50);
    QTest::mouseDClick(port(), Qt::LeftButton, Qt::NoModifier, at(120, 115));
    QTRY_COMPARE(m_opened, QStringLiteral("CHMIImageSelectDlg"));
    // The shape takes the chosen name even though the file has no readable picture. With no size
    // to take over, the rect stays at 40 by 30, and without a change of size no undo step appears.
    QCOMPARE(picture->GetFileName(), QStringLiteral("broken.png"));
    QVERIFY(picture->GetLogicRect() == GVPRect(100, 100, 140, 130));
    QCOMPARE(model()->GetUndoActionCount(), 0ul);
}

// A double click on a table not marked yet selects no cell first: the cell
// under the mouse opens for typing in place, no dialog.
void tst_ContentCommands::tableDoubleClickEditsInPlace()
{
    GVXNewTableShape *t = table(QRect(150, 150, 300, 100));
    view()->Redraw();
    const GVPRect cell = t->cell(0, 1)->GetCurrentBoundRect();
    QTest::qWait(QApplication::doubleClickInterval() + 50);
    QTest::mouseDClick(port(), Qt::LeftButton, Qt::NoModifier,
                       at((cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2));
    QCoreApplication::processEvents();
    QVERIFY2(m_opened.isEmpty(), qPrintable(m_opened));
    QCOMPARE(t->GetEditCell(), t->cell(0, 1));
    QVERIFY(t->m_pEditBox);
    QTest::keyClicks(t->m_pEditBox, QStringLiteral("42"));
    QTest::qWait(QApplication::doubleClickInterval() + 50);
    // (700, 500) is empty page, well outside the table, and the click there ends the typing so
    // that the text is stored in the cell. The pause before it keeps the click from being paired
    // with the earlier double click.
    clickAt(at(700, 500), false);
    QCOMPARE(t->cell(0, 1)->m_strText, QStringLiteral("42"));
}

void tst_ContentCommands::tableWithoutOneCell_data()
{
    QTest::addColumn<int>("lastColumn");
    QTest::newRow("no cell selected") << -1;
    QTest::newRow("two cells selected") << 1;
}

// A table without exactly one selected cell opens no expression editor.
void tst_ContentCommands::tableWithoutOneCell()
{
    QFETCH(int, lastColumn);
    GVXNewTableShape *t = table(QRect(150, 150, 300, 100));
    view()->Redraw();
    click(t, false);
    QCOMPARE(int(kernel()->GetMarkedObjCount()), 1);
    t->RemoveSelection();
    // SelectRange takes the column before the row, while cell() takes the row first. With
    // lastColumn 1 the range covers cell(0, 0) and cell(0, 1); with -1 no range is set and the
    // table stays without a selection.
    if (lastColumn >= 0)
        t->SelectRange(0, 0, lastColumn, 0);
    const QByteArray before = pageBytes();
    // The command and the double-click handler are both called directly. Real mouse events would
    // change the cell selection that the test has just prepared.
    view()->ChangeImage();
    view()->EditShapeOnDoubleClick(t);
    QCoreApplication::processEvents();
    QVERIFY2(m_opened.isEmpty(), qPrintable(m_opened));
    QCOMPARE(pageBytes(), before);
}

void tst_ContentCommands::insertImageFile_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::newRow("picture of the project") << "big.png" << 200 << 150;
    // A file that cannot be read still gives a picture shape, with 560 by 560 in place of the
    // file's own size.
    QTest::newRow("unreadable file") << "broken.png" << 560 << 560;
}

// A picture file opened from the project tree lands at (40, 40) at its own
// size, at the end of the page, with a name of its own and no undo step.
void tst_ContentCommands::insertImageFile()
{
    QFETCH(QString, file);
    QFETCH(int, width);
    QFETCH(int, height);
    {
        QFile broken(w().GetMediaPath() + QStringLiteral("broken.png"));
        QVERIFY(broken.open(QIODevice::WriteOnly));
        broken.write("not a picture");
    }
    // This shape already bears the name Image1, so the inserted picture has to come up with a
    // different one. Being first on the page, it also shows that the picture goes behind it in the
    // list, at index 1.
    CGVDrawShape *first = rect(QRect(400, 300, 60, 40), QStringLiteral("Image1"));
    const unsigned long undo = model()->GetUndoActionCount();
    view()->InsertImageFile(w().GetMediaPath() + file);
    QCOMPARE(int(page()->count()), 2);
    QCOMPARE(page()->GetObj(0), first);
    auto *picture = dynamic_cast<CGVImageShape *>(page()->GetObj(1));
    QVERIFY(picture);
    QCOMPARE(picture->GetFileName(), file);
    const GVPRect r = picture->GetLogicRect();
    QCOMPARE(r.left, 40);
    QCOMPARE(r.top, 40);
    QCOMPARE(r.right - r.left, width);
    QCOMPARE(r.bottom - r.top, height);
    QVERIFY(!picture->GetKeyId1().isEmpty());
    QVERIFY(picture->GetKeyId1() != first->GetKeyId1());
    QCOMPARE(model()->GetUndoActionCount(), undo);
    QVERIFY(model()->IsModified());
    // The unreadable file has no pixels to look for, so the check on screen is made for big.png
    // alone, told apart by its width.
    if (width != 200)
        return;
    view()->Redraw();
    QCoreApplication::processEvents();
    // The picture covers 40 to 240 by 40 to 190. The area from (60, 60) to (220, 170) keeps 20
    // units away from each edge, clear of frames and handles there.
    const QRect inside(at(60, 60), at(220, 170));
    QVERIFY(countColour(port()->grab().toImage(), inside, Qt::green) > inside.width() * inside.height() / 2);
}

void tst_ContentCommands::titleIsTheShownText_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("label");
    QTest::newRow("button's own label") << 28 << "Button";
    QTest::newRow("text frame's text") << 16 << "Pump";
}

// "Title:" of "HMI settings..." shows the text the shape shows and changes
// it; the saved page carries the new text to the runtime's reader.
void tst_ContentCommands::titleIsTheShownText()
{
    QFETCH(int, type);
    QFETCH(QString, label);
    CGVDrawShape *shape = PVDraw()->MakeNewObject(100, type, page(), model());
    place(shape, QRect(120, 120, 160, 60), QStringLiteral("Shape1"));
    // A text frame starts without the wanted text and is given it here. The button, type 28, is
    // expected to bring the label "Button" with it, which the next check confirms.
    if (type == 16)
        shape->SetEditText(label);
    QCOMPARE(shape->GetEditText(), label);
    click(shape, false);
    QString shown;
    m_fx.other = [&shown](QDialog &d) -> int {
        if (!qobject_cast<CGVHMISetDlg *>(&d))
            return int(QDialog::Rejected);
        auto *title = d.findChild<QLineEdit *>(QStringLiteral("editLabel"));
        shown = title->text();
        title->setFocus();
        title->selectAll();
        QTest::keyClicks(title, QStringLiteral("Start"));
        return press(d, QDialogButtonBox::Ok);
    };
    QVERIFY(give(QStringLiteral("HMI settings...")));
    QCOMPARE(shown, label);
    QCOMPARE(shape->GetEditText(), QStringLiteral("Start"));

    const QString pagePath = m_fx.dir.filePath(QStringLiteral("title.pvg"));
    QVERIFY(model()->SaveDocument(pagePath));
    // The form is switched before the reading model is made. The inner block destroys that model
    // before the form goes back to the designer, so it lives entirely under the runtime form.
    GV_GLOBAL::SetForm(GV_FORM_LINUX_RUNTIME);
    {
        CGVDataModel back;
        QVERIFY2(back.OpenDocument(pagePath), qPrintable(back.LoadError()));
        CGVPage *read = back.GetPage(0);
        QVERIFY(read && read->count() == 1);
        CGVDrawShape *again = read->GetObj(0);
        QCOMPARE(again->GetObjIdentifier(), quint16(type));
        // The record keeps the text in its caption; a button reads its
        // label back from there.
        QCOMPARE(again->GetObjectCaption(), QStringLiteral("Start"));
        if (type == 28)
            QCOMPARE(again->GetEditText(), QStringLiteral("Start"));
    }
    GV_GLOBAL::SetForm(GV_FORM_DESIGNER);
}

void tst_ContentCommands::pictureFromProjectTree_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("placed");
    QTest::newRow("picture") << "big.png" << true;
    // The ending of a file is matched without regard to case, so .PNG has to count as a picture
    // too. BIG2.PNG is made as a copy of big.png, which is why both rows can expect 200 by 150.
    QTest::newRow("picture, capital ending") << "BIG2.PNG" << true;
    QTest::newRow("text file") << "notes.txt" << false;
}

// A double click on a file of the project tree's resource branch puts a
// picture on the page in front at its own size; the saved page keeps it
// for the runtime's reader. Other files leave the page alone.
void tst_ContentCommands::pictureFromProjectTree()
{
    QFETCH(QString, file);
    QFETCH(bool, placed);
    const QString path = w().GetMediaPath() + file;
    if (!QFileInfo::exists(path)) {
        if (file.endsWith(QLatin1String(".txt"), Qt::CaseInsensitive)) {
            QFile text(path);
            QVERIFY(text.open(QIODevice::WriteOnly));
            text.write("a note");
        } else {
            QVERIFY(QFile::copy(w().GetMediaPath() + QStringLiteral("big.png"), path));
        }
    }
    DiaTreeWidget *tree = w().ProjectTree();
    // The tree is filled from the folder after the file has been made; in the other order the item
    // would not be found below.
    tree->UpdateResources(w().GetMediaPath());
    QTreeWidgetItem *item = nullptr;
    for (QTreeWidgetItemIterator it(tree); *it; ++it) {
        if ((*it)->text(0) == file)
            item = *it;
    }
    QVERIFY(item);
    // Scrolling to the item also opens its collapsed parents and brings it into view. Without that
    // visualItemRect might give no usable rectangle, and the click would miss the item.
    tree->scrollToItem(item);
    QCoreApplication::processEvents();
    const QByteArray before = pageBytes();
    const QRect r = tree->visualItemRect(item);
    QVERIFY(r.isValid());
    // A double click as the mouse gives it: the first click, then the second.
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, r.center());
    QTest::mouseDClick(tree->viewport(), Qt::LeftButton, {}, r.center());
    QCoreApplication::processEvents();
    QVERIFY(activeWindow());
    // For a file that is no picture, the whole page must be unchanged byte for byte, which covers
    // more than counting its shapes.
    if (!placed) {
        QCOMPARE(pageBytes(), before);
        return;
    }
    QCOMPARE(int(page()->count()), 1);
    auto *picture = dynamic_cast<CGVImageShape *>(page()->GetObj(0));
    QVERIFY(picture);
    QCOMPARE(picture->GetFileName(), file);
    const GVPRect lr = picture->GetLogicRect();
    QCOMPARE(QRect(lr.left, lr.top, lr.right - lr.left, lr.bottom - lr.top), QRect(40, 40, 200, 150));
    showAround(QPointF(350, 250));
    // Worked out after showAround, since at() gives positions in the viewport and these depend on
    // which part of the page is in view.
    const QRect inside(at(60, 60), at(220, 170));
    QVERIFY(countColour(grab(), inside, Qt::green) > inside.width() * inside.height() / 2);

    const QString pagePath = m_fx.dir.filePath(QStringLiteral("treepicture.pvg"));
    QVERIFY(model()->SaveDocument(pagePath));
    GV_GLOBAL::SetForm(GV_FORM_LINUX_RUNTIME);
    {
        CGVDataModel back;
        QVERIFY2(back.OpenDocument(pagePath), qPrintable(back.LoadError()));
        CGVPage *read = back.GetPage(0);
        QVERIFY(read && read->count() == 1);
        auto *again = dynamic_cast<CGVImageShape *>(read->GetObj(0));
        QVERIFY(again);
        QCOMPARE(again->GetFileName(), file);
        QCOMPARE(again->GetLogicRect().right - again->GetLogicRect().left, 200);
    }
    GV_GLOBAL::SetForm(GV_FORM_DESIGNER);
}

// A page changed with these commands, saved, read by the runtime's page
// reader and written back byte-identical.
void tst_ContentCommands::savedPageReadByRuntime()
{
    CGVDrawShape *a = rect(QRect(80, 120, 100, 60), QStringLiteral("A"));
    CGVDrawShape *b = rect(QRect(260, 120, 100, 60), QStringLiteral("B"));
    click(a, false);
    click(b, true);
    m_fx.other = [](QDialog &d) -> int {
        if (!qobject_cast<CGVHMISetDlg *>(&d))
            return int(QDialog::Rejected);
        auto *label = d.findChild<QLineEdit *>(QStringLiteral("editLabel"));
        label->selectAll();
        QTest::keyClicks(label, QStringLiteral("Valve"));
        return press(d, QDialogButtonBox::Ok);
    };
    QVERIFY(give(QStringLiteral("HMI settings...")));
    // B was marked second, so its caption shows that the title was copied from the dialog to each
    // marked shape and not just to the first.
    QCOMPARE(b->GetObjectCaption(), QStringLiteral("Valve"));
    // Shapes given their content through the editors.
    const QStringList kinds = {QStringLiteral("button"), QStringLiteral("movepath"), QStringLiteral("scale"),
                               QStringLiteral("table"), QStringLiteral("chart"), QStringLiteral("report"),
                               QStringLiteral("richtext")};
    // The kinds are built one after another on the same page, and each is checked before the next
    // is added. That order matters for Lamp1: the scale reference links it again after the move
    // path, so its link names Track only until then.
    for (const QString &kind : kinds) {
        CGVDrawShape *shape = makeKind(kind);
        // Selects column 1 in row 0, which is cell(0, 1), the one checkEdited looks at. With
        // exactly one cell selected the table opens the expression editor, so no mouse click is
        // needed first.
        if (kind == QLatin1String("table"))
            static_cast<GVXNewTableShape *>(shape)->SelectRange(1, 0, 1, 0);
        m_opened.clear();
        m_fx.other = [&](QDialog &d) -> int {
            m_opened = QString::fromLatin1(d.metaObject()->className());
            return answerEditor(kind, d);
        };
        view()->EditShapeOnDoubleClick(shape);
        // The handler is called directly and the result is read at once, so the editor must have
        // been answered by the time the call returns. The message names the kind that opened none.
        QVERIFY2(!m_opened.isEmpty(), qPrintable(kind));
        checkEdited(kind, shape);
        if (QTest::currentTestFailed())
            return;
    }
    const QString pagePath = m_fx.dir.filePath(QStringLiteral("content.pvg"));
    QVERIFY(model()->SaveDocument(pagePath));
    QFile saved(pagePath);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    const QByteArray bytes = saved.readAll();
    saved.close();

    GV_GLOBAL::SetForm(GV_FORM_LINUX_RUNTIME);
    {
        CGVDataModel back;
        QVERIFY2(back.OpenDocument(pagePath), qPrintable(back.LoadError()));
        // Saved under a second name, so that the first file is still there to compare with. Equal
        // bytes mean that the reader lost nothing the editors had written, including content that
        // is not checked shape by shape below.
        const QString again = m_fx.dir.filePath(QStringLiteral("again.pvg"));
        QVERIFY(back.SaveDocument(again));
        QFile written(again);
        QVERIFY(written.open(QIODevice::ReadOnly));
        QCOMPARE(written.readAll(), bytes);
        CGVDrawShape *found = nullptr;
        CGVPage *read = back.GetPage(0);
        // A missing page ends the loop at once and leaves found null, which the QVERIFY after it
        // reports.
        for (unsigned long i = 0; read && i < read->count(); ++i) {
            if (read->GetObj(i)->GetKeyId1() == QLatin1String("A"))
                found = read->GetObj(i);
        }
        QVERIFY(found);
        QCOMPARE(found->GetObjectCaption(), QStringLiteral("Valve"));
        // The runtime reads what the editors wrote.
        for (unsigned long i = 0; read && i < read->count(); ++i) {
            CGVDrawShape *shape = read->GetObj(i);
            // Report and table are recognised by their type, the move path by its name Track,
            // which makes the static cast valid because no other shape on this page bears that
            // name. The link from Track to Lamp1 is still stored, though the lamp was linked to
            // the scale reference afterwards.
            if (auto *report = dynamic_cast<CHMIReportShape *>(shape)) {
                QCOMPARE(int(report->reportType), 1);
                QCOMPARE(report->columnRecords.size(), 2);
                QCOMPARE(report->columnRecords.at(0)->tag, QStringLiteral("T1"));
            } else if (auto *t = dynamic_cast<GVXNewTableShape *>(shape)) {
                QCOMPARE(t->cell(0, 1)->m_strExpression, QStringLiteral("Tank1*2"));
                QCOMPARE(t->cell(0, 1)->m_bExpression, 1);
            } else if (shape->GetKeyId1() == QLatin1String("Track")) {
                QCOMPARE(static_cast<CGVPMovePathShape *>(shape)->GetLinkPathShape(), QStringLiteral("Lamp1"));
            }
        }
    }
    GV_GLOBAL::SetForm(GV_FORM_DESIGNER);
}

// The class with Q_OBJECT is declared in this source file and not in a header, so the output of
// moc has to be included at its end.
QTEST_MAIN(tst_ContentCommands)
#include "tst_contentcommands.moc"
