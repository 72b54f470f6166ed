#include "kernel/model/gvdatamodel.h"

#include "kernel/items/gvitempool.h"
#include "kernel/items/gvppropertycache.h"
#include "kernel/model/gvlayer.h"
#include "kernel/model/gvlayeradmin.h"
#include "kernel/model/gvpage.h"
#include "kernel/shape/gvdrawshape.h"

#include <QtCore/QCryptographicHash>
#include <QtCore/QDataStream>
#include <QtCore/QFile>
#include <QtCore/QSaveFile>

#include <algorithm>
#include <cstring>
#include <limits>

namespace {

// Smallest stream forms of a layer record and of a page record (empty
// texts, no conditions, layers, shapes or background); a count that needs
// more bytes than are left cannot be right.
const qint64 kMinLayerBytes = 7;
const qint64 kMinPageBytes = 4 + 5 * 4 + 8 + 4 + 2 * 4 + 2 * 4 + 3 * 4 + 2 * 4 + 4 + 7 * 4 + 2 + 4 + 4 + 4;

bool CountFits(QDataStream& s, qint32 n, qint64 minBytes)
{
    if (n < 0)
        return false;
    const QIODevice* dev = s.device();
    return !dev || dev->isSequential() || qint64(n) * minBytes <= dev->bytesAvailable();
}

unsigned long AtEnd(QDataStream& s)
{
    return s.atEnd() ? 1 : 0;
}

// A page file's bytes in memory, read and written in place. A record is
// thousands of numbers of a few bytes each, and QBuffer's bookkeeping on
// each (a resize check, the position asked again, signals) costs several
// times the copy; this device does only the copy.
class MemoryDevice : public QIODevice
{
public:
    explicit MemoryDevice(QByteArray* bytes) : m_pBytes(bytes), m_nSize(bytes->size()), m_nRoom(m_nSize) {}

    // The bytes written, cut to their length.
    void Finish() { m_pBytes->resize(int(m_nSize)); }

    qint64 size() const override { return m_nSize; }
    bool seek(qint64 pos) override
    {
        if (pos < 0 || pos > m_nSize)
            return false;
        m_nAt = pos;
        return QIODevice::seek(pos);
    }

protected:
    qint64 readData(char* data, qint64 max) override
    {
        const qint64 n = std::min(max, m_nSize - m_nAt);
        if (n <= 0)
            return 0;
        copy(data, m_pBytes->constData() + m_nAt, n);
        m_nAt += n;
        return n;
    }

    qint64 writeData(const char* data, qint64 len) override
    {
        const qint64 end = m_nAt + len;
        if (end <= m_nRoom && m_pWrite) {
            copy(m_pWrite + m_nAt, data, len);
            m_nAt = end;
            if (end > m_nSize)
                m_nSize = end;
            return len;
        }
        if (end > m_nRoom) {
            // Doubled, so that the many small writes copy the bytes few times.
            const qint64 limit = std::numeric_limits<int>::max() - 32;
            if (end > limit)
                return -1;
            m_pBytes->resize(int(std::min(std::max<qint64>(end, 2 * m_nRoom + 4096), limit)));
            m_nRoom = m_pBytes->size();
            m_pWrite = m_pBytes->data();
        } else if (!m_pWrite) {
            m_pWrite = m_pBytes->data();
        }
        copy(m_pWrite + m_nAt, data, len);
        m_nAt = end;
        m_nSize = std::max(m_nSize, end);
        return len;
    }

private:
    // Most copies are of one number: their size known, the copy is a move.
    static void copy(char* to, const char* from, qint64 n)
    {
        switch (n) {
        case 1: *to = *from; break;
        case 2: std::memcpy(to, from, 2); break;
        case 4: std::memcpy(to, from, 4); break;
        case 8: std::memcpy(to, from, 8); break;
        default: std::memcpy(to, from, size_t(n)); break;
        }
    }

    QByteArray* m_pBytes;
    qint64 m_nSize;
    // The bytes' length and their storage while writing, kept so that a
    // write does not ask the array again.
    qint64 m_nRoom;
    char* m_pWrite = nullptr;
    qint64 m_nAt = 0;
};

// Only ever set beside another write of this process, never stored: a fast
// digest tells the two apart as well as a strong one.
QByteArray StreamDigest(const QByteArray& bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Md4);
}

} // namespace

