#include "kernel/items/gvtablecollection.h"

GVTableCollection::~GVTableCollection() = default;

void* GVTableCollection::NewItem(void* item)
{
    return item;
}
