#include "pagewindow.h"
#include "projectfixture.h"

#include "Panelwright/kernel/gvshapeclipboard.h"
#include "kernel/geometry/gvpcolor.h"
#include "kernel/items/gvglobal.h"
#include "kernel/shapes/gvimageshape.h"
#include "kernel/shapes/gvlinkshape.h"
#include "kernel/shapes/gvrectshape.h"
#include "tests/peerrequired.h"

#include <QtCore/QMimeData>
#include <QtCore/QProcess>
#include <QtGui/QClipboard>
#include <QtWidgets/QApplication>

#include <cstdio>

// Copy, Cut and Paste of the page editor through the system clipboard of
// an X display, with xclip as the other program: what Copy offers, what a
// picture and a text from outside become, connectors among copied shapes,
// the undo step, and the page as the runtime shows it after a paste.
class tst_PageClipboard : public QObject
{
    Q_OBJECT

    ProjectFixture m_fx;

    static bool underX() { return QGuiApplication::platformName() == QLatin1String("xcb"); }

    // xclip with the arguments, the input on its standard input; its output.
    // The page's event loop runs meanwhile, so that this program can answer
    // xclip's requests for the clipboard it owns.
    static QByteArray xclip(const QStringList &arguments, const QByteArray &input = QByteArray(),
                            bool *finished = nullptr)
    {
        QProcess tool;
        // Putting data on the clipboard leaves a server behind that keeps
        // the standard output open; nothing is read from it.
        if (arguments.contains(QStringLiteral("-i")))
            tool.setStandardOutputFile(QProcess::nullDevice());
        tool.start(QStringLiteral("xclip"), arguments);
        tool.waitForStarted(10000);
        if (!input.isEmpty())
            tool.write(input);
        tool.closeWriteChannel();
        QElapsedTimer waited;
        waited.start();
        while (tool.state() != QProcess::NotRunning && waited.elapsed() < 30000) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
            tool.waitForFinished(20);
        }
        if (finished)
            *finished = tool.state() == QProcess::NotRunning && tool.exitCode() == 0;
        if (tool.state() != QProcess::NotRunning) {
            tool.kill();
            tool.waitForFinished(2000);
        }
        return tool.readAllStandardOutput();
    }

    // Waits until the clipboard shows what another program put there.
    static bool waitForFormat(const QString &format)
    {
        for (int i = 0; i < 100; ++i) {
            const QMimeData *data = QGuiApplication::clipboard()->mimeData();
            if (data && data->formats().contains(format))
                return true;
            QTest::qWait(50);
        }
        return false;
    }

private slots:
    void initTestCase();
    void copyOffersThePrivateTypeOnly();
    void connectorFollowsItsShapes();
    void connectorWithoutItsEndsPastesFree();
    void repeatedPastesStep();
    void pasteLandsAtThePress();
    void cutLeavesOneDeleteStep();
    void pictureFromOutside();
    void textFromOutside();
    void foreignBytesUnderThePrivateType();
    void pastedPagePlaysInRuntime();
};

namespace {

CGVDrawShape *Filled(PageWindow &pw, const GVPRect &r, quint32 rgb)
{
    CGVDrawShape *shape = pw.add(40, r);
    shape->SetBrushType(1);
    shape->SetBkColor(GVPColor(rgb));
    return shape;
}

CGVLinkShape *Join(PageWindow &pw, CGVDrawShape *from, CGVDrawShape *to)
{
    auto *link = static_cast<CGVLinkShape *>(PVDraw()->MakeNewObject(100, 20, pw.page, pw.model));
    pw.page->InsertObject(link, 0xFFFF);
    link->SetPoints({from->GetSnapRect().Center(), to->GetSnapRect().Center()});
    link->ConnectToNode(1, from);
    link->ConnectToNode(0, to);
    link->GetSnapRect();
    return link;
}

GVPRect United(const QList<CGVDrawShape *> &shapes)
{
    GVPRect r = shapes.first()->GetSnapRect();
    for (CGVDrawShape *shape : shapes)
        r.Union(shape->GetSnapRect());
    return r;
}

QList<CGVDrawShape *> Marked(const PageWindow &pw)
{
    QList<CGVDrawShape *> list;
    for (quint32 i = 0; i < pw.kernel->GetMarkedObjCount(); ++i)
        list << pw.kernel->GetMarkedObjByIndex(i);
    return list;
}

} // namespace

