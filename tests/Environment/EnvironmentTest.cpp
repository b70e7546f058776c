/*
 * Checks a set of free helper functions for text, paths, temporary files, file writing and dates,
 * mostly through tables of inputs with the results expected. Tests that touch the disk work in a
 * temporary folder of their own, to which the fixture points TMPDIR before each test and from
 * which it restores the old value afterwards. Several expectations differ between Windows and
 * other platforms. Tests that change process-wide state, such as the current folder or the date
 * format, put it back themselves.
 */
#include "Environment.h"
#include "EFileError.h"
#include "EnvironmentStart.h"
#include "TestFiles.h"
#include "TestSupport.h"
#include "TestPlatform.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace {

struct THtmlEscapeCase {
    QString text;
    QString expected;
};

// The size of fields is also the expected field count, so an empty list means that the text has no
// field at all.
struct TDelimitedCase {
    QString text;
    QString delimiters;
    QString quoteChars;
    bool keepQuotes;
    QStringList fields;
};

// One path with the answers expected from the four path functions, in the order they are called in
// the test.
struct TPathRuleCase {
    QString path;
    bool validChars;
    bool drivePath;
    bool uncSharePath;
    bool fullFolderPath;
};

QByteArray FileBytes(const QString& aPath)
{
    // A function with a result cannot use ASSERT, so a failed opening is recorded and reading goes
    // on, giving empty bytes.
    QFile file(aPath);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return file.readAll();
}

// Points the platform's temporary folder (TMPDIR) at a folder of the test's own.
class TTempFolderFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(fTempFolder.isValid());
        fOldTmpDir = qgetenv("TMPDIR");
        qputenv("TMPDIR", QFile::encodeName(fTempFolder.path()));
        // Ends with the separator, so tests append names to it directly.
        fTempPath = QDir::toNativeSeparators(fTempFolder.path()) + QDir::separator();
    }
    void TearDown() override { qputenv("TMPDIR", fOldTmpDir); }

    QTemporaryDir fTempFolder;
    QString fTempPath;

private:
    QByteArray fOldTmpDir;
};

using TTempFolderPathTest = TTempFolderFixture;

} // namespace

TEST(EnvironmentTest, NamesOfTheEnumerations)
{
    EXPECT_EQ(BuildConfigurationName(bcRelease), u"Release");
    EXPECT_EQ(BuildConfigurationName(bcDebug), u"Debug");
    EXPECT_EQ(ClientLanguageName(clCZ), u"CZ");
    EXPECT_EQ(ClientLanguageName(clSK), u"SK");
    EXPECT_EQ(BrumoName(qbCZ), u"CZ");
    EXPECT_EQ(BrumoName(qbSK), u"SK");
}

TEST(EnvironmentTest, HtmlEscapeEscapesInOnePassThenTurnsCrLfIntoBreaks)
{
    // The escape has to come before the breaks: the other way round, the angle brackets of an
    // inserted break would be escaped too and show as text.
    const THtmlEscapeCase cases[] = {
        {u"a<b & c"_qs, u"a&lt;b &amp; c"_qs},
        {u"say \"hi\""_qs, u"say &quot;hi&quot;"_qs},
        {u"1 > 0"_qs, u"1 &gt; 0"_qs},
        // what the escape inserts is not escaped again
        {u"&lt;"_qs, u"&amp;lt;"_qs},
        {u"a\r\nb\r\n"_qs, u"a<br>b<br>"_qs},
        // the inserted break stays markup
        {u"<\r\n>"_qs, u"&lt;<br>&gt;"_qs},
        // only the pair CR LF is a line break
        {u"a\nb\rc\n\rd"_qs, u"a\nb\rc\n\rd"_qs},
        {QString(), QString()},
        {u"Nový priečinok"_qs, u"Nový priečinok"_qs},
    };
    for (const THtmlEscapeCase& c : cases)
        EXPECT_EQ(HtmlEscape(c.text), c.expected) << c.text.toStdString();
}

