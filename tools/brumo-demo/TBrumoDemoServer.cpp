/*
 * Serves the download protocol over HTTPS on the local machine. A client starts a session, gets a
 * base URL holding the session's id, lists products, prepares one for download and then fetches
 * its files through the links in the reply. Handlers check a request step by step and throw for a
 * malformed one, which the exception handler turns into an HTTP status; refusals by the service
 * itself travel as JSON. Listening runs on a thread of its own, and a newly set catalogue is added
 * behind a lock while the earlier ones are kept for requests and links that still refer to them.
 */
#include "TBrumoDemoServer.h"

#include "BrumoFileAnswer.h"

#include <chrono>
#include <regex>
#include <stdexcept>
#include <thread>

namespace {

using Json = nlohmann::ordered_json;

// The server matches paths as regular expressions and keeps their groups in the request's matches.
// Group 1 is filled for "/sk/installgate/..." and empty without the prefix.
constexpr const char* StartSessionPath = "(/sk)?/installgate/iginfo/StartSession";
// Group 1: the instance's prefix, group 2: the session id.
constexpr const char* SessionPath = "(/sk)?/installgate/session/([0-9a-f]{32})";

// A request the service does not answer with a reply: the HTTP status and a plain-text reason.
class EHttpError : public std::runtime_error
{
public:
    EHttpError(int aStatus, const std::string& aReason)
        : std::runtime_error(aReason)
        , fStatus(aStatus)
    { }

    int Status() const { return fStatus; }

private:
    int fStatus;
};

// An optional group that took no part in the match has length 0, so a path without "/sk" means
// biCZ.
TBrumoInstance InstanceOf(const httplib::Request& aRequest)
{
    return aRequest.matches[1].length() > 0 ? biSK : biCZ;
}

std::string PrefixOf(TBrumoInstance anInstance)
{
    return anInstance == biSK ? "/sk" : "";
}

Json BodyOf(const httplib::Request& aRequest)
{
    // The false turns exceptions off: malformed JSON gives a discarded value and a 400 here, where
    // a parse exception would end as a 500 in ReplyHttpError.
    Json body = Json::parse(aRequest.body, nullptr, false);
    if (body.is_discarded() || !body.is_object())
        throw EHttpError(400, "The request body must be a JSON object");
    return body;
}

// Returns a reference into anObject, as StringMember does, so the caller must keep the parsed body
// while using it.
const Json& ObjectMember(const Json& anObject, const char* aKey)
{
    const auto member = anObject.find(aKey);
    if (member == anObject.end() || !member->is_object())
        throw EHttpError(400, std::string("\"") + aKey + "\" must be a JSON object");
    return *member;
}

const std::string& StringMember(const Json& anObject, const char* aKey)
{
    const auto member = anObject.find(aKey);
    if (member == anObject.end() || !member->is_string())
        throw EHttpError(400, std::string("\"") + aKey + "\" must be a string");
    return member->get_ref<const std::string&>();
}

void CheckClient(const Json& aBody)
{
    const Json& client = ObjectMember(aBody, "Client");
    if (StringMember(client, "Version").empty())
        throw EHttpError(400, "\"Version\" must not be empty");
    const std::string& language = StringMember(client, "Language");
    if (language != "CZ" && language != "SK")
        throw EHttpError(400, "\"Language\" must be \"CZ\" or \"SK\"");
}

EHttpError UnknownSession()
{
    return EHttpError(404, "Unknown session");
}

void ReplyJson(httplib::Response& rResponse, const Json& aReply)
{
    rResponse.set_content(aReply.dump(), "application/json; charset=utf-8");
}

// The service's own errors travel in a successful reply.
void ReplyServiceError(httplib::Response& rResponse, const char* anIdentifier, const std::string& aMessage)
{
    ReplyJson(rResponse, {{"Error", {{"Identifier", anIdentifier}, {"Message", aMessage}}}});
}

void ReplyAccessDenied(httplib::Response& rResponse)
{
    ReplyServiceError(rResponse, "AccessDenied", "Nesprávne ID užívateľa alebo heslo.");
}

// Handlers throw, and this makes the reply from the exception. EHttpError has to be caught first,
// because it is a std::exception too and would otherwise end as a 500.
void ReplyHttpError(const httplib::Request&, httplib::Response& rResponse, std::exception_ptr anException)
{
    try {
        std::rethrow_exception(anException);
    } catch (const EHttpError& error) {
        rResponse.status = error.Status();
        rResponse.set_content(error.what(), "text/plain; charset=utf-8");
    } catch (const std::exception& error) {
        rResponse.status = 500;
        rResponse.set_content(std::string("Internal error: ") + error.what(), "text/plain; charset=utf-8");
    }
}

} // namespace

