/*
 * Checks that the designer's commands, trees and toolbars show the right pictures, by comparing
 * pixels of one real main window and of the compiled-in image resources. Two tables of expected
 * names feed the data-driven tests, and a separate test compares the pictures of both tables with
 * each other to find look-alikes. The toolbar test grabs live buttons and searches each grab for
 * the icon. The window is built once in initTestCase and shared by the tests, so the environment,
 * shape registration and message hook have to be set up before it. The program may first start
 * itself again under a virtual X display and pass on that run's exit code.
 */
#include "Panelwright/app/mainwindow.h"
#include "kernel/geometry/gvmessagebox.h"
#include "kernel/items/gvglobal.h"
#include "shapes/controls/gvcontrolshapes.h"
#include "shapes/hmi/gvhmishapes.h"

#include <QtGui/QIcon>
#include <QtGui/QImage>
#include <QtCore/QProcess>
#include <QtCore/QStandardPaths>
#include <QtTest/QtTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QAction>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QToolBar>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QWidgetAction>

#include <memory>

namespace {

// One expected pairing. It also serves as a test row, so a failure is reported under the command's
// text.
struct CommandPicture
{
    // The text handed to MainWindow::Command, so it must match character for character, including
    // ampersands and trailing dots.
    const char *command;
    // A bare file name without a folder. The tests put :/images/ in front for the picture's own
    // size and :/images/16/ and the like for the other sizes.
    const char *picture;
};

// Every command that has a picture, with the picture's name.
const CommandPicture kCommandPictures[] = {
    {"&Copy", "copy.png"},
    {"&Cut", "cut.png"},
    {"&Open...", "open.png"},
    {"&Paste", "paste.png"},
    {"&Repeat", "redo.png"},
    {"&Save", "save.png"},
    {"&Small font", "fontsmall.png"},
    {"&Undo", "undo.png"},
    {"Add a new page", "add.png"},
    {"Align bottom", "align-bottom.png"},
    {"Align left", "align-left.png"},
    {"Align right", "align-right.png"},
    {"Align top", "align-top.png"},
    {"Angular", "ufotype0.png"},
    {"Area Combine", "combine.png"},
    {"Backward", "bring-backward.png"},
    {"Big Font", "fontbig.png"},
    {"Bold", "bold.png"},
    {"Break point", "ufodelpoint.png"},
    {"Breakline", "breakline.png"},
    {"Center horizontally", "align_vsame.png"},
    {"Clone page...", "editcopy.png"},
    {"Close Graphic", "uflclose.png"},
    {"Close all", "windows_close.png"},
    {"Closed shape", "closeshape.png"},
    {"Color Configuration", "lc_graphicfilterpopart.png"},
    {"Consistent vertical height...", "vx_sameh.png"},
    {"Consistent vertical spacing", "vx_dist5.png"},
    {"Convert to path", "lc_changebezier.png"},
    {"Convert to polyline", "lc_changepolygon.png"},
    {"Deformation", "hmishear.png"},
    {"Delete Page", "remove.png"},
    {"Delete column", "remove_col.png"},
    {"Delete point", "ufodel.png"},
    {"Delete row", "remove_row.png"},
    {"Delete", "delete.png"},
    {"Display variable...", "image_tips.png"},
    {"Distorted", "hmicrook.png"},
    {"Distribute...", "flowlayout.png"},
    {"Download to the lower computer...", "download.png"},
    {"Exit all group editing", "exitedit.png"},
    {"Export to PDF...", "exportpdf.png"},
    {"Forward", "bring-forward.png"},
    {"Fullscreen", "monitor_size.png"},
    {"Group", "lc_formatgroup.png"},
    {"Horizontal Link", "magnet_left.png"},
    {"Horizontal mirror", "flip-horizontal.png"},
    {"Horizontal spacing is consistent", "vx_dist2.png"},
    {"Insert Point", "ufoadd.png"},
    {"Insert column", "add_col.png"},
    {"Insert row", "add_row.png"},
    {"Intersect", "intersect.png"},
    {"Italic", "italic.png"},
    {"Layered layout", "case.png"},
    {"Line connection", "lineconnect.png"},
    {"Lock page", "lock.png"},
    {"Merge cells", "lc_togglemergecells.png"},
    {"Mirror", "hmimirror.png"},
    {"Modify composite graphics color...", "customring.png"},
    {"Move canvas", "move.png"},
    {"Move to the end", "posback.png"},
    {"Move to the front", "posfront.png"},
    {"Move", "hmimove.png"},
    {"Multiple clones...", "the-same-size.png"},
    {"Multiple rotation clone...", "spinner-32-08.png"},
    {"New Port...", "lc_glueinsertpoint.png"},
    {"New project...", "filenew.png"},
    {"New(&N)", "new.png"},
    {"Output", "tr10416.png"},
    {"Port Edit", "ediitporyt.png"},
    {"Print Preview(&v)...", "preview_48.png"},
    {"Print(&P)...", "lc_printdefault.png"},
    {"Reverse position", "lc_reverseorder.png"},
    {"Rotate 90 degrees to the right", "unrotate90.png"},
    {"Rotate left 90 degrees", "rotate90.png"},
    {"Rotate", "spinner-32-08.png"},
    {"Run", "runnow1.png"},
    {"Same size...", "vx_sames.png"},
    {"Save all", "saveall.png"},
    {"Segment line/Curve", "uflconvert.png"},
    {"Separate", "caifen.png"},
    {"Show gridlines", "lc_gridvisible.png"},
    {"Slanted Pull", "hmislant.png"},
    {"Split cell", "lc_splitcell.png"},
    {"Stretch", "hmistretch.png"},
    {"Substract", "xiangjiann.png"},
    {"Symmetric", "ufotype1.png"},
    {"Table Layout", "tablelayout.png"},
    {"Text Alignment Middle...", "textcenter.png"},
    {"Text Alignment Right...", "textright.png"},
    {"Text Alignment Top...", "texttop.png"},
    {"Text center alignment...", "textmiddle.png"},
    {"Text left...", "textleft.png"},
    {"The horizontal width is the same...", "vx_samew.png"},
    {"Underline", "underline.png"},
    {"Ungroup", "lc_formatungroup.png"},
    {"Union", "union.png"},
    {"Upload from the lower computer...", "upload.png"},
    {"VEVArav example", "lc_imagemapdialog.png"},
    {"Vertex Edit", "lc_toggleobjectbeziermode.png"},
    {"Vertical Link", "magnet_top.png"},
    {"Vertical center", "align_hsame.png"},
    {"Vertical mirror", "flip-vertical.png"},
    {"Width = Height", "samesize.png"},
    {"Zoom out", "zoom-out.png"},
    {"Zoom to selection object", "lc_zoomobjects.png"},
    {"Zoom to the whole screen...", "page-zoom.png"},
    {"Zoom", "zoom-in.png"},
};

// The pictures the trees, tabs, lists, format controls and dialogs load by
// path.
const char *const kPathPictures[] = {
    ":/Images/database.png",
    ":/Images/open.png",
    ":/images/1copy.png",
    ":/images/1cut.png",
    ":/images/1fontColor.png",
    ":/images/1paste.png",
    ":/images/1textbold.png",
    ":/images/1textcenter.png",
    ":/images/1textitalic.png",
    ":/images/1textjustify.png",
    ":/images/1textleft.png",
    ":/images/1textright.png",
    ":/images/1textunder.png",
    ":/images/anchor.png",
    ":/images/application-x-voz-element.png",
    ":/images/avl02048.png",
    ":/images/data_add.png",
    ":/images/data_delete.png",
    ":/images/data_rowcopy.png",
    ":/images/database.png",
    ":/images/exchange.png",
    ":/images/hminetwork.png",
    ":/images/icon_delete.png",
    ":/images/icon_modify.png",
    ":/images/impress.png",
    ":/images/layer-object.png",
    ":/images/lc_addtable.png",
    ":/images/lc_animationobjects.png",
    ":/images/lc_bezier_unfilled.png",
    ":/images/lc_browseview.png",
    ":/images/lc_choosemacro.png",
    ":/images/lc_circlearc.png",
    ":/images/lc_circlecut.png",
    ":/images/lc_circlepie.png",
    ":/images/lc_closedoc.png",
    ":/images/lc_connectorcurve.png",
    ":/images/lc_connectorline.png",
    ":/images/lc_datafilterautofilter.png",
    ":/images/lc_dbindexdesign.png",
    ":/images/lc_docselect.png",
    ":/images/lc_fillpattern.png",
    ":/images/lc_fillstyle.png",
    ":/images/lc_graphicfilterposter.png",
    ":/images/lc_insertauthorfield.png",
    ":/images/lc_line_diagonal.png",
    ":/images/lc_solidcreate.png",
    ":/images/lc_text.png",
    ":/images/lch_animationmode.png",
    ":/images/lch_backcolor.png",
    ":/images/lch_colorsettings.png",
    ":/images/lch_insertpushbutton.png",
    ":/images/ln052.png",
    ":/images/monitor_size.png",
    ":/images/pj_bus.png",
    ":/images/pj_com.png",
    ":/images/pj_drive.png",
    ":/images/pj_mysql.png",
    ":/images/pj_net.png",
    ":/images/pj_node.png",
    ":/images/pj_opc.png",
    ":/images/pj_var.png",
    ":/images/pushbutton.png",
    ":/images/sc_rotate.png",
    ":/images/screenp.png",
    ":/images/shape_ellipse.png",
    ":/images/shape_patj.png",
    ":/images/shape_pline.png",
    ":/images/shape_polygon.png",
    ":/images/shape_rect.png",
    ":/images/splash.png",
    ":/images/tablecol.png",
    ":/images/tablerow.png",
    ":/images/tiled.png",
    ":/images/tr10416.png",
    ":/images/tr10452.png",
};

// Pictures that show one thing in two places (a drawing tool and the kind of
// shape it draws, a palette button and the style list's button); two names
// of different meaning never share a picture.
const char *const kSameMeaning[][2] = {
    {"lc_ellipse.png", "shape_ellipse.png"},
    {"lc_bezierfill.png", "shape_patj.png"},
    {"lc_polygon.png", "shape_polygon.png"},
    {"lc_polygon_unfilled.png", "shape_pline.png"},
    {"lch_insertpushbutton.png", "pushbutton.png"},
};

// Commands that share one picture by name: the rotation mode and the rotated
// clones both rotate.
const char *const kSharedByName[] = {"spinner-32-08.png"};

// Pictures kept at one size on purpose: the editor's cursors, the dialogs'
// banner and the splash screen.
const char *const kOneSize[] = {"sc_rotate.png", "anchor.png", "lc_line_diagonal.png", "application-x-voz-element.png",
                                "tablerow.png", "tablecol.png", "hminetwork.png", "splash.png"};

// QImage's equality also compares the pixel format, and a pixmap often comes back premultiplied
// while a loaded file does not. Bringing both sides to one format leaves only the pixels to
// decide. Four bytes per pixel also means rows without padding, which picturesDiffer needs when it
// uses the raw bytes as a key.
QImage Argb(const QImage &image)
{
    return image.convertToFormat(QImage::Format_ARGB32);
}

QString TwiceName(const QString &path)
{
    QString twice = path;
    twice.insert(twice.lastIndexOf(QLatin1Char('.')), QLatin1String("@2x"));
    return twice;
}

// Where the icon's pixmap lies in the button's grab: the share of its
// visible pixels found, laid over the button's background of their row, at
// the best offset around the centre.
double IconShare(const QImage &grab, const QImage &icon)
{
    // Pixels with an alpha below 96 are left out here and in the search below. The two thresholds
    // must stay equal, or the share would no longer be a fraction of the pixels that were looked
    // for.
    int visible = 0;
    for (int y = 0; y < icon.height(); ++y)
        for (int x = 0; x < icon.width(); ++x)
            visible += qAlpha(icon.pixel(x, y)) >= 96;
    // A fully transparent icon scores 0 and so fails the caller's check, instead of dividing by
    // zero at the end.
    if (visible == 0)
        return 0;
    // Top left corner of the icon if it were centred. A 24 pixel icon in a 32 pixel wide grab
    // starts at 4. The value is negative when the grab is smaller than the icon, which the bounds
    // checks below allow for.
    const int cx = (grab.width() - icon.width()) / 2;
    const int cy = (grab.height() - icon.height()) / 2;
    double best = 0;
    // A style may paint the icon slightly off centre, for example by a frame or a pressed look, so
    // 7 x 7 = 49 offsets are tried. With a centred start of 4, the columns 1 to 7 are tried.
    for (int dy = -3; dy <= 3; ++dy) {
        for (int dx = -3; dx <= 3; ++dx) {
            int same = 0;
            for (int y = 0; y < icon.height(); ++y) {
                const int gy = cy + dy + y;
                // Rows that fall outside the grab are skipped but still count in the total, so a
                // clipped icon gets a lower share and not a perfect one.
                if (gy < 0 || gy >= grab.height())
                    continue;
                // The background is sampled afresh for each row, near the left edge, because a
                // style may paint a vertical gradient. Column 1 is used rather than 0, and it must
                // lie outside the icon for the blend to be right.
                const QColor back = grab.pixelColor(1, gy);
                for (int x = 0; x < icon.width(); ++x) {
                    const QColor p = icon.pixelColor(x, y);
                    const QPoint at(cx + dx + x, gy);
                    if (p.alpha() < 96 || !grab.valid(at))
                        continue;
                    // The grab holds the icon already blended with the button, so the expected
                    // colour has to be worked out from the icon's alpha before comparing.
                    const double a = p.alphaF();
                    const QColor g = grab.pixelColor(at);
                    // Blends one channel and allows a difference of 12 for rounding and small
                    // changes in the background. With alpha 128, a black pixel over a background
                    // of 240 is expected at 119, so values from 107 to 131 are accepted.
                    auto near = [a](int fore, int behind, int got) {
                        return qAbs(int(fore * a + behind * (1 - a)) - got) <= 12;
                    };
                    // All three channels must agree; a pixel that matches in brightness but not in
                    // hue does not count.
                    if (near(p.red(), back.red(), g.red()) && near(p.green(), back.green(), g.green())
                        && near(p.blue(), back.blue(), g.blue()))
                        ++same;
                }
            }
            // Keeps the best single offset. Matches from different offsets are never added up, so
            // scattered chance hits cannot build a high share.
            best = qMax(best, double(same) / visible);
        }
    }
    return best;
}

} // namespace

