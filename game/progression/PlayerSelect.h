#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {
class GameObject;
}

namespace Com::Quenby::Ostral {

class TopStages;

// The three player characters of the top menu on three spots, each on its
// circle; the one on the middle spot (players[1]) is the selected place.
// Tapping another rotates characters and circles round the spots until it
// stands in the middle, stores its place and relabels the stage select.
// The spots are where player1..3 and circle1..3 stand as the scene starts.
class PlayerSelect final : public engine::Component {
public:
    engine::GameObject* player1 = nullptr;
    engine::GameObject* player2 = nullptr;
    engine::GameObject* player3 = nullptr;
    engine::GameObject* circle1 = nullptr;
    engine::GameObject* circle2 = nullptr;
    engine::GameObject* circle3 = nullptr;
    TopStages* topStages = nullptr;
    std::array<engine::Vec3, 3> positionArrayPlayer{};
    std::array<engine::Vec3, 3> positionArrayCircle{};
    std::array<engine::Vec3, 3> scaleArray{};
    std::vector<engine::GameObject*> players;
    std::vector<engine::GameObject*> circles;
    float time = 1.0f;
    std::uint8_t SelectedPlayer = 0;

    void start() override;
    void ChangePlayer(engine::GameObject* currentPlayer);
    // The index of the character in `players`, -1 when it is not there.
    int GetSelectedIndex(const engine::GameObject* currentPlayer) const;
    // The place selected when the scene started.
    std::uint8_t GetSelectedPlayerNo() const { return SelectedPlayer; }

private:
    static void CreateList(std::vector<engine::GameObject*>& list, std::initializer_list<engine::GameObject*> objects);
    // Sends players[k] and circles[k] to spot to[k], for k = 0, 1, 2.
    void Rotate(const std::array<int, 3>& to);
};

}  // namespace Com::Quenby::Ostral
