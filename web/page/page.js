// The page: a puzzle pasted or generated, played with keyboard and mouse,
// its hints drawn on the board, rated and solved by the engine in a worker.
import { SudokuError, compileEngine } from './sudoku.js';
import { Engine } from './engine.js';
import { boardMarkup, candidatesOf, cellAt, cellAtPoint, stepMarks } from './board.js';

// The scales a puzzle is rated on: the engine's call and how the rating reads.
const SCALES = [
  { call: 'rateHodoku', name: 'Level', text: rating => rating.text },
  { call: 'rateSE', name: 'ER/EP/ED', text: rating => rating.text },
];

const $ = id => document.getElementById(id);
const boardView = $('board');

let engine = null;
// The game: givens and entries (digits, 0 a blank), the player's pencil marks,
// and the candidates applied hints removed (bit masks), with the undo history.
// record is the puzzle as the engine reads it: the givens, or a pencil-mark record.
const game = {
  record: '', givens: Array(81).fill(0), entries: Array(81).fill(0), marks: Array(81).fill(0),
  removed: Array(81).fill(0), solution: null, history: [],
};
// What the board shows beyond the game.
const view = { selected: -1, wrong: new Set(), showSolution: false, pencil: false, hint: null };

function say(text) {
  $('status').textContent = text;
}

const line = digits => digits.map(d => (d === 0 ? '.' : String(d))).join('');
const digitsOf = text => [...text].map(c => (c >= '1' && c <= '9' ? Number(c) : 0));
const placed = () => game.givens.map((given, cell) => given || game.entries[cell]);

function draw() {
  const candidates = view.hint ? view.hint.candidates : game.marks;
  boardView.innerHTML = boardMarkup({
    givens: game.givens, entries: game.entries, marks: candidates, selected: view.selected, wrong: view.wrong,
    solution: view.showSolution ? game.solution : null, step: view.hint ? view.hint.marks : null,
  });
  $('hint').textContent = view.hint ? 'Apply hint' : 'Hint';
  $('pencil').setAttribute('aria-pressed', String(view.pencil));
  $('solution').setAttribute('aria-pressed', String(view.showSolution));
}

// A call to the engine with the buttons that start work disabled meanwhile;
// refused while another runs.
async function work(text, call) {
  if (engine.busy) {
    throw new SudokuError('busy', 'busy');
  }
  const buttons = ['load', 'generate', 'rate', 'hint', 'check'].map($);
  buttons.forEach(button => (button.disabled = true));
  $('cancel').disabled = false;
  say(text);
  try {
    return await call();
  } finally {
    buttons.forEach(button => (button.disabled = false));
    $('cancel').disabled = true;
  }
}

function failure(error) {
  const words = { interrupted: () => 'Cancelled.', busy: () => 'The engine is busy: Cancel stops it.',
                  invalid: () => `Cannot read the puzzle: ${error.message}.`,
                  failed: () => `Failed: ${error.message}.` }[error.status ?? 'failed'];
  say(words ? words() : `No answer: ${error.message}.`);
}

// Plays the record: its givens, a pencil-mark record's candidates as marks.
async function play(record, note = '') {
  const read = await engine.call('convert', record);
  const givens = digitsOf(read.puzzle);
  const counted = await engine.call('count', read.marks ?? read.puzzle, 2);
  game.record = read.marks ?? read.puzzle;
  game.givens = givens;
  game.entries = Array(81).fill(0);
  game.history = [];
  game.solution = counted.count === 1 ? await engine.call('solve', game.record) : null;
  const start = candidatesOf(givens);
  game.marks = read.marks ? start.map((_, cell) => (givens[cell] ? 0 : marksOf(read.marks, cell))) : Array(81).fill(0);
  game.removed = read.marks ? start.map((all, cell) => all & ~marksOf(read.marks, cell)) : Array(81).fill(0);
  Object.assign(view, { selected: -1, wrong: new Set(), showSolution: false, hint: null });
  $('ratings').replaceChildren();
  $('hint-text').textContent = '';
  history.replaceState(null, '', `#${read.puzzle}`);
  draw();
  const verdict = counted.count === 0 ? 'It has no solution.' : counted.count > 1 ? 'It has more than one solution.' : '';
  say(`${note}${givens.filter(Boolean).length} givens. ${verdict}`.trim());
}

