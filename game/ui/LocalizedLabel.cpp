/*
 * Picks one of two texts by the configured language and writes it to the TextLabel, again whenever
 * Config's revision differs from the last one handled.
 */
#include "game/ui/LocalizedLabel.h"

#include "engine/GameObject.h"
#include "engine/TextLabel.h"
#include "game/core/Config.h"
#include "game/core/Const.h"

namespace Com::Quenby::Ostral {

void LocalizedLabel::start() { Refresh(); }

void LocalizedLabel::update() {
    if (Config::Revision() != revision_) Refresh();
}

void LocalizedLabel::Refresh() {
    if (!label_) label_ = gameObject().getComponent<engine::TextLabel>();
    // Recorded even without a label, so that update() does not search again every frame.
    revision_ = Config::Revision();
    if (!label_) return;
    const std::string& text = texts[Config::GetLanguage() == Const::LangENG ? 1 : 0];
    if (label_->text() != text) label_->setText(text);
}

}  // namespace Com::Quenby::Ostral
