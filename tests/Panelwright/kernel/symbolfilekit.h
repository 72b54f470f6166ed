#pragma once

// Shared by the symbol file and symbol library tests: a page of a designer
// model, file bytes in and out, and an independent decoder's JSON.

#include "kernel/model/gvdatamodel.h"
#include "kernel/model/gvpage.h"
#include "tests/filebytes.h"

#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QProcess>

// One page of a designer model, of w x h when a size is given.
struct SymbolDoc
{
    explicit SymbolDoc(int w = 0, int h = 0)
    {
        model.SetDesignMode(1);
        page = model.AllocPage(0);
        if (w > 0 && h > 0)
            page->SetSize(GVPSize(w, h));
        model.InsertPage(page);
    }
    CGVDataModel model;
    CGVPage* page = nullptr;
};

// What the Python decoder script prints of the file; an "error" when it
// did not end within a minute.
inline QJsonObject DecodeJson(const QString& script, const QString& path)
{
    QProcess python;
    python.start(QStringLiteral("/usr/bin/python3"), { script, path });
    if (!python.waitForFinished(60000))
        return QJsonObject { { QStringLiteral("error"), QStringLiteral("the decoder did not end") } };
    return QJsonDocument::fromJson(python.readAllStandardOutput()).object();
}
