// The designer's commands: one QAction per command, shared by the menus,
// toolbars and context menus; the menus, the rebuilt Window menu, the four
// toolbars with their format controls, the drawing palette and the docks.
#include "Panelwright/app/mainwindow.h"

#include "Panelwright/app/mdichild.h"
#include "Panelwright/app/minimap.h"
#include "Panelwright/editor/tview.h"
#include "Panelwright/panels/cgvfillimagebox.h"
#include "Panelwright/panels/cgvfillstylecombox.h"
#include "Panelwright/panels/colors/colorbutton.h"
#include "Panelwright/panels/qarrowstylecombox.h"
#include "Panelwright/panels/qpencombobox.h"
#include "Panelwright/panels/qpenstylecombox.h"
#include "kernel/geometry/gvmessagebox.h"

#include <QtCore/QFile>
#include <QtCore/QSignalMapper>
#include <QtCore/QTimer>
#include <QtGui/QIntValidator>
#include <QtWidgets/QAction>
#include <QtWidgets/QApplication>
#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDockWidget>
#include <QtWidgets/QFontComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QMdiArea>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMenuBar>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QStatusBar>
#include <QtWidgets/QToolBar>
#include <QtWidgets/QToolButton>

namespace {

// Builds the main window's actions and then puts the same QAction objects into menus and toolbars,
// so a change of enabled or checked state shows in both. AddCommand files an action in
// m_hashCommands under its untranslated text, and FillMenu, AddToToolBar and Commands find it
// again by that text, so createActions has to run before createMenus and createToolBars.
// Availability rests on two things: m_setPending holds commands that wait for a handler, and the
// project, window and selection lists switch commands in groups. ConnectGroupedCommand releases a
// command from the first to the second.
const QString kSeparator = QStringLiteral("-");

// A command's picture with every size the resources hold (the theme
// pictures come at 16, 24, 32, 48 and 64 pixels, drawn ones may have an
// "@2x"), so that menus, toolbars and high-density screens each get a size
// drawn for them rather than a scaled one. A picture that is missing gives
// no icon, so that its button shows the command's text instead of an empty
// face.
QIcon ResourceIcon(const char *name)
{
    const QString file = QLatin1String(name);
    QIcon icon;
    // Collects the theme sizes that exist: for "new.png" it tries ":/images/16/new.png" up to
    // ":/images/64/new.png". QIcon later picks the best match for the size a menu or button asks
    // for.
    for (const char *size : {"16/", "24/", "32/", "48/", "64/"}) {
        const QString path = QStringLiteral(":/images/") + QLatin1String(size) + file;
        // The test matters because an icon given the name of a missing file is not necessarily
        // null in Qt, while the fallback below and SetIconIfDrawn rely on isNull to tell whether a
        // picture was found.
        if (QFile::exists(path))
            icon.addFile(path);
    }
    // One themed size is enough to skip the unsized picture. The plain file and its "@2x" partner
    // are looked for only when none of the five folders has the name.
    if (!icon.isNull())
        return icon;
    const QString path = QStringLiteral(":/images/") + file;
    if (!QFile::exists(path))
        return icon;
    icon.addFile(path);
    QString twice = path;
    twice.insert(twice.lastIndexOf(QLatin1Char('.')), QLatin1String("@2x"));
    if (QFile::exists(twice))
        icon.addFile(twice);
    return icon;
}

// Setting a null icon would wipe whatever icon the button already has, so a missing picture leaves
// the button as it is.
void SetIconIfDrawn(QAbstractButton *button, const char *name)
{
    const QIcon icon = ResourceIcon(name);
    if (!icon.isNull())
        button->setIcon(icon);
}

// The drawing palette: icon, grid cell and command of the buttons with the
// ids 1 to 29.
struct ToolButtonRow
{
    // File name with its extension; ResourceIcon adds the folder in front.
    const char *icon;
    // Zero-based cell of the palette's grid. The table uses rows 0 to 14 and columns 0 and 1.
    int row;
    int column;
    // Slot that runs when the button is clicked. It takes no arguments, so Qt drops the checked
    // flag that clicked carries.
    void (MainWindow::*tool)();
};

// The order counts: createPalette gives the entry at index i the button id i + 1, and
// buttonGroupClicked receives that id. DrawSelect at index 0 gets id 1, DrawRect at index 2 gets
// id 3 and DrawEvent at index 28 gets id 29. Inserting or moving an entry renumbers those behind
// it, so a new tool goes at the end unless the code that uses the ids changes with it.
const ToolButtonRow kToolButtons[] = {
    {"pointer.png", 0, 0, &MainWindow::DrawSelect},
    {"lc_line.png", 0, 1, &MainWindow::DrawLine},
    {"lc_rect.png", 1, 0, &MainWindow::DrawRect},
    {"lc_rect_rounded.png", 1, 1, &MainWindow::DrawRoundRect},
    {"lc_ellipse.png", 2, 0, &MainWindow::DrawEllipse},
    {"lc_texttoolbox.png", 2, 1, &MainWindow::DoDrawText},
    {"lc_freeline_unfilled.png", 3, 0, &MainWindow::DrawFreeLine},
    {"lc_freeline.png", 3, 1, &MainWindow::DrawCloseFreeLine},
    {"lc_circlepie.png", 4, 0, &MainWindow::DrawSection},
    {"lc_circlearc.png", 4, 1, &MainWindow::DrawArc},
    {"lc_circlecut.png", 5, 0, &MainWindow::DrawPie},
    {"lc_polygon_unfilled.png", 5, 1, &MainWindow::DrawPolyline},
    {"lc_polygon.png", 6, 0, &MainWindow::DrawFillPoly},
    {"lc_bezier_unfilled.png", 6, 1, &MainWindow::DrawPathLine},
    {"lc_bezierfill.png", 7, 0, &MainWindow::DrawFillPath},
    {"lch_insertpushbutton.png", 7, 1, &MainWindow::DrawButton},
    {"lc_graphicfilterposter.png", 8, 0, &MainWindow::DrawGraphics},
    {"lc_actionmode.png", 8, 1, &MainWindow::DrawMovePath},
    {"lc_water.png", 9, 0, &MainWindow::DrawWaterLine},
    {"lc_waterflow.png", 9, 1, &MainWindow::DrawWaterHigh},
    {"lc_calloutshapes.rectangular-callout.png", 10, 0, &MainWindow::DrawCaption},
    {"lc_measureline.png", 10, 1, &MainWindow::DrawMeasure},
    {"lc_connectorarrowend.png", 11, 0, &MainWindow::DrawLink},
    {"lc_connectorcurve.png", 11, 1, &MainWindow::DrawBezierLink},
    {"lc_connectorlines.png", 12, 0, &MainWindow::DrawCornerLink},
    {"lc_connectorline.png", 12, 1, &MainWindow::DrawSimpleLink},
    {"lc_addtable.png", 13, 0, &MainWindow::DrawTable},
    {"drawreport.png", 13, 1, &MainWindow::DrawReport},
    {"drawevent.png", 14, 0, &MainWindow::DrawEvent},
};

// Both ends are included: Range(0, 6) gives the seven values 0 to 6. If first is greater than
// last, the list is empty.
QList<int> Range(int first, int last)
{
    QList<int> values;
    for (int v = first; v <= last; ++v)
        values << v;
    return values;
}

} // namespace

// Makes an action owned by the main window and files it under its source text, so it can be found
// whatever the language of the visible text. Callers wrap text and tip in QT_TR_NOOP because tr
// gets a variable here, and Qt's translation tool collects literals only where they are marked. A
// null icon, a null tip and an empty key are skipped.
QAction *MainWindow::AddCommand(const char *text, const char *icon, const QKeySequence &key, const char *tip,
                                int check)
{
    auto *action = new QAction(tr(text), this);
    if (icon)
        action->setIcon(ResourceIcon(icon));
    if (!key.isEmpty())
        action->setShortcut(key);
    if (tip)
        action->setStatusTip(tr(tip));
    // 0 makes a plain command, 1 a checkable one that starts off and 2 one that starts on: "Lock
    // page" passes 1, "Vertex Edit" passes 2. Callers connect the returned action afterwards, so
    // this first setChecked reaches no slot.
    if (check) {
        action->setCheckable(true);
        action->setChecked(check == 2);
    }
    const QString source = QLatin1String(text);
    // The first action with a given text keeps the name. The second "Delete", made for the context
    // menus, therefore stays out of the hash and is reached through m_pDeleteItemAct.
    if (!m_hashCommands.contains(source))
        m_hashCommands.insert(source, action);
    return action;
}

