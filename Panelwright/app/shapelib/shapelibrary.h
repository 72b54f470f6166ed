#pragma once

class QString;
class QStringList;
class CGVToolBoxWnd;

// The shipped toolbox pages, in the order the index lists them: "HMI
// Control" (gauges, bars, tanks, lamps, buttons, texts and references),
// "HMI Input" (input boxes, lists, pictures and media), "HMI Charts" (trend,
// business charts, table, alarm and event lists, report) and "HMI Symbols"
// (tanks, pumps, valves, lamps and pipes drawn from frames and ellipses).
QStringList ShippedPageTitles();
// Fills the shipped page of that title; false for a title not shipped.
bool FillShippedPage(CGVToolBoxWnd &page, const QString &title);
void FillHmiControlPage(CGVToolBoxWnd &page);
// One ".trs" file per shipped page and the index "index.dat" naming them,
// in the folder (made when missing).
bool WriteShippedShapes(const QString &folder, QString &why);
