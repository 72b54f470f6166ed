#pragma once

#include "kernel/view/gvpmarkview.h"

class CGVLayer;
class CGVLayerAdmin;
class CGVStyleSheet;
class FANY;
class GVPXItemSet;
class GVPObjList;
class YPLFraction;
class YPLXPolygon;
class YPLXPolyPolygon;

enum GVPHorAlign : qint32
{
    GVPHALIGN_NONE = 0,
    GVPHALIGN_LEFT = 1,
    GVPHALIGN_RIGHT = 2,
    GVPHALIGN_CENTER = 3
};

enum GVPVertAlign : qint32
{
    GVPVALIGN_NONE = 0,
    GVPVALIGN_TOP = 1,
    GVPVALIGN_BOTTOM = 2,
    GVPVALIGN_CENTER = 3
};

enum U_DISTHorizontal : qint32
{
    U_DISTHOR_NONE = 0,
    U_DISTHOR_LEFT = 1,
    U_DISTHOR_CENTER = 2,
    U_DISTHOR_DISTANCE = 3,
    U_DISTHOR_RIGHT = 4
};

enum U_DISTVertical : qint32
{
    U_DISTVER_NONE = 0,
    U_DISTVER_TOP = 1,
    U_DISTVER_CENTER = 2,
    U_DISTVER_DISTANCE = 3,
    U_DISTVER_BOTTOM = 4
};

enum GVPMergeMode : qint32
{
    GVPMERGE_MERGE = 0,
    GVPMERGE_SUBTRACT = 1,
    GVPMERGE_INTERSECT = 2
};

enum GVPCrookMode : qint32
{
    GVPCROOK_ROTATE = 0,
    GVPCROOK_SLANT = 1,
    GVPCROOK_STRETCH = 2
};

// The view layer that carries out undoable commands on the marked shapes:
// what the marks allow, deleting and inserting, geometry, attributes,
// drawing order, alignment and layers. Every command is one undo step and
// closes its group through this layer's EndUndo, which also repairs the
// connectors of the marked shapes.
class CGVEditView : public GVPMarkView
{
public:
    CGVEditView(CGVDataModel* model, QWidget* widget);
    ~CGVEditView() override;

    void ModelHasChanged() override;
    void MarkListHasChanged() override;

    // ---- own virtual operations ----
    virtual void CheckPossibilities();
    // One undo step that puts the value into the property of every listed
    // shape.
    virtual void ChangeShapesPropAction(const QList<CGVDrawShape*>& shapes, const FANY& value, int propId);
    // Order hooks: a shape a marked shape must not pass; none here.
    virtual CGVDrawShape* GetMaxToTopObj(CGVDrawShape*) const { return nullptr; }
    virtual CGVDrawShape* GetMaxToBtmObj(CGVDrawShape*) const { return nullptr; }
    virtual void ObjOrderChanged(CGVDrawShape*, unsigned long, unsigned long) {}

