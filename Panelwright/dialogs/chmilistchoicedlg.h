#pragma once

#include <QtWidgets/QDialog>

#include <memory>

class QListWidgetItem;
class Ui_CHMIListChoiceDlg;

// A shape's option list (one option a line) and its appearance style,
// chosen from the shape's styles: entries "name" or "name$value" joined
// by "@".
class CHMIListChoiceDlg : public QDialog
{
    Q_OBJECT
public:
    explicit CHMIListChoiceDlg(QWidget *parent = nullptr);
    ~CHMIListChoiceDlg() override;

    void UpdateData();
    // The option text, the current style's name and row (from 0). With no
    // style current the name stays and the row is -1.
    void Save();

    QString m_strOptions;
    int m_nStyleRow = -1;
    QString m_strStyles;
    QString m_strStyleName;

private slots:
    void on_listOpt_itemDoubleClicked(QListWidgetItem *item);
    void on_btnImport_clicked();

private:
    std::unique_ptr<Ui_CHMIListChoiceDlg> ui;
};
