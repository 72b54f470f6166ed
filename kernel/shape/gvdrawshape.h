#pragma once

#include "kernel/geometry/gvpcolor.h"
#include "kernel/geometry/gvprect.h"
#include "kernel/geometry/yplcontainer.h"
#include "kernel/items/fany.h"
#include "kernel/model/gvbroadcaster.h"
#include "kernel/shape/gvedittext.h"
#include "kernel/shape/gvpobjusercall.h"
#include "kernel/view/gvxdragview.h"

#include <QtCore/QList>
#include <QtCore/QMap>
#include <QtCore/QSharedPointer>
#include <QtCore/QString>

class CGVDataModel;
class CGVGroupShape;
class CGVDrawShape;
class CGVPage;
class CGVPageView;
class CGVDragStat;
class CGVPortShape;
class CGVPortShapeList;
class GVPHdl;
class GVPHdlList;
class GVSvgExportContext;
class GVSvgPresentation;
class QFile;
class QPainter;
class YPLXPolyPolygon;
class GVPObjGeoData;
class GVPObjList;
class GVPObjPlusData;
class GVPObjUserData;
class GVPPoolItem;
class GVSetOfByte;
class QDataStream;
class YPLFraction;
struct GVValueRanges;
enum MapUnit : qint32;
struct GVPObjMacroHitRec;
struct GVPGluePick;
struct GVPGlueHit;
class CDC;
struct GVP_WARNINGDATA;
struct tagEventData;
class FXPainter;
class GVBasePainter;
class GVXLineGeometry;
class GVXTextParaObject;
class QBrush;
class QPen;
class QPixmap;
class QFont;
class QRect;
class QRectF;
class QStringList;
class QTextEdit;
class QTextOption;
class QWidget;
struct GVXPaintInfoRec;

namespace yplx {
class ObjectUser;
namespace properties {
class BaseProperties;
}
}

class CGVItemPool;
class CGVStyleSheet;
class GVBroadcastItemChange;
class GVPXItemSet;

// One custom ("Addi") value of a shape.
struct GV_FIELD
{
    qint32 nId = 0;
    QString strName;
    FANY value;
};

// One custom property a shape class declares, with its default and label.
struct GVP_CUST_PROP
{
    qint32 nId = 0;
    FANY defValue;
    QString strLabel;
};

// One state entry: a condition text and a command text.
struct tagGVP_STATE
{
    QString strCondition;
    QString strCommand;
};

// Kinds of contour a shape class may offer; the base knows none.
enum gvpContourType : qint32 {};

// Run-time type token of the shape family: the address of the class's CreateType.
typedef CGVDrawShape* (*GVPShapeType)();

// Defaults by property id that a program may add; nothing fills it by default.
extern QMap<int, FANY> gfxDefValues;
// The value stored for the id in gfxDefValues, or a value of kind -1.
FANY GVGetDefValue(int id);

// The abstract base of every element on a page. Settings are properties
// addressed by id: four strings live in members, the others as interned
// property items in the property list; ids the shape does not hold answer
// with their default.
class CGVDrawShape : public CGVListener
{
public:
    CGVDrawShape();
    ~CGVDrawShape() override;

    static CGVDrawShape* CreateType();
    static bool IsOf(GVPShapeType type);
    virtual GVPShapeType Type() const;
    virtual bool IsA(GVPShapeType type) const;

    virtual void UpdateComp() {}
    virtual QString GetBaseName() const;

    // Property list, by item. Handing it out counts as a change of it.
    YPLContainer& GetPropList()
    {
        NotePropertyEdit();
        return m_lstProps;
    }
    // Counts the changes of every shape's property list and of the texts
    // the list stands for (name, caption, key, value condition): a writer
    // that sees the count unchanged across a write changed none of them.
    static quint32 PropertyEdits();
    static void NotePropertyEdit();
    // Asks the processor to fetch what painting reads first, a step at a
    // time a few shapes ahead: the shape itself (step 0), then its property
    // list (1) and the list's items (2).
    void PrefetchForPaint(int nStep) const;
    virtual void ClearAllProp();
    virtual int AddNewProperty(GVPPoolItem& item);
    virtual int AddNewPropertyPtr(GVPPoolItem* item);
    virtual int GetPropCount() const;
    virtual int RemoveProperty(int id);
    virtual int RemoveProperty(GVPPoolItem* item);
    virtual GVPPoolItem* DoInitAndAdd(const int& id, const FANY& value);
    virtual GVPPoolItem* FindProperty(int id) const;
    virtual GVPPoolItem* FindProperty2(const QString& name) const;
    virtual int ReCreateProperty(GVPPoolItem* item);
    virtual void DoAddCustProp() {}
    GVPPoolItem* GetProperty(int id) const;

    // Property values, by id.
    virtual int PutPropValue(const int& id, const FANY& value);
    virtual int PutPropValue2(const QString& name, const FANY& value);
    virtual int PutPropBoolValue(const int& id, const int& v);
    virtual int PutPropStringValue(const int& id, const QString& v);
    virtual int PutPropIntValue(const int& id, const int& v);
    virtual int PutPropFloatValue(const int& id, const float& v);
    virtual int PutPropDoubleValue(const int& id, const double& v);
    virtual int PutPropDateValue(const int& id, const YPLXPolygon& v);
    virtual int PutPropColorValue(const int& id, const GVPColor& v);
    virtual int PutPropDWordValue(const int& id, const int& v);
    virtual int DoGetInitPropValue(FANY& value, const int& id) const;
    virtual void DoStateChange(const QString&) {}
    virtual int GetPropValue(FANY& value, const int& id) const;
    virtual int GetPropValue2(FANY& value, const QString& name) const;
    virtual int GetPropValueExt(FANY& value, const int& id) const;
    virtual int GetPropBoolValue(int& v, const int& id) const;
    virtual int GetPropStringValue(QString& v, const int& id) const;
    virtual int GetPropIntValue(int& v, const int& id) const;
    virtual int GetPropFloatValue(float& v, const int& id) const;
    virtual int GetPropDoubleValue(double& v, const int& id) const;
    virtual int GetPropDateValue(YPLXPolygon& v, const int& id) const;
    virtual int GetPropColorValue(GVPColor& v, const int& id) const;
    virtual int GetPropDWordValue(long& v, const int& id) const;
    virtual void OnPropertyChange(const int&, GVPPoolItem*) {}
    virtual int ChangeProperty(GVPPoolItem* item);
    virtual int UpdateProperty(GVPPoolItem& item);
    virtual void SetProperty(GVPPoolItem* item);
    virtual void TakeShapeValue(QList<int>& ids) const;
    // Item names belong to this shape: the item is copied, named and
    // interned again, so shapes sharing the value keep their own names.
    virtual void SetPropItemName(int id, const QString& name);
    virtual void TakePropertyItemName(int id, QString& name, QString& desc) const;
    // The item's name and description together, as SetPropItemName.
    void SetPropItemNames(int id, const QString& name, const QString& desc);
    virtual void CacheProperties();

    // User properties added at run time; 0 when the id already has a value.
    int AddBoolUserProperty(long id, int value, const QString& name);
    int AddStringUserProperty(long id, QString value, const QString& name);
    int AddIntUserProperty(long id, long value, const QString& name);
    int AddFloatUserProperty(long id, float value, const QString& name);
    int AddDoubleUserProperty(long id, double value, const QString& name);
    int AddDateUserProperty(long id, YPLXPolygon value, const QString& name);
    int AddColorUserProperty(long id, GVPColor value, const QString& name);
    int AddDWordUserProperty(long id, long value, const QString& name);

