/*
 * Compares built dialogs with a table of expected rows, in both directions. The _data functions
 * turn the tables into test rows; each test then builds its own form, and checkRow looks up the
 * object a row names and returns a text describing the first difference. madeNames covers the
 * reverse case, an object the form made but no row mentions. scramble followed by Retranslate runs
 * the same row checks on a form whose texts were spoiled. The remaining tests drive single forms
 * through their Ui_ structs or by object name, for behaviour a table can't express: clamping,
 * typing, resizing and drawing.
 */
#include "formkinds.h"

#include <QtTest/QtTest>

#include <functional>
#include <memory>

// Builds each designer form on a plain dialog and checks its tree against the
// tables in formtables.h: class, parent, cell or geometry, texts and entries,
// ranges and flags; then that a second retranslateUi restores changed texts,
// and what the forms show (grabbed pictures).
namespace {

// The tables hold UTF-8 bytes. A null pointer and "" both come out as an empty text, so code that
// must tell them apart has to look at the raw pointer.
QString u(const char *s) { return QString::fromUtf8(s); }

// The object of a row; the dialog itself answers to its class name.
QObject *findObject(QDialog &dialog, const QString &name)
{
    if (dialog.objectName() == name)
        return &dialog;
    // A name that occurs twice gives null just as a missing one does, so a row can't silently be
    // checked against the wrong one of two objects.
    const QList<QObject *> found = dialog.findChildren<QObject *>(name);
    return found.size() == 1 ? found.first() : nullptr;
}

// Looks at the direct items only; an object inside a nested layout is not found through the outer
// one. Layout items are not QObjects, hence the search by the widget or layout they carry.
QLayoutItem *itemOf(QLayout *layout, QObject *object)
{
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem *item = layout->itemAt(i);
        if (item->widget() == object || item->layout() == object)
            return item;
    }
    return nullptr;
}

// What a row's text column speaks about, read from the widget.
QString shownText(QObject *object)
{
    // List-like widgets give all their entries joined with "|", in order, so one text column
    // covers both the wording and the sequence: entries A and B read "A|B".
    if (auto *combo = qobject_cast<QComboBox *>(object)) {
        QStringList entries;
        for (int i = 0; i < combo->count(); ++i)
            entries << combo->itemText(i);
        return entries.join(QLatin1Char('|'));
    }
    if (auto *list = qobject_cast<QListWidget *>(object)) {
        QStringList entries;
        for (int i = 0; i < list->count(); ++i)
            entries << list->item(i)->text();
        return entries.join(QLatin1Char('|'));
    }
    if (qobject_cast<QDialog *>(object))
        return static_cast<QWidget *>(object)->windowTitle();
    if (auto *box = qobject_cast<QGroupBox *>(object))
        return box->title();
    if (auto *edit = qobject_cast<QLineEdit *>(object))
        return edit->text();
    if (auto *label = qobject_cast<QLabel *>(object))
        return label->text();
    if (auto *edit = qobject_cast<QTextEdit *>(object))
        return edit->toPlainText();
    if (auto *button = qobject_cast<QAbstractButton *>(object))
        return button->text();
    // What is left may be a page of a tab widget, whose text is the label on its tab. The page's
    // parent is the tab widget's inner stack, so the tab widget itself is two levels up.
    auto *widget = qobject_cast<QWidget *>(object);
    if (widget && widget->parentWidget()) {
        if (auto *tabs = qobject_cast<QTabWidget *>(widget->parentWidget()->parentWidget()))
            return tabs->tabText(tabs->indexOf(widget));
    }
    // A marker instead of an empty text, so a row that expects "" of a widget without any text
    // still fails.
    return QStringLiteral("<no text>");
}

// Goes through Qt's meta-object data, so the tables can use the enum names as written. An unknown
// name gives -1, which matches no policy and makes the check fail.
QSizePolicy::Policy policyNamed(const QString &name)
{
    const QMetaEnum e = QMetaEnum::fromType<QSizePolicy::Policy>();
    return QSizePolicy::Policy(e.keyToValue(name.toLatin1().constData()));
}

bool samePicture(const QPixmap &shown, const QString &path)
{
    // Images of different formats compare as unequal even with the same pixels, so both sides are
    // converted first. A path that doesn't load gives a null image and counts as a mismatch.
    const QImage want = QPixmap(path).toImage().convertToFormat(QImage::Format_ARGB32);
    return !want.isNull() && shown.toImage().convertToFormat(QImage::Format_ARGB32) == want;
}

