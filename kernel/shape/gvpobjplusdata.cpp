/*
 * Frees and copies the optional extras of a shape. Types are told apart by the address of their
 * CreateType function, so its null result does not matter to IsOf or IsA.
 */
#include "kernel/shape/gvpobjplusdata.h"

#include "kernel/model/gvbroadcaster.h"
#include "kernel/shape/gvpobjuserdata.h"
#include "kernel/shapes/gvportshape.h"

GVPObjPlusData::~GVPObjPlusData()
{
    delete pBroadcast;
    delete pUserDataList;
    delete pGluePoints;
}

GVPObjPlusData* GVPObjPlusData::CreateType()
{
    return nullptr;
}

bool GVPObjPlusData::IsOf(GVPPlusDataToken type)
{
    return type == &GVPObjPlusData::CreateType;
}

GVPPlusDataToken GVPObjPlusData::Type() const
{
    return &GVPObjPlusData::CreateType;
}

bool GVPObjPlusData::IsA(GVPPlusDataToken type) const
{
    return IsOf(type);
}

GVPObjPlusData* GVPObjPlusData::Clone(CGVDrawShape* owner) const
{
    auto* copy = new GVPObjPlusData;
    // An empty list is not copied: the clone's pointer stays null.
    if (pUserDataList && pUserDataList->GetUserDataCount() > 0) {
        copy->pUserDataList = new GVPObjUserDataList;
        // Data whose Clone gives null is left out, so later objects move up; inserting at 0xFFFF
        // appends and keeps their order.
        for (quint16 i = 0, n = pUserDataList->GetUserDataCount(); i < n; ++i)
            if (GVPObjUserData* data = pUserDataList->GetUserData(i))
                if (GVPObjUserData* dup = data->Clone(owner))
                    copy->pUserDataList->InsertUserData(dup, 0xFFFF);
    }
    if (pGluePoints)
        copy->pGluePoints = new CGVPortShapeList(*pGluePoints);
    copy->aObjName = aObjName;
    copy->aObjTitle = aObjTitle;
    copy->aObjDesc = aObjDesc;
    return copy;
}
