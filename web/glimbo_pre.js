// The page's half of the browser backend (platform/sdl/browser/): the save
// folder's storage in IndexedDB, the hops and waits that give the browser its turn, and
// what the page hears of the game's end. Emscripten puts it at the top of
// glimbo.js; the page may set Module.onGameEnded, onGameError, onNotice,
// onTextEntry and onCanvasRect (a rectangle of the canvas changed).

var GLIMBO_SAVE_FOLDER = '/save';   // GameSaveDirectory() without its '/'

// The effect sounds are made by the page instead of being downloaded
// (platform/sdl/browser/effect_files.cpp), once the first picture is on the
// screen, a few milliseconds at a time with the browser's turn between
// (input and painting first): making them takes some 110 ms in all, which
// in one piece would hold up an early tap. No sound can play before the
// player's first click or key anyway, and an effect played before it is
// made is made at once.
var GLIMBO_EFFECT_SLICE_MS = 8;
var glimboEffectsMade = false;

function glimboMakeSomeEffects() {
    if (_GlimboMakeEffectFiles(GLIMBO_EFFECT_SLICE_MS) > 0)
        setTimeout(glimboMakeSomeEffects, 0);
}

function glimboMakeEffectsAfterFirstFrame() {
    if (glimboEffectsMade)
        return;
    glimboEffectsMade = true;
    requestAnimationFrame(function () {
        setTimeout(glimboMakeSomeEffects, 0);
    });
}

Module.preRun = Module.preRun || [];

// The save folder's storage: one IndexedDB record a settings file, keyed by
// its path, { timestamp, mode, contents } (the layout earlier builds kept, so
// their saves still load). It holds only whole settings files: at start the
// page loads the one record that is a plain file of at most 1000 bytes with
// a real date, and deletes every other record (a stray temporary file, a
// folder named GLIMBO.CFG, a damaged one), as the game ignores a settings
// file of the wrong kind. After each save the file is copied in without the
// game waiting for it; a copy that fails, or has no answer in 3 s, is given
// up and the page says so, and the next save copies the file again. Storage
// that cannot be read at start is left alone for the whole visit, so that
// what it holds is never overwritten, and the page says that settings last
// for this visit only.
var GLIMBO_STORAGE = { name: GLIMBO_SAVE_FOLDER, version: 21, store: 'FILE_DATA' };
var GLIMBO_SETTINGS_PATH = GLIMBO_SAVE_FOLDER + '/GLIMBO.CFG';
var GLIMBO_SETTINGS_LIMIT = 1000;      // bytes of a settings file
var GLIMBO_STORE_LIMIT_MS = 3000;
var GLIMBO_LOAD_LIMIT_MS = 5000;

// mode: 'none' until loaded, then 'kept', or 'visit' when storage is not
// to be written. causes: how the game words the failure of a copy that
// takes too long, fails, or finds no room ("error -51: disk full").
var glimboStorage = {
    mode: 'none', db: null, running: false, pending: false, failed: false, idle: [],
    causes: { timeout: 'error -1', failure: 'error -1', full: 'error -1' },
};

function glimboIsSettingsRecord(value) {
    var FILE_KIND = 0xF000, PLAIN_FILE = 0x8000;
    return value !== null && typeof value === 'object' && typeof value.mode === 'number' &&
        (value.mode & FILE_KIND) === PLAIN_FILE && value.contents instanceof Uint8Array &&
        value.contents.length <= GLIMBO_SETTINGS_LIMIT && value.timestamp instanceof Date &&
        !isNaN(value.timestamp.getTime());
}