// Checks one row; returns the first mismatch, or an empty text.
QString checkRow(QDialog &dialog, const FormRow &row, const QList<FormRow> &all)
{
    // The place column is a kind followed by its arguments, separated by blanks: "size W H" for
    // the dialog, "on owner" for a widget's main layout, "geom X Y W H", "page tabs index", "grid
    // layout row column [rowspan colspan]" and "box layout position". Pages, rows and columns
    // count from 0, box positions from 1.
    const QString name = u(row.name);
    const QStringList place = u(row.place).split(QLatin1Char(' '));
    QObject *object = nullptr;
    QLayoutItem *item = nullptr;

    if (name.isEmpty()) {
        // A spacer: found through its cell or box position.
        auto *layout = dialog.findChild<QLayout *>(place.value(1));
        if (!layout)
            return QStringLiteral("no layout %1").arg(place.value(1));
        if (place[0] == QLatin1String("grid")) {
            item = static_cast<QGridLayout *>(layout)->itemAtPosition(place[2].toInt(), place[3].toInt());
        } else {
            // Box positions count from 1, so "box someLayout 3" means itemAt(2).
            item = layout->itemAt(place[2].toInt() - 1);
        }
        if (!item || !item->spacerItem())
            return QStringLiteral("no spacer at %1").arg(u(row.place));
    } else {
        object = findObject(dialog, name);
        if (!object)
            return QStringLiteral("missing or ambiguous");
        // The exact class is compared: a plain button where a ColorButton is expected fails, and
        // so does a subclass of the expected class.
        if (u(object->metaObject()->className()) != u(row.cls))
            return QStringLiteral("class %1").arg(u(object->metaObject()->className()));
    }

    // For a spacer, object is null and both casts give null, so the widget and layout checks below
    // are skipped for it.
    auto *widget = qobject_cast<QWidget *>(object);
    auto *layout = qobject_cast<QLayout *>(object);
    // An empty parent column switches this check off. Layouts are not compared here; their owner
    // is checked by the "on", "grid" or "box" place.
    if (widget && *row.parent && (!widget->parentWidget() || widget->parentWidget()->objectName() != u(row.parent)))
        return QStringLiteral("parent %1").arg(widget->parentWidget() ? widget->parentWidget()->objectName() : QString());

    const QString how = place.value(0);
    if (how == QLatin1String("size")) {
        if (widget->size() != QSize(place[1].toInt(), place[2].toInt()))
            return QStringLiteral("size %1x%2").arg(widget->width()).arg(widget->height());
    } else if (how == QLatin1String("on")) {
        // Being the owner's own layout() tells a widget's main layout from one nested inside
        // another.
        QObject *owner = findObject(dialog, place[1]);
        if (!owner || static_cast<QWidget *>(owner)->layout() != layout)
            return QStringLiteral("not the layout of %1").arg(place[1]);
    } else if (how == QLatin1String("geom")) {
        // Geometry is relative to the parent widget, so it only has meaning together with the
        // parent check above.
        const QRect want(place[1].toInt(), place[2].toInt(), place[3].toInt(), place[4].toInt());
        if (widget->geometry() != want)
            return QStringLiteral("geometry %1,%2 %3x%4").arg(widget->x()).arg(widget->y()).arg(widget->width()).arg(widget->height());
    } else if (how == QLatin1String("page")) {
        auto *tabs = dialog.findChild<QTabWidget *>(place[1]);
        if (!tabs || tabs->widget(place[2].toInt()) != widget)
            return QStringLiteral("not page %1").arg(place[2]);
    } else if (how == QLatin1String("grid") || how == QLatin1String("box")) {
        auto *outer = dialog.findChild<QLayout *>(place[1]);
        if (!outer)
            return QStringLiteral("no layout %1").arg(place[1]);
        // A spacer's item was already fetched by position; widgets and nested layouts are looked
        // up by their object.
        if (object)
            item = itemOf(outer, object);
        if (!item)
            return QStringLiteral("not in %1").arg(place[1]);
        // getItemPosition and stretch take an index and not an item, so the item has to be turned
        // back into its index.
        int at = -1;
        for (int i = 0; i < outer->count(); ++i) {
            if (outer->itemAt(i) == item)
                at = i;
        }
        // No alignment means that the item fills its cell.
        if (item->alignment() != 0)
            return QStringLiteral("aligned in its cell");
        if (how == QLatin1String("grid")) {
            int r, c, rs, cs;
            static_cast<QGridLayout *>(outer)->getItemPosition(at, &r, &c, &rs, &cs);
            // The spans may be left out and then count as 1. "grid g 2 0" splits into four parts
            // and expects a 1x1 cell; "grid g 2 0 1 3" has six and expects one row and three
            // columns.
            const int wantRs = place.size() > 4 ? place[4].toInt() : 1;
            const int wantCs = place.size() > 5 ? place[5].toInt() : 1;
            if (r != place[2].toInt() || c != place[3].toInt() || rs != wantRs || cs != wantCs)
                return QStringLiteral("cell %1,%2 %3x%4").arg(r).arg(c).arg(rs).arg(cs);
        } else {
            if (at != place[2].toInt() - 1)
                return QStringLiteral("box item %1").arg(at + 1);
            if (auto *box = qobject_cast<QBoxLayout *>(outer); box && box->stretch(at) != 0)
                return QStringLiteral("stretch %1").arg(box->stretch(at));
        }
    }

    if (layout) {
        // Every item of a layout has its row.
        int rows = 0;
        for (const FormRow &other : all) {
            const QStringList p = u(other.place).split(QLatin1Char(' '));
            if ((p[0] == QLatin1String("grid") || p[0] == QLatin1String("box")) && p[1] == name)
                ++rows;
        }
        if (layout->count() != rows)
            return QStringLiteral("%1 items, the table has %2").arg(layout->count()).arg(rows);
    }

    // A null text column means "not checked", while "" demands an empty text, so the raw pointer
    // is tested before any conversion.
    if (row.text && widget) {
        const QString shown = shownText(widget);
        // For a ColorButton the text property, read through the meta-object, has to agree with
        // what text() returns by way of QAbstractButton. For other widgets want is the shown text
        // itself, and the second comparison adds nothing.
        const QString want = qobject_cast<ColorButton *>(widget) ? widget->property("text").toString() : shown;
        if (shown != u(row.text) || want != u(row.text))
            return QStringLiteral("text \"%1\"").arg(shown);
    }

    // Flags every widget of these forms shares; the dialog is not shown yet and
    // the tab widget keeps its other pages hidden.
    if (widget) {
        if ((widget != &dialog && how != QLatin1String("page") && widget->isHidden()) || !widget->isEnabled())
            return QStringLiteral("hidden or disabled");
        if (auto *edit = qobject_cast<QLineEdit *>(widget)) {
            // The flags are checked in both directions. A line edit whose row doesn't say
            // echo=Password or ro=1 must have normal echo and accept typing, so a flag set by
            // accident fails without the table mentioning it. 32767 is Qt's default length limit.
            const auto echo = u(row.settings).contains(QLatin1String("echo=Password")) ? QLineEdit::Password : QLineEdit::Normal;
            if (edit->echoMode() != echo || edit->validator() || !edit->inputMask().isEmpty()
                || edit->maxLength() != 32767)
                return QStringLiteral("echo mode, validator, mask or length limit");
            if (edit->isReadOnly() != u(row.settings).contains(QLatin1String("ro=1")))
                return QStringLiteral("read-only %1").arg(edit->isReadOnly());
        }
        if (auto *combo = qobject_cast<QComboBox *>(widget);
            combo && combo->isEditable() != u(row.settings).contains(QLatin1String("editable=1")))
            return QStringLiteral("editable %1").arg(combo->isEditable());
    }

    // Settings read "key=value;key=value". Empty parts are dropped, so an empty column means no
    // settings and a trailing semicolon does no harm.
    const QStringList settings = u(row.settings).split(QLatin1Char(';'), Qt::SkipEmptyParts);
    for (const QString &setting : settings) {
        const QString key = setting.section(QLatin1Char('='), 0, 0);
        // Takes everything after the first "=", so a value may itself contain that sign.
        const QString value = setting.section(QLatin1Char('='), 1);
        // Becomes 0 for a value that is not a number, such as a policy name; the branches for such
        // keys use value instead.
        const int n = value.toInt();
        QString bad;
        if (key == QLatin1String("hint")) {
            // The spacer keys hint, h and v read item, so they belong only in rows placed in a
            // grid or a box. "hint=40x20" is cut at the "x" into 40 and 20.
            const QSize hint(value.section(QLatin1Char('x'), 0, 0).toInt(), value.section(QLatin1Char('x'), 1).toInt());
            if (item->spacerItem()->sizeHint() != hint)
                bad = QStringLiteral("size hint");
        } else if (key == QLatin1String("h") || key == QLatin1String("v")) {
            const QSizePolicy p = item->spacerItem()->sizePolicy();
            if ((key == QLatin1String("h") ? p.horizontalPolicy() : p.verticalPolicy()) != policyNamed(value))
                bad = QStringLiteral("spacer policy");
        } else if (key == QLatin1String("policy")) {
            // Written as "horizontal/vertical", for example "Expanding/Fixed". The stretch factors
            // have no key of their own and must be 0 wherever a policy is given.
            const QSizePolicy p = widget->sizePolicy();
            if (p.horizontalPolicy() != policyNamed(value.section(QLatin1Char('/'), 0, 0))
                || p.verticalPolicy() != policyNamed(value.section(QLatin1Char('/'), 1))
                || p.horizontalStretch() != 0 || p.verticalStretch() != 0)
                bad = QStringLiteral("size policy");
        } else if (key == QLatin1String("index")) {
            // index and count serve both combo boxes and tab widgets; whatever is not a combo box
            // is taken to be a tab widget.
            if (auto *combo = qobject_cast<QComboBox *>(widget))
                bad = combo->currentIndex() != n ? QStringLiteral("index %1").arg(combo->currentIndex()) : QString();
            else
                bad = static_cast<QTabWidget *>(widget)->currentIndex() != n ? QStringLiteral("current tab") : QString();
        } else if (key == QLatin1String("count")) {
            if (auto *combo = qobject_cast<QComboBox *>(widget))
                bad = combo->count() != n ? QStringLiteral("count %1").arg(combo->count()) : QString();
            else
                bad = static_cast<QTabWidget *>(widget)->count() != n ? QStringLiteral("page count") : QString();
        } else if (key == QLatin1String("maxVisible")) {
            // Many branches from here on cast without asking the widget's type. They rely on the
            // table giving a key only to a class that supports it; the class check at the top has
            // already made sure that the object matches its row.
            bad = static_cast<QComboBox *>(widget)->maxVisibleItems() != n ? key : QString();
        } else if (key == QLatin1String("maxCount")) {
            bad = static_cast<QComboBox *>(widget)->maxCount() != n ? key : QString();
        } else if (key == QLatin1String("checked")) {
            bad = static_cast<QAbstractButton *>(widget)->isChecked() != bool(n) ? key : QString();
        } else if (key == QLatin1String("ro") || key == QLatin1String("echo") || key == QLatin1String("editable")) {
            // checked with the line edit flags above
        } else if (key == QLatin1String("dmin") || key == QLatin1String("dmax") || key == QLatin1String("dvalue")) {
            auto *spin = static_cast<QDoubleSpinBox *>(widget);
            const double got = key == QLatin1String("dmin") ? spin->minimum()
                             : key == QLatin1String("dmax") ? spin->maximum() : spin->value();
            // Doubles are compared with a relative tolerance, so a limit such as 0.1 doesn't fail
            // on rounding. An expected 0 is matched by 0 alone.
            bad = !qFuzzyCompare(got, value.toDouble()) ? QStringLiteral("%1 %2").arg(key).arg(got) : QString();
        } else if (key == QLatin1String("decimals")) {
            bad = static_cast<QDoubleSpinBox *>(widget)->decimals() != n ? key : QString();
        } else if (key == QLatin1String("buttons")) {
            // The value after the key is not read: naming the key asks for OK and Cancel side by
            // side. hline, selectRows, frameShape and frameShadow likewise state one fixed
            // expectation.
            auto *box = static_cast<QDialogButtonBox *>(widget);
            bad = box->standardButtons() != (QDialogButtonBox::Ok | QDialogButtonBox::Cancel)
                    || box->orientation() != Qt::Horizontal ? key : QString();
        } else if (key == QLatin1String("progress")) {
            bad = static_cast<QProgressBar *>(widget)->value() != n ? key : QString();
        } else if (key == QLatin1String("textVisible")) {
            bad = static_cast<QProgressBar *>(widget)->isTextVisible() != bool(n) ? key : QString();
        } else if (key == QLatin1String("maxSize")) {
            const QSize want(value.section(QLatin1Char('x'), 0, 0).toInt(), value.section(QLatin1Char('x'), 1).toInt());
            bad = widget->maximumSize() != want ? key : QString();
        } else if (key == QLatin1String("hline")) {
            auto *frame = static_cast<QFrame *>(widget);
            bad = frame->frameShape() != QFrame::HLine || frame->frameShadow() != QFrame::Sunken ? key : QString();
        } else if (key == QLatin1String("min") || key == QLatin1String("max") || key == QLatin1String("value")) {
            auto *spin = static_cast<QSpinBox *>(widget);
            const int got = key == QLatin1String("min") ? spin->minimum()
                          : key == QLatin1String("max") ? spin->maximum() : spin->value();
            bad = got != n ? QStringLiteral("%1 %2").arg(key).arg(got) : QString();
        } else if (key == QLatin1String("wrap")) {
            bad = static_cast<QLabel *>(widget)->wordWrap() != bool(n) ? key : QString();
        } else if (key == QLatin1String("constraint")) {
            // Every value other than "Fixed" stands for the default constraint.
            const auto want = value == QLatin1String("Fixed") ? QLayout::SetFixedSize : QLayout::SetDefaultConstraint;
            bad = layout->sizeConstraint() != want ? key : QString();
        } else if (key == QLatin1String("margins")) {
            // A single number for all four sides.
            bad = layout->contentsMargins() != QMargins(n, n, n, n) ? key : QString();
        } else if (key == QLatin1String("minSize")) {
            bad = widget->minimumSize() != QSize(200, 200) ? key : QString();
        } else if (key == QLatin1String("layout")) {
            // The key asks for the absence of a layout, whatever its value; model does the same
            // for an item view's model.
            bad = widget->layout() ? QStringLiteral("has a layout") : QString();
        } else if (key == QLatin1String("family")) {
            bad = widget->font().family() != value ? key : QString();
        } else if (key == QLatin1String("pt")) {
            bad = widget->font().pointSize() != n ? QStringLiteral("point size %1").arg(widget->font().pointSize()) : QString();
        } else if (key == QLatin1String("bold")) {
            bad = widget->font().bold() != bool(n) ? key : QString();
        } else if (key == QLatin1String("weight")) {
            bad = widget->font().weight() != n ? key : QString();
        } else if (key == QLatin1String("italic")) {
            bad = widget->font().italic() != bool(n) ? key : QString();
        } else if (key == QLatin1String("pixmap")) {
            const QPixmap shown = static_cast<QLabel *>(widget)->pixmap(Qt::ReturnByValue);
            bad = shown.isNull() || !samePicture(shown, value) ? key : QString();
        } else if (key == QLatin1String("icon")) {
            const QIcon icon = static_cast<QAbstractButton *>(widget)->icon();
            // The icon is requested at the size of the picture file, so that no scaling gets in
            // the way of the pixel comparison.
            bad = icon.isNull() || !samePicture(icon.pixmap(QPixmap(value).size()), value) ? key : QString();
        } else if (key == QLatin1String("row")) {
            bad = static_cast<QListWidget *>(widget)->currentRow() != n ? key : QString();
        } else if (key == QLatin1String("sorting")) {
            auto *view = qobject_cast<QListWidget *>(widget);
            // Lists and table views each have their own isSortingEnabled, with no common base
            // class offering it, hence the two casts.
            const bool sorting = view ? view->isSortingEnabled() : static_cast<QTableView *>(widget)->isSortingEnabled();
            bad = sorting != bool(n) ? key : QString();
        } else if (key == QLatin1String("selectRows")) {
            bad = static_cast<QAbstractItemView *>(widget)->selectionBehavior() != QAbstractItemView::SelectRows ? key : QString();
        } else if (key == QLatin1String("model")) {
            bad = static_cast<QAbstractItemView *>(widget)->model() ? QStringLiteral("has a model") : QString();
        } else if (key == QLatin1String("clearButton")) {
            bad = static_cast<QLineEdit *>(widget)->isClearButtonEnabled() != bool(n) ? key : QString();
        } else if (key == QLatin1String("frameShape")) {
            bad = static_cast<QFrame *>(widget)->frameShape() != QFrame::StyledPanel ? key : QString();
        } else if (key == QLatin1String("frameShadow")) {
            bad = static_cast<QFrame *>(widget)->frameShadow() != QFrame::Raised ? key : QString();
        } else {
            // A misspelt key in a table fails its row instead of being skipped.
            bad = QStringLiteral("unknown setting %1").arg(key);
        }
        if (!bad.isEmpty())
            return bad;
    }
    return QString();
}

