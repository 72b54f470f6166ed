// A second process for the request service's test: talks to the service
// only through the shared block and the two system semaphores.
//
//   msgservice_client REQUEST [-- REQUEST ...]
//       REQUEST is COMMAND [KEY=VALUE ...] or raw HEX (bytes as they are).
//       Sends the requests in turn, in this one process. For command 2 it
//       waits for the answer and prints its bytes in hex, as far as they
//       parse; for any other request it waits until the service has taken
//       it and prints "ignored done=N" with the answer semaphore's count.
//   msgservice_client crash
//       makes the block and ends without detaching, as a crashed runtime
//
// Qt's semaphore operations are undone when a process ends, so everything
// happens before this process ends.
#include <QtCore/QCoreApplication>
#include <QtCore/QCryptographicHash>
#include <QtCore/QDataStream>
#include <QtCore/QDir>
#include <QtCore/QElapsedTimer>
#include <QtCore/QMap>
#include <QtCore/QRegularExpression>
#include <QtCore/QSharedMemory>
#include <QtCore/QSystemSemaphore>
#include <QtCore/QThread>

#include <cstdio>
#include <cstring>
#include <sys/ipc.h>
#include <sys/sem.h>
#include <unistd.h>

namespace {

const char kBlock[] = "LindrelTime.MemoryMessageService";
const char kDo[] = "LindrelTime.MemoryMessageService.Semaphore.do";
const char kDone[] = "LindrelTime.MemoryMessageService.Semaphore.done";
const int kSize = 8192;

int fail(const char *what)
{
    std::fprintf(stderr, "client: %s\n", what);
    return 2;
}

// The count of a Qt system semaphore, read without Qt; -1 when missing.
int semaphoreValue(const char *key)
{
    QString letters = QString::fromLatin1(key);
    letters.remove(QRegularExpression(QStringLiteral("[^A-Za-z]")));
    const QByteArray file = QFile::encodeName(QDir::tempPath() + QStringLiteral("/qipc_systemsem_") + letters
        + QString::fromLatin1(QCryptographicHash::hash(QByteArray(key), QCryptographicHash::Sha1).toHex()));
    const key_t k = ftok(file.constData(), 'Q');
    const int id = k == -1 ? -1 : semget(k, 1, 0);
    return id == -1 ? -1 : semctl(id, 0, GETVAL);
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args.isEmpty())
        return fail("no request");
    QSharedMemory block{QString::fromLatin1(kBlock)};

    if (args.at(0) == QLatin1String("crash")) {
        if (!block.create(kSize))
            return fail("cannot create");
        _exit(0);
    }

    if (!block.attach())
        return fail("cannot attach");
    QSystemSemaphore toService(QString::fromLatin1(kDo), 0, QSystemSemaphore::Open);
    QSystemSemaphore fromService(QString::fromLatin1(kDone), 0, QSystemSemaphore::Open);

    QList<QStringList> requests{QStringList()};
    for (const QString &arg : args) {
        if (arg == QLatin1String("--"))
            requests.append(QStringList());
        else
            requests.last().append(arg);
    }
    for (const QStringList &words : qAsConst(requests)) {
        if (words.isEmpty())
            return fail("empty request");
        QByteArray request;
        qint32 command = 0;
        if (words.at(0) == QLatin1String("raw")) {
            request = QByteArray::fromHex(words.value(1).toLatin1());
        } else {
            command = words.at(0).toInt();
            QMap<QString, QString> map;
            for (const QString &pair : words.mid(1)) {
                const int eq = pair.indexOf(QLatin1Char('='));
                map.insert(pair.left(eq), pair.mid(eq + 1));
            }
            QDataStream out(&request, QIODevice::WriteOnly);
            out << command << map;
        }
        // The lock is held until the request is announced, so that clients
        // running at once cannot overwrite each other's request.
        block.lock();
        std::memset(block.data(), 0, kSize);
        std::memcpy(block.data(), request.constData(), size_t(qMin(request.size(), kSize)));
        toService.release();
        block.unlock();

        if (command != 2) {
            QElapsedTimer clock;
            clock.start();
            while (semaphoreValue(kDo) != 0 && clock.elapsed() < 2000)
                QThread::msleep(2);
            QThread::msleep(50); // past the service's pause, and any answer it might give
            std::printf("ignored done=%d\n", semaphoreValue(kDone));
            continue;
        }
        if (!fromService.acquire())
            return fail("cannot wait for the answer");
        block.lock();
        const QByteArray bytes(static_cast<const char *>(block.constData()), kSize);
        block.unlock();
        QDataStream in(bytes);
        qint32 answerCommand = 0;
        QMap<QString, QString> answer;
        in >> answerCommand >> answer;
        if (in.status() != QDataStream::Ok)
            return fail("the answer does not parse");
        std::printf("%s\n", bytes.left(int(in.device()->pos())).toHex().constData());
        std::fflush(stdout);
    }
    return 0;
}
