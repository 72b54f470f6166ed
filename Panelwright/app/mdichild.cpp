#include "Panelwright/app/mdichild.h"

#include "Panelwright/app/mainwindow.h"
#include "Panelwright/dialogs/cgvpagesetdlg.h"
#include "Panelwright/editor/diagramscene.h"
#include "Panelwright/editor/tview.h"
#include "kernel/geometry/gvdialogrunner.h"
#include "kernel/geometry/gvmessagebox.h"
#include "kernel/model/gvdatamodel.h"
#include "kernel/geometry/gvprect.h"
#include "kernel/model/gvpage.h"
#include "kernel/shape/gvdrawshape.h"
#include "kernel/view/gvdrawview.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QTimer>
#include <QtGui/QCloseEvent>
#include <QtWidgets/QAction>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMessageBox>

namespace {
// Untitled windows of the process; never reset.
int g_documentCounter = 1;

QColor fromPageColour(quint32 rgb)
{
    return QColor(QRgb(rgb & 0xFFFFFF));
}

quint32 toPageColour(const QColor &c)
{
    return c.rgb() & 0xFFFFFF;
}

// The shapes of the document that lie partly beyond the coordinates a page
// file holds: the writers store them at the limit, so the file shows them
// moved. Each by its name, else by its kind and place.
QStringList ShapesPastFileRange(const CGVDataModel &model)
{
    QStringList names;
    for (quint16 p = 0; p < model.GetPageCount(); ++p) {
        const CGVPage *page = model.GetPage(p);
        for (unsigned long i = 0; page && i < page->count(); ++i) {
            const CGVDrawShape *shape = page->GetObj(i);
            const GVPRect &r = shape->GetSnapRect();
            if (GVPCoordHeld(r.left) && GVPCoordHeld(r.top) && GVPCoordHeld(r.right) && GVPCoordHeld(r.bottom))
                continue;
            QString name = shape->GetKeyId1().trimmed();
            if (name.isEmpty()) {
                shape->TakeObjNameSingul(name);
                name = MdiChild::tr("%1 at (%2, %3)").arg(name).arg(r.left).arg(r.top);
            }
            names << name;
        }
    }
    return names;
}
} // namespace

MdiChild::MdiChild(QWidget *parent)
    : QMdiSubWindow(parent)
{
    m_pScene = new DiagramScene(this);
    const GVPSize size = m_pScene->GetSize();
    m_pScene->setSceneRect(0, 0, size.cx, size.cy);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    m_pView = new TView(m_pScene, nullptr);
    setWidget(m_pView);
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowIcon(QIcon(QStringLiteral(":/images/ln052.png")));
    setMinimumSize(600, 400);
    // The main window's "Close file" owns Ctrl+F4; a second binding in the
    // window's own menu would leave the key to neither.
    if (QMenu *menu = systemMenu()) {
        const QKeySequence closeKey(QStringLiteral("Ctrl+F4"));
        for (QAction *action : menu->actions()) {
            QList<QKeySequence> keys = action->shortcuts();
            if (keys.removeAll(closeKey))
                action->setShortcuts(keys);
        }
    }
    if (MainWindow *app = theApp()) {
        app->UndoAction()->setEnabled(false);
        app->RedoAction()->setEnabled(false);
    }
    // The mark follows the document: worked out once the edits of an event
    // are done, not on each of them.
    m_pMarkTimer = new QTimer(this);
    m_pMarkTimer->setSingleShot(true);
    m_pMarkTimer->setInterval(0);
    connect(m_pMarkTimer, &QTimer::timeout, this, &MdiChild::UpdateModifiedMark);
    connect(m_pView, &TView::editEnded, m_pMarkTimer, QOverload<>::of(&QTimer::start));
}

MdiChild::~MdiChild()
{
    // The side panels must not keep a shape of this page after it is gone.
    if (MainWindow *app = theApp())
        app->ForgetPageShapes(m_pView->GetModel());
    // The view works on the scene until it is gone: it goes first, not in
    // the order the children were made.
    delete m_pView;
    m_pView = nullptr;
}

