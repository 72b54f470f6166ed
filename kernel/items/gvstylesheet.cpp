/*
 * Keeps named style sheets in a pool, links them into parent chains by name and tells listeners of
 * each step. Parent and follow are stored as names and looked up in the pool when needed, so
 * renaming or removing a sheet also has to touch the sheets that name it. Lookups go through
 * iterators that filter the pool's list by family and mask. The pool owns the sheets on its list;
 * a sheet from Create joins it only when Make, Insert or Add puts it there. CGVStyleSheet adds
 * listening to its parent, which SetParent switches over when the name changes.
 */
#include "kernel/items/gvstylesheet.h"

#include "kernel/items/gvitempool.h"
#include "kernel/items/gvpxitemset.h"

// ---- sheets ----

CGVStyleSheetBase::CGVStyleSheetBase(const QString& name, CGVStyleSheetBasePool& pool, const QString& family,
                                     unsigned short mask)
    : m_pPool(&pool)
    , m_strFamily(family)
    , m_strName(name)
    , m_strFollow(name)
    , m_nMask(mask)
{
}

// An owned item set is duplicated, because both destructors would otherwise delete the same one; a
// borrowed set stays shared. The copy still points at the other sheet's pool but is not on its
// list.
CGVStyleSheetBase::CGVStyleSheetBase(const CGVStyleSheetBase& other)
    : m_pPool(other.m_pPool)
    , m_strFamily(other.m_strFamily)
    , m_strName(other.m_strName)
    , m_strParent(other.m_strParent)
    , m_strFollow(other.m_strFollow)
    , m_strHelpFile(other.m_strHelpFile)
    , m_nHelpId(other.m_nHelpId)
    , m_pSet(other.m_bMySet ? new GVPXItemSet(*other.m_pSet) : other.m_pSet)
    , m_nMask(other.m_nMask)
    , m_bMySet(other.m_bMySet)
{
}

CGVStyleSheetBase::~CGVStyleSheetBase()
{
    if (m_bMySet)
        delete m_pSet;
}

void* CGVStyleSheetBase::CreateType()
{
    return nullptr;
}

int CGVStyleSheetBase::SetName(const QString& name)
{
    if (name.isEmpty())
        return 0;
    if (name == m_strName)
        return 1;
    // The mask 0xFFFF lets sheets of every mask match, so a name taken anywhere in the family is
    // refused.
    CGVStyleSheetBase* other = m_pPool->Find(name, m_strFamily, 0xFFFF);
    if (other && other != this)
        return 0;
    QString oldName = m_strName;
    QString savedFamily = m_pPool->GetSearchFamily();
    unsigned short savedMask = m_pPool->GetSearchMask();
    // ChangeParent works on the pool's search family, so it is set to this sheet's family for the
    // call and put back afterwards.
    m_pPool->SetSearchMask(m_strFamily, 0xFFFF);
    // The 0 makes ChangeParent write the children's parent name directly. SetParent would look the
    // new name up and refuse it, as this sheet still carries the old one. Children that listen to
    // this sheet need no change, since they listen to the object and not to its name.
    if (!oldName.isEmpty())
        m_pPool->ChangeParent(oldName, name, 0);
    if (m_strFollow == oldName)
        m_strFollow = name;
    m_strName = name;
    m_pPool->SetSearchMask(savedFamily, savedMask);
    // Sent once the name has changed: the sheet gives the new name and the hint carries the old
    // one.
    m_pPool->Broadcast(CGVStyleSheetHintExtended(this, 2, oldName));
    return 1;
}

