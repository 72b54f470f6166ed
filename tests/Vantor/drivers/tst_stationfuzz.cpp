/*
 * Feeds generated and damaged byte streams to four readers and checks rules that must hold for
 * good and bad input alike. Each test builds valid input, often damages it with mutate(), and
 * hands it over; frames and package blocks first go through reads(), so that they arrive in pieces
 * as from a socket. The package and member tests start from archives that initTestCase() loads.
 * All tests draw from one generator, so what a test sees depends on the draws made before it.
 */
#include "Vantor/drivers/packageassembler.h"
#include "Vantor/drivers/remotewriterecord.h"
#include "Vantor/drivers/replicationbuffer.h"
#include "Vantor/drivers/tarcheck.h"
#include "stationpeer.h"

#include <QtCore/QRandomGenerator>
#include <QtCore/QtEndian>
#include <QtTest/QtTest>

// Random and mutated input for the readers that take outside bytes apart:
// frames, remote-write records, package blocks and archive members. Meant
// to run under the address sanitizer as well; a fixed seed keeps a failure
// repeatable.
class tst_StationFuzz : public QObject
{
    Q_OBJECT
private:
    // A failure comes back only with the same tests run in the same order: a test started alone
    // begins at the seed and gets other input than in a full run.
    QRandomGenerator m_random{20261217};
    // Must not be empty when a test picks from it, since the index is drawn below its size.
    QList<QByteArray> m_archives;

    QByteArray randomBytes(int size)
    {
        QByteArray bytes(size, '\0');
        for (char &c : bytes)
            c = char(m_random.bounded(256));
        return bytes;
    }

    // Makes one to four edits and stops early once a cut has left nothing, as there is no position
    // to draw then. The result can equal the input, for example when a byte is replaced by its own
    // value.
    QByteArray mutate(QByteArray bytes)
    {
        const int edits = 1 + m_random.bounded(4);
        for (int i = 0; i < edits && !bytes.isEmpty(); ++i) {
            const int at = m_random.bounded(bytes.size());
            switch (m_random.bounded(5)) {
            case 0:
                bytes[at] = char(bytes[at] ^ (1 << m_random.bounded(8)));
                break;
            case 1:
                bytes[at] = char(m_random.bounded(256));
                break;
            case 2:
                bytes.truncate(at);
                break;
            case 3:
                bytes.insert(at, randomBytes(1 + m_random.bounded(32)));
                break;
            default:
                // Repeats up to 600 bytes of the input itself, so whole headers or entries can
                // turn up twice or in the wrong place.
                bytes.insert(at, bytes.mid(m_random.bounded(bytes.size()), 1 + m_random.bounded(600)));
                break;
            }
        }
        return bytes;
    }

    // Splits bytes into reads of random sizes.
    QList<QByteArray> reads(const QByteArray &bytes)
    {
        QList<QByteArray> parts;
        for (int at = 0; at < bytes.size();) {
            // Between 1 and the smaller of 4096 and what is left, so the loop always advances and
            // the parts joined give the input again.
            const int n = 1 + m_random.bounded(qMin(4096, bytes.size() - at));
            parts.append(bytes.mid(at, n));
            at += n;
        }
        return parts;
    }

    // A 16-byte header and n entries of 6 bytes, a quint16 and a float each. With n = 200 the
    // length field at offset 14 holds 1200 and the frame has 1216 bytes.
    QByteArray validFrame()
    {
        const int n = m_random.bounded(201);
        QByteArray frame(16 + 6 * n, '\0');
        uchar *out = reinterpret_cast<uchar *>(frame.data());
        qToLittleEndian<quint64>(0x5BF471F4, out);
        out[8] = 97;
        qToLittleEndian<quint16>(quint16(n), out + 10);
        qToLittleEndian<quint16>(quint16(6 * n), out + 14);
        for (int i = 0; i < n; ++i) {
            qToLittleEndian<quint16>(quint16(m_random.bounded(65536)), out + 16 + 6 * i);
            qToLittleEndian<float>(float(m_random.generateDouble() * 1000), out + 18 + 6 * i);
        }
        return frame;
    }

private slots:
    void initTestCase()
    {
        QTemporaryDir dir;
        for (const char *kind : {"good", "flat", "paxpath", "gnulong", "symlink"}) {
            const QString path = dir.filePath(QLatin1String(kind));
            StationPeer::run({QStringLiteral("tar"), QLatin1String(kind), path});
            QFile file(path);
            QVERIFY(file.open(QIODevice::ReadOnly));
            m_archives.append(file.readAll());
        }
    }

