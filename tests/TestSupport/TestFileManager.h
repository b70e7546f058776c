#pragma once

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVirtualObject>
#include <QMutex>
#include <QStringList>
#include <QThread>
#include <QTimer>

#include <chrono>

// Stands in for the desktop's file manager (org.freedesktop.FileManager1) on the session bus at
// aBusAddress while it lives and notes the calls it gets. It answers from a thread of its own, so that
// a caller that waits for the answer on the main thread gets it, after anAnswerDelay (as a file manager
// that is slow to open its window).
class TTestFileManager
{
public:
    explicit TTestFileManager(
        const QString& aBusAddress, std::chrono::milliseconds anAnswerDelay = std::chrono::milliseconds::zero())
        : fObject(anAnswerDelay)
        , fConnection(QDBusConnection::connectToBus(aBusAddress, QStringLiteral("test file manager")))
    {
        fThread.start();
        fObject.moveToThread(&fThread);
        fRegistered = fConnection.registerVirtualObject(QStringLiteral("/org/freedesktop/FileManager1"), &fObject)
            && fConnection.registerService(QStringLiteral("org.freedesktop.FileManager1"));
    }
    ~TTestFileManager()
    {
        fConnection.unregisterService(QStringLiteral("org.freedesktop.FileManager1"));
        fConnection.unregisterObject(QStringLiteral("/org/freedesktop/FileManager1"));
        QDBusConnection::disconnectFromBus(QStringLiteral("test file manager"));
        fThread.quit();
        fThread.wait();
    }
    TTestFileManager(const TTestFileManager&) = delete;
    TTestFileManager& operator=(const TTestFileManager&) = delete;

    // Whether it took the file manager's name on the bus.
    bool Registered() const { return fRegistered; }
    // Each call as "interface.member signature" and its first argument's texts joined by ",".
    QStringList Calls() const { return fObject.Calls(); }

private:
    class TObject : public QDBusVirtualObject
    {
    public:
        explicit TObject(std::chrono::milliseconds anAnswerDelay)
            : fAnswerDelay(anAnswerDelay)
        { }

        bool handleMessage(const QDBusMessage& aMessage, const QDBusConnection& aConnection) override
        {
            {
                QMutexLocker locker(&fMutex);
                fCalls += aMessage.interface() + QLatin1Char('.') + aMessage.member() + QLatin1Char(' ')
                    + aMessage.signature() + QLatin1Char(' ') + aMessage.arguments().value(0).toStringList().join(',');
            }
            if (fAnswerDelay == std::chrono::milliseconds::zero())
                return aConnection.send(aMessage.createReply());
            // The timer must be made on the object's own thread, whose loop runs it.
            QMetaObject::invokeMethod(
                this,
                [this, reply = aMessage.createReply(), connection = aConnection] {
                    QTimer::singleShot(
                        fAnswerDelay, Qt::PreciseTimer, this, [reply, connection] { connection.send(reply); });
                },
                Qt::QueuedConnection);
            return true;
        }
        QString introspect(const QString&) const override { return {}; }

        QStringList Calls() const
        {
            QMutexLocker locker(&fMutex);
            return fCalls;
        }

    private:
        const std::chrono::milliseconds fAnswerDelay;
        mutable QMutex fMutex;
        QStringList fCalls;
    };

    QThread fThread;
    TObject fObject;
    QDBusConnection fConnection;
    bool fRegistered = false;
};
