#include "Vantor/core/maintenanceuser.h"
#include "Vantor/core/passwordhash.h"

#include <QtTest>

namespace
{
// Checks a stored field with Python's own PBKDF2, not with the code under test.
QByteArray pythonVerify(const QString &field, const QString &password)
{
    QProcess p;
    p.start("/usr/bin/python3",
            {GV_TEST_DATA_DIR "/dcp_tool.py", "verify", field, password});
    p.waitForFinished(30000);
    return p.readAllStandardOutput().trimmed();
}
}

class TestPasswordHash : public QObject
{
    Q_OBJECT

private slots:
    void hashForm();
    void matchesPythonPbkdf2();
    void verify_data();
    void verify();
    void constantTimeEquals_data();
    void constantTimeEquals();
    void maintenanceUser();
    void maintenanceUserNeedsBothSettings_data();
    void maintenanceUserNeedsBothSettings();
    void maintenancePasswordInClearIsHashed();
    void maintenanceSettingsOwnerOnly_data();
    void maintenanceSettingsOwnerOnly();
};

void TestPasswordHash::hashForm()
{
    const QString a = PasswordHash::Make("secret");
    const QString b = PasswordHash::Make("secret");
    const QStringList parts = a.split('$');
    QCOMPARE(parts.size(), 4);
    QCOMPARE(parts[0], QString("pbkdf2-sha256"));
    QCOMPARE(parts[1].toInt(), PasswordHash::DefaultIterations);
    QCOMPARE(QByteArray::fromBase64(parts[2].toLatin1()).size(), 16);
    QCOMPARE(QByteArray::fromBase64(parts[3].toLatin1()).size(), 32);
    QVERIFY(a != b);   // salted
    QVERIFY(PasswordHash::IsHashed(a));
    QCOMPARE(PasswordHash::ForStorage(a), a);
    QCOMPARE(PasswordHash::ForStorage(""), QString(""));
    QVERIFY(PasswordHash::ForStorage(QString()).isNull());
}

void TestPasswordHash::matchesPythonPbkdf2()
{
    const QString field = PasswordHash::Make("Grüße 1", 1000);
    QCOMPARE(pythonVerify(field, "Grüße 1"), QByteArray("ok"));
    QCOMPARE(pythonVerify(field, "Grüße 2"), QByteArray("bad"));
}

void TestPasswordHash::verify_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("result");
    const QString hash = PasswordHash::Make("pw", 1000);
    QTest::newRow("hash, right") << hash << "pw" << true;
    QTest::newRow("hash, wrong") << hash << "pW" << false;
    QTest::newRow("hash, empty typed") << hash << "" << false;
    QTest::newRow("hash typed back as the password") << hash << hash << false;
    QTest::newRow("clear text, right") << "pw" << "pw" << true;
    QTest::newRow("clear text, prefix") << "pw" << "p" << false;
    QTest::newRow("clear text, longer") << "pw" << "pw " << false;
    QTest::newRow("empty field, empty typed") << "" << "" << true;
    QTest::newRow("empty field, something typed") << "" << "x" << false;
    // Fields that only look like hashes are legacy clear text.
    QTest::newRow("bad iterations") << "pbkdf2-sha256$1$AAAAAAAAAAA=$AA==" << "x" << false;
    QTest::newRow("lookalike equals itself")
        << "pbkdf2-sha256$x$y$z" << "pbkdf2-sha256$x$y$z" << true;
}

void TestPasswordHash::verify()
{
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QTEST(PasswordHash::Verify(field, typed), "result");
}

void TestPasswordHash::constantTimeEquals_data()
{
    QTest::addColumn<QByteArray>("a");
    QTest::addColumn<QByteArray>("b");
    QTest::addColumn<bool>("equal");
    QTest::newRow("same") << QByteArray("abc") << QByteArray("abc") << true;
    QTest::newRow("both empty") << QByteArray() << QByteArray("") << true;
    QTest::newRow("last byte") << QByteArray("abc") << QByteArray("abd") << false;
    QTest::newRow("prefix") << QByteArray("ab") << QByteArray("abc") << false;
    QTest::newRow("zero byte tail") << QByteArray("ab") << QByteArray("ab\0", 3) << false;
}

void TestPasswordHash::constantTimeEquals()
{
    QFETCH(QByteArray, a);
    QFETCH(QByteArray, b);
    QTEST(PasswordHash::ConstantTimeEquals(a, b), "equal");
    QTEST(PasswordHash::ConstantTimeEquals(b, a), "equal");
}

