/*
 * Saves page models into a temporary .pvg file, opens it in a fresh model and compares bytes and
 * members. fillModel builds the filled model shared by the round-trip, damage and cut-write cases,
 * while others patch the stored fixture model_empty at fixed offsets. SaveDocument and
 * OpenDocument return nonzero on success; a failed call has to leave the model, and a file already
 * there, as they were. Two cases also hand the written bytes to a Python decoder, so a mistake
 * made alike by writer and reader still shows. No state passes between the cases.
 */
#include "kernel/items/conditionobj.h"
#include "kernel/items/fany.h"
#include "kernel/model/gvdatamodel.h"
#include "kernel/model/gvlayer.h"
#include "kernel/model/gvlayeradmin.h"
#include "kernel/model/gvpage.h"
#include "kernel/shape/gvdrawshape.h"

#include "tests/kernel/items/fixture.h"
#include "tests/kernel/model/pvgtestkit.h"
#include "tests/kernel/shape/shapetestkit.h"

#include <QtCore/QFile>
#include <QtCore/QJsonArray>
#include <QtCore/QTemporaryDir>
#include <QtTest/QtTest>

#include <csignal>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// A file that cannot be opened gives an empty array, so two unreadable files would compare equal.
// Comparisons between two saved files therefore come after both saves were verified.
QByteArray fileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A short write counts as a failure. The file is closed when f goes out of scope, before the
// caller opens the path.
bool writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

CGVDrawShape* shapeAt(int l, int t, int r, int b, const QString& name)
{
    auto* s = new CGVDrawShape;
    s->NbcSetSnapRect(GVPRect(l, t, r, b));
    s->m_strName = name;
    return s;
}

// Layers of both kinds, master pages with descriptors and pages with every
// record field, shapes with properties, custom values, ports and user data.
void fillModel(CGVDataModel& m)
{
    m.GetLayerAdmin().NewStandardLayer();
    m.GetLayerAdmin().NewLayer(QStringLiteral("Controls"));
    m.GetLayerAdmin().NewLayer(QStringLiteral("Ebene ß"));
    m.SetDefaultTabulator(65535);
    m.m_bHeaderFlag = 1;
    // Master pages go in before the pages, so numbers 0 to 2 exist when the descriptors below name
    // 2 and 0.
    for (int i = 0; i < 3; ++i) {
        CGVPage* master = m.AllocPage(1);
        master->SetName(QStringLiteral("Master%1").arg(i));
        master->SetSize(GVPSize(800, 600));
        master->InsertObject(shapeAt(0, 0, 800, 40, QStringLiteral("Header")));
        m.InsertMasterPage(master);
    }
    for (int i = 0; i < 2; ++i) {
        CGVPage* page = m.AllocPage(0);
        m.InsertPage(page);
        page->SetName(QStringLiteral("Seite %1").arg(i));
        page->m_strOpenScript = QStringLiteral("öffnen(); // 温度");
        // A null and an empty string side by side. QDataStream writes a null QString as the length
        // marker 0xFFFFFFFF and an empty one as length 0; the round trip checks that the two are
        // kept apart.
        page->m_strTimer1Script = QString();
        page->m_strTimer2Script = QStringLiteral("");
        page->m_strTitle = i ? QString() : QStringLiteral("Kessel");
        page->m_nImageMode = 1;
        page->m_ptWindowPos = GVPPoint(12, 34);
        page->m_strCloseCondition = QStringLiteral("x > 1");
        auto* c = new CConditionObj;
        c->m_strExpression = QStringLiteral("Tag1 > 5");
        c->m_strAction = QStringLiteral("alarm()");
        page->AddCondition(c);
        page->SetSize(GVPSize(1024, 768));
        page->SetBorder(1, 2, 3, 4);
        // Neither descriptor names master page 1, so the single descriptor for number 1 that is
        // found after reading cannot come from here.
        page->InsertMasterPage(2);
        page->InsertMasterPage(0);
        page->GetLayerAdmin().NewLayer(QStringLiteral("Local"));
        CGVDrawShape* s = shapeAt(10, 20, 110, 70, QStringLiteral("Pump"));
        s->SetLineWidth(7);
        s->SetBkColor(0x123456);
        s->SetObjectCaption(QStringLiteral("Pumpe ✓"));
        s->PutAddiValue(3001, FANY(QStringLiteral("fast")));
        s->CreateDefaultPort(0.5, 0, 4);
        s->InsertUserData(new TestUserData(0, 1));
        page->InsertObject(s);
        page->InsertObject(shapeAt(200, 200, 300, 300, QString()));
        CGVDrawShape* back = shapeAt(0, 0, 1024, 768, QStringLiteral("Back"));
        back->SetBkColor(0x00FF00);
        page->SetBackgroundObj(back);
    }
}

} // namespace