// Chosen when the key is a QKeySequence::StandardKey. setShortcuts installs the platform's whole
// set of bindings for that key, whereas turning it into a QKeySequence would keep just the primary
// one. The empty sequence passed on stops the other overload from setting a shortcut itself.
QAction *MainWindow::AddCommand(const char *text, const char *icon, QKeySequence::StandardKey key, const char *tip)
{
    QAction *action = AddCommand(text, icon, QKeySequence(), tip);
    action->setShortcuts(key);
    return action;
}

// Marks a command that waits for its handler. Disabling alone would not last, because
// SetGroupEnabled would switch the action on with its group; the entry in m_setPending prevents
// that until ConnectGroupedCommand removes it.
void MainWindow::Pending(QAction *action)
{
    action->setEnabled(false);
    m_setPending.insert(action);
}

// text must be the source text exactly as given to AddCommand, ampersands and dots included, for
// example "&Repeat" for redo. An unknown text gives a null pointer.
QAction *MainWindow::FindAction(const QString &text) const
{
    return m_hashCommands.value(text);
}

// Keeps the order of texts and leaves out unknown ones, so a misspelt name shortens a group
// without a message instead of putting a null pointer into it. SetGroupEnabled depends on this,
// since it uses the pointers unchecked.
QList<QAction *> MainWindow::Commands(const QStringList &texts) const
{
    QList<QAction *> actions;
    for (const QString &text : texts) {
        if (QAction *action = FindAction(text))
            actions << action;
    }
    return actions;
}

// Gives a command made with Pending its slot and releases it. Call it once per command, because a
// second call adds a second connection and the slot would run twice per click. Call it after the
// three group lists are filled, because they decide whether the action is enabled now or later.
void MainWindow::ConnectGroupedCommand(const char *text, void (MainWindow::*slot)())
{
    QAction *action = FindAction(QLatin1String(text));
    if (!action)
        return;
    m_setPending.remove(action);
    // Grouped commands follow their group from here on.
    const bool grouped = m_lstWindowActs.contains(action) || m_lstSelectionActs.contains(action)
                         || m_lstProjectActs.contains(action);
    // "Clear all HMI links" is in none of the three lists and is enabled at once. "Name..." is in
    // the selection list, so it stays off until SetGroupEnabled turns that group on, which works
    // because the pending entry was removed first.
    action->setEnabled(!grouped);
    connect(action, &QAction::triggered, this, slot);
}

// An action goes on only if the group does and it is no longer pending. Switching the selection
// group on thus enables "Group" but leaves a member that still waits for its handler grey;
// switching the group off disables the whole list.
void MainWindow::SetGroupEnabled(const QList<QAction *> &group, bool enabled)
{
    for (QAction *action : group)
        action->setEnabled(enabled && !m_setPending.contains(action));
}