TBrumoDemoServer::TBrumoDemoServer(
    TBrumoCatalog aCatalog, const TTlsCertificateFiles& aCertificates, const TBrumoServeOptions& anOptions)
    : fOptions(anOptions)
    , fServer(std::make_unique<httplib::SSLServer>(
          aCertificates.ServerCertificatePath.toUtf8().constData(), aCertificates.ServerKeyPath.toUtf8().constData()))
{
    // From here on fCatalogs is not empty, which Catalog() relies on when it takes the last one.
    fCatalogs.push_back(std::make_unique<const TBrumoCatalog>(std::move(aCatalog)));
    if (!fServer->is_valid())
        throw std::runtime_error(
            "The server certificate or key cannot be loaded from " + aCertificates.ServerCertificatePath.toStdString());
    const std::string session = SessionPath;
    fServer->Post(
        StartSessionPath, [this](const auto& aRequest, auto& rResponse) { StartSession(aRequest, rResponse); });
    fServer->Post(
        session + "/GetProducts", [this](const auto& aRequest, auto& rResponse) { GetProducts(aRequest, rResponse); });
    fServer->Post(session + "/PrepareProductDownload",
        [this](const auto& aRequest, auto& rResponse) { PrepareProductDownload(aRequest, rResponse); });
    // Group 3: the product's number in the session, group 4: the file name.
    fServer->Get(session + R"(/files/(\d{1,9})/([^/]+))",
        [this](const auto& aRequest, auto& rResponse) { DownloadFile(aRequest, rResponse); });
    fServer->set_exception_handler(ReplyHttpError);
}

TBrumoDemoServer::~TBrumoDemoServer()
{
    // The handlers use this object's members, so the listening thread must have ended before those
    // are destroyed.
    Stop();
}

