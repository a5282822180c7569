/*
 * Works out the confetti boxes of the bursts in progress from the world's clock, holding no state
 * between frames. Gather picks the effects whose age lies within the burst and has Piece compute
 * placement, size and colour for each index, so the same index and age give the same box.
 */
#include "render/ParticleBursts.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/effects/ParticleEffect.h"

namespace Cradlewick::Render {
namespace {

constexpr float kGoldenAngle = 2.39996323f;
constexpr float kGravity = 9.0f;
constexpr float kLift = 0.6f;     // pieces start this high above the effect's object
constexpr float kSize = 0.22f;    // edge of a fresh piece
constexpr float kRest = 0.05f;    // height of a piece lying on the floor
constexpr glm::vec4 kConfetti[] = {{0.98f, 0.62f, 0.72f, 1.0f}, {0.36f, 0.66f, 0.92f, 1.0f},
                                   {0.99f, 0.85f, 0.35f, 1.0f}, {0.55f, 0.85f, 0.55f, 1.0f},
                                   {0.72f, 0.62f, 0.95f, 1.0f}};

// A fixed number in [0, 1) for piece `index`, different for each `salt`.
float Spread(int index, int salt) {
    const float x = std::sin(static_cast<float>(index * 12.9898 + salt * 78.233)) * 43758.547f;
    // Subtracting the floor, not the truncated value, keeps negative sines in range too: -0.3
    // gives 0.7.
    return x - std::floor(x);
}

}  // namespace

ShapeInstance ParticleBursts::Piece(const Engine::Vec3& origin, int index, float age) {
    const float angle = static_cast<float>(index) * kGoldenAngle;
    const float out = 2.0f + 2.5f * Spread(index, 1);
    const float up = 3.5f + 2.5f * Spread(index, 2);
    Engine::Vec3 position = origin + Engine::Vec3{std::cos(angle) * out * age, kLift + up * age - 0.5f * kGravity * age * age,
                                                  std::sin(angle) * out * age};
    // A piece with `up` 3.5 would reach 0.6 + 4.2 - 6.48 = -1.68 after 1.2 s, so it is held at
    // kRest and slides on outward.
    position.y = std::max(position.y, origin.y + kRest);
    const float left = 1.0f - age / kLife;
    // The root keeps pieces large for longer: at half of kLife the edge is still 0.71 of kSize.
    // The max keeps a negative number out of it.
    const float edge = kSize * std::sqrt(std::max(left, 0.0f));
    // The axis has y = 1 before it is normalized, so its length cannot be zero.
    const Engine::Mat4 turn = glm::rotate(Engine::Mat4(1.0f), angle + 7.0f * age, glm::normalize(Engine::Vec3{
                                                                                   Spread(index, 3) + 0.2f, 1.0f, Spread(index, 4)}));
    ShapeInstance piece{};
    for (int axis = 0; axis < 3; ++axis) piece.placement[axis] = turn[axis];
    piece.placement[3] = glm::vec4(position, 1.0f);
    piece.size = glm::vec4(edge, edge * 0.4f, edge, 0.0f);
    // The 5 is the length of kConfetti and must change with it.
    piece.color = kConfetti[index % 5];
    return piece;
}

void ParticleBursts::Gather(const Engine::World& world, std::vector<ShapeInstance>& boxes) {
    for (const Engine::ParticleEffect* effect : Engine::ParticleEffect::EnabledEffects(world)) {
        if (effect->PlayedAt() < 0.0 || !effect->GetGameObject().ActiveInHierarchy()) continue;
        const float age = static_cast<float>(world.Time() - effect->PlayedAt());
        if (age < 0.0f || age >= kLife) continue;
        for (int index = 0; index < effect->_pieces; ++index) boxes.push_back(Piece(effect->PlayedFrom(), index, age));
    }
}

}  // namespace Cradlewick::Render
