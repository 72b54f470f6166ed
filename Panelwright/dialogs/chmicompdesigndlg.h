#pragma once

#include <QtWidgets/QDialog>

#include <memory>

class QListWidgetItem;
class Ui_CHMICompDesignDlg;

// How a composite shape behaves at run time: the row of "None", "Button
// style", "Led style" or "Loop animation".
class CHMICompDesignDlg : public QDialog
{
    Q_OBJECT
public:
    explicit CHMICompDesignDlg(QWidget *parent = nullptr);
    ~CHMICompDesignDlg() override;

    void UpdateData();
    void Save();

    int m_nStyle = 0;

private slots:
    void on_CHMICompDesignDlg_accepted();
    void on_listOpt_itemDoubleClicked(QListWidgetItem *item);
    void on_listOpt_currentItemChanged(QListWidgetItem *, QListWidgetItem *) {}

private:
    std::unique_ptr<Ui_CHMICompDesignDlg> ui;
};
