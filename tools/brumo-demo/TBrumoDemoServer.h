#pragma once

#include "BrumoDemo.h"
#include "TBrumoCatalog.h"
#include "TBrumoSessions.h"
#include "TlsCertificates.h"

#include <atomic>
#include <httplib.h>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

// The local download service: answers the four calls of both instances over HTTPS on 127.0.0.1,
// from a catalogue, in a thread of its own.
//   POST [/sk]/installgate/iginfo/StartSession            -> "ApiBaseUrl" of a new session
//   POST <ApiBaseUrl>/GetProducts                          -> "Company", "Products"
//   POST <ApiBaseUrl>/PrepareProductDownload               -> "DownloadFiles", "InstallationStartFileName", ...
//   GET  <ApiBaseUrl>/files/<number>/<file name>           -> the file's generated content, or a Range of it
// The service reports its own errors inside HTTP 200 replies as "Error": {"Identifier", "Message"};
// a request it cannot read gets HTTP 400, an unknown session or link HTTP 404, a link that has
// answered as many requests as the options allow HTTP 410.
class TBrumoDemoServer
{
public:
    // Throws std::runtime_error when the certificate or key cannot be loaded.
    TBrumoDemoServer(
        TBrumoCatalog aCatalog, const TTlsCertificateFiles& aCertificates, const TBrumoServeOptions& anOptions = {});
    ~TBrumoDemoServer();

    TBrumoDemoServer(const TBrumoDemoServer&) = delete;
    TBrumoDemoServer& operator=(const TBrumoDemoServer&) = delete;

    // Listens on 127.0.0.1:aPort, or on a free port when aPort is 0, and returns the port once the
    // server accepts connections. Throws std::runtime_error when it cannot.
    int Start(int aPort);
    // Stops serving (also transfers under way) and waits for the server's thread. Idempotent.
    void Stop();
    // False once the server stopped, also when it ended on its own.
    bool IsRunning() const { return fServer->is_running(); }
    // Serves aCatalog from the next call on, as when a company's licences or passwords change while
    // the service runs. Links prepared before serve aCatalog's file of their product and name when it
    // has the same size, as when the maker replaced the file at its address; else the file they named.
    void ReplaceCatalog(TBrumoCatalog aCatalog);

private:
    void StartSession(const httplib::Request& aRequest, httplib::Response& rResponse);
    void GetProducts(const httplib::Request& aRequest, httplib::Response& rResponse);
    void PrepareProductDownload(const httplib::Request& aRequest, httplib::Response& rResponse);
    void DownloadFile(const httplib::Request& aRequest, httplib::Response& rResponse);

    // The body of a call in an existing session, with its client checked.
    nlohmann::ordered_json SessionCallBody(const httplib::Request& aRequest) const;
    // The catalogue served now.
    const TBrumoCatalog& Catalog() const;
    // The file that aLink serves now.
    const TBrumoCatalogFile& ServedFile(const TBrumoFileLink& aLink) const;
    // The catalogue's user of the body's "Authorization", or nullptr.
    const TBrumoCatalogUser* AuthorizedUser(const nlohmann::ordered_json& aBody) const;
    // The session's URL on the host the client addressed.
    std::string ApiBaseUrl(
        const httplib::Request& aRequest, TBrumoInstance anInstance, const std::string& aSessionId) const;

    // Every catalogue served so far, the current one last: prepared links point into the earlier ones.
    std::vector<std::unique_ptr<const TBrumoCatalog>> fCatalogs;
    mutable std::mutex fCatalogLock;
    const TBrumoServeOptions fOptions;
    TBrumoSessions fSessions;
    std::unique_ptr<httplib::SSLServer> fServer;
    std::thread fThread;
    std::atomic<bool> fEnded = false;
    int fPort = 0;
};
