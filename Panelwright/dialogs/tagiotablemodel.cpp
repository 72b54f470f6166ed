/*
 * Presents a borrowed list of tag pointers as an eight-column table, one row per pointer. CellText
 * turns a tag into text, and data adds the icon, font, colour and size hint that depend on the
 * tag's kind. Edits go through setData straight into the tag, a new name only after the tag
 * editor's check. Changes to the list are wrapped in the begin and end calls that keep attached
 * views and proxies in step, so the list must not be altered outside these methods.
 */
#include "Panelwright/dialogs/tagiotablemodel.h"

#include "Panelwright/dialogs/cgvtageditdlg.h"
#include "Vantor/core/gvparamobj.h"

#include <QtGui/QColor>
#include <QtGui/QFont>
#include <QtGui/QFontMetrics>
#include <QtWidgets/QApplication>
#include <QtWidgets/QStyle>
#include <QtWidgets/QStyleOptionComboBox>

namespace {

// The column switches in headerData and CellText cover 0 to 7; a new column needs a case in both,
// and one in setData if it can be edited.
const int kColumns = 8;

// A kind that is neither real time nor global counts as system and is drawn bold, the same
// fallback that the colour, icon and type text use.
QFont fontOf(const CGVParamObj *tag)
{
    QFont font = QApplication::font();
    font.setPointSize(11);
    const bool system = tag->m_nKind != CGVParamObj::KindRealTime && tag->m_nKind != CGVParamObj::KindGlobal;
    font.setWeight(system ? QFont::Bold : QFont::Normal);
    return font;
}

QColor backgroundOf(const CGVParamObj *tag)
{
    switch (tag->m_nKind) {
    case CGVParamObj::KindRealTime:
        return QColor(223, 239, 255);
    case CGVParamObj::KindGlobal:
        return QColor(255, 255, 255);
    default:
        return QColor(255, 223, 223);
    }
}

} // namespace

TagIOTableModel::TagIOTableModel(QObject *parent)
    : QAbstractTableModel(parent)
    , m_iconRealTime(QStringLiteral(":/images/pj_drive.png"))
    , m_iconGlobal(QStringLiteral(":/images/pj_mysql.png"))
    , m_iconSystem(QStringLiteral(":/images/pj_node.png"))
{
}

int TagIOTableModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_listTags.size();
}

int TagIOTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : kColumns;
}

// Rows are numbered from 1, so section 0 shows 1; horizontal sections beyond the last column get
// no text.
QVariant TagIOTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return QVariant();
    if (orientation == Qt::Vertical)
        return section + 1;
    switch (section) {
    case 0: return tr("name");
    case 1: return tr("value type");
    case 2: return tr("Data Type");
    case 3: return tr("Description");
    case 4: return tr("Variable Type");
    case 5: return tr("IO Connect");
    case 6: return tr("Alarm");
    case 7: return tr("Save to disk");
    default: return QVariant();
    }
}

QString TagIOTableModel::CellText(const CGVParamObj *tag, int column)
{
    switch (column) {
    case 0:
        return tag->m_strTagName;
    case 1: {
        // Indexed by the value's kind, so the order is fixed: kind 2 gives "int". A kind outside 0
        // to 4 gives an empty cell instead of reading past the array.
        static const char *const kinds[] = {"bool", "Text", "int", "float", "double"};
        const int kind = tag->m_Value.nKind;
        return kind >= 0 && kind < 5 ? QString::fromLatin1(kinds[kind]) : QString();
    }
    case 2:
        return tag->m_strSignalClass;
    case 3:
        return tag->m_strDefDescription;
    case 4:
        return tag->m_nKind == CGVParamObj::KindRealTime ? tr("Real Time")
               : tag->m_nKind == CGVParamObj::KindGlobal ? tr("Global")
                                                         : tr("System");
    // The order of the tests decides the text: a simulated tag says so whatever its connection,
    // and the memory connection is sorted out before the test for a non-empty one, which would
    // otherwise report it as linked. On a tag that is not real time the memory connection leaves
    // the cell blank.
    case 5:
        // What the runtime does with a real-time tag's value is seen here.
        if (tag->IsSimulated())
            return tr("Simulated");
        if (tag->m_strIOConnect == CGVParamObj::MemoryConnection())
            return tag->m_nKind == CGVParamObj::KindRealTime ? tr("Memory") : QString();
        return tag->m_strIOConnect.isEmpty() ? QString() : tr("IO Linked");
    case 6:
        return tag->m_strAlarm.isEmpty() ? QString() : tr("Alarm Linked");
    case 7:
        return tag->m_bSaveData ? tr("Data Save") : QString();
    default:
        return QString();
    }
}

