/*
 * Checks the parser of the command line through a table of argument lists and expected texts.
 * Parsed turns the resulting options into one line of words, or returns the usage error, so that a
 * single comparison covers every option it prints, including those that should have stayed unset.
 * The table begins with command lines that are accepted and ends with those that are refused.
 */
#include "TCliOptions.h"
#include "TestSupport.h"

#include <QDir>
#include <gtest/gtest.h>

namespace {

// Names the kind of routing by trying the types one after another.
QString RoutingText(const Ref<YProxyRouting>& aRouting)
{
    // Null means that the command line had no --proxy; the text "saved" keeps this apart from an
    // explicit "system".
    if (!aRouting)
        return QStringLiteral("saved");
    if (aRouting.As<YProxySystemRouting>())
        return QStringLiteral("system");
    if (aRouting.As<YProxyDirectRouting>())
        return QStringLiteral("direct");
    // What is left is taken to be a custom routing and used without a check, so a further kind of
    // routing needs its own branch above.
    const Ref<YProxyCustomRouting> custom = aRouting.As<YProxyCustomRouting>();
    return custom->Host() + u':' + QString::number(custom->Port());
}

// What a command line says, in one line; the usage error when it says nothing.
QString Parsed(const QStringList& anArguments)
{
    QString error;
    const std::optional<TCliOptions> options = TCliOptions::Parse(anArguments, error);
    if (!options)
        return QStringLiteral("error: ") + error;
    const TCliOptions& o = *options;
    // Help comes before everything else, as such a command line need not have a valid command:
    // "--help whatever" gives just "help".
    if (o.Help)
        return QStringLiteral("help");
    QStringList parts;
    // The order is fixed here and does not follow the arguments, so "--json list" and "list
    // --json" give the same text. An option that was not given adds an empty string.
    parts << (o.Command == ccList ? QStringLiteral("list") : QStringLiteral("download ") + o.LicenseNumber)
          << (o.Json ? QStringLiteral("json") : QString()) << o.TargetFolder
          << (o.Brumo ? QStringLiteral("brumo=") + BrumoName(*o.Brumo) : QString())
          << (o.UserId ? QStringLiteral("user=") + *o.UserId : QString())
          << (o.PasswordFromStdin ? QStringLiteral("password-stdin") : QString())
          << QStringLiteral("proxy=") + RoutingText(o.ProxyRouting)
          << (o.ProxyUserName ? QStringLiteral("proxy-user=") + *o.ProxyUserName : QString())
          << (o.ProxyPasswordFromStdin ? QStringLiteral("proxy-password-stdin") : QString())
          << (o.SaveCredentials ? QStringLiteral("save") : QString())
          << (o.ForgetCredentials ? QStringLiteral("forget") : QString())
          << (o.Debug ? QStringLiteral("debug") : QString());
    // Without this the unset options would leave runs of spaces in the joined text. The target
    // folder of the list command disappears in the same way.
    parts.removeAll(QString());
    return parts.join(u' ');
}

} // namespace

TEST(TCliOptionsTest, CommandLines)
{
    // A relative folder is expected as an absolute path: "sub dir" becomes the current folder
    // followed by "/sub dir". The path is also cleaned, so "/tmp/a/../b/" becomes "/tmp/b".
    const QString here = QDir::currentPath();
    // Values may follow an option after a space or after "=", but an empty one, as in "--user=",
    // counts as missing, and a switch such as --json takes none. Ports 0 and 65536 lie just
    // outside the accepted range from 1 to 65535. An unknown option is an error even when --help
    // follows it. There is no --password: passwords come from standard input.
    const struct {
        QStringList Arguments;
        QString Expected;
    } cases[] = {
        {{"list"}, "list proxy=saved"},
        {{"--json", "list"}, "list json proxy=saved"},
        {{"download", "DEMO-1", "--to", "/tmp/a/../b/"}, "download DEMO-1 /tmp/b proxy=saved"},
        {{"--to=sub dir", "download", "DEMO-1"}, "download DEMO-1 " + here + "/sub dir proxy=saved"},
        {{"--brumo", "CZ", "--user", "jan", "--password-stdin", "list"},
            "list brumo=CZ user=jan password-stdin proxy=saved"},
        {{"list", "--proxy", "system"}, "list proxy=system"},
        {{"list", "--proxy=direct"}, "list proxy=direct"},
        {{"list", "--proxy", "proxy.firma.sk:3128", "--proxy-user", "ja", "--proxy-password-stdin"},
            "list proxy=proxy.firma.sk:3128 proxy-user=ja proxy-password-stdin"},
        {{"list", "--proxy", "10.0.0.1:8080", "--save-credentials", "--debug"}, "list proxy=10.0.0.1:8080 save debug"},
        {{"list", "--forget-credentials"}, "list proxy=saved forget"},
        {{"list", "--unknown", "--help"}, "error: Neznáma voľba --unknown."},
        {{"--help", "whatever"}, "help"},
        {{"-h"}, "help"},

        {{}, "error: Chýba príkaz list alebo download."},
        {{"--user", "jan"}, "error: Chýba príkaz list alebo download."},
        {{"show"}, "error: Neznámy príkaz show."},
        {{"list", "extra"}, "error: Nečakaný argument extra."},
        {{"list", "--password", "secret"}, "error: Neznáma voľba --password."},
        {{"list", "--json=yes"}, "error: Neznáma voľba --json=yes."},
        {{"list", "--user"}, "error: Voľba --user potrebuje hodnotu."},
        {{"list", "--user="}, "error: Voľba --user potrebuje hodnotu."},
        {{"list", "--to", "x"}, "error: Voľba --to patrí len k príkazu download."},
        {{"download", "--to", "x"}, "error: Príkaz download potrebuje licenčné číslo."},
        {{"download", "DEMO-1"}, "error: Príkaz download potrebuje priečinok: --to PRIEČINOK."},
        {{"download", "DEMO-1", "DEMO-2", "--to", "x"}, "error: Nečakaný argument DEMO-2."},
        {{"download", "DEMO-1", "--to", "x", "--json"}, "error: Voľba --json patrí len k príkazu list."},
        {{"list", "--brumo", "sk"}, "error: Voľba --brumo pozná len CZ a SK, nie sk."},
        {{"list", "--proxy", "proxy.firma.sk"},
            "error: Voľba --proxy pozná system, direct alebo HOST:PORT (port 1 až 65535), nie proxy.firma.sk."},
        {{"list", "--proxy", "proxy:0"},
            "error: Voľba --proxy pozná system, direct alebo HOST:PORT (port 1 až 65535), nie proxy:0."},
        {{"list", "--proxy", "proxy:65536"},
            "error: Voľba --proxy pozná system, direct alebo HOST:PORT (port 1 až 65535), nie proxy:65536."},
        {{"list", "--proxy", "pro xy:80"},
            "error: Voľba --proxy pozná system, direct alebo HOST:PORT (port 1 až 65535), nie pro xy:80."},
        {{"list", "--save-credentials", "--forget-credentials"},
            "error: Voľby --save-credentials a --forget-credentials sa vylučujú."},
    };
    // EXPECT_EQ lets the loop go on after a failure, and the arguments printed with it tell which
    // row failed.
    for (const auto& c : cases)
        EXPECT_EQ(Parsed(c.Arguments), c.Expected) << c.Arguments.join(u' ').toStdString();
}
