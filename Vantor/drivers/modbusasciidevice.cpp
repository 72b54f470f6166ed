#include "Vantor/drivers/modbusasciidevice.h"

#include "Vantor/drivers/comport.h"

ModbusASCIIDevice::ModbusASCIIDevice()
    : ProtocolDevice(new ComPort, 10, "Com ASCII Port open fail!")
{
}
