// sudoku-tool's answers in JavaScript: the engine built for WebAssembly
// (sudoku-engine.js and .wasm beside this file), answering as the tool does.
//
//   import { loadSudoku } from './sudoku.js';
//   const sudoku = await loadSudoku();
//   sudoku.solve(puzzle);      // '4689315...' (81 digits), or null
//   sudoku.rateSE(puzzle);     // { er: 9, ep: 1.2, ed: 1.2, text: '9.0/1.2/1.2' }
//
// A puzzle is the text of one record in any form the tool reads: a line of 81
// cells ('1'-'9', or '.', '0', '-', '_', '*' for a blank), a block of nine
// lines, the framed grid, or a pencil-mark line of 729 characters. Every call
// is synchronous and returns plain values; run them in a worker (engine.js)
// to keep a page responsive and to cancel a long one. A call without an
// answer throws a SudokuError.
//
// Whole numbers (limits, seeds, indices) are numbers that are safe integers,
// bigints or decimal strings.

import createSudokuEngine from './sudoku-engine.js';

// Why a call has no answer. status is the tool's word: 'invalid' (the record
// cannot be read; message is the tool's diagnostic), 'bad argument', 'no
// solution', 'not unique', 'stuck', 'timeout', 'failed', or, from engine.js,
// 'interrupted'; for 'stuck' and 'timeout', answer holds what was found.
export class SudokuError extends Error {
  constructor(status, message, answer) {
    super(message);
    this.name = 'SudokuError';
    this.status = status;
    this.answer = answer;
  }
}

let compiled = null;

// The engine's code, sudoku-engine.wasm beside this file, compiled once for
// the page: a promise of a WebAssembly.Module, which loadSudoku takes and a
// worker can be sent. Its instances share the code the browser optimises.
// Compiled while it downloads where the server calls it application/wasm
// (the browser may then keep the optimised code for the next visit), else
// from its bytes.
export function compileEngine() {
  const url = new URL('sudoku-engine.wasm', import.meta.url);
  const fetched = () => fetch(url).then(response => {
    if (!response.ok) {
      throw new Error(`sudoku-engine.wasm: ${response.status} ${response.statusText}`);
    }
    return response;
  });
  compiled ??= fetched().then(response => WebAssembly.compileStreaming(response).catch(() =>
    fetched().then(again => again.arrayBuffer()).then(bytes => WebAssembly.compile(bytes)))).catch(error => {
    compiled = null;
    throw error;
  });
  return compiled;
}

// Loads the engine from wasmModule (compileEngine's by default): a promise of a Sudoku.
export async function loadSudoku(wasmModule) {
  const code = wasmModule ?? await compileEngine();
  const engine = await createSudokuEngine({
    instantiateWasm(imports, receive) {
      WebAssembly.instantiate(code, imports).then(instance => receive(instance, code));
      return {};
    },
  });
  return new Sudoku(engine);
}

function wholeNumber(name, value) {
  if (typeof value === 'bigint' || (typeof value === 'number' && Number.isSafeInteger(value)) ||
      typeof value === 'string') {
    return String(value);
  }
  throw new SudokuError('bad argument', `${name}: expected a whole number, found ${value}`);
}

// The answer of one reply (module.cpp) and its line; a failure is thrown
// unless allowed(failure).
function answerOf(replyText, allowed = () => false) {
  const reply = JSON.parse(replyText);
  if (reply.refused !== undefined) {
    throw new SudokuError(reply.refused, reply.message);
  }
  delete reply.answer.source;
  if (reply.failure !== undefined && !allowed(reply.failure)) {
    throw new SudokuError(reply.failure, reply.failure, reply.answer);
  }
  return { answer: reply.answer, line: reply.line };
}

export class Sudoku {
  constructor(engine) {
    this._engine = engine;
    // The version of sudoku-tool the module answers as: '1.0.0'.
    this.version = engine.version();
  }

  // solve: a solution as 81 digits, the one sudoku-tool solve writes; null
  // when there is none (also when the givens break the rules).
  solve(puzzle) {
    const { answer } = answerOf(this._engine.solve(puzzle), failure => failure === 'no solution');
    return answer.solution ?? null;
  }

