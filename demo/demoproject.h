#pragma once

class QString;
class QStringList;

// Writes the demo project ("main.dat" and "demo.dcp") into a folder. The
// modbus variant adds the device "MODBUSTCP_1" at 127.0.0.1:5020 and binds
// its tags to holding registers. False when a file cannot be written.
bool WriteDemoProject(const QString &folder, bool modbus);

// Writes the demo's pages into "pagefiles/" of a folder: "main.pvg" (the
// overview), "page2.pvg" (trends and history), "alarms.pvg", "input.pvg"
// and "charts.pvg". False when a page cannot be built or written.
bool WriteDemoPages(const QString &folder);

// The page files WriteDemoPages writes, relative to the folder.
QStringList DemoPageFiles();
