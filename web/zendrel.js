// What the page gives the program where SDL 1.2's web implementation does not
// behave like a desktop: the wait for input, the
// screen (its pixels drawn in the program's memory by media/web/SurfacesWeb.cpp,
// shown only on SDL_UpdateRect, through the gamma ramp), the audio
// device and the end of the run (touch and pens as mouse buttons, and the
// picture's zoom, are the page's: touch.js). Linked with --js-library, so
// these replace SDL's definitions.

mergeInto(LibraryManager.library, {
  $ZendrelPage__deps: ['$SDL', 'malloc', 'free'],
  $ZendrelPage: {
    wake: null,
    // What tests and the measuring script read, kept small: whether the
    // program waits for input with nothing queued (the page shows all it is
    // going to show until the next event), how often the wait was woken, how
    // many screen updates it has
    // handed over and the last few of them, and the samples of the last sound
    // the device received.
    idle: false,
    wakes: 0,
    presentCount: 0,
    presents: [],
    lastSound: null,

    // The page's canvas, which shows only what an update hands over, as a
    // desktop screen does, and the gamma ramp it goes through.
    shown: null,
    ramp: null,

    // The sound device: the callback's format and the Web Audio state.
    audio: null,
    audioContext: null,

    listen: function() {
      if (ZendrelPage.listening) return;
      ZendrelPage.listening = true;
      // SDL's own listeners on the canvas have queued the event by the time it
      // bubbles to the window, so the program wakes to find it.
      ['mousedown', 'mouseup', 'keydown', 'keyup'].forEach(function(type) {
        window.addEventListener(type, ZendrelPage.wakeUp);
      });
      // Nothing else wakes it: what else SDL queues (the mouse's motion, a
      // wheel's turns, focus) the program does not act on, and it is emptied
      // when the program next wakes, or once the queue holds a few hundred.
      ['mousemove', 'wheel', 'mouseout', 'focus', 'blur', 'visibilitychange'].forEach(function(type) {
        window.addEventListener(type, function() { if (SDL.events.length >= 256) ZendrelPage.wakeUp(); });
      });
      // Browsers let a page's sound start only from a user's gesture: a
      // button's release, a key or the lift of a finger or pen. Started once the
      // program has handled the gesture (these listeners come after the ones
      // above), and for a button at its release, not its press: making the
      // sound device (some 30 ms on a phone, far more in a headless browser)
      // then never holds up the screen the press brings, which the browser
      // paints between the two. The press's own click, made meanwhile, waits
      // for the device and is heard (pump).
      ['mouseup', 'keydown', 'pointerup', 'touchend'].forEach(function(type) {
        window.addEventListener(type, function(event) { if (event.isTrusted) ZendrelPage.startAudio(); });
      });
      // A canvas the browser took back (a phone's page in the background)
      // comes back blank: it is shown whole again from the screen the program
      // keeps, since a new game shows only the board and what changed.
      Module['canvas'].addEventListener('contextrestored', function() {
        if (ZendrelPage.shown) ZendrelPage.present(SDL.screen, 0, 0, 0, 0);
      });
    },

    wakeUp: function() {
      var wake = ZendrelPage.wake;
      ZendrelPage.wake = null;
      if (wake) wake();
    },

    startAudio: function() {
      if (!ZendrelPage.audioContext) {
        var Context = window.AudioContext || window.webkitAudioContext;
        if (!Context) return;
        ZendrelPage.audioContext = new Context();
      }
      // Suspended, or interrupted (WebKit's state after a call or a lock):
      // anything but running is resumed.
      var context = ZendrelPage.audioContext;
      if (context.state !== 'running' && context.state !== 'closed')
        Promise.resolve(context.resume()).catch(function() {});
      var waiting = ZendrelPage.waitingSound;
      ZendrelPage.waitingSound = null;
      if (waiting && ZendrelPage.audio === waiting.audio) ZendrelPage.play(waiting.audio, waiting.chunks);
    },

    // A sound made before there was a device to play it (the first press's
    // click), played once startAudio has made one.
    waitingSound: null,

    // An update: the rectangle of the screen's pixels, which the program
    // keeps in its own memory (media/web/SurfacesWeb.cpp, red in the low byte),
    // through the ramp into the page's canvas. Nothing reaches the page
    // before the first update. The tables and the picture may grow the
    // program's memory, which leaves any earlier view of it empty: the
    // screen's memory is looked up after them.
    present: function(surface, x, y, w, h) {
      if (!surface || surface !== SDL.screen || !ZendrelPage.screenMemory()) return;
      var tables = ZendrelPage.rampTables();
      var memory = ZendrelPage.screenMemory();
      var width = memory.width, height = memory.height;
      if (x === 0 && y === 0 && w === 0 && h === 0) {
        w = width;
        h = height;
      }
      var left = Math.max(0, x), top = Math.max(0, y);
      var right = Math.min(width, x + w), bottom = Math.min(height, y + h);
      if (right <= left || bottom <= top) return;
      var shown = ZendrelPage.shownImage(width, height);
      _zendrel_through_ramp(memory.start << 2, memory.pitch, shown.pixels, width, left, top, right - left, bottom - top,
                            tables);
      ZendrelPage.shown.putImageData(shown.image, 0, 0, left, top, right - left, bottom - top);
      ZendrelPage.presentCount++;
      if (ZendrelPage.presents.length >= 200) ZendrelPage.presents.shift();
      ZendrelPage.presents.push({x: left, y: top, w: right - left, h: bottom - top, at: performance.now()});
      // The page's view follows what is shown (a picture over the board, a
      // game opened).
      if (Module['onPresent']) Module['onPresent'](left, top, right - left, bottom - top);
    },

    // Where the screen's pixels are: the program's memory as words, the word
    // its first row starts at, the words from one row to the next, and its
    // size; null before the screen is open.
    screenMemory: function() {
      var surface = SDL.screen;
      if (!surface) return null;
      var pixels = {{{ makeGetValue('surface', C_STRUCTS.SDL_Surface.pixels, 'void*') }}};
      if (!pixels) return null;
      return {words: HEAPU32, start: pixels >> 2,
              pitch: {{{ makeGetValue('surface', C_STRUCTS.SDL_Surface.pitch, 'i32') }}} >> 2,
              width: {{{ makeGetValue('surface', C_STRUCTS.SDL_Surface.w, 'i32') }}},
              height: {{{ makeGetValue('surface', C_STRUCTS.SDL_Surface.h, 'i32') }}}};
    },

    // The page's picture of the screen: pixels in the program's memory (where
    // zendrel_through_ramp in media/web/SurfacesWeb.cpp writes them) seen as an
    // ImageData without a copy. Made again when the memory grows, since its
    // buffer is then another.
    shownPicture: null,

    shownImage: function(width, height) {
      var picture = ZendrelPage.shownPicture;
      if (!picture || picture.width !== width || picture.height !== height) {
        if (picture) _free(picture.pixels);
        ZendrelPage.shown = Module['canvas'].getContext('2d');
        picture = ZendrelPage.shownPicture = {width: width, height: height, pixels: _malloc(width * height * 4), image: null};
      }
      if (!picture.image || picture.image.data.buffer !== HEAPU8.buffer)
        picture.image = new ImageData(new Uint8ClampedArray(HEAPU8.buffer, picture.pixels, width * height * 4), width, height);
      return picture;
    },

    // The ramp (none: every level as it is) as the tables zendrel_through_ramp
    // reads, in the program's memory: three times 256 whole pixels, each
    // channel's level already in its byte, the red one carrying the opaque
    // alpha (red is the low byte). Made again when the ramp is another.
    rampWords: null,
    rampOf: undefined,

    rampTables: function() {
      var ramp = ZendrelPage.ramp;
      if (!ZendrelPage.rampWords) ZendrelPage.rampWords = _malloc(768 * 4);
      if (ZendrelPage.rampOf !== ramp) {
        var words = HEAPU32.subarray(ZendrelPage.rampWords >> 2, (ZendrelPage.rampWords >> 2) + 768);
        for (var v = 0; v < 256; v++) {
          words[v] = (0xff000000 | (ramp ? ramp[v] : v)) >>> 0;
          words[256 + v] = (ramp ? ramp[256 + v] : v) << 8;
          words[512 + v] = (ramp ? ramp[512 + v] : v) << 16;
        }
        ZendrelPage.rampOf = ramp;
      }
      return ZendrelPage.rampWords;
    },

    // The updates after the first `count`, of those still kept.
    presentsSince: function(count) {
      return ZendrelPage.presents.slice(Math.max(0, ZendrelPage.presents.length - (ZendrelPage.presentCount - count)));
    },

    // One channel of SDL's gamma ramp: 16-bit levels, of which the screen
    // shows the high byte.
    rampFor: function(gamma, into, offset) {
      for (var i = 0; i < 256; i++) {
        var level = gamma === 1 ? i * 257 : Math.floor(Math.pow(i / 256, 1 / gamma) * 65535 + 0.5);
        into[offset + i] = Math.min(level, 65535) >> 8;
      }
    },

    // Hands the device as many callback buffers as it asks for until it pauses
    // itself, and plays them as one stretch of sound from now.
    pump: function() {
      var audio = ZendrelPage.audio;
      if (!audio || audio.paused || audio.pumping) return;
      audio.pumping = true;
      var chunks = [];
      // A device left running is fed a second at a time.
      var most = Math.ceil(audio.freq / audio.samples);
      while (!audio.paused && chunks.length < most) {
        {{{ makeDynCall('viii', 'audio.callback') }}}(audio.userdata, audio.buffer, audio.bytes);
        chunks.push(HEAP16.slice(audio.buffer >> 1, (audio.buffer + audio.bytes) >> 1));
      }
      audio.pumping = false;
      if (ZendrelPage.audioContext) ZendrelPage.play(audio, chunks);
      else ZendrelPage.waitingSound = {audio: audio, chunks: chunks};
      if (!audio.paused) audio.timer = setTimeout(function() { audio.timer = null; ZendrelPage.pump(); }, 900);
    },

    // Plays the callback's buffers as one stretch of sound, after what is
    // already playing.
    play: function(audio, chunks) {
      var context = ZendrelPage.audioContext;
      if (context && context.state !== 'closed') {
        var frames = chunks.length * audio.samples;
        var sound = context.createBuffer(audio.channels, frames, audio.freq);
        for (var c = 0; c < audio.channels; c++) {
          var out = sound.getChannelData(c);
          for (var k = 0; k < chunks.length; k++) {
            var chunk = chunks[k];
            for (var s = 0; s < audio.samples; s++)
              out[k * audio.samples + s] = chunk[s * audio.channels + c] / 32768;
          }
        }
        // A copy: some browsers take the buffer's own samples away once it plays.
        ZendrelPage.lastSound = sound.getChannelData(0).slice();
        var source = context.createBufferSource();
        source.buffer = sound;
        source.connect(context.destination);
        var start = Math.max(context.currentTime, audio.until || 0);
        source.start(start);
        audio.until = start + frames / audio.freq;
        audio.sources.push(source);
        source.onended = function() {
          audio.sources = audio.sources.filter(function(s) { return s !== source; });
        };
      }
    },
  },

  // Sleeps, with no timer, until a listener above wakes it.
  zendrel_wait_for_input__deps: ['$ZendrelPage', '$SDL'],
  zendrel_wait_for_input: function() {
    ZendrelPage.listen();
    Asyncify.handleSleep(function(wakeUp) {
      ZendrelPage.idle = SDL.events.length === 0;
      ZendrelPage.wake = function() {
        ZendrelPage.idle = false;
        ZendrelPage.wakes++;
        wakeUp();
      };
    });
  },

  // Gives the page its turn (a message to itself: a timer's minimum wait
  // would only delay it) and goes on.
  zendrel_give_turn: function() {
    Asyncify.handleSleep(function(wakeUp) {
      var channel = new MessageChannel();
      channel.port1.onmessage = function() {
        channel.port1.close();
        wakeUp();
      };
      channel.port2.postMessage(0);
    });
  },

  SDL_UpdateRect__deps: ['$ZendrelPage'],
  SDL_UpdateRect: function(surface, x, y, w, h) {
    ZendrelPage.present(surface, x, y, w, h);
  },

  // A desktop without a hardware ramp applies the gamma to every pixel it
  // shows; so does the page.
  SDL_SetGamma__deps: ['$ZendrelPage'],
  SDL_SetGamma: function(red, green, blue) {
    if (!(red > 0 && green > 0 && blue > 0)) return -1;
    var ramp = new Uint8Array(768);
    ZendrelPage.rampFor(red, ramp, 0);
    ZendrelPage.rampFor(green, ramp, 256);
    ZendrelPage.rampFor(blue, ramp, 512);
    ZendrelPage.ramp = ramp;
    return 0;
  },

  // The device takes signed 16-bit samples at the rate asked for: Web Audio
  // resamples a buffer of any common rate itself.
  SDL_OpenAudio__deps: ['$ZendrelPage', 'malloc'],
  SDL_OpenAudio: function(desired, obtained) {
    var freq = {{{ makeGetValue('desired', C_STRUCTS.SDL_AudioSpec.freq, 'i32') }}};
    var format = {{{ makeGetValue('desired', C_STRUCTS.SDL_AudioSpec.format, 'i16', 0, 1) }}};
    var channels = {{{ makeGetValue('desired', C_STRUCTS.SDL_AudioSpec.channels, 'i8', 0, 1) }}} || 1;
    var samples = {{{ makeGetValue('desired', C_STRUCTS.SDL_AudioSpec.samples, 'i16', 0, 1) }}};
    if (ZendrelPage.audio || format !== {{{ cDefine('AUDIO_S16LSB') }}} || freq < 3000 || freq > 96000 ||
        channels > 2 || samples <= 0) {
      return -1;
    }
    ZendrelPage.listen();
    var bytes = samples * channels * 2;
    ZendrelPage.audio = {
      freq: freq, channels: channels, samples: samples, bytes: bytes,
      callback: {{{ makeGetValue('desired', C_STRUCTS.SDL_AudioSpec.callback, 'void*') }}},
      userdata: {{{ makeGetValue('desired', C_STRUCTS.SDL_AudioSpec.userdata, 'void*') }}},
      buffer: _malloc(bytes), paused: true, pumping: false, sources: [], until: 0, timer: null
    };
    if (obtained) {
      {{{ makeSetValue('obtained', C_STRUCTS.SDL_AudioSpec.freq, 'freq', 'i32') }}};
      {{{ makeSetValue('obtained', C_STRUCTS.SDL_AudioSpec.format, 'format', 'i16') }}};
      {{{ makeSetValue('obtained', C_STRUCTS.SDL_AudioSpec.channels, 'channels', 'i8') }}};
      {{{ makeSetValue('obtained', C_STRUCTS.SDL_AudioSpec.silence, '0', 'i8') }}};
      {{{ makeSetValue('obtained', C_STRUCTS.SDL_AudioSpec.samples, 'samples', 'i16') }}};
      {{{ makeSetValue('obtained', C_STRUCTS.SDL_AudioSpec.callback, 'ZendrelPage.audio.callback', '*') }}};
      {{{ makeSetValue('obtained', C_STRUCTS.SDL_AudioSpec.userdata, 'ZendrelPage.audio.userdata', '*') }}};
    }
    return 0;
  },

  // Pausing stops what is playing at once; resuming feeds the device.
  SDL_PauseAudio__deps: ['$ZendrelPage'],
  SDL_PauseAudio: function(pause) {
    var audio = ZendrelPage.audio;
    if (!audio) return;
    audio.paused = pause !== 0;
    if (audio.paused) {
      if (audio.pumping) return;
      ZendrelPage.waitingSound = null;
      if (audio.timer) clearTimeout(audio.timer);
      audio.timer = null;
      audio.sources.forEach(function(source) { source.stop(); });
      audio.sources = [];
      audio.until = 0;
    } else {
      ZendrelPage.pump();
    }
  },

  SDL_CloseAudio__deps: ['$ZendrelPage', 'SDL_PauseAudio', 'free'],
  SDL_CloseAudio: function() {
    var audio = ZendrelPage.audio;
    if (!audio) return;
    _SDL_PauseAudio(1);
    _free(audio.buffer);
    ZendrelPage.audio = null;
  },

  SDL_LockAudio: function() {},
  SDL_UnlockAudio: function() {},

  // The end of the run: the page says so instead of a console message.
  SDL_Quit__deps: ['$ZendrelPage', 'SDL_CloseAudio'],
  SDL_Quit: function() {
    _SDL_CloseAudio();
    if (Module['onQuit']) Module['onQuit']();
  },
});
