#pragma once

#include <QtCore/QString>

class CGVBroadcaster;
class CGVDrawShape;
class CGVPortShapeList;
class GVPObjUserDataList;

class GVPObjPlusData;
typedef GVPObjPlusData* (*GVPPlusDataToken)();

// What a shape needs only sometimes, made on first use: its own
// broadcaster, user data, ports and four texts. Owns all of it.
class GVPObjPlusData
{
public:
    GVPObjPlusData() = default;
    GVPObjPlusData(const GVPObjPlusData&) = delete;
    GVPObjPlusData& operator=(const GVPObjPlusData&) = delete;
    virtual ~GVPObjPlusData();

    static GVPObjPlusData* CreateType();
    static bool IsOf(GVPPlusDataToken type);
    virtual GVPPlusDataToken Type() const;
    virtual bool IsA(GVPPlusDataToken type) const;

    // A copy for the given shape: user data, ports, name, title and
    // description. Listeners and the HTML name are not carried over.
    virtual GVPObjPlusData* Clone(CGVDrawShape* owner) const;

    CGVBroadcaster* pBroadcast = nullptr;
    GVPObjUserDataList* pUserDataList = nullptr;
    CGVPortShapeList* pGluePoints = nullptr;
    QString aObjName;
    QString aObjTitle;
    QString aObjDesc;
    QString aHTMLName;
};
