/*
 * Checks small free functions of the program: the text form of saved passwords, the session
 * address at another host, the choice of an extra CA file, natural text comparison and the text of
 * a download's progress. Nearly every test walks a table of inputs with expected results and goes
 * on after a row that fails, so one run shows all the wrong rows. Two tests change state of the
 * whole process, an environment variable and the default locale, and each resets it at its end for
 * the tests that follow.
 */
#include "Dorrik.h"
#include "EVellException.h"
#include "Quon.h"
#include "TestSupport.h"
#include "WapiBuildSettings.h"

#include <QLocale>
#include <QUrl>
#include <gtest/gtest.h>
#include <optional>

TEST(DorrikTest, EmptyPasswordIsTheEmptyText)
{
    EXPECT_EQ(EncryptPassword(QString()), QString());
    EXPECT_EQ(DecryptPassword(QString()), QString());
}

TEST(DorrikTest, PasswordsComeBackFromOneLineOfBase64)
{
    const QString passwords[] = {
        QStringLiteral("a"), QStringLiteral("ab"), QStringLiteral("abc"), QStringLiteral(" spaces kept "),
        QStringLiteral("tajné heslo ľščťžýáíé €"),
        QString(100, QLatin1Char('x')), // longer than one line of wrapped Base64
    };
    for (const QString& password : passwords) {
        SCOPED_TRACE(password.toStdString());
        const QString text = EncryptPassword(password);
        // The cipher adds one checksum byte to the UTF-8 bytes.
        const qsizetype cipherSize = password.toUtf8().size() + 1;
        // Base64 turns each started group of 3 bytes into 4 characters. "abc" is 3 + 1 = 4 bytes,
        // so 4 * (6 / 3) = 8 characters; the 100 letters give 101 bytes and 4 * (103 / 3) = 136
        // characters, all on one line.
        EXPECT_EQ(text.size(), 4 * ((cipherSize + 2) / 3));
        EXPECT_FALSE(text.contains(QLatin1Char('\n')) || text.contains(QLatin1Char('\r')));
        // The length alone cannot tell enciphered text from plain Base64: "a" takes 4 characters
        // either way.
        EXPECT_NE(text, QString::fromLatin1(password.toUtf8().toBase64()));
        EXPECT_EQ(DecryptPassword(text), password);
    }
}

TEST(DorrikTest, PasswordsOfTheDefaultKeyStayReadable)
{
    // Written by earlier versions with the default key; a build with another key cannot read them.
    if (ConfigPasswordKey() != QStringLiteral("q8w4k#mzt7pl%5391r&bnvx2y&!s"))
        GTEST_SKIP() << "built with another ZBERNIK_CONFIG_PASSWORD_KEY";
    const struct {
        QString password;
        QString text;
    } cases[] = {
        {QStringLiteral("tajne heslo"), QStringLiteral("lrvF3OYwrYiNipv1")},
        {QStringLiteral("Heslo-ľščťž"), QStringLiteral("yr/K2uwtQVEjx0w1z9QzI+M=")},
    };
    for (const auto& c : cases) {
        // Comparing with a fixed text also requires encryption to give the same result each time,
        // with no random part.
        EXPECT_EQ(EncryptPassword(c.password), c.text);
        EXPECT_EQ(DecryptPassword(c.text), c.password);
    }
}

TEST(DorrikTest, TextsThatAreNotPasswordsOfTheKeyFail)
{
    // "secret" under the key "another key of 28 characters".
    EXPECT_THROW(DecryptPassword(QStringLiteral("p6axnbK/jA==")), EVellEncryptionError);
    // Five characters cannot be Base64, so this fails as a conversion, before any key matters, and
    // with a different exception than a wrong key.
    EXPECT_THROW(DecryptPassword(QStringLiteral("abcde")), EVellConversionError);
}

