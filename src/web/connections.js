// The browser's side of the game, what runs beside the page: the computer's search in a Web Worker
// and the sockets to the game server, each answer waiting until the game's next frame takes it.
// The C++ of web/ calls these; nothing else does.

mergeInto(LibraryManager.library, {
    // The computer's search worker: one job at a time; a job given up on (undo, the match left) ends
    // with the worker, and the next job starts a fresh one.
    $search__postset: 'search.answers = new Map();',
    $search: {
        worker: null,
        broken: false,
        running: 0,   // the job the worker is on
        next: 1,
        answers: null,  // by job: the answer's text, or null when the worker failed it
        wake: function () {
            if (typeof Module.checkersWake === 'function') Module.checkersWake();
        },
        fail: function (why) {
            if (!search.broken)
                console.warn('The computer thinks on the page\'s own thread: its search worker cannot run (' +
                             why + ')');
            search.broken = true;
            if (search.worker) search.worker.terminate();
            search.worker = null;
            if (search.running) search.answers.set(search.running, null);
            search.running = 0;
            search.wake();
        },
        start: function () {
            if (search.worker || search.broken) return;
            try {
                // The worker is told its program's file name, which carries its hash, as its own name.
                var files = window.checkersFiles || {};
                var worker = new Worker(files['checkers-search.js'] || 'checkers-search.js',
                                        {name: files['checkers-search.wasm'] || 'checkers-search.wasm'});
                worker.onmessage = function (event) {
                    var d = event.data;
                    if (d.failed !== undefined) {
                        search.fail(d.failed);
                        return;
                    }
                    if (d.id !== search.running) return;
                    search.running = 0;
                    search.answers.set(d.id, d.answer);
                    search.wake();
                };
                worker.onerror = function (event) {
                    if (event && event.preventDefault) event.preventDefault();
                    search.fail(event && event.message || 'the worker did not load');
                };
                search.worker = worker;
            } catch (e) {
                search.fail(String(e && e.message || e));
            }
        },
    },

    // The job's number, or 0 when no worker can take it (the search then runs inline).
    checkers_js_search_post__deps: ['$search'],
    checkers_js_search_post: function (job) {
        search.start();
        if (search.broken) return 0;
        var id = search.next++;
        search.running = id;
        search.worker.postMessage({id: id, job: UTF8ToString(job)});
        return id;
    },

    checkers_js_search_ready__deps: ['$search'],
    checkers_js_search_ready: function (id) {
        return search.answers.has(id) ? 1 : 0;
    },

    // The answer's text in memory from malloc, which the caller frees; null when the worker failed it.
    checkers_js_search_take__deps: ['$search', 'malloc'],
    checkers_js_search_take: function (id) {
        var answer = search.answers.get(id);
        search.answers.delete(id);
        if (!answer) return 0;
        var size = lengthBytesUTF8(answer) + 1;
        var out = _malloc(size);
        if (out) stringToUTF8(answer, out, size);
        return out;
    },

    checkers_js_search_cancel__deps: ['$search'],
    checkers_js_search_cancel: function (id) {
        search.answers.delete(id);
        if (search.running !== id) return;
        search.running = 0;
        if (search.worker) search.worker.terminate();
        search.worker = null;
    },

    // The game's sockets to the game server: each WebSocket's events wait in a list until the game
    // takes them at its next frame (the page has one thread), which an event asks for at once.
    $sockets__postset: 'sockets.open = new Map();',
    $sockets: {
        next: 1,
        open: null,
        push: function (s, kind, text) {
            s.events.push([kind, text]);
            if (Module.checkersWake) Module.checkersWake();
        },
    },

    checkers_js_socket_open__deps: ['$sockets'],
    checkers_js_socket_open: function (url) {
        var id = sockets.next++;
        var s = {ws: null, events: [], waiting: []};
        sockets.open.set(id, s);
        try {
            s.ws = new WebSocket(UTF8ToString(url));
        } catch (e) {
            sockets.push(s, 3, String(e && e.message || e));
            return id;
        }
        s.ws.onopen = function () {
            sockets.push(s, 1, '');
            while (s.waiting.length) s.ws.send(s.waiting.shift());
        };
        s.ws.onmessage = function (e) {
            if (typeof e.data === 'string') sockets.push(s, 2, e.data);
        };
        s.ws.onclose = function (e) {
            sockets.push(s, 3, 'closed (' + e.code + ')');
        };
        return id;
    },

    checkers_js_socket_send__deps: ['$sockets'],
    checkers_js_socket_send: function (id, text) {
        var s = sockets.open.get(id);
        if (!s || !s.ws) return;
        var line = UTF8ToString(text);
        if (s.ws.readyState === 1) s.ws.send(line);
        else if (s.ws.readyState === 0) s.waiting.push(line);
    },

    checkers_js_socket_close__deps: ['$sockets'],
    checkers_js_socket_close: function (id) {
        var s = sockets.open.get(id);
        sockets.open.delete(id);
        if (s && s.ws) {
            s.ws.onopen = s.ws.onmessage = s.ws.onclose = null;
            try { s.ws.close(); } catch (e) {}
        }
    },

    // The next event of a socket: its kind (1 opened, 2 a message, 3 closed) in *kind and its text in
    // memory from malloc, which the caller frees; null when there is none.
    checkers_js_socket_take__deps: ['$sockets', 'malloc'],
    checkers_js_socket_take: function (id, kind) {
        var s = sockets.open.get(id);
        if (!s || !s.events.length) return 0;
        var event = s.events.shift();
        HEAP32[kind >> 2] = event[0];
        var size = lengthBytesUTF8(event[1]) + 1;
        var out = _malloc(size);
        if (out) stringToUTF8(event[1], out, size);
        return out;
    },
});
