#pragma once
// AnimationManager: plays every short board effect (sheet animations, break
// bursts, row/column beams, creation flash, pinata particles, snowfall).
// One per level, a child of the board at z 100000, so positions are board
// units (a cell is 128). Instances are pooled at creation and reused in turn,
// so nothing is built while the player plays except the creation flash, the
// pinata particles and the snowfall.

#include <map>
#include <vector>

#include "effects/animation_types.hpp"
#include "engine/layer.hpp"
#include "engine/ref.hpp"
#include "engine/types.hpp"

class AnimationSprite;

class AnimationManager : public eng::Layer {
public:
    using Pool = std::vector<eng::Ref<AnimationSprite>>;

    // Builds all pools (215 instances). Sets g_AnimManager to the new manager.
    static eng::Ref<AnimationManager> create();
    bool init() override;
    ~AnimationManager() override;  // clears g_AnimManager if it still points here

    // Sheet animation (ANIM_BOMB, ANIM_HAMMER, ANIM_WEAPON_ON_MONSTER) around a
    // piece's centre; plays once, with its sound (hammer, bomb), then hides.
    void runCustAnimation(ANIMATION_TYPE type, eng::Vec2 position);

    // Break effect of a piece of catalogue type `candyType` (CANDY_TYPE 0..103)
    // centred on `position`. Pinatas (58..75) get the particle burst; types
    // without an effect play nothing.
    void runCandyDestroyAnim(int candyType, eng::Vec2 position);

    // Flash of a newly made piece at `position` (built per call, removes itself
    // after 0.4 s).
    void runCandyCreateAnim(eng::Vec2 position);

    // Particle burst of a pinata of `candyType`, tinted with its colour.
    void runPinataDestroyAnim(int candyType, eng::Vec2 position);

    // Beams and glows of a row or column blast from `centre` towards both ends
    // (board positions of the furthest pieces hit, or the centre itself). Asks
    // the live board for the busy time of each half (delay) and returns the
    // larger one: 0.85 s for a blast from column 5 across a full 11-wide row.
    float runAnimRow(eng::Vec2 centre, eng::Vec2 end1, eng::Vec2 end2);

    // One half of runAnimRow: lights glows first..last (indices 0..10) outwards
    // from `from` to `to`. Returns the busy time it asked the board for,
    // (last' - first) * 0.07 + 0.5 s, where last' = last - (first > 0).
    float runAnimRowPart(AnimationSprite* instance, eng::Vec2 from, eng::Vec2 to, int first, int last);

    // Snowfall drawn on `parent` (the game screen, screen units): `count` snow
    // pieces, count / 10 flurries and, when `withRings`, `ringCount` rings,
    // each crossing from right to left `repeats` times between yMin and yMax.
    // With repeats > 0 every node removes itself when its passes are over.
    // `eased` is accepted and ignored.
    void runAnimSnow(eng::Node* parent, int yMin, int yMax, bool withRings, bool eased, int count,
                     int ringCount, int repeats);

    // Builds the child sprites of a code-built instance of `type`.
    void initAnimationByCode(AnimationSprite* instance, ANIMATION_TYPE type);
    // End of a sheet animation; the instance hides itself, nothing to do.
    void animationEned(eng::Node* sender);
    // End of a code-built break effect: hides the instance.
    void animationByCodeEnded(eng::Node* instance);

    // Break effect of a piece type: ANIMATION_TYPE, or -1 for none.
    static int breakEffectOf(int candyType);

    // The pool of `type` (front = next to be used), or null for none.
    const Pool* getPool(ANIMATION_TYPE type) const;

private:
    // Takes the front instance of the type's pool and moves it to the back;
    // null when the type has no pool. The caller shows and places it.
    AnimationSprite* takeInstance(ANIMATION_TYPE type);

    void runBurst(AnimationSprite* instance, int effect);
    void runWallPieces(AnimationSprite* instance, int firstTag);
    void runFragments(AnimationSprite* instance, int effect);
    void runCandle(AnimationSprite* instance);
    void hideAfter(AnimationSprite* instance, float seconds);

    std::map<int, Pool> m_dicPools;
};

// The manager of the current board; null when no level is loaded.
extern AnimationManager* g_AnimManager;
