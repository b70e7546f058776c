#pragma once

#include "TVellObject.h"
#include "YVellLog.h"

#include <QStringList>

// Catches what the "Proxy" log writes while it lives, each entry as its level's letter, the sender
// and the message ("P TProxySystemRouting: BypassMasks=nil"), and each separator as its level's
// letter and "separator". The log's writer and level are put back at the end.
class TProxyLogCapture
{
public:
    explicit TProxyLogCapture(TVellLogLevel aLevel = llTrace);
    ~TProxyLogCapture();
    TProxyLogCapture(const TProxyLogCapture&) = delete;
    TProxyLogCapture& operator=(const TProxyLogCapture&) = delete;

    QStringList Lines() const;
    void Clear();

private:
    class TWriter;

    Ref<TWriter> fWriter;
    TVellLogLevel fPreviousLevel;
};
