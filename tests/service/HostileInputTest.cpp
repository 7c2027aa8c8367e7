// Hostile texts in every field of every endpoint: refused with "0", nothing
// stored, the service still answering.
#include <gtest/gtest.h>

#include "service/BackendTest.h"

namespace servicetest {
namespace {

// The texts with a NUL inside are built with an explicit length, as the constructor from a plain
// literal would cut them at the NUL. The empty text belongs here because a required field must not
// be empty.
const std::vector<std::string>& HostileValues() {
    static const std::vector<std::string> values = {
        "'; DROP TABLE codes; --",
        "\" OR \"1\"=\"1",
        std::string("GIFT5\0x", 7),
        std::string("\0", 1),
        "\xff\xfe\xc3\x28",  // not UTF-8
        std::string(6000, 'A'),
        "GIFT5\r\nX-Injected: 1",
        "a|b|c",
        "",
    };
    return values;
}

struct EndpointForm {
    std::string path;
    Fields fields;
};

// Each form is valid as it stands. The test spoils one field at a time and at the end sends the
// forms unchanged, so a wrong value here would make the refusals prove nothing.
const std::vector<EndpointForm>& Forms() {
    static const std::vector<EndpointForm> forms = {
        {"/entryterm", {{"appId", "ostral"}, {"tmnId", "GGABCDEFGHJKLMNPQR"}}},
        {"/present",
         {{"appId", "ostral"},
          {"tmnId", "GGABCDEFGHJKLMNPQR"},
          {"prsntCd", "GIFT5"},
          {"tmnTime", "2027-01-04 09:30:00"}}},
        {"/result",
         {{"appId", "ostral"},
          {"tmnId", "GGABCDEFGHJKLMNPQR"},
          {"tmnTime", "2027-01-04 09:30:00"},
          {"plcNo", "1"},
          {"stgNo", "2"},
          {"score", "30"},
          {"plyTime", "60"},
          {"vdCd", "2"},
          {"remStn", "0"}}},
    };
    return forms;
}

class HostileInputTest : public BackendTest {};

// Sends each hostile value in each field, 9 values in 2 + 4 + 9 fields, which makes 135 requests
// to one service.
TEST_P(HostileInputTest, EveryFieldOfEveryFormRefusesHostileText) {
    auto& s = start();
    ASSERT_TRUE(s.storage().addCode(service::GiftCode{"GIFT5", 5, false, std::nullopt, "", false, 0, 0}));
    for (const auto& form : Forms()) {
        for (std::size_t field = 0; field < form.fields.size(); ++field) {
            for (const auto& value : HostileValues()) {
                // A fresh copy for each value keeps the other fields valid, so the hostile one
                // alone has to cause the refusal.
                Fields fields = form.fields;
                fields[field].second = value;
                auto r = s.post(form.path, fields);
                ASSERT_TRUE(r) << form.path << " " << fields[field].first;
                // The value is cut to 40 bytes to keep the 6000-byte text from flooding the
                // failure message.
                EXPECT_EQ(r->body, "0") << form.path << " " << fields[field].first << " = " << value.substr(0, 40);
            }
        }
    }
    // These checks must come before the good forms are sent below, since those register the
    // terminal, redeem the code and store a result.
    EXPECT_FALSE(s.storage().terminal("GGABCDEFGHJKLMNPQR"));
    EXPECT_EQ(s.storage().code("GIFT5")->redemptions, 0);
    EXPECT_TRUE(s.storage().results("", 10).empty());
    // Still whole and answering.
    for (const auto& form : Forms()) EXPECT_NE(s.post(form.path, form.fields)->body, "0") << form.path;
}

TEST_P(HostileInputTest, NoticeQueryRefusesHostileText) {
    auto& s = start();
    for (const char* name : {"appId", "langTp"}) {
        for (const auto& value : HostileValues()) {
            Fields query{{"appId", "ostral"}, {"langTp", "1"}};
            for (auto& f : query)
                if (f.first == name) f.second = value;
            auto r = s.get("/notice?" + EncodeForm(query));
            ASSERT_TRUE(r);
            EXPECT_EQ(r->body, "0") << name << " = " << value.substr(0, 40);
        }
    }
    // The database holds no notice, so the correct query answers "||", which shows that the
    // refusals above came from the values and not from the query's shape.
    EXPECT_EQ(s.get("/notice?appId=ostral&langTp=1")->body, "||");
}

TEST_P(HostileInputTest, MalformedEncodingsAreRefusedAndExtraFieldsIgnored) {
    auto& s = start();
    // The first three bodies carry a valid appId and tmnId, so the broken escape in an extra field
    // is enough to refuse the whole body. The last three have no broken escape but lack the needed
    // fields.
    for (const char* body : {"appId=ostral&tmnId=GGABCDEFGHJKLMNPQR&x=%", "appId=ostral&tmnId=GGABCDEFGHJKLMNPQR&x=%4",
                             "appId=ostral&tmnId=GGABCDEFGHJKLMNPQR&%zz=1", "&&&", "=", "appId"}) {
        auto r = s.postRaw("/entryterm", body);
        ASSERT_TRUE(r);
        EXPECT_EQ(r->body, "0") << body;
    }
    // Once properly encoded, the same kind of bytes in a field the endpoint does not use do no
    // harm.
    Fields extra{{"appId", "ostral"}, {"tmnId", "GGABCDEFGHJKLMNPQR"}, {"junk", std::string("\0'\xff", 3)}};
    EXPECT_EQ(s.post("/entryterm", extra)->body, "OK");
}

INSTANTIATE_BACKENDS(HostileInputTest);

}  // namespace
}  // namespace servicetest
