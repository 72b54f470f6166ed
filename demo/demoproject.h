#pragma once

class QString;

// Writes the demo project ("main.dat" and "demo.dcp") into a folder. The
// modbus variant adds the device "MODBUSTCP_1" at 127.0.0.1:5020 and binds
// its tags to holding registers. False when a file cannot be written.
bool WriteDemoProject(const QString &folder, bool modbus);

// Writes the demo's pages "pagefiles/main.pvg" and "pagefiles/page2.pvg"
// into a folder. False when a page cannot be built or written.
bool WriteDemoPages(const QString &folder);
