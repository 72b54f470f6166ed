#pragma once

class QString;
class CGVToolBoxWnd;

// The shipped toolbox page "HMI Control": tanks, pumps, valves, lamps and
// pipes drawn from frames and ellipses, each icon drawn from its shapes, and
// the value text, made by its type id where it is dropped.
void FillHmiControlPage(CGVToolBoxWnd &page);
// "HMI Control.trs" and "index.dat" in the folder (made when missing).
bool WriteShippedShapes(const QString &folder, QString &why);
