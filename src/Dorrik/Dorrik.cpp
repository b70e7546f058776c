/*
 * Holds what the program's front ends share: password storage, the settings saved after a login,
 * service addresses, product sorting and display texts. Passwords belong in the system keyring,
 * with the configuration file naming their owners; when the keyring refuses one, the file takes it
 * instead. Keyring answers arrive later through callbacks, so the state they need is captured by
 * value or held in shared pointers. Reading fills the configuration object in memory, while saving
 * writes the file first and touches the keyring only once that has succeeded.
 */
#include "Dorrik.h"

#include "Coop.h"
#include "DorrikBuildSettings.h"
#include "DorrikTexts.h"
#include "EFileError.h"
#include "EnvironmentStart.h"
#include "Proxy.h"
#include "Quon.h"
#include "TDorrik.h"
#include "TDorrikConfig.h"
#include "TDorrikKeyring.h"
#include "TProxyAuthorization.h"
#include "TQuonAuthorization.h"
#include "TVellData.h"
#include "TVellLog.h"
#include "TVellLogFileWriter.h"
#include "Wapi.h"
#include "WapiBuildSettings.h"
#include "YProxyRouting.h"

#include <QFontDatabase>
#include <QLocale>
#include <QRegularExpression>
#include <QUrl>

#include <algorithm>
#include <memory>
#include <utility>

namespace {

// Written without a preamble, so the bytes are the text alone; DecryptPassword decodes with the
// same choice.
Ref<YVellData> Utf8Of(const QString& aText)
{
    return TVellData::EncodedFromStringUsing(TVellEncoding::Utf8(), ppWithoutPreamble, aText);
}

// A text split into runs of digits and runs of anything else.
QStringList NaturalRuns(const QString& aText)
{
    static const QRegularExpression runs(QStringLiteral("\\d+|\\D+"));
    QStringList result;
    for (const QRegularExpressionMatch& match : runs.globalMatch(aText))
        result.append(match.captured());
    return result;
}

// Both patterns of NaturalRuns need at least one character, so a run is never empty and at(0) is
// valid.
bool IsDigitRun(const QString& aRun)
{
    return aRun.at(0).isDigit();
}

// Two runs of digits by their value, however long they are.
int CompareNumbers(const QString& a, const QString& b)
{
    // The lookahead leaves the last digit in place: "007" becomes "7" and "000" becomes "0", not
    // an empty text.
    static const QRegularExpression leadingZeros(QStringLiteral("^0+(?=\\d)"));
    const QString first = QString(a).remove(leadingZeros);
    const QString second = QString(b).remove(leadingZeros);
    // Without leading zeros the longer number is the greater one, so no conversion is needed that
    // could overflow; equal lengths compare digit by digit.
    if (first.size() != second.size())
        return first.size() < second.size() ? -1 : 1;
    return first.compare(second);
}

// A shorter number comes first whatever its characters, so "B9" precedes "A10". Case is ignored
// for ASCII letters only, which keeps the order independent of the locale.
int CompareLicenseNumbers(const QString& a, const QString& b)
{
    if (a.size() != b.size())
        return a.size() < b.size() ? -1 : 1;
    for (qsizetype i = 0; i < a.size(); ++i) {
        const QChar first = a[i].unicode() < 128 ? a[i].toUpper() : a[i];
        const QChar second = b[i].unicode() < 128 ? b[i].toUpper() : b[i];
        if (first != second)
            return first < second ? -1 : 1;
    }
    return 0;
}

// The password of the keyring's item to anOnRead; the empty text when the keyring has none.
void ReadKeyringPassword(const TDorrikKeyringItem& anItem, const std::function<void(const QString&)>& anOnRead)
{
    TDorrikKeyring::Read(
        anItem, [anItem, anOnRead](TDorrikKeyring::TAnswer anAnswer, const QString& aPassword, const QString& anError) {
            if (anAnswer == TDorrikKeyring::kaNoItem)
                AppLog()->Warning(QStringLiteral("Keyring holds no password \"%s\""), {anItem.Text()});
            else if (anAnswer == TDorrikKeyring::kaFailed)
                AppLog()->Warning(QStringLiteral("Keyring did not give password \"%s\": %s"), {anItem.Text(), anError});
            // Called after a failure too: ReadPasswordsFromKeyring counts the answers, and one
            // left out would keep its caller waiting for ever.
            anOnRead(aPassword);
        });
}

// aPassword into the keyring's item; anOnRefused when the keyring does not take it, which says whether
// the configuration file keeps it instead.
void WriteKeyringPassword(
    const TDorrikKeyringItem& anItem, const QString& aPassword, const std::function<bool()>& anOnRefused)
{
    TDorrikKeyring::Write(
        anItem, aPassword, [anItem, anOnRefused](TDorrikKeyring::TAnswer anAnswer, const QString& anError) {
            if (anAnswer == TDorrikKeyring::kaDone)
                return;
            // This call does the fallback as well as choosing the warning, so it has to be made
            // exactly once.
            if (anOnRefused())
                AppLog()->Warning(QStringLiteral(
                                      "Keyring did not take password \"%s\" (%s); the configuration file keeps it obscured"),
                    {anItem.Text(), anError});
            else
                AppLog()->Warning(
                    QStringLiteral("Keyring did not take password \"%s\" (%s); a later saving no longer keeps it"),
                    {anItem.Text(), anError});
        });
}

// A missing item is not logged, since the result is the wanted one; SaveConfigAfterLogin also asks
// for the removal of items that may never have been stored.
void RemoveKeyringPassword(const TDorrikKeyringItem& anItem)
{
    TDorrikKeyring::Remove(anItem, [anItem](TDorrikKeyring::TAnswer anAnswer, const QString& anError) {
        if (anAnswer == TDorrikKeyring::kaFailed)
            AppLog()->Warning(QStringLiteral("Keyring did not remove password \"%s\": %s"), {anItem.Text(), anError});
    });
}

} // namespace

