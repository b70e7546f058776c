#pragma once

#include <QFont>
#include <QString>

// The key of the configuration file's password cipher: the build setting ZBERNIK_CONFIG_PASSWORD_KEY.
QString ConfigPasswordKey();

// A password as the configuration file holds it: the empty text for an empty password, otherwise
// its UTF-8 bytes enciphered with the library's cipher under ConfigPasswordKey, as Base64 on one
// line. Not a protection against anyone who has the program: the key is part of it.
QString EncryptPassword(const QString& aPassword);
// The reverse of EncryptPassword. Raises EVellConversionError when the text is not Base64 of UTF-8
// and EVellEncryptionError when it was enciphered under another key (detected 255 times in 256).
QString DecryptPassword(const QString& aText);

// Debug mode: the log file in the data folder (emptied first) becomes the writer of the module logs
// "App", "Vell", "Coop", "Quon", "Wapi" and "Proxy", all of them but "App" at level llDebug, and the
// first lines say which program is running. Once per run: a second call starts the file anew.
void StartDebugLog();

// The variable ZBERNIK_EXTRA_CA_FILE, when set, replaces the build setting of the same name for this
// run: how a client trusts a local download service whose CA was made after the build.
void ApplyExtraCaFileFromEnvironment();

// The family of the program's font: "Segoe UI" when installed, else "Liberation Sans", whose
// widths are close to it.
QString UiFontFamily();
// The program's font: UiFontFamily, 12 pixels high.
QFont UiFont();
