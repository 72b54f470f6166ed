/*
 * Manages a document's pages and master pages in two ordered lists, along with the pools, layers
 * and undo data that live and die with it. Changes to the lists adjust the page numbers and the
 * pages' references to master pages first, then mark the model changed and send hint 6. Work on
 * the whole document runs through ForEachPage, while text and connector reformatting is held back
 * as long as the model is locked. Teardown follows a fixed order, because pages, undo actions and
 * style sheets depend on objects that are freed after them.
 */
#include "kernel/model/gvdatamodel.h"

#include "kernel/items/gvpxitemset.h"
#include "kernel/items/gvstylesheet.h"
#include "kernel/items/gvxitempool.h"
#include "kernel/model/gvhint.h"
#include "kernel/model/gvlayeradmin.h"
#include "kernel/model/gvpage.h"
#include "kernel/model/gvpobjlistiter.h"
#include "kernel/shape/gvdrawshape.h"

#include <QtCore/QStringList>

CGVDataModel::CGVDataModel(CGVItemPool* pool, int poolFlag)
    : m_aMasterPages(1024, 32, 32)
    , m_aPages(1024, 32, 32)
{
    Init(pool, poolFlag);
}

CGVDataModel::CGVDataModel(const QString& path, CGVItemPool* pool, int poolFlag)
    : m_aMasterPages(1024, 32, 32)
    , m_aPages(1024, 32, 32)
    , m_strPath(path)
{
    Init(pool, poolFlag);
}

CGVDataModel::CGVDataModel(CGVItemPool* pool, int poolFlag, int extra)
    : CGVDataModel(pool, poolFlag)
{
    m_nExtra = extra;
}

CGVDataModel::CGVDataModel(const QString& path, CGVItemPool* pool, int poolFlag, int extra)
    : CGVDataModel(path, pool, poolFlag)
{
    m_nExtra = extra;
}

// Shared by the constructors. GetPrintPageSize is virtual, but during construction it resolves to
// this class's version, so a derived page size has no effect here.
void CGVDataModel::Init(CGVItemPool* pool, int poolFlag)
{
    m_aPrintRect = GetPrintPageSize();
    m_pItemPool = pool;
    if (!m_pItemPool) {
        m_pItemPool = new GVXItemPool(1000, 1294, poolFlag);
        m_pItemPool->SetSecondaryPool(new EditEngineItemPool(poolFlag));
        // Records that both the pool and its secondary pool belong to the model; a pool passed in
        // stays with the caller and is not deleted by the destructor.
        m_bMyPool = 1;
    }
    // Applies to a pool passed in as well, so its default metric changes to the model's scale
    // unit.
    m_pItemPool->SetDefaultMetric(m_eScaleUnit);
    m_pLayerAdmin = new CGVLayerAdmin(nullptr);
    m_pLayerAdmin->SetModel(this);
    ImpSetUIUnit();
    m_aPrintRect = GetPrintPageSize();
}

CGVDataModel::~CGVDataModel()
{
    // Set before the hint goes out, so that listeners asking IsInDestruction already get the true
    // state.
    m_bInDestruction = 1;
    Broadcast(CGVHint(10));
    // Actions may own shapes whose items live in the pools below.
    DestroyUndo();
    // Needs the layer admin, which ClearPages uses, so it has to run before that is deleted. Each
    // page removed here still sends its hint 6.
    Clear();
    delete m_pLayerAdmin;
    m_pLayerAdmin = nullptr;
    // A pool handed over with SetStyleSheetPool is therefore owned by the model and must not be
    // deleted elsewhere.
    delete m_pStyleSheetPool;
    m_pStyleSheetPool = nullptr;
    if (m_bMyPool) {
        // Fetched first, because the main pool can no longer be asked once it is deleted.
        CGVItemPool* secondary = m_pItemPool->GetSecondaryPool();
        delete m_pItemPool;
        delete secondary;
    }
    m_pItemPool = nullptr;
    delete m_pLoadedModel;
    m_pLoadedModel = nullptr;
    m_nMaxUndoCount = 1;
}

