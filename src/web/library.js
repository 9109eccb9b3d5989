// The browser's side of the game, what the page shows and plays: the canvas, the pictures uploaded
// once, the texts, the sound, the copy of the screen a screen reader reads, the console. What the
// device keeps and opens is in device.js, the worker and the sockets in connections.js. The C++ of
// web/ calls these; nothing else does.

mergeInto(LibraryManager.library, {
    // Library objects are copied into the program as text, so the maps are made when it starts.
    $page__postset: 'page.sized = new Map(); page.layouts = new Map();',
    $page: {
        canvas: null,
        ctx: null,        // where the draws go: the screen's canvas, or the overlay of a glide
        screenCtx: null,
        overlay: null,
        overlayCtx: null,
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
        kTextPx: 48,      // the one line height every text is measured and drawn at, then scaled
        fontFor: function (linePx) {
            // A sans face's line is about 1.17 em, as the window's font sizes assume.
            return Math.max(1, linePx / 1.17).toFixed(2) + 'px sans-serif';
        },
    },

    checkers_js_begin_frame__deps: ['$page'],
    checkers_js_begin_frame: function (w, h, r, g, b) {
        if (!page.canvas) {
            page.canvas = document.getElementById('game');
            page.screenCtx = page.canvas.getContext('2d', {alpha: false});
        }
        page.ctx = page.screenCtx;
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

    // The small canvas over the screen's that a gliding piece is drawn on (see CanvasRenderer::Draw),
    // placed over pixels (x, y) w x h of the screen's canvas and cleared; the draws that follow go to it.
    checkers_js_begin_overlay__deps: ['$page'],
    checkers_js_begin_overlay: function (x, y, w, h) {
        if (!page.overlay) {
            var o = document.createElement('canvas');
            o.id = 'glide';
            o.setAttribute('aria-hidden', 'true');
            o.style.cssText = 'position:fixed;left:0;top:0;pointer-events:none;transform-origin:0 0;';
            page.canvas.parentNode.insertBefore(o, page.canvas.nextSibling);
            page.overlay = o;
            page.overlayCtx = o.getContext('2d');
        }
        var o = page.overlay;
        // The screen's canvas fills the window: its pixels to CSS pixels.
        var scale = page.canvas.clientWidth / page.canvas.width;
        // It only ever grows, with room to spare, and keeps its size and scale while a piece swells or
        // slides, so a glide's frame changes nothing but where it is (no new canvas, no layout).
        if (w > o.width || h > o.height || o.checkersScale !== scale) {
            o.width = Math.max(o.width, w + 32);
            o.height = Math.max(o.height, h + 32);
            o.style.width = (o.width * scale) + 'px';
            o.style.height = (o.height * scale) + 'px';
            o.checkersScale = scale;
        }
        var place = 'translate(' + (x * scale) + 'px,' + (y * scale) + 'px)';
        if (o.style.transform !== place) o.style.transform = place;
        if (o.style.display !== 'block') o.style.display = 'block';
        var ctx = page.overlayCtx;
        ctx.setTransform(1, 0, 0, 1, 0, 0);
        ctx.globalAlpha = 1;
        ctx.globalCompositeOperation = 'source-over';
        ctx.clearRect(0, 0, o.width, o.height);
        ctx.setTransform(1, 0, 0, 1, -x, -y);
        ctx.imageSmoothingEnabled = true;
        ctx.imageSmoothingQuality = 'high';
        page.ctx = ctx;
    },

    checkers_js_hide_overlay__deps: ['$page'],
    checkers_js_hide_overlay: function () {
        if (page.overlay) page.overlay.style.display = 'none';
        page.ctx = page.screenCtx;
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
    // 0, and gives its block's size; checkers_js_draw_text then draws that text. Every text is measured
    // and drawn in one face at one size (kTextPx) and scaled to its own: each size a face is first
    // used at costs the browser a few milliseconds to set up, and a screen has many sizes.
    checkers_js_measure_text__deps: ['$page'],
    checkers_js_measure_text: function (text, linePx, wrapPx, size) {
        var words = UTF8ToString(text);
        var key = linePx + ':' + wrapPx + ':' + words;
        var entry = page.layouts.get(key);
        if (!entry) {
            var ctx = page.ctx;
            ctx.font = page.fontFor(page.kTextPx);
            var k = linePx / page.kTextPx;  // the text's pixels to one of the face's at kTextPx
            var width = function (l) { return ctx.measureText(l).width * k; };
            var lines = [];
            words.split('\n').forEach(function (paragraph) {
                if (wrapPx <= 0) {
                    lines.push(paragraph);
                    return;
                }
                var line = '';
                paragraph.split(' ').forEach(function (word) {
                    var tried = line === '' ? word : line + ' ' + word;
                    if (line !== '' && width(tried) > wrapPx) {
                        lines.push(line);
                        line = word;
                    } else {
                        line = tried;
                    }
                });
                lines.push(line);
            });
            var widths = lines.map(width);
            var w = Math.ceil(Math.max.apply(null, widths.concat([1])));
            entry = {lines: lines, widths: widths, w: w, h: lines.length * linePx, linePx: linePx, used: 0};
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
        var k = entry.linePx / page.kTextPx;
        ctx.save();
        ctx.translate(x, y);
        // The block as laid out into its place, then the face's size to the text's.
        ctx.scale(w / entry.w * k, h / entry.h * k);
        ctx.font = page.fontFor(page.kTextPx);
        ctx.fillStyle = page.colour(r, g, b, a);
        ctx.textBaseline = 'middle';
        // 0 left, 1 centre, 2 right, as the game's text alignment.
        ctx.textAlign = align === 0 ? 'left' : align === 2 ? 'right' : 'center';
        var across = (align === 0 ? 0 : align === 2 ? entry.w : entry.w / 2) / k;
        for (var i = 0; i < entry.lines.length; ++i)
            ctx.fillText(entry.lines[i], across, (i + 0.5) * entry.linePx / k);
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

    // The text in upper case by the browser's own case mapping (locale-free, like the window's),
    // written into `out`; gives the bytes it needs.
    checkers_js_upper_case: function (text, out, size) {
        var upper = UTF8ToString(text).toUpperCase();
        var needed = lengthBytesUTF8(upper) + 1;
        if (needed <= size) stringToUTF8(upper, out, size);
        return needed;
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