    void frameReader()
    {
        for (int round = 0; round < 3000; ++round) {
            QByteArray stream;
            const int frames = 1 + m_random.bounded(4);
            for (int i = 0; i < frames; ++i)
                stream += validFrame();
            // Half of the streams are mutated, one in eight is pure noise and the rest stay valid.
            if (m_random.bounded(2))
                stream = mutate(stream);
            else if (m_random.bounded(4) == 0)
                stream = randomBytes(m_random.bounded(9000));
            ReplicationBuffer buffer;
            for (const QByteArray &read : reads(stream)) {
                for (const QByteArray &frame : buffer.Append(read)) {
                    QVERIFY(ReplicationBuffer::StartsWithMagic(frame));
                    QVERIFY(frame.size() >= 16);
                    // The size must match the frame's own length field, even where a mutation
                    // changed that field.
                    QCOMPARE(frame.size(), 16 + int(qFromLittleEndian<quint16>(frame.constData() + 14)));
                }
                QVERIFY(buffer.Size() <= ReplicationBuffer::Capacity);
            }
        }
    }

    void recordReader()
    {
        for (int round = 0; round < 20000; ++round) {
            RemoteWriteRecord record;
            record.command = m_random.bounded(3) - 1;
            record.name = QString::fromLatin1(randomBytes(m_random.bounded(80)).toBase64());
            record.value = RemoteWriteRecord::FormatValue((m_random.generateDouble() - 0.5) * std::pow(10.0, m_random.bounded(30)));
            QByteArray bytes = m_random.bounded(2) ? mutate(record.Encode()) : randomBytes(96);
            // Decode() gets a bare pointer and no size, so a record that a mutation made shorter
            // or longer is brought back to 96 bytes first.
            bytes.resize(96);
            const RemoteWriteRecord back = RemoteWriteRecord::Decode(bytes.constData());
            // Leaves room for 64 bytes that each become a replacement character, which takes three
            // bytes in UTF-8.
            QVERIFY(back.name.toUtf8().size() <= 64 * 3);
            double number = 0;
            if (back.Number(number))
                QVERIFY(std::isfinite(number));
            QVERIFY(record.value.size() <= 11);
        }
    }

    void packageReader()
    {
        for (int round = 0; round < 1500; ++round) {
            // Cut at any length from 1 to 10240 bytes, so the package need not end on a block
            // boundary.
            const QByteArray package = m_archives.at(m_random.bounded(m_archives.size())).left(1 + m_random.bounded(10240));
            QByteArray stream;
            for (int i = 0; i < PackageAssembler::BlockCount(package.size()); ++i)
                stream += PackageAssembler::Block(package, i, PackageAssembler::CommandDownload);
            const bool mutated = m_random.bounded(3) != 0;
            if (mutated)
                stream = mutate(stream);
            PackageAssembler assembler;
            PackageAssembler::State state = PackageAssembler::Idle;
            for (const QByteArray &read : reads(stream)) {
                state = assembler.Append(read);
                if (state == PackageAssembler::Failed || state == PackageAssembler::Complete)
                    break;
            }
            if (state == PackageAssembler::Complete) {
                const QByteArray got = assembler.TakePackage();
                // Damaged size fields must not yield more bytes than were sent.
                QVERIFY(got.size() <= stream.size());
                if (!mutated)
                    QCOMPARE(got, package);
                // The result does not matter here: the check only has to get through whatever the
                // assembler let pass.
                TarCheck::Check(got);
            } else if (!mutated) {
                QFAIL("a whole package was not taken");
            }
        }
    }

    void memberCheck()
    {
        for (int round = 0; round < 5000; ++round) {
            const QByteArray archive = mutate(m_archives.at(m_random.bounded(m_archives.size())));
            QStringList names;
            QString error;
            if (TarCheck::Check(archive, &error, &names)) {
                for (const QString &name : names)
                    QVERIFY2(TarCheck::IsSafeName(name), qPrintable(name));
            } else {
                QVERIFY(!error.isEmpty());
            }
        }
        // Lengths at or just past a multiple of 512, the tar block size, from empty up to 5 * 512
        // + 2 = 2562 bytes.
        for (int round = 0; round < 2000; ++round)
            TarCheck::Check(randomBytes(512 * m_random.bounded(6) + m_random.bounded(3)));
    }
};

QTEST_GUILESS_MAIN(tst_StationFuzz)
#include "tst_stationfuzz.moc"