    // Custom ("Addi") values.
    int GetAddiValue(FANY& value, const int& id) const;
    int FindAddiId(const int& id) const;
    GV_FIELD& GetAddiField(const int& index) { return m_lstAddi[index]; }
    int PutAddiValue(const int& id, const FANY& value);
    int ChangeAddiName(const int& id, const QString& name);
    QString GetAddiName(const int& id) const;
    void RemoveAllAddi() { m_lstAddi.clear(); }

    void AddObjectUser(yplx::ObjectUser& user) { m_aObjectUsers.append(&user); }
    void RemoveObjectUser(yplx::ObjectUser&) {}

    // Property-backed attributes.
    int IsVisible() const;
    void SetVisible(const int& b);
    int GetWithLabelShow() const;
    void SetWithLabelShow(const int& b);
    virtual int GetInitFontAngle() const;
    void SetInitRotate(const int& n);
    unsigned GetTextHorzAlignment() const;
    void SetTextHorzAlignment(const unsigned& n);
    unsigned GetTextVertAlignment() const;
    void SetTextVertAlignment(const unsigned& n);
    int IsMultiLine() const;
    void SetMultiLine(const int& b);
    QString GetFaceName() const;
    void SetFaceName(QString name);
    int GetPointSize() const;
    void SetPointSize(const int& n);
    int GetHeight() const;
    void SetHeight(const int& n);
    GVPColor GetFontColor() const;
    void SetFontColor(const GVPColor& c);
    int GetWeight() const;
    void SetWeight(const int& n);
    int GetItalic() const;
    void SetItalic(const int& b);
    int GetUnderline() const;
    void SetUnderline(const int& b);
    int GetStrikeout() const;
    void SetStrikeout(const int& b);
    double GetMinValue() const;
    void SetMinValue(const double& d);
    double GetMaxValue() const;
    void SetMaxValue(const double& d);
    int GetShadow() const;
    void SetShadow(const int& b);
    GVPColor GetShadowColor() const;
    void SetShadowColor(const GVPColor& c);
    GVPColor GetShadowPatternColor() const;
    void SetShadowPatternColor(const GVPColor& c);
    int GetShadowOffsetX() const;
    void SetShadowOffsetX(const int& n);
    int GetShadowOffsetY() const;
    void SetShadowOffsetY(const int& n);
    int GetShadowBrushType() const;
    void SetShadowBrushType(const unsigned& n);
    int GetShadowBrushHatch() const;
    void SetShadowBrushHatch(const int& n);
    unsigned char GetTransparentValue() const;
    void SetTransparentValue(const unsigned char& n);
    int GetTransparent() const;
    void SetTransparent(const int& b);
    int GetBrushType() const;
    void SetBrushType(const int& n);
    int GetBrushHatch() const;
    void SetBrushHatch(const int& n);
    GVPColor GetPatternColor() const;
    void SetPatternColor(const GVPColor& c);
    GVPColor GetBkColor() const;
    void SetBkColor(const GVPColor& c);
    int IsNullPen() const;
    void SetNullPen(const int& b);
    int GetPenStyle() const;
    void SetPenStyle(const int& n);
    int GetLineWidth() const;
    void SetLineWidth(const int& n);
    GVPColor GetLineColor() const;
    void SetLineColor(const GVPColor& c);
    int GetStartArrowType() const;
    void SetStartArrowType(const int& n);
    int GetEndArrowType() const;
    void SetEndArrowType(const int& n);
    int GetArrowLength() const;
    void SetArrowLength(const int& n);
    QString GetKeyId1() const;
    void SetKeyId1(const QString& s);
    QString GetKeyId2() const;
    void SetKeyId2(const QString& s);
    QString GetKeyId3() const;
    void SetKeyId3(const QString& s);
    QString GetChoiceList() const;
    void SetChoiceList(const QString& s);
    QString GetValueChangeScript() const;
    void SetValueChangeScript(const QString& s);
    QString GetStateString() const;
    void SetStateString(const QString& s);
    virtual QString GetStateType() const;
    void SetStateType(const QString& s);

    QTextOption GetTextOption() const;
    // Fills the drawing-attribute cache that painting code reads.
    void DoPreProp();

    QString GetObjectCaption() const { return m_strCaption; }
    void SetObjectCaption(const QString& s) { m_strCaption = s; }
    // Name of the format an imported drawing gave the shape (a dimension's
    // text); kept in memory only.
    QString GetFormatName() const { return m_strFormatName; }
    void SetFormatName(const QString& s) { m_strFormatName = s; }
    virtual void TakeObjNameSingul(QString& s) const;
    virtual void TakeObjNamePlural(QString& s) const;

    void SetMoveProtect(int b);
    void SetResizeProtect(int b);
    void SetPrintable(int b);

    void ActionChanged() const {}
    virtual unsigned GetObjInventor() const { return 100; }
    virtual unsigned short GetObjIdentifier() const { return static_cast<unsigned short>(m_nObjType); }
    void SetObjType(int n) { m_nObjType = n; }
    virtual void SetType(int) {}

    // ---- geometry, rectangles and transforms ----
    virtual const GVPRect& GetBoundRect() const;
    virtual const GVPRect& GetCurrentBoundRect() const;
    virtual const GVPRect& GetLastBoundRect() const { return m_rcSnap; }
    virtual const GVPRect& GetSnapRect() const { return m_rcSnap; }
    virtual void RecalcBoundRect() {}
    virtual void RecalcSnapRect() {}
    virtual const GVPRect& GetLogicRect() const { return GetSnapRect(); }
    virtual void TakeUnrotatedSnapRect(GVPRect& rect) const { rect = GetSnapRect(); }
    // The stored rectangle; empty right and bottom edges come back one larger.
    GVPRect GetSimpleRect() const;
    int width() const;
    int height() const;
    int xPos() const;
    int yPos() const;
    virtual const GVPPoint& GetAnchorPos() const { return m_ptAnchor; }
    virtual GVPPoint GetRelativePos() const;
    virtual GVPPoint GetRefPoint() const;
    // 80 x 80; in the designer the shape's default-size member.
    virtual GVPSize DefaultSize() const;
    virtual long GetRotateAngle() const { return 0; }
    virtual long GetShearAngle(int = 0) const { return 0; }
    // Clears the transform capabilities the base does not offer.
    virtual void TakeObjInfo(quint8 (&info)[3]) const;

    virtual void NbcMove(const GVPSize& size);
    virtual void NbcResize(const GVPPoint& ref, const YPLFraction& xFact, const YPLFraction& yFact);
    virtual void NbcRotate(const GVPPoint& ref, long angle, double sn, double cs);
    virtual void NbcMirror(const GVPPoint& p1, const GVPPoint& p2);
    virtual void NbcShear(const GVPPoint& ref, long angle, double tn, int vertical);
    virtual void NbcSetSnapRect(const GVPRect& rect);
    virtual void NbcSetLogicRect(const GVPRect& rect) { NbcSetSnapRect(rect); }
    virtual void NbcSetRelativePos(const GVPPoint& p);
    virtual void NbcSetAnchorPos(const GVPPoint& p);
    virtual void NbcSetPoint(const GVPPoint&, quint16) {}
    virtual int NbcInsPoint(const GVPPoint&, int, int, int&) { return -1; }
    virtual int NbcInsPoint(quint16, const GVPPoint&, int, int, int) { return -1; }
    virtual int NbcDelPoint(quint16) { return 1; }
    virtual CGVDrawShape* NbcRipPoint(quint16, quint16&) { return nullptr; }
    virtual void NbcShut() {}
    virtual void NbcSetLayer(quint8 layer) { m_nLayer = layer; }

