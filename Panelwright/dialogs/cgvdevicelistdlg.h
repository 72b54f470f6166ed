#pragma once

#include <QtCore/QStringList>
#include <QtWidgets/QDialog>

class QStandardItemModel;
class QTreeView;

// A chooser of device types: one list under a root entry; OK returns the
// type picked.
class CGVDeviceListDlg : public QDialog
{
    Q_OBJECT
public:
    explicit CGVDeviceListDlg(QWidget *parent = nullptr);

    QString GetDeviceType() const { return m_strDeviceType; }
    QStringList DeviceTypes() const { return m_listDeviceTypes; }

private slots:
    void on_btnOK_clicked();
    void on_btnCancel_clicked();

private:
    void FillTree();

    QString m_strDeviceType;
    QStringList m_listDeviceTypes;
    QStandardItemModel *m_pModel = nullptr;
    QTreeView *treeView = nullptr;
};
