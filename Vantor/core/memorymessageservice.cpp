#include "Vantor/core/memorymessageservice.h"

#include "Vantor/core/runtimehost.h"

#include <QtCore/QDataStream>
#include <QtCore/QDebug>
#include <QtCore/QMap>
#include <QtCore/QSharedMemory>
#include <QtCore/QSystemSemaphore>

#include <cstring>

const char *const MemoryMessageService::kBlockKey = "LindrelTime.MemoryMessageService";
const char *const MemoryMessageService::kRequestSemaphoreKey = "LindrelTime.MemoryMessageService.Semaphore.do";
const char *const MemoryMessageService::kAnswerSemaphoreKey = "LindrelTime.MemoryMessageService.Semaphore.done";

namespace {

void logError(const QString &text)
{
    if (RuntimeHost *host = RuntimeHost::instance())
        host->AddNewEvent(QStringLiteral("Error"), text, 1002);
}

} // namespace

MemoryMessageService::MemoryMessageService(QObject *parent)
    : QThread(parent)
    , m_memory(new QSharedMemory)
{
    m_memory->setKey(QLatin1String(kBlockKey));
}

MemoryMessageService::~MemoryMessageService()
{
    stop();
    delete m_memory;
}

void MemoryMessageService::stop()
{
    m_stop = true;
    if (isRunning()) {
        // The thread checks the flag after every wake-up; one release wakes it.
        QSystemSemaphore request(QLatin1String(kRequestSemaphoreKey), 0, QSystemSemaphore::Open);
        request.release();
    }
    wait();
}

QByteArray MemoryMessageService::answerFor(const QByteArray &request)
{
    QDataStream in(request);
    qint32 command = 0;
    QMap<QString, QString> map;
    in >> command;
    if (in.status() == QDataStream::Ok)
        in >> map;
    if (in.status() != QDataStream::Ok)
        command = 0; // a request that does not parse is ignored
    // Command 1 carries values but changes nothing; neither it nor any
    // other command but 2 is answered.
    if (command != 2)
        return QByteArray();
    QMap<QString, QString> answer;
    for (auto it = map.cbegin(); it != map.cend(); ++it)
        answer.insert(it.key(), QString());
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out << qint32(2) << answer;
    return bytes.left(BlockSize);
}

bool MemoryMessageService::openBlock()
{
    if (m_memory->create(BlockSize, QSharedMemory::ReadWrite))
        return true;
    if (m_memory->error() == QSharedMemory::AlreadyExists && m_memory->attach()) {
        // A block left behind by a runtime that crashed has no one attached:
        // detaching removes it, so it can be made afresh. A running
        // runtime's block stays, and creating fails as it should.
        m_memory->detach();
        if (m_memory->create(BlockSize, QSharedMemory::ReadWrite))
            return true;
    }
    if (m_memory->error() == QSharedMemory::AlreadyExists) {
        // Not a fault of this runtime: the first one on the machine serves.
        const QString text = QStringLiteral("Another runtime holds the shared-memory service (%1); this one serves "
                                            "no requests")
                                 .arg(QLatin1String(kBlockKey));
        // The host's event goes to the daily log; without a host the
        // warning is the one record.
        if (RuntimeHost *host = RuntimeHost::instance())
            host->AddNewEvent(QStringLiteral("Warning"), text, 1003);
        else
            qWarning().noquote() << text;
        return false;
    }
    logError(QStringLiteral("%1 Unable to create shared memory segment.").arg(m_memory->errorString()));
    return false;
}

void MemoryMessageService::run()
{
    // The block first: a second runtime that cannot have it must not reset
    // the semaphores the first one is serving.
    if (!openBlock())
        return;
    if (!m_memory->isAttached() && !m_memory->attach()) {
        logError(QStringLiteral("Unable to attach to shared memory segment."));
        return;
    }
    QSystemSemaphore request(QLatin1String(kRequestSemaphoreKey), 0, QSystemSemaphore::Create);
    QSystemSemaphore answer(QLatin1String(kAnswerSemaphoreKey), 0, QSystemSemaphore::Create);

    while (!m_stop) {
        if (!request.acquire() || m_stop)
            break;
        m_memory->lock();
        const QByteArray copy(static_cast<const char *>(m_memory->constData()), BlockSize);
        m_memory->unlock();
        const QByteArray reply = answerFor(copy);
        if (!reply.isEmpty()) {
            m_memory->lock();
            std::memcpy(m_memory->data(), reply.constData(), size_t(reply.size()));
            m_memory->unlock();
            answer.release();
        }
        msleep(10);
    }
    m_memory->detach();
}