class tst_GVPageFile : public QObject
{
    Q_OBJECT

private slots:
    // The stored fixture pins the layout itself. A round trip alone would still pass if writer and
    // reader changed together.
    void newModelIsFiftyBytes()
    {
        QTemporaryDir dir;
        CGVDataModel m;
        const QString path = dir.filePath("empty.pvg");
        QVERIFY(m.SaveDocument(path));
        QCOMPARE(fileBytes(path).toHex(), hexFixture("model_empty").toHex());
        const QJsonObject j = decodeWithPython("model", fileBytes(path));
        QCOMPARE(j.value("header_value").toInt(), -1);
        QCOMPARE(j.value("ui_unit").toInt(), 1);

        CGVDataModel back;
        QVERIFY(back.OpenDocument(path));
        // The values that a model without content comes back with. Opening it leaves the modified
        // flag at 0, unlike the files with layers below, where it is 1 after OpenDocument.
        QCOMPARE(back.GetScaleFraction(), YPLFraction(1, 1));
        QCOMPARE(int(back.GetUIUnit()), 1);
        QCOMPARE(back.GetDefaultTabulator(), quint16(0));
        QCOMPARE(back.m_nHeaderValue, qint16(-1));
        QCOMPARE(back.GetPageCount(), quint16(0));
        QCOMPARE(back.IsModified(), 0);
    }

    void fullModelRoundTripsByteExact()
    {
        QTemporaryDir dir;
        CGVDataModel m;
        fillModel(m);
        const QString first = dir.filePath("first.pvg");
        QVERIFY(m.SaveDocument(first));
        QCOMPARE(m.IsModified(), 0);
        CGVDataModel back;
        QVERIFY(back.OpenDocument(first));
        // Saving cleared the flag on the source model, but opening a file with content leaves it
        // set.
        QCOMPARE(back.IsModified(), 1);
        const QString second = dir.filePath("second.pvg");
        QVERIFY(back.SaveDocument(second));
        QCOMPARE(fileBytes(second).toHex(), fileBytes(first).toHex());

        QCOMPARE(back.GetLayerAdmin().GetLayerCount(), quint16(3));
        QCOMPARE(back.GetLayerAdmin().GetLayer(0)->GetName(), QStringLiteral("Layer"));
        QCOMPARE(back.GetLayerAdmin().GetLayer(2)->GetName(), QStringLiteral("Ebene ß"));
        QCOMPARE(back.GetDefaultTabulator(), quint16(65535));
        QCOMPARE(back.m_bHeaderFlag, 1);
        QCOMPARE(back.GetMasterPageCount(), quint16(3));
        QCOMPARE(back.GetPageCount(), quint16(2));
        CGVPage* p = back.GetPage(1);
        QCOMPARE(p->GetName(), QStringLiteral("Seite 1"));
        QVERIFY(p->m_strTitle.isNull());
        QVERIFY(p->m_strTimer1Script.isNull());
        QVERIFY(!p->m_strTimer2Script.isNull());
        // Descriptors are not stored: with three master pages a page reads back naming master page 1.
        QCOMPARE(p->GetMasterPageCount(), quint16(1));
        QCOMPARE(p->GetMasterPageNum(0), quint16(1));
        QCOMPARE(p->GetObj(0)->GetLineWidth(), 7);
        QCOMPARE(p->GetObj(0)->GetObjectCaption(), QStringLiteral("Pumpe ✓"));
        QCOMPARE(quint32(p->GetBackgroundObj()->GetBkColor()), 0x00FF00u);
        QCOMPARE(p->GetLayerAdmin().GetLayerCount(), quint16(1));
        // Both pointers must lead to the model that did the reading, not to the one that wrote the
        // file.
        QCOMPARE(p->GetLayerAdmin().GetParent(), &back.GetLayerAdmin());
        QCOMPARE(p->GetModel(), &back);
    }