void MdiChild::newFile()
{
    const QString name = tr("document%1.pvg").arg(g_documentCounter++);
    setWindowTitle(name + QStringLiteral("[*]"));
    m_strPageName = name.left(name.size() - 4);
    m_bUntitled = true;
}

void MdiChild::newFile(const QString &name)
{
    SetPageTitle(name + QStringLiteral(".pvg"));
}

QString MdiChild::PageTitle() const
{
    QString title = windowTitle();
    title.remove(QStringLiteral("[*]"));
    return title;
}

void MdiChild::SetPageTitle(const QString &title)
{
    QString shown = title;
    shown.remove(QStringLiteral("[*]"));
    setWindowTitle(shown + QStringLiteral("[*]"));
    m_bUntitled = false;
}

void MdiChild::UpdateModifiedMark()
{
    setWindowModified(IsModified());
}

bool MdiChild::WriteModel(const QString &path)
{
    // Text typed in place so far is part of the page.
    m_pView->EndInPlaceEditToSave();
    CGVDataModel *model = m_pView->GetModel();
    if (model && model->SaveDocument(path)) {
        // Saved: what autosave kept of it is out of date.
        QFile::remove(RecoveryPath(path));
        UpdateModifiedMark();
        if (MainWindow *app = theApp())
            app->SetCurrentFile(path);
        const QStringList moved = ShapesPastFileRange(*model);
        if (!moved.isEmpty())
            AfxMessageBox1(tr("These shapes lie beyond the range a page file holds (%1 to %2) and were saved "
                              "moved to its edge in %3: %4")
                               .arg(-GVP_COORD_LIMIT)
                               .arg(GVP_COORD_LIMIT)
                               .arg(QDir::toNativeSeparators(path), moved.join(QStringLiteral(", "))));
        return true;
    }
    const QString reason = model ? model->SaveError() : QString();
    setWindowModified(true);
    AfxMessageBox1(tr("The page could not be saved to %1: %2").arg(QDir::toNativeSeparators(path), reason));
    return false;
}

QString MdiChild::AskSaveName()
{
    return GVChooseSaveFile(this, tr("Save As"), m_strPageName, QString());
}

bool MdiChild::saveFile(const QString &fileName)
{
    MainWindow *app = theApp();
    if (app && app->IsProjectOpen()) {
        const QString path = app->GetPvgPath() + fileName;
        QApplication::setOverrideCursor(Qt::WaitCursor);
        const bool saved = WriteModel(path);
        QApplication::restoreOverrideCursor();
        if (saved) {
            setCurrentFile(fileName);
            // From now on the window shows that page of the project.
            m_pView->SetCurrentFile(path);
            m_bHasFile = 1;
        }
        return saved;
    }
    const QString path = AskSaveName();
    if (path.isEmpty())
        return false;
    return WriteModel(path);
}

bool MdiChild::saveByName()
{
    return saveFile(m_strPageName + QStringLiteral(".pvg"));
}

bool MdiChild::save()
{
    // A window that shows a file saves to it, wherever it lies.
    const QString own = FilePath();
    if (!own.isEmpty())
        return WriteModel(own);
    MainWindow *app = theApp();
    if (!app || !app->IsProjectOpen())
        return saveByName();
    const QString title = PageTitle();
    if (title.isEmpty())
        return false;
    // An untitled window is not the project's page of its name.
    const QString path = app->GetPvgPath() + title;
    if (!m_bUntitled && QFileInfo::exists(path))
        return WriteModel(path);
    const QString chosen = AskSaveName();
    if (chosen.isEmpty())
        return false;
    return WriteModel(chosen);
}

QString MdiChild::FilePath() const
{
    return m_bHasFile && m_pView ? m_pView->PageFilePath() : QString();
}

void MdiChild::saveAndClose()
{
    // A failed save keeps the page modified, so the close prompt follows.
    save();
    close();
}

QString MdiChild::RecoveryPath(const QString &pagePath)
{
    return pagePath + QStringLiteral(".autosave");
}

