#ifndef VANTOR_SCRIPT_MYOBJ_H
#define VANTOR_SCRIPT_MYOBJ_H

#include <QObject>
#include <QString>

// The application object scripts see as "app".
class MYObj : public QObject
{
    Q_OBJECT

public:
    explicit MYObj(QObject *parent = nullptr);

    // Takes every event and does nothing with it: the object only serves
    // script calls.
    bool event(QEvent *e) override;

    QString m_strName = QStringLiteral("app");

public slots:
    // Drag mode lets the operator move and hide shapes on the runtime pages.
    void StartDrag();
    void StopDrag();
};

// The application engine's "app", alive for the whole process.
extern MYObj myAppHost;

#endif
