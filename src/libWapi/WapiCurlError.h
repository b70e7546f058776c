#pragma once

#include <QString>
#include <curl/curl.h>

// Raises the exception of a failed libcurl transfer: ECurlTimeout, ECurlSocketError with
// anOsErrorNumber (0: none known), ECurlSslError, or ECurlError for anything else. aMessage is
// libcurl's description.
[[noreturn]] void RaiseCurlError(CURLcode aResult, const QString& aMessage, int anOsErrorNumber);
