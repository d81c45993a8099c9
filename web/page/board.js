// The board as SVG markup, drawn as sudoku-tool's explain pictures draw a
// step (same measures, classes and colours): the player's view of the game,
// or a hint's step on the candidates it rests on.
//
// Cells are numbered 0..80 in row-major order; a set of digits is a bit mask
// (bit d - 1 for digit d). Markup contract, as the tool's pictures: each cell
// a <g data-cell="rRcC">, each candidate a <text data-cell data-digit> with
// classes removed, placed, cause; each chain link a <path class="link strong|weak"
// data-branch data-from data-to>.

// In the picture's units (index.html's viewBox: 402 square, a margin of 6 on
// the far sides): a cell, a candidate's place, the band of row and column numbers.
const CELL = 42;
const PLACE = CELL / 3;
const LABELS = 18;
const BOARD = 9 * CELL;
const RING = 6.5;
const LIFT = 4;
const BRANCH_COLOURS = ['#e07000', '#8e24aa', '#00897b', '#c2185b', '#6d4c41', '#3949ab'];
const ALL_DIGITS = 0x1ff;

export const rowOf = cell => Math.floor(cell / 9);
export const columnOf = cell => cell % 9;
export const boxOf = cell => Math.floor(rowOf(cell) / 3) * 3 + Math.floor(columnOf(cell) / 3);
export const cellName = cell => `r${rowOf(cell) + 1}c${columnOf(cell) + 1}`;

// The cell of "rRcC".
export function cellAt(name) {
  return (Number(name[1]) - 1) * 9 + Number(name[3]) - 1;
}

// The cell at the board's point (x, y) in its own units, or -1 off the cells.
export function cellAtPoint(x, y) {
  const column = Math.floor((x - LABELS) / CELL);
  const row = Math.floor((y - LABELS) / CELL);
  return row >= 0 && row < 9 && column >= 0 && column < 9 ? row * 9 + column : -1;
}

// Whether cells a and b share a row, a column or a box (a cell is its own peer).
export function peers(a, b) {
  return rowOf(a) === rowOf(b) || columnOf(a) === columnOf(b) || boxOf(a) === boxOf(b);
}

// The digits each cell may hold given the digits placed (0 a blank): those no peer holds.
export function candidatesOf(digits) {
  return digits.map((value, cell) => {
    if (value !== 0) {
      return 1 << (value - 1);
    }
    let seen = 0;
    digits.forEach((other, at) => {
      if (other !== 0 && peers(cell, at)) {
        seen |= 1 << (other - 1);
      }
    });
    return ALL_DIGITS & ~seen;
  });
}

// The cells of a house the tool names: "row 3", "column 5", "box 7".
function houseCells(name) {
  const [kind, number] = name.split(' ');
  const k = Number(number) - 1;
  const all = [...Array(81).keys()];
  const of = { row: rowOf, column: columnOf, box: boxOf }[kind];
  return of === undefined ? [] : all.filter(cell => of(cell) === k);
}

