#include "Panelwright/dialogs/chmipropeditdlg.h"

#include "Panelwright/dialogs/chmicustompropdlg.h"
#include "Panelwright/forms/ui_chmipropeditdlg.h"
#include "kernel/geometry/gvdialogrunner.h"
#include "kernel/geometry/gvmessagebox.h"
#include "kernel/geometry/gvstringhelpers.h"
#include "kernel/items/fany.h"
#include "kernel/shape/gvdrawshape.h"

#include <QtWidgets/QMessageBox>

#include <cmath>

namespace {

// Listed for every shape, after the shape's own property items.
const int kAlwaysListed[] = {1002, 1003, 1004, 1100, 1712};

const int kBool = 0;
const int kString = 1;
const int kInt = 2;
const int kFloat = 3;
const int kDouble = 4;
const int kColour = 5;
const int kDWord = 6;

// The fewest digits that read back as the same value.
QString FloatText(float value)
{
    for (int digits = 1; digits < 12; ++digits) {
        const QString text = QString::number(double(value), 'g', digits);
        if (text.toFloat() == value)
            return text;
    }
    return QString::number(double(value), 'g', 9);
}

QString ColourText(quint32 rgb)
{
    return QString::number((rgb & 0xFFFFFFu) | 0xFF000000u, 16);
}

bool Differs(double a, double b)
{
    return std::isnan(a) || std::isnan(b) || a != b;
}

} // namespace

CHMIPropEditDlg::CHMIPropEditDlg(QWidget *parent)
    : QDialog(parent)
    , m_sTitle(tr("User Data Editor"))
    , ui(new Ui_CHMIPropEditDlg)
{
    ui->setupUi(this);
    setWindowTitle(m_sTitle);
    ui->btnSelect->setEnabled(false);
    connect(ui->btnColor, &ColorButton::colorChanged, this, [this] { m_bModified = 1; });
    QFont font = ui->editID->font();
    font.setPointSize(13);
    ui->editID->setFont(font);
    ui->editID->setFocus();
}

CHMIPropEditDlg::~CHMIPropEditDlg() = default;

void CHMIPropEditDlg::UpdateData()
{
    setWindowTitle(m_sTitle);
    m_listDesc.clear();
    if (CGVVisualProxy *proxy = PVDraw())
        proxy->DoInitDefaultPropDescription(m_listDesc);
    FillList();
}

void CHMIPropEditDlg::Save()
{
    if (m_bModified) {
        ApplyValue();
        m_bModified = 0;
    }
}

void CHMIPropEditDlg::FillList()
{
    ui->listProp->clear();
    if (!m_pShape)
        return;
    QList<int> ids;
    m_pShape->TakeShapeValue(ids);
    for (int id : kAlwaysListed) {
        if (!ids.contains(id))
            ids << id;
    }
    const QIcon icon(QStringLiteral(":/images/pj_var.png"));
    for (int id : qAsConst(ids)) {
        QString name, desc;
        m_pShape->TakePropertyItemName(id, name, desc);
        if (name.isEmpty())
            name = PropLabel(id);
        auto *item = new QListWidgetItem(icon, name, ui->listProp);
        item->setData(Qt::UserRole, id);
    }
}

QString CHMIPropEditDlg::PropLabel(int id) const
{
    for (const GVP_PROP_DESC &desc : m_listDesc) {
        if (int(desc.nId) != id)
            continue;
        QStringList parts;
        if (GVStringToStringArray(desc.strText, QStringLiteral(":"), parts) == 3)
            return parts.at(1);
        return desc.strText;
    }
    return QString();
}

bool CHMIPropEditDlg::ShowProperty(int id)
{
    FANY value;
    if (!m_pShape || !m_pShape->GetPropValue(value, id))
        return false;
    QString name, desc;
    m_pShape->TakePropertyItemName(id, name, desc);
    if (name.isEmpty())
        name = PropLabel(id);
    ui->editName->setText(name);
    ui->editDesc->setText(desc);
    ui->btnSelect->setEnabled(false);
    ui->btnColor->setEnabled(false);
    ui->editValue->setFocus();
    switch (value.nKind) {
    case kBool:
        ui->editValue->setText(QString::number(value.bVal));
        break;
    case kInt:
        ui->editValue->setText(QString::number(value.nVal));
        break;
    case kDWord:
        ui->editValue->setText(QString::number(qint32(value.dwVal)));
        break;
    case kString:
        ui->editValue->setText(value.strVal);
        break;
    case kFloat:
        ui->editValue->setText(FloatText(value.fVal));
        break;
    case kDouble:
        ui->editValue->setText(QString::number(value.dVal, 'g', QLocale::FloatingPointShortest));
        break;
    case kColour:
        ui->editValue->setText(ColourText(quint32(value.crVal)));
        ui->btnSelect->setEnabled(true);
        ui->btnColor->setEnabled(true);
        ui->btnColor->setColor(UToCr(value.crVal));
        break;
    default:
        break;
    }
    return true;
}

