#include "pagewindow.h"

#include "Panelwright/dialogs/chminamesetdlg.h"
#include "kernel/geometry/gvdrawcontext.h"
#include "kernel/geometry/yplregion.h"
#include "kernel/painter/gvbasepainter.h"
#include "shapes/table/gvxnewtableshape.h"
#include "tests/filebytes.h"

#include <QtGui/QContextMenuEvent>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFontComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMenuBar>
#include <QtWidgets/QTextEdit>

// Text typed in place on the real page window, as the user types it: the
// keys go where the application sends them (to the window, not to a chosen
// widget), the edit ends by a click elsewhere, Escape or a dialog, and the
// page saved afterwards holds what the designer shows, read back by the
// kernel's reader and painted by the runtime's page painting.
class tst_InPlaceText : public QObject
{
    Q_OBJECT

    ProjectFixture m_fx;

private slots:
    void initTestCase();
    void init();
    void editedTextIsSaved_data();
    void editedTextIsSaved();
    void menusAndTheEdit_data();
    void menusAndTheEdit();
    void escapeThenDialogGetsTheKeys_data();
    void escapeThenDialogGetsTheKeys();
    void everyKeyReachesTheText_data();
    void everyKeyReachesTheText();
    void newFrameHoldsWhatIsTyped_data();
    void newFrameHoldsWhatIsTyped();
    void fontCommandReachesTheOpenBox();
};

namespace {

const GVPRect kBox(200, 200, 400, 280);

// Keys as the window system delivers them to a window (the one in front
// unless given), which hands them to the keyboard grabber or the focus
// widget.
void Type(const QString &text, QWindow *window = nullptr)
{
    if (!window)
        window = QGuiApplication::focusWindow();
    QVERIFY(window);
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, window, Qt::Key(0), c, Qt::NoModifier);
    QCoreApplication::processEvents();
}

void Press(Qt::Key key)
{
    QWindow *window = QGuiApplication::focusWindow();
    QVERIFY(window);
    QTest::keyClick(window, key);
    QCoreApplication::processEvents();
}

// Keys as a keyboard sends them to the window in front: a capital with
// Shift held, the Shift key itself pressed before it and released after.
void TypeAsUser(const QString &text)
{
    for (const QChar c : text) {
        QWindow *window = QGuiApplication::focusWindow();
        QVERIFY(window);
        const Qt::Key key = c == QLatin1Char(' ') ? Qt::Key_Space : Qt::Key(c.toUpper().unicode());
        QTest::sendKeyEvent(QTest::Click, window, key, QString(c), c.isUpper() ? Qt::ShiftModifier : Qt::NoModifier);
        QCoreApplication::processEvents();
    }
}

CGVDrawShape *AddKind(PageWindow &pw, const QString &kind)
{
    if (kind == QLatin1String("table cell")) {
        auto *table = new GVXNewTableShape;
        table->Create(kBox, 2, 2, QString());
        table->updateTableObject();
        table->SetModel(pw.model);
        table->SetKeyId1(QStringLiteral("Edited"));
        pw.page->InsertObject(table, 0xFFFF);
        pw.view->Redraw();
        return table;
    }
    const quint16 type = kind == QLatin1String("text frame") ? 16
                         : kind == QLatin1String("button")   ? 28
                         : kind == QLatin1String("caption")  ? 21
                                                             : 27;
    CGVDrawShape *shape = pw.add(type, kBox);
    shape->SetKeyId1(QStringLiteral("Edited"));
    return shape;
}

// The text a shape keeps: its cell's for a table, the caption the record
// stores for the others; a label shape shows it as its edit text.
QString ShownText(CGVDrawShape *shape, int row, int column)
{
    if (auto *table = dynamic_cast<GVXNewTableShape *>(shape))
        return table->cell(row, column) ? table->cell(row, column)->m_strText : QString();
    const QString caption = shape->GetObjectCaption();
    const quint16 id = shape->GetObjIdentifier();
    if ((id == 21 || id == 28) && shape->GetEditText() != caption)
        return QStringLiteral("edit text %1, caption %2").arg(shape->GetEditText(), caption);
    return caption;
}

