#pragma once

#include <QtWidgets/QMdiSubWindow>

class DiagramScene;
class QTimer;
class TView;

// One page window of the designer: owns the page's scene and page view.
class MdiChild : public QMdiSubWindow
{
    Q_OBJECT
public:
    explicit MdiChild(QWidget *parent = nullptr);
    ~MdiChild() override;

    // An untitled window "document<n>.pvg".
    void newFile();
    void newFile(const QString &name);
    bool saveByName();
    bool save();
    void saveAndClose();
    // Autosave: the unsaved state of the page is written as a recovery copy
    // beside its file; the file and the modified mark are left alone.
    bool autoSave();
    // Where autosave keeps the page file's unsaved state.
    static QString RecoveryPath(const QString &pagePath);
    // The recovery copy of the page is gone: it was saved or its changes
    // were given up.
    void DropRecovery();
    // Whether the page has changes that are not on disk: the model's, or
    // text typed in an open in-place editor.
    bool IsModified() const;
    bool maybeSave();
    // The close prompt's question alone: Save, Discard or Cancel, and 0 for
    // a page without unsaved changes.
    int AskToSave();
    // What maybeSave does with the answer; true when the window may close.
    bool TakeAnswer(int answer);
    void PageSet();

    // The title without the modified mark's placeholder, and the title set
    // with it: a window shows whether its page has unsaved changes.
    QString PageTitle() const;
    void SetPageTitle(const QString &title);
    // A window of newFile() that no page file has named yet.
    bool IsUntitled() const { return m_bUntitled; }
    void UpdateModifiedMark();

    // Writes the page to the path, an open in-place edit ended first, and
    // makes it the main window's current file; a failure is shown with path
    // and reason, and the window keeps its unsaved state.
    bool WriteModel(const QString &path);

    // The page file the window shows (the view's file once one is loaded
    // into it); empty for a window that has none.
    QString FilePath() const;

    TView *GetView() const { return m_pView; }
    DiagramScene *GetScene() const { return m_pScene; }

    // Set by the main window once a page file is loaded into the window.
    qint32 m_bHasFile = 0;
    // The name the page is saved under, without ".pvg".
    QString m_strPageName;

public slots:
    bool saveFile(const QString &fileName);
    void documentWasModified() {}

protected:
    void closeEvent(QCloseEvent *e) override;

private:
    void setCurrentFile(const QString &fileName);
    QString AskSaveName();
    // The page file the window's recovery copy belongs to, or empty.
    QString RecoveryPage() const;

    DiagramScene *m_pScene = nullptr;
    TView *m_pView = nullptr;
    // Gathers the edits of one event before the mark is worked out.
    QTimer *m_pMarkTimer = nullptr;
    // Given up in the close prompt: closing asks nothing more.
    bool m_bDiscarded = false;
    bool m_bUntitled = false;
};
