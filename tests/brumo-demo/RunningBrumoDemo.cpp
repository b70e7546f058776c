#include "RunningBrumoDemo.h"

RunningBrumoDemo::RunningBrumoDemo(TBrumoCatalog aCatalog)
    : fCertificates(MakeLocalCertificates(fFolder.path(), QStringLiteral("Zbernik Test CA")))
    , fServer(std::move(aCatalog), fCertificates)
    , fClient(fServer.Start(0), fCertificates.CaCertificatePath)
{ }
