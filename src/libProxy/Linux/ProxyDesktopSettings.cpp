/*
 * Turns the proxy settings of a KDE or GNOME desktop into the two blank-separated texts of
 * TProxySystemSettings. ProxySettingsFromDesktop picks the source from the environment; the GNOME
 * reader asks GSettings, the KDE reader parses kioslaverc as plain text. Both hand each proxy to
 * ProxyListEntry and the excluded hosts to BypassListOfHosts, so desktop values go through the
 * same checks as the proxy variables. No state is kept between calls.
 */
#include "ProxyDesktopSettings.h"

#include "Proxy.h"
#include "VellText.h"

#include <QDir>
#include <QFile>
#include <QStringList>
#include <map>

// GIO's headers name a member "signals", which Qt defines as a keyword.
#pragma push_macro("signals")
#undef signals
#include <gio/gio.h>
#pragma pop_macro("signals")

namespace {

const char* const gnomeProxySchema = "org.gnome.system.proxy";

// Takes ownership of aText: the g_settings_get_string results passed here are newly allocated and
// must be freed once, so the caller must not use the pointer afterwards.
QString TakeString(gchar* aText)
{
    const QString text = QString::fromUtf8(aText);
    g_free(aText);
    return text;
}

// "host:port" of GNOME's child settings aChild ("http", "https"), or empty.
QString GnomeProxyAddress(GSettings* aSettings, const char* aChild, const TVellLogSender& aSender)
{
    g_autoptr(GSettings) child = g_settings_get_child(aSettings, aChild);
    const QString host = TakeString(g_settings_get_string(child, "host"));
    const int port = g_settings_get_int(child, "port");
    // An empty host or port 0 counts as no proxy entered, and gives no warning.
    if (host.isEmpty() || port == 0)
        return {};
    // The dotted name, such as "org.gnome.system.proxy.http", only serves the warning. The prefix
    // stays empty because the caller may list the same address twice, with and without "http=".
    return ProxyListEntry(
        QStringLiteral("%1.%2").arg(QString::fromLatin1(gnomeProxySchema), QString::fromLatin1(aChild)),
        QStringLiteral("%1:%2").arg(host).arg(port), QString(), aSender);
}

// The entries of a KDE configuration file's group aGroup (written as "[aGroup]"), by key.
std::map<QString, QString> KdeGroupEntries(const QString& aPath, const QString& aGroup)
{
    std::map<QString, QString> entries;
    QFile file(aPath);
    // A file that cannot be opened looks the same as one without the group: no entries, hence no
    // ProxyType and a direct connection.
    if (!file.open(QIODevice::ReadOnly))
        return entries;
    const QString header = u'[' + aGroup + u']';
    bool inGroup = false;
    for (const QByteArray& rawLine : file.readAll().split('\n')) {
        const QString line = Trim(QString::fromUtf8(rawLine));
        // Every line beginning with "[" ends the current group. If the wanted group occurs twice,
        // both parts are read and the later value of a key wins.
        if (line.startsWith(u'[')) {
            inGroup = line == header;
            continue;
        }
        // The first "=" splits the line, so a value may hold further ones; "equals > 0" drops
        // lines without "=" or without a key.
        const qsizetype equals = line.indexOf(u'=');
        if (inGroup && !line.startsWith(u'#') && equals > 0)
            entries[Trim(line.left(equals))] = Trim(line.mid(equals + 1));
    }
    return entries;
}

// KDE writes a proxy as "http://host port"; older versions, and hand-edited files, as "http://host:port".
QString KdeProxyAddress(const QString& aValue)
{
    const qsizetype blank = aValue.lastIndexOf(u' ');
    return blank < 0 ? aValue : Trim(aValue.left(blank)) + u':' + aValue.mid(blank + 1);
}

} // namespace

TProxySystemSettings ProxySettingsFromDesktop(const QProcessEnvironment& anEnvironment, const TVellLogSender& aSender)
{
    const QStringList desktops = anEnvironment.value(QStringLiteral("XDG_CURRENT_DESKTOP")).split(u':');
    // An unset variable splits into one empty name, which is not "KDE", and so leads to GNOME's
    // settings.
    if (!desktops.contains(QStringLiteral("KDE"), Qt::CaseInsensitive))
        return ProxySettingsFromGnome(aSender);
    QString configHome = anEnvironment.value(QStringLiteral("XDG_CONFIG_HOME"));
    // An empty XDG_CONFIG_HOME counts as unset.
    if (configHome.isEmpty())
        configHome = anEnvironment.value(QStringLiteral("HOME")) + QStringLiteral("/.config");
    return ProxySettingsFromKioslaverc(QDir(configHome).filePath(QStringLiteral("kioslaverc")), aSender);
}

