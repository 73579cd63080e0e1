// The page's half of the page backend (platform/page/): the input the game
// takes, the canvas it draws into, the effects' sound, the hops and waits
// that give the browser its turn, the settings file read from the browser's
// storage (storage.js) and what the page hears of the game's end. Emscripten puts it at the top of
// glimbo.js; the page may set Module.onGameEnded, onGameError, onNotice,
// onTextEntry and onCanvasRect (a rectangle of the canvas changed).

// The effect sounds are made by the page instead of being downloaded
// (platform/page/effect_files.cpp), once the first picture is on the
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

// The game starts once the page has read its storage (storage.js), with
// the settings file in its folder (files.js), and with the notices that came before it.
Module.preRun.push(function () {
    glimboEarlyNotices.splice(0).forEach(glimboNotice);
    // The tests read the effects the page made under the name the files
    // have in Emscripten's own runtime.
    Module['FS'] = glimboFiles;
    glimboFiles.mkdir(GLIMBO_SAVE_FOLDER);
    function place() {
        if (glimboStorage.settings)
            glimboFiles.writeFile(GLIMBO_SETTINGS_PATH, glimboStorage.settings);
        glimboStorage.settings = null;
    }
    if (glimboSavesLoaded) {
        place();
        return;
    }
    addRunDependency('glimbo-saves');
    glimboSavesWaiting = function () {
        place();
        removeRunDependency('glimbo-saves');
    };
});

// Resolves once no copy into the storage is running or waiting (for tests).
Module.glimboSavesStored = function () {
    if (!glimboStorage.running && !glimboStorage.pending)
        return Promise.resolve();
    return new Promise(function (resolve) { glimboStorage.idle.push(resolve); });
};

// The input the game takes (platform/page/messages.cpp): the page's key,
// mouse and touch events, queued while the game's window is open as
// [kind, five numbers] (platform/page/page_host.h), and handed out by
// glimboTakeInput. A wait of the game ends when one is queued.
var GLIMBO_KEY = 1, GLIMBO_BUTTON = 2, GLIMBO_MOTION = 3, GLIMBO_TEXT = 4;
// The keys held, the RAW_* bits of platform/front/device.h.
var GLIMBO_SHIFT = 1, GLIMBO_CONTROL = 2, GLIMBO_ALT = 4, GLIMBO_LEFT_ALT = 8, GLIMBO_CAPS_LOCK = 16,
    GLIMBO_NUM_LOCK = 32;
// Two presses this close in time and place make a double click (a tap's).
var GLIMBO_DOUBLE_MS = 500, GLIMBO_DOUBLE_PIXELS = 4;

var glimboInput = {
    open: false, queue: [], wake: null, buttons: 0, keys: {}, leftAlt: false, player: false, fullscreenKey: '',
    last: { time: -Infinity, x: 0, y: 0, button: -1, count: 0 },
};

