/*
 * Drives CHMITransferMessages and PackageAssembler with generated byte streams and checks what
 * they hand back. Each slot seeds its own generator with a constant, builds a stream per round,
 * cuts it with pieces() and appends the parts one by one, as a socket might deliver them.
 * Undamaged streams must come back exactly, replies in order and packages byte for byte. Noise and
 * damaged streams are held to limits on how much may be taken or kept waiting. As the seeds are
 * fixed, a failing round comes up again on the next run with the same number of rounds.
 */
#include "Panelwright/dialogs/chmitransfermessages.h"
#include "Vantor/drivers/packageassembler.h"

#include <QtCore/QRandomGenerator>
#include <QtTest/QtTest>

// The designer's reply reader and the upload assembler fed random and
// damaged streams in random pieces. GV_FUZZ_ROUNDS sets the rounds for a
// long run by hand (an ASan build shows what a short CI run cannot).
class tst_TransferFuzz : public QObject
{
    Q_OBJECT
private:
    // An unset or non-numeric variable reads as 0, so that case and a negative number both fall
    // back to 300 rounds.
    int rounds() const
    {
        const int set = qEnvironmentVariableIntValue("GV_FUZZ_ROUNDS");
        return set > 0 ? set : 300;
    }
    static QByteArray randomBytes(QRandomGenerator &random, int size)
    {
        QByteArray bytes(size, '\0');
        for (char &c : bytes)
            c = char(random.bounded(256));
        return bytes;
    }
    // Cuts the stream into parts that join up to the same bytes again. An empty stream gives no
    // parts, so the reader under test is then never called.
    static QList<QByteArray> pieces(QRandomGenerator &random, const QByteArray &stream)
    {
        QList<QByteArray> parts;
        for (int at = 0; at < stream.size();) {
            // bounded(n) yields 0 to n - 1, so a part has 1 to 2000 bytes and never runs past the
            // end: with 3 bytes left it is 1, 2 or 3. The 1 is what makes the loop advance.
            const int n = 1 + random.bounded(qMin(2000, stream.size() - at));
            parts.append(stream.mid(at, n));
            at += n;
        }
        return parts;
    }
    static QByteArray upload(const QByteArray &package)
    {
        QByteArray stream;
        for (int i = 0; i < PackageAssembler::BlockCount(package.size()); ++i)
            stream += PackageAssembler::Block(package, i, PackageAssembler::CommandUpload);
        return stream;
    }

private slots:
    void replyReader()
    {
        QRandomGenerator random(4711);
        for (int round = 0; round < rounds(); ++round) {
            // Whole messages with junk and replication frames between them.
            QByteArray stream;
            QList<int> sent;
            for (int i = random.bounded(20); i > 0; --i) {
                if (random.bounded(5) == 0) {
                    // A replication frame the panel queued before the request.
                    const int payload = 6 * random.bounded(201);
                    // A 16-byte head and a payload of 0 to 1200 bytes in steps of 6. With a
                    // payload of 6 the frame is 22 bytes, no multiple of 8, so a reader stepping
                    // by 8 would lose its place in the replies behind it.
                    QByteArray frame = randomBytes(random, 16 + payload);
                    // Written as 64 bits, so the head starts F4 71 F4 5B followed by four zero
                    // bytes. The payload's length goes little-endian into the last two bytes of
                    // the head.
                    qToLittleEndian<quint64>(0x5BF471F4, frame.data());
                    qToLittleEndian<quint16>(quint16(payload), frame.data() + 14);
                    stream += frame;
                } else if (random.bounded(4) == 0) {
                    QByteArray junk = randomBytes(random, 8);
                    // Junk must not pass for a reply, because nothing is added to sent for it. If
                    // its first 32-bit value happens to be 8, the low byte becomes 9.
                    if (qFromLittleEndian<qint32>(junk.constData()) == 8)
                        junk[0] = 9;
                    stream += junk;
                } else {
                    // The full 32-bit range is used, so negative codes have to come through as
                    // well.
                    const int code = int(random.generate());
                    sent.append(code);
                    stream += CHMITransferMessages::Message(code);
                }
            }
            CHMITransferMessages reader;
            QList<int> taken;
            for (const QByteArray &part : pieces(random, stream)) {
                reader.Append(part);
                int code = 0;
                // One part can complete several replies or none, so the reader is emptied after
                // each append.
                while (reader.Take(&code))
                    taken.append(code);
            }
            QCOMPARE(taken, sent);
            // The stream ends on the boundary of a whole item, so no bytes may be left waiting.
            QVERIFY(reader.Pending().isEmpty());

            // Pure noise: nothing is taken from beyond what came.
            CHMITransferMessages noise;
            const QByteArray bytes = randomBytes(random, random.bounded(3000));
            int count = 0;
            for (const QByteArray &part : pieces(random, bytes)) {
                noise.Append(part);
                int code = 0;
                while (noise.Take(&code))
                    ++count;
            }
            // A reply takes 8 bytes, so 2999 bytes of noise can give at most 374 of them.
            QVERIFY(count <= bytes.size() / 8);
            QVERIFY(noise.Pending().size() < 8);
        }
    }

