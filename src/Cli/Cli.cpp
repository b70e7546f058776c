/*
 * Turns errors, titled messages and a company's products into the strings, JSON and exit codes of
 * a command-line run, and returns them for the caller to output. Error texts share one layout, a
 * title line above its explanation; a friendly error's solution goes through the HTML conversion
 * first, which strips the markup and only then decodes entities. The product list has two forms
 * built by parallel loops over the same products: a readable one that leaves out a missing release
 * date, and a JSON one that keeps it as null.
 */
#include "Cli.h"

#include "CliTexts.h"
#include "DbxJsonHelpers.h"
#include "Dorrik.h"
#include "EException.h"
#include "Environment.h"
#include "EnvironmentStart.h"
#include "ExceptionDescription.h"
#include "QuonTexts.h"
#include "VellText.h"

#include <QRegularExpression>
#include <QUrl>

namespace {

// Runs after the tags are gone, so a decoded angle bracket is text and cannot be taken for a tag.
// Entities outside this list stay as they are written.
QString DecodeEntities(QString aText)
{
    aText.replace(QStringLiteral("&lt;"), QStringLiteral("<"))
        .replace(QStringLiteral("&gt;"), QStringLiteral(">"))
        .replace(QStringLiteral("&quot;"), QStringLiteral("\""))
        .replace(QStringLiteral("&#39;"), QStringLiteral("'"))
        .replace(QStringLiteral("&nbsp;"), QStringLiteral(" "));
    // Last, so that an escaped entity ("&amp;lt;") stays an entity's text.
    return aText.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
}

QString ProductText(const Ref<YQuonProduct>& aProduct)
{
    QString heading = aProduct->Name() + u' ' + ProductVersionText(aProduct->Version());
    // Without a release date the heading ends after the version.
    if (aProduct->ReleaseDate().HasValue())
        heading += u' ' + FormatWithObjects(kRes64711.toString(), {DateToText(aProduct->ReleaseDate().Value())});
    return heading + QStringLiteral("\n  ") + SubscriptionText(aProduct) + u'\n';
}

std::string JsonDate(const QDate& aDate)
{
    return aDate.toString(Qt::ISODate).toStdString();
}

// Each product gets the same six members, so a reader of the JSON tests ReleaseDate for null, not
// for being there.
TJsonValue ProductJson(const Ref<YQuonProduct>& aProduct)
{
    TJsonValue product = TJsonValue::object();
    JsonAddString(product, QStringLiteral("Name"), aProduct->Name());
    JsonAddString(product, QStringLiteral("Version"), ProductVersionText(aProduct->Version()));
    const Opt<QDate> releaseDate = aProduct->ReleaseDate();
    JsonAddValue(product, QStringLiteral("ReleaseDate"),
        releaseDate.HasValue() ? TJsonValue(JsonDate(releaseDate.Value())) : TJsonValue(nullptr));
    JsonAddString(product, QStringLiteral("LicenseNumber"), aProduct->LicenseNumber());
    JsonAddValue(product, QStringLiteral("SubscriptionEndDate"), JsonDate(aProduct->SubscriptionEndDate()));
    JsonAddValue(product, QStringLiteral("SubscriptionValid"), aProduct->SubscriptionValid());
    return product;
}

} // namespace

TCliExitCode ExitCodeOf(TQuonErrorId anId)
{
    // Has no default label, so that a compiler can warn when a new identifier lacks its case.
    switch (anId) {
    case eiAccessDenied:
        return ecAccessDenied;
    case eiProxyAuthorizationError:
        return ecProxyAuthorizationError;
    case eiCommunicationError:
        return ecCommunicationError;
    case eiServiceUnavailable:
    case eiDownloadUnavailable:
        return ecUnavailable;
    case eiSaveFilesError:
        return ecSaveFilesError;
    }
    // Reached only by a value that matches no case.
    VELL_ASSERT_MSG(false, FormatWithObjects(QStringLiteral("Unknown error identifier %d"), {int(anId)}));
    return ecUnexpectedError;
}

QString PlainTextOfHtml(const QString& aHtml)
{
    static const QRegularExpression lineBreak(QStringLiteral("<br\\s*/?>"), QRegularExpression::CaseInsensitiveOption);
    // Group 1 is the address, group 2 the link's text. The lazy match stops at the first closing
    // tag, so two links on one line stay two.
    static const QRegularExpression link(
        QStringLiteral("<a\\s[^>]*href\\s*=\\s*[\"']([^\"']*)[\"'][^>]*>(.*?)</a\\s*>"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression tag(QStringLiteral("<[^>]*>"));
    QString text = aHtml;
    // The order matters: removing the tags first would lose both the line breaks and the
    // addresses. A link to "help.html" with the text "Help" becomes "Help (help.html)".
    text.replace(lineBreak, QStringLiteral("\n")).replace(link, QStringLiteral("\\2 (\\1)")).remove(tag);
    return DecodeEntities(text);
}

QString FriendlyErrorText(const Ref<YQuonFriendlyError>& anError)
{
    QString text = anError->Title() + u'\n' + PlainTextOfHtml(anError->Solution()) + u'\n';
    // The format gives each detail its own indent and line break, hence the empty separator.
    const Ref<YVellStringList> details = anError->TechDetails();
    if (details->IsNotEmpty())
        text += u'\n' + kCliTechDetailsHeading.toString() + u'\n'
            + details->JoinedBy(QString(), QStringLiteral("  %s\n"));
    return text;
}

QString UnexpectedErrorText(const std::exception& anException)
{
    return kCliUnexpectedError.toString() + u'\n' + ExceptionDescription(anException) + u'\n';
}

QString TitledMessageText(const QString& aTitledText, std::initializer_list<TVellFormatArgument> anArguments)
{
    const TQuonTitledText text = SplitTitledText(aTitledText, anArguments);
    return text.Title + u'\n' + text.Text + u'\n';
}

QString ProductListText(const Ref<YQuonCompany>& aCompany, const Ref<YQuonProductList>& aProducts)
{
    QString text = aCompany->Name() + u'\n' + FormatWithObjects(kRes65032.toString(), {aCompany->IC()}) + u'\n';
    if (aProducts->IsEmpty())
        return text + u'\n' + FormatWithObjects(kRes65033.toString(), {aCompany->Name()}) + u'\n';
    for (int i = 0; i < aProducts->Count(); ++i)
        text += u'\n' + ProductText(aProducts->Items(i));
    return text;
}

QByteArray ProductListJson(const Ref<YQuonCompany>& aCompany, const Ref<YQuonProductList>& aProducts)
{
    TJsonValue root = TJsonValue::object();
    // A reference into root, filled completely before root gets its next member, so nothing
    // depends on whether that addition moves the earlier ones.
    TJsonValue& company = JsonAddObject(root, QStringLiteral("Company"));
    JsonAddString(company, QStringLiteral("Name"), aCompany->Name());
    JsonAddString(company, QStringLiteral("IC"), aCompany->IC());
    TJsonValue& products = JsonAddValue(root, QStringLiteral("Products"), TJsonValue::array());
    // With no products the loop adds nothing and the array stays in the output, empty.
    for (int i = 0; i < aProducts->Count(); ++i)
        products.push_back(ProductJson(aProducts->Items(i)));
    return QByteArray::fromStdString(root.dump(2) + '\n');
}
