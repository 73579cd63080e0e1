#!/usr/bin/env node
// The browser build played in headless Chromium: one scenario a run, in a
// browser of its own with a fresh profile, or in a fresh context of the
// browser of a shared run (web/shared_run.js), as a test of node's own runner;
// the pixel figures are those of the game's screens (the main screen's
// layout, the bevel colours, the message boxes' geometry), read from the
// canvas.
//   node web/browser_test.js BUILD_FOLDER SCENARIO     (SCENARIO: see below)
//   node web/browser_test.js --list                    (the scenarios, one a line)
//   node web/browser_test.js --list-timed              (those that time what they check)
'use strict';
const assert = require('node:assert/strict');
const test = require('node:test');
const fs = require('fs');
const http = require('http');
const path = require('path');
const zlib = require('zlib');
const {
    sleep, launchBrowser, newProfile, openGame, serve, readCanvas, waitForPixel, waitForQuiet, clickAt, tapAt,
    readSettingsFile, look, viewportOf,
} = require('./browser.js');
const { hashedName, makeSite } = require('./make_site.js');
const { startServer, siteAnswers } = require('./serve.js');
const puppeteer = require('puppeteer-core');
const os = require('os');
const { execFileSync } = require('child_process');

const BACKGROUND = [100, 0, 100];
const BLACK = [0, 0, 0];
const FACE = [0, 64, 164];
const BEVEL_4 = [0, 32, 132];
const BEVEL_5 = [0, 48, 148];
const BEVEL_7 = [0, 80, 180];
const BEVEL_8 = [0, 96, 196];
const GREEN = [0, 255, 0];
const WHITE = [255, 255, 255];
const CELL = 40;

function same(a, b) {
    return a.length === b.length && a.every((value, i) => value === b[i]);
}
function expectPixel(image, x, y, rgb, what) {
    assert.deepEqual(image.pixel(x, y), rgb, `${what}: pixel (${x}, ${y})`);
}
function countColour(image, x, y, w, h, rgb) {
    let count = 0;
    for (let row = y; row < y + h; row++)
        for (let column = x; column < x + w; column++)
            if (same(image.pixel(column, row), rgb))
                count++;
    return count;
}

// Board place of level L (N = L + 3): the board is centred on (390, 220).
function boardOf(level) {
    const n = level + 3;
    return { n, left: 390 - 20 * n, top: 220 - 20 * n };
}
function cellImage(image, board, row, column) {
    return image.area(board.left + CELL * column, board.top + CELL * row, CELL, CELL);
}
// The cell that shows plain background in its middle: the empty one.
function emptyCell(image, board) {
    for (let row = 0; row < board.n; row++)
        for (let column = 0; column < board.n; column++)
            if (same(image.pixel(board.left + CELL * column + 20, board.top + CELL * row + 20), BACKGROUND))
                return { row, column };
    return null;
}

// The bevels of a raised box (x1, y1)-(x2, y2): from the outline inwards the
// left and bottom read 4, 4, 5, 5 and the top and right 8, 8, 7, 7.
function expectRaisedBox(image, x1, y1, x2, y2, what) {
    const right = x2 - 1, bottom = y2 - 1, middleY = (y1 + y2) >> 1, middleX = (x1 + x2) >> 1;
    expectPixel(image, x1, middleY, BLACK, what + ' left outline');
    expectPixel(image, right, middleY, BLACK, what + ' right outline');
    expectPixel(image, middleX, y1, BLACK, what + ' top outline');
    expectPixel(image, middleX, bottom, BLACK, what + ' bottom outline');
    [BEVEL_4, BEVEL_4, BEVEL_5, BEVEL_5].forEach((colour, i) => {
        expectPixel(image, x1 + 1 + i, middleY, colour, `${what} left bevel ${i}`);
        expectPixel(image, middleX, bottom - 1 - i, colour, `${what} bottom bevel ${i}`);
    });
    [BEVEL_8, BEVEL_8, BEVEL_7, BEVEL_7].forEach((colour, i) => {
        expectPixel(image, right - 1 - i, middleY, colour, `${what} right bevel ${i}`);
        expectPixel(image, x1 + 6, y1 + 1 + i, colour, `${what} top bevel ${i}`);
    });
}

function expectMainScreen(image, level) {
    expectPixel(image, 5, 5, BACKGROUND, 'background');
    expectPixel(image, 639, 479, BACKGROUND, "the page's bottom-right corner");
    expectPixel(image, 610, 30, BACKGROUND, 'the background patch beside the largest board');
    expectRaisedBox(image, 50, 20, 170, 100, 'title panel');
    expectPixel(image, 56, 50, FACE, 'title panel face');
    // The doubled title: every pixel of the 96 x 32 area a 2 x 2 block,
    // white letters with their black shadow; its top row lies on the
    // panel's innermost top bevel line, which shows the face there.
    let blocks = true;
    for (let y = 24; y < 56; y += 2)
        for (let x = 62; x < 158; x += 2) {
            const p = image.pixel(x, y);
            if (!same(p, image.pixel(x + 1, y)) || !same(p, image.pixel(x, y + 1)) ||
                !same(p, image.pixel(x + 1, y + 1)))
                blocks = false;
        }
    assert.ok(blocks, 'the title is doubled: every pixel a 2 x 2 block');
    assert.ok(countColour(image, 62, 24, 96, 32, WHITE) > 200, 'the doubled title has white letters');
    assert.ok(countColour(image, 62, 24, 96, 32, BLACK) > 100, 'the doubled title has a black shadow');
    expectPixel(image, 100, 24, FACE, 'the title row on the top bevel shows the face');
    expectPixel(image, 58, 24, BEVEL_7, 'the top bevel beside the title');
    expectRaisedBox(image, 50, 180, 170, 220, 'score panel');
    // The score field: six cells green on black, a single 0 in the sixth.
    assert.ok(countColour(image, 112, 190, 40, 16, BLACK) === 40 * 16, 'the first five score cells are black');
    assert.ok(countColour(image, 152, 190, 8, 16, GREEN) > 10, 'the score field shows a green 0 in its sixth cell');
    const buttons = [['Level', 220], ['Best', 260], ['Directions', 300], ['Start', 340], ['Quit', 380]];
    for (const [name, y1] of buttons) {
        expectRaisedBox(image, 50, y1, 170, y1 + 40, name + ' button');
        assert.ok(countColour(image, 50, y1, 120, 40, GREEN) > 10, `the ${name} button's first letter is green`);
    }
    expectPixel(image, 94, 273, GREEN, 'the marked B of Best');
    const board = boardOf(level);
    let tiles = 0;
    for (let row = 0; row < board.n; row++)
        for (let column = 0; column < board.n; column++) {
            const x = board.left + CELL * column, y = board.top + CELL * row;
            if (row === board.n - 1 && column === board.n - 1) {
                expectPixel(image, x + 20, y + 20, BACKGROUND, 'the empty cell');
            } else if (same(image.pixel(x, y + 20), BLACK) && same(image.pixel(x + 1, y + 20), BEVEL_4) &&
                       same(image.pixel(x + 38, y + 20), BEVEL_8)) {
                tiles++;
            }
        }
    assert.ok(tiles === board.n * board.n - 1, `level ${level} shows ${board.n * board.n - 1} tiles, found ${tiles}`);
    expectPixel(image, board.left - 1, board.top + 20, BACKGROUND, 'left of the board');
}

// A message box of `lines` lines and `half_width`, buttons in a row.
function boxGeometry(lines, halfWidth, buttons) {
    const textHeight = 18 * lines, top = 200 - 9 * lines;
    return {
        left: 310 - halfWidth, top, right: 330 + halfWidth, bottom: top + textHeight + 50,
        rowX: 320 - 40 * buttons, rowY: top + textHeight + 10,
    };
}

// The pause banner "***** GAME PAUSED *****" as the first line of a box
// whose top is `top`: five equal stars at each end, white, centred.
function bannerOf(image, top, what) {
    const x = 320 - 4 * 23, y = top + 6;
    // A glyph's shadow falls one pixel into the cell on its left, so the
    // last star of each group has a plain right edge.
    const cell = (k) => image.area(x + 8 * k, y, 8, 16);
    let stars = cell(4) === cell(22);
    for (const k of [1, 2, 3, 18, 19, 20, 21])
        if (cell(k) !== cell(0))
            stars = false;
    assert.ok(countColour(image, x, y, 8, 16, WHITE) > 4, what + ': the banner starts with a white star');
    assert.ok(stars, what + ': the banner has five stars at each end');
    assert.ok(countColour(image, x + 8 * 5, y, 8, 16, WHITE) === 0, what + ': a blank follows the stars');
    assert.ok(countColour(image, x + 8 * 6, y, 8 * 12, 16, WHITE) > 40, what + ': GAME PAUSED stands between');
    return image.area(x, y, 8 * 23, 16);
}

// The value of look(page, fn, ...args) once `done` holds for it, or its
// last value after 10 s.
async function lookUntil(page, done, fn, ...args) {
    const end = Date.now() + 10000;
    for (;;) {
        const value = await look(page, fn, ...args);
        if (done(value) || Date.now() > end)
            return value;
        await sleep(100);
    }
}

// Waits until the area (x, y, w, h) of the canvas differs from `was`.
async function waitForChange(page, x, y, w, h, was, timeout) {
    const end = Date.now() + timeout;
    while ((await readCanvas(page)).area(x, y, w, h) === was) {
        if (Date.now() > end)
            throw new Error(`the area at (${x}, ${y}) did not change`);
        await sleep(100);
    }
}

