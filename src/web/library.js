// The browser's side of the game: the canvas, the pictures uploaded once, the texts, the sound, the
// stored preferences, the language and the links. The C++ of web/ calls these; nothing else does.

mergeInto(LibraryManager.library, {
    // Library objects are copied into the program as text, so the maps are made when it starts.
    $page__postset: 'page.sized = new Map(); page.layouts = new Map();',
    $page: {
        canvas: null,
        ctx: null,
        pictures: [],     // by id: a canvas holding the picture's pixels as they were made
        sized: null,      // a picture drawn at one size in one tint, kept while it is drawn
        frame: 0,
        layouts: null,    // a text's lines at one line height and wrap width
        laidOut: null,
        clips: [],
        storageWarned: false,
        warnStorage: function (why) {
            if (page.storageWarned) return;
            page.storageWarned = true;
            console.warn('Preferences cannot be kept in this browser (' + why +
                         '); they stay in memory for this visit');
        },
        storage: function () {
            try {
                var s = window.localStorage;
                if (!s) throw new Error('no localStorage');
                return s;
            } catch (e) {
                page.warnStorage(String(e && e.message || e));
                return null;
            }
        },
        colour: function (r, g, b, a) {
            return 'rgba(' + r + ',' + g + ',' + b + ',' + a + ')';
        },
        fontFor: function (linePx) {
            // A sans face's line is about 1.17 em, as the window's font sizes assume.
            return Math.max(1, linePx / 1.17).toFixed(2) + 'px sans-serif';
        },
    },

    checkers_js_begin_frame__deps: ['$page'],
    checkers_js_begin_frame: function (w, h, r, g, b) {
        if (!page.canvas) {
            page.canvas = document.getElementById('game');
            page.ctx = page.canvas.getContext('2d', {alpha: false});
        }
        var c = page.canvas;
        if (c.width !== w || c.height !== h) {
            c.width = w;
            c.height = h;
        }
        var ctx = page.ctx;
        ctx.setTransform(1, 0, 0, 1, 0, 0);
        ctx.globalAlpha = 1;
        ctx.globalCompositeOperation = 'source-over';
        ctx.imageSmoothingEnabled = true;
        ctx.imageSmoothingQuality = 'high';
        ctx.fillStyle = page.colour(r, g, b, 1);
        ctx.fillRect(0, 0, w, h);
        ++page.frame;
    },

    checkers_js_end_frame__deps: ['$page'],
    checkers_js_end_frame: function () {
        // What has not been drawn for a while is let go (a screen left, a size the window had).
        var old = page.frame - 120;
        page.sized.forEach(function (entry, key) {
            if (entry.used < old) page.sized.delete(key);
        });
        page.layouts.forEach(function (entry, key) {
            if (entry.used < old) page.layouts.delete(key);
        });
    },

    checkers_js_fill_rect__deps: ['$page'],
    checkers_js_fill_rect: function (x, y, w, h, r, g, b, a) {
        var ctx = page.ctx;
        ctx.fillStyle = page.colour(r, g, b, a);
        ctx.fillRect(x, y, w, h);
    },

    checkers_js_fill_round_rect__deps: ['$page'],
    checkers_js_fill_round_rect: function (x, y, w, h, radius, r, g, b, a) {
        var ctx = page.ctx;
        ctx.fillStyle = page.colour(r, g, b, a);
        ctx.beginPath();
        ctx.moveTo(x + radius, y);
        ctx.arcTo(x + w, y, x + w, y + h, radius);
        ctx.arcTo(x + w, y + h, x, y + h, radius);
        ctx.arcTo(x, y + h, x, y, radius);
        ctx.arcTo(x, y, x + w, y, radius);
        ctx.closePath();
        ctx.fill();
    },

    checkers_js_upload_picture__deps: ['$page'],
    checkers_js_upload_picture: function (id, rgba, w, h) {
        var source = document.createElement('canvas');
        source.width = w;
        source.height = h;
        var pixels = new Uint8ClampedArray(HEAPU8.buffer, rgba, w * h * 4).slice();
        source.getContext('2d').putImageData(new ImageData(pixels, w, h), 0, 0);
        page.pictures[id] = source;
    },

    checkers_js_forget_picture__deps: ['$page'],
    checkers_js_forget_picture: function (id) {
        delete page.pictures[id];
        page.sized.forEach(function (entry, key) {
            if (entry.id === id) page.sized.delete(key);
        });
    },

    // Draws picture `id` into the rectangle, its colours multiplied by (r, g, b) and its opacity by
    // `a`, as the window tints its textures. Shrunk and tinted once per size and tint, then copied.
    checkers_js_draw_picture__deps: ['$page'],
    checkers_js_draw_picture: function (id, x, y, w, h, r, g, b, a) {
        var source = page.pictures[id];
        if (!source || w <= 0 || h <= 0) return;
        var key = id + ':' + w + 'x' + h + ':' + r + ',' + g + ',' + b;
        var entry = page.sized.get(key);
        if (!entry) {
            var made = document.createElement('canvas');
            made.width = w;
            made.height = h;
            var m = made.getContext('2d');
            m.imageSmoothingEnabled = true;
            m.imageSmoothingQuality = 'high';
            m.drawImage(source, 0, 0, w, h);
            if (r !== 255 || g !== 255 || b !== 255) {
                m.globalCompositeOperation = 'multiply';
                m.fillStyle = page.colour(r, g, b, 1);
                m.fillRect(0, 0, w, h);
                // Multiplying filled the transparent parts too: the picture's own alpha cuts them out.
                m.globalCompositeOperation = 'destination-in';
                m.drawImage(source, 0, 0, w, h);
            }
            entry = {canvas: made, id: id, used: 0};
            page.sized.set(key, entry);
        }
        entry.used = page.frame;
        var ctx = page.ctx;
        ctx.globalAlpha = a;
        ctx.drawImage(entry.canvas, x, y);
        ctx.globalAlpha = 1;
    },

    // Lays a text out at a line height of `linePx`, broken at spaces to `wrapPx` when that is above
    // 0, and gives its block's size; checkers_js_draw_text then draws that text.
    checkers_js_measure_text__deps: ['$page'],
    checkers_js_measure_text: function (text, linePx, wrapPx, size) {
        var words = UTF8ToString(text);
        var key = linePx + ':' + wrapPx + ':' + words;
        var entry = page.layouts.get(key);
        if (!entry) {
            var ctx = page.ctx;
            ctx.font = page.fontFor(linePx);
            var lines = [];
            words.split('\n').forEach(function (paragraph) {
                if (wrapPx <= 0) {
                    lines.push(paragraph);
                    return;
                }
                var line = '';
                paragraph.split(' ').forEach(function (word) {
                    var tried = line === '' ? word : line + ' ' + word;
                    if (line !== '' && ctx.measureText(tried).width > wrapPx) {
                        lines.push(line);
                        line = word;
                    } else {
                        line = tried;
                    }
                });
                lines.push(line);
            });
            var widths = lines.map(function (l) { return ctx.measureText(l).width; });
            var width = Math.ceil(Math.max.apply(null, widths.concat([1])));
            entry = {lines: lines, widths: widths, w: width, h: lines.length * linePx, linePx: linePx,
                     used: 0};
            page.layouts.set(key, entry);
        }
        entry.used = page.frame;
        page.laidOut = entry;
        HEAP32[size >> 2] = entry.w;
        HEAP32[(size >> 2) + 1] = entry.h;
    },

    checkers_js_draw_text__deps: ['$page'],
    checkers_js_draw_text: function (x, y, w, h, align, r, g, b, a) {
        var entry = page.laidOut;
        if (!entry || entry.w <= 0 || entry.h <= 0) return;
        var ctx = page.ctx;
        ctx.save();
        ctx.translate(x, y);
        ctx.scale(w / entry.w, h / entry.h);
        ctx.font = page.fontFor(entry.linePx);
        ctx.fillStyle = page.colour(r, g, b, a);
        ctx.textBaseline = 'middle';
        // 0 left, 1 centre, 2 right, as the game's text alignment.
        ctx.textAlign = align === 0 ? 'left' : align === 2 ? 'right' : 'center';
        var across = align === 0 ? 0 : align === 2 ? entry.w : entry.w / 2;
        for (var i = 0; i < entry.lines.length; ++i)
            ctx.fillText(entry.lines[i], across, (i + 0.5) * entry.linePx);
        ctx.restore();
    },

    checkers_js_audio_clip__deps: ['$page'],
    checkers_js_audio_clip: function (index, samples, count) {
        var audio = Module.audioContext;
        if (!audio) return;
        var buffer = audio.createBuffer(1, Math.max(count, 1), audio.sampleRate);
        buffer.copyToChannel(new Float32Array(HEAPF32.buffer, samples, count).slice(), 0);
        page.clips[index] = buffer;
    },

    checkers_js_play__deps: ['$page'],
    checkers_js_play: function (index, volume) {
        var audio = Module.audioContext;
        var clip = page.clips[index];
        if (!audio || !clip || audio.state !== 'running') return;
        var source = audio.createBufferSource();
        source.buffer = clip;
        var gain = audio.createGain();
        gain.gain.value = volume;
        source.connect(gain);
        gain.connect(audio.destination);
        source.start();
    },

    // The bytes the value's text takes with its terminating zero (written into `out` when they fit),
    // 0 when the key holds nothing, -1 when there is no storage.
    checkers_js_store_get__deps: ['$page'],
    checkers_js_store_get: function (key, out, size) {
        var s = page.storage();
        if (!s) return -1;
        var value;
        try {
            value = s.getItem(UTF8ToString(key));
        } catch (e) {
            page.warnStorage(String(e && e.message || e));
            return -1;
        }
        if (value === null) return 0;
        var needed = lengthBytesUTF8(value) + 1;
        if (needed <= size) stringToUTF8(value, out, size);
        return needed;
    },

    // The value under `key` as text in memory from malloc, which the caller frees, cut to no more than
    // `limit` bytes; *length is the whole value's length in bytes. Null when the key holds nothing,
    // and then *length is 0, or -1 when there is no storage.
    checkers_js_store_read__deps: ['$page', 'malloc'],
    checkers_js_store_read: function (key, limit, length) {
        HEAP32[length >> 2] = -1;
        var s = page.storage();
        if (!s) return 0;
        var value;
        try {
            value = s.getItem(UTF8ToString(key));
        } catch (e) {
            page.warnStorage(String(e && e.message || e));
            return 0;
        }
        HEAP32[length >> 2] = 0;
        if (value === null) return 0;
        var bytes = lengthBytesUTF8(value);
        var size = Math.min(bytes, limit + 1) + 1;
        var out = _malloc(size);
        if (!out) return 0;
        stringToUTF8(value, out, size);
        HEAP32[length >> 2] = bytes;
        return out;
    },

    // A text under a key of its own, whole or not at all (the preferences, the match in progress); 1
    // when stored, 0 when the browser refused, said once on the console.
    checkers_js_store_set_text__deps: ['$page'],
    checkers_js_store_set_text: function (key, text) {
        var s = page.storage();
        if (!s) return 0;
        try {
            s.setItem(UTF8ToString(key), UTF8ToString(text));
            return 1;
        } catch (e) {
            page.warnStorage(String(e && e.message || e));
            return 0;
        }
    },

    // Copies the value under `key` whole to `copyKey`, the copies made before moving one number on
    // (copyKey.2, then .3 up to `copies`; the oldest gives way). 1 when the copy is made, 0 when the
    // browser refused it (then the value under `key` must not be replaced).
    checkers_js_store_keep_copy__deps: ['$page'],
    checkers_js_store_keep_copy: function (key, copyKey, copies) {
        var s = page.storage();
        if (!s) return 0;
        var name = UTF8ToString(copyKey);
        var numbered = function (n) { return n === 1 ? name : name + '.' + n; };
        try {
            var value = s.getItem(UTF8ToString(key));
            if (value === null) return 1;
            for (var n = copies; n > 1; --n) {
                var older = s.getItem(numbered(n - 1));
                if (older !== null) s.setItem(numbered(n), older);
            }
            s.setItem(name, value);
            return 1;
        } catch (e) {
            return 0;
        }
    },

    checkers_js_store_remove__deps: ['$page'],
    checkers_js_store_remove: function (key) {
        var s = page.storage();
        if (!s) return;
        try {
            s.removeItem(UTF8ToString(key));
        } catch (e) {
            page.warnStorage(String(e && e.message || e));
        }
    },

    // A saved game handed to the browser as a download named `name`; 1 when it took it.
    checkers_js_download: function (name, text) {
        try {
            var link = document.createElement('a');
            link.href = URL.createObjectURL(new Blob([UTF8ToString(text)], {type: 'text/plain'}));
            link.download = UTF8ToString(name);
            document.body.appendChild(link);
            link.click();
            link.remove();
            setTimeout(function () { URL.revokeObjectURL(link.href); }, 10000);
            return 1;
        } catch (e) {
            console.warn('The game could not be handed to the browser (' + String(e && e.message || e) + ')');
            return 0;
        }
    },

    // The local date and time: year, month 1 to 12, day, hour, minute, second.
    checkers_js_local_time: function (out) {
        var now = new Date();
        var parts = [now.getFullYear(), now.getMonth() + 1, now.getDate(), now.getHours(), now.getMinutes(),
                     now.getSeconds()];
        for (var k = 0; k < 6; ++k) HEAP32[(out >> 2) + k] = parts[k];
    },

    // 1 when the browser keeps what is written (a probe written and taken away again), else 0.
    checkers_js_store_writable__deps: ['$page'],
    checkers_js_store_writable: function () {
        var s = page.storage();
        if (!s) return 0;
        try {
            s.setItem('checkers-storage-probe', '1');
            s.removeItem('checkers-storage-probe');
            return 1;
        } catch (e) {
            page.warnStorage(String(e && e.message || e));
            return 0;
        }
    },

    checkers_js_language: function (out, size) {
        var language = navigator.language || '';
        stringToUTF8(language, out, size);
    },

    checkers_js_open_link: function (url) {
        // A new tab, with no way back into the game's page from it.
        window.open(UTF8ToString(url), '_blank', 'noopener,noreferrer');
    },

    // What the page's address says at start: part 0 its protocol ("https:"), 1 its host ("host:port"),
    // 2 the room code of a join link (?join=CODE). The join is taken out of the address bar once read,
    // so a reload later does not join the room again. Written into `out`; gives the bytes it needs.
    checkers_js_address_part: function (part, out, size) {
        var text = '';
        if (part === 0) text = location.protocol;
        else if (part === 1) text = location.host;
        else if (part === 2) {
            var query = new URLSearchParams(location.search);
            text = query.get('join') || '';
            if (query.has('join')) {
                query.delete('join');
                var rest = query.toString();
                try {
                    history.replaceState(history.state, '', location.pathname + (rest ? '?' + rest : '') + location.hash);
                } catch (e) {}
            }
        }
        var needed = lengthBytesUTF8(text) + 1;
        if (needed <= size) stringToUTF8(text, out, size);
        return needed;
    },

    // The clipboard. The browser answers later (navigator.clipboard, on a secure origin), or the older
    // way answers at once (a hidden text selected and copied) where there is no such clipboard or it
    // refused. Each answer (id * 2 + 1 when copied, id * 2 when not) waits until the game's next
    // frame takes it, which it asks for at once.
    $clipboard__postset: 'clipboard.answers = [];',
    $clipboard: {
        answers: null,
        older: function (line) {
            var before = document.activeElement;
            var area = document.createElement('textarea');
            var copied = false;
            area.value = line;
            area.setAttribute('readonly', '');
            area.setAttribute('aria-hidden', 'true');
            area.style.cssText = 'position:fixed;left:-9999px;top:0;opacity:0';
            try {
                document.body.appendChild(area);
                area.select();
                copied = document.execCommand('copy') === true;
            } catch (e) {
                copied = false;
            }
            if (area.parentNode) area.parentNode.removeChild(area);
            if (before && before.focus) before.focus();
            return copied;
        },
        answer: function (id, copied) {
            clipboard.answers.push(id * 2 + (copied ? 1 : 0));
            if (Module.checkersWake) Module.checkersWake();
        },
    },

    checkers_js_clipboard_copy__deps: ['$clipboard'],
    checkers_js_clipboard_copy: function (id, text) {
        var line = UTF8ToString(text);
        if (navigator.clipboard && typeof navigator.clipboard.writeText === 'function') {
            navigator.clipboard.writeText(line).then(function () {
                clipboard.answer(id, true);
            }, function () {
                clipboard.answer(id, clipboard.older(line));
            });
        } else {
            clipboard.answer(id, clipboard.older(line));
        }
    },

    // The next answer (see above), or -1 when there is none.
    checkers_js_clipboard_take__deps: ['$clipboard'],
    checkers_js_clipboard_take: function () {
        return clipboard.answers.length ? clipboard.answers.shift() : -1;
    },

    // The text in upper case by the browser's own case mapping (locale-free, like the window's),
    // written into `out`; gives the bytes it needs.
    checkers_js_upper_case: function (text, out, size) {
        var upper = UTF8ToString(text).toUpperCase();
        var needed = lengthBytesUTF8(upper) + 1;
        if (needed <= size) stringToUTF8(upper, out, size);
        return needed;
    },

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

    // The screen in words (see CopyScreen in main.cpp): one element an item in #screen-copy, each where
    // the canvas draws it, unseen, so a screen reader reads the screen in order and finds things by
    // touch. Elements are kept and only what changed is written, so the reader's place survives.
    checkers_js_screen_copy: function (text) {
        var root = document.getElementById('screen-copy');
        if (!root) return;
        var lines = UTF8ToString(text).split('\n').filter(function (l) { return l !== ''; });
        var inside = root.contains(document.activeElement);
        var focused = null;
        var item = function (event) { return Number(event.currentTarget.dataset.index); };
        lines.forEach(function (line, index) {
            var f = line.split('\t');
            var tag = f[0] === 'p' ? 'P' : 'BUTTON';
            var el = root.children[index];
            if (!el || el.tagName !== tag) {
                var made = document.createElement(tag);
                if (tag === 'BUTTON') {
                    made.type = 'button';
                    made.addEventListener('click', function (event) {
                        Module._checkers_press_copied(item(event));
                        if (Module.checkersWake) Module.checkersWake();
                    });
                    made.addEventListener('focus', function (event) {
                        Module._checkers_focus_copied(item(event));
                        if (Module.checkersWake) Module.checkersWake();
                    });
                }
                if (el) root.replaceChild(made, el);
                else root.appendChild(made);
                el = made;
            }
            el.dataset.index = String(index);
            var words = f.slice(6).join(' ');
            if (el.textContent !== words) el.textContent = words;
            var place = 'left:' + f[2] + 'px;top:' + f[3] + 'px;width:' + f[4] + 'px;height:' + f[5] + 'px';
            if (el.style.cssText !== place) el.style.cssText = place;
            if (f[0] === 't') el.setAttribute('aria-pressed', f[1].indexOf('o') >= 0 ? 'true' : 'false');
            else el.removeAttribute('aria-pressed');
            if (f[1].indexOf('f') >= 0) {
                el.setAttribute('aria-current', 'true');
                focused = el;
            } else {
                el.removeAttribute('aria-current');
            }
        });
        while (root.children.length > lines.length) root.removeChild(root.lastChild);
        // A reader inside the copy follows the game's focus when the arrows moved it.
        if (inside && focused && document.activeElement !== focused) focused.focus({preventScroll: true});
    },

    // Said by a screen reader: the page's live region takes each move and the result.
    checkers_js_say: function (text) {
        var words = UTF8ToString(text);
        var region = document.getElementById('said');
        if (region) region.textContent = words;
        (window.checkers = window.checkers || {}).said = (window.checkers.said || []).concat([words]);
    },

    checkers_js_log: function (level, text) {
        var line = UTF8ToString(text);
        if (level === 2) console.error(line);
        else if (level === 1) console.warn(line);
        else console.log(line);
    },
});