// Both directions take the key from here. A changed key makes the passwords already in
// configuration files unreadable.
QString ConfigPasswordKey()
{
    return QString::fromLatin1(ZbernikConfigPasswordKey);
}

// The text is encoded as UTF-8, encrypted, then turned into Base64 so that it fits a text file. An
// empty password stays an empty text, which DecryptPassword gives back as empty.
QString EncryptPassword(const QString& aPassword)
{
    if (aPassword.isEmpty())
        return QString();
    return Utf8Of(aPassword)->Encrypt(Utf8Of(ConfigPasswordKey()))->EncodeToBase64(NullInteger);
}

QString DecryptPassword(const QString& aText)
{
    if (aText.isEmpty())
        return QString();
    return TVellData::DecodedFromBase64(aText)
        ->Decrypt(Utf8Of(ConfigPasswordKey()))
        ->DecodeToStringUsing(TVellEncoding::Utf8(), ppWithoutPreamble);
}

void StartDebugLog()
{
    const Ref<YDorrik> dorrik = TheDorrik();
    // One writer serves all the logs, so their entries land in a single file.
    const Ref<YVellLogWriter> writer = TVellLogFileWriter::Create(dorrik->LogFilePath(), 0);
    for (const Ref<YVellLog>& log : {AppLog(), VellLog(), CoopLog(), QuonLog(), WapiLog(), ProxyLog()}) {
        log->SetWriter(writer);
        // The App log keeps the level it has; the others are opened up to debug entries.
        if (log->Module() != u"App")
            log->SetLevel(llDebug);
    }
    AppLog()->Notice(QStringLiteral("Activate %o %s %s %s"),
        {dorrik->Version(), ClientLanguageName(dorrik->Language()),
            BuildConfigurationName(dorrik->BuildConfiguration()), dorrik->ExeFilePath()});
    AppLog()->Separate(llNotice);
}

QString ExtraCaFileOfThisRun()
{
    static const char name[] = "ZBERNIK_EXTRA_CA_FILE";
    // What counts is whether the variable is set, not whether it is filled: an empty value still
    // replaces the built-in setting.
    return qEnvironmentVariableIsSet(name) ? qEnvironmentVariable(name) : QString::fromUtf8(ZbernikExtraCaFile);
}

QString StartSessionUrlAt(TQuonBrumo aBrumo, const QString& aHost)
{
    // Allows a host name or a bracketed IPv6 address with an optional port. A slash, an @ or a
    // question mark does not match, so the variable cannot bring in a path, a user or a query.
    static const QRegularExpression host(QStringLiteral("^([A-Za-z0-9.-]+|\\[[0-9A-Fa-f:.]+\\])(:[0-9]{1,5})?$"));
    const QUrl given(QStringLiteral("https://") + aHost, QUrl::StrictMode);
    // QUrl catches what the pattern lets through, such as port 70000, which has five digits but is
    // above 65535.
    if (!host.match(aHost).hasMatch() || !given.isValid() || given.host().isEmpty())
        return {};
    QUrl url(StartSessionUrl(aBrumo));
    url.setHost(given.host());
    // Without a port in aHost this is -1, which removes any port from the URL; the scheme and path
    // of the usual address stay.
    url.setPort(given.port());
    return url.toString();
}

