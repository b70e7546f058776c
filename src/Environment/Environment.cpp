/*
 * Helpers for names, paths, new files and folders, and texts. The folder getters bring Qt's paths
 * into the native form with a closing separator, so that callers can append a name directly.
 * CreateFolderPath builds missing folders from the root down, and NewPathIn relies on it before it
 * tries names for a new entry. The Windows path rules work on the text alone and never touch the
 * disk, so they give the same answer on every platform.
 */
#include "Environment.h"

#include "EFileError.h"
#include "TVellData.h"
#include "Vell.h"
#include "VellFileSystem.h"
#include "VellText.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QtEndian>


namespace {

const QString kSeparator = QDir::separator();

// Windows drops the blanks around the parts of a path; elsewhere they belong to the names.
QString PathPart(const QString& aText)
{
#ifdef Q_OS_WIN
    return Trim(aText);
#else
    return aText;
#endif
}

QString NativeFolderPath(const QString& aQtPath)
{
    return FolderPathWithBackslash(QDir::toNativeSeparators(aQtPath));
}

bool FolderExists(const QString& aPath)
{
    return QFileInfo(aPath).isDir();
}

// How many names a new file or folder tries before it gives up.
constexpr int kNewNameTries = 100;

// Makes the entry at aPath (CreateNewFolder, CreateNewFile); the system's reason when it cannot.
using TCreateNew = QString (*)(const QString& aPath);

// A name of the pattern aFolder (with separator), aPrefix, eight digits, aSuffix whose entry aCreate
// made in this call, so that nobody else's entry is ever given. A name that is taken or cannot be
// made is passed over; after kNewNameTries names EFileError names the last one, aKind ("folder",
// "file") and the reason.
QString NewPathIn(const QString& aFolder, const QString& aPrefix, const QString& aSuffix, const TNewNameNumber& aNumber,
    const char* aKind, TCreateNew aCreate)
{
    // The result is not looked at: when the folder is missing, each aCreate fails and its reason
    // ends up in the EFileError.
    CreateFolderPath(aFolder);
    QString candidate;
    QString reason;
    for (int tries = 0; tries < kNewNameTries; ++tries) {
        // The bound is exclusive, so a drawn number has at most seven digits and the eight-digit
        // name starts with 0: 42 gives "00000042".
        const int number = aNumber ? aNumber() : int(QRandomGenerator::global()->bounded(10'000'000));
        candidate = aFolder + aPrefix + FormatWithObjects(QStringLiteral("%.8d"), {number}) + aSuffix;
        reason = aCreate(candidate);
        if (reason.isEmpty())
            return candidate;
    }
    throw EFileError(QStringLiteral("Cannot create %1 \"%2\" (%3 names tried). %4")
                         .arg(QString::fromLatin1(aKind), QDir::toNativeSeparators(candidate),
                             QString::number(kNewNameTries), reason));
}

bool IsAsciiLetter(QChar c)
{
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
}

QChar AsciiLowerCase(QChar c)
{
    // Adds 32 to A to Z only; letters outside ASCII come back unchanged.
    return c >= u'A' && c <= u'Z' ? QChar(c.unicode() + (u'a' - u'A')) : c;
}

bool HasControlChars(const QString& aText)
{
    return std::any_of(aText.begin(), aText.end(), [](QChar c) { return c.unicode() < 32; });
}

} // namespace

QString BuildConfigurationName(TBuildConfiguration aConfiguration)
{
    return aConfiguration == bcDebug ? QStringLiteral("Debug") : QStringLiteral("Release");
}

QString ClientLanguageName(TQuonClientLanguage aLanguage)
{
    return aLanguage == clCZ ? QStringLiteral("CZ") : QStringLiteral("SK");
}

QString BrumoName(TQuonBrumo aBrumo)
{
    return aBrumo == qbCZ ? QStringLiteral("CZ") : QStringLiteral("SK");
}

QString FolderPathWithBackslash(const QString& aText)
{
    const QString path = PathPart(aText);
    // An empty path must stay empty: a separator alone would name the root folder.
    if (path.isEmpty() || path.endsWith(kSeparator))
        return path;
    return path + kSeparator;
}