// Names of the widgets and layouts the form made, Qt's own parts aside.
QStringList madeNames(QDialog &dialog)
{
    QStringList names;
    // Repeated names are kept, so an object made twice makes the list longer than the table and
    // shows in the comparison.
    for (QObject *o : dialog.findChildren<QObject *>()) {
        const QString n = o->objectName();
        // Qt names the inner parts of its composite widgets with these prefixes, such as the line
        // edit inside a spin box.
        if (n.isEmpty() || n.startsWith(QLatin1String("qt_")) || n.startsWith(QLatin1String("_q_")))
            continue;
        // The tab bar's own scroll buttons.
        if (qobject_cast<QTabBar *>(o->parent()))
            continue;
        if (qobject_cast<QWidget *>(o) || qobject_cast<QLayout *>(o))
            names << n;
    }
    return names;
}

// Overwrites every text that retranslateUi sets.
void scramble(QDialog &dialog)
{
    dialog.setWindowTitle(QStringLiteral("scrambled"));
    for (QWidget *w : dialog.findChildren<QWidget *>()) {
        // The inner parts of composite widgets hold no text that the form sets, so nothing would
        // put them right again.
        if (w->objectName().startsWith(QLatin1String("qt_")))
            continue;
        if (auto *combo = qobject_cast<QComboBox *>(w)) {
            for (int i = 0; i < combo->count(); ++i)
                combo->setItemText(i, QStringLiteral("scrambled"));
        } else if (auto *list = qobject_cast<QListWidget *>(w)) {
            for (int i = 0; i < list->count(); ++i)
                list->item(i)->setText(QStringLiteral("scrambled"));
        } else if (auto *tabs = qobject_cast<QTabWidget *>(w)) {
            for (int i = 0; i < tabs->count(); ++i)
                tabs->setTabText(i, QStringLiteral("scrambled"));
        } else if (auto *box = qobject_cast<QGroupBox *>(w)) {
            // From here on, widgets that would not get their first state back are left out.
            // Setting a text on a label removes its picture, so picture labels are skipped, as are
            // buttons with an icon. A line edit that is empty stays empty, which is what its row
            // goes on expecting.
            box->setTitle(QStringLiteral("scrambled"));
        } else if (auto *label = qobject_cast<QLabel *>(w); label && label->pixmap(Qt::ReturnByValue).isNull()) {
            label->setText(QStringLiteral("scrambled"));
        } else if (auto *button = qobject_cast<QAbstractButton *>(w); button && button->icon().isNull()) {
            button->setText(QStringLiteral("scrambled"));
        } else if (auto *edit = qobject_cast<QLineEdit *>(w); edit && !edit->text().isEmpty()) {
            edit->setText(QStringLiteral("scrambled"));
        }
    }
}

} // namespace

