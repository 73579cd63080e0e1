#!/usr/bin/env node
// The browser scenarios (web/browser_test.js) in one run, each still a CTest
// test of its own: starting a browser takes a second or more, a fresh
// context of a running one a few milliseconds. The run starts one headless
// Chromium and plays PLACES scenarios at a time in it, each in its own
// process and its own context, its output and result kept in LOG_FOLDER;
// each scenario's test then reads its own.
//   node web/shared_run.js all BUILD LOG_FOLDER SCENARIO...   plays them all;
//                                   passes whatever the scenarios did
//   node web/shared_run.js one BUILD LOG_FOLDER SCENARIO      the scenario's
//                                   output of that run, passed or failed as it
//                                   did there; one that failed there, or was
//                                   not in it, runs again alone in a browser
//                                   of its own and counts by that run
'use strict';
const fs = require('fs');
const path = require('path');
const { spawn } = require('child_process');
const { launchBrowser, newProfile } = require('./browser.js');

// Four pages at once keep two processors busy, and the scenarios spend most
// of their time waiting for what they check.
const PLACES = 4;
// A scenario's own limit is 110 s (node's test runner).
const SCENARIO_LIMIT_MS = 120000;
const BROWSER_TEST = path.join(__dirname, 'browser_test.js');

const logOf = (folder, name) => path.join(folder, name + '.log');
const resultOf = (folder, name) => path.join(folder, name + '.result');
// A result once its test has read it: a test run that leaves the shared run
// out (ctest -FS browser_run) plays the scenario alone, not the last run's.
const readOf = (folder, name) => path.join(folder, name + '.read');

// Plays `name` in a process of its own with `env`, its output into `log`;
// resolves to its exit status (null when it was ended).
function play(build, name, env, log) {
    return new Promise((resolve) => {
        const out = fs.openSync(log, 'w');
        const child = spawn(process.execPath, [BROWSER_TEST, build, name], { env, stdio: ['ignore', out, out] });
        fs.closeSync(out);
        const limit = setTimeout(() => {
            fs.appendFileSync(log, `\nshared_run.js: ${name} did not end in ${SCENARIO_LIMIT_MS / 1000} s\n`);
            child.kill('SIGKILL');
        }, SCENARIO_LIMIT_MS);
        child.on('exit', (code) => {
            clearTimeout(limit);
            resolve(code);
        });
    });
}

// The run of all `names`, the longest of the last run first, so that the
// places stay full to the end.
async function all(build, folder, names) {
    fs.mkdirSync(folder, { recursive: true });
    const lasted = (name) => {
        for (const file of [resultOf(folder, name), readOf(folder, name)]) {
            try {
                return Number(fs.readFileSync(file, 'utf8').split(' ')[1]) || 0;
            } catch (error) {
                // not this one
            }
        }
        return 0;
    };
    const queue = names.map((name) => [name, lasted(name)]).sort((a, b) => b[1] - a[1]).map(([name]) => name);
    for (const name of names)
        for (const file of [resultOf(folder, name), readOf(folder, name), logOf(folder, name)])
            fs.rmSync(file, { force: true });
    const profile = newProfile();
    const browser = await launchBrowser(profile);
    const env = { ...process.env, GLIMBO_SHARED_BROWSER: browser.wsEndpoint() };
    const started = Date.now();
    const player = async () => {
        for (let name; (name = queue.shift());) {
            const from = Date.now();
            const status = await play(build, name, env, logOf(folder, name));
            const seconds = ((Date.now() - from) / 1000).toFixed(2);
            const result = status === 0 ? 'passed' : 'failed';
            fs.writeFileSync(resultOf(folder, name), `${result} ${seconds}\n`);
            console.log(`${result} ${name} in ${seconds} s`);
        }
    };
    try {
        await Promise.all(Array.from({ length: PLACES }, player));
    } finally {
        await browser.close();
        fs.rmSync(profile, { recursive: true, force: true });
    }
    console.log(`played ${names.length} scenarios in one browser, ${PLACES} at a time, in ${((Date.now() - started) / 1000).toFixed(1)} s`);
    return 0;
}

// One scenario's test: its part of the run, or a run alone.
async function one(build, folder, name) {
    let result = null;
    try {
        result = fs.readFileSync(resultOf(folder, name), 'utf8').split(' ')[0];
        fs.renameSync(resultOf(folder, name), readOf(folder, name));
        process.stdout.write(fs.readFileSync(logOf(folder, name)));
    } catch (error) {
        // not in this run
    }
    if (result === 'passed')
        return 0;
    console.log(result === 'failed' ? `--- ${name} failed in the shared run; run again alone, in a browser of its own:`
        : `--- ${name} was not in the shared run (${folder}); run alone:`);
    const env = { ...process.env };
    delete env.GLIMBO_SHARED_BROWSER;
    const child = spawn(process.execPath, [BROWSER_TEST, build, name], { env, stdio: 'inherit' });
    return new Promise((resolve) => child.on('exit', (code) => resolve(code === 0 ? 0 : 1)));
}

const [mode, build, folder, ...names] = process.argv.slice(2);
const run = { all, one }[mode];
if (!run || !build || !folder || !names.length || (mode === 'one' && names.length !== 1)) {
    console.error('usage: shared_run.js all BUILD LOG_FOLDER SCENARIO... | one BUILD LOG_FOLDER SCENARIO');
    process.exit(2);
}
run(build, folder, mode === 'one' ? names[0] : names).then((status) => process.exit(status), (error) => {
    console.error(`shared_run.js ${mode}: ${error.stack || error}`);
    process.exit(1);
});
