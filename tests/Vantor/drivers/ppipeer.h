#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QThread>

#include <atomic>
#include <mutex>

// A PPI slave as the FDL telegram rules describe it: an SD2 job is
// acknowledged with 0xE5 and its answer handed over on a later SD1 poll.
// Memory per area code; timers hold 5 bytes, counters 3, high-speed
// counters 5. Faults can be armed for the next job.
class PpiPeer
{
public:
    enum Fault { None, NoAck, EndlessE5, BadFcs, ReturnCode0A, StaleReference, Short };

    static int frameLength(const QByteArray &b)
    {
        if (b.isEmpty())
            return 0;
        if (uchar(b.at(0)) == 0x10)
            return b.size() >= 6 ? 6 : 0;
        if (uchar(b.at(0)) == 0x68)
            return b.size() >= 4 && b.size() >= uchar(b.at(1)) + 6 ? uchar(b.at(1)) + 6 : 0;
        return 1;
    }

    static uchar fcs(const QByteArray &b, int from, int to) // inclusive
    {
        uchar s = 0;
        for (int i = from; i <= to; ++i)
            s += uchar(b.at(i));
        return s;
    }

    QByteArray answer(const QByteArray &f)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        const uchar start = uchar(f.at(0));
        if (start == 0x10) {
            const uchar station = uchar(f.at(1));
            m_fcs[station].append(uchar(f.at(3)));
            ++m_polls;
            if (fcs(f, 1, 3) != uchar(f.at(4)) || uchar(f.at(5)) != 0x16)
                return QByteArray();
            if (m_pending.isEmpty() || m_e5Left-- > 0 || m_fault == EndlessE5)
                return QByteArray(1, char(0xE5));
            const QByteArray reply = m_pending;
            m_pending.clear();
            m_fault = None;
            return reply;
        }
        if (start != 0x68)
            return QByteArray();
        const int le = uchar(f.at(1));
        const uchar station = uchar(f.at(4));
        m_fcs[station].append(uchar(f.at(6)));
        if (uchar(f.at(2)) != le || uchar(f.at(3)) != 0x68 || fcs(f, 4, le + 3) != uchar(f.at(le + 4))
            || uchar(f.at(le + 5)) != 0x16)
            return QByteArray();
        m_fault = m_armed.exchange(None);
        m_e5Left = m_e5Before;
        if (m_fault == NoAck)
            return QByteArray();
        m_pending = job(f, station);
        return QByteArray(1, char(0xE5));
    }

    void arm(Fault fault) { m_armed = fault; }
    void setE5BeforeAnswer(int n) { std::lock_guard<std::mutex> lock(m_mutex); m_e5Before = n; }
    void poke(uchar area, int offset, const QByteArray &bytes)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        mem(area).replace(offset, bytes.size(), bytes);
    }
    QByteArray peek(uchar area, int offset, int count)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return mem(area).mid(offset, count);
    }
    // Function codes seen per station, requests and polls in order.
    QList<uchar> functionCodes(uchar station)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_fcs.value(station);
    }
    void clearLog()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_fcs.clear();
        m_polls = 0;
    }
    int polls() { std::lock_guard<std::mutex> lock(m_mutex); return m_polls; }

private:
    QByteArray &mem(uchar area)
    {
        QByteArray &m = m_memory[area];
        if (m.isEmpty())
            m = QByteArray(0x10000, '\0');
        return m;
    }

    // Element width of the timer and counter areas; 0 for byte-addressed ones.
    static int elementSize(uchar area) { return area == 0x1F || area == 0x20 ? 5 : area == 0x1E ? 3 : 0; }

    QByteArray job(const QByteArray &f, uchar station)
    {
        const uchar func = uchar(f.at(17));
        const uchar ts = uchar(f.at(22));
        const int count = (uchar(f.at(23)) << 8) | uchar(f.at(24));
        const uchar area = uchar(f.at(27));
        const int address = (uchar(f.at(28)) << 16) | (uchar(f.at(29)) << 8) | uchar(f.at(30));
        const int width = elementSize(area);
        QByteArray &m = mem(area);
        QByteArray data;
        uchar dataTs = 0x04;
        if (func == 0x05) {
            const int bits = (uchar(f.at(33)) << 8) | uchar(f.at(34));
            const QByteArray value = f.mid(35, uchar(f.at(1)) - 31);
            if (ts == 0x01) {
                const uchar mask = uchar(1 << (address % 8));
                uchar &byte = reinterpret_cast<uchar &>(m.data()[address / 8]);
                byte = value.at(0) ? (byte | mask) : (byte & ~mask);
            } else if (width) {
                m.replace(address * width, value.size(), value);
            } else {
                m.replace(address / 8, bits / 8, value.left(bits / 8));
            }
        } else {
            if (ts == 0x01) {
                data.append(char((uchar(m.at(address / 8)) >> (address % 8)) & 1));
                dataTs = 0x03;
            } else if (width) {
                data = m.mid(address * width, width);
                dataTs = 0x09;
            } else {
                const int size = ts == 0x02 ? 1 : ts == 0x04 ? 2 : 4;
                data = m.mid(address / 8, size * count);
            }
        }
        QByteArray r;
        r.append(char(0x01)).append(char(station)).append(char(0x08));
        r.append(char(0x32)).append(char(0x03)).append(char(0)).append(char(0));
        r.append(f.mid(11, 2));                          // reference
        r.append(char(0)).append(char(2));               // parameter length
        const int dataLen = func == 0x05 ? 1 : 4 + data.size();
        r.append(char(dataLen >> 8)).append(char(dataLen));
        r.append(char(0)).append(char(0));               // error class, code
        r.append(char(func)).append(char(1));
        r.append(char(m_fault == ReturnCode0A ? 0x0A : 0xFF));
        if (func != 0x05) {
            const int len = dataTs == 0x04 ? 8 * data.size() : data.size();
            r.append(char(dataTs)).append(char(len >> 8)).append(char(len)).append(data);
        }
        if (m_fault == StaleReference)
            r[7] = r[8] = char(uchar(r.at(7)) + 1);
        uchar sum = 0;
        for (char c : r)
            sum += uchar(c);
        if (m_fault == BadFcs)
            ++sum;
        QByteArray frame;
        frame.append(char(0x68)).append(char(r.size())).append(char(r.size())).append(char(0x68));
        frame.append(r).append(char(sum)).append(char(0x16));
        return m_fault == Short ? frame.left(frame.size() - 3) : frame;
    }

    std::mutex m_mutex;
    QHash<uchar, QByteArray> m_memory;
    QHash<uchar, QList<uchar>> m_fcs;
    QByteArray m_pending;
    std::atomic<Fault> m_armed{None};
    Fault m_fault = None;
    int m_e5Before = 0;
    int m_e5Left = 0;
    int m_polls = 0;
};
