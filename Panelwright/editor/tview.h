#pragma once

#include "Panelwright/editor/mapview.h"
#include "kernel/geometry/gvprect.h"

#include <QtCore/QString>

class CGVDataModel;
class CGVDrawView;
class CGVPage;
class DiagramScene;

// The page editor view behind every page window: a zoomable view over the
// window's page scene that paints the page through the kernel's draw view.
class TView : public MapView
{
    Q_OBJECT
public:
    TView(DiagramScene *scene, QWidget *parent = nullptr);
    explicit TView(QWidget *parent = nullptr);
    ~TView() override;

    DiagramScene *GetScene() const { return m_scene; }
    CGVDataModel *GetModel() const;
    CGVDrawView *GetDrawView() const;
    // The page the kernel view shows, or null.
    CGVPage *GetPage() const;
    GVPSize GetPageSize() const;
    void UpdateSceneRect();
    void Redraw();
    void RedrawRect(const GVPRect &rect);

    // Page files: an untitled start, loading, and the file shown.
    void NewFile();
    // False when the file could not be read; the file is then shown all the
    // same, as before, and the model says why (LoadError).
    bool LoadFile(const QString &path);
    void SetCurrentFile(const QString &path);
    QString GetFileName() const;
    QString CurrentFile() const { return m_currentFile; }
    // The file name with the modified placeholder.
    QString ViewTitle() const { return m_title; }
    QString PageFilePath() const { return m_pageFilePath; }
    bool IsUntitled() const { return m_untitled; }
    // Shows that page of the model (clamped to the last); true when it switched.
    bool SetCurrentPage(int number);
    void UpdateObjectsTree();
    void UpdatePageCombo();

protected:
    void OnViewRectChanged() override;
    void drawBackground(QPainter *painter, const QRectF &rect) override;
    void mouseMoveEvent(QMouseEvent *e) override;
    void focusInEvent(QFocusEvent *e) override;

private:
    void InitDocument();

    DiagramScene *m_scene = nullptr;
    int m_currentPage = -1;
    QString m_pageFilePath;
    QString m_currentFile;
    QString m_title;
    bool m_untitled = true;
    bool m_updatingPages = false;
};

// Scene length of 20 view pixels and the pen width of creation and drag
// feedback that follows it; the last view whose visible area changed sets them.
extern double OverlayReferenceLength;
extern int OverlayPenWidth;
