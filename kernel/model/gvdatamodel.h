#pragma once

#include "kernel/geometry/gvmapfactor.h"
#include "kernel/geometry/gvprect.h"
#include "kernel/geometry/yplcontainer.h"
#include "kernel/geometry/yplfraction.h"
#include "kernel/items/gvppoolitem.h"
#include "kernel/model/gvbroadcaster.h"

#include <QtCore/QByteArray>
#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QtGlobal>

class CGVDrawShape;
class CGVItemPool;
class CGVLayerAdmin;
class CGVPage;
class CGVPageView;
class GVBasePainter;
class QStringList;
class QByteArray;
class CGVRepeatTarget;
class CGVStyleSheet;
class CGVStyleSheetBasePool;
class CGVUndoAction;
class CGVUndoGroup;
class GVPXItemSet;
class QDataStream;
class QString;
enum gvpRepeatFunc : int;

// The document of one page file: master pages, pages, layers, the scale
// and display units, the item pool and undo.
class CGVDataModel : public CGVBroadcaster
{
public:
    // Without a pool the model builds its own chain of attribute pools,
    // handing them the pool flag.
    explicit CGVDataModel(CGVItemPool* pool = nullptr, int poolFlag = 0);
    CGVDataModel(const QString& path, CGVItemPool* pool = nullptr, int poolFlag = 0);
    // The extra value is stored and read by nothing.
    CGVDataModel(CGVItemPool* pool, int poolFlag, int extra);
    CGVDataModel(const QString& path, CGVItemPool* pool, int poolFlag, int extra);
    ~CGVDataModel() override;
    CGVDataModel(const CGVDataModel&) = delete;
    // A model is never copied or compared: assignment leaves it as it is.
    CGVDataModel& operator=(const CGVDataModel&) { return *this; }
    int operator==(const CGVDataModel&) const { return 0; }

    // ---- state flags ----
    // Clearing the mark also takes the document as it now stands as its
    // clean state (saving and SetChanged(0) do).
    virtual void SetChanged(int changed = 1);
    int IsChanged() const { return m_bChanged; }
    virtual void SetModifiedFlag(const int& changed) { SetChanged(changed); }
    // Marked, or its stream form differs from the clean state: an edit
    // that set no mark still counts, one undone to the clean state does not.
    virtual int IsModified() const;
    virtual int IsReadOnly() const { return m_bReadOnly; }
    virtual void SetReadOnly(int readOnly) { m_bReadOnly = readOnly; }
    void SetSwapGraphics(int swap) { m_bSwapGraphics = swap; }
    // Switching the preview off is refused while it is on and pages exist.
    void SetDrawPreviewMode(int mode);
    int GetDrawPreviewMode() const { return m_nPreviewMode; }
    // While set, text and connectors are not reformatted; releasing it
    // re-routes every connector.
    void setLock(int lock);
    int IsLocked() const { return m_bLocked; }
    int IsInDestruction() const { return m_bInDestruction; }
    int IsDesignMode() const { return m_nModeFlags & 1; }
    void SetDesignMode(int on) { m_nModeFlags = quint8(on ? (m_nModeFlags | 1) : (m_nModeFlags & ~1)); }
    int IsNoEmbeddedObjects() const { return m_bNoEmbeddedObjects; }
    void SetNoEmbeddedObjects(int on) { m_bNoEmbeddedObjects = on; }
    const QString& GetPath() const { return m_strPath; }

    // Attribute items of the model's shapes.
    CGVItemPool* GetItemPool() const { return m_pItemPool; }
    CGVStyleSheetBasePool* GetStyleSheetPool() const { return m_pStyleSheetPool; }
    void SetStyleSheetPool(CGVStyleSheetBasePool* pool) { m_pStyleSheetPool = pool; }
    CGVStyleSheet* GetDefaultStyleSheet() const { return m_pDefaultStyleSheet; }
    void SetDefaultStyleSheet(CGVStyleSheet* sheet) { m_pDefaultStyleSheet = sheet; }
    // Puts every item the source holds itself into the target.
    static void MigrateItemSet(const GVPXItemSet* from, GVPXItemSet* to, CGVDataModel* model);
    CGVLayerAdmin& GetLayerAdmin() const { return *m_pLayerAdmin; }

    // Bit 0 is set while the model is edited in the designer.
    quint8 m_nModeFlags = 0;

    // ---- text defaults ----
    void SetRefDevice(GVBasePainter* device);
    GVBasePainter* GetRefDevice() const { return m_pRefDevice; }
    void RefDeviceChanged();
    void SetDefaultFontHeight(unsigned long height);
    unsigned long GetDefaultFontHeight() const { return m_nDefTextHgt; }
    void SetDefaultTabulator(quint16 width);
    quint16 GetDefaultTabulator() const { return m_nDefaultTabulator; }
    void ReformatAllTextObjects();
    void ImpReformatAllTextObjects();
    void ImpReformatAllEdgeObjects();
    // Fixed answers the callers rely on.
    int GetUnit() const { return 0; }
    CGVDrawShape* GetFormattingTextObj() const { return nullptr; }
    int GVConvertValue(int, int&, int&) const { return 1; }

