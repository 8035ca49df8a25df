#pragma once
// Smoke: a sprite that leaves a trail of short-lived puffs in its parent (the
// board) while it moves; the colour wipe's beams are smoke sprites. Its owner
// moves it with actions and ends with selfRemove(), which stops the puffs.

#include "engine/sprite.hpp"
#include "engine/texture.hpp"

class Smoke : public eng::Sprite {
public:
    static eng::Ref<Smoke> create();
    bool init() override;

    // Shows the whole image (through the texture cache).
    void setInitInfo(const char* file);
    void setInitInfo(eng::Ref<eng::Texture> texture);

    // A puff every 0.15 s until smokeEnd() or selfRemove().
    void smokeStart();
    void smokeEnd();
    // One puff "row_col_effect_piece.png" near the smoke's position in its
    // parent, z 10000: grows to 3.5 in 0.2 s, fades in 0.3 s, removes itself.
    void smokeFunc(float dt);
    void selfRemove();
};