// The USB HID usage of each key by its code (KeyboardEvent.code), the
// numbers the key tables (platform/shared/key_table.cpp) know keys by.
var GLIMBO_USAGES = (function () {
    var usages = {};
    var i;
    for (i = 0; i < 26; i++)
        usages['Key' + String.fromCharCode(65 + i)] = 0x04 + i;
    for (i = 1; i <= 9; i++) {
        usages['Digit' + i] = 0x1D + i;
        usages['Numpad' + i] = 0x58 + i;
    }
    for (i = 1; i <= 12; i++)
        usages['F' + i] = 0x39 + i;
    var named = ['Digit0', 0x27, 'Enter', 0x28, 'Escape', 0x29, 'Backspace', 0x2A, 'Tab', 0x2B, 'Space', 0x2C,
        'Minus', 0x2D, 'Equal', 0x2E, 'BracketLeft', 0x2F, 'BracketRight', 0x30, 'Backslash', 0x31,
        'IntlHash', 0x32, 'Semicolon', 0x33, 'Quote', 0x34, 'Backquote', 0x35, 'Comma', 0x36, 'Period', 0x37,
        'Slash', 0x38, 'CapsLock', 0x39, 'PrintScreen', 0x46, 'ScrollLock', 0x47, 'Pause', 0x48,
        'Insert', 0x49, 'Home', 0x4A, 'PageUp', 0x4B, 'Delete', 0x4C, 'End', 0x4D, 'PageDown', 0x4E,
        'ArrowRight', 0x4F, 'ArrowLeft', 0x50, 'ArrowDown', 0x51, 'ArrowUp', 0x52, 'NumLock', 0x53,
        'NumpadDivide', 0x54, 'NumpadMultiply', 0x55, 'NumpadSubtract', 0x56, 'NumpadAdd', 0x57,
        'NumpadEnter', 0x58, 'Numpad0', 0x62, 'NumpadDecimal', 0x63, 'IntlBackslash', 0x64,
        'ContextMenu', 0x65, 'NumpadEqual', 0x67, 'IntlRo', 0x87, 'IntlYen', 0x89,
        'ControlLeft', 0xE0, 'ShiftLeft', 0xE1, 'AltLeft', 0xE2, 'MetaLeft', 0xE3,
        'ControlRight', 0xE4, 'ShiftRight', 0xE5, 'AltRight', 0xE6, 'MetaRight', 0xE7];
    for (i = 0; i < named.length; i += 2)
        usages[named[i]] = named[i + 1];
    return usages;
})();

function glimboQueue(kind, a, b, c, d, e) {
    if (!glimboInput.open)
        return;
    glimboInput.queue.push([kind, a | 0, b | 0, c | 0, d | 0, e | 0]);
    var wake = glimboInput.wake;
    glimboInput.wake = null;
    if (wake)
        wake();
}

// The game's window opened or closed: input is queued only while it is open.
function glimboOpenWindow(open) {
    glimboInput.open = open;
    if (!open) {
        glimboInput.queue = [];
        glimboInput.keys = {};
    }
}

// Writes the next queued event as six 32-bit numbers at `fields`: 1, or 0
// when none waits.
function glimboTakeInput(fields) {
    var event = glimboInput.queue.shift();
    if (!event)
        return 0;
    HEAP32.set(event, fields >> 2);
    return 1;
}

// Resolves when an event is queued, or after `milliseconds` (never when
// negative).
function glimboWaitForInput(milliseconds) {
    if (glimboInput.queue.length)
        return Promise.resolve();
    return new Promise(function (resolve) {
        var timer = 0;
        function finish() {
            if (timer)
                clearTimeout(timer);
            if (glimboInput.wake === finish)
                glimboInput.wake = null;
            resolve();
        }
        glimboInput.wake = finish;
        if (milliseconds >= 0)
            timer = setTimeout(finish, milliseconds);
    });
}

// The player has clicked, tapped or pressed a key: from now on the page may
// make sound.
function glimboPlayerActed() {
    glimboInput.player = true;
    if (glimboAudio.context && glimboAudio.context.state === 'suspended' && glimboAudio.source)
        glimboAudio.context.resume().catch(function () {});
}

// F11 and Alt+Enter switch the page to the whole screen and back (Escape
// leaves it too, as the browser has it); the game sees neither their press
// nor their release (that of an Enter pressed with Alt, even when Alt is
// let go first).
function glimboFullscreenKey(event, down) {
    if (!down && event.code === glimboInput.fullscreenKey) {
        glimboInput.fullscreenKey = '';
        event.preventDefault();
        return true;
    }
    if (!down || !(event.key === 'F11' || (event.key === 'Enter' && event.altKey)))
        return false;
    event.preventDefault();
    glimboInput.fullscreenKey = event.code;
    if (event.repeat || !document.fullscreenEnabled)
        return true;
    if (document.fullscreenElement)
        document.exitFullscreen().catch(function () {});
    else
        document.documentElement.requestFullscreen().catch(function () {});
    return true;
}

