/*
 * Checks the report on why TLS is unavailable and the log lines written while the crypto library
 * is loaded. The first part runs on plain arguments, the second on the library of the machine, so
 * there only the form of the path and the existence of the file are compared.
 */
#include "TOpenSSL.h"
#include "TVellLog.h"
#include "TestLogCapture.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <QFileInfo>
#include <QRegularExpression>

TEST(TOpenSSLTest, MissingTlsPartsNameWhatKeepsTlsAway)
{
    struct TCase {
        bool Initialised;
        bool HasTls;
        const char* TlsVersion;
        const char* Missing;
    };
    // The last argument below, 3, is the wanted major version. 30.0.0 must be refused although it
    // begins with the same digit, and without TLS there is no version to quote, so libssl stands
    // alone.
    const TCase cases[] = {
        {true, true, "OpenSSL/3.0.19", ""},
        {false, true, "OpenSSL/3.0.19", "curl_global_init"},
        {true, false, "", "libssl"},
        {false, false, "", "curl_global_init, libssl"},
        {true, true, "GnuTLS/3.7.9", "libssl (libcurl uses GnuTLS/3.7.9)"},
        {true, true, "OpenSSL/1.1.1w", "libssl (libcurl uses OpenSSL/1.1.1w)"},
        {true, true, "OpenSSL/30.0.0", "libssl (libcurl uses OpenSSL/30.0.0)"},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(TOpenSSL::MissingTlsParts(c.Initialised, c.HasTls, QString::fromLatin1(c.TlsVersion), 3),
            QString::fromLatin1(c.Missing))
            << c.TlsVersion;
}

TEST(TOpenSSLTest, InstallAndLoadLogWhereTheCryptoLibraryComesFrom)
{
    TTestLogCapture log(AppLog(), llInfo);

    const Ref<YOpenSSL> openSsl = TOpenSSL::InstallToFolder(QStringLiteral("/data/Zbernik"));
    openSsl->LoadToMemory();

    const QStringList lines = log.Lines();
    ASSERT_EQ(lines.size(), 4) << lines.join(u'\n').toStdString();
    // The first three lines are fixed, while the fourth depends on where the system keeps the
    // library.
    EXPECT_EQ(lines.mid(0, 3),
        QStringList({QStringLiteral("I separator"), QStringLiteral("I TOpenSSL: InstallToFolder /data/Zbernik"),
            QStringLiteral("I TOpenSSL: LoadToMemory /data/Zbernik")}));
    static const QRegularExpression pattern(
        QStringLiteral(R"re(^I TOpenSSL: Libraries loaded \(([^ ]+) from "(.+)"\)$)re"));
    const QRegularExpressionMatch loaded = pattern.match(lines[3]);
    ASSERT_TRUE(loaded.hasMatch()) << lines[3].toStdString();
    EXPECT_TRUE(loaded.captured(1).startsWith(QStringLiteral("libcrypto.so")));
    // The short name must be the last part of the logged path, so both describe one file.
    EXPECT_EQ(QFileInfo(loaded.captured(2)).fileName(), loaded.captured(1));
    EXPECT_TRUE(QFileInfo(loaded.captured(2)).isAbsolute());
    EXPECT_TRUE(QFileInfo::exists(loaded.captured(2)));
}

TEST(TOpenSSLTest, NothingToLoadWithoutFolder)
{
    TTestLogCapture log(AppLog(), llTrace);

    // With no folder given, loading does nothing and logs nothing, even at trace level.
    TOpenSSL::Create(QString())->LoadToMemory();

    EXPECT_TRUE(log.Lines().isEmpty());
}