    virtual void Move(const GVPSize& size);
    virtual void Resize(const GVPPoint& ref, const YPLFraction& xFact, const YPLFraction& yFact);
    virtual void Rotate(const GVPPoint& ref, long angle, double sn, double cs);
    virtual void Mirror(const GVPPoint& p1, const GVPPoint& p2);
    virtual void Shear(const GVPPoint& ref, long angle, double tn, int vertical);
    virtual void SetRelativePos(const GVPPoint& p);
    virtual void SetAnchorPos(const GVPPoint& p);
    virtual void SetSnapRect(const GVPRect& rect);
    virtual void SetLogicRect(const GVPRect& rect);
    virtual void SetPoint(const GVPPoint& p, quint16 index);
    virtual int InsPoint(const GVPPoint& p, int a, int b, int& index);
    virtual int InsPoint(quint16 index, const GVPPoint& p, int a, int b, int c);
    virtual int DelPoint(quint16 index);
    virtual CGVDrawShape* RipPoint(quint16 index, quint16& newIndex);
    virtual void Shut();
    virtual void SetLayer(quint8 layer);

    virtual void MoveTo(int x, int y);
    virtual void MoveShape(const GVPPoint& p) { MoveTo(p.x, p.y); }
    virtual void MoveCenterTo(int x, int y);
    virtual void ScaleShape(double sx, double sy, double cx, double cy);
    virtual void ScaleFromCenter(double sx, double sy);
    virtual void RotateShape(double angle, double cx, double cy);
    virtual void RotateFromCenter(int angle);
    virtual void PositionShape(const GVPRect& rect) { SetLogicRect(rect); }
    void OffsetAllPoints(const GVPPoint& p);
    virtual void Create(const GVPRect&, const QString&) {}

    virtual quint32 GetPointCount() const { return 0; }
    // A copy of the point GetPointRef refers to; (0, 0) where it refers to none.
    virtual GVPPoint GetPoint(quint16 index) const
    {
        const GVPPoint* p = GetPointRef(index);
        return p ? *p : GVPPoint(0, 0);
    }
    // Point index of the shape itself; the base has none.
    virtual const GVPPoint* GetPointRef(quint16) const { return nullptr; }
    virtual quint32 GetSnapPointCount() const { return GetPointCount(); }
    virtual GVPPoint GetSnapPoint(quint16 index) const { return GetPoint(index); }

    virtual quint16 GetLayer() const { return m_nLayer; }
    // Adds the layers of the shape and of its sub-list to the set.
    virtual void GetLayer(GVSetOfByte& set) const;
    virtual GVPObjList* GetSubList() const { return nullptr; }

    virtual void SetObjList(GVPObjList* list) { m_pObjList = list; }
    virtual void SetPage(CGVPage* page);
    virtual void SetModel(CGVDataModel* model);
    GVPObjList* GetObjList() const { return m_pObjList; }
    CGVPage* GetPage() const { return m_pPage; }
    CGVDataModel* GetModel() const { return m_pModel; }
    // The group owning the shape's list, or null.
    CGVDrawShape* GetUpGroup() const;
    quint32 GetOrdNum() const;
    int IsMasterPageBackgroundObject() const;
    int IsInDestruction() const;

    virtual void SetChanged();
    virtual void SetRectsDirty(int notMyself = 0);
    void SetBoundRectDirty() { m_bBoundRectDirty = 1; }
    void SendRepaintBroadcast(int flag = 0) const;
    void SendRepaintBroadcast(const GVPRect& rect) const;
    void SendUserCall(GVPUserCallType kind, const GVPRect& oldBound);
    void SetInserted(int inserted);
    int IsInserted() const { return m_bInserted; }
    void ActionInserted() const {}
    void ActionRemoved() const {}

    virtual GVPObjGeoData* NewGeoData() const;
    virtual void SaveGeoData(GVPObjGeoData& geo) const;
    virtual void RestGeoData(const GVPObjGeoData& geo);
    virtual GVPObjGeoData* GetGeoData() const;
    virtual void SetGeoData(const GVPObjGeoData& geo);

    // The port list, null when the shape has none.
    CGVPortShapeList* GetGluePointList() const;
    CGVPortShapeList* ForceGluePointList();
    int SetGlueReallyAbsolute(int on);
    void NbcRotateGluePoints(const GVPPoint& ref, long angle, double sn, double cs);
    void NbcMirrorGluePoints(const GVPPoint& p1, const GVPPoint& p2);
    void NbcShearGluePoints(const GVPPoint& ref, long angle, double tn, int vertical);

    // ---- handles, gestures, ports, links and SVG export ----
    virtual quint16 GetCreatePointer() const;
    // The outline: the bound rectangle as one closed polygon.
    virtual void TakeXorPoly(YPLXPolyPolygon& poly, int detail) const;
    virtual quint16 GetHdlCount() const;
    // A new handle the caller owns; null past the frame handles or when resize-protected.
    virtual GVPHdl* GetHdl(quint16 index) const;
    virtual GVPPoint GetRotatePoint(int distance);
    virtual GVPSize GetRotateSize();
    virtual quint16 GetPlusHdlCount(const GVPHdl& hdl) const;
    virtual GVPHdl* GetPlusHdl(const GVPHdl& hdl, quint16 index) const;
    virtual void AddToHdlList(GVPHdlList& list) const;
    virtual int BegDrag(CGVDragStat& drag) const;
    virtual int MovDrag(CGVDragStat& drag) const;
    virtual int EndDrag(CGVDragStat& drag);
    virtual QString GetDragComment(const CGVDragStat& drag, int, int) const;
    virtual void TakeDragPoly(const CGVDragStat& drag, YPLXPolyPolygon& poly) const;
    virtual int BegCreate(CGVDragStat& drag);
    virtual int MovCreate(CGVDragStat& drag);
    virtual int EndCreate(CGVDragStat& drag, gvpCreateCmd cmd);
    virtual int BckCreate(CGVDragStat& drag);
    virtual void BrkCreate(CGVDragStat&) {}
    virtual void BrkDrag(CGVDragStat&) const {}
    virtual int HasSpecialDrag() const { return 0; }
    // Shapes edited point by point (their handles are their points).
    virtual int IsPolyObj() const { return 0; }
    // Shapes with a selection of their own inside (the table's cells) drop
    // it here when the view marks or unmarks them as a whole.
    virtual void ResetAllSelection() {}
    virtual int HasTextEdit() const { return 0; }
    virtual void TakeCreatePoly(const CGVDragStat& drag, YPLXPolyPolygon& poly) const;
    virtual void ResetHandleData() {}
    // The rectangle a drag of a frame handle to the current point gives.
    GVPRect ImpDragCalcRect(const CGVDragStat& drag) const;
    void ImpTakeDescriptionStr(quint16, QString&, quint16) const {}
    // Draws NspToggleEdgeXor under raster operation 4 with a black line and
    // no fill, then puts the previous raster operation back.
    virtual void ToggleEdgeXor(const CGVDragStat& drag, FXPainter& painter, int tail1, int tail2, int detail) const;
    // Connectors draw their rubber band here; the base draws nothing.
    virtual void NspToggleEdgeXor(const CGVDragStat&, FXPainter&, int, int, int) const {}