QString MdiChild::RecoveryPage() const
{
    const QString own = FilePath();
    if (!own.isEmpty())
        return own;
    MainWindow *app = theApp();
    const QString title = PageTitle();
    if (!app || !app->IsProjectOpen() || title.isEmpty() || m_bUntitled)
        return QString();
    return app->GetPvgPath() + title;
}

void MdiChild::DropRecovery()
{
    const QString page = RecoveryPage();
    if (!page.isEmpty())
        QFile::remove(RecoveryPath(page));
}

bool MdiChild::autoSave()
{
    MainWindow *app = theApp();
    if (!app || !app->IsProjectOpen())
        return true;
    UpdateModifiedMark();
    // Back to its saved state: nothing to recover.
    if (!IsModified()) {
        DropRecovery();
        return true;
    }
    // Autosave never asks and never decides: the page file stays as the
    // engineer saved it, and a file that has gone gets no copy.
    const QString page = RecoveryPage();
    if (page.isEmpty() || !QFileInfo::exists(page))
        return false;
    // Text typed in place so far is kept too, as a save keeps it.
    m_pView->EndInPlaceEditToSave();
    CGVDataModel *model = m_pView->GetModel();
    return model && model->SaveCopy(RecoveryPath(page));
}

bool MdiChild::IsModified() const
{
    const CGVDataModel *model = m_pView->GetModel();
    return (model && model->IsModified()) || m_pView->IsInPlaceTextChanged();
}

bool MdiChild::maybeSave()
{
    return TakeAnswer(AskToSave());
}

int MdiChild::AskToSave()
{
    if (m_bDiscarded || !IsModified())
        return 0;
    return GVMessageBox(this, QMessageBox::Warning, tr("MDI"),
                        tr("'%1' has been modified.\nDo you want to save your changes?").arg(m_strPageName),
                        QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel);
}

bool MdiChild::TakeAnswer(int answer)
{
    if (answer == 0)
        return true;
    if (answer == QMessageBox::Discard) {
        m_bDiscarded = true;
        DropRecovery();
        return true;
    }
    if (answer == QMessageBox::Save) {
        const QString own = FilePath();
        if (!own.isEmpty())
            return WriteModel(own);
        const QString fileName = m_strPageName + QStringLiteral(".pvg");
        // A new window does not take the place of the project's page of
        // its name: the name is asked for, as by Save As.
        MainWindow *app = theApp();
        if (app && app->IsProjectOpen() && m_bUntitled && QFileInfo::exists(app->GetPvgPath() + fileName)) {
            const QString chosen = AskSaveName();
            return !chosen.isEmpty() && WriteModel(chosen);
        }
        return saveFile(fileName);
    }
    return false;
}

void MdiChild::closeEvent(QCloseEvent *e)
{
    if (maybeSave()) {
        // Saved, given up or unchanged: no copy is left to offer.
        DropRecovery();
        if (MainWindow *app = theApp())
            app->MarkPageClosed(PageTitle());
        e->accept();
    } else {
        e->ignore();
    }
}

void MdiChild::setCurrentFile(const QString &fileName)
{
    SetPageTitle(fileName);
    UpdateModifiedMark();
}