TEST(EnvironmentTest, DelimitedFieldsSplitOutsideQuotes)
{
    // Each character of the delimiters splits by itself, so a blank and a comma together cut "a
    // b,c" into three fields. A lone comma gives two empty fields, while an empty text gives none.
    // In the last row the apostrophe opens, the first semicolon is kept, the double quote closes
    // and the second semicolon splits.
    const TDelimitedCase cases[] = {
        {u"a\\b\\c"_qs, u"\\"_qs, {}, false, {u"a"_qs, u"b"_qs, u"c"_qs}},
        {QString(), u"\\"_qs, {}, false, {}},
        {u"abc"_qs, u","_qs, {}, false, {u"abc"_qs}},
        {u"a,,b,"_qs, u","_qs, {}, false, {u"a"_qs, QString(), u"b"_qs, QString()}},
        {u","_qs, u","_qs, {}, false, {QString(), QString()}},
        {u"a b,c"_qs, u" ,"_qs, {}, false, {u"a"_qs, u"b"_qs, u"c"_qs}},
        {u"x;\"a;b\";y"_qs, u";"_qs, u"\""_qs, false, {u"x"_qs, u"a;b"_qs, u"y"_qs}},
        {u"x;\"a;b\";y"_qs, u";"_qs, u"\""_qs, true, {u"x"_qs, u"\"a;b\""_qs, u"y"_qs}},
        // a quote left open keeps every later delimiter
        {u"a\"b;c;d"_qs, u";"_qs, u"\""_qs, false, {u"ab;c;d"_qs}},
        // any quote character toggles, whichever opened
        {u"'a;\"b;c"_qs, u";"_qs, u"'\""_qs, false, {u"a;b"_qs, u"c"_qs}},
    };
    for (const TDelimitedCase& c : cases) {
        SCOPED_TRACE(c.text.toStdString() + (c.keepQuotes ? " keeping quotes" : ""));
        EXPECT_EQ(DelimitedFieldCount(c.text, c.delimiters, c.quoteChars), c.fields.size());
        // Fields are numbered from 1, hence i + 1.
        for (int i = 0; i < c.fields.size(); ++i)
            EXPECT_EQ(DelimitedField(c.text, c.delimiters, i + 1, c.keepQuotes, c.quoteChars), c.fields[i]);
        // A number past the last field, or 0, gives an empty text, just as an empty field does;
        // only the count tells the two apart.
        EXPECT_EQ(
            DelimitedField(c.text, c.delimiters, int(c.fields.size()) + 1, c.keepQuotes, c.quoteChars), QString());
        EXPECT_EQ(DelimitedField(c.text, c.delimiters, 0, c.keepQuotes, c.quoteChars), QString());
    }
}

TEST(EnvironmentTest, SmallTextHelpers)
{
    EXPECT_EQ(BoolToText(true), u"true");
    EXPECT_EQ(BoolToText(false), u"false");

    // Positions count from 1: 3 leaves "cd" and 5, just past the end, leaves nothing. 0 gives the
    // whole text, like 1.
    EXPECT_EQ(TextFrom(u"abcd"_qs, 1), u"abcd");
    EXPECT_EQ(TextFrom(u"abcd"_qs, 3), u"cd");
    EXPECT_EQ(TextFrom(u"abcd"_qs, 5), QString());
    EXPECT_EQ(TextFrom(u"abcd"_qs, 0), u"abcd");

    EXPECT_TRUE(StartsWith(u"Hello"_qs, u"He"_qs));
    EXPECT_FALSE(StartsWith(u"Hello"_qs, u"he"_qs));
    EXPECT_FALSE(StartsWith(u"He"_qs, u"Hello"_qs));
    EXPECT_TRUE(StartsWithIgnoreCase(u"Hello"_qs, u"hELL"_qs));
    EXPECT_FALSE(StartsWithIgnoreCase(u"He"_qs, u"hello"_qs));
    EXPECT_FALSE(StartsWithIgnoreCase(u"Hello"_qs, u"Ha"_qs));
    // only A to Z fold
    EXPECT_FALSE(StartsWithIgnoreCase(u"Ábel"_qs, u"á"_qs));
    // These two characters lie 0x20 apart, like "A" and "a", so a fold that changed this bit
    // without checking for a letter would take them as equal.
    EXPECT_FALSE(StartsWithIgnoreCase(u"[x"_qs, u"{"_qs));

    EXPECT_TRUE(ContainsText(u"Popis inštalácie"_qs, u"inšt"_qs));
    EXPECT_FALSE(ContainsText(u"Popis inštalácie"_qs, u"Inšt"_qs));
}

