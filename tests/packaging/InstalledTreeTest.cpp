// The installed tree: `cmake --install` of this build into a temporary DESTDIR, the files it puts
// there, and the installed programs started from there.

#include "TDorrik.h"
#include "TDorrikConfig.h"
#include "TProxyDirectRouting.h"
#include "TQuonAuthorization.h"
#include "TWizardLogo.h"
#include "TestKeyring.h"
#include "WizardTexts.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QSettings>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdlib>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Sanitizer builds start slowly; the deadline only ends a program that hangs.
constexpr int kProgramDeadlineMs = 60000;

class InstalledTree : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        sDestDir = std::make_unique<QTemporaryDir>();
        ASSERT_TRUE(sDestDir->isValid());
        QProcess install;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("DESTDIR"), sDestDir->path());
        install.setProcessEnvironment(environment);
        install.setProcessChannelMode(QProcess::MergedChannels);
        install.start(QStringLiteral(ZBERNIK_CMAKE),
            {QStringLiteral("--install"), QStringLiteral(ZBERNIK_BUILD_DIR), QStringLiteral("--prefix"),
                QStringLiteral("/usr")});
        ASSERT_TRUE(install.waitForFinished(kProgramDeadlineMs));
        ASSERT_EQ(install.exitStatus(), QProcess::NormalExit);
        ASSERT_EQ(install.exitCode(), 0) << install.readAll().toStdString();
    }

    static void TearDownTestSuite() { sDestDir.reset(); }

    static QString Installed(const QString& aPath) { return sDestDir->filePath(QStringLiteral("usr/") + aPath); }

    // Runs an installed program to its end; its standard output, or a failure.
    static QByteArray Run(
        const QString& aProgram, const QStringList& anArguments, const QProcessEnvironment& anEnvironment)
    {
        QProcess process;
        process.setProcessEnvironment(anEnvironment);
        process.start(Installed(QStringLiteral("bin/") + aProgram), anArguments);
        if (!process.waitForFinished(kProgramDeadlineMs)) {
            process.kill();
            process.waitForFinished();
            ADD_FAILURE() << aProgram.toStdString() << " did not end";
            return {};
        }
        EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
        return process.readAllStandardOutput();
    }

    static std::unique_ptr<QTemporaryDir> sDestDir;
};

std::unique_ptr<QTemporaryDir> InstalledTree::sDestDir;

