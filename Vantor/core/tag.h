#pragma once

#include "Vantor/core/function.h"
#include "Vantor/core/tagdatatype.h"

#include <QtCore/QObject>
#include <QtCore/QString>

class QJsonObject;

// The runtime's parsed view of one tag: identity, device data type and
// length, descriptive texts and event functions.
class Tag : public QObject
{
public:
    explicit Tag(QObject *parent = nullptr);
    ~Tag() override;

    // "只读" read only, "只写" write only, "读写" read and write; any other
    // text is read only.
    static ePermissionType permissionFromText(const QString &text);

    int m_nLength = 0;
    QString m_strID;
    eTagDataType m_eDataType = TAG_DT_NONE;
    QString m_strName;
    QString m_strDescription;
    QString m_strUnit;
    QString m_strFunction;
    QString m_strComments;
    Function m_functions;

protected:
    // Reads the texts that every JSON-built definition has, makes it a
    // "String" tag and parses its functions.
    void loadJsonTexts(const QJsonObject &json);
};
