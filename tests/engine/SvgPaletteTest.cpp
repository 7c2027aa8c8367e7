/*
 * Checks in one table how palette CSS gets into an SVG: it replaces the content of an existing
 * style element but keeps that element's attributes, or goes in as a new element right after the
 * opening svg tag.
 */
#include <gtest/gtest.h>

#include "engine/SvgPalette.h"

namespace {

TEST(SvgPalette, ReplacesTheStyleBlockOrAddsOne) {
    struct Case {
        const char* svg;
        const char* expected;
    } cases[] = {
        {R"(<svg w="1"><style>.main{fill:red}</style><rect class="main"/></svg>)",
         R"(<svg w="1"><style>.main{fill:grey}</style><rect class="main"/></svg>)"},
        {R"(<svg><style type="text/css">.a{}</style></svg>)",
         R"(<svg><style type="text/css">.main{fill:grey}</style></svg>)"},
        {R"(<?xml version="1.0"?><svg><rect/></svg>)",
         R"(<?xml version="1.0"?><svg><style>.main{fill:grey}</style><rect/></svg>)"},
        {"not a drawing", "not a drawing"},
    };
    for (const auto& c : cases) EXPECT_EQ(engine::SvgPalette::apply(c.svg, ".main{fill:grey}"), c.expected);
}

}  // namespace