// Works in three stages whose order matters: first the actions are made, then the three group
// lists are filled by looking the actions up, then the Connect calls at the end use both.
// m_pMdiArea must exist beforehand, because several window commands connect straight to it.
void MainWindow::createActions()
{
    // ---- the File menu ----
    connect(AddCommand(QT_TR_NOOP("VEVArav example"), "lc_imagemapdialog.png"), &QAction::triggered, this,
            &MainWindow::OpenSample);
    // QOverload<>::of selects the newFile that takes no arguments, so the checked flag of
    // triggered is not handed on.
    connect(AddCommand(QT_TR_NOOP("New(&N)"), "new.png", QKeySequence::New, QT_TR_NOOP("Create a new file")),
            &QAction::triggered, this, QOverload<>::of(&MainWindow::newFile));
    connect(AddCommand(QT_TR_NOOP("&Open..."), "open.png", QKeySequence::Open, QT_TR_NOOP("Open an existing file")),
            &QAction::triggered, this, &MainWindow::open);
    connect(AddCommand(QT_TR_NOOP("New project..."), "filenew.png"), &QAction::triggered, this, &MainWindow::NewProj);
    connect(AddCommand(QT_TR_NOOP("Open project...")), &QAction::triggered, this, &MainWindow::OpenProj);
    // Saving and closing a project start switched off one by one here. Both also join
    // m_lstProjectActs further down, so a later SetGroupEnabled on that list covers them.
    m_pSaveProjAct = AddCommand(QT_TR_NOOP("Save project"));
    connect(m_pSaveProjAct, &QAction::triggered, this, &MainWindow::SaveProj);
    m_pSaveProjAct->setEnabled(false);
    m_pCloseProjAct = AddCommand(QT_TR_NOOP("Close the project"));
    connect(m_pCloseProjAct, &QAction::triggered, this, &MainWindow::CloseProj);
    m_pCloseProjAct->setEnabled(false);
    connect(AddCommand(QT_TR_NOOP("&Save"), "save.png", QKeySequence::Save, QT_TR_NOOP("Save the document to disk")),
            &QAction::triggered, this, &MainWindow::save);
    connect(AddCommand(QT_TR_NOOP("Save As&..."), nullptr, QKeySequence::SaveAs,
                       QT_TR_NOOP("Save the document under a new name")),
            &QAction::triggered, this, &MainWindow::saveAs);
    connect(AddCommand(QT_TR_NOOP("Save all"), "saveall.png"), &QAction::triggered, this, &MainWindow::SaveTotal);
    Pending(AddCommand(QT_TR_NOOP("Save metafile...")));
    Pending(AddCommand(QT_TR_NOOP("Open metafile...")));
    Pending(AddCommand(QT_TR_NOOP("Import Svg...")));
    Pending(AddCommand(QT_TR_NOOP("Import DXF...")));
    Pending(AddCommand(QT_TR_NOOP("Export as SVG...")));
    Pending(AddCommand(QT_TR_NOOP("Export as image...")));
    Pending(AddCommand(QT_TR_NOOP("Export as DXF...")));
    Pending(AddCommand(QT_TR_NOOP("View the screen in Web")));
    Pending(AddCommand(QT_TR_NOOP("Export as Html...")));
    Pending(AddCommand(QT_TR_NOOP("Print(&P)..."), "lc_printdefault.png", QKeySequence::Print));
    Pending(AddCommand(QT_TR_NOOP("Print Preview(&v)..."), "preview_48.png"));
    Pending(AddCommand(QT_TR_NOOP("Export to PDF..."), "exportpdf.png", QKeySequence(Qt::CTRL + Qt::Key_D)));
    m_pExitAct = AddCommand(QT_TR_NOOP("Exit(&X)"), nullptr, QKeySequence(tr("Ctrl+Q")),
                            QT_TR_NOOP("Exit the application"));
    // closeAllWindows asks the windows to close through their close events, so a window can still
    // refuse and keep the application running.
    connect(m_pExitAct, &QAction::triggered, qApp, &QApplication::closeAllWindows);
    // One separator serves both the File and the Window menu. It belongs to the main window, so
    // clearing the Window menu does not delete it, and when updateWindowMenu hides it for lack of
    // open windows it disappears from both.
    m_pWindowListSep = new QAction(this);
    m_pWindowListSep->setSeparator(true);

    // ---- the Edit menu ----
    m_pUndoAct = AddCommand(QT_TR_NOOP("&Undo"), "undo.png", QKeySequence::Undo, QT_TR_NOOP("Undo..."));
    connect(m_pUndoAct, &QAction::triggered, this, &MainWindow::Undo);
    m_pRedoAct = AddCommand(QT_TR_NOOP("&Repeat"), "redo.png", QKeySequence::Redo, QT_TR_NOOP("Redo..."));
    connect(m_pRedoAct, &QAction::triggered, this, &MainWindow::Redo);
    // Cut, Copy, Paste and Delete get no connection here; ConnectClipboardCommands looks them up
    // by these texts near the end of the method. They are not pending, so SetGroupEnabled can
    // switch them with their groups.
    AddCommand(QT_TR_NOOP("&Cut"), "cut.png", QKeySequence::Cut,
               QT_TR_NOOP("Cut the current selection's contents to the clipboard"));
    AddCommand(QT_TR_NOOP("&Copy"), "copy.png", QKeySequence::Copy,
               QT_TR_NOOP("Copy the current selection's contents to the clipboard"));
    AddCommand(QT_TR_NOOP("&Paste"), "paste.png", QKeySequence::Paste,
               QT_TR_NOOP("Paste the clipboard's contents into the current selection"));
    Pending(AddCommand(QT_TR_NOOP("Multiple clones..."), "the-same-size.png"));
    Pending(AddCommand(QT_TR_NOOP("Multiple rotation clone..."), "spinner-32-08.png"));
    Pending(AddCommand(QT_TR_NOOP("Search...")));
    AddCommand(QT_TR_NOOP("Delete"), "delete.png", QKeySequence(tr("Delete")), QT_TR_NOOP("Delete item from diagram"));
    connect(AddCommand(QT_TR_NOOP("Select all")), &QAction::triggered, this, &MainWindow::SelectAll);
    connect(AddCommand(QT_TR_NOOP("Cancel all selections")), &QAction::triggered, this, &MainWindow::UnMarkAll);
    connect(AddCommand(QT_TR_NOOP("Show all invisible graphics")), &QAction::triggered, this, &MainWindow::ShowVisible);
    connect(AddCommand(QT_TR_NOOP("Show gridlines"), "lc_gridvisible.png"), &QAction::triggered, this,
            &MainWindow::ShowGrid);
    connect(AddCommand(QT_TR_NOOP("Show Helplines")), &QAction::triggered, this, &MainWindow::ShowHelplines);
    connect(AddCommand(QT_TR_NOOP("Vertex Edit"), "lc_toggleobjectbeziermode.png", QKeySequence(),
                       QT_TR_NOOP("Edit point..."), 2),
            &QAction::triggered, this, &MainWindow::EditPoint);
    Pending(AddCommand(QT_TR_NOOP("Modify composite graphics color..."), "customring.png"));
    connect(AddCommand(QT_TR_NOOP("Guid Line")), &QAction::triggered, this, &MainWindow::HelpLine);
    // A tick means that snapping is off, so the action starts unticked. FollowSnapCheck finds it
    // by this text, and both places have to change together.
    connect(AddCommand(QT_TR_NOOP("Close all snapping..."), nullptr, QKeySequence(), nullptr, 1), &QAction::triggered,
            this, &MainWindow::SnapEnable);
    Pending(AddCommand(QT_TR_NOOP("Advanced selection...")));
    Pending(AddCommand(QT_TR_NOOP("Find in files...")));
    Pending(AddCommand(QT_TR_NOOP("Replace in files...")));
    // Pending just until ConnectBehaviourCommands runs near the end of this method. That call
    // connects the slot and leaves the action to the project group.
    Pending(AddCommand(QT_TR_NOOP("Quickly bind HMI variables")));

    // ---- the Project menu ----
    connect(AddCommand(QT_TR_NOOP("Add a new page"), "add.png"), &QAction::triggered, this, &MainWindow::AddNewPage);
    connect(AddCommand(QT_TR_NOOP("Delete Page"), "remove.png"), &QAction::triggered, this, &MainWindow::DelPage);
    connect(AddCommand(QT_TR_NOOP("Clone page..."), "editcopy.png"), &QAction::triggered, this, &MainWindow::DupPage);
    connect(AddCommand(QT_TR_NOOP("Zoom"), "zoom-in.png"), &QAction::triggered, this, &MainWindow::ZoomIn);
    connect(AddCommand(QT_TR_NOOP("Zoom out"), "zoom-out.png"), &QAction::triggered, this, &MainWindow::ZoomOut);
    connect(AddCommand(QT_TR_NOOP("Zoom to the whole screen..."), "page-zoom.png"), &QAction::triggered, this,
            &MainWindow::FitAll);
    connect(AddCommand(QT_TR_NOOP("Zoom to selection object"), "lc_zoomobjects.png"), &QAction::triggered, this,
            &MainWindow::FitSel);
    connect(AddCommand(QT_TR_NOOP("Page Set...")), &QAction::triggered, this, &MainWindow::PageSet);
    Pending(AddCommand(QT_TR_NOOP("Page Condition Expression...")));
    Pending(AddCommand(QT_TR_NOOP("Design Mode"), nullptr, QKeySequence(), nullptr, 2));
    Pending(AddCommand(QT_TR_NOOP("Importing external files...")));
    Pending(AddCommand(QT_TR_NOOP("Color Configuration"), "lc_graphicfilterpopart.png"));
    // LockPage looks the action up as "Lock page" to take the tick back when no page window is
    // active, so the text here and the one there must stay equal.
    connect(AddCommand(QT_TR_NOOP("Lock page"), "lock.png", QKeySequence(), nullptr, 1), &QAction::triggered, this,
            &MainWindow::LockPage);
    connect(AddCommand(QT_TR_NOOP("Move canvas"), "move.png", QKeySequence(), nullptr, 1), &QAction::triggered, this,
            &MainWindow::CloneObj);
    connect(AddCommand(QT_TR_NOOP("Download to the lower computer..."), "download.png"), &QAction::triggered, this,
            &MainWindow::DownloadFile);
    connect(AddCommand(QT_TR_NOOP("Upload from the lower computer..."), "upload.png"), &QAction::triggered, this,
            &MainWindow::UploadFile);
    connect(AddCommand(QT_TR_NOOP("Run"), "runnow1.png"), &QAction::triggered, this, &MainWindow::RunNow);
    connect(AddCommand(QT_TR_NOOP("Output"), "tr10416.png"), &QAction::triggered, this, &MainWindow::OutputExe);
    Pending(AddCommand(QT_TR_NOOP("Resolution adjustment...")));
    Pending(AddCommand(QT_TR_NOOP("Styles...")));
    Pending(AddCommand(QT_TR_NOOP("Option...")));

    // ---- the Alignment menu ----
    connect(AddCommand(QT_TR_NOOP("Align left"), "align-left.png"), &QAction::triggered, this, &MainWindow::AlignLeft);
    connect(AddCommand(QT_TR_NOOP("Center horizontally"), "align_vsame.png"), &QAction::triggered, this,
            &MainWindow::AlignCenter);
    connect(AddCommand(QT_TR_NOOP("Align right"), "align-right.png"), &QAction::triggered, this,
            &MainWindow::AlignRight);
    connect(AddCommand(QT_TR_NOOP("Align top"), "align-top.png"), &QAction::triggered, this, &MainWindow::AlignTop);
    connect(AddCommand(QT_TR_NOOP("Vertical center"), "align_hsame.png"), &QAction::triggered, this,
            &MainWindow::AlignMiddle);
    connect(AddCommand(QT_TR_NOOP("Align bottom"), "align-bottom.png"), &QAction::triggered, this,
            &MainWindow::AlignBottom);
    connect(AddCommand(QT_TR_NOOP("Horizontal spacing is consistent"), "vx_dist2.png"), &QAction::triggered, this,
            &MainWindow::SpaceHorz);
    connect(AddCommand(QT_TR_NOOP("Consistent vertical spacing"), "vx_dist5.png"), &QAction::triggered, this,
            &MainWindow::SpaceVert);
    connect(AddCommand(QT_TR_NOOP("Horizontal Link"), "magnet_left.png"), &QAction::triggered, this,
            &MainWindow::LinkHorz);
    connect(AddCommand(QT_TR_NOOP("Vertical Link"), "magnet_top.png"), &QAction::triggered, this,
            &MainWindow::LinkVert);
    connect(AddCommand(QT_TR_NOOP("Width = Height"), "samesize.png"), &QAction::triggered, this,
            &MainWindow::WidthHeight);
    connect(AddCommand(QT_TR_NOOP("Distribute..."), "flowlayout.png"), &QAction::triggered, this,
            &MainWindow::Distribute);
    connect(AddCommand(QT_TR_NOOP("Horizontal mirror"), "flip-horizontal.png"), &QAction::triggered, this,
            &MainWindow::MirrorHoriz);
    connect(AddCommand(QT_TR_NOOP("Vertical mirror"), "flip-vertical.png"), &QAction::triggered, this,
            &MainWindow::MirrorVert);
    connect(AddCommand(QT_TR_NOOP("The horizontal width is the same..."), "vx_samew.png"), &QAction::triggered, this,
            &MainWindow::SameWidth);
    connect(AddCommand(QT_TR_NOOP("Consistent vertical height..."), "vx_sameh.png"), &QAction::triggered, this,
            &MainWindow::SameHeight);
    connect(AddCommand(QT_TR_NOOP("Same size..."), "vx_sames.png"), &QAction::triggered, this, &MainWindow::SameSize);
    connect(AddCommand(QT_TR_NOOP("Group"), "lc_formatgroup.png"), &QAction::triggered, this, &MainWindow::Group);
    connect(AddCommand(QT_TR_NOOP("Ungroup"), "lc_formatungroup.png"), &QAction::triggered, this, &MainWindow::UnGroup);
    connect(AddCommand(QT_TR_NOOP("Enter group editing")), &QAction::triggered, this, &MainWindow::EnterGroup);
    connect(AddCommand(QT_TR_NOOP("Leave group editing")), &QAction::triggered, this, &MainWindow::LeaveGroup);
    connect(AddCommand(QT_TR_NOOP("Exit all group editing"), "exitedit.png"), &QAction::triggered, this,
            &MainWindow::LeaveAll);

    // ---- the Format menu ----
    connect(AddCommand(QT_TR_NOOP("Move to the front"), "posfront.png"), &QAction::triggered, this,
            &MainWindow::PutToTop);
    connect(AddCommand(QT_TR_NOOP("Forward"), "bring-forward.png"), &QAction::triggered, this, &MainWindow::MoreFront);
    connect(AddCommand(QT_TR_NOOP("Backward"), "bring-backward.png"), &QAction::triggered, this, &MainWindow::MoreBack);
    connect(AddCommand(QT_TR_NOOP("Move to the end"), "posback.png"), &QAction::triggered, this,
            &MainWindow::PutToBottom);
    connect(AddCommand(QT_TR_NOOP("Reverse position"), "lc_reverseorder.png"), &QAction::triggered, this,
            &MainWindow::ReverseOrder);
    connect(AddCommand(QT_TR_NOOP("Rotate"), "spinner-32-08.png"), &QAction::triggered, this, &MainWindow::DoRotate);
    connect(AddCommand(QT_TR_NOOP("Mirror"), "hmimirror.png"), &QAction::triggered, this, &MainWindow::DoMirror);
    connect(AddCommand(QT_TR_NOOP("Deformation"), "hmishear.png"), &QAction::triggered, this, &MainWindow::DoShear);
    connect(AddCommand(QT_TR_NOOP("Distorted"), "hmicrook.png"), &QAction::triggered, this, &MainWindow::DoCrook);
    connect(AddCommand(QT_TR_NOOP("Slanted Pull"), "hmislant.png"), &QAction::triggered, this,
            &MainWindow::DoSlant);
    connect(AddCommand(QT_TR_NOOP("Stretch"), "hmistretch.png"), &QAction::triggered, this, &MainWindow::DoStretch);
    connect(AddCommand(QT_TR_NOOP("Move"), "hmimove.png"), &QAction::triggered, this, &MainWindow::DoMove);
    connect(AddCommand(QT_TR_NOOP("Port Edit"), "ediitporyt.png", QKeySequence(), nullptr, 1), &QAction::triggered,
            this, &MainWindow::DoGlueEdit);
    connect(AddCommand(QT_TR_NOOP("Layered layout"), "case.png"), &QAction::triggered, this, &MainWindow::GraphLayout);
    connect(AddCommand(QT_TR_NOOP("Table Layout"), "tablelayout.png"), &QAction::triggered, this, &MainWindow::TableLayout);
    connect(AddCommand(QT_TR_NOOP("Convert to path"), "lc_changebezier.png"), &QAction::triggered, this,
            &MainWindow::ChangeToPath);
    connect(AddCommand(QT_TR_NOOP("Convert to polyline"), "lc_changepolygon.png"), &QAction::triggered, this,
            &MainWindow::ChangePolyObj);
    connect(AddCommand(QT_TR_NOOP("Convert to inclusive line")), &QAction::triggered, this, &MainWindow::ConvertToCon);
    connect(AddCommand(QT_TR_NOOP("Area Combine"), "combine.png"), &QAction::triggered, this, &MainWindow::Combine);
    connect(AddCommand(QT_TR_NOOP("Union"), "union.png"), &QAction::triggered, this, &MainWindow::Merge);
    connect(AddCommand(QT_TR_NOOP("Substract"), "xiangjiann.png"), &QAction::triggered, this, &MainWindow::Substract);
    connect(AddCommand(QT_TR_NOOP("Intersect"), "intersect.png"), &QAction::triggered, this, &MainWindow::Intersect);
    connect(AddCommand(QT_TR_NOOP("Separate"), "caifen.png"), &QAction::triggered, this, &MainWindow::Dismantle);
    connect(AddCommand(QT_TR_NOOP("Line connection"), "lineconnect.png"), &QAction::triggered, this,
            &MainWindow::ConnectShape);
    connect(AddCommand(QT_TR_NOOP("Breakline"), "breakline.png"), &QAction::triggered, this, &MainWindow::BreakShape);
    connect(AddCommand(QT_TR_NOOP("Closed shape"), "closeshape.png"), &QAction::triggered, this,
            &MainWindow::CloseShape);
    Pending(AddCommand(QT_TR_NOOP("import xml")));
    Pending(AddCommand(QT_TR_NOOP("&Test2")));
    Pending(AddCommand(QT_TR_NOOP("&Test1")));

    // ---- the Window menu's fixed part ----
    m_pFullScreenAct = new QAction(this);
    m_hashCommands.insert(QStringLiteral("Fullscreen"), m_pFullScreenAct);
    updateFullScreenAction();
    connect(m_pFullScreenAct, &QAction::triggered, this, &MainWindow::toggleFullScreen);
    connect(AddCommand(QT_TR_NOOP("Close file"), nullptr, QKeySequence(tr("Ctrl+F4")),
                       QT_TR_NOOP("Close the active window")),
            &QAction::triggered, m_pMdiArea, &QMdiArea::closeActiveSubWindow);
    // The lambda swallows the checked flag of triggered, so CloseAllPageWindows is called without
    // it.
    connect(AddCommand(QT_TR_NOOP("Close all"), "windows_close.png", QKeySequence(),
                       QT_TR_NOOP("Close all the windows")),
            &QAction::triggered, this, [this] { CloseAllPageWindows(); });
    connect(AddCommand(QT_TR_NOOP("Tile"), nullptr, QKeySequence(), QT_TR_NOOP("Tile the windows")),
            &QAction::triggered, m_pMdiArea, &QMdiArea::tileSubWindows);
    connect(AddCommand(QT_TR_NOOP("Overlap"), nullptr, QKeySequence(), QT_TR_NOOP("Cascade the windows")),
            &QAction::triggered, m_pMdiArea, &QMdiArea::cascadeSubWindows);
    connect(AddCommand(QT_TR_NOOP("Next"), nullptr, QKeySequence::NextChild,
                       QT_TR_NOOP("Move the focus to the next window")),
            &QAction::triggered, m_pMdiArea, &QMdiArea::activateNextSubWindow);
    connect(AddCommand(QT_TR_NOOP("Previous"), nullptr, QKeySequence::PreviousChild,
                       QT_TR_NOOP("Move the focus to the previous window")),
            &QAction::triggered, m_pMdiArea, &QMdiArea::activatePreviousSubWindow);

    // ---- the Help menu ----
    connect(AddCommand(QT_TR_NOOP("Online Help")), &QAction::triggered, this, &MainWindow::ShowHelp);
    connect(AddCommand(QT_TR_NOOP("About Orvane Panelwright"), nullptr, QKeySequence(),
                       QT_TR_NOOP("Show the application's About box")),
            &QAction::triggered, this, &MainWindow::about);

    // ---- on toolbars only ----
    connect(AddCommand(QT_TR_NOOP("Rotate left 90 degrees"), "rotate90.png"), &QAction::triggered, this,
            &MainWindow::Rotate90);
    connect(AddCommand(QT_TR_NOOP("Rotate 90 degrees to the right"), "unrotate90.png"), &QAction::triggered, this,
            &MainWindow::UnRotate90);
    Pending(AddCommand(QT_TR_NOOP("Bold"), "bold.png", QKeySequence(tr("Ctrl+B")), nullptr, 1));
    Pending(AddCommand(QT_TR_NOOP("Italic"), "italic.png", QKeySequence(tr("Ctrl+I")), nullptr, 1));
    Pending(AddCommand(QT_TR_NOOP("Underline"), "underline.png", QKeySequence(tr("Ctrl+U")), nullptr, 1));
    Pending(AddCommand(QT_TR_NOOP("Text left..."), "textleft.png", QKeySequence(), nullptr, 1));
    Pending(AddCommand(QT_TR_NOOP("Text center alignment..."), "textmiddle.png", QKeySequence(), nullptr, 1));
    Pending(AddCommand(QT_TR_NOOP("Text Alignment Right..."), "textright.png", QKeySequence(), nullptr, 1));
    Pending(AddCommand(QT_TR_NOOP("Text Alignment Top..."), "texttop.png"));
    Pending(AddCommand(QT_TR_NOOP("Text Alignment Middle..."), "textcenter.png"));
    Pending(AddCommand(QT_TR_NOOP("Big Font"), "fontbig.png", QKeySequence(), QT_TR_NOOP("Make font more bigger Font")));
    Pending(AddCommand(QT_TR_NOOP("&Small font"), "fontsmall.png", QKeySequence(),
                       QT_TR_NOOP("Make font more bigger Font")));
    connect(AddCommand(QT_TR_NOOP("Insert Point"), "ufoadd.png", QKeySequence(), nullptr, 1), &QAction::triggered, this,
            &MainWindow::BezierInsertPoint);
    connect(AddCommand(QT_TR_NOOP("Delete point"), "ufodel.png"), &QAction::triggered, this,
            &MainWindow::BezierDelPoint);
    // Checked at start although the names are hidden until it is first used.
    connect(AddCommand(QT_TR_NOOP("Display variable..."), "image_tips.png", QKeySequence(), nullptr, 2),
            &QAction::triggered, this, &MainWindow::ShowDBName);

    // ---- in the page view's context menus only ----
    Pending(AddCommand(QT_TR_NOOP("HMI settings...")));
    Pending(AddCommand(QT_TR_NOOP("Graphic state...")));
    Pending(AddCommand(QT_TR_NOOP("Composite Graphics Settings...")));
    Pending(AddCommand(QT_TR_NOOP("Multi-State Builder...")));
    Pending(AddCommand(QT_TR_NOOP("Name...")));
    connect(AddCommand(QT_TR_NOOP("Close")), &QAction::triggered, this, &MainWindow::ClosePage);
    connect(AddCommand(QT_TR_NOOP("Open the link screen")), &QAction::triggered, this, &MainWindow::OpenPage);
    connect(AddCommand(QT_TR_NOOP("Break point"), "ufodelpoint.png"), &QAction::triggered, this,
            &MainWindow::BezierRipPoint);
    connect(AddCommand(QT_TR_NOOP("Segment line/Curve"), "uflconvert.png"), &QAction::triggered, this,
            &MainWindow::BezierConvert);
    connect(AddCommand(QT_TR_NOOP("Angular"), "ufotype0.png"), &QAction::triggered, this, &MainWindow::BezierAngular);
    connect(AddCommand(QT_TR_NOOP("Asymmetric")), &QAction::triggered, this, &MainWindow::BezierAsym);
    connect(AddCommand(QT_TR_NOOP("Symmetric"), "ufotype1.png"), &QAction::triggered, this, &MainWindow::BezierSym);
    connect(AddCommand(QT_TR_NOOP("Close Graphic"), "uflclose.png"), &QAction::triggered, this,
            &MainWindow::BezierClose);
    Pending(AddCommand(QT_TR_NOOP("New Port..."), "lc_glueinsertpoint.png"));
    Pending(AddCommand(QT_TR_NOOP("Port Setting...")));
    Pending(AddCommand(QT_TR_NOOP("Properties Editor...")));
    Pending(AddCommand(QT_TR_NOOP("Shape Properties...")));
    connect(AddCommand(QT_TR_NOOP("Merge cells"), "lc_togglemergecells.png"), &QAction::triggered, this,
            &MainWindow::TableMerge);
    connect(AddCommand(QT_TR_NOOP("Split cell"), "lc_splitcell.png"), &QAction::triggered, this,
            &MainWindow::TableSplit);
    connect(AddCommand(QT_TR_NOOP("Insert row"), "add_row.png"), &QAction::triggered, this, &MainWindow::TableInsert);
    connect(AddCommand(QT_TR_NOOP("Insert column"), "add_col.png"), &QAction::triggered, this,
            &MainWindow::TableInsertCol);
    connect(AddCommand(QT_TR_NOOP("Delete row"), "remove_row.png"), &QAction::triggered, this,
            &MainWindow::TableDeleteRow);
    connect(AddCommand(QT_TR_NOOP("Delete column"), "remove_col.png"), &QAction::triggered, this,
            &MainWindow::TableDeleteCol);
    // A second action with the text "Delete", this one for the context menus. FindAction still
    // returns the Edit menu's action for that text, so this one has to be connected and enabled
    // through the member.
    m_pDeleteItemAct = AddCommand(QT_TR_NOOP("Delete"));
    Pending(AddCommand(QT_TR_NOOP("Clear all HMI links")));
    Pending(AddCommand(QT_TR_NOOP("Default for New Shape")));

    // The colour group's label on the "Color" toolbar: an icon, never enabled.
    m_pColorGroupAct = new QAction(ResourceIcon("lc_fillstyle.png"), QString(), this);
    m_pColorGroupAct->setEnabled(false);

    // Find and replace in files work on the project's own page folder only.
    m_lstProjectActs = Commands({QStringLiteral("Save project"), QStringLiteral("Close the project"),
                                 QStringLiteral("Importing external files..."), QStringLiteral("Run"),
                                 QStringLiteral("Find in files..."), QStringLiteral("Replace in files..."),
                                 QStringLiteral("Output"), QStringLiteral("Resolution adjustment..."),
                                 QStringLiteral("Quickly bind HMI variables"),
                                 QStringLiteral("Download to the lower computer..."),
                                 QStringLiteral("Upload from the lower computer...")});
    // Commands that need an open page window. Paste is here and not beside Cut and Copy in the
    // selection list, because it needs no marked shape. Being listed does not enable a pending
    // command: "Page Condition Expression..." also needs ConnectBehaviourCommands to release it.
    m_lstWindowActs = Commands({QStringLiteral("&Save"), QStringLiteral("Save As&..."), QStringLiteral("&Paste"),
                                QStringLiteral("Close file"), QStringLiteral("Close all"), QStringLiteral("Tile"),
                                QStringLiteral("Overlap"), QStringLiteral("Next"), QStringLiteral("Previous"),
                                QStringLiteral("Page Set..."), QStringLiteral("Page Condition Expression..."),
                                QStringLiteral("Export as image..."), QStringLiteral("Import Svg..."),
                                QStringLiteral("Import DXF..."), QStringLiteral("Add a new page"),
                                QStringLiteral("Delete Page"), QStringLiteral("Clone page...")});
    // Commands that need marked shapes. "Group", "Ungroup" and "Enter group editing" were created
    // enabled, so it is the SetGroupEnabled call at the end of the method that turns them off for
    // the start.
    m_lstSelectionActs = Commands({QStringLiteral("Ungroup"), QStringLiteral("Composite Graphics Settings..."),
                                   QStringLiteral("Multi-State Builder..."), QStringLiteral("Enter group editing"),
                                   QStringLiteral("Group"), QStringLiteral("&Cut"), QStringLiteral("&Copy"),
                                   QStringLiteral("Delete"), QStringLiteral("Multiple clones..."),
                                   QStringLiteral("Multiple rotation clone..."), QStringLiteral("Shape Properties..."),
                                   QStringLiteral("Graphic state..."), QStringLiteral("Name..."),
                                   QStringLiteral("New Port..."), QStringLiteral("Port Setting...")});
    // Added through the member because Commands, given the text "Delete", returns the Edit menu's
    // action.
    m_lstSelectionActs << m_pDeleteItemAct;
    // The lists have to be complete from here on. If ConnectGroupedCommand ran earlier, it would
    // find "Name..." in no list and enable it with nothing marked. ConnectClipboardCommands also
    // needs m_pDeleteItemAct, made above.
    ConnectClipboardCommands();
    ConnectHtmlCommands();
    ConnectPrintCommands();
    ConnectExportCommands();
    ConnectProjectFileCommands();
    ConnectDupCommands();
    ConnectBehaviourCommands();
    ConnectContentCommands();
    ConnectPropCommands();
    ConnectThemeCommands();
    // Nothing is marked yet.
    SetGroupEnabled(m_lstSelectionActs, false);
}

