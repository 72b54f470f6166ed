/*
 * Tests a tag table model, the filter proxy laid over it and a combo box delegate for its cells,
 * using Qt Test. Tests build heap-allocated tags, pass the pointer list to the model through
 * SetTags and read cells back by role, either directly or through the filter. The model refers to
 * the tags without owning them, so a test may change a tag's field directly and then has to
 * announce that with UpdateTag. Functions ending in _data supply the rows for the function of the
 * same name, which runs once per row.
 */
#include "Panelwright/dialogs/chmitagfiltermodel.h"
#include "Panelwright/dialogs/comboboxdelegate.h"
#include "Panelwright/dialogs/tagiotablemodel.h"
#include "Vantor/core/gvparamobj.h"

#include <QtGui/QColor>
#include <QtGui/QFont>
#include <QtGui/QIcon>
#include <QtGui/QImage>
#include <QtGui/QStandardItemModel>
#include <QtTest/QAbstractItemModelTester>
#include <QtTest/QtTest>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QStyleOptionViewItem>

#include <memory>

namespace {

// Owns the tags of one test and deletes them at the end of its scope, while the model only borrows
// the pointers. A copy would delete the same tags twice, so it is used in place. Tags removed from
// a model stay in this list and remain readable.
struct Tags
{
    QList<CGVParamObj *> list;
    ~Tags() { qDeleteAll(list); }
    // Creates a tag, keeps ownership and returns the pointer so that the test can fill in further
    // fields. Both name fields get the same text, matching what a rename through the model does in
    // editing(). The default value type 2 is the one the table shows as "int".
    CGVParamObj *add(const QString &name, int kind, int valueType = 2)
    {
        auto *tag = new CGVParamObj;
        tag->m_strTagName = name;
        tag->m_strName = name;
        tag->m_nKind = kind;
        tag->m_Value.nKind = valueType;
        list << tag;
        return tag;
    }
};

// Counts the filter's row decisions, to tell a refilter from none.
class CountingFilter : public CHMITagFilterModel
{
public:
    // Mutable because filterAcceptsRow() is const. A test sets it back to 0 just before the call
    // it wants to measure.
    mutable int asked = 0;

protected:
    bool filterAcceptsRow(int row, const QModelIndex &parent) const override
    {
        ++asked;
        return CHMITagFilterModel::filterAcceptsRow(row, parent);
    }
};

// Reads column 0 in the model's own row order, so a comparison checks the order of the rows as
// well as which ones are present.
QStringList shownNames(const QAbstractItemModel &m)
{
    QStringList names;
    for (int r = 0; r < m.rowCount(); ++r)
        names << m.index(r, 0).data().toString();
    return names;
}

} // namespace

// The tag table and its filter, judged through the model interface a view
// uses and checked throughout by Qt's model tester.
class tst_TagTableModel : public QObject
{
    Q_OBJECT

private slots:
    void cells_data();
    void cells();
    void headers();
    void editing();
    void testerThroughChanges();
    void filterModes_data();
    void filterModes();
    void sameModeDoesNotRefilter();
    void rowsWithoutTag();
    void delegate();
};

