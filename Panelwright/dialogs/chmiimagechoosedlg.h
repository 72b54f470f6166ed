#pragma once

#include <QtWidgets/QDialog>

#include <memory>

class QLineEdit;
class Ui_CHMIImageChooseDlg;

// The normal and the pressed picture of an image button or lamp, file names
// in the project's resource folder.
class CHMIImageChooseDlg : public QDialog
{
    Q_OBJECT
public:
    explicit CHMIImageChooseDlg(QWidget *parent = nullptr);
    ~CHMIImageChooseDlg() override;

    void UpdateData();
    // Names typed by hand are kept.
    void Save();
    // A name typed by hand must name a picture inside the project's resource
    // folder; another is refused with a message and the dialog stays open.
    void accept() override;

    QString m_strNormal;
    QString m_strClick;

private slots:
    void on_btnSel1_clicked();
    void on_btnSel2_clicked();

private:
    // The image chooser on the member's name; a choice replaces it.
    void ChooseImage(QString &name, QLineEdit *edit);

    std::unique_ptr<Ui_CHMIImageChooseDlg> ui;
};
