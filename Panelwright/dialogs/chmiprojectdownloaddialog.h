#pragma once

#include "Panelwright/dialogs/chmitransfermessages.h"

#include <QtCore/QByteArray>
#include <QtWidgets/QDialog>

class CWorkSpaceObj;
class QHostAddress;
class QTcpSocket;
class QTimer;
class Ui_CHMIProjectDownloadDialog;

// Sends the packed project to a panel block by block, each block when the
// panel asks for it, and closes once the panel reports it installed.
class CHMIProjectDownloadDialog : public QDialog
{
    Q_OBJECT
public:
    // The project names the panel's address; null when none is open.
    explicit CHMIProjectDownloadDialog(CWorkSpaceObj *project, QWidget *parent = nullptr);
    ~CHMIProjectDownloadDialog() override;

    void SetFileName(const QString &path);
    // How long the panel may stay silent: longer than its operator has to
    // allow the download (60 s).
    void SetReplyTimeout(int ms) { m_nReplyTimeoutMs = ms; }

    Ui_CHMIProjectDownloadDialog *Form() const { return ui; }

public slots:
    void on_btnOk_clicked();
    void on_btnCancal_clicked();
    void slotConnected();
    void slotDisconnected();
    void dataReceived();

private slots:
    void onSilence();

private:
    enum Stage { Idle, Asked, Sending, Confirming };

    bool connectToPanel();
    void transferFilePackage();
    // Ends a transfer that did not reach the panel; the dialog stays open.
    void fail(const QString &text);
    void tips(const QString &text);

    quint16 m_nPort;
    QHostAddress *m_pAddress = nullptr;
    QTcpSocket *m_pSocket = nullptr;
    QString m_strFileName;
    int m_nBlockCount = 0;
    int m_nBlockIndex = 0;
    QByteArray m_baArchive;
    int m_nFileSize = 0;
    Ui_CHMIProjectDownloadDialog *ui = nullptr;

    CWorkSpaceObj *m_pProject = nullptr;
    CHMITransferMessages m_replies;
    Stage m_eStage = Idle;
    QTimer *m_pSilence = nullptr;
    int m_nReplyTimeoutMs = 75000;
};
