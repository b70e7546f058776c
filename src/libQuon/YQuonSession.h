#pragma once

#include "Quon.h"
#include "YQuonAuthorization.h"
#include "YQuonCompany.h"
#include "YQuonFileLinkList.h"
#include "YQuonFileList.h"
#include "YQuonProduct.h"
#include "YQuonProductList.h"
#include "YQuonTask.h"
#include "YVellData.h"

#include <functional>

class YQuonSession;

// The callbacks of the session's operations; all of them are called on the main thread.
using TQuonSessionStartDone = std::function<void(const Ref<YQuonSession>& aSession)>;
using TQuonGetProductsDone
    = std::function<void(const Ref<YQuonCompany>& aCompany, const Ref<YQuonProductList>& aProducts)>;
// anInstallTxiContent may be nil.
using TQuonPrepareProductDownloadDone = std::function<void(const Ref<YQuonFileLinkList>& aLinks,
    const Ref<YVellData>& anInstallTxiContent, const QString& anInstallationStartFileName)>;
// aSize is the size of all files when every link told its size, else the size of the current file;
// aPosition counts within the same range.
using TQuonDownloadFilesProgress = std::function<void(const QString& aFileName, qint64 aSize, qint64 aPosition)>;
using TQuonDownloadFilesDone = std::function<void(const Ref<YQuonFileList>& aFiles)>;
// Why a file's transfer is tried again after a pause: its connection broke, or ended or was refused
// before the file was whole; or the server's answers were of another size than the file's.
enum TQuonRetryReason { rrConnectionBroke, rrWrongSize };
// A transfer is tried again after a pause; aTry counts the tries in a row that brought the file no
// further, from 1.
using TQuonDownloadFilesRetrying = std::function<void(int aTry, TQuonRetryReason aReason)>;

// What a download is of: the product names its entry in the download cache; with the authorization,
// links that the service no longer accepts are renewed once. Both may be nil: the entry is then named
// by the links alone, and refused links fail the download.
struct TQuonDownloadOrigin {
    Ref<YQuonProduct> Product;
    Ref<YQuonAuthorization> Authorization;
};

// A session at the download service. Every operation is called on the main thread and returns its
// task at once; the exchange runs on a background thread of its own, and exactly one of the done and
// failed callbacks follows, or none once the task was canceled. A nil callback is not called.
class YQuonSession : public virtual YVellObject
{
public:
    static constexpr const char* Guid = "{37E3E402-5822-41E7-A880-4BA950543418}";

    // The user's company and its licensed products. anAuthorization must not be nil (assertion).
    virtual Ref<YQuonTask> GetProducts(const Ref<YQuonAuthorization>& anAuthorization,
        const TQuonGetProductsDone& anOnDone, const TQuonFailed& anOnFailed)
        = 0;
    // The links of the product's installation files, the name of the file that starts the
    // installation and the installer's configuration. aLicenseNumber must not be empty, anAuthorization
    // not nil (assertions).
    virtual Ref<YQuonTask> PrepareProductDownload(const QString& aLicenseNumber,
        const Ref<YQuonAuthorization>& anAuthorization, const TQuonPrepareProductDownloadDone& anOnDone,
        const TQuonFailed& anOnFailed)
        = 0;
    // The files of the links, in the links' order, received into the user's download cache (see
    // TQuonDownloadCache) and handed on as files there, which stay as long as the list holds them. A
    // transfer that breaks goes on from the bytes already received, after a pause that grows (1 to
    // 30 s); six tries in a row that receive nothing, or an error that trying again cannot cure, fail
    // the download with that error. What a failed or canceled download received stays in the cache,
    // so that the next download of the same files goes on from there. A file that cannot be written
    // there fails with SpoolWriteError. A cancel stops the transfer at its next progress event and a
    // pause at once. The progress never makes the transfer wait: reports that come faster than the
    // main thread takes them are merged into the latest, but each file's first and last report
    // arrives. aThrottleDownload pauses 20 ms after each progress report. aLinks must not be nil
    // (assertion).
    virtual Ref<YQuonTask> DownloadFiles(const Ref<YQuonFileLinkList>& aLinks, bool aThrottleDownload,
        const TQuonDownloadFilesProgress& anOnProgress, const TQuonDownloadFilesDone& anOnDone,
        const TQuonFailed& anOnFailed)
        = 0;
    // The same for the product of anOrigin, whose links are renewed once when refused; anOnRetrying
    // tells each pause before a new try.
    virtual Ref<YQuonTask> DownloadFiles(const Ref<YQuonFileLinkList>& aLinks, const TQuonDownloadOrigin& anOrigin,
        bool aThrottleDownload, const TQuonDownloadFilesProgress& anOnProgress,
        const TQuonDownloadFilesRetrying& anOnRetrying, const TQuonDownloadFilesDone& anOnDone,
        const TQuonFailed& anOnFailed)
        = 0;
};
