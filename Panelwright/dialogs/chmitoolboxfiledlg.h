#pragma once

#include <QtWidgets/QDialog>

#include <memory>

class QModelIndex;

// "ToolBox": the toolbox files ("*.trs") not open as a page yet, the
// shipped ones beside the program and the user's own (whose file of the
// same name stands for the shipped one). After acceptance Save puts the
// selected names, joined by ",", into m_sFiles.
class CHMIToolBoxFileDlg : public QDialog
{
    Q_OBJECT
public:
    explicit CHMIToolBoxFileDlg(QWidget *parent = nullptr);
    ~CHMIToolBoxFileDlg() override;

    // Lists the files of both folders but those an open page is titled after.
    void UpdateData();
    // The selected names into m_sFiles; nothing selected keeps it.
    void Save();

    QString m_sFiles;
    QString m_sFolder;
    QString m_sUserFolder;
    QString m_sFilter;

private slots:
    void on_listShapes_doubleClicked(const QModelIndex &index);

private:
    struct Form;
    std::unique_ptr<Form> ui;
};
