#pragma once

#include <QtCore/QObject>
#include <QtCore/QString>

// The device-side description of one tag, held in its driver's tag list.
class IOTag : public QObject
{
public:
    explicit IOTag(QObject *parent = nullptr);
    ~IOTag() override;

    QString GetTagID() const { return m_tagId; }
    void SetTagID(const QString &id) { m_tagId = id; }

private:
    QString m_tagId;
};
