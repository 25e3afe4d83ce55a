// Fails the web build when the program calls an SDL or SDL_image function
// that Emscripten serves from JavaScript and that is not on the list below.
// The program's surfaces are pixels in its own memory (media/web/): a surface
// call of Emscripten's (SDL_SetAlpha, SDL_ConvertSurface, IMG_Load...) would
// draw on a canvas the page never shows, and fail only in a player's browser.
// Usage: node fence.js <the linked zendrel.js>
'use strict';
const fs = require('node:fs');

// What Emscripten's SDL really serves for us.
const ALLOWED = new Set([
  // The screen: opened once, named, its pixel values; an update is the page's
  // own (web/zendrel.js).
  'SDL_SetVideoMode', 'SDL_GetVideoSurface', 'SDL_VideoDriverName', 'SDL_WM_SetCaption', 'SDL_MapRGB',
  'SDL_UpdateRect',
  // Events.
  'SDL_PollEvent', 'SDL_PushEvent', 'SDL_GetModState',
  // The gamma ramp.
  'SDL_SetGamma',
  // Audio.
  'SDL_OpenAudio', 'SDL_PauseAudio', 'SDL_CloseAudio', 'SDL_LockAudio', 'SDL_UnlockAudio',
  // Time.
  'SDL_GetTicks', 'SDL_Delay',
  // Start, end and errors.
  'SDL_Init', 'SDL_InitSubSystem', 'SDL_Quit', 'SDL_GetError', 'SDL_SetError',
]);

// The SDL and SDL_image functions the wasm imports from JavaScript: the
// values of the import object the linked script hands to the module
// (asmLibraryArg in older Emscripten, wasmImports in newer).
function importedSdlFunctions(script) {
  const block = /\b(?:asmLibraryArg|wasmImports)\s*=\s*\{([^}]*)\}/.exec(script);
  if (!block) throw new Error('no import object found in the linked script');
  const names = new Set();
  for (const match of block[1].matchAll(/:\s*_((?:SDL|IMG)_\w+)/g)) names.add(match[1]);
  if (names.size === 0) throw new Error('the import object names no SDL function');
  return [...names].sort();
}

function outsideTheFence(script) {
  return importedSdlFunctions(script).filter((name) => !ALLOWED.has(name));
}

module.exports = {ALLOWED, importedSdlFunctions, outsideTheFence};

if (require.main === module) {
  const file = process.argv[2];
  let outside;
  try {
    outside = outsideTheFence(fs.readFileSync(file, 'utf8'));
  } catch (error) {
    console.error(`fence.js: ${file}: ${error.message}`);
    process.exit(1);
  }
  if (outside.length > 0) {
    console.error(`fence.js: the program calls ${outside.join(', ')} from Emscripten's SDL, ` +
                  'which the page does not serve (its surfaces are the program\'s own, media/web/)');
    process.exit(1);
  }
}
