/*
 * Runs the style table through a full round trip: one MainWindow has its table edited by clicks in
 * the nested dialogs, its "appset.dat" is decoded by an independent Python script, and a second
 * MainWindow reads the same file. The fixture passes each opened dialog to a callback, which plays
 * the user for both the style list and the style editor. Record() renders the live styles in the
 * decoder's own output format, so memory and file can be compared as text.
 */
#include "dialogdriver.h"
#include "tests/Panelwright/app/projectfixture.h"

#include "Panelwright/kernel/designersettings.h"
#include "Panelwright/dialogs/chmicolorthemedlg.h"
#include "Panelwright/dialogs/chmistyledefdlg.h"
#include "Panelwright/panels/colors/colorbutton.h"
#include "kernel/items/gvpshapedefaultstyle.h"

#include <QtTest/QtTest>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSpinBox>

// The style table of the running designer edited in "Styles...": entries
// deleted, added and edited, the dialog then cancelled; judged by the
// table, by the "appset.dat" the designer leaves at its end as Python's
// struct decodes it, and by what the next designer reads from it.
namespace {

// Only the name is set; the other fields keep their constructor values, which the literal Style3
// record below relies on. The caller takes the pointer, here to put it in the window's table.
CGVPShapeDefaultStyle *Named(const QString &name)
{
    auto *s = new CGVPShapeDefaultStyle;
    s->m_strStyleName = name;
    return s;
}

QStringList Names(const QList<CGVPShapeDefaultStyle *> &styles)
{
    QStringList out;
    for (const CGVPShapeDefaultStyle *s : styles)
        out << s->m_strStyleName;
    return out;
}

// Item views receive mouse events on their viewport, and the row's rectangle is in viewport
// coordinates. The list has to be laid out first, so the dialog must already be shown.
void ClickRow(QListWidget *list, int row)
{
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier,
                      list->visualItemRect(list->item(row)).center());
}

void Press(QDialog &d, const char *name)
{
    QTest::mouseClick(d.findChild<QPushButton *>(QLatin1String(name)), Qt::LeftButton);
}

void TypeNumber(QDialog &d, const char *name, int value)
{
    auto *spin = d.findChild<QSpinBox *>(QLatin1String(name));
    spin->setFocus();
    // Selecting the old number makes the typed digits replace it: 20 typed over 12 gives 20, not a
    // mix of both. The Tab afterwards leaves the field, which ends the edit.
    spin->selectAll();
    QTest::keyClicks(spin, QString::number(value));
    QTest::keyClick(spin, Qt::Key_Tab);
}

// The decoder of the whole file: the style count, each record field by
// field (strings as length and UTF-16, colours as spec and four 16-bit
// channels), the nine find scope bytes, the three numbers, what is left.
const char *kDecoder = R"(
import struct, sys
data = open(sys.argv[1], 'rb').read()
pos = 0
def take(fmt):
    global pos
    v = struct.unpack_from('>' + fmt, data, pos)
    pos += struct.calcsize('>' + fmt)
    return v
def text():
    (n,) = take('I')
    if n == 0xffffffff:
        return None
    (raw,) = take('%ds' % n)
    return raw.decode('utf-16-be')
def colour():
    spec, a, r, g, b, pad = take('b5H')
    return '%d:%02x%02x%02x' % (spec, r >> 8, g >> 8, b >> 8)
def i():
    return take('i')[0]
(count,) = take('i')
print('count', count)
for _ in range(count):
    rec = [text(), colour(), text(), i(), i(), i(), colour(), i(), colour(), i(), colour(), colour(),
           i(), colour(), colour(), i(), i(), i(), i()]
    print(rec)
print('scope', list(take('9?')))
print('numbers', list(take('3i')))
print('left', len(data) - pos)
)";

QString Python(const QString &script, const QString &file)
{
    QProcess process;
    // With -c the file path arrives as sys.argv[1], the one the decoder opens.
    process.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), script, file});
    if (!process.waitForFinished(30000))
        return QStringLiteral("python did not finish");
    // Error output is appended, so a Python traceback shows up in the failed comparison. Trimming
    // drops the final newline, which would otherwise split into an extra empty line.
    return QString::fromUtf8(process.readAllStandardOutput() + process.readAllStandardError()).trimmed();
}

