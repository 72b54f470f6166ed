#pragma once

#include <QtCore/QString>
#include <QtCore/qcontainerfwd.h>

class QAction;
class QComboBox;
class QFontComboBox;
class QGraphicsView;
class QStringList;
class CGVDrawShape;
class CGVPage;
class CGVPShapeDefaultStyle;
class GraphicsRectItem;
class CWorkSpaceObj;

// What the page editor needs of the designer's shell, which sits above it.
// The main window registers itself; without a host the views work alone.
class EditorHost
{
public:
    virtual ~EditorHost() {}
    // The one zoom box every page view shares; may be null.
    virtual QComboBox *ZoomComboBox() const = 0;
    // The page view of the current page window, or null.
    virtual QGraphicsView *CurrentPageView() const = 0;
    // The cursor position in page units for the status bar.
    virtual void ShowPosition(double x, double y) = 0;
    // The page names of the shown page file for the page switcher.
    virtual void SetPageNames(const QStringList &names) = 0;
    // The page shown, chosen in the page switcher without switching.
    virtual void ShowCurrentPageName(const QString &) {}
    // The shapes of the shown page for the objects tree; null empties it.
    virtual void ShowPageShapes(CGVPage *page) = 0;
    // The shell's command of that source text, or null; the editor enables
    // and checks commands through it.
    virtual QAction *FindAction(const QString &) const { return nullptr; }

    // The format toolbar's font family and size boxes; may be null. The
    // editor shows the marked shape's font in them without signals.
    virtual QFontComboBox *FontBox() const { return nullptr; }
    virtual QComboBox *FontSizeBox() const { return nullptr; }

    // ---- drawing tools and mouse gestures ----
    // Checks that button of the drawing palette (1 the select tool).
    virtual void CheckToolButton(int) {}
    // The stored default of the shape's type ("Default for New Shape").
    virtual void ApplyShapeDefault(CGVDrawShape *) {}
    // Stores the shape's attributes as the default of its type.
    virtual void AddShapeDefault(CGVDrawShape *) {}
    // Enables a command of the context menus unless it is not built yet.
    virtual void EnableCommand(const QString &, bool) {}
    // The page settings dialog of the view's page window.
    virtual void OpenPageSettings(QGraphicsView *) {}

    // ---- format commands ----
    // The font-size box shows the size without applying it.
    virtual void ShowFontSize(int) {}
    // ---- page files ----
    // The project's page folder, ending in "pagefiles/".
    virtual QString PageFolder() const { return QString(); }
    // The project's picture folder; empty without a project.
    virtual QString MediaFolder() const { return QString(); }
    // Opens the page file in a page window, or shows the one that has it.
    virtual bool OpenPageFile(const QString &) { return false; }
    // The user's DXF scale option: page units per drawing unit.
    virtual double DxfScale() const { return 2.0; }

    // ---- screen layout ----
    // One new page item per open page window, linked to its page, scene and
    // view, placed at the page's dialog position; the caller owns them.
    virtual void CollectPageItems(QList<GraphicsRectItem *> &) {}
    // Opens the page file when it is not open yet and returns a new page
    // item for it; null for an empty name or a missing file.
    virtual GraphicsRectItem *OpenLayoutPage(const QString &) { return nullptr; }
    // The project's runtime screen size; false without a project.
    virtual bool LayoutScreenSize(int *, int *) const { return false; }
    // The open project, or null.
    virtual CWorkSpaceObj *Project() const { return nullptr; }

    // ---- shape styles ----
    // The designer's table of default shape styles, or null.
    virtual QList<CGVPShapeDefaultStyle *> *ShapeStyles() { return nullptr; }

    // Not owned; null removes the host.
    static void Register(EditorHost *host);
    static EditorHost *Get();
};
