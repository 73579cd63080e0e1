#!/usr/bin/env node
// Figures of the browser version under headless Chromium, printed, never
// judged: the site's files, what a first and a second visit download, load
// to first frame (cold and warm, also on a slow line), an animated slide, a
// level-7 scramble from a fixed time of day, and the browser's CPU use while
// the game rests.
//   node web/bench.js BUILD_FOLDER
'use strict';
const fs = require('fs');
const path = require('path');
const zlib = require('zlib');
const {
    sleep, launchBrowser, newProfile, openGame, serve, readCanvas, waitForPixel, waitForQuiet, clickAt, look,
} = require('./browser.js');
const { startServer } = require('./serve.js');

const BUILD = process.argv[2];
const BACKGROUND = [100, 0, 100];
// 12:00:00 local time of a fixed day: the same seed, so the same scramble.
const NOON = new Date(2026, 0, 15, 12, 0, 0).getTime();

function same(a, b) {
    return a.every((value, i) => value === b[i]);
}
function round(value, digits = 1) {
    return Number(value).toFixed(digits);
}

// The site folder's files with their compressed forms.
function sizes() {
    const site = path.join(BUILD, 'site');
    for (const name of fs.readdirSync(site).filter((name) => !/\.(gz|br)$/.test(name)).sort()) {
        const size = (extension) => {
            const file = path.join(site, name + extension);
            return fs.existsSync(file) ? String(fs.statSync(file).size) : '-';
        };
        console.log(`${name.padEnd(26)} ${size('').padStart(8)} bytes, gzip ${size('.gz').padStart(7)}, brotli ${size('.br').padStart(7)}`);
    }
}

// One visit in `browser`: the first frame's time after the start of the
// page's load, and each answer of the server meanwhile (the service
// worker's own downloads included) with the body bytes it sent.
async function visit(browser, server, url, options = {}) {
    const answers = [];
    const note = (request, response) => {
        const name = request.originalUrl || request.url;
        response.on('finish', () => answers.push({
            name, status: response.statusCode,
            bytes: response.statusCode === 200 ? Number(response.getHeader('Content-Length') || 0) : 0,
        }));
    };
    server.on('request', note);
    const page = await openGame(browser, url, options);
    const firstFrame = await look(page, () => window.glimboFrames[0]);
    // The worker keeps the files after the first frame.
    await look(page, () => navigator.serviceWorker.ready.then(() => true));
    await sleep(1000);
    server.removeListener('request', note);
    await page.close();
    return { firstFrame, answers };
}

function printVisit(what, { firstFrame, answers }) {
    const total = answers.reduce((sum, answer) => sum + answer.bytes, 0);
    console.log(`${what}: first frame ${round(firstFrame, 0)} ms, ${total} bytes downloaded in ${answers.length} answers`);
    for (const answer of answers)
        console.log(`    ${answer.name.padEnd(28)} ${answer.status} ${String(answer.bytes).padStart(8)} bytes`);
}

// A first visit (fresh profile) and a second one, at full speed and on a
// slow line (1.6 Mbit/s, 150 ms).
async function visits() {
    const server = await startServer(path.join(BUILD, 'site'), 0, '127.0.0.1');
    const url = `http://127.0.0.1:${server.address().port}/`;
    try {
        for (const [line, network] of [['full speed', null], ['1.6 Mbit/s, 150 ms', { latency: 150, bytesPerSecond: 1.6e6 / 8 }]]) {
            const profile = newProfile();
            const browser = await launchBrowser(profile);
            try {
                printVisit(`first visit, ${line}`, await visit(browser, server, url, { network }));
                printVisit(`second visit, ${line}`, await visit(browser, server, url, { network }));
            } finally {
                await browser.close();
                fs.rmSync(profile, { recursive: true, force: true });
            }
        }
    } finally {
        server.close();
        server.closeAllConnections();
    }
}

// CPU time (user + system, in seconds) of the browser and all its children.
function browserCpuSeconds(rootPid) {
    const parents = new Map();
    const times = new Map();
    for (const entry of fs.readdirSync('/proc')) {
        if (!/^\d+$/.test(entry))
            continue;
        try {
            const stat = fs.readFileSync(`/proc/${entry}/stat`, 'utf8');
            const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
            parents.set(Number(entry), Number(fields[1]));
            times.set(Number(entry), Number(fields[11]) + Number(fields[12]));
        } catch (error) {
            // the process ended meanwhile
        }
    }
    let ticks = 0;
    for (const [pid, time] of times) {
        for (let up = pid; up; up = parents.get(up)) {
            if (up === rootPid) {
                ticks += time;
                break;
            }
        }
    }
    return ticks / 100;   // USER_HZ
}

async function cpuShare(browser, seconds) {
    const pid = browser.process().pid;
    const before = browserCpuSeconds(pid);
    await sleep(seconds * 1000);
    return (browserCpuSeconds(pid) - before) / seconds * 100;
}