int CGVStyleSheetBase::SetParent(const QString& name)
{
    if (name != m_strParent) {
        // An empty name means no parent and needs no lookup.
        if (!name.isEmpty()) {
            if (name == m_strName)
                return 0;
            CGVStyleSheetBase* sheet = m_pPool->Find(name, m_strFamily, 0xFFFF);
            if (!sheet)
                return 0;
            // Walk up from the new parent; meeting this sheet would close a cycle.
            // The walk is bounded by the number of sheets, so a broken chain ends too.
            if (!m_strName.isEmpty()) {
                int steps = m_pPool->Sheets().size();
                // If A has parent B and B has parent C, then C.SetParent("A") walks A, B, C, meets
                // itself and returns 0.
                for (CGVStyleSheetBase* s = sheet; s && steps-- >= 0;) {
                    if (s->GetName() == m_strName)
                        return 0;
                    s = s->GetParent().isEmpty() ? nullptr : m_pPool->Find(s->GetParent(), m_strFamily, 0xFFFF);
                }
            }
        }
        m_strParent = name;
    }
    // Also reached when the name is the same as before, so the base version sends its hint even
    // without a change.
    m_pPool->Broadcast(CGVStyleSheetHint(this, 2));
    return 1;
}

int CGVStyleSheetBase::SetFollow(const QString& name)
{
    if (name != m_strFollow) {
        // The follow sheet must exist in the family. Unlike a parent it may be the sheet itself,
        // which is how the constructor sets it.
        if (!m_pPool->Find(name, m_strFamily, 0xFFFF))
            return 0;
        m_strFollow = name;
    }
    m_pPool->Broadcast(CGVStyleSheetHint(this, 2));
    return 1;
}

QString CGVStyleSheetBase::GetDescription()
{
    // Forwards to the virtual overload, so a derived sheet has to override only the version with
    // the unit.
    return GetDescription(GVPMapUnit(3));
}

QString CGVStyleSheetBase::GetDescription(GVPMapUnit)
{
    return QString();
}

unsigned long CGVStyleSheetBase::GetHelpId(QString& file)
{
    file = m_strHelpFile;
    return m_nHelpId;
}

void CGVStyleSheetBase::SetHelpId(const QString& file, unsigned long id)
{
    m_strHelpFile = file;
    m_nHelpId = id;
}

GVPXItemSet& CGVStyleSheetBase::GetItemSet()
{
    // The set is made on first use, so a sheet whose items are never asked for has none. The flag
    // set with it makes the destructor delete it.
    if (!m_pSet) {
        m_pSet = new GVPXItemSet(m_pPool->GetPool(), 0);
        m_bMySet = 1;
    }
    return *m_pSet;
}

CGVStyleSheet::CGVStyleSheet(const QString& name, CGVStyleSheetBasePool& pool, const QString& family,
                             unsigned short mask)
    : CGVStyleSheetBase(name, pool, family, mask)
{
}

// The listener and broadcaster parts start fresh: whoever listens to the other sheet does not
// listen to the copy.
CGVStyleSheet::CGVStyleSheet(const CGVStyleSheet& other)
    : CGVStyleSheetBase(other)
    , CGVListener()
    , CGVBroadcaster()
{
}

CGVStyleSheet::~CGVStyleSheet()
{
    // Bound shapes let go first.
    Broadcast(CGVStyleSheetHint(this, 5));
}

void* CGVStyleSheet::CreateType()
{
    return nullptr;
}

int CGVStyleSheet::SetParent(const QString& name)
{
    if (name == m_strParent)
        return 1;
    // Kept because the base call overwrites m_strParent, and the old parent is still needed below
    // to stop listening to it.
    QString oldName = m_strParent;
    // The base call checks the name first; on a refusal the sheet goes on listening to its old
    // parent.
    if (!CGVStyleSheetBase::SetParent(name))
        return 0;
    // The pool holds base pointers, and only a CGVStyleSheet is a broadcaster that can be listened
    // to, hence the cast.
    if (!oldName.isEmpty())
        if (auto* old = dynamic_cast<CGVStyleSheet*>(m_pPool->Find(oldName, m_strFamily, 0xFFFF)))
            EndListening(*old);
    if (!name.isEmpty())
        if (auto* parent = dynamic_cast<CGVStyleSheet*>(m_pPool->Find(name, m_strFamily, 0xFFFF)))
            StartListening(*parent, 0);
    return 1;
}

void CGVStyleSheet::Notify(CGVBroadcaster&, const CGVBaseHint&)
{
}

void* CGVStyleSheetHint::CreateType() { return nullptr; }
void* CGVStyleSheetHintExtended::CreateType() { return nullptr; }
void* CGVStyleSheetPoolHint::CreateType() { return nullptr; }

// ---- iterator ----

