// Modbus ASCII and the FX protocol against a slave that answers late or
// doubles a reply.

#include "latereplies.h"

#include "Vantor/drivers/mitsubishi.h"
#include "Vantor/drivers/modbusascii.h"

class tst_LateRepliesAsciiFx : public QObject
{
    Q_OBJECT
    peers::SerialPair m_pair; // one for all rows; each row starts its own slave

private slots:
    void initTestCase() { QVERIFY(m_pair.start()); }
    void ascii_data() { latereplies::addRows(false); }
    void ascii()
    {
        latereplies::readInTurn<ModbusASCII>(m_pair, QStringLiteral("ascii"), QStringLiteral("AI"), 1, 2, 0x1001,
                                             0x1002);
    }
    void fx_data() { latereplies::addRows(false); }
    void fx()
    {
        // D0 and D1 are the bytes 0x1000-0x1001 and 0x1002-0x1003.
        latereplies::readInTurn<Mitsubishi>(m_pair, QStringLiteral("fx"), QStringLiteral("D"), 0, 1, 0x0100, 0x0302);
    }
};

QTEST_MAIN(tst_LateRepliesAsciiFx)
#include "tst_latereplies_asciifx.moc"
