#include "Proxy.h"
#include "ProxySystemSettings.h"

#include <QString>

#include <memory>
#include <windows.h>
#include <wininet.h>

namespace {

// A text of the proxy record. Windows fills it with single-byte characters although the wide function
// is called, Wine with wide ones; a proxy list is plain ASCII, so the wide reading is taken only when
// it gives nothing else. The settings separate entries by semicolons or blanks; the lists here by
// blanks.
QString RecordText(const void* aText)
{
    if (!aText)
        return {};
    QString text = QString::fromWCharArray(static_cast<const wchar_t*>(aText));
    for (const QChar character : std::as_const(text))
        if (character.unicode() > 0x7F) {
            text = QString::fromLocal8Bit(static_cast<const char*>(aText));
            break;
        }
    return text.replace(u';', u' ');
}

} // namespace

TProxySystemSettings QuerySystemProxySettings(const TVellLogSender& aSender)
{
    const Ref<YVellLog> log = ProxyLog();
    DWORD size = 0;
    InternetQueryOptionW(nullptr, INTERNET_OPTION_PROXY, nullptr, &size);
    log->Progress(aSender, QStringLiteral("InternetQueryOption (required buffer size %u bytes)"), {qint64(size)});
    if (size == 0) {
        log->Warning(aSender, QStringLiteral("InternetQueryOption skipped"));
        return {};
    }
    // Whole records: the buffer holds the record and, behind it, its texts.
    const auto buffer = std::make_unique<INTERNET_PROXY_INFO[]>(size / sizeof(INTERNET_PROXY_INFO) + 1);
    INTERNET_PROXY_INFO* info = buffer.get();
    if (InternetQueryOptionW(nullptr, INTERNET_OPTION_PROXY, info, &size) && info->dwAccessType == INTERNET_OPEN_TYPE_PROXY)
        return {RecordText(info->lpszProxy), RecordText(info->lpszProxyBypass)};
    if (const DWORD error = GetLastError(); error != 0)
        log->Warning(aSender, QStringLiteral("Error(%d): %s"), {qint64(error), qt_error_string(int(error))});
    return {};
}