    // ---- pages and master pages (0xFFFF appends) ----
    virtual CGVPage* AllocPage(int masterPage);
    // A new designer model with this model's scale.
    virtual CGVDataModel* AllocModel() const;
    // The kept model when the path is the one last asked for; else a new
    // empty model, kept with its path. The file itself is not read.
    virtual CGVDataModel* LoadModel(const QString& path);
    virtual void DisposeLoadedModels();
    virtual void InsertPage(CGVPage* page, quint16 pos = 0xFFFF);
    virtual void DeletePage(quint16 pos);
    // The caller owns the page; null for a bad index.
    virtual CGVPage* RemovePage(quint16 pos);
    virtual void MovePage(quint16 from, quint16 to);
    virtual void InsertMasterPage(CGVPage* page, quint16 pos = 0xFFFF);
    virtual void DeleteMasterPage(quint16 pos);
    virtual CGVPage* RemoveMasterPage(quint16 pos);
    virtual void MoveMasterPage(quint16 from, quint16 to);
    quint16 GetPageCount() const { return quint16(m_aPages.Count()); }
    quint16 GetMasterPageCount() const { return quint16(m_aMasterPages.Count()); }
    CGVPage* GetPage(quint16 pos) const;
    CGVPage* GetMasterPage(quint16 pos) const;
    void RecalcPageNums(int master);
    int IsPageNumsDirty(int master) const { return master ? m_bMPgNumsDirty : m_bPageNumsDirty; }
    int GetPageIndexByName(const QString& name) const;
    int GetPageByName(const QString& name, int& isMaster) const;
    QString GetUniquePageName() const;
    int GetCurrPageIndex() const;
    void GetAllPages(QStringList& names) const;
    virtual CGVDrawShape* FindShapeByName(const QString& name) const;
    // Also takes an embedded-object shape whatever its name.
    CGVDrawShape* GetObj(const QString& name) const;
    unsigned long ImpCountAllSteamComponents() const;
    // The taken shapes are deleted.
    void RemoveNotPersistentObjects(int noBroadcast);
    void BurnInStyleSheetAttributes(int flag);
    // Deletes every page and master page (hint 6 each), then all layers and
    // sets; the in-destruction flag stays set.
    void Clear();
    // As Clear but keeps the layer sets; the flag only when asked.
    void ClearModel(int fromDestructor);
    virtual void AfterRead();

    // The largest size a shape may grow to; a 0 component sets no limit.
    void SetMaxObjSize(const GVPSize& size) { m_aMaxObjSize = size; }
    const GVPSize& GetMaxObjSize() const { return m_aMaxObjSize; }
    // Set by the view while it resizes pasted shapes.
    void SetPasteResize(int on) { m_bPasteResize = on ? 1 : 0; }
    int IsPasteResize() const { return m_bPasteResize; }

    // ---- scale and display units (gvdatamodelunits.cpp) ----
    GVPMapUnit GetScaleUnit() const { return m_eScaleUnit; }
    void SetScaleUnit(GVPMapUnit unit);
    void SetScaleUnit(GVPMapUnit unit, const YPLFraction& fraction);
    const YPLFraction& GetScaleFraction() const { return m_aObjUnit; }
    void SetScaleFraction(const YPLFraction& fraction);
    FieldUnit GetUIUnit() const { return m_eUIUnit; }
    void SetUIUnit(FieldUnit unit);
    void SetUIScale(const YPLFraction& scale);
    void SetUIUnit(FieldUnit unit, const YPLFraction& scale);
    const YPLFraction& GetUIScale() const { return m_aUIScale; }
    const QString& GetUIUnitStr() const { return m_strUIUnit; }
    const YPLFraction& GetUIUnitFact() const { return m_aUIUnitFact; }
    int GetUIUnitDecimalMark() const { return m_nUIUnitKomma; }
    int IsUIOnlyKomma() const { return m_bUIOnlyKomma; }
    static void TakeUnitStr(FieldUnit unit, QString& text);
    // The value itself is not formatted: only zeros are appended when the
    // decimals fall below 0.
    void TakeMetricStr(long value, QString& text, int noUnitChars = 0, int digits = -1) const;
    void TakeWinkStr(long value, QString& text, int noDegreeChar = 0) const;
    void TakePercentStr(const YPLFraction& value, QString& text, int noPercentChar = 0) const;
    // Derives the decimals, factor and unit text from the stored units.
    void ImpSetUIUnit();

