#pragma once

#include <QtWidgets/QDialog>

class QDialogButtonBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;

// One entry of a pop-up menu: its title and the condition list it plays,
// typed or made in the condition dialog.
class CHMISubMenuDlg : public QDialog
{
    Q_OBJECT
public:
    explicit CHMISubMenuDlg(QWidget *parent = nullptr);
    ~CHMISubMenuDlg() override;

    void UpdateData();
    void Save();

    QString m_sMenuTitle;
    // The entry's condition list text.
    QString m_sLink;
    QString m_sTitle;

    QGridLayout *gridLayout = nullptr;
    QLabel *label = nullptr;
    QLineEdit *editName = nullptr;
    QLabel *label_2 = nullptr;
    QLineEdit *editLink = nullptr;
    QPushButton *btnSelect = nullptr;
    QDialogButtonBox *buttonBox = nullptr;

private slots:
    void on_btnSelect_clicked();
};
