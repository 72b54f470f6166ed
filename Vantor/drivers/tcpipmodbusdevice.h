#pragma once

#include "Vantor/drivers/tcpipmodbus.h"
#include "Vantor/drivers/protocoldevice.h"

// A Modbus TCP server.
class TCPIPModbusDevice : public ProtocolDevice<TCPIPModbus>
{
public:
    TCPIPModbusDevice();
};