CGVDrawShape *Find(CGVPage *page, const QString &key)
{
    for (unsigned long i = 0; page && i < page->count(); ++i)
        if (page->GetObj(i)->GetKeyId1() == key)
            return page->GetObj(i);
    return nullptr;
}

// What the runtime's reader makes of the shape "Edited" of a page file,
// read in the runtime's form: whether the file read (the reader's error
// where not), whether the shape is there, and what text gives of it (its
// kept text unless given).
struct ReadBack
{
    bool read = false;
    QString error;
    bool found = false;
    QString text;
};

ReadBack ReadEdited(const QString &file, const std::function<QString(CGVDrawShape *)> &text = {})
{
    ReadBack r;
    GV_GLOBAL::SetForm(GV_FORM_LINUX_RUNTIME);
    CGVDataModel back;
    r.read = back.OpenDocument(file);
    CGVDrawShape *found = r.read ? Find(back.GetPage(0), QStringLiteral("Edited")) : nullptr;
    r.found = found;
    if (found)
        r.text = text ? text(found) : ShownText(found, 0, 0);
    GV_GLOBAL::SetForm(GV_FORM_DESIGNER);
    r.error = back.LoadError();
    return r;
}

// The page file painted as the runtime's page widget paints it.
QImage RuntimeGrab(const QString &file, const std::function<void(CGVPage *)> &change, QString *error)
{
    GV_GLOBAL::SetForm(GV_FORM_LINUX_RUNTIME);
    QImage image;
    {
        CGVDataModel model;
        if (!model.OpenDocument(file)) {
            *error = model.LoadError();
        } else {
            model.SetDesignMode(0);
            CGVPage *page = model.GetPage(0);
            if (change)
                change(page);
            QWidget host;
            host.resize(page->GetWdt(), page->GetHgt());
            CGVDrawView view(&model, &host);
            view.SetCurrentObj(0, 100);
            view.ShowPage(page, GVPPoint(0, 0));
            view.SetGridVisible(0);
            image = QImage(page->GetWdt(), page->GetHgt(), QImage::Format_RGB32);
            image.fill(Qt::white);
            CDC dc(&image);
            dc.setRenderHint(QPainter::Antialiasing, false);
            dc.setRenderHint(QPainter::TextAntialiasing, false);
            GVBasePainter painter;
            painter.SetDC(&dc);
            view.InitRedraw(&painter, &host, YPLRegion(GVPRect(0, 0, page->GetWdt(), page->GetHgt())), 0);
            dc.end();
        }
    }
    GV_GLOBAL::SetForm(GV_FORM_DESIGNER);
    return image;
}

} // namespace

void tst_InPlaceText::initTestCase()
{
    QVERIFY(m_fx.dir.isValid());
    m_fx.setUp();
}

void tst_InPlaceText::init()
{
    m_fx.reset();
}

void tst_InPlaceText::editedTextIsSaved_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("end"); // "click" elsewhere or "escape"
    QTest::addColumn<QString>("typed");
    const QString text = QStringLiteral("Main screen");
    for (const char *kind : { "text frame", "button", "caption", "value text", "table cell" }) {
        QTest::newRow(qPrintable(QStringLiteral("%1, click away").arg(QLatin1String(kind))))
            << QString::fromLatin1(kind) << QStringLiteral("click") << text;
        QTest::newRow(qPrintable(QStringLiteral("%1, escape").arg(QLatin1String(kind))))
            << QString::fromLatin1(kind) << QStringLiteral("escape") << text;
    }
    // A label the user empties stays empty, not the button's own again.
    QTest::newRow("button, emptied") << QStringLiteral("button") << QStringLiteral("click") << QString();
}

