#pragma once

#include <QtCore/QString>
#include <QtWidgets/QDialog>

class QDialogButtonBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// The parameter of the write-data action: a tag, "@" and the value text.
class CHMIWriteDataDlg : public QDialog
{
    Q_OBJECT
public:
    explicit CHMIWriteDataDlg(QWidget *parent = nullptr);
    ~CHMIWriteDataDlg() override;

    // m_sParam into the fields when it splits at "@" into exactly two
    // non-empty parts; otherwise both fields stay empty.
    void UpdateData();
    // The fields into m_sParam: tag, "@", value.
    void GetData();

    QString m_sParam;

private slots:
    void on_btnSel_clicked();

private:
    QLabel *label = nullptr;
    QLineEdit *editTag = nullptr;
    QPushButton *btnSel = nullptr;
    QLabel *label_2 = nullptr;
    QPlainTextEdit *editValue = nullptr;
    QDialogButtonBox *buttonBox = nullptr;
};