// The kind decides the Variable Type text, the colour and the weight: 0 is Real Time on blue, 1 is
// Global on white, and the tested values 2, -1 and 3 are System on pink in bold. The value type
// decides column 1: 0 bool, 1 Text, 2 int, 3 float, 4 double, and 7 leaves it empty.
void tst_TagTableModel::cells_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("valueType");
    QTest::addColumn<QString>("io");
    QTest::addColumn<QString>("alarm");
    QTest::addColumn<bool>("save");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QColor>("background");
    QTest::addColumn<bool>("bold");

    const QColor blue(223, 239, 255), white(255, 255, 255), pink(255, 223, 223);
    // A real-time tag without a device is simulated by the runtime; one
    // with the memory connection keeps what is written.
    QTest::newRow("real time int, simulated")
        << 0 << 2 << "" << "" << false << QStringList{"T", "int", "Analog", "d", "Real Time", "Simulated", "", ""}
        << blue << false;
    QTest::newRow("real time memory") << 0 << 4 << "memory" << "" << false
                                      << QStringList{"T", "double", "Analog", "d", "Real Time", "Memory", "", ""}
                                      << blue << false;
    // The same "memory" connection as in the row before, but on a global tag, where the IO Connect
    // column stays empty.
    QTest::newRow("global memory") << 1 << 4 << "memory" << "" << false
                                   << QStringList{"T", "double", "Analog", "d", "Global", "", "", ""} << white
                                   << false;
    QTest::newRow("global text, saved") << 1 << 1 << "" << "" << true
                                        << QStringList{"T", "Text", "Analog", "d", "Global", "", "", "Data Save"}
                                        << white << false;
    QTest::newRow("value type 7 empty") << 0 << 7 << "" << "" << false
                                        << QStringList{"T", "", "Analog", "d", "Real Time", "Simulated", "", ""} << blue
                                        << false;
    // A connection string that is neither empty nor "memory" shows as "IO Linked" on a real-time
    // tag. The empty alarm string leaves the alarm column empty.
    QTest::newRow("IO without alarm") << 0 << 0 << "1,0,0,Dev" << "" << false
                                      << QStringList{"T", "bool", "Analog", "d", "Real Time", "IO Linked", "", ""}
                                      << blue << false;
    QTest::newRow("alarm linked") << 1 << 4 << "" << "1,2" << false
                                  << QStringList{"T", "double", "Analog", "d", "Global", "", "Alarm Linked", ""}
                                  << white << false;
    QTest::newRow("system 2") << 2 << 3 << "" << "" << false
                              << QStringList{"T", "float", "Analog", "d", "System", "", "", ""} << pink << true;
    // A negative kind is displayed as System here, yet the filter lists it under modes 0 and 1 and
    // not under the system mode; see filterModes_data().
    QTest::newRow("system -1") << -1 << 2 << "" << "" << false
                               << QStringList{"T", "int", "Analog", "d", "System", "", "", ""} << pink << true;
    QTest::newRow("system 3") << 3 << 2 << "" << "" << false
                              << QStringList{"T", "int", "Analog", "d", "System", "", "", ""} << pink << true;
}

void tst_TagTableModel::cells()
{
    QFETCH(int, kind);
    QFETCH(int, valueType);
    QFETCH(QString, io);
    QFETCH(QString, alarm);
    QFETCH(bool, save);
    QFETCH(QStringList, texts);
    QFETCH(QColor, background);
    QFETCH(bool, bold);

    // Declared before the model, so the model is destroyed first and the tag pointers it holds
    // stay valid for its whole life.
    Tags tags;
    CGVParamObj *tag = tags.add(QStringLiteral("T"), kind, valueType);
    tag->m_strSignalClass = QStringLiteral("Analog");
    tag->m_strDefDescription = QStringLiteral("d");
    tag->m_strIOConnect = io;
    tag->m_strAlarm = alarm;
    tag->m_bSaveData = save;
    TagIOTableModel model;
    model.SetTags(tags.list);
    QCOMPARE(model.rowCount(), 1);
    QCOMPARE(model.columnCount(), 8);
    for (int c = 0; c < 8; ++c) {
        const QModelIndex i = model.index(0, c);
        QCOMPARE(i.data(Qt::DisplayRole).toString(), texts.at(c));
        // Display and edit roles give the same text, so an editor opens with exactly what the cell
        // shows.
        QCOMPARE(i.data(Qt::EditRole).toString(), texts.at(c));
        QCOMPARE(i.data(Qt::BackgroundRole).value<QColor>(), background);
        const QFont font = i.data(Qt::FontRole).value<QFont>();
        QCOMPARE(font.pointSize(), 11);
        QCOMPARE(font.bold(), bold);
        QCOMPARE(i.data(Qt::DecorationRole).isValid(), c == 0);
        if (c == 0) {
            // QImage equality takes the format into account, and the image of a pixmap comes in
            // whatever format the platform uses. Both sides are therefore converted to one format
            // before they are compared.
            const QImage icon = i.data(Qt::DecorationRole).value<QIcon>().pixmap(16, 16).toImage();
            const QString file = kind == 0 ? "pj_drive" : kind == 1 ? "pj_mysql" : "pj_node";
            QCOMPARE(icon.convertToFormat(QImage::Format_ARGB32_Premultiplied),
                     QImage(QStringLiteral(":/images/%1.png").arg(file)).convertToFormat(QImage::Format_ARGB32_Premultiplied));
            // Two null images compare equal, so the comparison above would also pass if the icon
            // resource could not be loaded. This check rules that out.
            QVERIFY(!icon.isNull());
        }
        QVERIFY(i.data(Qt::SizeHintRole).toSize().isValid());
        QVERIFY(!i.data(Qt::ToolTipRole).isValid());
    }
    // The user role carries the tag itself as a QObject pointer, which lets code holding just an
    // index get back to the tag.
    QCOMPARE(qvariant_cast<QObject *>(model.index(0, 0).data(Qt::UserRole)), static_cast<QObject *>(tag));
    // The alarm column measures the alarm string itself.
    if (!alarm.isEmpty()) {
        // The string is lengthened directly on the tag, without UpdateTag, and the next size hint
        // must already be wider. The cell text remains "Alarm Linked" throughout, so the extra
        // width can come only from the 40 added characters.
        const int before = model.index(0, 6).data(Qt::SizeHintRole).toSize().width();
        tag->m_strAlarm = alarm + QString(40, QLatin1Char('x'));
        QVERIFY(model.index(0, 6).data(Qt::SizeHintRole).toSize().width() > before);
    }
    QVERIFY(!model.index(0, 0).data(Qt::DisplayRole).isNull());
    QVERIFY(!model.data(QModelIndex(), Qt::DisplayRole).isValid());
}

