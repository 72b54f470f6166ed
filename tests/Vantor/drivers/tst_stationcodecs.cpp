/*
 * Checks the byte forms that two stations exchange, and the code that screens or spreads what
 * arrives. Records, frames and package blocks come from StationPeer, so the C++ encoders are
 * compared with bytes they did not make, and the decoders are fed those same bytes, whole, split
 * or damaged. Archives take a detour through files in a shared temporary directory before TarCheck
 * judges them in memory. The last tests count how a pool spreads sockets over its threads.
 */
#include "Vantor/drivers/packageassembler.h"
#include "Vantor/drivers/remotewriterecord.h"
#include "Vantor/drivers/replicationbuffer.h"
#include "Vantor/drivers/tarcheck.h"
#include "Vantor/drivers/threadhandle.h"
#include "stationpeer.h"

#include <QtCore/QTemporaryDir>
#include <QtCore/QThread>
#include <QtTest/QtTest>

// The station links' byte forms against an independent Python encoder, and
// the readers that take them apart.
class tst_StationCodecs : public QObject
{
    Q_OBJECT
private:
    QTemporaryDir m_dir;

    // Pairs are written as "id:value", for example "1:1.5"; an empty list gives a frame with no
    // records.
    static QByteArray frame(const QStringList &pairs) { return StationPeer::hex(QStringList{QStringLiteral("frame")} + pairs); }

    // The peer writes the archive to a file named after its kind and the bytes are read back. A
    // file that cannot be opened yields an empty array and does not stop the test.
    QByteArray tarOf(const QString &kind)
    {
        const QString path = m_dir.filePath(kind + QStringLiteral(".tar"));
        StationPeer::run({QStringLiteral("tar"), kind, path});
        QFile file(path);
        file.open(QIODevice::ReadOnly);
        return file.readAll();
    }

private slots:
    void record_data()
    {
        QTest::addColumn<int>("command");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("extra");
        QTest::newRow("tag write") << 0 << "level" << "3.14" << "";
        QTest::newRow("command 1 with extra") << 1 << "Pump" << "1.00" << "note";
        // The fields are 4 bytes of command, 64 of name, 12 of value and 16 of extra, 96 in all.
        // Text keeps one byte for the NUL, so 70 characters of name become 63.
        QTest::newRow("name of 70 bytes cut to 63") << 0 << QString(70, QLatin1Char('n')) << "2.00" << "";
        // Both texts are too long: the value keeps "12345678901" and the extra keeps
        // "123456789012345".
        QTest::newRow("value and extra cut") << 0 << "x" << "123456789012345" << "12345678901234567890";
        QTest::newRow("empty name") << 0 << "" << "5.00" << "";
    }
    void record()
    {
        QFETCH(int, command);
        QFETCH(QString, name);
        QFETCH(QString, value);
        QFETCH(QString, extra);
        RemoteWriteRecord ours;
        ours.command = command;
        ours.name = name;
        ours.value = value;
        ours.extra = extra;
        const QByteArray bytes = ours.Encode();
        QCOMPARE(bytes.size(), 96);
        const QByteArray theirs =
            StationPeer::hex({QStringLiteral("record"), QString::number(command), name, value, extra});
        // All 96 bytes are compared, so the filling behind a short text has to agree as well, not
        // just the text.
        QCOMPARE(bytes.toHex(), theirs.toHex());

        // Decoding starts from the peer's bytes; an error made alike in Encode and Decode would
        // otherwise cancel out.
        const RemoteWriteRecord back = RemoteWriteRecord::Decode(theirs.constData());
        QCOMPARE(back.command, command);
        QCOMPARE(back.name, name.left(63));
        QCOMPARE(back.value, value.left(11));
        QCOMPARE(back.extra, extra.left(15));
        // A record counts as a tag write when its command is 0 and it names a tag; the row with
        // command 1 and the one with an empty name are both refused.
        QCOMPARE(back.IsWrite(), command == 0 && !name.isEmpty());
    }