// Entries are untranslated command texts, or "-" for a separator. The menu shows the shared
// actions without owning them, so one command can sit in several places with one state. An unknown
// text is passed over without a message; if an entry is missing from a menu, compare its text with
// the one in createActions.
void MainWindow::FillMenu(QMenu *menu, const QStringList &entries)
{
    for (const QString &entry : entries) {
        if (entry == kSeparator)
            menu->addSeparator();
        else if (QAction *action = FindAction(entry))
            menu->addAction(action);
    }
}

// Needs createActions to have run, since the lists are looked up in the hash and m_pExitAct,
// m_pWindowListSep and m_pFullScreenAct are used directly. The order of the addMenu calls is the
// order on the menu bar.
void MainWindow::createMenus()
{
    m_pFileMenu = menuBar()->addMenu(tr("&File"));
    FillMenu(m_pFileMenu, {QStringLiteral("VEVArav example"), kSeparator, QStringLiteral("New(&N)"),
                           QStringLiteral("&Open..."), kSeparator, QStringLiteral("New project..."),
                           QStringLiteral("Open project..."), QStringLiteral("Save project"),
                           QStringLiteral("Close the project"), kSeparator, QStringLiteral("&Save"),
                           QStringLiteral("Save As&..."), QStringLiteral("Save all"), kSeparator,
                           QStringLiteral("Save metafile..."), QStringLiteral("Open metafile..."),
                           QStringLiteral("Import Svg..."), QStringLiteral("Import DXF..."), kSeparator,
                           QStringLiteral("Export as SVG..."), QStringLiteral("Export as image..."),
                           QStringLiteral("Export as DXF..."), QStringLiteral("View the screen in Web"),
                           QStringLiteral("Export as Html..."), kSeparator, QStringLiteral("Print(&P)..."),
                           QStringLiteral("Print Preview(&v)..."), QStringLiteral("Export to PDF..."), kSeparator});
    // Made by the menu itself and not by AddCommand, so it is not in the hash, and neither
    // FindAction nor a toolbar list can reach it.
    m_pFileMenu->addAction(tr("Switch screen style"), this, &MainWindow::switchLayoutDirection);
    m_pFileMenu->addAction(m_pExitAct);
    m_pFileMenu->addAction(m_pWindowListSep);

    m_pEditMenu = menuBar()->addMenu(tr("&Edit"));
    FillMenu(m_pEditMenu, {QStringLiteral("&Undo"), QStringLiteral("&Repeat"), kSeparator, QStringLiteral("&Cut"),
                           QStringLiteral("&Copy"), QStringLiteral("&Paste"), QStringLiteral("Multiple clones..."),
                           QStringLiteral("Multiple rotation clone..."), kSeparator, QStringLiteral("Search..."),
                           QStringLiteral("Delete"), QStringLiteral("Select all"),
                           QStringLiteral("Cancel all selections"), kSeparator,
                           QStringLiteral("Show all invisible graphics"), QStringLiteral("Show gridlines"),
                           QStringLiteral("Show Helplines"), QStringLiteral("Vertex Edit"),
                           QStringLiteral("Modify composite graphics color..."), QStringLiteral("Guid Line"),
                           QStringLiteral("Close all snapping..."), kSeparator,
                           QStringLiteral("Advanced selection..."), QStringLiteral("Find in files..."),
                           QStringLiteral("Replace in files..."), QStringLiteral("Quickly bind HMI variables")});

    m_pProjectMenu = menuBar()->addMenu(tr("&Project"));
    FillMenu(m_pProjectMenu,
             {QStringLiteral("Add a new page"), QStringLiteral("Delete Page"), QStringLiteral("Clone page..."),
              kSeparator, QStringLiteral("Zoom"), QStringLiteral("Zoom out"),
              QStringLiteral("Zoom to the whole screen..."), QStringLiteral("Zoom to selection object"), kSeparator,
              QStringLiteral("Page Set..."), QStringLiteral("Page Condition Expression..."), kSeparator,
              QStringLiteral("Design Mode"), QStringLiteral("Importing external files..."),
              QStringLiteral("Color Configuration"), QStringLiteral("Lock page"), QStringLiteral("Move canvas"),
              kSeparator, QStringLiteral("Download to the lower computer..."),
              QStringLiteral("Upload from the lower computer..."), kSeparator, QStringLiteral("Run"),
              QStringLiteral("Output"), kSeparator, QStringLiteral("Resolution adjustment..."), kSeparator,
              QStringLiteral("Styles..."), QStringLiteral("Option...")});

    m_pAlignMenu = menuBar()->addMenu(tr("&Alignment"));
    FillMenu(m_pAlignMenu,
             {QStringLiteral("Align left"), QStringLiteral("Center horizontally"), QStringLiteral("Align right"),
              QStringLiteral("Align top"), QStringLiteral("Vertical center"), QStringLiteral("Align bottom"),
              kSeparator, QStringLiteral("Horizontal spacing is consistent"),
              QStringLiteral("Consistent vertical spacing"), QStringLiteral("Horizontal Link"),
              QStringLiteral("Vertical Link"), QStringLiteral("Width = Height"), kSeparator,
              QStringLiteral("Distribute..."), QStringLiteral("Horizontal mirror"), QStringLiteral("Vertical mirror"),
              kSeparator, QStringLiteral("The horizontal width is the same..."),
              QStringLiteral("Consistent vertical height..."), QStringLiteral("Same size..."), kSeparator,
              QStringLiteral("Group"), QStringLiteral("Ungroup"), kSeparator, QStringLiteral("Enter group editing"),
              QStringLiteral("Leave group editing"), QStringLiteral("Exit all group editing")});

    m_pFormatMenu = menuBar()->addMenu(tr("&Format"));
    FillMenu(m_pFormatMenu,
             {QStringLiteral("Move to the front"), QStringLiteral("Forward"), QStringLiteral("Backward"),
              QStringLiteral("Move to the end"), QStringLiteral("Reverse position"), QStringLiteral("Rotate"),
              QStringLiteral("Mirror"), QStringLiteral("Deformation"), QStringLiteral("Distorted"),
              QStringLiteral("Slanted Pull"), QStringLiteral("Stretch"), QStringLiteral("Move"),
              QStringLiteral("Port Edit"), QStringLiteral("Layered layout"), QStringLiteral("Table Layout"),
              kSeparator, QStringLiteral("Convert to path"), QStringLiteral("Convert to polyline"),
              QStringLiteral("Convert to inclusive line"), QStringLiteral("Area Combine"), QStringLiteral("Union"),
              QStringLiteral("Substract"), QStringLiteral("Intersect"), QStringLiteral("Separate"),
              QStringLiteral("Line connection"), QStringLiteral("Breakline"), QStringLiteral("Closed shape"),
              kSeparator, QStringLiteral("import xml"), QStringLiteral("&Test2"), QStringLiteral("&Test1")});

    m_pWindowMenu = menuBar()->addMenu(tr("&Window"));
    // Filled now too, so that its shortcuts work before it first opens.
    updateWindowMenu();
    // Because the menu is rebuilt just before it opens, page windows that were opened, closed or
    // renamed in the meantime need not report it; names and tick are read afresh.
    connect(m_pWindowMenu, &QMenu::aboutToShow, this, &MainWindow::updateWindowMenu);

    menuBar()->addSeparator();
    m_pHelpMenu = menuBar()->addMenu(tr("&Help"));
    FillMenu(m_pHelpMenu, {QStringLiteral("Online Help"), QStringLiteral("About Orvane Panelwright")});
}