const char* BrumoHostVariableName(TQuonBrumo aBrumo)
{
    return aBrumo == qbCZ ? "ZBERNIK_BRUMO_CZ_HOST" : "ZBERNIK_BRUMO_SK_HOST";
}

// A variable that is set but holds no valid host gives an empty text, not the usual address, so
// that main can report the mistake instead of connecting elsewhere.
QString StartSessionUrlOfThisRun(TQuonBrumo aBrumo)
{
    const char* name = BrumoHostVariableName(aBrumo);
    if (!qEnvironmentVariableIsSet(name))
        return StartSessionUrl(aBrumo);
    return StartSessionUrlAt(aBrumo, qEnvironmentVariable(name));
}

// Reading, writing and removing all find the item by this text and the user id; with a changed
// text, passwords saved earlier would no longer be found.
TDorrikKeyringItem QuonKeyringItem(const QString& aUserId)
{
    return {QStringLiteral("Zbernik (Brumo %1)").arg(BrumoName(TheDorrik()->DefaultBrumo())), aUserId};
}

// A custom proxy has an item for each host, port and user, so passwords of different proxies do
// not mix. All other routings share one name.
TDorrikKeyringItem ProxyKeyringItem(const Ref<YProxyRouting>& aRouting, const QString& aUserName)
{
    if (const Ref<YProxyCustomRouting> custom = aRouting.As<YProxyCustomRouting>())
        return {QStringLiteral("Zbernik (proxy %1:%2)").arg(custom->Host()).arg(custom->Port()), aUserName};
    return {QStringLiteral("Zbernik (system proxy)"), aUserName};
}

// Counts the outstanding answers, plus one for the scheduled call at the end. With both passwords
// in the keyring the count starts at 3 and anOnDone runs at the third answer; with none it starts
// at 1 and only the scheduled call brings it to 0.
void ReadPasswordsFromKeyring(const Ref<YDorrikConfig>& aConfig, const std::function<void()>& anOnDone)
{
    const auto waiting = std::make_shared<int>(0);
    const auto answered = [waiting, anOnDone] {
        if (--*waiting == 0)
            anOnDone();
    };
    const Ref<YQuonAuthorization> quon = aConfig->QuonAuthorization();
    const Ref<YProxyAuthorization> proxy = aConfig->ProxyAuthorization();
    const bool readQuon = quon && aConfig->QuonPasswordInKeyring();
    const bool readProxy = proxy && aConfig->ProxyPasswordInKeyring();
    *waiting = 1 + int(readQuon) + int(readProxy);
    if (readQuon)
        ReadKeyringPassword(QuonKeyringItem(quon->UserId()), [aConfig, quon, answered](const QString& aPassword) {
            // The authorization is replaced in memory only, with the same user id; an empty
            // password from a failed reading is set as well.
            aConfig->SetQuonAuthorization(TQuonAuthorization::Create(quon->UserId(), aPassword));
            answered();
        });
    if (readProxy)
        ReadKeyringPassword(ProxyKeyringItem(aConfig->ProxyRouting(), proxy->UserName()),
            [aConfig, proxy, answered](const QString& aPassword) {
                aConfig->SetProxyAuthorization(TProxyAuthorization::Create(proxy->UserName(), aPassword));
                answered();
            });
    // The callback always comes after the call, as the keyring's answers do.
    ScheduleForeground(nullptr, answered);
}

