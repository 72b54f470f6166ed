#pragma once

#include <QtWidgets/QDialog>

class QListWidget;
class QListWidgetItem;

// Chooser of toolbox files ("*.trs"): the shipped ones and the user's own
// (whose file of the same name stands for the shipped one). After
// acceptance m_strFiles holds the chosen names joined by ",".
class CHMIToolBoxFileDlg : public QDialog
{
    Q_OBJECT
public:
    explicit CHMIToolBoxFileDlg(QWidget *parent = nullptr);

    // Lists the files, names in m_strFiles chosen.
    void UpdateData();
    void Save();

    QString m_strFiles;

private slots:
    void onItemDoubleClicked(QListWidgetItem *item);

private:
    QListWidget *m_pList = nullptr;
};
