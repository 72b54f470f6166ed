#pragma once

#include "Vantor/drivers/modbusrtu.h"
#include "Vantor/drivers/protocoldevice.h"

// A Modbus RTU slave on a serial line.
class ModbusRTUDevice : public ProtocolDevice<ModbusRTU>
{
public:
    ModbusRTUDevice();
};
