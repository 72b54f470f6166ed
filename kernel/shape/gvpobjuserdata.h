#pragma once

#include "kernel/geometry/gvprect.h"
#include "kernel/geometry/yplcontainer.h"

#include <QtCore/QString>

class CGVDrawShape;
class CGVPageView;
class GVSetOfByte;
class QDataStream;
class QWidget;

// What the edit view knows while a macro gesture runs on a shape.
struct GVPObjMacroHitRec
{
    GVPPoint ptPos;
    GVPPoint ptDownPos;
    QWidget* pOut = nullptr;
    const GVSetOfByte* pVisiLayer = nullptr;
    const CGVPageView* pPageView = nullptr;
    quint16 nTol = 0;
};

class GVPObjUserData;
typedef GVPObjUserData* (*GVPUserDataToken)();

// Behaviour or data another part of the system attaches to a shape. A kind
// is named by an inventor and an identifier that the subclass sets.
class GVPObjUserData
{
public:
    GVPObjUserData(quint32 inventor, quint16 identifier);
    virtual ~GVPObjUserData();

    static GVPObjUserData* CreateType();
    static bool IsOf(GVPUserDataToken type);
    virtual GVPUserDataToken Type() const;
    virtual bool IsA(GVPUserDataToken type) const;

    // A copy for the given shape, or null when the data is not copied.
    virtual GVPObjUserData* Clone(CGVDrawShape* owner) const = 0;
    virtual void WriteData(QDataStream&) {}
    virtual void ReadData(QDataStream&) {}
    virtual void AfterRead() {}
    virtual int HasMacro(const CGVDrawShape*) const { return 0; }
    virtual int GetMacroPointer(const GVPObjMacroHitRec&, const CGVDrawShape*) const { return 28; }
    virtual int DoMacro(const GVPObjMacroHitRec&, CGVDrawShape*) { return 0; }
    virtual QString GetMacroPopupComment(const GVPObjMacroHitRec&, const CGVDrawShape*) const { return QString(); }

    quint32 GetInventor() const { return m_nInventor; }
    quint16 GetId() const { return m_nIdentifier; }

protected:
    quint32 m_nInventor;
    quint16 m_nIdentifier;
};

// The user data of one shape; owns its objects.
class GVPObjUserDataList
{
public:
    GVPObjUserDataList();
    GVPObjUserDataList(const GVPObjUserDataList&) = delete;
    GVPObjUserDataList& operator=(const GVPObjUserDataList&) = delete;
    ~GVPObjUserDataList();

    // Deletes every object and empties the list.
    void Clear();
    quint16 GetUserDataCount() const { return quint16(m_aList.Count()); }
    GVPObjUserData* GetUserData(quint16 pos) const { return static_cast<GVPObjUserData*>(m_aList.GetObject(pos)); }
    // A position at or past the end appends.
    void InsertUserData(GVPObjUserData* data, quint16 pos);
    void DeleteUserData(quint16 pos);

private:
    YPLContainer m_aList;
};