void CGVDataModel::MigrateItemSet(const GVPXItemSet* from, GVPXItemSet* to, CGVDataModel*)
{
    if (!from || !to || from == to || !from->Count())
        return;
    // A true result ends the work here. Otherwise the loop below goes through the which ids, where
    // 0 marks the end, and copies the items whose state is GV_ITEM_SET.
    if (from->ForEachOwnItem([to](const GVPPoolItem& item) { to->Put(item, item.m_nWhich); }))
        return;
    CGVWhichIter iter(*from);
    for (unsigned short which = iter.FirstWhich(); which; which = iter.NextWhich()) {
        const GVPPoolItem* item = nullptr;
        if (from->GetItemState(which, 0, &item) == GV_ITEM_SET)
            to->Put(*item, item->m_nWhich);
    }
}

// ---- state flags ----

void CGVDataModel::SetDrawPreviewMode(int mode)
{
    if (!mode && m_nPreviewMode && GetPageCount())
        return;
    m_nPreviewMode = mode;
}

void CGVDataModel::setLock(int lock)
{
    if (lock == m_bLocked)
        return;
    // Must be stored before the reformat below, which returns at once while the flag is set.
    m_bLocked = lock;
    if (!lock)
        ImpReformatAllEdgeObjects();
}

// Has no test for an equal device, unlike the font height and tabulator setters: passing the same
// one again notifies and reformats once more.
void CGVDataModel::SetRefDevice(GVBasePainter* device)
{
    m_pRefDevice = device;
    RefDeviceChanged();
}

void CGVDataModel::RefDeviceChanged()
{
    // Sent even while the model is locked; the lock holds back just the reformatting.
    Broadcast(CGVHint(12));
    ImpReformatAllTextObjects();
}

void CGVDataModel::SetDefaultFontHeight(unsigned long height)
{
    if (height == m_nDefTextHgt)
        return;
    m_nDefTextHgt = height;
    Broadcast(CGVHint(14));
    ImpReformatAllTextObjects();
}

void CGVDataModel::SetDefaultTabulator(quint16 width)
{
    if (width == m_nDefaultTabulator)
        return;
    m_nDefaultTabulator = width;
    Broadcast(CGVHint(13));
    ImpReformatAllTextObjects();
}

void CGVDataModel::ReformatAllTextObjects()
{
    ImpReformatAllTextObjects();
}

// Visits master pages before pages, and reads the counts again on each step.
template <typename Fix>
void CGVDataModel::ForEachPage(Fix fix) const
{
    for (quint16 i = 0; i < GetMasterPageCount(); ++i)
        fix(GetMasterPage(i));
    for (quint16 i = 0; i < GetPageCount(); ++i)
        fix(GetPage(i));
}

void CGVDataModel::ImpReformatAllTextObjects()
{
    if (m_bLocked)
        return;
    ForEachPage([](CGVPage* page) { page->ReformatAllTextObjects(); });
}

void CGVDataModel::ImpReformatAllEdgeObjects()
{
    if (m_bLocked)
        return;
    ForEachPage([](CGVPage* page) { page->ReformatAllEdgeObjects(); });
}

// ---- models ----

CGVPage* CGVDataModel::AllocPage(int masterPage)
{
    return new CGVPage(this, masterPage);
}

// The caller owns the new model; it is not kept here as LoadModel keeps its own.
CGVDataModel* CGVDataModel::AllocModel() const
{
    auto* model = new CGVDataModel(nullptr, 0);
    model->SetScaleUnit(m_eScaleUnit, m_aObjUnit);
    model->SetDesignMode(1);
    return model;
}

CGVDataModel* CGVDataModel::LoadModel(const QString& path)
{
    if (m_pLoadedModel && m_strLoadedModelPath == path)
        return m_pLoadedModel;
    // One loaded model is held at a time, so asking for another path deletes the former one and
    // pointers to it become invalid.
    DisposeLoadedModels();
    // Kept, so that asking again for the path gives the same model and the
    // model dies with this one.
    m_pLoadedModel = new CGVDataModel(nullptr, 0);
    m_pLoadedModel->SetDesignMode(1);
    m_strLoadedModelPath = path;
    return m_pLoadedModel;
}

void CGVDataModel::DisposeLoadedModels()
{
    delete m_pLoadedModel;
    m_pLoadedModel = nullptr;
    m_strLoadedModelPath.clear();
}

// ---- pages and master pages ----