void tst_TagTableModel::headers()
{
    TagIOTableModel model;
    const QStringList texts{"name", "value type", "Data Type", "Description", "Variable Type", "IO Connect",
                            "Alarm", "Save to disk"};
    for (int c = 0; c < 8; ++c)
        QCOMPARE(model.headerData(c, Qt::Horizontal).toString(), texts.at(c));
    // Vertical headers are the section number plus one and don't depend on the row count: the
    // model has no tags here, yet section 41 gives 42.
    QCOMPARE(model.headerData(0, Qt::Vertical).toInt(), 1);
    QCOMPARE(model.headerData(41, Qt::Vertical).toInt(), 42);
    QVERIFY(!model.headerData(0, Qt::Horizontal, Qt::FontRole).isValid());
    QVERIFY(!model.setHeaderData(0, Qt::Horizontal, QStringLiteral("x")));
    QCOMPARE(model.headerData(0, Qt::Horizontal).toString(), QStringLiteral("name"));

    // Sorted and filtered, a row keeps its position in the project's list.
    Tags tags;
    tags.add(QStringLiteral("b"), 0);
    tags.add(QStringLiteral("x"), 1);
    tags.add(QStringLiteral("a"), 0);
    model.SetTags(tags.list);
    CHMITagFilterModel filter;
    filter.setSourceModel(&model);
    // The filter starts in mode 0, which hides the global tag "x". Sorting then puts "a" before
    // "b", but the proxy asks the source for the header of the mapped row: "a" is third in the
    // list and shows 3, "b" is first and shows 1.
    filter.sort(0);
    QCOMPARE(shownNames(filter), (QStringList{"a", "b"}));
    QCOMPARE(filter.headerData(0, Qt::Vertical).toInt(), 3);
    QCOMPARE(filter.headerData(1, Qt::Vertical).toInt(), 1);
}

