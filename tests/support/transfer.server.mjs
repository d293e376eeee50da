// A loopback server of answers that test how a client reads a transfer: compressed, endless, corrupt,
// cut short, redirected; over HTTP/1.1 and over TLS with HTTP/2 offered (HTTP/1.1 allowed), and over
// TLS 1.1 alone, as an old device speaks it.
//
//   node transfer.server.mjs [key.pem cert.pem]
//
// Prints "ports <http> <https> <tls 1.1>" once listening (0 without a key), then "request <path>" for each
// request, "connection" for each connection taken (over TLS, once its handshake is done) and "closed"
// when one of those closes. The answer is described by the path's first segment, pairs joined by ',':
//   s=<status>          the status (200)
//   h=png|json          the body's head: a small picture, or a whole JSON answer; filler follows
//   n=<bytes>           the body's plain length, head and filler (-1: without end; 0 by default)
//   e=gzip|br|zstd      the body is sent compressed; br and zstd are built of runs of filler, 14 bytes on
//                       the wire for each 16 MB (br: n rounded up to that), 4 for each 128 KB: bombs (an
//                       endless one ends at the cap on its wire bytes)
//   bad=1               the body is sent as gzip data that is corrupt (n bytes of it, 4096 by default)
//   len=1               the length is stated (else the body goes in chunks)
//   cut=1               the length is stated, half the head is sent, then the connection is closed
//   to=<answer>         a redirect to the same path with this answer as first segment (';' for ',')
//   down=1              the redirect's address is the plain HTTP port's (http://), whichever port asked
//   hl=<lines>          the head has this many more lines "x<k>: a" over hf=<fields> names (1 by default), k in
//                       base 36; past 1000 names their values are empty, to fit more
//   ck=<bytes>          the body goes in chunks of this many bytes, framed by hand (plain HTTP only)
//   wait=<ms>           the answer waits this long before its head
//   silent=1            no answer at all: the request is taken and the line held
//   trickle=1           the head, then the body (its length stated) at one byte a second
// On plain HTTP only, the answer is written to the connection as raw bytes, without end:
//   raw=status          a status line
//   raw=line            a header line
//   raw=block           header lines, one after another, with no empty line to end them
//   raw=chunk           a whole head, then one chunk of size 7fffffffffffffff: the body (h=) in it
//   raw=chunkline       a whole head, then a chunk-size line whose extension has no end
// Whatever has no end stops when the client closes, or at a cap of its own should a client never close.
// The rest of the path is kept by a redirect.

import fs from 'node:fs';
import http from 'node:http';
import http2 from 'node:http2';
import https from 'node:https';
import zlib from 'node:zlib';
import { Readable } from 'node:stream';

const png = Buffer.from(
    'iVBORw0KGgoAAAANSUhEUgAAACgAAAAeCAIAAADRv8uKAAAAKElEQVR42u3NMQ0AAAwDoPqv6cnoDhJ+knZDLBaLxWKxWCwWi8V/4wOTyBdsHzZN1wAAAABJRU5ErkJggg==',
    'base64');
const json = Buffer.from('{"resultCode":0,"resultObject":"tamam","status":"OK","results":[]}');
const filler = Buffer.alloc(64 << 10, ' ');
const endlessCap = 10 * 1024 ** 3; // an endless body ends here, should a client never close
const holdCap = 10 * 60 * 1000; // a held line or a trickle ends after this long, should a client never close

// A brotli stream of the head, then 1024 spaces, then runs of 16 MB of spaces: `brotliRunMeta` is one
// meta-block that copies 16 MB at the last distance (1: spaces), as the brotli encoder (quality 11,
// window 24) writes it when flushed after spaces; the encoder makes the first part, which ends in
// spaces, per head. A last empty meta-block ends the stream. Checked by `brotli -d`.
const brotliRun = 16 << 20;
const brotliRunMeta = Buffer.from('fcffff875f02200e0b0074efff0d', 'hex');
const brotliPrefix = new Map();
function brotliStart(head) {
    if (!brotliPrefix.has(head)) {
        const start = Buffer.concat([head, Buffer.alloc(1024, ' ')]);
        brotliPrefix.set(head, {
            bytes: zlib.brotliCompressSync(start, {
                finishFlush: zlib.constants.BROTLI_OPERATION_FLUSH,
                params: { [zlib.constants.BROTLI_PARAM_QUALITY]: 11, [zlib.constants.BROTLI_PARAM_LGWIN]: 24 },
            }),
            plain: start.length,
        });
    }
    return brotliPrefix.get(head);
}