namespace {

// Removes the page at pos from the list and marks it out; null when none.
CGVPage* takeOutPage(YPLContainer& list, quint16 pos)
{
    auto* page = static_cast<CGVPage*>(list.Remove(pos));
    if (page)
        page->SetInserted(0);
    return page;
}

// Marks the model changed and tells the listeners the page lists changed.
void pageListChanged(CGVDataModel& model, CGVPage* page)
{
    // Precedes the hint, so listeners reacting to it find the model already marked.
    model.SetChanged(1);
    CGVHint hint(6);
    hint.m_pPage = page;
    model.Broadcast(hint);
}

} // namespace

CGVPage* CGVDataModel::GetPage(quint16 pos) const
{
    return static_cast<CGVPage*>(m_aPages.GetObject(pos));
}

CGVPage* CGVDataModel::GetMasterPage(quint16 pos) const
{
    return static_cast<CGVPage*>(m_aMasterPages.GetObject(pos));
}

// The model owns the page from here on and deletes it in DeletePage or ClearPages, unless
// RemovePage hands it back.
void CGVDataModel::InsertPage(CGVPage* page, quint16 pos)
{
    if (!page)
        return;
    // Taken before the insertion and compared again below. With 3 pages, position 0xFFFF becomes 3
    // and the other numbers stay right; position 1 shifts the pages behind it, whose numbers are
    // then stale until RecalcPageNums.
    const quint16 n = GetPageCount();
    if (pos > n)
        pos = n;
    m_aPages.Insert(page, pos);
    page->SetPageNum(pos);
    if (pos < n)
        m_bPageNumsDirty = 1;
    page->SetInserted(1);
    page->SetModel(this);
    pageListChanged(*this, page);
}

CGVPage* CGVDataModel::RemovePage(quint16 pos)
{
    auto* page = takeOutPage(m_aPages, pos);
    if (!page)
        return nullptr;
    m_bPageNumsDirty = 1;
    pageListChanged(*this, page);
    return page;
}

void CGVDataModel::DeletePage(quint16 pos)
{
    // The hint is sent inside RemovePage, while the page still exists; deleting null for a bad
    // index does nothing.
    delete RemovePage(pos);
}

// The target counts positions in the list without the page: moving from 0 to 2 in A B C D gives B
// C A D. Taking the page out sends no hint, so listeners get a single one, from InsertPage.
void CGVDataModel::MovePage(quint16 from, quint16 to)
{
    auto* page = takeOutPage(m_aPages, from);
    if (!page)
        return;
    InsertPage(page, to);
}

void CGVDataModel::InsertMasterPage(CGVPage* page, quint16 pos)
{
    if (!page)
        return;
    const quint16 n = GetMasterPageCount();
    if (pos > n)
        pos = n;
    m_aMasterPages.Insert(page, pos);
    page->SetPageNum(pos);
    // Appending shifts no master page. Inserting at 1 of 3 moves the old 1 and 2 to 2 and 3, so
    // every page has to be told.
    if (pos < n) {
        m_bMPgNumsDirty = 1;
        for (quint16 i = 0; i < GetPageCount(); ++i)
            GetPage(i)->ImpMasterPageInserted(pos);
    }
    page->SetInserted(1);
    page->SetModel(this);
    pageListChanged(*this, page);
}

CGVPage* CGVDataModel::RemoveMasterPage(quint16 pos)
{
    auto* page = takeOutPage(m_aMasterPages, pos);
    if (!page)
        return nullptr;
    // Done before the hint, so listeners see pages that have already been told of the removal.
    for (quint16 i = 0; i < GetPageCount(); ++i)
        GetPage(i)->ImpMasterPageRemoved(pos);
    m_bMPgNumsDirty = 1;
    pageListChanged(*this, page);
    return page;
}

void CGVDataModel::DeleteMasterPage(quint16 pos)
{
    delete RemoveMasterPage(pos);
}

// Does not go through InsertMasterPage, which would report an insertion to the pages; they are
// told of one move instead.
void CGVDataModel::MoveMasterPage(quint16 from, quint16 to)
{
    auto* page = takeOutPage(m_aMasterPages, from);
    if (!page)
        return;
    // Limited after the page is out, so the pages are given the index really used: with 4 master
    // pages, a target of 0xFFFF becomes 3.
    if (to > GetMasterPageCount())
        to = GetMasterPageCount();
    m_aMasterPages.Insert(page, to);
    page->SetInserted(1);
    for (quint16 i = 0; i < GetPageCount(); ++i)
        GetPage(i)->ImpMasterPageMoved(from, to);
    m_bMPgNumsDirty = 1;
    pageListChanged(*this, page);
}

