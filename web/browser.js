// Drives the browser build in Debian's headless Chromium through
// puppeteer-core: serves the build folder, opens the page, types and clicks,
// reads the canvas. Shared by the browser test and the benchmark.
'use strict';
const fs = require('fs');
const os = require('os');
const path = require('path');
const { execFileSync } = require('child_process');
const puppeteer = require('puppeteer-core');
const { startServer } = require('./serve.js');

const PAGE_WIDTH = 640;
const PAGE_HEIGHT = 480;

// GLIMBO_CHROMIUM names the browser; otherwise the first of these on PATH.
function findChromium() {
    if (process.env.GLIMBO_CHROMIUM)
        return process.env.GLIMBO_CHROMIUM;
    for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
        try {
            return execFileSync('sh', ['-c', 'command -v ' + name], { encoding: 'utf8' }).trim();
        } catch (error) {
            // not this one
        }
    }
    throw new Error('no Chromium on PATH (install Debian\'s chromium, or set GLIMBO_CHROMIUM)');
}

function sleep(ms) {
    return new Promise((resolve) => setTimeout(resolve, ms));
}

// A fresh profile folder, or the one given (to restart the same browser).
async function launchBrowser(profile) {
    // puppeteer adds --headless itself (and --mute-audio: sound still runs).
    const args = ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
        '--disable-component-update', '--disable-sync',
        // A page gets sound only after the player's first click or key, as
        // in a browser a person uses.
        '--autoplay-policy=user-gesture-required'];
    // Chromium's sandbox refuses to run as root, and only then is it left off.
    if (typeof process.getuid === 'function' && process.getuid() === 0)
        args.push('--no-sandbox');
    return puppeteer.launch({
        executablePath: findChromium(),
        headless: true,
        userDataDir: profile,
        args,
        ignoreDefaultArgs: ['--enable-automation'],
    });
}

function newProfile() {
    return fs.mkdtempSync(path.join(os.tmpdir(), 'glimbo-chromium-'));
}

// Before the page's own scripts: notes the time of every canvas update, of
// the last mouse press and every error; can fix the time of day that seeds
// the boards, and hold sound back until the player's first input as
// browsers do (headless Chromium does not).
function pageHooks(fixedTimeOfDay, autoplayRule, noStorage) {
    window.glimboFrames = [];
    window.glimboErrors = [];
    // Each change of the loading text, with the canvas updates before it.
    window.glimboProgress = [];
    document.addEventListener('DOMContentLoaded', () => {
        const text = document.getElementById('loading-text');
        if (text)
            new MutationObserver(() => window.glimboProgress.push({
                text: text.textContent, frames: window.glimboFrames.length,
                shown: getComputedStyle(document.getElementById('loading')).display !== 'none',
            })).observe(text, { childList: true, characterData: true, subtree: true });
    });
    const put = CanvasRenderingContext2D.prototype.putImageData;
    CanvasRenderingContext2D.prototype.putImageData = function () {
        // A mark that a trace shows (tools/floor_bench.js).
        if (!window.glimboFrames.length)
            performance.mark('glimbo-first-frame');
        window.glimboFrames.push(performance.now());
        return put.apply(this, arguments);
    };
    window.addEventListener('error', (event) => window.glimboErrors.push(String(event.message)));
    window.addEventListener('mousedown', () => { window.glimboMouseDown = performance.now(); }, true);
    if (autoplayRule) {
        const Context = window.AudioContext;
        window.AudioContext = class extends Context {
            constructor(...settings) {
                super(...settings);
                if (!navigator.userActivation.hasBeenActive)
                    super.suspend();
            }
            resume() {
                return navigator.userActivation.hasBeenActive ? super.resume() : new Promise(() => {});
            }
        };
    }
    // As in a browser that gives the page no storage.
    if (noStorage)
        indexedDB.open = () => { throw new DOMException('no storage for this page', 'SecurityError'); };
    // The game reads the time of day only to seed its boards.
    if (fixedTimeOfDay)
        Date.now = () => fixedTimeOfDay;
}

// Runs `fn(...args)` in the page and returns its value. Unlike puppeteer's
// evaluate, which acts as a user gesture, it leaves the page as a player who
// has not touched it yet would (no sound until the first click or key).
async function look(page, fn, ...args) {
    if (!page.quietSession)
        page.quietSession = await page.createCDPSession();
    const reply = await page.quietSession.send('Runtime.evaluate', {
        expression: `(${fn.toString()})(...${JSON.stringify(args)})`,
        awaitPromise: true,
        returnByValue: true,
        userGesture: false,
    });
    if (reply.exceptionDetails)
        throw new Error('in the page: ' + JSON.stringify(reply.exceptionDetails.exception || reply.exceptionDetails));
    return reply.result.value;
}

// The window of the page: `width` x `height` CSS pixels at `scale` device
// pixels each, a phone's touch screen with `touch`.
function viewportOf(options) {
    return {
        width: options.width || 800, height: options.height || 600, deviceScaleFactor: options.scale || 1,
        isMobile: Boolean(options.touch), hasTouch: Boolean(options.touch),
        isLandscape: Boolean(options.touch) && (options.width || 800) > (options.height || 600),
    };
}

