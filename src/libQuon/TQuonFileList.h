/*
 * A list of files with typed access by index, made empty by Create, that also finds the spelling a
 * held file uses.
 */
#pragma once

#include "TVellList.h"
#include "YQuonFileList.h"

class TQuonFileList : public TVellList, public virtual YQuonFileList
{
    VELL_CLASS(TQuonFileList)

public:
    static Ref<YQuonFileList> Create();

    Ref<YQuonFile> Items(int anIndex) const override;
    QString SavedName(const QString& aFileName) const override;

protected:
    using TVellList::TVellList;
    Ref<TVellList> CreateSameClass(int aCapacity) const override;
};
