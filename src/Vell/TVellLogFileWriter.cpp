#include "TVellLogFileWriter.h"

#include "EFileError.h"
#include "Vell.h"

#include <QTime>

namespace {

constexpr qint64 kScanChunkSize = 1024;
constexpr qint64 kMoveChunkSize = 1048576;

QChar LevelLetter(TVellLogLevel aLevel)
{
    return QLatin1Char("EWNIPDT"[aLevel]);
}

bool IsLineBreak(char aByte)
{
    return aByte == '\r' || aByte == '\n';
}

} // namespace

Ref<YVellLogFileWriter> TVellLogFileWriter::Create(const QString& aFilePath, qint64 aHistorySize)
{
    return Adopt(new TVellLogFileWriter(aFilePath, aHistorySize));
}

TVellLogFileWriter::TVellLogFileWriter(const QString& aFilePath, qint64 aHistorySize)
    : fCriticalSection(TVellCriticalSection::Create())
    , fLogFile(aFilePath)
    , fLogFilePath(aFilePath)
{
    Open(QIODevice::ReadWrite);
    TrimHistory(aHistorySize);
    fLogFile.close();
    // Another writer (a second instance of the program) may shorten or lengthen the file meanwhile:
    // every line goes to the end the file has at that moment.
    Open(QIODevice::WriteOnly | QIODevice::Append);
}

void TVellLogFileWriter::Open(QIODevice::OpenMode aMode)
{
    // A log may hold what only its user may read: it is the owner's alone, also one made before.
    constexpr QFile::Permissions ownerOnly = QFile::ReadOwner | QFile::WriteOwner;
    const bool existed = fLogFile.exists();
    if (!fLogFile.open(aMode | QIODevice::Unbuffered, ownerOnly))
        throw existed ? EFileError::CannotOpen(fLogFile) : EFileError::CannotCreate(fLogFile);
    if (existed)
        fLogFile.setPermissions(ownerOnly);
}

void TVellLogFileWriter::TrimHistory(qint64 aHistorySize)
{
    const qint64 size = fLogFile.size();
    if (size <= aHistorySize)
        return;
    const qint64 cut = FirstWholeLineFrom(size - aHistorySize);
    if (cut < size)
        MoveToStart(cut);
    if (!fLogFile.resize(size - cut))
        throw EFileError::CannotWrite(fLogFile);
}

// The start of the first line that begins after a line break found at or after anOffset; the end of
// the file when there is none. A line that begins exactly at anOffset is not whole in that sense.
qint64 TVellLogFileWriter::FirstWholeLineFrom(qint64 anOffset)
{
    if (!fLogFile.seek(anOffset))
        throw EFileError::CannotRead(fLogFile);
    qint64 position = anOffset;
    bool lineBreakSeen = false;
    char chunk[kScanChunkSize];
    for (;;) {
        const qint64 count = fLogFile.read(chunk, kScanChunkSize);
        if (count < 0)
            throw EFileError::CannotRead(fLogFile);
        if (count == 0)
            return position;
        for (qint64 i = 0; i < count; ++i, ++position) {
            const bool lineBreak = IsLineBreak(chunk[i]);
            if (lineBreakSeen && !lineBreak)
                return position;
            lineBreakSeen = lineBreakSeen || lineBreak;
        }
    }
}

// Moves the bytes from aFrom to the end to the start of the file, front to back.
void TVellLogFileWriter::MoveToStart(qint64 aFrom)
{
    for (qint64 target = 0;;) {
        if (!fLogFile.seek(aFrom + target))
            throw EFileError::CannotRead(fLogFile);
        const QByteArray chunk = fLogFile.read(kMoveChunkSize);
        if (chunk.isEmpty())
            return;
        if (!fLogFile.seek(target) || fLogFile.write(chunk) != chunk.size())
            throw EFileError::CannotWrite(fLogFile);
        target += chunk.size();
    }
}

void TVellLogFileWriter::Write(const QDateTime& aDateTime, TVellLogLevel aLevel, quint32 aThreadId,
    const QString& aModule, const QString& aSender, int anIndentation, const QString& aMessage)
{
    TVellCriticalSectionLocker locker(fCriticalSection.Get());
    QString text;
    if (aThreadId != MainThreadId())
        text += QLatin1Char('#') + IdentityIdentifierOf(aThreadId) + QLatin1Char(' ');
    if (!aSender.isEmpty())
        text += aSender + QLatin1String(": ");
    else if (!aModule.isEmpty())
        text += aModule + QLatin1String(": ");
    if (anIndentation > 0)
        text += QString(2 * anIndentation, QLatin1Char(' '));
    text += aMessage;
    WriteLine(LevelLetter(aLevel), text, aDateTime);
    fSeparated = false;
    if (fSectionStartTime.isNull())
        fSectionStartTime = aDateTime;
}

void TVellLogFileWriter::Separate(const QDateTime& aDateTime, TVellLogLevel, quint32, const QString&)
{
    TVellCriticalSectionLocker locker(fCriticalSection.Get());
    if (fSeparated)
        return;
    QString text = QString(140, QLatin1Char('-')) + aDateTime.toString(QStringLiteral(" dd.MM.yyyy "))
        + QString(10, QLatin1Char('-'));
    if (fSectionStartTime.isNull()) {
        text += QString(13, QLatin1Char('-'));
    } else {
        const qint64 elapsed = qMax<qint64>(0, fSectionStartTime.msecsTo(aDateTime));
        text += QTime::fromMSecsSinceStartOfDay(int(elapsed % 86400000)).toString(QStringLiteral(" hh:mm:ss.zzz"));
    }
    WriteLine(QLatin1Char('#'), text, aDateTime);
    fSeparated = true;
    fSectionStartTime = aDateTime;
}

void TVellLogFileWriter::WriteLine(QChar aLetter, const QString& aText, const QDateTime& aDateTime)
{
    QString line;
    if (!fLastAppendTime.isNull()) {
        if (qAbs(fLastAppendTime.msecsTo(aDateTime)) >= 1000)
            line = QStringLiteral("\r\n").repeated(5);
    } else if (fLogFile.size() > 0) {
        line = QStringLiteral("\r\n").repeated(10);
    }
    line += aLetter + QLatin1Char(' ') + aDateTime.toString(QStringLiteral("hh:mm:ss.zzz")) + QLatin1String(" | ")
        + aText + QLatin1String("\r\n");
    const QByteArray bytes = line.toUtf8();
    if (fLogFile.write(bytes) != bytes.size())
        throw EFileError::CannotWrite(fLogFile);
    fLastAppendTime = aDateTime;
}

QString TVellLogFileWriter::InfoDetails() const
{
    return FormatWithObjects("File=%s", {fLogFilePath});
}
