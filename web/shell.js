// Runs before the program: where it runs and with which arguments.
Module['arguments'] = Module['arguments'] || ['--window'];  // a window, not full screen: the page is the window
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function() {
  // The program reads its data through "../../data/", as from build/<kind>/.
  FS.mkdirTree('/zendrel/run/here');
  FS.chdir('/zendrel/run/here');
});

// The program reads back every surface it loads (SDL's lock) and every rectangle
// it shows, so its canvases are kept where reading them is cheap.
(function() {
  var getContext = HTMLCanvasElement.prototype.getContext;
  HTMLCanvasElement.prototype.getContext = function(type, attributes) {
    if (type === '2d' && attributes === undefined) attributes = {willReadFrequently: true};
    return getContext.call(this, type, attributes);
  };
})();
