#ifndef YPLSHARED_H
#define YPLSHARED_H

// Handling of the copy-on-write records behind the attribute handles. A
// record's first field is its reference count, a plain (not atomic) uint16.

template <typename Impl>
Impl* yplShare(Impl* p)
{
    // A full count cannot take another handle: that one gets its own copy.
    if (p->nRefCount == 0xFFFF) {
        Impl* copy = new Impl(*p);
        copy->nRefCount = 1;
        return copy;
    }
    ++p->nRefCount;
    return p;
}

template <typename Impl>
void yplRelease(Impl* p)
{
    if (p->nRefCount == 1)
        delete p;
    else
        --p->nRefCount;
}

// Shares the source record first, so assigning a handle to itself is safe.
template <typename Impl>
void yplAssign(Impl*& target, Impl* source)
{
    Impl* shared = yplShare(source);
    yplRelease(target);
    target = shared;
}

template <typename Impl>
void yplMakeUnique(Impl*& p)
{
    if (p->nRefCount != 1) {
        --p->nRefCount;
        p = new Impl(*p);
        p->nRefCount = 1;
    }
}

#endif // YPLSHARED_H
