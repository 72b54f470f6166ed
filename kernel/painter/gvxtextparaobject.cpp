/*
 * Owns a heap array with one value per paragraph, duplicated by copying and freed by the
 * destructor, while the editing calls leave it alone.
 */
#include "kernel/painter/gvxtextparaobject.h"

#include <cstring>

// The trailing () zeroes the values, and a count of 0 still yields an array that delete[] accepts.
GVXTextParaObject::GVXTextParaObject(quint16 nCount)
    : pParaValues(new quint16[nCount]()), nParaCount(nCount), nMode(1)
{
}

// The copy needs its own array, since both destructors free theirs.
GVXTextParaObject::GVXTextParaObject(const GVXTextParaObject& rObj)
    : pParaValues(new quint16[rObj.nParaCount]), nParaCount(rObj.nParaCount), nMode(rObj.nMode)
{
    std::memcpy(pParaValues, rObj.pParaValues, nParaCount * sizeof(quint16));
}

GVXTextParaObject::~GVXTextParaObject()
{
    delete[] pParaValues;
}

GVXTextParaObject* GVXTextParaObject::Clone() const
{
    return new GVXTextParaObject(*this);
}

// Callers get true although no style was changed.
bool GVXTextParaObject::ChangeStyleSheets(const QString&, int, const QString&, int)
{
    return true;
}

bool GVXTextParaObject::RemoveCharAttribs(quint16)
{
    return true;
}

bool GVXTextParaObject::RemoveParaAttribs(quint16)
{
    return true;
}

void GVXTextParaObject::ChangeStyleSheetName(int, const QString&, const QString&)
{
}

void GVXTextParaObject::SetStyleSheets(quint16, const QString&, int)
{
}

void GVXTextParaObject::SetOutlinerMode(int)
{
}

void GVXTextParaObject::SetLRSpaceItemFlags(bool)
{
}

void GVXTextParaObject::MergeParaAttribs(quint16)
{
}

void GVXTextParaObject::SetVertical(bool)
{
}
