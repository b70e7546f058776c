#pragma once

#include "Quon.h"
#include "YQuonAuthorization.h"
#include "YQuonCompany.h"
#include "YQuonFileLinkList.h"
#include "YQuonFileList.h"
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
    // The files of the links, in the links' order, each spooled to a file of a new private folder
    // in the temporary folder; the folder goes when the files are released, and at once on failure
    // (before the failure is told) or cancel. A file that cannot be written there fails with
    // SpoolWriteError. A cancel stops the transfer at its next progress event. aThrottleDownload
    // pauses 20 ms after each progress report. aLinks must not be nil (assertion).
    virtual Ref<YQuonTask> DownloadFiles(const Ref<YQuonFileLinkList>& aLinks, bool aThrottleDownload,
        const TQuonDownloadFilesProgress& anOnProgress, const TQuonDownloadFilesDone& anOnDone,
        const TQuonFailed& anOnFailed)
        = 0;
    // The same with the private folder in aSpoolParentFolder, so that saving the files where that
    // folder's file system is moves them without copying.
    virtual Ref<YQuonTask> DownloadFiles(const Ref<YQuonFileLinkList>& aLinks, const QString& aSpoolParentFolder,
        bool aThrottleDownload, const TQuonDownloadFilesProgress& anOnProgress, const TQuonDownloadFilesDone& anOnDone,
        const TQuonFailed& anOnFailed)
        = 0;
};