// Qt Test calls the slots one by one; where a slot has a partner ending in _data, that runs first
// and the test is repeated for each row it made.
class tst_FormTrees : public QObject
{
    Q_OBJECT

private slots:
    void rows_data();
    void rows();
    void everyObjectHasItsRow_data();
    void everyObjectHasItsRow();
    void secondRetranslateRestores_data();
    void secondRetranslateRestores();
    void serialFormRetranslateResetsFields();
    void comboDeviceRefusesTypingAndOverflow_data();
    void comboDeviceRefusesTypingAndOverflow();
    void newProjectSizesSplitAtX();
    void pickerGeometryIsFixed();
    void pictures_data();
    void pictures();
    void varManagerIcons();
};

// One test row per form, shared by the tests that look at a form as a whole. The column carries
// the class name, from which formNamed finds the form again.
static void formColumns()
{
    QTest::addColumn<QString>("form");
    for (const FormKind &f : forms())
        QTest::newRow(f.cls) << QString::fromLatin1(f.cls);
}

void tst_FormTrees::rows_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<int>("index");
    for (const FormKind &f : forms()) {
        for (int i = 0; i < f.count; ++i) {
            const FormRow &row = f.rows[i];
            // The tag names the failing object in the test output, as in
            // "CGVNewNetDlg/comboDevice". Spacers have no name, so their place stands in for it.
            const QString tag = QStringLiteral("%1/%2").arg(QLatin1String(f.cls),
                *row.name ? QString::fromUtf8(row.name) : QStringLiteral("spacer@%1").arg(QLatin1String(row.place)));
            QTest::newRow(qPrintable(tag)) << QString::fromLatin1(f.cls) << i;
        }
    }
}