void CGVDataModel::WriteData(QDataStream& s)
{
    // The property table is rebuilt from every shape, pages before master pages.
    gfxCache.ClearAll();
    for (quint16 i = 0; i < GetPageCount(); ++i)
        GetPage(i)->ResetAllPropIndex();
    for (quint16 i = 0; i < GetMasterPageCount(); ++i)
        GetMasterPage(i)->ResetAllPropIndex();
    const bool tableWhole = gfxCache.Serialize(s, 1);
    gfxCache.ClearAll();

    s << qint32(m_aObjUnit.GetNumerator()) << qint32(m_aObjUnit.GetDenominator()) << qint16(m_eScaleUnit)
      << qint16(0) << qint8(m_bHeaderFlag ? 1 : 0) << qint8(0) << qint32(m_aUIScale.GetNumerator())
      << qint32(m_aUIScale.GetDenominator()) << qint16(m_eUIUnit) << qint32(m_nDefTextHgt)
      << qint32(m_nDefaultTabulator) << qint16(m_nHeaderValue);

    CGVLayerAdmin& admin = GetLayerAdmin();
    s << qint32(admin.GetLayerCount());
    for (quint16 i = 0; i < admin.GetLayerCount(); ++i)
        s << *admin.GetLayer(i);
    s << qint32(GetMasterPageCount());
    for (quint16 i = 0; i < GetMasterPageCount(); ++i)
        GetMasterPage(i)->WriteData(s);
    s << qint32(GetPageCount());
    for (quint16 i = 0; i < GetPageCount(); ++i)
        GetPage(i)->WriteData(s);
    // A value the table could not hold in full makes the file unreadable.
    if (!tableWhole && s.status() == QDataStream::Ok)
        s.setStatus(QDataStream::WriteFailed);
}

bool CGVDataModel::ReadData(QDataStream& s)
{
    m_strLoadError.clear();
    const QString ended = QStringLiteral("The page file ends early or is damaged.");
    auto fail = [this, &s](const QString& why) {
        if (m_strLoadError.isEmpty())
            m_strLoadError = why;
        if (s.status() == QDataStream::Ok)
            s.setStatus(QDataStream::ReadCorruptData);
        gfxCache.ClearAndClean();
        return false;
    };

    DoProgress(AtEnd(s));
    ClearModel(0);
    if (!gfxCache.Serialize(s, 0))
        return fail(QStringLiteral("The property table of the page file is damaged."));

    qint32 num = 0, den = 0, uiNum = 0, uiDen = 0, fontHeight = 0, tab = 0;
    qint16 unit = 0, reserved16 = 0, uiUnit = 0, headerValue = 0;
    qint8 flag = 0, reserved8 = 0;
    s >> num >> den >> unit >> reserved16 >> flag >> reserved8 >> uiNum >> uiDen >> uiUnit >> fontHeight >> tab
        >> headerValue;
    if (s.status() != QDataStream::Ok)
        return fail(ended);
    m_aObjUnit = YPLFraction(num, den);
    m_eScaleUnit = GVPMapUnit(quint16(unit));
    m_pItemPool->SetDefaultMetric(m_eScaleUnit);
    m_bHeaderFlag = flag == 1 ? 1 : 0;
    m_aUIScale = YPLFraction(uiNum, uiDen);
    m_eUIUnit = FieldUnit(quint16(uiUnit));
    m_nDefTextHgt = (unsigned long)(quint32(fontHeight));
    m_nDefaultTabulator = quint16(tab);
    m_nHeaderValue = headerValue;
    DoProgress(AtEnd(s));

    qint32 n = 0;
    s >> n;
    if (s.status() != QDataStream::Ok || !CountFits(s, n, kMinLayerBytes))
        return fail(QStringLiteral("The page file holds an impossible number of layers."));
    CGVLayerAdmin& admin = GetLayerAdmin();
    for (qint32 i = 0; i < n; ++i) {
        auto* layer = new CGVLayer;
        s >> *layer;
        if (s.status() != QDataStream::Ok) {
            delete layer;
            return fail(ended);
        }
        admin.InsertLayer(layer);
        layer->SetModel(admin.GetModel());
        admin.Broadcast(0);
    }

    for (int master = 1; master >= 0; --master) {
        s >> n;
        if (s.status() != QDataStream::Ok || !CountFits(s, n, kMinPageBytes))
            return fail(QStringLiteral("The page file holds an impossible number of pages."));
        for (qint32 i = 0; i < n; ++i) {
            CGVPage* page = AllocPage(master);
            if (!page->ReadData(s)) {
                const QString why = page->LoadError();
                delete page;
                return fail(why.isEmpty() ? ended : why);
            }
            if (master)
                InsertMasterPage(page, 0xFFFF);
            else
                InsertPage(page, 0xFFFF);
        }
    }

    AfterRead();
    DoProgress(AtEnd(s));
    gfxCache.ClearAndClean();
    // The shown unit text, factor and decimals follow the units read.
    ImpSetUIUnit();
    return s.status() == QDataStream::Ok;
}