// The browser a scenario plays in. In a shared run (web/shared_run.js),
// which names its browser in GLIMBO_SHARED_BROWSER, a fresh context of that
// browser: its own storage, service workers and cache; each page there
// behaves as the focused window it would be alone, so that a window opened
// beside it takes no focus from it (a blur releases the game's held keys).
// Otherwise, and where the browser itself is restarted (`restarts`), a
// browser of its own with a fresh profile. newPage() opens a page;
// restart() starts the browser anew on its profile; close() ends it all.
async function scenarioBrowser(restarts = false) {
    const endpoint = process.env.GLIMBO_SHARED_BROWSER;
    if (endpoint && !restarts) {
        const shared = await puppeteer.connect({ browserWSEndpoint: endpoint });
        const context = await shared.createBrowserContext();
        return {
            async newPage() {
                const page = await context.newPage();
                const session = await page.createCDPSession();
                await session.send('Emulation.setFocusEmulationEnabled', { enabled: true });
                return page;
            },
            async close() {
                await context.close();
                await shared.disconnect();
            },
        };
    }
    const profile = newProfile();
    let browser = await launchBrowser(profile);
    return {
        newPage: () => browser.newPage(),
        async restart() {
            await browser.close();
            browser = await launchBrowser(profile);
        },
        async close() {
            await browser.close();
            fs.rmSync(profile, { recursive: true, force: true });
        },
    };
}

async function withGame(run, options = {}) {
    const server = await serve(BUILD);
    const browser = await scenarioBrowser(Boolean(options.restarts));
    try {
        const page = await openGame(browser, server.url, options);
        await run(page, server, async () => {
            await browser.restart();
            return openGame(browser, server.url, options);
        });
    } finally {
        await browser.close();
        server.close();
    }
}

// The save folder's records in the browser's storage, read in the page:
// key, mode, timestamp (its time, or what stands there instead), contents.
async function storedRecords(page) {
    return look(page, () => new Promise((resolve, reject) => {
        const request = indexedDB.open('/save');
        request.onerror = () => reject(String(request.error));
        request.onsuccess = () => {
            const db = request.result;
            // A storage cleared under the page has no records yet.
            if (!db.objectStoreNames.contains('FILE_DATA')) {
                db.close();
                resolve([]);
                return;
            }
            const reading = db.transaction('FILE_DATA', 'readonly');
            const keys = reading.objectStore('FILE_DATA').getAllKeys();
            const values = reading.objectStore('FILE_DATA').getAll();
            reading.onabort = () => reject(String(reading.error));
            reading.oncomplete = () => {
                db.close();
                resolve(keys.result.map((key, i) => {
                    const value = values.result[i];
                    return {
                        key, mode: value.mode,
                        timestamp: value.timestamp instanceof Date ? value.timestamp.getTime() : String(value.timestamp),
                        contents: value.contents ? Array.from(value.contents) : null,
                    };
                }));
            };
        };
    }));
}

// Replaces the stored records with `records`: [key, { mode, size, first,
// date }], `size` bytes of contents (none without), the first one `first`,
// dated now unless `date` gives what stands there instead.
async function plantRecords(page, records) {
    await look(page, (records) => new Promise((resolve, reject) => {
        const request = indexedDB.open('/save');
        request.onerror = () => reject(String(request.error));
        request.onsuccess = () => {
            const db = request.result;
            const writing = db.transaction('FILE_DATA', 'readwrite');
            const store = writing.objectStore('FILE_DATA');
            store.clear();
            for (const [key, record] of records) {
                const value = { mode: record.mode, timestamp: 'date' in record ? record.date : new Date() };
                if (record.size !== undefined) {
                    value.contents = new Uint8Array(record.size);
                    value.contents[0] = record.first || 0;
                }
                store.put(value, key);
            }
            writing.onabort = () => reject(String(writing.error));
            writing.oncomplete = () => {
                db.close();
                resolve(true);
            };
        };
    }), records);
}

const SETTINGS_RECORD = '/save/GLIMBO.CFG';
const PLAIN_FILE = 0o100666;
const FOLDER = 0o40777;

// Waits until the stored records are `expected` ([key, first byte]), each
// a whole settings file (1000 bytes, dated), or fails after `timeout`.
async function waitForRecords(page, expected, what, timeout = 5000) {
    const end = Date.now() + timeout;
    for (;;) {
        const records = await storedRecords(page);
        const got = records.map((record) => [record.key, record.contents && record.contents[0]]);
        const whole = records.every((record) => record.contents && record.contents.length === 1000 &&
                                                typeof record.timestamp === 'number' && (record.mode & 0o170000) === 0o100000);
        if (whole && JSON.stringify(got) === JSON.stringify(expected))
            return;
        if (Date.now() > end)
            assert.fail(`${what}: stored ${JSON.stringify(records.map(({ key, mode, timestamp, contents }) =>
                ({ key, mode, timestamp, length: contents && contents.length, first: contents && contents[0] })))}, expected ${JSON.stringify(expected)}`);
        await sleep(100);
    }
}

// Chooses `level` in the level box; resolves once the main screen shows
// its board, which must come within `timeout` (the save does not hold it).
async function chooseLevel(page, level, timeout = 2000) {
    await page.keyboard.press('l');
    const box = boxGeometry(4, 280, 7);
    await waitForPixel(page, box.left, box.top + 20, BLACK);
    await waitForQuiet(page, 100);
    await page.keyboard.press(String(level));
    const end = Date.now() + timeout;
    for (;;) {
        try {
            expectMainScreen(await readCanvas(page), level);
            return;
        } catch (error) {
            if (Date.now() > end)
                throw error;
        }
        await sleep(50);
    }
}

async function noticeOf(page) {
    return look(page, () => document.getElementById('notice').textContent);
}

async function waitForNotice(page, pattern, what, timeout = 6000) {
    const end = Date.now() + timeout;
    let notice;
    while (!pattern.test(notice = await noticeOf(page))) {
        if (Date.now() > end)
            assert.fail(`${what}: the notice reads "${notice}"`);
        await sleep(100);
    }
}

// Records that are no whole settings file, put in the storage between two
// visits: the next visit ignores them, clears them and starts from what is
// left (level 1 without a settings file), and its saves are kept.
const PLANTED = [
    { what: 'a stray temporary file beside the settings', level: 3, kept: [[SETTINGS_RECORD, 6]],
      records: [[SETTINGS_RECORD, { mode: PLAIN_FILE, size: 1000, first: 6 }],
                [SETTINGS_RECORD + '.42-0.tmp', { mode: PLAIN_FILE, size: 1000, first: 9 }]] },
    { what: 'GLIMBO.CFG a folder with a file in it', level: 1, kept: [],
      records: [[SETTINGS_RECORD, { mode: FOLDER }], [SETTINGS_RECORD + '/notes', { mode: PLAIN_FILE, size: 10 }]] },
    { what: 'a timestamp that is a number', level: 1, kept: [],
      records: [[SETTINGS_RECORD, { mode: PLAIN_FILE, size: 1000, first: 6, date: 12345 }]] },
    { what: 'a timestamp that is a word', level: 1, kept: [],
      records: [[SETTINGS_RECORD, { mode: PLAIN_FILE, size: 1000, first: 6, date: 'yesterday' }]] },
    { what: 'a file of 1001 bytes', level: 1, kept: [],
      records: [[SETTINGS_RECORD, { mode: PLAIN_FILE, size: 1001, first: 6 }]] },
];


// Sets the game's board one slide from solved (the last tile left of its
// place), where a player who solved it would stand, in the state the page
// exposes for tests: Module._Board, the place of the board's 16 x 16
// numbers of 32 bits, row by row. False, and nothing set, when the board
// there is not the one whose tile numbers `numbers` reads row by row (the
// picture's).
async function setOneSlideFromSolved(page, numbers, board) {
    return look(page, (layout, n) => {
        const heap = Module.HEAP32 || HEAP32;
        const at = Module._Board >> 2;
        for (let i = 0; i < n * n; i++)
            if (heap[at + 16 * Math.floor(i / n) + (i % n)] !== layout[i])
                return false;
        for (let i = 0; i < n * n; i++)
            heap[at + 16 * Math.floor(i / n) + (i % n)] = i + 1;
        heap[at + 16 * (n - 1) + n - 2] = 0;
        heap[at + 16 * (n - 1) + n - 1] = n * n - 1;
        return true;
    }, numbers, board.n);
}

// Runs `run(browser, url)` in the scenario's browser against the site folder
// served with `answer` (a server's answers) at `url`.
async function withHost(answer, run) {
    const server = await startServer(path.join(BUILD, 'site'), 0, '127.0.0.1', answer);
    const browser = await scenarioBrowser();
    try {
        await run(browser, `http://127.0.0.1:${server.address().port}/`);
    } finally {
        await browser.close();
        server.close();
        server.closeAllConnections();
    }
}

// 12:00:00 local time of a fixed day: the same seed, so the same scramble.
const NOON = new Date(2026, 0, 15, 12, 0, 0).getTime();

// Width x height of the PNG at `url`, read in the page.
async function pngSizeAt(page, url) {
    const head = Buffer.from(await look(page, async (url) => {
        const bytes = new Uint8Array(await (await fetch(url)).arrayBuffer());
        return Array.from(bytes.slice(0, 24));
    }, url));
    assert.equal(head.toString('latin1', 1, 4), 'PNG', `${url} is a PNG`);
    return `${head.readUInt32BE(16)}x${head.readUInt32BE(20)}`;
}

