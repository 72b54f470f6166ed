#pragma once

#include <QtWidgets/QDialog>

class CWorkSpaceObj;
class DeviceInfoObject;
class QListView;
class QListWidget;
class QModelIndex;
class QStandardItemModel;

// The device manager: edits the project's device list in place. Every
// accepted device dialog and every delete is in the project at once.
class CGVDeviceManagerDlg : public QDialog
{
    Q_OBJECT
public:
    CGVDeviceManagerDlg(CWorkSpaceObj *project, QWidget *parent = nullptr);

    CWorkSpaceObj *Project() const { return m_pProject; }
    QString CurrentType() const { return m_sCurType; }

    void RefreshList(const QString &type);
    void FillComDevices();
    void FillNetDevices();
    void InitListView();

public slots:
    void NewDevice();
    void ModifyDevice();
    void DeleteDevice();

protected:
    void contextMenuEvent(QContextMenuEvent *event) override;

private slots:
    void on_listViewCommunicationDevice_doubleClicked(const QModelIndex &index);
    void on_contentsWidget_clicked(const QModelIndex &index);
    void on_contentsWidget_currentRowChanged(int row);

private:
    void FillDevices(const QString &type, const QString &icon, const QString &newText);
    void OpenNewCom();
    void OpenNewNet();
    // Opens the dialog of the definition's own kind and writes it back when
    // accepted.
    void EditDevice(DeviceInfoObject *definition);
    // The definition an entry stands for; null for the "New" entry.
    DeviceInfoObject *DefinitionOf(const QModelIndex &index) const;

    CWorkSpaceObj *m_pProject = nullptr;
    QString m_sCurType;
    QStandardItemModel *m_pModel = nullptr;
    QListWidget *contentsWidget = nullptr;
    QListView *listViewCommunicationDevice = nullptr;
};