void tst_FormTrees::rows()
{
    QFETCH(QString, form);
    QFETCH(int, index);
    const FormKind &f = formNamed(form);
    // A fresh form for each row, so no check depends on what an earlier one did.
    std::unique_ptr<BuiltForm> built(f.make());
    const QList<FormRow> all(f.rows, f.rows + f.count);
    const QString bad = checkRow(built->dialog, f.rows[index], all);
    QVERIFY2(bad.isEmpty(), qPrintable(bad));
}

void tst_FormTrees::everyObjectHasItsRow_data() { formColumns(); }

void tst_FormTrees::everyObjectHasItsRow()
{
    QFETCH(QString, form);
    const FormKind &f = formNamed(form);
    std::unique_ptr<BuiltForm> built(f.make());
    QStringList want;
    // Row 0 is the dialog itself. findChildren doesn't return it, so its name is compared
    // separately at the end.
    for (int i = 1; i < f.count; ++i) {
        if (*f.rows[i].name)
            want << QString::fromUtf8(f.rows[i].name);
    }
    QStringList made = madeNames(built->dialog);
    // Creation order and table order may differ; only the set of names and how often each occurs
    // matter.
    made.sort();
    want.sort();
    QCOMPARE(made, want);
    QCOMPARE(built->dialog.objectName(), form);
}

