/*
 * Fills a tag from a JSON object through the base class's shared loader alone.
 */
#include "Vantor/core/sysdatatag.h"

SysDataTag::SysDataTag(QObject *parent) : Tag(parent) {}

SysDataTag::~SysDataTag() = default;

void SysDataTag::LoadData(const QJsonObject &json)
{
    loadJsonTexts(json);
}