  // count --limit limit: { count, limitReached }; limitReached where the tool writes "2+".
  count(puzzle, limit = 2) {
    const { answer } = answerOf(this._engine.count(puzzle, wholeNumber('limit', limit)));
    return { count: answer.count, limitReached: answer.limit_reached };
  }

  // check: { status: 'complete' | 'incomplete' | 'broken', text } and, when
  // broken, digit, unit ('row', 'column', 'box') and index: text is the
  // tool's verdict ("broken: 5 twice in row 3"). A pencil-mark record is 'invalid'.
  check(puzzle) {
    const { answer, line } = answerOf(this._engine.check(puzzle), () => true);
    return { ...answer, text: line };
  }

  // rate --se: { er, ep, ed, text } on the ER/EP/ED scale, each to one
  // decimal as the tool writes them. maxSeconds: the tool's --max-seconds.
  rateSE(puzzle, { maxSeconds = 0 } = {}) {
    const { answer, line } = answerOf(this._engine.rateSe(puzzle, wholeNumber('maxSeconds', maxSeconds)));
    return { er: answer.er, ep: answer.ep, ed: answer.ed, text: line };
  }

  // rate --hodoku: { level, score, bruteForce, text } on the players' scale,
  // as the tool writes them ("hard 670"). maxSeconds: the tool's --max-seconds.
  rateHodoku(puzzle, { maxSeconds = 0 } = {}) {
    const { answer, line } = answerOf(this._engine.rateHodoku(puzzle, wholeNumber('maxSeconds', maxSeconds)));
    return { level: answer.level, score: answer.score, bruteForce: answer.bruteForce, text: line };
  }

  // explain --format json: { steps, solution } with the tool's step objects
  // (technique, difficulty, cells, cell and digit, removes, pattern, house,
  // chain, text). scale 'se' explains on the ER/EP/ED scale (explain --se),
  // else the tool's default path; steps N gives only the first N (a hint;
  // then no solution, and no steps for a complete board).
  explain(puzzle, { scale, steps = 0, maxSeconds = 0 } = {}) {
    if (scale !== undefined && scale !== 'se') {
      throw new SudokuError('bad argument', `scale: expected undefined or 'se', found ${scale}`);
    }
    const reply = this._engine.explain(puzzle, scale === 'se', wholeNumber('steps', steps),
                                       wholeNumber('maxSeconds', maxSeconds));
    const { answer } = answerOf(reply);
    return { steps: answer.steps ?? [], ...(answer.solution ? { solution: answer.solution } : {}) };
  }

  // convert --format json: { puzzle }, the cells as the tool reads the record
  // (81 characters, '.' a blank), and for a pencil-mark record marks, its 729 characters.
  convert(puzzle) {
    const { answer } = answerOf(this._engine.convert(puzzle));
    return answer.marks === undefined ? { puzzle: answer.puzzle } : { puzzle: answer.puzzle, marks: answer.marks };
  }

  // canon: the canonical form (81 characters, '.' a blank), the same for every equivalent puzzle.
  canon(puzzle) {
    return answerOf(this._engine.canon(puzzle)).answer.canonical;
  }

  // transform --seed seed: the equivalent puzzle the tool writes for the record at index of its input.
  transform(puzzle, seed, index = 0) {
    const reply = this._engine.transform(puzzle, wholeNumber('seed', seed), wholeNumber('index', index));
    return answerOf(reply).answer.puzzle;
  }

  // generate --seed seed --start index: { puzzle, solution, level, seed, index },
  // the first puzzle the tool writes. Options as the tool's: clues (25 to 81;
  // none: minimal), symmetric, difficulty ('easy' ... 'expert'), er ('8.0-8.9').
  generate({ seed, index = 0, clues, symmetric = false, difficulty = '', er = '' } = {}) {
    const reply = this._engine.generate(wholeNumber('seed', seed), wholeNumber('index', index),
                                        clues === undefined ? '' : wholeNumber('clues', clues), Boolean(symmetric),
                                        String(difficulty), String(er));
    const { answer } = answerOf(reply);
    return { puzzle: answer.puzzle, solution: answer.solution, level: answer.level, seed, index };
  }
}
