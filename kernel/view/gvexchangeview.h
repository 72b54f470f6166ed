#pragma once

#include "kernel/view/gvobjeditview.h"

class CGVDataModel;
class GVPMapModeArg;
class MapMode;
class QWidget;

// Paste options, shared with InsertObject.
enum : unsigned int
{
    GVPPASTE_DONTMARK = 1,
    GVPPASTE_KEEPMARKS = 2
};

// The view layer that moves shapes between documents: pasting a model or a
// text into a page as one undo step, copying the marks out as a new model
// and painting the marks into another painter. Clipboard transport is not
// its business.
class CGVExchangeView : public CGVObjEditView
{
public:
    CGVExchangeView(CGVDataModel* model, QWidget* widget);
    ~CGVExchangeView() override;

    virtual void DrawMarkedObj(GVBasePainter& painter, const GVPPoint& origin) const;
    // A new model with one page holding copies of the marks; the caller owns it.
    virtual CGVDataModel* GetMarkedObjModel() const;
    virtual int Paste(const CGVDataModel& model, const GVPPoint& pos, GVPObjList* list, unsigned int options);
    int Paste(const QString& text, const GVPPoint& pos, GVPObjList* list, unsigned int options);

    GVPPoint GetViewCenter(const GVBasePainter* painter) const;
    GVPPoint GetPastePos(GVPObjList* list, GVBasePainter* painter);
    bool ImpLimitToWorkArea(GVPPoint& pos, const CGVPageView* pageView) const;
    void ImpGetPasteObjList(GVPPoint& pos, GVPObjList*& list);
    bool ImpGetPasteLayer(const GVPObjList* list, unsigned char& layer) const;
    void ImpPasteObject(CGVDrawShape* shape, GVPObjList& list, const GVPPoint& centre, const GVPSize& size,
                        const MapMode& mapMode, unsigned int options);
    bool IsExchangeFormatSupported(unsigned long format) const;

    // Clipboard entry points: this layer has no transport.
    bool Cut(unsigned long = 0) override { return false; }
    bool Yank(unsigned long = 0) override { return false; }
    bool Paste(QWidget*, unsigned long = 0) override { return false; }
    void CutMarked(unsigned long) {}
    void YankMarked(unsigned long) {}

private:
    // The first page view showing the list, null when none does.
    CGVPageView* ImpPageViewOfList(const GVPObjList* list) const;
    // Marks split by layer: everything off the control layer first.
    QList<const GVPMark*> ImpMarksControlsLast() const;
};
