// The page (web/dist) in headless Chromium, served from the loopback
// interface: the module answers as sudoku-tool does, keys and clicks play a
// puzzle, a hint's step is drawn on the board as the tool describes it, a
// rating runs in the worker and can be cancelled, nothing is fetched from
// another origin and the console stays clean.
//
//   node tests/web/page_test.mjs      (CTest: web_page)
//
// SUDOKU_TOOL_PROGRAM names sudoku-tool (default build/sudoku-tool). Exits 77
// (skipped) when web/dist is not built, unless SUDOKU_REQUIRE_WEB is 1, and
// when chromium or puppeteer-core (npm ci here) is missing, unless
// SUDOKU_REQUIRE_BROWSER is 1; then it fails instead.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { existsSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { onPath, openPage, serve } from './browser.mjs';

const here = dirname(fileURLToPath(import.meta.url));
const dist = join(here, '../../web/dist');
const tool = process.env.SUDOKU_TOOL_PROGRAM ?? join(here, '../../build/sudoku-tool');

function skip(reason, variable) {
  if (process.env[variable] === '1') {
    console.error(`${reason}, and ${variable} is 1`);
    process.exit(1);
  }
  console.log(`skipped: ${reason}`);
  process.exit(77);
}

if (!existsSync(join(dist, 'index.html'))) {
  skip('web/dist/index.html is not built (web/build.sh)', 'SUDOKU_REQUIRE_WEB');
}
if (onPath('chromium') === null) {
  skip('chromium is not on PATH', 'SUDOKU_REQUIRE_BROWSER');
}
const puppeteer = await import('puppeteer-core').then(module => module.default,
  () => skip('puppeteer-core is not installed (npm ci in tests/web)', 'SUDOKU_REQUIRE_BROWSER'));

// The demonstration's sample board, a hard puzzle, the empty grid (not
// unique), givens that break the rules, a record that cannot be read, the
// hard one as nine lines, and two pencil-mark records whose next steps are a
// forcing chain and an x-wing.
const SAMPLE = '700100090094600002103090006010070000005000100000080060200010503300005940070008001';
const HARD = '4...3.......6..8..........1....5..9..8....6...7.2........1.27..5.3....4.9........';
const CHAIN_MARKS =
  '...4.............9......7....3...........6...1.........2..............8.....5.....2..5......3...........6..' +
  '.........9.2..5...........8.......7.....4.....1.........2..5....1...............8....4...........7...2..5..' +
  '.......6.....3..............9.....67...2.........34..........678.....5..8...3.5............91..........34..' +
  '7........7.9....5....1.3......1.....7.....4.......3.....9.......8..2............6........67.9.......8.1.34' +
  '.....1....67..12........23.....9..34.........5......34..7.........8......6.......5....12...............9..' +
  '.4.....1.3............7...23........3............7...2...........5....1......8......6...1..4.............9' +
  '...4...8.1...........4.............9.2.....8...3............7......5.........6....2.....8.';
const FISH_MARKS =
  '..3......1....6...1....6.........7.........8....4......2...........5............9...4..7......5...........' +
  '8.1.........2...............9..3...........67.....4.67...2..........4..7..........9.....6.....3..........5' +
  '...........8.1...........4..7..1.....7.........8.1.....7..........9....5......3...........6......4......2.' +
  '..............9.2..........4............8......6...1..............7....3..........5.........6.....3......' +
  '....5.......4...........7...2.......1................9.......8........8.1.....7....3..........5.......4...' +
  '.......6...........9.2.......1.....7..1..4.....1..4.6....2.........3..............9......7......5........' +
  '...8.1....6.......5............9.....67...2.......1...............8....4..........67....3......';
const RECORDS = [SAMPLE, HARD, '.'.repeat(81), `11${'.'.repeat(79)}`, '12345', HARD.match(/.{9}/g).join('\n'),
  CHAIN_MARKS];
// A puzzle that takes the scale seconds to rate.
const SLOW = '98.7..6..75..4......3..8.7.5....7.3...94.........2.1..3.......1.9...5.8...52....6';

// sudoku-tool's output for record on standard input (its exit status aside);
// without a record, standard input is empty (generate does not read it, and
// may exit before input written to it would be taken).
function toolOutput(args, record) {
  const run = record === undefined
    ? spawnSync(tool, args, { stdio: ['ignore', 'pipe', 'pipe'], encoding: 'utf8' })
    : spawnSync(tool, args, { input: `${record}\n`, encoding: 'utf8' });
  assert.equal(run.error, undefined, `${tool}: ${run.error}`);
  return run.stdout.trim();
}