// A style as the decoder prints its record.
QString Record(const CGVPShapeDefaultStyle &s)
{
    const auto colour = [](const QColor &c) {
        // Alpha is masked off and the rest padded to six hex digits, matching the decoder, which
        // prints the high byte of each 16-bit channel. QColor(0x20, 0x40, 0x60) becomes
        // '1:204060', 1 being QColor::Rgb.
        return QStringLiteral("'%1:%2'").arg(int(c.spec())).arg(c.rgb() & 0xFFFFFF, 6, 16, QLatin1Char('0'));
    };
    // Python prints a list's strings in single quotes. This matches only for text without quotes
    // or backslashes.
    const auto text = [](const QString &t) { return QStringLiteral("'%1'").arg(t); };
    // The order must stay that of the rec list in kDecoder, since the records are compared as
    // whole lines.
    const QStringList fields{text(s.m_strStyleName),       colour(s.m_crFont),           text(s.m_strFaceName),
                             QString::number(s.m_nPointSize), QString::number(s.m_nWeight), QString::number(s.m_nItalic),
                             colour(s.m_crBk),             QString::number(s.m_nLineWidth), colour(s.m_crLine),
                             QString::number(s.m_nBrushType), colour(s.m_crPattern),     colour(s.m_crShadow),
                             QString::number(s.m_nShadow), colour(s.m_crPreviewBk),     colour(s.m_crOpenLine),
                             QString::number(s.m_nPenStyle), QString::number(s.m_nStartArrow),
                             QString::number(s.m_nEndArrow), QString::number(s.m_nOpenLineWidth)};
    return QLatin1Char('[') + fields.join(QStringLiteral(", ")) + QLatin1Char(']');
}

} // namespace

class tst_StyleDefDlg : public QObject
{
    Q_OBJECT

    ProjectFixture m_fx;

private slots:
    void initTestCase();
    void init();
    void editedTableInAppSet();
};

void tst_StyleDefDlg::initTestCase()
{
    QVERIFY(m_fx.dir.isValid());
    m_fx.setUp();
    // The user's config folder, never the checkout.
    QVERIFY(DesignerSettings::AppSetPath().startsWith(m_fx.dir.path() + QStringLiteral("/config/")));
    QVERIFY(DesignerSettings::AppSetPath().endsWith(QStringLiteral("/appset.dat")));
}

void tst_StyleDefDlg::init()
{
    m_fx.reset();
    // A file left by an earlier run would fill the new window's table, which the test expects to
    // start empty.
    QFile::remove(DesignerSettings::AppSetPath());
}