// The designer's pictures as its commands, toolbars, trees and dialogs show
// them: every named picture exists at the sizes the screens ask for, says
// its own thing, and the toolbars show pictures rather than words.
class tst_CommandPictures : public QObject
{
    Q_OBJECT

private:
    // Holds the settings and data written during the run and is deleted with its contents on
    // destruction. It is declared before the window so that it outlives it, as members are
    // destroyed in reverse order.
    QTemporaryDir m_dir;
    // Empty until initTestCase has prepared the environment. The tests read it without a null
    // check, which works because Qt Test runs no test function after a failed initTestCase.
    std::unique_ptr<MainWindow> m_window;

private slots:
    // Qt Test finds these slots by name through the meta-object, so they must stay private slots.
    // It runs initTestCase first and cleanupTestCase last, and calls a slot ending in _data to
    // fill the rows of the test with the same name before it.
    void initTestCase();
    void cleanupTestCase();
    void commandPictures_data();
    void commandPictures();
    void pathPictures_data();
    void pathPictures();
    void picturesDiffer();
    void toolBarsShowPictures_data();
    void toolBarsShowPictures();
};

void tst_CommandPictures::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // Sends settings and application data to the temporary folder on platforms that follow the XDG
    // variables, so the user's own files neither affect the result nor get changed. This has to
    // come before anything reads a settings path, because Qt may keep the locations it found
    // first.
    qputenv("XDG_CONFIG_HOME", m_dir.filePath(QStringLiteral("config")).toUtf8());
    qputenv("XDG_DATA_HOME", m_dir.filePath(QStringLiteral("data")).toUtf8());
    QCoreApplication::setOrganizationName(QStringLiteral("OrvaneDraw"));
    QCoreApplication::setApplicationName(QStringLiteral("OrvaneDraw"));
    // The form, the library start-up and the shape registrations all precede the window's
    // construction, so the window is created with them already in place.
    GV_GLOBAL::SetForm(GV_FORM_DESIGNER);
    GVInit();
    GVHmiRegisterShapes();
    GVControlsRegisterShapes();
    // The hook answers No whatever the text is, so a question passed to it needs no click and an
    // unattended run can go on.
    GVSetMessageBoxHook([](const QString &, int) { return int(QMessageBox::No); });
    m_window = std::make_unique<MainWindow>();
    m_window->resize(1920, 1000);
    m_window->show();
    // Grabbing buttons and asking whether they are visible only makes sense once the window is
    // really on screen, so the tests wait for the window system to expose it.
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
}

