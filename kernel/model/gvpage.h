#pragma once

#include "kernel/geometry/gvpcolor.h"
#include "kernel/geometry/gvprect.h"
#include "kernel/geometry/vgradient.h"
#include "kernel/items/gvsetofbyte.h"
#include "kernel/model/colorlist.h"
#include "kernel/model/gvmasterpagedescriptor.h"
#include "kernel/model/gvpobjlist.h"
#include "kernel/model/scpattern.h"

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QString>

class CConditionObj;
class CGVLayerAdmin;
class CGVLinkShape;
class CGVPortShape;
class CGVDrawShapeSet;
class FXPainter;
class GVBasePainter;
class YPLFraction;
class CGVPHitHelper;
class CGVStyleSheet;
class CGVItemPool;
class QDataStream;
class QImage;

// Grid frames of page classes that provide them; no page here does.
class CGVPageGridFrameList
{
public:
    void Clear() {}
    quint16 GetCount() const { return 0; }
};

// One page of a document, with its shapes, size, borders, master-page
// references and runtime behaviour. Master pages are pages too.
class CGVPShapeDefaultStyle;

class CGVPage : public GVPObjList
{
public:
    explicit CGVPage(CGVDataModel* model = nullptr, int masterPage = 0);
    // A page of the source's model: shapes and the copied fields of
    // operator=, plus the source's name.
    CGVPage(const CGVPage& other);
    ~CGVPage() override;

    // Copies the shapes and the listed page fields; not the name, record
    // version, scale-all flag, picture mode, conditions, window position,
    // page layers or the colour, pattern and gradient tables.
    virtual CGVPage& operator=(const CGVPage& other);
    virtual CGVPage* Clone() const;
    // A new non-master page of the model (this page's when null).
    virtual CGVPage* Clone(CGVDataModel* model) const;

    // The page also enters and leaves its hit index.
    void NbcInsertObject(CGVDrawShape* shape, unsigned long pos = kAtEnd,
                         const GVXInsertReason* reason = nullptr) override;
    CGVDrawShape* NbcRemoveObject(unsigned long pos) override;
    CGVDrawShape* RemoveObject(unsigned long pos) override;
    void RemoveShape(CGVDrawShape* shape) override;
    // The background object's properties go into the page file's table too.
    void ResetAllPropIndex() override;

    // ---- replacing (gvpagereplace.cpp) ----
    // The hit index follows the swap; the notifying form also sends the
    // removal and insertion hints.
    CGVDrawShape* NbcReplaceObject(CGVDrawShape* shape, unsigned long pos) override;
    CGVDrawShape* ReplaceObject(CGVDrawShape* shape, unsigned long pos) override;
    int IsReadOnly() const override { return 0; }
    // Moves the page, its shapes, its layers and its background object to
    // the model; the page's layers then inherit from the model's.
    void SetModel(CGVDataModel* model) override;
    CGVLayerAdmin& GetLayerAdmin() const { return *m_pLayerAdmin; }
    const QString& GetName() const { return m_strName; }
    void SetName(const QString& name) { m_strName = name; }
    // The master page named by the descriptor at the position; null without a model.
    CGVPage* GetMasterPage(quint16 pos) const;

    // ---- size and borders ----
    // Marks the model changed; nothing without a model.
    virtual void SetChanged();
    // A new size rebuilds the hit index over (0, 0, width, height).
    virtual void SetSize(const GVPSize& size);
    virtual GVPSize GetSize() const { return GVPSize(m_nWdt, m_nHgt); }
    // 1 landscape (height below width), else 0.
    virtual void SetOrientation(int orientation);
    virtual int GetOrientation() const { return m_nHgt < m_nWdt ? 1 : 0; }
    virtual qint32 GetWdt() const { return m_nWdt; }
    virtual qint32 GetHgt() const { return m_nHgt; }
    virtual void SetBorder(qint32 left, qint32 upper, qint32 right, qint32 lower);
    virtual void SetLftBorder(qint32 n);
    virtual void SetUppBorder(qint32 n);
    virtual void SetRgtBorder(qint32 n);
    virtual void SetLwrBorder(qint32 n);
    virtual qint32 GetLftBorder() const { return m_nBordLft; }
    virtual qint32 GetUppBorder() const { return m_nBordUpp; }
    virtual qint32 GetRgtBorder() const { return m_nBordRgt; }
    virtual qint32 GetLwrBorder() const { return m_nBordLwr; }
    // Negative values keep the current ones; connectors are left alone.
    void ScaleObjects(const GVPSize& newSize, const GVPRect& newBorders, int scaleAll);

