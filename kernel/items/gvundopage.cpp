/*
 * Undoes and redoes changes to a model's pages and to the master-page descriptors on a page. Page
 * steps go through three helpers that check the inserted flag and choose between the model's
 * master-page and ordinary-page calls. Descriptor steps act on the page directly, by position,
 * using copies taken when the action was built. Deleting a master page joins the two kinds: the
 * action also holds a group of descriptor removals to put back on undo.
 */
#include "kernel/items/gvundopage.h"

#include "kernel/model/gvdatamodel.h"
#include "kernel/model/gvpage.h"

CGVUndoPage::CGVUndoPage(CGVPage& page)
    : m_pModel(page.GetModel())
    , m_pPage(&page)
{
}

void CGVUndoPage::ImpInsertPage(quint16 num)
{
    if (m_pPage->IsInserted() || !m_pModel)
        return;
    if (m_pPage->IsMasterPage())
        m_pModel->InsertMasterPage(m_pPage, num);
    else
        m_pModel->InsertPage(m_pPage, num);
}

// The model is given only a number, so num must be the page's current one; it is not compared with
// the page held here.
void CGVUndoPage::ImpRemovePage(quint16 num)
{
    if (!m_pPage->IsInserted() || !m_pModel)
        return;
    if (m_pPage->IsMasterPage())
        m_pModel->RemoveMasterPage(num);
    else
        m_pModel->RemovePage(num);
}

void CGVUndoPage::ImpMovePage(quint16 from, quint16 to)
{
    if (!m_pPage->IsInserted() || !m_pModel)
        return;
    if (m_pPage->IsMasterPage())
        m_pModel->MoveMasterPage(from, to);
    else
        m_pModel->MovePage(from, to);
}

// The number is read here, so the action has to be created while the page still has the number it
// should return to.
CGVUndoPageList::CGVUndoPageList(CGVPage& page)
    : CGVUndoPage(page)
    , m_nPageNum(page.GetPageNum())
{
}

CGVUndoPageList::~CGVUndoPageList()
{
    if (m_bItsMine)
        delete m_pPage;
}

CGVUndoDelPage::CGVUndoDelPage(CGVPage& page)
    : CGVUndoPageList(page)
{
    // The page belongs to the action from construction on, before any Redo has run.
    m_bItsMine = 1;
    if (!page.IsMasterPage() || !m_pModel)
        return;
    const quint16 num = page.GetPageNum();
    // Finds the pages that use this master page. This must run while their descriptors are still
    // in place, since each recorded removal copies its descriptor.
    for (quint16 i = 0, n = m_pModel->GetPageCount(); i < n; ++i) {
        CGVPage* p = m_pModel->GetPage(i);
        // From the highest position down, so that undo puts each back in place.
        for (int pos = int(p->GetMasterPageCount()) - 1; pos >= 0; --pos) {
            if (p->GetMasterPageDescriptor(quint16(pos)).GetPageNum() != num)
                continue;
            // The group is created at the first match, so it stays null for a master page that no
            // page uses.
            if (!m_pUndoGroup)
                m_pUndoGroup = new CGVUndoGroup(*m_pModel);
            // Descriptors at 1 and 3 are recorded as 3, then 1. Put back in reverse, the one for 1
            // goes in first and the other then finds index 3 again.
            m_pUndoGroup->AddAction(new CGVUndoPageRemoveMasterPage(*p, quint16(pos)));
        }
    }
}

CGVUndoDelPage::~CGVUndoDelPage()
{
    delete m_pUndoGroup;
}

void CGVUndoDelPage::Undo()
{
    // The master page has to be back in the model before the descriptors that refer to it are
    // restored.
    ImpInsertPage(m_nPageNum);
    if (m_pUndoGroup)
        m_pUndoGroup->Undo();
    m_bItsMine = 0;
}

void CGVUndoDelPage::Redo()
{
    // Removing the master page removes the descriptors naming it as well.
    ImpRemovePage(m_nPageNum);
    m_bItsMine = 1;
}

void CGVUndoNewPage::Undo()
{
    ImpRemovePage(m_nPageNum);
    m_bItsMine = 1;
}

void CGVUndoNewPage::Redo()
{
    ImpInsertPage(m_nPageNum);
    m_bItsMine = 0;
}

void CGVUndoSetPageNum::Undo()
{
    ImpMovePage(m_nNewPageNum, m_nOldPageNum);
}

void CGVUndoSetPageNum::Redo()
{
    ImpMovePage(m_nOldPageNum, m_nNewPageNum);
}

CGVUndoPageMasterPage::CGVUndoPageMasterPage(CGVPage& page, quint16 pos)
    : CGVUndoPage(page)
    , m_nMasterDescriptorNum(pos)
{
    // A position past the end leaves the copy null, and the steps that need it then do nothing.
    if (pos < page.GetMasterPageCount())
        m_pMasterDescriptor = new CGVMasterPageDescriptor(page.GetMasterPageDescriptor(pos));
}

CGVUndoPageMasterPage::~CGVUndoPageMasterPage()
{
    delete m_pMasterDescriptor;
    delete m_pNewMasterDescriptor;
}

void CGVUndoPageInsertMasterPage::Undo()
{
    m_pPage->RemoveMasterPage(m_nMasterDescriptorNum);
}

// Inserts the copy taken at construction, so the action must be created once the descriptor is
// already on the page.
void CGVUndoPageInsertMasterPage::Redo()
{
    if (m_pMasterDescriptor)
        m_pPage->InsertMasterPage(*m_pMasterDescriptor, m_nMasterDescriptorNum);
}

void CGVUndoPageRemoveMasterPage::Undo()
{
    if (m_pMasterDescriptor)
        m_pPage->InsertMasterPage(*m_pMasterDescriptor, m_nMasterDescriptorNum);
}

void CGVUndoPageRemoveMasterPage::Redo()
{
    m_pPage->RemoveMasterPage(m_nMasterDescriptorNum);
}

void CGVUndoPageMoveMasterPage::Undo()
{
    m_pPage->MoveMasterPage(m_nNewMasterDescriptorNum, m_nMasterDescriptorNum);
}

void CGVUndoPageMoveMasterPage::Redo()
{
    m_pPage->MoveMasterPage(m_nMasterDescriptorNum, m_nNewMasterDescriptorNum);
}

void CGVUndoPageChangeMasterPage::Undo()
{
    // The descriptor current at the first undo is what redo brings back.
    if (!m_pNewMasterDescriptor && m_nMasterDescriptorNum < m_pPage->GetMasterPageCount())
        m_pNewMasterDescriptor = new CGVMasterPageDescriptor(m_pPage->GetMasterPageDescriptor(m_nMasterDescriptorNum));
    if (m_pMasterDescriptor)
        m_pPage->SetMasterPageDescriptor(*m_pMasterDescriptor, m_nMasterDescriptorNum);
}

void CGVUndoPageChangeMasterPage::Redo()
{
    if (m_pNewMasterDescriptor)
        m_pPage->SetMasterPageDescriptor(*m_pNewMasterDescriptor, m_nMasterDescriptorNum);
}