// Opens the storage: done(error) or done(null, database). A database that
// the browser closes (the site's data cleared) is dropped, and the next copy
// opens it again.
function glimboOpenStorage(done) {
    var request;
    try {
        request = indexedDB.open(GLIMBO_STORAGE.name, GLIMBO_STORAGE.version);
    } catch (error) {
        done(error);
        return;
    }
    request.onupgradeneeded = function () {
        var db = request.result;
        var store = db.objectStoreNames.contains(GLIMBO_STORAGE.store)
            ? request.transaction.objectStore(GLIMBO_STORAGE.store) : db.createObjectStore(GLIMBO_STORAGE.store);
        if (!store.indexNames.contains('timestamp'))
            store.createIndex('timestamp', 'timestamp', { unique: false });
    };
    request.onsuccess = function () {
        var db = request.result;
        function forget() {
            if (glimboStorage.db === db)
                glimboStorage.db = null;
        }
        db.onclose = forget;
        db.onversionchange = function () { db.close(); forget(); };
        done(null, db);
    };
    request.onerror = function (event) {
        event.preventDefault();
        done(request.error);
    };
}

// Calls done() once the settings file is loaded, or storage given up for
// this visit, after GLIMBO_LOAD_LIMIT_MS at the most.
function glimboLoadSaves(done) {
    var finished = false;
    var timer = setTimeout(function () {
        finish(new Error('no answer in ' + GLIMBO_LOAD_LIMIT_MS / 1000 + ' s'));
    }, GLIMBO_LOAD_LIMIT_MS);
    function finish(error) {
        if (finished)
            return;
        finished = true;
        clearTimeout(timer);
        if (error) {
            glimboStorage.mode = 'visit';
            glimboNotice('Cannot read the browser\'s storage (' + error + '): settings last for this visit only');
        } else {
            glimboStorage.mode = 'kept';
        }
        done();
    }
    glimboOpenStorage(function (error, db) {
        if (error) {
            finish(error);
            return;
        }
        // Too late: the game has started without it.
        if (finished) {
            db.close();
            return;
        }
        var records = [];
        try {
            var reading = db.transaction(GLIMBO_STORAGE.store, 'readonly');
            var cursor = reading.objectStore(GLIMBO_STORAGE.store).openCursor();
            cursor.onsuccess = function () {
                if (cursor.result) {
                    records.push([cursor.result.key, cursor.result.value]);
                    cursor.result.continue();
                }
            };
            reading.onabort = function () { finish(reading.error || new Error('the read was aborted')); };
            reading.oncomplete = function () {
                if (finished) {
                    db.close();
                    return;
                }
                var cleared = [];
                records.forEach(function (record) {
                    if (record[0] === GLIMBO_SETTINGS_PATH && glimboIsSettingsRecord(record[1]))
                        FS.writeFile(record[0], record[1].contents);
                    else
                        cleared.push(record[0]);
                });
                glimboStorage.db = db;
                finish(null);
                if (cleared.length)
                    glimboClearRecords(db, cleared);
            };
        } catch (error) {
            finish(error);
        }
    });
}

function glimboClearRecords(db, keys) {
    err('Glimbo: clearing ' + keys.length + ' stored records that are no settings file: ' + keys.join(', '));
    try {
        var clearing = db.transaction(GLIMBO_STORAGE.store, 'readwrite');
        keys.forEach(function (key) { clearing.objectStore(GLIMBO_STORAGE.store).delete(key); });
        clearing.onabort = function () { err('Glimbo: cannot clear them from the storage: ' + clearing.error); };
    } catch (error) {
        err('Glimbo: cannot clear them from the storage: ' + error);
    }
}

Module.preRun.push(function () {
    FS.mkdir(GLIMBO_SAVE_FOLDER);
    addRunDependency('glimbo-saves');
    glimboLoadSaves(function () { removeRunDependency('glimbo-saves'); });
});

// After a save renamed a file into `path`: the settings file is copied into
// the storage, behind the copy that runs, if any; the game goes on at once.
function glimboStoreSaves(path, timeout_cause, failure_cause, full_cause) {
    if (path !== GLIMBO_SETTINGS_PATH || glimboStorage.mode !== 'kept')
        return;
    glimboStorage.causes = { timeout: timeout_cause, failure: failure_cause, full: full_cause };
    glimboStorage.pending = true;
    glimboStartStoring();
}

