#include "game/battle/SearchRefresh.h"

#include "game/battle/StageCtrl.h"

namespace Com::Quenby::Ostral {

void SearchRefresh::step() {
    for (auto* c : ctrls_) c->MarkSearchesDirty();
}

}  // namespace Com::Quenby::Ostral