void tst_PageClipboard::initTestCase()
{
    QVERIFY(m_fx.dir.isValid());
    m_fx.setUp();
}

// After Copy the clipboard offers the shapes under their own type and
// nothing else: no program takes them for text or a table.
void tst_PageClipboard::copyOffersThePrivateTypeOnly()
{
    PageWindow pw(m_fx);
    pw.mark(Filled(pw, GVPRect(100, 100, 200, 200), 0x2040C0));
    pw.view->setFocus();
    QTest::keyClick(pw.view, Qt::Key_C, Qt::ControlModifier);
    const QMimeData *data = QGuiApplication::clipboard()->mimeData();
    QVERIFY(data);
    QCOMPARE(data->formats(), QStringList{QLatin1String(GVShapeClipboard::MimeType())});
    const QByteArray bytes = data->data(QLatin1String(GVShapeClipboard::MimeType()));
    QDataStream head(bytes);
    quint32 magic = 0, version = 0;
    head >> magic >> version;
    QCOMPARE(magic, GVShapeClipboard::kMagic);
    QCOMPARE(version, GVShapeClipboard::kVersion);

    GV_REQUIRE_PEER(underX(), "xvfb-run (xvfb)", "the clipboard shared with another program");
    GV_REQUIRE_PROGRAMS("the clipboard shared with another program", "xclip");
    bool finished = false;
    const QByteArray targets = xclip({QStringLiteral("-selection"), QStringLiteral("clipboard"), QStringLiteral("-o"),
                                      QStringLiteral("-t"), QStringLiteral("TARGETS")},
                                     QByteArray(), &finished);
    QVERIFY2(finished, targets.constData());
    // The X protocol's own targets aside, the shapes' type alone.
    QStringList offered;
    for (const QByteArray &line : targets.split('\n')) {
        const QString target = QString::fromLatin1(line.trimmed());
        if (!target.isEmpty()
            && !QStringList{QStringLiteral("TARGETS"), QStringLiteral("MULTIPLE"), QStringLiteral("TIMESTAMP"),
                            QStringLiteral("SAVE_TARGETS")}
                    .contains(target))
            offered << target;
    }
    QCOMPARE(offered, QStringList{QLatin1String(GVShapeClipboard::MimeType())});
    // What xclip reads back is what Copy wrote.
    const QByteArray read = xclip({QStringLiteral("-selection"), QStringLiteral("clipboard"), QStringLiteral("-o"),
                                   QStringLiteral("-t"), QLatin1String(GVShapeClipboard::MimeType())});
    QCOMPARE(read, bytes);
}