// A wire piece of 64 KB made of one run repeated.
function runsOf(run) {
    return Buffer.concat(Array.from({ length: Math.floor((64 << 10) / run.length) }, () => run));
}

// The runs of a compressed body of `total` plain bytes (Infinity: without end, until the wire cap),
// `plain` of them sent already: 64 KB wire pieces of runs, then single runs, then `end`.
function* runs(run, runBytes, plain, total, end) {
    const piece = runsOf(run), pieceBytes = (piece.length / run.length) * runBytes;
    for (let wire = 0; plain + pieceBytes + runBytes <= total; wire += piece.length, plain += pieceBytes) {
        if (wire >= endlessCap)
            return;
        yield piece;
    }
    for (; plain + runBytes < total; plain += runBytes)
        yield run;
    yield end(Math.max(0, total - plain));
}

function* brotliRuns(head, total) {
    const start = brotliStart(head);
    yield start.bytes;
    // The last run may go past the total; ISLAST and ISLASTEMPTY end the stream.
    yield* runs(brotliRunMeta, brotliRun, start.plain, total, () => Buffer.concat([brotliRunMeta, Buffer.from([0x03])]));
}

// A zstd frame of a 128 KB window: the head in a raw block, then RLE blocks of 128 KB of spaces (4
// bytes each), the last marked so.
const zstdBlock = 128 << 10;
function zstdBlockHeader(type, size, last) {
    const v = size * 8 + type * 2 + (last ? 1 : 0);
    return Buffer.from([v & 0xff, (v >> 8) & 0xff, (v >> 16) & 0xff]);
}
const zstdRun = Buffer.concat([zstdBlockHeader(1, zstdBlock, false), Buffer.from(' ')]);

function* zstdFrame(head, total) {
    yield Buffer.concat([Buffer.from([0x28, 0xb5, 0x2f, 0xfd, 0x00, 0x38]), zstdBlockHeader(0, head.length, false), head]);
    yield* runs(zstdRun, zstdBlock, head.length, total,
        (rest) => Buffer.concat([zstdBlockHeader(1, Math.min(rest, zstdBlock), true), Buffer.from(' ')]));
}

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
    if (a.raw) {
        pour(req.socket, a);
    } else if (a.silent) {
        const socket = req.socket ?? req.stream.session.socket;
        setTimeout(() => socket.destroy(), holdCap).unref();
    } else if (a.wait) {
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
        headers.location = `${a.down ? `http://127.0.0.1:${httpPort}` : ''}/${a.to.replaceAll(';', ',')}/${a.rest}`;
    if (a.hl) {
        const fields = Math.max(1, Number(a.hf ?? 1));
        for (let line = 0; line < Number(a.hl); ++line) {
            const name = `x${(line % fields).toString(36)}`;
            (headers[name] ??= []).push(fields > 1000 ? '' : 'a');
        }
    }
    if (a.ck) {
        chunked(req.socket, status, type, head, total, Number(a.ck));
        return;
    }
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
    if (a.trickle) {
        res.writeHead(status, { ...headers, 'content-length': total });
        const body = Buffer.concat([head, filler.subarray(0, 1024)]);
        let sent = 0;
        const drip = setInterval(() => {
            if (sent < body.length)
                res.write(body.subarray(sent, ++sent));
        }, 1000);
        const stop = setTimeout(() => res.destroy(), holdCap);
        res.on('close', () => {
            clearInterval(drip);
            clearTimeout(stop);
        });
        return;
    }
    let body = plain(head, total);
    if (a.e === 'br' || a.e === 'zstd') {
        headers['content-encoding'] = a.e;
        // Without end: until the client closes, or the wire (not the plain body) reaches the cap.
        body = Readable.from((a.e === 'br' ? brotliRuns : zstdFrame)(head, n < 0 ? Infinity : total), { objectMode: false });
    } else if (a.e === 'gzip') {
        headers['content-encoding'] = 'gzip';
        body = body.pipe(zlib.createGzip({ level: 9 }));
    } else if (a.len) {
        headers['content-length'] = total;
    }
    res.writeHead(status, headers);
    res.on('close', () => body.destroy());
    body.pipe(res);
}