TEST(DorrikTest, StartSessionUrlAtAnotherHost)
{
    // Only the path is taken from the usual address; scheme, host and port must come out as the
    // rows state them. A host that is refused gives an empty text, as does a port beyond 65535 or
    // a trailing space.
    const QString skPath = QUrl(StartSessionUrl(qbSK)).path();
    const struct {
        const char* Host;
        QString Expected;
    } cases[] = {
        {"localhost:41234", "https://localhost:41234" + skPath},
        {"brumo.example.sk", "https://brumo.example.sk" + skPath},
        {"[::1]:8443", "https://[::1]:8443" + skPath},
        {"", ""},
        {"localhost:", ""},
        {"localhost:99999", ""},
        {"evil.example/x?", ""},
        {"user@host", ""},
        {"host:80 ", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(StartSessionUrlAt(qbSK, QString::fromUtf8(c.Host)), c.Expected) << c.Host;
    // The path has to follow the first argument, not just the host.
    EXPECT_EQ(StartSessionUrlAt(qbCZ, QStringLiteral("localhost:1")),
        QStringLiteral("https://localhost:1") + QUrl(StartSessionUrl(qbCZ)).path());
}

TEST(DorrikTest, ExtraCaFileOfThisRunIsTheVariableWhenSet)
{
    // No value means that the variable is unset and the built-in path applies; an empty value is a
    // setting of its own and turns the extra CA off.
    const struct {
        const char* Name;
        std::optional<QByteArray> Variable;
        QString Expected;
    } cases[] = {
        {"unset", std::nullopt, QString::fromUtf8(ZbernikExtraCaFile)},
        {"a file", "/tmp/brumo/ca.pem", QStringLiteral("/tmp/brumo/ca.pem")},
        {"empty: no extra CA", "", QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        c.Variable ? qputenv("ZBERNIK_EXTRA_CA_FILE", *c.Variable) : qunsetenv("ZBERNIK_EXTRA_CA_FILE");
        EXPECT_EQ(ExtraCaFileOfThisRun(), c.Expected);
    }
    qunsetenv("ZBERNIK_EXTRA_CA_FILE");
}

TEST(DorrikTest, NaturalComparison)
{
    const struct {
        const char* First;
        const char* Second;
        int Sign;
    } cases[] = {
        {"Alpha 9", "Alpha 10", -1},
        {"alpha 10", "ALPHA 9", 1},
        {"Alpha 9", "alpha 9", 0},
        {"Alpha 007", "Alpha 7", 0},
        {"Alpha", "Alpha 1", -1},
        {"v2.10", "v2.9", 1},
        {"Program 99999999999999999999", "Program 100000000000000000000", -1},
        {"10 programov", "Alpha", -1},
    };
    for (const auto& c : cases) {
        // The numbers of 20 and 21 digits do not fit into 64 bits, so digit runs cannot be
        // compared by converting them to such integers.
        const int result = CompareTextsNaturally(QString::fromUtf8(c.First), QString::fromUtf8(c.Second));
        // Reduces the result to -1, 0 or 1, since only its sign matters: 7 gives 1 - 0 = 1.
        EXPECT_EQ((result > 0) - (result < 0), c.Sign) << c.First << " / " << c.Second;
    }
}

// Megabytes in the user's number format, pinned here to English: comma groups, dot decimals.
TEST(DorrikTest, DownloadAmountsInMegabytes)
{
    // A default-constructed QLocale is the current default, kept here to be set again at the end.
    const QLocale previous;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    // A megabyte is 1,000,000 bytes, rounded to one decimal: 49,999 bytes are 0.049999 and show as
    // 0.0, while 50,000 show as 0.1. With size 0 the total is left out.
    const struct {
        qint64 Size;
        qint64 Position;
        const char* Text;
    } cases[] = {{0, 0, "0.0 MB"}, {0, 49'999, "0.0 MB"}, {0, 50'000, "0.1 MB"}, {0, 512'000, "0.5 MB"},
        {2'000'000'000, 1'234'567'890, "1,234.6 / 2,000.0 MB"}, {3'000'000'000'000, 149'999, "0.1 / 3,000,000.0 MB"}};
    for (const auto& c : cases)
        EXPECT_EQ(DownloadAmountsText(c.Size, c.Position), QString::fromLatin1(c.Text)) << c.Size << " " << c.Position;
    QLocale::setDefault(previous);
}