void tst_TagTableModel::editing()
{
    Tags tags;
    CGVParamObj *tag = tags.add(QStringLiteral("Old"), 0);
    TagIOTableModel model;
    model.SetTags(tags.list);
    for (int c = 0; c < 8; ++c) {
        // Name, Data Type and Description can be edited. The other columns are derived from fields
        // that this table shows but does not let the user change.
        const bool editable = c == 0 || c == 2 || c == 3;
        QCOMPARE(bool(model.flags(model.index(0, c)) & Qt::ItemIsEditable), editable);
        QVERIFY(model.flags(model.index(0, c)) & Qt::ItemIsSelectable);
    }
    QCOMPARE(model.flags(QModelIndex()), Qt::NoItemFlags);

    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    // A rename writes both name fields of the tag, so the two stay equal.
    QVERIFY(model.setData(model.index(0, 0), QStringLiteral("New")));
    QCOMPARE(tag->m_strTagName, QStringLiteral("New"));
    QCOMPARE(tag->m_strName, QStringLiteral("New"));
    QVERIFY(model.setData(model.index(0, 2), QStringLiteral("Digital")));
    QCOMPARE(tag->m_strSignalClass, QStringLiteral("Digital"));
    QVERIFY(model.setData(model.index(0, 3), QStringLiteral("a pump")));
    QCOMPARE(tag->m_strDefDescription, QStringLiteral("a pump"));
    // One dataChanged per successful setData. The count is checked again after the refused edits
    // and must still be 3.
    QCOMPARE(changed.size(), 3);
    QCOMPARE(changed.at(0).at(0).toModelIndex(), model.index(0, 0));

    // Read-only columns, other roles and rows past the end change nothing.
    QVERIFY(!model.setData(model.index(0, 1), QStringLiteral("bool")));
    QVERIFY(!model.setData(model.index(0, 4), QStringLiteral("Global")));
    QVERIFY(!model.setData(model.index(0, 0), QStringLiteral("X"), Qt::DisplayRole));
    QVERIFY(!model.setData(QModelIndex(), QStringLiteral("X")));
    QCOMPARE(tag->m_Value.nKind, 2);
    QCOMPARE(tag->m_nKind, 0);
    QCOMPARE(tag->m_strTagName, QStringLiteral("New"));
    QCOMPARE(changed.size(), 3);

    // UpdateTag reports each cell of the row; out of range nothing.
    changed.clear();
    // Writing the field directly emits nothing. UpdateTag then sends one dataChanged per column, 8
    // in all, since the kind affects the colour and font of the whole row and not just column 4.
    tag->m_nKind = 1;
    model.UpdateTag(0, tag);
    QCOMPARE(changed.size(), 8);
    QCOMPARE(model.index(0, 4).data().toString(), QStringLiteral("Global"));
    model.UpdateTag(1, tag);
    model.UpdateTag(-1, tag);
    QCOMPARE(changed.size(), 8);
}

void tst_TagTableModel::testerThroughChanges()
{
    // Kinds follow i % 3: Tag0 and Tag3 are real time, Tag1 and Tag4 global, Tag2 and Tag5 system.
    // The lists expected below follow from this.
    Tags tags;
    for (int i = 0; i < 6; ++i)
        tags.add(QStringLiteral("Tag%1").arg(i), i % 3);
    TagIOTableModel model;
    CHMITagFilterModel filter;
    filter.setFilterCaseSensitivity(Qt::CaseInsensitive);
    // Attached while the model is still empty, so that the begin and end signals of each later
    // reset, insertion and removal are checked. In QtTest mode a violation is reported as a test
    // failure instead of aborting the program.
    QAbstractItemModelTester modelTester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    filter.setSourceModel(&model);
    QAbstractItemModelTester filterTester(&filter, QAbstractItemModelTester::FailureReportingMode::QtTest);
    filter.sort(0, Qt::DescendingOrder);

    model.SetTags(tags.list);
    QCOMPARE(model.rowCount(), 6);
    QCOMPARE(shownNames(filter), (QStringList{"Tag3", "Tag0"}));
    // Setting the same list again replaces the rows instead of appending them, so the count stays
    // 6.
    model.SetTags(tags.list);
    QCOMPARE(model.rowCount(), 6);

    CGVParamObj *extra = tags.add(QStringLiteral("Tag9"), 0);
    model.AppendTag(extra);
    QCOMPARE(shownNames(filter), (QStringList{"Tag9", "Tag3", "Tag0"}));
    // Source row 0 is Tag0. Under the new name it moves from last to first, because the proxy
    // sorts again when the data changes.
    QVERIFY(model.setData(model.index(0, 0), QStringLiteral("Zed")));
    QCOMPARE(shownNames(filter), (QStringList{"Zed", "Tag9", "Tag3"}));

    filter.SetFilterMode(1);
    QCOMPARE(shownNames(filter), (QStringList{"Tag4", "Tag1"}));
    // Search text and mode apply together: "G4" matches "Tag4" regardless of case, and Tag4 is a
    // global tag as mode 1 requires.
    filter.setFilterFixedString(QStringLiteral("G4"));
    QCOMPARE(shownNames(filter), QStringList{"Tag4"});
    filter.setFilterFixedString(QString());

    // A tag changing its kind leaves the category.
    tags.list.at(1)->m_nKind = 2;
    // The signal from UpdateTag makes the filter judge the row again. Tag1 now has kind 2 and
    // drops out of mode 1, leaving Tag4.
    model.UpdateTag(1, tags.list.at(1));
    QCOMPARE(shownNames(filter), QStringList{"Tag4"});

    // Row numbers here are the model's, not the filter's. Row 4 is Tag4, and removing it takes the
    // model from 7 rows to 6.
    QVERIFY(model.removeRows(4, 1));
    QCOMPARE(shownNames(filter), QStringList());
    QCOMPARE(model.rowCount(), 6);
    QVERIFY(model.removeRows(0, 2));
    QCOMPARE(model.index(0, 0).data().toString(), QStringLiteral("Tag2"));
    // Four rows are left, so a request for rows 3 and 4 runs past the end and is refused as a
    // whole; row 3 stays too. The next call is refused because a flat table has no rows below a
    // cell.
    QVERIFY(!model.removeRows(3, 2));
    QVERIFY(!model.removeRows(0, 1, model.index(0, 0)));
    QCOMPARE(model.rowCount(), 4);
    // A mode other than 0, 1 and 2 hides no category, so all four remaining tags appear.
    filter.SetFilterMode(7);
    QCOMPARE(filter.rowCount(), 4);
    model.SetTags({});
    QCOMPARE(filter.rowCount(), 0);
    // The model never deletes a tag.
    QCOMPARE(tags.list.size(), 7);
    QCOMPARE(tags.list.at(4)->m_strTagName, QStringLiteral("Tag4"));
}

