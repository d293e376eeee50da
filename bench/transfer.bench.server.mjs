// The transfer benchmark's server: one answer, as it is and gzipped, over HTTP/1.1 and over TLS with
// HTTP/2 offered (HTTP/1.1 allowed), each sent from memory with its length stated.
//
//   node transfer.bench.server.mjs key.pem cert.pem answer.json answer.json.gz
//
// Prints "ports <http> <https>" once listening, then "connection" for each connection taken (over TLS,
// once its handshake is done). A path that names "picture" sends 20 KB (a small picture's size); one
// that names "gzip" sends the gzipped bytes to a client that accepts them; any other path sends the
// answer as it is. Ends with its input.

import fs from 'node:fs';
import http from 'node:http';
import http2 from 'node:http2';

const [key, cert, plainFile, gzipFile] = process.argv.slice(2);
const plain = fs.readFileSync(plainFile);
const gzipped = fs.readFileSync(gzipFile);
const picture = plain.subarray(0, 20 << 10);

function answer(req, res) {
    const gzip = req.url.includes('gzip') && /\bgzip\b/.test(req.headers['accept-encoding'] ?? '');
    const body = req.url.includes('picture') ? picture : gzip ? gzipped : plain;
    const head = { 'content-type': 'application/json; charset=utf-8', 'content-length': body.length };
    if (gzip)
        head['content-encoding'] = 'gzip';
    res.writeHead(200, head);
    res.end(body);
}

function listen(server) {
    return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server.address().port)));
}

const counted = () => process.stdout.write('connection\n');
const plainServer = http.createServer(answer);
plainServer.on('connection', counted);
const secureServer = http2.createSecureServer(
    { key: fs.readFileSync(key), cert: fs.readFileSync(cert), allowHTTP1: true }, answer);
secureServer.on('secureConnection', counted);
const httpPort = await listen(plainServer);
const httpsPort = await listen(secureServer);
process.stdout.write(`ports ${httpPort} ${httpsPort}\n`);
process.stdin.resume();
process.stdin.on('end', () => process.exit(0));
