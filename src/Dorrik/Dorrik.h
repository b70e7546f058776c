#pragma once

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