// "r1c2#3" and "r1c2=3", "r1c2<>3" as { cell, digit }.
function candidateOf(name) {
  return { cell: cellAt(name), digit: Number(name.slice(name.search(/[#=>]/) + 1)) };
}

const FISH = new Set(['x-wing', 'swordfish', 'jellyfish']);

// A fish's base lines hold none of its removals; its cover lines cross them.
function fishLines(pattern, removes) {
  const lines = (cells, rows) => [...new Set(cells.map(rows ? rowOf : columnOf))];
  const patternCells = pattern.map(c => c.cell);
  const rows = lines(patternCells, true);
  const rowsHoldRemoval = lines(removes.map(c => c.cell), true).some(row => rows.includes(row));
  return { base: lines(patternCells, !rowsHoldRemoval).map(k => ({ row: !rowsHoldRemoval, k })),
           cover: lines(patternCells, rowsHoldRemoval).map(k => ({ row: rowsHoldRemoval, k })) };
}

// What a step marks, from its JSON object (the tool's explain --format json):
// candidates removed, placed and cause as sets of "cell#digit", the cause
// cells, a fish's lines, the chain.
export function stepMarks(step, solution) {
  const pattern = (step.pattern ?? []).map(candidateOf);
  const removes = (step.removes ?? []).map(candidateOf);
  const key = ({ cell, digit }) => `${cell}#${digit}`;
  const placed = new Set();
  if (step.cell !== undefined) {
    placed.add(key({ cell: cellAt(step.cell), digit: step.digit }));
  }
  if (step.technique === 'guess' && solution) {
    step.cells.map(cellAt).forEach(cell => placed.add(key({ cell, digit: Number(solution[cell]) })));
  }
  const causeCells = new Set(pattern.map(c => c.cell));
  if (step.house !== undefined) {
    houseCells(step.house).forEach(cell => causeCells.add(cell));
  }
  return {
    removed: new Set(removes.map(key)),
    placed,
    cause: new Set(pattern.map(key)),
    causeCells,
    lines: FISH.has(step.technique) ? fishLines(pattern, removes) : { base: [], cover: [] },
    chain: (step.chain ?? []).map(branch => ({ nodes: branch.nodes.map(name => ({ ...candidateOf(name), on: !name.includes('<>') })),
                                               links: branch.links })),
  };
}

const number = value => String(Math.round(value * 10) / 10);

function candidateCentre(cell, digit) {
  return { x: LABELS + columnOf(cell) * CELL + PLACE / 2 + (digit - 1) % 3 * PLACE,
           y: LABELS + rowOf(cell) * CELL + PLACE / 2 + Math.floor((digit - 1) / 3) * PLACE };
}

function markers() {
  return BRANCH_COLOURS.map((colour, b) => `<marker id="arrow${b}" viewBox="0 0 8 8" refX="7" refY="4" markerWidth="8" ` +
    `markerHeight="8" markerUnits="userSpaceOnUse" orient="auto"><path d="M0 0.5L8 4L0 7.5Z" fill="${colour}"/></marker>`).join('');
}

function frame() {
  let labels = '';
  let thin = '';
  let thick = '';
  for (let k = 0; k < 9; ++k) {
    const middle = LABELS + k * CELL + CELL / 2;
    labels += `<text x="${middle}" y="13">${k + 1}</text><text x="9" y="${middle + 4}">${k + 1}</text>`;
  }
  for (let line = 0; line <= 9; ++line) {
    const at = LABELS + line * CELL;
    const path = `M${at} ${LABELS}v${BOARD}M${LABELS} ${at}h${BOARD}`;
    if (line % 3 === 0) {
      thick += path;
    } else {
      thin += path;
    }
  }
  return `<g class="labels">${labels}</g><path class="thin" d="${thin}"/><path class="thick" d="${thick}"/>`;
}

function bands(lines, kind) {
  return lines.map(({ row, k }) => {
    const offset = LABELS + k * CELL;
    return `<rect class="${kind}" x="${row ? LABELS : offset}" y="${row ? offset : LABELS}" ` +
      `width="${row ? BOARD : CELL}" height="${row ? CELL : BOARD}"/>`;
  }).join('');
}

// One link bent to the left of its direction, its ends on the rings, as the tool draws it.
function link(from, to, kind, branch) {
  const a = candidateCentre(from.cell, from.digit);
  const b = candidateCentre(to.cell, to.digit);
  const dx = b.x - a.x;
  const dy = b.y - a.y;
  const length = Math.max(Math.hypot(dx, dy), 1);
  const bend = Math.min(Math.max(length * 0.18, 7), 28);
  const control = { x: (a.x + b.x) / 2 + dy / length * bend, y: (a.y + b.y) / 2 - dx / length * bend };
  const edge = (end, toward) => {
    const distance = Math.max(Math.hypot(toward.x - end.x, toward.y - end.y), 1);
    return { x: end.x + (toward.x - end.x) / distance * RING, y: end.y + (toward.y - end.y) / distance * RING };
  };
  const start = edge(a, control);
  const end = edge(b, control);
  const colour = branch % BRANCH_COLOURS.length;
  return `<path class="link ${kind} b${colour}" data-branch="${branch + 1}" ` +
    `data-from="${cellName(from.cell)}#${from.digit}" data-to="${cellName(to.cell)}#${to.digit}" ` +
    `d="M${number(start.x)} ${number(start.y)}Q${number(control.x)} ${number(control.y)} ${number(end.x)} ${number(end.y)}"/>`;
}

function chainMarkup(chain) {
  const drawn = new Set();
  let rings = '';
  let links = '';
  chain.forEach((branch, b) => {
    for (const node of branch.nodes) {
      const key = `${node.cell}#${node.digit}${node.on}`;
      if (!drawn.has(key)) {
        drawn.add(key);
        const centre = candidateCentre(node.cell, node.digit);
        rings += `<circle class="node ${node.on ? 'on' : 'off'} b${b % BRANCH_COLOURS.length}" ` +
          `cx="${number(centre.x)}" cy="${number(centre.y)}" r="${RING}"/>`;
      }
    }
    branch.links.forEach((kind, k) => {
      if (k + 1 < branch.nodes.length) {
        links += link(branch.nodes[k], branch.nodes[k + 1], kind, b);
      }
    });
  });
  return `<g class="chain">${rings}${links}</g>`;
}

// The markup of the board. view: { givens, entries (digits, 0 a blank),
// marks (the candidates drawn in each open cell), selected (a cell or -1),
// wrong (a Set of cells), solution (81 digits shown in open cells, or null),
// step (stepMarks of a hint, or null) }.
export function boardMarkup(view) {
  const step = view.step;
  let cells = '';
  for (let cell = 0; cell < 81; ++cell) {
    const given = view.givens[cell];
    const value = given || view.entries[cell];
    const classes = [];
    if (given) {
      classes.push('given');
    } else if (value) {
      classes.push('entered');
    }
    if (view.wrong.has(cell)) {
      classes.push('wrong');
    }
    if (cell === view.selected) {
      classes.push('selected');
    } else if (view.selected >= 0 && peers(cell, view.selected)) {
      classes.push('peer');
    }
    if (step && step.causeCells.has(cell)) {
      classes.push('cause');
    }
    const x = LABELS + columnOf(cell) * CELL;
    const y = LABELS + rowOf(cell) * CELL;
    let inside = `<rect width="${CELL}" height="${CELL}"/>`;
    if (value) {
      inside += `<text class="value" x="${CELL / 2}" y="31">${value}</text>`;
    } else if (view.solution) {
      inside += `<text class="value shown" x="${CELL / 2}" y="31">${view.solution[cell]}</text>`;
    } else {
      for (let digit = 1; digit <= 9; ++digit) {
        if ((view.marks[cell] >> (digit - 1) & 1) === 0) {
          continue;
        }
        const key = `${cell}#${digit}`;
        const marked = step ? ['cause', 'removed', 'placed'].filter(kind => step[kind].has(key)) : [];
        const cx = PLACE / 2 + (digit - 1) % 3 * PLACE;
        const cy = PLACE / 2 + Math.floor((digit - 1) / 3) * PLACE;
        if (marked.includes('placed')) {
          inside += `<circle class="placed-ring" cx="${cx}" cy="${cy}" r="${RING}"/>`;
        }
        inside += `<text data-cell="${cellName(cell)}" data-digit="${digit}"` +
          (marked.length ? ` class="${marked.join(' ')}"` : '') + ` x="${cx}" y="${cy + LIFT}">${digit}</text>`;
        if (marked.includes('removed')) {
          inside += `<path class="strike" d="M${cx - 5} ${cy + 5}l10 -10"/>`;
        }
      }
    }
    cells += `<g data-cell="${cellName(cell)}"` + (value ? ` data-value="${value}"` : '') +
      (classes.length ? ` class="${classes.join(' ')}"` : '') + ` transform="translate(${x} ${y})">${inside}</g>`;
  }
  const lines = step ? bands(step.lines.base, 'base') + bands(step.lines.cover, 'cover') : '';
  return `<defs>${markers()}</defs><rect class="board" x="${LABELS}" y="${LABELS}" width="${BOARD}" height="${BOARD}"/>` +
    `${lines}<g class="cells">${cells}</g>${frame()}${step && step.chain.length ? chainMarkup(step.chain) : ''}`;
}