// Lists the menus from left to right as they stand on the menu bar. createMenus sets the pointers,
// so call it first.
QList<QMenu *> MainWindow::Menus() const
{
    return {m_pFileMenu, m_pEditMenu, m_pProjectMenu, m_pAlignMenu, m_pFormatMenu, m_pWindowMenu, m_pHelpMenu};
}

// Rebuilds the menu from nothing: the fixed commands first, then a numbered entry for each page
// window, with the active one ticked. It runs from createMenus and again on each opening, so it
// must leave nothing over from the run before.
void MainWindow::updateWindowMenu()
{
    // clear deletes the actions that the menu owns, which are the plain separators and the window
    // entries made below; QSignalMapper drops the mappings of deleted entries by itself. The
    // shared commands belong to the main window and are merely taken out, so they can be added
    // again.
    m_pWindowMenu->clear();
    m_pWindowMenu->addAction(m_pFullScreenAct);
    m_pWindowMenu->addSeparator();
    FillMenu(m_pWindowMenu, {QStringLiteral("Close file"), QStringLiteral("Close all"), kSeparator,
                             QStringLiteral("Tile"), QStringLiteral("Overlap"), kSeparator, QStringLiteral("Next"),
                             QStringLiteral("Previous")});
    m_pWindowMenu->addAction(m_pWindowListSep);
    // subWindowList returns creation order by default, so a window keeps its number when another
    // is activated. Closing an earlier window moves the later ones up.
    const QList<QMdiSubWindow *> windows = m_pMdiArea->subWindowList();
    m_pWindowListSep->setVisible(!windows.isEmpty());
    MdiChild *active = activeMdiChild();
    for (int i = 0; i < windows.size(); ++i) {
        // A sub-window that is not a page window is skipped but still uses up its index, so the
        // numbers can have gaps.
        auto *child = qobject_cast<MdiChild *>(windows.at(i));
        if (!child)
            continue;
        const QString name = child->GetView()->GetFileName();
        // The first nine entries get their digit as a mnemonic: index 0 with the name "a" gives
        // "&1 a", while index 9 gives "10 a" without one, as a mnemonic is a single key. The name
        // is filled in last, so a "%1" inside a file name is not taken for a placeholder.
        const QString label = i < 9 ? tr("&%1 %2").arg(i + 1).arg(name) : tr("%1 %2").arg(i + 1).arg(name);
        QAction *action = m_pWindowMenu->addAction(label);
        action->setCheckable(true);
        action->setChecked(child == active);
        // The mapper turns the plain triggered signal into one that carries the window set by
        // setMapping, so a single receiver can serve the whole list. QOverload<> picks the map()
        // without arguments, which recognises the entry by its sender.
        connect(action, &QAction::triggered, m_pWindowMapper, QOverload<>::of(&QSignalMapper::map));
        m_pWindowMapper->setMapping(action, windows.at(i));
    }
}

