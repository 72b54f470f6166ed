#pragma once

#include <QtCore/QtGlobal>

class CGVDataModel;
class CGVDrawShape;
class CGVPage;
class GVPObjList;
class QDataStream;

// A stored reference to a shape: where it stands (list, group path and
// position) instead of a pointer, turned back into the shape once the page
// file holding it has been read. Owns only its group path.
class CGVSurrogateShape
{
public:
    // Describes target as seen from referrer; either may be null.
    CGVSurrogateShape(CGVDrawShape* target, const CGVDrawShape* referrer);
    // Reads a record; kinds 30 and 31 resolve against the referrer.
    CGVSurrogateShape(const CGVDrawShape& referrer, QDataStream& s);
    // Reads a record; without a referrer kinds 30 and 31 never resolve.
    CGVSurrogateShape(const CGVDataModel& model, QDataStream& s);
    ~CGVSurrogateShape();

    CGVSurrogateShape(const CGVSurrogateShape&) = delete;
    CGVSurrogateShape& operator=(const CGVSurrogateShape&) = delete;

    // The referenced shape, or null while it cannot be found.
    CGVDrawShape* GetObject();

    friend QDataStream& operator<<(QDataStream& s, const CGVSurrogateShape& ref);

private:
    void ImpClearVars();
    void ImpMakeSurrogate();
    void ImpRead(QDataStream& s);
    CGVDrawShape* ImpFindObj() const;
    static void ImpWriteValue(QDataStream& s, quint32 value, int widthCode);
    static quint32 ImpReadValue(QDataStream& s, int widthCode);
    void ImpDropPath();

    const CGVDrawShape* m_pReferrer;
    CGVDrawShape* m_pTarget;
    GVPObjList* m_pTargetList;
    GVPObjList* m_pTopList;
    CGVPage* m_pPage;
    CGVDataModel* m_pModel;
    quint32 m_nKind;
    quint32 m_nIndex;
    quint32* m_pGroupPath;
    quint16 m_nGroupDepth;
    qint16 m_nPageNum;
};

QDataStream& operator<<(QDataStream& s, const CGVSurrogateShape& ref);
