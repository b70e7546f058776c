#pragma once

#include "Quon.h"
#include "TProxyConfig.h"
#include "TProxyDirectRouting.h"
#include "TQuonAuthorization.h"
#include "TQuonClient.h"
#include "TQuonSession.h"
#include "TVellVersion.h"
#include "YQuonFriendlyError.h"

#include "BrumoDemoProcess.h"

#include <QEventLoop>
#include <QFile>
#include <QList>
#include <QTemporaryDir>

#include <functional>
#include <stdexcept>

// The session's calls as the benchmarks make them, one after the other on the main thread.

// A product of the built-in catalogue and its user, whose password equals the id.
struct TProduct {
    QString UserId;
    QString LicenseNumber;
};

// The products of the built-in catalogue that the benchmarks download.
inline const QList<TProduct> kBenchProducts{
    {QStringLiteral("demo"), QStringLiteral("UEP-0301")}, {QStringLiteral("media"), QStringLiteral("UEP-0700")}};

// Makes a download cache in a new folder below aFolder the program's; answers its path. It is not
// removed with a download, which may still hold it when its callbacks have come.
inline QString NewCacheHome(const QString& aFolder)
{
    QTemporaryDir cacheHome(aFolder + QStringLiteral("/cache-XXXXXX"));
    cacheHome.setAutoRemove(false);
    qputenv("XDG_CACHE_HOME", QFile::encodeName(cacheHome.path()));
    return cacheHome.path();
}

// Runs the main loop until aStart's call has ended through one of its callbacks.
inline void RunCall(
    const std::function<Ref<YQuonTask>(const std::function<void()>& anEnd, const TQuonFailed& anOnFailed)>& aStart)
{
    QEventLoop loop;
    QString failure;
    aStart([&loop] { loop.quit(); },
        [&](const Ref<YQuonFriendlyError>& anError) {
            failure = anError->Info();
            loop.quit();
        });
    loop.exec();
    if (!failure.isEmpty())
        throw std::runtime_error("The call failed: " + failure.toStdString());
}

inline Ref<YQuonSession> StartSession(const BrumoDemoProcess& aService)
{
    const Ref<YProxyConfig> direct = TProxyConfig::Create(TProxyDirectRouting::Create(), nullptr);
    const Ref<YQuonClient> client = TQuonClient::Create(TVellVersion::Create(1, 1, 0, 648), clSK);
    Ref<YQuonSession> session;
    RunCall([&](const std::function<void()>& anEnd, const TQuonFailed& anOnFailed) {
        return TQuonSession::Start(
            aService.Url(QStringLiteral("/sk/installgate/iginfo/StartSession")), qbSK, client, direct,
            aService.CaCertificatePath(),
            [&, anEnd](const Ref<YQuonSession>& aSession) {
                session = aSession;
                anEnd();
            },
            anOnFailed);
    });
    return session;
}

inline Ref<YQuonFileLinkList> PrepareLinks(const Ref<YQuonSession>& aSession, const TProduct& aProduct)
{
    Ref<YQuonFileLinkList> links;
    RunCall([&](const std::function<void()>& anEnd, const TQuonFailed& anOnFailed) {
        return aSession->PrepareProductDownload(
            aProduct.LicenseNumber, TQuonAuthorization::Create(aProduct.UserId, aProduct.UserId),
            [&, anEnd](const Ref<YQuonFileLinkList>& aLinks, const Ref<YVellData>&, const QString&) {
                links = aLinks;
                anEnd();
            },
            anOnFailed);
    });
    return links;
}