// Frames (canvas updates) noted by the page since `since` (performance.now).
async function framesSince(page, since) {
    return look(page, (from) => window.glimboFrames.filter((t) => t >= from), since);
}

// Runs of frames closer together than `gap` ms.
function bursts(frames, gap) {
    const runs = [];
    for (const time of frames) {
        if (runs.length && time - runs[runs.length - 1].end < gap) {
            runs[runs.length - 1].end = time;
            runs[runs.length - 1].count++;
        } else {
            runs.push({ start: time, end: time, count: 1 });
        }
    }
    return runs;
}

function emptyCell(image, n, left, top) {
    for (let row = 0; row < n; row++)
        for (let column = 0; column < n; column++)
            if (same(image.pixel(left + 40 * column + 20, top + 40 * row + 20), BACKGROUND))
                return { row, column };
    return null;
}

async function main() {
    sizes();
    await visits();
    const server = await serve(BUILD);
    const profile = newProfile();
    const browser = await launchBrowser(profile);
    try {
        // Load to first frame, three fresh loads.
        const loads = [];
        let page;
        for (let i = 0; i < 3; i++) {
            if (page)
                await page.close();
            page = await openGame(browser, server.url, { fixedTimeOfDay: NOON });
            loads.push(await look(page, () => window.glimboFrames[0]));
        }
        console.log(`load to first frame: ${loads.map((t) => round(t, 0)).join(', ')} ms`);
        await waitForQuiet(page, 500);

        // The audio context rests a few seconds after the last effect.
        const device = () => look(page, () => Module.glimboAudioState());
        await sleep(4000);
        console.log(`CPU of the browser, idle main screen: ${round(await cpuShare(browser, 10), 2)} % of a core ` +
                    `(audio context ${await device()})`);
        await page.keyboard.press('d');
        await waitForPixel(page, 170, 200, [0, 0, 0]);
        await sleep(4000);
        console.log(`CPU of the browser, directions box open: ${round(await cpuShare(browser, 10), 2)} % of a core ` +
                    `(audio context ${await device()})`);
        await page.keyboard.press('Enter');
        await waitForPixel(page, 170, 200, BACKGROUND);

        // A level-1 game; then slides of one tile back and forth.
        await page.keyboard.press('s');
        await sleep(3000);
        await waitForQuiet(page, 200);
        const image = await readCanvas(page);
        const empty = emptyCell(image, 4, 310, 140);
        const tile = empty.column > 0 ? { row: empty.row, column: empty.column - 1 }
                                      : { row: empty.row, column: empty.column + 1 };
        const slides = [];
        let since;
        for (let i = 0; i < 10; i++) {
            const target = i % 2 === 0 ? tile : empty;
            since = await look(page, () => performance.now());
            await clickAt(page, 310 + 40 * target.column + 20, 140 + 40 * target.row + 20);
            await sleep(400);
            const down = await look(page, () => window.glimboMouseDown);
            const slide = bursts(await framesSince(page, since), 30)[0];
            if (slide)
                slides.push({ ms: slide.end - down, frames: slide.count });
        }
        const average = slides.reduce((sum, slide) => sum + slide.ms, 0) / slides.length;
        console.log(`animated slide: ${round(average)} ms on average over ${slides.length} slides ` +
                    `(${slides.map((slide) => round(slide.ms, 0)).join(', ')}; ${slides[0].frames} frames each)`);

        // Level 7 from the fixed seed: the scramble is the longest run of
        // frames after Start (the start chime plays before it).
        await page.close();
        page = await openGame(browser, server.url, { fixedTimeOfDay: NOON });
        await page.keyboard.press('l');
        await waitForPixel(page, 30, 200, [0, 0, 0]);
        await page.keyboard.press('7');
        await waitForPixel(page, 190, 60, [0, 0, 0]);
        await waitForQuiet(page, 300);
        const score = (await readCanvas(page)).area(152, 190, 8, 16);
        since = await look(page, () => performance.now());
        await page.keyboard.press('s');
        // The clock's first tick comes a second after the scramble.
        for (let waited = 0; (await readCanvas(page)).area(152, 190, 8, 16) === score && waited < 60000; waited += 100)
            await sleep(100);
        const runs = bursts(await framesSince(page, since), 100);
        const scramble = runs.reduce((best, run) => (run.count > best.count ? run : best), runs[0]);
        console.log(`level-7 scramble from a fixed time of day: ${scramble.count} moves shown in ` +
                    `${round(scramble.end - scramble.start)} ms (${round((scramble.end - scramble.start) / scramble.count, 3)} ms a move)`);
        await sleep(4000);
        console.log(`CPU of the browser, level-7 game running: ${round(await cpuShare(browser, 10), 2)} % of a core ` +
                    `(audio context ${await device()})`);
    } finally {
        await browser.close();
        server.close();
        fs.rmSync(profile, { recursive: true, force: true });
    }
}

main().catch((error) => {
    console.error(error);
    process.exit(1);
});
