// The page's half of the browser backend (platform/sdl/browser/): the save
// folder in IndexedDB, the hops and waits that give the browser its turn, and
// what the page hears of the game's end. Emscripten puts it at the top of
// glimbo.js; the page may set Module.onGameEnded, onGameError and onNotice.

var GLIMBO_SAVE_FOLDER = '/save';   // GameSaveDirectory() without its '/'

// The effect sounds are made by the page instead of being downloaded
// (platform/sdl/browser/effect_files.cpp), once the first picture is on the
// screen: making them takes some 150 ms, and no sound can play before the
// player's first click or key anyway.
var glimboEffectsMade = false;

function glimboMakeEffectsAfterFirstFrame() {
    if (glimboEffectsMade)
        return;
    glimboEffectsMade = true;
    requestAnimationFrame(function () {
        setTimeout(function () {
            var result = _GlimboMakeEffectFiles();
            if (result < 0)
                glimboNotice('Cannot make the effect sounds (error ' + result + '): the game plays without sound');
        }, 0);
    });
}

Module.preRun = Module.preRun || [];

// The save folder: IndexedDB's copy is loaded before main() runs. Without
// storage (some private modes) the game still runs; saves then last for this
// visit only, and the page says so.
var glimboStorage = { ready: false, running: false, waiters: [] };

Module.preRun.push(function () {
    FS.mkdir(GLIMBO_SAVE_FOLDER);
    try {
        FS.mount(IDBFS, {}, GLIMBO_SAVE_FOLDER);
    } catch (error) {
        glimboNotice('Cannot open the browser\'s storage (' + error + '): settings last for this visit only');
        return;
    }
    addRunDependency('glimbo-saves');
    FS.syncfs(true, function (error) {
        if (error)
            glimboNotice('Cannot read the browser\'s storage (' + error + '): settings last for this visit only');
        else
            glimboStorage.ready = true;
        removeRunDependency('glimbo-saves');
    });
});

// Copies the save folder into IndexedDB. Saves that come while a copy runs
// share the next one, so every save is followed by a whole copy. Resolves to
// 0, or to one of the codes given when the copy fails or takes too long.
function glimboStoreSaves(timeout_code, failure_code) {
    return new Promise(function (resolve) {
        if (!glimboStorage.ready) {
            resolve(0);
            return;
        }
        var timer = setTimeout(function () { finish(timeout_code); }, 10000);
        var done = false;
        function finish(code) {
            if (done)
                return;
            done = true;
            clearTimeout(timer);
            resolve(code);
        }
        glimboStorage.waiters.push(function (error) { finish(error ? failure_code : 0); });
        glimboStartStoring();
    });
}

function glimboStartStoring() {
    if (glimboStorage.running || glimboStorage.waiters.length === 0)
        return;
    glimboStorage.running = true;
    var waiting = glimboStorage.waiters;
    glimboStorage.waiters = [];
    FS.syncfs(false, function (error) {
        glimboStorage.running = false;
        if (error)
            err('Glimbo: cannot store the save folder: ' + error);
        waiting.forEach(function (tell) { tell(error); });
        glimboStartStoring();
    });
}

// Resolves once no copy into IndexedDB is running or waiting (for tests).
Module.glimboSavesStored = function () {
    if (!glimboStorage.running && glimboStorage.waiters.length === 0)
        return Promise.resolve();
    return new Promise(function (resolve) {
        glimboStorage.waiters.push(function () { resolve(); });
        glimboStartStoring();
    });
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
