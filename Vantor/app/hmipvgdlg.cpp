#include "Vantor/app/hmipvgdlg.h"

#include "kernel/geometry/gvpagefolder.h"
#include "kernel/geometry/gvstringhelpers.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QIcon>
#include <QLabel>
#include <QListWidget>

bool xFindIn(const QStringList &list, const QString &text)
{
    for (const QString &item : list)
        if (IsStrEq(item, text))
            return true;
    return false;
}

CHMIPvgDlg::CHMIPvgDlg(QWidget *parent) : QDialog(parent), m_lstFilters({QStringLiteral("*.pvg")})
{
    Q_INIT_RESOURCE(vantorapp);
    if (GVPageFolderProvider *provider = GVPageFolderProvider::Get())
        m_strPath = provider->GetPvgPath();

    setObjectName(QStringLiteral("CHMIPvgDlg"));
    resize(445, 393);
    setWindowTitle(QStringLiteral("Dialog"));
    m_pButtonBox = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, Qt::Vertical, this);
    m_pButtonBox->setObjectName(QStringLiteral("buttonBox"));
    m_pButtonBox->setGeometry(350, 10, 81, 241);
    m_pLabelMsg = new QLabel(QStringLiteral("请选择需要显示的窗口文件："), this);
    m_pLabelMsg->setObjectName(QStringLiteral("labelMsg"));
    m_pLabelMsg->setGeometry(20, 20, 221, 16);
    m_pListWin = new QListWidget(this);
    m_pListWin->setObjectName(QStringLiteral("listWin"));
    m_pListWin->setGeometry(20, 50, 321, 331);
    m_pListWin->setSelectionMode(QAbstractItemView::MultiSelection);
    connect(m_pButtonBox, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(m_pButtonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
    QMetaObject::connectSlotsByName(this);
}

void CHMIPvgDlg::UpdateData()
{
    setWindowTitle(m_strTitle);
    m_pListWin->clear();
    QDir folder(m_strPath);
    if (m_strPath.isEmpty() || !folder.exists())
        return;
    QStringList names;
    if (m_bClose) {
        names = m_lstOpenPages;
    } else {
        const QStringList files = folder.entryList(m_lstFilters, QDir::Files, QDir::Name | QDir::IgnoreCase);
        for (const QString &file : files)
            if (!xFindIn(m_lstOpenPages, file))
                names << file;
    }
    const QIcon icon(QStringLiteral(":/images/pj_var.png"));
    for (const QString &name : names)
        new QListWidgetItem(icon, name, m_pListWin);
}

void CHMIPvgDlg::Save()
{
    QStringList chosen;
    for (QListWidgetItem *item : m_pListWin->selectedItems())
        chosen << item->text();
    GVStringArrayToString(chosen, QStringLiteral("|"), m_strResult);
}

void CHMIPvgDlg::on_listWin_itemDoubleClicked(QListWidgetItem *)
{
    Save();
    accept();
}
