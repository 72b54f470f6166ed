/*
 * Keeps the page history as heap copies in a list it owns, with one current position. Stepping
 * back or forward moves that position and stops at either end; an empty list yields a default
 * record.
 */
#include "Vantor/core/hmiopenlist.h"

CHMIOpenList::CHMIOpenList() : m_list(1024, 16, 16) {}

CHMIOpenList::~CHMIOpenList()
{
    while (m_list.Count())
        delete static_cast<GV_OPEN_WIN *>(m_list.Remove(0ul));
}

const GV_OPEN_WIN *CHMIOpenList::At(unsigned long pos) const
{
    return static_cast<const GV_OPEN_WIN *>(m_list.GetObject(pos));
}

void CHMIOpenList::InsertOpenFile(const GV_OPEN_WIN &record)
{
    // At 50 records the oldest goes and the others shift down, so the unchanged position already
    // is the slot after the current page: from 49, the new record lands at 49.
    if (m_list.Count() >= MaxRecords)
        delete static_cast<GV_OPEN_WIN *>(m_list.Remove(0ul));
    else if (m_list.Count() > 0)
        ++m_nCurrent;
    else
        m_nCurrent = 0;
    // Pages ahead of the current one stay, so "next" still reaches them.
    m_list.Insert(new GV_OPEN_WIN(record), m_nCurrent);
}

GV_OPEN_WIN CHMIOpenList::GetCurrentOpenFile() const
{
    const GV_OPEN_WIN *r = At(m_nCurrent);
    return r ? *r : GV_OPEN_WIN();
}

GV_OPEN_WIN CHMIOpenList::GetPreviousOpenFile()
{
    if (m_nCurrent > 0)
        --m_nCurrent;
    return GetCurrentOpenFile();
}

GV_OPEN_WIN CHMIOpenList::GetNextOpenFile()
{
    if (m_nCurrent + 1 < m_list.Count())
        ++m_nCurrent;
    return GetCurrentOpenFile();
}

bool CHMIOpenList::IsPreviousPossible() const { return m_nCurrent != 0; }

bool CHMIOpenList::IsNextPossible() const
{
    return m_list.Count() > 0 && m_nCurrent + 1 < m_list.Count();
}