// Opens the page in `browser`, waits for the main screen (not with
// `noWait`). With `network` ({ latency ms, bytesPerSecond }) the page loads
// over a line that slow.
async function openGame(browser, url, options = {}) {
    const page = await browser.newPage();
    page.consoleErrors = [];
    page.on('console', (message) => {
        if (message.type() === 'error')
            page.consoleErrors.push(message.text());
    });
    page.on('pageerror', (error) => page.consoleErrors.push(String(error)));
    await page.setViewport(viewportOf(options));
    await page.evaluateOnNewDocument(pageHooks, options.fixedTimeOfDay || 0, Boolean(options.autoplayRule),
                                     Boolean(options.noStorage));
    if (options.network) {
        const session = await page.createCDPSession();
        await session.send('Network.enable');
        await session.send('Network.emulateNetworkConditions', {
            offline: false, latency: options.network.latency,
            downloadThroughput: options.network.bytesPerSecond, uploadThroughput: options.network.bytesPerSecond,
        });
    }
    if (options.beforeLoad)
        await options.beforeLoad(page);
    await page.goto(url);
    if (!options.noWait)
        await waitForPixel(page, 5, 5, [100, 0, 100], 20000);
    return page;
}

// Serves the site folder of the build in `folder` and hands out its
// address; close() stops it.
async function serve(folder) {
    const server = await startServer(path.join(folder, 'site'), 0, '127.0.0.1');
    return {
        url: `http://127.0.0.1:${server.address().port}/`,
        close: () => {
            server.close();
            server.closeAllConnections();
        },
    };
}

// The canvas as an image: pixel(x, y) gives [r, g, b].
async function readCanvas(page) {
    const data = await look(page, () => {
        const canvas = document.getElementById('canvas');
        const pixels = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
        let text = '';
        for (let i = 0; i < pixels.length; i += 4)
            text += String.fromCharCode(pixels[i], pixels[i + 1], pixels[i + 2]);
        return { width: canvas.width, height: canvas.height, text };
    });
    const bytes = Buffer.from(data.text, 'latin1');
    return {
        width: data.width,
        height: data.height,
        pixel(x, y) {
            const at = (y * data.width + x) * 3;
            return [bytes[at], bytes[at + 1], bytes[at + 2]];
        },
        // The pixels of a rectangle as one string, to compare areas.
        area(x, y, w, h) {
            let text = '';
            for (let row = y; row < y + h; row++)
                text += bytes.toString('latin1', (row * data.width + x) * 3, (row * data.width + x + w) * 3);
            return text;
        },
    };
}

async function waitForPixel(page, x, y, rgb, timeout = 5000) {
    const end = Date.now() + timeout;
    for (;;) {
        const got = await look(page, (x, y) => {
            const canvas = document.getElementById('canvas');
            return Array.from(canvas.getContext('2d').getImageData(x, y, 1, 1).data.slice(0, 3));
        }, x, y);
        if (got.every((value, i) => value === rgb[i]))
            return;
        if (Date.now() > end)
            throw new Error(`pixel (${x}, ${y}) stayed ${got}, not ${rgb}`);
        await sleep(50);
    }
}

// Waits until the canvas has had no update for `quietMs`.
async function waitForQuiet(page, quietMs = 300, timeout = 20000) {
    const end = Date.now() + timeout;
    for (;;) {
        const idle = await look(page, () => {
            const frames = window.glimboFrames;
            return frames.length ? performance.now() - frames[frames.length - 1] : 1e9;
        });
        if (idle >= quietMs)
            return;
        if (Date.now() > end)
            throw new Error('the canvas kept changing');
        await sleep(Math.max(20, quietMs - idle));
    }
}

// Waits until the canvas has had `count` more updates than `since`.
async function waitForFrames(page, since, count, timeout = 20000) {
    const end = Date.now() + timeout;
    while ((await frameCount(page)) < since + count) {
        if (Date.now() > end)
            throw new Error(`fewer than ${count} canvas updates`);
        await sleep(20);
    }
}

async function frameCount(page) {
    return look(page, () => window.glimboFrames.length);
}

// A click at a page point, in the canvas's own CSS pixels.
async function clickAt(page, x, y) {
    const box = await look(page, () => {
        const rect = document.getElementById('canvas').getBoundingClientRect();
        return { left: rect.left, top: rect.top, scale: rect.width / 640 };
    });
    const cx = box.left + (x + 0.5) * box.scale, cy = box.top + (y + 0.5) * box.scale;
    await page.mouse.move(cx, cy);
    await page.mouse.down();
    await sleep(30);
    await page.mouse.up();
}

// A tap of a finger at a page point, in the canvas's own CSS pixels (a
// touch viewport only).
async function tapAt(page, x, y) {
    const box = await look(page, () => {
        const rect = document.getElementById('canvas').getBoundingClientRect();
        return { left: rect.left, top: rect.top, scaleX: rect.width / 640, scaleY: rect.height / 480 };
    });
    await page.touchscreen.touchStart(box.left + (x + 0.5) * box.scaleX, box.top + (y + 0.5) * box.scaleY);
    await sleep(30);
    await page.touchscreen.touchEnd();
}

// The settings file as the game sees it in its save folder.
async function readSettingsFile(page) {
    return look(page, () => {
        try {
            return Array.from(Module.FS.readFile('/save/GLIMBO.CFG'));
        } catch (error) {
            return null;
        }
    });
}

module.exports = {
    PAGE_WIDTH, PAGE_HEIGHT, sleep, launchBrowser, newProfile, openGame, serve, readCanvas, waitForPixel,
    waitForQuiet, waitForFrames, frameCount, clickAt, tapAt, readSettingsFile, look, viewportOf,
};
