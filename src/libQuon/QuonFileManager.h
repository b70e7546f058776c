#pragma once

#include <QUrl>
#include <functional>

// Asks the desktop's file manager to open a window at the folder. Whether it did comes to anOnAnswer
// on the main loop, which runs meanwhile; where the file manager answers over D-Bus, no answer within
// 10 s counts as none. Main thread only.
void AskFileManagerToShow(const QUrl& aFolderUrl, const std::function<void(bool anAnswered)>& anOnAnswer);
