/*
 * Edits one rich-text shape through its dialog and checks the outcome in three places: the HTML
 * held by the shape, the pixels of the page view and the bytes of the saved page. The handler put
 * into m_fx.other answers the dialog that the double click opens, and answerRichText() types and
 * formats inside it. The Cancel row ends once HTML and pixels are seen unchanged; the OK row goes
 * on to save the page, load it under the runtime form and save it again. The form is a global
 * setting, so it is switched back before the results are checked.
 */
#include "projectfixture.h"

#include "Panelwright/app/mdichild.h"
#include "Panelwright/editor/tview.h"
#include "Panelwright/panels/xyz_textedit.h"
#include "Panelwright/panels/xyz_texteditor.h"
#include "kernel/items/gvglobal.h"
#include "kernel/items/gvpropids.h"
#include "kernel/model/gvdatamodel.h"
#include "kernel/model/gvpage.h"
#include "kernel/view/gvdrawview.h"
#include "shapes/hmi/hmirichtextshape.h"

#include <QtCore/QTimer>
#include <QtGui/QTextDocument>
#include <QtTest/QtTest>
#include <QtWidgets/QColorDialog>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolButton>

// A rich-text shape edited as the user does: a double click opens the
// rich-text dialog, the text is typed and formatted with the editor's
// toolbar, OK. The page then shows the formatted text, and the runtime's
// page reader reads what the designer saved.
class tst_RichTextPage : public QObject, public PageWindowFixture
{
    Q_OBJECT

    static constexpr QRgb kRed = qRgb(0xE0, 0x10, 0x10);

    bool freshPage() { return PageWindowFixture::freshPage(QPointF(400, 300)); }

    // Pixels near the colour in the rectangle of the page, in view pixels.
    int countNear(const QImage &image, const QRect &scene, QRgb colour)
    {
        // Scene corners become view pixels and are clipped to the image, so pixel() is not asked
        // for a point outside it. A rectangle wholly off the image clips to an empty one, whose
        // bottom lies above its top, and the count is 0.
        const QRect area
            = QRect(at(scene.left(), scene.top()), at(scene.right(), scene.bottom())).intersected(image.rect());
        int n = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                n += similar(image.pixel(x, y), colour, 60) ? 1 : 0;
        return n;
    }

    // Must be called before the click that opens the colour dialog, because a modal dialog keeps
    // that click from returning. The timer then fires in the dialog's own event loop, every 20 ms,
    // until the active modal widget is a visible QColorDialog.
    static void answerColourDialog(const QColor &colour)
    {
        auto *timer = new QTimer;
        timer->setInterval(20);
        QObject::connect(timer, &QTimer::timeout, [timer, colour] {
            auto *dialog = qobject_cast<QColorDialog *>(QApplication::activeModalWidget());
            if (!dialog || !dialog->isVisible())
                return;
            // Stopped before accept(), so no second answer is given while the dialog closes.
            // deleteLater() is used because the timer is still emitting the signal that runs this
            // lambda.
            timer->stop();
            timer->deleteLater();
            dialog->setCurrentColor(colour);
            dialog->accept();
        });
        timer->start();
    }

    // The rich-text dialog answered through its editor: the text replaced,
    // made big, bold and red with the toolbar, then OK.
    static int answerRichText(QDialog &d, const QString &typed, bool ok)
    {
        d.show();
        if (!QTest::qWaitForWindowExposed(&d))
            return int(QDialog::Rejected);
        auto *editor = d.findChild<XYZ_TextEditor *>(QStringLiteral("textEditRich"));
        if (!editor)
            return int(QDialog::Rejected);
        XYZ_TextEdit *edit = editor->textEdit;
        edit->setFocus();
        // The first selection makes the typing replace the old text. Typing leaves nothing
        // selected, so the text is selected a second time; without that, size, bold and colour
        // would apply to later typing and not to the word.
        edit->selectAll();
        QTest::keyClicks(edit, typed);
        edit->selectAll();
        auto *size = editor->findChild<QComboBox *>(QStringLiteral("comboSize"));
        size->setFocus();
        size->lineEdit()->selectAll();
        QTest::keyClicks(size->lineEdit(), QStringLiteral("28"));
        QTest::keyClick(size->lineEdit(), Qt::Key_Return);
        edit->setFocus();
        QTest::mouseClick(editor->findChild<QToolButton *>(QStringLiteral("btnTextBold")), Qt::LeftButton);
        answerColourDialog(QColor(kRed));
        QTest::mouseClick(editor->findChild<QToolButton *>(QStringLiteral("btnTextColor")), Qt::LeftButton);
        QTest::qWaitFor([] { return !QApplication::activeModalWidget(); });
        QTest::mouseClick(d.findChild<QPushButton *>(ok ? QStringLiteral("btnOK") : QStringLiteral("btnCancel")),
                          Qt::LeftButton);
        return d.result();
    }

    // Puts the shape straight into the page, without the drawing tools. QRect's right() and
    // bottom() are one less than left plus width and top plus height, so the test's box of 200,
    // 160, 400, 160 gives a logic rectangle from (200, 160) to (599, 319). The key Rich1 is what
    // the reloaded page is searched for.
    CGVDrawShape *richShape(const QRect &box, const QString &html)
    {
        auto *shape = new CHMIRichTextShape();
        shape->NbcSetLogicRect(GVPRect(box.left(), box.top(), box.right(), box.bottom()));
        shape->SetModel(model());
        shape->SetKeyId1(QStringLiteral("Rich1"));
        shape->PutPropStringValue(P_ID_EXT_CHOICELIST, html);
        page()->InsertObject(shape, 0xFFFF);
        return shape;
    }

