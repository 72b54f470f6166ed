/*
 * Checks that user and condition objects keep their stored byte form, and how they treat
 * passwords, page limits, copies and XML elements. The two hex strings are the reference: a test
 * reads one into an object, looks at the fields and writes it back to compare the bytes. Fields
 * kept in memory only, such as the rights and the save type, never reach those bytes and are
 * checked directly. Password tests build on the same stream, since writing is the point where an
 * old clear text turns into a hash.
 */
#include "kernel/items/conditionobj.h"
#include "Vantor/core/userobj.h"

#include <QDomDocument>
#include <QtTest>

namespace
{
template <typename T>
QByteArray write(const T &object)
{
    QByteArray out;
    QDataStream s(&out, QIODevice::WriteOnly);
    s << object;
    return out;
}

// False means the stream failed, usually because the input ended early; the object may then be
// partly filled. Bytes left over at the end are not noticed, so tests also write the object back
// and compare.
template <typename T>
bool read(const QByteArray &bytes, T &object)
{
    QDataStream s(bytes);
    s >> object;
    return s.status() == QDataStream::Ok;
}

QDomElement element(const QString &xml)
{
    QDomDocument doc;
    doc.setContent(xml);
    return doc.documentElement();
}

// Format 4, "Op", full name null, password empty, "d", id 3, number 1,
// may log on 0, may exit 1, restrict 1, "A&B", 5 tries, number 2.
const char *const UserHex = "00000004" "00000004004f0070" "ffffffff" "00000000" "000000020064"
                            "00000003" "00000001" "00000000" "00000001" "00000001"
                            "00000006004100260042" "00000005" "0001a5e0";
// Format 1, expression "T1>2", type 1, result "", action "X=1".
const char *const ConditionHex =
    "00000001" "0000000800540031003e0032" "00000001" "00000000" "000000060058003d0031";
}

class TestUserObj : public QObject
{
    Q_OBJECT

private slots:
    void defaults();
    void userStreamForm();
    void rightsAreNotStored();
    void passwordIsStoredHashed();
    void legacyClearTextPassword();
    void allowOpen_data();
    void allowOpen();
    void copyKeepsEverything();
    void conditionStreamForm();
    void conditionLoadXml_data();
    void conditionLoadXml();
    void elementReaders_data();
    void elementReaders();
};

void TestUserObj::defaults()
{
    CUserObj u;
    // The extra parentheses keep the macro from splitting the braced lists at their commas.
    QCOMPARE((QList<int>{u.m_nID, u.m_nNumber1, u.m_nLogon, u.m_nExit, u.m_nRestrictPages,
                         u.m_nLogonTries, u.m_nNumber2}),
             (QList<int>{0, 1, 1, 1, 0, 5, 108000}));
    CConditionObj c;
    QCOMPARE(c.m_nSaveType, -1);
    QCOMPARE(c.m_nConditionType, 0);
}

void TestUserObj::userStreamForm()
{
    CUserObj u;
    QVERIFY(read(QByteArray::fromHex(UserHex), u));
    QCOMPARE(u.m_strName, QString("Op"));
    QVERIFY(u.m_strFullName.isNull());
    // Null and empty strings differ in the stream: length ffffffff is null, length 00000000 is
    // empty. The full name must come back as the first and the password as the second.
    QVERIFY(!u.GetPassword().isNull() && u.GetPassword().isEmpty());
    QCOMPARE(u.m_nID, 3);
    QCOMPARE(u.m_nLogon, 0);
    QCOMPARE(u.m_strAllowPages, QString("A&B"));
    QCOMPARE(u.m_nNumber2, 108000);
    // The password field must still be empty here, so an empty password is written as it is and
    // not hashed.
    QCOMPARE(write(u).toHex(), QByteArray(UserHex));
    // Short input fails the stream.
    CUserObj cut;
    // Thirty bytes end right after the id: 4 for the format, 8 for "Op", 4 for the null name, 4
    // for the password, 6 for "d" and 4 for the id. The next number is then missing.
    QVERIFY(!read(QByteArray::fromHex(UserHex).left(30), cut));
}

void TestUserObj::rightsAreNotStored()
{
    CUserObj u;
    u.m_lstRights = {1, 7};
    QVERIFY(u.HasRight(7));
    CUserObj back;
    // The target starts with a right of its own, so the test shows that reading clears the list
    // and does not merely leave it alone.
    back.m_lstRights = {3};
    QVERIFY(read(write(u), back));
    QVERIFY(back.m_lstRights.isEmpty());
    QVERIFY(!back.HasRight(7));
}

