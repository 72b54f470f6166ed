/*
 * Shows the project as a tree and carries out the commands of its context menu on page and media
 * files. InitTree builds the fixed entries and sets the two branches that UpdateScreens and
 * UpdateResources then fill from the disk. A command starts from the selected item and uses its
 * text as the file name, so the two have to stay equal. Files are found and windows closed through
 * m_pMainWindow, without which those commands do nothing. Rename, clone and delete touch the file
 * first and the tree only once that has succeeded.
 */
#include "Panelwright/panels/diatreewidget.h"
#include "Panelwright/panels/pagereferences.h"

#include "kernel/geometry/gvdialogrunner.h"
#include "kernel/geometry/gvdrawhelper.h"
#include "kernel/geometry/gvmessagebox.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtGui/QClipboard>
#include <QtGui/QContextMenuEvent>
#include <QtGui/QGuiApplication>
#include <QtGui/QPainter>
#include <QtWidgets/QAction>
#include <QtWidgets/QApplication>
#include <QtWidgets/QInputDialog>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QStyle>
#include <QtWidgets/QStyleOptionButton>

namespace {

const char kPageIcon[] = ":/images/lc_dbindexdesign.png";
const char kMediaIcon[] = ":/images/ln052.png";

QTreeWidgetItem *addEntry(QTreeWidgetItem *parent, const QString &text, const QString &icon)
{
    // The constructor appends the item to its parent, which from then on owns it.
    auto *item = new QTreeWidgetItem(parent);
    item->setText(0, text);
    item->setData(0, Qt::UserRole, text);
    item->setIcon(0, QIcon(icon));
    return item;
}

bool isPage(const QString &text)
{
    // The length test keeps out a bare ".pvg", whose name would be empty once the suffix is cut.
    return text.size() > 4 && text.endsWith(QLatin1String(".pvg"));
}

bool endsInAny(const QString &text, std::initializer_list<const char *> suffixes)
{
    for (const char *suffix : suffixes) {
        if (text.endsWith(QLatin1String(suffix)))
            return true;
    }
    return false;
}

// A link counts even when it leads nowhere: nothing is written through it.
bool IsTaken(const QString &path)
{
    const QFileInfo info(path);
    // exists() follows a link and is false for a broken one, so the link itself is asked for as
    // well.
    return info.exists() || info.isSymLink();
}

bool isImage(const QString &text)
{
    return endsInAny(text, {".png", ".jpg", ".bmp", ".ico", ".gif"});
}

bool isMedia(const QString &text)
{
    return isImage(text) || endsInAny(text, {".mp3", ".mp4", ".dat", ".mpg"});
}

} // namespace

DiaTreeWidget::DiaTreeWidget(QWidget *parent)
    : QTreeWidget(parent)
{
    setColumnCount(1);
    setHeaderHidden(true);
    setRootIsDecorated(false);
    setIconSize(QSize(48, 48));
    // The view does not own its delegate; the second argument makes the tree its parent, which
    // deletes it.
    setItemDelegate(new DiaTreeItemDelegate(this, this));

    // tr() gets a variable here, so the literals below are wrapped in QT_TR_NOOP for the
    // translation tools to find them.
    const auto make = [this](const char *text, void (DiaTreeWidget::*slot)()) {
        auto *action = new QAction(tr(text), this);
        connect(action, &QAction::triggered, this, slot);
        return action;
    };
    m_pNewAct = make(QT_TR_NOOP("New"), &DiaTreeWidget::NewPage);
    m_pDelAct = make(QT_TR_NOOP("delete"), &DiaTreeWidget::DelPage);
    m_pCopyNameAct = make(QT_TR_NOOP("Copy Name"), &DiaTreeWidget::CopyName);
    m_pRenameAct = make(QT_TR_NOOP("Rename"), &DiaTreeWidget::RenamePage);
    m_pDupAct = make(QT_TR_NOOP("clone screen"), &DiaTreeWidget::DupPage);
    m_pCloseAct = make(QT_TR_NOOP("Close"), &DiaTreeWidget::ClosePage);
}

DiaTreeWidget::~DiaTreeWidget() = default;