function glimboStartStoring() {
    if (glimboStorage.running)
        return;
    if (!glimboStorage.pending) {
        var idle = glimboStorage.idle;
        glimboStorage.idle = [];
        idle.forEach(function (tell) { tell(); });
        return;
    }
    glimboStorage.pending = false;
    glimboStorage.running = true;
    glimboCopyIntoStorage(GLIMBO_SETTINGS_PATH, function (cause, error) {
        glimboStorage.running = false;
        glimboReportStore(GLIMBO_SETTINGS_PATH, cause, error);
        glimboStartStoring();
    });
}

// One copy of the file at `path` as it is now: done(null), or done(cause, error)
// when it fails or has no answer within GLIMBO_STORE_LIMIT_MS, when it is
// given up (its transaction aborted, so that none after it waits behind).
function glimboCopyIntoStorage(path, done) {
    var causes = glimboStorage.causes;
    var finished = false, transaction = null, reopened = false;
    var timer = setTimeout(function () {
        finish(causes.timeout, new Error('no answer in ' + GLIMBO_STORE_LIMIT_MS / 1000 + ' s'));
        try {
            if (transaction)
                transaction.abort();
        } catch (error) {
            // already ended
        }
    }, GLIMBO_STORE_LIMIT_MS);
    function finish(cause, error) {
        if (finished)
            return;
        finished = true;
        clearTimeout(timer);
        done(cause, error);
    }
    var record = null;
    try {
        record = { timestamp: new Date(), mode: FS.stat(path).mode, contents: FS.readFile(path) };
    } catch (error) {
        finish(causes.failure, error);
        return;
    }
    function copy(db) {
        try {
            transaction = db.transaction(GLIMBO_STORAGE.store, 'readwrite');
        } catch (error) {
            // Closed under the page: opened again, once.
            glimboStorage.db = null;
            if (reopened) {
                finish(causes.failure, error);
            } else {
                reopened = true;
                withDatabase();
            }
            return;
        }
        function failed(error) {
            finish(error.name === 'QuotaExceededError' ? causes.full : causes.failure, error);
        }
        transaction.oncomplete = function () { finish(null); };
        transaction.onabort = function () { failed(transaction.error || new Error('the copy was aborted')); };
        try {
            transaction.objectStore(GLIMBO_STORAGE.store).put(record, path);
        } catch (error) {
            failed(error);
            transaction.abort();
        }
    }
    function withDatabase() {
        if (glimboStorage.db) {
            copy(glimboStorage.db);
            return;
        }
        glimboOpenStorage(function (error, db) {
            if (error) {
                finish(causes.failure, error);
                return;
            }
            if (finished) {
                db.close();
                return;
            }
            glimboStorage.db = db;
            copy(db);
        });
    }
    if (!glimboIsSettingsRecord(record)) {
        finish(causes.failure, new Error('not a settings file'));
        return;
    }
    withDatabase();
}

function glimboReportStore(path, cause, error) {
    if (cause) {
        err('Glimbo: cannot store ' + path + ': ' + error);
        glimboStorage.failed = true;
        glimboNotice('Cannot keep ' + path + ' in the browser\'s storage (' + cause + ', ' +
                     (error && error.message || error) + '): the next save tries again');
    } else if (glimboStorage.failed) {
        glimboStorage.failed = false;
        glimboNotice(path + ' is kept in the browser\'s storage again');
    }
}

// Resolves once no copy into the storage is running or waiting (for tests).
Module.glimboSavesStored = function () {
    if (!glimboStorage.running && !glimboStorage.pending)
        return Promise.resolve();
    return new Promise(function (resolve) { glimboStorage.idle.push(resolve); });
};

// One hop through the browser's task queue: a message to ourselves comes
// back after whatever the browser had queued (painting, input), with no
// timer's minimum delay.
var glimboChannel = null;
var glimboHopWaiters = [];

