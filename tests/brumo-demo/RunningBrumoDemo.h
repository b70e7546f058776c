#pragma once

#include "BrumoDemoClient.h"
#include "TBrumoDemoServer.h"

#include <QTemporaryDir>

// The local download service in this process on a free port, with certificates of its own, and a
// client that trusts them.
class RunningBrumoDemo
{
public:
    explicit RunningBrumoDemo(TBrumoCatalog aCatalog, const TBrumoServeOptions& anOptions = {});

    BrumoDemoClient& Client() { return fClient; }
    TBrumoDemoServer& Server() { return fServer; }

private:
    QTemporaryDir fFolder;
    TTlsCertificateFiles fCertificates;
    TBrumoDemoServer fServer;
    BrumoDemoClient fClient;
};