void DiaTreeWidget::InitTree()
{
    clear();
    // clear() has deleted all items. The other kept pointers are set again below, but this one
    // would go on pointing to a deleted item.
    m_pLastExpanded = nullptr;
    m_root = new QTreeWidgetItem(this);
    m_root->setText(0, QStringLiteral("Panelwright--"));
    QTreeWidgetItem *project = addEntry(m_root, QStringLiteral("Project"), QStringLiteral(":/images/avl02048.png"));
    addEntry(project, tr("Project Settings"), QStringLiteral(":/images/lc_choosemacro.png"));
    addEntry(project, tr("Variable Manager"), QStringLiteral(":/images/database.png"));
    addEntry(project, QStringLiteral("IO Device Manager"), QStringLiteral(":/images/lc_browseview.png"));
    addEntry(project, QStringLiteral("Condition Manager"), QStringLiteral(":/images/lc_datafilterautofilter.png"));
    addEntry(project, QStringLiteral("User Manager"), QStringLiteral(":/images/lc_insertauthorfield.png"));
    m_screens = addEntry(project, QStringLiteral("Screen"), QStringLiteral(":/images/lc_closedoc.png"));
    // contextMenuEvent recognises this branch by its text, so a change here has to be made there
    // too.
    m_resources = addEntry(project, QStringLiteral("Other resources"), QStringLiteral(":/images/lc_closedoc.png"));
    addEntry(project, QStringLiteral("Screen Layout"), QStringLiteral(":/images/tiled.png"));
    addEntry(project, QStringLiteral("Release"), QStringLiteral(":/images/tr10416.png"));
    addEntry(project, QStringLiteral("Open project folder"), QStringLiteral(":/images/tr10452.png"));
}

void DiaTreeWidget::UpdateScreens(const QString &folder)
{
    UpdateBranch(m_screens, folder, true, QLatin1String(kPageIcon));
}

void DiaTreeWidget::UpdateResources(const QString &folder)
{
    UpdateBranch(m_resources, folder, false, QLatin1String(kMediaIcon));
}

void DiaTreeWidget::UpdateBranch(QTreeWidgetItem *parent, const QString &folder, bool pagesOnly, const QString &icon)
{
    if (!parent)
        return;
    // Emptied before the folder is looked at, so an empty path, as with no project, leaves an
    // empty branch. Pointers to the old children are invalid from here on.
    qDeleteAll(parent->takeChildren());
    // An empty path has to stop here, because QDir would take it for the current directory.
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        return;
    // Links are left out and hidden files kept. Size alone sorts the largest first, so Reversed
    // puts the smallest file at the top.
    const QFileInfoList entries = QDir(folder).entryInfoList(QDir::Files | QDir::Hidden | QDir::NoSymLinks,
                                                             QDir::Size | QDir::Reversed);
    for (const QFileInfo &entry : entries) {
        if (pagesOnly && entry.suffix().compare(QLatin1String("pvg"), Qt::CaseInsensitive) != 0)
            continue;
        addEntry(parent, entry.fileName(), icon);
    }
    // The files show as soon as the project opens.
    parent->setExpanded(true);
    viewport()->update();
}

QString DiaTreeWidget::UniquePageFileName(const QString &name) const
{
    // The name may come with or without its suffix. With newscreen.pvg and newscreen1.pvg taken,
    // "newscreen" gives "newscreen2.pvg"; the result carries no folder.
    QString base = name;
    if (base.size() > 4 && base.endsWith(QLatin1String(".pvg")))
        base.chop(4);
    const QString folder = m_pMainWindow ? m_pMainWindow->GetPvgPath() : QString();
    const QString plain = base + QStringLiteral(".pvg");
    if (!IsTaken(folder + plain))
        return plain;
    for (int i = 1;; ++i) {
        const QString candidate = base + QString::number(i) + QStringLiteral(".pvg");
        if (!IsTaken(folder + candidate))
            return candidate;
    }
}

QTreeWidgetItem *DiaTreeWidget::SelectedEntry() const
{
    const QList<QTreeWidgetItem *> items = selectedItems();
    return items.isEmpty() ? nullptr : items.first();
}

