// Downloads a product of the local download service (brumo-demo, in a process of its own) in turns
// with the wizard's download page, shown over a real session, and with the session's DownloadFiles
// without a window, each run into a download cache of its own that goes after it. Prints the time of
// each from the product's preparation to the files, their ratio and its median over the runs, the
// launcher entry's progress signals the page sent on a private session bus, and the longest time the
// main loop did not run during each download (a timer that measures its own lateness).

#include "BenchSession.h"
#include "TQuonProduct.h"
#include "TWizardDownloadProductFrame.h"
#include "TestSessionBus.h"
#include "YQuonFile.h"
#include "YQuonFileList.h"

#include <QApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <unistd.h>

namespace {

const QString kLauncherEntry = QStringLiteral("com.canonical.Unity.LauncherEntry");

// Counts the launcher entry's signals that carry a progress value.
class TDockListener : public QObject
{
    Q_OBJECT

public:
    explicit TDockListener(const QString& aBusAddress)
        : fBus(QDBusConnection::connectToBus(aBusAddress, QStringLiteral("dock")))
    {
        if (!fBus.connect({}, {}, kLauncherEntry, QStringLiteral("Update"), this, SLOT(Update(QDBusMessage))))
            throw std::runtime_error("No subscription to the launcher entry");
    }

    // Until the bus passes the signals on: a subscription takes effect some time after it is made.
    void WaitUntilListening()
    {
        QElapsedTimer waited;
        waited.start();
        while (!fHeard) {
            if (waited.elapsed() > 10000)
                throw std::runtime_error("The launcher entry's signals do not arrive");
            QDBusMessage probe
                = QDBusMessage::createSignal(QStringLiteral("/bench"), kLauncherEntry, QStringLiteral("Update"));
            probe << QStringLiteral("application://bench.desktop") << QVariantMap();
            QDBusConnection::sessionBus().send(probe);
            QEventLoop loop;
            QTimer::singleShot(10, &loop, &QEventLoop::quit);
            loop.exec();
        }
    }

    int Values = 0;

public slots:
    void Update(const QDBusMessage& aMessage)
    {
        fHeard = true;
        Values += qdbus_cast<QVariantMap>(aMessage.arguments().value(1)).contains(QStringLiteral("progress"));
    }

private:
    QDBusConnection fBus;
    bool fHeard = false;
};

// The longest time the main loop did not come to a timer of 5 ms, while it runs.
class TLoopLateness
{
public:
    TLoopLateness()
    {
        fTimer.setTimerType(Qt::PreciseTimer);
        fTimer.setInterval(kIntervalMs);
        QObject::connect(&fTimer, &QTimer::timeout, [this] {
            fLongestMs = std::max(fLongestMs, double(fSince.nsecsElapsed()) / 1e6 - kIntervalMs);
            fSince.restart();
        });
        fSince.start();
        fTimer.start();
    }

