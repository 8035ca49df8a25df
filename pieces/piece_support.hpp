#pragma once
// Small helpers the pieces and the board share: catalogue look-ups, pictures
// that degrade to an empty sprite when the image is missing, labels, effects
// and sounds that do nothing when their owner (the effect manager, the
// application) is not there, as in tests and the simulator.

#include <string>

#include "engine/label.hpp"
#include "engine/ref.hpp"
#include "engine/sprite.hpp"
#include "engine/types.hpp"
#include "level/candy_catalogue.hpp"

namespace pieces {

template <class T>
eng::Ref<T> makeNode() {
    return eng::createInit<T>();
}

inline int kindOf(int type) { return isCandyType(type) ? static_cast<int>(g_CandyInfos[type].nKind) : 0; }
inline bool breakable(int type) { return isCandyType(type) && g_CandyInfos[type].bBreakable; }
inline int nextOf(int type) { return isCandyType(type) ? g_CandyInfos[type].nNextType : 0; }
inline int scoreOf(int type) { return isCandyType(type) ? g_CandyInfos[type].nScore : 0; }
inline std::string imageOf(int type) { return isCandyType(type) ? g_CandyInfos[type].strImage : ""; }

// The texture of an image, or null when it cannot be loaded (or no director runs).
eng::Ref<eng::Texture> loadTexture(const std::string& path);
// A sprite of the image (or of a part of it); an empty sprite when it is missing.
eng::Ref<eng::Sprite> spriteOrEmpty(const std::string& path);
eng::Ref<eng::Sprite> spriteOrEmpty(const std::string& path, const eng::Rect& rect);
// The band a striped candy (variant 0 row, 1 column) or a cross (2) shows
// over its colour's picture, centred on a 128-unit piece.
eng::Ref<eng::Sprite> specialBand(int variant);
// Shows the small variant of a type's image (falling back to the normal one).
void setSmallTexture(eng::Sprite* sprite, int type);
// Loops `frames` frames of `size` units, left to right from (0, y), on `sprite`.
void setFrameLoop(eng::Sprite* sprite, int frames, int size, int y, float secondsPerFrame);

eng::Ref<eng::Label> makeLabel(const std::string& text, float size);
void setLabelText(eng::Label* label, const std::string& text);

// Sound effect ids (the game's effect numbers).
enum {
    EFFECT_BLAST_COL_OGG = 1,
    EFFECT_BLAST_COL = 2,
    EFFECT_BLOCK_SELECT = 3,
    EFFECT_CAKE_DOWN = 11,
    EFFECT_COLOR_WIPE = 14,
    EFFECT_SNAIL_MOVE = 33,
};
void playEffect(int id, float time);

// Effects of the animation manager; nothing without one.
void runDestroyAnim(int type, eng::Vec2 position);
void runCreateAnim(eng::Vec2 position);
void runCustAnimation(int type, eng::Vec2 position);
void runAnimRow(eng::Vec2 centre, eng::Vec2 end1, eng::Vec2 end2);

// Level type (LEVEL_COLLECT ...) of the level on the live board.
int levelType();
float watchAngleDeg(eng::Vec2 from, eng::Vec2 to);

}  // namespace pieces