void tst_FormTrees::secondRetranslateRestores_data() { formColumns(); }

void tst_FormTrees::secondRetranslateRestores()
{
    QFETCH(QString, form);
    const FormKind &f = formNamed(form);
    std::unique_ptr<BuiltForm> built(f.make());
    scramble(built->dialog);
    built->Retranslate();
    const QList<FormRow> all(f.rows, f.rows + f.count);
    // All rows are checked again, not just those with texts, so a retranslation that duplicated
    // entries or moved a setting would fail too.
    for (int i = 0; i < f.count; ++i) {
        const QString bad = checkRow(built->dialog, f.rows[i], all);
        QVERIFY2(bad.isEmpty(), qPrintable(QStringLiteral("%1: %2").arg(QString::fromUtf8(f.rows[i].name), bad)));
    }
}

void tst_FormTrees::serialFormRetranslateResetsFields()
{
    QDialog dialog;
    Ui_CGVNewComDlg ui;
    ui.setupUi(&dialog);
    // Values a dialog writes into these fields don't survive retranslateUi: 128 goes back to the
    // form's 64 and 200 to its 50. Code that fills them has to do so after the call, or again
    // after each later one.
    ui.editFrameLen->setText(QStringLiteral("128"));
    ui.editFrameTimePeriod->setText(QStringLiteral("200"));
    ui.editProtocol->setText(QStringLiteral("ModbusRTU"));
    // The form brings no entries for this box, so the two added here are all it has, and
    // retranslating must not clear them.
    ui.comboDevice->addItems({QStringLiteral("FX2N"), QStringLiteral("ModbusRTU")});
    ui.retranslateUi(&dialog);
    QCOMPARE(ui.editFrameLen->text(), QStringLiteral("64"));
    QCOMPARE(ui.editFrameTimePeriod->text(), QStringLiteral("50"));
    QCOMPARE(ui.editProtocol->text(), QString());
    // The dialog's own entries stay.
    QCOMPARE(ui.comboDevice->count(), 2);
    QCOMPARE(ui.cboLink->count(), 2);
}

