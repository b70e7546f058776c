#pragma once

#include "BrumoDemoProcess.h"
#include "TProxyConfig.h"
#include "TProxyDirectRouting.h"
#include "TQuonClient.h"
#include "TQuonSession.h"
#include "TVellVersion.h"
#include "TWapiConfig.h"
#include "TestCacheHome.h"
#include "TestLoop.h"
#include "TestSupport.h"
#include "YQuonFriendlyError.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QTemporaryDir>

// The local download service, started by the tests.
using BrumoDemoService = BrumoDemoProcess;

// One call of the progress callback of a download.
struct TProgress {
    QString FileName;
    qint64 Size;
    qint64 Position;
    friend bool operator==(const TProgress&, const TProgress&) = default;
};
void PrintTo(const TProgress& aProgress, std::ostream* anOutput);

// Session tests run the calls against real HTTPS servers on loopback and wait for their callbacks on
// the main loop.
class SessionTest : public ::testing::Test
{
protected:
    // The sessions that the test makes from now on trust the CA of aCaFile.
    void Trust(const QString& aCaFile) { fTrustedCaFile = aCaFile; }

    static Ref<YQuonClient> Client() { return TQuonClient::Create(TVellVersion::Create(1, 1, 0, 648), clSK); }
    // Direct connections, whatever the environment says about proxies.
    static Ref<YProxyConfig> DirectProxy() { return TProxyConfig::Create(TProxyDirectRouting::Create(), nullptr); }
    Ref<YWapiConfig> DirectConfig() const
    {
        const Ref<YWapiConfig> config = TWapiConfig::Create();
        config->SetProxy(DirectProxy());
        config->SetExtraCaFile(fTrustedCaFile);
        return config;
    }

    // Starts a call and waits until one of its callbacks ran; on time-out (five seconds unless told)
    // the call is canceled and the test fails. The callbacks count themselves with Called().
    void Run(const std::function<Ref<YQuonTask>()>& aStart, int aTimeoutMs = 5000)
    {
        fError = nullptr;
        const int before = fCallbackCount;
        const Ref<YQuonTask> task = aStart();
        if (!RunLoopUntil([this, before] { return fCallbackCount > before; }, aTimeoutMs)) {
            task->Cancel();
            ADD_FAILURE() << "No callback of " << task->Id().toStdString();
        }
    }
    void Called() { ++fCallbackCount; }
    TQuonFailed Failed()
    {
        return [this](const Ref<YQuonFriendlyError>& anError) {
            fError = anError;
            Called();
        };
    }

    // These wait for the call's end; a failure leaves the result empty and the error in fError.
    Ref<YQuonSession> StartSession(const QString& aStartSessionUrl)
    {
        Ref<YQuonSession> result;
        Run([&] {
            return TQuonSession::Start(
                aStartSessionUrl, qbSK, Client(), DirectProxy(), fTrustedCaFile,
                [&](const Ref<YQuonSession>& aSession) {
                    result = aSession;
                    Called();
                },
                Failed());
        });
        return result;
    }
    struct TProducts {
        Ref<YQuonCompany> Company;
        Ref<YQuonProductList> Products;
    };
    TProducts GetProducts(const Ref<YQuonSession>& aSession, const QString& aUserId, const QString& aPassword);
    struct TPreparedDownload {
        Ref<YQuonFileLinkList> Links;
        Ref<YVellData> InstallTxiContent;
        QString InstallationStartFileName;
    };
    TPreparedDownload PrepareProductDownload(const Ref<YQuonSession>& aSession, const QString& aLicenseNumber,
        const QString& aUserId, const QString& aPassword);
    Ref<YQuonFileList> DownloadFiles(const Ref<YQuonSession>& aSession, const Ref<YQuonFileLinkList>& aLinks);

    // "Identifier | Title | first technical detail" of fError, readable in failures.
    QString ErrorSummary() const;

    // Each test downloads into a cache of its own.
    TTestCacheHome fCacheHome;
    QString fTrustedCaFile = TWapiConfig::Create()->ExtraCaFile();
    int fCallbackCount = 0;
    Ref<YQuonFriendlyError> fError;
    QList<TProgress> fProgress;
};