void CGVDataModel::RecalcPageNums(int master)
{
    const YPLContainer& list = master ? m_aMasterPages : m_aPages;
    for (unsigned long i = 0; i < list.Count(); ++i)
        static_cast<CGVPage*>(list.GetObject(i))->SetPageNum(quint16(i));
    (master ? m_bMPgNumsDirty : m_bPageNumsDirty) = 0;
}

// With duplicate names the first page wins; -1 means none.
int CGVDataModel::GetPageIndexByName(const QString& name) const
{
    for (quint16 i = 0; i < GetPageCount(); ++i)
        if (GetPage(i)->m_strName == name)
            return i;
    return -1;
}

// The result is an index into the list that isMaster names. Pages are searched first, so a page
// hides a master page of the same name; when nothing is found, isMaster is 0.
int CGVDataModel::GetPageByName(const QString& name, int& isMaster) const
{
    isMaster = 0;
    const int i = GetPageIndexByName(name);
    if (i >= 0)
        return i;
    for (quint16 m = 0; m < GetMasterPageCount(); ++m) {
        if (GetMasterPage(m)->m_strName == name) {
            isMaster = 1;
            return m;
        }
    }
    return -1;
}

QString CGVDataModel::GetUniquePageName() const
{
    // Starts at the page count and does not fill gaps: with Page0, Page1 and Page3 it tries Page3,
    // finds it taken and returns Page4. Master page names are not checked.
    for (unsigned n = GetPageCount();; ++n) {
        const QString name = QStringLiteral("Page%1").arg(n);
        if (GetPageIndexByName(name) < 0)
            return name;
    }
}

int CGVDataModel::GetCurrPageIndex() const
{
    for (quint16 i = 0; i < GetPageCount(); ++i)
        if (GetPage(i)->m_bCurrentPage)
            return i;
    return -1;
}

void CGVDataModel::GetAllPages(QStringList& names) const
{
    names.clear();
    for (quint16 i = 0; i < GetPageCount(); ++i)
        names << GetPage(i)->m_strName;
}

namespace {

// Pages first, then master pages, each walked deep with groups.
template <typename Match>
CGVDrawShape* findInModel(const CGVDataModel& model, Match match)
{
    auto search = [&match](CGVPage* page) -> CGVDrawShape* {
        GVPObjListIter iter(*page, GVX_IM_DEEPWITHGROUPS);
        while (iter.IsMore())
            if (CGVDrawShape* shape = iter.Next(); match(shape))
                return shape;
        return nullptr;
    };
    for (quint16 i = 0; i < model.GetPageCount(); ++i)
        if (CGVDrawShape* shape = search(model.GetPage(i)))
            return shape;
    for (quint16 i = 0; i < model.GetMasterPageCount(); ++i)
        if (CGVDrawShape* shape = search(model.GetMasterPage(i)))
            return shape;
    return nullptr;
}

} // namespace

CGVDrawShape* CGVDataModel::FindShapeByName(const QString& name) const
{
    return findInModel(*this, [&name](CGVDrawShape* s) { return s->GetName() == name; });
}

CGVDrawShape* CGVDataModel::GetObj(const QString& name) const
{
    return findInModel(*this, [&name](CGVDrawShape* s) {
        // The search stops at the first shape that passes either test, so a 100/19 shape met
        // earlier is returned before a later one bearing the name.
        return s->GetName() == name || (s->GetObjInventor() == 100 && s->GetObjIdentifier() == 19);
    });
}

// Master pages are counted too, not just pages.
unsigned long CGVDataModel::ImpCountAllSteamComponents() const
{
    unsigned long n = 0;
    ForEachPage([&n](CGVPage* page) { n += page->CountAllObjects(); });
    return n;
}

void CGVDataModel::RemoveNotPersistentObjects(int noBroadcast)
{
    ForEachPage([noBroadcast](CGVPage* page) { page->RemoveNotPersistentObjects(noBroadcast); });
}

void CGVDataModel::BurnInStyleSheetAttributes(int flag)
{
    ForEachPage([flag](CGVPage* page) { page->BurnInStyleSheetAttributes(flag); });
}

