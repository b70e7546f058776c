/*
 * Parses a command line in two passes: the first applies the options, wherever they stand, and
 * collects the remaining arguments; the second reads the command and its arguments from those and
 * checks that the options suit it. The options come from a table of rules, so a new one needs an
 * entry there rather than code in the loop. A refusal at any depth throws the finished message,
 * which Parse catches and returns through rError, so callers see no exception.
 */
#include "TCliOptions.h"

#include "CliTexts.h"
#include "Proxy.h"
#include "TProxyCustomRouting.h"
#include "TProxyDirectRouting.h"
#include "TProxySystemRouting.h"
#include "Vell.h"

#include <QDir>
#include <functional>

namespace {

// Raised inside parsing with the text for the user.
struct ECliUsage {
    QString Message;
};

// Being noreturn, it lets a function that returns a value end with a refusal.
[[noreturn]] void Refuse(QStringView aFormat, std::initializer_list<TVellFormatArgument> anArguments = {})
{
    throw ECliUsage{FormatWithObjects(aFormat.toString(), anArguments)};
}

TQuonBrumo BrumoOf(const QString& aText)
{
    if (aText == u"CZ")
        return qbCZ;
    if (aText == u"SK")
        return qbSK;
    Refuse(kCliInvalidBrumo, {aText});
}

Ref<YProxyRouting> RoutingOf(const QString& aText)
{
    if (aText == u"system")
        return TProxySystemRouting::Create();
    if (aText == u"direct")
        return TProxyDirectRouting::Create();
    // The last colon divides host and port: "proxy:3128" gives "proxy" and 3128.
    const qsizetype colon = aText.lastIndexOf(u':');
    const QString host = aText.left(colon);
    bool isNumber = false;
    const int port = aText.mid(colon + 1).toInt(&isNumber);
    // Without a colon, left(-1) yields the whole text as the host, so the missing colon has to be
    // tested by itself.
    if (colon < 0 || !IsValidProxyHost(host) || !isNumber || !IsValidProxyPort(port))
        Refuse(kCliInvalidProxy, {aText});
    return TProxyCustomRouting::Create(host, port);
}

// One option: its name and what it does with its value (options without a value get an empty one).
struct TOptionRule {
    const char* Name;
    bool TakesValue;
    // May throw a refusal, as --brumo and --proxy do for a value they don't know.
    std::function<void(TCliOptions& rOptions, const QString& aValue)> Apply;
};

// Built at the first call and kept for the process's life, which keeps the pointers from FindRule
// valid.
const std::vector<TOptionRule>& OptionRules()
{
    static const std::vector<TOptionRule> rules = {
        {"--json", false, [](TCliOptions& o, const QString&) { o.Json = true; }},
        {"--to", true, [](TCliOptions& o, const QString& v) { o.TargetFolder = v; }},
        {"--brumo", true, [](TCliOptions& o, const QString& v) { o.Brumo = BrumoOf(v); }},
        {"--user", true, [](TCliOptions& o, const QString& v) { o.UserId = v; }},
        {"--password-stdin", false, [](TCliOptions& o, const QString&) { o.PasswordFromStdin = true; }},
        {"--proxy", true, [](TCliOptions& o, const QString& v) { o.ProxyRouting = RoutingOf(v); }},
        {"--proxy-user", true, [](TCliOptions& o, const QString& v) { o.ProxyUserName = v; }},
        {"--proxy-password-stdin", false, [](TCliOptions& o, const QString&) { o.ProxyPasswordFromStdin = true; }},
        {"--save-credentials", false, [](TCliOptions& o, const QString&) { o.SaveCredentials = true; }},
        {"--forget-credentials", false, [](TCliOptions& o, const QString&) { o.ForgetCredentials = true; }},
        {"--debug", false, [](TCliOptions& o, const QString&) { o.Debug = true; }},
        {"--help", false, [](TCliOptions& o, const QString&) { o.Help = true; }},
        {"-h", false, [](TCliOptions& o, const QString&) { o.Help = true; }},
    };
    return rules;
}

const TOptionRule* FindRule(const QString& aName)
{
    for (const TOptionRule& rule : OptionRules())
        if (aName == QLatin1String(rule.Name))
            return &rule;
    return nullptr;
}

// Applies the options (as "--name value" or "--name=value") and returns the other arguments.
QStringList ApplyOptions(const QStringList& anArguments, TCliOptions& rOptions)
{
    QStringList positional;
    for (qsizetype i = 0; i < anArguments.size(); ++i) {
        const QString& argument = anArguments[i];
        // A lone "-" counts as an ordinary argument. "--" has no special meaning: it is looked up
        // like an option and refused.
        if (!argument.startsWith(u'-') || argument == u"-") {
            positional.append(argument);
            continue;
        }
        // Only the first equals sign divides, so "--to=a=b" gives the name "--to" and the value
        // "a=b".
        const qsizetype equals = argument.indexOf(u'=');
        const QString name = equals < 0 ? argument : argument.left(equals);
        const TOptionRule* rule = FindRule(name);
        if (!rule || (!rule->TakesValue && equals >= 0))
            Refuse(kCliUnknownOption, {argument});
        QString value;
        // The next argument is taken as it stands, even with a leading dash, and skipped by the
        // loop.
        if (rule->TakesValue) {
            if (equals >= 0)
                value = argument.mid(equals + 1);
            else if (i + 1 < anArguments.size())
                value = anArguments[++i];
            // Covers "--user=" as well as "--user" at the end. ApplyCommand relies on it: an empty
            // target folder there means that --to was not given.
            if (value.isEmpty())
                Refuse(kCliMissingValue, {name});
        }
        // Rules overwrite what is set, so of a repeated option the last one counts.
        rule->Apply(rOptions, value);
    }
    return positional;
}

// Runs after all options are applied, so --to and --json are checked wherever they stood on the
// command line.
void ApplyCommand(const QStringList& aPositional, TCliOptions& rOptions)
{
    if (aPositional.isEmpty())
        Refuse(kCliMissingCommand);
    const QString& command = aPositional.first();
    if (command == u"list") {
        rOptions.Command = ccList;
        if (aPositional.size() > 1)
            Refuse(kCliUnexpectedArgument, {aPositional[1]});
        if (!rOptions.TargetFolder.isEmpty())
            Refuse(kCliOptionOnlyFor, {QStringLiteral("--to"), QStringLiteral("download")});
    } else if (command == u"download") {
        rOptions.Command = ccDownload;
        if (aPositional.size() < 2)
            Refuse(kCliMissingLicenseNumber);
        if (aPositional.size() > 2)
            Refuse(kCliUnexpectedArgument, {aPositional[2]});
        rOptions.LicenseNumber = aPositional[1];
        if (rOptions.TargetFolder.isEmpty())
            Refuse(kCliMissingTargetFolder);
        // Messages name the folder in full, wherever the client was started.
        rOptions.TargetFolder
            = QDir::toNativeSeparators(QDir::cleanPath(QDir().absoluteFilePath(rOptions.TargetFolder)));
        // Checked last, so a missing licence number or folder is reported before a misplaced
        // --json.
        if (rOptions.Json)
            Refuse(kCliOptionOnlyFor, {QStringLiteral("--json"), QStringLiteral("list")});
    } else {
        Refuse(kCliUnknownCommand, {command});
    }
}

} // namespace

std::optional<TCliOptions> TCliOptions::Parse(const QStringList& anArguments, QString& rError)
{
    TCliOptions options;
    try {
        const QStringList positional = ApplyOptions(anArguments, options);
        // Tested before the command, so --help needs none; an invalid option is refused even
        // beside it. The fresh object drops what the other options set.
        if (options.Help) {
            TCliOptions help;
            help.Help = true;
            return help;
        }
        ApplyCommand(positional, options);
        // Order has no say here, since both flags are known by now.
        if (options.SaveCredentials && options.ForgetCredentials)
            Refuse(
                kCliExclusiveOptions, {QStringLiteral("--save-credentials"), QStringLiteral("--forget-credentials")});
        return options;
    } catch (const ECliUsage& usage) {
        // rError is written only on this path; a successful parse leaves it as the caller had it.
        rError = usage.Message;
        return std::nullopt;
    }
}
