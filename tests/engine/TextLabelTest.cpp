/*
 * Checks that a text label raises its revision number only when a setter really changes its look,
 * and that a template can fill its fields. Code that compares revisions can then skip labels that
 * stayed the same.
 */
#include <gtest/gtest.h>

#include "engine/Errors.h"
#include "engine/RenderComponents.h"
#include "engine/TextLabel.h"
#include "support/EngineFixture.h"

namespace {

class TextLabelTest : public testsupport::EngineTest {
protected:
    // The TextLabel type must be known to the engine before a template can name it.
    TextLabelTest() { engine::registerRenderComponents(engine_.components()); }
};

TEST_F(TextLabelTest, RevisionRisesOnlyWhenTheLookChanges) {
    auto& t = scene().createObject("label").addComponent<engine::TextLabel>();
    auto r0 = t.revision();
    t.setText("ステージ7");
    auto r1 = t.revision();
    EXPECT_GT(r1, r0);
    t.setText("ステージ7");
    // White is already the label's colour, so this call, like the repeated text before it, must
    // leave the revision alone.
    t.setColor(engine::Color::white());
    EXPECT_EQ(t.revision(), r1);
    t.setFontSize(0.8f);
    EXPECT_GT(t.revision(), r1);
    auto r2 = t.revision();
    t.setAlignment(engine::TextLabel::Alignment::Right);
    EXPECT_GT(t.revision(), r2);
}

TEST_F(TextLabelTest, TemplateReadsFieldsAndRejectsUnknownAlignment) {
    nlohmann::json def = {{"components",
                           {{{"type", "TextLabel"},
                             {"text", "You Win！"},
                             {"fontSize", 1.25},
                             {"color", {0, 0, 0, 1}},
                             {"alignment", "left"}}}}};
    auto& o = engine_.templates().instantiate(scene(), def, "label");
    auto* t = o.getComponent<engine::TextLabel>();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->text(), "You Win！");
    EXPECT_FLOAT_EQ(t->fontSize(), 1.25f);
    EXPECT_EQ(t->color(), engine::Color::black());
    EXPECT_EQ(t->alignment(), engine::TextLabel::Alignment::Left);

    // Only the alignment differs from the definition that just worked, so the error can come from
    // nothing else.
    def["components"][0]["alignment"] = "middle";
    EXPECT_THROW(engine_.templates().instantiate(scene(), def, "label"), engine::TemplateError);
}

}  // namespace