void CHMIPropEditDlg::ApplyValue()
{
    m_bModified = 0;
    const QString text = ui->editValue->text();
    FANY value;
    if (!m_pShape || !m_pShape->GetPropValue(value, m_nCurID))
        return;
    const int id = m_nCurID;
    switch (value.nKind) {
    case kBool: {
        const int v = text.toInt();
        if (v != value.bVal)
            m_pShape->PutPropBoolValue(id, v);
        break;
    }
    case kString:
        if (text != value.strVal)
            m_pShape->PutPropStringValue(id, text);
        break;
    case kInt: {
        bool ok = false;
        const int v = text.toInt(&ok);
        if (!ok)
            RefuseNumber(text);
        else if (v != value.nVal)
            m_pShape->PutPropIntValue(id, v);
        break;
    }
    case kFloat: {
        bool ok = false;
        const float v = text.toFloat(&ok);
        if (!ok)
            RefuseNumber(text);
        else if (Differs(v, value.fVal))
            m_pShape->PutPropFloatValue(id, v);
        break;
    }
    case kDouble: {
        bool ok = false;
        const double v = text.toDouble(&ok);
        if (!ok)
            RefuseNumber(text);
        else if (Differs(v, value.dVal))
            m_pShape->PutPropDoubleValue(id, v);
        break;
    }
    case kColour: {
        const QColor c = ui->btnColor->color();
        const quint32 rgb = quint32(c.rgb()) & 0xFFFFFFu;
        if (rgb != quint32(value.crVal))
            m_pShape->PutPropColorValue(id, GVPColor(rgb));
        break;
    }
    case kDWord: {
        bool ok = false;
        const int v = text.toInt(&ok);
        if (!ok)
            RefuseNumber(text);
        else if (v != qint32(value.dwVal))
            m_pShape->PutPropDWordValue(id, v);
        break;
    }
    default:
        break;
    }
}

void CHMIPropEditDlg::RefuseNumber(const QString &text)
{
    GVMessageBox(this, QMessageBox::Warning, tr("Tips"),
                 tr("\"%1\" is not a number; the value is left as it was.").arg(text), QMessageBox::Ok);
}

void CHMIPropEditDlg::on_listProp_clicked(const QModelIndex &)
{
    if (m_bModified) {
        ApplyValue();
        m_bModified = 0;
    }
    ui->btnSelect->setEnabled(false);
    ui->btnColor->setEnabled(false);
    const QListWidgetItem *item = ui->listProp->currentItem();
    if (!item)
        return;
    m_nCurID = item->data(Qt::UserRole).toInt();
    if (ShowProperty(m_nCurID))
        ui->editID->setText(QString::number(m_nCurID));
}

void CHMIPropEditDlg::on_editID_returnPressed()
{
    if (m_bModified) {
        ApplyValue();
        m_bModified = 0;
    }
    m_nCurID = ui->editID->text().toInt();
    ShowProperty(m_nCurID);
}

void CHMIPropEditDlg::on_btnSelect_clicked()
{
    bool ok = false;
    const quint32 rgb = ui->editValue->text().toUInt(&ok, 16) & 0xFFFFFFu;
    const QColor chosen = GVChooseColor(QColor(QRgb(rgb)), this, tr("Color"));
    // A cancelled choice leaves the value as it was.
    if (!chosen.isValid())
        return;
    ui->editValue->setText(ColourText(quint32(chosen.rgb())));
    ui->btnColor->setColor(chosen);
    m_bModified = 1;
}

void CHMIPropEditDlg::on_btnNew_clicked()
{
    CHMICustomPropDlg dlg(this);
    dlg.m_pShape = m_pShape;
    dlg.UpdateData();
    if (RunHMIDialog(dlg) != QDialog::Accepted)
        return;
    dlg.Save();
    FillList();
}