    void decoderReadsTheWrittenFile()
    {
        QTemporaryDir dir;
        CGVDataModel m;
        m.GetLayerAdmin().NewStandardLayer();
        m.GetLayerAdmin().NewLayer(QStringLiteral("Plain"));
        CGVPage* master = m.AllocPage(1);
        m.InsertMasterPage(master);
        CGVPage* page = m.AllocPage(0);
        m.InsertPage(page);
        page->InsertMasterPage(0);
        page->InsertObject(shapeAt(1, 2, 3, 4, QStringLiteral("A")));
        const QString path = dir.filePath("f.pvg");
        QVERIFY(m.SaveDocument(path));
        const QJsonObject j = decodeWithPython("model", fileBytes(path));
        QVERIFY(!j.isEmpty());
        QCOMPARE(j.value("layers").toArray().size(), 2);
        QCOMPARE(j.value("layers").toArray().at(0).toObject().value("standard").toInt(), 1);
        QCOMPARE(j.value("masters").toArray().size(), 1);
        const QJsonObject p = j.value("pages").toArray().at(0).toObject();
        QCOMPARE(p.value("version").toInt(), 2);
        QCOMPARE(p.value("shapes").toArray().size(), 1);
    }

    // Custom properties of the same id and value under other names and
    // descriptions: each shape keeps its own, in the editor and the file.
    void customPropertiesKeepTheirOwnNames()
    {
        QTemporaryDir dir;
        CGVDataModel m;
        CGVPage* page = m.AllocPage(0);
        m.InsertPage(page);
        CGVDrawShape* a = shapeAt(0, 0, 10, 10, QStringLiteral("A"));
        CGVDrawShape* b = shapeAt(20, 0, 30, 10, QStringLiteral("B"));
        CGVDrawShape* c = shapeAt(40, 0, 50, 10, QStringLiteral("C"));
        page->InsertObject(a);
        page->InsertObject(b);
        page->InsertObject(c);
        // a and c agree in id, value, name and description; b differs in name and description
        // only. Whether an item is shared therefore depends on the texts too, not just on id and
        // value.
        QVERIFY(a->AddIntUserProperty(9001, 42, QStringLiteral("Speed")));
        a->SetPropItemNames(9001, QStringLiteral("Speed"), QStringLiteral("of the belt"));
        QVERIFY(b->AddIntUserProperty(9001, 42, QStringLiteral("Level")));
        b->SetPropItemNames(9001, QStringLiteral("Level"), QStringLiteral("of the tank"));
        QVERIFY(c->AddIntUserProperty(9001, 42, QStringLiteral("Speed")));
        c->SetPropItemNames(9001, QStringLiteral("Speed"), QStringLiteral("of the belt"));
        // Equal in every part, the item is still shared.
        QCOMPARE(a->FindProperty(9001), c->FindProperty(9001));
        QVERIFY(a->FindProperty(9001) != b->FindProperty(9001));
        const auto names = [](CGVDrawShape* s) {
            QString name, desc;
            s->TakePropertyItemName(9001, name, desc);
            int value = 0;
            s->GetPropIntValue(value, 9001);
            return QStringList{ name, desc, QString::number(value) };
        };
        const QStringList speed{ "Speed", "of the belt", "42" }, level{ "Level", "of the tank", "42" };
        QCOMPARE(names(a), speed);
        QCOMPARE(names(b), level);
        QCOMPARE(names(c), speed);
        const QString path = dir.filePath("custom.pvg");
        QVERIFY(m.SaveDocument(path));

        CGVDataModel back;
        QVERIFY(back.OpenDocument(path));
        CGVPage* read = back.GetPage(0);
        QVERIFY(read && read->count() == 3);
        QCOMPARE(names(read->GetObj(0)), speed);
        QCOMPARE(names(read->GetObj(1)), level);
        QCOMPARE(names(read->GetObj(2)), speed);
        // Renaming one leaves the other sharing the name it had.
        read->GetObj(0)->SetPropItemName(9001, QStringLiteral("Belt"));
        QCOMPARE(names(read->GetObj(0)), (QStringList{ "Belt", "of the belt", "42" }));
        QCOMPARE(names(read->GetObj(2)), speed);
    }