    QString htmlOf(CGVDrawShape *shape)
    {
        QString html;
        shape->GetPropStringValue(html, P_ID_EXT_CHOICELIST);
        return html;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_fx.dir.isValid());
        m_fx.setUp();
        showWindow(1400, 900);
        QVERIFY(QTest::qWaitForWindowActive(&w()));
    }
    void cleanupTestCase()
    {
        closeAll();
        m_w.reset();
    }
    void init()
    {
        m_fx.reset();
        QVERIFY(freshPage());
    }

    void editedTextShows_data()
    {
        QTest::addColumn<bool>("ok");
        QTest::newRow("OK") << true;
        QTest::newRow("Cancel") << false;
    }

    // Answered with OK the shape holds the editor's HTML and the page shows
    // the text red and big in the shape; cancelled nothing changes.
    void editedTextShows()
    {
        QFETCH(bool, ok);
        const QRect box(200, 160, 400, 160);
        CGVDrawShape *shape = richShape(box, QStringLiteral("<p>Old</p>"));
        const QImage before = grab();
        QCOMPARE(countNear(before, box, kRed), 0);
        const QString oldHtml = htmlOf(shape);

        QString opened;
        m_fx.other = [&](QDialog &d) -> int {
            opened = QString::fromLatin1(d.metaObject()->className());
            if (opened != QLatin1String("CHMIRichTextDlg"))
                return int(QDialog::Rejected);
            // The stored HTML is what the editor shows.
            auto *editor = d.findChild<XYZ_TextEditor *>(QStringLiteral("textEditRich"));
            if (!editor || editor->textEdit->toPlainText() != QLatin1String("Old"))
                return int(QDialog::Rejected);
            return answerRichText(d, QStringLiteral("HOT"), ok);
        };
        QTest::qWait(QApplication::doubleClickInterval() + 50);
        QTest::mouseDClick(port(), Qt::LeftButton, Qt::NoModifier, at(box.center().x(), box.center().y()));
        // The handler runs on this same thread, so once the wait sees the name the handler has
        // already returned and the dialog is answered.
        QTRY_COMPARE(opened, QStringLiteral("CHMIRichTextDlg"));
        const QImage after = grab();
        if (!ok) {
            QCOMPARE(htmlOf(shape), oldHtml);
            QCOMPARE(countNear(after, box, kRed), 0);
            return;
        }
        const QString html = htmlOf(shape);
        QTextDocument doc;
        doc.setHtml(html);
        QCOMPARE(doc.toPlainText(), QStringLiteral("HOT"));
        // charFormat() describes the character before the cursor, so position 2 reads the O, the
        // middle letter of HOT.
        QTextCursor c(&doc);
        c.setPosition(2);
        QCOMPARE(c.charFormat().foreground().color(), QColor(kRed));
        QCOMPARE(c.charFormat().fontWeight(), int(QFont::Bold));
        QCOMPARE(c.charFormat().fontPointSize(), 28.0);
        // Drawn in the shape (the page is shown zoomed out): the red word,
        // and nothing red outside the shape.
        const int inside = countNear(after, box, kRed);
        if (qEnvironmentVariableIsSet("RICH_SHOT"))
            after.save(QString::fromLocal8Bit(qgetenv("RICH_SHOT")));
        QVERIFY2(inside > 40, qPrintable(QString::number(inside)));
        // Reaches from (50, 60) to (749, 419) and contains the box, so equal counts mean that the
        // margin around the shape holds no red.
        const QRect whole(box.left() - 150, box.top() - 100, box.width() + 300, box.height() + 200);
        QCOMPARE(countNear(after, whole, kRed), inside);

        // Saved by the designer, read by the runtime's page reader and
        // written back byte for byte, the shape keeps the HTML.
        const QString path = m_fx.dir.filePath(QStringLiteral("rich.pvg"));
        QVERIFY(model()->SaveDocument(path));
        QFile saved(path);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        const QByteArray bytes = saved.readAll();
        saved.close();
        GV_GLOBAL::SetForm(GV_FORM_LINUX_RUNTIME);
        {
            CGVDataModel back;
            const bool read = back.OpenDocument(path);
            CGVDrawShape *found = nullptr;
            CGVPage *pageBack = read ? back.GetPage(0) : nullptr;
            for (unsigned long i = 0; pageBack && i < pageBack->count(); ++i) {
                if (pageBack->GetObj(i)->GetKeyId1() == QLatin1String("Rich1"))
                    found = pageBack->GetObj(i);
            }
            const QString again = m_fx.dir.filePath(QStringLiteral("rich-again.pvg"));
            // Writing back is tried only after a successful read. The results are kept in
            // variables until the form is the designer's again: a failing QVERIFY leaves the
            // function at once and would leave later tests in the runtime form.
            const bool written = read && back.SaveDocument(again);
            GV_GLOBAL::SetForm(GV_FORM_DESIGNER);
            QVERIFY2(read, qPrintable(back.LoadError()));
            QVERIFY(found);
            QVERIFY(dynamic_cast<CHMIRichTextShape *>(found));
            QCOMPARE(htmlOf(found), html);
            QVERIFY(written);
            QFile second(again);
            QVERIFY(second.open(QIODevice::ReadOnly));
            QCOMPARE(second.readAll(), bytes);
        }
    }
};

QTEST_MAIN(tst_RichTextPage)
#include "tst_richtextpage.moc"
