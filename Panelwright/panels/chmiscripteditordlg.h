#pragma once

#include <QtCore/QString>
#include <QtWidgets/QDialog>

#include <functional>

class CGVPage;
class CHMICodeEditor;
class CWorkSpaceObj;
class QListWidget;
class QListWidgetItem;
class QModelIndex;
class QPushButton;
class QStyleSyntaxHighlighter;

// The dialog in which one script is edited: the code editor beside the
// project's page files and the current page's shape captions, and the
// script-visible tags; a double click on a row appends its text.
class CHMIScriptEditorDlg : public QDialog
{
    Q_OBJECT

public:
    explicit CHMIScriptEditorDlg(QWidget *parent = nullptr);
    ~CHMIScriptEditorDlg() override;

    // Puts m_strScript into the editor.
    void UpdateData();
    // m_strScript = the editor's text, blank-trimmed; a blank script is empty.
    void Save();

    // Application scripts are checked as the application runs them, the
    // others as a page runs them.
    void SetProjectScript(bool project);

    // The editor's text from or into a UTF-8 file.
    bool LoadFile(const QString &fileName);
    bool SaveFile(const QString &fileName) const;

    CHMICodeEditor *Editor() const { return m_pEditor; }
    QListWidget *ListInfo() const { return m_listInfo; }
    QListWidget *ListVar() const { return m_listVar; }

    // The page being edited in the designer, asked at construction; the
    // designer's window registers it.
    static void SetCurrentPageSource(std::function<CGVPage *()> source);

    // The shape members offered by the completion list after another word.
    static const QStringList &ShapeMembers();

    QString m_strScript;

private slots:
    void on_btnSave_clicked();
    void on_btnNot_clicked();
    void on_listInfo_doubleClicked(const QModelIndex &index);
    void on_listVar_doubleClicked(const QModelIndex &index);
    void on_listInfo_itemDoubleClicked(QListWidgetItem *item);
    void on_listInfo_itemClicked(QListWidgetItem *item);
    void on_listVar_currentItemChanged(QListWidgetItem *current, QListWidgetItem *previous);
    void documentWasModified();

private:
    void AppendRow(QListWidget *list, const QModelIndex &index);

    QStyleSyntaxHighlighter *m_pHighlighter;
    CHMICodeEditor *m_pEditor;
    QListWidget *m_listInfo;
    QListWidget *m_listVar;
    QPushButton *m_btnSave;
    QPushButton *m_btnNot;
};
