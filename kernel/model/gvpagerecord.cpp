/*
 * Writes a page to a data stream and reads it back: its settings and conditions first, then the
 * layers, the shape list and the background object. The stream carries no field names or lengths,
 * so WriteData and ReadData must handle the same fields in the same order and width. ReadData
 * checks counts and coordinates as it goes and stops at the first fault with a text in
 * m_strLoadError. Some fields are assigned before the checks, so after a false return the page
 * holds a mix of new and earlier values.
 */
#include "kernel/model/gvpage.h"

#include "kernel/items/conditionobj.h"
#include "kernel/items/gvvisualproxy.h"
#include "kernel/model/gvdatamodel.h"
#include "kernel/model/gvlayer.h"
#include "kernel/model/gvlayeradmin.h"
#include "kernel/shape/gvdrawshape.h"

#include <QtCore/QDataStream>
#include <QtCore/QIODevice>

namespace {

// Smallest stream form of a condition record and of a layer record; a count
// that needs more bytes than are left cannot be right.
const qint64 kMinConditionBytes = 20;
const qint64 kMinLayerBytes = 7;

// Turns down a damaged count before anything is allocated for it: a million layers would need
// 7000000 bytes. The product is taken in 64 bits so that a large count cannot wrap. A sequential
// device, or a stream without one, cannot tell what is left, so there any count from 0 up passes
// and the read loops have to stop on the stream status.
bool CountFits(QDataStream& s, qint32 n, qint64 minBytes)
{
    if (n < 0)
        return false;
    const QIODevice* dev = s.device();
    return !dev || dev->isSequential() || qint64(n) * minBytes <= dev->bytesAvailable();
}

} // namespace

void CGVPage::ImpWriteLayers(QDataStream& s)
{
    s << qint32(m_pLayerAdmin->GetLayerCount());
    for (quint16 i = 0; i < m_pLayerAdmin->GetLayerCount(); ++i)
        s << *m_pLayerAdmin->GetLayer(i);
}

bool CGVPage::ImpReadLayers(QDataStream& s)
{
    qint32 n = 0;
    s >> n;
    if (s.status() != QDataStream::Ok || !CountFits(s, n, kMinLayerBytes))
        return false;
    for (qint32 i = 0; i < n; ++i) {
        auto* layer = new CGVLayer;
        s >> *layer;
        // The layer is not yet in the admin, so it must be deleted here. Layers read before it
        // stay inserted.
        if (s.status() != QDataStream::Ok) {
            delete layer;
            return false;
        }
        m_pLayerAdmin->InsertLayer(layer);
        layer->SetModel(m_pLayerAdmin->GetModel());
        m_pLayerAdmin->Broadcast(0);
    }
    return true;
}

quint16 CGVPage::ImpModelMasterPageCount(const CGVDataModel* model)
{
    return model ? model->GetMasterPageCount() : 0;
}

void CGVPage::WriteData(QDataStream& s)
{
    // Version 2 records contain the image mode, which is written unconditionally below, so the
    // number is set before it goes out.
    m_nVersion = 2;
    s << qint32(m_nVersion) << m_strName << m_strOpenScript << m_strTimer1Script << m_strTimer2Script
      << m_strCloseScript << GVPStoredCoord(m_ptWindowPos.x) << GVPStoredCoord(m_ptWindowPos.y);
    s << qint32(m_aConditions.size());
    for (const CConditionObj* c : qAsConst(m_aConditions))
        s << *c;
    s << m_strTitle << m_strImageFile << qint32(m_nImageMode) << qint32(m_bCloseOnOtherOpen)
      << qint32(m_bCloseOnFocusLoss) << m_strOpenCondition << m_strTimer1Condition << m_strTimer2Condition
      << qint32(m_nTimer1Period) << qint32(m_nTimer2Period) << m_strCloseCondition
      << qint32(quint32(m_aBackColor)) << GVPStoredCoord(m_nWdt) << GVPStoredCoord(m_nHgt)
      << GVPStoredCoord(m_nBordLft) << GVPStoredCoord(m_nBordUpp) << GVPStoredCoord(m_nBordRgt)
      << GVPStoredCoord(m_nBordLwr) << qint16(0);
    ImpWriteLayers(s);
    Save(s);
    s << qint32(m_pBackgroundObj ? 1 : 0);
    if (m_pBackgroundObj) {
        s << qint32(m_pBackgroundObj->GetObjInventor()) << qint32(m_pBackgroundObj->GetObjIdentifier());
        s << *m_pBackgroundObj;
    }
}

