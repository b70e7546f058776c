/*
 * Builds the proxy list and the bypass list from the process environment and decides whether the
 * desktop is asked instead. QuerySystemProxySettings passes the system environment to
 * ProxySettingsOfSystem, which falls back to the desktop when no proxy variable has a value.
 * ProxyListEntry and BypassListOfHosts do the checking and rewriting, and the desktop readers call
 * them as well. Both lists are separated by blanks, so nothing that holds a blank may get into
 * them.
 */
#include "ProxyEnvironmentSettings.h"

#include "Proxy.h"
#include "ProxyDesktopSettings.h"
#include "VellText.h"

#include <QStringList>

namespace {

// A variable of a proxy setting, as read from the environment.
struct TProxyVariable {
    QString Name;
    QString Value;
};

// Name tells which spelling supplied the value, for the log. With http_proxy empty and HTTP_PROXY
// filled, the upper-case one is returned; with neither, both fields are empty.
TProxyVariable ReadVariable(const QProcessEnvironment& anEnvironment, const QString& aLowerCaseName)
{
    for (const QString& name : {aLowerCaseName, aLowerCaseName.toUpper()}) {
        const QString value = anEnvironment.value(name);
        if (!value.isEmpty())
            return {name, value};
    }
    return {};
}

// Whether aText could break the layout of the two lists: a blank or control character, or "=".
bool HasListSeparators(const QString& aText)
{
    // The comparison with the blank also covers tabs and line breaks, whose codes lie below it.
    // "=" matters because it parts the protocol from the address in an entry.
    for (const QChar character : aText)
        if (character.unicode() <= u' ' || character == u'=')
            return true;
    return false;
}

// "host:port" of a proxy variable's value, without scheme, user information and path; empty when
// the value is not a fixed HTTP proxy. User information is a credential: it never leaves here.
QString ProxyAddress(const QString& aValue)
{
    QString address = Trim(aValue);
    const qsizetype schemeEnd = address.indexOf(QStringLiteral("://"));
    // A value without "://" is taken as an address already, so "proxy:3128" is accepted as it
    // stands.
    if (schemeEnd >= 0) {
        if (address.left(schemeEnd).compare(QStringLiteral("http"), Qt::CaseInsensitive) != 0)
            return {};
        address = address.mid(schemeEnd + 3);
    }
    // The last "@" ends the user information even when the password holds "/" or "@".
    address = address.mid(address.lastIndexOf(u'@') + 1);
    address = address.left(address.indexOf(u'/'));
    return HasListSeparators(address) ? QString() : address;
}

// Host names never hold "*", "?" or "["; as sets of one character they stand for themselves.
QString LiteralMask(const QString& aText)
{
    // "a*b" becomes "a[*]b", which MatchesMask reads as a set holding just "*".
    QString mask;
    for (const QChar character : aText) {
        if (character == u'*' || character == u'?' || character == u'[')
            mask += QLatin1Char('[') + character + QLatin1Char(']');
        else
            mask += character;
    }
    return mask;
}

QStringList BypassMasks(const QString& aHosts)
{
    QStringList masks;
    for (const QString& item : aHosts.split(u',')) {
        QString entry = Trim(item);
        // An entry with a blank inside would fall apart into two masks in the joined list, so it
        // is dropped, without a warning.
        if (entry.isEmpty() || HasListSeparators(entry))
            continue;
        if (entry == u'*') {
            masks += entry;
            continue;
        }
        // "*.example.com" is cut to ".example.com" so that both spellings share the next branch;
        // otherwise LiteralMask would turn its "*" into an ordinary character.
        if (entry.startsWith(QStringLiteral("*.")))
            entry.remove(0, 1);
        if (entry.startsWith(u'.')) {
            masks += u'*' + LiteralMask(entry);
        } else {
            // Two masks, since "*.example.com" needs the dot and so misses "example.com" itself. A
            // single "*example.com" would also take in "notexample.com".
            masks += LiteralMask(entry);
            masks += QStringLiteral("*.") + LiteralMask(entry);
        }
    }
    return masks;
}

} // namespace

TProxySystemSettings QuerySystemProxySettings(const TVellLogSender& aSender)
{
    return ProxySettingsOfSystem(QProcessEnvironment::systemEnvironment(), aSender);
}

TProxySystemSettings ProxySettingsOfSystem(const QProcessEnvironment& anEnvironment, const TVellLogSender& aSender)
{
    // Read before the decision, so the log names the variables found even when the desktop's
    // settings are used in the end.
    const TProxySystemSettings environment = ProxySettingsFromEnvironment(anEnvironment, aSender);
    // The test is on the variables, not on the resulting list: a proxy that was left out must not
    // bring in the desktop's. no_proxy alone does not count, and its hosts are then dropped in
    // favour of the desktop's.
    for (const char* name : {"http_proxy", "https_proxy", "all_proxy"})
        if (!ReadVariable(anEnvironment, QString::fromLatin1(name)).Value.isEmpty())
            return environment;
    return ProxySettingsFromDesktop(anEnvironment, aSender);
}

QString ProxyListEntry(
    const QString& aName, const QString& aValue, const QString& aPrefix, const TVellLogSender& aSender)
{
    if (aValue.isEmpty())
        return {};
    const QString address = ProxyAddress(aValue);
    if (address.isEmpty()) {
        // Names the variable and not its value, which may hold a password.
        ProxyLog()->Warning(aSender, QStringLiteral("%s skipped: not a fixed HTTP proxy"), {aName});
        return {};
    }
    return aPrefix + address;
}

QString BypassListOfHosts(const QString& aHosts)
{
    return BypassMasks(aHosts).join(u' ');
}

TProxySystemSettings ProxySettingsFromEnvironment(
    const QProcessEnvironment& anEnvironment, const TVellLogSender& aSender)
{
    const TProxyVariable http = ReadVariable(anEnvironment, QStringLiteral("http_proxy"));
    const TProxyVariable https = ReadVariable(anEnvironment, QStringLiteral("https_proxy"));
    const TProxyVariable all = ReadVariable(anEnvironment, QStringLiteral("all_proxy"));
    const TProxyVariable noProxy = ReadVariable(anEnvironment, QStringLiteral("no_proxy"));

    QStringList names;
    // A variable that is not set has an empty Name; only names are logged, never values.
    for (const TProxyVariable* variable : {&http, &https, &all, &noProxy})
        if (!variable->Name.isEmpty())
            names += variable->Name;
    ProxyLog()->Progress(aSender, QStringLiteral("Proxy environment variables (%s)"),
        {names.isEmpty() ? QStringLiteral("none") : names.join(QStringLiteral(", "))});

    QStringList entries = {ProxyListEntry(http.Name, http.Value, QStringLiteral("http="), aSender),
        ProxyListEntry(https.Name, https.Value, QStringLiteral("https="), aSender),
        ProxyListEntry(all.Name, all.Value, QString(), aSender)};
    // Removes the empty texts of unset and left-out proxies, which would leave stray blanks in the
    // list.
    entries.removeAll(QString());
    return {entries.join(u' '), BypassListOfHosts(noProxy.Value)};
}
