#!/usr/bin/env node
// The site's scripts made small with Debian's terser (node-terser, found
// through NODE_PATH): compressed, with their local names shortened. Names
// at the top of a script stay, as the page's scripts call each other by them
// (the storage's script, the page's own and glimbo.js share one scope).
//   node web/minify.js FILE     minifies FILE in place
//   node web/minify.js          minifies standard input to standard output
'use strict';
const { execFileSync } = require('child_process');
const fs = require('fs');

const OPTIONS = { compress: { passes: 2 }, mangle: true, format: { comments: false } };

async function minified(text) {
    const result = await require('terser').minify(text, OPTIONS);
    return result.code;
}

// The same, for a caller that cannot wait (make_site.js): through a node of
// its own.
function minifiedNow(text) {
    return execFileSync(process.execPath, [__filename], { input: text, encoding: 'utf8', maxBuffer: 1 << 26 });
}

module.exports = { minifiedNow };

if (require.main === module) {
    const file = process.argv[2];
    const text = fs.readFileSync(file || 0, 'utf8');
    minified(text).then((code) => {
        if (file)
            fs.writeFileSync(file, code);
        else
            process.stdout.write(code);
    }, (error) => {
        console.error(`minify.js: ${file || 'standard input'}: ${error.message}`);
        process.exit(1);
    });
}