    // ---- page record (gvpagerecord.cpp) ----
    virtual void WriteData(QDataStream& s);
    // False when the stream fails or a record cannot be read; LoadError()
    // then says why.
    virtual bool ReadData(QDataStream& s);

    // ---- hit testing (gvpagehit.cpp) ----
    // The topmost visible, markable shape hit at the point, or null.
    virtual CGVDrawShape* HitTest(CPoint point, const int& tolerance);
    // As HitTest, but a group is hit only through its members; still the
    // top-level shape is the answer.
    virtual CGVDrawShape* HitTestNoGroup(CPoint point, const int& tolerance);
    // The shape hit inside a group, or null.
    virtual CGVDrawShape* GVDoHitComposite(CGVDrawShape* group, CPoint point, const int& tolerance);
    static GVPRect GVPGenHitRect(const GVPPoint& pt, int tolerance);
    // ---- designer searches ----
    // The shapes the hit index holds touching the normalised rectangle; the count.
    long GetShapesInRect(CGVDrawShapeSet* set, const CRect& rect);
    // The topmost visible, unlocked shape hit at the point (a group by its
    // own hit test); the group variant answers the member hit in a group on
    // top, or the group when no member is hit.
    CGVDrawShape* PickTopShape(const GVPPoint& point, int tolerance);
    CGVDrawShape* PickTopShapeInGroup(const GVPPoint& point, int tolerance);
    // Port searches of a connector end. For a target shape: its port nearest
    // the point within the tolerance becomes its found port (the flag set);
    // false when none is within reach. The general search: mode 1 takes the
    // nearest port of any visible shape, another mode the nearest port of the
    // topmost shape that has one within reach; false when none is.
    bool FindTargetPort(CGVDrawShape* target, const GVPPoint& point, int tolerance);
    bool FindPortNear(const GVPPoint& point, int mode, int tolerance, GVPPoint& port);

    // ---- designer find and replace (Panelwright/kernel/gvpagefinddesign.cpp) ----
    // The scope holds nine entries, one per text kind (0 first key, 1 caption
    // and state text, 2 scripts, 3 third key, 4 value expression, 5
    // visibility, 6 disable, 7 blink, 8 rotation); 1 selects a kind. Every
    // hit, and every replacement, goes to the current GVTextSearchHost as an
    // issue line of the source. ReplaceText records no undo and sends no
    // notice: the caller holds the document and writes it afterwards.
    void FindText(const QString& pattern, const QList<int>& scope, const QString& source);
    void ReplaceText(const QString& pattern, const QString& replacement, const QList<int>& scope,
                     const QString& source);

    // ---- designer page members (Panelwright/kernel/gvpagedesign.cpp) ----
    // Scales the dialog position, the size and every shape but connectors
    // about (0, 0) for a new screen size; with adjustFont every point size
    // moves by the step, up when enlarging, never below 1. Rebuilds the hit
    // index and records no undo step; returns 1.
    virtual int ScaleToScreen(const YPLFraction& xFact, const YPLFraction& yFact, int adjustFont, int enlarge,
                              int fontStep);
    // The page for pictures: the rectangle in the background colour (no
    // outline), then the shapes printed. Nothing without both painters.
    using GVPObjList::PrintDraw;
    void PrintDraw(GVBasePainter* device, FXPainter* painter, const GVPRect& rect);
    // A new connector of the link style from the first port to the second,
    // appended to the page; null, and nothing changed, when either is null.
    CGVLinkShape* ConnectPorts(CGVPortShape* from, CGVPortShape* to, int linkStyle);
    // Also empties the hit index.
    void Clear() override;

    // Writes the page as an SVG document; false when the file cannot be
    // opened or written.
    virtual bool ExportToSVG(QString fileName, GVPRect area);

    // ---- static HTML site (Panelwright/kernel/gvpagehtmlexport.cpp) ----
    // The four files of page n of the site (picture, frame, header and
    // picture page) in the site folder, which ends with "/". False when one
    // could not be written; the first such path goes to failedPath. The
    // other files are still written.
    bool ExportHtmlPage(const QString& siteFolder, const QString& siteName, unsigned n, FXPainter* painter,
                        unsigned pageCount, QString* failedPath = nullptr);
    // The page at page size (one unit a pixel) as a picture; the suffix
    // chooses the format. False when it could not be written.
    bool ExportHtmlImage(const QString& path, FXPainter* painter);
    // ---- end of static HTML site ----

