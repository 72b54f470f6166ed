#pragma once

class QComboBox;
class QString;
class QStringList;

// Fills a combo of the page's shape key ids: an empty entry for none, then
// the names offered, the current one chosen; a name no longer offered
// leaves the empty entry current.
void FillShapeNameCombo(QComboBox *box, const QStringList &names, const QString &current);