void tst_CommandPictures::cleanupTestCase()
{
    // Destroys the window while the application object and the temporary folder still exist.
    // Resetting an empty pointer does nothing, so this also holds if the window was never made.
    m_window.reset();
}

void tst_CommandPictures::commandPictures_data()
{
    // Column names and types must agree with the QFETCH lines of the test, which look them up by
    // name at run time.
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("picture");
    for (const CommandPicture &row : kCommandPictures)
        QTest::newRow(row.command) << QString::fromUtf8(row.command) << QString::fromLatin1(row.picture);
}

// The command carries its named picture, drawn at 16, 24 and 32 pixels and
// at twice each for a device pixel ratio of 2.
void tst_CommandPictures::commandPictures()
{
    QFETCH(QString, command);
    QFETCH(QString, picture);
    QAction *action = m_window->Command(command);
    // A failed QVERIFY2 returns from the function, so the action is not dereferenced when the text
    // finds no command, and the log names that text.
    QVERIFY2(action, qPrintable(command));
    const QIcon icon = action->icon();
    QVERIFY(!icon.isNull());

    const QImage named(QStringLiteral(":/images/") + picture);
    QVERIFY2(!named.isNull(), qPrintable(picture));
    QVERIFY(named.width() >= 16 && named.height() >= 16);
    // Asks for the picture at exactly its own size and compares pixels, so a command that carries
    // some other picture fails even if its sizes are all present.
    QCOMPARE(Argb(icon.pixmap(named.size()).toImage()), Argb(named));

    const QList<QSize> sizes = icon.availableSizes();
    // The list is 16, 24 and 32 together with their doubles 32, 48 and 64. As 32 serves both as a
    // plain size and as the double of 16, five sizes cover all six uses.
    for (int side : {16, 24, 32, 48, 64}) {
        QVERIFY2(sizes.contains(QSize(side, side)), qPrintable(QStringLiteral("%1 px").arg(side)));
        // Each size is its own drawing, not the next one scaled.
        const QImage drawn(QStringLiteral(":/images/%1/%2").arg(side).arg(picture));
        // A missing file loads as a null image, which cannot equal the icon's pixmap, so an absent
        // drawing fails here without a check of its own.
        QCOMPARE(Argb(icon.pixmap(side, side).toImage()), Argb(drawn));
    }
}