// Two shapes and the connector between them, copied and pasted: three new
// shapes, all marked, the new connector joining the two new shapes, and
// one undo step that takes all three away.
void tst_PageClipboard::connectorFollowsItsShapes()
{
    PageWindow pw(m_fx);
    CGVDrawShape *a = Filled(pw, GVPRect(100, 100, 200, 200), 0xC02020);
    CGVDrawShape *b = Filled(pw, GVPRect(400, 100, 500, 200), 0x20C020);
    CGVLinkShape *link = Join(pw, a, b);
    QCOMPARE(link->GetConnectedNode(1), a);
    QCOMPARE(link->GetConnectedNode(0), b);
    for (CGVDrawShape *shape : {a, b, static_cast<CGVDrawShape *>(link)})
        pw.mark(shape);
    pw.view->setFocus();
    QTest::keyClick(pw.view, Qt::Key_C, Qt::ControlModifier);
    const QByteArray before = pw.bytes();
    const unsigned long undoBefore = pw.model->GetUndoActionCount();
    QTest::keyClick(pw.view, Qt::Key_V, Qt::ControlModifier);

    QCOMPARE(pw.page->count(), 6UL);
    QCOMPARE(pw.model->GetUndoActionCount(), undoBefore + 1);
    QCOMPARE(pw.undoTitle(), QStringLiteral("Undo Paste"));
    QList<CGVDrawShape *> pasted;
    for (unsigned long i = 3; i < 6; ++i)
        pasted << pw.page->GetObj(i);
    QList<CGVDrawShape *> marked = Marked(pw);
    std::sort(marked.begin(), marked.end());
    QList<CGVDrawShape *> wanted = pasted;
    std::sort(wanted.begin(), wanted.end());
    QCOMPARE(marked, wanted);
    CGVLinkShape *newLink = nullptr;
    QList<CGVDrawShape *> newRects;
    for (CGVDrawShape *shape : pasted) {
        if (auto *l = dynamic_cast<CGVLinkShape *>(shape))
            newLink = l;
        else
            newRects << shape;
    }
    QVERIFY(newLink);
    QCOMPARE(newRects.size(), 2);
    QVERIFY(newLink->GetConnectedNode(1) == newRects.at(0) || newLink->GetConnectedNode(1) == newRects.at(1));
    QVERIFY(newLink->GetConnectedNode(0) == newRects.at(0) || newLink->GetConnectedNode(0) == newRects.at(1));
    QVERIFY(newLink->GetConnectedNode(0) != newLink->GetConnectedNode(1));
    // The old connector still joins the old shapes.
    QCOMPARE(link->GetConnectedNode(1), a);
    QCOMPARE(link->GetConnectedNode(0), b);
    // Each pasted shape has a name of its own on the page.
    QStringList names;
    for (unsigned long i = 0; i < pw.page->count(); ++i)
        names << pw.page->GetObj(i)->GetKeyId1();
    for (CGVDrawShape *shape : pasted) {
        QVERIFY(!shape->GetKeyId1().isEmpty());
        QCOMPARE(names.count(shape->GetKeyId1()), 1);
    }
    // The pasted set's corner lands on the paste point (the fixture's view
    // has not been pressed: the start anchor).
    QCOMPARE(GVPPoint(United(pasted).left, United(pasted).top), GVPPoint(100, 160));

    pw.view->Undo();
    QCOMPARE(pw.page->count(), 3UL);
    QCOMPARE(pw.bytes(), before);
}

// A connector copied without the shapes it joins pastes with free ends:
// it never joins the old shapes nor any shape of another page.
void tst_PageClipboard::connectorWithoutItsEndsPastesFree()
{
    PageWindow pw(m_fx);
    CGVDrawShape *a = Filled(pw, GVPRect(100, 100, 200, 200), 0xC02020);
    CGVDrawShape *b = Filled(pw, GVPRect(400, 100, 500, 200), 0x20C020);
    CGVLinkShape *link = Join(pw, a, b);
    pw.mark(link);
    pw.view->Copy();
    pw.view->Paste();
    QCOMPARE(pw.page->count(), 4UL);
    auto *pasted = dynamic_cast<CGVLinkShape *>(pw.page->GetObj(3));
    QVERIFY(pasted);
    QVERIFY(!pasted->GetConnectedNode(0));
    QVERIFY(!pasted->GetConnectedNode(1));
    QCOMPARE(link->GetConnectedNode(1), a);
    QCOMPARE(link->GetConnectedNode(0), b);
}

// Two pastes without a press between them: the second 20 right and 20 down.
void tst_PageClipboard::repeatedPastesStep()
{
    PageWindow pw(m_fx);
    CGVDrawShape *a = Filled(pw, GVPRect(300, 300, 380, 340), 0x202020);
    pw.mark(a);
    pw.view->Copy();
    pw.view->Paste();
    pw.view->Paste();
    QCOMPARE(pw.page->count(), 3UL);
    const GVPRect first = pw.page->GetObj(1)->GetSnapRect();
    const GVPRect second = pw.page->GetObj(2)->GetSnapRect();
    QCOMPARE(GVPPoint(first.left, first.top), GVPPoint(100, 160));
    QCOMPARE(GVPPoint(second.left - first.left, second.top - first.top), GVPPoint(20, 20));
    QCOMPARE(pw.view->PasteOffset(), CPoint(40, 40));
}

