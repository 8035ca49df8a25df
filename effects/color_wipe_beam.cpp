// The colour wipe's beam: stretches out while travelling, shrinks, lands.
#include "effects/color_wipe_beam.hpp"

#include <algorithm>

#include "effects/effects_links.hpp"
#include "effects/smoke.hpp"
#include "engine/actions.hpp"

// Sends one beam sprite across the board and reports when it lands. Movement and stretching run
// side by side, and the shrinking follows once the travel time is over, so onArrive fires after
// the returned number of seconds. Without a board or a sprite, onArrive runs at once and the
// result is 0, so the caller can still go on.
float runColorWipeBeam(eng::Node* board, eng::Vec2 from, eng::Vec2 to, std::function<void()> onArrive) {
    const float landing = WIPE_BEAM_TRAVEL_SECONDS + WIPE_BEAM_SHRINK_SECONDS;
    auto beam = Smoke::create();
    if (!board || !beam) {
        if (onArrive) onArrive();
        return 0.0f;
    }
    beam->setInitInfo("Glacey_res/pic/effect/color_wipe_effect.png");
    beam->setAnchorPoint(eng::Vec2(0, 0.5f));
    beam->setPosition(from);
    // Engine rotation is clockwise; the angle is counter-clockwise.
    beam->setRotation(-effects_link::watchAngle(from, to));
    beam->setScaleX(0);

    const float distance = from.distance(to);
    // Scale 1 stands for 512 units. At 1024 units reach is 1 and the stretch takes half the travel
    // time; at 256 reach is 0.5 and it takes all of it.
    const float reach = std::min(1.0f, distance / 512.0f);
    // Stretching at a fixed speed: short beams take the whole travel time.
    const float stretch = distance > 0 ? reach * 512.0f / distance * WIPE_BEAM_TRAVEL_SECONDS : 0.0f;
    Smoke* raw = beam.get();
    beam->runAction(eng::MoveTo::create(WIPE_BEAM_TRAVEL_SECONDS, to));
    beam->runAction(eng::sequence(eng::ScaleTo::create(stretch, reach, 1.0f),
                                  eng::DelayTime::create(std::max(0.0f, WIPE_BEAM_TRAVEL_SECONDS - stretch)),
                                  eng::ScaleTo::create(WIPE_BEAM_SHRINK_SECONDS, 0.0f, 1.0f),
                                  eng::CallFunc::create([raw, onArrive]() {
                                      if (onArrive) onArrive();
                                      // Comes last because removing the beam can release the
                                      // action that owns this callback.
                                      raw->selfRemove();
                                  })));
    beam->smokeStart();
    board->addChild(beam, 112);
    return landing;
}
