#pragma once

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

// GNOME's proxy settings in a GSettings keyfile of a temporary configuration folder. GLib reads the
// backend, the configuration folder and the schemas once per process, so the settings are read by a
// child: the test program itself, running one of its disabled tests with this environment.
class TestGnomeProxy
{
public:
    // The keyfile's text, groups by settings path ("[system/proxy/http]"), values as GVariant text.
    explicit TestGnomeProxy(const QString& aKeyfile)
    {
        const QDir folder(fConfigHome.path());
        folder.mkpath(QStringLiteral("glib-2.0/settings"));
        QFile file(folder.filePath(QStringLiteral("glib-2.0/settings/keyfile")));
        if (!file.open(QIODevice::WriteOnly) || file.write(aKeyfile.toUtf8()) < 0)
            ADD_FAILURE() << "cannot write the keyfile";
    }

    // The settings through the keyfile on a GNOME desktop, without proxy variables.
    QProcessEnvironment Environment() const
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"http_proxy", "https_proxy", "all_proxy", "no_proxy"}) {
            environment.remove(QString::fromLatin1(name));
            environment.remove(QString::fromLatin1(name).toUpper());
        }
        environment.insert(QStringLiteral("GSETTINGS_BACKEND"), QStringLiteral("keyfile"));
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), fConfigHome.path());
        environment.insert(QStringLiteral("XDG_CURRENT_DESKTOP"), QStringLiteral("GNOME"));
        return environment;
    }

    // What the disabled test aTest wrote to the file named by ZBERNIK_TEST_CHILD_RESULT, in a child
    // run with anEnvironment; a test failure when the child fails or outlives its time.
    QString RunChild(const char* aTest, QProcessEnvironment anEnvironment) const
    {
        const QString result = QDir(fConfigHome.path()).filePath(QStringLiteral("child-result"));
        QFile::remove(result);
        anEnvironment.insert(QStringLiteral("ZBERNIK_TEST_CHILD_RESULT"), result);
        QProcess child;
        child.setProcessEnvironment(anEnvironment);
        child.setProcessChannelMode(QProcess::MergedChannels);
        child.start(QCoreApplication::applicationFilePath(),
            {QStringLiteral("--gtest_also_run_disabled_tests"),
                QStringLiteral("--gtest_filter=") + QLatin1String(aTest)});
        if (!child.waitForFinished(60000)) {
            child.kill();
            child.waitForFinished();
            ADD_FAILURE() << "the child did not end in time";
        }
        const QByteArray output = child.readAll();
        EXPECT_EQ(child.exitCode(), 0) << output.toStdString();
        QFile file(result);
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

    // In the child: writes aText for RunChild.
    static void WriteChildResult(const QString& aText)
    {
        QFile file(qEnvironmentVariable("ZBERNIK_TEST_CHILD_RESULT"));
        if (!file.open(QIODevice::WriteOnly) || file.write(aText.toUtf8()) < 0)
            ADD_FAILURE() << "cannot write the child's result";
    }

private:
    QTemporaryDir fConfigHome;
};
