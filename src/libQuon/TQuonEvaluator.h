#pragma once

#include "Quon.h"
#include "TVellObject.h"
#include "YWapiEvaluator.h"

// Turns the outcome of a call to the download service into its result: a reply of the service
// (YQuonReply), an error the service reported in its reply (YQuonBrumoError), a downloaded file (its
// bytes, YVellData, or the file the request wrote it to, YWapiBodyFile), the canceled marker
// (YQuonCallCanceled), or a friendly error for the user (YQuonFriendlyError) whose solution ends with
// the instance's web download hint. A new evaluator serves each evaluation.
class TQuonEvaluator : public TVellObject, public virtual YWapiEvaluator
{
    VELL_CLASS(TQuonEvaluator)

public:
    static Ref<YWapiEvaluator> Create(TQuonResponseKind aResponseKind, TQuonBrumo aBrumo);

    // A JSON reply whose root holds the pair "Error" is the service's error. Nothing escapes the
    // reading of the reply: what it raises gives the bad-reply error.
    Ref<YVellObject> ProcessSuccessHttpResponse(const Ref<YWapiResponse>& aResponse, const Ref<YWapiRequest>& aRequest,
        const Ref<YVellStringList>& aTechDetails) override;
    Ref<YVellObject> ProcessCallCanceled(
        const Ref<YWapiRequest>& aRequest, const Ref<YVellStringList>& aTechDetails) override;
    Ref<YVellObject> ProcessHttpAuthorizationError(const Ref<YWapiResponse>& aResponse,
        const Ref<YWapiRequest>& aRequest, const Ref<YVellStringList>& aTechDetails) override;
    Ref<YVellObject> ProcessProxyAuthorizationError(const Ref<YWapiResponse>& aResponse,
        const Ref<YWapiRequest>& aRequest, const Ref<YVellStringList>& aTechDetails) override;
    Ref<YVellObject> ProcessHttpError(const Ref<YWapiResponse>& aResponse, const Ref<YWapiRequest>& aRequest,
        const Ref<YVellStringList>& aTechDetails) override;
    Ref<YVellObject> ProcessContentLengthMismatch(const Ref<YWapiResponse>& aResponse,
        const Ref<YWapiRequest>& aRequest, const Ref<YVellStringList>& aTechDetails) override;
    Ref<YVellObject> ProcessRedirectLimitExceededError(
        const Ref<YWapiRequest>& aRequest, const Ref<YVellStringList>& aTechDetails) override;
    Ref<YVellObject> ProcessSslError(const QString& anExceptionName, const QString& anErrorMessage,
        const Ref<YWapiRequest>& aRequest, const Ref<YVellStringList>& aTechDetails) override;
    // Appends five lines about the call's connection to aTechDetails first: the error (with the
    // system's error number when there is one), the protocol, host, port and method.
    Ref<YVellObject> ProcessSocketError(int anErrorNumber, const QString& anErrorMessage,
        const Ref<YWapiRequest>& aRequest, const Ref<YVellStringList>& aTechDetails) override;
    Ref<YVellObject> ProcessTimeoutError(
        const Ref<YWapiRequest>& aRequest, const Ref<YVellStringList>& aTechDetails) override;
    Ref<YVellObject> ProcessLoadLibraryError(
        const Ref<YWapiRequest>& aRequest, const Ref<YVellStringList>& aTechDetails) override;
    // A body file that cannot be written gives SpoolWriteError about the cache folder of its entry, with
    // the file error first in the technical details, and no web download hint.
    Ref<YVellObject> ProcessGeneralError(const QString& anExceptionName, const QString& anErrorMessage,
        const Ref<YWapiRequest>& aRequest, const Ref<YVellStringList>& aTechDetails) override;
    // Logs the result and checks by assertion that it is of a kind the response kind allows.
    Ref<YVellObject> PostProcess(const Ref<YVellObject>& aProcessingResult, const Ref<YWapiRequest>& aRequest,
        const Ref<YVellStringList>& aTechDetails) override;

    // The error of a file that no try brought whole although none failed with an error of its own: its
    // answers ended short of it, or (aWrongSize) told or brought another size than the file's.
    static Ref<YQuonFriendlyError> IncompleteFileError(
        TQuonBrumo aBrumo, bool aWrongSize, const Ref<YVellStringList>& aTechDetails);

protected:
    TQuonEvaluator(TQuonResponseKind aResponseKind, TQuonBrumo aBrumo);

private:
    Ref<YVellObject> JsonReply(const Ref<YWapiResponse>& aResponse, const Ref<YVellStringList>& aTechDetails) const;
    // A communication error titled 64722 whose solution is followed by the web download hint.
    Ref<YVellObject> CommunicationError(const QString& aSolution, const Ref<YVellStringList>& aTechDetails) const;
    static Ref<YQuonFriendlyError> CommunicationError(
        TQuonBrumo aBrumo, const QString& aSolution, const Ref<YVellStringList>& aTechDetails);
    bool IsAllowedResult(const Ref<YVellObject>& aResult) const;

    const TQuonResponseKind fResponseKind;
    const TQuonBrumo fBrumo;
};
