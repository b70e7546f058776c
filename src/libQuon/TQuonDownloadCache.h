#pragma once

#include "TQuonCacheEntry.h"
#include "YQuonFileLinkList.h"

#include <QString>

// The user's download cache: a folder of its own on disk (owner only, never in the temporary folder,
// which may live in memory) that keeps what downloads received, so that a broken or canceled download
// goes on where it stopped, and that holds the folders from which installations start.
class TQuonDownloadCache
{
public:
    // How long an entry or installation folder stays unused before it is removed.
    static constexpr int kMaxAgeDays = 7;
    // A second download of the same product at the same time takes an entry of its own; at most
    // this many at once.
    static constexpr int kEntriesPerDownloadMax = 16;

    // "zbernik" in $XDG_CACHE_HOME, else in ~/.cache, with separator. Only the path: nothing is made.
    static QString FolderPath();
    // Creates the folder (and those above it) when missing, owner-only, never through a symbolic link,
    // and checks that it is the user's own folder. Raises EFileError.
    static void MakeFolder();
    // Holds the entry of a download of aLinks of the product named by aProductKey (licence number and
    // version; empty when unknown): the same product and files find the same entry again. An entry held
    // by another download is passed over for one of its own. Raises EFileError.
    static Ref<TQuonCacheEntry> HoldEntry(const QString& aProductKey, const Ref<YQuonFileLinkList>& aLinks);
    // A new folder for one installation's files (eight digits, the first 0), owner-only. Raises
    // EFileError.
    static QString NewInstallationFolderPath();
    // Removes the entries and installation folders unused for kMaxAgeDays; a held entry stays.
    static void RemoveStale();
};
