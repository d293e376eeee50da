'use strict';
// Decodes an ESC/POS byte file with npos; prints {"error", "commands", "lines"} as JSON.
// commands: each command's bytes in hex (a raster only with its header); lines: the text
// between the commands, decoded as code page 857 and split at line feeds.
const fs = require('fs');
const iconv = require('iconv-lite');
const npos = require('npos');

const raw = fs.readFileSync(process.argv[2]);
const ast = npos.parser().analyze(raw);
if (ast.error) {
  process.stdout.write(JSON.stringify({ error: String(ast.error.message || ast.error), commands: [], lines: [] }));
  process.exit(0);
}
const commands = [];
let text = '';
for (const node of ast.tree) {
  const bytes = raw.subarray(node.offset, node.offset + node.length);
  if (node.ascii === 'STX') {
    text += iconv.decode(bytes, 'cp857');
  } else {
    const shown = node.fn === 'v0' ? bytes.subarray(0, 8) : bytes;
    commands.push(shown.toString('hex').toUpperCase());
  }
}
process.stdout.write(JSON.stringify({ error: null, commands, lines: text.split('\n') }));