// The tile numbers of the board, row by row (0 the empty cell), told by
// each cell's picture against the solved board's.
function readBoard(image, solved, board) {
    const numbers = [];
    for (let row = 0; row < board.n; row++)
        for (let column = 0; column < board.n; column++) {
            const cell = cellImage(image, board, row, column);
            let number = 0;
            for (let k = 1; k < board.n * board.n && !number; k++)
                if (cell === cellImage(solved, board, Math.floor((k - 1) / board.n), (k - 1) % board.n))
                    number = k;
            numbers.push(number);
        }
    return numbers;
}

// A GET of `name` from the server at `url`: status, headers and body (a
// Host header of '' sends none).
function get(url, name, headers = {}) {
    return new Promise((resolve, reject) => {
        const target = new URL(url);
        const setHost = headers.Host !== '';
        if (!setHost)
            headers = Object.fromEntries(Object.entries(headers).filter(([key]) => key !== 'Host'));
        http.get({ host: target.hostname, port: target.port, path: name, headers, setHost }, (reply) => {
            const parts = [];
            reply.on('data', (part) => parts.push(part));
            reply.on('end', () => resolve({ status: reply.statusCode, headers: reply.headers, body: Buffer.concat(parts) }));
        }).on('error', reject);
    });
}

const SCENARIOS = {
    // The page: title, icon, focus, centred crisp canvas, whole-number scale.
    async page() {
        await withGame(async (page, server) => {
            assert.ok(await page.title() === 'Glimbo', 'the page title is Glimbo');
            const icon = await look(page, async () => {
                const link = document.querySelector('link[rel=icon]');
                const bytes = new Uint8Array(await (await fetch(link.href)).arrayBuffer());
                return Array.from(bytes.slice(0, 24));
            });
            const view = Buffer.from(icon);
            assert.ok(view.toString('latin1', 1, 4) === 'PNG', 'the favicon is a PNG');
            assert.ok(view.readUInt32BE(16) === 32 && view.readUInt32BE(20) === 32, 'the favicon is 32 x 32');
            const layout = await look(page, () => {
                const canvas = document.getElementById('canvas');
                const rect = canvas.getBoundingClientRect();
                return {
                    focused: document.activeElement === canvas, left: rect.left, right: innerWidth - rect.right,
                    top: rect.top, width: rect.width, height: rect.height,
                    rendering: getComputedStyle(canvas).imageRendering, pixels: [canvas.width, canvas.height],
                };
            });
            assert.ok(layout.focused, 'the canvas has the keyboard focus on load');
            assert.ok(layout.width === 1280 && layout.height === 960, `at 1400 x 1100 the canvas is shown at 2x (${layout.width} x ${layout.height})`);
            assert.ok(Math.abs(layout.left - layout.right) <= 1, 'the canvas is centred');
            assert.ok(layout.rendering === 'pixelated', 'the canvas is drawn without smoothing');
            assert.ok(same(layout.pixels, [640, 480]), `the canvas holds the 640 x 480 picture (${layout.pixels})`);
            assert.ok(page.consoleErrors.length === 0, 'no error on load: ' + page.consoleErrors.join('; '));
            // What a search result, a home screen and a screen reader show.
            const head = await look(page, () => ({
                description: document.querySelector('meta[name=description]')?.content || '',
                touchIcon: document.querySelector('link[rel=apple-touch-icon]')?.href || '',
                role: document.getElementById('canvas').getAttribute('role'),
                label: document.getElementById('canvas').getAttribute('aria-label') || '',
            }));
            assert.match(head.description, /sliding-tile puzzle/, 'the page describes the game');
            assert.equal(await pngSizeAt(page, head.touchIcon), '192x192', 'the home-screen icon');
            assert.equal(head.role, 'img', 'the canvas is announced as a picture');
            assert.match(head.label, /^Glimbo/, 'the canvas has a name');
            // A keyboard's letter reaches the game with no click first.
            await page.keyboard.press('l');
            await waitForPixel(page, 30, 200, BLACK);
        }, { width: 1400, height: 1100 });
    },

    // F11 and Alt+Enter: the page fills the screen, on black, the picture
    // takes clicks there, and the game's own keys keep working.
    async fullscreen() {
        await withGame(async (page) => {
            const state = () => look(page, () => ({
                full: document.fullscreenElement === document.documentElement,
                background: getComputedStyle(document.body).backgroundColor,
            }));
            await page.keyboard.press('F11');
            await sleep(300);
            let now = await state();
            assert.ok(now.full, 'F11 puts the page in fullscreen');
            assert.equal(now.background, 'rgb(0, 0, 0)', 'the picture is on black in fullscreen');
            // Best (its button at 20-200, 260-300): the best times' box.
            await clickAt(page, 110, 280);
            await waitForPixel(page, 200, 100, FACE);
            // Enter without Alt is the game's: it closes the box.
            await page.keyboard.press('Enter');
            await waitForPixel(page, 200, 100, BACKGROUND);
            await page.keyboard.down('Alt');
            await page.keyboard.press('Enter');
            await page.keyboard.up('Alt');
            await sleep(300);
            now = await state();
            assert.ok(!now.full, 'Alt+Enter leaves fullscreen');
            assert.notEqual(now.background, 'rgb(0, 0, 0)', 'the page has its own background again');
            await page.keyboard.down('Alt');
            await page.keyboard.press('Enter');
            await sleep(300);
            await page.keyboard.up('Alt');
            assert.ok((await state()).full, 'Alt+Enter puts the page in fullscreen again');
            // The game saw none of those keys: its Level key still opens
            // the level box, as F1 opens the about box.
            await page.keyboard.press('l');
            await waitForPixel(page, 30, 200, BLACK);
        });
    },

    async main_screen() {
        await withGame(async (page) => {
            expectMainScreen(await readCanvas(page), 1);
        });
    },

    // The level box, level 3 chosen and kept in IndexedDB across a reload
    // and a restart of the browser.
    async level_choice() {
        await withGame(async (page, server, restart) => {
            await page.keyboard.press('l');
            const box = boxGeometry(4, 280, 7);
            await waitForPixel(page, box.left, box.top + 20, BLACK);
            await waitForQuiet(page);
            let image = await readCanvas(page);
            expectRaisedBox(image, box.left, box.top, box.right, box.bottom, 'level box');
            for (let i = 0; i < 7; i++) {
                const x1 = box.rowX + 80 * i;
                expectRaisedBox(image, x1, box.rowY, x1 + 80, box.rowY + 30, `level button ${i + 1}`);
                assert.ok(countColour(image, x1, box.rowY, 80, 30, GREEN) > 10, `level button ${i + 1} has a green digit`);
            }
            assert.ok(countColour(image, 220, box.top + 6, 200, 16, WHITE) > 100, 'the box has its first line of text');
            await page.keyboard.press('3');
            await waitForPixel(page, boardOf(3).left, boardOf(3).top + 20, BLACK);
            await waitForQuiet(page);
            expectMainScreen(await readCanvas(page), 3);
            const saved = await readSettingsFile(page);
            assert.ok(saved && saved.length === 1000 && saved[0] === 6, `GLIMBO.CFG holds 1000 bytes with byte 0 = 6 (${saved && saved.length} bytes, byte 0 ${saved && saved[0]})`);
            await page.reload();
            await waitForPixel(page, 5, 5, BACKGROUND, 20000);
            await waitForQuiet(page);
            const reloaded = await readSettingsFile(page);
            assert.ok(reloaded && reloaded.length === 1000 && reloaded[0] === 6, 'after a reload GLIMBO.CFG still holds byte 0 = 6');
            expectMainScreen(await readCanvas(page), 3);
            page = await restart();
            await waitForQuiet(page);
            const restarted = await readSettingsFile(page);
            assert.ok(restarted && restarted.length === 1000 && restarted[0] === 6, 'after a restart of the browser GLIMBO.CFG still holds byte 0 = 6');
            expectMainScreen(await readCanvas(page), 3);
        }, { restarts: true });
    },

    // Start scrambles the board, a click slides a tile, Best and
    // Directions show the pause banner while the game runs.
    async game() {
        await withGame(async (page) => {
            const board = boardOf(1);
            await waitForQuiet(page);
            const solved = await readCanvas(page);
            // The clock's first tick comes a second after the scramble.
            await page.keyboard.press('s');
            await waitForChange(page, 152, 190, 8, 16, solved.area(152, 190, 8, 16), 20000);
            await waitForQuiet(page, 100);
            let image = await readCanvas(page);
            let inPlace = 0;
            for (let row = 0; row < board.n; row++)
                for (let column = 0; column < board.n; column++) {
                    const cell = cellImage(image, board, row, column);
                    const isEmpty = same(image.pixel(board.left + CELL * column + 20, board.top + CELL * row + 20), BACKGROUND);
                    if (!isEmpty && cell === cellImage(solved, board, row, column))
                        inPlace++;
                }
            assert.ok(inPlace === 0, `after Start no tile is in its place (${inPlace} are)`);
            assert.ok(image.area(50, 340, 120, 40) !== solved.area(50, 340, 120, 40), 'Start became Stop');

            const empty = emptyCell(image, board);
            assert.ok(empty !== null, 'the scrambled board has an empty cell');
            const neighbour = empty.column > 0 ? { row: empty.row, column: empty.column - 1 }
                                               : { row: empty.row, column: empty.column + 1 };
            const tile = cellImage(image, board, neighbour.row, neighbour.column);
            await clickAt(page, board.left + CELL * neighbour.column + 20, board.top + CELL * neighbour.row + 20);
            await sleep(200);
            await waitForQuiet(page);
            image = await readCanvas(page);
            assert.ok(cellImage(image, board, empty.row, empty.column) === tile, 'the clicked tile slid into the empty cell');
            const nowEmpty = emptyCell(image, board);
            assert.ok(nowEmpty && nowEmpty.row === neighbour.row && nowEmpty.column === neighbour.column, 'its cell is empty now');

            await page.keyboard.press('b');
            const best = boxGeometry(17, 152, 1);
            await waitForPixel(page, best.left, best.top + 20, BLACK);
            await waitForQuiet(page);
            image = await readCanvas(page);
            expectRaisedBox(image, best.left, best.top, best.right, best.bottom, 'best-times box');
            const bestBanner = bannerOf(image, best.top, 'Best');
            await page.keyboard.press('Enter');
            await waitForPixel(page, best.right - 4, best.top + 20, BACKGROUND);
            await waitForQuiet(page);

            await page.keyboard.press('d');
            const directions = boxGeometry(9, 140, 1);
            assert.ok(directions.left === 170 && directions.top === 119 && directions.bottom === 331, 'directions box of 9 lines');
            await waitForPixel(page, 170, 200, BLACK);
            await waitForQuiet(page);
            image = await readCanvas(page);
            expectRaisedBox(image, 170, 119, 470, 331, 'directions box');
            expectRaisedBox(image, 280, directions.rowY, 360, directions.rowY + 30, 'its OK button');
            const directionsBanner = bannerOf(image, 119, 'Directions');
            assert.ok(bestBanner === directionsBanner, 'both boxes show the same banner');
            await page.keyboard.press('Enter');
            await waitForPixel(page, 170, 200, BACKGROUND);
        });
    },

    // Sound starts with the first input, silent and without error before.
    // Headless Chromium lets any page play sound at once, so the page's
    // AudioContext is made to keep the usual rule: made before the player's
    // first click or key, it starts suspended and resumes only after one.
    async audio() {
        await withGame(async (page) => {
            await sleep(500);
            const before = await look(page, () => Module.glimboAudioState());
            assert.ok(before !== 'running', `no sound runs before the first input (${before})`);
            await page.keyboard.press('s');
            // The sound, and the effects the page makes, come a little
            // after the key: later on a busy machine.
            const after = await lookUntil(page, (state) => state === 'running', () => Module.glimboAudioState());
            assert.ok(after === 'running', `sound runs after the first key (${after})`);
            const names = ['glimbo', 'change', 'new_game', 'slide', 'score', 'end_game'];
            const allMade = (names) => names.every((name) => {
                try {
                    return Boolean(Module.FS.stat(`/glimbo/SOUNDS/${name}.wav`));
                } catch (error) {
                    return false;
                }
            });
            await lookUntil(page, (made) => made, allMade, names);
            // The page made the six effects itself: the build's bytes.
            for (const name of names) {
                const made = await look(page, (name) => Array.from(Module.FS.readFile(`/glimbo/SOUNDS/${name}.wav`)), name);
                const built = fs.readFileSync(path.join(BUILD, 'generated', 'sounds', name + '.wav'));
                assert.ok(Buffer.from(made).equals(built), `${name}.wav made by the page is the build's`);
            }
            assert.ok(page.consoleErrors.length === 0, 'no error: ' + page.consoleErrors.join('; '));
        }, { autoplayRule: true });
    },

    // Without the browser's storage the game still runs and saves for this
    // visit, and the page says that the settings will not be kept.
    async no_storage() {
        await withGame(async (page) => {
            const notice = await look(page, () => document.getElementById('notice').textContent);
            assert.ok(/Cannot read the browser's storage .*no storage for this page.*this visit only/.test(notice),
                   `the page says why settings are not kept ("${notice}")`);
            expectMainScreen(await readCanvas(page), 1);
            await page.keyboard.press('l');
            await waitForPixel(page, 30, 200, BLACK);
            // The box takes keys once it stands whole, as a player sees it.
            await waitForQuiet(page, 100);
            await page.keyboard.press('3');
            await waitForPixel(page, boardOf(3).left, boardOf(3).top + 20, BLACK);
            await waitForQuiet(page);
            expectMainScreen(await readCanvas(page), 3);
            const saved = await readSettingsFile(page);
            assert.ok(saved && saved.length === 1000 && saved[0] === 6, 'the level is saved for this visit');
            assert.ok(page.consoleErrors.every((text) => /storage/.test(text)), 'no error but the notice: ' +
                   page.consoleErrors.join('; '));
        }, { noStorage: true });
    },

    // Records of every odd kind in the storage between visits (PLANTED).
    async storage_records() {
        await withGame(async (page) => {
            for (const planted of PLANTED) {
                await plantRecords(page, planted.records);
                await page.reload();
                await waitForPixel(page, 5, 5, BACKGROUND, 20000);
                await waitForQuiet(page);
                expectMainScreen(await readCanvas(page), planted.level);
                assert.equal(await noticeOf(page), '', `${planted.what}: no notice`);
                await waitForRecords(page, planted.kept, `${planted.what}: cleared at start`);
                await chooseLevel(page, 2);
                await look(page, () => Module.glimboSavesStored().then(() => true));
                await waitForRecords(page, [[SETTINGS_RECORD, 5]], `${planted.what}: the next save is kept`);
            }
        });
    },

    // The storage full, held by another transaction, and cleared under the
    // page: each save goes on at once; one that cannot be kept is given up
    // with a notice, and the next one is kept once the storage takes it.
    async storage_faults() {
        await withGame(async (page, server) => {
            const origin = new URL(server.url).origin;
            const session = await page.createCDPSession();
            await chooseLevel(page, 3);
            await waitForRecords(page, [[SETTINGS_RECORD, 6]], 'the first save');

            // A full disk: every write refused as the browser refuses it,
            // worded as a full disk whatever the browser's name for it, its
            // reason beside the words.
            const fill = (fault) => look(page, (fault) => {
                const put = window.glimboPut || (window.glimboPut = IDBObjectStore.prototype.put);
                IDBObjectStore.prototype.put = fault ? () => {
                    throw new DOMException(fault.reason, fault.name);
                } : put;
                return true;
            }, fault);
            const faults = [
                { name: 'QuotaExceededError', reason: 'the disk is full', words: 'error -51: disk full' },
                { name: 'UnknownError', reason: 'IO error: /profile/IndexedDB/000004.log: No space left on device (ChromeMethodBFE: 15::Append::1)',
                  words: 'error -51: disk full' },
                { name: 'UnknownError', reason: 'Internal error', words: 'error -29: input/output error' },
            ];
            for (const fault of faults) {
                await fill(fault);
                await chooseLevel(page, 4);
                const pattern = new RegExp(`Cannot keep /save/GLIMBO\\.CFG in the browser's storage \\(${fault.words}, ` +
                                           fault.reason.replace(/[.*+?^${}()|[\]\\/]/g, '\\$&') + '\\): the next save tries again');
                await waitForNotice(page, pattern, `${fault.name}, ${fault.reason}`);
                await waitForRecords(page, [[SETTINGS_RECORD, 6]], 'the storage full: the last kept save stays');
                await fill(null);
                await chooseLevel(page, 3);
                await waitForRecords(page, [[SETTINGS_RECORD, 6]], 'room again: the save is kept');
                await waitForNotice(page, /kept in the browser's storage again/, 'room again');
            }
            await chooseLevel(page, 5);
            await waitForRecords(page, [[SETTINGS_RECORD, 8]], 'room again: the save is kept');

            // Another transaction holds the store for 5 s.
            await look(page, () => {
                const request = indexedDB.open('/save');
                request.onsuccess = () => {
                    const store = request.result.transaction('FILE_DATA', 'readwrite').objectStore('FILE_DATA');
                    const until = Date.now() + 5000;
                    const hold = () => {
                        if (Date.now() < until)
                            store.get('nothing').onsuccess = hold;
                    };
                    hold();
                };
                return true;
            });
            await sleep(200);
            const held = Date.now();
            await chooseLevel(page, 2);
            assert.ok(Date.now() - held < 2000, 'a save behind a held storage does not hold the game');
            await waitForNotice(page, /Cannot keep .*no answer in 3 s/, 'the storage held');
            await waitForRecords(page, [[SETTINGS_RECORD, 8]], 'the storage held: the last kept save stays', 8000);
            await chooseLevel(page, 1);
            await waitForRecords(page, [[SETTINGS_RECORD, 4]], 'the storage free again: the save is kept', 8000);

            await session.send('Storage.clearDataForOrigin', { origin, storageTypes: 'indexeddb' });
            await waitForRecords(page, [], 'the site\'s storage cleared');
            await chooseLevel(page, 6);
            await waitForRecords(page, [[SETTINGS_RECORD, 9]], 'after the storage was cleared: the save is kept');
            await page.reload();
            await waitForPixel(page, 5, 5, BACKGROUND, 20000);
            await waitForQuiet(page);
            expectMainScreen(await readCanvas(page), 6);
        });
    },

    // Storage that cannot be read at start is not written all visit: the
    // notice says that settings last for this visit, and they do.
    async storage_unreadable() {
        await withGame(async (page) => {
            await chooseLevel(page, 3);
            await waitForRecords(page, [[SETTINGS_RECORD, 6]], 'the first save');
            await page.evaluateOnNewDocument(() => {
                IDBObjectStore.prototype.openCursor = () => {
                    throw new DOMException('the record cannot be read', 'DataError');
                };
            });
            await page.reload();
            await waitForPixel(page, 5, 5, BACKGROUND, 20000);
            await waitForQuiet(page);
            assert.match(await noticeOf(page), /Cannot read the browser's storage .*cannot be read.*this visit only/);
            expectMainScreen(await readCanvas(page), 1);
            await chooseLevel(page, 5);
            await sleep(500);
            const saved = await readSettingsFile(page);
            assert.ok(saved && saved.length === 1000 && saved[0] === 8, 'the level is saved for this visit');
            await waitForRecords(page, [[SETTINGS_RECORD, 6]], 'the storage is as it was');
        });
    },

    // A script that does not arrive: the page says so and loads it again.
    async script_fails() {
        let failing = true;
        const answer = siteAnswers(path.join(BUILD, 'site'));
        const failOrAnswer = (request, response) => {
            if (failing && /^\/glimbo\.[0-9a-f]{10}\.js$/.test(request.url))
                response.writeHead(503).end();
            else
                answer(request, response);
        };
        await withHost(failOrAnswer, async (browser, url) => {
            const page = await openGame(browser, url, { noWait: true });
            await page.waitForFunction(() => getComputedStyle(document.getElementById('ended')).display !== 'none',
                                       { timeout: 10000 });
            const shown = await look(page, () => ({
                text: document.getElementById('ended').innerText,
                loading: getComputedStyle(document.getElementById('loading')).display,
                focused: document.activeElement.id,
            }));
            assert.match(shown.text, /could not load/, 'the page says that the game could not load');
            assert.match(shown.text, /Try again/, 'the page offers to try again');
            assert.equal(shown.loading, 'none', 'no loading bar stays');
            assert.equal(shown.focused, 'again', 'the button has the focus');
            failing = false;
            await Promise.all([page.waitForNavigation(), page.click('#again')]);
            await waitForPixel(page, 5, 5, BACKGROUND, 20000);
            await waitForQuiet(page);
            expectMainScreen(await readCanvas(page), 1);
        });
    },

    // Quit ends the game; the page says so, keeps its place, and starts again.
    async quit() {
        await withGame(async (page) => {
            await page.keyboard.press('q');
            await page.waitForFunction(() => getComputedStyle(document.getElementById('ended')).display !== 'none',
                                       { timeout: 10000 });
            const ended = await look(page, () => {
                const panel = document.getElementById('ended').getBoundingClientRect();
                return { text: document.getElementById('ended').innerText, width: panel.width, height: panel.height,
                         canvas: getComputedStyle(document.getElementById('canvas')).display };
            });
            assert.ok(/The game has ended/.test(ended.text), 'the page says that the game has ended');
            assert.ok(/Play again/.test(ended.text), 'the page offers to start again');
            assert.ok(ended.width === 640 && ended.height === 480, 'the page keeps the game\'s place');
            await Promise.all([page.waitForNavigation(), page.click('#again')]);
            await waitForPixel(page, 5, 5, BACKGROUND, 20000);
            await waitForQuiet(page);
            expectMainScreen(await readCanvas(page), 1);
        });
    },

    // The page's keys once the game has ended, after Quit and on the error
    // panel: Tab, Enter and Space work on the focused "Play again". Before
    // that, keys held when the page loses the focus are released then, as
    // on the desktop: the game is handed their key-up.
    async end_panel_keys() {
        await withGame(async (page) => {
            await page.keyboard.down('Shift');
            await page.keyboard.down('KeyX');
            const handed = await look(page, () => {
                window.dispatchEvent(new Event('blur'));
                return glimboInput.queue.filter((event) => event[0] === GLIMBO_KEY && event[1] === 0).map((event) => event[2]);
            });
            assert.deepEqual(handed.sort((a, b) => a - b), [0x1B, 0xE1], 'the held X and Shift are released');
            await page.keyboard.up('KeyX');
            await page.keyboard.up('Shift');

            const panels = [
                { what: 'after Quit', end: () => page.keyboard.press('q') },
                { what: 'on the error panel', end: () => look(page, () => glimboShowError('Glimbo - Error', 'a failure')) },
            ];
            for (const panel of panels) {
                for (const key of ['Tab', 'Enter', 'Space']) {
                    const what = `${key} ${panel.what}`;
                    await panel.end();
                    await page.waitForFunction(() => getComputedStyle(document.getElementById('ended')).display !== 'none',
                                               { timeout: 10000 });
                    assert.equal(await look(page, () => {
                        const again = document.getElementById('again');
                        again.addEventListener('keydown', (event) => { window.keptDefault = !event.defaultPrevented; });
                        return document.activeElement.id;
                    }), 'again', `${what}: "Play again" has the focus`);
                    if (key === 'Tab') {
                        await page.keyboard.press(key);
                        const after = await look(page, () => ({ kept: window.keptDefault, focused: document.activeElement.id }));
                        assert.equal(after.kept, true, `${what}: the key's default is kept`);
                        assert.notEqual(after.focused, 'again', `${what}: the focus moves on`);
                        await page.reload();
                    } else {
                        await Promise.all([page.waitForNavigation({ timeout: 5000 }), page.keyboard.press(key)]);
                    }
                    await waitForPixel(page, 5, 5, BACKGROUND, 20000);
                    await waitForQuiet(page);
                }
            }
        });
    },

    // The site folder holds what the page needs and nothing else: the page,
    // the worker, the manifest and what they name, each compressed form
    // beside its file the same bytes, each hashed name its content's.
    async site_folder() {
        const site = path.join(BUILD, 'site');
        const read = (name) => fs.readFileSync(path.join(site, name));
        const present = fs.readdirSync(site, { withFileTypes: true });
        assert.deepEqual(present.filter((entry) => !entry.isFile()).map((entry) => entry.name), [],
                         'the site folder has no folders');
        const page = read('index.html').toString();
        const worker = read('service_worker.js').toString();
        const named = new Set(['index.html', 'service_worker.js']);
        for (const [, name] of page.matchAll(/(?:src|href)="([^"]+)"/g))
            named.add(name);
        named.add(page.match(/WASM_FILE = '([^']+)'/)[1]);
        const manifestName = page.match(/rel="manifest" href="([^"]+)"/)[1];
        for (const icon of JSON.parse(read(manifestName)).icons)
            named.add(icon.src);
        const kept = JSON.parse(worker.match(/const FILES = (\[.*\]);/)[1]);
        assert.deepEqual([...kept].sort(), [...named].filter((name) => name !== 'service_worker.js').sort(),
                         "the worker keeps every file the page needs, and only those");
        for (const name of named) {
            const bytes = read(name);
            const match = name.match(/^(.*)\.[0-9a-f]{10}(\.[a-z]+)$/);
            if (match)
                assert.equal(name, hashedName(match[1] + match[2], bytes), `${name} is named for its content`);
        }
        for (const { name } of present) {
            const base = name.replace(/\.(gz|br)$/, '');
            assert.ok(named.has(base), `${name} is something the page needs`);
            if (name.endsWith('.gz'))
                assert.ok(zlib.gunzipSync(read(name)).equals(read(base)), `${name} holds ${base}`);
            if (name.endsWith('.br'))
                assert.ok(zlib.brotliDecompressSync(read(name)).equals(read(base)), `${name} holds ${base}`);
        }
        for (const { name } of present)
            assert.ok(!/tests|\.data$|^glimbo\.(js|wasm)$/.test(name), `the site has no ${name}`);
        for (const kind of ['.js', '.wasm', '.html'])
            assert.ok(present.some(({ name }) => name.endsWith(kind + '.br')) &&
                      present.some(({ name }) => name.endsWith(kind + '.gz')), `the ${kind} files come compressed`);
        // The zip to upload: the site folder's files by name, the same bytes.
        const zip = fs.readdirSync(BUILD).find((name) => /^glimbo-[0-9.]+-web\.zip$/.test(name));
        assert.ok(zip, 'the build makes glimbo-<version>-web.zip');
        const listed = execFileSync('cmake', ['-E', 'tar', 'tf', path.join(BUILD, zip)], { encoding: 'utf8' })
            .trim().split('\n');
        assert.deepEqual(listed, present.map(({ name }) => name).sort(), 'the zip holds the site folder, names sorted');
        const unpacked = fs.mkdtempSync(path.join(os.tmpdir(), 'glimbo-zip-'));
        try {
            execFileSync('cmake', ['-E', 'tar', 'xf', path.join(BUILD, zip)], { cwd: unpacked });
            for (const name of listed)
                assert.ok(fs.readFileSync(path.join(unpacked, name)).equals(read(name)), `${name} in the zip is the site's`);
        } finally {
            fs.rmSync(unpacked, { recursive: true, force: true });
        }
    },

    // The local server: the compressed form the browser takes, a validator
    // on every answer and 304 for a file the browser has, long keeping for
    // hashed names only, and nothing from outside the site folder.
    async serving() {
        const server = await serve(BUILD);
        try {
            const site = path.join(BUILD, 'site');
            const wasm = fs.readdirSync(site).find((name) => /^glimbo\.[0-9a-f]{10}\.wasm$/.test(name));
            const cases = [
                { what: 'the page, brotli', path: '/', encoding: 'br, gzip', status: 200, as: 'br', file: 'index.html', keep: 'no-cache' },
                { what: 'the page, gzip', path: '/index.html', encoding: 'gzip', status: 200, as: 'gzip', file: 'index.html', keep: 'no-cache' },
                { what: 'the page, plain', path: '/', encoding: '', status: 200, as: null, file: 'index.html', keep: 'no-cache' },
                { what: 'brotli refused', path: '/', encoding: 'br;q=0, gzip', status: 200, as: 'gzip', file: 'index.html', keep: 'no-cache' },
                { what: 'the WebAssembly', path: '/' + wasm, encoding: 'gzip, deflate, br', status: 200, as: 'br', file: wasm, keep: 'public, max-age=31536000, immutable', type: 'application/wasm' },
                { what: 'the worker', path: '/service_worker.js', encoding: 'gzip', status: 200, as: 'gzip', file: 'service_worker.js', keep: 'no-cache' },
                { what: 'the tests', path: '/glimbo_unit_tests_catching.wasm', encoding: 'gzip', status: 404 },
                { what: 'a build file', path: '/../CMakeCache.txt', encoding: '', status: 404 },
                { what: 'an unhashed name', path: '/glimbo.wasm', encoding: '', status: 404 },
                { what: 'a compressed form by name', path: '/index.html.gz', encoding: '', status: 404 },
                { what: 'a NUL byte', path: '/index.html%00.png', encoding: '', status: 400 },
                { what: 'an escape that decodes to nothing', path: '/%E0%A4%A', encoding: '', status: 400 },
            ];
            for (const test of cases) {
                const reply = await get(server.url, test.path, { 'Accept-Encoding': test.encoding });
                assert.equal(reply.status, test.status, `${test.what}: status`);
                if (test.status !== 200)
                    continue;
                const headers = reply.headers;
                assert.equal(headers['content-encoding'], test.as || undefined, `${test.what}: encoding`);
                assert.equal(headers['cache-control'], test.keep, `${test.what}: keeping`);
                assert.match(headers.vary || '', /Accept-Encoding/, `${test.what}: varies by encoding`);
                if (test.type)
                    assert.equal(headers['content-type'], test.type, `${test.what}: type`);
                const body = test.as === 'br' ? zlib.brotliDecompressSync(reply.body)
                    : test.as === 'gzip' ? zlib.gunzipSync(reply.body) : reply.body;
                assert.ok(body.equals(fs.readFileSync(path.join(site, test.file))), `${test.what}: the file's bytes`);
                assert.ok(headers.etag && headers['last-modified'], `${test.what}: validators`);
                const again = await get(server.url, test.path, { 'Accept-Encoding': test.encoding, 'If-None-Match': headers.etag });
                assert.equal(again.status, 304, `${test.what}: the same version again by its ETag`);
                assert.equal(again.body.length, 0, `${test.what}: 304 has no body`);
                const since = await get(server.url, test.path, { 'Accept-Encoding': test.encoding, 'If-Modified-Since': headers['last-modified'] });
                assert.equal(since.status, 304, `${test.what}: unchanged since its Last-Modified`);
                const other = await get(server.url, test.path, { 'Accept-Encoding': test.encoding, 'If-None-Match': '"other"' });
                assert.equal(other.status, 200, `${test.what}: another version's ETag gets the file`);
            }
            // Only a request to the loopback names and addresses with the
            // server's port is answered: a page elsewhere whose own name
            // resolves to 127.0.0.1 gets nothing.
            const port = new URL(server.url).port;
            const hosts = [
                { host: `127.0.0.1:${port}`, status: 200 },
                { host: `localhost:${port}`, status: 200 },
                { host: `LocalHost:${port}`, status: 200 },
                { host: `[::1]:${port}`, status: 200 },
                { host: `glimbo.example:${port}`, status: 421 },
                { host: `localhost.example:${port}`, status: 421 },
                { host: `127.0.0.1:${Number(port) + 1}`, status: 421 },
                { host: 'localhost', status: 421 },
                { host: '', status: 400 },   // none: no HTTP/1.1 request at all
            ];
            for (const test of hosts) {
                const reply = await get(server.url, '/', { Host: test.host });
                assert.equal(reply.status, test.status, `Host "${test.host}"`);
            }
        } finally {
            server.close();
        }
        // Links inside the folder: served only where they lead to a file
        // inside it.
        const work = fs.mkdtempSync(path.join(os.tmpdir(), 'glimbo-links-'));
        const site = path.join(work, 'site');
        fs.mkdirSync(site);
        fs.writeFileSync(path.join(site, 'index.html'), 'inside');
        fs.writeFileSync(path.join(site, 'page.html'), 'page');
        fs.writeFileSync(path.join(work, 'secret.html'), 'outside');
        fs.writeFileSync(path.join(work, 'secret.html.gz'), zlib.gzipSync('outside'));
        fs.symlinkSync('index.html', path.join(site, 'same.html'));
        fs.symlinkSync(path.join(work, 'secret.html'), path.join(site, 'out.html'));
        fs.symlinkSync('../secret.html', path.join(site, 'up.html'));
        fs.symlinkSync(work, path.join(site, 'above'));
        fs.symlinkSync(path.join(work, 'secret.html.gz'), path.join(site, 'page.html.gz'));
        const linked = await startServer(site, 0, '127.0.0.1');
        try {
            const url = `http://127.0.0.1:${linked.address().port}/`;
            const cases = [
                { what: 'a link to a file inside', path: '/same.html', status: 200, body: 'inside' },
                { what: 'an absolute link out', path: '/out.html', status: 404 },
                { what: 'a relative link out', path: '/up.html', status: 404 },
                { what: 'a linked folder outside', path: '/above/secret.html', status: 404 },
                { what: 'a compressed form linked out', path: '/page.html', status: 200, body: 'page' },
            ];
            for (const test of cases) {
                const reply = await get(url, test.path, { 'Accept-Encoding': 'gzip' });
                assert.equal(reply.status, test.status, `${test.what}: status`);
                if (test.body !== undefined) {
                    assert.equal(reply.headers['content-encoding'], undefined, `${test.what}: sent as it is`);
                    assert.equal(reply.body.toString(), test.body, `${test.what}: the file's bytes`);
                }
            }
        } finally {
            linked.close();
            linked.closeAllConnections();
            fs.rmSync(work, { recursive: true, force: true });
        }
    },

    // On a slow line (1.6 Mbit/s, 150 ms) the page shows how far the
    // download is before the game's first frame.
    async loading_progress() {
        await withGame(async (page) => {
            const progress = await look(page, () => window.glimboProgress);
            const before = progress.filter((step) => step.frames === 0 && step.shown);
            const percents = before.map((step) => Number((step.text.match(/(\d+) %/) || [])[1]));
            assert.ok(percents.some((percent) => percent > 0 && percent < 100),
                      `a share between 0 and 100 % is shown before the first frame (${percents.join(', ')})`);
            assert.ok(percents.every((percent, i) => i === 0 || percent >= percents[i - 1]), 'the share only grows');
            const shown = await look(page, () => getComputedStyle(document.getElementById('loading')).display);
            assert.equal(shown, 'none', 'the progress goes once the game runs');
            expectMainScreen(await readCanvas(page), 1);
        }, { network: { latency: 150, bytesPerSecond: 1.6e6 / 8 } });
    },


    // A phone, 390 x 844 CSS pixels at 3 device pixels each: upright the
    // picture fills the width at a fraction; on its side a whole 2 device
    // pixels a game pixel fill 89 % of the height. In both a tap lands on
    // the game pixel under the finger: 4 pixels inside a tile's edge.
    // Then, after a best time, the page's own input takes the phone's
    // keyboard for the name entry, and lets it go with the box. The board
    // is set one slide from solved in the game's memory, which is where a
    // player who solved it would stand.
    async phone() {
        const layouts = [
            { name: 'upright', width: 390, height: 844, css: [390, 292.5] },
            { name: 'on its side', width: 844, height: 390, css: [640 * 2 / 3, 320] },
        ];
        await withGame(async (page) => {
            const board = boardOf(1);
            const solved = await readCanvas(page);
            await tapAt(page, 110, 360);   // Start
            // The scramble starts after the start chime and runs without a
            // pause until it is done.
            const size = CELL * board.n;
            await waitForChange(page, board.left, board.top, size, size, solved.area(board.left, board.top, size, size), 20000);
            await waitForQuiet(page, 150);
            for (const layout of layouts) {
                await page.setViewport(viewportOf({ width: layout.width, height: layout.height, scale: 3, touch: true }));
                await sleep(100);
                const shown = await look(page, () => {
                    const rect = document.getElementById('canvas').getBoundingClientRect();
                    return { width: rect.width, height: rect.height, rendering: getComputedStyle(document.getElementById('canvas')).imageRendering };
                });
                assert.ok(Math.abs(shown.width - layout.css[0]) < 0.5 && Math.abs(shown.height - layout.css[1]) < 0.5,
                          `${layout.name}: the canvas is ${shown.width} x ${shown.height} CSS pixels, expected ${layout.css}`);
                assert.equal(shown.rendering, 'pixelated', `${layout.name}: nearest-neighbour scaling`);
                await waitForQuiet(page, 100);
                const image = await readCanvas(page);
                const empty = emptyCell(image, board);
                const right = empty.column < board.n - 1;
                const tile = { row: empty.row, column: empty.column + (right ? 1 : -1) };
                const picture = cellImage(image, board, tile.row, tile.column);
                // The edge away from the empty cell: a tap 4 pixels in still
                // hits this tile, 4 pixels further out the next one.
                const x = board.left + CELL * tile.column + (right ? CELL - 5 : 4);
                await tapAt(page, x, board.top + CELL * tile.row + 20);
                await sleep(200);
                await waitForQuiet(page);
                const after = await readCanvas(page);
                assert.equal(cellImage(after, board, empty.row, empty.column), picture,
                             `${layout.name}: the tapped tile slid into the empty cell`);
            }

            await page.setViewport(viewportOf({ width: 390, height: 844, scale: 3, touch: true }));
            await waitForQuiet(page, 100);
            const numbers = readBoard(await readCanvas(page), solved, board);
            const placed = await setOneSlideFromSolved(page, numbers, board);
            assert.ok(placed, "the board the page exposes is the one on the screen");
            const last = { x: board.left + CELL * (board.n - 1) + 20, y: board.top + CELL * (board.n - 1) + 20 };
            await tapAt(page, last.x, last.y);
            await page.waitForFunction(() => document.activeElement === document.getElementById('typing'), { timeout: 10000 });
            // The congratulation with the name entry: six lines and a field.
            const box = { top: 200 - 9 * 6 - 10, field: 320 - 4 * 20 };
            const fieldY = box.top + 18 * 6 + 30 - 18;
            await waitForQuiet(page);
            const blankField = (await readCanvas(page)).area(box.field, fieldY, 8 * 20, 16);
            await page.keyboard.sendCharacter('Pia');
            await waitForChange(page, box.field, fieldY, 8 * 20, 16, blankField, 5000);
            await waitForQuiet(page);
            const image = await readCanvas(page);
            assert.ok(countColour(image, box.field, fieldY, 24, 16, GREEN) > 20, 'the name shows in the field');
            assert.equal(await look(page, () => document.getElementById('typing').value.trim()), '', 'the typed text went to the game');
            // A phone keyboard's Backspace, with nothing typed in the input:
            // key code 229 and the input's deletion, which reaches the game.
            const session = await page.createCDPSession();
            await session.send('Input.dispatchKeyEvent', { type: 'rawKeyDown', windowsVirtualKeyCode: 229, key: 'Unidentified', commands: ['deleteBackward'] });
            await session.send('Input.dispatchKeyEvent', { type: 'keyUp', windowsVirtualKeyCode: 229, key: 'Unidentified' });
            await sleep(200);
            await page.keyboard.sendCharacter('a');
            await sleep(200);
            // A real keyboard's key, with the page's input focused, types once.
            await page.keyboard.press('KeyX');
            await sleep(200);
            await tapAt(page, 320, box.top + 18 * 6 + 30 + 10 + 15);   // OK
            await page.waitForFunction(() => document.activeElement !== document.getElementById('typing'), { timeout: 10000 });
            await sleep(300);
            const saved = await readSettingsFile(page);
            const first = 100;   // the first best-time slot: level, seconds, name
            assert.equal(saved[first], 1, 'the best time is of level 1');
            assert.equal(Buffer.from(saved.slice(first + 5, first + 10)).toString('latin1'), '\x04Piax',
                         'the name typed on the screen keyboard, its deletion and the key are in the best times');
        }, { width: 390, height: 844, scale: 3, touch: true, fixedTimeOfDay: NOON });
    },

    // Sharp at every size: a factor that is not whole shows the picture
    // drawn at the next whole factor (each game pixel a k x k block) and
    // smoothed down; a whole factor shows the game's canvas itself, exact.
    async sharp() {
        const sizes = [
            { what: '1280 x 800 at one device pixel', width: 1280, height: 800, scale: 1, css: [1024, 768], factor: 2 },
            { what: '1400 x 1100, a whole 2', width: 1400, height: 1100, scale: 1, css: [1280, 960], factor: 0 },
            { what: 'a phone upright', width: 390, height: 844, scale: 3, css: [390, 292.5], factor: 2 },
            { what: 'a phone on its side, a whole 2', width: 844, height: 390, scale: 3, css: [640 * 2 / 3, 320], factor: 0 },
        ];
        await withGame(async (page) => {
            await waitForQuiet(page);
            for (const size of sizes) {
                await page.setViewport(viewportOf(size));
                await sleep(200);
                const shown = await look(page, () => {
                    const canvas = document.getElementById('canvas'), sharp = document.getElementById('sharp');
                    const game = canvas.getContext('2d').getImageData(0, 0, 640, 480).data;
                    const shownRect = (element) => {
                        const rect = element.getBoundingClientRect();
                        return [rect.left, rect.top, rect.width, rect.height];
                    };
                    const result = {
                        canvas: shownRect(canvas), sharp: shownRect(sharp), display: getComputedStyle(sharp).display,
                        rendering: getComputedStyle(sharp).imageRendering, pixels: [sharp.width, sharp.height], wrong: 0,
                    };
                    if (result.display === 'none')
                        return result;
                    const k = sharp.width / 640;
                    const big = sharp.getContext('2d').getImageData(0, 0, sharp.width, sharp.height).data;
                    for (let y = 0; y < 480 * k; y++)
                        for (let x = 0; x < 640 * k; x++) {
                            const at = (y * 640 * k + x) * 4, from = (Math.floor(y / k) * 640 + Math.floor(x / k)) * 4;
                            if (big[at] !== game[from] || big[at + 1] !== game[from + 1] || big[at + 2] !== game[from + 2])
                                result.wrong++;
                        }
                    return result;
                });
                const [width, height] = size.css;
                assert.ok(Math.abs(shown.canvas[2] - width) < 0.5 && Math.abs(shown.canvas[3] - height) < 0.5,
                          `${size.what}: the game is ${shown.canvas[2]} x ${shown.canvas[3]} CSS pixels, expected ${size.css}`);
                if (!size.factor) {
                    assert.equal(shown.display, 'none', `${size.what}: the game's canvas itself is shown`);
                    continue;
                }
                assert.equal(shown.display, 'block', `${size.what}: the sharp picture is shown`);
                assert.deepEqual(shown.sharp, shown.canvas, `${size.what}: the sharp picture lies on the game`);
                assert.deepEqual(shown.pixels, [640 * size.factor, 480 * size.factor], `${size.what}: drawn at ${size.factor}x`);
                assert.equal(shown.rendering, 'auto', `${size.what}: smoothed down to the size`);
                assert.equal(shown.wrong, 0, `${size.what}: each game pixel a ${size.factor} x ${size.factor} block of its colour`);
            }
            // A tap through the sharp picture still reaches the game.
            await page.setViewport(viewportOf(sizes[0]));
            await sleep(200);
            await clickAt(page, 110, 240);   // Level
            await waitForPixel(page, boxGeometry(4, 280, 7).left, boxGeometry(4, 280, 7).top + 20, BLACK);
            await waitForQuiet(page, 100);
            await page.keyboard.press('Escape');
        });
    },

    // A phone on its side with its keyboard up (844 x 170): while the name
    // entry is open the page shows the box large enough to read the entry
    // (a character row at least 12 CSS pixels) with the field and the
    // buttons on the screen; with the box closed the whole game again.
    async short_viewport() {
        const view = { width: 844, height: 170, scale: 3, touch: true };
        await withGame(async (page) => {
            const board = boardOf(1);
            const solved = await readCanvas(page);
            const fitted = await look(page, () => document.getElementById('canvas').getBoundingClientRect().height);
            assert.ok(fitted * 16 / 480 < 12, `the whole game leaves a row under 12 CSS pixels (${fitted})`);
            await tapAt(page, 110, 360);   // Start
            const size = CELL * board.n;
            await waitForChange(page, board.left, board.top, size, size, solved.area(board.left, board.top, size, size), 20000);
            await waitForQuiet(page, 150);
            assert.ok(await setOneSlideFromSolved(page, readBoard(await readCanvas(page), solved, board), board),
                      "the board the page exposes is the one on the screen");
            await tapAt(page, board.left + CELL * (board.n - 1) + 20, board.top + CELL * (board.n - 1) + 20);
            await page.waitForFunction(() => document.activeElement === document.getElementById('typing'), { timeout: 10000 });
            await waitForQuiet(page);
            const box = { top: 200 - 9 * 6 - 10, fieldY: 200 + 9 * 6 + 2, rowY: 200 + 9 * 6 + 30 };
            const zoomed = await look(page, () => {
                const rect = document.getElementById('canvas').getBoundingClientRect();
                return { top: rect.top, scale: rect.height / 480, bottom: innerHeight,
                         sharp: getComputedStyle(document.getElementById('sharp')).display };
            });
            assert.ok(zoomed.scale * 16 >= 12, `a character row is at least 12 CSS pixels (${zoomed.scale * 16})`);
            for (const [what, y1, y2] of [['the entry field', box.fieldY, box.fieldY + 16], ['the buttons', box.rowY, box.rowY + 30]])
                assert.ok(zoomed.top + y1 * zoomed.scale >= 0 && zoomed.top + y2 * zoomed.scale <= zoomed.bottom,
                          `${what} on the screen (${zoomed.top + y1 * zoomed.scale} to ${zoomed.top + y2 * zoomed.scale} of ${zoomed.bottom})`);
            assert.equal(zoomed.sharp, 'block', 'the enlarged box is drawn sharp');
            await page.keyboard.sendCharacter('Pia');
            await sleep(300);
            await tapAt(page, 320, box.rowY + 15);   // OK
            await page.waitForFunction(() => document.activeElement !== document.getElementById('typing'), { timeout: 10000 });
            await sleep(300);
            const after = await look(page, () => document.getElementById('canvas').getBoundingClientRect().height);
            assert.ok(Math.abs(after - fitted) < 0.5, `with the box closed the whole game again (${after})`);
            const saved = await readSettingsFile(page);
            assert.equal(Buffer.from(saved.slice(105, 109)).toString('latin1'), '\x03Pia', 'the name typed is in the best times');
        }, { ...view, fixedTimeOfDay: NOON });
    },


    // The manifest makes the game installable; after one visit the service
    // worker starts it with the network off. A new build on the server then
    // replaces the old one whole: its worker keeps its own files in a cache
    // of its own and deletes the old cache, and the page loaded next is the
    // new build's, all of it.
    async offline() {
        const work = fs.mkdtempSync(path.join(os.tmpdir(), 'glimbo-builds-'));
        const live = path.join(work, 'live');
        const program = path.join(work, 'program');
        fs.mkdirSync(program);
        fs.copyFileSync(path.join(BUILD, 'glimbo.wasm'), path.join(program, 'glimbo.wasm'));
        // The second build's script differs, so its name does too.
        fs.writeFileSync(path.join(program, 'glimbo.js'),
                         fs.readFileSync(path.join(BUILD, 'glimbo.js'), 'utf8') + '\n// the next build\n');
        const next = makeSite(path.join(work, 'next'), path.join(__dirname), program, path.join(BUILD, 'page_icons'));
        const nextFiles = fs.readdirSync(path.join(work, 'next'));
        fs.cpSync(path.join(BUILD, 'site'), live, { recursive: true });
        const server = await startServer(live, 0, '127.0.0.1');
        const url = `http://127.0.0.1:${server.address().port}/`;
        const browser = await scenarioBrowser();
        try {
            let page = await openGame(browser, url);
            const manifest = await look(page, async () => {
                const link = document.querySelector('link[rel=manifest]');
                const reply = await fetch(link.href);
                return { type: reply.headers.get('content-type'), url: link.href, body: await reply.json() };
            });
            assert.equal(manifest.type, 'application/manifest+json', 'the manifest is served as one');
            const app = manifest.body;
            assert.equal(app.name, 'Glimbo');
            assert.equal(app.display, 'standalone');
            assert.equal(app.theme_color, '#640064', "the theme colour is the game's purple");
            assert.equal(new URL(app.start_url, manifest.url).href, new URL('./', manifest.url).href, 'it starts at the page');
            const sizes = [];
            for (const icon of app.icons) {
                sizes.push(icon.sizes);
                assert.equal(await pngSizeAt(page, new URL(icon.src, manifest.url).href), icon.sizes, `the icon ${icon.src}`);
            }
            assert.deepEqual(sizes.sort(), ['192x192', '512x512'], 'icons at 192 and 512 pixels');

            await page.waitForFunction(() => navigator.serviceWorker.controller !== null, { timeout: 10000 });
            const caches = await look(page, async () => {
                const names = await self.caches.keys();
                const kept = await (await self.caches.open(names[0])).keys();
                return { names, kept: kept.map((request) => new URL(request.url).pathname) };
            });
            assert.equal(caches.names.length, 1, `one cache, named for the build (${caches.names})`);
            assert.match(caches.names[0], /^glimbo-[0-9a-f]{16}$/);
            assert.ok(caches.kept.includes('/index.html') && caches.kept.some((name) => name.endsWith('.wasm')),
                      'the cache holds the page and the WebAssembly');

            // The network off, and the server's folder gone too.
            const first = caches.names;
            await page.setOfflineMode(true);
            fs.rmSync(live, { recursive: true });
            await page.reload();
            await waitForPixel(page, 5, 5, BACKGROUND, 20000);
            await waitForQuiet(page);
            expectMainScreen(await readCanvas(page), 1);
            const reached = await look(page, () => fetch('not_kept.png').then(() => true, () => false));
            assert.equal(reached, false, 'nothing but the kept files could be had');

            await page.setOfflineMode(false);
            fs.cpSync(path.join(work, 'next'), live, { recursive: true });
            // What the browser does on a visit, asked for at once.
            await look(page, () => navigator.serviceWorker.getRegistration().then((worker) => worker.update()).then(() => true));
            await page.waitForFunction((name) => caches.keys().then((keys) => keys.length === 1 && keys[0] === name),
                                       { timeout: 10000, polling: 100 }, 'glimbo-' + next.build);
            assert.notDeepEqual(first, ['glimbo-' + next.build], 'the first visit had the old build');
            await page.close();
            page = await openGame(browser, url);
            const script = await look(page, () => document.querySelector('script[src]').getAttribute('src'));
            assert.equal(script, next.names.script, "the page is the new build's");
            const kept = await look(page, async () => {
                const keys = await caches.keys();
                const requests = await (await caches.open(keys[0])).keys();
                return requests.map((request) => new URL(request.url).pathname.slice(1));
            });
            for (const name of kept)
                assert.ok(nextFiles.includes(name), `${name} in the cache is the new build's`);
            const resources = await look(page, () => performance.getEntriesByType('resource').map((entry) =>
                new URL(entry.name).pathname.slice(1)));
            for (const name of resources.filter((name) => /^glimbo\./.test(name)))
                assert.ok(nextFiles.includes(name), `the page loaded ${name} of the new build`);
            await waitForQuiet(page);
            expectMainScreen(await readCanvas(page), 1);
        } finally {
            await browser.close();
            server.close();
            server.closeAllConnections();
            fs.rmSync(work, { recursive: true, force: true });
        }
    },
};

// Static hosts the site is put on as it is. `folder`: where on the host
// the site lives; `redirect`: the host hides index.html, sending its name
// to the folder's address (301) and the page for the folder; `compressed`:
// the host sends the .br and .gz forms (without, every file goes as it is).
const HOSTS = {
    redirecting: { folder: '/', redirect: true, compressed: true },
    plain_in_a_folder: { folder: '/games/glimbo/', redirect: false, compressed: false },
};

// The site folder of the build, served as `host` is.
function hostAnswers(host) {
    const answer = siteAnswers(path.join(BUILD, 'site'), host.compressed);
    return (request, response) => {
        const url = new URL(request.url, 'http://host');
        if (!url.pathname.startsWith(host.folder)) {
            response.writeHead(404).end();
            return;
        }
        if (host.redirect && url.pathname === host.folder + 'index.html') {
            response.writeHead(301, { Location: host.folder + url.search }).end();
            return;
        }
        request.url = '/' + request.url.slice(host.folder.length);
        answer(request, response);
    };
}

// A first visit, then the same page again online, offline, and offline by
// the page's file name: each time the main screen. The worker answers the
// folder's address and the page's file name with the page, neither a
// redirect.
async function playOnHost(host) {
    await withHost(hostAnswers(host), async (browser, root) => {
        const url = new URL(host.folder, root).href;
        const page = await openGame(browser, url);
        const wasm = await look(page, () => {
            const entry = performance.getEntriesByType('resource').find((entry) => /\.wasm$/.test(entry.name));
            return { sent: entry.encodedBodySize, size: entry.decodedBodySize };
        });
        assert.equal(wasm.sent < wasm.size, host.compressed, `the WebAssembly comes compressed: ${host.compressed} (${wasm.sent} of ${wasm.size} bytes)`);
        if (host.redirect) {
            const reply = await get(url, host.folder + 'index.html');
            assert.equal(reply.status, 301, 'the host redirects the page\'s file name');
        }
        await page.waitForFunction(() => navigator.serviceWorker.controller !== null, { timeout: 10000 });
        await page.setOfflineMode(true);
        const kept = await look(page, () => Promise.all(['./', 'index.html'].map(async (name) => {
            const answer = await fetch(name);
            return { redirected: answer.redirected, text: await answer.text() };
        })));
        for (const [i, name] of ['the folder', 'index.html'].entries()) {
            assert.equal(kept[i].redirected, false, `the worker's answer for ${name} is no redirect`);
            assert.match(kept[i].text, /<title>Glimbo<\/title>/, `the worker's answer for ${name} is the page`);
        }
        for (const [what, offline, address] of [['again', false, url], ['offline', true, url],
                                                 ['offline by its file name', true, url + 'index.html']]) {
            await page.setOfflineMode(offline);
            await page.goto(address);
            await waitForPixel(page, 5, 5, BACKGROUND, 20000);
            await waitForQuiet(page);
            expectMainScreen(await readCanvas(page), 1);
            assert.equal(await look(page, () => navigator.serviceWorker.controller !== null), true, `${what}: from the worker`);
        }
        assert.deepEqual(page.consoleErrors, [], 'no error');
    });
}
for (const [name, host] of Object.entries(HOSTS))
    SCENARIOS['host_' + name] = () => playOnHost(host);

// The scenarios that time what they check, each kept alone on the machine.
const TIMED = ['storage_faults'];

if (process.argv[2] === '--list' || process.argv[2] === '--list-timed') {
    console.log((process.argv[2] === '--list' ? Object.keys(SCENARIOS) : TIMED).join('\n'));
    process.exit(0);
}
const BUILD = process.argv[2];
const name = process.argv[3];
if (!BUILD || !Object.hasOwn(SCENARIOS, name)) {
    console.error('usage: browser_test.js BUILD_FOLDER SCENARIO; scenarios: ' + Object.keys(SCENARIOS).join(' '));
    process.exit(2);
}
test(`browser ${name}`, { timeout: 110000 }, SCENARIOS[name]);