void tst_CommandPictures::pathPictures_data()
{
    QTest::addColumn<QString>("path");
    for (const char *path : kPathPictures)
        QTest::newRow(path) << QString::fromLatin1(path);
}

// Loaded by path as the trees and dialogs do: a picture of at least 16 x 16,
// with one of twice its size beside it.
void tst_CommandPictures::pathPictures()
{
    QFETCH(QString, path);
    const QIcon icon(path);
    QVERIFY(!icon.isNull());
    const QImage image(path);
    QVERIFY2(!image.isNull(), qPrintable(path));
    QVERIFY(image.width() >= 16 && image.height() >= 16);
    // Exceptions are listed by bare file name, so the folder is cut off first:
    // ":/images/anchor.png" is looked up as "anchor.png".
    const QString name = path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
    if (std::find_if(std::begin(kOneSize), std::end(kOneSize), [&](const char *n) { return name == QLatin1String(n); })
        != std::end(kOneSize))
        return;
    // QImage loads just the file named, whereas QIcon may choose among several. Loading the
    // companion directly therefore proves that the file itself exists.
    const QImage twice(TwiceName(path));
    QVERIFY2(!twice.isNull(), qPrintable(TwiceName(path)));
    // The double must be exact, 24 x 24 with 48 x 48 for instance. Otherwise the picture would
    // take up a different room on a screen with a device pixel ratio of 2.
    QCOMPARE(twice.size(), image.size() * 2);
}

