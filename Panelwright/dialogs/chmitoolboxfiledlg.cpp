#include "Panelwright/dialogs/chmitoolboxfiledlg.h"

#include "Panelwright/panels/cgvtoolboxwnd.h"

#include <QtCore/QDir>
#include <QtCore/QSet>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QVBoxLayout>

CHMIToolBoxFileDlg::CHMIToolBoxFileDlg(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("CHMIToolBoxFileDlg"));
    setWindowTitle(tr("ToolBox Files"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(tr("ToolBox file list:"), this));
    m_pList = new QListWidget(this);
    m_pList->setObjectName(QStringLiteral("listFile"));
    m_pList->setSelectionMode(QAbstractItemView::ExtendedSelection);
    layout->addWidget(m_pList);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, [this] {
        Save();
        accept();
    });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_pList, &QListWidget::itemDoubleClicked, this, &CHMIToolBoxFileDlg::onItemDoubleClicked);
}

void CHMIToolBoxFileDlg::UpdateData()
{
    m_pList->clear();
    const QStringList filter { QStringLiteral("*.trs") };
    QStringList names = QDir(CGVToolBoxWnd::ShippedFolder()).entryList(filter, QDir::Files, QDir::Name);
    names += QDir(CGVToolBoxWnd::UserFolder()).entryList(filter, QDir::Files, QDir::Name);
    names.removeDuplicates();
    names.sort(Qt::CaseInsensitive);
    const QStringList chosen = m_strFiles.split(QLatin1Char(','), Qt::SkipEmptyParts);
    for (const QString &name : qAsConst(names)) {
        auto *item = new QListWidgetItem(name, m_pList);
        item->setSelected(chosen.contains(name));
    }
}

void CHMIToolBoxFileDlg::Save()
{
    QStringList chosen;
    for (int i = 0; i < m_pList->count(); ++i)
        if (m_pList->item(i)->isSelected())
            chosen << m_pList->item(i)->text();
    m_strFiles = chosen.join(QLatin1Char(','));
}

void CHMIToolBoxFileDlg::onItemDoubleClicked(QListWidgetItem *)
{
    Save();
    accept();
}
