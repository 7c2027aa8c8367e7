// libFuzzer target for the parsers of outside input: any bytes as a form
// body or a request target must give fields or a refusal, never a crash, a
// hang or a leak; every field's value then goes through the field checks.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "service/FieldRules.h"
#include "service/FormData.h"

using service::FieldRules;
using service::FormData;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    // The first byte picks how the rest is read: a body, or a target whose query is parsed.
    auto form = FormData::parse(data[0] % 2 ? text : FormData::queryOf(text));
    if (!form) return 0;
    for (const char* name : {"appId", "tmnId", "tmnTime", "prsntCd", "langTp", "plcNo", "score"}) {
        auto value = form->value(name);
        if (!value) continue;
        FieldRules::isTerminalId(*value);
        FieldRules::isGiftCode(*value);
        FieldRules::isDateTime(*value);
        FieldRules::isDate(*value);
        FieldRules::integer(*value, -2147483648LL, 2147483647LL);
    }
    return 0;
}
