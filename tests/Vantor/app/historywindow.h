#pragma once

#include "Vantor/app/mainwindow.h"
#include "Vantor/app/realdata.h"
#include "Vantor/core/gvparamobj.h"
#include "Vantor/core/lindreltime.h"
#include "Vantor/core/workspaceobj.h"
#include "Vantor/drivers/stationports.h"
#include "projectfixture.h"

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

// A main window on a project in a temporary folder, with a clock the test
// sets, that records the real-value pass's records instead of dropping them.
class HistoryWindow : public MainWindow
{
public:
    void UpdateRealAnalogValue(QList<CRealData *> *records) override
    {
        QStringList names;
        for (const CRealData *record : *records)
            names.append(record->strTagName);
        m_realPasses.append(names);
        MainWindow::UpdateRealAnalogValue(records);
    }
    void SetTime(const QDateTime &time)
    {
        m_now = time;
        SetClock([this] { return m_now; });
    }
    // One history tick at the given time.
    void TickAt(const QString &time)
    {
        SetTime(QDateTime::fromString(time, QStringLiteral("yyyy-MM-dd hh:mm:ss")));
        HandleData();
    }

    QDateTime m_now;
    QList<QStringList> m_realPasses;
};

namespace Fixture {

// Writes a project with `tags` history tags H0.. (values 1, 2, ...) and
// loads it into the window; the history file is "<dir>/p.db".
inline bool loadProject(MainWindow *window, const QTemporaryDir &dir, int tags = 2, int role = 1,
                        bool saveAlarms = true)
{
    StationPorts::SetForTest(0, 0);
    {
        CWorkSpaceObj project;
        project.m_bFullScreen = false;
        project.m_nStationRole = role;
        project.m_bSaveAlarms = saveAlarms;
        for (int i = 0; i < tags; ++i) {
            CGVParamObj *tag = addTag(&project, QStringLiteral("H%1").arg(i), Double, 0, CGVParamObj::KindRealTime, i + 1);
            tag->m_dInitValue = i + 1;
            tag->m_bSaveData = true;
        }
        addUser(&project, QStringLiteral("Op"), QStringLiteral("pw"));
        if (!project.SaveDocument(dir.filePath(QStringLiteral("p.dcp"))))
            return false;
    }
    QFile main(dir.filePath(QStringLiteral("main.dat")));
    if (!main.open(QIODevice::WriteOnly))
        return false;
    main.write("p.dcp\n");
    main.close();
    LindrelTime::m_sProjectPath = dir.path();
    return window->LoadMainData() && window->InitApp();
}

}