    // Valid replies and frames with bytes changed: whatever is taken came
    // from the stream, and nothing waits beyond one frame.
    void replyReaderMutated()
    {
        QRandomGenerator random(2024);
        for (int round = 0; round < rounds(); ++round) {
            QByteArray stream;
            for (int i = 1 + random.bounded(20); i > 0; --i) {
                if (random.bounded(4) == 0) {
                    const int payload = 6 * random.bounded(50);
                    QByteArray frame = randomBytes(random, 16 + payload);
                    qToLittleEndian<quint64>(0x5BF471F4, frame.data());
                    qToLittleEndian<quint16>(quint16(payload), frame.data() + 14);
                    stream += frame;
                } else {
                    stream += CHMITransferMessages::Message(random.bounded(6));
                }
            }
            // One to six positions are overwritten. At least one item was added above, so
            // bounded() gets a size above zero here.
            for (int i = 1 + random.bounded(6); i > 0; --i)
                stream[random.bounded(stream.size())] = char(random.bounded(256));
            // About one stream in three is cut to a length from 0 to one byte less than it had,
            // which can split a reply or a frame.
            if (random.bounded(3) == 0)
                stream.truncate(random.bounded(stream.size()));
            CHMITransferMessages reader;
            int taken = 0;
            for (const QByteArray &part : pieces(random, stream)) {
                reader.Append(part);
                int code = 0;
                while (reader.Take(&code))
                    ++taken;
            }
            QVERIFY(taken <= stream.size() / 8);
            // A damaged length field can announce up to 65535 payload bytes, so an unfinished
            // frame may rightly be kept waiting, unlike in the noise case above.
            QVERIFY(reader.Pending().size() < 16 + 65536);
        }
    }

    void assemblerWholeStreams()
    {
        QRandomGenerator random(815);
        for (int round = 0; round < rounds(); ++round) {
            const QByteArray package = randomBytes(random, 1 + random.bounded(6000));
            PackageAssembler assembler(PackageAssembler::CommandUpload);
            PackageAssembler::State state = PackageAssembler::Idle;
            for (const QByteArray &part : pieces(random, upload(package)))
                state = assembler.Append(part);
            // The state after the last part counts. The package has at least one byte, and the
            // result must match it in length as well as content.
            QCOMPARE(state, PackageAssembler::Complete);
            QCOMPARE(assembler.TakePackage(), package);
        }
    }

    void assemblerDamagedStreams()
    {
        QRandomGenerator random(99);
        int failed = 0;
        for (int round = 0; round < rounds(); ++round) {
            const QByteArray package = randomBytes(random, 1 + random.bounded(4000));
            QByteArray stream = upload(package);
            // Damage the heads mostly: that is where the reader decides.
            for (int i = 1 + random.bounded(4); i > 0; --i) {
                const int block = random.bounded(stream.size() / PackageAssembler::BlockSize);
                // Three times out of four the offset lies in the first 16 bytes of the block,
                // otherwise anywhere in it.
                const int at = block * PackageAssembler::BlockSize
                             + (random.bounded(4) ? random.bounded(16) : random.bounded(int(PackageAssembler::BlockSize)));
                stream[at] = char(random.bounded(256));
            }
            if (random.bounded(3) == 0)
                stream.truncate(random.bounded(stream.size()));
            PackageAssembler assembler(PackageAssembler::CommandUpload);
            PackageAssembler::State state = PackageAssembler::Idle;
            for (const QByteArray &part : pieces(random, stream)) {
                state = assembler.Append(part);
                if (state == PackageAssembler::Failed || state == PackageAssembler::Complete)
                    break;
            }
            // A failure must carry an error text and give out no partial package. A stream that
            // merely ended too early leaves another state and is not judged here.
            if (state == PackageAssembler::Failed) {
                ++failed;
                QVERIFY(!assembler.Error().isEmpty());
                QVERIFY(assembler.TakePackage().isEmpty());
            } else if (state == PackageAssembler::Complete) {
                // Damage may hit the content without being noticed, so the package is held to size
                // limits and not compared with the original.
                const QByteArray taken = assembler.TakePackage();
                QVERIFY(taken.size() <= PackageAssembler::MaxPackageBytes);
                QVERIFY(taken.size() <= stream.size());
            }
        }
        // Shows that the failure branch above was reached at least once. Without it the slot would
        // pass even if no damage were ever detected.
        QVERIFY(failed > 0);
    }
};

QTEST_MAIN(tst_TransferFuzz)
#include "tst_transferfuzz.moc"