bool CGVPage::ReadData(QDataStream& s)
{
    m_strLoadError.clear();
    // Keeps the first text, so the message Load gives about a certain shape is not replaced by the
    // general one. It also marks the stream as corrupt, which lets callers that look only at the
    // stream notice the failure.
    auto fail = [this, &s](const QString& why) {
        if (m_strLoadError.isEmpty())
            m_strLoadError = why;
        if (s.status() == QDataStream::Ok)
            s.setStatus(QDataStream::ReadCorruptData);
        return false;
    };
    const QString ended = QStringLiteral("The page record ends early; the page file is damaged.");
    const auto outside = [](qint64 v) {
        return QStringLiteral("The page record holds the coordinate %1, outside -%2 to %2; the page file is damaged.")
            .arg(v)
            .arg(GVP_COORD_LIMIT);
    };

    qint32 version = 0, x = 0, y = 0, n = 0;
    s >> version >> m_strName >> m_strOpenScript >> m_strTimer1Script >> m_strTimer2Script >> m_strCloseScript
        >> x >> y;
    m_nVersion = version;
    m_ptWindowPos = GVPPoint(x, y);
    // The replaced conditions belong to the page.
    ClearAllCondition();
    s >> n;
    if (s.status() != QDataStream::Ok)
        return fail(ended);
    if (!CountFits(s, n, kMinConditionBytes))
        return fail(QStringLiteral("The page record holds an impossible number of conditions (%1).").arg(n));
    // The condition is appended even if its read failed, so the page already owns it. The stream
    // status is tested further down, after the plain fields.
    for (qint32 i = 0; i < n && s.status() == QDataStream::Ok; ++i) {
        auto* c = new CConditionObj(nullptr);
        s >> *c;
        m_aConditions.append(c);
    }
    s >> m_strTitle >> m_strImageFile;
    // Version 1 records have no image mode. Reading one regardless would shift every later field
    // by four bytes, so the page keeps the mode it had.
    if (m_nVersion > 1) {
        qint32 mode = 0;
        s >> mode;
        m_nImageMode = mode;
    }
    qint32 closeOther = 0, closeFocus = 0, period1 = 0, period2 = 0, color = 0;
    s >> closeOther >> closeFocus >> m_strOpenCondition >> m_strTimer1Condition >> m_strTimer2Condition >> period1
        >> period2 >> m_strCloseCondition >> color;
    m_bCloseOnOtherOpen = closeOther;
    m_bCloseOnFocusLoss = closeFocus;
    m_nTimer1Period = period1;
    m_nTimer2Period = period2;
    m_aBackColor = GVPColor(quint32(color));
    qint32 w = 0, h = 0, l = 0, u = 0, r = 0, b = 0;
    // Matches the 16-bit zero that WriteData puts after the borders. The value is not used, but
    // its two bytes must be consumed.
    qint16 reserved = 0;
    s >> w >> h >> l >> u >> r >> b >> reserved;
    m_nWdt = w, m_nHgt = h;
    m_nBordLft = l, m_nBordUpp = u, m_nBordRgt = r, m_nBordLwr = b;
    if (s.status() != QDataStream::Ok)
        return fail(ended);
    // Tested after the status check, so that a short record is reported as ending early and not as
    // a bad coordinate.
    for (const qint32 v : { x, y, w, h, l, u, r, b })
        if (!GVPCoordHeld(v))
            return fail(outside(v));
    if (!ImpReadLayers(s))
        return fail(ended);
    // The shapes enter the index once, after the whole list is read, not
    // one by one into an index of the page's old size.
    Clear();
    CGVPHitHelper* index = m_pHitHelper;
    m_pHitHelper = nullptr;
    const bool loaded = Load(s, this);
    // The index is put back and rebuilt even if loading failed, so it matches whatever shapes the
    // list then holds.
    m_pHitHelper = index;
    ImpRebuildHitIndex();
    if (!loaded)
        return fail(ended);

    qint32 hasBackground = 0;
    s >> hasBackground;
    if (s.status() != QDataStream::Ok)
        return fail(ended);
    if (hasBackground) {
        qint32 inventor = 0, identifier = 0;
        s >> inventor >> identifier;
        if (s.status() != QDataStream::Ok)
            return fail(ended);
        // The identifier must fit 16 bits before the cast, otherwise 65537 would be cut to 1 and
        // build the wrong type.
        CGVDrawShape* shape = identifier >= 0 && identifier <= 0xFFFF && PVDraw()
            ? PVDraw()->MakeNewObject(quint32(inventor), quint16(identifier), this, nullptr)
            : nullptr;
        // Records carry no length: nothing after an unknown one can be read.
        if (!shape)
            return fail(QStringLiteral("The page background has the unknown type %1; the page file cannot be read.")
                            .arg(identifier));
        // The page gets the object before its record is read, and the failure return below
        // therefore does not delete it.
        SetBackgroundObj(shape);
        s >> *shape;
        if (s.status() != QDataStream::Ok)
            return fail(ended);
    }

    if (!m_strImageFile.isEmpty())
        SetFileName(m_strImageFile);
    // An ordinary page without any master gets one: number 1 if the model has more than two master
    // pages, otherwise number 0, also when there is no model.
    if (m_aMasters.GetCount() == 0 && !m_bMaster) {
        const CGVDataModel* model = GetModel();
        m_aMasters.Insert(new CGVMasterPageDescriptor(model && ImpModelMasterPageCount(model) > 2 ? 1 : 0));
    }
    return true;
}