function glimboHop() {
    if (!glimboChannel) {
        glimboChannel = new MessageChannel();
        glimboChannel.port1.onmessage = function () {
            var wake = glimboHopWaiters.shift();
            if (wake)
                wake();
        };
    }
    return new Promise(function (resolve) {
        glimboHopWaiters.push(resolve);
        glimboChannel.port2.postMessage(0);
    });
}

// Every kind of event on which SDL queues something for the game, and those
// of the page's text input, whose text the page queues (Module.glimboTypeText).
var GLIMBO_INPUT_EVENTS = ['keydown', 'keyup', 'keypress', 'mousedown', 'mouseup', 'mousemove', 'wheel',
    'touchstart', 'touchmove', 'touchend', 'touchcancel', 'focus', 'blur', 'resize', 'visibilitychange',
    'fullscreenchange', 'beforeunload', 'input', 'compositionend'];

// Resolves when the page gets input, one hop after it so that SDL's own
// handlers have queued it, or after `milliseconds` (never when negative).
function glimboWaitForInput(milliseconds) {
    return new Promise(function (resolve) {
        var done = false;
        var timer = 0;
        function finish() {
            if (done)
                return;
            done = true;
            if (timer)
                clearTimeout(timer);
            GLIMBO_INPUT_EVENTS.forEach(function (kind) {
                window.removeEventListener(kind, onInput, true);
                document.removeEventListener(kind, onInput, true);
            });
            resolve();
        }
        function onInput() {
            glimboHop().then(finish);
        }
        GLIMBO_INPUT_EVENTS.forEach(function (kind) {
            window.addEventListener(kind, onInput, true);
            document.addEventListener(kind, onInput, true);
        });
        if (milliseconds >= 0)
            timer = setTimeout(finish, milliseconds);
    });
}

// Puts the rectangle (x, y, w, h) of the window surface (R G B A bytes at
// `pixels`, `pitch` bytes a row) into the canvas. Only that rectangle is
// copied, through an image of its own size: a whole-canvas image costs its
// whole size at every put, even with a dirty rectangle.
var glimboCanvas = { canvas: null, context: null, images: {} };

function glimboPutRect(pixels, pitch, x, y, w, h) {
    var canvas = Module['canvas'];
    if (glimboCanvas.canvas !== canvas)
        glimboCanvas = { canvas: canvas, context: canvas.getContext('2d'), images: {} };
    var key = w + 'x' + h;
    var image = glimboCanvas.images[key] || (glimboCanvas.images[key] = glimboCanvas.context.createImageData(w, h));
    var data = image.data;
    var rowBytes = w * 4;
    for (var row = 0; row < h; row++) {
        var from = pixels + (y + row) * pitch + x * 4;
        var to = row * rowBytes;
        data.set(HEAPU8.subarray(from, from + rowBytes), to);
        for (var alpha = to + 3; alpha < to + rowBytes; alpha += 4)
            data[alpha] = 255;
    }
    glimboCanvas.context.putImageData(image, x, y);
    if (Module.onCanvasRect)
        Module.onCanvasRect(x, y, w, h);
    glimboMakeEffectsAfterFirstFrame();
}

function glimboGameEnded() {
    if (Module.onGameEnded)
        Module.onGameEnded();
}

function glimboShowError(title, text) {
    err(title + ': ' + text);
    if (Module.onGameError)
        Module.onGameError(title, text);
}

function glimboNotice(text) {
    err('Glimbo: ' + text);
    if (Module.onNotice)
        Module.onNotice(text);
}

// The message box's entry field opened or closed: the page brings up the
// device's own keyboard meanwhile (Module.onTextEntry).
function glimboTextEntry(open) {
    if (Module.onTextEntry)
        Module.onTextEntry(open);
}

// Text typed without keys of its own (a phone's screen keyboard, an input
// method) reaches the game as the characters of a text input message.
Module.glimboTypeText = function (text) {
    for (var character of text)
        _GlimboTypeCharacter(character.codePointAt(0));
};
