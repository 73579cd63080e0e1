#!/usr/bin/env node
// Serves the browser build's folder on the local machine and prints the
// address. Files only, from that folder alone; nothing is written.
//   node web/serve.js FOLDER [PORT]     (PORT 0 or absent: 8080, or a free
//                                         port when 8080 is taken)
'use strict';
const http = require('http');
const fs = require('fs');
const path = require('path');

const TYPES = {
    '.html': 'text/html; charset=utf-8',
    '.js': 'text/javascript; charset=utf-8',
    '.wasm': 'application/wasm',   // needed for streaming compilation
    '.data': 'application/octet-stream',
    '.png': 'image/png',
};

function startServer(folder, port, host) {
    const root = path.resolve(folder);
    const server = http.createServer((request, response) => {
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
        if (!file.startsWith(root + path.sep) || !(path.extname(file) in TYPES)) {
            response.writeHead(404).end();
            return;
        }
        fs.stat(file, (error, info) => {
            if (error || !info.isFile()) {
                response.writeHead(404).end();
                return;
            }
            response.writeHead(200, {
                'Content-Type': TYPES[path.extname(file)],
                'Content-Length': info.size,
                'Cache-Control': 'no-cache',
            });
            if (request.method === 'HEAD') {
                response.end();
                return;
            }
            fs.createReadStream(file).pipe(response);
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