function toolJson(args, record) {
  const object = JSON.parse(toolOutput([...args, '--format', 'json'], record));
  delete object.source;
  return object;
}

// What the module gives for the tool's answer: a value, or { status, message }
// of the SudokuError it throws.
const refusal = object => ({ error: { status: 'invalid', message: object.error } });
const failure = object => ({ error: { status: object.status, message: object.status } });
const CALLS = [
  { call: ['solve'], tool: ['solve'],
    expect: o => (o.error ? refusal(o) : { value: o.solution ?? null }) },
  { call: ['count', 2], tool: ['count', '--limit', '2'],
    expect: o => (o.error ? refusal(o) : { value: { count: o.count, limitReached: o.limit_reached } }) },
  { call: ['check'], tool: ['check'],
    expect: (o, line) => (o.error ? refusal(o) : { value: { ...o, text: line } }) },
  { call: ['rateSE'], tool: ['rate', '--se'],
    expect: (o, line) => (o.error ? refusal(o) : o.status ? failure(o) : { value: { er: o.er, ep: o.ep, ed: o.ed, text: line } }) },
  { call: ['rateHodoku'], tool: ['rate', '--hodoku'],
    expect: (o, line) => (o.error ? refusal(o) : o.status ? failure(o) : { value: { level: o.level, score: o.score, bruteForce: o.bruteForce, text: line } }) },
  { call: ['explain', { scale: 'se' }], tool: ['explain', '--se'],
    expect: o => (o.error ? refusal(o) : o.status ? failure(o) : { value: { steps: o.steps, solution: o.solution } }) },
  { call: ['explain', { steps: 3 }], tool: ['explain', '--steps', '3'],
    expect: o => (o.error ? refusal(o) : o.status && o.status !== 'complete' ? failure(o) : { value: { steps: o.steps ?? [] } }) },
  { call: ['canon'], tool: ['canon'],
    expect: o => (o.error ? refusal(o) : { value: o.canonical }) },
  { call: ['transform', 7], tool: ['transform', '--seed', '7'],
    expect: o => (o.error ? refusal(o) : { value: o.puzzle }) },
  { call: ['convert'], tool: ['convert'],
    expect: o => (o.error ? refusal(o) : { value: o.marks ? { puzzle: o.puzzle, marks: o.marks } : { puzzle: o.puzzle } }) },
];

let server;
let session;
const status = () => session.page.$eval('#status', element => element.textContent);
const waitForStatus = (pattern, timeout = 60000) =>
  session.page.waitForFunction(source => new RegExp(source).test(document.getElementById('status').textContent),
    { timeout }, pattern.source);

// Each call of calls in the page, on the module: { value } or { error: { status, message } }.
function inPage(calls) {
  return session.page.evaluate(async list => {
    const { loadSudoku } = await import('./sudoku.js');
    const sudoku = await loadSudoku();
    return list.map(([name, ...args]) => {
      try {
        return { value: sudoku[name](...args) };
      } catch (error) {
        return { error: { status: error.status, message: error.message } };
      }
    });
  }, calls);
}

async function clickCell(cell) {
  const box = await session.page.$eval('#board', board => {
    const { left, top, width } = board.getBoundingClientRect();
    return { left, top, unit: width / 402 };
  });
  const row = Math.floor(cell / 9);
  const column = cell % 9;
  await session.page.mouse.click(box.left + (18 + column * 42 + 21) * box.unit, box.top + (18 + row * 42 + 21) * box.unit);
}

// The board's cell: its classes, its digit, the candidates drawn in it.
function cellView(name) {
  return session.page.$eval(`#board g[data-cell="${name}"]`, group => ({
    classes: [...group.classList],
    value: group.dataset.value ?? null,
    shown: group.querySelector('.value.shown')?.textContent ?? null,
    digits: [...group.querySelectorAll('text[data-digit]')].map(text => Number(text.dataset.digit)),
  }));
}

async function play(record) {
  await session.page.$eval('#record', (area, text) => { area.value = text; }, record);
  await session.page.click('#load');
  await waitForStatus(/^\d+ givens/);
}

before(async () => {
  server = await serve(dist);
  session = await openPage(puppeteer, `${server.origin}/`);
  await waitForStatus(/givens/);
});

after(async () => {
  await session?.browser.close();
  server?.close();
});

