// The page keeps the player's game: the program hands over a record of where
// the player is whenever the game changes (shell/Keep.h; settledPoint in
// shell/PlatformWeb.cpp), the page writes it to local storage at most
// saveDelayMs later, and at once when the page is hidden or left, and hands it
// back to the program when the page starts again. Linked with --js-library.
//
// Local storage rather than IndexedDB through IDBFS: the program reads the
// record while it starts, before its first screen, and local storage answers
// at once where IndexedDB answers only later (the menu would flash first, or
// the start wait on it); and a page being hidden or closed gets to finish a
// local storage write, where an IndexedDB transaction begun in pagehide may
// never complete. A record is about 1.4 KB as text, far inside any quota.
//
// Storage that is full, refused or disabled leaves the game as playable as
// ever: nothing is saved, and the console says so once.

mergeInto(LibraryManager.library, {
  $ZendrelKeep: {
    key: 'zendrel.kept',
    // Within 250 ms of a change, with room for a busy page's timer.
    saveDelayMs: 150,
    // The record waiting to be written, as text, and its timer.
    pending: null,
    timer: null,
    // For the tests' measurements: records written; what the last write took
    // (ms): the program's new record, its text, the storage's write; and the
    // start's restore in the program (reading the storage included).
    savedCount: 0,
    recordMs: 0,
    textMs: 0,
    saveMs: 0,
    restoreMs: 0,
    checkMs: 0,
    refused: null,
    warned: false,

    // The page's local storage, or null where it is disabled (reading the
    // property itself throws then in some browsers).
    storage: function() {
      try {
        return window.localStorage || null;
      } catch (error) {
        return null;
      }
    },

    warnOnce: function(what) {
      if (ZendrelKeep.warned) return;
      ZendrelKeep.warned = true;
      err('zendrel: the game cannot be saved in this browser (' + what + '); it plays on without saving');
    },

    listen: function() {
      if (ZendrelKeep.listening) return;
      ZendrelKeep.listening = true;
      document.addEventListener('visibilitychange', function() {
        if (document.visibilityState === 'hidden') ZendrelKeep.save();
      });
      window.addEventListener('pagehide', ZendrelKeep.save);
      // Asked once; a browser that offers it keeps the origin's storage when
      // it runs short of room instead of clearing it.
      try {
        if (navigator.storage && navigator.storage.persist)
          Promise.resolve(navigator.storage.persist()).catch(function() {});
      } catch (error) {}
    },

    save: function() {
      if (ZendrelKeep.timer !== null) clearTimeout(ZendrelKeep.timer);
      ZendrelKeep.timer = null;
      var text = ZendrelKeep.pending;
      if (text === null) return;
      ZendrelKeep.pending = null;
      var storage = ZendrelKeep.storage();
      if (!storage) {
        ZendrelKeep.warnOnce('no local storage');
        return;
      }
      var started = performance.now();
      try {
        storage.setItem(ZendrelKeep.key, text);
        ZendrelKeep.savedCount++;
      } catch (error) {
        ZendrelKeep.warnOnce(error && error.name ? error.name : String(error));
      }
      ZendrelKeep.saveMs = performance.now() - started;
    },

    // The note over the picture, for a few seconds.
    say: function(text) {
      var note = document.getElementById('note');
      if (!note) return;
      note.textContent = text;
      note.hidden = false;
      setTimeout(function() { if (note.textContent === text) note.hidden = true; }, 6000);
    },
  },

  zendrel_keep_read__deps: ['$ZendrelKeep'],
  zendrel_keep_read: function(into, capacity) {
    ZendrelKeep.listen();
    var storage = ZendrelKeep.storage(), text = null;
    try {
      text = storage ? storage.getItem(ZendrelKeep.key) : null;
    } catch (error) {
      text = null;
    }
    if (text === null) return -1;
    var bytes;
    try {
      bytes = atob(text);
    } catch (error) {
      bytes = '';  // not base64: an empty record, which the program refuses
    }
    var size = Math.min(bytes.length, capacity);
    for (var i = 0; i < size; i++) HEAPU8[into + i] = bytes.charCodeAt(i);
    return bytes.length;
  },

  zendrel_keep_changed__deps: ['$ZendrelKeep'],
  zendrel_keep_changed: function(bytes, size) {
    var started = performance.now();
    ZendrelKeep.pending = btoa(String.fromCharCode.apply(null, HEAPU8.subarray(bytes, bytes + size)));
    ZendrelKeep.textMs = performance.now() - started;
    if (document.visibilityState === 'hidden') {
      ZendrelKeep.save();
    } else if (ZendrelKeep.timer === null) {
      ZendrelKeep.timer = setTimeout(ZendrelKeep.save, ZendrelKeep.saveDelayMs);
    }
  },

  zendrel_keep_took__deps: ['$ZendrelKeep'],
  zendrel_keep_took: function(what, milliseconds) {
    if (what === 0) ZendrelKeep.restoreMs = milliseconds;
    else if (what === 1) ZendrelKeep.recordMs = milliseconds;
    else ZendrelKeep.checkMs = milliseconds;
  },

  zendrel_keep_refused__deps: ['$ZendrelKeep'],
  zendrel_keep_refused: function(otherVersion) {
    ZendrelKeep.refused = otherVersion ? 'otherVersion' : 'damaged';
    ZendrelKeep.say(otherVersion ? 'Zendrel has been updated: the game you left could not be kept.'
                                 : 'The game you left could not be kept.');
  },
});
