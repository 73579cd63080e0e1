#!/usr/bin/env node
// The browser build played in headless Chromium: one scenario a run, each in
// a fresh browser profile; the pixel figures are those of the game's screens
// (the main screen's layout, the bevel colours, the message boxes'
// geometry), read from the canvas.
//   node web/browser_test.js BUILD_FOLDER SCENARIO     (SCENARIO: see below)
'use strict';
const fs = require('fs');
const {
    sleep, launchBrowser, newProfile, openGame, serve, readCanvas, waitForPixel, waitForQuiet, clickAt,
    readSettingsFile, look,
} = require('./browser.js');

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

const failures = [];
function expect(condition, what) {
    if (!condition)
        failures.push(what);
}
function same(a, b) {
    return a.length === b.length && a.every((value, i) => value === b[i]);
}
function expectPixel(image, x, y, rgb, what) {
    const got = image.pixel(x, y);
    expect(same(got, rgb), `${what}: pixel (${x}, ${y}) is ${got}, expected ${rgb}`);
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
    expect(blocks, 'the title is doubled: every pixel a 2 x 2 block');
    expect(countColour(image, 62, 24, 96, 32, WHITE) > 200, 'the doubled title has white letters');
    expect(countColour(image, 62, 24, 96, 32, BLACK) > 100, 'the doubled title has a black shadow');
    expectPixel(image, 100, 24, FACE, 'the title row on the top bevel shows the face');
    expectPixel(image, 58, 24, BEVEL_7, 'the top bevel beside the title');
    expectRaisedBox(image, 50, 180, 170, 220, 'score panel');
    // The score field: six cells green on black, a single 0 in the sixth.
    expect(countColour(image, 112, 190, 40, 16, BLACK) === 40 * 16, 'the first five score cells are black');
    expect(countColour(image, 152, 190, 8, 16, GREEN) > 10, 'the score field shows a green 0 in its sixth cell');
    const buttons = [['Level', 220], ['Best', 260], ['Directions', 300], ['Start', 340], ['Quit', 380]];
    for (const [name, y1] of buttons) {
        expectRaisedBox(image, 50, y1, 170, y1 + 40, name + ' button');
        expect(countColour(image, 50, y1, 120, 40, GREEN) > 10, `the ${name} button's first letter is green`);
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
    expect(tiles === board.n * board.n - 1, `level ${level} shows ${board.n * board.n - 1} tiles, found ${tiles}`);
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
    expect(countColour(image, x, y, 8, 16, WHITE) > 4, what + ': the banner starts with a white star');
    expect(stars, what + ': the banner has five stars at each end');
    expect(countColour(image, x + 8 * 5, y, 8, 16, WHITE) === 0, what + ': a blank follows the stars');
    expect(countColour(image, x + 8 * 6, y, 8 * 12, 16, WHITE) > 40, what + ': GAME PAUSED stands between');
    return image.area(x, y, 8 * 23, 16);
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

async function withGame(run, options = {}) {
    const server = await serve(BUILD);
    const profile = options.profile || newProfile();
    let browser = await launchBrowser(profile);
    try {
        const page = await openGame(browser, server.url, options);
        await run(page, server, profile, async () => {
            await browser.close();
            browser = await launchBrowser(profile);
            return openGame(browser, server.url, options);
        });
    } finally {
        await browser.close();
        server.close();
        fs.rmSync(profile, { recursive: true, force: true });
    }
}

const SCENARIOS = {
    // The page: title, icon, focus, centred crisp canvas, whole-number scale.
    async page() {
        await withGame(async (page, server) => {
            expect(await page.title() === 'Glimbo', 'the page title is Glimbo');
            const icon = await look(page, async () => {
                const link = document.querySelector('link[rel=icon]');
                const bytes = new Uint8Array(await (await fetch(link.href)).arrayBuffer());
                return Array.from(bytes.slice(0, 24));
            });
            const view = Buffer.from(icon);
            expect(view.toString('latin1', 1, 4) === 'PNG', 'the favicon is a PNG');
            expect(view.readUInt32BE(16) === 32 && view.readUInt32BE(20) === 32, 'the favicon is 32 x 32');
            const layout = await look(page, () => {
                const canvas = document.getElementById('canvas');
                const rect = canvas.getBoundingClientRect();
                return {
                    focused: document.activeElement === canvas, left: rect.left, right: innerWidth - rect.right,
                    top: rect.top, width: rect.width, height: rect.height,
                    rendering: getComputedStyle(canvas).imageRendering, pixels: [canvas.width, canvas.height],
                };
            });
            expect(layout.focused, 'the canvas has the keyboard focus on load');
            expect(layout.width === 1280 && layout.height === 960, `at 1400 x 1100 the canvas is shown at 2x (${layout.width} x ${layout.height})`);
            expect(Math.abs(layout.left - layout.right) <= 1, 'the canvas is centred');
            expect(layout.rendering === 'pixelated', 'the canvas is drawn without smoothing');
            expect(same(layout.pixels, [640, 480]), `the canvas holds the 640 x 480 picture (${layout.pixels})`);
            expect(page.consoleErrors.length === 0, 'no error on load: ' + page.consoleErrors.join('; '));
            // A keyboard's letter reaches the game with no click first.
            await page.keyboard.press('l');
            await waitForPixel(page, 30, 200, BLACK);
        }, { width: 1400, height: 1100 });
    },

    async main_screen() {
        await withGame(async (page) => {
            expectMainScreen(await readCanvas(page), 1);
        });
    },

    // The level box, level 3 chosen and kept in IndexedDB across a reload
    // and a restart of the browser.
    async level_choice() {
        await withGame(async (page, server, profile, restart) => {
            await page.keyboard.press('l');
            const box = boxGeometry(4, 280, 7);
            await waitForPixel(page, box.left, box.top + 20, BLACK);
            await waitForQuiet(page);
            let image = await readCanvas(page);
            expectRaisedBox(image, box.left, box.top, box.right, box.bottom, 'level box');
            for (let i = 0; i < 7; i++) {
                const x1 = box.rowX + 80 * i;
                expectRaisedBox(image, x1, box.rowY, x1 + 80, box.rowY + 30, `level button ${i + 1}`);
                expect(countColour(image, x1, box.rowY, 80, 30, GREEN) > 10, `level button ${i + 1} has a green digit`);
            }
            expect(countColour(image, 220, box.top + 6, 200, 16, WHITE) > 100, 'the box has its first line of text');
            await page.keyboard.press('3');
            await waitForPixel(page, boardOf(3).left, boardOf(3).top + 20, BLACK);
            await waitForQuiet(page);
            expectMainScreen(await readCanvas(page), 3);
            const saved = await readSettingsFile(page);
            expect(saved && saved.length === 1000 && saved[0] === 6, `GLIMBO.CFG holds 1000 bytes with byte 0 = 6 (${saved && saved.length} bytes, byte 0 ${saved && saved[0]})`);
            await page.reload();
            await waitForPixel(page, 5, 5, BACKGROUND, 20000);
            await waitForQuiet(page);
            const reloaded = await readSettingsFile(page);
            expect(reloaded && reloaded.length === 1000 && reloaded[0] === 6, 'after a reload GLIMBO.CFG still holds byte 0 = 6');
            expectMainScreen(await readCanvas(page), 3);
            page = await restart();
            await waitForQuiet(page);
            const restarted = await readSettingsFile(page);
            expect(restarted && restarted.length === 1000 && restarted[0] === 6, 'after a restart of the browser GLIMBO.CFG still holds byte 0 = 6');
            expectMainScreen(await readCanvas(page), 3);
        });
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
            expect(inPlace === 0, `after Start no tile is in its place (${inPlace} are)`);
            expect(image.area(50, 340, 120, 40) !== solved.area(50, 340, 120, 40), 'Start became Stop');

            const empty = emptyCell(image, board);
            expect(empty !== null, 'the scrambled board has an empty cell');
            const neighbour = empty.column > 0 ? { row: empty.row, column: empty.column - 1 }
                                               : { row: empty.row, column: empty.column + 1 };
            const tile = cellImage(image, board, neighbour.row, neighbour.column);
            await clickAt(page, board.left + CELL * neighbour.column + 20, board.top + CELL * neighbour.row + 20);
            await sleep(200);
            await waitForQuiet(page);
            image = await readCanvas(page);
            expect(cellImage(image, board, empty.row, empty.column) === tile, 'the clicked tile slid into the empty cell');
            const nowEmpty = emptyCell(image, board);
            expect(nowEmpty && nowEmpty.row === neighbour.row && nowEmpty.column === neighbour.column, 'its cell is empty now');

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
            expect(directions.left === 170 && directions.top === 119 && directions.bottom === 331, 'directions box of 9 lines');
            await waitForPixel(page, 170, 200, BLACK);
            await waitForQuiet(page);
            image = await readCanvas(page);
            expectRaisedBox(image, 170, 119, 470, 331, 'directions box');
            expectRaisedBox(image, 280, directions.rowY, 360, directions.rowY + 30, 'its OK button');
            const directionsBanner = bannerOf(image, 119, 'Directions');
            expect(bestBanner === directionsBanner, 'both boxes show the same banner');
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
            const before = await look(page, () => Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : 'none');
            expect(before !== 'running', `no sound runs before the first input (${before})`);
            await page.keyboard.press('s');
            await sleep(1500);
            const after = await look(page, () => Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : 'none');
            expect(after === 'running', `sound runs after the first key (${after})`);
            expect(page.consoleErrors.length === 0, 'no error: ' + page.consoleErrors.join('; '));
        }, { autoplayRule: true });
    },

    // Without the browser's storage the game still runs and saves for this
    // visit, and the page says that the settings will not be kept.
    async no_storage() {
        await withGame(async (page) => {
            const notice = await look(page, () => document.getElementById('notice').textContent);
            expect(/Cannot read the browser's storage .*no storage for this page.*this visit only/.test(notice),
                   `the page says why settings are not kept ("${notice}")`);
            expectMainScreen(await readCanvas(page), 1);
            await page.keyboard.press('l');
            await waitForPixel(page, 30, 200, BLACK);
            await page.keyboard.press('3');
            await waitForPixel(page, boardOf(3).left, boardOf(3).top + 20, BLACK);
            await waitForQuiet(page);
            expectMainScreen(await readCanvas(page), 3);
            const saved = await readSettingsFile(page);
            expect(saved && saved.length === 1000 && saved[0] === 6, 'the level is saved for this visit');
            expect(page.consoleErrors.every((text) => /storage/.test(text)), 'no error but the notice: ' +
                   page.consoleErrors.join('; '));
        }, { noStorage: true });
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
            expect(/The game has ended/.test(ended.text), 'the page says that the game has ended');
            expect(/Play again/.test(ended.text), 'the page offers to start again');
            expect(ended.width === 640 && ended.height === 480, 'the page keeps the game\'s place');
            await Promise.all([page.waitForNavigation(), page.click('#again')]);
            await waitForPixel(page, 5, 5, BACKGROUND, 20000);
            await waitForQuiet(page);
            expectMainScreen(await readCanvas(page), 1);
        });
    },
};

const BUILD = process.argv[2];
const name = process.argv[3];
if (!BUILD || !SCENARIOS[name]) {
    console.error('usage: browser_test.js BUILD_FOLDER SCENARIO; scenarios: ' + Object.keys(SCENARIOS).join(' '));
    process.exit(2);
}
SCENARIOS[name]()
    .catch((error) => failures.push('stopped: ' + (error && error.stack || error)))
    .then(() => {
        for (const failure of failures)
            console.log('FAIL: ' + failure);
        console.log(failures.length ? `browser ${name}: ${failures.length} checks failed` : `browser ${name}: all checks passed`);
        process.exit(failures.length ? 1 : 0);
    });
