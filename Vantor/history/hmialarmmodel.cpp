/*
 * Shows a list of alarm records owned elsewhere as table rows, and carries out an operator's
 * confirm and clear on that same list. The list pointer, the model pointer and the operator
 * callback are file-level state, so the static setters work before the model exists. Changes reach
 * the views as full model resets, which may be held back and merged into one. Confirming goes from
 * a view's selection through its proxies to rows of the list, then to a signal with the changed
 * ids.
 */
#include "Vantor/history/hmialarmmodel.h"

#include <QtCore/QAbstractProxyModel>
#include <QtCore/QItemSelectionModel>
#include <QtGui/QColor>
#include <QtGui/QFont>
#include <QtGui/QGuiApplication>
#include <QtWidgets/QAbstractItemView>

#include <memory>

namespace
{
QList<GVP_WARNINGDATA> *g_pAlarmList = nullptr;
// Set by the constructor and cleared by the destructor, so SetAlarmList can tell whether there is
// a model to reset without creating one.
CHMIAlarmModel *g_pModel = nullptr;
CHMIAlarmModel::OperatorSource g_operatorSource;

const QColor kTeal(0, 172, 172);

// Types other than 1, 2 and 3 give an invalid colour; callers test isValid() and choose their own
// fallback.
QColor typeColour(qint32 type)
{
    switch (type) {
    case 1: return QColor(128, 128, 0);
    case 2: return QColor(255, 255, 0);
    case 3: return QColor(255, 0, 0);
    default: return QColor();
    }
}

// The row of this model behind a row of a view that may sit on proxies.
int sourceRow(QModelIndex index, const QAbstractItemModel *target)
{
    // Each turn peels off one proxy, so a view on a filter on this model takes one turn. An index
    // that ends in a foreign model, or maps to nothing, gives -1, which record() turns into null.
    while (index.isValid() && index.model() != target) {
        const auto *proxy = qobject_cast<const QAbstractProxyModel *>(index.model());
        if (!proxy)
            return -1;
        index = proxy->mapToSource(index);
    }
    return index.isValid() ? index.row() : -1;
}
}

CHMIAlarmModel *CHMIAlarmModel::instance()
{
    // Lives to process exit; made on first use.
    static std::unique_ptr<CHMIAlarmModel> model(new CHMIAlarmModel);
    return model.get();
}

CHMIAlarmModel::CHMIAlarmModel(QObject *parent) : QAbstractListModel(parent)
{
    qRegisterMetaType<GVP_WARNINGDATA>("GVP_WARNINGDATA");
    g_pModel = this;
}

CHMIAlarmModel::~CHMIAlarmModel()
{
    g_pModel = nullptr;
}

void CHMIAlarmModel::SetAlarmList(QList<GVP_WARNINGDATA> *list)
{
    // A model already made must not keep rows of a list that went.
    if (!g_pModel) {
        g_pAlarmList = list;
        return;
    }
    // The pointer changes inside the reset, so that views drop their indexes into the old list
    // before rows of the new one are read.
    g_pModel->beginResetModel();
    g_pAlarmList = list;
    g_pModel->endResetModel();
}

QList<GVP_WARNINGDATA> *CHMIAlarmModel::AlarmList()
{
    return g_pAlarmList;
}

// The pointer leads into the list itself and holds only until the list is next changed or
// replaced.
const GVP_WARNINGDATA *CHMIAlarmModel::record(int row) const
{
    if (!g_pAlarmList || row < 0 || row >= g_pAlarmList->size())
        return nullptr;
    return &g_pAlarmList->at(row);
}

int CHMIAlarmModel::rowCount(const QModelIndex &parent) const
{
    // A valid parent has no children, as the model is a flat list.
    return parent.isValid() || !g_pAlarmList ? 0 : g_pAlarmList->size();
}

int CHMIAlarmModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant CHMIAlarmModel::data(const QModelIndex &index, int role) const
{
    const GVP_WARNINGDATA *alarm = index.isValid() ? record(index.row()) : nullptr;
    if (!alarm)
        return QVariant();
    const bool confirmed = alarm->nConfirm != 0;
    switch (role) {
    case Qt::DisplayRole:
        switch (index.column()) {
        case TimeColumn: return alarm->time.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
        case ContentColumn:
            // A name "P1" with the description "high" shows as "P1-high"; without a name the
            // description is not shown either.
            return alarm->strName.isEmpty() ? QString() : alarm->strName + QLatin1Char('-') + alarm->strDescription;
        case OperatorColumn: return alarm->strOperator;
        case CurrentColumn: return QString::number(alarm->dCurrentValue, 'f', 2);
        case LimitColumn: return QString::number(alarm->dLimitValue, 'f', 2);
        case TypeColumn:
            switch (alarm->nType) {
            case 0: return QStringLiteral("一般");
            case 1: return QStringLiteral("低");
            case 2: return QStringLiteral("高");
            case 3: return QStringLiteral("紧急");
            default: return QString();
            }
        case ConfirmColumn: return confirmed ? QStringLiteral("确认") : QStringLiteral("未确认");
        default: return QVariant();
        }
    case Qt::DecorationRole:
        if (index.column() != TimeColumn)
            return QVariant();
        // The icon is a plain colour, teal for types that have none of their own.
        return typeColour(alarm->nType).isValid() ? typeColour(alarm->nType) : kTeal;
    case Qt::FontRole: {
        // An empty value leaves the view's own font in place, so only unconfirmed rows stand out
        // in bold.
        if (confirmed)
            return QVariant();
        QFont font = QGuiApplication::font();
        font.setWeight(75);
        font.setPointSize(12);
        return font;
    }
    case Qt::BackgroundRole:
        // An unconfirmed alarm of type 3 is red and turns teal once confirmed. Type 0 is teal from
        // the start, and a type above 3 gets no background.
        if (confirmed || alarm->nType == 0)
            return kTeal;
        return typeColour(alarm->nType).isValid() ? QVariant(typeColour(alarm->nType)) : QVariant();
    case Qt::UserRole:
        // The filter model reads the confirm state from this copy of the record.
        return QVariant::fromValue(*alarm);
    default:
        return QVariant();
    }
}