    // The new port's index in the port list.
    virtual int CreateDefaultPort(double fx, double fy, int escDir);
    virtual CGVPortShape* GetPortAt(const int& index);
    virtual void RemoveAllPorts();
    virtual void RemoveAllLinks();
    // Connectors are the listeners of the shape's own broadcaster that are edges.
    virtual void GetAllLinks(QList<CGVDrawShape*>& links);
    virtual void GetAllFromLinks(QList<CGVDrawShape*>& links);
    virtual void GetAllToLinks(QList<CGVDrawShape*>& links);
    virtual int HasLink();
    virtual int GetOtherPort(CGVPortShape& port, CGVDrawShape* link);
    virtual CGVDrawShape* GetOtherNode(CGVDrawShape* link);
    virtual int GetNodesLinked(QList<CGVDrawShape*>& nodes);
    virtual void GetNodesFromThis(QList<CGVDrawShape*>& nodes);
    virtual void GetNodesToThis(QList<CGVDrawShape*>& nodes);
    virtual int GetAllPortsCenters(QList<GVPPoint>& centers) const;
    virtual int GetAllLinkShapes(QList<CGVDrawShape*>& shapes);
    // The four vertex and four corner glue points, then the port list.
    virtual void GetAllPorts(QList<CGVPortShape>& ports);
    virtual int GetAllLinkToShapes(QList<CGVDrawShape*>& shapes);
    virtual int GetAllLinkFromShapes(QList<CGVDrawShape*>& shapes);
    virtual void GetBoundPts(QList<GVPPoint>& pts);
    virtual int GetShapesLinked(QList<CGVDrawShape*>& shapes);
    virtual int GetShapesLinkedTo(QList<CGVDrawShape*>& shapes);
    virtual int GetShapesLinkedFrom(QList<CGVDrawShape*>& shapes);
    virtual CGVDrawShape* GetOtherEndShapeOnLink(CGVDrawShape* link);
    virtual CGVPortShape GetOtherEndPortOnLink(CGVDrawShape* link);
    virtual int IsNode() const { return 1; }
    virtual int IsEdge() const { return 0; }
    virtual CGVPortShape GetVertexGluePoint(quint16 index) const;
    virtual CGVPortShape GetCornerGluePoint(quint16 index) const;
    // A connector's start (tail 1) or end shape while it is on its page and inserted.
    virtual CGVDrawShape* GetConnectedNode(int) const { return nullptr; }
    // A connector attaches that end to the shape and re-routes itself.
    virtual void ConnectToNode(int, CGVDrawShape*) {}
    // A connector lets go of that end.
    virtual void DisconnectFromNode(int) {}
    // Whether the connector's end still meets a glue point of its shape.
    virtual int CheckNodeConnection(int) const { return 1; }
    // A connector recomputes its route when next used.
    virtual void SetEdgeTrackDirty() {}
    virtual void Reformat() {}
    // A connector's start and end ports; 0 while that end is free.
    virtual int FromPort(CGVPortShape&) { return 0; }
    virtual int ToPort(CGVPortShape&) { return 0; }
    void AddPort(double fx, double fy, int escDir);
    int AddNewPort(const GVPPoint& p, int escDir);
    void RemovePort(const int& index);
    int IsShapeLinked(CGVDrawShape* shape);
    void SourceLinksUnique(QList<CGVDrawShape*>& links);
    void DestinationLinksUnique(QList<CGVDrawShape*>& links);

    // Element writers; each result is a new string. Text and attribute
    // values pass through SVG_HtmlFilter.
    virtual QString SVG_Poly(GVPPoint* pts, int count);
    virtual QString SVG_Line(const GVPPoint& p1, const GVPPoint& p2);
    virtual QString SVG_Polyline(GVPPoint* pts, int count);
    virtual QString SVG_Rect(const GVPRect& rect);
    virtual QString SVG_Ellipse(const GVPRect& rect);
    virtual QString SVG_Bezier(GVPPoint* pts, int count);
    // The colour is 0x00BBGGRR.
    virtual QString SVG_Fill(unsigned long bgr, int percent);
    virtual void SVG_Gen(QString& out, int brushType);
    virtual void SVG_GenFill(QString& out, const QString& extra1, const QString& extra2);
    virtual GVPRect GetSVGTextPosition(QPainter* painter, int& flags);
    virtual QString SVGGenDrawText(QPainter* painter, const QString& text, const GVPRect& rect, unsigned int format,
                                   const unsigned long& color, const int& a, const int& b, const QString& id);
    virtual QString SVG_Path();
    virtual void SVG_AddText(QString& out);
    // Whether the elements above draw the shape. A shape whose look is its
    // own painting (widgets, controls) is written as that picture instead.
    virtual bool HasSvgForm() const { return true; }
    // The shape as painted, at its place and size: an embedded PNG image.
    QString SVG_Picture();
    virtual void ExportToSVG(QString* out);
    // 0 when the file is not open for writing or not all bytes were written.
    // Shapes written into one open file share its context until it closes.
    virtual int ExportToSVG(QFile* file);
    // The shapes of one document share a context: ids stay unique and each
    // pattern or gradient is defined once.
    void ExportToSVG(QString* out, GVSvgExportContext& context);
    int ExportToSVG(QFile* file, GVSvgExportContext& context);
    QString SVG_Hatch(QString* defs);
    QString SVG_Gradient(QString* defs);
    QString SVG_AddTextHeader();
    QString SVG_Image(QString path, GVPRect rect);
    QString SVG_SimpleText(const QString& text, int x, int y, int underline, int strikeout);
    // The text escaped for XML character data and attribute values.
    static QString SVG_HtmlFilter(QString text);
    double PixXToPoint(double x) const { return x; }
    double PixYToPoint(double y) const { return y; }
    // Set only while ExportToSVG runs.
    GVSvgExportContext* m_pSvgContext = nullptr;

    // ---- record and copying ----
    virtual void WriteData(QDataStream& s);
    virtual void ReadData(QDataStream& s);
    virtual void BuildIndexForProp();
    virtual void ReBuildProp();
    virtual void AfterRead();
    virtual CGVDrawShape& operator=(const CGVDrawShape& src);
    // A copy made by the factory, or null when it knows no such shape.
    virtual CGVDrawShape* Clone() const;
    virtual CGVDrawShape* Clone(CGVPage* page, CGVDataModel* model) const;

    friend QDataStream& operator<<(QDataStream& s, CGVDrawShape& shape);
    friend QDataStream& operator>>(QDataStream& s, CGVDrawShape& shape);

