#pragma once

#include "modbuspeers.h"

#include <QtCore/QByteArray>
#include <QtCore/QList>
#include <QtCore/QString>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

// The far end of a serial line: cuts what arrives into frames with the
// framer and answers each frame with what the handler gives back. Runs on
// its own thread; records every frame it saw.
class ScriptedResponder
{
public:
    // Length of the complete frame at the start of the bytes, 0 when more
    // bytes are needed.
    using Framer = std::function<int(const QByteArray &)>;
    // The answer to one frame (may be empty, may sleep to play a slow peer).
    using Handler = std::function<QByteArray(const QByteArray &)>;

    ScriptedResponder(const QString &path, Framer framer, Handler handler)
        : m_framer(std::move(framer))
        , m_handler(std::move(handler))
    {
        m_fd = ::open(path.toLocal8Bit().constData(), O_RDWR | O_NOCTTY);
        if (m_fd >= 0) {
            termios t;
            if (tcgetattr(m_fd, &t) == 0) {
                cfmakeraw(&t);
                tcsetattr(m_fd, TCSANOW, &t);
            }
            m_thread = std::thread([this] { loop(); });
        }
    }
    ~ScriptedResponder()
    {
        m_stop = true;
        if (m_thread.joinable())
            m_thread.join();
        if (m_fd >= 0)
            ::close(m_fd);
    }
    bool isOpen() const { return m_fd >= 0; }
    QList<QByteArray> frames() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_frames;
    }
    void clearFrames()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_frames.clear();
    }

private:
    void loop()
    {
        QByteArray pending;
        while (!m_stop) {
            pollfd p{m_fd, POLLIN, 0};
            if (::poll(&p, 1, 10) <= 0 || !(p.revents & POLLIN))
                continue;
            char buf[512];
            const ssize_t n = ::read(m_fd, buf, sizeof buf);
            if (n <= 0)
                continue;
            pending.append(buf, int(n));
            for (int len = m_framer(pending); len > 0 && !m_stop; len = m_framer(pending)) {
                const QByteArray frame = pending.left(len);
                pending.remove(0, len);
                {
                    std::lock_guard<std::mutex> lock(m_mutex);
                    m_frames.append(frame);
                }
                const QByteArray answer = m_handler(frame);
                if (!answer.isEmpty() && ::write(m_fd, answer.constData(), size_t(answer.size())) < 0)
                    break;
            }
        }
    }

    Framer m_framer;
    Handler m_handler;
    int m_fd = -1;
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
    mutable std::mutex m_mutex;
    QList<QByteArray> m_frames;
};

// A pseudo-terminal pair whose near end a port name reaches and whose far
// end a scripted responder answers.
class ResponderLine
{
public:
    bool start(const QString &portName, ScriptedResponder::Framer framer, ScriptedResponder::Handler handler)
    {
        if (!m_pair.start())
            return false;
        SerialPortReMappingTestAccess::map(portName, m_pair.near());
        m_responder = std::make_unique<ScriptedResponder>(m_pair.far(), std::move(framer), std::move(handler));
        return m_responder->isOpen();
    }
    ScriptedResponder &responder() { return *m_responder; }

private:
    peers::SerialPair m_pair;
    std::unique_ptr<ScriptedResponder> m_responder; // stops before the pair goes
};
