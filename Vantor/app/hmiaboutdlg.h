#ifndef VANTOR_APP_HMIABOUTDLG_H
#define VANTOR_APP_HMIABOUTDLG_H

#include <QDialog>

class Ui_CHMIAboutDlg;

// The runtime's about box.
class CHMIAboutDlg : public QDialog
{
    Q_OBJECT

public:
    explicit CHMIAboutDlg(QWidget *parent = nullptr);
    ~CHMIAboutDlg() override;

public slots:
    void on_pushButton_clicked();

private:
    Ui_CHMIAboutDlg *ui;
};

#endif