// The digits of one cell of a 729-character pencil-mark record, as a bit mask.
function marksOf(marks, cell) {
  let digits = 0;
  for (let d = 1; d <= 9; ++d) {
    digits |= marks[cell * 9 + d - 1] === String(d) ? 1 << (d - 1) : 0;
  }
  return digits;
}

// The 729-character pencil-mark record of each cell's digits.
function marksRecord(cells) {
  return cells.map(digits => [1, 2, 3, 4, 5, 6, 7, 8, 9].map(d => (digits >> (d - 1) & 1 ? d : '.')).join('')).join('');
}

// The candidates the game has come to: those the digits placed leave, less
// those applied hints removed.
function candidates() {
  return candidatesOf(placed()).map((digits, cell) => digits & ~game.removed[cell]);
}

function remember() {
  game.history.push({ entries: [...game.entries], marks: [...game.marks], removed: [...game.removed] });
}

function changed() {
  view.hint = null;
  $('hint-text').textContent = '';
  draw();
  if (game.solution && placed().every((d, cell) => String(d) === game.solution[cell])) {
    say('Solved!');
  }
}

function enter(digit) {
  const cell = view.selected;
  if (cell < 0 || game.givens[cell]) {
    return;
  }
  remember();
  view.wrong.delete(cell);
  if (digit === 0) {
    game.entries[cell] = 0;
    game.marks[cell] = 0;
  } else if (view.pencil) {
    game.entries[cell] = 0;
    game.marks[cell] ^= 1 << (digit - 1);
  } else {
    game.entries[cell] = game.entries[cell] === digit ? 0 : digit;
  }
  changed();
}

function undo() {
  const last = game.history.pop();
  if (last) {
    Object.assign(game, last);
    view.wrong.clear();
    changed();
  }
}

function fillMarks() {
  remember();
  const open = candidates();
  game.marks = open.map((digits, cell) => (placed()[cell] ? 0 : digits));
  changed();
}

async function check() {
  const verdict = await work('Checking…', () => engine.call('check', line(placed())));
  view.wrong = new Set(game.solution ? game.entries.flatMap((d, cell) => (d && String(d) !== game.solution[cell] ? [cell] : [])) : []);
  draw();
  const open = placed().filter(d => d === 0).length;
  if (verdict.status === 'broken') {
    say(`Broken: ${verdict.text.replace(/^broken: /, '')}.`);
  } else if (view.wrong.size > 0) {
    say(`${view.wrong.size} ${view.wrong.size === 1 ? 'entry is' : 'entries are'} wrong.`);
  } else {
    say(verdict.status === 'complete' ? 'Solved!' : `No mistake so far; ${open} cells to go.`);
  }
}

// The first step from where the game stands, drawn; asked again, applied.
async function hint() {
  if (view.hint) {
    applyHint(view.hint.step);
    return;
  }
  const open = candidates();
  let path;
  try {
    path = await work('Looking for a step…', () => engine.call('explain', marksRecord(open), { steps: 1 }));
  } catch (error) {
    if (error.status === 'no solution' && game.solution) {
      say('There is a mistake on the board: Check shows where.');
      return;
    }
    throw error;
  }
  const step = path.steps[0];
  if (step === undefined) {
    say('Nothing left to find.');
    return;
  }
  view.hint = { step, candidates: open.map((digits, cell) => (placed()[cell] ? 0 : digits)), marks: stepMarks(step, game.solution) };
  $('hint-text').textContent = step.text;
  say('A hint: Apply hint (H) carries it out, Esc hides it.');
  draw();
}

function applyHint(step) {
  remember();
  for (const name of step.removes ?? []) {
    const [cell, digit] = [cellAt(name), Number(name.split('#')[1])];
    game.removed[cell] |= 1 << (digit - 1);
    game.marks[cell] &= ~(1 << (digit - 1));
  }
  if (step.cell !== undefined) {
    game.entries[cellAt(step.cell)] = step.digit;
  }
  if (step.technique === 'guess' && game.solution) {
    step.cells.map(cellAt).forEach(cell => (game.entries[cell] = Number(game.solution[cell])));
  }
  changed();
}