// No two pictures of different meaning look alike, neither at their own
// size nor at 16 pixels; a picture name serves one command unless it is
// listed as shared.
void tst_CommandPictures::picturesDiffer()
{
    // A set, because some names stand in both tables, such as monitor_size.png and tr10416.png,
    // and need to be compared only once.
    QSet<QString> names;
    // Filled from the command table alone, so a picture used by one command and also loaded by
    // path does not count as shared.
    QMap<QString, QStringList> commandsOf;
    for (const CommandPicture &row : kCommandPictures) {
        names << QString::fromLatin1(row.picture);
        commandsOf[QString::fromLatin1(row.picture)] << QString::fromUtf8(row.command);
    }
    for (auto it = commandsOf.cbegin(); it != commandsOf.cend(); ++it) {
        // spinner-32-08.png has two commands, "Multiple rotation clone..." and "Rotate", and
        // passes because it is listed. A second command given any unlisted picture fails with all
        // its commands in the message.
        if (it.value().size() > 1)
            QVERIFY2(std::find_if(std::begin(kSharedByName), std::end(kSharedByName),
                                  [&](const char *n) { return it.key() == QLatin1String(n); })
                         != std::end(kSharedByName),
                     qPrintable(it.key() + QStringLiteral(": ") + it.value().join(QStringLiteral(", "))));
    }
    for (const char *path : kPathPictures) {
        // The folder is dropped here, so :/Images/database.png and :/images/database.png become
        // one entry. Each name is then loaded from :/images/ and must exist there too.
        const QString p = QString::fromLatin1(path);
        names << p.mid(p.lastIndexOf(QLatin1Char('/')) + 1);
    }
    // Tests both orders of a pair, because a set has no fixed order of iteration and either name
    // may be met first.
    auto same = [](const QString &a, const QString &b) {
        for (const auto &pair : kSameMeaning)
            if ((a == QLatin1String(pair[0]) && b == QLatin1String(pair[1]))
                || (a == QLatin1String(pair[1]) && b == QLatin1String(pair[0])))
                return true;
        return false;
    };
    // Maps the full contents of an image to the name it was last seen under, so each new image
    // needs one lookup instead of a comparison with all the earlier ones.
    QMap<QByteArray, QString> seen;
    for (const QString &name : names) {
        const QString path = QStringLiteral(":/images/") + name;
        const QImage own = Argb(QImage(path));
        QVERIFY2(!own.isNull(), qPrintable(name));
        const QString small = QStringLiteral(":/images/16/") + name;
        // Prefers the separate 16 pixel drawing. Pictures without one are scaled down by QIcon,
        // which keeps the proportions, so the result may be smaller than 16 on one side.
        const QImage at16 = Argb(QFile::exists(small) ? QImage(small) : QIcon(path).pixmap(16, 16).toImage());
        for (const QImage &image : {own, at16}) {
            // The size is part of the key because different shapes can have equally many bytes: 16
            // x 64 and 32 x 32 both take 4096. Without it, two plain images of one colour could be
            // mistaken for each other.
            QByteArray key = QByteArray::number(image.width()) + 'x' + QByteArray::number(image.height());
            key += QByteArray(reinterpret_cast<const char *>(image.constBits()), int(image.sizeInBytes()));
            // An unknown key gives an empty string, which means nothing has looked like this so
            // far. A picture may match itself, as happens when its own size is already 16 x 16 and
            // both images are equal.
            const QString other = seen.value(key);
            QVERIFY2(other.isEmpty() || other == name || same(other, name),
                     qPrintable(name + QStringLiteral(" looks like ") + other));
            seen.insert(key, name);
        }
    }
}

