#include "Panelwright/panels/chmiscripteditordlg.h"

#include "Panelwright/panels/codeeditor.h"

#include <QtCore/QModelIndex>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSpacerItem>

CHMIScriptEditorDlg::CHMIScriptEditorDlg(QWidget *parent)
    : QDialog(parent)
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("CHMIScriptEditorDlg"));
    resize(802, 398);
    setMaximumSize(1400, 800);
    setSizeGripEnabled(false);
    auto *grid = new QGridLayout(this);
    grid->setObjectName(QStringLiteral("gridLayout"));
    m_pEditor = new CodeEditor(this);
    m_pEditor->setObjectName(QStringLiteral("widgetEditor"));
    m_pEditor->setMinimumSize(0, 260);
    m_pEditor->setContextMenuPolicy(Qt::CustomContextMenu);
    m_pEditor->setAcceptDrops(true);
    m_pEditor->setFont(QFont(QStringLiteral("Arial"), 12));
    grid->addWidget(m_pEditor, 0, 0, 3, 1);
    m_pListInfo = new QListWidget(this);
    m_pListInfo->setObjectName(QStringLiteral("listInfo"));
    m_pListInfo->setResizeMode(QListView::Adjust);
    grid->addWidget(m_pListInfo, 0, 2, 2, 2);
    m_pListVar = new QListWidget(this);
    m_pListVar->setObjectName(QStringLiteral("listVar"));
    m_pListVar->setResizeMode(QListView::Adjust);
    grid->addWidget(m_pListVar, 2, 2, 1, 2);
    grid->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 3, 0, 1, 1);
    auto *ok = new QPushButton(tr("OK"), this);
    ok->setObjectName(QStringLiteral("btnSave"));
    grid->addWidget(ok, 3, 1, 1, 2);
    auto *cancel = new QPushButton(tr("Cancel"), this);
    cancel->setObjectName(QStringLiteral("btnNot"));
    grid->addWidget(cancel, 3, 3, 1, 1);
    QMetaObject::connectSlotsByName(this);
    setWindowTitle(tr("JavaScript"));
}

CHMIScriptEditorDlg::~CHMIScriptEditorDlg() = default;

void CHMIScriptEditorDlg::UpdateData()
{
    m_pEditor->setPlainText(m_strScript);
}

void CHMIScriptEditorDlg::Save()
{
    m_strScript = m_pEditor->toPlainText().trimmed();
}

void CHMIScriptEditorDlg::on_btnSave_clicked()
{
    accept();
}

void CHMIScriptEditorDlg::on_btnNot_clicked()
{
    reject();
}

void CHMIScriptEditorDlg::on_listInfo_doubleClicked(const QModelIndex &index)
{
    AppendRow(m_pListInfo, index);
}

void CHMIScriptEditorDlg::on_listVar_doubleClicked(const QModelIndex &index)
{
    AppendRow(m_pListVar, index);
}

void CHMIScriptEditorDlg::AppendRow(QListWidget *list, const QModelIndex &index)
{
    if (index.row() < 0 || !list->currentItem())
        return;
    m_pEditor->setPlainText(m_pEditor->toPlainText() + QStringLiteral("%1\n").arg(list->currentItem()->text()));
}
