/*
 * Starts the particle effect, if one is set, and runs the stored callback after a one-second
 * delay, whether or not an effect played.
 */
#include "play/CellExplode.h"

#include <utility>

namespace {

constexpr float ReleaseDelay = 1;

}  // namespace

// InvokeLater refers to the method by this string, so it must match the one used in PlayParticle.
CellExplode::CellExplode() { RegisterMethod("Release", [this] { Release(); }); }

void CellExplode::Play(std::function<void()> onFinish) {
    finishAction = std::move(onFinish);
    PlayParticle();
}

void CellExplode::PlayParticle() {
    if (effect) effect->Play();
    InvokeLater("Release", ReleaseDelay);
}

void CellExplode::Release() {
    if (finishAction) finishAction();
}