TProxySystemSettings ProxySettingsFromGnome(const TVellLogSender& aSender)
{
    // GSettings ends the process on a schema it does not know, so the schema is looked up first.
    GSettingsSchemaSource* const source = g_settings_schema_source_get_default();
    // The default source can be null when no schemas are installed. TRUE also searches the parent
    // sources, without which a schema installed in another data directory could be missed.
    g_autoptr(GSettingsSchema) schema
        = source ? g_settings_schema_source_lookup(source, gnomeProxySchema, TRUE) : nullptr;
    if (!schema) {
        ProxyLog()->Progress(aSender, QStringLiteral("GNOME proxy settings (none: no schema %s)"),
            {QString::fromLatin1(gnomeProxySchema)});
        return {};
    }
    // A new object per reading: nothing of an earlier reading is kept.
    g_autoptr(GSettings) settings = g_settings_new_full(schema, nullptr, nullptr);
    const QString mode = TakeString(g_settings_get_string(settings, "mode"));
    ProxyLog()->Progress(aSender, QStringLiteral("GNOME proxy settings (mode %s)"), {mode});
    // This only adds the warning; the next test is what returns the empty settings.
    if (mode == QStringLiteral("auto"))
        ProxyLog()->Warning(aSender, QStringLiteral("GNOME proxy mode auto skipped: not a fixed proxy"));
    if (mode != QStringLiteral("manual"))
        return {};

    const QString http = GnomeProxyAddress(settings, "http", aSender);
    const QString https = GnomeProxyAddress(settings, "https", aSender);
    QStringList entries;
    // With "proxy" and 3128 as the HTTP proxy, no HTTPS proxy and use-same-proxy on, the list
    // becomes "http=proxy:3128 proxy:3128".
    if (!http.isEmpty())
        entries += QStringLiteral("http=") + http;
    if (!https.isEmpty())
        entries += QStringLiteral("https=") + https;
    // On by default, and the settings dialog no longer shows it: an HTTPS proxy entered stays its own.
    if (!http.isEmpty() && g_settings_get_boolean(settings, "use-same-proxy"))
        entries += http;

    // The array ends with a null pointer, which stops the loop below; g_auto frees it together
    // with its strings.
    g_auto(GStrv) ignoreHosts = g_settings_get_strv(settings, "ignore-hosts");
    QStringList hosts;
    for (gchar** host = ignoreHosts; *host; ++host)
        hosts += QString::fromUtf8(*host);
    // Joined with commas because BypassListOfHosts splits there: "localhost" and "*.lan" give
    // "localhost *.localhost *.lan".
    return {entries.join(u' '), BypassListOfHosts(hosts.join(u','))};
}

TProxySystemSettings ProxySettingsFromKioslaverc(const QString& aPath, const TVellLogSender& aSender)
{
    const std::map<QString, QString> entries = KdeGroupEntries(aPath, QStringLiteral("Proxy Settings"));
    // A missing key reads as an empty text, the same as a key without a value.
    const auto value = [&entries](const char* aKey) {
        const auto entry = entries.find(QString::fromLatin1(aKey));
        return entry == entries.end() ? QString() : entry->second;
    };
    const QString type = value("ProxyType");
    ProxyLog()->Progress(aSender, QStringLiteral("KDE proxy settings (%s, ProxyType %s)"),
        {aPath, type.isEmpty() ? QStringLiteral("none") : type});
    if (type == u'2' || type == u'3')
        ProxyLog()->Warning(aSender, QStringLiteral("KDE ProxyType %s skipped: not a fixed proxy"), {type});
    // A missing ProxyType ends here too, since an empty text is not "1".
    if (type != u'1')
        return {};

    QStringList proxies = {ProxyListEntry(QStringLiteral("httpProxy"), KdeProxyAddress(value("httpProxy")),
                               QStringLiteral("http="), aSender),
        ProxyListEntry(
            QStringLiteral("httpsProxy"), KdeProxyAddress(value("httpsProxy")), QStringLiteral("https="), aSender)};
    // Left-out proxies are empty texts; they must go before the join, or the list would hold stray
    // blanks.
    proxies.removeAll(QString());
    return {proxies.join(u' '), BypassListOfHosts(value("NoProxyFor"))};
}
