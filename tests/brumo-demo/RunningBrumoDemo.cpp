/*
 * Chains the members' construction in declaration order: folder, certificates, server, then a
 * client for the port Start returns.
 */
#include "RunningBrumoDemo.h"

RunningBrumoDemo::RunningBrumoDemo(TBrumoCatalog aCatalog, const TBrumoServeOptions& anOptions)
    : fCertificates(MakeLocalCertificates(fFolder.path(), QStringLiteral("Zbernik Test CA")))
    , fServer(std::move(aCatalog), fCertificates, anOptions)
    , fClient(fServer.Start(0), fCertificates.CaCertificatePath)
{ }