void tst_CommandPictures::toolBarsShowPictures_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("title");
    // The index is the position passed to MainWindow::ToolBar, and the title is checked against
    // it, so reordering the toolbars fails here rather than testing the wrong bar.
    QTest::newRow("Edit") << 0 << QStringLiteral("Edit");
    QTest::newRow("Font") << 1 << QStringLiteral("Font");
    QTest::newRow("Color") << 2 << QStringLiteral("Color");
    QTest::newRow("Line") << 3 << QStringLiteral("Line");
}

// Every command button of the toolbar is a picture without its text: the
// button's style says so, and its grab holds the icon's pixels where the
// style paints them. With GV_KEEP_IMAGES set the whole window is kept as a
// picture in /tmp, never in the folder the test runs in.
void tst_CommandPictures::toolBarsShowPictures()
{
    QFETCH(int, index);
    QFETCH(QString, title);
    // Tied to the first row so that the window is saved once and not again for each toolbar.
    if (index == 0 && qEnvironmentVariableIsSet("GV_KEEP_IMAGES"))
        QVERIFY(m_window->grab().save(QStringLiteral("/tmp/designer-window.png")));
    QToolBar *bar = m_window->ToolBar(index);
    QVERIFY(bar);
    QCOMPARE(bar->windowTitle(), title);
    QCOMPARE(bar->toolButtonStyle(), Qt::ToolButtonIconOnly);
    QCOMPARE(bar->iconSize(), QSize(24, 24));
    // True in the run that main starts under the virtual display, and also when the test is
    // started directly on an X display. The stricter checks below depend on it.
    const bool onX = QGuiApplication::platformName() == QLatin1String("xcb");
    int buttons = 0;
    for (QAction *action : bar->actions()) {
        // Separators have no button, and widget actions bring their own control, such as a list,
        // which need not show a picture.
        if (action->isSeparator() || qobject_cast<QWidgetAction *>(action))
            continue;
        auto *button = qobject_cast<QToolButton *>(bar->widgetForAction(action));
        QVERIFY2(button, qPrintable(action->text()));
        // On the wide X screen every button fits; the small offscreen one
        // moves some of them into the toolbar's overflow menu.
        if (onX)
            QVERIFY2(button->isVisible(), qPrintable(action->text()));
        if (!button->isVisible())
            continue;
        // Counts the buttons really examined, since the loop would also pass if it had skipped
        // every one.
        ++buttons;
        QCOMPARE(button->toolButtonStyle(), Qt::ToolButtonIconOnly);
        QVERIFY2(!button->icon().isNull(), qPrintable(action->text()));
        const QImage grab = button->grab().toImage();
        // This fixes the size the later width check builds on: 24 + 16 = 40, so a button with a
        // text must be less than 40 pixels wide.
        QCOMPARE(button->iconSize(), QSize(24, 24));
        // The pixmap must be asked for in the state the button is painted in. A disabled button
        // shows a greyed version and a checked one may have a picture of its own, so the normal
        // pixmap would not match the grab.
        const QImage icon = button->icon()
                                .pixmap(button->iconSize(), button->isEnabled() ? QIcon::Normal : QIcon::Disabled,
                                        button->isChecked() ? QIcon::On : QIcon::Off)
                                .toImage();
        // The margin leaves room for a few pixels touched by the style. For a 24 x 24 icon with
        // all 576 pixels visible, at least 548 have to match.
        QVERIFY2(IconShare(grab, icon) > 0.95, qPrintable(action->text()));
        // A caption would need more room than the picture and its frame.
        if (!action->text().isEmpty())
            QVERIFY2(grab.width() < button->iconSize().width() + 16, qPrintable(action->text()));
    }
    // Requires at least four examined buttons on each toolbar under X. Elsewhere there is no
    // minimum, because the overflow menu may hide them.
    if (onX)
        QVERIFY(buttons >= 4);
}