// A double click opens the box, "Main screen" is typed, the edit ends: the
// designer shows the text, the saved page holds it and the runtime draws it.
void tst_InPlaceText::editedTextIsSaved()
{
    QFETCH(QString, kind);
    QFETCH(QString, end);
    QFETCH(QString, typed);
    PageWindow pw(m_fx);
    CGVDrawShape *shape = AddKind(pw, kind);
    const bool table = dynamic_cast<GVXNewTableShape *>(shape);
    // The top-left cell of a table, the middle of any other shape.
    const QPoint hit = table ? QPoint(250, 220) : QPoint(300, 240);
    const QString path = m_fx.dir.filePath(QStringLiteral("untouched.pvg"));
    QVERIFY(pw.model->SaveDocument(path));

    pw.doubleClick(hit.x(), hit.y());
    QTRY_VERIFY(shape->m_pEditBox && shape->m_pEditBox->isVisible());
    QVERIFY(shape->m_pEditBox->hasFocus());
    // Whatever the box starts with goes: select all, then type.
    QTest::keyClick(QGuiApplication::focusWindow(), Qt::Key_A, Qt::ControlModifier);
    Press(Qt::Key_Delete);
    Type(typed);
    if (end == QLatin1String("click"))
        pw.click(800, 600);
    else
        Press(Qt::Key_Escape);
    QTRY_VERIFY(!shape->m_pEditBox);
    QCOMPARE(QWidget::keyboardGrabber(), nullptr);
    QCOMPARE(ShownText(shape, 0, 0), typed);

    const QString saved = m_fx.dir.filePath(QStringLiteral("edited.pvg"));
    QVERIFY(pw.model->SaveDocument(saved));
    const ReadBack back = ReadEdited(saved);
    QVERIFY2(back.read, qPrintable(back.error));
    QVERIFY(back.found);
    QCOMPARE(back.text, typed);

    // The runtime draws the saved page as it draws the untouched page given
    // the text in memory, and not as the untouched page.
    QString error;
    const QImage edited = RuntimeGrab(saved, nullptr, &error);
    QVERIFY2(!edited.isNull(), qPrintable(error));
    const QImage before = RuntimeGrab(path, nullptr, &error);
    const QImage wanted = RuntimeGrab(path, [typed](CGVPage *page) {
        CGVDrawShape *s = Find(page, QStringLiteral("Edited"));
        if (auto *t = dynamic_cast<GVXNewTableShape *>(s))
            t->cell(0, 0)->m_strText = typed;
        else if (s)
            s->SetEditText(typed);
    }, &error);
    QVERIFY(wanted != before);
    QVERIFY(edited == wanted);
}

void tst_InPlaceText::escapeThenDialogGetsTheKeys_data()
{
    QTest::addColumn<bool>("escape");
    QTest::addColumn<QString>("label"); // the button's label afterwards
    QTest::newRow("escape, then a dialog") << true << QStringLiteral("Button 2");
    QTest::newRow("a dialog with the box open") << false << QStringLiteral("Button 2");
}