async function rate() {
  const list = $('ratings');
  list.replaceChildren();
  for (const scale of SCALES) {
    const rating = await work(`Rating on ${scale.name}… (Cancel stops it)`, () => engine.call(scale.call, game.record));
    const term = document.createElement('dt');
    const value = document.createElement('dd');
    term.textContent = scale.name;
    value.textContent = scale.text(rating);
    list.append(term, value);
  }
  say('Rated.');
}

async function generate() {
  const seed = crypto.getRandomValues(new Uint32Array(1))[0];
  const difficulty = $('level').value;
  const made = await work('Making a puzzle…', () => engine.call('generate', { seed, difficulty }));
  $('record').value = made.puzzle;
  await play(made.puzzle, `New ${made.level} puzzle (seed ${seed}). `);
}

// Runs an action of the page, saying why it has no answer when it has none.
function act(action) {
  return (...args) => action(...args).catch(failure);
}

function move(rows, columns) {
  const cell = view.selected < 0 ? 0 : view.selected;
  view.selected = ((Math.floor(cell / 9) + rows + 9) % 9) * 9 + (cell % 9 + columns + 9) % 9;
  draw();
}

function hideHint() {
  view.hint = null;
  $('hint-text').textContent = '';
  draw();
}

const KEYS = {
  ArrowUp: () => move(-1, 0), ArrowDown: () => move(1, 0), ArrowLeft: () => move(0, -1), ArrowRight: () => move(0, 1),
  Backspace: () => enter(0), Delete: () => enter(0), Escape: hideHint,
  p: () => { view.pencil = !view.pencil; draw(); },
  z: undo, f: fillMarks, c: act(check), h: act(hint),
  s: () => { view.showSolution = Boolean(game.solution) && !view.showSolution; draw(); },
};

// A letter in lower case whatever the Shift key; other keys by their names.
const keyName = event => (event.key.length === 1 ? event.key.toLowerCase() : event.key);

document.addEventListener('keydown', event => {
  if (event.target.closest('textarea, select, input') || event.altKey) {
    return;
  }
  const digit = /^(Digit|Numpad)([0-9])$/.exec(event.code);
  if (digit && !event.ctrlKey && !event.metaKey) {
    const pencil = view.pencil;
    view.pencil = pencil !== event.shiftKey;
    enter(Number(digit[2]));
    view.pencil = pencil;
    draw();
  } else if (event.key === 'z' && (event.ctrlKey || event.metaKey)) {
    undo();
  } else if (!event.ctrlKey && !event.metaKey && KEYS[keyName(event)]) {
    KEYS[keyName(event)]();
  } else {
    return;
  }
  event.preventDefault();
});

boardView.addEventListener('click', event => {
  const box = boardView.getBoundingClientRect();
  const scale = boardView.viewBox.baseVal.width / box.width;
  const cell = cellAtPoint((event.clientX - box.left) * scale, (event.clientY - box.top) * scale);
  if (cell >= 0) {
    view.selected = cell;
    boardView.focus();
    draw();
  }
});

$('keypad').addEventListener('click', event => {
  const button = event.target.closest('button');
  if (button) {
    enter(Number(button.dataset.digit));
  }
});
$('pencil').onclick = KEYS.p;
$('fill').onclick = fillMarks;
$('undo').onclick = undo;
$('check').onclick = KEYS.c;
$('hint').onclick = KEYS.h;
$('solution').onclick = KEYS.s;
$('rate').onclick = act(rate);
$('generate').onclick = act(generate);
$('load').onclick = act(() => play($('record').value));
$('cancel').onclick = () => engine.cancel();

draw();
compileEngine().then(code => {
  engine = new Engine(code, say);
  const shared = decodeURIComponent(location.hash.slice(1));
  return shared ? play(shared) : generate();
}).catch(failure);