// Writes the new file, then stores the passwords to be kept, then removes the keyring items no
// longer wanted. A refused password comes back later through keep, which changes the file once
// more.
void SaveConfigAfterLogin(const Ref<YQuonAuthorization>& aQuonAuthorization, bool aSaveQuonAuthorization,
    const Ref<YProxyConfig>& aProxyConfig, bool aSaveProxyAuthorization, const TConfigNotSaved& anOnNotSaved)
{
    const QString path = TheDorrik()->ConfigFilePath();
    // A file that cannot be written (a folder in its place, no rights, a full disk) does not undo the
    // login: the user is told once, whichever of the writings fails.
    const auto notSaved = std::make_shared<TConfigNotSaved>(anOnNotSaved);
    const auto save = [path, notSaved](const Ref<YDorrikConfig>& aConfig) {
        try {
            aConfig->SaveToFile(path);
            return true;
        } catch (const EFileError& error) {
            AppLog()->Error(QStringLiteral("Configuration not saved: %s"), {error.Message()});
            // The exchange empties the shared callback, so a second failed writing, perhaps from a
            // late keyring answer, is logged but not told again.
            if (const TConfigNotSaved tell = std::exchange(*notSaved, nullptr))
                tell(path, error.Reason());
            return false;
        }
    };
    // A refusal that comes after a later saving is no longer what the user wants: that saving decided.
    static int savings = 0;
    // Each call takes the next number. If saving 1 is refused after saving 2 has begun, keep sees
    // 1 against 2 and leaves the file alone.
    const int saving = ++savings;
    const auto keep = [path, save, saving](const std::function<void(const Ref<YDorrikConfig>&)>& aChange) {
        if (saving != savings)
            return false;
        // The file is loaded afresh and only the refused password's fields change, so refusals of
        // both passwords do not undo each other.
        const Ref<YDorrikConfig> current = TDorrikConfig::LoadFromFile(path);
        aChange(current);
        save(current);
        return true;
    };
    // Loaded before the file is overwritten, as it is the only record of which keyring items the
    // last saving named.
    const Ref<YDorrikConfig> previous = TDorrikConfig::LoadFromFile(path);
    // Built anew instead of changing the previous one, so an authorization that is not to be saved
    // is not carried over.
    const Ref<YDorrikConfig> config = TDorrikConfig::Create();
    if (aSaveQuonAuthorization)
        config->SetQuonAuthorization(aQuonAuthorization);
    config->SetQuonPasswordInKeyring(aSaveQuonAuthorization);
    config->SetProxyRouting(aProxyConfig->Routing());
    const Ref<YProxyAuthorization> proxy = aSaveProxyAuthorization ? aProxyConfig->Authorization() : nullptr;
    config->SetProxyAuthorization(proxy);
    config->SetProxyPasswordInKeyring(static_cast<bool>(proxy));
    // Not written, the file as it was still names the keyring's items: they stay as they are.
    if (!save(config))
        return;

    QList<TDorrikKeyringItem> kept;
    if (aSaveQuonAuthorization) {
        kept.append(QuonKeyringItem(aQuonAuthorization->UserId()));
        // The file already says that the password is in the keyring; on a refusal the callback
        // stores the authorization itself and clears that mark.
        WriteKeyringPassword(kept.last(), aQuonAuthorization->Password(), [aQuonAuthorization, keep] {
            return keep([aQuonAuthorization](const Ref<YDorrikConfig>& aCurrent) {
                aCurrent->SetQuonAuthorization(aQuonAuthorization);
                aCurrent->SetQuonPasswordInKeyring(false);
            });
        });
    }
    if (proxy) {
        kept.append(ProxyKeyringItem(aProxyConfig->Routing(), proxy->UserName()));
        WriteKeyringPassword(kept.last(), proxy->Password(), [proxy, keep] {
            return keep([proxy](const Ref<YDorrikConfig>& aCurrent) {
                aCurrent->SetProxyAuthorization(proxy);
                aCurrent->SetProxyPasswordInKeyring(false);
            });
        });
    }
    // Candidates for removal are the items of the previous file and those of the current login. If
    // user A was saved and B now logs in with saving, A's item goes and B's stays, being in kept.
    QList<TDorrikKeyringItem> dropped;
    if (const Ref<YQuonAuthorization> saved = previous->QuonAuthorization())
        dropped.append(QuonKeyringItem(saved->UserId()));
    // Takes the previous routing, since the item was named after the proxy of that time.
    if (const Ref<YProxyAuthorization> saved = previous->ProxyAuthorization())
        dropped.append(ProxyKeyringItem(previous->ProxyRouting(), saved->UserName()));
    if (aQuonAuthorization)
        dropped.append(QuonKeyringItem(aQuonAuthorization->UserId()));
    if (const Ref<YProxyAuthorization> used = aProxyConfig->Authorization())
        dropped.append(ProxyKeyringItem(aProxyConfig->Routing(), used->UserName()));
    // An item goes once, and only when no kept item is the same item of the keyring.
    const auto among = [](const QList<TDorrikKeyringItem>& anItems, qsizetype aCount, const TDorrikKeyringItem& anItem) {
        return std::any_of(anItems.begin(), anItems.begin() + aCount,
            [&anItem](const TDorrikKeyringItem& anOther) { return TDorrikKeyring::SameItem(anOther, anItem); });
    };
    // Only earlier entries are searched for duplicates. If A was saved and logs in again without
    // saving, the list is A, A: the first is removed, the second is found before index 1 and
    // skipped.
    for (qsizetype index = 0; index < dropped.size(); ++index)
        if (!among(kept, kept.size(), dropped[index]) && !among(dropped, index, dropped[index]))
            RemoveKeyringPassword(dropped[index]);
}

