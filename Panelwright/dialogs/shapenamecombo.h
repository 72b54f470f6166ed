#pragma once

class QComboBox;
class QString;
class QStringList;

// Fills a combo of the page's shape names: an empty entry for none, then
// the names offered, the current one chosen. A name no longer offered
// leaves the empty entry current, unless keepUnknown: then a name offered
// in another case or with blanks around it is chosen, and one not offered
// at all becomes an entry of its own, so that accepting keeps it.
void FillShapeNameCombo(QComboBox *box, const QStringList &names, const QString &current, bool keepUnknown = false);
