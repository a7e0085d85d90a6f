// What the name entry shares with the menu that starts a game: the prompt, English and Czech (code page 1250).
#pragma once

extern const char *const kNamePrompt[2];