// Valid subscriptions come first, then names in natural order; the license number decides between
// products of the same name, so that their order is settled.
int CompareProductsForSelection(const YQuonProduct* a, const YQuonProduct* b)
{
    if (a->SubscriptionValid() != b->SubscriptionValid())
        return a->SubscriptionValid() ? -1 : 1;
    if (const int byName = CompareTextsNaturally(a->Name(), b->Name()))
        return byName;
    return CompareLicenseNumbers(a->LicenseNumber(), b->LicenseNumber());
}

void SortProductsForSelection(const Ref<YQuonProductList>& aProducts)
{
    aProducts->Sort([](const YVellObject* a, const YVellObject* b) {
        return CompareProductsForSelection(dynamic_cast<const YQuonProduct*>(a), dynamic_cast<const YQuonProduct*>(b));
    });
}

// Both texts get the date first and the license number second, so their placeholders have to
// follow that order.
QString SubscriptionText(const Ref<YQuonProduct>& aProduct)
{
    return FormatWithObjects((aProduct->SubscriptionValid() ? kRes65034 : kRes65035).toString(),
        {DateToText(aProduct->SubscriptionEndDate()), aProduct->LicenseNumber()});
}

// Compares run by run, so "Part 9" comes before "Part 10": the texts "Part " are equal, then 9 is
// less than 10. Runs of different kinds compare as texts without regard to case. When all shared
// runs are equal, the text with fewer runs comes first, and an empty text before any other.
int CompareTextsNaturally(const QString& a, const QString& b)
{
    const QStringList first = NaturalRuns(a);
    const QStringList second = NaturalRuns(b);
    for (qsizetype i = 0; i < first.size() && i < second.size(); ++i) {
        const bool numbers = IsDigitRun(first[i]) && IsDigitRun(second[i]);
        const int result
            = numbers ? CompareNumbers(first[i], second[i]) : CompareTexts(first[i], second[i], cmCaseInsensitive);
        if (result != 0)
            return result;
    }
    return first.size() == second.size() ? 0 : (first.size() < second.size() ? -1 : 1);
}

QString MegabytesText(qint64 aBytes)
{
    // Rounded on the exact number of tenths; QLocale() is the user's locale unless a test pinned one.
    const qint64 tenths = (aBytes + 50'000) / 100'000;
    return QLocale().toString(double(tenths) / 10.0, 'f', 1);
}

QString DownloadAmountsText(qint64 aSize, qint64 aPosition)
{
    // Without a known total only the amount received so far is shown.
    if (aSize <= 0)
        return MegabytesText(aPosition) + QStringLiteral(" MB");
    return MegabytesText(aPosition) + QStringLiteral(" / ") + MegabytesText(aSize) + QStringLiteral(" MB");
}

QString DownloadRetryingText(int aTry, TQuonRetryReason aReason)
{
    // Every reason other than a wrong size gets the general text.
    const QStringView text = aReason == rrWrongSize ? kDownloadRetryingWrongSizeText : kDownloadRetryingText;
    return FormatWithObjects(text.toString(), {aTry});
}

// Qt's font database needs a QGuiApplication, so this and UiFont are not for the command-line
// client, which creates only a QCoreApplication.
QString UiFontFamily()
{
    static const QString segoeUi = QStringLiteral("Segoe UI");
    return QFontDatabase::hasFamily(segoeUi) ? segoeUi : QStringLiteral("Liberation Sans");
}

QFont UiFont()
{
    QFont font(UiFontFamily());
    // Set in pixels, not points, so the size does not depend on the screen's reported resolution.
    font.setPixelSize(12);
    return font;
}
