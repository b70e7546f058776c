#pragma once

#include "TVellCriticalSection.h"
#include "TVellObject.h"
#include "Vell.h"
#include "YVellLog.h"

#include <QRegularExpression>

// The log of one module. Level and writer are read and changed under the log's lock, and every
// entry is handed to the writer under it, so the writer sees one entry at a time from this log.
class TVellLog : public TVellObject, public virtual YVellLog
{
    VELL_CLASS(TVellLog)

public:
    static Ref<YVellLog> Create(const QString& aModule);

    // The module log of a slot, made with the module's name on first use. A module's own log is
    // a function with a static slot:
    //   Ref<YVellLog> QuonLog() { static TVellSingleton<YVellLog> slot; return TVellLog::ModuleLog(slot, "Quon"); }
    static Ref<YVellLog> ModuleLog(TVellSingleton<YVellLog>& aSlot, const QString& aModule);

    // Secrets that travel inside texts the logs write, such as a session's token in the addresses
    // of its calls: from this call on, every log's entries show aSecret by its first four characters
    // and "…", also where the entry holds only a longer start of it (a preview cut short). A secret of
    // four characters or fewer is shown as it is.
    static void ShortenSecret(const QString& aSecret);
    // From this call on, the first capture of aPattern in an entry is such a secret, also in that entry:
    // for a secret that a log shows before its owner can name it, such as a token in a reply's trace.
    static void ShortenSecretsFound(const QRegularExpression& aPattern);
    // aText with the secrets found in it and every secret given before shortened.
    static QString WithSecretsShortened(const QString& aText);

    TVellLogLevel Level() const override;
    void SetLevel(TVellLogLevel aLevel) override;
    Ref<YVellLogWriter> Writer() const override;
    void SetWriter(const Ref<YVellLogWriter>& aWriter) override;
    QString Module() const override;

    using YVellLog::Write;
    void Write(TVellLogLevel aLevel, const QString& aSender, int anIndentation, const QString& aMessage) override;
    void Write(
        TVellLogLevel aLevel, const TVellLogSender& aSender, int anIndentation, const QString& aMessage) override;
    void Separate(TVellLogLevel aLevel) override;

protected:
    explicit TVellLog(const QString& aModule);

    QString InfoDetails() const override;

private:
    const Ref<YVellCriticalSection> fCriticalSection;
    const QString fModule;
    TVellLogLevel fLevel = llInfo;
    Ref<YVellLogWriter> fWriter;
};

// The library's own log, module "Vell".
Ref<YVellLog> VellLog();
// The application's main log, module "App".
Ref<YVellLog> AppLog();
