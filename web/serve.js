#!/usr/bin/env node
// Serves the browser version's site folder (build-browser/site, made by
// web/make_site.js) on the local machine and prints the address. Files only,
// from that folder alone; nothing is written.
//   node web/serve.js SITE_FOLDER [PORT]     (PORT 0 or absent: 8080, or a
//                                             free port when 8080 is taken)
//
// As a good static host does: each answer carries a validator (ETag and
// Last-Modified) and a request that already has the file gets 304; files
// whose names carry a hash of their content may be kept for a year, the rest
// are asked for anew each time; the precompressed .br or .gz beside a file is
// sent when the browser takes it; a path that does not decode gets 400.
// The files are sent by serve-static (npm).
'use strict';
const http = require('http');
const fs = require('fs');
const path = require('path');
const serveStatic = require('serve-static');

const TYPES = {
    '.html': 'text/html; charset=utf-8',
    '.js': 'text/javascript; charset=utf-8',
    '.wasm': 'application/wasm',   // needed for streaming compilation
    '.webmanifest': 'application/manifest+json',
    '.png': 'image/png',
};
// The forms a file may have beside it, best first.
const ENCODINGS = [['br', '.br'], ['gzip', '.gz']];
// A name such as glimbo.0123456789.wasm: its content never changes.
const HASHED_NAME = /\.[0-9a-f]{10}\.[a-z]+$/;
const KEEP_FOR_GOOD = 'public, max-age=31536000, immutable';
const ASK_EACH_TIME = 'no-cache';

// The encodings the request accepts (q above 0).
function acceptedEncodings(header) {
    const accepted = new Set();
    for (const part of String(header || '').split(',')) {
        const [name, ...parameters] = part.trim().toLowerCase().split(';');
        const q = parameters.map((p) => p.trim()).find((p) => p.startsWith('q='));
        if (name && !(q && Number(q.slice(2)) === 0))
            accepted.add(name);
    }
    return accepted;
}

function isFile(file) {
    try {
        return fs.statSync(file).isFile();
    } catch (error) {
        return false;
    }
}

// The site's name for the request's path (index.html for a folder), or null
// for a path that does not decode; a NUL byte is no name either.
function siteName(url) {
    let name;
    try {
        name = decodeURIComponent(new URL(url, 'http://localhost').pathname);
    } catch (error) {
        return null;
    }
    if (name.includes('\0'))
        return null;
    return path.posix.normalize(name.endsWith('/') ? name + 'index.html' : name);
}

// The answers for the site folder `folder`: only the site's own kinds of
// file from inside it (never a .gz or .br by its own name), each in the
// compressed form the browser takes (with `compressed`). serve-static then
// sends it, with its validators and the 304 for a browser that has it.
function siteAnswers(folder, compressed = true) {
    const root = path.resolve(folder);
    const files = serveStatic(root, {
        index: false, redirect: false, fallthrough: false, dotfiles: 'deny', cacheControl: false, etag: true,
        lastModified: true,
        setHeaders(response, file) {
            const form = ENCODINGS.find(([, extension]) => file.endsWith(extension));
            const named = form ? file.slice(0, -form[1].length) : file;
            response.setHeader('Content-Type', TYPES[path.extname(named)]);
            response.setHeader('Cache-Control', HASHED_NAME.test(named) ? KEEP_FOR_GOOD : ASK_EACH_TIME);
            response.setHeader('Vary', 'Accept-Encoding');
            if (form)
                response.setHeader('Content-Encoding', form[0]);
        },
    });
    return (request, response) => {
        if (request.method !== 'GET' && request.method !== 'HEAD') {
            response.writeHead(405, { Allow: 'GET, HEAD' }).end();
            return;
        }
        const name = siteName(request.url);
        if (name === null) {
            response.writeHead(400).end();
            return;
        }
        const file = path.join(root, name);
        if (!file.startsWith(root + path.sep) || !TYPES[path.extname(file)] || !isFile(file)) {
            response.writeHead(404).end();
            return;
        }
        const accepted = acceptedEncodings(request.headers['accept-encoding']);
        const form = ENCODINGS.find(([kind, extension]) => compressed && accepted.has(kind) && isFile(file + extension));
        // A path of plain characters that names the file chosen; what was
        // asked for stays in originalUrl.
        request.originalUrl = request.originalUrl || request.url;
        request.url = (name + (form ? form[1] : '')).split('/').map(encodeURIComponent).join('/');
        files(request, response, (error) => {
            response.writeHead(error && error.status ? error.status : 500).end();
        });
    };
}

// Serves `folder` at `host`:`port` (0: any free port) with `answer`, by
// default the site's own answers.
function startServer(folder, port, host, answer = siteAnswers(folder)) {
    const server = http.createServer(answer);
    return new Promise((resolve, reject) => {
        server.once('error', reject);
        server.listen(port, host, () => {
            server.removeListener('error', reject);
            resolve(server);
        });
    });
}

module.exports = { startServer, siteAnswers };

if (require.main === module) {
    const folder = process.argv[2];
    const asked = Number(process.argv[3] || 0);
    if (!folder || !fs.existsSync(path.join(folder, 'index.html'))) {
        console.error('serve.js: no index.html in ' + folder + ' (build the browser version first)');
        process.exit(1);
    }
    const host = '127.0.0.1';
    startServer(folder, asked || 8080, host)
        .catch((error) => {
            if (asked || error.code !== 'EADDRINUSE')
                throw error;
            return startServer(folder, 0, host);
        })
        .then((server) => {
            console.log(`Glimbo is served at http://${host}:${server.address().port}/ (Ctrl+C ends)`);
        })
        .catch((error) => {
            console.error('serve.js: cannot serve: ' + error.message);
            process.exit(1);
        });
}