    // ---- live values, states, timers and host callbacks ----
    virtual double GetCurrentValue() const { return m_dCurrentValue; }
    virtual void SetCurrentValue(const double& value);
    virtual void SetSimpleValue(const double& value);
    virtual void DoCurrentValueChange(const double& value);
    virtual void GetValueStateListEx(QList<tagGVP_STATE>* list);
    virtual void HandleValueChange(const QString& command);
    // The Windows forms' blink step, on the shape's own timer; in the
    // designer the tick ends the flash; the Linux runtime ignores it.
    virtual void OnFlashTimer(int timerId);
    virtual void GetStateListEx(QList<tagGVP_STATE>* list);
    virtual void OnLButtonDown(unsigned, CPoint) {}
    virtual void OnLButtonDblClk(unsigned, CPoint) {}
    virtual void OnLButtonUp(unsigned, CPoint) {}
    virtual void OnRButtonDown(unsigned, CPoint) {}
    virtual void OnRButtonDblClk(unsigned, CPoint) {}
    virtual void OnRButtonUp(unsigned, CPoint) {}
    virtual void OnMouseLeave(unsigned, CPoint) {}
    virtual void OnMouseMove(unsigned, CPoint) {}
    virtual void OnKeyDown(unsigned, unsigned, unsigned) {}
    virtual void OnKeyUp(unsigned, unsigned, unsigned) {}
    virtual void Invalidate(int);
    virtual void InvalRect(GVPRect);
    virtual void UpdateControl();
    virtual void NotifyValueChange(const double& value);
    // A host timer for target; its id, or 0 without a host.
    virtual int RegisterTimerEvent(CGVDrawShape* target, int periodMs);
    virtual void UnregisterTimerEvent(int timerId);
    virtual void OnTimer(int) {}
    virtual void RestartAnimation(CGVPageView*) const {}
    virtual void DoAnimate() {}
    virtual void DoBlink();
    virtual void Highlit(const int& on) { m_bHighlight = on; }
    // Value-text shapes blink their font colour instead of the line colour.
    virtual int BlinksFontColor() const { return 0; }
    void StartFlashTimer();
    int IsDesignMode() const;
    void DoAddTree();
    int DoDelTree();
    // DoDelTree then DoAddTree after the rectangle changed, in one walk.
    void DoMoveTree();
    // A group hands the widget on to its members in the Windows forms.
    virtual void SetParentWnd(QWidget* host) { m_pHostWnd = host; }
    // Windows forms: the blink timer and the look to come back to; called by
    // the host's DoBlinkShape only.
    void StartBlink();
    void StopBlink();
    QWidget* GetParentWnd() const { return m_pHostWnd; }
    // What a shape list does for the shape when a runtime page is built:
    // GVX_RUN_HOSTS_WIDGET shapes create their widget (DoStartShowEdit),
    // GVX_RUN_FOLLOWS_PATH shapes re-apply their value and are linked to the
    // shape keyed by their path property.
    enum GVXRunWidgetKind : int { GVX_RUN_NONE = 0, GVX_RUN_HOSTS_WIDGET = 1, GVX_RUN_FOLLOWS_PATH = 2 };
    virtual int GetRunWidgetKind() const { return GVX_RUN_NONE; }
    // A path follower takes the path it follows.
    virtual void SetFollowedPath(CGVDrawShape*) {}
    // The path follower that follows this shape; not owned.
    CGVDrawShape* m_pMovePathFollower = nullptr;
    // Shapes whose value animation does more than follow their value
    // expression: list widgets take alarms and events, tables and trend
    // charts re-read their tags on every tick.
    enum GVXRunValueKind : int {
        GVX_VALUE_PLAIN = 0,
        GVX_VALUE_ALARM_LIST = 1,
        GVX_VALUE_EVENT_LIST = 2,
        GVX_VALUE_TABLE = 3,
        GVX_VALUE_TREND = 4
    };
    virtual int GetRunValueKind() const { return GVX_VALUE_PLAIN; }
    // Table: re-evaluates its cell expressions; 1 when a shown text changed.
    virtual int UpdateVar() { return 0; }
    // Trend chart: new points for its lines.
    virtual void UpdateLineData() {}
    // Alarm and event lists: take the records raised before they existed, once.
    virtual void AddOtherWarning() {}
    virtual void AddNewAlarm(const GVP_WARNINGDATA&) {}
    virtual void AddNewEvent(const tagEventData&) {}
    // Texts of an angle and a length in the model's units; empty without a model.
    QString GetWinkStr(long angle, int noDegreeChar = 0) const;
    QString GetMetrStr(long length, MapUnit unit, int noUnitChars = 0) const;

    // ---- user data and macros ----
    virtual GVPObjPlusData* NewPlusData() const;
    quint16 GetUserDataCount() const;
    GVPObjUserData* GetUserData(quint16 pos) const;
    // The shape owns data from now on; a position past the end appends.
    void InsertUserData(GVPObjUserData* data, quint16 pos = 0xFFFF);
    void DeleteUserData(quint16 pos);
    // The last user data that answers HasMacro, or null.
    GVPObjUserData* ImpGetMacroUserData() const;
    virtual int HasMacro() const { return 0; }
    virtual int GetMacroPointer(const GVPObjMacroHitRec& rec) const;
    virtual int DoMacro(const GVPObjMacroHitRec& rec);
    virtual QString GetMacroPopupComment(const GVPObjMacroHitRec& rec) const;

    // ---- item sets and style sheets ----
    // The class's property set, made on first use.
    virtual yplx::properties::BaseProperties* CreateObjectSpecificProperties();
    yplx::properties::BaseProperties& GetProperties() const;
    virtual const GVPXItemSet& GetItemSet() const;
    virtual void SetItem(const GVPPoolItem& item);
    virtual void ClearItem(int which = 0);
    virtual void SetItemSet(const GVPXItemSet& set);
    const GVPXItemSet& GetMergedItemSet() const;
    void SetMergedItem(const GVPPoolItem& item);
    void ClearMergedItem(unsigned short which = 0);
    void SetMergedItemSet(const GVPXItemSet& set, int clearItems = 0);
    void SetMergedItemSetAndBroadcast(const GVPXItemSet& set, int clearItems = 0);
    virtual CGVStyleSheet* GetStyleSheet() const;
    virtual void NbcSetStyleSheet(CGVStyleSheet* sheet, int dontRemoveHardAttr);
    virtual void BurnInStyleSheetAttributes(int flag = 0);
    // The item in effect for the which-id: own, style sheet, pool default.
    const GVPPoolItem& GetItem(int which) const;
    const GVPPoolItem& GetMergedItem(unsigned short which) const;
    void SetItemAndBroadcast(const GVPPoolItem& item);
    void ClearItemAndBroadcast(int which = 0);
    void SetItemSetAndBroadcast(const GVPXItemSet& set);
    // Repaints the old and new areas and reports an attribute change.
    virtual void BroadcastItemChange(const GVBroadcastItemChange& record);
    // Tells the shape's own listeners that it changed (kind 7).
    void BroadcastObjectChange() const;
    // A new set over 1000-1294 on the pool; the caller owns it.
    virtual GVPXItemSet* CreateNewItemSet(CGVItemPool& pool);
    virtual void SetStyleSheet(CGVStyleSheet* sheet, int dontRemoveHardAttr);
    // Position, size, rotation, protection and layer taken from a set.
    void ApplyNotPersistAttr(const GVPXItemSet& set);
    void NbcApplyNotPersistAttr(const GVPXItemSet& set);
    static void lcl_SetItem(GVPXItemSet& set, int merge, const GVPPoolItem& item);
    // The pool of shapes without a model, made on first use.
    static CGVItemPool& GetGlobalDrawObjectItemPool();
    static void FreeGlobalDrawObjectItemPool();
    // The model's pool, or the global pool without a model.
    CGVItemPool& GetObjectItemPool() const;
    // The shape's own broadcaster exists while it has listeners.
    int AddListener(CGVListener& listener);
    void RemoveListener(CGVListener& listener);