CGVStyleSheetIterator::CGVStyleSheetIterator(CGVStyleSheetBasePool& pool, const QString& family, unsigned short mask)
    : m_rPool(pool)
    , m_strFamily(family)
    , m_nMask(mask)
{
}

bool CGVStyleSheetIterator::DoesStyleMatch(const CGVStyleSheetBase& sheet) const
{
    bool family = m_strFamily.isEmpty() || sheet.GetFamily() == m_strFamily;
    // A search mask of 2 matches a sheet of mask 6, which shares that bit, but not one of mask 4.
    bool mask = m_nMask == 0xFFFF || m_nMask == 0 || sheet.GetMask() == m_nMask || (sheet.GetMask() & m_nMask) != 0;
    return family && mask;
}

unsigned short CGVStyleSheetIterator::Count()
{
    unsigned short n = 0;
    for (CGVStyleSheetBase* sheet : m_rPool.Sheets())
        if (DoesStyleMatch(*sheet))
            ++n;
    return n;
}

CGVStyleSheetBase* CGVStyleSheetIterator::operator[](unsigned short index)
{
    const auto& sheets = m_rPool.Sheets();
    unsigned short n = 0;
    for (int i = 0; i < sheets.size(); ++i) {
        // The index counts matching sheets only, as n grows just when the filter passes. A hit
        // also moves the position, so Next goes on from there; a miss leaves it alone.
        if (DoesStyleMatch(*sheets[i]) && n++ == index) {
            m_nCurrentPos = i;
            return m_pCurrent = sheets[i];
        }
    }
    return nullptr;
}

CGVStyleSheetBase* CGVStyleSheetIterator::First()
{
    m_nCurrentPos = -1;
    m_pCurrent = nullptr;
    return Next();
}

CGVStyleSheetBase* CGVStyleSheetIterator::Next()
{
    const auto& sheets = m_rPool.Sheets();
    // The position is an index into the live list. Removing the current sheet during a walk moves
    // the following one into its place, and Next would then skip it.
    for (int i = m_nCurrentPos + 1; i < sheets.size(); ++i) {
        if (DoesStyleMatch(*sheets[i])) {
            m_nCurrentPos = i;
            return m_pCurrent = sheets[i];
        }
    }
    m_nCurrentPos = sheets.size();
    return m_pCurrent = nullptr;
}

CGVStyleSheetBase* CGVStyleSheetIterator::Find(const QString& name)
{
    const auto& sheets = m_rPool.Sheets();
    for (int i = 0; i < sheets.size(); ++i) {
        if (DoesStyleMatch(*sheets[i]) && sheets[i]->GetName() == name) {
            m_nCurrentPos = i;
            return m_pCurrent = sheets[i];
        }
    }
    return nullptr;
}

// ---- pool ----

CGVStyleSheetBasePool::CGVStyleSheetBasePool(CGVItemPool& pool)
    : m_pItemPool(&pool)
{
}

// Uses the same item pool as the other and copies its sheets one by one through Add. The other
// pool's listeners are not taken over.
CGVStyleSheetBasePool::CGVStyleSheetBasePool(const CGVStyleSheetBasePool& other)
    : CGVBroadcaster()
    , m_pItemPool(other.m_pItemPool)
    , m_strSearchFamily(other.m_strSearchFamily)
    , m_nSearchMask(other.m_nSearchMask)
{
    *this += other;
}

CGVStyleSheetBasePool& CGVStyleSheetBasePool::operator=(const CGVStyleSheetBasePool& other)
{
    if (this != &other) {
        // Only the sheets are replaced; this pool keeps its own item pool and search setting.
        Clear();
        *this += other;
    }
    return *this;
}

CGVStyleSheetBasePool& CGVStyleSheetBasePool::operator+=(const CGVStyleSheetBasePool& other)
{
    if (this != &other) {
        const QList<CGVStyleSheetBase*> sheets = other.m_lstSheets;
        for (CGVStyleSheetBase* sheet : sheets)
            Add(*sheet);
    }
    return *this;
}

