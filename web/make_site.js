#!/usr/bin/env node
// Makes the site folder: everything the page needs and nothing else, as any
// static host can serve it.
//   node web/make_site.js SITE_FOLDER WEB_SOURCES PROGRAM_FOLDER ICON_FOLDER
//
// glimbo.js, glimbo.wasm and the icons get names that carry a hash of their
// content, so that a host may let browsers keep them for good; the page, the
// app manifest and the service worker keep their names and are asked for
// anew. The service worker's cache is named for the whole build, and its list
// is the build's files. Each file that compresses gets its .gz and .br forms
// beside it, made here once instead of at every request.
'use strict';
const crypto = require('crypto');
const fs = require('fs');
const path = require('path');
const zlib = require('zlib');
const { minifiedNow } = require('./minify.js');

const THEME_COLOUR = '#640064';   // the game's purple background, 100 0 100
const COMPRESSED_KINDS = ['.html', '.js', '.wasm', '.webmanifest'];

function hashOf(bytes) {
    return crypto.createHash('sha256').update(bytes).digest('hex');
}

// `name` with the first 10 digits of its content's hash before the extension.
function hashedName(name, bytes) {
    const extension = path.extname(name);
    return path.basename(name, extension) + '.' + hashOf(bytes).slice(0, 10) + extension;
}

// Fills {{key}} in a template; a key that is not given is an error.
function fill(template, values, what) {
    return template.replace(/\{\{(\w+)\}\}/g, (all, key) => {
        if (!(key in values))
            throw new Error(`${what}: nothing for {{${key}}}`);
        return values[key];
    });
}

// `text` without the comments that fill whole lines: a script's // lines,
// and a style's /* */ and the page's <!-- --> that end their last line. They
// are for the reader of the sources, not the player's download.
function withoutComments(text) {
    return text.replace(/^[ \t]*\/\/.*\n/gm, '')
        .replace(/^[ \t]*\/\*(?:(?!\*\/)[\s\S])*\*\/[ \t]*\n/gm, '')
        .replace(/^[ \t]*<!--(?:(?!-->)[\s\S])*-->[ \t]*\n/gm, '');
}

function makeSite(site, sources, program, icons) {
    const files = new Map();   // name in the site -> bytes
    const put = (name, bytes) => files.set(name, Buffer.from(bytes));
    const putHashed = (name, bytes) => {
        const named = hashedName(name, bytes);
        put(named, bytes);
        return named;
    };

    const wasm = fs.readFileSync(path.join(program, 'glimbo.wasm'));
    const names = {
        wasm: putHashed('glimbo.wasm', wasm),
        script: putHashed('glimbo.js', fs.readFileSync(path.join(program, 'glimbo.js'))),
        icon32: putHashed('icon-32.png', fs.readFileSync(path.join(icons, 'icon-32.png'))),
        icon192: putHashed('icon-192.png', fs.readFileSync(path.join(icons, 'icon-192.png'))),
        icon512: putHashed('icon-512.png', fs.readFileSync(path.join(icons, 'icon-512.png'))),
    };
    const manifest = {
        name: 'Glimbo',
        short_name: 'Glimbo',
        description: 'A sliding-tile puzzle: put the numbers back in order against the clock.',
        start_url: './',
        scope: './',
        display: 'standalone',
        orientation: 'any',
        background_color: THEME_COLOUR,
        theme_color: THEME_COLOUR,
        icons: [
            { src: names.icon192, sizes: '192x192', type: 'image/png', purpose: 'any' },
            { src: names.icon512, sizes: '512x512', type: 'image/png', purpose: 'any' },
        ],
    };
    // On one line: only browsers read it.
    put('manifest.webmanifest', JSON.stringify(manifest));
    // The storage's script goes into the page itself, minified as glimbo.js
    // is (minify.js); the page without its comments.
    const storage = minifiedNow(fs.readFileSync(path.join(sources, '..', 'platform', 'page', 'storage.js'), 'utf8'));
    const page = fill(withoutComments(fs.readFileSync(path.join(sources, 'index.html'), 'utf8')), {
        ...names, wasm_size: String(wasm.length), theme: THEME_COLOUR, manifest: 'manifest.webmanifest', storage,
    }, 'index.html');
    put('index.html', page);

    // The build's name: a hash of every file the worker keeps.
    const kept = [...files.keys()].sort();
    const build = hashOf(Buffer.concat(kept.map((name) => Buffer.concat([Buffer.from(name + '\0'), files.get(name)]))))
        .slice(0, 16);
    put('service_worker.js', fill(withoutComments(fs.readFileSync(path.join(sources, 'service_worker.js'), 'utf8')), {
        build, files: JSON.stringify(kept),
    }, 'service_worker.js'));

    fs.rmSync(site, { recursive: true, force: true });
    fs.mkdirSync(site, { recursive: true });
    for (const [name, bytes] of files) {
        fs.writeFileSync(path.join(site, name), bytes);
        if (!COMPRESSED_KINDS.includes(path.extname(name)))
            continue;
        const gzip = zlib.gzipSync(bytes, { level: 9 });
        const brotli = zlib.brotliCompressSync(bytes, {
            params: { [zlib.constants.BROTLI_PARAM_QUALITY]: 11, [zlib.constants.BROTLI_PARAM_SIZE_HINT]: bytes.length },
        });
        if (gzip.length < bytes.length)
            fs.writeFileSync(path.join(site, name + '.gz'), gzip);
        if (brotli.length < bytes.length)
            fs.writeFileSync(path.join(site, name + '.br'), brotli);
    }
    return { build, names };
}

module.exports = { makeSite, hashedName };

if (require.main === module) {
    const [site, sources, program, icons] = process.argv.slice(2);
    if (!icons) {
        console.error('usage: make_site.js SITE_FOLDER WEB_SOURCES PROGRAM_FOLDER ICON_FOLDER');
        process.exit(2);
    }
    try {
        const { build } = makeSite(site, sources, program, icons);
        console.log(`make_site.js: build ${build} in ${site}`);
    } catch (error) {
        console.error('make_site.js: ' + error.message);
        process.exit(1);
    }
}