    // Patches the header of the empty fixture and expects the patch to vanish: the next save gives
    // the unpatched bytes again, so the reader drops these values instead of carrying them along.
    void headerQuirks()
    {
        QTemporaryDir dir;
        QByteArray bytes = hexFixture("model_empty");
        // Reserved fields set, header flag 2: both read as nothing.
        bytes[14] = char(0x55);
        bytes[15] = char(0x66);
        bytes[16] = char(2);
        bytes[17] = char(9);
        const QString path = dir.filePath("q.pvg");
        QVERIFY(writeBytes(path, bytes));
        CGVDataModel m;
        // Set beforehand, so the 0 found after OpenDocument proves that reading overwrites the
        // member.
        m.m_bHeaderFlag = 1;
        QVERIFY(m.OpenDocument(path));
        QCOMPARE(m.m_bHeaderFlag, 0);
        const QString back = dir.filePath("b.pvg");
        QVERIFY(m.SaveDocument(back));
        QCOMPARE(fileBytes(back).toHex(), hexFixture("model_empty").toHex());
    }

    // A record that ends in 1 comes back named Layer, whatever name is stored; one that ends in 0
    // keeps its name. Both records say Background, so the stored text cannot make the difference.
    void standardLayerReadsAsLayer()
    {
        QTemporaryDir dir;
        QByteArray bytes = hexFixture("model_empty");
        QByteArray layers;
        QDataStream s(&layers, QIODevice::WriteOnly);
        // Background takes 4 bytes of length and 20 of UTF-16. With the quint8 and the qint16 a
        // record has 27 bytes, and the list with its qint32 count has 58.
        s << qint32(2) << quint8(0) << QStringLiteral("Background") << qint16(1) << quint8(1)
          << QStringLiteral("Background") << qint16(0);
        // The 4 bytes at offset 38 are the layer count of the empty file. Putting 58 bytes in
        // their place moves what follows by 54.
        bytes.replace(38, 4, layers);
        const QString path = dir.filePath("l.pvg");
        QVERIFY(writeBytes(path, bytes));
        CGVDataModel m;
        QVERIFY(m.OpenDocument(path));
        QCOMPARE(m.GetLayerAdmin().GetLayer(0)->GetName(), QStringLiteral("Layer"));
        QCOMPARE(m.GetLayerAdmin().GetLayer(1)->GetName(), QStringLiteral("Background"));
        QCOMPARE(m.IsModified(), 1);
    }

    // A page that was given no descriptor still comes back with one. Its number depends on the
    // master pages in the file: 1 with three of them, 0 with two. Master pages come back with
    // none.
    void descriptorDefaultFollowsMasterCount_data()
    {
        QTest::addColumn<int>("masters");
        QTest::addColumn<int>("expected");
        QTest::newRow("3 master pages") << 3 << 1;
        QTest::newRow("2 master pages") << 2 << 0;
    }
    void descriptorDefaultFollowsMasterCount()
    {
        QFETCH(int, masters);
        QFETCH(int, expected);
        QTemporaryDir dir;
        CGVDataModel m;
        for (int i = 0; i < masters; ++i)
            m.InsertMasterPage(m.AllocPage(1));
        m.InsertPage(m.AllocPage(0));
        const QString path = dir.filePath("d.pvg");
        QVERIFY(m.SaveDocument(path));
        CGVDataModel back;
        QVERIFY(back.OpenDocument(path));
        QCOMPARE(back.GetPage(0)->GetMasterPageCount(), quint16(1));
        QCOMPARE(int(back.GetPage(0)->GetMasterPageNum(0)), expected);
        QCOMPARE(back.GetMasterPage(0)->GetMasterPageCount(), quint16(0));
    }