    // ---- progress ----
    typedef void (*GVProgressFunc)(void* instance, quint16* percent);
    void SetProgressHandler(void* instance, GVProgressFunc func);
    void SetProgressRange(quint64 offset, quint64 maximum);
    void DoProgress(unsigned long n);

    // ---- print hooks: no printer stands behind them ----
    virtual CRect GetPrintPageSize() const;
    virtual int SetPrintOrientation(qint16) { return 0; }
    virtual int SetPrintPageSize(qint16) { return 0; }
    virtual int IsPrinterOK() const { return 1; }
    virtual void ReCalPrintPosition();
    virtual CRect GetPrinterMargin() const;
    virtual void SetMapMode(int mode) { m_nMapMode = mode; }
    virtual int ValidatePrinter() { return 1; }
    virtual void SetPagePosition(const CRect&) {}
    virtual CRect GetPrintPosition() const;
    virtual void SetPrintPosition(const CRect& rect);
    qint32 m_nPrintScaleX = 1;
    qint32 m_nPrintScaleY = 1;

    // ---- page copy and merge (gvdatamodelcopy.cpp) ----
    // Copies (or moves) pages first..last, in either direction, to dest.
    void CopyPages(quint16 first, quint16 last, quint16 dest, int undo, int move);
    // Inserts the source's pages first..last at dest, cloned when the
    // source stays, else taken out of it, with the master pages they use.
    void Merge(CGVDataModel& source, quint16 first, quint16 last, quint16 dest, int mergeMasters,
               int allMasters, int undo, int sourceStays);

    // ---- page file (gvdatamodelfile.cpp) ----
    // 0 when the file cannot be read whole; the model is then as before
    // and LoadError() says why.
    virtual int OpenDocument(const QString& path);
    // 0 when the file cannot be written whole; the old file then stays
    // and SaveError() says why.
    virtual int SaveDocument(const QString& path);
    // The page file form written to the path as a copy: the document keeps
    // its clean state and modified mark. 0, with SaveError(), on failure.
    int SaveCopy(const QString& path);
    virtual void WriteData(QDataStream& s);
    virtual bool ReadData(QDataStream& s);
    const QString& LoadError() const { return m_strLoadError; }
    const QString& SaveError() const { return m_strSaveError; }
    // Replaces the file with the bytes only when all of them were written;
    // false with the reason otherwise.
    static bool ImpWriteFile(const QString& path, const QByteArray& bytes, QString& error);

    // ---- symbol files ".sym" (designer; Panelwright/kernel/gvdatamodelsymbol.cpp) ----
    // The property table as in a page file, int32 n, then per shape its
    // int32 inventor, int32 identifier and record. Both directions replace
    // the process-wide property table's content and leave it empty.
    // False, with SaveError() saying why, when the file could not be written
    // whole; an older file of that name then stays. The document is not
    // saved by this, so its modified flag is left as it is.
    bool SaveSymbol(const QString& path, const QList<CGVDrawShape*>& shapes);
    // Appends the file's shapes, made for the page, in the file's order.
    // A damaged file appends none and leaves list and page as they were; an
    // entry of a type no factory makes ends the reading (records carry no
    // length), the shapes before it staying. False, with why, when the file
    // was not read whole.
    static bool LoadSymbol(const QString& path, QList<CGVDrawShape*>& shapes, CGVPage* page,
                           QString* error = nullptr);
    // Empties the property table, then each shape in order enters its
    // property items and keeps their indexes.
    static void PrepareSymbolProperties(const QList<CGVDrawShape*>& shapes);
    // n, then inventor, identifier and record of every shape.
    static void WriteSymbolShapes(QDataStream& s, const QList<CGVDrawShape*>& shapes);

    // ---- designer search across pages (Panelwright/kernel/gvpagefinddesign.cpp) ----
    // CGVPage::FindText / ReplaceText on every page in page order; master
    // pages are not searched, empty slots are skipped.
    void FindInPages(const QString& pattern, const QList<int>& scope, const QString& source);
    void ReplaceInPages(const QString& pattern, const QString& replacement, const QList<int>& scope,
                        const QString& source);

