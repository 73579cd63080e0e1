#!/usr/bin/env node
// Serves the browser version's site folder (build-web/site, made by
// web/make_site.js) on the local machine and prints the address. Files only,
// from that folder alone; nothing is written.
//   node web/serve.js SITE_FOLDER [PORT]     (PORT 0 or absent: 8080, or a
//                                             free port when 8080 is taken)
//
// As a good static host does: each answer carries a validator (ETag and
// Last-Modified) and a request that already has the file gets 304; files
// whose names carry a hash of their content may be kept for a year, the rest
// are asked for anew each time; the precompressed .br or .gz beside a file is
// sent when the browser takes it.
'use strict';
const http = require('http');
const fs = require('fs');
const path = require('path');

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

function statFile(file) {
    return new Promise((resolve) => fs.stat(file, (error, info) => resolve(!error && info.isFile() ? info : null)));
}

// Whether the request's validators say that it has this very version.
function alreadyHas(request, etag, modified) {
    const match = request.headers['if-none-match'];
    if (match)
        return match.split(',').some((tag) => tag.trim().replace(/^W\//, '') === etag || tag.trim() === '*');
    const since = Date.parse(request.headers['if-modified-since'] || '');
    return !Number.isNaN(since) && Math.floor(modified / 1000) * 1000 <= since;
}

async function answer(root, request, response) {
    if (request.method !== 'GET' && request.method !== 'HEAD') {
        response.writeHead(405, { Allow: 'GET, HEAD' }).end();
        return;
    }
    let name;
    try {
        name = decodeURIComponent(new URL(request.url, 'http://localhost').pathname);
    } catch (error) {
        response.writeHead(400).end();
        return;
    }
    if (name.endsWith('/'))
        name += 'index.html';
    const file = path.join(root, path.normalize(name));
    const type = TYPES[path.extname(file)];
    const info = file.startsWith(root + path.sep) && type ? await statFile(file) : null;
    if (!info) {
        response.writeHead(404).end();
        return;
    }
    let sent = file, size = info.size, encoding = null;
    const accepted = acceptedEncodings(request.headers['accept-encoding']);
    for (const [kind, extension] of ENCODINGS) {
        if (!accepted.has(kind))
            continue;
        const packed = await statFile(file + extension);
        if (packed) {
            sent = file + extension;
            size = packed.size;
            encoding = kind;
            break;
        }
    }
    // One validator for each form sent, from the file's size and time.
    const etag = `"${info.size.toString(16)}-${Math.floor(info.mtimeMs).toString(16)}${encoding ? '-' + encoding : ''}"`;
    const headers = {
        'Content-Type': type,
        'Cache-Control': HASHED_NAME.test(file) ? KEEP_FOR_GOOD : ASK_EACH_TIME,
        ETag: etag,
        'Last-Modified': info.mtime.toUTCString(),
        Vary: 'Accept-Encoding',
    };
    if (alreadyHas(request, etag, info.mtimeMs)) {
        response.writeHead(304, headers).end();
        return;
    }
    if (encoding)
        headers['Content-Encoding'] = encoding;
    headers['Content-Length'] = size;
    response.writeHead(200, headers);
    if (request.method === 'HEAD') {
        response.end();
        return;
    }
    fs.createReadStream(sent).on('error', () => response.destroy()).pipe(response);
}

function startServer(folder, port, host) {
    const root = path.resolve(folder);
    const server = http.createServer((request, response) => {
        answer(root, request, response).catch(() => {
            if (!response.headersSent)
                response.writeHead(500);
            response.end();
        });
    });
    return new Promise((resolve, reject) => {
        server.once('error', reject);
        server.listen(port, host, () => {
            server.removeListener('error', reject);
            resolve(server);
        });
    });
}

module.exports = { startServer };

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
