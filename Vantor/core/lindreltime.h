#pragma once

#include <QtCore/QObject>

class QString;

// The runtime engine. Only the notice road from the live tags exists so far.
class LindrelTime : public QObject
{
public:
    // Hands the tag id of a "VALUE_CHANGE <id>" notice to the condition
    // scripts; any other message is ignored. Called from port threads too.
    static void doMessage(const QString &message);
};
