#include "TQuonFileLink.h"

#include "EQuonInvalidBrumoResponse.h"
#include "Quon.h"
#include "Vell.h"

#include <QRegularExpression>

namespace {

// The path of a URI reference: what follows the scheme and the authority, up to the query or the
// fragment (the generic syntax of RFC 3986, which every text matches).
QString UriPath(const QString& aUri)
{
    static const QRegularExpression uriReference(QStringLiteral("^(?:[^:/?#]+:)?(?://[^/?#]*)?([^?#]*)"));
    return uriReference.match(aUri).captured(1);
}

QString FileNameOfUrl(const QString& anUrl)
{
    const QString path = UriPath(anUrl);
    return Trim(path.mid(path.lastIndexOf(u'/') + 1));
}

// Not empty, no character a file name may not hold, no name that Windows keeps for itself, and so
// not a name of the folder itself or of its parent.
bool IsValidFileName(const QString& aName)
{
    return !aName.isEmpty() && std::none_of(aName.begin(), aName.end(), IsForbiddenFileNameChar)
        && !IsReservedFileName(aName);
}

} // namespace

Ref<YQuonFileLink> TQuonFileLink::Create(const TJsonValue& anObject)
{
    VELL_ASSERT(anObject.is_object());
    const QString url = JsonAsString(JsonGetValue(anObject, QStringLiteral("Url")), false, true);
    if (!IsValidFileName(FileNameOfUrl(url)))
        throw EQuonInvalidBrumoResponse("File URL \"%s\" does not contain valid file name", {url});
    Opt<qint64> size;
    if (const TJsonValue* value = JsonFindOptionalValue(anObject, QStringLiteral("Size"))) {
        size = JsonAsInt64(*value);
        if (size.Value() < 0)
            throw EQuonInvalidBrumoResponse("File \"%s\" has a negative size %d", {url, size.Value()});
    }
    return Adopt(new TQuonFileLink(url, size));
}

TQuonFileLink::TQuonFileLink(const QString& anUrl, const Opt<qint64>& aSize)
    : fUrl(anUrl)
    , fSize(aSize)
{ }

QString TQuonFileLink::Url() const
{
    return fUrl;
}

Opt<qint64> TQuonFileLink::Size() const
{
    return fSize;
}

QString TQuonFileLink::FileName() const
{
    return FileNameOfUrl(fUrl);
}

Ref<YVellCopyable> TQuonFileLink::Copy() const
{
    return Ref<YVellCopyable>(const_cast<TQuonFileLink*>(this));
}

QString TQuonFileLink::InfoDetails() const
{
    return FormatWithObjects("FileName=\"%s\", Size=%s, Url=\"%s\"",
        {FileName(), fSize.ToString([](qint64 aSize) { return QString::number(aSize); }, QStringLiteral("nil")), fUrl});
}
