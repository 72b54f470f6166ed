#include "Panelwright/panels/diatreewidget.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>

namespace {

QTreeWidgetItem *addEntry(QTreeWidgetItem *parent, const QString &text, const QString &icon)
{
    auto *item = new QTreeWidgetItem(parent);
    item->setText(0, text);
    item->setData(0, Qt::UserRole, text);
    item->setIcon(0, QIcon(icon));
    return item;
}

} // namespace

DiaTreeWidget::DiaTreeWidget(QWidget *parent)
    : QTreeWidget(parent)
{
    setColumnCount(1);
    setHeaderHidden(true);
    setRootIsDecorated(false);
    setIconSize(QSize(48, 48));
}

void DiaTreeWidget::InitTree()
{
    clear();
    m_root = new QTreeWidgetItem(this);
    m_root->setText(0, QStringLiteral("Panelwright--"));
    QTreeWidgetItem *project = addEntry(m_root, QStringLiteral("Project"), QStringLiteral(":/images/avl02048.png"));
    addEntry(project, tr("Project Settings"), QStringLiteral(":/images/lc_choosemacro.png"));
    addEntry(project, tr("Variable Manager"), QStringLiteral(":/images/database.png"));
    addEntry(project, QStringLiteral("IO Device Manager"), QStringLiteral(":/images/lc_browseview.png"));
    addEntry(project, QStringLiteral("Condition Manager"), QStringLiteral(":/images/lc_datafilterautofilter.png"));
    addEntry(project, QStringLiteral("User Manager"), QStringLiteral(":/images/lc_insertauthorfield.png"));
    m_screens = addEntry(project, QStringLiteral("Screen"), QStringLiteral(":/images/lc_closedoc.png"));
    m_resources = addEntry(project, QStringLiteral("Other resources"), QStringLiteral(":/images/lc_closedoc.png"));
    addEntry(project, QStringLiteral("Screen Layout"), QStringLiteral(":/images/tiled.png"));
    addEntry(project, QStringLiteral("Release"), QStringLiteral(":/images/tr10416.png"));
    addEntry(project, QStringLiteral("Open project folder"), QStringLiteral(":/images/tr10452.png"));
}

void DiaTreeWidget::UpdateScreens(const QString &folder)
{
    UpdateBranch(m_screens, folder, true, QStringLiteral(":/images/lc_dbindexdesign.png"));
}

void DiaTreeWidget::UpdateResources(const QString &folder)
{
    UpdateBranch(m_resources, folder, false, QStringLiteral(":/images/ln052.png"));
}

void DiaTreeWidget::UpdateBranch(QTreeWidgetItem *parent, const QString &folder, bool pagesOnly, const QString &icon)
{
    if (!parent)
        return;
    qDeleteAll(parent->takeChildren());
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        return;
    const QFileInfoList entries = QDir(folder).entryInfoList(QDir::Files | QDir::Hidden | QDir::NoSymLinks,
                                                             QDir::Size | QDir::Reversed);
    for (const QFileInfo &entry : entries) {
        if (pagesOnly && entry.suffix().compare(QLatin1String("pvg"), Qt::CaseInsensitive) != 0)
            continue;
        addEntry(parent, entry.fileName(), icon);
    }
    viewport()->update();
}
