#pragma once

#include "EFileError.h"
#include "EVellException.h"

// Raised inside a web call and turned into its outcome there; none of them leaves Execute.

// TLS cannot be offered: "Cannot load OpenSSL libraries (%s)" with the names of what is missing.
class ELoadOpenSslError : public EVellException
{
public:
    using EVellException::EVellException;
    QString ClassName() const override { return QStringLiteral("ELoadOpenSslError"); }
};

// "Max redirect count (%d) exceeded".
class ERedirectLimitExceeded : public EVellException
{
public:
    using EVellException::EVellException;
    QString ClassName() const override { return QStringLiteral("ERedirectLimitExceeded"); }
};

// A redirect from https to plain http, which would send the request unencrypted: "Redirect from
// https to http refused: %s" with the target.
class EInsecureRedirect : public EVellException
{
public:
    using EVellException::EVellException;
    QString ClassName() const override { return QStringLiteral("EInsecureRedirect"); }
};

// The progress callback asked to stop: "WapiWebCall canceled".
class ECallCanceled : public EVellException
{
public:
    using EVellException::EVellException;
    QString ClassName() const override { return QStringLiteral("ECallCanceled"); }
};

// A transfer that libcurl ended with an error of no more specific kind below.
class ECurlError : public EVellException
{
public:
    using EVellException::EVellException;
    QString ClassName() const override { return QStringLiteral("ECurlError"); }
};

// The TLS handshake failed, the server certificate among the causes.
class ECurlSslError : public ECurlError
{
public:
    using ECurlError::ECurlError;
    QString ClassName() const override { return QStringLiteral("ECurlSslError"); }
};

// No connection within the connect time-out, or too few bytes arriving for too long.
class ECurlTimeout : public ECurlError
{
public:
    using ECurlError::ECurlError;
    QString ClassName() const override { return QStringLiteral("ECurlTimeout"); }
};

// Name resolution, connecting, sending or receiving failed; ErrorNumber is the system's (errno),
// 0 when the system gave none.
class ECurlSocketError : public ECurlError
{
public:
    ECurlSocketError(int anErrorNumber, const QString& aMessage)
        : ECurlError(aMessage)
        , fErrorNumber(anErrorNumber)
    { }
    QString ClassName() const override { return QStringLiteral("ECurlSocketError"); }
    int ErrorNumber() const { return fErrorNumber; }

private:
    int fErrorNumber;
};

// The file that is to hold the response's body cannot be created or written (a full disk among the
// causes); the message is the file error's.
class EBodyFileError : public EFileError
{
public:
    using EFileError::EFileError;
    static QString Name() { return QStringLiteral("EBodyFileError"); }
    QString ClassName() const override { return Name(); }
};
