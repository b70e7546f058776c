/*
 * Helpers shared by the download service client: they build the URLs of each instance, check file
 * names, read optional JSON values, compose texts for the user and pass failures to the main
 * thread. Apart from the log slot and constant tables, they keep nothing between calls. The texts
 * are put together from templates, with outside values filled in last.
 */
#include "Quon.h"

#include "Coop.h"
#include "QuonBuildSettings.h"
#include "QuonTexts.h"
#include "TVellLog.h"
#include "VellText.h"
#include "YQuonFriendlyError.h"
#include "YQuonTask.h"

#include <QRegularExpression>
#include <QStringView>

namespace {

QString BrumoHost(TQuonBrumo aBrumo)
{
    return QString::fromLatin1(aBrumo == qbCZ ? ZbernikBrumoCzHost : ZbernikBrumoSkHost);
}

// The Slovak instance serves its paths below "/sk".
QString BrumoUrl(TQuonBrumo aBrumo, const QString& aPath)
{
    // The path is appended as it stands, so it must begin with a slash: "/upgrade" becomes
    // "/sk/upgrade" for qbSK and stays "/upgrade" for qbCZ.
    const QString country = aBrumo == qbSK ? QStringLiteral("/sk") : QString();
    return QStringLiteral("https://") + BrumoHost(aBrumo) + country + aPath;
}

} // namespace

QString StartSessionUrl(TQuonBrumo aBrumo)
{
    return BrumoUrl(aBrumo, QStringLiteral("/installgate/iginfo/StartSession"));
}

QString WebDownloadUrl(TQuonBrumo aBrumo)
{
    return BrumoUrl(aBrumo, QStringLiteral("/upgrade"));
}

QString WebSiteHost(TQuonBrumo aBrumo)
{
    return QString::fromLatin1(aBrumo == qbCZ ? ZbernikWebsiteCzHost : ZbernikWebsiteSkHost);
}

bool IsForbiddenFileNameChar(QChar aChar)
{
    return aChar.unicode() < 32 || QStringView(u"\"*/:<>?\\|").contains(aChar);
}

bool IsReservedFileName(const QString& aName)
{
    if (aName.endsWith(u'.') || aName.endsWith(u' '))
        return true;
    // The name must end or a dot must follow after the device, with blanks allowed between:
    // "aux.txt" and "COM1 .log" match, "CONSOLE" and "COM10" do not. The superscript digits one to
    // three count as port digits too.
    static const QRegularExpression device(
        QStringLiteral("^(CON|PRN|AUX|NUL|COM[0-9\u00B9\u00B2\u00B3]|LPT[0-9\u00B9\u00B2\u00B3]) *(\\.|$)"),
        QRegularExpression::CaseInsensitiveOption);
    return device.match(aName).hasMatch();
}

const TJsonValue* JsonFindOptionalValue(const TJsonValue& anObject, const QString& aName)
{
    const TJsonValue* value = JsonFindValue(anObject, aName);
    return value && !value->is_null() ? value : nullptr;
}

Ref<YVellLog> QuonLog()
{
    static TVellSingleton<YVellLog> slot;
    return TVellLog::ModuleLog(slot, QStringLiteral("Quon"));
}

QString ErrorIdName(TQuonErrorId anId)
{
    // Indexed by the value of TQuonErrorId, so the order must be that of the enum; a new id needs
    // its name at the same place and, if it comes last, a new upper bound in the assertion.
    static const char* const names[] = {"CommunicationError", "ProxyServerAuthorizationError", "ServiceUnavailable",
        "AccessDenied", "DownloadUnavailable", "SaveFilesError"};
    VELL_ASSERT(anId >= eiCommunicationError && anId <= eiSaveFilesError);
    return QString::fromLatin1(names[anId]);
}

TQuonTitledText SplitTitledText(const QString& aTitledText, std::initializer_list<TVellFormatArgument> anArguments)
{
    const QStringList parts = aTitledText.split(u'|');
    VELL_ASSERT(parts.size() == 2);
    const QString text = Trim(parts[1]);
    // A text without values is taken as it is, "%" and all.
    return {Trim(parts[0]), anArguments.size() == 0 ? text : FormatWithObjects(text, anArguments)};
}

QString ProductVersionText(const Ref<YVellVersion>& aVersion)
{
    return aVersion->ToStringWithFormat(QStringLiteral("%d.%.2d.%.3d"));
}

QString WebDownloadHint(TQuonBrumo aBrumo)
{
    return FormatWithObjects(kRes64728.toString(), {WebDownloadUrl(aBrumo), WebSiteHost(aBrumo)});
}

QString HighlightHtml(const QString& aText)
{
    // Escaped before it goes into the markup, so "a<b" is shown as text and does not open a tag.
    return FormatWithObjects(QStringLiteral("<font color=\"#0000A4\">%s</font>"), {HtmlEscape(aText)});
}

Ref<YVellStringList> TechDetailsWithCause(const QString& aCause, const Ref<YVellImmutableStringList>& aTechDetails)
{
    // The cause goes into a copy, which leaves the caller's list as it was.
    const Ref<YVellStringList> result = aTechDetails->MutableCopy();
    result->Insert(0, aCause);
    return result;
}

void ScheduleForeground(
    const TQuonFailed& anOnFailed, const Ref<YQuonFriendlyError>& anError, const Ref<YQuonInternalTask>& aTask)
{
    VELL_ASSERT(anError);
    VELL_ASSERT(aTask);
    // Logged at once, so the error is on record even if the task is canceled before the callback's
    // turn.
    QuonLog()->Warning(QStringLiteral("%s: Error=%o"), {aTask->Id(), anError});
    // The captured references keep the error and the task alive until the main thread runs this.
    // Cancellation is checked there, not here, because it can still happen in between.
    ScheduleForeground(nullptr, [anOnFailed, anError, aTask] {
        if (aTask->CallbackEnabled(anOnFailed))
            anOnFailed(anError);
    });
}