QString DiaTreeWidget::AskPageName(const QString &proposal)
{
    QInputDialog dlg(this);
    dlg.setWindowTitle(tr("New File"));
    dlg.setLabelText(tr("New File Name:"));
    dlg.setInputMode(QInputDialog::TextInput);
    dlg.setTextValue(proposal);
    // Cancelling and an emptied field both give an empty text, which callers take as a reason to
    // stop.
    if (RunHMIDialog(dlg) != QDialog::Accepted)
        return QString();
    return dlg.textValue();
}

// Tells the user about a refused name itself, so callers only have to return.
bool DiaTreeWidget::IsSafePageName(const QString &name) const
{
    bool safe = !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\'))
                && !name.contains(QLatin1String(".."));
    if (safe && m_pMainWindow) {
        // Whatever else the name holds, the file stays in the page folder.
        const QString folder = QDir::cleanPath(QFileInfo(m_pMainWindow->GetPvgPath()).absoluteFilePath());
        const QFileInfo file(m_pMainWindow->GetPvgPath() + name + QStringLiteral(".pvg"));
        // cleanPath drops the slash that ends the page folder; without it the two paths would
        // differ even for a good name.
        safe = QDir::cleanPath(file.absolutePath()) == folder;
    }
    if (!safe)
        AfxMessageBox1(tr("The page file name \"%1\" is refused: a name may not contain \"/\", \"\\\" or \"..\".")
                           .arg(name));
    return safe;
}

void DiaTreeWidget::NewPage()
{
    // Some entry has to be selected, but which one makes no difference to the new page.
    if (!m_pMainWindow || !SelectedEntry())
        return;
    const QString text = AskPageName(QStringLiteral("newscreen"));
    if (text.isEmpty() || !IsSafePageName(text))
        return;
    // CreatePageFile leaves an existing file alone, so with a taken name the old page would be
    // opened as if it were new.
    const QString fileName = UniquePageFileName(text);
    m_pMainWindow->CreatePageFile(fileName);
    m_pMainWindow->OpenPageFile(m_pMainWindow->GetPvgPath() + fileName);
}

// The window is closed before the file is renamed, and the tree item is replaced last, so a
// failure at any step leaves the old entry in place.
void DiaTreeWidget::RenamePage()
{
    QTreeWidgetItem *item = SelectedEntry();
    if (!m_pMainWindow || !item || !m_screens)
        return;
    const QString oldName = item->text(0);
    if (!isPage(oldName))
        return;
    // Cuts the four characters of ".pvg": "pump.pvg" is offered as "pump".
    const QString proposal = oldName.left(oldName.size() - 4);
    const QString text = AskPageName(proposal);
    // An unchanged name has to stop here: UniquePageFileName would find the page's own file and
    // turn "pump" into "pump1.pvg".
    if (text.isEmpty() || text == proposal || !IsSafePageName(text))
        return;
    const QString folder = m_pMainWindow->GetPvgPath();
    const QString newName = UniquePageFileName(text);
    QFile file(folder + oldName);
    if (!file.exists()) {
        AfxMessageBox1(tr("The page file %1 does not exist any more.").arg(QDir::toNativeSeparators(file.fileName())));
        return;
    }
    // An open window would write the old name again when it closes.
    if (!m_pMainWindow->ClosePageWindow(oldName)) {
        AfxMessageBox1(tr("The page %1 is still open and was not renamed.").arg(oldName));
        return;
    }
    // QFile::rename does not overwrite, so it fails if a file of the new name has appeared since
    // the name was chosen.
    if (!file.rename(folder + newName)) {
        AfxMessageBox1(tr("The page file %1 could not be renamed to %2: %3")
                           .arg(QDir::toNativeSeparators(folder + oldName), newName, file.errorString()));
        return;
    }
    // Deleting an item also takes it out of the tree. The new one goes to the end of the branch,
    // whatever its size, until UpdateScreens sorts the files again.
    delete item;
    addEntry(m_screens, newName, QLatin1String(kPageIcon));
}

