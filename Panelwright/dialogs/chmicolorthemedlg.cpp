/*
 * Edits a default shape style and its name through colour buttons, spin boxes, check boxes and a
 * font box. The picker combos do not write to the style: their selection signals put values into
 * the spin boxes, and Save reads those. UpdateData must run before Save, because it records the
 * bold state and font family shown, which Save needs to tell a changed choice from an untouched
 * one.
 */
#include "Panelwright/dialogs/chmicolorthemedlg.h"

#include "Panelwright/forms/ui_chmicolorthemedlg.h"

#include <limits>

namespace {

// Both ends are included when the step lands on the last value: Range(0, 28, 2) gives the fifteen
// values 0, 2, 4 up to 28. The step must be positive, or the loop would not move towards its end.
QList<int> Range(int from, int to, int step)
{
    QList<int> values;
    for (int v = from; v <= to; v += step)
        values << v;
    return values;
}

} // namespace

CHMIColorThemeDlg::CHMIColorThemeDlg(QWidget *parent)
    : QDialog(parent)
    , ui(new Ui_CHMIColorThemeDlg)
{
    ui->setupUi(this);
    ui->comboLineWidth->SetWidthList(Range(0, 28, 2));
    ui->comboLineType->SetStyleList(Range(0, 6, 1));
    ui->comboArrowTypeEnd->SetStyleList(Range(0, 10, 1));
    ui->comboArrowTypeStart->SetStyleList(Range(0, 10, 1));
    // Connected after the lists are filled, so filling them cannot write into the spin boxes.
    connect(ui->comboLineWidth, &QPenCombobox::SelectedItemChanged, this, &CHMIColorThemeDlg::lineWidthChanged);
    connect(ui->lineShapeWidth, &QPenCombobox::SelectedItemChanged, this, &CHMIColorThemeDlg::lineWidth2Changed);
    connect(ui->comboLineType, &QPenStyleCombox::SelectedItemChanged, this, &CHMIColorThemeDlg::lineTypeChanged);
    connect(ui->comboArrowTypeStart, &QArrowStyleCombox::SelectedItemChanged, this,
            &CHMIColorThemeDlg::arrowTypeChanged);
    connect(ui->comboArrowTypeEnd, &QArrowStyleCombox::SelectedItemChanged, this,
            &CHMIColorThemeDlg::arrowTypeChanged2);
    connect(ui->btnFillType, &CGVFillStyleCombox::SelectedItemChanged, this, &CHMIColorThemeDlg::fillTypeChanged);
    // The boxes hold any value of their fields, the arrows' -1 ("none") too.
    for (QSpinBox *box : {ui->spinFontSize, ui->spinLineWidth, ui->spinLineType, ui->spinFillType,
                          ui->spinLineShapeWidth, ui->spinStartArrow, ui->spinEndArrow})
        box->setRange(std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max());
    setWindowTitle(tr("Color Theme"));
    setFixedSize(size());
}

CHMIColorThemeDlg::~CHMIColorThemeDlg() = default;

void CHMIColorThemeDlg::UpdateData()
{
    ui->btnFontColor->setColor(m_style.m_crFont);
    ui->btnLineColor->setColor(m_style.m_crLine);
    ui->btnBackColor->setColor(m_style.m_crBk);
    ui->btnPatternColor->setColor(m_style.m_crPattern);
    ui->btnCanvasColor->setColor(m_style.m_crPreviewBk);
    ui->btnLineShapeColor->setColor(m_style.m_crOpenLine);
    ui->editName->setText(m_strName);
    // setValue clamps to the box's range. The full 32-bit range set in the constructor lets a
    // stored value such as -1 come back from Save unchanged.
    ui->spinFontSize->setValue(m_style.m_nPointSize);
    ui->spinLineWidth->setValue(m_style.m_nLineWidth);
    ui->spinLineType->setValue(m_style.m_nPenStyle);
    ui->spinFillType->setValue(m_style.m_nBrushType);
    ui->spinLineShapeWidth->setValue(m_style.m_nOpenLineWidth);
    ui->spinStartArrow->setValue(m_style.m_nStartArrow);
    ui->spinEndArrow->setValue(m_style.m_nEndArrow);
    // Weights from 500 up show as bold, so a weight of 600 ticks the box.
    m_bBoldShown = m_style.m_nWeight >= 500;
    ui->checkBold->setChecked(m_bBoldShown);
    ui->checkItalic->setChecked(m_style.m_nItalic != 0);
    ui->comboFont->setCurrentFont(QFont(m_style.m_strFaceName));
    // Read back from the box rather than taken from the style, so that Save compares with what was
    // really shown.
    m_strFontShown = ui->comboFont->currentFont().family();
}

