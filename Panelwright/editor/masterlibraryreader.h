#pragma once

#include <QtCore/QList>
#include <QtCore/QSet>
#include <QtCore/QString>
#include <QtCore/QStringList>

class CGVDrawShape;
class CGVGroupShape;
class CGVUserProperties;
class DiagramScene;
class GVPRect;
class QDomDocument;
class QDomElement;
class QFile;
class YPLXPolygon;

// Reads an XML master library ("Configuration": property masters, then a
// data model whose masters and composites become kernel shapes) for the page
// editor's "import xml". One reader serves one import: Read once, take
// shapes, destroy it. The shapes are not owned; the property masters are.
class MasterLibraryReader
{
public:
    // What a file may ask for; past these the reading stops.
    static const int kMaxCompositeDepth = 64;
    static const int kMaxPropCount = 4096;
    // Positions and outline points, either way from 0.
    static const int kMaxCoordinate = 1000000;

    explicit MasterLibraryReader(DiagramScene *owner);
    ~MasterLibraryReader();
    MasterLibraryReader(const MasterLibraryReader &) = delete;
    MasterLibraryReader &operator=(const MasterLibraryReader &) = delete;

    // Fills propertyMasters and shapes. False when the file cannot be read,
    // is no XML, has another root or goes past a limit: the shapes read
    // before the fault stay in shapes and error() says what happened.
    bool Read(const QString &path);
    QString error() const { return m_error; }
    // One line per property master left out (an id the property table does
    // not know, or a value of another kind than the table's).
    QStringList skipped() const { return m_skipped; }

    DiagramScene *owner = nullptr;
    QList<CGVUserProperties *> propertyMasters;
    QList<CGVDrawShape *> shapes;
    QFile *file = nullptr;
    QDomDocument *document = nullptr;

private:
    // Null for an item that is left out; it keeps its place in the list,
    // so later indices still name the masters they meant.
    CGVUserProperties *ReadPropertyItem(const QDomElement &element);
    void ReadMasters(const QDomElement &element);
    CGVDrawShape *ReadMaster(const QDomElement &element);
    // depth counts this composite: 1 directly under "Masters".
    CGVGroupShape *ReadComposite(const QDomElement &element, int depth);
    void ApplyRectAndProperties(const GVPRect &rect, const QList<int> &indices, CGVDrawShape *shape);
    void Fail(const QString &why);
    // False, and the reading stopped, when a value lies past kMaxCoordinate.
    bool WithinRange(const YPLXPolygon *outline, int left, int top, int right, int bottom);
    void Skip(int id, const QString &why);

    QString m_error;
    QStringList m_skipped;
    QSet<int> m_loggedIds;
};
