#include "Vantor/core/dbtagobject.h"

#include "Vantor/core/gvparamobj.h"
#include "Vantor/core/lindreltime.h"
#include "Vantor/core/runtimeevent.h"
#include "Vantor/core/tag.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QEvent>
#include <QtCore/QThread>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

// Qt's event queue is not instrumented: tell ThreadSanitizer that a posted
// event changes hands through it.
#if defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define GV_TSAN 1
#endif
#endif
#if defined(__SANITIZE_THREAD__)
#define GV_TSAN 1
#endif
#ifdef GV_TSAN
extern "C" void __tsan_acquire(void *addr);
extern "C" void __tsan_release(void *addr);
#define GV_HANDED_OVER(p) __tsan_release(p)
#define GV_TAKEN_OVER(p) __tsan_acquire(p)
#else
#define GV_HANDED_OVER(p) ((void)(p))
#define GV_TAKEN_OVER(p) ((void)(p))
#endif

namespace {

// Tags whose before-read event is being handled on this thread: a
// before-read function that reads the same tag again must not recurse.
thread_local std::vector<const DBTagObject *> t_reading;

// Carries no data: the value travels under the tag's lock, so nothing but
// the wake-up crosses threads through Qt's event queue.
QEvent::Type projectUpdateEvent()
{
    static const QEvent::Type type = QEvent::Type(QEvent::registerEventType());
    return type;
}

void notifyChange(const QString &id)
{
    LindrelTime::doMessage(QStringLiteral("VALUE_CHANGE ") + id);
}

int truncateToInt(double d)
{
    if (std::isnan(d))
        return 0;
    if (d >= double(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (d <= double(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return int(d);
}

} // namespace

DBTagObject::DBTagObject() : m_value(0) {}

DBTagObject::DBTagObject(const QString &id, eTagDataType dataType, ePermissionType permission,
                         int length, const QVariant &value, eTagType tagType, Tag *definition)
    : m_id(id), m_permission(permission), m_length(length), m_tagType(tagType),
      m_definition(definition), m_dataType(dataType), m_value(value), m_deviceValue(value)
{
}

DBTagObject::~DBTagObject()
{
    delete m_definition;
}

eTagDataType DBTagObject::GetDataType() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_dataType;
}

void DBTagObject::SetDataType(eTagDataType type)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_dataType = type;
}

CGVParamObj *DBTagObject::GetParamObj() const
{
    return m_param.data();
}

void DBTagObject::SetParamObj(CGVParamObj *param)
{
    m_param = param;
}

void DBTagObject::SetData(const QVariant &value, bool notify)
{
    bool changed;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        changed = !(value == m_value);
        m_value = value;
        if (!notify)
            m_writeValue = value;
    }
    if (changed) {
        // The project's tag shows the live value; a device reading the same
        // value back later is no change and would not bring it.
        bool number = false;
        const double d = value.toDouble(&number);
        if (number)
            postProjectValue(d);
        notifyChange(m_id);
    }
    if (notify)
        fireAEvent(RuntimeEvent(this, EVENT_VALUE_CHANGED, value));
}

void DBTagObject::SetData(const QByteArray &bytes)
{
    QVariant now;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        const QVariant before = m_value;
        m_value = TagData::bytesToValue(m_dataType, bytes, m_length, before);
        m_deviceValue = m_value;
        if (m_value == before)
            return;
        now = m_value;
    }
    postProjectValue(now.toDouble());
    notifyChange(m_id);
}

void DBTagObject::WriteTaken(const QVariant &value)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_deviceValue = value;
}

void DBTagObject::WriteRefused()
{
    QVariant now;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_value == m_deviceValue)
            return;
        m_value = m_deviceValue;
        now = m_value;
    }
    bool number = false;
    const double d = now.toDouble(&number);
    // A device that never answered holds nothing known: the project tag
    // shows its start value, as it did before the write.
    postProjectValue(number ? d : 0, !number);
    notifyChange(m_id);
}

void DBTagObject::postProjectValue(double value, bool startValue)
{
    bool post;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_pendingProjectValue = value;
        m_pendingStartValue = startValue;
        post = !m_projectUpdatePosted;
        m_projectUpdatePosted = true;
    }
    if (!post)
        return; // the update already on its way takes the newer value
    if (QThread::currentThread() == thread())
        applyProjectValue();
    else { // a tag deleted first drops the event with its other pending events
        auto *e = new QEvent(projectUpdateEvent());
        GV_HANDED_OVER(e);
        QCoreApplication::postEvent(this, e);
    }
}

bool DBTagObject::event(QEvent *e)
{
    GV_TAKEN_OVER(e);
    if (e->type() != projectUpdateEvent())
        return EventProducer::event(e);
    applyProjectValue();
    return true;
}

void DBTagObject::applyProjectValue()
{
    double d;
    bool startValue;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        d = m_pendingProjectValue;
        startValue = m_pendingStartValue;
        m_projectUpdatePosted = false;
    }
    CGVParamObj *param = m_param.data();
    if (!param || param->m_nKind != CGVParamObj::KindRealTime)
        return;
    if (startValue)
        d = param->m_dInitValue;
    FANY &v = param->m_Value;
    switch (v.nKind) {
    case 0: // digital
        d = d != 0 ? 1 : 0;
        v.bVal = int(d);
        break;
    case 1:
        v.strVal = QString::number(d, 'g', 6);
        break;
    case 2:
        v.nVal = truncateToInt(d);
        break;
    case 3:
        v.fVal = float(d);
        break;
    default:
        break;
    }
    v.dVal = d;
    param->m_dCurrentValue = d;
    param->m_dPrevValue = d;
}

QVariant DBTagObject::GetData()
{
    if (std::find(t_reading.begin(), t_reading.end(), this) == t_reading.end()) {
        t_reading.push_back(this);
        QVariant current;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            current = m_value;
        }
        fireAEvent(RuntimeEvent(this, EVENT_BEFORE_READ, current));
        t_reading.erase(std::find(t_reading.begin(), t_reading.end(), this));
    }
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_value;
}

QVariant DBTagObject::GetWriteData() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_writeValue;
}

QByteArray DBTagObject::GetDataBytes() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return TagData::valueToBytes(m_dataType, m_value);
}

QByteArray DBTagObject::GetWriteDataBytes(bool *ok) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return TagData::valueToBytes(m_dataType, m_writeValue, ok);
}
