/*
 * Supplies the Linux versions of three platform helpers: finding the loaded OpenSSL library, extra
 * TLS options and closing a socket.
 */
#include "WapiPlatform.h"

#include <dlfcn.h>
#include <unistd.h>

QString LoadedCryptoLibraryPath()
{
    void* symbol = dlsym(RTLD_DEFAULT, "OpenSSL_version");
    Dl_info info{};
    // An unknown symbol gives an empty path.
    if (!symbol || !dladdr(symbol, &info) || !info.dli_fname)
        return {};
    return QString::fromLocal8Bit(info.dli_fname);
}

// The system's CA bundle is OpenSSL's own store.
long PlatformSslOptions()
{
    return 0;
}

int CloseSocket(curl_socket_t aSocket)
{
    return close(aSocket);
}