void DiaTreeWidget::DupPage()
{
    QTreeWidgetItem *item = SelectedEntry();
    if (!m_pMainWindow || !item || !m_screens)
        return;
    const QString source = item->text(0);
    if (!isPage(source))
        return;
    // The clone's name is the base, a dash and a number. If "pump" with number 3 gives "pump-3"
    // and a page has that name, "pump-3" becomes the next base and the candidate grows to
    // "pump-3-" and a new number. Names are compared without the suffix.
    QString base = source.left(source.size() - 4);
    QString candidate;
    for (;;) {
        QStringList pages;
        CGVDrawHelper::GetAllPages(pages);
        const int n = CGVDrawHelper::getMaxDrawPageNum(pages, base);
        candidate = base + QLatin1Char('-') + QString::number(n);
        if (!pages.contains(candidate))
            break;
        base = candidate;
    }
    const QString folder = m_pMainWindow->GetPvgPath();
    const QString target = candidate + QStringLiteral(".pvg");
    QFile file(folder + source);
    // The loop compared names in the page list only; this asks the disk, where a broken link
    // counts as taken too.
    if (IsTaken(folder + target)) {
        AfxMessageBox1(tr("The page file %1 could not be copied: %2 is in the way.")
                           .arg(QDir::toNativeSeparators(folder + source), target));
        return;
    }
    if (!file.copy(folder + target)) {
        AfxMessageBox1(tr("The page file %1 could not be copied to %2: %3")
                           .arg(QDir::toNativeSeparators(folder + source), target, file.errorString()));
        return;
    }
    addEntry(m_screens, target, QLatin1String(kPageIcon));
}

void DiaTreeWidget::DelPage()
{
    QTreeWidgetItem *item = SelectedEntry();
    if (!m_pMainWindow || !item)
        return;
    const QString name = item->text(0);
    QString path;
    if (name.endsWith(QLatin1String(".pvg"))) {
        // The shapes of other pages that open this one would then open
        // nothing: they are named in the question.
        QList<PageReference> openers;
        // Collects the links that lead here from other pages. A link from the page to itself is
        // left out, since it goes with the page.
        for (const PageReference &link : PageReferences::PageLinks(m_pMainWindow->GetPvgPath())) {
            if (link.target == name && link.page != name)
                openers << link;
        }
        const QString question =
            openers.isEmpty()
                ? tr("Do you really need to delete this form file list, remember it cann't be restored!")
                : tr("The page %1 is opened by:\n%2\nDelete it anyway? These shapes then open a page that does "
                     "not exist, and it cannot be restored.")
                      .arg(name, PageReferences::Describe(openers));
        // Any answer but Yes, closing the box included, keeps the file.
        if (AfxMessageBox(question) != QMessageBox::Yes)
            return;
        // An open window would write the file again when it closes.
        if (!m_pMainWindow->ClosePageWindow(name)) {
            AfxMessageBox1(tr("The page %1 is still open and was not deleted.").arg(name));
            return;
        }
        path = m_pMainWindow->GetPvgPath() + name;
    } else if (isImage(name)) {
        if (AfxMessageBox(tr("Do you really want to delete this file from the resource? The deleted file cannot be "
                             "recovered!"))
            != QMessageBox::Yes)
            return;
        // Images lie in the media folder and have no page window, so neither links nor windows are
        // dealt with here.
        path = m_pMainWindow->GetMediaPath() + name;
    } else {
        return;
    }
    QFile file(path);
    // A file that is already gone counts as deleted, so its leftover entry can still be removed.
    // When the removal fails, the entry stays with the file.
    if (file.exists() && !file.remove()) {
        AfxMessageBox1(tr("The file %1 could not be deleted: %2")
                           .arg(QDir::toNativeSeparators(path), file.errorString()));
        return;
    }
    delete item;
}

void DiaTreeWidget::ClosePage()
{
    QTreeWidgetItem *item = SelectedEntry();
    if (!m_pMainWindow || !item)
        return;
    const QString name = item->text(0);
    // The answer is not needed, as no file or tree item is changed afterwards.
    if (name.endsWith(QLatin1String(".pvg")))
        m_pMainWindow->ClosePageWindow(name);
}