    void damagedFilesLeaveTheModel_data()
    {
        QTest::addColumn<QString>("damage");
        QTest::newRow("missing file") << "missing";
        QTest::newRow("cut in the header") << "cut20";
        QTest::newRow("cut in a page") << "cut-40";
        QTest::newRow("huge layer count") << "layers";
        QTest::newRow("unknown shape type") << "type";
    }
    // Opens a broken file into a model that has content. OpenDocument must return 0, set LoadError
    // and leave pages, layers and modified flag untouched.
    void damagedFilesLeaveTheModel()
    {
        QFETCH(QString, damage);
        QTemporaryDir dir;
        CGVDataModel src;
        fillModel(src);
        const QString good = dir.filePath("good.pvg");
        QVERIFY(src.SaveDocument(good));
        QByteArray bytes = fileBytes(good);
        const QString path = dir.filePath("bad.pvg");
        // 20 bytes end ahead of the layer count at offset 38. Chopping 40 bytes off the end keeps
        // the header whole and breaks off in the page data.
        if (damage == "cut20")
            bytes.truncate(20);
        else if (damage == "cut-40")
            bytes.chop(40);
        else if (damage == "layers") {
            const QByteArray empty = hexFixture("model_empty");
            bytes = empty;
            // 0x7FFFFFFF is 2,147,483,647 layers in a file no longer than the empty one. A reader
            // that reserved memory by the count alone would ask for room for all of them.
            bytes.replace(38, 4, QByteArray::fromHex("7fffffff"));
        } else if (damage == "type") {
            // The first shape's identifier of the first master page: turn it into 250.
            CGVDataModel one;
            CGVPage* master = one.AllocPage(1);
            one.InsertMasterPage(master);
            master->InsertObject(shapeAt(0, 0, 5, 5, QStringLiteral("X")));
            QVERIFY(one.SaveDocument(good));
            bytes = fileBytes(good);
            // Read as big-endian 32-bit numbers, the pattern is 1, 100, 0. Byte 11 is the lowest
            // byte of the third number, so setting it turns 0 into 250, the type that the error
            // text has to name. indexOf gives -1 when the pattern is absent, hence the check
            // before writing.
            const int at = bytes.indexOf(QByteArray::fromHex("000000010000006400000000"));
            QVERIFY(at > 0);
            bytes[at + 11] = char(250);
        }
        if (damage != "missing")
            QVERIFY(writeBytes(path, bytes));

        CGVDataModel m;
        m.GetLayerAdmin().NewLayer(QStringLiteral("Mine"));
        CGVPage* mine = m.AllocPage(0);
        m.InsertPage(mine);
        mine->SetName(QStringLiteral("Before"));
        // Cleared after the changes above, so a 1 found later could only come from the failed
        // OpenDocument.
        m.SetChanged(0);
        QCOMPARE(m.OpenDocument(path), 0);
        QVERIFY(!m.LoadError().isEmpty());
        QCOMPARE(m.GetPageCount(), quint16(1));
        // Compares pointers: the very same page object has to survive, not an equal copy.
        QCOMPARE(m.GetPage(0), mine);
        QCOMPARE(m.GetLayerAdmin().GetLayerCount(), quint16(1));
        QCOMPARE(m.IsModified(), 0);
        if (damage == "type")
            QVERIFY2(m.LoadError().contains("unknown type 250"), qPrintable(m.LoadError()));
    }

    void saveFailuresKeepTheOldFile_data()
    {
        QTest::addColumn<QString>("where");
        QTest::newRow("missing folder") << "missing/x.pvg";
        QTest::newRow("path is a folder") << "folder";
    }
    void saveFailuresKeepTheOldFile()
    {
        QFETCH(QString, where);
        QTemporaryDir dir;
        QDir(dir.path()).mkdir("folder");
        CGVDataModel m;
        m.InsertPage(m.AllocPage(0));
        QCOMPARE(m.SaveDocument(dir.filePath(where)), 0);
        QCOMPARE(m.IsModified(), 1);
        QVERIFY(QFileInfo(dir.filePath("folder")).isDir());
    }

