// The search worker: the rules engine's own copy runs here, off the page's thread. Jobs that come
// before the program is ready wait for it; a program that cannot start tells the page, which then
// searches inline.

var Module = typeof Module !== 'undefined' ? Module : {};

(function () {
    var waiting = [];
    var ready = false;

    function run(message) {
        var answer = Module.ccall('checkers_search', 'string', ['string'], [message.job]);
        postMessage({id: message.id, answer: answer || null});
    }

    Module.onRuntimeInitialized = function () {
        ready = true;
        waiting.splice(0).forEach(run);
    };
    Module.onAbort = function (what) {
        postMessage({failed: String(what)});
    };
    // The page names the program's file as the worker's name.
    Module.locateFile = function (name, prefix) {
        var named = self.name;
        return prefix + (/\.wasm$/.test(name) && named ? named : name);
    };
    Module.print = function (text) { console.log(text); };
    Module.printErr = function (text) { console.warn(text); };

    self.onmessage = function (event) {
        if (ready) run(event.data);
        else waiting.push(event.data);
    };
})();
