#include "kernel/geometry/gvmessagebox.h"

#include <QtCore/QTimer>
#include <QtWidgets/QMessageBox>

namespace {

GVMessageBoxHook& ImpHook()
{
    static GVMessageBoxHook aHook;
    return aHook;
}

int ImpShow(const QString& rText, QMessageBox::StandardButtons nButtons,
            QMessageBox::Icon eIcon = QMessageBox::Information)
{
    if (ImpHook())
        return ImpHook()(rText, int(nButtons));
    QMessageBox aBox(eIcon, QStringLiteral("Orvane"), rText, nButtons);
    aBox.setDefaultButton(QMessageBox::Yes);
    if (nButtons & QMessageBox::No)
        aBox.setEscapeButton(QMessageBox::No);
    return aBox.exec();
}

} // namespace

void GVSetMessageBoxHook(const GVMessageBoxHook& rHook)
{
    ImpHook() = rHook;
}

int AfxMessageBox(const QString& rText)
{
    return ImpShow(rText, QMessageBox::Yes | QMessageBox::No);
}

void AfxMessageBox1(const QString& rText)
{
    ImpShow(rText, QMessageBox::Yes);
}

int GVWarningMessageBox(const QString& rText)
{
    return ImpShow(rText, QMessageBox::Yes | QMessageBox::No, QMessageBox::Warning);
}

void GVWarningBox(const QString& rText, const QString& rInformative)
{
    if (ImpHook()) {
        ImpHook()(rText + QLatin1Char('\n') + rInformative, int(QMessageBox::Ok));
        return;
    }
    QMessageBox aBox(QMessageBox::Warning, QStringLiteral("Orvane"), rText, QMessageBox::Ok);
    aBox.setInformativeText(rInformative);
    aBox.exec();
}

int GVTimedQuestionBox(const QString& rText, int nTimeoutMs)
{
    if (ImpHook())
        return ImpHook()(rText, int(QMessageBox::Yes | QMessageBox::No));
    QMessageBox aBox(QMessageBox::Question, QStringLiteral("Orvane"), rText, QMessageBox::Yes | QMessageBox::No);
    aBox.setDefaultButton(QMessageBox::No);
    aBox.setEscapeButton(QMessageBox::No);
    // Nobody at the panel means no.
    QTimer::singleShot(nTimeoutMs, &aBox, [&aBox] { aBox.done(QMessageBox::No); });
    const int nAnswer = aBox.exec();
    return nAnswer == QMessageBox::Yes ? QMessageBox::Yes : QMessageBox::No;
}

int GVMessageBox(QWidget* pParent, int nIcon, const QString& rTitle, const QString& rText, int nButtons,
                 int nDefault)
{
    if (ImpHook())
        return ImpHook()(rText, nButtons);
    QMessageBox aBox(QMessageBox::Icon(nIcon), rTitle, rText, QMessageBox::StandardButtons(nButtons), pParent);
    // Over a window that stays on top the box must stay on top too, or it
    // opens behind the window it speaks for.
    if (pParent && (pParent->window()->windowFlags() & Qt::WindowStaysOnTopHint))
        aBox.setWindowFlags(aBox.windowFlags() | Qt::WindowStaysOnTopHint);
    if (nDefault)
        aBox.setDefaultButton(QMessageBox::StandardButton(nDefault));
    return aBox.exec();
}
