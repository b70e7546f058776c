#pragma once

#include "TVellObject.h"
#include "YVellLog.h"

#include <QMutex>
#include <QRegularExpression>
#include <QStringList>
#include <QWaitCondition>

// Catches what a module log writes while the capture lives, from any thread: each entry as its
// level's letter, the sender with ": " when there is one, and the message ("W Task: Canceled"); each
// separator as the letter and "separator". The log's writer and level are put back at the end.
// Only for test programs that link the foundation library.
class TTestLogCapture
{
public:
    explicit TTestLogCapture(const Ref<YVellLog>& aLog, TVellLogLevel aLevel = llTrace)
        : fLog(aLog)
        , fWriter(TWriter::Create())
        , fPreviousLevel(aLog->Level())
    {
        fLog->SetLevel(aLevel);
        fLog->SetWriter(Ref<YVellLogWriter>(fWriter.Get()));
    }
    ~TTestLogCapture()
    {
        fWriter->Release();
        fLog->SetWriter(nullptr);
        fLog->SetLevel(fPreviousLevel);
    }
    TTestLogCapture(const TTestLogCapture&) = delete;
    TTestLogCapture& operator=(const TTestLogCapture&) = delete;

    QStringList Lines() const { return fWriter->Lines(); }

    // The thread that writes aLine (as Lines() shows it) waits after writing it until Release(), so
    // that a test can act at that point of the work; Held() tells whether a thread waits there. The
    // line uses the hold up: a new one may be set while the thread waits, for a later point.
    void HoldAt(const QString& aLine)
    {
        fWriter->HoldAt(QRegularExpression(QRegularExpression::anchoredPattern(QRegularExpression::escape(aLine))));
    }
    // The same at the first line that aPattern matches whole, for a line whose values the test cannot
    // know beforehand.
    void HoldAtMatch(const QString& aPattern)
    {
        fWriter->HoldAt(QRegularExpression(QRegularExpression::anchoredPattern(aPattern)));
    }
    bool Held() const { return fWriter->Held(); }
    void Release() { fWriter->Release(); }

private:
    class TWriter : public TVellObject, public virtual YVellLogWriter
    {
        VELL_CLASS(TWriter)

    public:
        static Ref<TWriter> Create() { return Adopt(new TWriter()); }

        void Write(const QDateTime&, TVellLogLevel aLevel, quint32, const QString&, const QString& aSender, int,
            const QString& aMessage) override
        {
            Add(Letter(aLevel) + QLatin1Char(' ') + (aSender.isEmpty() ? QString() : aSender + QStringLiteral(": "))
                + aMessage);
        }
        void Separate(const QDateTime&, TVellLogLevel aLevel, quint32, const QString&) override
        {
            Add(Letter(aLevel) + QStringLiteral(" separator"));
        }

        QStringList Lines() const
        {
            QMutexLocker locker(&fMutex);
            return fLines;
        }
        void HoldAt(const QRegularExpression& aLine)
        {
            QMutexLocker locker(&fMutex);
            fHoldLine = aLine;
        }
        bool Held() const
        {
            QMutexLocker locker(&fMutex);
            return fHeld;
        }
        void Release()
        {
            QMutexLocker locker(&fMutex);
            fHeld = false;
            fReleased.wakeAll();
        }

    private:
        TWriter() = default;

        static QString Letter(TVellLogLevel aLevel) { return LogLevelName(aLevel).left(1); }
        void Add(const QString& aLine)
        {
            QMutexLocker locker(&fMutex);
            fLines += aLine;
            if (fHoldLine.pattern().isEmpty() || !fHoldLine.match(aLine).hasMatch())
                return;
            fHoldLine = {};
            fHeld = true;
            while (fHeld)
                fReleased.wait(&fMutex);
        }

        mutable QMutex fMutex;
        QStringList fLines;
        QRegularExpression fHoldLine;
        bool fHeld = false;
        QWaitCondition fReleased;
    };

    const Ref<YVellLog> fLog;
    const Ref<TWriter> fWriter;
    const TVellLogLevel fPreviousLevel;
};