void CHMIColorThemeDlg::Save()
{
    m_style.m_crFont = ui->btnFontColor->color();
    m_style.m_crLine = ui->btnLineColor->color();
    m_style.m_crBk = ui->btnBackColor->color();
    m_style.m_crPattern = ui->btnPatternColor->color();
    m_style.m_crPreviewBk = ui->btnCanvasColor->color();
    m_style.m_crOpenLine = ui->btnLineShapeColor->color();
    m_style.m_nPenStyle = ui->spinLineType->value();
    m_style.m_nLineWidth = ui->spinLineWidth->value();
    m_style.m_nOpenLineWidth = ui->spinLineShapeWidth->value();
    m_style.m_nBrushType = ui->spinFillType->value();
    m_style.m_nPointSize = ui->spinFontSize->value();
    m_style.m_nStartArrow = ui->spinStartArrow->value();
    m_style.m_nEndArrow = ui->spinEndArrow->value();
    // A weight or family left as shown stays as it was: the box only tells
    // bold from not, and the font box may not know the style's family.
    const bool bold = ui->checkBold->isChecked();
    // A style of weight 600 keeps it while the tick is untouched; clearing the tick makes it 400,
    // and ticking a style shown as not bold makes it 700.
    if (bold != m_bBoldShown)
        m_style.m_nWeight = bold ? 700 : 400;
    m_style.m_nItalic = ui->checkItalic->isChecked() ? 1 : 0;
    const QString family = ui->comboFont->currentFont().family();
    if (family != m_strFontShown)
        m_style.m_strFaceName = family;
    m_strName = ui->editName->text();
}

// Splits one picker code into two arrow values by table lookup: code 5 gives start 0 and end 2. A
// code below 0 or above 9 gives 0 for both, which also keeps the lookup inside the table.
void CHMIColorThemeDlg::ArrowPair(int code, int &start, int &end)
{
    static const int pairs[][2] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}, {2, 0}, {0, 2}, {2, 2}, {3, 0}, {0, 3}, {3, 3}};
    if (code < 0 || code >= int(sizeof pairs / sizeof pairs[0])) {
        start = end = 0;
        return;
    }
    start = pairs[code][0];
    end = pairs[code][1];
}

void CHMIColorThemeDlg::lineWidthChanged(int width)
{
    ui->spinLineWidth->setValue(width);
}

void CHMIColorThemeDlg::lineWidth2Changed(int width)
{
    ui->spinLineShapeWidth->setValue(width);
}

void CHMIColorThemeDlg::lineTypeChanged(int style)
{
    ui->spinLineType->setValue(style);
}

void CHMIColorThemeDlg::fillTypeChanged(int type)
{
    ui->spinFillType->setValue(type);
}

// Sets both ends at once: code 3 writes 1 into each box and replaces an end arrow chosen earlier.
void CHMIColorThemeDlg::arrowTypeChanged(int code)
{
    int start = 0, end = 0;
    ArrowPair(code, start, end);
    ui->spinStartArrow->setValue(start);
    ui->spinEndArrow->setValue(end);
}

void CHMIColorThemeDlg::arrowTypeChanged2(int code)
{
    int start = 0, end = 0;
    ArrowPair(code, start, end);
    ui->spinEndArrow->setValue(end);
}

void CHMIColorThemeDlg::on_checkBold_clicked()
{
}

void CHMIColorThemeDlg::on_checkItalic_clicked()
{
}
