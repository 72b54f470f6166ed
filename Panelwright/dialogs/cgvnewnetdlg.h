#pragma once

#include <QtWidgets/QDialog>

#include <memory>

class CWorkSpaceObj;
class Ui_CGVNewNetDlg;

// Edits one TCP/IP device definition of the project, the twin of the serial
// device dialog. Its OK remembers the address and port for the next new
// device.
class CGVNewNetDlg : public QDialog
{
    Q_OBJECT
public:
    explicit CGVNewNetDlg(CWorkSpaceObj *project, QWidget *parent = nullptr);
    ~CGVNewNetDlg() override;

    void SetDeviceType(const QString &type) { m_sType = type; }
    QString DeviceType() const { return m_sType; }

    // Fills the controls from the definition at that position; -1 keeps the
    // defaults.
    void UpdateData(int index);
    // Writes the controls into that definition, or into a new one for -1.
    void Save(int index);

    // address|port|alternate address|alternate port, as the controls make it.
    QString PortSettings() const;

private slots:
    void on_btnOk_clicked();
    void on_btnExit_clicked();
    void on_comboDevice_currentIndexChanged(int index);

private:
    QString CheckInput() const;

    std::unique_ptr<Ui_CGVNewNetDlg> ui;
    CWorkSpaceObj *m_pProject = nullptr;
    QString m_sType;
};
