#pragma once

#include <QtCore/QString>
#include <QtWidgets/QDialog>

class CodeEditor;
class QListWidget;
class QModelIndex;
class QPushButton;

// Edits one script. The caller sets m_strScript, calls UpdateData and exec,
// and after OK calls Save and reads m_strScript back; Cancel keeps the
// stored script.
class CHMIScriptEditorDlg : public QDialog
{
    Q_OBJECT
public:
    explicit CHMIScriptEditorDlg(QWidget *parent = nullptr);
    ~CHMIScriptEditorDlg() override;

    // The script into the editor.
    void UpdateData();
    // The editor's text, trimmed, into the script.
    void Save();

    QString m_strScript;

private slots:
    void on_btnSave_clicked();
    void on_btnNot_clicked();
    void on_listInfo_doubleClicked(const QModelIndex &index);
    void on_listVar_doubleClicked(const QModelIndex &index);

private:
    // Appends the list's current row and a line break to the script.
    void AppendRow(QListWidget *list, const QModelIndex &index);

    CodeEditor *m_pEditor = nullptr;
    QListWidget *m_pListInfo = nullptr;
    QListWidget *m_pListVar = nullptr;
};