    void writeCutShortKeepsTheOldFile()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("page.pvg");
        QVERIFY(writeBytes(path, QByteArray("old contents")));
        // The size limit applies to a whole process. Setting it in a child leaves the test process
        // free to write its own output.
        const pid_t pid = fork();
        QVERIFY(pid >= 0);
        if (pid == 0) {
            // The child may write only 512 bytes per file; more fails with EFBIG.
            signal(SIGXFSZ, SIG_IGN);
            // Left at its default, SIGXFSZ would end the child before SaveDocument could return,
            // which is why it is ignored first.
            rlimit lim{ 512, 512 };
            setrlimit(RLIMIT_FSIZE, &lim);
            CGVDataModel m;
            fillModel(m);
            const int ok = m.SaveDocument(path);
            qInfo("child wrote %lld bytes", QFileInfo(path).size());
            // Exit code 0 means the save failed and the model is still modified, 1 that the save
            // claimed success, 2 that the failed save cleared the flag. _exit runs no destructors;
            // a normal return would let the child's copy of dir delete the directory that the
            // parent still uses.
            _exit(ok ? 1 : (m.IsModified() ? 0 : 2));
        }
        int status = 0;
        waitpid(pid, &status, 0);
        QVERIFY(WIFEXITED(status));
        QCOMPARE(WEXITSTATUS(status), 0);
        QCOMPARE(fileBytes(path), QByteArray("old contents"));
    }

    // Pages of more than 65,535 shapes keep their order in memory and in the
    // file, and every shape reads back with its own properties; a position
    // given is a position also past 65,535.
    void pageOfManyShapesKeepsItsOrder()
    {
        // 64 more than 65,536, so the indices outgrow 16 bits. With 400 shapes to a row, the last
        // one, 65,599, has its corner at (3990, 1630), inside the page of 4000 by 30000.
        const int shapes = 65600;
        QTemporaryDir dir;
        const QString path = dir.filePath("many.pvg");
        CGVDataModel m;
        CGVPage* page = m.AllocPage(0);
        m.InsertPage(page);
        page->SetSize(GVPSize(4000, 30000));
        for (int i = 0; i < shapes; ++i) {
            auto* s = new CGVDrawShape;
            const int x = (i % 400) * 10, y = (i / 400) * 10;
            s->NbcSetSnapRect(GVPRect(x, y, x + 8, y + 8));
            // The colour follows from the index: 0x010203 for shape 0, 0x081018 for shape 7. Near
            // the end the product passes 32 bits, which is well defined for unsigned numbers, and
            // the mask keeps the low 24. colourOf below must use the same formula.
            if (i % 7 == 0)
                s->SetLineColor(GVPColor(quint32(0x010203u * quint32(i + 1)) & 0xFFFFFFu));
            page->InsertObject(s);
        }
        const auto placeOf = [](int i) { return GVPPoint((i % 400) * 10, (i / 400) * 10); };
        const auto topLeft = [](const CGVDrawShape* s) { return GVPPoint(s->GetSnapRect().left, s->GetSnapRect().top); };
        const GVPColor plain = CGVDrawShape().GetLineColor();
        const auto colourOf = [plain](int i) {
            return i % 7 == 0 ? GVPColor(quint32(0x010203u * quint32(i + 1)) & 0xFFFFFFu) : plain;
        };
        // The first, the last and the three around the 16-bit limit, where an index of 65,536
        // would wrap to 0.
        for (int i : { 0, 65534, 65535, 65536, shapes - 1 })
            QCOMPARE(topLeft(page->GetObj(unsigned(i))), placeOf(i));
        QVERIFY(m.SaveDocument(path));
        CGVDataModel back;
        QVERIFY(back.OpenDocument(path));
        CGVPage* read = back.GetPage(0);
        QCOMPARE(read->count(), unsigned(shapes));
        for (int i = 0; i < shapes; ++i) {
            const CGVDrawShape* s = read->GetObj(unsigned(i));
            if (topLeft(s) != placeOf(i) || quint32(s->GetLineColor()) != quint32(colourOf(i)))
                QFAIL(qPrintable(QStringLiteral("shape %1 reads back out of place or in another colour").arg(i)));
        }
        // An explicit position past 65,535 still puts the shape there.
        auto* extra = new CGVDrawShape;
        extra->NbcSetSnapRect(GVPRect(1, 1, 2, 2));
        // 65,535 is below the count of 65,600, so this place lies inside the list. The shape that
        // was there, with its corner at (3350, 1630), moves on to 65,536.
        read->InsertObject(extra, 0xFFFF);
        QCOMPARE(read->GetObj(0xFFFF), extra);
        QCOMPARE(topLeft(read->GetObj(0x10000)), placeOf(0xFFFF));
    }
};

// The Q_OBJECT class is declared in this source file and not in a header, so its moc output has to
// be included after it.
QTEST_MAIN(tst_GVPageFile)
#include "tst_gvpagefile.moc"