void MdiChild::PageSet()
{
    CGVPage *page = m_pView->GetPage();
    CGVDrawView *view = m_pView->GetDrawView();
    if (!page || !view)
        return;
    CGVPageSetDlg dlg(this);
    dlg.SetPageSize(page->GetWdt(), page->GetHgt());
    dlg.SetShowGrid(view->IsGridVisible());
    dlg.m_nWidth = page->GetWdt();
    dlg.m_nHeight = page->GetHgt();
    dlg.m_nX = page->m_ptWindowPos.x;
    dlg.m_nY = page->m_ptWindowPos.y;
    dlg.m_bShowGrid = view->IsGridVisible();
    dlg.m_bGridSnap = view->IsGridSnap();
    dlg.m_bBorderSnap = view->IsBordSnap();
    dlg.m_bAngleSnap = view->IsAngleSnapEnabled();
    dlg.m_bOrtho = view->IsOrtho();
    dlg.m_bBigOrtho = view->IsBigOrtho();
    dlg.m_bHelpLineSnap = view->IsHlplSnap();
    dlg.m_bVertexSnap = view->IsOPntSnap();
    dlg.m_bCenterSnap = view->IsSnapCentreLines();
    dlg.m_clrBack = fromPageColour(page->GetBackgroundColor());
    dlg.m_clrGrid = fromPageColour(view->GetGridColor());
    dlg.m_strOpenCondition = page->m_strOpenCondition;
    dlg.m_strTimer1Condition = page->m_strTimer1Condition;
    dlg.m_nTimer1 = page->m_nTimer1Period;
    dlg.m_strTimer2Condition = page->m_strTimer2Condition;
    dlg.m_nTimer2 = page->m_nTimer2Period;
    dlg.m_strCloseCondition = page->m_strCloseCondition;
    dlg.m_strTitle = page->m_strTitle;
    dlg.m_strImage = page->GetFileName();
    dlg.m_bAutoClose = page->m_bCloseOnOtherOpen;
    dlg.m_bCloseFocus = page->m_bCloseOnFocusLoss;
    dlg.m_strOpenScript = page->m_strOpenScript;
    dlg.m_strTimer1Script = page->m_strTimer1Script;
    dlg.m_strTimer2Script = page->m_strTimer2Script;
    dlg.m_strCloseScript = page->m_strCloseScript;
    dlg.m_nImageMode = page->m_nImageMode;
    dlg.UpdateData();
    if (RunHMIDialog(dlg) != QDialog::Accepted)
        return;

    if (dlg.m_nWidth != page->GetWdt() || dlg.m_nHeight != page->GetHgt()) {
        const GVPSize size(dlg.m_nWidth, dlg.m_nHeight);
        m_pScene->SetSize(size);
        page->SetSize(size);
        m_pView->UpdateSceneRect();
    }
    page->m_ptWindowPos = GVPPoint(dlg.m_nX, dlg.m_nY);
    view->SetGridSnap(dlg.m_bGridSnap);
    view->SetBordSnap(dlg.m_bBorderSnap);
    view->SetAngleSnapEnabled(dlg.m_bAngleSnap);
    view->SetOrtho(dlg.m_bOrtho);
    view->SetBigOrtho(dlg.m_bBigOrtho);
    view->SetGridVisible(dlg.m_bShowGrid);
    view->SetSnapCentreLines(dlg.m_bCenterSnap);
    view->SetHlplSnap(dlg.m_bHelpLineSnap);
    view->SetOPntSnap(dlg.m_bVertexSnap);
    view->SetGridColor(GVPColor(toPageColour(dlg.m_clrGrid)));
    // Help-line, vertex and the ortho switches do not count for the master switch.
    view->SetSnapEnabled(dlg.m_bGridSnap || dlg.m_bBorderSnap || dlg.m_bAngleSnap || dlg.m_bCenterSnap);
    page->m_strOpenCondition = dlg.m_strOpenCondition;
    page->m_strTimer1Condition = dlg.m_strTimer1Condition;
    page->m_strTimer2Condition = dlg.m_strTimer2Condition;
    page->m_nTimer1Period = dlg.m_nTimer1;
    page->m_nTimer2Period = dlg.m_nTimer2;
    page->m_strCloseCondition = dlg.m_strCloseCondition;
    page->m_strTitle = dlg.m_strTitle;
    page->m_bCloseOnOtherOpen = dlg.m_bAutoClose;
    page->m_bCloseOnFocusLoss = dlg.m_bCloseFocus;
    page->m_strOpenScript = dlg.m_strOpenScript;
    page->m_strTimer1Script = dlg.m_strTimer1Script;
    page->m_strTimer2Script = dlg.m_strTimer2Script;
    page->m_strCloseScript = dlg.m_strCloseScript;
    page->m_nImageMode = dlg.m_nImageMode;
    page->SetFileName(dlg.m_strImage);
    page->SetBackColor(GVPColor(toPageColour(dlg.m_clrBack)));
    // Accepted settings are page changes like any other: the close prompt
    // must not let them go unsaved.
    if (CGVDataModel *model = m_pView->GetModel())
        model->SetChanged(1);
    UpdateModifiedMark();
    m_pScene->Redraw();
}
