/*
 * Declares a dialog around one HTML string; OK and Cancel only close it, so the caller has to
 * fetch the edited text with Save().
 */
#pragma once

#include <QtWidgets/QDialog>

#include <memory>

class Ui_CHMIRichTextDlg;

// The HTML text of a rich-text shape.
class CHMIRichTextDlg : public QDialog
{
    Q_OBJECT
public:
    explicit CHMIRichTextDlg(QWidget *parent = nullptr);
    ~CHMIRichTextDlg() override;

    void UpdateData();
    void Save();

    QString m_strHtml;

private slots:
    void on_btnOK_clicked() { accept(); }
    void on_btnCancel_clicked() { reject(); }

private:
    std::unique_ptr<Ui_CHMIRichTextDlg> ui;
};