    // ---- master pages ----
    virtual void InsertMasterPage(quint16 pageNum, quint16 pos = 0xFFFF);
    virtual void RemoveMasterPage(quint16 pos);
    virtual void MoveMasterPage(quint16 from, quint16 to);
    virtual void InsertMasterPage(const CGVMasterPageDescriptor& desc, quint16 pos = 0xFFFF);
    virtual void SetMasterPageNum(quint16 pageNum, quint16 pos);
    virtual void SetMasterPageVisibleLayers(const GVSetOfByte& layers, quint16 pos);
    virtual void SetMasterPageDescriptor(const CGVMasterPageDescriptor& desc, quint16 pos);
    virtual void SetMasterPageDescriptorList(const CGVMasterPageDescriptorList& list);
    virtual QString GetLayoutName() const { return QString(); }
    virtual const CGVPageGridFrameList* GetGridFrameList() const { return nullptr; }
    virtual CGVStyleSheet* GetTextStyleSheetForObject(CGVDrawShape* shape) const;

    quint16 GetMasterPageCount() const { return m_aMasters.GetCount(); }
    const CGVMasterPageDescriptor& GetMasterPageDescriptor(quint16 pos) const { return m_aMasters[pos]; }
    const CGVMasterPageDescriptorList& GetMasterPageDescriptorList() const { return m_aMasters; }
    quint16 GetMasterPageNum(quint16 pos) const { return pos < m_aMasters.GetCount() ? m_aMasters[pos].GetPageNum() : 0; }
    // 0xFFFF when no descriptor names the master page.
    quint16 GetMasterPagePos(quint16 pageNum) const;
    // Kept valid when the model inserts, removes or moves a master page.
    void ImpMasterPageInserted(quint16 pageNum);
    void ImpMasterPageRemoved(quint16 pageNum);
    void ImpMasterPageMoved(quint16 from, quint16 to);

    // ---- background and identity ----
    // Takes the shape; the previous one is deleted.
    void SetBackgroundObj(CGVDrawShape* shape);
    CGVDrawShape* GetBackgroundObj() const { return m_pBackgroundObj; }
    void SetBackColor(const GVPColor& c) { m_aBackColor = c; }
    GVPColor GetBackgroundColor() const { return m_aBackColor; }
    // Loads the background picture from the media folder (with a project)
    // or the current folder. Names that are absolute or lead out of that
    // folder, and pictures over 8192 x 8192, leave a null image.
    void SetFileName(const QString& file);
    const QString& GetFileName() const { return m_strImageFile; }
    const QImage& GetBackgroundImage() const { return *m_pImage; }
    // 0 while not inserted; renumbers the model's pages first when needed.
    quint16 GetPageNum() const;
    void SetPageNum(quint16 n) { m_nPageNum = n; }
    int IsMasterPage() const { return m_bMaster; }
    void SetInserted(int inserted) { m_bInserted = inserted; }
    int IsInserted() const { return m_bInserted; }
    // A repaint hint over the page while it is inserted in a model.
    void SendRepaintBroadcast() const;
    CGVItemPool* GetItemPool() const;
    bool HasTransparentObjects(int checkAlpha) const;
    // The fill colour at the point, from the shapes, then the master pages,
    // then the paper; false only without a model.
    bool GetFillColor(const GVPPoint& pt, const GVSetOfByte& layers, int flag, GVPColor& color) const;

    // ---- hit index ----
    // Enter and leave the page's hit index; they keep the shape's flag.
    void DoAddTree(CGVDrawShape* shape);
    void DoDelTree(CGVDrawShape* shape);
    // DoDelTree then DoAddTree of a shape whose rectangle changed.
    void DoMoveTree(CGVDrawShape* shape);
    void DoLogShapeInView(CGVDrawShape* shape);
    void DoUnLogShapeInView(CGVDrawShape* shape);
    // Rebuilds the hit index over (0, 0, width, height).
    void DoUpdate();
    CGVPHitHelper* GetHitHelper() const { return m_pHitHelper; }
    // Candidates from the index, sorted back to front.
    void ShapesAtPt(CGVDrawShapeSet* set, const CPoint& pt, const int& tolerance);
    // The rectangle is normalised first; both return the number of shapes.
    long ShapesInRect(CGVDrawShapeSet* set, const CRect& rect);
    long ShapesOutRect(CGVDrawShapeSet* set, const CRect& rect);
    // Sorts by paint order, back first; sets of more than 20000 stay as they are.
    static void GVX_ZOrderSort(CGVDrawShapeSet* set);

