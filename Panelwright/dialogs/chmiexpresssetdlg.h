#pragma once

#include <QtWidgets/QDialog>

#include <memory>

class QLineEdit;
class Ui_CHMIExpressSetDlg;

// One math expression, with a prompt and a window title of the caller's.
class CHMIExpressSetDlg : public QDialog
{
    Q_OBJECT
public:
    explicit CHMIExpressSetDlg(QWidget *parent = nullptr);
    ~CHMIExpressSetDlg() override;

    void UpdateData();
    void Save();

    // The tag picker (the variable manager, one choice) run over the parent
    // with the name preset; the name it gives back, however it was closed.
    static QString PickTag(QWidget *parent, const QString &preset = QString());
    // A pick into an expression field: a field without a blank is replaced
    // by the picked name, one with a blank gets " " and the name appended.
    // Nothing picked leaves a field without a blank as it was.
    static void PickInto(QWidget *parent, QLineEdit *edit);

    QString m_sTag;
    QString m_sTitle;
    QString m_sTips;

private slots:
    void on_btnSelect_clicked();

private:
    std::unique_ptr<Ui_CHMIExpressSetDlg> ui;
};