void TestUserObj::passwordIsStoredHashed()
{
    CUserObj u;
    u.SetPassword("s3cret");
    // The hash is made when the password is set, so GetPassword() returns the hash and not the
    // words typed in.
    QVERIFY(u.GetPassword().startsWith("pbkdf2-sha256$"));
    QVERIFY(u.CheckPassword("s3cret"));
    QVERIFY(!u.CheckPassword("S3cret"));
    const QByteArray bytes = write(u);
    // Strings go into the stream as UTF-16, so a search for the UTF-8 form alone would miss a
    // clear password.
    QVERIFY(!bytes.contains(QString("s3cret").toUtf8()));
    QVERIFY(!bytes.contains(QByteArray::fromHex("007300330063007200650074")));   // UTF-16
    CUserObj back;
    QVERIFY(read(bytes, back));
    QVERIFY(back.CheckPassword("s3cret"));
    QCOMPARE(write(back), bytes);   // a stored hash is kept as it is
}

void TestUserObj::legacyClearTextPassword()
{
    CUserObj u;
    QVERIFY(read(QByteArray::fromHex(UserHex), u));
    // Replace the empty password by the clear text "pw", as old files hold it.
    QByteArray legacy = QByteArray::fromHex(UserHex);
    // The ffffffff of the null full name is part of the pattern because replace() changes every
    // match, and the log on field is 00000000 as well. The new bytes are length 4 followed by "pw"
    // in UTF-16.
    legacy.replace(QByteArray::fromHex("ffffffff00000000"),
                   QByteArray::fromHex("ffffffff0000000400700077"));
    QVERIFY(read(legacy, u));
    // Reading leaves the old text unchanged, and CheckPassword() has to accept it in that form.
    QCOMPARE(u.GetPassword(), QString("pw"));
    QVERIFY(u.CheckPassword("pw"));
    QVERIFY(!u.CheckPassword("pw2"));
    QVERIFY(!u.CheckPassword(""));
    const QByteArray saved = write(u);
    // Writing also changes the object itself: u now holds the hash, although it was passed to
    // write() by const reference.
    QVERIFY(u.GetPassword().startsWith("pbkdf2-sha256$"));
    QVERIFY(!saved.contains(QByteArray::fromHex("0000000400700077")));
    CUserObj back;
    QVERIFY(read(saved, back));
    QVERIFY(back.CheckPassword("pw"));
    QCOMPARE(back.m_nNumber2, 108000);   // the fields after it still line up
}

// An allowed page matches as a whole name, ignoring case and outer blanks. Both & and | separate
// names and may be mixed in one list.
void TestUserObj::allowOpen_data()
{
    QTest::addColumn<int>("restrict");
    QTest::addColumn<QString>("allowed");
    QTest::addColumn<QString>("page");
    QTest::addColumn<bool>("result");
    QTest::newRow("no restriction") << 0 << "" << "Any" << true;
    QTest::newRow("restricted, empty list") << 1 << "" << "Main" << false;
    QTest::newRow("first of two, other case") << 1 << "Main&Alarms" << "MAIN" << true;
    QTest::newRow("second of two, blanks") << 1 << "Main&Alarms" << " alarms " << true;
    QTest::newRow("not listed") << 1 << "Main&Alarms" << "Trends" << false;
    QTest::newRow("any nonzero restricts") << -3 << "Main" << "Trends" << false;
    QTest::newRow("chooser's separator") << 1 << "Main|Alarms" << "alarms" << true;
    QTest::newRow("chooser's separator, not listed") << 1 << "Main|Alarms" << "Trends" << false;
    QTest::newRow("both separators") << 1 << "Main&Alarms|Trends" << "Trends" << true;
    // The list is split into "Main" and "Alarms", and neither equals the full text asked for.
    QTest::newRow("whole name only") << 1 << "Main|Alarms" << "Main|Alarms" << false;
    // The split yields nothing but empty parts, and these must not match an empty page name.
    QTest::newRow("separators only") << 1 << "&|&" << "" << false;
}

void TestUserObj::allowOpen()
{
    QFETCH(int, restrict);
    QFETCH(QString, allowed);
    QFETCH(QString, page);
    QFETCH(bool, result);
    CUserObj u;
    u.m_nRestrictPages = restrict;
    u.m_strAllowPages = allowed;
    QCOMPARE(u.AllowOpen(page), result);
}

void TestUserObj::copyKeepsEverything()
{
    CUserObj u;
    QVERIFY(read(QByteArray::fromHex(UserHex), u));
    // Setting a password fixes the hash before the copy is made, so both objects write the same
    // bytes.
    u.SetPassword("x");
    u.m_lstRights = {4, 5};
    QScopedPointer<CUserObj> copy(u.Copy());
    QCOMPARE(write(*copy), write(u));
    // The byte comparison cannot see the rights, as they are not in the stream, so they are
    // compared on their own.
    QCOMPARE(copy->m_lstRights, (QList<int>{4, 5}));
    CUserObj assigned;
    assigned = u;
    QVERIFY(assigned.CheckPassword("x"));

    CConditionObj c;
    c.m_nSaveType = 3;
    c.m_strResult = "r";
    QScopedPointer<CConditionObj> cc(c.Copy());
    QCOMPARE(cc->m_nSaveType, 3);
    QCOMPARE(cc->m_strResult, QString("r"));
}

