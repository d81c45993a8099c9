// How long the module in the page takes to solve a file of puzzles, against
// sudoku-tool solve -j1 on the same file as a whole process; both answers
// must agree. A benchmark, not a test:
//
//   node tests/web/solve_speed.mjs PUZZLES [TOOL] [RUNS] [DIST]
//
// The clock starts once the page has loaded and made its first puzzle, on
// the module it compiled; each figure is from the first call to the last
// answer: the first run, and the best of RUNS (5).
import { execFileSync } from 'node:child_process';
import { readFileSync, statSync, readdirSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import puppeteer from 'puppeteer-core';
import { openPage, serve } from './browser.mjs';

const here = dirname(fileURLToPath(import.meta.url));
const [file, tool = 'build/sudoku-tool', runs = '5', dist = join(here, '../../web/dist')] = process.argv.slice(2);
const puzzles = readFileSync(file, 'utf8').split('\n').filter(line => line.length >= 81 && !line.startsWith('#'));

const toolMs = [];
let expected = '';
for (let run = 0; run < Number(runs); ++run) {
  const start = process.hrtime.bigint();
  expected = execFileSync(tool, ['solve', '-j1', file], { encoding: 'utf8', maxBuffer: 1 << 28 });
  toolMs.push(Number(process.hrtime.bigint() - start) / 1e6);
}

const server = await serve(dist);
const { browser, page } = await openPage(puppeteer, `${server.origin}/index.html`);
await page.waitForFunction(() => /givens/.test(document.getElementById('status').textContent), { timeout: 60000 });
const result = await page.evaluate(async (records, count) => {
  const { loadSudoku } = await import('./sudoku.js');
  const sudoku = await loadSudoku();
  let solutions = [];
  const times = [];
  for (let run = 0; run < count; ++run) {
    const start = performance.now();
    solutions = records.map(record => sudoku.solve(record) ?? 'no solution');
    times.push(performance.now() - start);
  }
  return { solutions, times };
}, puzzles, Number(runs));
await browser.close();
server.close();

const agree = result.solutions.join('\n') + '\n' === expected;
const best = values => Math.min(...values);
const size = readdirSync(dist).reduce((total, name) => total + statSync(join(dist, name)).size, 0);
console.log(`${puzzles.length} puzzles; answers agree with the tool: ${agree}`);
console.log(`module in the page: first ${result.times[0].toFixed(1)} ms, best ${best(result.times).toFixed(1)} ms of ${result.times.map(t => t.toFixed(1)).join(' ')}`);
console.log(`sudoku-tool solve -j1, whole process: best ${best(toolMs).toFixed(1)} ms of ${toolMs.map(t => t.toFixed(1)).join(' ')}`);
console.log(`ratio ${(best(result.times) / best(toolMs)).toFixed(2)}; web/dist ${(size / 1024).toFixed(0)} KiB`);
process.exit(agree ? 0 : 1);