void tst_FormTrees::comboDeviceRefusesTypingAndOverflow_data()
{
    QTest::addColumn<QString>("form");
    QTest::newRow("serial") << QStringLiteral("CGVNewComDlg");
    QTest::newRow("network") << QStringLiteral("CGVNewNetDlg");
}

void tst_FormTrees::comboDeviceRefusesTypingAndOverflow()
{
    QFETCH(QString, form);
    std::unique_ptr<BuiltForm> built(formNamed(form).make());
    QDialog &dialog = built->dialog;
    auto *combo = dialog.findChild<QComboBox *>(QStringLiteral("comboDevice"));
    auto *protocol = dialog.findChild<QLineEdit *>(QStringLiteral("editProtocol"));
    // The box accepts at most 100 entries and ignores further ones: "device 0" to "device 99"
    // stay, and the last 20 are dropped.
    for (int i = 0; i < 120; ++i)
        combo->addItem(QStringLiteral("device %1").arg(i));
    QCOMPARE(combo->count(), 100);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    combo->setCurrentIndex(3);
    // In a box that is not editable, typing only searches the entries. It must neither add one nor
    // bring up a line edit.
    QTest::keyClicks(combo, QStringLiteral("xyz"));
    QCOMPARE(combo->count(), 100);
    QVERIFY(!combo->lineEdit());
    // The protocol field shows what the dialog writes and takes no typing.
    protocol->setText(QStringLiteral("ModbusTCP"));
    QTest::keyClicks(protocol, QStringLiteral("abc"));
    QCOMPARE(protocol->text(), QStringLiteral("ModbusTCP"));
}

void tst_FormTrees::newProjectSizesSplitAtX()
{
    // The dialog splits a size entry at "x" to fill the spin boxes.
    QDialog dialog;
    Ui_CGVNewProjectDlg ui;
    ui.setupUi(&dialog);
    // The last entry is left out, as it is the one without a size.
    for (int i = 0; i < ui.comboBox->count() - 1; ++i) {
        const QStringList parts = ui.comboBox->itemText(i).split(QLatin1Char('x'));
        QCOMPARE(parts.size(), 2);
        bool wOk = false, hOk = false;
        const int w = parts[0].trimmed().toInt(&wOk);
        const int h = parts[1].trimmed().toInt(&hOk);
        QVERIFY(wOk && hOk);
        ui.spinNewW->setValue(w);
        ui.spinNewH->setValue(h);
        // A spin box clamps what it is given, so reading the same number back proves that each
        // offered size lies within its range.
        QCOMPARE(ui.spinNewW->value(), w);
        QCOMPARE(ui.spinNewH->value(), h);
    }
    // Entry 10 has no "x" and splits into a single part, which is how a dialog can tell it from a
    // size.
    QCOMPARE(ui.comboBox->itemText(10).split(QLatin1Char('x')).size(), 1);
    // Values outside the range are pulled to its nearest end: 50 becomes 100, and 120000 becomes
    // 99999.
    ui.spinNewW->setValue(50);
    QCOMPARE(ui.spinNewW->value(), 100);
    ui.spinNewH->setValue(120000);
    QCOMPARE(ui.spinNewH->value(), 99999);
}