    double LongestMs() const { return fLongestMs; }

private:
    static constexpr int kIntervalMs = 5;
    QTimer fTimer;
    QElapsedTimer fSince;
    double fLongestMs = 0;
};

// One download's figures.
struct TFigures {
    double Seconds = 0;
    double LatenessMs = 0;
};

// Runs the main loop until the task's background work is over.
void WaitUntilEnded(const Ref<YQuonTask>& aTask)
{
    QEventLoop loop;
    aTask->WhenEnded([&loop] { loop.quit(); });
    loop.exec();
}

// The download page, shown, from its start (the product's preparation) to its files.
TFigures DownloadWithPage(const Ref<YQuonSession>& aSession, const TProduct& aProduct, qint64 aSize)
{
    qint64 bytes = 0;
    QString failure;
    QEventLoop loop;
    const Ref<YQuonProduct> product = TQuonProduct::Create(aProduct.LicenseNumber, TVellVersion::Create(1, 0, 0, 0),
        Opt<QDate>(), aProduct.LicenseNumber, QDate(2099, 12, 31), true);
    auto page = std::make_unique<TWizardDownloadProductFrame>(
        product, TQuonAuthorization::Create(aProduct.UserId, aProduct.UserId), aSession,
        [&](const Ref<YQuonFileList>& aFiles, const QString&) {
            for (int index = 0; index < aFiles->Count(); ++index)
                bytes += aFiles->Items(index)->Size();
            loop.quit();
        },
        [&](const Ref<YQuonFriendlyError>& anError) {
            failure = anError->Info();
            loop.quit();
        });
    page->show();
    TFigures figures;
    QElapsedTimer timer;
    timer.start();
    {
        TLoopLateness lateness;
        page->Presented();
        loop.exec();
        figures.LatenessMs = lateness.LongestMs();
    }
    figures.Seconds = double(timer.nsecsElapsed()) / 1e9;
    const Ref<YQuonTask> task = page->CurrentTask();
    page.reset();
    WaitUntilEnded(task);
    if (!failure.isEmpty())
        throw std::runtime_error("The page's download failed: " + failure.toStdString());
    if (bytes != aSize)
        throw std::runtime_error("The page's download did not bring all files");
    return figures;
}

// DownloadFiles with a progress callback, from the product's preparation to its files.
TFigures DownloadWithoutWindow(const Ref<YQuonSession>& aSession, const TProduct& aProduct, qint64 aSize)
{
    qint64 bytes = 0;
    Ref<YQuonTask> task;
    TFigures figures;
    QElapsedTimer timer;
    timer.start();
    {
        TLoopLateness lateness;
        const Ref<YQuonFileLinkList> links = PrepareLinks(aSession, aProduct);
        RunCall([&](const std::function<void()>& anEnd, const TQuonFailed& anOnFailed) {
            task = aSession->DownloadFiles(
                links, false, [](const QString&, qint64, qint64) {},
                [&, anEnd](const Ref<YQuonFileList>& aFiles) {
                    for (int index = 0; index < aFiles->Count(); ++index)
                        bytes += aFiles->Items(index)->Size();
                    anEnd();
                },
                anOnFailed);
            return task;
        });
        figures.LatenessMs = lateness.LongestMs();
    }
    figures.Seconds = double(timer.nsecsElapsed()) / 1e9;
    WaitUntilEnded(task);
    if (bytes != aSize)
        throw std::runtime_error("DownloadFiles did not bring all files");
    return figures;
}

double Median(QList<double> aValues)
{
    std::sort(aValues.begin(), aValues.end());
    const qsizetype middle = aValues.size() / 2;
    return aValues.size() % 2 ? aValues[middle] : (aValues[middle - 1] + aValues[middle]) / 2;
}

// Arguments: the licence number (UEP-0700 by default) and the number of runs (3 by default).
int MeasureAll(const QStringList& anArguments)
{
    const QString licenseNumber = anArguments.value(0, QStringLiteral("UEP-0700"));
    const int runs = anArguments.value(1, QStringLiteral("3")).toInt();
    const auto known = std::find_if(kBenchProducts.begin(), kBenchProducts.end(),
        [&](const TProduct& aProduct) { return aProduct.LicenseNumber == licenseNumber; });
    if (known == kBenchProducts.end() || runs < 1)
        throw std::runtime_error("Usage: wizard-bench [UEP-0301|UEP-0700] [runs]");
    const TProduct product = *known;
    TDockListener dock(PrivateSessionBus::Instance().Address());
    dock.WaitUntilListening();
    BrumoDemoProcess service;
    if (!service.IsServing())
        throw std::runtime_error(service.Failure().toStdString());
    const QTemporaryDir folder(QDir::currentPath() + QStringLiteral("/wizard-bench-XXXXXX"));
    if (!folder.isValid())
        throw std::runtime_error("No folder for the downloads");
    const Ref<YQuonSession> session = StartSession(service);
    const qint64 size = PrepareLinks(session, product)->TotalSize().Value();
    std::printf("%s: %.1f MiB over HTTPS on loopback from brumo-demo (release build), platform %s\n",
        licenseNumber.toUtf8().constData(), double(size) / (1024.0 * 1024.0),
        QApplication::platformName().toUtf8().constData());
    QList<double> ratios;
    for (int run = 1; run <= runs; ++run) {
        dock.Values = 0;
        // Each download starts with the writes of the one before on disk: their writeback would fall
        // into its time.
        ::sync();
        const QString pageCache = NewCacheHome(folder.path());
        const TFigures page = DownloadWithPage(session, product, size);
        QDir(pageCache).removeRecursively();
        const int dockSignals = dock.Values;
        ::sync();
        const QString plainCache = NewCacheHome(folder.path());
        const TFigures plain = DownloadWithoutWindow(session, product, size);
        QDir(plainCache).removeRecursively();
        ratios += plain.Seconds / page.Seconds;
        std::printf("run %d: page %.2f s (main loop late at most %.1f ms, %d dock signals), DownloadFiles %.2f s "
                    "(main loop late at most %.1f ms), ratio page / DownloadFiles speed %.3f\n",
            run, page.Seconds, page.LatenessMs, dockSignals, plain.Seconds, plain.LatenessMs, ratios.last());
        std::fflush(stdout);
    }
    std::printf("median ratio of %d run(s): %.3f\n", runs, Median(ratios));
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    // The bus before the application, whose connection to it is made once.
    qputenv("DBUS_SESSION_BUS_ADDRESS", PrivateSessionBus::Instance().Address().toUtf8());
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    try {
        return MeasureAll(application.arguments().mid(1));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "wizard-bench: %s\n", e.what());
        return 1;
    }
}

#include "WizardBench.moc"
