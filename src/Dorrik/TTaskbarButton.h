#pragma once

#include "Dorrik.h"

#include <QtGlobal>
#include <memory>

// The program's button on the taskbar or dock, as the platform lets a program show its progress
// there. Where the platform offers no way, it is not present and does nothing.
class TTaskbarButton
{
public:
    TTaskbarButton();
    ~TTaskbarButton();
    TTaskbarButton(const TTaskbarButton&) = delete;
    TTaskbarButton& operator=(const TTaskbarButton&) = delete;

    bool Present() const;
    void SendState(TTaskbarProgressState aState);
    // aCompleted of aTotal; an empty total shows an empty bar.
    void SendValue(quint64 aCompleted, quint64 aTotal);

private:
    struct TPlatform;
    const std::unique_ptr<TPlatform> fPlatform;
};
