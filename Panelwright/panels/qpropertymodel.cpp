#include "Panelwright/panels/qpropertymodel.h"

#include "Panelwright/panels/property.h"
#include "kernel/items/fany.h"
#include "kernel/geometry/yplcontainer.h"
#include "kernel/items/gvppoolitem.h"
#include "kernel/items/gvpropids.h"
#include "kernel/items/gvvisualproxy.h"
#include "kernel/shape/gvdrawshape.h"

#include <QtGui/QPalette>
#include <QtWidgets/QApplication>

#include <algorithm>

QPropertyModel::QPropertyModel(QObject *parent)
    : QAbstractItemModel(parent)
{
    m_pRoot = new Property(QStringLiteral("Root"), nullptr, this);
    QList<GVP_PROP_DESC> table;
    PVDraw()->DoInitDefaultPropDescription(table);
    // The pseudo-properties of the snap rectangle, when the table lacks them.
    static const char *const geometry[] = { "P_ID_X: X : INT", "P_ID_Y: Y : INT", "P_ID_WIDTH: Width : INT",
                                            "P_ID_HEIGHT: Height : INT" };
    for (int i = 0; i < 4; ++i) {
        const quint32 id = quint32(990 + i);
        if (std::none_of(table.cbegin(), table.cend(), [id](const GVP_PROP_DESC &d) { return d.nId == id; })) {
            GVP_PROP_DESC d;
            d.nId = id;
            d.strText = QLatin1String(geometry[i]);
            table.append(d);
        }
    }
    for (const GVP_PROP_DESC &d : table) {
        m_descriptions.append(qMakePair(int(d.nId), d.strText));
        if (!m_descriptionById.contains(int(d.nId)))
            m_descriptionById.insert(int(d.nId), d.strText);
    }
    m_leadingIds = { 1002, 1003, 1004, 990,  991,  992,  993,  1100, 1507, 1701, 1702, 1703, 1704, 1542,
                     1608, 1400, 1401, 1402, 1712, 1713, 1715, 1717, 1711, 1705, 1706, 1105, 1106 };
}

QPropertyModel::~QPropertyModel()
{
    // Rows an editor still writes through must not reach a closed session.
    EndEdit();
}

void QPropertyModel::SetWriter(const Writer &writer, const EditSession &session)
{
    m_writer = writer;
    m_session = session;
}

void QPropertyModel::Write(const FANY &value, int id) const
{
    if (m_writer)
        m_writer(value, id);
}

void QPropertyModel::BeginEdit()
{
    if (m_editOpen)
        EndEdit();
    m_editOpen = true;
    if (m_session)
        m_session(true);
}

void QPropertyModel::EndEdit()
{
    if (!m_editOpen)
        return;
    m_editOpen = false;
    if (m_session)
        m_session(false);
}

void QPropertyModel::Clear()
{
    if (m_pRoot->children().isEmpty())
        return;
    beginResetModel();
    delete m_pRoot;
    m_pRoot = new Property(QStringLiteral("Root"), nullptr, this);
    endResetModel();
}

void QPropertyModel::AddShape(CGVDrawShape *shape)
{
    if (!shape)
        return;
    QList<int> ids = m_leadingIds;
    YPLContainer &own = shape->GetPropList();
    for (unsigned long i = 0, n = own.Count(); i < n; ++i) {
        const int id = static_cast<GVPPoolItem *>(own.GetObject(i))->GetPropId();
        if (!m_leadingIds.contains(id))
            ids.append(id);
    }
    // Every shape holds these texts as members rather than list items: the
    // name, the caption and the value expression.
    for (int id : { int(P_ID_NAME), int(P_ID_CAPTION), int(P_ID_VALUE_CONDITION) })
        if (!ids.contains(id))
            ids.append(id);

    const int row = m_pRoot->children().size();
    beginInsertRows(QModelIndex(), row, row);
    QString key;
    shape->GetPropStringValue(key, 1002);
    auto *shapeRow = new Property(QStringLiteral("Parent-") + key, nullptr, m_pRoot);
    for (int id : ids) {
        auto *p = new Property(QString::number(id), shape, shapeRow);
        p->setEditorHints(QStringLiteral("xxx"));
    }
    endInsertRows();
}

