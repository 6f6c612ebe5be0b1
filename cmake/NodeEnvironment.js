// Under node the program reads the process's environment (HOME, XDG_DATA_HOME, the test variables), as the
// native build does; emscripten otherwise gives it a fixed one of its own.
Module['preRun'] = [].concat(Module['preRun'] || [], [function () { Object.assign(ENV, process.env); }]);