    // ---- name, title, description, text object, pool moves (gvdrawshapeundo.cpp) ----
    // Kept in the plus data; empty without it. A class may keep its own.
    virtual QString GetName() const;
    QString GetTitle() const;
    QString GetDesc() const;
    // With a model a change is recorded as one undo group.
    virtual void SetName(const QString& s);
    void SetTitle(const QString& s);
    void SetDesc(const QString& s);
    // Stores a name (0), title (1) or description (2) as the setters do;
    // records an undo group only when asked. Other kinds change nothing.
    void ImpSetStrAttr(int kind, const QString& s, int recordUndo);
    virtual void MigrateItemPool(CGVItemPool* from, CGVItemPool* to, CGVDataModel* model);
    // The shape takes the object (null clears); repaints and tells its user call.
    virtual void SetGVXTextParaObject(GVXTextParaObject* text);
    // The base keeps no text object: it deletes what it is given.
    virtual void NbcSetGVXTextParaObject(GVXTextParaObject* text);
    virtual GVXTextParaObject* GetGVXTextParaObject() const { return nullptr; }

    // ---- shape painting, drawing context, pen, brush, shadow and line geometry ----
    virtual int Paint(FXPainter& painter, const GVXPaintInfoRec& info) const;
    virtual void PrepareDC(FXPainter& painter) const;
    virtual void ClearDC(FXPainter&) {}
    virtual void PrepareShadowDC(FXPainter& painter) const;
    virtual void ClearShadowDC(FXPainter&) {}
    QPen GetDrawPen() const;
    QBrush GetDrawBrush() const;
    int IsTransparent(int) const { return 0; }
    int HasFillStyle() const;
    int LineGeometryUsageIsNecessary() const;
    void setPatternTransform(double sx, double sy, double dx, double dy, double angle, double v6, double v7);
    GVXLineGeometry* ImpPrepareLineGeometry(FXPainter& painter, int) const;
    void ImpDrawLineGeometry(FXPainter&, GVPColor&, int, GVXLineGeometry&, int, int) const {}
    void ImpDrawShadowLineGeometry(FXPainter& painter, GVXLineGeometry& geometry) const;
    void ImpDrawColorLineGeometry(FXPainter& painter, GVXLineGeometry& geometry) const;
    int ImpAddLineGeomteryForMiteredLines() { return 0; }
    void ImpPrepareLocalItemSetForDraftLine(GVPXItemSet& set) const;
    // The pieces of the detailed outline as a line description, or null when
    // the outline has none; the caller deletes it.
    virtual GVXLineGeometry* CreateLinePoly(GVBasePainter& painter, int forceOnePixel, int forceTwoPixel,
                                            int lineDraft) const;
    // Fill-pattern transform: scales in percent, offsets, rotation, two more.
    double m_aPatternTransform[7] = { 100.0, 100.0, 0.0, 0.0, 0.0, 0.0, 0.0 };
    // The imported-SVG presentation members, made on first use; not copied.
    GVSvgPresentation& SvgPresentation();
    const GVSvgPresentation* GetSvgPresentation() const { return m_pSvgPresentation; }
    GVSvgPresentation* m_pSvgPresentation = nullptr;

    // ---- contours, conversion to polygons and shape images ----
    // The shape drawn into width x height, proportions kept, centred.
    virtual QPixmap image(int width, int height);
    CGVDrawShape* ConvertToPolyObj(int bezier, int lineToArea) const;
    CGVDrawShape* ConvertToContourObj(CGVDrawShape* shape, int forceLineDash) const;
    CGVDrawShape* ImpConvertToContourObj(CGVDrawShape* shape, int forceLineDash) const;
    virtual CGVDrawShape* DoConvertToPolyObj(int) const { return nullptr; }
    virtual void TakeContour(YPLXPolyPolygon& contour) const;
    virtual void TakeContour(YPLXPolyPolygon&, gvpContourType) const {}

    // ---- text layout, text drawing and the in-place edit box ----
    QFont GetDrawFont() const;
    virtual int DoDrawText(FXPainter& painter, const QString& text, const GVPRect& rect) const;
    virtual int DoDrawText3(FXPainter& painter, const QString& text, const GVPRect& rect) const;
    void DoDrawText2(CDC* dc, const QRect& rect, const QString& text, QTextOption& option, const GVPColor& color);
    // Display lines of a text; breaks only at line feeds.
    static void CreateTextArray(QStringList& lines, QString text, const QTextOption* option);
    GVPSize GetTextSize(QPainter* painter, const QFont& font, QRect rect, QString& text, const QTextOption* option);
    GVPSize GetTrueTextSize(QPainter* painter);
    // Height of the text word-wrapped to width, at least one line.
    int GetTextHeight(QWidget* widget, int width, QFont& font, const QString& text);
    void AdjustTextSize();
    int GVGetNextLineExt(QString& text, QString& line) const;
    void GVGetLabelPoint001(QList<GVPPoint>& points, GVPPoint& segStart, GVPPoint& segEnd, double& rest, double distance);
    double GVCountCenter001(QList<GVPPoint>& points, double fraction, GVPPoint& out, double length);
    virtual void ReformatText();
    virtual void NbcReformatText() {}
    virtual int DoStartShowEdit(QWidget* parent);
    virtual void PosEditBox(GVPRect rect, const QString& text, QFont& font) const;
    virtual GVPRect GetEditTextRect();
    virtual void UpdateEditBoxFont(QFont* font);
    virtual void SetEditBoxText(const QString& text);
    virtual void DoUpdateEdit();
    virtual void WhenEndEdit(QWidget* widget);
    virtual void SetEditText(const QString& text) { m_strEditText = text; }
    QString GetEditText() const { return m_strEditText.Text(); }
    // The title "HMI settings" offers: the text the shape shows as its
    // label, which SetEditText stores. A shape that shows none offers none.
    virtual bool HasTitleText() const { return true; }
    virtual QString GetTitleText() const { return GetEditText(); }
    // Designer: the logical rectangle the edit box starts with, and the box
    // grown (never shrunk) to the text typed so far.
    virtual GVPRect CalcEditBoxRect();
    virtual void AdjustEditBoxToText();
    // Designer: the size of a box that holds the text with its margins.
    GVPSize CalcTextBoxSize(QFont font, int left, int top, int right, int bottom, QString text, QTextOption option);
    // Designer: the text line by line in the shape's own alignments, about
    // the painter's origin on the shape's vertical centre line.
    void DrawAlignedText(QFont font, QRectF rect, int flags, QTextOption* option, QString text, int tabStops,
                         int* tabArray, int tabArrayLength, QPainter* painter);

    // ---- arrow heads, tips and glue points ----
    virtual void OnDrawArrow(FXPainter& painter, GVPPoint& tip, GVPPoint& from, int kind) const;
    int CreateArrow(GVPPoint* pts, int w, int l, const GVPPoint& tip, const GVPPoint& from) const;
    int CreateArrow2(GVPPoint* pts, int w, int l, const GVPPoint& tip, const GVPPoint& from) const;
    int CreateArrow3(GVPPoint* pts, int w, int l, const GVPPoint& tip, const GVPPoint& from) const;
    int CreateArrow4(GVPPoint* pts, int w, int l, const GVPPoint& tip, const GVPPoint& from) const;
    int CreateArrow5(GVPPoint* pts, int w, int l, const GVPPoint& tip, const GVPPoint& from) const;
    int CreateArrow6(GVPPoint* pts, int w, int l, const GVPPoint& tip, const GVPPoint& from) const;
    void GetStartArrowCutLength(GVPPoint& pt, const GVPPoint& a, const GVPPoint& b, const int& cut) const;
    void GetEndArrowCutLength(GVPPoint& pt, const GVPPoint& a, const GVPPoint& b, const int& cut) const;
    virtual int DrawTips(FXPainter& painter, const GVXPaintInfoRec& info) const;
    virtual int PaintGluePoints(FXPainter& painter, const GVXPaintInfoRec& info) const;
    // Rounds half away from zero.
    int MoreNear(float x) const;

