/*
 * Implements the colour pop-up and its small swatch widgets. A press on a swatch emits activated()
 * with its id, and the dialog turns that id into a colour from the fixed table or from the shared
 * history. Each successful choice is first stored in m_node and then goes through report(), which
 * emits colorChanged() and closes the dialog. Standard and custom colours are also added to the
 * history, whose changed() signal refills the recent row.
 */
#include "Panelwright/panels/colors/colorpalettedialog.h"

#include "Panelwright/panels/colors/colorhistory.h"
#include "kernel/geometry/gvdialogrunner.h"

#include <QtGui/QPainter>
#include <QtGui/QPen>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace {
// Colour text and name are plain literals, so the table needs no construction at start-up; QColor
// and tr() are applied when an entry is used.
struct PaletteEntry
{
    const char *color;
    const char *name;
};

// The order fixes the ids and the place in the grid, nine entries to a row. QT_TRANSLATE_NOOP only
// marks a name for the translation tools and leaves the text untranslated. Some colours occur
// twice under different names, such as #2e3436 at ids 25 and 28.
const PaletteEntry kPalette[] = {
    {"#ef2929", QT_TRANSLATE_NOOP("ColorPaletteDialog", "Light Scarlet Red")},
    {"#fcaf3e", QT_TRANSLATE_NOOP("ColorPaletteDialog", "Light Orange")},
    {"#fce94f", QT_TRANSLATE_NOOP("ColorPaletteDialog", "Light Butter")},
    {"#8ae234", QT_TRANSLATE_NOOP("ColorPaletteDialog", "Light Chameleon")},
    {"#729fcf", QT_TRANSLATE_NOOP("ColorPaletteDialog", "Light Sky Blue")},
    {"#ad7fa8", QT_TRANSLATE_NOOP("ColorPaletteDialog", "Light Plum")},
    {"#e9b96e", QT_TRANSLATE_NOOP("ColorPaletteDialog", "Light Chocolate")},
    {"#888a85", QT_TRANSLATE_NOOP("ColorPaletteDialog", "Light Aluminum 1")},
    {"#eeeeec", QT_TRANSLATE_NOOP("ColorPaletteDialog", "Light Aluminum 2")},
    {"#cc0000", QT_TRANSLATE_NOOP("ColorPaletteDialog", "Scarlet Red")},
    {"#f57900", QT_TRANSLATE_NOOP("ColorPaletteDialog", "Orange")},
    {"#edd400", QT_TRANSLATE_NOOP("ColorPaletteDialog", "Butter")},
    {"#73d216", QT_TRANSLATE_NOOP("ColorPaletteDialog", "Chameleon")},
    {"#3465a4", QT_TRANSLATE_NOOP("ColorPaletteDialog", "Sky Blue")},
    {"#75507b", QT_TRANSLATE_NOOP("ColorPaletteDialog", "Plum")},
    {"#c17d11", QT_TRANSLATE_NOOP("ColorPaletteDialog", "Chocolate")},
    {"#555753", QT_TRANSLATE_NOOP("ColorPaletteDialog", "Aluminum 1")},
    {"#d3d7cf", QT_TRANSLATE_NOOP("ColorPaletteDialog", "Aluminum 2")},
    {"#a40000", QT_TRANSLATE_NOOP("ColorPaletteDialog", "Dark Scarlet Red")},
    {"#ce5c00", QT_TRANSLATE_NOOP("ColorPaletteDialog", "Dark Orange")},
    {"#c4a000", QT_TRANSLATE_NOOP("ColorPaletteDialog", "Dark Butter")},
    {"#4e9a06", QT_TRANSLATE_NOOP("ColorPaletteDialog", "Dark Chameleon")},
    {"#204a87", QT_TRANSLATE_NOOP("ColorPaletteDialog", "Dark Sky Blue")},
    {"#5c3566", QT_TRANSLATE_NOOP("ColorPaletteDialog", "Dark Plum")},
    {"#8f5902", QT_TRANSLATE_NOOP("ColorPaletteDialog", "Dark Chocolate")},
    {"#2e3436", QT_TRANSLATE_NOOP("ColorPaletteDialog", "Dark Aluminum 1")},
    {"#babdb6", QT_TRANSLATE_NOOP("ColorPaletteDialog", "Dark Aluminum 2")},
    {"#000000", QT_TRANSLATE_NOOP("ColorPaletteDialog", "Black")},
    {"#2e3436", QT_TRANSLATE_NOOP("ColorPaletteDialog", "Very Dark Gray")},
    {"#555753", QT_TRANSLATE_NOOP("ColorPaletteDialog", "Darker Gray")},
    {"#888a85", QT_TRANSLATE_NOOP("ColorPaletteDialog", "Dark Gray")},
    {"#babdb6", QT_TRANSLATE_NOOP("ColorPaletteDialog", "Medium Gray")},
    {"#d3d7cf", QT_TRANSLATE_NOOP("ColorPaletteDialog", "Light Gray")},
    {"#eeeeec", QT_TRANSLATE_NOOP("ColorPaletteDialog", "Lighter Gray")},
    {"#f3f3f3", QT_TRANSLATE_NOOP("ColorPaletteDialog", "Very Light Gray")},
    {"#ffffff", QT_TRANSLATE_NOOP("ColorPaletteDialog", "White")},
};
constexpr int kPaletteSize = int(sizeof(kPalette) / sizeof(kPalette[0]));
// Adding or removing a single entry stops the build here; the row and column constants must change
// with the table.
static_assert(kPaletteSize == ColorPaletteDialog::kPaletteRows * ColorPaletteDialog::kPaletteColumns,
              "4 rows of 9");

