#pragma once

#include "kernel/shape/gvpobjuserdata.h"

#include <QtCore/QString>

class CGVTextShape;

// A text frame's link to a text file: the file and filter names travel with
// the shape and its copies; nothing is loaded from them.
class ImpGVPObjTextLinkUserData : public GVPObjUserData
{
public:
    explicit ImpGVPObjTextLinkUserData(CGVTextShape* shape);
    ~ImpGVPObjTextLinkUserData() override;

    static GVPObjUserData* CreateType();
    static bool IsOf(GVPUserDataToken type);
    GVPUserDataToken Type() const override;
    bool IsA(GVPUserDataToken type) const override;

    GVPObjUserData* Clone(CGVDrawShape* owner) const override;
    void AfterRead() override {}

    qint32 m_nReserved = 0;
    CGVTextShape* m_pShape;
    QString m_sFileName;
    QString m_sFilterName;
    qint64 m_nReserved2 = 0;
};