function glimboKey(event, down) {
    // Once the game's window has closed, keys are the page's again (Enter,
    // Space and Tab on its "Play again"). A key that an input method takes
    // types its text when the method is done (the page's text input hands
    // it over, deletions too).
    if (!glimboInput.open || event.isComposing || event.keyCode === 229)
        return;
    if (glimboFullscreenKey(event, down))
        return;
    var usage = GLIMBO_USAGES[event.code] || 0;
    if (event.code === 'AltLeft')
        glimboInput.leftAlt = down;
    var altGr = event.getModifierState('AltGraph');
    var control = event.ctrlKey && !altGr;
    var held = (event.shiftKey ? GLIMBO_SHIFT : 0) | (control ? GLIMBO_CONTROL : 0) |
        (event.altKey ? GLIMBO_ALT : 0) | (glimboInput.leftAlt && event.altKey ? GLIMBO_LEFT_ALT : 0) |
        (event.getModifierState('CapsLock') ? GLIMBO_CAPS_LOCK : 0) |
        (event.getModifierState('NumLock') ? GLIMBO_NUM_LOCK : 0);
    var key = event.key || '';
    var typed = Array.from(key).length === 1 ? key.codePointAt(0) : 0;
    var letter = /^[a-z]$/i.test(key) ? key.toLowerCase().charCodeAt(0) : 0;
    // The browser keeps its own keys (its shortcuts with Ctrl or the
    // command key, the function keys but F1); every other key is the game's
    // alone, so that its text lands in no input and no key scrolls the page.
    var browsers = event.metaKey || control || /^F([2-9]|1[0-9])$/.test(key);
    if (!browsers)
        event.preventDefault();
    if (control || (glimboInput.leftAlt && event.altKey))
        typed = 0;
    if (down) {
        glimboPlayerActed();
        glimboInput.keys[event.code] = [usage, letter];
    } else {
        delete glimboInput.keys[event.code];
    }
    glimboQueue(GLIMBO_KEY, down ? 1 : 0, usage, letter, typed, held);
}

// A key pressed and released at once, as the page's text input reports a
// deletion that came with no key of its own (a phone's keyboard).
Module.glimboPressKey = function (code) {
    var usage = GLIMBO_USAGES[code] || 0;
    glimboQueue(GLIMBO_KEY, 1, usage, 0, 0, 0);
    glimboQueue(GLIMBO_KEY, 0, usage, 0, 0, 0);
};

// The point of a mouse or touch event in the game's pixels: the canvas
// shows its 640 x 480 pixels at whatever size the page gives it.
function glimboPoint(event) {
    var rect = Module['canvas'].getBoundingClientRect();
    return {
        x: Math.floor((event.clientX - rect.left) * 640 / (rect.width || 640)),
        y: Math.floor((event.clientY - rect.top) * 480 / (rect.height || 480)),
    };
}

function glimboInside(point) {
    return point.x >= 0 && point.y >= 0 && point.x < 640 && point.y < 480;
}

// A press: its count of quick presses (2 for a double click).
function glimboPressCount(point, button, count) {
    var last = glimboInput.last, now = performance.now();
    if (count === undefined) {
        count = button === last.button && now - last.time <= GLIMBO_DOUBLE_MS &&
            Math.abs(point.x - last.x) <= GLIMBO_DOUBLE_PIXELS && Math.abs(point.y - last.y) <= GLIMBO_DOUBLE_PIXELS
            ? last.count + 1 : 1;
    }
    glimboInput.last = { time: now, x: point.x, y: point.y, button: button, count: count };
    return count;
}

function glimboButton(point, button, down, count) {
    var bit = 1 << button;
    if (down) {
        glimboInput.buttons |= bit;
        glimboPlayerActed();
        glimboQueue(GLIMBO_MOTION, point.x, point.y);
        glimboQueue(GLIMBO_BUTTON, 1, button, point.x, point.y, glimboPressCount(point, button, count));
    } else if (glimboInput.buttons & bit) {
        glimboInput.buttons &= ~bit;
        glimboQueue(GLIMBO_BUTTON, 0, button, point.x, point.y, 0);
    }
}