void tst_TagTableModel::filterModes_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("search");
    QTest::addColumn<QStringList>("shown");

    // Expected names stand in the order the tags were added, since this filter is not sorted. Kind
    // -1 appears in mode 0 and again in mode 1.
    QTest::newRow("real time, kinds 0 and below") << 0 << "" << QStringList{"rt", "Temp", "minus"};
    QTest::newRow("global, and kinds below 0") << 1 << "" << QStringList{"gl", "TEMPg", "gtemp2", "minus"};
    QTest::newRow("system, 2 and 102") << 2 << "" << QStringList{"sys", "sys102"};
    QTest::newRow("any other mode") << 5 << ""
                                    << QStringList{"rt", "gl", "sys", "sys102", "Temp", "TEMPg", "gtemp2", "minus"};
    // Three names contain "temp" in some case, but "Temp" is a real-time tag, so mode 1 leaves
    // two.
    QTest::newRow("global temp any case") << 1 << "temp" << QStringList{"TEMPg", "gtemp2"};
    QTest::newRow("real time temp") << 0 << "TeMp" << QStringList{"Temp"};
    // As a pattern, "s.s" would match "sys" and "sys102". Mode 5 hides no kind, so the empty
    // result shows that the dot is taken literally.
    QTest::newRow("fixed string, no pattern") << 5 << "s.s" << QStringList{};
    QTest::newRow("nothing matches") << 2 << "zz" << QStringList{};
}

void tst_TagTableModel::filterModes()
{
    QFETCH(int, mode);
    QFETCH(QString, search);
    QFETCH(QStringList, shown);

    Tags tags;
    tags.add(QStringLiteral("rt"), 0);
    tags.add(QStringLiteral("gl"), 1);
    tags.add(QStringLiteral("sys"), 2);
    tags.add(QStringLiteral("sys102"), 102);
    tags.add(QStringLiteral("Temp"), 0);
    tags.add(QStringLiteral("TEMPg"), 1);
    tags.add(QStringLiteral("gtemp2"), 1);
    tags.add(QStringLiteral("minus"), -1);
    TagIOTableModel model;
    model.SetTags(tags.list);
    CHMITagFilterModel filter;
    filter.setFilterCaseSensitivity(Qt::CaseInsensitive);
    filter.setSourceModel(&model);
    QCOMPARE(filter.FilterMode(), 0);
    filter.SetFilterMode(mode);
    filter.setFilterFixedString(search);
    QCOMPARE(shownNames(filter), shown);
}

