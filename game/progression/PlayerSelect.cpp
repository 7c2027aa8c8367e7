/*
 * Keeps three characters and their circles on three fixed spots and turns them as a ring when one
 * is tapped. The start records the spots, then orders the lists so that the stored place stands in
 * the middle. From then on players[k] and circles[k] belong to spot k, and each rotation must
 * change both lists along with the tweens.
 */
#include "game/progression/PlayerSelect.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Tween.h"
#include "game/core/Config.h"
#include "game/progression/BtnPlayer.h"
#include "game/progression/TopStages.h"

namespace Com::Quenby::Ostral {

void PlayerSelect::start() {
    SelectedPlayer = Config::GetPlaceNo();
    // All six objects are dereferenced without a check, so the scene must set them.
    const std::array<engine::GameObject*, 3> p{player1, player2, player3};
    const std::array<engine::GameObject*, 3> c{circle1, circle2, circle3};
    // Every spot is read before any object is moved below; moving while reading would record
    // places already overwritten.
    for (std::size_t k = 0; k < 3; ++k) {
        positionArrayPlayer[k] = p[k]->worldPosition();
        positionArrayCircle[k] = c[k]->worldPosition();
        scaleArray[k] = p[k]->localScale();
    }
    players.clear();
    circles.clear();
    // All three orders are the same ring 1, 2, 3 turned, with the stored place at index 1: place 1
    // gives 3, 1, 2.
    if (SelectedPlayer == 1) {
        CreateList(players, {player3, player1, player2});
        CreateList(circles, {circle3, circle1, circle2});
    } else if (SelectedPlayer == 2) {
        CreateList(players, {player1, player2, player3});
        CreateList(circles, {circle1, circle2, circle3});
    } else {
        CreateList(players, {player2, player3, player1});
        CreateList(circles, {circle2, circle3, circle1});
    }
    for (std::size_t k = 0; k < 3; ++k) {
        players[k]->setWorldPosition(positionArrayPlayer[k]);
        players[k]->setLocalScale(scaleArray[k]);
        circles[k]->setWorldPosition(positionArrayCircle[k]);
        // Circles take the scale of the character on their spot, not their own.
        circles[k]->setLocalScale(scaleArray[k]);
    }
}

void PlayerSelect::ChangePlayer(engine::GameObject* currentPlayer) {
    // The left end moves one step up and the last wraps to the front: a, b, c becomes c, a, b.
    // Rotate runs first because it reads the old order.
    if (GetSelectedIndex(currentPlayer) == 0) {
        Rotate({1, 2, 0});
        std::rotate(players.rbegin(), players.rbegin() + 1, players.rend());
        std::rotate(circles.rbegin(), circles.rbegin() + 1, circles.rend());
    }
    // After the turn above the tapped character has index 1, so this cannot undo it. A tap on the
    // middle one turns nothing but still stores the place and refreshes.
    if (GetSelectedIndex(currentPlayer) == 2) {
        Rotate({2, 0, 1});
        std::rotate(players.begin(), players.begin() + 1, players.end());
        std::rotate(circles.begin(), circles.begin() + 1, circles.end());
    }
    if (auto* button = currentPlayer ? currentPlayer->getComponent<Button::BtnPlayer>() : nullptr)
        Config::SetPlaceNo(button->placeNo);
    if (topStages) topStages->RefreshButtons();
}

int PlayerSelect::GetSelectedIndex(const engine::GameObject* currentPlayer) const {
    const auto it = std::find(players.begin(), players.end(), currentPlayer);
    return it == players.end() ? -1 : static_cast<int>(it - players.begin());
}

void PlayerSelect::CreateList(std::vector<engine::GameObject*>& list,
                              std::initializer_list<engine::GameObject*> objects) {
    list.insert(list.end(), objects.begin(), objects.end());
}

void PlayerSelect::Rotate(const std::array<int, 3>& to) {
    // Moves first, then scales, characters before circles; exponential
    // ease-out, the tweens' default.
    for (std::size_t k = 0; k < 3; ++k) engine::Tween::moveTo(*players[k], positionArrayPlayer[to[k]], time);
    for (std::size_t k = 0; k < 3; ++k) engine::Tween::moveTo(*circles[k], positionArrayCircle[to[k]], time);
    for (std::size_t k = 0; k < 3; ++k) {
        const engine::Vec3 s = scaleArray[to[k]];
        engine::Tween::scaleXYTo(*players[k], {s.x, s.y}, time);
    }
    for (std::size_t k = 0; k < 3; ++k) {
        const engine::Vec3 s = scaleArray[to[k]];
        engine::Tween::scaleXYTo(*circles[k], {s.x, s.y}, time);
    }
}

}  // namespace Com::Quenby::Ostral