CGVStyleSheetBasePool::~CGVStyleSheetBasePool()
{
    // Listeners are told while the sheets still exist; Clear then announces and deletes them one
    // by one.
    Broadcast(CGVSimpleHint(1));
    Clear();
    delete m_pCachedIterator;
}

void CGVStyleSheetBasePool::SetSearchMask(const QString& family, unsigned short mask)
{
    m_strSearchFamily = family;
    m_nSearchMask = mask;
}

CGVStyleSheetBase* CGVStyleSheetBasePool::Create(const QString& name, const QString& family, unsigned short mask)
{
    return new CGVStyleSheet(name, *this, family, mask);
}

CGVStyleSheetBase* CGVStyleSheetBasePool::Create(const CGVStyleSheetBase& sheet)
{
    if (auto* s = dynamic_cast<const CGVStyleSheet*>(&sheet)) {
        auto* copy = new CGVStyleSheet(*s);
        copy->m_pPool = this;
        // A sheet of another pool brings its items into this pool's item pool.
        if (copy->m_bMySet && copy->m_pSet->GetPool() != m_pItemPool) {
            // The clone is made before the old set is deleted, because it is copied from it.
            GVPXItemSet* moved = copy->m_pSet->Clone(1, m_pItemPool);
            delete copy->m_pSet;
            copy->m_pSet = moved;
        }
        return copy;
    }
    auto* copy = new CGVStyleSheet(sheet.GetName(), *this, sheet.GetFamily(), sheet.GetMask());
    // Written directly, because SetParent would refuse a parent that has not been copied into this
    // pool yet.
    copy->m_strParent = sheet.GetParent();
    copy->m_strFollow = sheet.GetFollow();
    return copy;
}

CGVStyleSheetIterator* CGVStyleSheetBasePool::CreateIterator(const QString& family, unsigned short mask)
{
    return new CGVStyleSheetIterator(*this, family, mask);
}

CGVStyleSheetIterator& CGVStyleSheetBasePool::GetIterator_Impl()
{
    // One iterator is kept between calls, because First and Next need a shared position. A changed
    // family or mask replaces it and so ends a walk in progress.
    if (m_pCachedIterator && m_pCachedIterator->GetSearchFamily() == m_strSearchFamily
        && m_pCachedIterator->GetSearchMask() == m_nSearchMask)
        return *m_pCachedIterator;
    delete m_pCachedIterator;
    m_pCachedIterator = CreateIterator(m_strSearchFamily, m_nSearchMask);
    return *m_pCachedIterator;
}

unsigned short CGVStyleSheetBasePool::Count()
{
    return GetIterator_Impl().Count();
}

CGVStyleSheetBase* CGVStyleSheetBasePool::operator[](unsigned short index)
{
    return GetIterator_Impl()[index];
}

CGVStyleSheetBase* CGVStyleSheetBasePool::First()
{
    return GetIterator_Impl().First();
}

CGVStyleSheetBase* CGVStyleSheetBasePool::Next()
{
    return GetIterator_Impl().Next();
}

CGVStyleSheetBase* CGVStyleSheetBasePool::Find(const QString& name, const QString& family, unsigned short mask)
{
    // A separate iterator is used, so a lookup in the middle of a First and Next walk does not
    // move its position.
    CGVStyleSheetIterator iter(*this, family, mask);
    return iter.Find(name);
}

CGVStyleSheetBase& CGVStyleSheetBasePool::Make(const QString& name, const QString& family, unsigned short mask,
                                               unsigned short position)
{
    CGVStyleSheetIterator iter(*this, family, mask);
    // An existing sheet is returned as it is, with no hint and its place unchanged.
    if (CGVStyleSheetBase* found = iter.Find(name))
        return *found;
    CGVStyleSheetBase* sheet = Create(name, family, mask);
    unsigned short count = iter.Count();
    if (position == 0xFFFF || position == m_lstSheets.size() || position >= count) {
        m_lstSheets.append(sheet);
    } else {
        // The position counts matching sheets, not list entries. If the list holds families P, C,
        // P, then position 1 for family P means the third entry, and the new sheet goes in at list
        // index 2.
        CGVStyleSheetBase* before = iter[position];
        m_lstSheets.insert(before ? m_lstSheets.indexOf(before) : m_lstSheets.size(), sheet);
    }
    Broadcast(CGVStyleSheetHint(sheet, 1));
    return *sheet;
}

