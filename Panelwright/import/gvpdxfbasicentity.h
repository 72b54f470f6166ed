#ifndef GVPDXFBASICENTITY_H
#define GVPDXFBASICENTITY_H

#include "Panelwright/import/gvpdxfpoint.h"

#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <QtCore/QVector>

class CGVPDXFGroupReader;

// Kind numbers of the entity records, in the order the converter dispatches.
enum CGVPDXFEntityKind
{
    DXF_LINE = 0,
    DXF_POINT = 1,
    DXF_XLINE = 2,
    DXF_CIRCLE = 3,
    DXF_ELLIPSE = 4,
    DXF_ARC = 5,
    DXF_TRACE = 6,
    DXF_SOLID = 7,
    DXF_TEXT = 8,
    DXF_MTEXT = 9,
    DXF_SHAPE = 10,
    DXF_INSERT = 11,
    DXF_ATTDEF = 12,
    DXF_ATTRIB = 13,
    DXF_POLYLINE = 14,
    DXF_VERTEX = 15,
    DXF_SEQEND = 16,
    DXF_3DFACE = 17,
    DXF_DIMENSION = 18,
    DXF_LWPOLYLINE = 19,
    DXF_SPLINE = 20,
    DXF_LEADER = 21,
    DXF_HATCH = 22
};

// One piece of a formatted text between its format codes.
struct CGVPDXFTextRun
{
    QString text;
};

// Paragraph codes (backslash P or p) become line feeds, in place.
void ReplaceParagraphCodes(QString& text);
// "{" or "}" at the start, else the text up to the first unescaped brace.
QString NextTextToken(const QString& text);

// Common part of every entity record. Records are linked into the list of
// their drawing or block, which owns and deletes them one by one.
class CGVPDXFBasicEntity
{
public:
    explicit CGVPDXFBasicEntity(qint32 kind);
    virtual ~CGVPDXFBasicEntity();
    CGVPDXFBasicEntity(const CGVPDXFBasicEntity&) = delete;
    CGVPDXFBasicEntity& operator=(const CGVPDXFBasicEntity&) = delete;

    // Hands every pair up to the next code 0 to ReadGroupCode and leaves the
    // reader on that code-0 pair.
    virtual void ReadEntity(CGVPDXFGroupReader& reader);
    virtual void ReadGroupCode(CGVPDXFGroupReader& reader);

    // Byte text of a string slot, the form names and texts are kept in.
    static QByteArray ByteText(const CGVPDXFGroupReader& reader, int code);
    // Stores x, y or z of a point whose codes are base, base + 10, base + 20.
    static bool ReadPoint(CGVPDXFGroupReader& reader, int base, CGVPDXFPoint& p);
    // Deletes a list iteratively, so that long lists cannot exhaust the stack.
    static void DeleteList(CGVPDXFBasicEntity*& head);

    CGVPDXFBasicEntity* m_pNext = nullptr;
    qint32 m_kind;
    QByteArray m_layer;
    QByteArray m_lineType;
    double m_thickness = 1.0;
    qint32 m_color = 256;
    qint32 m_paperSpace = 0;
    CGVPDXFPoint m_extrusion;
    QString m_text;
    QVector<CGVPDXFTextRun> m_runs;

    // The text without its format codes, one line per run; the text becomes
    // the entity's text and its runs are appended to the entity's runs.
    QString GetPlainText(const QString& text);
    void ParseRichText();
    void ParseTextRuns(const QString& token);
    void AddTextRun(const QString& text);
};

#endif // GVPDXFBASICENTITY_H
