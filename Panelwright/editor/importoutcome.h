#pragma once

class QString;
class QStringList;

// What the page editor says once an import of a drawing into a page is done,
// in one message or none: why it gave nothing or only part of the drawing
// (error, empty when it went through), and what of the drawing it left out,
// each entry in words for the user saying what and, where it helps, why.
void TellImportOutcome(const QString &file, const QString &error, const QStringList &leftOut);
