#pragma once

#include "TestSessionBus.h"

#include <QDBusArgument>
#include <QDBusConnectionInterface>
#include <QDBusInterface>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusReply>
#include <QDBusVariant>
#include <QDeadlineTimer>
#include <QDir>
#include <QMap>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <csignal>
#include <gtest/gtest.h>

// A real keyring on the private session bus: gnome-keyring-daemon with its secrets service only, its
// keyrings in a folder of its own, where it makes the login keyring (the default one) unlocked with
// a test password. It runs from its first use to the end of the program.
class PrivateKeyring
{
public:
    static constexpr const char* kService = "org.freedesktop.secrets";

    static const PrivateKeyring& Instance()
    {
        static const PrivateKeyring keyring;
        return keyring;
    }
    ~PrivateKeyring()
    {
        // Before the bus goes, which would end the daemon too, but later.
        if (fPid > 0)
            ::kill(fPid, SIGTERM);
    }

    bool IsRunning() const { return fPid > 0; }
    // Stops the daemon, as a keyring does that waits for the user to unlock it: calls wait for its
    // answers until it goes on.
    void Stop() const { ::kill(fPid, SIGSTOP); }
    void Continue() const { ::kill(fPid, SIGCONT); }
    // Whether a test of this program has started it: the keyring library then keeps using it.
    static bool WasStarted() { return gStarted; }

private:
    PrivateKeyring()
    {
        gStarted = true;
        const QString address = PrivateSessionBus::Instance().Address();
        if (address.isEmpty())
            return;
        const QString runtime = fFolder.filePath(QStringLiteral("run"));
        const QString data = fFolder.filePath(QStringLiteral("data"));
        if (!QDir().mkpath(runtime) || !QDir().mkpath(data)
            || !QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner))
            return;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), address);
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
        environment.insert(QStringLiteral("XDG_DATA_HOME"), data);
        // The daemon goes to the background once it has read the password.
        QProcess daemon;
        daemon.setProcessEnvironment(environment);
        daemon.start(QStringLiteral("gnome-keyring-daemon"),
            {QStringLiteral("--daemonize"), QStringLiteral("--unlock"), QStringLiteral("--components=secrets")});
        daemon.write("test keyring password");
        daemon.closeWriteChannel();
        if (!daemon.waitForFinished(10000) || daemon.exitCode() != 0)
            return;
        // The service is there once the daemon has taken its name on the bus.
        QDBusConnection bus = QDBusConnection::connectToBus(address, QStringLiteral("PrivateKeyring"));
        const QDeadlineTimer deadline(10000);
        while (!bus.interface()->isServiceRegistered(QString::fromLatin1(kService)) && !deadline.hasExpired())
            QThread::msleep(5);
        const QDBusReply<uint> pid = bus.interface()->servicePid(QString::fromLatin1(kService));
        if (pid.isValid())
            fPid = pid_t(pid.value());
        QDBusConnection::disconnectFromBus(QStringLiteral("PrivateKeyring"));
    }

    static inline bool gStarted = false;
    QTemporaryDir fFolder;
    pid_t fPid = 0;
};

// The private keyring's password items: each holds its kind of text in the attribute "type".
inline QList<QDBusObjectPath> KeyringItemPaths(const QDBusConnection& aBus)
{
    qDBusRegisterMetaType<QMap<QString, QString>>();
    QDBusMessage search = QDBusMessage::createMethodCall(QString::fromLatin1(PrivateKeyring::kService),
        QStringLiteral("/org/freedesktop/secrets"), QStringLiteral("org.freedesktop.Secret.Service"),
        QStringLiteral("SearchItems"));
    search << QVariant::fromValue(QMap<QString, QString>{{QStringLiteral("type"), QStringLiteral("plaintext")}});
    const QDBusMessage found = aBus.call(search);
    QList<QDBusObjectPath> paths;
    if (found.type() == QDBusMessage::ReplyMessage)
        found.arguments().at(0).value<QDBusArgument>() >> paths;
    return paths;
}

