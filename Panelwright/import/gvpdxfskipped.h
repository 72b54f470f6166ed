#ifndef GVPDXFSKIPPED_H
#define GVPDXFSKIPPED_H

#include <QtCore/QByteArray>
#include <QtCore/QMap>

// Model-space entities of kinds the reader does not know, by kind name:
// what the import leaves out of a list of entities.
class CGVPDXFSkipped
{
public:
    // Names kept; those of further kinds count together.
    static const int MaxKinds = 16;

    void Add(const QByteArray& kind, qint64 count = 1);
    void Add(const CGVPDXFSkipped& other);
    bool IsEmpty() const { return m_counts.isEmpty() && m_others == 0; }

    QMap<QByteArray, qint64> m_counts;
    qint64 m_others = 0;
};

#endif // GVPDXFSKIPPED_H
