#pragma once

class QString;

// The display text of a tag expression ("T@°C" gives the value of T and
// its unit). The runtime registers itself; without a provider nothing is
// evaluated and callers keep the text they have.
class GVValueTextProvider
{
public:
    virtual ~GVValueTextProvider() {}
    virtual QString GenValueFromExpression(const QString& text) = 0;

    // Not owned; null removes the provider.
    static void Register(GVValueTextProvider* provider);
    static GVValueTextProvider* Get();
};
