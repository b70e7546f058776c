/*
 * Turns the session's asynchronous calls into blocking ones for the tests. Each wrapper passes a
 * starter to Run, which turns the main loop until a callback has counted itself through Called().
 * The success callback first stores its answer in a local of the wrapper, captured by reference,
 * so it must not run once the wrapper has returned.
 */
#include "SessionTesting.h"

#include "TQuonAuthorization.h"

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
    // Run resets fError but not the progress, so without this the list would still hold the calls
    // of an earlier download.
    fProgress.clear();
    Run([&] {
        return aSession->DownloadFiles(
            aLinks, false,
            [this](const QString& aFileName, qint64 aSize, qint64 aPosition) {
                // Progress does not count itself with Called(), or Run would return before the
                // files are there.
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
    // Also the answer after a time-out, since Run cleared fError and no failure callback set it.
    if (!fError)
        return QStringLiteral("no error");
    const Ref<YVellStringList> details = fError->TechDetails();
    return ErrorIdName(fError->Identifier()) + QStringLiteral(" | ") + fError->Title() + QStringLiteral(" | ")
        + (details->Count() > 0 ? details->Items(0) : QStringLiteral("no details"));
}

// GoogleTest finds this overload by argument type and uses it to print differing elements.
void PrintTo(const TProgress& aProgress, std::ostream* anOutput)
{
    *anOutput << aProgress.FileName.toStdString() << ' ' << aProgress.Size << ' ' << aProgress.Position;
}
