#ifndef VANTOR_CORE_HMILOGINDIALOG_H
#define VANTOR_CORE_HMILOGINDIALOG_H

#include <QDialog>
#include <QString>

class CLogonHost;
class CUserObj;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

// The modal logon of the runtime. Accepted means the typed user may use the
// runtime; the caller takes UserName() as the logged-on user.
class CHMILoginDialog : public QDialog
{
    Q_OBJECT

public:
    // A null host means the registered CLogonHost.
    explicit CHMILoginDialog(QWidget *parent = nullptr, CLogonHost *host = nullptr);

    void UpdateData() {}
    void Save();
    const QString &UserName() const { return m_strUserName; }

public slots:
    void on_comboName_currentTextChanged(const QString &text);
    void on_comboName_currentIndexChanged(const QString &text);
    void on_btnOK_clicked();
    void on_btnCancel_clicked();

protected:
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void createPreview();
    void NameChanged(const QString &text);
    // Makes user the remembered one, with a fresh count, when it is not yet.
    void Remember(CUserObj *user);
    void WrongPassword(CUserObj *user);
    // A message of the dialog, in front of it.
    void Tell(const QString &text);

    CLogonHost *m_pHost;
    QString m_strUserName;
    QString m_strPassword;
    int m_nAllowTries = 100;
    int m_nTries = 0;
    CUserObj *m_pUser = nullptr;

    QComboBox *m_pComboName;
    QLineEdit *m_pEditPass;
    QPushButton *m_pBtnOK;
    QLabel *m_pPreview;
};

#endif