void TestUserObj::conditionStreamForm()
{
    CConditionObj c;
    QVERIFY(read(QByteArray::fromHex(ConditionHex), c));
    QCOMPARE(c.m_strExpression, QString("T1>2"));
    QCOMPARE(c.m_nConditionType, 1);
    QVERIFY(!c.m_strResult.isNull() && c.m_strResult.isEmpty());
    QCOMPARE(c.m_strAction, QString("X=1"));
    QCOMPARE(c.m_nSaveType, -1);   // memory only
    QCOMPARE(write(c).toHex(), QByteArray(ConditionHex));
    // A format number other than 1 is read and ignored.
    QByteArray other = QByteArray::fromHex(ConditionHex);
    // The stream is big-endian, so index 3 is the low byte of the format number and turns 1 into
    // 9. Writing the object puts 1 back.
    other[3] = 9;
    CConditionObj d;
    QVERIFY(read(other, d));
    QCOMPARE(write(d).toHex(), QByteArray(ConditionHex));
}

// Each row passes a single element, and the fields it does not name must keep what they had: "e"
// and "a" from the test, -1 and 0 from the constructor.
void TestUserObj::conditionLoadXml_data()
{
    QTest::addColumn<QString>("xml");
    QTest::addColumn<int>("saveType");
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("expression");
    QTest::addColumn<QString>("action");
    QTest::newRow("save type") << "<ConditionSaveType>4</ConditionSaveType>" << 4 << 0 << "e" << "a";
    QTest::newRow("type") << "<ConditionType>1</ConditionType>" << -1 << 1 << "e" << "a";
    QTest::newRow("expression") << "<ConditionExpressionValue>T&gt;1</ConditionExpressionValue>"
                                << -1 << 0 << "T>1" << "a";
    QTest::newRow("action") << "<ConditionDescription>Y=2</ConditionDescription>" << -1 << 0
                            << "e" << "Y=2";
    // Text that is no number gives type 0 and is not treated as an error.
    QTest::newRow("not a number") << "<ConditionType>x</ConditionType>" << -1 << 0 << "e" << "a";
    QTest::newRow("other element") << "<Other>7</Other>" << -1 << 0 << "e" << "a";
}

void TestUserObj::conditionLoadXml()
{
    QFETCH(QString, xml);
    CConditionObj c;
    c.m_strExpression = "e";
    c.m_strAction = "a";
    c.LoadXml(element(xml));
    QTEST(c.m_nSaveType, "saveType");
    QTEST(c.m_nConditionType, "type");
    QTEST(c.m_strExpression, "expression");
    QTEST(c.m_strAction, "action");
}

// The default is for an element with another name. If the name matches but the text cannot be
// converted, the result is 0 or false instead: "abc" read as an integer gives 0, not 77.
void TestUserObj::elementReaders_data()
{
    QTest::addColumn<QString>("xml");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("number");
    QTest::addColumn<bool>("flag");
    QTest::addColumn<double>("real");
    QTest::newRow("matching number") << "<K>12</K>" << "12" << 12 << true << 12.0;
    QTest::newRow("zero") << "<K>0</K>" << "0" << 0 << false << 0.0;
    // The integer reader does not round or cut: "2.5" gives 0, and the flag is false as well,
    // while the real readers give 2.5.
    QTest::newRow("fraction") << "<K>2.5</K>" << "2.5" << 0 << false << 2.5;
    QTest::newRow("not a number") << "<K>abc</K>" << "abc" << 0 << false << 0.0;
    QTest::newRow("other key gives defaults") << "<L>12</L>" << "def" << 77 << true << 0.25;
}

void TestUserObj::elementReaders()
{
    QFETCH(QString, xml);
    const QDomElement e = element(xml);
    QTEST(CUserObj::GetNodeText(e, "K", "def"), "text");
    QTEST(CUserObj::GetNodeInt(e, "K", 77), "number");
    QTEST(CUserObj::GetNodeBool(e, "K", true), "flag");
    // 0.25 is exact in binary, so the float default compares equal to the double in the row.
    QTEST(CUserObj::GetNodeDouble(e, "K", 0.25f), "real");
    QFETCH(double, real);
    QCOMPARE(CUserObj::GetNodeFloat(e, "K", 0.25f), float(real));
    // The condition's readers are the same.
    QCOMPARE(CConditionObj::GetNodeInt(e, "K", 77), CUserObj::GetNodeInt(e, "K", 77));
}

QTEST_MAIN(TestUserObj)
#include "tst_userobj.moc"
