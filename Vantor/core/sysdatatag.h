#pragma once

#include "Vantor/core/tag.h"

// A definition read from a JSON object; always a "String" tag.
class SysDataTag : public Tag
{
public:
    explicit SysDataTag(QObject *parent = nullptr);
    ~SysDataTag() override;

    void LoadData(const QJsonObject &json);
};