void DiaTreeWidget::CopyName()
{
    QTreeWidgetItem *item = SelectedEntry();
    // The only command here that works without the main window, as it reads nothing but the item's
    // text.
    if (!item)
        return;
    const QString name = item->text(0);
    if (name.endsWith(QLatin1String(".pvg")) || isMedia(name))
        QGuiApplication::clipboard()->setText(name);
}

void DiaTreeWidget::handleMouse(QTreeWidgetItem *item)
{
    if (!item)
        return;
    const QString text = item->text(0);
    // A page opens wherever it sits in the tree; other entries below the top level do nothing
    // here.
    if (text.endsWith(QLatin1String(".pvg"))) {
        if (m_pMainWindow)
            m_pMainWindow->OpenPageFile(m_pMainWindow->GetPvgPath() + text);
        return;
    }
    // From here on only a collapsed top-level item counts: it is opened and another one closed.
    if (item->parent() || item->isExpanded())
        return;
    m_pLastExpanded = item;
    // The clicked item is still collapsed, so it cannot be the one this loop closes. Expanding it
    // first could make the loop close it again.
    for (int i = 0; i < topLevelItemCount(); ++i) {
        if (topLevelItem(i)->isExpanded()) {
            topLevelItem(i)->setExpanded(false);
            break;
        }
    }
    item->setExpanded(true);
}

void DiaTreeWidget::contextMenuEvent(QContextMenuEvent *e)
{
    // The menu belongs to the selected entry; the position of the event only decides where it pops
    // up.
    QTreeWidgetItem *item = SelectedEntry();
    if (!m_pMainWindow || m_pMainWindow->ProjectName().isEmpty() || !item)
        return;
    const QString text = item->text(0);
    QList<QAction *> actions;
    if (text.endsWith(QLatin1String(".pvg"))) {
        actions = {m_pNewAct, m_pDelAct, m_pRenameAct, m_pDupAct, m_pCopyNameAct, m_pCloseAct};
    } else if (text == QLatin1String("Other resources")) {
        // When the main window has no such command, the list stays empty and no menu appears.
        if (QAction *import = m_pMainWindow->FindAction(QStringLiteral("Importing external files...")))
            actions = {import};
    } else if (isMedia(text)) {
        actions = {m_pDelAct, m_pCopyNameAct};
    }
    if (actions.isEmpty())
        return;
    // Made on first use and then kept, because popup() returns at once and the menu has to outlive
    // this call.
    if (!m_pMenu)
        m_pMenu = new QMenu(this);
    // The tree's actions are children of the tree and not of the menu, so clear() takes them out
    // without deleting them.
    m_pMenu->clear();
    m_pMenu->addActions(actions);
    m_pMenu->popup(e->globalPos());
    e->accept();
}

DiaTreeItemDelegate::DiaTreeItemDelegate(QTreeView *view, QObject *parent)
    : QItemDelegate(parent)
    , m_pView(view)
{
}

void DiaTreeItemDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    // Items with a parent are drawn as usual; only top-level rows get the look of a push button.
    if (index.parent().isValid()) {
        QItemDelegate::paint(painter, option, index);
        return;
    }
    QStyleOptionButton button;
    button.rect = option.rect;
    button.palette = option.palette;
    // With no state set, the button looks the same whether the row is selected, hovered or
    // neither.
    button.state = QStyle::State_None;
    // Without a view the application's style draws the row, and the text counts as enabled.
    QStyle *style = m_pView ? m_pView->style() : QApplication::style();
    style->drawPrimitive(QStyle::PE_PanelButtonCommand, &button, painter, m_pView);
    // A row 200 pixels wide leaves 178 for the text, which is centred in that part and not in the
    // whole row.
    const QRect textRect = option.rect.adjusted(18, 0, -4, 0);
    // Eliding in the middle keeps the beginning and the end of a long text readable.
    const QString text = option.fontMetrics.elidedText(index.data(Qt::DisplayRole).toString(), Qt::ElideMiddle,
                                                       textRect.width());
    style->drawItemText(painter, textRect, Qt::AlignCenter, option.palette, !m_pView || m_pView->isEnabled(), text);
}

QSize DiaTreeItemDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    // The extra size goes to all rows, not only to those drawn as buttons.
    return QItemDelegate::sizeHint(option, index) + QSize(2, 10);
}
