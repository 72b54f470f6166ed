#ifndef GVTABLECOLLECTION_H
#define GVTABLECOLLECTION_H

#include <QtCore/QtGlobal>

// Root of the untyped pointer collections. What an item is, how it is
// copied and freed is up to the hooks of a subclass.
class GVTableCollection
{
public:
    virtual quint32 GetCount() const = 0;
    virtual void clear() = 0;
    virtual ~GVTableCollection();

protected:
    GVTableCollection() = default;
    GVTableCollection(const GVTableCollection&) = default;
    GVTableCollection& operator=(const GVTableCollection&) = default;

    // Applied to every item that enters; returns the pointer to store.
    virtual void* NewItem(void* item);
    // Applied to every item that leaves, except through the take operations.
    virtual void DeleteItem(void* item) = 0;
};

#endif // GVTABLECOLLECTION_H
