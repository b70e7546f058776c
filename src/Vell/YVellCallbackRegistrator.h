#pragma once

#include "YVellObject.h"

// A source with which callbacks are registered and from which they are withdrawn.
class YVellCallbackRegistrator : public virtual YVellObject
{
public:
    static constexpr const char* Guid = "{96B92525-8528-4D24-B1CD-638D17A6BD3D}";

    // Withdraws every registration of aCallback (which must not be nil).
    virtual void Unregister(const Ref<YVellObject>& aCallback) = 0;
};

// Handle of a registered callback. Unsubscribe withdraws the callback while both it and its
// registrator live; destroying the handle unsubscribes.
class YVellCallbackHandle : public virtual YVellObject
{
public:
    static constexpr const char* Guid = "{F6942A28-2216-4CE4-87E5-70F3BF45DE5B}";

    virtual void Unsubscribe() = 0;
};

// What registering a callback returns. It withdraws nothing itself; a caller that wants to be able
// to withdraw the callback asks it for a handle and keeps that.
class YVellCallbackHandleCreator : public virtual YVellObject
{
public:
    static constexpr const char* Guid = "{D3787550-F21D-42EC-91CD-D34A9F7AA430}";

    // A new handle each call.
    virtual Ref<YVellCallbackHandle> Handle() const = 0;
};
