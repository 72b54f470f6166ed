/*
 * Simulates the controller's side of the line in memory. The caller collects received bytes, asks
 * frameLength how many of them form a frame, and passes that frame to answer, which returns the
 * bytes to send back. Tests set up and inspect the same memory with poke and peek under a mutex,
 * and choose faults through atomics, so they can do so while another thread answers.
 */
#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QThread>

#include <atomic>
#include <mutex>

// A controller on the FX programming port, as the protocol describes it:
// 64 KiB of byte memory, ENQ answered with ACK, read '0', write '1', force
// '7'/'8'; a frame whose sum does not check is answered with NAK. Faults
// can be armed for the next answer.
class FxPeer
{
public:
    enum Fault { None, Nak, BadSum, Short, Silent, Slow };

    // Returns 0 while more bytes are needed. A read request has ETX at index 8, so it is complete
    // at 11 bytes, counting the two checksum digits.
    static int frameLength(const QByteArray &b)
    {
        if (b.isEmpty())
            return 0;
        if (b.at(0) != 0x02)
            return 1; // ENQ or a stray byte
        const int etx = b.indexOf(char(0x03));
        return etx < 0 || b.size() < etx + 3 ? 0 : etx + 3;
    }

    QByteArray answer(const QByteArray &frame)
    {
        // The exchange disarms the fault as it is taken, so it affects one call.
        const Fault fault = m_fault.exchange(None);
        if (frame.at(0) == 0x05)
            return QByteArray(1, m_refuseEnq ? char(0x15) : char(0x06));
        if (frame.at(0) != 0x02)
            return QByteArray();
        if (fault == Silent)
            return QByteArray();
        if (fault == Slow)
            QThread::msleep(m_slowMs);
        // The checksum runs from the command byte through ETX, modulo 256, and leaves out STX.
        const int etx = frame.size() - 3;
        uchar sum = 0;
        for (int i = 1; i <= etx; ++i)
            sum += uchar(frame.at(i));
        if (fault == Nak || QByteArray::fromHex(frame.mid(etx + 1, 2)).at(0) != char(sum))
            return QByteArray(1, char(0x15));
        // Taken after the Slow delay, so poke and peek are not held up by it.
        std::lock_guard<std::mutex> lock(m_mutex);
        const char cmd = frame.at(1);
        if (cmd == '7' || cmd == '8') {
            const QByteArray a = QByteArray::fromHex(frame.mid(2, 4)); // low byte first
            // The digits "0008" give 0x0800, bit 2048, which is bit 0 of byte 256.
            const int bit = (uchar(a.at(1)) << 8) | uchar(a.at(0));
            const uchar mask = uchar(1 << (bit % 8));
            m_memory[bit / 8] = char(cmd == '7' ? uchar(m_memory[bit / 8]) | mask : uchar(m_memory[bit / 8]) & ~mask);
            return QByteArray(1, char(0x06));
        }
        const int address = frame.mid(2, 4).toInt(nullptr, 16);
        const int count = frame.mid(6, 2).toInt(nullptr, 16);
        if (cmd == '1') {
            const QByteArray data = QByteArray::fromHex(frame.mid(8, 2 * count));
            m_memory.replace(address, count, data);
            return QByteArray(1, char(0x06));
        }
        if (cmd != '0')
            return QByteArray(1, char(0x15));
        QByteArray reply = m_memory.mid(address, count).toHex().toUpper();
        reply.append(char(0x03));
        // Summed before STX is put in front, since STX does not count.
        uchar rsum = 0;
        for (char c : reply)
            rsum += uchar(c);
        if (fault == BadSum)
            rsum += 1;
        reply.append(QByteArray(1, char(rsum)).toHex().toUpper());
        reply.prepend(char(0x02));
        return fault == Short ? reply.left(reply.size() / 2) : reply;
    }

    void arm(Fault fault) { m_fault = fault; }
    void setRefuseEnq(bool refuse) { m_refuseEnq = refuse; }
    void setSlowMs(int ms) { m_slowMs = ms; }
    void poke(int address, const QByteArray &bytes)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_memory.replace(address, bytes.size(), bytes);
    }
    QByteArray peek(int address, int count)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_memory.mid(address, count);
    }

private:
    std::mutex m_mutex;
    QByteArray m_memory = QByteArray(0x10000, '\0');
    std::atomic<Fault> m_fault{None};
    std::atomic<bool> m_refuseEnq{false};
    std::atomic<int> m_slowMs{0};
};
