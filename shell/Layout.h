// How the layout pass treats the game's sprites.
#pragma once

// True while the start-up pass runs the layout pass: the mug and the drinks are
// then put at their starting places. At any other time (the player resizes,
// maximises or restores the window) they keep their places relative to the
// villain, so a game in progress goes on exactly as it was.
extern bool LayoutPlacesSpritesAfresh;
