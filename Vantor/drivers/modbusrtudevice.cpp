#include "Vantor/drivers/modbusrtudevice.h"

#include "Vantor/drivers/comport.h"

ModbusRTUDevice::ModbusRTUDevice()
    : ProtocolDevice(new ComPort, 5, "ComPort open fail!")
{
}