// Blanks around a path are a Windows matter; elsewhere they are part of the names.
TEST(EnvironmentTest, FolderPathWithBackslashEndsWithOneSeparator)
{
    const QString s = QDir::separator();
#ifdef Q_OS_WIN
    // What is left of the two blanks at either end of a path. The expectations are built from it,
    // so the same lines hold on both kinds of platform.
    const QString blanks = QString();
#else
    const QString blanks = u"  "_qs;
#endif
    EXPECT_EQ(FolderPathWithBackslash(u"  "_qs + s + u"x  "_qs), blanks + s + u"x"_qs + blanks + s);
    EXPECT_EQ(FolderPathWithBackslash(s + u"x"_qs + s), s + u"x"_qs + s);
    EXPECT_EQ(FolderPathWithBackslash(u"x"_qs), u"x"_qs + s);
    // Where blanks are trimmed nothing remains, and nothing gets no separator: a separator alone
    // would name the root folder. Elsewhere two blanks are a folder's name like any other.
    EXPECT_EQ(FolderPathWithBackslash(u"  "_qs), blanks.isEmpty() ? QString() : blanks + s);
    EXPECT_EQ(FolderPathWithBackslash(QString()), QString());
}

TEST(EnvironmentTest, WindowsPathRules)
{
    // In each row the last column is true exactly when the characters are valid and the path is a
    // drive path or a share path. The shape is judged apart from the characters: a second colon in
    // "C:\a:b" spoils the characters but not the drive path. A share path needs both a server and
    // a share with a name, so "\\server\" is not enough.
    const TPathRuleCase cases[] = {
        // path, valid characters, drive path, share path, full folder path
        {u"C:"_qs, true, true, false, true},
        {u"C:\\"_qs, true, true, false, true},
        {u"d:\\Program Files\\x"_qs, true, true, false, true},
        {u"C:x"_qs, true, false, false, false},
        {u"1:\\x"_qs, false, false, false, false},
        {u"C:\\a:b"_qs, false, true, false, false},
        {u":\\x"_qs, false, false, false, false},
        {u"relative\\path"_qs, true, false, false, false},
        {u"\\rooted"_qs, true, false, false, false},
        {u"\\\\server"_qs, true, false, false, false},
        {u"\\\\server\\"_qs, true, false, false, false},
        {u"\\\\server\\share"_qs, true, false, true, true},
        {u"\\\\server\\share\\"_qs, true, false, true, true},
        {u"\\\\server\\share\\folder"_qs, true, false, true, true},
        {u"\\\\\\share"_qs, true, false, false, false},
        {u"\\\\server\\\\share"_qs, true, false, false, false},
        {u"\\\\server:1\\share"_qs, false, false, true, false},
        {u"C:\\a\tb"_qs, false, true, false, false},
        {QString(), false, false, false, false},
    };
    for (const TPathRuleCase& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        EXPECT_EQ(HasValidPathChars(c.path), c.validChars);
        EXPECT_EQ(IsDrivePath(c.path), c.drivePath);
        EXPECT_EQ(IsUncSharePath(c.path), c.uncSharePath);
        EXPECT_EQ(IsFullWindowsFolderPath(c.path), c.fullFolderPath);
    }
    // Puts each forbidden character into the middle of an otherwise good path, so that it alone
    // can be the cause. The forward slash is among them: only the backslash separates folders
    // here.
    for (const QChar c : u"\"*/<>?|\x01\x1F"_qs) {
        const QString path = u"C:\\a"_qs + c + u"b"_qs;
        EXPECT_FALSE(HasValidPathChars(path)) << path.toStdString();
        EXPECT_FALSE(IsFullWindowsFolderPath(path)) << path.toStdString();
    }
}