// Brings the action into line with the actual window state. createActions calls it for the first
// text, and event calls it on state changes; toggleFullScreen does not, so the text also follows a
// change that the window system makes.
void MainWindow::updateFullScreenAction()
{
    if (windowState() & Qt::WindowFullScreen) {
        m_pFullScreenAct->setText(tr("Exit fullscreen"));
        // The second argument of tr is a hint that helps translators tell equal texts apart; it is
        // not displayed.
        m_pFullScreenAct->setStatusTip(tr("Exit full screen", "status bar tip"));
    } else {
        m_pFullScreenAct->setText(tr("Fullscreen"));
        m_pFullScreenAct->setStatusTip(tr("Switch to full screen mode", "status bar tip"));
    }
    m_pFullScreenAct->setIcon(ResourceIcon("monitor_size.png"));
    m_pFullScreenAct->setShortcut(QKeySequence(tr("Ctrl+Shift+F")));
}

void MainWindow::toggleFullScreen()
{
    // XOR flips the full-screen bit alone. A maximized window becomes maximized plus full screen,
    // and a second call brings it back to maximized.
    setWindowState(windowState() ^ Qt::WindowFullScreen);
}

// Sees the state change whoever caused it, then hands the event on, because QMainWindow needs it
// for its own work.
bool MainWindow::event(QEvent *e)
{
    // The null test is for a state change that arrives before createActions has made the action.
    if (e->type() == QEvent::WindowStateChange && m_pFullScreenAct)
        updateFullScreenAction();
    return QMainWindow::event(e);
}

