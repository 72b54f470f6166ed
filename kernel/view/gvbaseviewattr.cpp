/*
 * Keeps the attributes, style sheet and layer name that new shapes start from, and drops the
 * attributes and the sheet when the model ends. Items go into m_pDefaultAttr, while the layer is
 * held apart as a name and merged back in on reading. The functions that touch the model or the
 * set test m_pDefaultAttr first, because it becomes null as soon as the model is gone.
 */
#include "kernel/items/gvpxitemset.h"
#include "kernel/items/gvstylesheet.h"
#include "kernel/items/xnameditems.h"
#include "kernel/items/xscalaritems.h"
#include "kernel/model/gvdatamodel.h"
#include "kernel/model/gvhint.h"
#include "kernel/model/gvlayer.h"
#include "kernel/model/gvlayeradmin.h"
#include "kernel/view/gvbaseview.h"
#include "kernel/view/gvpageview.h"

// The attributes, style sheet and layer that new shapes of the view get.

namespace {

constexpr unsigned short kLayerId = 1183;
constexpr unsigned short kLayerName = 1184;

} // namespace

// The default attributes live on the model's item pool, which dies with the
// model. The view does not listen to its model itself (the layers above
// decide that), so a small listener of its own tells it of the model's end.
class CGVBaseView::ImpModelEndListener : public CGVListener
{
public:
    ImpModelEndListener(CGVBaseView& view, CGVDataModel& model)
        : m_rView(view)
    {
        StartListening(model);
    }
    void Notify(CGVBroadcaster&, const CGVBaseHint& hint) override
    {
        // A pointer cast gives null for a hint of another class, so unrelated hints fall through
        // without effect.
        const auto* modelHint = dynamic_cast<const CGVHint*>(&hint);
        const auto* simple = dynamic_cast<const CGVSimpleHint*>(&hint);
        if ((modelHint && modelHint->GetKind() == 10) || (simple && simple->GetId() == 1))
            m_rView.ImpReleaseDefaultAttr();
    }

private:
    CGVBaseView& m_rView;
};

void CGVBaseView::ImpInitDefaultAttr()
{
    if (!m_pModel)
        return;
    // The set covers item ids 1000 to 1294, which include the two layer ids 1183 and 1184.
    m_pDefaultAttr = new GVPXItemSet(*m_pModel->GetItemPool(), quint16(1000), quint16(1294));
    // With 1 as second argument only the sheet pointer is stored; the fresh set has no hard items
    // to clear.
    SetDefaultStyleSheet(m_pModel->GetDefaultStyleSheet(), 1);
    m_pModelEnd = new ImpModelEndListener(*this, *m_pModel);
}

void CGVBaseView::ImpDeleteModelEndListener()
{
    delete m_pModelEnd;
    m_pModelEnd = nullptr;
}

// Called from the listener's Notify, so it must leave m_pModelEnd alone: deleting it here would
// destroy the object whose function is still running. Repeated calls do no harm, as the pointers
// are null after the first.
void CGVBaseView::ImpReleaseDefaultAttr()
{
    delete m_pDisabledAttr;
    m_pDisabledAttr = nullptr;
    delete m_pDefaultAttr;
    m_pDefaultAttr = nullptr;
    m_pDefaultStyleSheet = nullptr;
}

QString& CGVBaseView::ImpLayerInUse()
{
    return ImpIsMeasureTool() ? m_aMeasureLayer : m_aAktLayer;
}

const QString& CGVBaseView::ImpLayerInUse() const
{
    return ImpIsMeasureTool() ? m_aMeasureLayer : m_aAktLayer;
}

void CGVBaseView::SetDefaultAttr(const GVPXItemSet& set, int replaceAll)
{
    if (!m_pDefaultAttr)
        return;
    if (replaceAll)
        m_pDefaultAttr->Set(set);
    else
        m_pDefaultAttr->Put(set, 0);
    SetNotPersistDefaultAttr(set, replaceAll);
}

bool CGVBaseView::SetAttributes(const GVPXItemSet& set, int replaceAll)
{
    SetDefaultAttr(set, replaceAll);
    return true;
}