#ifndef Q_OS_WIN
TEST(EnvironmentTest, FullFolderPathsHereAreAbsoluteWithoutControlCharacters)
{
    // The only demands are a leading slash and no control characters. A colon may be part of a
    // name, and "C:\x" has no leading slash, so it counts as relative.
    EXPECT_TRUE(IsFullFolderPath(u"/"_qs));
    EXPECT_TRUE(IsFullFolderPath(u"/home/user/Nový priečinok: 1"_qs));
    EXPECT_FALSE(IsFullFolderPath(u"home/user"_qs));
    EXPECT_FALSE(IsFullFolderPath(u"C:\\x"_qs));
    EXPECT_FALSE(IsFullFolderPath(u"/home/a\nb"_qs));
    EXPECT_FALSE(IsFullFolderPath(QString()));
}
#endif

TEST_F(TTempFolderPathTest, TempFolderPathIsThePlatformsWithSeparator)
{
    ZBERNIK_LINUX_ONLY("the temporary folder set through TMPDIR");
    EXPECT_EQ(TempFolderPath(), fTempPath);
}

// The parts are trimmed on Windows only; elsewhere "My " and "My" are two folders.
TEST_F(TTempFolderPathTest, CreateFolderPathCreatesEveryMissingFolder)
{
    const QString s = QDir::separator();
    // The doubled separator leaves an empty part between " a " and "b", which is passed over
    // rather than failing the call.
    EXPECT_TRUE(CreateFolderPath(fTempPath + u" a "_qs + s + s + u"b"_qs + s + u"c "_qs));
#ifdef Q_OS_WIN
    EXPECT_TRUE(QFileInfo(fTempPath + u"a/b/c"_qs).isDir());
    EXPECT_FALSE(QFileInfo::exists(fTempPath + u" a "_qs));
#else
    EXPECT_TRUE(QFileInfo(fTempPath + u" a /b/c "_qs).isDir());
    EXPECT_FALSE(QFileInfo::exists(fTempPath + u"a"_qs));
#endif
    // an existing folder is fine
    EXPECT_TRUE(CreateFolderPath(fTempPath + u" a "_qs));

    // A file stands where a parent folder is needed; the call answers false and does not throw.
    QFile file(fTempPath + u"file"_qs);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    EXPECT_FALSE(CreateFolderPath(fTempPath + u"file"_qs + s + u"sub"_qs));
}