void tst_FormTrees::pickerGeometryIsFixed()
{
    QDialog dialog;
    Ui_CHMIValueTypeDlg ui;
    ui.setupUi(&dialog);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // Much larger than the form. Nothing may move, because the list and the button strip are
    // placed by coordinates and not by a layout of the dialog.
    dialog.resize(900, 600);
    QApplication::processEvents();
    QCOMPARE(ui.listTag->geometry(), QRect(20, 30, 431, 161));
    // QRect::right() is left plus width minus 1, so in a strip 284 pixels wide the last button
    // must end at 283.
    QCOMPARE(ui.layoutWidget->geometry(), QRect(170, 200, 284, 36));
    // The spacer pushes the buttons to the right end of the strip.
    QCOMPARE(ui.btnCancel->geometry().right(), ui.layoutWidget->width() - 1);
}

void tst_FormTrees::pictures_data() { formColumns(); }

// Every page of every form, grabbed offscreen into the test's output folder.
void tst_FormTrees::pictures()
{
    QFETCH(QString, form);
    const FormKind &f = formNamed(form);
    std::unique_ptr<BuiltForm> built(f.make());
    QDialog &dialog = built->dialog;
    // The first row describes the dialog, and its place reads "size W H".
    const QStringList size = QString::fromLatin1(f.rows[0].place).split(QLatin1Char(' '));
    const QSize want(size[1].toInt(), size[2].toInt());
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QDir out(QCoreApplication::applicationDirPath());
    out.mkpath(QStringLiteral("form_pictures"));
    out.cd(QStringLiteral("form_pictures"));
    auto *tabs = dialog.findChild<QTabWidget *>(QStringLiteral("tabWidget"));
    // A form without a tab widget of this name counts as a single page.
    const int pages = tabs ? tabs->count() : 1;
    for (int page = 0; page < pages; ++page) {
        if (tabs)
            tabs->setCurrentIndex(page);
        // Lets the newly selected page be laid out and painted before it is grabbed.
        QApplication::processEvents();
        const QImage shot = dialog.grab().toImage();
        // The form's size, unless the dialog's layout needs more with this
        // platform's fonts (the tag editor's alarm page does).
        QCOMPARE(shot.size() / shot.devicePixelRatio(), want.expandedTo(dialog.minimumSize()));
        // Not a blank sheet: the page draws its widgets.
        const QRgb corner = shot.pixel(shot.width() / 2, shot.height() - 1);
        // Takes the pixel at the middle of the bottom edge as background and samples every seventh
        // pixel both ways. A 400x300 picture gives 58 by 43, or 2494 samples, of which more than
        // 50 have to differ.
        int differing = 0;
        for (int y = 0; y < shot.height(); y += 7) {
            for (int x = 0; x < shot.width(); x += 7)
                differing += shot.pixel(x, y) != corner;
        }
        QVERIFY(differing > 50);
        const QString file = out.filePath(QStringLiteral("%1_%2.png").arg(form).arg(page));
        QVERIFY(shot.save(file));
    }
}

void tst_FormTrees::varManagerIcons()
{
    QDialog dialog;
    Ui_CGVVarManagerDlg ui;
    ui.setupUi(&dialog);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // The viewport is grabbed because visualItemRect gives its rectangles in viewport coordinates.
    const QImage shot = ui.listType->viewport()->grab().toImage();
    const qreal dpr = shot.devicePixelRatio();
    auto iconPart = [&](int row) {
        // Cuts the left part of a row, wide enough for the icon but not the whole text, so rows
        // with different texts can be compared. The rectangle is in logical pixels and the picture
        // in device pixels, hence the factor dpr. With no icon size set on the list, 16 is
        // assumed.
        const QRect r = ui.listType->visualItemRect(ui.listType->item(row));
        const int side = ui.listType->iconSize().isValid() ? ui.listType->iconSize().width() : 16;
        return shot.copy(QRect(r.topLeft() * dpr, QSize(side + 4, r.height()) * dpr));
    };
    QCOMPARE(iconPart(1), iconPart(2));
    QVERIFY(iconPart(0) != iconPart(1));
    // Rows 1 and 2 share one icon; row 0 shows its own picture.
    QCOMPARE(ui.listType->item(1)->icon().cacheKey(), ui.listType->item(2)->icon().cacheKey());
    QVERIFY(!ui.listType->item(0)->icon().isNull());
    const QImage drive = ui.listType->item(0)->icon().pixmap(16).toImage();
    const QImage base = ui.listType->item(1)->icon().pixmap(16).toImage();
    QVERIFY(drive != base);
    // The menu frame starts above the dialog: only its lower 31 pixels show.
    QCOMPARE(ui.frmMenu->geometry().intersected(dialog.rect()).height(), 31);
}

QTEST_MAIN(tst_FormTrees)
#include "tst_formtrees.moc"
