/*
 * Builds the frame around a QMdiArea, laid out without margins so that the area fills the frame up
 * to its edge.
 */
#include "Panelwright/app/lc_centralwidget.h"

#include <QtWidgets/QMdiArea>
#include <QtWidgets/QVBoxLayout>

LC_CentralWidget::LC_CentralWidget(QWidget *parent)
    : QFrame(parent)
    , m_pMdiArea(new QMdiArea(this))
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_pMdiArea);
    m_pMdiArea->setObjectName(QStringLiteral("mdi_area"));
    m_pMdiArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_pMdiArea->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_pMdiArea->setFocusPolicy(Qt::ClickFocus);
    m_pMdiArea->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // The next and previous window commands of QMdiArea walk the windows by last use, not by
    // creation.
    m_pMdiArea->setActivationOrder(QMdiArea::ActivationHistoryOrder);
    m_pMdiArea->setTabsMovable(true);
    m_pMdiArea->setTabsClosable(true);
}
