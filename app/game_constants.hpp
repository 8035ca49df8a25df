#pragma once
// Design size of the whole interface and the font of every drawn text.
constexpr int VIRT_WIDTH = 648;
constexpr int VIRT_HEIGHT = 1151;
#define FONT_PATH1 "Glacey_res/fonts/Cooper Black.ttf"
