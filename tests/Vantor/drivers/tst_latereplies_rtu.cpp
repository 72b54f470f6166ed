// Modbus RTU against a slave that answers late or doubles a reply.

#include "latereplies.h"

#include "Vantor/drivers/modbusrtu.h"

class tst_LateRepliesRtu : public QObject
{
    Q_OBJECT
    peers::SerialPair m_pair; // one for all rows; each row starts its own slave

private slots:
    void initTestCase() { QVERIFY(m_pair.start()); }
    void rtu_data() { latereplies::addRows(true); }
    void rtu()
    {
        latereplies::readInTurn<ModbusRTU>(m_pair, QStringLiteral("rtu"), QStringLiteral("AI"), 1, 2, 0x1001, 0x1002);
    }
};

QTEST_MAIN(tst_LateRepliesRtu)
#include "tst_latereplies_rtu.moc"