// Folders made with given rights get exactly those; one that was there keeps its own.
TEST_F(TTempFolderPathTest, CreateFolderPathGivesTheFoldersItMakesTheRightsAsked)
{
    ZBERNIK_LINUX_ONLY("the temporary folder set through TMPDIR");
    // Fixes the rights that plain creation gives, whatever the user's own mask: 0777 less 022 is
    // 0755, the value expected of the folder that was there first.
    const ScopedUmask mask(022);
    ASSERT_TRUE(QDir().mkdir(fTempPath + u"there"_qs));
    EXPECT_TRUE(
        CreateFolderPath(fTempPath + u"there/new/newer"_qs, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    EXPECT_EQ(FileMode(fTempPath + u"there"_qs), 0755);
    EXPECT_EQ(FileMode(fTempPath + u"there/new"_qs), 0700);
    EXPECT_EQ(FileMode(fTempPath + u"there/new/newer"_qs), 0700);
}

TEST_F(TTempFolderPathTest, CreateFolderPathNeverCreatesNetworkPaths)
{
    // Here the path would otherwise be a relative folder name in the current folder.
    const QString networkPath = u"\\\\server\\share\\new"_qs;
    // The current folder belongs to the whole process. The result and the entries are therefore
    // collected first, while QDir() still means the test's folder, then the old one is restored,
    // and only then come the checks.
    const QString current = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(fTempFolder.path()));
    const bool created = CreateFolderPath(networkPath);
    const QStringList entries = QDir().entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    QDir::setCurrent(current);
    EXPECT_FALSE(created);
    EXPECT_TRUE(entries.isEmpty()) << entries.join(u' ').toStdString();
}

TEST_F(TTempFolderPathTest, NewTempFolderPathIsANewEmptyPrivateFolderNamedByEightDigits)
{
    ZBERNIK_LINUX_ONLY("the temporary folder set through TMPDIR");
    // The temporary path is escaped because it may hold characters with a meaning in a pattern.
    // The name is a 0 and seven more digits.
    const QRegularExpression name(u"^"_qs + QRegularExpression::escape(fTempPath) + u"0[0-9]{7}"_qs
        + QRegularExpression::escape(QDir::separator()) + u"$"_qs);
    // Both are made before either is removed, so the second call cannot pass by getting the first
    // one's name again.
    const QString first = NewTempFolderPath();
    const QString second = NewTempFolderPath();
    for (const QString& path : {first, second}) {
        SCOPED_TRACE(path.toStdString());
        EXPECT_TRUE(name.match(path).hasMatch());
        EXPECT_TRUE(QFileInfo(path).isDir());
        // Without Hidden and System, entries of those kinds would be left out and the folder would
        // still count as empty.
        EXPECT_TRUE(QDir(path).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System));
        // Keeps only the named rights of the group and of others, so the result is empty when none
        // of them is granted.
        EXPECT_EQ(QFileInfo(path).permissions() & (QFile::ReadOther | QFile::WriteOther | QFile::ReadGroup),
            QFile::Permissions());
        EXPECT_TRUE(QDir(path).removeRecursively());
    }
    EXPECT_NE(first, second);
}

TEST_F(TTempFolderPathTest, NewTempFolderPathCreatesAMissingTemporaryFolder)
{
    const QString missing = fTempFolder.path() + u"/missing/tmp"_qs;
    // Two levels are missing, so creating just the last one would not do. TearDown puts the old
    // value back.
    qputenv("TMPDIR", QFile::encodeName(missing));
    EXPECT_TRUE(QFileInfo(NewTempFolderPath()).isDir());
}

TEST_F(TTempFolderPathTest, NewTempFilePathIsANewEmptyFileNamedByEightDigitsAndTheSuffix)
{
    ZBERNIK_LINUX_ONLY("the temporary folder set through TMPDIR");
    const QRegularExpression name(u"^"_qs + QRegularExpression::escape(fTempPath) + u"0[0-9]{7}\\.htm$"_qs);
    const QString first = NewTempFilePath(u".htm"_qs);
    const QString second = NewTempFilePath(u".htm"_qs);
    for (const QString& path : {first, second}) {
        SCOPED_TRACE(path.toStdString());
        EXPECT_TRUE(name.match(path).hasMatch());
        // The call leaves a real file behind, not just a free name; that is what keeps the name
        // taken.
        EXPECT_TRUE(QFileInfo(path).isFile());
        EXPECT_EQ(QFileInfo(path).size(), 0);
        EXPECT_TRUE(QFile::remove(path));
    }
    EXPECT_NE(first, second);
}