void CGVDataModel::ImpTakeOver(CGVDataModel& read)
{
    ClearModel(0);
    m_aObjUnit = read.m_aObjUnit;
    m_eScaleUnit = read.m_eScaleUnit;
    m_pItemPool->SetDefaultMetric(m_eScaleUnit);
    m_bHeaderFlag = read.m_bHeaderFlag;
    m_aUIScale = read.m_aUIScale;
    m_eUIUnit = read.m_eUIUnit;
    m_nDefTextHgt = read.m_nDefTextHgt;
    m_nDefaultTabulator = read.m_nDefaultTabulator;
    m_nHeaderValue = read.m_nHeaderValue;
    ImpSetUIUnit();

    CGVLayerAdmin& from = read.GetLayerAdmin();
    CGVLayerAdmin& to = GetLayerAdmin();
    while (from.GetLayerCount() > 0) {
        CGVLayer* layer = from.RemoveLayer(0);
        to.InsertLayer(layer);
        layer->SetModel(this);
    }
    if (to.GetLayerCount() > 0)
        to.Broadcast(0);
    // Pages leave first, so that taking the master pages out changes no
    // page's references; master pages come in first for the same reason.
    QList<CGVPage*> pages;
    while (read.GetPageCount() > 0)
        pages << read.RemovePage(0);
    while (read.GetMasterPageCount() > 0)
        InsertMasterPage(read.RemoveMasterPage(0), 0xFFFF);
    for (CGVPage* page : qAsConst(pages))
        InsertPage(page, 0xFFFF);
}

int CGVDataModel::OpenDocument(const QString& path)
{
    m_strLoadError.clear();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        m_strLoadError = QStringLiteral("The page file %1 cannot be opened: %2").arg(path, file.errorString());
        return 0;
    }
    // Read from memory: the records ask the device how much is left.
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        m_strLoadError = QStringLiteral("The page file %1 cannot be read: %2").arg(path, file.errorString());
        return 0;
    }
    file.close();
    // Unbuffered: each number is copied straight from the bytes.
    MemoryDevice device(&bytes);
    device.open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    QDataStream s(&device);
    // A damaged file must leave this model as it was.
    CGVDataModel read(m_pItemPool);
    read.m_nModeFlags = m_nModeFlags;
    if (!read.ReadData(s)) {
        m_strLoadError = read.LoadError();
        return 0;
    }
    ImpTakeOver(read);
    return 1;
}

bool CGVDataModel::ImpWriteDocument(const QString& path, QByteArray& bytes)
{
    m_strSaveError.clear();
    {
        MemoryDevice device(&bytes);
        device.open(QIODevice::WriteOnly | QIODevice::Unbuffered);
        QDataStream s(&device);
        WriteData(s);
        device.Finish();
        if (s.status() != QDataStream::Ok) {
            m_strSaveError = QStringLiteral("the page could not be written into memory");
            return false;
        }
    }
    return ImpWriteFile(path, bytes, m_strSaveError);
}

int CGVDataModel::SaveCopy(const QString& path)
{
    QByteArray bytes;
    return ImpWriteDocument(path, bytes) ? 1 : 0;
}

int CGVDataModel::SaveDocument(const QString& path)
{
    QByteArray bytes;
    const quint32 edits = CGVDrawShape::PropertyEdits();
    if (!ImpWriteDocument(path, bytes))
        return 0;
    // The clean state is the stable form the next write gives. The first
    // write after some edits may settle shapes' properties (a connector's
    // segments) after the property table went out; a write that changed no
    // property list was already that form.
    const bool settled = CGVDrawShape::PropertyEdits() == edits;
    if (settled) {
        m_bChanged = 0;
        m_aCleanDigest = StreamDigest(bytes);
    } else {
        SetChanged(0);
    }
    return 1;
}

void CGVDataModel::SetChanged(int changed)
{
    m_bChanged = changed ? 1 : 0;
    if (!changed)
        m_aCleanDigest = ImpStreamDigest();
}

int CGVDataModel::IsModified() const
{
    if (m_bChanged)
        return 1;
    return !m_aCleanDigest.isEmpty() && ImpStreamDigest() != m_aCleanDigest ? 1 : 0;
}

QByteArray CGVDataModel::ImpStreamDigest() const
{
    QByteArray bytes;
    MemoryDevice device(&bytes);
    device.open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    QDataStream s(&device);
    // Writing leaves the document as it was; only the property table, which
    // every write rebuilds, is touched.
    const_cast<CGVDataModel*>(this)->WriteData(s);
    device.Finish();
    return StreamDigest(bytes);
}

bool CGVDataModel::ImpWriteFile(const QString& path, const QByteArray& bytes, QString& error)
{
    // Unbuffered, a short write shows in the count here; the old file is
    // replaced only when every byte reached the new one.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        error = file.errorString();
        return false;
    }
    // A short write is retried, so that the error that stopped it is known.
    qint64 done = 0;
    while (done < bytes.size()) {
        const qint64 n = file.write(bytes.constData() + done, bytes.size() - done);
        if (n <= 0)
            break;
        done += n;
    }
    if (done != bytes.size()) {
        error = file.errorString();
        file.cancelWriting();
        file.commit();
        return false;
    }
    if (!file.commit()) {
        error = file.errorString();
        return false;
    }
    return true;
}