void tst_TagTableModel::sameModeDoesNotRefilter()
{
    Tags tags;
    tags.add(QStringLiteral("a"), 0);
    tags.add(QStringLiteral("b"), 1);
    TagIOTableModel model;
    model.SetTags(tags.list);
    CountingFilter filter;
    filter.setSourceModel(&model);
    // The proxy builds its row mapping lazily, and this first rowCount() triggers it. The counter
    // is cleared only afterwards, so those first decisions are not counted, and the change to mode
    // 1 has a mapping to check again.
    QCOMPARE(filter.rowCount(), 1);
    filter.asked = 0;
    filter.SetFilterMode(0);
    QCOMPARE(filter.asked, 0);
    filter.SetFilterMode(1);
    QVERIFY(filter.asked > 0);
    QCOMPARE(shownNames(filter), QStringList{"b"});
}

void tst_TagTableModel::rowsWithoutTag()
{
    // A source without tags: only the search text decides, in every mode.
    QStandardItemModel source;
    for (const char *text : {"alpha", "beta", "Alps"})
        source.appendRow(new QStandardItem(QLatin1String(text)));
    // A user role value that is not an object pointer has to count as no tag, so "beta" is treated
    // like the rows that carry nothing there.
    source.item(1)->setData(QStringLiteral("not a tag"), Qt::UserRole);
    CHMITagFilterModel filter;
    filter.setFilterCaseSensitivity(Qt::CaseInsensitive);
    filter.setSourceModel(&source);
    for (int mode : {0, 1, 2}) {
        filter.SetFilterMode(mode);
        filter.setFilterFixedString(QString());
        QCOMPARE(filter.rowCount(), 3);
        filter.setFilterFixedString(QStringLiteral("AL"));
        QCOMPARE(shownNames(filter), (QStringList{"alpha", "Alps"}));
    }
}

void tst_TagTableModel::delegate()
{
    Tags tags;
    CGVParamObj *tag = tags.add(QStringLiteral("T"), 0);
    tag->m_strSignalClass = QStringLiteral("Digital");
    TagIOTableModel model;
    model.SetTags(tags.list);
    ComboBoxDelegate delegate({QStringLiteral("Analog"), QStringLiteral("Digital")});
    QWidget parent;
    QStyleOptionViewItem option;
    option.rect = QRect(5, 6, 70, 20);
    const QModelIndex cell = model.index(0, 2);
    // The editor has a parent widget as well as this owner. It is declared after the parent and so
    // destroyed first, which takes it off the parent's child list and avoids a second deletion.
    std::unique_ptr<QWidget> editor(delegate.createEditor(&parent, option, cell));
    auto *box = qobject_cast<QComboBox *>(editor.get());
    QVERIFY(box);
    QCOMPARE(box->parentWidget(), &parent);
    QCOMPARE(box->count(), 2);
    QCOMPARE(box->itemText(0), QStringLiteral("Analog"));
    delegate.setEditorData(box, cell);
    // Index 1 is "Digital", found by comparing the cell's text with the entries.
    QCOMPARE(box->currentIndex(), 1);
    delegate.updateEditorGeometry(box, option, cell);
    QCOMPARE(box->geometry(), option.rect);

    // Selecting an entry alone does not touch the tag; setModelData carries the text "Analog"
    // through the model into the tag's field.
    box->setCurrentIndex(0);
    delegate.setModelData(box, &model, cell);
    QCOMPARE(tag->m_strSignalClass, QStringLiteral("Analog"));

    // Case matters; no match leaves no entry current.
    tag->m_strSignalClass = QStringLiteral("digital");
    delegate.setEditorData(box, cell);
    QCOMPARE(box->currentIndex(), -1);
}

// Fonts, icons and widgets need the application object that this macro's main() creates. The moc
// output is included below it because the Q_OBJECT class is defined in a source file.
QTEST_MAIN(tst_TagTableModel)
#include "tst_tagtablemodel.moc"