Property *QPropertyModel::RowOf(const QModelIndex &index) const
{
    return index.isValid() ? static_cast<Property *>(index.internalPointer()) : m_pRoot;
}

QModelIndex QPropertyModel::index(int row, int column, const QModelIndex &parent) const
{
    Property *p = RowOf(parent);
    const QObjectList &rows = p->children();
    if (row < 0 || row >= rows.size() || column < 0 || column >= 2)
        return QModelIndex();
    return createIndex(row, column, rows.at(row));
}

QModelIndex QPropertyModel::parent(const QModelIndex &index) const
{
    if (!index.isValid())
        return QModelIndex();
    auto *p = qobject_cast<Property *>(RowOf(index)->parent());
    if (!p || p == m_pRoot)
        return QModelIndex();
    QObject *grand = p->parent();
    return createIndex(grand ? grand->children().indexOf(p) : 0, 0, p);
}

int QPropertyModel::rowCount(const QModelIndex &parent) const
{
    if (parent.isValid() && parent.column() != 0)
        return 0;
    return RowOf(parent)->children().size();
}

int QPropertyModel::columnCount(const QModelIndex &) const
{
    return 2;
}

QString QPropertyModel::ValueText(const FANY &v)
{
    switch (v.nKind) {
    case 0:
        return v.bVal ? QStringLiteral("1") : QStringLiteral("0");
    case 1:
        return v.strVal;
    case 2:
        return QString::number(v.nVal);
    case 3:
        return QString::number(double(v.fVal), 'g', 6);
    case 4:
        return QString::number(v.dVal, 'g', 6);
    case 5:
        return QStringLiteral("ff") + QStringLiteral("%1").arg(quint32(v.crVal) & 0xFFFFFF, 6, 16, QLatin1Char('0'));
    default:
        return QString();
    }
}

QVariant QPropertyModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return QVariant();
    Property *p = RowOf(index);
    if (role >= Qt::DisplayRole && role <= Qt::ToolTipRole) {
        const int id = p->Id();
        if (index.column() == 0) {
            QString name;
            if (CGVDrawShape *shape = p->Shape()) {
                QString desc;
                shape->TakePropertyItemName(id, name, desc);
            }
            if (name.isEmpty()) {
                const QString d = Description(id);
                const QStringList parts = d.split(QLatin1Char(':'));
                name = parts.size() == 3 ? parts.at(1) : d;
            }
            if (name.isEmpty())
                name = QStringLiteral("Root");
            return name.trimmed();
        }
        if (id < 1)
            return QString();
        return ValueText(p->value());
    }
    if (role == Qt::BackgroundRole && !p->Shape())
        return QApplication::palette("QTreeView").color(QPalette::Active, QPalette::Button);
    return QVariant();
}

bool QPropertyModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid() || role != Qt::EditRole)
        return false;
    FANY v;
    v.nKind = 1;
    v.strVal = value.toString();
    RowOf(index)->setValueText(v);
    return true;
}

QVariant QPropertyModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QVariant();
    if (section == 0)
        return tr("name");
    if (section == 1)
        return tr("value");
    return QVariant();
}

Qt::ItemFlags QPropertyModel::flags(const QModelIndex &index) const
{
    if (!index.isValid() || !RowOf(index)->Shape())
        return Qt::ItemIsEnabled;
    return Qt::ItemIsSelectable | Qt::ItemIsEditable | Qt::ItemIsEnabled | Qt::ItemIsDragEnabled;
}

QModelIndex QPropertyModel::buddy(const QModelIndex &index) const
{
    if (index.isValid() && index.column() == 0)
        return this->index(index.row(), 1, index.parent());
    return index;
}
