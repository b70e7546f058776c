#pragma once

#include "TVellObject.h"
#include "YProxyRouting.h"

// Every connection goes directly. Immutable: the copy is the object itself.
class TProxyDirectRouting : public TVellObject, public virtual YProxyDirectRouting, public virtual YVellCopyable
{
    VELL_CLASS(TProxyDirectRouting)

public:
    static Ref<YProxyDirectRouting> Create();

    // Always nil.
    Ref<YProxyServer> ServerForConnectTo(const QString& aProtocol, const QString& aHost) const override;
    // "<TProxyDirectRouting>".
    QString Info() const override;
    Ref<YVellCopyable> Copy() const override;

protected:
    TProxyDirectRouting() = default;
};