// A whole answer whose body of `total` bytes goes in chunks of `size`, then the connection closes.
function chunked(socket, status, type, head, total, size) {
    const body = Buffer.alloc(total, ' ');
    head.copy(body, 0, 0, Math.min(head.length, total));
    const start = `HTTP/1.1 ${status} OK\r\nContent-Type: ${type}\r\nTransfer-Encoding: chunked\r\nConnection: close\r\n\r\n`;
    const framing = `${size.toString(16)}\r\n`.length + 2;
    const out = Buffer.alloc(start.length + total + Math.ceil(total / size) * framing + 5);
    let at = out.write(start, 0, 'latin1');
    const line = Buffer.from(`${size.toString(16)}\r\n`);
    for (let from = 0; from < total; from += size) {
        const piece = body.subarray(from, Math.min(from + size, total));
        at += piece.length === size ? line.copy(out, at) : out.write(`${piece.length.toString(16)}\r\n`, at, 'latin1');
        at += piece.copy(out, at);
        out[at++] = 13;
        out[at++] = 10;
    }
    at += out.write('0\r\n\r\n', at, 'latin1');
    socket.on('error', () => {});
    socket.end(out.subarray(0, at));
}

// A raw answer without end, written as the connection takes it, until the client closes or the cap.
function pour(socket, a) {
    const head = a.h === 'png' ? png : a.h === 'json' ? json : Buffer.alloc(0);
    const letters = Buffer.alloc(64 << 10, 'a');
    const lines = Buffer.from(Array.from({ length: 4096 }, (_, i) => `X-Dolgu-${i}: a\r\n`).join(''));
    const [start, piece] = {
        status: ['HTTP/1.1 200 ', letters],
        line: ['HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nX-Dolgu: ', letters],
        block: ['HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\n', lines],
        chunk: [Buffer.concat([Buffer.from('HTTP/1.1 200 OK\r\nContent-Type: application/octet-stream\r\n'
            + 'Transfer-Encoding: chunked\r\n\r\n7fffffffffffffff\r\n'), head]), filler],
        chunkline: ['HTTP/1.1 200 OK\r\nContent-Type: application/octet-stream\r\nTransfer-Encoding: chunked\r\n\r\n1;',
            letters],
    }[a.raw];
    let sent = 0;
    socket.on('error', () => {});
    const more = () => {
        while (!socket.destroyed) {
            if (sent >= endlessCap)
                return socket.destroy();
            sent += piece.length;
            if (!socket.write(piece))
                return socket.once('drain', more);
        }
    };
    socket.write(start);
    more();
}

function listen(server) {
    return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server.address().port)));
}

function counted(socket) {
    process.stdout.write('connection\n');
    socket.on('close', () => process.stdout.write('closed\n'));
}

const plainServer = http.createServer(answer);
plainServer.on('connection', counted);
const httpPort = await listen(plainServer);
let httpsPort = 0, oldPort = 0;
if (process.argv.length >= 4) {
    const credentials = { key: fs.readFileSync(process.argv[2]), cert: fs.readFileSync(process.argv[3]) };
    const secure = http2.createSecureServer({ ...credentials, allowHTTP1: true }, answer);
    secure.on('sessionError', () => {});
    secure.on('secureConnection', counted);
    httpsPort = await listen(secure);
    // TLS 1.1 and nothing newer, with the ciphers of its time.
    const old = https.createServer(
        { ...credentials, minVersion: 'TLSv1.1', maxVersion: 'TLSv1.1', ciphers: 'DEFAULT@SECLEVEL=0' }, answer);
    old.on('tlsClientError', () => {});
    old.on('secureConnection', counted);
    oldPort = await listen(old);
}
process.stdout.write(`ports ${httpPort} ${httpsPort} ${oldPort}\n`);
// Ends with its parent.
process.stdin.on('end', () => process.exit(0));
process.stdin.resume();
