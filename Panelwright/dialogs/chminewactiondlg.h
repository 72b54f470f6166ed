#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtWidgets/QDialog>

class QComboBox;
class QDialogButtonBox;
class QLabel;
class QLineEdit;
class QPushButton;

// One action of a condition list: its entry text (the two-digit code and
// the label, "12Open Screen") and its parameter, typed or chosen with "...".
class CHMINewActionDlg : public QDialog
{
    Q_OBJECT
public:
    explicit CHMINewActionDlg(QWidget *parent = nullptr);
    ~CHMINewActionDlg() override;

    // The eleven entry texts, codes 10 to 20.
    static QStringList ActionEntries();

    // The entries into the combo box with m_sAction current (the first one
    // when it is none of them), m_sParam into the parameter field.
    void UpdateData();
    void Save();

    QString m_sAction;
    QString m_sParam;

private slots:
    void on_btnSelect_clicked();

private:
    QLabel *label = nullptr;
    QComboBox *comboAct = nullptr;
    QLabel *label_2 = nullptr;
    QLineEdit *editPara = nullptr;
    QPushButton *btnSelect = nullptr;
    QDialogButtonBox *buttonBox = nullptr;
};
