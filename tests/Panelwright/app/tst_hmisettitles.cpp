// Titles typed in "HMI Setting" of the running designer for every widget
// class that shows one: kept through Ctrl+S and reopening, read back by the
// runtime's page reader and drawn by the runtime program as the designer
// draws them.
#include "projectfixture.h"
#include "tests/Vantor/history/pixels.h"

#include "Panelwright/dialogs/cgvhmisetdlg.h"
#include "kernel/items/gvpropids.h"
#include "tests/peerrequired.h"

#include <QtTest/QtTest>
#include <QtWidgets/QLineEdit>

namespace {

// The project's page, inside the runtime's screen.
const QSize kPage(1000, 700);

// The widget classes that show a title, each in a cell of its own, and the
// title typed for it.
struct Titled
{
    int id;
    const char *title;
};
const Titled kTitled[] = {
    {121, "Go trends"}, {122, "Pump on"},     {139, "Boiler"},      {100, "Heater"},       {160, "Start"},
    {161, "Stage 2"},   {133, "Tank level"},  {134, "Pressure"},    {175, "Feed flow"},    {138, "Shares"},
};

QRect Cell(int i)
{
    return QRect(20 + 196 * (i % 5), 30 + 330 * (i / 5), 170, 170);
}

} // namespace

class tst_HMISetTitles : public QObject, public PageWindowFixture
{
    Q_OBJECT

    QString m_project;

    bool openMain()
    {
        if (!openPageWindow(m_project + QStringLiteral("/pagefiles/Main.pvg")))
            return false;
        showAround(QPointF(kPage.width() / 2, kPage.height() / 2));
        return true;
    }

    CGVDrawShape *byName(const QString &name)
    {
        for (unsigned long i = 0; i < page()->count(); ++i) {
            if (page()->GetObj(i)->GetKeyId1() == name)
                return page()->GetObj(i);
        }
        return nullptr;
    }

    // The page as "Export as image..." writes it.
    QImage exported(const QString &name)
    {
        m_fx.chosenFile = m_fx.dir.filePath(name);
        QFile::remove(m_fx.chosenFile);
        const bool given = give(QStringLiteral("Export as image..."));
        m_fx.chosenFile.clear();
        // A menu the command was chosen from is left closed.
        while (QWidget *popup = QApplication::activePopupWidget())
            popup->close();
        activeWindow();
        return given ? QImage(m_fx.dir.filePath(name)).convertToFormat(QImage::Format_RGB32) : QImage();
    }

    // "HMI Setting" over the named shape: the title it opens with, and,
    // unless typing is null, the title typed and accepted.
    QString settle(const QString &name, const QString &typing)
    {
        CGVDrawShape *shape = byName(name);
        if (!shape)
            return QStringLiteral("<no shape>");
        kernel()->UnmarkAllObj(nullptr);
        click(shape, false);
        QString opened = QStringLiteral("<not opened>");
        m_fx.other = [&](QDialog &d) -> int {
            if (!qobject_cast<CGVHMISetDlg *>(&d))
                return int(QDialog::Rejected);
            auto *edit = d.findChild<QLineEdit *>(QStringLiteral("editLabel"));
            opened = edit->text();
            if (typing.isNull())
                return press(d, QDialogButtonBox::Cancel);
            edit->setFocus();
            edit->selectAll();
            QTest::keyClick(edit, Qt::Key_Delete);
            QTest::keyClicks(edit, typing);
            return ok(d);
        };
        give(QStringLiteral("HMI settings..."));
        m_fx.other = {};
        return opened;
    }

public:
    tst_HMISetTitles()
        : PageWindowFixture(true)
    {
    }

private slots:
    void initTestCase()
    {
        QVERIFY(startWindow());
        m_fx.newWidth = kPage.width();
        m_fx.newHeight = kPage.height();
        m_fx.newColour = QColor(0xFF, 0xFF, 0xFF);
        const QString dcp = m_fx.newProject(w(), QStringLiteral("Titles"));
        QVERIFY2(QFileInfo::exists(dcp), qPrintable(dcp));
        m_project = QFileInfo(dcp).absolutePath();
    }
    void cleanupTestCase()
    {
        endWindow();
    }
    void titlesReachTheRuntime();
};

