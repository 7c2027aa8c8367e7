/*
 * Checks that form fields are encoded in the order added, and that the headless client records
 * each request and answers it with a preset reply.
 */
#include "engine/HttpForm.h"

#include <gtest/gtest.h>

#include "engine/HeadlessHttpClient.h"
#include "engine/Log.h"

namespace {

TEST(HttpForm, EncodesFieldsInOrder) {
    engine::HttpForm f;
    f.add("b", "x y");
    f.add("a", "1&2=3");
    f.add("jp", "ステ");
    // Inside a value, & and = are escaped so they cannot pass for separators; find() below still
    // gives the raw text.
    EXPECT_EQ(f.encoded(), "b=x+y&a=1%262%3D3&jp=%E3%82%B9%E3%83%86");
    ASSERT_NE(f.find("a"), nullptr);
    EXPECT_EQ(*f.find("a"), "1&2=3");
    EXPECT_EQ(f.find("c"), nullptr);
}

TEST(HeadlessHttpClient, RecordsAndAnswers) {
    engine::Log log("test", false);
    engine::HeadlessHttpClient http(log);
    http.setReply({false, {}, 200, "ok"});
    engine::HttpForm f;
    f.add("k", "v");
    auto op = http.post("http://127.0.0.1/x", f);
    ASSERT_TRUE(op.isDone());
    EXPECT_EQ(op.result().body, "ok");
    auto get = http.get("http://127.0.0.1/y?a=1");
    ASSERT_EQ(http.requests().size(), 2u);
    EXPECT_EQ(http.requests()[0].body, "k=v");
    EXPECT_EQ(http.requests()[1].method, "GET");
    EXPECT_TRUE(log.contains("http://127.0.0.1/x"));
}

}  // namespace