// A new name is only ever one whose entry the call itself created: a name taken by anything is passed
// over and left as it is; when no name can be had, EFileError tells why.
TEST_F(TTempFolderPathTest, NewNamesAreOnlyThoseTheCallCreated)
{
    ZBERNIK_LINUX_ONLY("the temporary folder set through TMPDIR");
    // With this mask, default rights would come out as 0755 for a folder and 0644 for a file, so
    // the 0700 and 0600 expected below can only come from the calls themselves.
    const ScopedUmask mask(022);
    const QString elsewhere = fTempPath + u"elsewhere"_qs;
    ASSERT_TRUE(QDir().mkdir(elsewhere));
    // Ways for a name to be taken before the call. The dangling link is the subtle one: a test for
    // existence follows it, finds nothing and would report the name as free.
    const struct {
        const char* Name;
        std::function<bool(const QString& aPath)> Take;
    } takers[] = {
        {"a folder", [](const QString& aPath) { return QDir().mkdir(aPath); }},
        {"a symbolic link to a folder", [&](const QString& aPath) { return QFile::link(elsewhere, aPath); }},
        {"a dangling symbolic link",
            [&](const QString& aPath) { return QFile::link(elsewhere + u"/nothing"_qs, aPath); }},
        {"a file",
            [](const QString& aPath) {
                QFile file(aPath);
                // The content makes a file that was truncated or overwritten differ from one left
                // alone.
                return file.open(QIODevice::WriteOnly) && file.write("mine") == 4;
            }},
    };
    // Taken is the name made from number 1 and Expected the one from number 2, padded to eight
    // digits. A folder's path comes back with a closing separator, a file's without.
    const struct {
        const char* Name;
        std::function<QString(const TNewNameNumber& aNumber)> New;
        bool Folder;
        QString Taken;
        QString Expected;
    } kinds[] = {
        {"NewFolderPath", [this](const TNewNameNumber& aNumber) { return NewFolderPath(fTempPath, u"p-"_qs, aNumber); },
            true, fTempPath + u"p-00000001"_qs, fTempPath + u"p-00000002/"_qs},
        {"NewTempFilePath", [](const TNewNameNumber& aNumber) { return NewTempFilePath(u".htm"_qs, aNumber); }, false,
            fTempPath + u"00000001.htm"_qs, fTempPath + u"00000002.htm"_qs},
    };
    // What is at aPath, told apart well enough to see that it was left alone.
    const auto describe = [](const QString& aPath) {
        const QFileInfo info(aPath);
        // Links have to be asked about first, since isDir() follows them and would describe a link
        // to a folder as the folder itself.
        if (info.isSymLink())
            return u"link to "_qs + info.symLinkTarget();
        if (info.isDir())
            return u"folder of "_qs + EntriesOf(aPath).join(u',');
        return u"file of "_qs + QString::fromLatin1(FileContent(aPath));
    };
    const auto errorOf = [](const std::function<void()>& aCall) {
        // Catches only EFileError; any other exception leaves the lambda and fails the test. A
        // call that does not throw gives a text that no expected message equals.
        try {
            aCall();
        } catch (const EFileError& e) {
            return e.Message();
        }
        return u"no error"_qs;
    };
    for (const auto& kind : kinds) {
        for (const auto& taker : takers) {
            SCOPED_TRACE(std::string(kind.Name) + " after " + taker.Name);
            ASSERT_TRUE(taker.Take(kind.Taken));
            const QString before = describe(kind.Taken);
            int number = 0;

            // The counter gives 1 first, which is taken, and then 2, so the call has to go on to
            // the second name.
            const QString path = kind.New([&number] { return ++number; });
            EXPECT_EQ(path, kind.Expected);
            EXPECT_EQ(describe(path), kind.Folder ? u"folder of "_qs : u"file of "_qs);
            EXPECT_EQ(FileMode(path), kind.Folder ? 0700 : 0600);
            // This source gives 1 every time, so each try meets the same taken name until the call
            // gives up after 100 and reports that name with the system's reason.
            EXPECT_EQ(errorOf([&kind] { kind.New([] { return 1; }); }),
                u"Cannot create "_qs + (kind.Folder ? u"folder"_qs : u"file"_qs) + u" \""_qs + kind.Taken
                    + u"\" (100 names tried). File exists"_qs);
            EXPECT_EQ(describe(kind.Taken), before);

            // remove() deletes a file or the link itself, not what the link points to, and fails
            // on a folder, which rmdir() then takes. Both names must be free again, as the next
            // taker starts from number 1 too.
            EXPECT_TRUE(QFile::remove(kind.Taken) || QDir().rmdir(kind.Taken));
            EXPECT_TRUE(QFile::remove(path) || QDir().rmdir(path));
        }
    }

    // Nothing can be made below a file: no name comes back.
    const QString blocker = fTempPath + u"file"_qs;
    QFile file(blocker);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    // NewTempFilePath takes its folder from TMPDIR, while NewFolderPath is given the file
    // directly. The numbers are not supplied here, so only the end of each message is compared.
    qputenv("TMPDIR", QFile::encodeName(blocker));
    for (const QString& error :
        {errorOf([&blocker] { NewFolderPath(blocker, u"p-"_qs); }), errorOf([] { NewTempFilePath(u".htm"_qs); })})
        EXPECT_TRUE(error.endsWith(u" (100 names tried). Not a directory"_qs)) << error.toStdString();
}

