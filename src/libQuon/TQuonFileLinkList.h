#pragma once

#include "DbxJsonHelpers.h"
#include "TVellList.h"
#include "YQuonFileLinkList.h"

class TQuonFileLinkList : public TVellList, public virtual YQuonFileLinkList, public virtual YVellCopyable
{
    VELL_CLASS(TQuonFileLinkList)

public:
    // One link of each item of anArray, an array (assertion), in order; every item must be an object.
    // Raises what reading a link raises.
    static Ref<YQuonFileLinkList> Create(const TJsonValue& anArray);

    Ref<YQuonFileLink> Items(int anIndex) const override;
    bool ContainsLinkWithFileName(const QString& aFileName) const override;
    Opt<qint64> TotalSize() const override;
    // This list when frozen, else a new list of the same links.
    Ref<YVellCopyable> Copy() const override;

protected:
    using TVellList::TVellList;
    Ref<TVellList> CreateSameClass(int aCapacity) const override;
};
