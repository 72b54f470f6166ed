#ifndef GVPDXFTABLES_H
#define GVPDXFTABLES_H

#include "Panelwright/import/gvpdxfpoint.h"

#include <QtCore/QByteArray>
#include <QtCore/QHash>

class CGVPDXFGroupReader;

// A LTYPE record: a dash pattern of at most 32 elements.
class CGVPDXFLTypeRecord
{
public:
    static const int MaxElements = 32;

    // Reads from the record's code-0 pair up to the next one; a second
    // element count, or an element after a count of -1, fails the read.
    void Read(CGVPDXFGroupReader& reader);

    QByteArray m_name;
    qint32 m_elementCount = 0;
    double m_patternLength = 0.0;
    double m_elements[MaxElements] = {};
    CGVPDXFLTypeRecord* m_pNext = nullptr;
};

class CGVPDXFLayerRecord
{
public:
    void Read(CGVPDXFGroupReader& reader);

    QByteArray m_name;
    // Negative: the layer is switched off; -1 when the record has none.
    qint32 m_color = -1;
    QByteArray m_lineType;
    CGVPDXFLayerRecord* m_pNext = nullptr;
};

class CGVPDXFVPortRecord
{
public:
    CGVPDXFVPortRecord() { m_direction.z = 1.0; }
    void Read(CGVPDXFGroupReader& reader);

    QByteArray m_name;
    CGVPDXFPoint m_center;
    CGVPDXFPoint m_direction;
    CGVPDXFPoint m_target;
    double m_height = 0.0;
    double m_aspect = 0.0;
    CGVPDXFVPortRecord* m_pNext = nullptr;
};

// The TABLES section: line types, layers and viewports in file order, found
// by exact, case-sensitive name; the first of two same-named records wins.
class CGVPDXFTables
{
public:
    CGVPDXFTables() = default;
    ~CGVPDXFTables();
    CGVPDXFTables(const CGVPDXFTables&) = delete;
    CGVPDXFTables& operator=(const CGVPDXFTables&) = delete;

    // Reads up to the "ENDSEC" or "EOF" pair and leaves the reader on it.
    void Read(CGVPDXFGroupReader& reader);
    void Clear();

    CGVPDXFLTypeRecord* FindLType(const QByteArray& name) const;
    CGVPDXFLayerRecord* FindLayer(const QByteArray& name) const;
    CGVPDXFVPortRecord* FindVPort(const QByteArray& name) const;

    CGVPDXFLTypeRecord* m_pLTypes = nullptr;
    CGVPDXFLayerRecord* m_pLayers = nullptr;
    CGVPDXFVPortRecord* m_pVPorts = nullptr;

private:
    template <class Record>
    struct List
    {
        explicit List(Record** h) : head(h) {}
        Record** head;
        Record* tail = nullptr;
        QHash<QByteArray, Record*> byName;
        void Append(Record* r);
        void Clear();
    };

    List<CGVPDXFLTypeRecord> m_lTypes { &m_pLTypes };
    List<CGVPDXFLayerRecord> m_layers { &m_pLayers };
    List<CGVPDXFVPortRecord> m_vPorts { &m_pVPorts };
};

#endif // GVPDXFTABLES_H
