#include "SessionTesting.h"

#include "TQuonAuthorization.h"

#include <QDeadlineTimer>
#include <QRegularExpression>

BrumoDemoService::BrumoDemoService(const QStringList& anArguments)
{
    fProcess.start(QStringLiteral(BRUMO_DEMO_PROGRAM),
        QStringList{QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--state"), fState.path()}
            + anArguments);
    // The first line names the address and the CA; making the certificates may take a while.
    const QDeadlineTimer deadline(30000);
    while (!fProcess.canReadLine() && !deadline.hasExpired())
        fProcess.waitForReadyRead(int(deadline.remainingTime()));
    static const QRegularExpression address(
        QStringLiteral("^brumo-demo listening on (https://localhost:\\d+) with CA certificate (.+)$"));
    const QRegularExpressionMatch match = address.match(QString::fromUtf8(fProcess.readLine()).trimmed());
    if (!match.hasMatch()) {
        ADD_FAILURE() << "brumo-demo did not start: " << fProcess.readAllStandardError().toStdString();
        return;
    }
    fAddress = match.captured(1);
    fCaCertificatePath = match.captured(2);
}

BrumoDemoService::~BrumoDemoService()
{
    fProcess.terminate();
    fProcess.waitForFinished(20000);
}

SessionTest::TProducts SessionTest::GetProducts(
    const Ref<YQuonSession>& aSession, const QString& aUserId, const QString& aPassword)
{
    TProducts result;
    Run([&] {
        return aSession->GetProducts(
            TQuonAuthorization::Create(aUserId, aPassword),
            [&](const Ref<YQuonCompany>& aCompany, const Ref<YQuonProductList>& aProducts) {
                result = {aCompany, aProducts};
                Called();
            },
            Failed());
    });
    return result;
}

SessionTest::TPreparedDownload SessionTest::PrepareProductDownload(
    const Ref<YQuonSession>& aSession, const QString& aLicenseNumber, const QString& aUserId, const QString& aPassword)
{
    TPreparedDownload result;
    Run([&] {
        return aSession->PrepareProductDownload(
            aLicenseNumber, TQuonAuthorization::Create(aUserId, aPassword),
            [&](const Ref<YQuonFileLinkList>& aLinks, const Ref<YVellData>& aContent, const QString& aStartFileName) {
                result = {aLinks, aContent, aStartFileName};
                Called();
            },
            Failed());
    });
    return result;
}

Ref<YQuonFileList> SessionTest::DownloadFiles(const Ref<YQuonSession>& aSession, const Ref<YQuonFileLinkList>& aLinks)
{
    Ref<YQuonFileList> result;
    fProgress.clear();
    Run([&] {
        return aSession->DownloadFiles(
            aLinks, false,
            [this](const QString& aFileName, qint64 aSize, qint64 aPosition) {
                fProgress += {aFileName, aSize, aPosition};
            },
            [&](const Ref<YQuonFileList>& aFiles) {
                result = aFiles;
                Called();
            },
            Failed());
    });
    return result;
}

QString SessionTest::ErrorSummary() const
{
    if (!fError)
        return QStringLiteral("no error");
    const Ref<YVellStringList> details = fError->TechDetails();
    return ErrorIdName(fError->Identifier()) + QStringLiteral(" | ") + fError->Title() + QStringLiteral(" | ")
        + (details->Count() > 0 ? details->Items(0) : QStringLiteral("no details"));
}

void PrintTo(const TProgress& aProgress, std::ostream* anOutput)
{
    *anOutput << aProgress.FileName.toStdString() << ' ' << aProgress.Size << ' ' << aProgress.Position;
}
