#pragma once

#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QString>

// One row of the property description table: id and "NAME: label : TYPE".
struct GVP_PROP_DESC
{
    quint32 nId = 0;
    QString strText;
};

class CGVDataModel;
class CGVDrawShape;
class CGVPage;

// The process's shape factory. Only one exists at a time; reach it with PVDraw().
class CGVVisualProxy : public QObject
{
public:
    CGVVisualProxy();
    ~CGVVisualProxy() override;

    static CGVVisualProxy* GetInstance();
    static void DestroyInstance();
    // Null drops the current factory so that the next one constructed
    // takes its place (true); any other argument changes nothing (false).
    static bool ChangeVisualProxy(CGVVisualProxy* proxy);

    // An empty shape of the type id's class, attached to page (else model),
    // or null for an id without a class. The inventor is not looked at.
    virtual CGVDrawShape* MakeNewObject(unsigned int inventor, unsigned short identifier, CGVPage* page,
                                        CGVDataModel* model);
    virtual int IsEdgeTool(unsigned short identifier);
    virtual int IsTextTool(unsigned short identifier);
    // The designer leaves out the clock gauge (174).
    virtual int IsCacheShape(unsigned short identifier);
    virtual int IsPolyType(unsigned short identifier);
    virtual int IsLineType(unsigned short identifier);
    virtual int IsPolyLineType(unsigned short identifier);
    virtual int IsPolygonType(unsigned short identifier);
    // Designer: polygons, the filled path (11) and the filled freehand line (13),
    // whose creation outline is drawn closed.
    virtual int IsClosedPolyType(unsigned short identifier);

    // Appends the 200 standard property descriptions; rows already in the list stay in front.
    virtual void DoInitDefaultPropDescription(QList<GVP_PROP_DESC>& list);

    static CGVVisualProxy* m_pVisProxy;
};

CGVVisualProxy* PVDraw();