// Double click, " 2" typed, Escape (or not), then a dialog: the edit has
// ended with the text typed in the box, what is typed next arrives in the
// dialog, and the page holds none of it.
void tst_InPlaceText::escapeThenDialogGetsTheKeys()
{
    QFETCH(bool, escape);
    QFETCH(QString, label);
    PageWindow pw(m_fx);
    CGVDrawShape *shape = AddKind(pw, QStringLiteral("button"));
    pw.doubleClick(300, 240);
    QTRY_VERIFY(shape->m_pEditBox && shape->m_pEditBox->isVisible());
    Type(QStringLiteral(" 2"));
    if (escape)
        Press(Qt::Key_Escape);
    QString typed;
    m_fx.other = [&typed](QDialog &dialog) {
        dialog.show();
        dialog.activateWindow();
        if (!QTest::qWaitForWindowActive(&dialog))
            return int(QDialog::Rejected);
        auto *edit = dialog.findChild<QLineEdit *>();
        if (!edit)
            return int(QDialog::Rejected);
        edit->setFocus();
        edit->clear();
        QTest::qWaitFor([&dialog] { return QGuiApplication::focusWindow() == dialog.windowHandle(); }, 1000);
        Type(QStringLiteral("xq7z"), dialog.windowHandle());
        typed = edit->text();
        return int(QDialog::Rejected);
    };
    CHMINameSetDlg dlg(pw.view);
    RunHMIDialog(dlg);
    QCOMPARE(typed, QStringLiteral("xq7z"));
    QCOMPARE(QWidget::keyboardGrabber(), nullptr);
    QTRY_VERIFY(!shape->m_pEditBox);
    QCOMPARE(shape->GetEditText(), label);
    // One undo step for the edit.
    QCOMPARE(pw.model->GetUndoActionCount(), 1UL);
    const QString saved = m_fx.dir.filePath(QStringLiteral("after-dialog.pvg"));
    QVERIFY(pw.model->SaveDocument(saved));
    const QByteArray bytes = FileBytes(saved);
    QVERIFY(!bytes.isEmpty());
    const QString stray = QStringLiteral("xq7z");
    QVERIFY(!bytes.contains(QByteArray(reinterpret_cast<const char *>(stray.utf16()), stray.size() * 2)));
    QVERIFY(!bytes.contains(stray.toLatin1()));
    const ReadBack back = ReadEdited(saved, [](CGVDrawShape *found) { return found->GetEditText(); });
    QVERIFY2(back.read, qPrintable(back.error));
    QCOMPARE(back.text, label);
}

void tst_InPlaceText::everyKeyReachesTheText_data()
{
    QTest::addColumn<QString>("start"); // how the frame comes to take the keys
    QTest::addColumn<QString>("before"); // the frame's text then
    QTest::addColumn<QString>("typed");
    QTest::newRow("drawn, a capital first") << QStringLiteral("drawn") << QString() << QStringLiteral("Hello plant");
    QTest::newRow("marked, a capital first") << QStringLiteral("marked") << QString() << QStringLiteral("Hello plant");
    QTest::newRow("marked, a space first") << QStringLiteral("marked") << QStringLiteral("Hello")
                                           << QStringLiteral(" plant");
    QTest::newRow("double-clicked, a capital first") << QStringLiteral("double-clicked") << QString()
                                                     << QStringLiteral("Hello plant");
}

// A text frame drawn with the text tool, marked by a click or opened by a
// double click takes every key typed next, the first one included, and the
// saved page holds exactly the text typed.
void tst_InPlaceText::everyKeyReachesTheText()
{
    QFETCH(QString, start);
    QFETCH(QString, before);
    QFETCH(QString, typed);
    PageWindow pw(m_fx);
    CGVDrawShape *frame = nullptr;
    if (start == QLatin1String("drawn")) {
        pw.view->DoDrawText();
        pw.drag(QPoint(200, 200), QPoint(400, 280));
        QCOMPARE(pw.page->count(), 1UL);
        frame = pw.page->GetObj(0);
        QCOMPARE(int(frame->GetObjIdentifier()), 16);
    } else {
        frame = AddKind(pw, QStringLiteral("text frame"));
        if (start == QLatin1String("marked")) {
            pw.click(300, 240);
            QCOMPARE(pw.kernel->GetMarkedObjCount(), 1U);
        } else {
            pw.doubleClick(300, 240);
            QTRY_VERIFY(frame->m_pEditBox && frame->m_pEditBox->isVisible());
        }
    }
    frame->SetKeyId1(QStringLiteral("Edited"));
    frame->SetEditText(before);
    if (frame->m_pEditBox)
        frame->m_pEditBox->setPlainText(before);
    pw.view->setFocus();
    if (frame->m_pEditBox)
        frame->m_pEditBox->setFocus();
    QCoreApplication::processEvents();
    TypeAsUser(typed);
    QVERIFY(frame->m_pEditBox);
    QCOMPARE(frame->m_pEditBox->toPlainText(), before + typed);
    pw.click(800, 600);
    QTRY_VERIFY(!frame->m_pEditBox);
    QCOMPARE(ShownText(frame, 0, 0), QStringLiteral("Hello plant"));

    const QString saved = m_fx.dir.filePath(QStringLiteral("typed.pvg"));
    QVERIFY(pw.model->SaveDocument(saved));
    const ReadBack back = ReadEdited(saved);
    QVERIFY2(back.read, qPrintable(back.error));
    QVERIFY(back.found);
    QCOMPARE(back.text, QStringLiteral("Hello plant"));
}

