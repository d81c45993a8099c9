// The engine in a worker (engine.js starts it): its first message is the
// compiled engine (a WebAssembly.Module); then each message { id, name, args }
// calls sudoku[name](...args) and is answered with { id, value } or
// { id, error: { status, message, answer, broken } }, in order (broken: the
// engine stopped inside, and this worker can no longer answer). When the engine
// cannot be loaded it posts { failed } with what went wrong, and every call
// is answered with that error.
import { loadSudoku } from './sudoku.js';

let sudoku = null;
let failure = null;
const waiting = [];

function answer({ id, name, args }) {
  try {
    if (failure !== null) {
      throw failure;
    }
    if (typeof sudoku[name] !== 'function') {
      throw new Error(`no call ${name}`);
    }
    postMessage({ id, value: sudoku[name](...args) });
  } catch (error) {
    const broken = error instanceof WebAssembly.RuntimeError;
    postMessage({ id, error: { status: error.status ?? 'failed', message: error.message, answer: error.answer, broken } });
  }
}

self.onmessage = ({ data }) => {
  if (data instanceof WebAssembly.Module) {
    loadSudoku(data).then(loaded => {
      sudoku = loaded;
    }, error => {
      failure = error;
      postMessage({ failed: String(error) });
    }).then(() => waiting.splice(0).forEach(answer));
  } else if (sudoku === null && failure === null) {
    waiting.push(data);
  } else {
    answer(data);
  }
};
