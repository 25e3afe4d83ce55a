// The page's view of the program's one 800x600 picture, zoomed and panned by
// two fingers or a control in the strip, and the fingers and pens that play
// on it: a tap is a press and release of the first mouse button where the
// finger was, a finger held still a press of the second button, and a gesture
// that ever had two fingers on the screen zooms and pans and presses nothing.
// A mouse is left to SDL's own handling, as on a desktop. Runs before the
// program's script; it hands presses to SDL (SDL.receiveEvent) and wakes the
// program (ZendrelPage.wakeUp) once that has loaded.
(function() {
  'use strict';
  var width = 800, height = 600;
  var boardSide = 600;     // the board's area: the picture's left 600 x 600
  var mostZoom = 6;        // times the whole picture fitted to the screen
  var slop = 10;           // CSS pixels a still finger may wander
  var canvas = Module.canvas;
  var area = document.getElementById('view');

  // The view: zoom (1 is the whole picture fitted to the area), the picture
  // point at the area's centre, and from them the scale and the picture's
  // place in the area; the area's box as last laid out.
  var view = {zoom: 1, cx: width / 2, cy: height / 2, fit: 1, scale: 1, left: 0, top: 0, box: null};

  function clamp(value, low, high) { return Math.min(Math.max(value, low), high); }

  // Places the picture: scaled, its point (cx, cy) at the area's centre as
  // far as its edges allow (no black beyond an edge while the picture is
  // larger than the area; centred where it is smaller).
  function layout() {
    var box = area.getBoundingClientRect();
    var fit = Math.min(box.width / width, box.height / height);
    if (!(fit > 0)) return;
    var scale = fit * view.zoom, w = width * scale, h = height * scale;
    var left = w <= box.width ? (box.width - w) / 2 : clamp(box.width / 2 - view.cx * scale, box.width - w, 0);
    var top = h <= box.height ? (box.height - h) / 2 : clamp(box.height / 2 - view.cy * scale, box.height - h, 0);
    view.cx = (box.width / 2 - left) / scale;
    view.cy = (box.height / 2 - top) / scale;
    view.fit = fit;
    view.scale = scale;
    view.left = left;
    view.top = top;
    view.box = box;
    // Through the area's variables: SDL takes the canvas's own width and
    // height off its style when it sets the video mode.
    area.style.setProperty('--left', left + 'px');
    area.style.setProperty('--top', top + 'px');
    area.style.setProperty('--width', w + 'px');
    area.style.setProperty('--height', h + 'px');
    if (Module.onViewChange) Module.onViewChange(view.zoom);
  }

  // The area's box, laid out anew if it changed since (the strip shown, the
  // phone turned) before anything is mapped through it.
  function current() {
    var box = area.getBoundingClientRect();
    if (!view.box || box.left !== view.box.left || box.top !== view.box.top || box.width !== view.box.width ||
        box.height !== view.box.height) layout();
    return view.box;
  }

  // The page point (clientX, clientY) showing picture point (x, y), on
  // screen or not.
  function toPage(x, y) {
    var box = current();
    return {x: box.left + view.left + x * view.scale, y: box.top + view.top + y * view.scale};
  }

  function inBox(box, x, y) { return x >= box.left && x <= box.right && y >= box.top && y <= box.bottom; }

  // Where picture point (x, y) is shown now, as a touch's clientX and
  // clientY, or null when it is off the screen.
  Module.pictureToPage = function(x, y) {
    if (!(x >= 0 && x <= width && y >= 0 && y <= height)) return null;
    var at = toPage(x, y);
    return inBox(current(), at.x, at.y) ? at : null;
  };

  // The picture point shown at page point (clientX, clientY), or null where
  // the picture is not.
  Module.pageToPicture = function(x, y) {
    var box = current();
    if (!inBox(box, x, y)) return null;
    var at = {x: (x - box.left - view.left) / view.scale, y: (y - box.top - view.top) / view.scale};
    return at.x >= 0 && at.x < width && at.y >= 0 && at.y < height ? at : null;
  };

  function setView(zoom, cx, cy) {
    view.zoom = clamp(zoom, 1, mostZoom);
    view.cx = cx;
    view.cy = cy;
    layout();
  }

  // The player's own change of the view: a picture shown over the board
  // (below) then leaves the view as the player made it.
  function playerMoved() { if (shownOver) shownOver.moved = true; }

  // The picture point under page point (x, y), on the picture or beyond it.
  function under(x, y) {
    var box = current();
    return {x: (x - box.left - view.left) / view.scale, y: (y - box.top - view.top) / view.scale};
  }

  // Zoom to `zoom` with picture point p under page point (x, y), as far as
  // the picture's edges let it.
  function holdAt(p, x, y, zoom) {
    var box = current();
    zoom = clamp(zoom, 1, mostZoom);
    var scale = view.fit * zoom;
    setView(zoom, p.x + (box.width / 2 - (x - box.left)) / scale, p.y + (box.height / 2 - (y - box.top)) / scale);
  }

  // The board filling the area (on a phone held upright, as wide as it is);
  // where that is the whole picture already, twice as close.
  function boardZoom() {
    var box = current();
    var zoom = Math.min(box.width, box.height) / boardSide / view.fit;
    return zoom > 1.2 ? zoom : 2;
  }

  function showWhole() { setView(1, width / 2, height / 2); }
  function showBoard() { setView(boardZoom(), boardSide / 2, boardSide / 2); }
  function zoomed() { return view.zoom > 1.01; }

  // The strip's control steps between the whole picture and the board.
  Module.stepZoom = function() {
    playerMoved();
    if (zoomed()) showWhole();
    else showBoard();
  };

  // A phone held upright: there the whole picture takes little of the screen,
  // so a game opens with its board as wide as the screen.
  function phoneUpright() {
    // The box last: reading it makes the browser lay the page out.
    if (!document.documentElement.classList.contains('touch') || innerWidth >= 600) return false;
    var box = current();
    return box.height > box.width;
  }

  // ---- What the program shows ---------------------------------------------
  //
  // A picture over the board (the victory or defeat picture, a help page: an
  // update of at least 200 x 150 pixels in the board's area; the board's own
  // updates are single cells) shows the whole picture until the next update
  // of the whole board (a game's redraw, which shows the panel only where it
  // changed) or of the whole screen, which ends it; the view then returns to
  // what it was unless the player changed it meanwhile. A game screen is told
  // from the menu by the panel's overlay, which only a game draws over the
  // panel: looked at when the whole screen is shown.
  var shownOver = null;
  var inGame = null;

  Module.onPresent = function(x, y, w, h) {
    var wholeBoard = x <= 0 && y <= 0 && w >= boardSide && h >= height;
    if (wholeBoard && shownOver) {
      var was = shownOver;
      shownOver = null;
      if (!was.moved) setView(was.zoom, was.cx, was.cy);
    }
    if (w >= width && h >= height) {
      var game = isGameScreen();
      if (game !== null && game !== inGame) {
        if (game && phoneUpright() && !zoomed()) showBoard();
        else if (!game && inGame) showWhole();
        inGame = game;
      }
    } else if (!wholeBoard && x < boardSide && w >= 200 && h >= 150 && !shownOver) {
      shownOver = {zoom: view.zoom, cx: view.cx, cy: view.cy, moved: false};
      if (zoomed()) showWhole();
    }
  };

  // Pixels of the panel where a game's overlay (data/overlay.png, drawn over
  // the panel at (600, 0)) is opaque and the menu shows something else (its
  // own overlay, or the panel through it): a game screen shows them all.
  // Worked out when the site is built (web/pack-images.js) and read from the
  // data folder the pack is written into.
  var gameMarks = null;

  function marks() {
    if (gameMarks) return gameMarks;
    gameMarks = [];
    try {
      var bytes = FS.readFile('/zendrel/data/gamemarks.bin');
      var words = new DataView(bytes.buffer, bytes.byteOffset, bytes.byteLength);
      var count = bytes.length >= 8 ? words.getUint32(4, true) : 0;
      if (String.fromCharCode(bytes[0], bytes[1], bytes[2], bytes[3]) !== 'ZMRK' || bytes.length !== 8 + 7 * count)
        return gameMarks;
      for (var k = 0, at = 8; k < count; k++, at += 7) {
        gameMarks.push({x: words.getUint16(at, true), y: words.getUint16(at + 2, true),
                        r: bytes[at + 4], g: bytes[at + 5], b: bytes[at + 6]});
      }
    } catch (missing) {
      // No marks: the screen is never told a game, and the view stays.
    }
    return gameMarks;
  }

  // True on a game screen, false on the menu, null when it cannot be told.
  function isGameScreen() {
    var list = marks();
    var memory = typeof ZendrelPage !== 'undefined' ? ZendrelPage.screenMemory() : null;
    if (!list.length || !memory) return null;
    var near = 0;
    for (var k = 0; k < list.length; k++) {
      var mark = list[k], word = memory.words[memory.start + mark.y * memory.pitch + mark.x];
      if (Math.abs((word & 255) - mark.r) <= 3 && Math.abs(((word >> 8) & 255) - mark.g) <= 3 &&
          Math.abs(((word >> 16) & 255) - mark.b) <= 3) near++;
    }
    return near >= 0.8 * list.length;
  }

  // ---- Fingers and pens ------------------------------------------------------
  //
  // A tap is the first button pressed and released where the finger was; a
  // finger held still for the long-press time (Module.longPressMs) presses the
  // second button then and releases it when it lifts. Swapped
  // (Module.touchSwapped), a tap is the second button and a hold the first. A
  // pen plays the same, and with its barrel button down both are the second
  // button. A finger that moves further than `slop` first does nothing. A
  // second finger makes the gesture a pinch: the picture point under the two
  // fingers' midpoint stays under it as they move, scaled as their spread
  // grows or shrinks (each finger's move is seen alone, so the point and the
  // spread are taken from where the pair started, never step by step, which
  // an edge or the zoom's limit would bend); a finger left pans the same way,
  // and nothing is pressed until every finger has lifted (a long press that
  // already counted is let go at once).
  var pointers = new Map();  // pointer id -> its last page point
  var gesture = null;

  function holdMs() { return Module.longPressMs || 450; }

  // A press or release of a DOM button (0 first, 2 second) at a picture
  // point, handed to SDL as its own mouse listener would: at the middle of
  // the picture's pixel, through the mapping the page shows now.
  function press(type, button, at) {
    if (typeof SDL === 'undefined' || typeof ZendrelPage === 'undefined') return;
    var page = toPage(Math.floor(at.x) + 0.5, Math.floor(at.y) + 0.5);
    SDL.receiveEvent({type: type, button: button, pageX: window.scrollX + page.x, pageY: window.scrollY + page.y,
                      preventDefault: function() {}});
    ZendrelPage.wakeUp();
  }

  function longPress(g) {
    if (gesture !== g || g.many || g.moved) return;
    g.held = g.barrel ? 2 : Module.touchSwapped ? 0 : 2;
    press('mousedown', g.held, g.at);
    if (Module.onLongPress) Module.onLongPress(g.pageX, g.pageY);
  }

  function letGo(g) {
    if (g.held < 0) return;
    press('mouseup', g.held, g.at);
    g.held = -1;
    if (Module.onLongPressEnd) Module.onLongPressEnd();
  }

  function pointerDown(event) {
    if (event.pointerType !== 'touch' && event.pointerType !== 'pen') return;
    event.preventDefault();
    pointers.set(event.pointerId, {x: event.clientX, y: event.clientY});
    try { area.setPointerCapture(event.pointerId); } catch (error) {}
    if (!gesture) {
      var g = gesture = {at: Module.pageToPicture(event.clientX, event.clientY), x: event.clientX, y: event.clientY,
                         pageX: event.pageX, pageY: event.pageY, held: -1, moved: false, many: false, pair: null,
                         barrel: event.pointerType === 'pen' && (event.button === 2 || (event.buttons & 2) !== 0)};
      if (g.at) g.timer = setTimeout(function() { longPress(g); }, holdMs());
    } else {
      if (!gesture.many) {
        gesture.many = true;
        clearTimeout(gesture.timer);
        letGo(gesture);
      }
      gesture.pair = anchor();
    }
  }

  // The first two fingers down (or the one left): their midpoint and spread.
  function pairOf() {
    var ids = Array.from(pointers.keys()).slice(0, 2);
    if (!ids.length) return null;
    var a = pointers.get(ids[0]), b = pointers.get(ids[ids.length - 1]);
    return {ids: ids.join(), x: (a.x + b.x) / 2, y: (a.y + b.y) / 2, d: Math.max(Math.hypot(a.x - b.x, a.y - b.y), 1)};
  }

  // Where the pair starts: the picture point under it and the zoom then.
  function anchor() {
    var pair = pairOf();
    if (pair) {
      pair.p = under(pair.x, pair.y);
      pair.zoom = view.zoom;
    }
    return pair;
  }

  function pointerMove(event) {
    var point = pointers.get(event.pointerId);
    if (!point || !gesture) return;
    point.x = event.clientX;
    point.y = event.clientY;
    if (gesture.many) {
      var pair = pairOf(), start = gesture.pair;
      if (pair && start && pair.ids === start.ids) {
        playerMoved();
        holdAt(start.p, pair.x, pair.y, start.zoom * pair.d / start.d);
      } else {
        gesture.pair = anchor();
      }
    } else if (!gesture.moved && gesture.held < 0 &&
               Math.hypot(event.clientX - gesture.x, event.clientY - gesture.y) > slop) {
      gesture.moved = true;
      clearTimeout(gesture.timer);
    }
  }

  // A lift ends a one-finger gesture: a held button is let go, a tap presses.
  // A cancelled pointer (the browser took it) only lets go.
  function pointerUp(event) {
    if (!pointers.delete(event.pointerId) || !gesture) return;
    var g = gesture;
    if (g.many) {
      g.pair = anchor();
      if (!pointers.size) gesture = null;
      return;
    }
    gesture = null;
    clearTimeout(g.timer);
    if (g.held >= 0) {
      letGo(g);
    } else if (!g.moved && event.type === 'pointerup' && g.at) {
      var button = g.barrel ? 2 : Module.touchSwapped ? 2 : 0;
      press('mousedown', button, g.at);
      press('mouseup', button, g.at);
    }
  }

  area.addEventListener('pointerdown', pointerDown);
  area.addEventListener('pointermove', pointerMove);
  area.addEventListener('pointerup', pointerUp);
  area.addEventListener('pointercancel', pointerUp);
  // A finger on the picture is the page's alone: neither SDL's own touch
  // handling (every touch a left button) nor the browser's (scrolling,
  // zooming, mouse events of its own) sees it.
  ['touchstart', 'touchmove', 'touchend', 'touchcancel'].forEach(function(type) {
    window.addEventListener(type, function(event) {
      if (!area.contains(event.target)) return;
      event.stopPropagation();
      if (event.cancelable) event.preventDefault();
      // A second finger seen as a touch, whether or not the browser also
      // gives it pointer events (Firefox driven by touch actions does not),
      // makes the gesture one that presses nothing.
      if (type === 'touchstart' && event.touches.length > 1 && gesture && !gesture.many) {
        gesture.many = true;
        clearTimeout(gesture.timer);
        letGo(gesture);
      }
    }, {capture: true, passive: false});
  });

  // The view follows the area (the strip shown, the phone turned, the
  // window resized), keeping the picture point at its centre.
  window.addEventListener('resize', layout);
  if (window.visualViewport) visualViewport.addEventListener('resize', layout);
  if (window.ResizeObserver) new ResizeObserver(function() { current(); }).observe(area);
  layout();
})();
