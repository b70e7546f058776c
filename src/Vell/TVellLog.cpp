/*
 * Filters entries by level and hands them, with secrets shortened, to the log's writer. Each log
 * guards its own level and writer with its critical section, while the secrets and the patterns
 * that find them are shared by all logs under one separate read-write lock. A secret found by a
 * pattern joins the shared list, so later entries of every log are shortened by it too.
 */
#include "TVellLog.h"

#include <QReadWriteLock>
#include <QStringList>

namespace {

QReadWriteLock gSecretsLock;
QStringList gSecrets;
QList<QRegularExpression> gSecretPatterns;

} // namespace

Ref<YVellLog> TVellLog::Create(const QString& aModule)
{
    return Adopt(new TVellLog(aModule));
}

Ref<YVellLog> TVellLog::ModuleLog(TVellSingleton<YVellLog>& aSlot, const QString& aModule)
{
    return aSlot.Get([&aModule] { return Ref<YVellObject>(Create(aModule)); });
}

void TVellLog::ShortenSecret(const QString& aSecret)
{
    // The first four characters stay visible, so a shorter secret has nothing to cut. This also
    // drops the empty capture of a pattern group that took no part in a match.
    if (aSecret.size() <= 4)
        return;
    QWriteLocker lock(&gSecretsLock);
    if (!gSecrets.contains(aSecret))
        gSecrets.append(aSecret);
}

void TVellLog::ShortenSecretsFound(const QRegularExpression& aPattern)
{
    QWriteLocker lock(&gSecretsLock);
    if (!gSecretPatterns.contains(aPattern))
        gSecretPatterns.append(aPattern);
}

QString TVellLog::WithSecretsShortened(const QString& aText)
{
    // The patterns are copied so that the read lock is released before ShortenSecret asks for the
    // write lock; holding both on one thread would deadlock.
    QList<QRegularExpression> patterns;
    {
        QReadLocker lock(&gSecretsLock);
        patterns = gSecretPatterns;
    }
    // Secrets are gathered from the untouched text before any replacement, so a secret is
    // shortened in the very entry that reveals it.
    for (const QRegularExpression& pattern : patterns)
        for (const QRegularExpressionMatch& match : pattern.globalMatch(aText))
            ShortenSecret(match.captured(1));
    QReadLocker lock(&gSecretsLock);
    QString result = aText;
    for (const QString& secret : gSecrets) {
        const QString head = secret.left(4);
        // Looks for the four-character head, then extends the match as far as the text agrees with
        // the secret. With the secret "abcdef12", "abcdef9" matches six characters and becomes
        // "abcd…9".
        for (qsizetype at = result.indexOf(head); at >= 0; at = result.indexOf(head, at + 1)) {
            // A preview may cut the secret short: a longer start of it goes too.
            qsizetype length = head.size();
            while (length < secret.size() && at + length < result.size() && result[at + length] == secret[length])
                ++length;
            // A bare head is left alone, so text that has already been shortened does not gain a
            // second "…".
            if (length > head.size())
                result.replace(at, length, head + u'…');
        }
    }
    return result;
}

TVellLog::TVellLog(const QString& aModule)
    : fCriticalSection(TVellCriticalSection::Create())
    , fModule(aModule)
{ }

TVellLogLevel TVellLog::Level() const
{
    TVellCriticalSectionLocker locker(fCriticalSection.Get());
    return fLevel;
}

void TVellLog::SetLevel(TVellLogLevel aLevel)
{
    TVellCriticalSectionLocker locker(fCriticalSection.Get());
    fLevel = aLevel;
}

Ref<YVellLogWriter> TVellLog::Writer() const
{
    TVellCriticalSectionLocker locker(fCriticalSection.Get());
    return fWriter;
}

void TVellLog::SetWriter(const Ref<YVellLogWriter>& aWriter)
{
    TVellCriticalSectionLocker locker(fCriticalSection.Get());
    fWriter = aWriter;
}

QString TVellLog::Module() const
{
    return fModule;
}

void TVellLog::Write(TVellLogLevel aLevel, const QString& aSender, int anIndentation, const QString& aMessage)
{
    TVellCriticalSectionLocker locker(fCriticalSection.Get());
    // An entry passes when its level is not above the log's, and without a writer it is dropped.
    // Secrets are searched for only in entries that pass, so a filtered entry teaches the log no
    // new ones.
    if (aLevel <= fLevel && fWriter)
        fWriter->Write(QDateTime::currentDateTime(), aLevel, CurrentThreadId(), fModule, aSender, anIndentation,
            WithSecretsShortened(aMessage));
}

void TVellLog::Write(TVellLogLevel aLevel, const TVellLogSender& aSender, int anIndentation, const QString& aMessage)
{
    Write(aLevel, aSender.ClassName(), anIndentation, aMessage);
}

void TVellLog::Separate(TVellLogLevel aLevel)
{
    TVellCriticalSectionLocker locker(fCriticalSection.Get());
    if (aLevel <= fLevel && fWriter)
        fWriter->Separate(QDateTime::currentDateTime(), aLevel, CurrentThreadId(), fModule);
}

QString TVellLog::InfoDetails() const
{
    TVellCriticalSectionLocker locker(fCriticalSection.Get());
    return FormatWithObjects("Module=%s, Level=%s, Writer=%o", {fModule, LogLevelName(fLevel), fWriter});
}

Ref<YVellLog> VellLog()
{
    static TVellSingleton<YVellLog> slot;
    return TVellLog::ModuleLog(slot, QStringLiteral("Vell"));
}

Ref<YVellLog> AppLog()
{
    static TVellSingleton<YVellLog> slot;
    return TVellLog::ModuleLog(slot, QStringLiteral("App"));
}