QString SpecialFolderPath(QStandardPaths::StandardLocation aFolderId)
{
    const QString path = QStandardPaths::writableLocation(aFolderId);
    return path.isEmpty() ? QString() : NativeFolderPath(path);
}

QString DesktopFolderPath()
{
    return SpecialFolderPath(QStandardPaths::DesktopLocation);
}

QString ExeFolderPath()
{
    return NativeFolderPath(QCoreApplication::applicationDirPath());
}

QString TempFolderPath()
{
    return NativeFolderPath(QDir::tempPath());
}

QString AppDataFolderPath(bool aLocal, const QString& anOrganization, const QString& aSubPath, bool aCreate)
{
    // The counterpart of a roaming profile is the configuration location, which follows the user.
    const QString base
        = Trim(SpecialFolderPath(aLocal ? QStandardPaths::GenericDataLocation : QStandardPaths::GenericConfigLocation));
    // With the organization "Org" and the sub-path "App" this gives base, then Org/App/. An empty
    // organization or sub-path adds nothing, because FolderPathWithBackslash leaves empty text
    // empty.
    const QString result = base.isEmpty()
        ? ExeFolderPath() + FolderPathWithBackslash(aSubPath)
        : base + FolderPathWithBackslash(anOrganization) + FolderPathWithBackslash(aSubPath);
    // The folders hold the user's settings and passwords.
    if (aCreate && !FolderExists(result))
        CreateFolderPath(result, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return result;
}

bool CreateFolderPath(const QString& aPath, std::optional<QFile::Permissions> aPermissions)
{
    // A folder that exists is accepted as it is, with its permissions unchanged. This comes before
    // the test for network paths, so an existing share folder still gives true.
    if (FolderExists(aPath))
        return true;
    if (aPath.startsWith(QStringLiteral("\\\\")))
        return false;
    // The root of an absolute path is the empty text before its first separator.
    QString running = PathPart(aPath).startsWith(kSeparator) ? kSeparator : QString();
    // For "/a//b" the path grows from "/" to "/a/" and "/a/b/"; the empty parts before the first
    // separator and between doubled ones are skipped.
    for (const QString& part : SplitAtAnyOf(aPath, kSeparator)) {
        const QString component = PathPart(part);
        if (component.isEmpty())
            continue;
        running += component + kSeparator;
        if (FolderExists(running))
            continue;
        const bool made = aPermissions ? QDir().mkdir(running, *aPermissions) : QDir().mkdir(running);
        // mkdir also fails when another process made the folder after the check above, so only a
        // folder that is still missing is a failure.
        if (!made && !FolderExists(running))
            return false;
    }
    return true;
}

QString NewTempFolderPath()
{
    return NewFolderPath(TempFolderPath(), {});
}

QString NewFolderPath(const QString& aParentFolder, const QString& aPrefix, const TNewNameNumber& aNumber)
{
    // NewPathIn joins folder and name without adding a separator, so the parent must already end
    // with one.
    return FolderPathWithBackslash(
        NewPathIn(FolderPathWithBackslash(aParentFolder), aPrefix, {}, aNumber, "folder", CreateNewFolder));
}

QString NewTempFilePath(const QString& aSuffix, const TNewNameNumber& aNumber)
{
    return NewPathIn(TempFolderPath(), {}, aSuffix, aNumber, "file", CreateNewFile);
}

void WriteTextFile(const QString& aPath, const QString& aText)
{
    // Two bytes for each UTF-16 code unit: "Ab" becomes 41 00 62 00. A character outside the basic
    // plane is two units and takes four bytes.
    QByteArray bytes(aText.size() * 2, Qt::Uninitialized);
    qToLittleEndian<quint16>(aText.utf16(), aText.size(), bytes.data());
    TVellData::CopiedFrom(bytes)->WriteToFile(aPath, {});
}

bool HasValidPathChars(const QString& aPath)
{
    if (aPath.isEmpty() || HasControlChars(aPath))
        return false;
    for (qsizetype i = 0; i < aPath.size(); ++i) {
        const QChar c = aPath[i];
        if (QStringView(u"\"*/<>?|").contains(c))
            return false;
        // "C:\a" passes, since its colon is at index 1 after a letter; "C:\a:b" fails at the colon
        // at index 4.
        if (c == u':' && !(i == 1 && IsAsciiLetter(aPath[0])))
            return false;
    }
    return true;
}

bool IsDrivePath(const QString& aPath)
{
    // The size is tested before aPath[2] is read. "C:" and "C:\x" pass, "C:x" does not, as it is
    // relative to the drive's current folder.
    return aPath.size() >= 2 && IsAsciiLetter(aPath[0]) && aPath[1] == u':' && (aPath.size() == 2 || aPath[2] == u'\\');
}

bool IsUncSharePath(const QString& aPath)
{
    QStringView path(aPath);
    if (path.endsWith(u'\\'))
        path.chop(1);
    if (!path.startsWith(u"\\\\"))
        return false;
    // A server name, a backslash and a share name.
    const QStringView serverAndShare = path.mid(2);
    const qsizetype separator = serverAndShare.indexOf(u'\\');
    return separator > 0 && separator + 1 < serverAndShare.size() && serverAndShare[separator + 1] != u'\\';
}

bool IsFullWindowsFolderPath(const QString& aPath)
{
    return HasValidPathChars(aPath) && (IsDrivePath(aPath) || IsUncSharePath(aPath));
}

bool IsFullFolderPath(const QString& aPath)
{
#ifdef Q_OS_WIN
    return IsFullWindowsFolderPath(aPath);
#else
    return aPath.startsWith(u'/') && !HasControlChars(aPath);
#endif
}

QString HtmlEscape(const QString& aText)
{
    QString result;
    result.reserve(aText.size());
    // One pass over the characters, so the & of an entity just added is not escaped again: "a<b"
    // gives "a&lt;b".
    for (const QChar c : aText) {
        switch (c.unicode()) {
        case u'"':
            result += QStringLiteral("&quot;");
            break;
        case u'&':
            result += QStringLiteral("&amp;");
            break;
        case u'<':
            result += QStringLiteral("&lt;");
            break;
        case u'>':
            result += QStringLiteral("&gt;");
            break;
        default:
            result += c;
        }
    }
    // Done after the escaping, or the brackets of <br> would be escaped too. A lone CR or LF stays
    // as it is.
    return result.replace(QStringLiteral("\r\n"), QStringLiteral("<br>"));
}

QString BoolToText(bool b)
{
    return b ? QStringLiteral("true") : QStringLiteral("false");
}

QString DelimitedField(
    const QString& aText, const QString& aDelimiters, int anIndex, bool aKeepQuotes, const QString& aQuoteChars)
{
    // value() gives an empty text for an index outside the list, so 0 and numbers past the last
    // field need no check. Field 2 of "a;b;c" split at ";" is "b".
    return SplitAtAnyOf(aText, aDelimiters, aQuoteChars, aKeepQuotes).value(anIndex - 1);
}

int DelimitedFieldCount(const QString& aText, const QString& aDelimiters, const QString& aQuoteChars)
{
    return int(SplitAtAnyOf(aText, aDelimiters, aQuoteChars).size());
}

QString TextFrom(const QString& aText, int anIndex)
{
    // An index below 1 counts as 1, and one past the end gives an empty text. From position 3,
    // "abcdef" gives "cdef".
    return aText.mid(qMax(anIndex, 1) - 1);
}

bool StartsWith(const QString& aText, const QString& aPrefix)
{
    return aText.startsWith(aPrefix, Qt::CaseSensitive);
}

bool StartsWithIgnoreCase(const QString& aText, const QString& aPrefix)
{
    // Keeps the loop from reading beyond the end of aText. An empty prefix skips the loop and
    // matches every text.
    if (aText.size() < aPrefix.size())
        return false;
    for (qsizetype i = 0; i < aPrefix.size(); ++i) {
        if (AsciiLowerCase(aText[i]) != AsciiLowerCase(aPrefix[i]))
            return false;
    }
    return true;
}

bool ContainsText(const QString& aText, const QString& aPart)
{
    return aText.contains(aPart, Qt::CaseSensitive);
}
