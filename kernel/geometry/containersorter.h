#pragma once

class YPLContainer;

// Sorts one container in place through a comparison its subclass gives.
class ContainerSorter
{
public:
    explicit ContainerSorter(YPLContainer& container) : m_rCont(container) {}
    virtual ~ContainerSorter() = default;

    // Negative, 0 or positive as the first element sorts before, with or
    // after the second.
    virtual int Compare(const void* first, const void* second) const = 0;
    virtual void Is1stLessThan2nd(const void*, const void*) const {}

    void DoSort();
    void DoSort(unsigned long first, unsigned long last);

private:
    YPLContainer& m_rCont;
};
