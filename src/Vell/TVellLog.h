#pragma once

#include "TVellCriticalSection.h"
#include "TVellObject.h"
#include "Vell.h"
#include "YVellLog.h"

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
