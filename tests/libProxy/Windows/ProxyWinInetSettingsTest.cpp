// The system's proxy settings through WinINet, from the Internet settings in the registry of the
// current user as the system's settings dialog writes them.
#include "ProxySystemSettings.h"
#include "TVellObject.h"

#include <gtest/gtest.h>

#include <QString>

#include <windows.h>
#include <wininet.h>

namespace {

const wchar_t kInternetSettings[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\Internet Settings";

// The proxy values of the Internet settings while this lives; the earlier ones come back after.
class TInternetSettings
{
public:
    // A null text means that the value is to be absent, not empty. The values are written before
    // WinINet is notified, because a reread in between would pick up a half-made mix.
    TInternetSettings(DWORD aProxyEnable, const wchar_t* aProxyServer, const wchar_t* aProxyOverride)
    {
        // Opens the key if it exists and creates it otherwise; the handle stays open for the
        // destructor, which needs it again.
        RegCreateKeyExW(HKEY_CURRENT_USER, kInternetSettings, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &fKey, nullptr);
        RegSetValueExW(fKey, L"ProxyEnable", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&aProxyEnable), sizeof(DWORD));
        SetText(L"ProxyServer", aProxyServer);
        SetText(L"ProxyOverride", aProxyOverride);
        // WinINet reads the settings anew once told that they changed.
        InternetSetOptionW(nullptr, INTERNET_OPTION_SETTINGS_CHANGED, nullptr, 0);
    }
    ~TInternetSettings()
    {
        for (const wchar_t* name : {L"ProxyEnable", L"ProxyServer", L"ProxyOverride"})
            RegDeleteValueW(fKey, name);
        RegCloseKey(fKey);
        InternetSetOptionW(nullptr, INTERNET_OPTION_SETTINGS_CHANGED, nullptr, 0);
    }
    // A copy would hold the same key handle and close it a second time.
    TInternetSettings(const TInternetSettings&) = delete;
    TInternetSettings& operator=(const TInternetSettings&) = delete;

private:
    // Deleting on null keeps a value that was there before from showing through. The size is in
    // bytes and counts the terminating null, as REG_SZ data requires: "proxy:8080" has 10
    // characters, so (10 + 1) * 2 = 22 bytes.
    void SetText(const wchar_t* aName, const wchar_t* aValue)
    {
        if (!aValue)
            RegDeleteValueW(fKey, aName);
        else
            RegSetValueExW(fKey, aName, 0, REG_SZ, reinterpret_cast<const BYTE*>(aValue),
                DWORD((wcslen(aValue) + 1) * sizeof(wchar_t)));
    }

    HKEY fKey = nullptr;
};

} // namespace

TEST(ProxyWinInetSettingsTest, ReportsTheFixedProxyOfTheInternetSettings)
{
    // The semicolons of the registry's bypass list come back as spaces. In "switched off" the
    // server and the bypass list are both present, yet ProxyEnable 0 must make both reported texts
    // empty.
    const struct {
        const char* Name;
        DWORD ProxyEnable;
        const wchar_t* ProxyServer;
        const wchar_t* ProxyOverride;
        QString Proxies;
        QString Bypass;
    } cases[] = {
        {"one proxy", 1, L"proxy:8080", nullptr, QStringLiteral("proxy:8080"), QString()},
        {"with a bypass list", 1, L"proxy:8080", L"*.local;10.*;<local>", QStringLiteral("proxy:8080"),
            QStringLiteral("*.local 10.* <local>")},
        {"switched off", 0, L"proxy:8080", L"*.local", QString(), QString()},
        {"none", 0, nullptr, nullptr, QString(), QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // Has to be a named object that outlives the query: the registry values are in place only
        // until its destructor runs at the end of each round.
        const TInternetSettings settings(c.ProxyEnable, c.ProxyServer, c.ProxyOverride);
        const TProxySystemSettings reported = QuerySystemProxySettings(TVellObject::Create());
        EXPECT_EQ(reported.ProxyDefinitions, c.Proxies);
        EXPECT_EQ(reported.BypassDefinitions, c.Bypass);
    }
}
