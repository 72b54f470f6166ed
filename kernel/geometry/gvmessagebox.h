#ifndef GVMESSAGEBOX_H
#define GVMESSAGEBOX_H

#include <functional>

class QString;
class QWidget;

// Modal information box with Yes and No; returns QMessageBox::Yes or No.
int AfxMessageBox(const QString& rText);
// Modal information box with the single button Yes.
void AfxMessageBox1(const QString& rText);
// Information box with the single button Yes that leaves the work where it
// is: not modal, and it takes neither the activation nor the keyboard, so
// what is being typed goes on reaching its box. Shown over the active
// window (on top of all without one); it goes when Yes is pressed. A hook
// answers it as the others.
void GVNoticeBox(const QString& rText);
// Modal question with a warning icon, Yes and No, Yes the default; returns
// the button pressed.
int GVWarningMessageBox(const QString& rText);
// Modal warning with an explanation below the text and the single button
// Ok. A hook gets the text and the explanation on two lines.
void GVWarningBox(const QString& rText, const QString& rInformative);
// Modal question with Yes and No, No the default; answers No by itself once
// the time-out has passed.
int GVTimedQuestionBox(const QString& rText, int nTimeoutMs);

// Modal box with the icon (a QMessageBox::Icon), title, text and buttons
// (QMessageBox standard-button bits); no default button unless one is
// given. Escape gives Cancel when offered. Returns the button pressed.
int GVMessageBox(QWidget* pParent, int nIcon, const QString& rTitle, const QString& rText, int nButtons,
                 int nDefault = 0);

// Answers a message instead of the modal box while set: it gets the text
// and the offered buttons (QMessageBox standard-button bits) and returns the
// button pressed. Tests and unattended runs install one; an empty function
// brings the modal box back.
using GVMessageBoxHook = std::function<int(const QString& rText, int nButtons)>;
void GVSetMessageBoxHook(const GVMessageBoxHook& rHook);

#endif // GVMESSAGEBOX_H
