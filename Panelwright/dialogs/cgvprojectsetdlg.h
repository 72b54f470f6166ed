#pragma once

#include <QtWidgets/QDialog>

#include <memory>

class CWorkSpaceObj;
class QCheckBox;
class QHostInfo;
class SpinFieldCheck;
class Ui_CGVProjectSetDlg;

// "Project Setting": the owner copies the project's values into the
// members, calls UpdateData, runs the dialog and, only on OK, calls Save and
// copies the members back. The other fields go straight between the
// controls and the project; the condition and script buttons write into the
// project at once, whatever the dialog ends with.
class CGVProjectSetDlg : public QDialog
{
    Q_OBJECT
public:
    explicit CGVProjectSetDlg(CWorkSpaceObj *project, QWidget *parent = nullptr);
    ~CGVProjectSetDlg() override;

    void UpdateData();
    void Save();

    QString m_strStartPage;
    QString m_strIPAddress;
    int m_nDefWidth = 0;
    int m_nDefHeight = 0;
    int m_nScreenInterval = 0;
    int m_nDataInterval = 0;
    int m_nBlinkInterval = 0;

public slots:
    // Refuses a number field typed with no whole number in its range.
    void accept() override;

private slots:
    void on_btnSelect_clicked();
    void on_btnStartScript_clicked();
    void on_btnTimerScript_clicked();
    void on_btnExitScript_clicked();
    void on_btnInit_clicked();
    void on_btnTimer1_clicked();
    void on_btnClose_clicked();
    void on_comboType_currentIndexChanged(int index);
    void on_checkS1_clicked();
    void on_checkT1_clicked();
    void on_checkE1_clicked();

private:
    void HostFound(const QHostInfo &info);
    // The script editor over one of the project's scripts.
    void EditScript(QString &script, QCheckBox *shown);
    // The condition dialog over one of the project's condition lists.
    void EditConditions(const QString &title, QString &conditions, QCheckBox *shown);

    std::unique_ptr<Ui_CGVProjectSetDlg> ui;
    CWorkSpaceObj *m_pProject;
    SpinFieldCheck *m_pNumbers;
    int m_nLookup = -1;
};
