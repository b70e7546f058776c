#pragma once

#include "TVellCriticalSection.h"
#include "TVellObject.h"
#include "YVellLog.h"

#include <QDateTime>
#include <QFile>

// Log sink that appends lines to a file.
class YVellLogFileWriter : public virtual YVellLogWriter
{
public:
    static constexpr const char* Guid = "{6382C6CB-83C0-47DF-A4B9-9D18F5F34B3C}";
};

// Appends one UTF-8 line per entry to a file it keeps open for its whole life:
//   "I 14:03:59.123 | #DenqeQepi TWizardForm:   Done" + CR LF
// (level letter, time, thread marker for threads other than the main one, sender or module, two
// blanks per indentation level, message). Five empty lines go before a line written a second or
// more after the previous one, ten before the first line written into a non-empty file. A separator
// line shows how long its section lasted; separators with no entry between them collapse into one.
// Opening keeps only the whole lines of the last aHistorySize bytes of an existing file.
class TVellLogFileWriter : public TVellObject, public virtual YVellLogFileWriter
{
    VELL_CLASS(TVellLogFileWriter)

public:
    static Ref<YVellLogFileWriter> Create(const QString& aFilePath, qint64 aHistorySize);

    void Write(const QDateTime& aDateTime, TVellLogLevel aLevel, quint32 aThreadId, const QString& aModule,
        const QString& aSender, int anIndentation, const QString& aMessage) override;
    void Separate(const QDateTime& aDateTime, TVellLogLevel aLevel, quint32 aThreadId, const QString& aModule) override;

protected:
    TVellLogFileWriter(const QString& aFilePath, qint64 aHistorySize);

    QString InfoDetails() const override;

private:
    void Open(QIODevice::OpenMode aMode);
    void TrimHistory(qint64 aHistorySize);
    qint64 FirstWholeLineFrom(qint64 anOffset);
    void MoveToStart(qint64 aFrom);
    void WriteLine(QChar aLetter, const QString& aText, const QDateTime& aDateTime);

    const Ref<YVellCriticalSection> fCriticalSection;
    QFile fLogFile;
    const QString fLogFilePath;
    QDateTime fLastAppendTime; // null until the first line
    QDateTime fSectionStartTime; // null until the first entry or separator
    bool fSeparated = false;
};