// A press on the canvas belongs to the game, and so does the pointer until
// every button is up again: its moves outside the canvas come too then.
function glimboMotion(point) {
    if (glimboInside(point) || glimboInput.buttons)
        glimboQueue(GLIMBO_MOTION, point.x, point.y);
}

function glimboListen() {
    var canvas = Module['canvas'];
    window.addEventListener('keydown', function (event) { glimboKey(event, true); }, true);
    window.addEventListener('keyup', function (event) { glimboKey(event, false); }, true);
    canvas.addEventListener('mousedown', function (event) {
        if (event.button <= 2)
            glimboButton(glimboPoint(event), event.button, true, event.detail || 1);
    });
    window.addEventListener('mouseup', function (event) {
        if (event.button <= 2)
            glimboButton(glimboPoint(event), event.button, false);
    }, true);
    window.addEventListener('mousemove', function (event) { glimboMotion(glimboPoint(event)); }, true);
    // The first finger on the game is its left button; the page makes
    // no mouse events of the touch (and no zoom or scroll of it).
    var finger = null;
    function fingerOf(event) {
        for (var i = 0; i < event.changedTouches.length; i++) {
            if (event.changedTouches[i].identifier === finger)
                return event.changedTouches[i];
        }
        return null;
    }
    canvas.addEventListener('touchstart', function (event) {
        event.preventDefault();
        if (finger !== null)
            return;
        var touch = event.changedTouches[0];
        finger = touch.identifier;
        glimboButton(glimboPoint(touch), 0, true);
    }, { passive: false });
    canvas.addEventListener('touchmove', function (event) {
        event.preventDefault();
        var touch = fingerOf(event);
        if (touch)
            glimboMotion(glimboPoint(touch));
    }, { passive: false });
    function lifted(event) {
        var touch = fingerOf(event);
        if (!touch)
            return;
        finger = null;
        glimboButton(glimboPoint(touch), 0, false);
    }
    canvas.addEventListener('touchend', lifted);
    canvas.addEventListener('touchcancel', lifted);
    // Released outside the page: every button and every key is up, as the
    // desktop's window has them when it loses the focus.
    window.addEventListener('blur', function () {
        var point = { x: -1, y: -1 };
        [0, 1, 2].forEach(function (button) { glimboButton(point, button, false); });
        Object.keys(glimboInput.keys).forEach(function (code) {
            var key = glimboInput.keys[code];
            glimboQueue(GLIMBO_KEY, 0, key[0], key[1], 0, 0);
        });
        glimboInput.keys = {};
        glimboInput.leftAlt = false;
    });
}
Module.preRun.push(glimboListen);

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

// Puts `w` x `h` RGBA pixels at `pixels` into the canvas at (x, y), through
// an image of the rectangle's own size (a whole-canvas image costs its whole
// size at every put, even with a dirty rectangle) that lies over the
// WebAssembly's memory itself, so that only the put copies the pixels.
var glimboCanvas = { canvas: null, context: null };

function glimboPutRect(pixels, x, y, w, h) {
    var canvas = Module['canvas'];
    if (glimboCanvas.canvas !== canvas)
        glimboCanvas = { canvas: canvas, context: canvas.getContext('2d') };
    var image = new ImageData(new Uint8ClampedArray(HEAPU8.buffer, pixels, w * h * 4), w, h);
    glimboCanvas.context.putImageData(image, x, y);
    if (Module.onCanvasRect)
        Module.onCanvasRect(x, y, w, h);
    glimboMakeEffectsAfterFirstFrame();
}

// The effects' one voice (platform/page/sound.cpp), on an audio context
// made at the first effect after the player's first input. Each effect's
// samples become an audio buffer once, kept by the id the game gives them.
// Two seconds after the last effect ends the context is suspended, so that
// a quiet game costs the browser's audio nothing; the next effect resumes it.
var GLIMBO_AUDIO_REST_MS = 2000;
var glimboAudio = { context: null, buffers: {}, source: null, ended: null, rest: 0 };

