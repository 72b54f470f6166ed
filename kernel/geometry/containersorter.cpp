#include "kernel/geometry/containersorter.h"

#include "kernel/geometry/yplcontainer.h"

void ContainerSorter::DoSort()
{
    const unsigned long n = m_rCont.Count();
    if (n > 1)
        DoSort(0, n - 1);
}

// Quicksort with the middle element as pivot.
void ContainerSorter::DoSort(unsigned long first, unsigned long last)
{
    if (first >= last || last >= m_rCont.Count())
        return;
    long i = long(first);
    long j = long(last);
    void* pivot = m_rCont.GetObject((first + last) / 2);
    while (i <= j) {
        while (Compare(m_rCont.GetObject(i), pivot) < 0)
            ++i;
        while (Compare(pivot, m_rCont.GetObject(j)) < 0)
            --j;
        if (i <= j) {
            if (i != j) {
                void* a = m_rCont.GetObject(i);
                void* b = m_rCont.Replace(a, j);
                m_rCont.Replace(b, i);
            }
            ++i;
            --j;
        }
    }
    if (long(first) < j)
        DoSort(first, static_cast<unsigned long>(j));
    if (i < long(last))
        DoSort(static_cast<unsigned long>(i), last);
}
