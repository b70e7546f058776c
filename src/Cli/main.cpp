#include "CliConsole.h"
#include "CliTerminal.h"
#include "CliTexts.h"
#include "Coop.h"
#include "Dorrik.h"
#include "EnvironmentStart.h"
#include "TCliCredentials.h"
#include "TCliInterrupt.h"
#include "TCliRun.h"
#include "TDorrik.h"
#include "TDorrikConfig.h"
#include "TDorrikKeyring.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

namespace {

int UsageError(const QString& aMessage)
{
    WriteToStderr(QStringLiteral("zbernik-cli: ") + aMessage + u'\n' + kCliUsageHint.toString() + u'\n');
    return ecUsage;
}

// Where the session is opened; empty, with the reason in rError, when the variable holds no host.
QString StartSessionUrlOf(TQuonBrumo aBrumo, QString& rError)
{
    const QString url = StartSessionUrlOfThisRun(aBrumo);
    if (url.isEmpty()) {
        const char* name = BrumoHostVariableName(aBrumo);
        rError = FormatWithObjects(
            kCliInvalidHostVariable.toString(), {QString::fromLatin1(name), qEnvironmentVariable(name)});
    }
    return url;
}

// The passwords are read before anything else, in the order the usage gives.
bool ReadPasswords(
    const TCliOptions& anOptions, std::optional<QString>& rPassword, std::optional<QString>& rProxyPassword)
{
    if (anOptions.PasswordFromStdin && !(rPassword = ReadSecretLine(kCliPasswordPrompt)))
        return false;
    return !anOptions.ProxyPasswordFromStdin || (rProxyPassword = ReadSecretLine(kCliProxyPasswordPrompt));
}

int Run(const QCoreApplication& anApplication)
{
    QString error;
    const std::optional<TCliOptions> options = TCliOptions::Parse(anApplication.arguments().mid(1), error);
    if (!options)
        return UsageError(error);
    if (options->Help) {
        WriteToStdout(kCliUsage.toString());
        return ecDone;
    }
    std::optional<QString> password;
    std::optional<QString> proxyPassword;
    if (!ReadPasswords(*options, password, proxyPassword))
        return UsageError(kCliMissingStdinLine.toString());

    StartEnvironment(QStringLiteral("Zbernik"));
    if (options->Debug || TheDorrik()->BuildConfiguration() == bcDebug)
        StartDebugLog();
    const Ref<YDorrikConfig> config = TDorrikConfig::LoadFromFile(TheDorrik()->ConfigFilePath());
    // No window to keep answering: the run waits for the keyring, which may ask to be unlocked.
    QEventLoop keyringWait;
    bool passwordsRead = false;
    ReadPasswordsFromKeyring(config, [&passwordsRead, &keyringWait] {
        passwordsRead = true;
        keyringWait.quit();
    });
    if (!passwordsRead)
        keyringWait.exec();
    const std::optional<TCliCredentials> credentials
        = TCliCredentials::Resolve(*options, password, proxyPassword, config, error);
    if (!credentials)
        return UsageError(error);

    const TQuonBrumo brumo = options->Brumo.value_or(TheDorrik()->DefaultBrumo());
    const QString startSessionUrl = StartSessionUrlOf(brumo, error);
    if (startSessionUrl.isEmpty())
        return UsageError(error);

    const Ref<TCliRun> run = TCliRun::Create(*options, *credentials,
        options->ProxyRouting ? options->ProxyRouting : config->ProxyRouting(), brumo, startSessionUrl);
    SetEscapedExceptionHandler([run](const std::exception& anException) { run->Abort(anException); });
    const TCliInterrupt interrupt([run] { run->Interrupt(); });
    QTimer::singleShot(0, [run] {
        try {
            run->Start();
        } catch (...) {
            HandleCurrentException();
        }
    });
    const int exitCode = QCoreApplication::exec();
    // An operation's background thread ends shortly after it has let go of the operation's callbacks;
    // the process ends only after it, and the libraries' per-thread state with it.
    WaitForBackgroundThreads(10000);
    // The saved passwords reach the keyring, or the configuration file when it refuses them.
    TDorrikKeyring::WaitForChanges(TDorrikKeyring::kExitWaitLimit);
    SetEscapedExceptionHandler(nullptr);
    return exitCode;
}

} // namespace

int main(int argc, char** argv)
{
    PrepareProcess();
    const TCliTerminal terminal;
    const QCoreApplication application(argc, argv);
    try {
        return Run(application);
    } catch (const std::exception& exception) {
        WriteToStderr(UnexpectedErrorText(exception));
        return ecUnexpectedError;
    }
}
