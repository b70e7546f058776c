/*
 * Points the module logs at one shared file writer and then records the program's version,
 * language, build and path through the app log.
 */
#include "CliDebugMode.h"

#include "Coop.h"
#include "Proxy.h"
#include "Quon.h"
#include "TDorrik.h"
#include "TVellLog.h"
#include "TVellLogFileWriter.h"
#include "Wapi.h"

void ActivateDebugMode()
{
    static bool active = false;
    if (active)
        return;
    active = true;
    const Ref<YDorrik> dorrik = TheDorrik();
    const Ref<YVellLogWriter> writer = TVellLogFileWriter::Create(dorrik->LogFilePath(), 0);
    for (const Ref<YVellLog>& log : {AppLog(), VellLog(), CoopLog(), QuonLog(), WapiLog(), ProxyLog()}) {
        log->SetWriter(writer);
        if (log->Module() != u"App")
            log->SetLevel(llDebug);
    }
    // Follows the loop, because only there does the app log get the file writer.
    AppLog()->Notice(QStringLiteral("Activate %o %s %s %s"),
        {dorrik->Version(), ClientLanguageName(dorrik->Language()),
            BuildConfigurationName(dorrik->BuildConfiguration()), dorrik->ExeFilePath()});
    AppLog()->Separate(llNotice);
}