void tst_InPlaceText::newFrameHoldsWhatIsTyped_data()
{
    QTest::addColumn<bool>("open"); // a double click first, or typed on the marked frame
    QTest::addColumn<QString>("typed");
    QTest::newRow("typed on the new frame") << false << QStringLiteral("Hello");
    QTest::newRow("double-clicked, then typed") << true << QStringLiteral("world");
}

// A frame drawn with the text tool starts with its placeholder; the first
// key typed replaces it, and the saved page holds what was typed.
void tst_InPlaceText::newFrameHoldsWhatIsTyped()
{
    QFETCH(bool, open);
    QFETCH(QString, typed);
    PageWindow pw(m_fx);
    pw.w.DoDrawText();
    pw.drag(QPoint(200, 200), QPoint(400, 280));
    QCOMPARE(pw.page->count(), 1UL);
    CGVDrawShape *frame = pw.page->GetObj(0);
    QCOMPARE(int(frame->GetObjIdentifier()), 16);
    QCOMPARE(frame->GetObjectCaption(), QStringLiteral("Label"));
    frame->SetKeyId1(QStringLiteral("Edited"));
    if (open) {
        pw.w.DrawSelect();
        pw.doubleClick(300, 240);
        QTRY_VERIFY(frame->m_pEditBox && frame->m_pEditBox->isVisible());
    }
    TypeAsUser(typed);
    QVERIFY(frame->m_pEditBox);
    QCOMPARE(frame->m_pEditBox->toPlainText(), typed);
    pw.click(800, 600);
    QTRY_VERIFY(!frame->m_pEditBox);
    QCOMPARE(ShownText(frame, 0, 0), typed);

    const QString saved = m_fx.dir.filePath(QStringLiteral("new-frame.pvg"));
    QVERIFY(pw.model->SaveDocument(saved));
    const ReadBack back = ReadEdited(saved);
    QVERIFY2(back.read, qPrintable(back.error));
    QVERIFY(back.found);
    QCOMPARE(back.text, typed);
}

void tst_InPlaceText::menusAndTheEdit_data()
{
    QTest::addColumn<bool>("own"); // the box's own menu, or the File menu
    QTest::newRow("the box's own menu keeps the edit") << true;
    QTest::newRow("a menu of the menu bar ends it") << false;
}

// The box's right-button menu is part of the typing; a menu of the main
// window ends the edit, with its text, before any of its commands runs.
void tst_InPlaceText::menusAndTheEdit()
{
    QFETCH(bool, own);
    PageWindow pw(m_fx);
    CGVDrawShape *shape = AddKind(pw, QStringLiteral("button"));
    pw.doubleClick(300, 240);
    QTRY_VERIFY(shape->m_pEditBox && shape->m_pEditBox->isVisible());
    Type(QStringLiteral(" 1"));
    if (own) {
        QPointer<QTextEdit> box = shape->m_pEditBox;
        const QPoint at = box->viewport()->rect().center();
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, box->viewport()->mapToGlobal(at));
        QApplication::sendEvent(box->viewport(), &event);
        QTRY_VERIFY(QApplication::activePopupWidget());
        QTest::qWait(50);
        QVERIFY(box);
        QCOMPARE(shape->m_pEditBox, box.data());
        QApplication::activePopupWidget()->close();
        QTest::qWait(50);
        QCOMPARE(shape->m_pEditBox, box.data());
        QTRY_VERIFY(box->hasFocus());
        Type(QStringLiteral("2"), pw.w.windowHandle());
        pw.click(800, 600);
        QTRY_VERIFY(!shape->m_pEditBox);
        QCOMPARE(shape->GetEditText(), QStringLiteral("Button 12"));
    } else {
        QMenu *file = pw.w.menuBar()->actions().first()->menu();
        QVERIFY(file);
        file->popup(pw.w.mapToGlobal(QPoint(10, 30)));
        QTRY_VERIFY(!shape->m_pEditBox);
        file->close();
        QCOMPARE(shape->GetEditText(), QStringLiteral("Button 1"));
    }
    QCOMPARE(QWidget::keyboardGrabber(), nullptr);
}

