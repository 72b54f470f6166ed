#pragma once

class CGVBaseView;
class CGVDrawShape;
class CGVPage;
class GVPPoint;
class GVPRect;
class QColor;
class QWidget;

// What the kernel's designer members need of the designer around them: the
// page editor's position mapping and snap distance, the feedback look, drag
// scrolling and the editor's hooks. The designer's shell registers itself;
// the kernel never reaches a main window. Calls about one page editor pass
// the view's host widget, which in the designer is that editor.
class GVDesignerHost
{
public:
    virtual ~GVDesignerHost() {}

    // Editor widget pixels to page (scene) coordinates and back, in place.
    virtual void MapToScene(QWidget* editor, GVPPoint* points, int count) const = 0;
    virtual void MapFromScene(QWidget* editor, GVPPoint* points, int count) const = 0;
    // The snap distance D: the logical length of 20 pixels of the editor.
    virtual int SnapDistance(QWidget* editor) const = 0;
    // Colour and pen width (2-6) of creation and drag outlines.
    virtual QColor FeedbackColor() const = 0;
    virtual int FeedbackPenWidth() const = 0;

    virtual void StartDragScrollMode(QWidget* editor) = 0;
    virtual void StopDragScroll(QWidget* editor) = 0;
    // Opens the edit dialog that fits the shape's kind; nothing for others.
    virtual void EditShapeOnDoubleClick(QWidget* editor, CGVDrawShape* shape) = 0;
    // The page size the editor's scene keeps for its tracker.
    virtual void SetTrackerSize(QWidget* editor, int width, int height) = 0;
    // The first marked shape after every change of the marks; null when
    // nothing is marked and when the mark view goes.
    virtual void SetCurrentShape(CGVDrawShape* shape) = 0;
    virtual void UpdateEditActions(int markCount) = 0;
    // A shape was inserted into or removed from a list of the page.
    virtual void FillObjectsTree(CGVPage* page) = 0;

    // The format toolbar's pickers show a marked shape's values without
    // signalling, so nothing flows back to the shapes. A shell without
    // the toolbar keeps these empty bodies.
    enum PickerColor { FontColor, FillColor, LineColor, PatternColor };
    virtual void SetPenWidth(int) {}
    virtual void SetColorNoSignal(PickerColor, const QColor&) {}
    virtual void SetPenStyle(int) {}
    virtual void SetArrowStyle(int) {}

    // The feedback colour for a page background: red 255 - R, green
    // 255 - G below 123 and 79 otherwise, blue B.
    static QColor FeedbackColorFor(const QColor& background);
    // The feedback pen width for a snap distance: D / 10, kept within 2-6.
    static int FeedbackPenWidthFor(int snapDistance);

    // Not owned; null removes the host.
    static void Register(GVDesignerHost* host);
    static GVDesignerHost* Get();
};

// The page editor widget as the designer's shape members reach it through
// their host widget.
class GVDesignerEditor
{
public:
    virtual ~GVDesignerEditor() {}
    // The kernel view whose marks the editor shows, or null.
    virtual CGVBaseView* EditorKernelView() const = 0;
    // Repaints that part of the page scene on all layers; null: all of it.
    // False when the editor has no scene.
    virtual bool InvalidateScene(const GVPRect* rect) = 0;
};

// The registered host's feedback values; without a host a white page's colour
// and the overlay pen width the page editor last set (2 at start).
QColor gvFeedbackColor();
int gvFeedbackPenWidth();
void gvSetOverlayPenWidth(int width);
// The colour that contrasts with the background of the page last shown: the
// designer's view sets it whenever its map mode changes. White page's at start.
QColor gvBorderContrastColor();
void gvSetBorderContrastColor(const QColor& colour);
// The registered host's snap distance for the editor; 20 without a host.
int gvSnapDistance(QWidget* editor);
