#ifndef VANTOR_SCRIPT_HMISHAPECOMPHOST_H
#define VANTOR_SCRIPT_HMISHAPECOMPHOST_H

#include <QObject>
#include <QString>

class CGVDrawShape;

// Script face of one keyed shape of a page, registered under the shape's
// first key.
class CHMIShapeCompHost : public QObject
{
    Q_OBJECT

public:
    explicit CHMIShapeCompHost(QObject *parent = nullptr);
    ~CHMIShapeCompHost() override;

    // Set by the page widget: the shape served and the name scripts use.
    void SetShape(CGVDrawShape *shape, const QString &hostName);

    CGVDrawShape *m_pShape = nullptr;
    QString m_strHostName;
};

#endif
