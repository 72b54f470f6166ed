#pragma once

#include "Vantor/drivers/modbusascii.h"
#include "Vantor/drivers/protocoldevice.h"

// A Modbus ASCII slave on a serial line.
class ModbusASCIIDevice : public ProtocolDevice<ModbusASCII>
{
public:
    ModbusASCIIDevice();
};