    // ---- hit tests ----
    // The shape when the point lies in its bound rectangle widened by the
    // tolerance and its layer is in the set (null: every layer); else null.
    virtual CGVDrawShape* CheckHit(const GVPPoint& pt, quint16 tolerance,
                                   const GVSetOfByte* layers = nullptr) const;
    // 1 when CheckHit, on every layer, finds a shape at the point.
    virtual int HitOnIt(const CPoint& point, const int& tolerance) const;
    // The shape CheckHit finds: this shape, or for a group the member hit.
    virtual CGVDrawShape* GetHitShape(const CPoint& point, int tolerance) const;
    // The 20 x 20 hide button centred on the snap rectangle's top edge, 10 in
    // from its right.
    bool HitHideButton(GVPPoint pt) const;
    // 1 when the selected flag is set; in the designer otherwise looks for the
    // shape among the marked shapes of its editor, last first, setting the
    // flag of every marked shape it passes.
    int IsSelected() const;

    // ---- designer members (none is written to a page file) ----
    // Start values of a freshly drawn shape, before the default style.
    virtual void DoInit() {}
    // Applies the style entry picked from the shape's entry list (index
    // from 0, the entry's name); the base keeps the shape as it is.
    virtual void DoSubMenuChange(const int&, const QString&) {}
    // The list-choice dialog's road to DoSubMenuChange.
    void ApplyStyleChoice(const int& index, const QString& name) { DoSubMenuChange(index, name); }
    // Sizes the in-place editor to the text typed so far; a text frame may
    // grow with it when apply is 1.
    virtual void UpdateEditGeometry(const int& apply);
    // Key id 3 and value expression in red beside the top-left corner while
    // the designer's show-names switch is on; 1 when on.
    virtual int PaintNameTags(FXPainter& painter, const GVXPaintInfoRec& info) const;
    // The layered layout's start values.
    virtual void ResetLayoutState();
    // Append the connectors of the shape's own link list that end at (from)
    // or start at (to) this shape and have both ends set, self links
    // included, each once.
    void GetLinkedFromShapes(QList<CGVDrawShape*>& links);
    void GetLinkedToShapes(QList<CGVDrawShape*>& links);
    // Pulls a point near the snap rectangle onto an edge's middle, else onto
    // the nearest edge line; true when it was pulled (out is in otherwise).
    virtual bool SnapToEdge(GVPPoint& out, const GVPPoint& in) const;
    void SetParentGroup(CGVGroupShape* group) { m_pParentGroup = group; }
    CGVGroupShape* GetParentGroup() const { return m_pParentGroup; }
    void SetDefaultSize(const GVPSize& size) { m_szDefault = size; }
    static void SetShowNames(bool on);
    static bool IsShowNames();

    // ---- designer: connection points ----
    // The points of the shape's own ports (its port list); returns 1.
    virtual int GetOwnPortPositions(QList<GVPPoint>& out);
    // A port at the absolute point with marker style portType, direction
    // 1 out or 2 in (others: neither) and escape side 1 left, 2 right,
    // 4 top or 8 bottom; returns its index.
    int AddNewPort(const GVPPoint& p, int portType, int direction, int side);
    // Appends the own ports on side 1 left, 2 top, 3 right or 4 bottom that
    // carry no link yet; out is not cleared.
    virtual void GetSidePorts(QList<CGVPortShape*>& out, int side);
    // Appends the own ports, then makes this shape the owner of every entry.
    virtual void GetOwnPorts(QList<CGVPortShape*>& out);
    // Edge middles within 64 (the left one within 32), else the edge lines
    // within 32; out is pt and the result 0 when nothing snaps.
    virtual int SnapToShapeEdges(GVPPoint& out, const GVPPoint& pt);
    // Both offsets to the outline vertex or centre nearer than any before, each within 32.
    virtual int SnapToOutlineVertex(GVPPoint& out, const GVPPoint& pt);
    // The projection of pt onto the first outline segment crossing pt +- 12
    // whose projection lies on it.
    virtual int GetOutlinePoint(GVPPoint& out, const GVPPoint& pt);
    // A port on the outline near pt, snapped; 0 for a marked or value-text shape.
    virtual int GetOutlinePort(const GVPPoint& pt, CGVPortShape& port);
    // The port, glue point, centre or body under the mouse while a connector is drawn.
    virtual int HitGluePoint(const GVPPoint& pt, const GVPGluePick& pick, GVPGlueHit& hit);
    // Ports of kind 1 and 2 by their index among the own ports of that kind.
    virtual CGVPortShape* GetKindOnePortAt(const int& n);
    virtual CGVPortShape* GetKindTwoPortAt(const int& n);
    virtual CGVPortShape* GetFirstKindOnePort();
    virtual CGVPortShape* GetFirstKindTwoPort();
    virtual int CountKindOnePorts();
    virtual int CountKindTwoPorts();
    // 0 when there is no such port.
    virtual double GetKindOnePortValue(const int& n);
    virtual CGVPortShape* SetFirstKindOnePortValue(const double& v);
    virtual CGVPortShape* SetKindOnePortValue(const int& n, const double& v);
    virtual CGVPortShape* SetFirstKindTwoPortValue(const double& v);
    virtual CGVPortShape* SetKindTwoPortValue(const int& n, const double& v);
    CGVPortShape* AddCentrePort();
    CGVPortShape* AddLeftPort();
    CGVPortShape* AddTopPort();
    CGVPortShape* AddRightPort();
    CGVPortShape* AddBottomPort();
    // The first own port within the 12 x 12 square about that reference point of the snap rectangle.
    CGVPortShape* GetTopPort();
    CGVPortShape* GetBottomPort();
    CGVPortShape* GetLeftPort();
    CGVPortShape* GetRightPort();
    CGVPortShape* GetCenterPort();
    // The index of the first own port with the same position, escape
    // directions, id, alignment and flags; -1 when none.
    int FindPortIndex(const CGVPortShape& port) const;
    // 1 when every glue point of GetAllPorts carries a link (also with none).
    int AllPortsLinked();
    // The port's own side; 0 for none.
    int PortSide(const CGVPortShape* port) const;
    // Connector-creation hooks: no glue point is added (-1), nothing is prepared.
    int AddGluePointAt(const CGVPortShape& port, int flag);
    void PrepareGluePoints() {}
    GVPSize m_szDefault = GVPSize(80, 80);
    CGVGroupShape* m_pParentGroup = nullptr;
    qint32 m_nEditStartRotation = 0;
    // As a connection target: whether the page's port search found a port
    // of this shape, and where.
    qint32 m_bPortFound = 0;
    GVPPoint m_ptFoundPort;
    // Values 1 to 5, the layer number, value 7, values 8 to 10.
    qint32 m_aLayoutState[10] = { 0, 0, 0, 0, 0, 0, 1, -1, -1, -1 };
    // The reference of the same-size commands, set by a Ctrl click on a
    // marked shape.
    qint32 m_bReferenceMark = 0;

private:
    // The designer's forms of kernel members; true when they answered.
    bool ImpDesignerPropValue(FANY& value, int id) const;
    void ImpDesignerInvalidate(const GVPRect* rect);
    void ImpDesignerSetValue(const double& value);
    void ImpDesignerFlashTimer(int timerId);
    int ImpDesignerStartShowEdit(QWidget* parent);
    void ImpDesignerPosEditBox(const GVPRect& rect, const QString& text, QFont& font) const;

public:
    virtual CGVDrawShape* CheckTextEditHit(const GVPPoint& pt, quint16 tolerance,
                                           const GVSetOfByte* layers = nullptr) const
    {
        return CheckHit(pt, tolerance, layers);
    }

