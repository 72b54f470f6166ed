#pragma once

#include <QtWidgets/QDialog>

class QDialogButtonBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;

// The input variable of a shape: one tag name, typed or picked.
class CHMITagInputDlg : public QDialog
{
    Q_OBJECT
public:
    explicit CHMITagInputDlg(QWidget *parent = nullptr);
    ~CHMITagInputDlg() override;

    void UpdateData();
    void Save();

    QString m_sTag;

    QGridLayout *gridLayout = nullptr;
    QLabel *label = nullptr;
    QLineEdit *inputTag = nullptr;
    QPushButton *btnSelect = nullptr;
    QDialogButtonBox *buttonBox = nullptr;

private slots:
    void on_btnSelect_clicked();
};
