#include "Vantor/drivers/tcpipmodbusdevice.h"

#include "Vantor/drivers/netport.h"

TCPIPModbusDevice::TCPIPModbusDevice()
    : ProtocolDevice(new NetPort(QStringLiteral("127.0.0.1"), 502), 10, "NetPort open fail!")
{
}