    // ---- possibilities (gveditview.cpp) ----
    bool IsResizeAllowed(int proportional = 0) const;
    bool IsRotateAllowed(int by90 = 0) const;
    bool IsMirrorAllowed(int by45 = 0, int by90 = 0) const;
    bool IsTransparenceAllowed() const;
    bool IsGradientAllowed() const;
    bool IsShearAllowed() const;
    bool IsEdgeRadiusAllowed() const;
    bool IsCrookAllowed(int noContortion = 0) const;
    bool IsDistortAllowed(int noContortion = 0) const;
    bool IsCombinePossible(int onePolygon = 0) const;
    bool IsDismantlePossible(int toLines = 0) const;
    bool IsAlignPossible() const;
    bool IsGroupPossible() const { ImpForcePossibilities(); return m_bGroupPossible; }
    bool IsUnGroupPossible() const { ImpForcePossibilities(); return m_bUnGroupPossible; }
    bool IsGroupEnterPossible() const { ImpForcePossibilities(); return m_bGrpEnterPossible; }
    bool IsDeleteMarkedObjPossible() const { ImpForcePossibilities(); return m_bDeletePossible; }
    bool IsToTopPossible() const { ImpForcePossibilities(); return m_bToTopPossible; }
    bool IsToBtmPossible() const { ImpForcePossibilities(); return m_bToBtmPossible; }
    bool IsReverseOrderPossible() const { ImpForcePossibilities(); return m_bReverseOrderPossible; }
    bool IsMoveAllowed() const { ImpForcePossibilities(); return m_bMoveAllowed; }
    bool IsOrthoDesired() const { ImpForcePossibilities(); return m_bOrthoDesiredOnMarked; }
    bool IsMoreThanOneNotMovable() const { ImpForcePossibilities(); return m_bMoreThanOneNotMovable; }
    bool IsOneOrMoreMovable() const { ImpForcePossibilities(); return m_bOneOrMoreMovable; }
    bool IsMoreThanOneFixed() const { ImpForcePossibilities(); return m_bMoreThanOneNoMovRot; }
    bool IsConvertToPathObjPossible() const { ImpForcePossibilities(); return m_bCanConvToPath; }
    bool IsConvertToPolyObjPossible() const { ImpForcePossibilities(); return m_bCanConvToPoly; }
    bool IsConvertToContourPossible() const { ImpForcePossibilities(); return m_bCanConvToContour; }
    bool IsReadOnly() const { ImpForcePossibilities(); return m_bReadOnly; }
    bool IsMoveProtected() const { ImpForcePossibilities(); return m_bMoveProtect; }
    bool IsResizeProtected() const { ImpForcePossibilities(); return m_bResizeProtect; }
    bool IsCombineOverflow() const { return m_bCombineError; }
    void SetCombineOverflow(int on) { m_bCombineError = on; }

    // ---- undo, deleting, inserting and replacing (gveditview.cpp) ----
    void EndUndo();
    void DeleteMarked(GVPMarkList& list);
    void DeleteMarkedObj();
    int InsertObject(CGVDrawShape* shape, CGVPageView* pageView, unsigned options = 0);
    void ReplaceObject(CGVDrawShape* oldShape, CGVPageView* pageView, CGVDrawShape* newShape, int mark = 1);
    // Replaces the marks by fresh copies inside the caller's undo group;
    // connectors attached to marked shapes are copied along, unmarked.
    void CopyMarkedObj();

    // ---- grouping and conversion (gveditviewgroup.cpp) ----
    void GroupMarked(const CGVDrawShape* templ = nullptr);
    // A new group whose state presets follow the kind (0 ... 3).
    void GroupMarkedWithState(int kind, const QString& stateString, const QString& stateType);
    void UnGroupMarked();
    void ConvertMarkedToPathObj(int lineToArea);
    void ConvertMarkedToPolyObj(int lineToArea);

    // ---- merging, combining and dismantling (gveditviewmerge.cpp) ----
    void MergeMarkedObjects(GVPMergeMode mode);
    // False after an overflow of the outline limits.
    int CombineMarkedObjects(int onePolygon = 0);
    void DismantleMarkedObjects(int toLines = 0);

    // ---- commands on marked points (gveditviewpoints.cpp) ----
    void DeleteMarkedPoints();
    void RipUpAtMarkedPoints();
    void ShutMarkedObjects();

