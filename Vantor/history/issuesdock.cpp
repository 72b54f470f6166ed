/*
 * Builds the issues panel and wires it up: the shared IssuesModel feeds a filter model, which
 * feeds the list view. The filter field and the checkbox act on the filter model, so they affect
 * this dock alone, while the clear button empties the shared model for every dock. Clicks come
 * back as filter model indexes, are turned into a copy of the issue by issueAt and end in the
 * issue's callback or the window's handlers.
 */
#include "Vantor/history/issuesdock.h"

#include "Vantor/history/filteredit.h"
#include "Vantor/history/issue.h"
#include "Vantor/history/issuedelegate.h"
#include "Vantor/history/issuefiltermodel.h"
#include "Vantor/history/issuesmodel.h"

#include <QtCore/QEvent>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QListView>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

IssuesDock::IssuesDock(QWidget *parent, Variant variant) : QDockWidget(parent), m_variant(variant)
{
    const bool designer = variant == Designer;
    m_pFilterModel = new IssueFilterModel(this);
    m_pFilterEdit = new FilterEdit;
    m_pListView = new QListView;
    setObjectName(designer ? QStringLiteral("Output") : QStringLiteral("IssuesDock"));

    m_pFilterModel->setFilterCaseSensitivity(Qt::CaseInsensitive);
    m_pFilterModel->setSourceModel(IssuesModel::instance());
    m_pListView->setModel(m_pFilterModel);

    m_pListView->setIconSize(QSize(16, 16));
    m_pListView->setItemDelegate(new IssueDelegate(m_pListView));
    m_pListView->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    QFont font(QStringLiteral("Arial"));
    font.setPointSize(designer ? 11 : 14);
    m_pListView->setFont(font);
    m_pFilterEdit->setNavigationView(m_pListView);

    // The text is matched literally, so characters special to regular expressions need no escaping
    // by the user.
    connect(m_pFilterEdit, &QLineEdit::textChanged, m_pFilterModel, &QSortFilterProxyModel::setFilterFixedString);
    connect(m_pListView, &QAbstractItemView::activated, this, &IssuesDock::activated);
    if (designer) {
        // These connections are matched by name at run time: renaming a slot still compiles, but
        // the connection then fails.
        connect(m_pListView, SIGNAL(doubleClicked(QModelIndex)), this, SLOT(varDoubleClicked(QModelIndex)));
        connect(m_pListView, SIGNAL(clicked(QModelIndex)), this, SLOT(varclicked(QModelIndex)));
    }
    m_pShowWarnings = new QCheckBox(designer ? tr("Show Warnings") : tr("Show warnings"));
    m_pShowWarnings->setChecked(true);
    connect(m_pShowWarnings, &QCheckBox::toggled, m_pFilterModel, &IssueFilterModel::setShowWarnings);
    m_pClearButton = new QPushButton(designer ? tr("clear") : tr("Clear"));
    connect(m_pClearButton, &QPushButton::clicked, IssuesModel::instance(), &IssuesModel::clear);

    auto *row = new QHBoxLayout;
    row->setSpacing(7);
    row->addWidget(m_pFilterEdit);
    row->addWidget(m_pShowWarnings);
    row->addWidget(m_pClearButton);
    auto *panel = new QWidget;
    auto *column = new QVBoxLayout(panel);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addLayout(row);
    column->addWidget(m_pListView);
    // The dock takes over the panel, and with it the widgets placed in its layouts, which were
    // created without a parent.
    setWidget(panel);

    retranslateUi();
}

// Expects an index of the filter model, not of the source model. Column 0 of the row is read
// whichever column was hit. The output is written only when true is returned.
bool IssuesDock::issueAt(const QModelIndex &index, Issue *issue) const
{
    if (!index.isValid())
        return false;
    const QVariant stored = m_pFilterModel->data(m_pFilterModel->index(index.row(), 0), Qt::UserRole);
    if (!stored.isValid())
        return false;
    *issue = stored.value<Issue>();
    return true;
}

void IssuesDock::setClickHandlers(const IssueHandler &clicked, const IssueHandler &doubleClicked)
{
    m_clicked = clicked;
    m_doubleClicked = doubleClicked;
}

void IssuesDock::activated(const QModelIndex &index)
{
    Issue issue;
    // The issue is a copy, so its callback may change the list or remove this very row.
    if (issueAt(index, &issue) && issue.callback)
        issue.callback();
}

void IssuesDock::varclicked(const QModelIndex &index)
{
    Issue issue;
    if (m_clicked && issueAt(index, &issue))
        m_clicked(issue);
}

// Depending on the platform a double click can also activate the item, so the issue's callback may
// run besides this handler.
void IssuesDock::varDoubleClicked(const QModelIndex &index)
{
    Issue issue;
    if (m_doubleClicked && issueAt(index, &issue))
        m_doubleClicked(issue);
}

void IssuesDock::retranslateUi()
{
    const bool designer = m_variant == Designer;
    setWindowTitle(designer ? tr("Output") : tr("Issues"));
    m_pFilterEdit->setPlaceholderText(designer ? tr("Text") : tr("Filter"));
}

void IssuesDock::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
    QDockWidget::changeEvent(event);
}