TEST_F(TTempFolderPathTest, WriteTextFileWritesUtf16LittleEndianWithoutByteOrderMark)
{
    const QString path = fTempPath + u"page.htm"_qs;
    WriteTextFile(path, u"Aé€\r\n"_qs + QChar(0xD800));
    // Two bytes for each UTF-16 unit, the low one first: the euro sign, U+20AC, becomes AC 20. The
    // lone surrogate D800 is written as 00 D8, not replaced, and CR LF stays as it is. The length
    // is given because the bytes contain zeros, at which the array would otherwise end.
    EXPECT_EQ(FileBytes(path), QByteArray("A\0\xE9\0\xAC\x20\r\0\n\0\x00\xD8", 12));
    // a shorter text truncates what was there
    WriteTextFile(path, u"b"_qs);
    EXPECT_EQ(FileBytes(path), QByteArray("b\0", 2));
    // An empty text still leaves a file, cut down to no bytes.
    WriteTextFile(path, QString());
    EXPECT_TRUE(QFileInfo::exists(path));
    EXPECT_EQ(FileBytes(path), QByteArray());
}

// The file error names what failed; a full disk shows only when the last bytes are flushed.
TEST_F(TTempFolderPathTest, WriteTextFileReportsAFileThatCannotBeWritten)
{
    ZBERNIK_LINUX_ONLY("the temporary folder set through TMPDIR");
    // The first path fails on opening, since the missing folder is not created for it. The second
    // opens without trouble and fails only when the data goes out, hence the different messages.
    const struct {
        QString path;
        QString expected;
    } cases[] = {
        {fTempPath + u"missing/page.htm"_qs, u"Cannot create file \""_qs + fTempPath + u"missing/page.htm\"."_qs},
        {u"/dev/full"_qs, u"Cannot write file \"/dev/full\"."_qs},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        try {
            WriteTextFile(c.path, u"x"_qs);
            ADD_FAILURE() << "no exception";
        } catch (const EFileError& e) {
            // Only the beginning is compared, which leaves room for further text after it.
            EXPECT_TRUE(e.Message().startsWith(c.expected)) << e.Message().toStdString();
        }
    }
}

TEST(EnvironmentTest, DatesFollowTheShortDateFormat)
{
    // The format is shared by the whole process. The checks are EXPECTs, which do not leave the
    // test on failure, so the restoring call at the end is still reached.
    const QString old = ShortDateFormat();
    SetShortDateFormat(u"d.M.yyyy"_qs);
    // Single letters in the format give no leading zeros, so March is 3 and not 03, while
    // two-digit values appear in full.
    EXPECT_EQ(DateToText(QDate(2024, 3, 5)), u"5.3.2024");
    EXPECT_EQ(DateToText(QDate(2024, 11, 25)), u"25.11.2024");
    SetShortDateFormat(old);
}