    // ---- geometry (gveditviewgeo.cpp) ----
    void MoveMarkedObj(const GVPSize& offset, int copy = 0);
    void ResizeMarkedObj(const GVPPoint& ref, const YPLFraction& xFact, const YPLFraction& yFact, int copy = 0);
    void RotateMarkedObj(const GVPPoint& centre, long angle, int copy = 0);
    // Designer: a quarter turn of the marked shapes about the centre of the
    // marked rectangle, one undo step each; 90 turns clockwise on screen.
    void RotateMarked90();
    void RotateMarkedMinus90();
    void MirrorMarkedObj(const GVPPoint& p1, const GVPPoint& p2, int copy = 0);
    void MirrorMarkedObjHorizontal(int copy = 0);
    void MirrorMarkedObjVertical(int copy = 0);
    void ShearMarkedObj(const GVPPoint& ref, long angle, int vertical = 0, int copy = 0);
    void CrookMarkedObj(const GVPPoint& centre, const GVPPoint& radius, GVPCrookMode mode, int vertical = 0,
                        int noContortion = 0, int copy = 0);
    void DistortMarkedObj(const GVPRect& rect, const YPLXPolygon& quad, int noContortion = 0, int copy = 0);
    void SetMarkedObjRect(const GVPRect& rect, int copy = 0);
    long GetMarkedObjRotate() const;
    long GetMarkedObjShear() const;
    void ForceMarkedObjToAnotherPage();

    // ---- attributes and style sheets (gveditviewattr.cpp) ----
    bool GetAttributes(GVPXItemSet& target, int onlyHard) const override;
    GVPXItemSet* GetAttrFromMarked(int onlyHard) const;
    void MergeAttrFromMarked(GVPXItemSet& target, int onlyHard) const;
    bool SetAttributes(const GVPXItemSet& set, int replaceAll) override;
    void SetAttrToMarked(const GVPXItemSet& set, int replaceAll);
    void SetNotPersistAttrToMarked(const GVPXItemSet& set, int replaceAll);
    void MergeNotPersistAttrFromMarked(GVPXItemSet& target, int onlyHard) const;
    CGVStyleSheet* GetStyleSheet(bool& ok) const;
    CGVStyleSheet* GetStyleSheetFromMarked() const;
    bool SetStyleSheet(CGVStyleSheet* sheet, int keepHardAttributes) override;
    void SetStyleSheetToMarked(CGVStyleSheet* sheet, int keepHardAttributes);
    GVPXItemSet* GetGeoAttrFromMarked() const;
    void SetGeoAttrToMarked(const GVPXItemSet& set);

    // ---- drawing order, alignment and distribution (gveditvieworder.cpp) ----
    void MovMarkedToTop();
    void MovMarkedToBtm();
    void PutMarkedToTop();
    void PutMarkedToBtm();
    void PutMarkedInFrontOfObj(const CGVDrawShape* ref);
    void PutMarkedBehindObj(const CGVDrawShape* ref);
    void ReverseOrderOfMarked();
    void AlignMarkedObjects(GVPHorAlign hor, GVPVertAlign vert, int boundRects = 0);
    void DistributeMarkedObjects(U_DISTHorizontal hor, U_DISTVertical vert);

