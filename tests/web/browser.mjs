// What the page's test and its speed run share: a plain static file server
// for web/dist on the loopback interface, and headless Chromium (Debian's,
// the first on PATH) driven by puppeteer-core, which records every request
// and every console message of the page and its workers.
import { createServer } from 'node:http';
import { readFile } from 'node:fs/promises';
import { existsSync } from 'node:fs';
import { extname, join, normalize, delimiter } from 'node:path';

const TYPES = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8', '.css': 'text/css; charset=utf-8',
  '.wasm': 'application/wasm',
};

// Serves the files of root on 127.0.0.1 at a free port: a promise of { origin, close() }.
export function serve(root) {
  const server = createServer(async (request, response) => {
    const path = normalize(decodeURIComponent(new URL(request.url, 'http://x').pathname)).replace(/^(\.\.[/\\])+/, '');
    try {
      const body = await readFile(join(root, path.endsWith('/') ? `${path}index.html` : path));
      response.writeHead(200, { 'Content-Type': TYPES[extname(path) || '.html'] ?? 'application/octet-stream' });
      response.end(body);
    } catch {
      response.writeHead(404);
      response.end();
    }
  });
  return new Promise(resolve => server.listen(0, '127.0.0.1', () => {
    resolve({ origin: `http://127.0.0.1:${server.address().port}`, close: () => server.close() });
  }));
}

// The path of program on PATH, or null.
export function onPath(program) {
  for (const directory of (process.env.PATH ?? '').split(delimiter)) {
    if (directory && existsSync(join(directory, program))) {
      return join(directory, program);
    }
  }
  return null;
}

// Headless Chromium at origin's page: { browser, page, requests, messages },
// requests the URLs asked for, messages the console's errors and warnings and
// the uncaught exceptions, of the page and of its workers.
export async function openPage(puppeteer, url, { width = 1100, height = 900 } = {}) {
  const browser = await puppeteer.launch({
    executablePath: onPath('chromium'),
    headless: true,
    args: ['--no-sandbox', '--disable-gpu', '--no-first-run', '--disable-background-networking',
      '--disable-component-update', '--disable-sync', '--disable-quic'],
  });
  const page = await browser.newPage();
  await page.setViewport({ width, height });
  const requests = [];
  const messages = [];
  const listen = target => {
    target.on('console', message => {
      if (message.type() === 'error' || message.type() === 'warn') {
        messages.push(`${message.type()}: ${message.text()}`);
      }
    });
    target.on('pageerror', error => messages.push(`uncaught: ${error.message}`));
    target.on('error', error => messages.push(`error: ${error.message}`));
  };
  listen(page);
  page.on('workercreated', worker => worker.on('console', message => {
    if (message.type() === 'error' || message.type() === 'warn') {
      messages.push(`worker ${message.type()}: ${message.text()}`);
    }
  }));
  page.on('request', request => requests.push(request.url()));
  await page.goto(url, { waitUntil: 'load' });
  return { browser, page, requests, messages };
}