void MainWindow::about()
{
    GVMessageBox(this, QMessageBox::Information, tr("About Orvane Panelwright"),
                 tr("<b>Orvane Panelwright</b> draws the screens of an operator panel, binds their shapes to the "
                    "tags of the devices and saves the project that the Vantor runtime plays."),
                 QMessageBox::Ok);
}

void MainWindow::createStatusBar()
{
    statusBar()->showMessage(tr("Ready"));
}

// The toolbar counterpart of FillMenu, with the same rules for "-" and unknown texts. A bar shows
// the very QAction that the menu has, so ticking "Lock page" on the Font bar ticks it in the
// Project menu as well.
void MainWindow::AddToToolBar(QToolBar *bar, const QStringList &entries)
{
    for (const QString &entry : entries) {
        if (entry == kSeparator)
            bar->addSeparator();
        else if (QAction *action = FindAction(entry))
            bar->addAction(action);
    }
}

// Must follow createActions, because the bars are filled from the hash and from m_pColorGroupAct.
// The format controls are made without a parent; addWidget gives them to their bar, which then
// owns them. They start disabled, since there is no selection to format yet.
void MainWindow::createToolBars()
{
    QToolBar *edit = addToolBar(tr("Edit"));
    // QMainWindow's saveState and restoreState recognise a bar by its object name. The name is a
    // fixed literal, unlike the translated title, so it stays the same in another language.
    edit->setObjectName(QStringLiteral("Edit"));
    AddToToolBar(edit, {QStringLiteral("New(&N)"), QStringLiteral("&Open..."), QStringLiteral("&Save"),
                        QStringLiteral("Save all"), QStringLiteral("Print(&P)..."), QStringLiteral("&Undo"),
                        QStringLiteral("&Repeat"), QStringLiteral("&Cut"), QStringLiteral("&Copy"),
                        QStringLiteral("&Paste")});

    // The format controls; their handlers connect and enable them
    // (mainwindowformat.cpp). The selection writes into them without signals.
    m_pFontBox = new QFontComboBox;
    m_pFontBox->setCurrentFont(QApplication::font());
    m_pFontBox->setEnabled(false);

    m_pFontSizeBox = new QComboBox;
    m_pFontSizeBox->setEditable(true);
    // Offers 26 sizes: 8, 10, 12 and so on up to 58. The box is editable, so a size between them
    // can be typed; the validator below sets 2 and 64 as the limits for that, wider than the list.
    for (int size = 8; size <= 58; size += 2)
        m_pFontSizeBox->addItem(QString::number(size));
    m_pFontSizeBox->setValidator(new QIntValidator(2, 64, m_pFontSizeBox));
    m_pFontSizeBox->setCurrentIndex(0);
    m_pFontSizeBox->setEnabled(false);

    m_pPenWidthBox = new QPenCombobox;
    m_pPenWidthBox->setEditable(true);
    m_pPenWidthBox->setFixedWidth(120);
    m_pPenWidthBox->setToolTip(tr("Line Width"));
    m_pPenWidthBox->SetPenWidth(1);
    // Range includes both ends, so this offers thirty widths, 0 to 29. The style box below gets
    // seven entries, 0 to 6, and the arrow box eleven, 0 to 10.
    m_pPenWidthBox->SetWidthList(Range(0, 29));
    m_pPenWidthBox->setEnabled(false);

    m_pPenStyleBox = new QPenStyleCombox;
    m_pPenStyleBox->setEditable(true);
    m_pPenStyleBox->setFixedWidth(120);
    m_pPenStyleBox->setToolTip(tr("Line Style"));
    m_pPenStyleBox->SetPenStyle(1);
    m_pPenStyleBox->SetStyleList(Range(0, 6));
    m_pPenStyleBox->setEnabled(false);

    m_pArrowStyleBox = new QArrowStyleCombox;
    m_pArrowStyleBox->setEditable(true);
    m_pArrowStyleBox->setFixedWidth(150);
    m_pArrowStyleBox->setToolTip(tr("Arrow Style"));
    m_pArrowStyleBox->SetArrowStyle(1);
    m_pArrowStyleBox->SetStyleList(Range(0, 10));
    m_pArrowStyleBox->setEnabled(false);

    m_pTextColorButton = new ColorButton;
    SetIconIfDrawn(m_pTextColorButton, "lch_backcolor.png");
    m_pTextColorButton->setAutoFillBackground(true);
    m_pFillColorButton = new ColorButton;
    SetIconIfDrawn(m_pFillColorButton, "lc_fillstyle.png");
    m_pLineColorButton = new ColorButton;
    SetIconIfDrawn(m_pLineColorButton, "lc_solidcreate.png");
    m_pPatternColorButton = new ColorButton;
    SetIconIfDrawn(m_pPatternColorButton, "lc_fillpattern.png");
    for (ColorButton *button : {m_pTextColorButton, m_pFillColorButton, m_pLineColorButton, m_pPatternColorButton})
        button->setEnabled(false);

    // The owner is set with the format handlers; the kind is the main window's.
    m_pFillStyleBox = new CGVFillStyleCombox;
    m_pFillStyleBox->m_nKind = 1;
    SetIconIfDrawn(m_pFillStyleBox, "lch_colorsettings.png");
    connect(m_pFillStyleBox, &CGVFillStyleCombox::SelectedItemChanged, this, &MainWindow::fillStyleButtonTriggered);
    m_pFillStyleBox->setEnabled(false);
    m_pFillImageBox = new CGVFillImageBox;
    m_pFillImageBox->m_nKind = 1;
    SetIconIfDrawn(m_pFillImageBox, "lc_animationobjects.png");
    m_pFillImageBox->setEnabled(false);

    QToolBar *font = addToolBar(tr("Font"));
    font->setObjectName(QStringLiteral("Font"));
    // A bar shows its contents in the order in which they are added, so the calls on this bar set
    // its layout. The command list is split in two because the text colour button, a widget and
    // not a command, stands between the halves.
    font->addWidget(m_pFontBox);
    font->addWidget(m_pFontSizeBox);
    AddToToolBar(font, {QStringLiteral("Bold"), QStringLiteral("Italic"), QStringLiteral("Underline"), kSeparator,
                        QStringLiteral("Text left..."), QStringLiteral("Text center alignment..."),
                        QStringLiteral("Text Alignment Right..."), QStringLiteral("Text Alignment Top..."),
                        QStringLiteral("Text Alignment Middle..."), QStringLiteral("Big Font"),
                        QStringLiteral("&Small font"), kSeparator});
    font->addWidget(m_pTextColorButton);
    AddToToolBar(font, {QStringLiteral("Move canvas"), QStringLiteral("Lock page"), QStringLiteral("Insert Point"),
                        QStringLiteral("Delete point"), QStringLiteral("Display variable..."), QStringLiteral("Zoom"),
                        QStringLiteral("Zoom out"), QStringLiteral("Zoom to the whole screen..."), kSeparator,
                        QStringLiteral("Download to the lower computer..."),
                        QStringLiteral("Upload from the lower computer..."), QStringLiteral("Run")});
    // Font is the one bar that is fixed in place; the other three keep QToolBar's default and can
    // be dragged.
    font->setMovable(false);
    // Ends the first toolbar row. Edit and Font stay on it, and Color and Line, added later, start
    // the second, so the call has to stay between the two pairs.
    addToolBarBreak(Qt::TopToolBarArea);
    // The casts give the braced list a single element type, which the compiler could not deduce
    // from three different pointer types.
    for (QComboBox *picker : {static_cast<QComboBox *>(m_pPenWidthBox), static_cast<QComboBox *>(m_pPenStyleBox),
                              static_cast<QComboBox *>(m_pArrowStyleBox)})
        picker->setIconSize(QSize(32, 24));

    QToolBar *color = addToolBar(tr("Color"));
    color->setObjectName(QStringLiteral("Color"));
    AddToToolBar(color, {QStringLiteral("Horizontal mirror"), QStringLiteral("Vertical mirror"),
                         QStringLiteral("Rotate left 90 degrees"), QStringLiteral("Rotate 90 degrees to the right"),
                         kSeparator});
    // This action has no text and is not in the hash, so AddToToolBar could not find it and it is
    // added through its member.
    color->addAction(m_pColorGroupAct);
    color->addWidget(m_pFillColorButton);
    color->addWidget(m_pPatternColorButton);
    color->addWidget(m_pFillStyleBox);
    color->addWidget(m_pFillImageBox);

    QToolBar *line = addToolBar(tr("Line"));
    line->setObjectName(QStringLiteral("Line"));
    line->addWidget(m_pPenWidthBox);
    line->addWidget(m_pPenStyleBox);
    line->addWidget(m_pArrowStyleBox);
    line->addSeparator();
    line->addWidget(m_pLineColorButton);
    line->addSeparator();
    AddToToolBar(line, {QStringLiteral("Vertex Edit"), QStringLiteral("Port Edit"), kSeparator,
                        QStringLiteral("Align left"), QStringLiteral("Center horizontally"),
                        QStringLiteral("Align right"), QStringLiteral("Align top"), QStringLiteral("Vertical center"),
                        QStringLiteral("Align bottom"), QStringLiteral("Horizontal spacing is consistent"),
                        QStringLiteral("Consistent vertical spacing"),
                        QStringLiteral("The horizontal width is the same..."),
                        QStringLiteral("Consistent vertical height..."), QStringLiteral("Same size..."),
                        QStringLiteral("Move to the front"), QStringLiteral("Forward"), QStringLiteral("Backward"),
                        QStringLiteral("Move to the end"), QStringLiteral("Reverse position"), QStringLiteral("Group"),
                        QStringLiteral("Ungroup"), QStringLiteral("Color Configuration"),
                        QStringLiteral("Layered layout"), QStringLiteral("Table Layout")});
    // The loop below gives its style and icon size to the bars in this list, so a new bar has to
    // be entered here to look like the others.
    m_lstToolBars = {edit, font, color, line};
    // Pictures only, at the size they are drawn for whatever the screen's
    // dots per inch, so that none is scaled.
    for (QToolBar *bar : m_lstToolBars) {
        bar->setToolButtonStyle(Qt::ToolButtonIconOnly);
        bar->setIconSize(QSize(24, 24));
    }

    // Comes after the colour controls because it appends the zoom box, the page box and "Add a new
    // page" to the end of the Color bar.
    createPalette(color);
}

