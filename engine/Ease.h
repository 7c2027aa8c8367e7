#pragma once

namespace engine {

// Easing curves of the tween library: each maps progress t in [0, 1] to an
// eased fraction that is 0 at t = 0 and 1 at t = 1 (elastic and back may
// leave [0, 1] in between).
enum class Ease {
    Linear,
    OutQuad,     // 1 - (1 - t)^2
    OutExpo,     // 1 - 2^(-10 t), exactly 1 at t = 1
    OutElastic,  // overshoots and rings down onto 1
    InBack,      // pulls back below 0 first, then accelerates onto 1
};

// A tween that names no easing uses exponential ease-out, the classic
// default of tween libraries; menu animations that name none rely on it.
inline constexpr Ease kDefaultEase = Ease::OutExpo;

// The eased fraction for progress t (clamped to [0, 1]).
float applyEase(Ease ease, float t);

}  // namespace engine
