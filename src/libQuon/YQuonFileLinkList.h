#pragma once

#include "YQuonFileLink.h"
#include "YVellList.h"

// The links of a product's installation files.
class YQuonFileLinkList : public virtual YVellList
{
public:
    static constexpr const char* Guid = "{A80F5A11-3924-47DB-9FFC-7A826EC39B74}";

    virtual Ref<YQuonFileLink> Items(int anIndex) const = 0;
    // Whether some link's FileName equals aFileName, ignoring letter case.
    virtual bool ContainsLinkWithFileName(const QString& aFileName) const = 0;
    // The sum of the links' sizes (0 for no link); no value when some link has no size.
    virtual Opt<qint64> TotalSize() const = 0;
};
