#pragma once

#include "kernel/model/gvbroadcaster.h"

class CGVDrawShape;
class QString;

// A widget's hold on the shape it acts on. The widget keeps a plain pointer
// field that the runtime page may also set; the link watches whatever that
// field holds and clears it when the shape's broadcaster says it is dying,
// so the pointer never outlives its shape.
class GVHmiShapeLink : public CGVListener
{
public:
    explicit GVHmiShapeLink(CGVDrawShape** field) : m_ppField(field) {}
    GVHmiShapeLink(const GVHmiShapeLink&) = delete;
    GVHmiShapeLink& operator=(const GVHmiShapeLink&) = delete;

    // Starts watching what the field now holds; returns it.
    CGVDrawShape* Sync();
    // Empties the field and stops watching.
    void Drop();
    // Resolves the field by name when it is empty: the first top-level shape
    // of the first page of owner's model whose key 1 is `name`. Nothing
    // without a name or a model.
    CGVDrawShape* Resolve(const CGVDrawShape& owner, const QString& name);

    void Notify(CGVBroadcaster& b, const CGVBaseHint& hint) override;

private:
    CGVDrawShape** m_ppField;
    CGVDrawShape* m_pWatched = nullptr;
    CGVBroadcaster* m_pBroadcaster = nullptr;
};

// The shape of owner's first page keyed `name`, searched afresh; null without
// a name, a model or a match.
CGVDrawShape* GVHmiFindLinked(const CGVDrawShape& owner, const QString& name);

struct GVP_CUST_PROP;
template <typename T>
class QList;

// Appends a class default of kind 0 (bool) or 2 (int) to a custom-property list.
void GVHmiAddCustProp(QList<GVP_CUST_PROP>& list, int id, int kind, int value);

// v within the shape's range, read afresh from properties 1105 and 1106;
// the maximum wins when the minimum is above it.
double GVHmiClampValue(const CGVDrawShape& shape, double value);
