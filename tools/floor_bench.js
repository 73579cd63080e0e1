#!/usr/bin/env node
// The browser's part of tools/floor_bench.sh: the game's page and the bare
// canvas page (tools/floor_canvas.cpp), each opened in a fresh headless
// Chromium (a first visit) and then once more in the same browser (a later
// visit), in alternating rounds; prints, for each, the median time from the
// start of the load to the first frame (the first canvas update) on both
// visits, the bytes the server sent on the first until the page had been
// quiet for a second (the service worker's own downloads included, headers
// counted), and the longest task of the page's main thread that starts after
// the first frame (from a trace of that time).
//   node tools/floor_bench.js GAME_SITE FLOOR_SITE [ROUNDS]
'use strict';
const fs = require('fs');
const path = require('path');
const zlib = require('zlib');
const { sleep, launchBrowser, newProfile, openGame, look } = require('../web/browser.js');
const { startServer } = require('../web/serve.js');

const [GAME_SITE, FLOOR_SITE] = process.argv.slice(2, 4);
const ROUNDS = Number(process.argv[4] || 5);

// The bare page gets the compressed forms beside its files that the game's
// site has, so that both are sent alike.
function compressFloor() {
    for (const name of fs.readdirSync(FLOOR_SITE).filter((name) => /\.(js|wasm|html)$/.test(name))) {
        const bytes = fs.readFileSync(path.join(FLOOR_SITE, name));
        fs.writeFileSync(path.join(FLOOR_SITE, name + '.gz'), zlib.gzipSync(bytes, { level: 9 }));
        fs.writeFileSync(path.join(FLOOR_SITE, name + '.br'), zlib.brotliCompressSync(bytes, {
            params: { [zlib.constants.BROTLI_PARAM_QUALITY]: zlib.constants.BROTLI_MAX_QUALITY },
        }));
    }
}

// The longest task (ms) of the main thread in the trace `file` that starts
// after the first frame's mark.
function longestTaskAfterFirstFrame(file) {
    const events = JSON.parse(fs.readFileSync(file, 'utf8')).traceEvents;
    const mark = events.find((event) => event.name === 'glimbo-first-frame');
    if (!mark)
        return NaN;
    return events.filter((event) => event.name === 'RunTask' && event.pid === mark.pid && event.tid === mark.tid &&
                         event.ts >= mark.ts && event.dur)
        .reduce((longest, event) => Math.max(longest, event.dur / 1000), 0);
}

// One first visit of `site` and a later one: { frame: ms, bytes, task: ms,
// again: ms }.
async function firstVisit(site) {
    const server = await startServer(site, 0, '127.0.0.1');
    const sockets = [];
    server.on('connection', (socket) => sockets.push(socket));
    const sent = () => sockets.reduce((sum, socket) => sum + socket.bytesWritten, 0);
    const profile = newProfile();
    const browser = await launchBrowser(profile);
    try {
        const trace = path.join(profile, 'trace.json');
        const page = await openGame(browser, `http://127.0.0.1:${server.address().port}/`, {
            beforeLoad: (opened) => opened.tracing.start({
                path: trace, categories: ['toplevel', 'disabled-by-default-devtools.timeline', 'blink.user_timing'],
            }),
        });
        const frame = await look(page, () => window.glimboFrames[0]);
        for (let last = -1; last !== sent();) {
            last = sent();
            await sleep(1000);
        }
        await page.tracing.stop();
        const bytes = sent();
        await page.close();
        const later = await openGame(browser, `http://127.0.0.1:${server.address().port}/`);
        const again = await look(later, () => window.glimboFrames[0]);
        return { frame, bytes, task: longestTaskAfterFirstFrame(trace), again };
    } finally {
        await browser.close();
        fs.rmSync(profile, { recursive: true, force: true });
        server.close();
        server.closeAllConnections();
    }
}

function median(values) {
    const sorted = [...values].sort((a, b) => a - b);
    return sorted[Math.floor((sorted.length - 1) / 2)];
}

// One figure beside the bare page's, in the columns of tools/floor_bench.sh.
function line(what, game, floor, unit) {
    const ratio = floor > 0 ? `${(game / floor).toFixed(2)} x` : '-';
    console.log(`  ${what.padEnd(46)} ${String(Math.round(game)).padStart(8)} ${unit.padEnd(3)} ` +
                `${'bare page'.padEnd(18)} ${String(Math.round(floor)).padStart(8)} ${unit.padEnd(3)} ${ratio}`);
}

async function main() {
    compressFloor();
    const runs = { game: [], floor: [] };
    for (let round = 0; round < ROUNDS; round++) {
        runs.game.push(await firstVisit(GAME_SITE));
        runs.floor.push(await firstVisit(FLOOR_SITE));
    }
    console.log(`Browser (headless Chromium, median of ${ROUNDS} alternating rounds):`);
    line('load to first frame', median(runs.game.map((r) => r.frame)), median(runs.floor.map((r) => r.frame)), 'ms');
    line('load to first frame, a later visit', median(runs.game.map((r) => r.again)),
         median(runs.floor.map((r) => r.again)), 'ms');
    line('first visit, bytes sent', median(runs.game.map((r) => r.bytes)), median(runs.floor.map((r) => r.bytes)),
         'B');
    line('longest task after the first frame', median(runs.game.map((r) => r.task)),
         median(runs.floor.map((r) => r.task)), 'ms');
}

main().catch((error) => {
    console.error(error);
    process.exit(1);
});
