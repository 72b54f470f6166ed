#pragma once

#include "kernel/geometry/gvprect.h"
#include "kernel/shape/gvpobjuserdata.h"

#include <QtCore/QString>

class CGVGroupShape;
class ImpCGVGroupShapeLink;

// A group's link to a named group of another page file (inventor 100,
// identifier 0). Its stream form leaves the file name out.
class ImpCGVGroupShapeLinkUserData : public GVPObjUserData
{
public:
    explicit ImpCGVGroupShapeLinkUserData(CGVDrawShape* owner);
    ~ImpCGVGroupShapeLinkUserData() override;

    static GVPObjUserData* CreateType();
    static bool IsOf(GVPUserDataToken type);
    GVPUserDataToken Type() const override;
    bool IsA(GVPUserDataToken type) const override;

    // Every field but the listener.
    GVPObjUserData* Clone(CGVDrawShape* owner) const override;
    void WriteData(QDataStream& s) override;
    void ReadData(QDataStream& s) override;
    void AfterRead() override;

    CGVDrawShape* m_pOwner;
    QString m_strFileName;
    QString m_strObjName;
    GVPRect m_aSnapRect;
    qint64 m_nRotationAngle = 0;
    qint64 m_nShearAngle = 0;
    ImpCGVGroupShapeLink* m_pLink = nullptr;
    qint64 m_nObjNum = 0;
    quint16 m_nPageNum = 0;
    qint32 m_bMasterPage = 0;
    qint32 m_bFollowPosition = 0;
    qint32 m_bFollowSize = 0;
    qint32 m_bFollowRotation = 0;
    qint32 m_bFollowShear = 0;
};

// Watches a linked file for a link implementation; nothing here creates one.
class ImpCGVGroupShapeLink
{
public:
    explicit ImpCGVGroupShapeLink(CGVGroupShape* group = nullptr)
        : m_pGroup(group)
    {
    }
    virtual ~ImpCGVGroupShapeLink() = default;

    // The linked file went away: the group lets go of its link.
    virtual void Closed();
    // The linked file changed.
    virtual void DataChanged(const QString& mime, const QString& value);

    CGVGroupShape* m_pGroup;
};