    // ---- conditions ----
    // The page owns added conditions.
    void AddCondition(CConditionObj* condition);
    void RemoveCondition(CConditionObj* condition);
    void ClearAllCondition();
    // Compares the condition expression, case-sensitive.
    CConditionObj* FindConditionByCondition(const QString& text) const;
    const QList<CConditionObj*>& GetConditions() const { return m_aConditions; }

    // ---- colour, pattern and gradient tables ----
    // False, with the name set to the held one, when an equal gradient is
    // there already.
    bool addGradient(QString& name, const VGradient& gradient);
    void setGradients(const QHash<QString, VGradient>& gradients) { m_aGradients = gradients; }
    bool addPattern(QString& name, ScPattern& pattern);
    int removePattern(const QString& name) { return m_aPatterns.remove(name); }

    qint32 m_bMaster = 0;
    qint32 m_bInserted = 0;
    // Set by the runtime page widget on the page it shows.
    qint32 m_bCurrentPage = 0;
    // Designer: while a scroll bar is dragged the page editor shows the page
    // from this picture of it (not owned, never stored).
    qint32 m_bDragScroll = 0;
    const QImage* m_pDragSnapshot = nullptr;
    // Designer: the style new shapes drawn on the page take (its colour
    // theme); the program's default style until one is set. Never stored.
    const CGVPShapeDefaultStyle& GetDefaultStyle() const;
    void SetDefaultStyle(const CGVPShapeDefaultStyle& style);
    GVSetOfByte m_aPrefVisiLayers;
    QString m_strName;
    qint32 m_nVersion = 1;
    qint32 m_bScaleAll = 1;
    ColorList m_aColorList;
    QHash<QString, ScPattern> m_aPatterns;
    QHash<QString, VGradient> m_aGradients;
    QString m_strOpenCondition;
    QString m_strTimer1Condition;
    qint32 m_nTimer1Period = 1000;
    QString m_strTimer2Condition;
    qint32 m_nTimer2Period = 2000;
    QString m_strCloseCondition;
    QString m_strOpenScript;
    QString m_strTimer1Script;
    QString m_strTimer2Script;
    QString m_strCloseScript;
    QString m_strTitle;
    qint32 m_nImageMode = 0;
    qint32 m_bCloseOnOtherOpen = 0;
    qint32 m_bCloseOnFocusLoss = 0;
    GVPPoint m_ptWindowPos;

private:
    mutable CGVPShapeDefaultStyle* m_pDefaultStyle = nullptr;
    // Suffix "(table size)" until the name is free.
    template <typename Table>
    static void ImpMakeFreeName(QString& name, const Table& table);
    void ImpRebuildHitIndex();
    bool ImpGetFillColor(const GVPPoint& pt, const GVSetOfByte& layers, int flag, GVPColor& color,
                         bool skipBackground) const;
    // The page's own layers in the record.
    void ImpWriteLayers(QDataStream& s);
    bool ImpReadLayers(QDataStream& s);
    static quint16 ImpModelMasterPageCount(const CGVDataModel* model);

    qint32 m_nBordLft = 0;
    qint32 m_nBordUpp = 0;
    qint32 m_nBordRgt = 0;
    qint32 m_nBordLwr = 0;
    CGVLayerAdmin* m_pLayerAdmin = nullptr;
    CGVDrawShape* m_pBackgroundObj = nullptr;
    CGVMasterPageDescriptorList m_aMasters;
    quint16 m_nPageNum = 0;
    GVPColor m_aBackColor = GVPColor(0xFFFFFF);
    QString m_strImageFile;
    QList<CConditionObj*> m_aConditions;
    QImage* m_pImage = nullptr;
    qint32 m_nWdt = 10;
    qint32 m_nHgt = 10;
    CGVPHitHelper* m_pHitHelper = nullptr;
};

QDataStream& operator<<(QDataStream& s, CGVPage& page);
QDataStream& operator>>(QDataStream& s, CGVPage& page);