    QList<yplx::ObjectUser*> m_aObjectUsers;
    GVPRect m_rcSnap;
    GVPPoint m_ptAnchor;
    GVPObjList* m_pObjList = nullptr;
    CGVPage* m_pPage = nullptr;
    CGVDataModel* m_pModel = nullptr;
    GVPObjUserCall* m_pUserCall = nullptr;
    GVPObjPlusData* m_pPlusData = nullptr;
    mutable yplx::properties::BaseProperties* m_pProperties = nullptr;
    QWidget* m_pHostWnd = nullptr;
    quint32 m_nOrdNum = 0;
    // The shape's index in the last paint pass of its list.
    qint32 m_nPaintPos = 0;
    // Pen, brush and font must be as the list found them when it is painted.
    qint32 m_bNeedColorRestore = 0;
    quint16 m_nLayer = 0;
    double m_dCurrentValue = 0.0;

    quint32 m_bVirtualObj : 1;
    mutable quint32 m_bBoundRectDirty : 1;
    mutable quint32 m_bSnapRectDirty : 1;
    quint32 m_bInserted : 1;
    quint32 m_bMoveProtect : 1;
    quint32 m_bResizeProtect : 1;
    quint32 m_bNoRotate : 1;
    quint32 m_bNotPrintable : 1;
    quint32 m_bReserved : 1;
    quint32 m_bNotPersistent : 1;
    quint32 m_bListPaintFlag : 1;
    quint32 m_bPlaceholder : 1;
    quint32 m_bClosed : 1;
    quint32 m_bNotMarkable : 1;
    // Bit 7 of the third flag group: copied by assignment, read by no base code.
    quint32 m_bNoMasterCache : 1;
    // Whether a hit index holds the shape under m_rcHitIndex; never copied.
    quint32 m_bHitEntered : 1;

    GVPRect m_rcHitIndex;
    // The last hit-index query that reported this shape, so a query reports
    // a shape cut into many pieces once without collecting and sorting.
    mutable quint64 m_nHitStamp = 0;
    qint32 m_nObjType = 0;
    qint32 m_bInHitTree = 0;
    qint32 m_nRecordVersion = 9;
    YPLContainer m_lstProps;
    GVPSize m_szPreferred;
    mutable qint32 m_bCustPropsBuilt = 0;
    QList<int> m_lstPropIndex;
    mutable QList<GVP_CUST_PROP> m_lstCustProps;
    QString m_strLDownScript = QStringLiteral("");
    QString m_strLUpScript = QStringLiteral("");
    QString m_strDblClickScript = QStringLiteral("");
    QString m_strRUpScript = QStringLiteral("");
    QString m_strEnterScript = QStringLiteral("");
    QString m_strLeaveScript = QStringLiteral("");
    QString m_strDataChangeScript = QStringLiteral("");
    qint32 m_bBlinking = 0;
    qint32 m_nBlinkPhase = 0;
    qint32 m_nFlashTimerId = -1;
    qint32 m_bAltSelectColor = 0;
    mutable qint32 m_bSelected = 0;
    // The first of the marked shapes; the mark view keeps exactly one.
    qint32 m_bPrimarySelection = 0;
    QList<GV_FIELD> m_lstAddi;
    GVPColor m_crSavedBk = 0xFFFFFF;
    GVPColor m_crSavedPattern = 0x000000;
    GVPColor m_crSavedLine = 0xFFFFFF;
    qint32 m_nSavedLineWidth = 1;
    GVPRect m_rcAux = GVPRect(0, 0, 0, 0);
    qint32 m_bBlinkColors = 1;
    qint32 m_bDisabledState = 0;
    qint32 m_bSavedVisible = 0;
    qint32 m_nRotateState = 0;
    GVPPoint m_ptRotateCenter;
    QString m_strName = QStringLiteral("");
    QString m_strKeyId1 = QStringLiteral("");
    QString m_strValueCondition = QStringLiteral("");
    QString m_strCaption = QStringLiteral("");
    qint32 m_bStateSaved = 0;
    qint32 m_nValueAnimState = 0;
    // The visibility before blinking started; what stopping restores.
    qint32 m_nSavedVisible = 1;
    // The font colour before a Windows-form blink run; the line colour is m_crSavedLine.
    GVPColor m_crSavedFont = 0;
    // Runtime host state: set while a blink run may need its look restored,
    // and the visibility the visibility animation last set.
    qint32 m_bBlinkActive = 1;
    qint32 m_nTrackedVisible = 1;

    // Drawing-attribute cache filled by DoPreProp.
    qint32 m_nLineWidthCache = 0;
    GVPColor m_crLineCache = 0;
    qint32 m_nPenStyleCache = 0;
    GVPColor m_crBkCache = 0;
    GVPColor m_crPatternCache = 0;
    qint32 m_nBrushTypeCache = 0;
    GVPColor m_crShadowCache = 0;
    GVPColor m_crShadowPatternCache = 0;
    qint32 m_nTransparencyCache = 0;
    qint32 m_bLabelShowCache = 0;
    qint32 m_nConstOneCache = 0;
    qint32 m_bNullPenCache = 0;
    QString m_strFaceCache = QStringLiteral("");
    GVPColor m_crFontCache = 0;
    qint32 m_nPointSizeCache = 0;
    qint32 m_bBoldCache = 0;
    qint32 m_bItalicCache = 0;
    qint32 m_bUnderlineCache = 0;

    qint32 m_bHighlight = 0;
    QTextEdit* m_pEditBox = nullptr;
    GVEditText m_strEditText;
    QString m_strFormatName;

private:
    // The notification frame of the plain transforms around change.
    template <typename Change>
    void NotifyGeometryChange(GVPUserCallType kind, bool reindex, Change change);
    // True while one blink run has recorded the look to come back to.
    qint32 m_bBlinkRunStarted = 0;
    // The value-change script last read and its ranges, parsed once.
    QString m_strRangesScript;
    QSharedPointer<const GVValueRanges> m_pValueRanges;
    // The ranges of the script as it stands, parsed again when it changed.
    const GVValueRanges& ValueRanges();

    void BuildCustProps() const;
    int AddUserProperty(long id, const FANY& value, const QString& name);
    GVPPoolItem* EntryAt(unsigned long i) const;
    // Interns item and takes a reference to the shared one.
    static GVPPoolItem* Intern(GVPPoolItem* item);
    void BroadcastProtectionChange();
};

QDataStream& operator<<(QDataStream& s, CGVDrawShape& shape);
QDataStream& operator>>(QDataStream& s, CGVDrawShape& shape);

// (left, top) to (right - 1, bottom - 1), the span of a shape's gradients.
QRect UToQ1(const GVPRect& rect);
