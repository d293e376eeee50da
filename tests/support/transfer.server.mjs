// A loopback server of answers that test how a client reads a transfer: compressed, endless, corrupt,
// cut short, redirected; over HTTP/1.1 and over TLS with HTTP/2 offered (HTTP/1.1 allowed).
//
//   node transfer.server.mjs [key.pem cert.pem]
//
// Prints "ports <http> <https>" once listening (https 0 without a key), then "request <path>" for each
// request. The answer is described by the path's first segment, pairs joined by ',':
//   s=<status>          the status (200)
//   h=png|json          the body's head: a small picture, or a whole JSON answer; filler follows
//   n=<bytes>           the body's plain length, head and filler (-1: without end; 0 by default)
//   e=gzip              the body is sent compressed
//   bad=1               the body is sent as gzip data that is corrupt (n bytes of it, 4096 by default)
//   len=1               the length is stated (else the body goes in chunks)
//   cut=1               the length is stated, half the head is sent, then the connection is closed
//   to=<answer>         a redirect to the same path with this answer as first segment (';' for ',')
//   wait=<ms>           the answer waits this long before its head
// The rest of the path is kept by a redirect.

import fs from 'node:fs';
import http from 'node:http';
import http2 from 'node:http2';
import zlib from 'node:zlib';
import { Readable } from 'node:stream';

const png = Buffer.from(
    'iVBORw0KGgoAAAANSUhEUgAAACgAAAAeCAIAAADRv8uKAAAAKElEQVR42u3NMQ0AAAwDoPqv6cnoDhJ+knZDLBaLxWKxWCwWi8V/4wOTyBdsHzZN1wAAAABJRU5ErkJggg==',
    'base64');
const json = Buffer.from('{"resultCode":0,"resultObject":"tamam","status":"OK","results":[]}');
const filler = Buffer.alloc(64 << 10, ' ');
const endlessCap = 10 * 1024 ** 3; // an endless body ends here, should a client never close

function answerOf(path) {
    const [first, ...rest] = path.split('?')[0].split('/').filter((p) => p.length > 0);
    const out = { s: 200, h: '', n: 0, rest: rest.join('/') };
    for (const pair of (first ?? '').split(',')) {
        const at = pair.indexOf('=');
        if (at > 0)
            out[pair.slice(0, at)] = pair.slice(at + 1);
    }
    return out;
}

// The plain body as a stream of pieces: head, then filler up to `total` bytes.
function plain(head, total) {
    return Readable.from((function* () {
        let sent = 0;
        if (head.length > 0) {
            const first = head.subarray(0, total);
            sent += first.length;
            yield first;
        }
        while (sent < total) {
            const piece = filler.subarray(0, Math.min(filler.length, total - sent));
            sent += piece.length;
            yield piece;
        }
    })(), { objectMode: false });
}

function answer(req, res) {
    process.stdout.write(`request ${req.url}\n`);
    const a = answerOf(req.url);
    if (a.wait) {
        const wait = Number(a.wait);
        delete a.wait;
        setTimeout(() => respond(req, res, a), wait);
    } else {
        respond(req, res, a);
    }
}

function respond(req, res, a) {
    const status = Number(a.s);
    const head = a.h === 'png' ? png : a.h === 'json' ? json : Buffer.alloc(0);
    const type = a.h === 'png' ? 'image/png' : a.h === 'json' ? 'application/json' : 'application/octet-stream';
    const n = Number(a.n);
    const total = n < 0 ? endlessCap : Math.max(n, 0);
    const headers = { 'content-type': type };
    if (a.to !== undefined)
        headers.location = `/${a.to.replaceAll(';', ',')}/${a.rest}`;
    if (a.bad) {
        // A gzip header, then a deflate block of a type that does not exist.
        const body = Buffer.concat([Buffer.from([0x1f, 0x8b, 8, 0, 0, 0, 0, 0, 0, 3]), Buffer.alloc(n > 0 ? n : 4096, 0xff)]);
        res.writeHead(status, { ...headers, 'content-encoding': 'gzip', 'content-length': body.length });
        res.end(body);
        return;
    }
    if (a.cut) {
        res.writeHead(status, { ...headers, 'content-length': total });
        // Half the head: what came is not a whole picture nor a whole JSON text.
        res.write(head.subarray(0, Math.floor(head.length / 2)),
            () => setTimeout(() => (req.socket ?? req.stream.session.socket).destroy(), 50));
        return;
    }
    let body = plain(head, total);
    if (a.e === 'gzip') {
        headers['content-encoding'] = 'gzip';
        body = body.pipe(zlib.createGzip({ level: 9 }));
    } else if (a.len) {
        headers['content-length'] = total;
    }
    res.writeHead(status, headers);
    res.on('close', () => body.destroy());
    body.pipe(res);
}

function listen(server) {
    return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server.address().port)));
}

const plainServer = http.createServer(answer);
const httpPort = await listen(plainServer);
let httpsPort = 0;
if (process.argv.length >= 4) {
    const secure = http2.createSecureServer(
        { key: fs.readFileSync(process.argv[2]), cert: fs.readFileSync(process.argv[3]), allowHTTP1: true }, answer);
    secure.on('sessionError', () => {});
    httpsPort = await listen(secure);
}
process.stdout.write(`ports ${httpPort} ${httpsPort}\n`);
// Ends with its parent.
process.stdin.on('end', () => process.exit(0));
process.stdin.resume();
