// The engine in a Web Worker (worker.js), for a page: each call is a promise,
// and cancel() stops the work in progress at once by ending the worker and
// starting another from the same compiled code, as a call that breaks the
// engine does.
//
//   const engine = new Engine(await compileEngine());
//   const { er } = await engine.call('rateSE', puzzle);   // any call of Sudoku (sudoku.js)
//   engine.cancel();                                       // its promise rejects: 'interrupted'
import { SudokuError } from './sudoku.js';

export class Engine {
  // wasmModule: compileEngine's; onFailure(text), when given, hears why the worker stopped.
  constructor(wasmModule, onFailure = () => {}) {
    this._code = wasmModule;
    this._onFailure = onFailure;
    this._pending = new Map();
    this._next = 1;
    this._start();
  }

  // True while a call has no answer yet.
  get busy() {
    return this._pending.size > 0;
  }

  // sudoku[name](...args) in the worker: a promise of its value, rejected
  // with a SudokuError when the call has none.
  call(name, ...args) {
    const id = this._next++;
    return new Promise((resolve, reject) => {
      this._pending.set(id, { resolve, reject });
      this._worker.postMessage({ id, name, args });
    });
  }

  // Ends every call in progress (each rejects with status 'interrupted').
  cancel() {
    this._restart(new SudokuError('interrupted', 'interrupted'));
  }

  _restart(error) {
    this._worker.terminate();
    this._failAll(error);
    this._start();
  }

  _start() {
    this._worker = new Worker(new URL('worker.js', import.meta.url), { type: 'module' });
    this._worker.onmessage = ({ data }) => this._receive(data);
    this._worker.onerror = event => {
      this._onFailure(`The engine stopped: ${event.message ?? 'error'}`);
      this._failAll(new SudokuError('failed', 'the engine stopped'));
    };
    this._worker.postMessage(this._code);
  }

  _receive(data) {
    if (data.failed !== undefined) {
      this._onFailure(`The engine did not start: ${data.failed}`);
      return;
    }
    const pending = this._pending.get(data.id);
    if (pending === undefined) {
      return;
    }
    this._pending.delete(data.id);
    if (data.error !== undefined) {
      const error = new SudokuError(data.error.status, data.error.message, data.error.answer);
      pending.reject(error);
      if (data.error.broken) {
        this._restart(error);
      }
    } else {
      pending.resolve(data.value);
    }
  }

  _failAll(error) {
    const pending = [...this._pending.values()];
    this._pending.clear();
    pending.forEach(({ reject }) => reject(error));
  }
}
