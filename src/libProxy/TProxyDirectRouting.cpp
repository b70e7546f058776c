/*
 * Routing without a proxy: it has no fields and answers each request with nil.
 */
#include "TProxyDirectRouting.h"

#include "Vell.h"

Ref<YProxyDirectRouting> TProxyDirectRouting::Create()
{
    return Adopt(new TProxyDirectRouting());
}

Ref<YProxyServer> TProxyDirectRouting::ServerForConnectTo(const QString&, const QString&) const
{
    // Nil means no proxy server, that is, a direct connection.
    return nullptr;
}

QString TProxyDirectRouting::Info() const
{
    return FormatWithObjects(QStringLiteral("<%s>"), {ClassName()});
}

Ref<YVellCopyable> TProxyDirectRouting::Copy() const
{
    return Ref<YVellCopyable>(const_cast<TProxyDirectRouting*>(this));
}
