#include "Panelwright/dialogs/chmivaluecolordialog.h"

#include "Panelwright/forms/ui_chmivaluecolordialog.h"
#include "kernel/geometry/gvdialogrunner.h"
#include "kernel/geometry/gvmessagebox.h"

#include <QtGui/QColor>
#include <QtWidgets/QColorDialog>
#include <QtWidgets/QMessageBox>

#include <cmath>

QString GVColorText(const QColor &colour)
{
    return QString::number((colour.rgb() & 0xFFFFFFu) | 0xFF000000u, 16);
}

QColor GVColorFromText(const QString &text)
{
    const quint32 value = text.toUInt(nullptr, 16);
    return QColor(int((value >> 16) & 0xFF), int((value >> 8) & 0xFF), int(value & 0xFF));
}

bool GVIsColorText(const QString &text)
{
    if (text.size() != 8)
        return false;
    for (const QChar c : text) {
        if (!((c >= QLatin1Char('0') && c <= QLatin1Char('9')) || (c >= QLatin1Char('a') && c <= QLatin1Char('f'))
              || (c >= QLatin1Char('A') && c <= QLatin1Char('F'))))
            return false;
    }
    return true;
}

namespace {

void tell(QWidget *dialog, const QString &text)
{
    GVMessageBox(dialog, QMessageBox::Warning, QObject::tr("Tips"), text, QMessageBox::Ok);
}

// As the runtime reads a bound; infinities and NaN bound nothing.
bool readBound(const QString &text, double &value)
{
    bool ok = false;
    value = text.toDouble(&ok);
    return ok && std::isfinite(value);
}

} // namespace

bool GVCheckValueRange(QWidget *dialog, const QString &start, const QString &startField, const QString &end,
                       const QString &endField)
{
    double low = 0;
    double high = 0;
    if (!readBound(start, low)) {
        tell(dialog, QObject::tr("%1 \"%2\" is not a number.").arg(startField, start));
        return false;
    }
    if (!readBound(end, high)) {
        tell(dialog, QObject::tr("%1 \"%2\" is not a number.").arg(endField, end));
        return false;
    }
    if (low > high) {
        tell(dialog, QObject::tr("%1 %2 is above %3 %4.").arg(startField, start, endField, end));
        return false;
    }
    return true;
}

QColor GVPickRowColor(QWidget *parent, const QColor &initial)
{
    QColorDialog dialog(initial, parent);
    dialog.setWindowTitle(QObject::tr("Color"));
    dialog.setOptions(QColorDialog::ShowAlphaChannel | QColorDialog::DontUseNativeDialog);
    if (RunHMIDialog(dialog) != QDialog::Accepted)
        return QColor();
    return dialog.currentColor();
}

CHMIValueColorDialog::CHMIValueColorDialog(QWidget *parent)
    : QDialog(parent)
    , ui(new Ui_CHMIValueColorDialog)
{
    ui->setupUi(this);
    setWindowTitle(tr("Value Color"));
    ui->editColor->setText(m_sColor);
}

CHMIValueColorDialog::~CHMIValueColorDialog() = default;

void CHMIValueColorDialog::UpdateData()
{
    setWindowTitle(m_sTitle);
    ui->editColor->setText(m_sColor);
    ui->editStart->setText(m_sStart);
    ui->editEnd->setText(m_sEnd);
}

void CHMIValueColorDialog::Save()
{
    m_sColor = ui->editColor->text();
    m_sStart = ui->editStart->text();
    m_sEnd = ui->editEnd->text();
}

void CHMIValueColorDialog::accept()
{
    if (!GVCheckValueRange(this, ui->editStart->text(), tr("Start value"), ui->editEnd->text(), tr("End value")))
        return;
    const QString colour = ui->editColor->text();
    if (!GVIsColorText(colour)) {
        tell(this, tr("New color \"%1\" is not a colour of eight hexadecimal digits.").arg(colour));
        return;
    }
    QDialog::accept();
}

void CHMIValueColorDialog::on_btnColor_clicked()
{
    const QColor picked = GVPickRowColor(this, GVColorFromText(m_sColor));
    if (!picked.isValid())
        return;
    m_sColor = GVColorText(picked);
    ui->editColor->setText(m_sColor);
}
