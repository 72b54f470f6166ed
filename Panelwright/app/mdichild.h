#pragma once

#include <QtWidgets/QMdiSubWindow>

class DiagramScene;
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
    bool autoSave();
    // Whether the page has changes that are not on disk: the model's, or
    // text typed in an open in-place editor.
    bool IsModified() const;
    bool maybeSave();
    void PageSet();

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

    DiagramScene *m_pScene = nullptr;
    TView *m_pView = nullptr;
};