// After a press at (300, 200) the pasted set's corner is there.
void tst_PageClipboard::pasteLandsAtThePress()
{
    PageWindow pw(m_fx);
    CGVDrawShape *a = Filled(pw, GVPRect(600, 500, 700, 560), 0x202020);
    CGVDrawShape *b = Filled(pw, GVPRect(720, 450, 760, 600), 0x202020);
    pw.mark(a);
    pw.mark(b);
    pw.view->Copy();
    pw.view->Paste();
    pw.click(300, 200);
    QCOMPARE(pw.view->PasteOffset(), CPoint(0, 0));
    pw.view->Paste();
    QCOMPARE(pw.page->count(), 6UL);
    const GVPRect r = United({pw.page->GetObj(4), pw.page->GetObj(5)});
    QCOMPARE(GVPPoint(r.left, r.top), GVPPoint(300, 200));
    QCOMPARE(r.right - r.left, 160);
}

// Cut puts the shape on the clipboard and leaves the kernel's one delete step.
void tst_PageClipboard::cutLeavesOneDeleteStep()
{
    PageWindow pw(m_fx);
    CGVDrawShape *a = Filled(pw, GVPRect(100, 100, 200, 200), 0x804020);
    a->SetKeyId3(QStringLiteral("level"));
    pw.mark(a);
    pw.view->setFocus();
    QTest::keyClick(pw.view, Qt::Key_X, Qt::ControlModifier);
    QCOMPARE(pw.page->count(), 0UL);
    QCOMPARE(pw.model->GetUndoActionCount(), 1UL);
    QVERIFY(QGuiApplication::clipboard()->mimeData()->hasFormat(QLatin1String(GVShapeClipboard::MimeType())));
    pw.view->Paste();
    QCOMPARE(pw.page->count(), 1UL);
    QCOMPARE(pw.page->GetObj(0)->GetKeyId3(), QStringLiteral("level"));
    QCOMPARE(pw.page->GetObj(0)->GetSnapRect(), GVPRect(100, 160, 200, 260));
}

