/*
 * Shows message boxes, either blocking ones or a notice that lets work go on. Each function that
 * shows a box first looks for a hook and, if one is set, passes it the text and buttons and opens
 * no window. The hook is a single shared variable, so it has to be set before the calls it is
 * meant to answer.
 */
#include "kernel/geometry/gvmessagebox.h"

#include <QtCore/QTimer>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMessageBox>

namespace {

GVMessageBoxHook& ImpHook()
{
    // Created on first use, so a hook can be set even during static initialisation. Returned by
    // reference because GVSetMessageBoxHook assigns through it.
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
    // An escape button must be one the box offers, so No is named only when present.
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

void GVNoticeBox(const QString& rText)
{
    if (ImpHook()) {
        ImpHook()(rText, int(QMessageBox::Yes));
        return;
    }
    // Inside the window that has the keyboard, where no window manager can
    // hand it the activation; on top of everything without one.
    QWidget* pHost = QApplication::activeWindow();
    // Allocated on the heap because show returns at once and a local box would vanish with this
    // function; deleteLater frees it when it finishes.
    auto* pBox = new QMessageBox(QMessageBox::Information, QStringLiteral("Orvane"), rText, QMessageBox::Yes, pHost);
    if (pHost)
        pBox->setWindowFlags(Qt::Widget);
    else
        pBox->setWindowFlags(pBox->windowFlags() | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus);
    pBox->setAttribute(Qt::WA_ShowWithoutActivating);
    pBox->setAutoFillBackground(true);
    pBox->setFocusPolicy(Qt::NoFocus);
    for (QAbstractButton* pButton : pBox->buttons())
        pButton->setFocusPolicy(Qt::NoFocus);
    QObject::connect(pBox, &QDialog::finished, pBox, &QObject::deleteLater);
    pBox->adjustSize();
    // As a child widget the box is placed in the host's coordinates, and its size is known only
    // after adjustSize. A box wider than its host would get a negative offset, so 0 keeps its
    // corner visible.
    if (pHost)
        pBox->move(qMax(0, (pHost->width() - pBox->width()) / 2), qMax(0, (pHost->height() - pBox->height()) / 2));
    pBox->show();
    pBox->raise();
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
    // The timer fires inside the event loop that exec runs. The box is also the timer's context,
    // so after an early answer the pending callback is dropped with it.
    const int nAnswer = aBox.exec();
    return nAnswer == QMessageBox::Yes ? QMessageBox::Yes : QMessageBox::No;
}

int GVMessageBox(QWidget* pParent, int nIcon, const QString& rTitle, const QString& rText, int nButtons,
                 int nDefault)
{
    // The hook does not learn the title, icon or default button.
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
