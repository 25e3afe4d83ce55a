// Runs before the program: where it runs and with which arguments.
Module['arguments'] = Module['arguments'] || ['--window'];  // a window, not full screen: the page is the window
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function() {
  // The program reads its data through "../../data/", as from build/<kind>/.
  FS.mkdirTree('/zendrel/run/here');
  FS.chdir('/zendrel/run/here');
});
