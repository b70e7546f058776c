/*
 * Sorts libcurl's result codes into the exception classes of the web call, from which TWapiWebCall
 * later chooses the outcome. Only the socket group carries the system's error number, and its text
 * is added to the message.
 */
#include "WapiCurlError.h"

#include "WapiCallExceptions.h"

#include <system_error>

namespace {

// The system's text for an error number, and libcurl's description of what failed.
QString SocketErrorMessage(int anErrorNumber, const QString& aCurlMessage)
{
    if (anErrorNumber == 0)
        return aCurlMessage;
    const QString system = QString::fromStdString(std::generic_category().message(anErrorNumber));
    // The text is not added twice: a message that already contains "Connection refused" stays as
    // it is, any other gets it in parentheses.
    return aCurlMessage.contains(system) ? aCurlMessage : aCurlMessage + QStringLiteral(" (") + system + u')';
}

} // namespace

void RaiseCurlError(CURLcode aResult, const QString& aMessage, int anOsErrorNumber)
{
    switch (aResult) {
    case CURLE_OPERATION_TIMEDOUT:
        throw ECurlTimeout(aMessage);
    case CURLE_COULDNT_RESOLVE_PROXY:
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_CONNECT:
    case CURLE_SEND_ERROR:
    case CURLE_RECV_ERROR:
    // The connection closed before any byte of the answer.
    case CURLE_GOT_NOTHING:
        throw ECurlSocketError(anOsErrorNumber, SocketErrorMessage(anOsErrorNumber, aMessage));
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CIPHER:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_ENGINE_NOTFOUND:
    case CURLE_SSL_ENGINE_SETFAILED:
    case CURLE_SSL_ENGINE_INITFAILED:
    case CURLE_SSL_SHUTDOWN_FAILED:
    case CURLE_SSL_CRL_BADFILE:
    case CURLE_SSL_ISSUER_ERROR:
    case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
    case CURLE_SSL_INVALIDCERTSTATUS:
    case CURLE_SSL_CLIENTCERT:
    case CURLE_USE_SSL_FAILED:
        throw ECurlSslError(aMessage);
    // Codes without a group of their own, CURLE_ABORTED_BY_CALLBACK for one, become the base
    // class. The function must throw on every path, being declared noreturn.
    default:
        throw ECurlError(aMessage);
    }
}