// Fills the drawing dock from kToolButtons, adds the zoom and page boxes to the given bar and
// starts the map timer. m_pMiniMapDock and m_pMapTimer are used here but not made, so they must
// exist before the call.
void MainWindow::createPalette(QToolBar *color)
{
    // Stays in table order, because the grid loop and the id loop below pair buttons.at(i) with
    // the table entry at the same index.
    QList<QToolButton *> buttons;
    for (const ToolButtonRow &row : kToolButtons) {
        auto *button = new QToolButton;
        // Checkable so that the palette can show the current tool. QButtonGroup is exclusive by
        // default, so once the buttons are in m_pToolGroup, checking one releases the one before.
        button->setCheckable(true);
        button->setIcon(ResourceIcon(row.icon));
        // A click has two receivers: the slot from the table, connected here, and
        // buttonGroupClicked, which gets the button's id from the group set up below.
        connect(button, &QToolButton::clicked, this, row.tool);
        buttons << button;
    }

    m_pZoomCombo = new QComboBox;
    m_pZoomCombo->setObjectName(QStringLiteral("zoomCombo"));
    m_pZoomCombo->setEditable(true);
    m_pZoomCombo->setFixedWidth(100);
    m_pZoomCombo->setToolTip(tr("Zoom"));
    static const char *const steps[] = {QT_TR_NOOP("25%"),  QT_TR_NOOP("50%"),  QT_TR_NOOP("75%"),
                                        QT_TR_NOOP("100%"), QT_TR_NOOP("125%"), QT_TR_NOOP("150%"),
                                        QT_TR_NOOP("200%"), QT_TR_NOOP("300%"), QT_TR_NOOP("600%")};
    for (const char *step : steps)
        m_pZoomCombo->addItem(tr(step));
    // Index 2 of the nine steps is "75%". Nothing is connected to the new box yet, so this sets
    // the displayed step without changing a view.
    m_pZoomCombo->setCurrentIndex(2);
    m_pPageCombo = new QComboBox;
    m_pPageCombo->setObjectName(QStringLiteral("pageCombo"));
    m_pPageCombo->setEditable(false);
    m_pPageCombo->setFixedWidth(150);
    m_pPageCombo->setToolTip(tr("Pages"));
    // The lambda turns the index into the entry's text, which is what pagesChanged works with. The
    // signal also fires when code fills the box or changes its selection, not just when the user
    // picks a page, and when the box is emptied the index is -1 and the text passed on is empty.
    connect(m_pPageCombo, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            [this](int index) { pagesChanged(m_pPageCombo->itemText(index)); });

    auto *grid = new QGridLayout;
    grid->setContentsMargins(3, 3, 3, 3);
    // The cell comes from the table and not from i, so a button can be moved in the grid by
    // editing its row and column without changing its id.
    for (int i = 0; i < buttons.size(); ++i)
        grid->addWidget(buttons.at(i), kToolButtons[i].row, kToolButtons[i].column);
    m_pPalette = new QWidget(this);
    m_pPalette->setObjectName(QStringLiteral("drawingPalette"));
    // The buttons were made without a parent; setLayout gives them to the palette, and setWidget
    // below gives the palette to the dock, so the dock ends up owning them.
    m_pPalette->setLayout(grid);
    // The hover and checked rules have equal weight, so the later one wins where both match, and
    // the current tool keeps its checked colour under the mouse. Set on the palette, the sheet
    // reaches the tool buttons inside it but not those on the toolbars.
    m_pPalette->setStyleSheet(QStringLiteral(
        "QToolButton{background: transparent;            border: 0; }            "
        "QToolButton:hover{background-color: rgb(250,204,167);}            "
        "QToolButton:checked{background-color: rgb(192, 220, 243);}"));

    m_pDrawingDock = new QDockWidget(tr("Drawing"), this);
    m_pDrawingDock->setObjectName(QStringLiteral("drawingDock"));
    m_pDrawingDock->setWidget(m_pPalette);
    // Docks at the left or right side only, which suits a tall grid of 15 rows by 2 columns.
    m_pDrawingDock->setAllowedAreas(Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea);
    addDockWidget(Qt::RightDockWidgetArea, m_pDrawingDock);
    // Gets its place on the right although it is hidden straight away, so that it has an area to
    // appear in once it is shown.
    addDockWidget(Qt::RightDockWidgetArea, m_pMiniMapDock);
    m_pMiniMapDock->hide();

    // The timer ticks five times a second. It is not tied to the visibility of the minimap dock,
    // so redrawTimeout is also called while the dock is hidden.
    m_pMapTimer->setInterval(200);
    connect(m_pMapTimer, &QTimer::timeout, this, &MainWindow::redrawTimeout);
    m_pMapTimer->start();

    m_pToolGroup = new QButtonGroup(this);
    // Ids start at 1, so id - 1 is the index in kToolButtons: the button in row 4, column 1 has
    // index 9 and id 10.
    for (int i = 0; i < buttons.size(); ++i)
        m_pToolGroup->addButton(buttons.at(i), i + 1);
    connect(m_pToolGroup, &QButtonGroup::idClicked, this, &MainWindow::buttonGroupClicked);

    color->addWidget(m_pZoomCombo);
    color->addWidget(m_pPageCombo);
    AddToToolBar(color, {QStringLiteral("Add a new page")});
}
