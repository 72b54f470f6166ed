#ifndef VANTOR_SCRIPT_HMIVARHOST_H
#define VANTOR_SCRIPT_HMIVARHOST_H

#include <QObject>
#include <QString>

class CGVParamObj;

// Script face of one project variable, registered under the variable's name.
// Changes stay in memory: no device write, no event.
class CHMIVarHost : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString name READ getName WRITE setName)
    Q_PROPERTY(QString text READ getText WRITE setText)
    Q_PROPERTY(double value READ getValue WRITE setValue)

public:
    explicit CHMIVarHost(QObject *parent = nullptr);
    ~CHMIVarHost() override;

    // Set by the creator: the bound variable and the name scripts use.
    void SetParam(CGVParamObj *param, const QString &hostName);

    Q_INVOKABLE void setName(const QString &name);
    Q_INVOKABLE QString getName() const;
    Q_INVOKABLE void setText(const QString &text);
    Q_INVOKABLE QString getText() const;
    Q_INVOKABLE void setValue(double value);
    Q_INVOKABLE double getValue() const;

    CGVParamObj *m_pParam = nullptr;
    QString m_strHostName;

public slots:
    void ShowMsg(const QString &text);
};

#endif