// A layer name in the set wins over a layer id. With an id of layer A and the name B, A is stored
// first and B replaces it. An id the admin does not know is passed over, and with neither item the
// current layer stays.
void CGVBaseView::SetNotPersistDefaultAttr(const GVPXItemSet& set, int)
{
    if (!m_pDefaultAttr)
        return;
    const bool hasId = set.GetItemState(kLayerId, 1) == GV_ITEM_SET;
    const bool hasName = set.GetItemState(kLayerName, 1) == GV_ITEM_SET;
    if (hasId) {
        const auto& id = static_cast<const CGVCntUInt16Item&>(set.Get(kLayerId));
        if (const CGVLayer* layer = m_pModel->GetLayerAdmin().GetLayerPerID(id.GetValue())) {
            ImpLayerInUse() = layer->GetName();
            if (hasName)
                ImpLayerInUse() = static_cast<const CGVXStringItem&>(set.Get(kLayerName)).GetValue();
            return;
        }
    }
    if (hasName)
        ImpLayerInUse() = static_cast<const CGVXStringItem&>(set.Get(kLayerName)).GetValue();
}

bool CGVBaseView::GetAttributes(GVPXItemSet& set, int onlyHard) const
{
    if (!m_pDefaultAttr)
        return false;
    // The sheet goes in first so that the hard defaults put afterwards replace its values. The
    // layer comes last, from the stored name.
    if (!onlyHard && m_pDefaultStyleSheet)
        set.Put(m_pDefaultStyleSheet->GetItemSet());
    set.Put(*m_pDefaultAttr);
    MergeNotPersistDefaultAttr(set, onlyHard);
    return true;
}

void CGVBaseView::MergeNotPersistDefaultAttr(GVPXItemSet& set, int) const
{
    if (!m_pDefaultAttr)
        return;
    const QString& name = ImpLayerInUse();
    set.Put(CGVLayerNameItem(name));
    // The admin answers -1 for a name it does not know.
    const int id = m_pModel->GetLayerAdmin().GetLayerID(name);
    // The test precedes the cast because -1 would become 65535 as quint16. For -1 and 255 the set
    // receives the name but no id from here.
    if (id >= 0 && id != 255)
        set.Put(CGVLayerIdItem(quint16(id)));
}

CGVStyleSheet* CGVBaseView::GetStyleSheet(bool& ok) const
{
    // Always true, even when the sheet is null, so the pointer needs its own test.
    ok = true;
    return m_pDefaultStyleSheet;
}

void CGVBaseView::SetDefaultStyleSheet(CGVStyleSheet* sheet, int keepHardAttributes)
{
    m_pDefaultStyleSheet = sheet;
    if (!sheet || keepHardAttributes || !m_pDefaultAttr)
        return;
    // What the sheet sets no longer stays hard in the defaults.
    const GVPXItemSet& sheetSet = sheet->GetItemSet();
    CGVWhichIter iter(sheetSet);
    // Which ids are never 0, so 0 ends the walk. If the sheet sets 1010 and the defaults hold 1010
    // and 1020, only 1020 stays hard and GetAttributes takes 1010 from the sheet.
    for (unsigned short which = iter.FirstWhich(); which; which = iter.NextWhich())
        if (sheetSet.GetItemState(which, 1) == GV_ITEM_SET)
            m_pDefaultAttr->ClearItem(which);
}

bool CGVBaseView::SetStyleSheet(CGVStyleSheet* sheet, int keepHardAttributes)
{
    SetDefaultStyleSheet(sheet, keepHardAttributes);
    // True is also the answer when the model is gone and only the pointer was stored.
    return true;
}

void CGVBaseView::SetDisabledAttr(const GVPXItemSet* set)
{
    // Nothing to do when no set is there and none is given; after the model's end no new set is
    // accepted.
    if ((!m_pDisabledAttr && !set) || !m_pDefaultAttr)
        return;
    delete m_pDisabledAttr;
    // The view keeps its own copy, so the caller may change or delete its set afterwards.
    m_pDisabledAttr = set ? new GVPXItemSet(*set) : nullptr;
    for (CGVPageView* pv : m_aPageViews)
        if (pv->GetEnteredLevel() != 0)
            pv->InvalidateAllWin(pv->GetPageRect(), 0);
}