// The toolbars need a screen wide enough to show all their buttons: the test
// runs itself again on an X display of 1920 x 1080 of its own when it can.
int main(int argc, char *argv[])
{
    // The variable marks the inner run and stops the program from starting itself without end.
    // Setting it by hand to any non-empty value keeps the test on the current platform, as does
    // the absence of xvfb-run.
    if (qEnvironmentVariableIsEmpty("GV_PICTURES_ON_X")
        && !QStandardPaths::findExecutable(QStringLiteral("xvfb-run")).isEmpty()) {
        // The option -a lets xvfb-run choose a free display number, so parallel runs do not
        // collide. The screen setting is one list element because QProcess passes arguments
        // without a shell and xvfb-run expects it as a single value after -s.
        QStringList args = {QStringLiteral("-a"), QStringLiteral("-s"), QStringLiteral("-screen 0 1920x1080x24"),
                            QString::fromLocal8Bit(argv[0])};
        // Passes on the caller's arguments, so choosing one test function or an output format
        // works the same in the inner run.
        for (int i = 1; i < argc; ++i)
            args << QString::fromLocal8Bit(argv[i]);
        // Both variables are set in this process before the start, since the child inherits its
        // environment from here.
        qputenv("GV_PICTURES_ON_X", "1");
        qputenv("QT_QPA_PLATFORM", "xcb");
        // Waits for the inner run and returns its exit code, so failures reach the caller. A
        // negative value means that xvfb-run could not be started or crashed. No QApplication is
        // created in this outer process.
        return QProcess::execute(QStringLiteral("xvfb-run"), args);
    }
    // Has to exist before any widget or pixmap is made. Declared before the test object, it is
    // also destroyed after it.
    QApplication app(argc, argv);
    tst_CommandPictures test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_commandpictures.moc"
