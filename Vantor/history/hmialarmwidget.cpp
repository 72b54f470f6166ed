#include "Vantor/history/hmialarmwidget.h"

#include "Vantor/history/alarmdelegate.h"
#include "Vantor/history/hmialarmfiltermodel.h"
#include "Vantor/history/hmialarmmodel.h"
#include "Vantor/history/hmifilteredit.h"

#include <QtCore/QEvent>
#include <QtGui/QFont>
#include <QtGui/QFontMetrics>
#include <QtGui/QGuiApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableView>
#include <QtWidgets/QVBoxLayout>

CHMIAlarmWidget::CHMIAlarmWidget(QWidget *parent) : QWidget(parent)
{
    m_pPanel = new QWidget(this);
    m_pTableView = new QTableView(m_pPanel);
    m_pFilterModel = new CHMIAlarmFilterModel(this);
    m_pFilterEdit = new CHMIFilterEdit(m_pPanel);
    setObjectName(QStringLiteral("CHMIAlarmWidget"));

    m_pFilterModel->setFilterCaseSensitivity(Qt::CaseInsensitive);
    m_pModel = CHMIAlarmModel::instance();
    m_pFilterModel->setSourceModel(m_pModel);
    m_pModel->SetCurrentView(m_pTableView);
    m_pTableView->setModel(m_pFilterModel);

    m_pTableView->setIconSize(QSize(16, 16));
    m_pTableView->setItemDelegate(new AlarmDelegate(m_pTableView));
    m_pTableView->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_pTableView->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_pTableView->setSelectionMode(QAbstractItemView::ExtendedSelection);

    QHeaderView *header = m_pTableView->horizontalHeader();
    header->setStretchLastSection(false);
    m_pTableView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The time and the content are what an operator reads: every column is
    // as wide as its texts (the time's date above its clock), and the
    // content takes all the width left, on two lines where one is too short.
    header->setSectionResizeMode(QHeaderView::ResizeToContents);
    header->setSectionResizeMode(CHMIAlarmModel::ContentColumn, QHeaderView::Stretch);
    m_pTableView->setWordWrap(true);

    QFont font(QStringLiteral("Arial"));
    font.setPointSize(12);
    m_pTableView->setFont(font);
    // Every row has room for two lines of the plain and of the bold font of
    // unconfirmed rows; one height for all keeps a long list cheap to lay out.
    QFont bold = QGuiApplication::font();
    bold.setWeight(75);
    bold.setPointSize(12);
    const int line = qMax(QFontMetrics(font).lineSpacing(), QFontMetrics(bold).lineSpacing());
    m_pTableView->verticalHeader()->setMinimumSectionSize(0);
    m_pTableView->verticalHeader()->setDefaultSectionSize(2 * line + 6);

    m_pFilterEdit->setNavigationView(m_pTableView);

    // The list runs oldest first: a new alarm below the rows in view is
    // brought into view.
    const auto followNewest = [this] {
        const int rows = m_pFilterModel->rowCount();
        if (rows > m_nRows)
            m_pTableView->scrollToBottom();
        m_nRows = rows;
    };
    connect(m_pFilterModel, &QAbstractItemModel::modelReset, this, followNewest);
    connect(m_pFilterModel, &QAbstractItemModel::rowsInserted, this, followNewest);
    connect(m_pFilterModel, &QAbstractItemModel::rowsRemoved, this, followNewest);
    m_nRows = m_pFilterModel->rowCount();

    m_pShowCheckBox = new QCheckBox(m_pPanel);
    m_pShowCheckBox->setChecked(true);
    m_pConfirmButton = new QPushButton(m_pPanel);
    m_pClearButton = new QPushButton(m_pPanel);
    connect(m_pFilterEdit, &QLineEdit::textChanged, m_pFilterModel, &QSortFilterProxyModel::setFilterFixedString);
    connect(m_pShowCheckBox, &QCheckBox::toggled, m_pFilterModel, &CHMIAlarmFilterModel::setShowWarnings);
    connect(m_pClearButton, &QPushButton::clicked, m_pModel, &CHMIAlarmModel::clear);
    // Each widget confirms what is selected in its own table.
    connect(m_pConfirmButton, &QPushButton::clicked, this, &CHMIAlarmWidget::Confirm);

    auto *row = new QHBoxLayout;
    row->setSpacing(7);
    row->addWidget(m_pFilterEdit);
    row->addWidget(m_pShowCheckBox);
    row->addWidget(m_pConfirmButton);
    row->addWidget(m_pClearButton);
    auto *column = new QVBoxLayout(m_pPanel);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(m_pTableView);
    column->addLayout(row);
    m_pPanel->setGeometry(rect());

    retranslateUi();
}

CHMIAlarmWidget::~CHMIAlarmWidget() = default;

void CHMIAlarmWidget::Confirm()
{
    m_pModel->ConfirmSelected(m_pTableView);
}

void CHMIAlarmWidget::retranslateUi()
{
#ifdef Q_OS_WIN
    m_pShowCheckBox->setText(tr("Show Warnings"));
    m_pClearButton->setText(tr("clear"));
    m_pConfirmButton->setText(tr("confirm"));
    setWindowTitle(tr("Alarm"));
    m_pFilterEdit->setPlaceholderText(tr("Condition"));
#else
    m_pShowCheckBox->setText(tr("显示报警"));
    m_pClearButton->setText(tr("清除"));
    m_pConfirmButton->setText(tr("确认"));
    setWindowTitle(tr("报警"));
    m_pFilterEdit->setPlaceholderText(tr("条件"));
#endif
}

void CHMIAlarmWidget::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
    QWidget::changeEvent(event);
}

void CHMIAlarmWidget::resizeEvent(QResizeEvent *event)
{
    m_pPanel->setGeometry(rect());
    QWidget::resizeEvent(event);
}
