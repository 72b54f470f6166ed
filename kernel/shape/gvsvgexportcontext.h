#pragma once

#include <QtCore/QHash>
#include <QtCore/QSet>
#include <QtCore/QString>

// What the shapes of one SVG document share while they write themselves:
// the ids already given out and the definitions already written.
class GVSvgExportContext
{
public:
    // The wanted id when it is still free, else the first free "wanted_N".
    QString UniqueId(const QString& wanted);
    // The id under which the definition named wanted lives. isNew is set
    // when it has not been written yet and the caller must write it now.
    QString DefinitionId(const QString& wanted, bool* isNew);

private:
    QSet<QString> m_aIds;
    QHash<QString, QString> m_aDefinitions;
};