// The font chosen in the toolbar while a text frame's box is open: the box
// types in the new face and size at the page's zoom and grows to fit, the
// typing goes on, and the saved page holds both the text and the font.
void tst_InPlaceText::fontCommandReachesTheOpenBox()
{
    PageWindow pw(m_fx);
    pw.view->SetScale(2);
    pw.view->centerOn(QPointF(300, 240));
    CGVDrawShape *shape = AddKind(pw, QStringLiteral("text frame"));
    shape->SetEditText(QStringLiteral("Tank"));
    shape->SetPointSize(10);
    pw.doubleClick(300, 240);
    QTRY_VERIFY(shape->m_pEditBox && shape->m_pEditBox->isVisible());
    QTextEdit *box = shape->m_pEditBox;
    const QFont before = box->font();
    const QSize sizeBefore = box->size();

    auto *faces = pw.w.findChild<QFontComboBox *>();
    auto *sizes = faces ? qobject_cast<QComboBox *>(faces->parentWidget()->findChildren<QComboBox *>().value(0)) : nullptr;
    QVERIFY(faces);
    QFont serif(QStringLiteral("DejaVu Serif"));
    QVERIFY(serif.family() != before.family());
    for (QComboBox *c : pw.w.findChildren<QComboBox *>()) {
        if (c != faces && c->isEditable() && c->findText(QStringLiteral("20")) >= 0)
            sizes = c;
    }
    QVERIFY(sizes);
    sizes->setEditText(QStringLiteral("20"));
    faces->setCurrentFont(serif);
    QCoreApplication::processEvents();
    QCOMPARE(shape->GetFaceName(), faces->currentFont().family());
    QCOMPARE(shape->GetPointSize(), 20);
    QVERIFY(shape->m_pEditBox == box);
    QCOMPARE(box->font().family(), faces->currentFont().family());
    // 20 points at 200 %: 40 device pixels from (20, 20) to (40, 40).
    QCOMPARE(box->font().pointSize(), 40);
    QVERIFY(box->width() >= sizeBefore.width() && box->height() > sizeBefore.height());

    box->setFocus();
    box->moveCursor(QTextCursor::End);
    Type(QStringLiteral(" 1"), box->window()->windowHandle());
    pw.click(800, 600);
    QTRY_VERIFY(!shape->m_pEditBox);
    QCOMPARE(ShownText(shape, 0, 0), QStringLiteral("Tank 1"));
    const QString saved = m_fx.dir.filePath(QStringLiteral("font.pvg"));
    QVERIFY(pw.model->SaveDocument(saved));
    QString face;
    int points = 0;
    const ReadBack back = ReadEdited(saved, [&](CGVDrawShape *found) {
        face = found->GetFaceName();
        points = found->GetPointSize();
        return ShownText(found, 0, 0);
    });
    QVERIFY2(back.read, qPrintable(back.error));
    QVERIFY(back.found);
    QCOMPARE(back.text, QStringLiteral("Tank 1"));
    QCOMPARE(face, faces->currentFont().family());
    QCOMPARE(points, 20);
}

QTEST_MAIN(tst_InPlaceText)
#include "tst_inplacetext.moc"