void TestPasswordHash::maintenanceUser()
{
    QTemporaryDir dir;
    QSettings settings(dir.filePath("runtime.ini"), QSettings::IniFormat);
    CMaintenanceUser::Store(settings, " Service ", "tech-pw");
    const QString stored = settings.value("maintenance/password").toString();
    QVERIFY(PasswordHash::IsHashed(stored));
    QFile ini(dir.filePath("runtime.ini"));
    QVERIFY(ini.open(QIODevice::ReadOnly));
    QVERIFY(!ini.readAll().contains("tech-pw"));

    CMaintenanceUser user(settings);
    QVERIFY(user.Exists());
    QCOMPARE(user.Name(), QString("Service"));
    QVERIFY(user.IsName(" SERVICE"));
    QVERIFY(!user.IsName("Servic"));
    QVERIFY(user.CheckPassword("tech-pw"));
    QVERIFY(!user.CheckPassword("TECH-PW"));
    QVERIFY(!user.CheckPassword(""));
}

void TestPasswordHash::maintenanceUserNeedsBothSettings_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("password");
    QTest::newRow("nothing set") << QString() << QString();
    QTest::newRow("name only") << "Service" << QString();
    QTest::newRow("password only") << QString() << "pw";
    QTest::newRow("blank name") << "   " << "pw";
}

void TestPasswordHash::maintenanceUserNeedsBothSettings()
{
    QFETCH(QString, name);
    QFETCH(QString, password);
    QTemporaryDir dir;
    QSettings settings(dir.filePath("runtime.ini"), QSettings::IniFormat);
    if (!name.isNull())
        settings.setValue("maintenance/user", name);
    if (!password.isNull())
        settings.setValue("maintenance/password", password);
    CMaintenanceUser user(settings);
    QVERIFY(!user.Exists());
    QVERIFY(!user.IsName(name));
    QVERIFY(!user.IsName(""));
    QVERIFY(!user.CheckPassword(password));
    QVERIFY(!user.CheckPassword(""));
}

void TestPasswordHash::maintenancePasswordInClearIsHashed()
{
    QTemporaryDir dir;
    {
        QSettings settings(dir.filePath("runtime.ini"), QSettings::IniFormat);
        settings.setValue("maintenance/user", "Service");
        settings.setValue("maintenance/password", "typed-by-hand");
    }
    QSettings settings(dir.filePath("runtime.ini"), QSettings::IniFormat);
    CMaintenanceUser user(settings);
    QVERIFY(user.CheckPassword("typed-by-hand"));
    const QString stored = settings.value("maintenance/password").toString();
    QVERIFY(PasswordHash::IsHashed(stored));
    QCOMPARE(pythonVerify(stored, "typed-by-hand"), QByteArray("ok"));
}

void TestPasswordHash::maintenanceSettingsOwnerOnly_data()
{
    QTest::addColumn<bool>("existing"); // a settings file was there, readable by all
    QTest::addColumn<bool>("inClear");  // the constructor hashes a clear password
    QTest::newRow("new file") << false << false;
    QTest::newRow("existing file") << true << false;
    QTest::newRow("clear password hashed") << true << true;
}

void TestPasswordHash::maintenanceSettingsOwnerOnly()
{
    QFETCH(bool, existing);
    QFETCH(bool, inClear);
    QTemporaryDir dir;
    const QString path = dir.filePath("runtime.ini");
    if (existing) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(inClear ? "[maintenance]\nuser=Service\npassword=typed\n" : "[plant]\nx=1\n");
        file.close();
        QVERIFY(file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup
                                    | QFileDevice::ReadOther));
    }
    {
        QSettings settings(path, QSettings::IniFormat);
        if (inClear)
            QVERIFY(CMaintenanceUser(settings).Exists());
        else
            CMaintenanceUser::Store(settings, "Service", "tech-pw");
    }
    const QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup
        | QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
    const QFileDevice::Permissions mode = QFileInfo(path).permissions();
    QCOMPARE(int(mode & others), 0);
    QVERIFY(mode.testFlag(QFileDevice::ReadOwner) && mode.testFlag(QFileDevice::WriteOwner));
    QSettings back(path, QSettings::IniFormat);
    QVERIFY(PasswordHash::IsHashed(back.value("maintenance/password").toString()));
    if (existing && !inClear)
        QCOMPARE(back.value("plant/x").toInt(), 1);
}

QTEST_MAIN(TestPasswordHash)
#include "tst_passwordhash.moc"
