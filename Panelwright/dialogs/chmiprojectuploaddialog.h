#pragma once

#include "Panelwright/dialogs/chmitransfermessages.h"

#include <QtCore/QByteArray>
#include <QtWidgets/QDialog>

class PackageAssembler;
class QHostAddress;
class QTcpSocket;
class QTimer;
class Ui_CHMIProjectUploadDialog;

// Fetches the project a panel runs: asks for it, takes its blocks one per
// answer and stores the archive once it is whole. The owner unpacks it.
class CHMIProjectUploadDialog : public QDialog
{
    Q_OBJECT
public:
    CHMIProjectUploadDialog(QWidget *parent, const QString &projectFile);
    ~CHMIProjectUploadDialog() override;

    // Where the owner puts the fetched project.
    QString ReceiveFolder() const;
    // The staging folder, "UploadNow" in the user's data folder, and the
    // archive stored there.
    static QString StagingFolder();
    static QString ArchivePath();
    // How long the panel may stay silent: longer than its operator has to
    // allow the upload (60 s).
    void SetReplyTimeout(int ms) { m_nReplyTimeoutMs = ms; }

    Ui_CHMIProjectUploadDialog *Form() const { return ui; }

public slots:
    void on_btnSelectPath_clicked();
    void on_btnOK_clicked();
    void on_btnCancel_clicked();
    void slotConnected();
    void slotDisconnected();
    void dataReceived();
    void sltUpdateProcessBar(int min, int max, int value);

signals:
    void sigUpdateProcessBar(int min, int max, int value);

protected:
    // The folder chooser; tests answer it without a modal dialog.
    virtual QString ChooseFolder(const QString &start);

private slots:
    void onSilence();

private:
    void send(int code);
    // Takes block bytes up to the end of the current block.
    bool takeBlockBytes();
    bool store(const QByteArray &archive, QString *error);
    void fail(const QString &text);
    void prompt(const QString &text);

    quint16 m_nPort;
    QHostAddress *m_pAddress = nullptr;
    QTcpSocket *m_pSocket = nullptr;
    QString m_strProjectFile;
    int m_nState = 0;
    QByteArray m_baArchive;
    Ui_CHMIProjectUploadDialog *ui = nullptr;

    CHMITransferMessages m_input;
    PackageAssembler *m_pAssembler = nullptr;
    QByteArray m_baBlockHead;
    bool m_bAsked = false;
    QTimer *m_pSilence = nullptr;
    int m_nReplyTimeoutMs = 75000;
};
