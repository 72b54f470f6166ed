#pragma once

#include <QtCore/QMap>
#include <QtCore/QString>

// Alarm and archive settings of a tag definition, read from the
// comma-separated descriptors of the project tag.
class TagAlarmArchive
{
public:
    // Stores the alarm items under their keys when the signal class and the
    // item count match ("Analog" 17 items, "Digital" 9 items).
    void loadAlarm(const QString &signalClass, const QString &descriptor);
    // Fills the archive fields from a descriptor of exactly 7 items.
    void loadArchive(const QString &descriptor);

    int m_nAlarmKind = 0; // 0 analog, 1 digital
    QMap<QString, QString> m_alarmSettings;
    bool m_bArchive1 = false;
    bool m_bArchive2 = false;
    int m_nSaveMode = 0; // 0 periodic, 1 on change, 2 on the hour
    int m_nArchiveNumber = 0;
    bool m_bArchive3 = false;
    double m_dArchiveValue1 = 0;
    double m_dArchiveValue2 = 0;
};
