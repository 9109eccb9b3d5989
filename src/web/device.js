// The browser's side of the game, what the device keeps and opens: the stored preferences and
// matches, a saved game's download, the local time, the language, links, the page's address and
// the clipboard. The C++ of web/ calls these; nothing else does.

mergeInto(LibraryManager.library, {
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
});
