#pragma once

#include <QtCore/QString>

// One changed real value of a history tag, made by the real-value pass.
struct CRealData
{
    QString strTagName;
    QString strDeviceName;
    double dValue = 0;
};
