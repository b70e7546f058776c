#include "WapiPlatform.h"

#include <openssl/crypto.h>
// winsock2.h before windows.h, which would bring the old winsock.h.
#include <winsock2.h>

#include <windows.h>

QString LoadedCryptoLibraryPath()
{
    HMODULE module = nullptr;
    if (!GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
            reinterpret_cast<LPCWSTR>(&OpenSSL_version), &module))
        return {};
    wchar_t path[MAX_PATH + 1] = {};
    const DWORD length = GetModuleFileNameW(module, path, MAX_PATH);
    return length > 0 && length < MAX_PATH ? QString::fromWCharArray(path, int(length)) : QString();
}

// The system's trusted roots are in its certificate store, which OpenSSL does not read.
long PlatformSslOptions()
{
    return CURLSSLOPT_NATIVE_CA;
}

int CloseSocket(curl_socket_t aSocket)
{
    return closesocket(aSocket);
}
