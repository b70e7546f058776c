#pragma once

#include <QString>
#include <curl/curl.h>

// How the web calls differ between the platforms.

// The file of the crypto library that defines OpenSSL's version function, as the system loaded it;
// empty when unknown.
QString LoadedCryptoLibraryPath();

// libcurl's CURLOPT_SSL_OPTIONS: where the trusted roots come from besides OpenSSL's own store.
long PlatformSslOptions();

// Closes a socket that libcurl opened; 0 on success.
int CloseSocket(curl_socket_t aSocket);
