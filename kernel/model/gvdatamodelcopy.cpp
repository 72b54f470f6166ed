/*
 * Copies or moves a run of pages within one model, or brings pages and the master pages they use
 * in from another. Page numbers shift with every insertion and removal, so one method collects
 * page pointers before it changes anything, and the other settles the new master page numbers
 * before a page goes in. A run whose last number is below its first is taken backwards, so its
 * pages arrive in reverse order.
 */
#include "kernel/model/gvdatamodel.h"

#include "kernel/items/gvundopage.h"
#include "kernel/model/gvpage.h"

#include <QtCore/QVector>

void CGVDataModel::CopyPages(quint16 first, quint16 last, quint16 dest, int undo, int move)
{
    if (undo)
        BegUndo(QStringLiteral("Copy Pages"));
    const quint16 count = GetPageCount();
    if (count > 0) {
        // Numbers past the end mean the last page; dest may equal count, which appends.
        first = qMin<quint16>(first, count - 1);
        last = qMin<quint16>(last, count - 1);
        dest = qMin(dest, count);
        // Collected before anything moves.
        QVector<CGVPage*> pages;
        const int step = last < first ? -1 : 1;
        // Ends on equality rather than on a comparison, so the same loop serves both directions
        // and takes at least one page.
        for (int i = first;; i += step) {
            pages << GetPage(quint16(i));
            if (i == last)
                break;
        }
        for (CGVPage* page : qAsConst(pages)) {
            // Asked again for each page, since the moves before it may have shifted its number.
            const quint16 num = page->GetPageNum();
            if (move) {
                // Taking out a page below dest pulls the target down by one. Moving pages 0 and 1
                // of A B C D to dest 3: A goes in at 2 (B C A D), dest returns to 3, then B goes
                // in at 2, giving C A B D.
                if (num < dest)
                    --dest;
                if (undo)
                    AddUndo(new CGVUndoSetPageNum(*page, num, dest));
                RemovePage(num);
                InsertPage(page, dest);
            } else {
                CGVPage* clone = page->Clone();
                InsertPage(clone, dest);
                if (undo)
                    AddUndo(new CGVUndoCopyPage(*clone));
            }
            ++dest;
        }
    }
    if (undo)
        EndUndo();
}

void CGVDataModel::Merge(CGVDataModel& source, quint16 first, quint16 last, quint16 dest, int mergeMasters,
                         int allMasters, int undo, int sourceStays)
{
    // Within one model the master pages are already here, so both master page flags are ignored.
    if (&source == this) {
        CopyPages(first, last, dest, undo, !sourceStays);
        return;
    }
    if (undo)
        BegUndo(QStringLiteral("Merge Pages"));
    const quint16 srcCount = source.GetPageCount();
    const quint16 srcMasters = source.GetMasterPageCount();
    const quint16 ownMasters = GetMasterPageCount();
    // Must be worked out before the clamping below, after which both numbers would always lie
    // inside a source that has pages.
    const bool insertPages = first < srcCount || last < srcCount;
    if (srcCount) {
        first = qMin<quint16>(first, srcCount - 1);
        last = qMin<quint16>(last, srcCount - 1);
    }

    // Source master page number -> new number here (0xFFFF: not taken).
    QVector<quint16> map;
    QVector<bool> needed;
    int neededCount = 0;
    if (mergeMasters && srcMasters) {
        map.fill(0xFFFF, srcMasters);
        needed.fill(bool(allMasters), srcMasters);
        if (!allMasters) {
            for (quint16 i = qMin(first, last); srcCount && i <= qMax(first, last); ++i) {
                const CGVPage* p = source.GetPage(i);
                for (quint16 d = 0; d < p->GetMasterPageCount(); ++d) {
                    const quint16 n = p->GetMasterPageDescriptor(d).GetPageNum();
                    if (n < srcMasters)
                        needed[n] = true;
                }
            }
        }
        // Numbers are given out in source order, as if appended to the master pages here. With 2
        // own ones and source masters 0 and 2 of 3 needed, map becomes 2, 0xFFFF, 3.
        for (quint16 i = 0; i < srcMasters; ++i) {
            if (needed[i])
                map[i] = quint16(ownMasters + neededCount++);
        }
    }

    // The page steps go into the group after the master pages' own, so that
    // undo takes the pages out before the master pages they refer to and
    // their references survive.
    QVector<CGVUndoAction*> pageSteps;
    if (insertPages) {
        dest = qMin(dest, GetPageCount());
        int srcPos = first;
        const int span = qAbs(int(first) - int(last));
        for (int k = 0; k <= span; ++k) {
            CGVPage* page = sourceStays ? (source.GetPage(quint16(srcPos)) ? source.GetPage(quint16(srcPos))->Clone(this) : nullptr)
                                        : source.RemovePage(quint16(srcPos));
            if (page) {
                InsertPage(page, quint16(dest + k));
                if (undo)
                    pageSteps << new CGVUndoNewPage(*page);
                // Counts down because removing a descriptor would renumber those after it.
                for (int d = int(page->GetMasterPageCount()) - 1; d >= 0; --d) {
                    const quint16 n = page->GetMasterPageDescriptor(quint16(d)).GetPageNum();
                    if (mergeMasters && !map.isEmpty()) {
                        if (n < map.size() && map[n] != 0xFFFF) {
                            if (undo)
                                pageSteps << new CGVUndoPageChangeMasterPage(*page, quint16(d));
                            page->SetMasterPageNum(map[n], quint16(d));
                        }
                    } else if (!mergeMasters && n >= ownMasters) {
                        // Without merged master pages a reference keeps its number and so means
                        // the master page of that number here; one beyond those present is
                        // dropped.
                        page->RemoveMasterPage(quint16(d));
                    }
                }
            }
            // Going forward, a removal already brings the next page to srcPos, so it moves on only
            // when the source keeps its pages. Taking 2 to 4 out removes position 2 three times.
            if (last < first)
                --srcPos;
            else if (sourceStays)
                ++srcPos;
        }
    }

    if (!map.isEmpty() && neededCount > 0) {
        // Taken from the last (removing from the source keeps the lower
        // numbers), then appended in source order: an insertion before
        // master pages already here would move the references just mapped.
        QVector<CGVPage*> taken;
        for (int i = srcMasters - 1; i >= 0; --i) {
            if (!needed[i])
                continue;
            CGVPage* master = sourceStays ? source.GetMasterPage(quint16(i))->Clone(this)
                                          : source.RemoveMasterPage(quint16(i));
            if (master)
                taken.prepend(master);
        }
        for (CGVPage* master : qAsConst(taken)) {
            // Appending one by one yields exactly the numbers that map promised to the pages.
            InsertMasterPage(master, GetMasterPageCount());
            master->SetInserted(1);
            master->SetModel(this);
            m_bMPgNumsDirty = 1;
            if (undo)
                AddUndo(new CGVUndoNewPage(*master));
        }
    }
    for (CGVUndoAction* step : qAsConst(pageSteps))
        AddUndo(step);
    m_bPageNumsDirty = 1;
    m_bMPgNumsDirty = 1;
    SetChanged(1);
    if (undo)
        EndUndo();
}