void tst_HMISetTitles::titlesReachTheRuntime()
{
    QVERIFY(openMain());
    while (page()->count())
        delete page()->RemoveObject(0);
    int n = 0;
    for (const Titled &t : kTitled) {
        const QRect cell = Cell(n++);
        CGVDrawShape *shape = newShape(quint16(t.id), logical(cell), 0xC8DCF0);
        shape->DoInit();
        shape->SetKeyId1(QStringLiteral("W%1").arg(t.id));
        shape->SetFontColor(GVPColor(0x202020));
        // The switch shows its title beside its check box.
        if (t.id == 100)
            shape->PutPropIntValue(P_ID_CHECKBOX_STYLE, 6);
        // The simple gauge writes its title in the fill pattern colour.
        if (t.id == 134)
            shape->SetPatternColor(GVPColor(0x404040));
        // The flow gauge writes on its dark dial.
        if (t.id == 175)
            shape->SetFontColor(GVPColor(0xFFFFFF));
        page()->InsertObject(shape, 0xFFFF);
    }
    view()->Redraw();
    const QImage before = exported(QStringLiteral("before.png"));
    QVERIFY(!before.isNull());

    for (const Titled &t : kTitled) {
        const QString name = QStringLiteral("W%1").arg(t.id);
        const QString opened = settle(name, QString::fromLatin1(t.title));
        QVERIFY2(!opened.startsWith(QLatin1Char('<')), qPrintable(name + QLatin1Char(' ') + opened));
    }
    kernel()->UnmarkAllObj(nullptr);
    view()->Redraw();
    const QImage typed = exported(QStringLiteral("typed.png"));
    QVERIFY(!typed.isNull());
    if (qEnvironmentVariableIsSet("GV_KEEP_IMAGES")) {
        before.save(QStringLiteral("/tmp/h8-before.png"));
        typed.save(QStringLiteral("/tmp/h8-typed.png"));
    }
    QVERIFY(activeWindow());
    QVERIFY(give(QStringLiteral("&Save")));
    QVERIFY2(!model()->IsModified(), qPrintable(m_fx.shown.join(' ') + m_fx.messages.join(';')));
    ProjectFixture::action(w(), QStringLiteral("Save project"))->trigger();

    // The runtime's page reader finds every title in the shape's record.
    GV_GLOBAL::SetForm(GV_FORM_LINUX_RUNTIME);
    {
        CGVDataModel read;
        const bool opened = read.OpenDocument(m_project + QStringLiteral("/pagefiles/Main.pvg"));
        GV_GLOBAL::SetForm(GV_FORM_DESIGNER);
        QVERIFY2(opened, qPrintable(read.LoadError()));
        CGVPage *p = read.GetPage(0);
        QVERIFY(p);
        QMap<QString, CGVDrawShape *> shapes;
        for (unsigned long i = 0; i < p->count(); ++i)
            shapes.insert(p->GetObj(i)->GetKeyId1(), p->GetObj(i));
        for (const Titled &t : kTitled) {
            CGVDrawShape *shape = shapes.value(QStringLiteral("W%1").arg(t.id));
            QVERIFY2(shape, qPrintable(QString::number(t.id)));
            QCOMPARE(shape->GetObjectCaption(), QString::fromLatin1(t.title));
        }
    }
    GV_GLOBAL::SetForm(GV_FORM_DESIGNER);

    // Reopened, each dialog opens with what was typed.
    QVERIFY(openMain());
    for (const Titled &t : kTitled)
        QCOMPARE(settle(QStringLiteral("W%1").arg(t.id), QString()), QString::fromLatin1(t.title));
    QVERIFY(!model()->IsModified());

    // Each title shows in the designer's picture of the page where it did
    // not before, and the runtime program draws the cell as the designer.
    GV_REQUIRE_PROGRAMS("the run on an X display", "xvfb-run", "xdotool", "import");
    const QString shot = m_fx.dir.filePath(QStringLiteral("shot"));
    QProcess process;
    m_fx.startRuntime(process, QStringLiteral(VANTOR_EXE),
                      {m_project, QStringLiteral("shot"), QString(), QStringLiteral("operator"), shot,
                       QStringLiteral("1")});
    QString output;
    QImage runtime = ProjectFixture::sessionShot(process, shot, output);
    QVERIFY2(!runtime.isNull(), qPrintable(output));
    runtime = runtime.convertToFormat(QImage::Format_RGB32);
    if (qEnvironmentVariableIsSet("GV_KEEP_IMAGES"))
        runtime.save(QStringLiteral("/tmp/h8-runtime.png"));
    // The title is what the typing changed in the designer's picture; the
    // runtime draws it there, as wide, and the rest of the cell as the
    // designer does (fonts of the two may differ by a pixel or two).
    n = 0;
    for (const Titled &t : kTitled) {
        const QRect cell = Cell(n++);
        QRect title, drawn;
        const int shown = Pixels::differing(before, typed, cell, 60, &title);
        const int seen = Pixels::differing(before, runtime, title.adjusted(-4, -4, 4, 4), 60, &drawn);
        const QString what = QStringLiteral("%1: the title %2 pixels in %3,%4 %5x%6, the runtime %7 in %8,%9 %10x%11")
                                 .arg(t.id).arg(shown).arg(title.x()).arg(title.y()).arg(title.width())
                                 .arg(title.height()).arg(seen).arg(drawn.x()).arg(drawn.y()).arg(drawn.width())
                                 .arg(drawn.height());
        QVERIFY2(shown >= 40, qPrintable(what));
        QVERIFY2(seen >= shown / 2, qPrintable(what));
        QVERIFY2(qAbs(drawn.center().x() - title.center().x()) <= 4
                     && qAbs(drawn.center().y() - title.center().y()) <= 4
                     && qAbs(drawn.width() - title.width()) <= title.width() / 6 + 2,
                 qPrintable(what));
        const int rest = Pixels::differing(typed, runtime, cell, 60)
                         - Pixels::differing(typed, runtime, title.adjusted(-4, -4, 4, 4), 60);
        QVERIFY2(rest <= cell.width() * cell.height() / 12, qPrintable(what + QStringLiteral(", elsewhere %1").arg(rest)));
    }
}

QTEST_MAIN(tst_HMISetTitles)
#include "tst_hmisettitles.moc"
