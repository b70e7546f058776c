/*
 * Wraps the newly made object in a Ref, its constructor being protected.
 */
#include "TTestWapiAuthorization.h"

Ref<YWapiAuthorization> TTestWapiAuthorization::Create(const QString& aUserName, const QString& aPassword)
{
    return Adopt(new TTestWapiAuthorization(aUserName, aPassword));
}