void CGVDataModel::ClearPages(int keepLayerSets)
{
    // Runs from the back with a signed counter, which can fall below 0 to end the loop. Pages go
    // before master pages, so RemoveMasterPage finds no page left whose references need fixing.
    for (int i = GetPageCount() - 1; i >= 0; --i)
        DeletePage(quint16(i));
    m_aPages.Clear();
    for (int i = GetMasterPageCount() - 1; i >= 0; --i)
        DeleteMasterPage(quint16(i));
    m_aMasterPages.Clear();
    m_pLayerAdmin->ClearLayer();
    if (!keepLayerSets)
        m_pLayerAdmin->ClearLayerSets();
}

void CGVDataModel::Clear()
{
    m_bInDestruction = 1;
    ClearPages(0);
}

void CGVDataModel::ClearModel(int fromDestructor)
{
    if (fromDestructor)
        m_bInDestruction = 1;
    ClearPages(1);
}

void CGVDataModel::AfterRead()
{
    ForEachPage([](CGVPage* page) { page->AfterRead(); });
}

// ---- progress ----

void CGVDataModel::SetProgressHandler(void* instance, GVProgressFunc func)
{
    m_pProgressInstance = instance;
    m_pProgressFunc = func;
}

void CGVDataModel::SetProgressRange(quint64 offset, quint64 maximum)
{
    m_nProgressOffset = offset;
    m_nProgressMax = maximum;
}

void CGVDataModel::DoProgress(unsigned long n)
{
    if (!m_pProgressFunc)
        return;
    // The handler receives the address of a local copy: it must not keep the pointer, and writing
    // through it changes nothing here.
    auto report = [this](quint16 percent) { m_pProgressFunc(m_pProgressInstance, &percent); };
    // A new run has to start with 0, since the code below reports rising values only and would
    // otherwise compare with the last run's percentage.
    if (n == 0) {
        report(0);
        m_nProgressPos = 0;
        m_nProgressPercent = 0;
        return;
    }
    if (n == 0xFFFFFFFFul) {
        report(100);
        m_nProgressPercent = 100;
        m_nProgressPos = m_nProgressMax;
        return;
    }
    // Without a maximum there is nothing to divide by, so just the start and end calls are
    // reported.
    if (m_nProgressMax == 0 || n == m_nProgressPos)
        return;
    // Progress within the range, limited to its ends: offset 100, maximum 400 and n 300 give 200,
    // which is 50 percent; n up to 100 gives 0.
    const quint64 h = n > m_nProgressOffset ? qMin<quint64>(n - m_nProgressOffset, m_nProgressMax) : 0;
    // Large values divide the maximum first instead of multiplying h. As h does not exceed the
    // maximum, the divisor is then at least 167772 and cannot be 0.
    quint64 percent = h >= 0x1000000 ? h / (m_nProgressMax / 100) : h * 100 / m_nProgressMax;
    // Leaves 100 to the end call above, even when h has reached the maximum.
    if (percent > 99)
        percent = 99;
    // Lets the first small step after the start show as 1 rather than go unreported.
    if (percent == 0 && m_nProgressPercent == 0)
        percent = 1;
    if (percent > m_nProgressPercent) {
        report(quint16(percent));
        m_nProgressPercent = quint16(percent);
    }
    if (h > m_nProgressPos)
        m_nProgressPos = h;
}

// ---- print hooks ----

CRect CGVDataModel::GetPrintPageSize() const
{
    return CRect(0, 0, 767, 1059);
}

void CGVDataModel::ReCalPrintPosition()
{
    // Replaces a rectangle set earlier through SetPrintPosition.
    m_aPrintRect = GetPrintPageSize();
    // Passes the scaled width and height with the origin at 0: 767 by 1059 at scale 2 in both
    // directions gives 1534 by 2118.
    SetPagePosition(CRect(0, 0, (m_aPrintRect.right - m_aPrintRect.left) * m_nPrintScaleX,
                          (m_aPrintRect.bottom - m_aPrintRect.top) * m_nPrintScaleY));
}

CRect CGVDataModel::GetPrinterMargin() const
{
    return CRect(0, 0, 1000, 1000);
}

CRect CGVDataModel::GetPrintPosition() const
{
    return m_aPrintRect;
}

void CGVDataModel::SetPrintPosition(const CRect& rect)
{
    m_aPrintRect = rect;
}