int TBrumoDemoServer::Start(int aPort)
{
    if (fThread.joinable())
        throw std::logic_error("The server has been started already");
    // Binding is separate from listening, so a port in use is reported to the caller, and the port
    // the system picked for 0 is known before the thread starts.
    if (aPort == 0)
        fPort = fServer->bind_to_any_port("127.0.0.1");
    else
        fPort = fServer->bind_to_port("127.0.0.1", aPort) ? aPort : -1;
    if (fPort <= 0)
        throw std::runtime_error("Cannot listen on 127.0.0.1 port " + std::to_string(aPort));
    fThread = std::thread([this] {
        fServer->listen_after_bind();
        // Tells the waiting loop below that listening has ended early, so that it need not use up
        // its ten seconds.
        fEnded = true;
    });
    // A stop() before the loop runs would be lost, so callers get the port only once it runs.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!fServer->is_running()) {
        if (fEnded || std::chrono::steady_clock::now() > deadline) {
            Stop();
            throw std::runtime_error("The server did not start listening");
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return fPort;
}

void TBrumoDemoServer::Stop()
{
    fServer->stop();
    // False before a start and after an earlier join, so Stop may be called again, as the
    // destructor does.
    if (fThread.joinable())
        fThread.join();
}

std::string TBrumoDemoServer::ApiBaseUrl(
    const httplib::Request& aRequest, TBrumoInstance anInstance, const std::string& aSessionId) const
{
    // The host the client used, so that the session's URLs match its certificate check; anything
    // that is not a plain host and port is not echoed.
    static const std::regex plainHost(R"([A-Za-z0-9.-]+(:\d{1,5})?)");
    const std::string host = aRequest.get_header_value("Host");
    // "localhost:8443" is taken over as it is. A missing header gives an empty text, which does
    // not match, so the bound port is used instead.
    const std::string origin
        = "https://" + (std::regex_match(host, plainHost) ? host : "localhost:" + std::to_string(fPort));
    return origin + PrefixOf(anInstance) + "/installgate/session/" + aSessionId;
}

void TBrumoDemoServer::StartSession(const httplib::Request& aRequest, httplib::Response& rResponse)
{
    const TBrumoInstance instance = InstanceOf(aRequest);
    const Json body = BodyOf(aRequest);
    CheckClient(body);
    if (StringMember(body, "SourceBrumo") != InstanceName(instance))
        throw EHttpError(
            400, "\"SourceBrumo\" must be \"" + std::string(InstanceName(instance)) + "\" at this address");
    // The message is looked at only when a session starts; sessions already begun go on after a
    // new catalogue closes the service.
    if (const std::optional<std::string>& message = Catalog().ServiceUnavailableMessage())
        return ReplyServiceError(rResponse, "ServiceUnavailable", *message);
    // The session is made last, so a refused request leaves none behind.
    ReplyJson(rResponse, {{"ApiBaseUrl", ApiBaseUrl(aRequest, instance, fSessions.Start(instance))}});
}

// The common start of the session's POST calls. The session is checked before the body, so an
// unknown id gets 404 even when the body is malformed.
Json TBrumoDemoServer::SessionCallBody(const httplib::Request& aRequest) const
{
    if (!fSessions.Exists(aRequest.matches[2], InstanceOf(aRequest)))
        throw UnknownSession();
    Json body = BodyOf(aRequest);
    CheckClient(body);
    return body;
}

// Credentials come with the call and are not remembered from an earlier one. Missing members throw
// a 400; a wrong id or password gives nullptr, which callers answer with AccessDenied.
const TBrumoCatalogUser* TBrumoDemoServer::AuthorizedUser(const Json& aBody) const
{
    const Json& authorization = ObjectMember(aBody, "Authorization");
    const std::string& userId = StringMember(authorization, "UserId");
    return Catalog().FindUser(userId, StringMember(authorization, "Password"));
}

const TBrumoCatalog& TBrumoDemoServer::Catalog() const
{
    // The lock covers only picking the newest catalogue. The reference stays valid afterwards
    // because replaced catalogues are not destroyed, but two calls within one request may return
    // different catalogues.
    const std::lock_guard lock(fCatalogLock);
    return *fCatalogs.back();
}

void TBrumoDemoServer::ReplaceCatalog(TBrumoCatalog aCatalog)
{
    // Made before locking, so that requests wait only for the append. Earlier catalogues must stay
    // in place, because links prepared from them still refer to their entries.
    auto catalog = std::make_unique<const TBrumoCatalog>(std::move(aCatalog));
    const std::lock_guard lock(fCatalogLock);
    fCatalogs.push_back(std::move(catalog));
}

void TBrumoDemoServer::GetProducts(const httplib::Request& aRequest, httplib::Response& rResponse)
{
    const Json body = SessionCallBody(aRequest);
    const TBrumoCatalogUser* user = AuthorizedUser(body);
    if (!user)
        return ReplyAccessDenied(rResponse);
    Json products = Json::array();
    for (const TBrumoCatalogProduct& product : user->Products)
        products.push_back(product.RecordJson());
    ReplyJson(rResponse, {{"Company", user->Company.RecordJson()}, {"Products", std::move(products)}});
}

void TBrumoDemoServer::PrepareProductDownload(const httplib::Request& aRequest, httplib::Response& rResponse)
{
    const Json body = SessionCallBody(aRequest);
    const TBrumoCatalogUser* user = AuthorizedUser(body);
    // Read before the user is judged, so a missing number gives a 400 even when the password is
    // wrong.
    const std::string& licenseNumber = StringMember(body, "LicenseNumber");
    if (!user)
        return ReplyAccessDenied(rResponse);
    const TBrumoCatalogProduct* product = user->FindProduct(licenseNumber);
    if (!product)
        return ReplyServiceError(rResponse, "DownloadUnavailable",
            "Licenčné číslo \"" + licenseNumber + "\" nepatrí k produktom vašej firmy.");
    if (product->DownloadUnavailableMessage)
        return ReplyServiceError(rResponse, "DownloadUnavailable", *product->DownloadUnavailableMessage);

    const TBrumoInstance instance = InstanceOf(aRequest);
    // The session was found above, but no number may still come back here, and that is answered as
    // an unknown session too.
    const std::optional<std::size_t> number = fSessions.Prepare(aRequest.matches[2], instance, *user, *product);
    if (!number)
        throw UnknownSession();
    const std::string files = ApiBaseUrl(aRequest, instance, aRequest.matches[2]) + "/files/" + std::to_string(*number);
    Json links = Json::array();
    // Names go into the URL unencoded, giving for example ".../files/3/setup.exe"; this works
    // because reading the catalogue admits only names that need no encoding.
    for (const TBrumoCatalogFile& file : product->Files)
        links.push_back({{"Url", files + "/" + file.Name}, {"Size", file.Size}});
    ReplyJson(rResponse,
        {{"DownloadFiles", std::move(links)}, {"InstallationStartFileName", product->InstallationStartFileName},
            {"InstallTxiContent", product->InstallTxi ? Json(ToBase64(*product->InstallTxi)) : Json(nullptr)}});
}

void TBrumoDemoServer::DownloadFile(const httplib::Request& aRequest, httplib::Response& rResponse)
{
    // Taken first, so that no error text is cut to a range either.
    const httplib::Ranges ranges = TakeRanges(aRequest);
    // The route allows at most nine digits for the number, so stoul cannot overflow.
    const std::optional<TBrumoFileLink> link = fSessions.Request(
        aRequest.matches[2], InstanceOf(aRequest), std::stoul(aRequest.matches[3]), aRequest.matches[4]);
    if (!link)
        throw EHttpError(404, "Unknown file link");
    // With a limit of 2, a count of 2 is still served and a count of 3 gets 410. With no limit
    // set, the count does not matter.
    if (fOptions.LinkRequests && link->Requests > *fOptions.LinkRequests)
        throw EHttpError(410, "The link has expired; prepare the download again");
    const TBrumoCatalogFile& file = ServedFile(*link);
    // The content object is a temporary; the streaming callback that AnswerFile sets up holds its
    // own copy, so it can run after this handler has returned.
    AnswerFile(aRequest, ranges,
        TBrumoFileContent(file.Name, static_cast<std::uint64_t>(file.Size), static_cast<std::uint64_t>(file.Revision),
            file.SourceBytes),
        fOptions, rResponse);
}

// A prepared link has told the client a size, so the newest catalogue's entry is used only if its
// size is the same. For a link of 2097152 bytes, a new revision of that size is served; if the
// file now has 3145728 bytes or is gone, the entry the link was prepared from is used.
const TBrumoCatalogFile& TBrumoDemoServer::ServedFile(const TBrumoFileLink& aLink) const
{
    const TBrumoCatalogFile* current
        = Catalog().FindFile(aLink.User->UserId, aLink.Product->LicenseNumber, aLink.File->Name);
    return current && current->Size == aLink.File->Size ? *current : *aLink.File;
}
