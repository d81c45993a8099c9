// The engine in a worker (engine.js starts it): its first message is the
// compiled engine (a WebAssembly.Module); then each message { id, name, args }
// calls sudoku[name](...args) and is answered with { id, value } or
// { id, error: { status, message, answer } }. Once loaded it posts { loaded }
// with the version, or { failed } with what went wrong.
import { loadSudoku } from './sudoku.js';

let sudoku = null;
const waiting = [];

function answer({ id, name, args }) {
  try {
    if (typeof sudoku[name] !== 'function') {
      throw new Error(`no call ${name}`);
    }
    postMessage({ id, value: sudoku[name](...args) });
  } catch (error) {
    postMessage({ id, error: { status: error.status ?? 'failed', message: error.message, answer: error.answer } });
  }
}

self.onmessage = ({ data }) => {
  if (data instanceof WebAssembly.Module) {
    loadSudoku(data).then(loaded => {
      sudoku = loaded;
      postMessage({ loaded: sudoku.version });
      waiting.splice(0).forEach(answer);
    }, error => postMessage({ failed: String(error) }));
  } else if (sudoku === null) {
    waiting.push(data);
  } else {
    answer(data);
  }
};