    // The record reader stops at the field end when a sender left out the NUL.
    void recordWithoutTerminators()
    {
        QByteArray bytes(96, 'A');
        // The four command bytes are zeroed and the rest stays 'A', so no text field contains a
        // NUL. Each then takes its full width, one character more than an encoded record can
        // carry.
        bytes[0] = bytes[1] = bytes[2] = bytes[3] = 0;
        const RemoteWriteRecord record = RemoteWriteRecord::Decode(bytes.constData());
        QCOMPARE(record.name.size(), 64);
        QCOMPARE(record.value.size(), 12);
        QCOMPARE(record.extra.size(), 16);
        double number = 5;
        // "AAAAAAAAAAAA" is not a number. Number reports that by its result and leaves the
        // caller's variable at 5.
        QVERIFY(!record.Number(number));
        QCOMPARE(number, 5.0);
    }

    // The shortest text that reads back as the same number, or none when
    // the field cannot carry it exactly.
    void formatValue_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("three decimals") << 12.345 << "12.345";
        QTest::newRow("below a hundredth") << 0.004 << "0.004";
        QTest::newRow("five decimals") << 3.14159 << "3.14159";
        QTest::newRow("12.5") << 12.5 << "12.5";
        QTest::newRow("negative") << -7.0 << "-7";
        QTest::newRow("zero") << 0.0 << "0";
        // The sign of zero is dropped. The read-back check still holds because 0.0 == -0.0.
        QTest::newRow("minus zero") << -0.0 << "0";
        QTest::newRow("eight digits") << 12345678.0 << "12345678";
        // Written out, 1e11 takes 12 characters, one more than the 11 the field holds beside its
        // NUL; the exponent form takes five and loses nothing.
        QTest::newRow("1e11 as exponent") << 1e11 << "1e+11";
        QTest::newRow("tiny as exponent") << 1e-5 << "1e-05";
        // Nine digits, the point and one more digit fill the 11 characters exactly.
        QTest::newRow("eleven characters") << 123456789.5 << "123456789.5";
        QTest::newRow("negative, eleven characters") << -12345678.5 << "-12345678.5";
        QTest::newRow("largest double") << 1.7976931348623157e308 << "";
        // Twelve digits do not fit, and a shorter exponent form would have to round. The answer is
        // an empty text and not a nearby number.
        QTest::newRow("twelve digits") << 123456789012.0 << "";
        // The sum is 0.30000000000000004 as a double, which is too long for the field; "0.3" would
        // read back as a different number.
        QTest::newRow("0.1 + 0.2") << 0.1 + 0.2 << "";
        QTest::newRow("pi") << 3.141592653589793 << "";
        QTest::newRow("infinite") << qInf() << "";
        QTest::newRow("nan") << qQNaN() << "";
    }
    void formatValue()
    {
        QFETCH(double, value);
        QFETCH(QString, text);
        const QString out = RemoteWriteRecord::FormatValue(value);
        QCOMPARE(out, text);
        // An empty text means the value cannot be sent, so there is nothing to read back.
        if (out.isEmpty())
            return;
        // What a client sends, the server reads back as the same number.
        RemoteWriteRecord record;
        record.name = QStringLiteral("t");
        record.value = out;
        double back = 0;
        // The text goes through Encode and Decode, so a result longer than the field would be cut
        // here and fail the comparison.
        QVERIFY(RemoteWriteRecord::Decode(record.Encode().constData()).Number(back));
        // Exactly: QCOMPARE would forgive the last digits.
        QVERIFY2(back == value, qPrintable(QString::number(back, 'g', 17)));
    }

    // What a server makes of the value field: a finite number from the
    // whole text, or nothing at all.
    void recordNumber_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<double>("number");
        QTest::newRow("12.5") << "12.5" << true << 12.5;
        QTest::newRow("exponent") << "1e+11" << true << 1e11;
        QTest::newRow("negative") << "-7.00" << true << -7.0;
        QTest::newRow("spaces around") << " 12 " << true << 12.0;
        QTest::newRow("plus sign") << "+5" << true << 5.0;
        QTest::newRow("zero") << "0.00" << true << 0.0;
        // These 11 characters fill the value field to its last usable byte.
        QTest::newRow("largest a client sends") << "1.23457e+11" << true << 1.23457e11;
        QTest::newRow("letters") << "abc" << false << 0.0;
        QTest::newRow("empty") << "" << false << 0.0;
        QTest::newRow("spaces only") << "   " << false << 0.0;
        QTest::newRow("overflows") << "1e999" << false << 0.0;
        // Too small for a double is refused like too large: the result is a failure and not a
        // silent 0.
        QTest::newRow("underflows") << "1e-999" << false << 0.0;
        QTest::newRow("nan") << "nan" << false << 0.0;
        QTest::newRow("inf") << "inf" << false << 0.0;
        QTest::newRow("minus inf") << "-inf" << false << 0.0;
        QTest::newRow("trailing junk") << "12abc" << false << 0.0;
        QTest::newRow("leading junk") << "x12" << false << 0.0;
        QTest::newRow("two numbers") << "1 2" << false << 0.0;
        QTest::newRow("comma decimal") << "1,5" << false << 0.0;
        QTest::newRow("hex") << "0x10" << false << 0.0;
    }
    void recordNumber()
    {
        QFETCH(QString, value);
        QFETCH(bool, ok);
        QFETCH(double, number);
        RemoteWriteRecord record;
        record.name = QStringLiteral("t");
        record.value = value;
        // No row expects -42, so finding it again shows that a refused text left the variable
        // untouched. The number column has no meaning in rows where ok is false.
        double read = -42;
        QCOMPARE(RemoteWriteRecord::Decode(record.Encode().constData()).Number(read), ok);
        QCOMPARE(read, ok ? number : -42.0);
    }

    void frameReader_data()
    {
        QTest::addColumn<QList<QByteArray>>("reads");
        QTest::addColumn<QList<QByteArray>>("frames");
        const QByteArray a = frame({QStringLiteral("1:1.5"), QStringLiteral("2:-3")});
        const QByteArray b = frame({QStringLiteral("3:42")});
        const QByteArray empty = frame({});
        // Each entry of reads is passed to one Append call, so the list describes how the stream
        // was cut on its way. Frame a is 16 + 2 * 6 = 28 bytes long and b is 22.
        QTest::newRow("whole") << QList<QByteArray>{a} << QList<QByteArray>{a};
        QTest::newRow("split after 10 bytes") << QList<QByteArray>{a.left(10), a.mid(10)} << QList<QByteArray>{a};
        // The second read ends at byte 17, one byte into the first record, so the reader has to
        // keep both a partial header and a partial record.
        QTest::newRow("split inside the header then the records")
            << QList<QByteArray>{a.left(3), a.mid(3, 14), a.mid(17)} << QList<QByteArray>{a};
        QTest::newRow("two in one read") << QList<QByteArray>{a + b} << QList<QByteArray>{a, b};
        QTest::newRow("empty frame") << QList<QByteArray>{empty} << QList<QByteArray>{empty};
        QTest::newRow("garbage then a frame that starts a read")
            << QList<QByteArray>{QByteArray("garbage!"), b} << QList<QByteArray>{b};
        // The reader does not search inside a read for a later frame start: two stray bytes in
        // front cost the whole frame.
        QTest::newRow("garbage before a frame in one read") << QList<QByteArray>{"xx" + a} << QList<QByteArray>{};
        // Frame a is complete before the junk and is delivered; b stands in the same read behind
        // the junk and is lost with it.
        QTest::newRow("frame then garbage drops the rest")
            << QList<QByteArray>{a + "junk" + b} << QList<QByteArray>{a};
        // Dropping garbage leaves the reader ready, so a frame at the start of the next read is
        // accepted.
        QTest::newRow("frame, then garbage, then a frame")
            << QList<QByteArray>{a, QByteArray(20, 'z'), b} << QList<QByteArray>{a, b};
    }
    void frameReader()
    {
        QFETCH(QList<QByteArray>, reads);
        QFETCH(QList<QByteArray>, frames);
        // One buffer serves all reads of a row, since it has to carry unfinished frames from one
        // call to the next.
        ReplicationBuffer buffer;
        QList<QByteArray> got;
        for (const QByteArray &read : reads)
            got += buffer.Append(read);
        QCOMPARE(got, frames);
    }

    // Python reads our frames back: the header and 6-byte records.
    void frameLayout()
    {
        const QByteArray a = frame({QStringLiteral("7:2.5"), QStringLiteral("65535:-1")});
        QCOMPARE(a.left(10).toHex(), QByteArray("f471f45b000000006100"));
        // Sixteen bytes of header and two records of six.
        QCOMPARE(a.size(), 16 + 12);
        const QString back = StationPeer::run({QStringLiteral("unframe"), QString::fromLatin1(a.toHex())});
        // 65535 is the largest 16-bit number; getting it back unchanged shows that the id is read
        // without a sign.
        QCOMPARE(back, QStringLiteral("count 2\n7 2.5\n65535 -1.0"));
    }

    void blocks_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<QList<int>>("lengths");
        // A block is 528 bytes: 16 of header and 512 of data. The last block's length field holds
        // 16 plus the number of unused data bytes, here 16 + 511 = 527.
        QTest::newRow("1 byte") << 1 << QList<int>{16 + 511};
        // The first block takes 512 bytes and the second the other 488, leaving 24 unused: 16 + 24
        // = 40.
        QTest::newRow("1000 bytes") << 1000 << QList<int>{528, 40};
        // A last block with no unused bytes carries 528, not 16 + 0; badBlocks expects a last
        // length of 16 to be refused.
        QTest::newRow("1024 bytes") << 1024 << QList<int>{528, 528};
        QTest::newRow("10240 bytes") << 10240 << QVector<int>(20, 528).toList();
    }
    void blocks()
    {
        QFETCH(int, size);
        QFETCH(QList<int>, lengths);
        QByteArray package(size, '\0');
        // The peer has to fill its package with the same pattern for the comparison below. It
        // repeats after 251 bytes, which does not divide 512, so neighbouring full blocks differ
        // and a swapped pair would show.
        for (int i = 0; i < size; ++i)
            package[i] = char((i * 7 + 1) % 251);
        QByteArray ours;
        for (int i = 0; i < PackageAssembler::BlockCount(size); ++i)
            ours += PackageAssembler::Block(package, i, PackageAssembler::CommandDownload);
        const QByteArray theirs = StationPeer::hex({QStringLiteral("blocks"), QString::number(size), QStringLiteral("1")});
        QCOMPARE(ours.toHex(), theirs.toHex());
        QList<int> got;
        // The length is the first field of a block, 32 bits and little-endian, and blocks always
        // take 528 bytes on the wire, whatever it says.
        for (int at = 0; at < ours.size(); at += 528)
            got.append(qFromLittleEndian<qint32>(ours.constData() + at));
        QCOMPARE(got, lengths);
        // The 24 unused bytes behind the 488 data bytes are sent as zeros.
        if (size == 1000)
            QCOMPARE(ours.right(24), QByteArray(24, '\0'));

        // Whole, and one byte at a time.
        PackageAssembler whole;
        QCOMPARE(whole.Append(theirs), PackageAssembler::Complete);
        QCOMPARE(whole.TakePackage(), package);
        PackageAssembler drip;
        PackageAssembler::State state = PackageAssembler::Idle;
        for (char c : theirs)
            state = drip.Append(QByteArray(1, c));
        // The state after the last byte is the one that counts; the calls before it had only part
        // of the package.
        QCOMPARE(state, PackageAssembler::Complete);
        QCOMPARE(drip.TakePackage(), package);
    }

    void badBlocks_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        // 2000 bytes make four blocks: three full ones and a last one with 464 bytes, whose
        // correct length is 16 + 48 = 64.
        const QByteArray good = StationPeer::hex({QStringLiteral("blocks"), QStringLiteral("2000"), QStringLiteral("1")});
        // Returns a copy of the good stream with one header field overwritten. Fields are four
        // bytes each: 0 is the length, 1 the command, 2 the block count and 3 the block index.
        auto patched = [&](int block, int field, qint32 value) {
            QByteArray b = good;
            qToLittleEndian<qint32>(value, b.data() + block * 528 + field * 4);
            return b;
        };
        QTest::newRow("upload command") << patched(0, 1, 3);
        // The first two blocks announce 4 and the third announces 5, so the count has to stay the
        // same through a package.
        QTest::newRow("count changes") << patched(2, 2, 5);
        QTest::newRow("index skips") << patched(1, 3, 2);
        QTest::newRow("first index not 0") << patched(0, 3, 1);
        QTest::newRow("count 0") << patched(0, 2, 0);
        QTest::newRow("count beyond the bound") << patched(0, 2, PackageAssembler::MaxBlocks + 1);
        // Any block before the last has to be full, with a length of 528.
        QTest::newRow("short middle block") << patched(1, 0, 100);
        QTest::newRow("last length 16") << patched(3, 0, 16);
        QTest::newRow("last length too big") << patched(3, 0, 529);
        QTest::newRow("negative length") << patched(3, 0, -5);
    }
    void badBlocks()
    {
        QFETCH(QByteArray, bytes);
        PackageAssembler assembler;
        QCOMPARE(assembler.Append(bytes), PackageAssembler::Failed);
        QVERIFY(!assembler.Error().isEmpty());
        // A failed package yields nothing, not even the blocks that came before the bad one.
        QVERIFY(assembler.TakePackage().isEmpty());
    }

    void truncatedBlocksStayIncomplete()
    {
        const QByteArray good = StationPeer::hex({QStringLiteral("blocks"), QStringLiteral("2000"), QStringLiteral("1")});
        PackageAssembler assembler;
        // Of 4 * 528 = 2112 bytes 1812 arrive, which is three blocks and 228 bytes of the fourth.
        // Missing data is a state of waiting, not a failure.
        QCOMPARE(assembler.Append(good.left(good.size() - 300)), PackageAssembler::Collecting);
        QVERIFY(assembler.TakePackage().isEmpty());
    }

    void tarMembers_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QString>("reason");
        QTest::newRow("good") << "good" << true << "";
        QTest::newRow("flat") << "flat" << true << "";
        QTest::newRow("absolute") << "absolute" << false << "leaves";
        QTest::newRow("dot dot") << "dotdot" << false << "leaves";
        QTest::newRow("symbolic link") << "symlink" << false << "symbolic link";
        QTest::newRow("hard link") << "hardlink" << false << "hard link";
        QTest::newRow("device node") << "device" << false << "device";
        QTest::newRow("pipe") << "fifo" << false << "pipe";
        // A pax path record replaces the name in the header that follows, so the name to judge is
        // the one from the record.
        QTest::newRow("pax path leaves") << "paxpath" << false << "leaves";
        // Tar skips the data by the pax size and reads the link after it.
        QTest::newRow("pax size hides a link") << "paxsize" << false << "RunApp/main.dat is a symbolic link";
        QTest::newRow("pax sparse map") << "paxsparse" << false << "keyword GNU.sparse";
        QTest::newRow("pax times and a name inside") << "paxtimes" << true << "";
        QTest::newRow("GNU long name leaves") << "gnulong" << false << "leaves";
        // Tar would unpack these as the compressed stream, not as checked.
        QTest::newRow("gzip") << "gzip" << false << "compressed";
        QTest::newRow("gzip over a tar header") << "polyglot" << false << "compressed";
        QTest::newRow("v7 header") << "v7" << false << "no ustar header";
    }
    void tarMembers()
    {
        QFETCH(QString, kind);
        QFETCH(bool, accepted);
        QFETCH(QString, reason);
        QString error;
        QCOMPARE(TarCheck::Check(tarOf(kind), &error), accepted);
        // The reason is looked for as a part of the message. An empty reason is found in any text,
        // so accepted rows do not check the message.
        QVERIFY2(error.contains(reason), qPrintable(error));
    }

    void tarDamage_data()
    {
        // A value of -1 turns that kind of damage off; a cut of 0 is a real cut and leaves an
        // empty archive.
        QTest::addColumn<int>("cut");
        QTest::addColumn<int>("flip");
        // Tar works in 512-byte blocks, so 700 falls 188 bytes into the data behind the first
        // header.
        QTest::newRow("cut inside the data") << 700 << -1;
        QTest::newRow("cut after the first member") << 1024 << -1;
        QTest::newRow("cut inside a header") << 100 << -1;
        // Byte 10 lies in the header's name field. Flipping one bit there leaves the length alone
        // but no longer matches the stored checksum.
        QTest::newRow("checksum broken") << -1 << 10;
        QTest::newRow("empty") << 0 << -1;
    }
    void tarDamage()
    {
        QFETCH(int, cut);
        QFETCH(int, flip);
        QByteArray archive = tarOf(QStringLiteral("flat"));
        // The untouched archive has to pass first; otherwise the refusal at the end would say
        // nothing about the damage.
        QVERIFY(TarCheck::Check(archive));
        if (cut >= 0)
            archive.truncate(cut);
        if (flip >= 0)
            archive[flip] = char(archive[flip] ^ 0x20);
        QVERIFY(!TarCheck::Check(archive));
    }

    void safeNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("safe");
        QTest::newRow("plain") << "RunApp/main.dat" << true;
        QTest::newRow("dot prefix") << "./main.dat" << true;
        // Two dots matter as a whole path component, not as part of a longer name.
        QTest::newRow("dots in a name") << "a..b/c" << true;
        QTest::newRow("absolute") << "/etc/passwd" << false;
        // The path climbs two levels after entering one, so it ends outside the directory it
        // started from.
        QTest::newRow("parent") << "a/../../b" << false;
        QTest::newRow("only parent") << ".." << false;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("only slashes") << "//" << false;
    }
    void safeNames()
    {
        QFETCH(QString, name);
        QFETCH(bool, safe);
        QCOMPARE(TarCheck::IsSafeName(name), safe);
    }

    void threadSpread()
    {
        ThreadHandle pool;
        for (int i = 0; i < 25; ++i)
            pool.getThread();
        // Without a type set, the pool has ten threads and hands out the one with the fewest
        // sockets, the earliest on a tie: 25 sockets give five threads 3 and five threads 2.
        QCOMPARE(pool.Counts(), (QList<int>{3, 3, 3, 3, 3, 2, 2, 2, 2, 2}));
        // A later type changes nothing once the pool is set up.
        pool.initThreadType(ThreadHandle::SocketsPerThread, 2);
        QCOMPARE(pool.Threads().size(), 10);
        // Gives back one socket of the thread at index 6, whose count falls from 2 to 1; a null
        // thread changes nothing.
        pool.removeThread(pool.Threads().at(6));
        pool.removeThread(nullptr);
        QCOMPARE(pool.Counts(), (QList<int>{3, 3, 3, 3, 3, 2, 1, 2, 2, 2}));
        // Index 6 is now the least loaded, so the next socket goes there.
        QCOMPARE(pool.getThread(), pool.Threads().at(6));
        pool.clear();
        // Clearing resets the counts but keeps all ten entries.
        QCOMPARE(pool.Counts(), QVector<int>(10, 0).toList());
    }

    void threadsPerSocketLimit()
    {
        ThreadHandle pool;
        // Has to come before the first getThread; the test above shows that a type set later has
        // no effect.
        pool.initThreadType(ThreadHandle::SocketsPerThread, 2);
        QThread *a = pool.getThread();
        QCOMPARE(pool.getThread(), a);
        // Thread a already holds its two sockets, so the third one gets a new thread.
        QThread *b = pool.getThread();
        QVERIFY(b != a);
        QCOMPARE(pool.Counts(), (QList<int>{2, 1}));
        pool.removeThread(b); // its last socket: the thread goes
        QCOMPARE(pool.Threads(), QList<QThread *>{a});
        // Thread a still holds two sockets, so the two calls take its count from 2 to 0.
        pool.removeThread(a);
        pool.removeThread(a); // the last thread stays
        QCOMPARE(pool.Threads(), QList<QThread *>{a});
        QCOMPARE(pool.Counts(), QList<int>{0});
    }
};

QTEST_GUILESS_MAIN(tst_StationCodecs)
#include "tst_stationcodecs.moc"