test('the module answers every record as the tool does', async () => {
  const calls = RECORDS.flatMap(record => CALLS.map(({ call: [name, ...args] }) => [name, record, ...args]));
  const answers = await inPage(calls);
  let k = 0;
  for (const record of RECORDS) {
    for (const { tool: args, expect } of CALLS) {
      const expected = expect(toolJson(args, record), toolOutput(args, record));
      assert.deepEqual(answers[k++], JSON.parse(JSON.stringify(expected)), `${args.join(' ')} of ${record}`);
    }
  }
});

test('generate makes the puzzles the tool makes', async () => {
  const options = [{ seed: 11, index: 3 }, { seed: 11, index: 3, difficulty: 'hard' }, { seed: 5, clues: 30, symmetric: true },
    { seed: '18446744073709551615', index: 9 }];
  const answers = await inPage(options.map(option => ['generate', option]));
  options.forEach(({ seed, index = 0, difficulty, clues, symmetric }, k) => {
    const args = ['generate', '--seed', String(seed), '--start', String(index), ...(difficulty ? ['--difficulty', difficulty] : []),
      ...(clues ? ['--clues', String(clues)] : []), ...(symmetric ? ['--symmetric'] : [])];
    const made = toolJson(args);
    assert.deepEqual(answers[k], { value: { puzzle: made.puzzle, solution: made.solution, level: made.level, seed, index } });
  });
  const [refused] = await inPage([['generate', { seed: 1, clues: 5 }]]);
  assert.equal(refused.error.status, 'bad argument');
});

test('keys and clicks play the puzzle to its end', async () => {
  const solution = toolOutput(['solve'], SAMPLE);
  const { page } = session;
  await play(SAMPLE);
  const open = [...SAMPLE].flatMap((c, cell) => (c === '0' ? [cell] : []));
  const [first] = open;
  // An open cell where a wrong digit breaks no rule, and that digit.
  const sees = (a, b) => Math.floor(a / 9) === Math.floor(b / 9) || a % 9 === b % 9 ||
    (Math.floor(a / 27) === Math.floor(b / 27) && Math.floor(a % 9 / 3) === Math.floor(b % 9 / 3));
  const allowed = (cell, digit) => ![...SAMPLE].some((c, other) => c === String(digit) && sees(cell, other));
  const second = open.find(cell => cell !== first && [1, 2, 3, 4, 5, 6, 7, 8, 9].some(d => String(d) !== solution[cell] && allowed(cell, d)));
  const wrong = [1, 2, 3, 4, 5, 6, 7, 8, 9].find(d => String(d) !== solution[second] && allowed(second, d));
  const name = cell => `r${Math.floor(cell / 9) + 1}c${cell % 9 + 1}`;

  await clickCell(first);
  await page.keyboard.press(solution[first]);
  assert.deepEqual(await cellView(name(first)), { classes: ['entered', 'selected'], value: solution[first], shown: null, digits: [] });
  await page.keyboard.press('Backspace');
  await page.keyboard.press('p');
  await page.keyboard.press('3');
  await page.keyboard.press('5');
  await page.keyboard.press('p');
  await page.keyboard.down('Shift');
  await page.keyboard.press('Digit7');
  await page.keyboard.up('Shift');
  assert.deepEqual((await cellView(name(first))).digits, [3, 5, 7]);
  await page.keyboard.press('z');
  assert.deepEqual((await cellView(name(first))).digits, [3, 5]);

  // A wrong digit in the next open cell, found by check, erased from the keypad.
  await clickCell(second);
  await page.keyboard.press(String(wrong));
  await page.keyboard.press('c');
  await waitForStatus(/^1 entry is wrong/);
  assert.ok((await cellView(name(second))).classes.includes('wrong'));
  await page.click('#keypad button[data-digit="0"]');
  assert.equal((await cellView(name(second))).value, null);

  await page.keyboard.press('s');
  assert.equal((await cellView(name(second))).shown, solution[second]);
  await page.keyboard.press('s');

  // Every open cell from the keyboard alone: arrows to it, then its digit.
  await clickCell(0);
  let at = 0;
  for (const cell of open) {
    const [rows, columns] = [Math.floor(cell / 9) - Math.floor(at / 9), cell % 9 - at % 9];
    for (let k = 0; k < Math.abs(rows); ++k) {
      await page.keyboard.press(rows > 0 ? 'ArrowDown' : 'ArrowUp');
    }
    for (let k = 0; k < Math.abs(columns); ++k) {
      await page.keyboard.press(columns > 0 ? 'ArrowRight' : 'ArrowLeft');
    }
    await page.keyboard.press(solution[cell]);
    at = cell;
  }
  assert.equal(await status(), 'Solved!');
});

