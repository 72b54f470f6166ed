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

// The process's shape factory. Only one exists at a time; reach it with PVDraw().
class CGVVisualProxy : public QObject
{
public:
    CGVVisualProxy();
    ~CGVVisualProxy() override;

    static CGVVisualProxy* GetInstance();
    static void DestroyInstance();

    // Appends the 200 standard property descriptions; rows already in the list stay in front.
    virtual void DoInitDefaultPropDescription(QList<GVP_PROP_DESC>& list);

    static CGVVisualProxy* m_pVisProxy;
};

CGVVisualProxy* PVDraw();
