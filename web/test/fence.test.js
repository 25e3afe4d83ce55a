// The web build's fence (web/fence.js): the SDL functions the linked program
// takes from Emscripten's JavaScript, read from its import object, and any
// outside the list refused; the build just made keeps within it.
'use strict';
const {test} = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const {importedSdlFunctions, outsideTheFence} = require('../fence.js');

const built = path.resolve(__dirname, '../../build/web/site/zendrel.js');

test('what the import object names, against the list', () => {
  const cases = [
    {name: 'allowed only, older name', script: 'var asmLibraryArg={"a":_SDL_Init,"b":_SDL_SetGamma,"c":___assert_fail};',
     imported: ['SDL_Init', 'SDL_SetGamma'], outside: []},
    {name: 'allowed only, newer name', script: 'var wasmImports = { a: _SDL_PollEvent, b: _emscripten_memcpy_big };',
     imported: ['SDL_PollEvent'], outside: []},
    {name: 'a surface call', script: 'var asmLibraryArg={"a":_SDL_Init,"b":_SDL_SetAlpha,"c":_SDL_ConvertSurface};',
     imported: ['SDL_ConvertSurface', 'SDL_Init', 'SDL_SetAlpha'], outside: ['SDL_ConvertSurface', 'SDL_SetAlpha']},
    {name: 'SDL_image', script: 'var asmLibraryArg={"a":_IMG_Load,"b":_SDL_Init};',
     imported: ['IMG_Load', 'SDL_Init'], outside: ['IMG_Load']},
    {name: 'a name that only begins like an allowed one', script: 'var asmLibraryArg={"a":_SDL_InitSubSystemX};',
     imported: ['SDL_InitSubSystemX'], outside: ['SDL_InitSubSystemX']},
  ];
  for (const c of cases) {
    assert.deepEqual(importedSdlFunctions(c.script), c.imported, c.name);
    assert.deepEqual(outsideTheFence(c.script), c.outside, c.name);
  }
});

test('a script without an import object, or naming no SDL function, is refused', () => {
  assert.throws(() => importedSdlFunctions('var x = {a: _SDL_SetAlpha};'), /no import object/);
  assert.throws(() => importedSdlFunctions('var asmLibraryArg={"a":_malloc};'), /no SDL function/);
});

test('the program just built keeps within the list', () => {
  const imported = importedSdlFunctions(fs.readFileSync(built, 'utf8'));
  assert.ok(imported.includes('SDL_SetVideoMode'), imported.join(' '));
  assert.deepEqual(outsideTheFence(fs.readFileSync(built, 'utf8')), []);
});
