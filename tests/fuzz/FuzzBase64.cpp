// Base64 both ways: any bytes encoded, on one line or wrapped, decode to themselves; any text
// decodes to bytes or fails with a conversion error, and what it decodes to goes round again.

#include "EVellException.h"
#include "FuzzSupport.h"
#include "TVellData.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* aData, size_t aSize)
{
    const QByteArray input = FuzzBytes(aData, aSize);
    const Ref<YVellData> bytes = TVellData::CopiedFrom(input);
    for (const NullableInteger lineCharCount : {NullInteger, NullableInteger(76), NullableInteger(1)}) {
        const QString base64 = bytes->EncodeToBase64(lineCharCount);
        FuzzRequire(TVellData::DecodedFromBase64(base64)->Bytes() == input, "encoded bytes decode to themselves");
    }

    try {
        const Ref<YVellData> decoded = TVellData::DecodedFromBase64(QString::fromUtf8(input));
        FuzzRequire(TVellData::DecodedFromBase64(decoded->EncodeToBase64())->Bytes() == decoded->Bytes(),
            "decoded bytes go round again");
    } catch (const EVellConversionError&) {
        // Not Base64.
    }
    return 0;
}