// Delete the second of Style1..Style3, Add (offered the freed "Style2",
// not a second "Style3"), Edit the first, then Cancel: the changes stay,
// reach "appset.dat" when the designer ends, and come back at 12 points.
void tst_StyleDefDlg::editedTableInAppSet()
{
    QStringList offered;
    QStringList written; // the table at the designer's end, as the decoder prints it
    {
        // The block ends this designer before its file is decoded below.
        MainWindow w;
        QVERIFY(w.ShapeDefaultStyles().isEmpty());
        w.ShapeDefaultStyles() << Named(QStringLiteral("Style1")) << Named(QStringLiteral("Style2"))
                               << Named(QStringLiteral("Style3"));
        // ID, script, visibility, blink, rotation, animation, disable, title, input.
        w.m_bFindId = false;
        // These flags come back in this same order as the decoder's "scope" line; mixing true and
        // false lets a misplaced byte show.
        w.m_bFindScript = true;
        w.m_bFindVisible = false;
        w.m_bFindBlink = true;
        w.m_bFindRotate = false;
        w.m_bFindAnimate = true;
        w.m_bFindDisable = false;
        w.m_bFindCaption = false;
        w.m_bFindInput = true;

        int editor = 0;
        // This callback is re-entered: pressing Add or Edit in the style list opens the editor
        // while the outer call is still running. The editor counter therefore lives outside it.
        m_fx.other = [&](QDialog &d) -> int {
            if (qobject_cast<CHMIColorThemeDlg *>(&d)) {
                // The name is noted before any typing, so it is the one the editor itself offered.
                offered << d.findChild<QLineEdit *>(QStringLiteral("editName"))->text();
                // The first editor comes from Add and changes size and canvas colour but keeps the
                // offered name; the second comes from Edit and renames Style1 to "Pipe".
                if (++editor == 1) {
                    TypeNumber(d, "spinFontSize", 20);
                    d.findChild<ColorButton *>(QStringLiteral("btnCanvasColor"))->setColor(QColor(0x20, 0x40, 0x60));
                } else {
                    DialogDriver::type(d, "editName", QStringLiteral("Pipe"));
                    TypeNumber(d, "spinLineWidth", 5);
                }
                d.findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok)->click();
                return d.result();
            }
            if (!qobject_cast<CHMIStyleDefDlg *>(&d))
                return int(QDialog::Rejected);
            auto *list = d.findChild<QListWidget *>(QStringLiteral("listStyle"));
            // ClickRow needs real row geometry, hence the wait until the window is exposed.
            d.show();
            if (!QTest::qWaitForWindowExposed(&d))
                return int(QDialog::Rejected);
            // Deleting row 1 leaves Style1, Style3; Add appends Style2; editing row 0 turns Style1
            // into Pipe. The table ends as Pipe, Style3, Style2.
            ClickRow(list, 1);
            Press(d, "btnDel");
            Press(d, "btnAdd");
            ClickRow(list, 0);
            Press(d, "btnEdit");
            // Cancel closes the list without undoing anything, as the table checks after the
            // trigger confirm.
            Press(d, "btnCancel");
            return d.result();
        };
        QAction *styles = w.Command(QStringLiteral("Styles..."));
        QVERIFY(styles && styles->isEnabled());
        styles->trigger();
        QCOMPARE(m_fx.shown, (QStringList{QStringLiteral("CHMIStyleDefDlg"), QStringLiteral("CHMIColorThemeDlg"),
                                          QStringLiteral("CHMIColorThemeDlg")}));
        QCOMPARE(m_fx.messages.size(), 1);
        QCOMPARE(offered, (QStringList{QStringLiteral("Style2"), QStringLiteral("Style1")}));
        QCOMPARE(Names(w.ShapeDefaultStyles()),
                 (QStringList{QStringLiteral("Pipe"), QStringLiteral("Style3"), QStringLiteral("Style2")}));
        QCOMPARE(w.ShapeDefaultStyles().at(2)->m_nPointSize, 20);
        // The records are kept as text because the styles are read from a window that is gone by
        // the time the file is decoded.
        for (const CGVPShapeDefaultStyle *style : w.ShapeDefaultStyles())
            written << Record(*style);
    }

    const QString decoded = Python(QString::fromLatin1(kDecoder), DesignerSettings::AppSetPath());
    // Two records come from the live table, while Style3 is spelled out so that Record() is not
    // the only yardstick. "left 0" shows the decoder consumed the file to its last byte.
    const QStringList expected{
        QStringLiteral("count 3"),
        written.at(0),
        // Never edited: the record of a new style, field for field.
        QStringLiteral("['Style3', '1:28659b', 'Arial', 12, 500, 0, '1:9dc4e6', 2, '1:2f75b5', 1, '1:ffffff', "
                       "'1:eef2f7', 0, '1:ffffff', '1:000000', 1, -1, -1, 1]"),
        written.at(2),
        QStringLiteral("scope [False, True, False, True, False, True, False, False, True]"),
        QStringLiteral("numbers [2, 0, 0]"),
        QStringLiteral("left 0"),
    };
    QCOMPARE(decoded.split(QLatin1Char('\n')), expected);
    // Confirms that the rendered records used above are the edited styles and not some other rows.
    QVERIFY(written.at(0).startsWith(QLatin1String("['Pipe', ")));
    QVERIFY(written.at(2).startsWith(QLatin1String("['Style2', ")));

    MainWindow again;
    const QList<CGVPShapeDefaultStyle *> &table = again.ShapeDefaultStyles();
    QCOMPARE(Names(table), (QStringList{QStringLiteral("Pipe"), QStringLiteral("Style3"), QStringLiteral("Style2")}));
    // Style2 was stored with 20, as its decoded record has just shown, so the 12 arises on reading
    // and not on writing.
    for (const CGVPShapeDefaultStyle *s : table)
        QCOMPARE(s->m_nPointSize, 12);
    QCOMPARE(table.at(0)->m_nLineWidth, 5);
    // The first editor's canvas colour ends up in m_crPreviewBk and, unlike the point size,
    // survives the reload.
    QCOMPARE(table.at(2)->m_crPreviewBk, QColor(0x20, 0x40, 0x60));
    QVERIFY(!again.m_bFindId && again.m_bFindScript && !again.m_bFindCaption && again.m_bFindInput);
}

QTEST_MAIN(tst_StyleDefDlg)
#include "tst_styledefdlg.moc"