// A PNG another program put on the clipboard becomes a picture shape of the
// picture's own size at the paste point, as one "Undo Paste" step.
void tst_PageClipboard::pictureFromOutside()
{
    GV_REQUIRE_PEER(underX(), "xvfb-run (xvfb)", "another program's clipboard pasted");
    GV_REQUIRE_PROGRAMS("another program's clipboard pasted", "xclip");
    PageWindow pw(m_fx);
    QImage picture(37, 23, QImage::Format_RGB32);
    picture.fill(QColor(0x10, 0xA0, 0x30));
    const QString png = m_fx.dir.filePath(QStringLiteral("outside.png"));
    QVERIFY(picture.save(png));
    bool finished = false;
    xclip({QStringLiteral("-selection"), QStringLiteral("clipboard"), QStringLiteral("-t"), QStringLiteral("image/png"),
           QStringLiteral("-i"), png},
          QByteArray(), &finished);
    QVERIFY(finished);
    QVERIFY(waitForFormat(QStringLiteral("image/png")));
    pw.view->setFocus();
    QTest::keyClick(pw.view, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(pw.page->count(), 1UL);
    auto *shape = dynamic_cast<CGVImageShape *>(pw.page->GetObj(0));
    QVERIFY(shape);
    const GVPRect r = shape->GetSnapRect();
    QCOMPARE(GVPPoint(r.left, r.top), GVPPoint(100, 160));
    QCOMPARE(qAbs(r.right - r.left), 37);
    QCOMPARE(qAbs(r.bottom - r.top), 23);
    QCOMPARE(shape->GetGraphicObject().pixelColor(5, 5), QColor(0x10, 0xA0, 0x30));
    QCOMPARE(pw.undoTitle(), QStringLiteral("Undo Paste"));
    pw.view->Undo();
    QCOMPARE(pw.page->count(), 0UL);
}

// Text with Windows line ends from another program becomes one 80 x 40
// rectangle whose lines are parted by carriage returns, with no line.
void tst_PageClipboard::textFromOutside()
{
    GV_REQUIRE_PEER(underX(), "xvfb-run (xvfb)", "another program's clipboard pasted");
    GV_REQUIRE_PROGRAMS("another program's clipboard pasted", "xclip");
    PageWindow pw(m_fx);
    bool finished = false;
    xclip({QStringLiteral("-selection"), QStringLiteral("clipboard"), QStringLiteral("-i")},
          QByteArray("Pump 1\r\nrunning\r\n"), &finished);
    QVERIFY(finished);
    QVERIFY(waitForFormat(QStringLiteral("text/plain")));
    pw.view->Paste();
    QCOMPARE(pw.page->count(), 1UL);
    auto *shape = dynamic_cast<CGVRectShape *>(pw.page->GetObj(0));
    QVERIFY(shape);
    QCOMPARE(shape->GetSnapRect(), GVPRect(100, 160, 180, 200));
    QCOMPARE(shape->m_strCaption, QStringLiteral("Pump 1\rrunning\r"));
    QCOMPARE(shape->GetLineWidth(), 0);
    QCOMPARE(pw.undoTitle(), QStringLiteral("Undo Paste"));
}

// Bytes under the private type that are not this program's: nothing is
// pasted and nothing changes; a payload cut inside its second shape pastes
// the first.
void tst_PageClipboard::foreignBytesUnderThePrivateType()
{
    PageWindow pw(m_fx);
    CGVDrawShape *a = Filled(pw, GVPRect(100, 100, 200, 200), 0x804020);
    CGVDrawShape *b = Filled(pw, GVPRect(300, 100, 400, 200), 0x208040);
    pw.mark(a);
    pw.mark(b);
    pw.view->Copy();
    const QByteArray whole =
        QGuiApplication::clipboard()->mimeData()->data(QLatin1String(GVShapeClipboard::MimeType()));
    const QByteArray before = pw.bytes();
    for (const QByteArray &bytes : {QByteArray("a,b,c\n1,2,3\n"), QByteArray(), whole.left(6)}) {
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^Paste: ")));
        auto *data = new QMimeData;
        data->setData(QLatin1String(GVShapeClipboard::MimeType()), bytes);
        QGuiApplication::clipboard()->setMimeData(data);
        pw.view->Paste();
        QCOMPARE(pw.bytes(), before);
        QCOMPARE(pw.view->PasteOffset(), CPoint(0, 0));
    }
    auto *data = new QMimeData;
    data->setData(QLatin1String(GVShapeClipboard::MimeType()), whole.left(whole.size() - 10));
    QGuiApplication::clipboard()->setMimeData(data);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^Paste: ")));
    pw.view->Paste();
    QCOMPARE(pw.page->count(), 3UL);
    QCOMPARE(pw.page->GetObj(2)->GetBkColor(), GVPColor(0x804020));
}

// A project page with a pasted copy, saved with Ctrl+S: the runtime's page
// reader finds both, and the Vantor program shows both.
void tst_PageClipboard::pastedPagePlaysInRuntime()
{
    MainWindow w;
    w.setWindowState(Qt::WindowNoState);
    w.resize(1600, 1000);
    w.show();
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    for (QMdiSubWindow *window : w.MdiArea()->subWindowList()) {
        if (auto *c = qobject_cast<MdiChild *>(window))
            c->GetView()->GetModel()->SetChanged(0);
    }
    const QString dcp = m_fx.newProject(w, QStringLiteral("PasteRun"));
    const QString pagePath = QFileInfo(dcp).absolutePath() + QStringLiteral("/pagefiles/Main.pvg");
    QVERIFY(w.OpenPageFile(pagePath));
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    w.MdiArea()->setActiveSubWindow(w.MdiArea()->subWindowList().last());
    TView *view = w.activeMdiChild()->GetView();
    QCOMPARE(view->PageFilePath(), pagePath);
    CGVPage *page = view->GetPage();
    CGVDataModel *model = view->GetModel();
    while (page->count())
        delete page->RemoveObject(0);
    CGVDrawShape *tank = PVDraw()->MakeNewObject(100, 40, page, model);
    tank->NbcSetLogicRect(GVPRect(60, 60, 200, 160));
    tank->SetModel(model);
    page->InsertObject(tank, 0xFFFF);
    tank->SetBrushType(1);
    tank->SetBkColor(GVPColor(0xC02060));
    view->GetDrawView()->MarkObj(tank, view->GetDrawView()->GetPageViewPvNum(0));
    view->setFocus();
    QTest::keyClick(view, Qt::Key_C, Qt::ControlModifier);
    // A press at (400, 250) on empty page, then the paste lands there.
    const QPoint at = view->mapFromScene(QPointF(400, 250));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    QTest::keyClick(view, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(page->count(), 2UL);
    QCOMPARE(page->GetObj(1)->GetSnapRect(), GVPRect(400, 250, 540, 350));
    QTest::keyClick(&w, Qt::Key_S, Qt::ControlModifier);
    QVERIFY(!model->IsModified());
    QVERIFY(m_fx.messages.isEmpty());

    GV_GLOBAL::SetForm(GV_FORM_LINUX_RUNTIME);
    {
        CGVDataModel back;
        QVERIFY2(back.OpenDocument(pagePath), qPrintable(back.LoadError()));
        QCOMPARE(back.GetPage(0)->count(), 2UL);
        QCOMPARE(back.GetPage(0)->GetObj(1)->GetSnapRect(), GVPRect(400, 250, 540, 350));
        QCOMPARE(back.GetPage(0)->GetObj(1)->GetBkColor(), GVPColor(0xC02060));
        QVERIFY(back.GetPage(0)->GetObj(1)->GetKeyId1() != back.GetPage(0)->GetObj(0)->GetKeyId1());
    }
    GV_GLOBAL::SetForm(GV_FORM_DESIGNER);

    GV_REQUIRE_PROGRAMS("the run on an X display", "xvfb-run", "xdotool", "import");
    QString output;
    const QImage image = m_fx.operatorShot(QStringLiteral(VANTOR_EXE), QFileInfo(dcp).absolutePath(), output);
    QVERIFY2(!image.isNull(), qPrintable(output));
    const auto rgb = [&image](int x, int y) { return image.pixel(x, y) & 0xFFFFFF; };
    // The original and the pasted copy, each filled, the page between them.
    QCOMPARE(rgb(130, 110), 0xC02060u);
    QCOMPARE(rgb(470, 300), 0xC02060u);
    QVERIFY(rgb(300, 210) != 0xC02060u);
}

// Under an X display of its own: the clipboard there is shared with xclip.
// Without xvfb-run the cases run on this program's own clipboard and the
// ones that need another program are skipped.
int main(int argc, char **argv)
{
    if (!qEnvironmentVariableIsSet("GV_CLIPBOARD_UNDER_X")) {
        QCoreApplication probe(argc, argv);
        if (ProjectFixture::haveTools({"xvfb-run"})) {
            QProcess x;
            x.setProcessChannelMode(QProcess::ForwardedChannels);
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.insert(QStringLiteral("GV_CLIPBOARD_UNDER_X"), QStringLiteral("1"));
            env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
            x.setProcessEnvironment(env);
            x.start(QStringLiteral("xvfb-run"), QStringList{QStringLiteral("-a"), QStringLiteral("-s"),
                                                            QStringLiteral("-screen 0 1920x1200x24"),
                                                            QCoreApplication::applicationFilePath()}
                                                    + QCoreApplication::arguments().mid(1));
            // Below the run's own time-out, so that a stuck run says so.
            if (!x.waitForFinished(280000)) {
                std::fprintf(stderr, "Gave up after 280 s waiting for the cases under xvfb-run to finish\n");
                x.terminate();
                if (!x.waitForFinished(10000))
                    x.kill();
                x.waitForFinished(10000);
                return 1;
            }
            if (x.exitStatus() != QProcess::NormalExit)
                return 1;
            return x.exitCode();
        }
    }
    QApplication app(argc, argv);
    tst_PageClipboard test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_pageclipboard.moc"
