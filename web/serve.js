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
// Only what lies inside the folder once links are resolved is served, and
// only to a request made to the loopback names and addresses with the
// server's port (another name gets 421, so that a page elsewhere cannot
// reach the server through a name of its own that resolves to 127.0.0.1).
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
// The forms a file may have beside it, best first; pictures have none, so
// their answers do not vary by encoding.
const ENCODINGS = [['br', '.br'], ['gzip', '.gz']];
const NEVER_COMPRESSED = ['.png'];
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

// Whether the request names this server as the local machine: its Host is
// a loopback name or address with the port the request came in on.
const LOOPBACK_NAMES = ['127.0.0.1', '[::1]', 'localhost'];
function asksThisMachine(request) {
    const host = String(request.headers.host || '').toLowerCase();
    const port = request.socket.localPort;
    return LOOPBACK_NAMES.some((name) => host === `${name}:${port}` || (port === 80 && host === name));
}

// Whether `file` is inside the folder `root` once every link on the way is
// resolved (a link inside to a file elsewhere is not).
function insideFolder(file, root) {
    try {
        return fs.realpathSync(file).startsWith(fs.realpathSync(root) + path.sep);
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
        // No file of the site is asked for in parts: no Accept-Ranges on
        // every answer.
        lastModified: true, acceptRanges: false,
        setHeaders(response, file) {
            const form = ENCODINGS.find(([, extension]) => file.endsWith(extension));
            const named = form ? file.slice(0, -form[1].length) : file;
            response.setHeader('Content-Type', TYPES[path.extname(named)]);
            response.setHeader('Cache-Control', HASHED_NAME.test(named) ? KEEP_FOR_GOOD : ASK_EACH_TIME);
            if (!NEVER_COMPRESSED.includes(path.extname(named)))
                response.setHeader('Vary', 'Accept-Encoding');
            // Said by this server itself, the connection's staying open
            // goes without node's Keep-Alive line, which browsers pass over.
            if (response.shouldKeepAlive)
                response.setHeader('Connection', 'keep-alive');
            if (form)
                response.setHeader('Content-Encoding', form[0]);
        },
    });
    return (request, response) => {
        if (request.method !== 'GET' && request.method !== 'HEAD') {
            response.writeHead(405, { Allow: 'GET, HEAD' }).end();
            return;
        }
        if (!asksThisMachine(request)) {
            response.writeHead(421).end();
            return;
        }
        const name = siteName(request.url);
        if (name === null) {
            response.writeHead(400).end();
            return;
        }
        const file = path.join(root, name);
        if (!file.startsWith(root + path.sep) || !TYPES[path.extname(file)] || !isFile(file) ||
            !insideFolder(file, root)) {
            response.writeHead(404).end();
            return;
        }
        const accepted = acceptedEncodings(request.headers['accept-encoding']);
        const form = ENCODINGS.find(([kind, extension]) => compressed && accepted.has(kind) &&
            isFile(file + extension) && insideFolder(file + extension, root));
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
