// The description page of a product whose texts come from the service, with hostile names: the page
// keeps the template's markup and nothing else, every name appears escaped, and every "&" begins an
// entity. The input holds the name, the licence owner, the licence number, the start file name and
// the version, separated by NUL bytes.

#include "Environment.h"
#include "FuzzSupport.h"
#include "TQuonProduct.h"
#include "TVellVersion.h"

#include <QRegularExpression>

namespace {

QString Page(const QString& aName, const QString& anOwner, const QString& aLicenseNumber, const QString& aStartFileName,
    const Ref<YVellVersion>& aVersion)
{
    const Ref<YQuonProduct> product
        = TQuonProduct::Create(aName, aVersion, QDate(2026, 3, 1), aLicenseNumber, QDate(2027, 3, 1), true);
    product->FolderName();
    return product->InstallationDescriptionHtml(anOwner, aStartFileName)
        ->DecodeToStringUsing(TVellEncoding::Utf8(), ppWithoutPreamble);
}

// The page's tags in their order, less the line breaks that escaping makes of CR LF; nothing of the
// page outside them may be "<" or ">".
QStringList TagsOf(const QString& aPage)
{
    static const QRegularExpression tag(QStringLiteral("<[^<>]*>"));
    QStringList tags;
    for (const QRegularExpressionMatch& match : tag.globalMatch(aPage))
        if (match.captured() != u"<br>")
            tags += match.captured();
    const QString text = QString(aPage).remove(tag);
    FuzzRequire(!text.contains(u'<') && !text.contains(u'>'), "no < or > outside the tags");
    return tags;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* aData, size_t aSize)
{
    const QStringList texts = FuzzTexts(FuzzBytes(aData, aSize), 5);
    Ref<YVellVersion> version = TVellVersion::TryCreateFromString(texts[4], QStringLiteral("."));
    if (!version)
        version = TVellVersion::Create(1, 0, 0, 0);
    const QString page = Page(texts[0], texts[1], texts[2], texts[3], version);
    static const QStringList templateTags = TagsOf(Page({}, {}, {}, {}, TVellVersion::Create(1, 0, 0, 0)));
    FuzzRequire(TagsOf(page) == templateTags, "the page has the template's tags and no others");

    static const QRegularExpression entity(QStringLiteral("&(?!(amp|lt|gt|quot|nbsp);)"));
    FuzzRequire(!page.contains(entity), "every & begins an entity");
    for (int index = 0; index < 4; ++index)
        if (!texts[index].isEmpty())
            FuzzRequire(page.contains(HtmlEscape(texts[index])), "every name appears escaped");
    return 0;
}