    // ---- layers (gveditviewlayer.cpp) ----
    CGVLayer* InsertNewLayer(const QString& name, quint16 pos = 0xFFFF);
    void MoveLayer(const QString& name, quint16 newPos);
    void DeleteLayer(const QString& name);
    int ImpDelLayerCheck(GVPObjList* list, quint8 layerId) const;
    void ImpDelLayerDelObjs(GVPObjList* list, quint8 layerId);

protected:
    // Id of the view's active layer in that admin; a name it does not know
    // places shapes on layer 0.
    quint8 ImpActiveLayerId(const CGVLayerAdmin& admin) const;
    // The layer is shown and not locked in the page view.
    static bool ImpLayerOpen(const CGVPageView& pageView, quint8 id);
    // Both grouping commands; a state kind makes a state group.
    void ImpGroupMarked(const CGVDrawShape* templ, const int* stateKind, const QString& stateString,
                        const QString& stateType);
    void ImpConvertTo(int path, int lineToArea);
    CGVDrawShape* ImpConvertOneObj(CGVDrawShape* shape, int path, int lineToArea);
    void ImpCopyAttributes(const CGVDrawShape* source, CGVDrawShape* destination) const;
    // Outlines of a shape for combining; set the combine overflow on the limits.
    YPLXPolyPolygon ImpGetXPolyPoly(const CGVDrawShape* shape, int combine);
    YPLXPolyPolygon ImpGetXPolyPoly1(const CGVDrawShape* shape, int combine);
    void ImpCombineToSinglePoly(YPLXPolyPolygon& outline, long tolerance);
    void ImpDismantleOneObject(const CGVDrawShape* source, GVPObjList& list, unsigned long& position,
                               CGVPageView* pageView, int toLines);
    // The point commands under their titles; the point-edit layer uses
    // them with its own.
    void ImpDeleteMarkedPoints(const QString& comment, const QString& description, int repeat);
    void ImpRipUpAtMarkedPoints(const QString& comment, const QString& description, int repeat);
    void ImpUnmarkAllPoints();
    void ImpClearPossibilities();
    void ImpForcePossibilities() const;
    void ImpCheckToTopBtmPossible();
    // The point-edit layer recomputes its own possibilities here.
    virtual void ImpCheckPolyPossibilities() {}
    bool ImpCanConvertForCombine1(const CGVDrawShape* shape) const;
    bool ImpCanConvertForCombine(const CGVDrawShape* shape) const;
    bool ImpCanDismantle(const CGVDrawShape* shape, int lines) const;
    // The mark's page-view offset, (0, 0) without a page view.
    static GVPPoint ImpOffset(const GVPMark& mark);
    void ImpMoveMarked(CGVDrawShape* shape, unsigned long from, unsigned long to);
    template <typename Before, typename Place>
    void ImpOrderCommand(const QString& title, bool upward, const CGVDrawShape* skip, Before before, Place place);
    void ImpSetAsideMarkedReference(const CGVDrawShape* ref, bool toBottom);

    quint32 m_bPossibilitiesDirty : 1;
    quint32 m_bReadOnly : 1;
    quint32 m_bGroupPossible : 1;
    quint32 m_bUnGroupPossible : 1;
    quint32 m_bGrpEnterPossible : 1;
    quint32 m_bDeletePossible : 1;
    quint32 m_bToTopPossible : 1;
    quint32 m_bToBtmPossible : 1;
    quint32 m_bReverseOrderPossible : 1;
    quint32 m_bCombinePossible : 1;
    quint32 m_bDismantlePossible : 1;
    quint32 m_bCombineNoPolyPolyPossible : 1;
    quint32 m_bDismantleMakeLinesPossible : 1;
    quint32 m_bOrthoDesiredOnMarked : 1;
    quint32 m_bMoreThanOneNotMovable : 1;
    quint32 m_bOneOrMoreMovable : 1;
    quint32 m_bMoreThanOneNoMovRot : 1;
    quint32 m_bContortionPossible : 1;
    quint32 m_bMoveAllowed : 1;
    quint32 m_bResizeFreeAllowed : 1;
    quint32 m_bResizePropAllowed : 1;
    quint32 m_bRotateFreeAllowed : 1;
    quint32 m_bRotate90Allowed : 1;
    quint32 m_bMirrorFreeAllowed : 1;
    quint32 m_bMirror45Allowed : 1;
    quint32 m_bMirror90Allowed : 1;
    quint32 m_bShearAllowed : 1;
    quint32 m_bEdgeRadiusAllowed : 1;
    quint32 m_bTransparenceAllowed : 1;
    quint32 m_bGradientAllowed : 1;
    quint32 m_bCanConvToPath : 1;
    quint32 m_bCanConvToPoly : 1;
    quint32 m_bCanConvToContour : 1;
    quint32 m_bCanConvToPathLineToArea : 1;
    quint32 m_bCanConvToPolyLineToArea : 1;
    quint32 m_bMoveProtect : 1;
    quint32 m_bResizeProtect : 1;
    quint32 m_bCombineError : 1;
};