// A hint on each pencil-mark record: the step the tool explains first, its
// candidates marked as the tool's pictures mark them, in their colours.
for (const [record, what] of [[CHAIN_MARKS, 'a forcing chain'], [FISH_MARKS, 'an x-wing']]) {
  test(`a hint shows its step on the board: ${what}`, async () => {
    const [step] = toolJson(['explain', '--steps', '1'], record).steps;
    const { page } = session;
    await play(record);
    await page.keyboard.press('h');
    await page.waitForFunction(() => document.getElementById('hint-text').textContent !== '', { timeout: 30000 });
    assert.equal(await page.$eval('#hint-text', element => element.textContent), step.text);
    const drawn = await page.$eval('#board', board => {
      const marked = kind => [...board.querySelectorAll(`text.${kind}`)].map(text => `${text.dataset.cell}#${text.dataset.digit}`);
      // The fills of the candidates of each kind, a candidate of several kinds drawn as the first.
      const kindOf = text => ['placed', 'removed', 'cause'].find(kind => text.classList.contains(kind));
      const fill = kind => [...new Set([...board.querySelectorAll('text[data-digit]')]
        .filter(text => kindOf(text) === kind).map(text => getComputedStyle(text).fill))];
      return {
        removed: marked('removed'), cause: marked('cause'),
        fills: { removed: fill('removed'), cause: fill('cause'), plain: fill(undefined) },
        links: [...board.querySelectorAll('path.link')].map(path => ({
          kind: path.classList.contains('strong') ? 'strong' : 'weak', from: path.dataset.from, to: path.dataset.to,
          dash: getComputedStyle(path).strokeDasharray })),
        bands: { base: board.querySelectorAll('rect.base').length, cover: board.querySelectorAll('rect.cover').length },
      };
    });
    const sorted = list => [...list].sort();
    assert.deepEqual(sorted(drawn.removed), sorted(step.removes));
    assert.deepEqual(sorted(drawn.cause), sorted(step.pattern));
    assert.deepEqual(drawn.fills, { removed: ['rgb(208, 28, 28)'], cause: ['rgb(11, 87, 208)'], plain: ['rgb(107, 107, 107)'] });
    const candidate = node => node.replace(/<>|=/, '#');
    const links = (step.chain ?? []).flatMap(({ nodes, links: kinds }) =>
      kinds.map((kind, k) => ({ kind, from: candidate(nodes[k]), to: candidate(nodes[k + 1]) })));
    assert.deepEqual(drawn.links.map(({ dash, ...link }) => link), links);
    for (const { kind, dash } of drawn.links) {
      assert.equal(dash === 'none', kind === 'strong', `a ${kind} link dashed ${dash}`);
    }
    const lines = step.technique === 'x-wing' ? 2 : 0;
    assert.deepEqual(drawn.bands, { base: lines, cover: lines });

    // Applied, the step's candidates are gone from the marks.
    await page.keyboard.press('h');
    await page.keyboard.press('f');
    for (const removed of step.removes) {
      const [cell, digit] = removed.split('#');
      assert.ok(!(await cellView(cell)).digits.includes(Number(digit)), `${removed} is still a candidate`);
    }
  });
}

test('a rating runs in the worker, can be cancelled, and then rates again', async () => {
  const { page } = session;
  await play(SLOW);
  await page.click('#rate');
  await waitForStatus(/^Rating/);
  await new Promise(resolve => setTimeout(resolve, 300));
  // The page answers keys while the worker rates.
  await page.keyboard.press('ArrowDown');
  assert.equal(await page.$eval('#board g.selected', group => group.dataset.cell), 'r2c1');
  assert.match(await status(), /^Rating/);
  await page.click('#cancel');
  await waitForStatus(/^Cancelled\.$/);
  await play(HARD);
  await page.click('#rate');
  await waitForStatus(/^Rated\.$/);
  assert.deepEqual(await page.$$eval('#ratings dd', elements => elements.map(element => element.textContent)),
                   [toolOutput(['rate', '--hodoku'], HARD), toolOutput(['rate', '--se'], HARD)]);
});

test('nothing is fetched from another origin and the console stays clean', () => {
  const elsewhere = session.requests.filter(url => !url.startsWith(`${server.origin}/`));
  assert.deepEqual(elsewhere, []);
  assert.deepEqual(session.messages, []);
});
