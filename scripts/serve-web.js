#!/usr/bin/env node
// serve-web.js FOLDER [PORT]: serves the browser build on 127.0.0.1, compressed where the browser
// accepts it, and prints the address. PORT 0 (the default when none is free) picks any free port.
'use strict';
const http = require('http');
const fs = require('fs');
const path = require('path');
const zlib = require('zlib');

const root = path.resolve(process.argv[2] || 'build-web/site');
const port = Number(process.argv[3] === undefined ? 8080 : process.argv[3]);
const types = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.data': 'application/octet-stream', '.png': 'image/png', '.json': 'application/json',
};
const compressed = new Map(); // file -> {mtime, gzip}
const notCompressed = new Set(['.png', '.ico']);

function gzipped(file, stat) {
  const known = compressed.get(file);
  if (known && known.mtime === stat.mtimeMs) return known.gzip;
  const gzip = zlib.gzipSync(fs.readFileSync(file), { level: 9 });
  compressed.set(file, { mtime: stat.mtimeMs, gzip });
  return gzip;
}

const server = http.createServer((request, response) => {
  const name = decodeURIComponent(new URL(request.url, 'http://localhost').pathname);
  const file = path.join(root, name.endsWith('/') ? name + 'index.html' : name);
  if (!file.startsWith(root + path.sep) || request.method !== 'GET') {
    response.writeHead(404).end();
    return;
  }
  fs.stat(file, (error, stat) => {
    if (error || !stat.isFile()) {
      response.writeHead(404, { 'Content-Type': 'text/plain' }).end('not found');
      return;
    }
    const headers = { 'Content-Type': types[path.extname(file)] || 'application/octet-stream',
                      'Cache-Control': 'no-cache' };
    if (/\bgzip\b/.test(request.headers['accept-encoding'] || '') && !notCompressed.has(path.extname(file))) {
      const body = gzipped(file, stat);
      headers['Content-Encoding'] = 'gzip';
      headers['Content-Length'] = body.length;
      response.writeHead(200, headers).end(body);
      return;
    }
    headers['Content-Length'] = stat.size;
    response.writeHead(200, headers);
    fs.createReadStream(file).pipe(response);
  });
});

server.on('error', (error) => {
  if (error.code === 'EADDRINUSE' && port !== 0) {
    server.listen(0, '127.0.0.1');
    return;
  }
  throw error;
});
// Compress the site before the first visitor comes, so no page load waits for it.
for (const name of fs.readdirSync(root)) {
  const file = path.join(root, name);
  const stat = fs.statSync(file);
  if (stat.isFile() && !notCompressed.has(path.extname(file))) gzipped(file, stat);
}
server.listen(port, '127.0.0.1', () => {
  console.log(`Cryptvigil 2 is served at http://127.0.0.1:${server.address().port}/`);
});