TEST_F(InstalledTree, HoldsThePrograms_TheDesktopFilesAndTheManualPagesOnly)
{
    QStringList files;
    QDirIterator it(sDestDir->path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        files += QDir(sDestDir->path()).relativeFilePath(it.next());
    files.sort();
    const QStringList expected = {
        QStringLiteral("usr/bin/zbernik"),
        QStringLiteral("usr/bin/zbernik-cli"),
        QStringLiteral("usr/share/applications/zbernik.desktop"),
        QStringLiteral("usr/share/doc/zbernik/changelog.gz"),
        QStringLiteral("usr/share/doc/zbernik/copyright"),
        QStringLiteral("usr/share/icons/hicolor/scalable/apps/zbernik.svg"),
        QStringLiteral("usr/share/man/man1/zbernik-cli.1.gz"),
        QStringLiteral("usr/share/man/man1/zbernik.1.gz"),
        QStringLiteral("usr/share/metainfo/sk.example.zbernik.metainfo.xml"),
    };
    EXPECT_EQ(files, expected);
    EXPECT_TRUE(QFileInfo(Installed(QStringLiteral("bin/zbernik"))).isExecutable());
    EXPECT_TRUE(QFileInfo(Installed(QStringLiteral("bin/zbernik-cli"))).isExecutable());
}

// The menu entry starts the installed program, shows the installed icon and matches the window by the
// class X11 gives it, the program's application name.
TEST_F(InstalledTree, DesktopEntryNamesTheInstalledProgramIconAndWindow)
{
    QSettings entry(Installed(QStringLiteral("share/applications/zbernik.desktop")), QSettings::IniFormat);
    entry.beginGroup(QStringLiteral("Desktop Entry"));
    EXPECT_TRUE(
        QFileInfo(Installed(QStringLiteral("bin/") + entry.value(QStringLiteral("Exec")).toString())).isExecutable());
    EXPECT_TRUE(QFileInfo::exists(Installed(QStringLiteral("share/icons/hicolor/scalable/apps/%1.svg")
                                                .arg(entry.value(QStringLiteral("Icon")).toString()))));
    EXPECT_EQ(entry.value(QStringLiteral("StartupWMClass")).toString(), kWizardTitle.toString());
}

// The icon is the badge of the window's title strip: the SVG drawn where the window paints its logo
// differs from that painting only in the smoothing of the edges.
TEST_F(InstalledTree, IconIsTheWindowsLogo)
{
    QSvgRenderer icon(Installed(QStringLiteral("share/icons/hicolor/scalable/apps/zbernik.svg")));
    ASSERT_TRUE(icon.isValid());
    QImage logo(56, 35, QImage::Format_ARGB32_Premultiplied);
    logo.fill(Qt::transparent);
    {
        QPainter painter(&logo);
        TWizardLogo::Paint(painter);
    }
    QImage drawn(logo.size(), QImage::Format_ARGB32_Premultiplied);
    drawn.fill(Qt::transparent);
    {
        QPainter painter(&drawn);
        painter.setRenderHint(QPainter::Antialiasing);
        icon.render(&painter, QRectF(10, 0, 35, 35));
    }
    int largestDifference = 0;
    for (int y = 0; y < logo.height(); ++y)
        for (int x = 0; x < logo.width(); ++x) {
            const QRgb a = logo.pixel(x, y);
            const QRgb b = drawn.pixel(x, y);
            const int difference = std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                std::abs(qBlue(a) - qBlue(b)), std::abs(qAlpha(a) - qAlpha(b))});
            largestDifference = std::max(largestDifference, difference);
        }
    EXPECT_LE(largestDifference, 16);
}

TEST_F(InstalledTree, CommandLineClientPrintsItsHelp)
{
    const QByteArray help
        = Run(QStringLiteral("zbernik-cli"), {QStringLiteral("--help")}, QProcessEnvironment::systemEnvironment());
    EXPECT_TRUE(help.startsWith("Použitie:\n  zbernik-cli")) << help.toStdString();
}

TEST_F(InstalledTree, WizardShowsItsWindowOffscreen)
{
    QTemporaryDir data;
    ASSERT_TRUE(data.isValid());
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), data.path());
    environment.insert(QStringLiteral("ZBERNIK_CLOSE_WHEN_SHOWN"), QStringLiteral("1"));
    Run(QStringLiteral("zbernik"), {}, environment);
}

// A keyring that waits for the user to unlock it keeps no invisible program alive: the window closes,
// and the program ends long before the keyring's calls would give up, while the keyring still has not
// given the saved password.
TEST_F(InstalledTree, WizardEndsWithoutWaitingForAKeyringRead)
{
    ASSERT_TRUE(PrivateKeyring::Instance().IsRunning()) << "gnome-keyring-daemon did not start";
    QTemporaryDir data;
    const QByteArray previousDataHome = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", QFile::encodeName(data.path()));
    const Ref<YDorrikConfig> config = TDorrikConfig::Create(
        TQuonAuthorization::Create(QStringLiteral("demo"), {}), TProxyDirectRouting::Create(), nullptr);
    config->SetQuonPasswordInKeyring(true);
    config->SaveToFile(TheDorrik()->ConfigFilePath());
    qputenv("XDG_DATA_HOME", previousDataHome);

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), data.path());
    environment.insert(QStringLiteral("ZBERNIK_CLOSE_WHEN_SHOWN"), QStringLiteral("1"));
    environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), PrivateSessionBus::Instance().Address());
    const TStoppedKeyring stopped;
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(Installed(QStringLiteral("bin/zbernik")));
    // The keyring library gives up on an unanswered call after 25 s.
    const bool ended = process.waitForFinished(20000);
    if (!ended) {
        process.kill();
        process.waitForFinished();
    }
    EXPECT_TRUE(ended);
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
}

} // namespace