QVariant TagIOTableModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_listTags.size() || index.column() >= kColumns)
        return QVariant();
    const CGVParamObj *tag = m_listTags.at(index.row());
    // AppendTag and UpdateTag store the pointer they get, null included, so a row can exist
    // without a tag; its cells are then empty.
    if (!tag)
        return QVariant();
    switch (role) {
    case Qt::DisplayRole:
    // An editor therefore opens with the text the cell shows.
    case Qt::EditRole:
        return CellText(tag, index.column());
    case Qt::DecorationRole:
        if (index.column() != 0)
            return QVariant();
        return tag->m_nKind == CGVParamObj::KindRealTime ? m_iconRealTime
               : tag->m_nKind == CGVParamObj::KindGlobal ? m_iconGlobal
                                                         : m_iconSystem;
    case Qt::FontRole:
        return fontOf(tag);
    case Qt::BackgroundRole:
        return backgroundOf(tag);
    // The hint is the text's size in the row's font, enlarged by the style to what a combo box
    // needs around it. The alarm column is measured with the alarm's own text, not the "Alarm
    // Linked" shown in the cell.
    case Qt::SizeHintRole: {
        QString text = CellText(tag, index.column());
        if (index.column() == 6)
            text = tag->m_strAlarm;
        else if (index.column() == 7)
            text = tag->m_bSaveData ? QStringLiteral("Save Data") : QString();
        const QFontMetrics metrics(fontOf(tag));
        const QSize contents(metrics.horizontalAdvance(text), metrics.height());
        QStyleOptionComboBox option;
        return QApplication::style()->sizeFromContents(QStyle::CT_ComboBox, &option, contents);
    }
    case TagRole:
        // The variant has to hold the non-const pointer type, since that is the one registered for
        // reading the tag back.
        return QVariant::fromValue(const_cast<CGVParamObj *>(tag));
    default:
        return QVariant();
    }
}

Qt::ItemFlags TagIOTableModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
    // Name, data type and description: the same three columns that setData accepts.
    if (index.column() == 0 || index.column() == 2 || index.column() == 3)
        f |= Qt::ItemIsEditable;
    return f;
}

bool TagIOTableModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (role != Qt::EditRole || !index.isValid() || index.row() >= m_listTags.size())
        return false;
    CGVParamObj *tag = m_listTags.at(index.row());
    if (!tag)
        return false;
    const QString text = value.toString();
    switch (index.column()) {
    case 0: {
        // The tag editor's rules: no empty name, none the project has.
        const QString why = CGVTagEditDlg::NameRefusal(m_pProject, text, tag);
        if (!why.isEmpty()) {
            emit nameRefused(why);
            return false;
        }
        // Both name fields are written together so that they stay equal after a rename.
        tag->m_strTagName = text;
        tag->m_strName = text;
        break;
    }
    case 2:
        tag->m_strSignalClass = text;
        break;
    case 3:
        tag->m_strDefDescription = text;
        break;
    default:
        return false;
    }
    emit dataChanged(index, index);
    return true;
}

bool TagIOTableModel::setHeaderData(int, Qt::Orientation, const QVariant &, int)
{
    return false;
}

// Takes the rows out of the table without deleting the tags. The whole range must fit: with 5
// rows, row 3 and count 2 is accepted, count 3 is refused with nothing removed.
bool TagIOTableModel::removeRows(int row, int count, const QModelIndex &parent)
{
    if (parent.isValid() || count < 1 || row < 0 || row + count > m_listTags.size())
        return false;
    // Qt wants the last row inclusive, so row 3 and count 2 announces rows 3 to 4.
    beginRemoveRows(QModelIndex(), row, row + count - 1);
    m_listTags.erase(m_listTags.begin() + row, m_listTags.begin() + row + count);
    endRemoveRows();
    return true;
}

// Replaces the list by removing all rows and appending the new ones, so views see removals and
// insertions and no model reset. The argument must not be the reference Tags() returns, because
// clearing would empty it before the loop.
void TagIOTableModel::SetTags(const QList<CGVParamObj *> &tags)
{
    // An empty list would announce a last row of -1, which is not a valid range.
    if (!m_listTags.isEmpty()) {
        beginRemoveRows(QModelIndex(), 0, m_listTags.size() - 1);
        m_listTags.clear();
        endRemoveRows();
    }
    for (CGVParamObj *tag : tags)
        AppendTag(tag);
}

void TagIOTableModel::AppendTag(CGVParamObj *tag)
{
    const int row = m_listTags.size();
    beginInsertRows(QModelIndex(), row, row);
    m_listTags.append(tag);
    endInsertRows();
}

// Puts another tag, or the same one after a change, in the row and has its cells redrawn. The tag
// it replaces is not deleted, and a row outside the list changes nothing.
void TagIOTableModel::UpdateTag(int row, CGVParamObj *tag)
{
    if (row < 0 || row >= m_listTags.size())
        return;
    m_listTags[row] = tag;
    for (int column = 0; column < kColumns; ++column)
        emit dataChanged(index(row, column), index(row, column));
}
