/*
 * Takes one JSON snapshot of the running game from its global state: the manager, its current
 * level, the main camera, the frame counter and the preferences. Positions go through the camera
 * to drawing pixels and from there to CSS pixels. The same top-level keys are present at any stage
 * of the game; without a level, "ropes" and "sockets" are empty arrays.
 */
#include "app/WebState.h"

#include <nlohmann/json.hpp>

#include "game/flow/GameManager.h"
#include "game/flow/LevelManager.h"
#include "game/flow/State.h"
#include "game/level/Level.h"
#include "game/level/RopeHole.h"
#include "game/level/RopeSocket.h"
#include "game/rope/Rope3D.h"
#include "game/rope/RopeColor.h"
#include "platform/core/Prefs/PlayerPrefs.h"
#include "platform/core/Time.h"
#include "platform/render/Camera.h"

namespace tanglo {

nlohmann::json WebState::Read(double cssWidth, double cssHeight, int pixelWidth, int pixelHeight) {
    using nlohmann::json;
    // World point on the board plane to CSS pixels from the canvas's top-left.
    auto toCss = [&](Vector3 world) -> json {
        // Without a main camera a position is null, so readers must check before using it as a
        // pair.
        Camera* cam = Camera::main();
        if (!cam) return nullptr;
        Vector3 s = cam->WorldToScreenPoint({world.x, world.y, 0});
        // Screen y counts up from the bottom while CSS y counts down, hence the flip. With a
        // 400x800 CSS canvas of 800x1600 pixels, the screen point (200, 400) becomes (100, 600).
        // Both pixel sizes must be above zero.
        return json::array(
            {s.x * cssWidth / pixelWidth, (pixelHeight - s.y) * cssHeight / pixelHeight});
    };
    json out;
    out["gameState"] = StateName(GameManager::GameState);
    // Frames drawn so far: a test sees the loop stop while the page is hidden.
    out["frame"] = Time::frameCount();
    out["canvas"] = json::array({cssWidth, cssHeight});
    out["pixels"] = json::array({pixelWidth, pixelHeight});
    GameManager* gm = GameManager::Instance();
    out["level"] = gm ? json(gm->GetCurrentLevel()) : json(nullptr);
    Level* level = gm && gm->LevelManager ? gm->LevelManager->CurrentLevel.Get() : nullptr;
    // Either sign is enough: the game's state or the level's own check.
    out["won"] = GameManager::GameState == State::Won || (level && level->IsLevelWon());
    json ropes = json::array(), sockets = json::array();
    if (level) {
        // Ropes are found through their holes, and a hole without one is skipped, so an index in
        // this array need not match the hole's index.
        for (const auto& h : level->RopeHoles()) {
            Rope3D* rope = h.Get() ? h.Get()->Rope.Get() : nullptr;
            if (!rope) continue;
            ropes.push_back({{"color", RopeColorName(rope->RopeColor())},
                             {"pinned", rope->IsPinned},
                             {"knob", toCss(rope->GetKnobPosition())}});
        }
        for (const auto& k : level->RopeSockets()) {
            RopeSocket* socket = k.Get();
            if (!socket) continue;
            // The colour is the socket's own, reported whether or not a rope is pinned there.
            sockets.push_back({{"color", RopeColorName(socket->SocketColor)},
                               {"pinned", static_cast<bool>(socket->PinnedRope)},
                               {"position", toCss(socket->node().position())}});
        }
    }
    out["ropes"] = std::move(ropes);
    out["sockets"] = std::move(sockets);
    out["prefs"] = PlayerPrefs::ToJson();
    return out;
}

}  // namespace tanglo
