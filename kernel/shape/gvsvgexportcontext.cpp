/*
 * Hands out ids that stay unique within one SVG document; definitions draw theirs from the same
 * pool as elements, and a repeated definition gets its first id back.
 */
#include "kernel/shape/gvsvgexportcontext.h"

QString GVSvgExportContext::UniqueId(const QString& wanted)
{
    QString id = wanted;
    // With "a" and "a_2" taken, the next request gets "a_3".
    for (int n = 2; m_aIds.contains(id); ++n)
        id = wanted + QLatin1Char('_') + QString::number(n);
    m_aIds.insert(id);
    return id;
}

QString GVSvgExportContext::DefinitionId(const QString& wanted, bool* isNew)
{
    const auto it = m_aDefinitions.constFind(wanted);
    if (it != m_aDefinitions.constEnd()) {
        if (isNew)
            *isNew = false;
        return it.value();
    }
    // An element may already carry the name as its id.
    const QString id = UniqueId(wanted);
    m_aDefinitions.insert(wanted, id);
    if (isNew)
        *isNew = true;
    return id;
}