    // ---- undo grouping (gvdatamodelundo.cpp) ----
    // Only the outermost BegUndo makes the group and only the matching
    // EndUndo posts it; actions added at any depth go into that group.
    void BegUndo();
    void BegUndo(const QString& comment);
    void BegUndo(const QString& comment, const QString& description, gvpRepeatFunc func);
    void BegUndo(CGVUndoGroup* group);
    void EndUndo();
    // The model owns the action from now on.
    void AddUndo(CGVUndoAction* action);
    void SetUndoComment(const QString& comment);
    void SetUndoComment(const QString& comment, const QString& description);
    quint16 GetUndoLevel() const { return m_nUndoLevel; }
    int Undo();
    int Redo();
    int Repeat(CGVRepeatTarget& target);
    void SetMaxUndoActionCount(unsigned long n);
    unsigned long GetMaxUndoActionCount() const { return m_nMaxUndoCount; }
    void ClearUndoBuffer();
    // Index 0 is the action that Undo (Redo) takes next.
    unsigned long GetUndoActionCount() const;
    CGVUndoAction* GetUndoAction(unsigned long n) const;
    unsigned long GetRedoActionCount() const;
    CGVUndoAction* GetRedoAction(unsigned long n) const;
    // Tells the views to refresh their selection marks.
    void UpdateSelMarks();
    void ImpPostUndoAction(CGVUndoAction* action);
    // When set, posted actions go to the handler, which then owns them,
    // instead of onto the undo stack. Null removes it.
    using GVUndoHdl = void (*)(void* instance, CGVUndoAction* action);
    void SetNotifyUndoActionHdl(void* instance, GVUndoHdl hdl);

private:
    void Init(CGVItemPool* pool, int poolFlag);
    void ClearPages(int keepLayerSets);
    // After a master page moved in or out, every page fixes its references.
    template <typename Fix>
    void ForEachPage(Fix fix) const;

    YPLContainer m_aMasterPages;
    YPLContainer m_aPages;
    void* m_pProgressInstance = nullptr;
    GVProgressFunc m_pProgressFunc = nullptr;
    QString m_strPath;
    QString m_strLoadedModelPath;
    GVPSize m_aMaxObjSize;
    YPLFraction m_aObjUnit = YPLFraction(1, 1);
    GVPMapUnit m_eScaleUnit = GVPMapUnit(0);
    FieldUnit m_eUIUnit = FUNIT_MM;
    YPLFraction m_aUIScale = YPLFraction(1, 1);
    QString m_strUIUnit;
    YPLFraction m_aUIUnitFact = YPLFraction(1, 1);
    qint32 m_nUIUnitKomma = 0;
    qint32 m_bUIOnlyKomma = 0;
    CGVLayerAdmin* m_pLayerAdmin = nullptr;
    CGVItemPool* m_pItemPool = nullptr;
    qint32 m_bMyPool = 0;
    unsigned long m_nDefTextHgt = 0;
    GVBasePainter* m_pRefDevice = nullptr;
    quint64 m_nProgressPos = 0;
    quint64 m_nProgressMax = 0;
    quint64 m_nProgressOffset = 0;
    CGVStyleSheetBasePool* m_pStyleSheetPool = nullptr;
    CGVStyleSheet* m_pDefaultStyleSheet = nullptr;
    CGVDataModel* m_pLoadedModel = nullptr;
    quint16 m_nProgressPercent = 0;
    qint32 m_bChanged = 0;
    // Digest of the stream form at the last clean mark; empty before any.
    QByteArray m_aCleanDigest;
    QByteArray ImpStreamDigest() const;
    // The page file form into bytes and onto the path; false with SaveError().
    bool ImpWriteDocument(const QString& path, QByteArray& bytes);
    qint32 m_bPageNumsDirty = 0;
    qint32 m_bMPgNumsDirty = 0;
    qint32 m_bReadOnly = 0;
    qint32 m_bSwapGraphics = 0;
    qint32 m_nPreviewMode = 0;
    qint32 m_bLocked = 0;
    qint32 m_bInDestruction = 0;
    qint32 m_nMapMode = 0;
    qint32 m_nExtra = 0;
    CRect m_aPrintRect = CRect(0, 0, 767, 1059);

public:
    qint32 m_bHeaderFlag = 0;
    qint32 m_bNoEmbeddedObjects = 0;
    qint32 m_bPasteResize = 0;
    quint16 m_nDefaultTabulator = 0;
    qint16 m_nHeaderValue = -1;
    // The page view that last started painting; not owned.
    CGVPageView* m_pPaintingPageView = nullptr;
    CGVPageView* GetPaintingPageView() const { return m_pPaintingPageView; }
    void SetPaintingPageView(CGVPageView* pageView) { m_pPaintingPageView = pageView; }

private:
    // Undo stacks and the open group; DestroyUndo frees them with the model.
    void DestroyUndo();
    YPLContainer* m_pUndoStack = nullptr;
    YPLContainer* m_pRedoStack = nullptr;
    CGVUndoGroup* m_pUndoGroup = nullptr;
    quint16 m_nUndoLevel = 0;
    quint32 m_nMaxUndoCount = 16;
    QString m_strLoadError;
    QString m_strSaveError;
    // Takes over the read model's layers, pages and header.
    void ImpTakeOver(CGVDataModel& read);
    void* m_pUndoHdlInst = nullptr;
    GVUndoHdl m_pUndoHdl = nullptr;
};