QGroupBox *centredBox(const QString &title)
{
    auto *box = new QGroupBox(title);
    box->setAlignment(Qt::AlignHCenter);
    return box;
}

QPushButton *plainButton(const QString &text)
{
    auto *button = new QPushButton(text);
    // Push buttons inside a QDialog are auto-default unless told otherwise, and Return would then
    // press one of them.
    button->setAutoDefault(false);
    button->setDefault(false);
    return button;
}
} // namespace

// ---- ColorSwatch ----

ColorSwatch::ColorSwatch(const QColor &color, int width, int height)
    : QPixmap(width, height)
{
    // A new QPixmap has undefined content, so the border around the rectangle has to be cleared
    // explicitly.
    fill(Qt::transparent);
    QPainter painter(this);
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(color);
    // With a 1-pixel pen the outline is drawn one pixel beyond the rectangle's width and height.
    // For a width of 25 the rectangle is 22 wide, its right line falls on column 23, and columns 0
    // and 24 stay transparent.
    painter.drawRect(QRect(1, 1, width - 3, height - 3));
}

// ---- ColorPaletteItem ----

ColorPaletteItem::ColorPaletteItem(int id, const QColor &color, const QString &tooltip, QWidget *parent)
    : QWidget(parent), m_id(id), m_color(color)
{
    setToolTip(tooltip);
    setMinimumSize(minimumSizeHint());
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

// Lets the dialog reuse its recent items for new entries instead of creating widgets again. The
// enabled state is left alone and must be set by the caller.
void ColorPaletteItem::setColor(int id, const QColor &color, const QString &tooltip)
{
    m_id = id;
    m_color = color;
    setToolTip(tooltip);
    update();
}

QSize ColorPaletteItem::minimumSizeHint() const
{
    // 2 * 4 + 25 + 1 gives a square of 34 pixels, and the Fixed size policy keeps layouts from
    // stretching it.
    const int side = 2 * kMargin + kSwatch + kOutline;
    return QSize(side, side);
}

QSize ColorPaletteItem::sizeHint() const
{
    return minimumSizeHint();
}

void ColorPaletteItem::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setBrush(m_color);
    // One less than kSwatch because the pen adds a pixel: a size of 24 from 4 puts the outline on
    // pixels 4 to 28, which is 25 across.
    const QRect swatch(kMargin, kMargin, kSwatch - 1, kSwatch - 1);
    // Tested before the hover flag, so an unused recent item never shows the hover frame.
    if (!isEnabled()) {
        painter.setPen(QPen(palette().color(QPalette::Disabled, QPalette::Text), 1));
        painter.drawRect(swatch);
    } else if (m_hover) {
        // The hovered swatch grows over its margin to almost the full item. The square cap and
        // miter join keep the corners of the thicker line sharp.
        painter.setPen(QPen(palette().color(QPalette::Text), 2, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        painter.drawRect(QRect(1, 1, width() - 3, height() - 3));
    } else {
        painter.setPen(QPen(palette().color(QPalette::Text), 1));
        painter.drawRect(swatch);
    }
}

void ColorPaletteItem::enterEvent(QEvent *event)
{
    m_hover = true;
    update();
    QWidget::enterEvent(event);
}

void ColorPaletteItem::leaveEvent(QEvent *event)
{
    m_hover = false;
    update();
    QWidget::leaveEvent(event);
}

void ColorPaletteItem::mousePressEvent(QMouseEvent *)
{
    // Qt delivers no mouse presses to a disabled widget, so empty recent items do not get here.
    emit activated(m_id);
}

// ---- ColorPaletteDialog ----

int ColorPaletteDialog::paletteSize()
{
    return kPaletteSize;
}

QColor ColorPaletteDialog::paletteColor(int id)
{
    // An id outside the table gives an invalid QColor, and paletteName() gives an empty text, so
    // neither reads past the array.
    return id >= 0 && id < kPaletteSize ? QColor(QLatin1String(kPalette[id].color)) : QColor();
}

const char *ColorPaletteDialog::paletteName(int id)
{
    return id >= 0 && id < kPaletteSize ? kPalette[id].name : "";
}

ColorPaletteDialog::ColorPaletteDialog(const QString &defaultLabel, const QColor &defaultColor, const QColor &color,
                                       bool, QWidget *parent)
    : QDialog(parent, Qt::Popup | Qt::FramelessWindowHint)
    , m_defaultColor(defaultColor)
    , m_node(color)
    , m_history(ColorHistory::instance())
{
    connect(m_history, &ColorHistory::changed, this, &ColorPaletteDialog::onColorHistoryChanged);
    setStyleSheet(QStringLiteral("QDialog { background-color: white; border: 1px solid black; }"));

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    QGroupBox *standard = centredBox(tr("Standard Colors"));
    auto *grid = new QGridLayout(standard);
    grid->setSpacing(0);
    for (int id = 0; id < kPaletteSize; ++id) {
        // The item has no parent yet; adding it to the layout of the group box makes it that box's
        // child, which then deletes it. Id 10 lands in row 1, column 1.
        auto *item = new ColorPaletteItem(id, paletteColor(id), tr(kPalette[id].name));
        connect(item, &ColorPaletteItem::activated, this, &ColorPaletteDialog::onPaletteItemActivated);
        grid->addWidget(item, id / kPaletteColumns, id % kPaletteColumns);
    }
    layout->addWidget(standard);

    QGroupBox *recent = centredBox(tr("Recent Colors"));
    auto *row = new QHBoxLayout(recent);
    row->setSpacing(0);
    for (int id = 0; id < ColorHistory::kMaxEntries; ++id) {
        // Starts fully transparent and disabled, and becomes usable once onColorHistoryChanged()
        // finds an entry for it.
        auto *item = new ColorPaletteItem(id, QColor(0, 0, 0, 0), QString());
        item->setEnabled(false);
        connect(item, &ColorPaletteItem::activated, this, &ColorPaletteDialog::onHistoryItemActivated);
        row->addWidget(item);
        // This list does not own the items; it keeps them in entry order, so the position in the
        // list is also the id.
        m_historyItems.append(item);
    }
    layout->addWidget(recent);

    QPushButton *defaultButton = plainButton(defaultLabel);
    connect(defaultButton, &QPushButton::clicked, this, &ColorPaletteDialog::onDefaultButtonClicked);
    layout->addWidget(defaultButton);
    QPushButton *custom = plainButton(tr("Custom color..."));
    connect(custom, &QPushButton::clicked, this, &ColorPaletteDialog::onCustomColorButtonClicked);
    layout->addWidget(custom);

    // The signal only tells of later changes, so the first fill is done by hand, after all nine
    // items exist.
    onColorHistoryChanged();
}

// Sets the current value silently. It is what later choices are compared with and the colour the
// custom dialog starts from.
void ColorPaletteDialog::setColorNode(const model::ColorNode &node)
{
    m_node = node;
}

void ColorPaletteDialog::report(const model::ColorNode &node, bool isDefault)
{
    // The signal goes out before accept(), so receivers have the new value by the time the dialog
    // is finished.
    emit colorChanged(node, isDefault);
    accept();
}

void ColorPaletteDialog::onPaletteItemActivated(int id)
{
    // Building the node before the range check is harmless, since a bad id only gives an invalid
    // colour. The check must still precede kPalette[id] below. Choosing the current colour again
    // returns without a signal and leaves the pop-up open.
    const model::ColorNode node(paletteColor(id));
    if (id < 0 || id >= kPaletteSize || node == m_node)
        return;
    m_node = node;
    // Stores the untranslated name. The changed() signal runs onColorHistoryChanged() within this
    // call, so the recent row is up to date before the dialog reports.
    m_history->recordColor(node.color(), QLatin1String(kPalette[id].name));
    report(m_node, false);
}

void ColorPaletteDialog::onHistoryItemActivated(int id)
{
    // The stored list may have shrunk since the items were filled (another
    // designer writing the same settings): such a press picks nothing.
    const QList<QColor> colors = m_history->colors();
    if (id < 0 || id >= colors.size())
        return;
    // Unlike a standard colour, a recent one is reported even if it equals the current node, and
    // it is not recorded again, so the order of the history stays as it was.
    m_node = model::ColorNode(colors.at(id));
    report(m_node, false);
}

void ColorPaletteDialog::onDefaultButtonClicked()
{
    // The default is reported with the flag set to true and is not added to the history.
    m_node = model::ColorNode(m_defaultColor);
    report(m_node, true);
}

void ColorPaletteDialog::onCustomColorButtonClicked()
{
    const QColor chosen = GVChooseColor(m_node.color(), this, tr("Custom Color"));
    // An invalid colour counts as no choice: the node stays unchanged and the pop-up stays open.
    if (!chosen.isValid())
        return;
    const model::ColorNode node(chosen);
    if (node == m_node)
        return;
    m_node = node;
    m_history->recordColor(chosen, tr("Custom Color %1").arg(chosen.name()));
    report(m_node, false);
}

void ColorPaletteDialog::onKeySelected(QString key)
{
    // The node carries the key together with the colour #eeeeec, and nothing is recorded in the
    // history.
    m_node = model::ColorNode(true, QColor(238, 238, 236), key);
    report(m_node, false);
}

void ColorPaletteDialog::onColorHistoryChanged()
{
    // Names and colours come from two separate reads of the store. If another process changes it
    // in between, names.value(i) gives an empty tooltip where at(i) could run past the end.
    const QStringList names = m_history->colorNames();
    const QList<QColor> colors = m_history->colors();
    for (int i = 0; i < m_historyItems.size(); ++i) {
        ColorPaletteItem *item = m_historyItems.at(i);
        if (i < colors.size()) {
            item->setColor(i, colors.at(i), names.value(i));
            item->setEnabled(true);
        } else {
            // With three entries, items 0 to 2 are enabled and items 3 to 8 are disabled; a
            // disabled item keeps its last colour and tooltip.
            item->setEnabled(false);
        }
    }
}