void CGVStyleSheetBasePool::Insert(CGVStyleSheetBase* sheet)
{
    if (!sheet)
        return;
    // The pool owns the sheet from here on. It must not be on the list already, since Clear
    // deletes each entry.
    m_lstSheets.append(sheet);
    Broadcast(CGVStyleSheetHint(sheet, 1));
}

CGVStyleSheetBase& CGVStyleSheetBasePool::Add(const CGVStyleSheetBase& sheet)
{
    CGVStyleSheetIterator iter(*this, sheet.GetFamily(), m_nSearchMask);
    if (CGVStyleSheetBase* old = iter.Find(sheet.GetName()))
        Erase(old);
    // The list gets a copy, so the caller keeps the sheet passed in. A namesake found above is
    // already gone by now, with its own hints sent.
    CGVStyleSheetBase* copy = Create(sheet);
    m_lstSheets.append(copy);
    Broadcast(CGVStyleSheetHint(copy, 3));
    return *copy;
}

CGVStyleSheetBase* CGVStyleSheetBasePool::Remove(CGVStyleSheetBase* sheet)
{
    if (!sheet || !m_lstSheets.contains(sheet))
        return sheet;
    // Its children inherit from its own parent now.
    ChangeParent(sheet->GetName(), sheet->GetParent(), 1);
    // Comes after ChangeParent, because a child's SetParent finds its old parent by name in this
    // list in order to stop listening to it.
    m_lstSheets.removeOne(sheet);
    Broadcast(CGVStyleSheetHint(sheet, 4));
    return sheet;
}

void CGVStyleSheetBasePool::Erase(CGVStyleSheetBase* sheet)
{
    if (!sheet)
        return;
    // Remove hands back a sheet that is not on the list as well, so that one is deleted too.
    delete Remove(sheet);
}

void CGVStyleSheetBasePool::Clear()
{
    while (!m_lstSheets.isEmpty()) {
        // Taken off the list before the hint, so a listener that searches the pool no longer finds
        // it. Parents are not rewritten, since every sheet goes.
        CGVStyleSheetBase* sheet = m_lstSheets.takeFirst();
        Broadcast(CGVStyleSheetHint(sheet, 4));
        delete sheet;
    }
}

void CGVStyleSheetBasePool::ChangeParent(const QString& oldName, const QString& newName, int virtualSet)
{
    unsigned short savedMask = m_nSearchMask;
    SetSearchMask(m_strSearchFamily, 0xFFFF);
    // A copy of the list is walked, because SetParent broadcasts and a listener may add sheets
    // meanwhile.
    const QList<CGVStyleSheetBase*> sheets = m_lstSheets;
    CGVStyleSheetIterator iter(*this, m_strSearchFamily, 0xFFFF);
    for (CGVStyleSheetBase* sheet : sheets) {
        if (!iter.DoesStyleMatch(*sheet) || sheet->GetParent() != oldName)
            continue;
        // SetParent checks the name, moves the listening and sends a hint; the direct write below
        // does none of these.
        if (virtualSet)
            sheet->SetParent(newName);
        else
            sheet->m_strParent = newName;
    }
    SetSearchMask(m_strSearchFamily, savedMask);
}

void CGVStyleSheetBasePool::Replace(CGVStyleSheetBase& source, CGVStyleSheetBase& target)
{
    // The target keeps its own name, family, mask and help entry. Follow and parent go through the
    // setters, so their checks apply and a refused name leaves the old one in place.
    target.SetFollow(source.GetFollow());
    target.SetParent(source.GetParent());
    target.GetItemSet().Intersect(source.GetItemSet());
    target.GetItemSet().Put(source.GetItemSet(), 1);
}

int CGVStyleSheetBasePool::SetParent(const QString& family, const QString& name, const QString& parent)
{
    CGVStyleSheetIterator iter(*this, family, 100);
    CGVStyleSheetBase* sheet = iter.Find(name);
    // A 0 means either that no sheet was found or that the parent was refused.
    return sheet ? sheet->SetParent(parent) : 0;
}
