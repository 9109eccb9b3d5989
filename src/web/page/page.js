// The page around the game: it starts the game when its WebAssembly is ready, hands it the pointer,
// the keys and the size of the window, and runs its frames only when one is due, so an idle game costs
// the phone nothing. For tests and people who debug, window.checkers.layout() lists the drawn objects
// (CSS pixels), window.checkers.focused() names what the keyboard's focus is on and
// window.checkers.firstFrameMs is the time from navigation to the first frame; the start's steps are
// marked on the page's performance timeline ("checkers ready", "checkers built", "checkers first frame").

var Module = typeof Module !== 'undefined' ? Module : {};

(function () {
    var checkers = window.checkers = window.checkers || {};
    checkers.firstFrameMs = null;

    function fail(why) {
        if (typeof window.checkersFailed === 'function') window.checkersFailed(why);
    }

    Module.onAbort = function (what) {
        fail(String(what));
    };
    Module.locateFile = function (name, prefix) {
        return prefix + ((window.checkersFiles || {})[name] || name);
    };
    // The page began compiling the program before this script loaded (index.html); a browser that
    // could not compile it as it streamed in (a server that sends it with another type) compiles it
    // from its bytes.
    if (window.checkersCompiling) {
        Module.instantiateWasm = function (imports, receive) {
            var name = (window.checkersFiles || {})['checkers.wasm'] || 'checkers.wasm';
            window.checkersCompiling.catch(function (e) {
                console.warn('The game is compiled from its bytes: ' + (e && e.message || e));
                return fetch(name, {credentials: 'same-origin'}).then(function (response) {
                    if (!response.ok) throw new Error(name + ': ' + response.status);
                    return response.arrayBuffer();
                }).then(function (bytes) { return WebAssembly.compile(bytes); });
            }).then(function (module) {
                return WebAssembly.instantiate(module, imports).then(function (instance) {
                    receive(instance, module);
                });
            }).catch(function (e) {
                fail(String(e && e.message || e));
            });
            return {};
        };
    }
    Module.print = function (text) { console.log(text); };
    Module.printErr = function (text) { console.warn(text); };

    function mark(name) {
        if (performance.mark) performance.mark(name);
    }

    var canvas = null;
    var rafPending = false;
    var timer = 0;

    function frame(now) {
        rafPending = false;
        var wait;
        try {
            wait = Module._checkers_frame(now);
        } catch (e) {
            fail(String(e && e.message || e));
            throw e;
        }
        // The screen's copy for screen readers is made when the page is next idle, not in this frame.
        if (Module._checkers_copy_due()) copyLater();
        if (checkers.firstFrameMs === null && Module._checkers_frames_drawn() > 0) {
            checkers.firstFrameMs = performance.now();
            mark('checkers first frame');
            // The rest of the game's pictures, once the first screen shows.
            makeAhead();
        }
        clearTimeout(timer);
        // Due within the next frame (a glide, most often): drawn at the next frame the screen shows,
        // with no timer before it.
        if (wait <= 16) requestFrame();
        else timer = setTimeout(requestFrame, wait);
    }

    // What no screen has needed yet (the pictures, the sound's clips) is made a little at a time while
    // the page is idle, each slice a few milliseconds, so a touch or a frame never waits behind it.
    var making = false;
    function makeAhead() {
        if (making) return;
        making = true;
        var later = window.requestIdleCallback
            ? function (f) { window.requestIdleCallback(f, {timeout: 500}); }
            : function (f) { setTimeout(f, 0); };
        later(function slice(idle) {
            var until = performance.now() + 6;
            var more = true;
            try {
                do {
                    more = Module._checkers_make_ahead() !== 0;
                } while (more && performance.now() < until &&
                         (!idle || idle.didTimeout || idle.timeRemaining() > 0));
            } catch (e) {
                making = false;
                fail(String(e && e.message || e));
                throw e;
            }
            if (more) later(slice);
            else making = false;
        });
    }

    var copying = false;
    function copyLater() {
        if (copying) return;
        copying = true;
        var run = function () {
            copying = false;
            try {
                Module._checkers_copy_screen();
            } catch (e) {
                fail(String(e && e.message || e));
                throw e;
            }
        };
        if (window.requestIdleCallback) window.requestIdleCallback(run, {timeout: 200});
        else setTimeout(run, 0);
    }

    function requestFrame() {
        if (rafPending) return;
        rafPending = true;
        requestAnimationFrame(frame);
    }
    // The search worker's answer is taken at the next frame.
    Module.checkersWake = requestFrame;

    // Sound may only start from a person's gesture: the first touch or click opens it.
    function startSound() {
        var Context = window.AudioContext || window.webkitAudioContext;
        if (!Context) return;
        try {
            if (!startSound.context) {
                startSound.context = new Context();
                Module.audioContext = startSound.context;
                Module._checkers_start_sound(startSound.context.sampleRate);
                // Its clips are made while idle, not in this touch.
                makeAhead();
            }
            if (startSound.context.state === 'suspended') startSound.context.resume();
        } catch (e) {
            console.warn('No sound: ' + (e && e.message || e));
        }
    }

    function size() {
        Module._checkers_resize(window.innerWidth, window.innerHeight, window.devicePixelRatio || 1);
        requestFrame();
    }

    function pointer(action) {
        return function (event) {
            if (action === 0) {
                startSound();
                // A second finger is not a tap of its own: the game follows one pointer at a time.
                if (!event.isPrimary) return;
                // The rest of this pointer's events come here even if it strays off the canvas.
                if (canvas.setPointerCapture) {
                    try { canvas.setPointerCapture(event.pointerId); } catch (e) { /* already gone */ }
                }
            }
            var touch = event.pointerType === 'touch' || event.pointerType === 'pen' ? 1 : 0;
            Module._checkers_pointer(action, touch, event.pointerId, event.clientX, event.clientY);
            event.preventDefault();
            requestFrame();
        };
    }

    function begin(guarded) {
        canvas = document.getElementById('game');
        // The page speaks the game's language, for screen readers and the browser's translation offer.
        document.documentElement.lang = UTF8ToString(Module._checkers_language());
        // Less motion when the player asked for it: a move is one step, not a glide.
        if (window.matchMedia) {
            var still = window.matchMedia('(prefers-reduced-motion: reduce)');
            Module._checkers_reduced_motion(still.matches ? 1 : 0);
            if (still.addEventListener) {
                still.addEventListener('change', function () {
                    Module._checkers_reduced_motion(still.matches ? 1 : 0);
                    requestFrame();
                });
            }
        }
        var clock = Number(new URLSearchParams(location.search).get('clockrate')) || 1;
        Module._checkers_start(window.innerWidth, window.innerHeight, window.devicePixelRatio || 1, clock,
                               guarded ? 1 : 0);
        mark('checkers built');
        // One family of events: pointer events stand for mouse, touch and pen, so a touch is never
        // counted twice.
        canvas.addEventListener('pointerdown', pointer(0));
        canvas.addEventListener('pointermove', pointer(1));
        canvas.addEventListener('pointerup', pointer(2));
        canvas.addEventListener('pointercancel', function () {
            Module._checkers_cancel_pointer();
            requestFrame();
        });
        canvas.addEventListener('contextmenu', function (event) { event.preventDefault(); });
        window.addEventListener('resize', size);
        window.addEventListener('orientationchange', size);
        // A phone's back key reaches a page as Escape on some keyboards; on a computer it is Escape.
        // The arrows move the game's focus over the board and the controls, Enter or Space taps it.
        var keys = {ArrowLeft: 0, ArrowRight: 1, ArrowUp: 2, ArrowDown: 3, Enter: 4, ' ': 4};
        window.addEventListener('keydown', function (event) {
            if (event.altKey || event.ctrlKey || event.metaKey) return;
            if (event.key === 'Escape' && !event.repeat) {
                Module._checkers_back();
                requestFrame();
                return;
            }
            // Letters and Backspace type a room's code where the screen shows its keys.
            var onField = event.target && /^(INPUT|TEXTAREA)$/.test(event.target.tagName || '');
            if (!onField && (/^[a-zA-Z]$/.test(event.key) || event.key === 'Backspace')) {
                Module._checkers_type(event.key === 'Backspace' ? 8 : event.key.charCodeAt(0));
                event.preventDefault();
                requestFrame();
                return;
            }
            var key = keys[event.key];
            // A held arrow goes on moving the focus; a held Enter taps once. On a button of the screen's
            // copy (a screen reader's, or Tab's) Enter and Space are the button's own press.
            var onCopy = event.target && event.target.closest && event.target.closest('#screen-copy');
            if (key === undefined || (key === 4 && (event.repeat || onCopy))) return;
            Module._checkers_key(key);
            event.preventDefault();
            requestFrame();
        });
        // The browser's back (a phone's back gesture) does what it does in the game: it closes the open
        // panel or leaves the match. One history entry of the page's own stands ready for it; where
        // the game has nothing to go back to, the browser goes back for real and leaves the page.
        if (window.history && history.pushState) {
            history.pushState({checkers: true}, '');
            window.addEventListener('popstate', function () {
                if (Module._checkers_back_now()) {
                    history.pushState({checkers: true}, '');
                    requestFrame();
                } else {
                    history.back();
                }
            });
        }
        document.addEventListener('visibilitychange', function () {
            if (!document.hidden) {
                Module._checkers_redraw();
                requestFrame();
            }
        });
        // A new backing store (a change of zoom or screen) is blank until drawn again.
        if (window.matchMedia) {
            var watchRatio = function () {
                var query = window.matchMedia('(resolution: ' + (window.devicePixelRatio || 1) + 'dppx)');
                var changed = function () {
                    size();
                    watchRatio();
                };
                if (query.addEventListener) query.addEventListener('change', changed, {once: true});
            };
            watchRatio();
        }
        // The first frame is drawn now, not at the next animation frame: the browser shows it at its
        // next frame either way, one frame sooner this way.
        frame(performance.now());
        if (typeof window.checkersStarted === 'function') window.checkersStarted();
    }

    checkers.layout = function () {
        return UTF8ToString(Module._checkers_layout());
    };
    checkers.stats = function () {
        var stats = {};
        UTF8ToString(Module._checkers_stats()).split('\n').forEach(function (line) {
            var parts = line.split(' ');
            if (parts.length === 2) stats[parts[0]] = Number(parts[1]);
        });
        stats.wasm_memory_bytes = HEAP8.buffer.byteLength;
        return stats;
    };
    checkers.resetStats = function () { Module._checkers_reset_stats(); };
    // The name of the object the keyboard's focus is on, '' while it is not shown.
    checkers.focused = function () { return UTF8ToString(Module._checkers_focused()); };

    function started(guarded) {
        try {
            begin(guarded);
        } catch (e) {
            fail(String(e && e.message || e));
        }
    }

    // One tab plays at a time: two tabs would each save over the other's coins. The tab that holds the
    // lock keeps it for as long as it is open; another one says so and waits, and starts the game when
    // the lock comes free (the other tab closed). A browser without Web Locks (a page not served from a
    // secure origin) plays in every tab, its saves merging with what the others stored.
    var kLock = 'checkers-preferences';
    function heldForever() {
        return new Promise(function () {});
    }
    function playAlone() {
        mark('checkers ready');
        var locks = navigator.locks;
        if (!locks || typeof locks.request !== 'function') {
            started(false);
            return;
        }
        locks.request(kLock, {ifAvailable: true}, function (lock) {
            if (lock) {
                started(true);
                return heldForever();
            }
            window.checkersSay(UTF8ToString(Module._checkers_already_running_text()));
            locks.request(kLock, function () {
                window.checkersSay('');
                started(true);
                return heldForever();
            });
            return null;
        }).catch(function (e) {
            console.warn('No lock on the preferences (' + (e && e.message || e) +
                         '); every save merges with what other tabs stored');
            started(false);
        });
    }

    Module.onRuntimeInitialized = playAlone;
})();
