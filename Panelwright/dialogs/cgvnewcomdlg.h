#pragma once

#include <QtWidgets/QDialog>

#include <memory>

class CWorkSpaceObj;
class Ui_CGVNewComDlg;

// Edits one serial device definition of the project: a new one, appended on
// Save(-1), or the one at a list position, rewritten in place.
class CGVNewComDlg : public QDialog
{
    Q_OBJECT
public:
    explicit CGVNewComDlg(CWorkSpaceObj *project, QWidget *parent = nullptr);
    ~CGVNewComDlg() override;

    void SetDeviceType(const QString &type) { m_sType = type; }
    QString DeviceType() const { return m_sType; }

    // Fills the controls from the definition at that position; -1 keeps the
    // defaults.
    void UpdateData(int index);
    // Writes the controls into that definition, or into a new one for -1.
    void Save(int index);

    // The port-settings text the controls make: port|baud|data|stop|parity|time-out.
    QString PortSettings() const;

private slots:
    void on_btnOk_clicked();
    void on_btnExit_clicked();
    void on_comboDevice_currentIndexChanged(int index);

private:
    QString CheckInput() const;

    std::unique_ptr<Ui_CGVNewComDlg> ui;
    CWorkSpaceObj *m_pProject = nullptr;
    QString m_sType;
};
