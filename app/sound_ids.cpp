// Sound file tables.
#include "app/sound_ids.hpp"

// Both prefixes end in a slash and join the file name as adjacent string literals, so MUSIC
// "menu.mp3" is one constant.
#define MUSIC "Glacey_res/music/"
#define SOUND "Glacey_res/sounds/"

// Position is the index. A list shorter than BGM_COUNT would still compile and leave null pointers
// at the end.
const char* const g_strBGMFiles[BGM_COUNT] = {
    // Each mode its own track: collect, cake, fish, boss.
    MUSIC "menu.mp3", MUSIC "bg_mode_penguin.mp3", MUSIC "bg_mode_sundae.mp3", MUSIC "bg_mode_fishing.mp3",
    MUSIC "bg_mode_boss.mp3", MUSIC "achieve.mp3", MUSIC "snd_9.mp3",
};

// The same seven tracks as g_strBGMFiles in another order, so an index for one table does not fit
// the other: achieve.mp3 is entry 0 here and entry 5 there.
const char* const g_strPreloadedMusic[7] = {
    MUSIC "achieve.mp3", MUSIC "bg_mode_penguin.mp3", MUSIC "bg_mode_sundae.mp3", MUSIC "bg_mode_fishing.mp3",
    MUSIC "bg_mode_boss.mp3", MUSIC "menu.mp3", MUSIC "snd_9.mp3",
};

// Also indexed by position, so a name inserted in the middle shifts the entries after it.
// blast_col stands twice, as .ogg at 1 and .mp3 at 2, and both places count.
const char* const g_strEffectFiles[EFF_COUNT] = {
    SOUND "add_target.mp3", SOUND "blast_col.ogg", SOUND "blast_col.mp3", SOUND "block_select.mp3",
    SOUND "bn_pressed.mp3", SOUND "bomb_explosion.mp3", SOUND "bomb_fruit.mp3", SOUND "booster_gain.mp3",
    SOUND "booster_unlocked.mp3", SOUND "boss_die.mp3", SOUND "box_break.mp3", SOUND "cake_down.mp3",
    SOUND "change_color.mp3", SOUND "coin_added.mp3", SOUND "color_wipe.mp3", SOUND "drop.mp3",
    SOUND "hammer.mp3", SOUND "ice_break.mp3", SOUND "Candies_combine.mp3", SOUND "level_lose.mp3",
    SOUND "make_trouble_1.mp3", SOUND "pay_coin.mp3", SOUND "plasma_cannon_fire.mp3", SOUND "praise_0.mp3",
    SOUND "praise_1.mp3", SOUND "praise_2.mp3", SOUND "praise_3.mp3", SOUND "pretty.mp3", SOUND "rock.mp3",
    SOUND "save_game.mp3", SOUND "seed_grow.mp3", SOUND "shake.mp3", SOUND "slot_unlock.mp3",
    SOUND "snail_move.mp3", SOUND "snd_21.mp3", SOUND "spawn.mp3", SOUND "spin_out.mp3", SOUND "spin_win.mp3",
    SOUND "star_achived.mp3", SOUND "star_award.mp3", SOUND "target_achieved_1.mp3", SOUND "target_board.mp3",
    SOUND "target_board_gone.mp3", SOUND "unlock.mp3", SOUND "weapon_fly.mp3", SOUND "weapon_wood_hit.mp3",
};