// Deletes every password item of the private keyring: each test starts with an empty one.
inline void ClearKeyring()
{
    const QString connection = QStringLiteral("ClearKeyring");
    QDBusConnection bus = QDBusConnection::connectToBus(PrivateSessionBus::Instance().Address(), connection);
    for (const QDBusObjectPath& item : KeyringItemPaths(bus))
        bus.call(QDBusMessage::createMethodCall(QString::fromLatin1(PrivateKeyring::kService), item.path(),
            QStringLiteral("org.freedesktop.Secret.Item"), QStringLiteral("Delete")));
    QDBusConnection::disconnectFromBus(connection);
}

// The private keyring's items, as "SERVER: USER" of their attributes "server" and "user", with their
// secrets: what the desktop's password manager would show. Asked over the Secret Service's own
// interface, as any other program of the desktop asks.
inline QMap<QString, QString> KeyringItems()
{
    qDBusRegisterMetaType<QMap<QString, QString>>();
    const QString connection = QStringLiteral("KeyringItems");
    QDBusConnection bus = QDBusConnection::connectToBus(PrivateSessionBus::Instance().Address(), connection);
    const QString service = QString::fromLatin1(PrivateKeyring::kService);
    const QString path = QStringLiteral("/org/freedesktop/secrets");
    const QString serviceInterface = QStringLiteral("org.freedesktop.Secret.Service");
    const QString itemInterface = QStringLiteral("org.freedesktop.Secret.Item");
    QDBusMessage open = QDBusMessage::createMethodCall(service, path, serviceInterface, QStringLiteral("OpenSession"));
    open << QStringLiteral("plain") << QVariant::fromValue(QDBusVariant(QString()));
    const QDBusMessage opened = bus.call(open);
    QMap<QString, QString> items;
    if (opened.type() != QDBusMessage::ReplyMessage)
        return items;
    const QDBusObjectPath session = opened.arguments().at(1).value<QDBusObjectPath>();
    for (const QDBusObjectPath& item : KeyringItemPaths(bus)) {
        QDBusMessage attributes = QDBusMessage::createMethodCall(
            service, item.path(), QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
        attributes << itemInterface << QStringLiteral("Attributes");
        const QDBusMessage read = bus.call(attributes);
        QMap<QString, QString> pairs;
        if (read.type() == QDBusMessage::ReplyMessage)
            read.arguments().at(0).value<QDBusVariant>().variant().value<QDBusArgument>() >> pairs;
        QDBusMessage get
            = QDBusMessage::createMethodCall(service, item.path(), itemInterface, QStringLiteral("GetSecret"));
        get << QVariant::fromValue(session);
        const QDBusMessage secret = bus.call(get);
        if (secret.type() != QDBusMessage::ReplyMessage)
            continue;
        // (session, parameters, value, content type)
        const QDBusArgument argument = secret.arguments().at(0).value<QDBusArgument>();
        QDBusObjectPath secretSession;
        QByteArray parameters;
        QByteArray value;
        QString contentType;
        argument.beginStructure();
        argument >> secretSession >> parameters >> value >> contentType;
        argument.endStructure();
        items.insert(pairs.value(QStringLiteral("server")) + QStringLiteral(": ") + pairs.value(QStringLiteral("user")),
            QString::fromUtf8(value));
    }
    QDBusConnection::disconnectFromBus(connection);
    return items;
}

// The private keyring stopped while this lives, unless told to go on before.
class TStoppedKeyring
{
public:
    TStoppedKeyring() { PrivateKeyring::Instance().Stop(); }
    ~TStoppedKeyring() { Continue(); }
    TStoppedKeyring(const TStoppedKeyring&) = delete;
    TStoppedKeyring& operator=(const TStoppedKeyring&) = delete;

    void Continue() const { PrivateKeyring::Instance().Continue(); }
};

// Tests with the keyring on the private session bus.
class PrivateKeyringTest : public PrivateSessionBusTest
{
protected:
    void SetUp() override
    {
        PrivateSessionBusTest::SetUp();
        ASSERT_TRUE(PrivateKeyring::Instance().IsRunning()) << "gnome-keyring-daemon did not start";
        ClearKeyring();
    }
};
