// The Windows system's own Simple MAPI, reached from code that sees only our declarations: the system's headers
// stay in the one file that loads MAPI32.DLL, and this header holds no type of either side.
#pragma once

// The system's MAPISendMail from MAPI32.DLL, loaded on first use and kept, to be cast to LPMAPISENDMAIL; null
// when the library or the entry point is missing.
void (*SystemMapiSendMail())();