QVariant CHMIAlarmModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return QVariant();
    if (orientation == Qt::Horizontal) {
        switch (section) {
#ifdef Q_OS_WIN
        case TimeColumn: return tr("time");
        case ContentColumn: return tr("Alarm content");
        case OperatorColumn: return tr("operator");
        case CurrentColumn: return tr("current value");
        case LimitColumn: return tr("limit");
        case TypeColumn: return tr("type");
        case ConfirmColumn: return tr("Are you sure");
#else
        case TimeColumn: return tr("时间");
        case ContentColumn: return tr("报警内容");
        case OperatorColumn: return tr("操作员");
        case CurrentColumn: return tr("当前值");
        case LimitColumn: return tr("限制");
        case TypeColumn: return tr("类型");
        case ConfirmColumn: return tr("是否确认");
#endif
        default: break;
        }
    }
    // Vertical headers and unknown columns show a number counted from 1, so section 0 reads 1.
    return section + 1;
}

void CHMIAlarmModel::SetCurrentView(QAbstractItemView *view)
{
    m_pCurrentView = view;
}

QAbstractItemView *CHMIAlarmModel::CurrentView() const
{
    return m_pCurrentView;
}

void CHMIAlarmModel::HoldResets()
{
    ++m_nHeld;
}

void CHMIAlarmModel::ReleaseResets()
{
    // Holds nest: after two holds and a DoUpdate, the first release lowers the count to 1 and does
    // nothing, and the second reaches 0 and resets. A release without a hold is ignored, which
    // keeps the count from going negative.
    if (m_nHeld == 0 || --m_nHeld > 0 || !m_bResetDue)
        return;
    m_bResetDue = false;
    beginResetModel();
    endResetModel();
}

void CHMIAlarmModel::DoUpdate()
{
    if (m_nHeld > 0) {
        m_bResetDue = true;
        return;
    }
    beginResetModel();
    endResetModel();
}

void CHMIAlarmModel::SetOperatorSource(const OperatorSource &source)
{
    g_operatorSource = source;
}

void CHMIAlarmModel::clear()
{
    // The ids are copied out first because the records are gone after the reset.
    QList<qint32> ids;
    if (g_pAlarmList) {
        for (const GVP_WARNINGDATA &alarm : qAsConst(*g_pAlarmList))
            ids.append(alarm.nID);
    }
    // Sent while the list is still full, so a directly connected slot can still read the records.
    // An empty list sends nothing.
    if (!ids.isEmpty())
        emit cleared(ids);
    beginResetModel();
    if (g_pAlarmList)
        g_pAlarmList->clear();
    endResetModel();
}

void CHMIAlarmModel::confirm()
{
    // With no current view this confirms nothing, but the model is still reset.
    ConfirmSelected(m_pCurrentView);
}

void CHMIAlarmModel::ConfirmSelected(QAbstractItemView *view)
{
    // The rows are read before the reset, which drops every selection.
    QList<int> rows;
    if (view && view->selectionModel()) {
        const QModelIndexList selected = view->selectionModel()->selectedRows(0);
        for (const QModelIndex &index : selected)
            rows.append(sourceRow(index, this));
    }
    // Asked once per call, so all records confirmed together carry the same name; without a source
    // the name is empty.
    const QString who = g_operatorSource ? g_operatorSource() : QString();
    QList<qint32> ids;
    beginResetModel();
    for (int row : qAsConst(rows)) {
        // The row numbers stay good inside the reset because confirming changes records in place
        // and neither adds nor removes any.
        const GVP_WARNINGDATA *alarm = record(row);
        if (alarm && alarm->nConfirm == 0) {
            alarm->Confirm(who);
            ids.append(alarm->nID);
        }
    }
    endResetModel();
    // Sent after the reset, so that listeners find the model already showing the new state; rows
    // that were confirmed before are not among the ids.
    if (!ids.isEmpty())
        emit confirmed(ids);
}