function glimboAudioReady() {
    if (glimboAudio.context)
        return glimboAudio.context.state !== 'closed';
    if (!glimboInput.player)
        return false;
    var Context = window.AudioContext || window.webkitAudioContext;
    try {
        glimboAudio.context = new Context();
    } catch (error) {
        err('Glimbo: no sound: ' + error);
        return false;
    }
    return true;
}

function glimboEffectPlaying() {
    return glimboAudio.source !== null;
}

function glimboStopEffect() {
    var source = glimboAudio.source;
    glimboAudio.source = null;
    if (source) {
        source.onended = null;
        try {
            source.stop();
        } catch (error) {
            // never started
        }
        source.disconnect();
        glimboEffectEnded();
    }
}

function glimboEffectEnded() {
    var ended = glimboAudio.ended;
    glimboAudio.ended = null;
    if (ended)
        ended();
    clearTimeout(glimboAudio.rest);
    glimboAudio.rest = setTimeout(function () {
        if (!glimboAudio.source && glimboAudio.context && glimboAudio.context.state === 'running')
            glimboAudio.context.suspend().catch(function () {});
    }, GLIMBO_AUDIO_REST_MS);
}

// Starts the effect `id` (`count` samples of 16 bits at `samples`, `rate`
// a second, the first time); false when the browser cannot play it.
function glimboPlayEffect(id, samples, count, rate, loop) {
    var context = glimboAudio.context;
    glimboStopEffect();
    var buffer = glimboAudio.buffers[id];
    try {
        if (!buffer) {
            buffer = context.createBuffer(1, count, rate);
            var data = buffer.getChannelData(0);
            var from = HEAP16.subarray(samples >> 1, (samples >> 1) + count);
            for (var i = 0; i < count; i++)
                data[i] = from[i] / 32768;
            glimboAudio.buffers[id] = buffer;
        }
        var source = context.createBufferSource();
        source.buffer = buffer;
        source.loop = loop;
        source.connect(context.destination);
        source.onended = function () {
            if (glimboAudio.source !== source)
                return;
            glimboAudio.source = null;
            source.disconnect();
            glimboEffectEnded();
        };
        clearTimeout(glimboAudio.rest);
        if (context.state === 'suspended')
            context.resume().catch(function () {});
        source.start();
        glimboAudio.source = source;
    } catch (error) {
        err('Glimbo: cannot play an effect: ' + error);
        return false;
    }
    return true;
}

// Resolves when the effect ends, or after `limit_ms`: then an effect whose
// context never ran (the browser holds sound back) is stopped, and a longer
// one plays on.
function glimboAwaitEffect(limit_ms) {
    if (!glimboAudio.source)
        return Promise.resolve();
    return new Promise(function (resolve) {
        var timer = setTimeout(function () {
            glimboAudio.ended = null;
            if (glimboAudio.context.state !== 'running')
                glimboStopEffect();
            resolve();
        }, limit_ms);
        glimboAudio.ended = function () {
            clearTimeout(timer);
            resolve();
        };
    });
}

function glimboCloseAudio() {
    glimboStopEffect();
    clearTimeout(glimboAudio.rest);
    if (glimboAudio.context)
        glimboAudio.context.close().catch(function () {});
    glimboAudio = { context: null, buffers: {}, source: null, ended: null, rest: 0 };
}

// The state of the page's audio context, or 'none' before it is made (for
// tests).
Module.glimboAudioState = function () {
    return glimboAudio.context ? glimboAudio.context.state : 'none';
};

function glimboGameEnded() {
    if (Module.onGameEnded)
        Module.onGameEnded();
}

function glimboShowError(title, text) {
    // The game ends with it: its keys are the page's again.
    glimboOpenWindow(false);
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
// method) reaches the game as typed characters.
Module.glimboTypeText = function (text) {
    for (var character of text)
        glimboQueue(GLIMBO_TEXT, character.codePointAt(0));
};
